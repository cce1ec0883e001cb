// The custom view of a component: the extension's object and window in a frame of the editor, and what the view
// hands to the object: activation, keys, commands, printing and its state for the document's window layout.
#include <gmock/gmock.h>

#include "core/app/grov_app.h"
#include "core/document/components/doc_component.h"
#include "core/document/components/doc_components.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/editing/commands/command_ids.h"
#include "filters/print/component_print.h"
#include "platform/base/com/com_object.h"
#include "support/core/marker_classes.h"
#include "support/core/test_server.h"
#include "support/windows.h"
#include "ui/extensions/custom_view.h"
#include "ui/extensions/ui_services.h"
#include "ui/shell/child_frames.h"
#include "ui/shell/editor.h"
#include "ui/view/print_preview.h"

namespace ledgrove {
namespace {

using test::MarkerComponent;

/// Stands for an extension's view: a static window, a command of its own, print flags that a test sets.
class FakeComponentView final
    : public ComObject<IComponentView, IComponentViewServices, IComponentCommands, IComponentPrint> {
public:
    static constexpr CLSID kClass{0x51A7C4A0, 7, 9, {0, 0, 0, 0, 0, 0, 0, 9}};
    static constexpr UINT kOwnCommand = 34001;
    // The view makes its object from the class id, so a test never gets the object handed to it
    // and reaches it through this pointer. It is null when the newest object is gone.
    static inline FakeComponentView* last = nullptr;
    // The three print values are static so that they can be set whether or not an object exists.
    // They outlive each object too, so a test that changes them has to put them back.
    static inline DWORD printFlags = 0;
    static inline LONG pageCount = 1;
    static inline LONG extentWidth = 1440;

    FakeComponentView() { last = this; }
    ~FakeComponentView() override {
        // With two windows open there are two objects. The older one may go first, and it must not
        // clear the pointer to the newer one.
        if (last == this)
            last = nullptr;
    }

    // The window starts at 10 by 10 pixels, so a test can tell that the view has stretched it. For
    // a child window the menu argument carries the id.
    STDMETHODIMP CreateViewWindow(DWORD style, HWND parent, UINT id, HWND* window) override {
        *window = ::CreateWindowExA(0, "Static", "extension", style, 0, 0, 10, 10, parent,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
        return *window ? S_OK : E_FAIL;
    }
    STDMETHODIMP TranslateAccelerator(MSG* message) override {
        keys.push_back(static_cast<UINT>(message->wParam));
        // Every key is recorded, but F9 alone is claimed with S_OK. S_FALSE hands the key back to
        // the view.
        return message->wParam == VK_F9 ? S_OK : S_FALSE;
    }
    // Six bytes are written, without a terminating zero, and the layout test expects exactly these
    // in the saved record.
    STDMETHODIMP SaveViewState(IStream* stream) override { return stream->Write("zoom=2", 6, nullptr); }
    STDMETHODIMP LoadViewState(IStream*) override { return S_OK; }
    STDMETHODIMP SetUIServices(IGrovUIServices* given) override {
        // The pointer is kept without a reference, for comparison only.
        services = given;
        return S_OK;
    }
    STDMETHODIMP Init(IDispatch*, IUnknown* object) override {
        // The order of calls is recorded here: services is still null if Init comes before
        // SetUIServices.
        initialisedWithServices = services != nullptr;
        hosted = object;
        return S_OK;
    }
    STDMETHODIMP Activate(BOOL active) override {
        activations.push_back(active != FALSE);
        return S_OK;
    }

    STDMETHODIMP QueryCommand(UINT id, BOOL* enabled) override {
        // S_FALSE says that the command is not the object's, and the enabled flag stays untouched
        // for whoever is asked next.
        if (id != kOwnCommand)
            return S_FALSE;
        *enabled = TRUE;
        return S_OK;
    }
    STDMETHODIMP ExecuteCommand(UINT id) override {
        executed.push_back(id);
        return S_OK;
    }

    // The comma expression stores the count first and then yields S_OK as the return value.
    STDMETHODIMP GetPageCount(LONG* count) override { return *count = pageCount, S_OK; }
    // There are 1440 units to the inch, so the default extent is one inch by one inch.
    STDMETHODIMP GetExtent(LONG* width, LONG* height) override { return *width = extentWidth, *height = 1440, S_OK; }
    STDMETHODIMP DrawPage(HDC, LONG index, const RECT*) override {
        // The index counts from 0, so the third page of a preview is recorded as 2.
        pagesDrawn.push_back(index);
        return S_OK;
    }
    STDMETHODIMP DrawArea(HDC, const RECT*, const RECT* area) override {
        // The first rectangle is ignored. The second, the part of the extent to be drawn, shows by
        // its left edge which page across was asked for.
        areasDrawn.push_back(area->left);
        return S_OK;
    }
    STDMETHODIMP Reserved1() override { return E_NOTIMPL; }
    STDMETHODIMP Reserved2() override { return E_NOTIMPL; }
    STDMETHODIMP GetPrintFlags(DWORD* flags) override { return *flags = printFlags, S_OK; }

    IUnknown* hosted = nullptr;
    IGrovUIServices* services = nullptr;
    bool initialisedWithServices = false;
    std::vector<UINT> keys;
    std::vector<bool> activations;
    std::vector<UINT> executed;
    std::vector<LONG> pagesDrawn;
    /// The left edge of each area drawn.
    std::vector<LONG> areasDrawn;
};

class DrawingLessView : public CView, public TrackedView {
public:
    void OnDraw(HDC, const Rect&) override {}
    // The editor needs some view for its diagram windows, and an empty description is enough where
    // the component's view is the one under test.
    CActiveViewInfo Describe() const override { return {}; }
};

class CustomView : public testing::Test {
protected:
    CustomView() {
        // A constructor can't hold fatal assertions, so a failed start is noted here and the test
        // goes on. The document may then be null.
        EXPECT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
        test::PumpMessages();
        document = dynamic_cast<CGrovDoc*>(editor.GetMainFrame().GetActiveDocument());
    }
    ~CustomView() override {
        // A document marked as modified could stop the close with a question about saving, so the
        // marks are cleared before WM_CLOSE is sent.
        for (CDocument* open : CWinApp::GetDocuments())
            open->SetModifiedFlag(false);
        // The main window is closed while the editor still exists, since the members are destroyed
        // after this body has run.
        editor.GetMainFrame().SendMessage(WM_CLOSE);
        test::PumpMessages();
    }

    CCustomView* Open() {
        CDocComponent& component = document->GetComponents().Add(MarkerComponent::kClass, "Notes");
        // The result may be null, so callers check it before use. Messages are pumped first, so
        // that what the opening has posted is done by the time a test looks.
        CCustomView* view =
            OpenComponentView(*document, FakeComponentView::kClass, ComPtr<IUnknown>{component.GetComponentObject()});
        test::PumpMessages();
        return view;
    }

    bool IsEnabled(CCustomView& view, CommandId id) { return view.QueryCommand(id).IsEnabled(); }

    // Both class registrations come before the editor because members are built in this order and
    // destroyed in reverse: the classes can be created as long as the editor lives.
    const ScopedComClass componentServer = MarkerComponent::Serve();
    const ScopedComClass viewServer{FakeComponentView::kClass,
                                    [] { return ComPtr<IUnknown>{MakeRef<FakeComponentView>()->GetUnknown()}; }};
    CEditor editor{[] { return std::make_unique<DrawingLessView>(); }};
    CGrovDoc* document = nullptr;
};

TEST_F(CustomView, TheObjectsWindowFillsAFrameNamedByTheComponentAndTheTrackerShowsTheComponent) {
    ASSERT_NE(document, nullptr);
    CCustomView* view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(FakeComponentView::last, nullptr);
    CDocComponent* component = view->GetComponent();
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(FakeComponentView::last->hosted, component->GetComponentObject());
    EXPECT_EQ(FakeComponentView::last->services, &GetUIServicesInterface());
    EXPECT_TRUE(FakeComponentView::last->initialisedWithServices);

    CFrameWnd* frame = view->GetParentFrame();
    EXPECT_NE(dynamic_cast<CCustomChildFrame*>(frame), nullptr);
    EXPECT_THAT(frame->GetWindowText(), testing::HasSubstr("Notes"));
    const HWND object = view->GetObjectWindow();
    EXPECT_EQ(::GetParent(object), view->GetSafeHwnd());
    RECT inside{};
    ::GetClientRect(object, &inside);
    // The window was made 10 pixels wide, so equal widths show that the view has fitted it to its
    // client area.
    EXPECT_EQ(inside.right, view->GetClientRect().Width());

    // No test code activates the view: opening it is enough to make it the tracker's current one.
    const CActiveViewInfo& shown = ActiveViewsOf(nullptr)->GetCurrent();
    EXPECT_EQ(shown.kind, CActiveViewInfo::Kind::Component);
    EXPECT_EQ(shown.component, component);
    EXPECT_EQ(shown.viewClass, FakeComponentView::kClass);
    // This asks for at least one activation and leaves open how many calls came, and in which
    // order.
    EXPECT_THAT(FakeComponentView::last->activations, testing::Contains(true));
    test::TakeScreenshot(editor.GetMainFrame().GetSafeHwnd(), "custom-view");
}

TEST_F(CustomView, OpenedBesideAMaximizedDiagramItsFrameIsTheOneThatTheMainCaptionNames) {
    CMDIFrameWnd& main = editor.GetMainFrame();
    CMDIChildWnd* diagram = main.MDIGetActive();
    // The maximized diagram is the starting state that matters: a child opened next to it has to
    // take over both the maximized state and the main caption.
    ASSERT_NE(diagram, nullptr);
    ::SendMessageA(main.GetMDIClient(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(diagram->GetSafeHwnd()), 0);
    test::PumpMessages();
    const std::string before = main.GetWindowText();
    // The caption's form is checked on the diagram first, so that a later mismatch is about which
    // frame is named and not about the format.
    ASSERT_EQ(before, "Ledgrove - [" + diagram->GetWindowText() + "]");
    // Opened twice: the second window is the first's New Window.
    for (const int number : {1, 2}) {
        SCOPED_TRACE(number);
        // The first round opens the view directly. The second sends New Window to the main window,
        // which acts on the active frame, the one from the first round, and the view is then found
        // through the new active child.
        CCustomView* view = number == 1 ? Open() : nullptr;
        if (number == 2) {
            main.SendMessage(WM_COMMAND, cmd::kNewWindow, 0);
            test::PumpMessages();
            view = dynamic_cast<CCustomView*>(main.MDIGetActive()->GetActiveView());
        }
        ASSERT_NE(view, nullptr);
        CFrameWnd* frame = view->GetParentFrame();
        EXPECT_TRUE(::IsZoomed(frame->GetSafeHwnd()));
        // The caption is compared with the new frame's own title, so one that still named the
        // diagram would fail here.
        EXPECT_EQ(main.GetWindowText(), "Ledgrove - [" + frame->GetWindowText() + "]");
    }
}

TEST_F(CustomView, KeysAndCommandsGoToTheObjectFirstAndPrintingFollowsItsFlags) {
    CCustomView* view = Open();
    ASSERT_NE(view, nullptr);
    // The message is built by hand and passed straight to the view, so no focus or real keyboard
    // input is involved. It is addressed to the object's window, as a key typed there would be.
    MSG key{.hwnd = view->GetObjectWindow(), .message = WM_KEYDOWN, .wParam = VK_F9};
    EXPECT_TRUE(view->PreTranslateMessage(key));
    key.wParam = 'A';
    // The object saw the letter but answered S_FALSE, so the view reports it as not handled. The
    // recorded keys show that it was offered to the object all the same.
    EXPECT_FALSE(view->PreTranslateMessage(key));
    EXPECT_THAT(FakeComponentView::last->keys, testing::ElementsAre(VK_F9, 'A'));

    // The id means nothing to the view itself. It gets through because QueryCommand and
    // ExecuteCommand of the object take it.
    EXPECT_TRUE(view->ExecuteCommand(FakeComponentView::kOwnCommand));
    EXPECT_THAT(FakeComponentView::last->executed, testing::ElementsAre(FakeComponentView::kOwnCommand));

    FakeComponentView::printFlags = 0;
    EXPECT_FALSE(IsEnabled(*view, cmd::kPageSetup));
    // The view asks for the flags whenever the command is queried, so the change counts at once
    // for a view that is already open.
    FakeComponentView::printFlags = 8;
    EXPECT_TRUE(IsEnabled(*view, cmd::kPageSetup));
    FakeComponentView::printFlags = 0;
}

TEST_F(CustomView, TheWindowLayoutKeepsTheViewsClassTargetAndState) {
    CCustomView* view = Open();
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<CMDIChildWnd*>(view->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    const WindowRecord record = CaptureFrame(*frame);
    const auto* kept = std::get_if<ComponentFrame>(&record.frame);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->viewClass, FakeComponentView::kClass);
    EXPECT_EQ(kept->target, ComponentFrame::Target::Component);
    // The component is kept by its number, not by a pointer, so that the record can be written to
    // a file.
    EXPECT_EQ(kept->targetId, static_cast<std::uint32_t>(view->GetComponent()->GetNumber()));
    // These are the bytes that SaveViewState wrote to the stream, kept as they are and not
    // interpreted.
    EXPECT_EQ(std::string(kept->viewState.begin(), kept->viewState.end()), "zoom=2");

    const CWindowLayout layout = CaptureWindowLayout(editor.GetMainFrame().GetMDIClient(), *document);
    ASSERT_EQ(layout.windows.size(), 2u) << "the diagram's frame and the component's";
    EXPECT_TRUE(std::holds_alternative<ComponentFrame>(layout.windows[0].frame)) << "topmost first";
    EXPECT_TRUE(std::holds_alternative<DiagramFrame>(layout.windows[1].frame));
}

TEST_F(CustomView, WithoutAClassToMakeNoFrameIsLeft) {
    // The count is taken before the attempt and compared after pumping, so a frame that was made
    // and then closed by a posted message is not mistaken for one left behind.
    const std::size_t frames = document->GetViews().size();
    EXPECT_EQ(OpenComponentView(*document, CLSID{}, nullptr), nullptr);
    test::PumpMessages();
    EXPECT_EQ(document->GetViews().size(), frames);
}

TEST_F(CustomView, PrintPreviewShowsTheObjectsPagesAsTheyPrintAndGivesTheFrameBackAsItWas) {
    CCustomView* view = Open();
    ASSERT_NE(view, nullptr);
    // The handle is fetched before the preview opens and used for both checks: hidden while the
    // preview is there, visible again after it.
    const HWND frame = view->GetParentFrame()->GetSafeHwnd();
    FakeComponentView::printFlags = 0;
    EXPECT_FALSE(IsEnabled(*view, cmd::kPrintPreview));

    // Pages of its own, with a border.
    FakeComponentView::printFlags = 2;
    FakeComponentView::pageCount = 3;
    ASSERT_TRUE(IsEnabled(*view, cmd::kPrintPreview));
    EXPECT_TRUE(view->ExecuteCommand(cmd::kPrintPreview));
    CGrovPrintPreviewView* preview = CGrovPrintPreviewView::Get();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetView(), nullptr) << "no diagram view";
    // With these flags the count comes from the object's GetPageCount, set to 3 above.
    EXPECT_EQ(preview->GetPageCount(), 3);
    EXPECT_FALSE(::IsWindowVisible(frame)) << "the frame steps aside";
    ::UpdateWindow(preview->GetSafeHwnd());
    // Pages count from 1 here but from 0 in DrawPage. Going from page 1 straight to page 3 should
    // record 0 and 2 and never 1. UpdateWindow paints at once, without which nothing would be
    // recorded yet.
    preview->ShowPage(3);
    ::UpdateWindow(preview->GetSafeHwnd());
    EXPECT_THAT(FakeComponentView::last->pagesDrawn,
                testing::AllOf(testing::Contains(0), testing::Contains(2), testing::Not(testing::Contains(1))));
    preview->Close();
    test::PumpMessages();
    EXPECT_EQ(CGrovPrintPreviewView::Get(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(frame));

    // An extent 100 inches wide, cut into pages across: the second page starts where the first one's step ends.
    FakeComponentView::printFlags = 8;
    // At 1440 units to the inch, 144000 units are 100 inches. With these flags the preview asks
    // the object for its extent and draws areas of it, so the page count of 3 plays no part.
    FakeComponentView::extentWidth = 144000;
    EXPECT_TRUE(view->ExecuteCommand(cmd::kPrintPreview));
    preview = CGrovPrintPreviewView::Get();
    ASSERT_NE(preview, nullptr);
    // The exact number depends on the paper and margins, so the test asks only for more than ten
    // pages, which means steps of less than ten inches.
    EXPECT_GT(preview->GetPageCount(), 10);
    preview->ShowPage(2);
    ::UpdateWindow(preview->GetSafeHwnd());
    ASSERT_FALSE(FakeComponentView::last->areasDrawn.empty());
    EXPECT_GT(FakeComponentView::last->areasDrawn.back(), 0);
    // The bound is 14400 units, or ten inches. The second page's left edge must lie to the right
    // of 0 but within that distance, so it is one page's step away and no further.
    EXPECT_LT(FakeComponentView::last->areasDrawn.back(), 144000 / 10);
    preview->Close();
    test::PumpMessages();
    // The values are static and would reach the next test's object, so the defaults are put back.
    FakeComponentView::printFlags = 0;
    FakeComponentView::pageCount = 1;
    FakeComponentView::extentWidth = 1440;
}

}  // namespace
}  // namespace ledgrove
