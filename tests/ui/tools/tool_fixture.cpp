// The frame, the view, the stack and the tool manager of a tools test.
#include "tool_fixture.h"

#include "core/app/preferences.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/numbering/shape_number.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "platform/framework/application.h"
#include "platform/framework/frame.h"
#include "support/core/chart_state.h"
#include "ui/tools/drawing_commands.h"

namespace ledgrove {
namespace {

// Builds the windows that a tools test runs in, feeds them input and takes them down again. The
// constructor makes the frame first, because the active-view tracker and the tool manager need its
// handle, and then the view as its child. The press and release helpers change the fake input
// before they send the matching message, so code that reads live keys and code that reads messages
// see the same thing. The destructor goes in the opposite direction and gives back the saved
// preferences and main window.
std::string FrameClass() {
    return CWnd::RegisterWindowClass(0, ::LoadCursor(nullptr, IDC_ARROW), reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

// Without `CS_DBLCLKS` Windows makes no double-click messages for a window of this class.
std::string ViewClass() {
    return CWnd::RegisterWindowClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW));
}

// Builds the lParam of a key message: a repeat count of 1, bit 30 for a key that was already down,
// bit 31 for a release. A first press gives 1, a repeat 0x40000001 and a release 0xC0000001.
LPARAM KeyData(bool repeat, bool release) {
    LPARAM data = 1;
    if (repeat || release)
        data |= 1 << 30;
    if (release)
        data |= static_cast<LPARAM>(1) << 31;
    return data;
}

}  // namespace

bool ToolTestFrame::OnWndMsg(Message& message) {
    // Recorded before the base handles the message, so it is listed whatever becomes of it. The
    // upper bound itself is left out.
    if ((message.id >= WM_USER && message.id < 0x7FFF) || message.id == WM_CONTEXTMENU)
        messages.push_back(message.id);
    return CFrameWnd::OnWndMsg(message);
}

// The initializers read the user's settings before the body changes them, and the destructor
// writes them back.
ToolTest::ToolTest() : m_snap(GetPreferences().snapToGrid), m_undoLevels(GetUndoLevels()) {
    test::UseOwnDesktop();
    GetPreferences().snapToGrid = false;
    SetUndoLevels(kUnlimitedUndoLevels);
    RECT rect{0, 0, kClientSize.cx, kClientSize.cy};
    ::AdjustWindowRectEx(&rect, WS_OVERLAPPEDWINDOW, FALSE, 0);
    // `AdjustWindowRectEx` moves the left and top edges below zero, so the outer size is a
    // difference of edges. The client area then comes out as `kClientSize`.
    EXPECT_TRUE(frame.CreateEx(0, FrameClass(), "Tools", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               Rect{0, 0, rect.right - rect.left, rect.bottom - rect.top}, nullptr, 0));
    port.mainWindow = frame.GetSafeHwnd();
    trackers = std::make_unique<CTrackerStack>();
    activeViews = std::make_unique<CActiveViewTracker>(frame.GetSafeHwnd());
    frame.activeViews = activeViews.get();
    tools = std::make_unique<CToolManager>(*trackers, frame.GetSafeHwnd(), false);
    frame.tools = tools.get();

    auto owned = std::make_unique<CGrovView>();
    view = owned.get();
    EXPECT_TRUE(view->CreateEx(0, ViewClass(), "", WS_CHILD | WS_VISIBLE, frame.GetClientRect(), frame.GetSafeHwnd(),
                               frame_ids::kFirstPane));
    // Ownership passes to the window here, so `view` is a plain pointer that is good only while
    // that window exists.
    CWnd::HandOverToWindow(std::move(owned));
    document.AddView(*view);
    view->OnInitialUpdate();
    // Zoom and origin are set after the initial update, so the tests start from these values
    // whatever the update chose.
    view->SetZoom(1.0, false);
    view->SetOrigin({0, 0});
    activeViews->SetActiveView(view);
    // The frame is the application's main window, and the view its active view, so that the view shows the handles.
    if (CWinApp* application = CWinApp::Get()) {
        m_mainWnd = application->GetMainWnd();
        application->SetMainWnd(&frame);
    }
    frame.SetActiveView(view, false);
    tools->SetTool(nullptr);
    // Handles what the set-up posted, so that it does not turn up in the middle of a test.
    test::PumpMessages();
}

// The order matters: the tool manager holds a reference to the tracker stack and so goes before
// it, and the view's window, a child, is destroyed with the frame.
ToolTest::~ToolTest() {
    if (CWinApp* application = CWinApp::Get())
        application->SetMainWnd(m_mainWnd);
    frame.SetActiveView(nullptr, false);
    tools.reset();
    frame.DestroyWindow();
    test::PumpMessages();
    trackers.reset();
    GetPreferences().snapToGrid = m_snap;
    SetUndoLevels(m_undoLevels);
}

CShape& ToolTest::Numbered(std::string_view number, int column) {
    constexpr int kInch = kUnitsPerInch;
    // Column 0 starts at 1 inch and column 1 at 1 + 2 * 1 = 3, which leaves an inch between
    // neighbours.
    CShape& shape = AddShape(chart, Rect::FromSize({kInch + 2 * kInch * column, kInch}, {kInch, kInch / 2}));
    CShapeNumber format;
    shape.SetNumberValue(format.Parse(number));
    shape.GetNumberTextItems().SetNumberValue(format);
    return shape;
}

// Measures 100 pixels and divides, which keeps more precision than converting one. With the origin
// at zero, 100 pixels that come to 1500 units give 15 - 0 = 15.
int ToolTest::UnitsPerPixel() const {
    return view->ClientToLogical(Point{100, 0}).x / 100 - view->ClientToLogical(Point{0, 0}).x / 100;
}

void ToolTest::Press(Point logical, UINT flags) {
    input.Press(VK_LBUTTON);
    test::SendMouse(ViewWindow(), WM_LBUTTONDOWN, Client(logical), flags | MK_LBUTTON);
}

void ToolTest::MoveTo(Point logical, UINT flags) {
    test::SendMouse(ViewWindow(), WM_MOUSEMOVE, Client(logical), flags);
}

void ToolTest::Release(Point logical, UINT flags) {
    input.Release(VK_LBUTTON);
    test::SendMouse(ViewWindow(), WM_LBUTTONUP, Client(logical), flags);
}

void ToolTest::Click(Point logical, UINT flags) {
    Press(logical, flags);
    Release(logical, flags);
}

void ToolTest::Drag(Point from, Point to, UINT flags, int steps) {
    Press(from, flags);
    for (int step = 1; step <= steps; ++step) {
        // Multiplying before dividing makes the last step land exactly on `to`: from 0 to 100 in 4
        // steps gives 25, 50, 75, 100. With `steps` at 0 there is no move at all.
        const Point at{from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
        MoveTo(at, flags | MK_LBUTTON);
    }
    Release(to, flags);
}

void ToolTest::KeyDown(UINT virtualKey, bool repeat) {
    input.Press(static_cast<int>(virtualKey));
    view->SendMessage(WM_KEYDOWN, virtualKey, KeyData(repeat, false));
}

void ToolTest::KeyUp(UINT virtualKey) {
    input.Release(static_cast<int>(virtualKey));
    view->SendMessage(WM_KEYUP, virtualKey, KeyData(false, true));
}

void ToolTest::Command(CommandId id) {
    ::SendMessageA(frame.GetSafeHwnd(), WM_COMMAND, id, 0);
    test::PumpMessages();
}

void ToolTest::PumpFor(int milliseconds) {
    const DWORD end = ::GetTickCount() + static_cast<DWORD>(milliseconds);
    // The signed difference stays right when the tick count wraps: an end of 5 seen from
    // 0xFFFFFFFB is still 10 ms ahead.
    while (static_cast<int>(end - ::GetTickCount()) > 0) {
        test::PumpMessages(test::SystemInput::Dropped);
        ::Sleep(5);
    }
    test::PumpMessages(test::SystemInput::Dropped);
}

bool ToolTest::PumpUntil(const std::function<bool()>& condition) {
    constexpr DWORD kPatienceMs = 10'000;
    // The condition is tested before the first pump, so one that already holds returns at once
    // without handling messages.
    for (const DWORD start = ::GetTickCount(); !condition(); ::Sleep(5)) {
        if (::GetTickCount() - start > kPatienceMs)
            return false;
        test::PumpMessages(test::SystemInput::Dropped);
    }
    return true;
}

// The second `Undo` must find nothing, so a caller has to empty the history before its gesture.
// The closing redo leaves the chart as the gesture made it.
void ToolTest::ExpectOneStep(const Bytes& before) {
    const Bytes after = GetState(chart);
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(IsSameState(GetState(chart), before));
    EXPECT_FALSE(Undo()) << "one step";
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(IsSameState(GetState(chart), after));
}

CTextBlock* ToolTest::DrawPolygon(std::span<const Point> corners) {
    ::SendMessageA(frame.GetSafeHwnd(), WM_COMMAND, drawing_commands::kDrawPolygon, 0);
    test::PumpMessages();
    for (const Point corner : corners) {
        // The pointer moves to each corner with no button held before it clicks there, as a hand
        // would.
        MoveTo(corner, 0);
        Click(corner);
    }
    KeyDown(VK_ESCAPE);
    KeyUp(VK_ESCAPE);
    test::PumpMessages();
    // Counts the text blocks of the whole chart, so one that was there before the drawing also
    // makes the answer null.
    const auto figures = ObjectsOf(chart, ObjectType::TextBlock);
    EXPECT_EQ(figures.size(), 1U);
    return figures.size() == 1 ? figures[0]->AsTextBlock() : nullptr;
}

std::vector<Point> ToolTest::PentagonCorners() {
    constexpr int kInch = kUnitsPerInch;
    return {{2 * kInch, kInch}, {3 * kInch, 2 * kInch}, {3 * kInch, 3 * kInch}, {kInch, 3 * kInch}, {kInch, 2 * kInch}};
}

CTextBlock* ToolTest::DrawPentagon() {
    CTextBlock* drawn = DrawPolygon(PentagonCorners());
    document.GetUndoManager().RemoveAll();
    return drawn;
}

void ToolTest::ToolCommand(CommandId id) {
    view->SendMessage(WM_COMMAND, id, 0);
    test::PumpMessages();
}

}  // namespace ledgrove
