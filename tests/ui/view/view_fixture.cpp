// The window, the view and the ports of a view test.
#include "view_fixture.h"

#include "platform/framework/frame.h"
#include "samples/charts/sample_charts.h"

namespace ledgrove {
namespace {

std::string FrameClass() {
    // A window class takes a system colour as its brush in the form of the colour's index plus
    // one.
    return CWnd::RegisterWindowClass(0, ::LoadCursor(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

std::string ViewClass() {
    // Windows sends double-click messages only to classes with CS_DBLCLKS.
    return CWnd::RegisterWindowClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
}

Rect FrameRect() {
    RECT rect{0, 0, ViewTest::kClientSize.cx, ViewTest::kClientSize.cy};
    ::AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, 0);
    // The adjusted rectangle starts at negative coordinates, as the frame lies outside the client
    // area. Only its size is kept, moved back to 0, 0.
    return Rect{0, 0, rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

ViewTest::ViewTest() {
    // Has to come before the first window, because a thread that owns windows cannot change its
    // desktop.
    test::UseOwnDesktop();
    samples::BuildOrderProcess(document);
    EXPECT_TRUE(frame.CreateEx(0, FrameClass(), "Views", WS_OVERLAPPEDWINDOW | WS_VISIBLE, FrameRect(), nullptr, 0));
    port.mainWindow = frame.GetSafeHwnd();
    // The manager refers to the stack and the frame only points at the manager and the tracker, so
    // they are made in this order, and all of them before the view.
    trackers = std::make_unique<CTrackerStack>();
    tools = std::make_unique<CToolManager>(*trackers, frame.GetSafeHwnd(), false);
    frame.tools = tools.get();
    activeViews = std::make_unique<CActiveViewTracker>(frame.GetSafeHwnd());
    frame.activeViews = activeViews.get();
    view = &MakeView(frame);
}

ViewTest::~ViewTest() {
    // The windows go while the document, the tools and the port still exist, since members are
    // destroyed only after this body. The views go with their parent windows.
    for (auto& extra : m_extraFrames)
        extra->DestroyWindow();
    frame.DestroyWindow();
    test::PumpMessages();
}

CGrovView& ViewTest::MakeView(CWnd& parent) {
    auto owned = std::make_unique<CGrovView>();
    CGrovView& made = *owned;
    const Rect client = parent.GetClientRect();
    EXPECT_TRUE(
        made.CreateEx(0, ViewClass(), "", WS_CHILD | WS_VISIBLE, client, parent.GetSafeHwnd(), frame_ids::kFirstPane));
    // From here on the window owns the view and the local pointer is empty, which is why the
    // reference was taken earlier. It stays valid until the window is destroyed.
    CWnd::HandOverToWindow(std::move(owned));
    document.AddView(made);
    made.OnInitialUpdate();
    test::PumpMessages();
    return made;
}

CGrovView& ViewTest::OpenSecondView() {
    // The vector holds pointers, so the window itself stays where it is when further ones are
    // added.
    auto& extra = *m_extraFrames.emplace_back(std::make_unique<CWnd>());
    EXPECT_TRUE(extra.CreateEx(0, FrameClass(), "Second", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               FrameRect().Translated({40, 40}), nullptr, 0));
    return MakeView(extra);
}

Rect ViewTest::GetUpdateRect(const CGrovView& shown) const {
    RECT rect{};
    // The leading colons pick the Windows function and not this method. FALSE leaves the
    // background alone, so asking does not disturb what waits to be painted.
    if (!::GetUpdateRect(shown.GetSafeHwnd(), &rect, FALSE))
        return {};
    return FromWin32(rect);
}

void ViewTest::Validate(CGrovView& shown) {
    shown.UpdateWindow();
    test::PumpMessages();
}

}  // namespace ledgrove
