// A diagram window in the editor: the layout that a save keeps, which brings the window back split, scrolled and
// zoomed on the page it showed, and the rulers' menu, whose every command reaches the window and acts.
#include <gtest/gtest.h>

#include <prsht.h>

#include <cstring>

#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/document/windows/window_layout.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/guidelines.h"
#include "platform/base/scope.h"
#include "platform/base/system/registry.h"
#include "platform/framework/application.h"
#include "support/dialog_driver.h"
#include "support/menu_chooser.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/shell/child_frames.h"
#include "ui/shell/editor.h"
#include "ui/splitter/ruler.h"
#include "ui/splitter/view_splitters.h"
#include "ui/tools/trackers/guideline_tracker.h"
#include "ui/view/drawing_view.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

CSplitChildFrame* ActiveDiagramFrame(CMainFrame& main) {
    // The result is null both when no child window is open and when the active one is of another
    // class, such as a component's frame.
    return dynamic_cast<CSplitChildFrame*>(main.MDIGetActive());
}

CGrovSplitter* SplitterOf(CFrameWnd& frame) {
    // Only the frame's direct children are looked at, since the splitter sits right below the
    // frame. FromHandle leads from the handle to the object, whose type then decides.
    for (HWND child = ::GetWindow(frame.GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (auto* splitter = dynamic_cast<CGrovSplitter*>(CWnd::FromHandle(child)))
            return splitter;
    }
    return nullptr;
}

/// The commands that reach a window, sent or posted to it.
class CommandLog {
public:
    explicit CommandLog(HWND window) : m_window{window} {
        // The hook procedure gets no pointer of its own, so it finds the log through this static.
        // That allows one log at a time.
        s_log = this;
        // The hook covers the current thread alone, which is why it needs no module handle. It is
        // called before the window's procedure, so a command is logged even if nothing then
        // handles it.
        m_hook = ::SetWindowsHookExA(WH_CALLWNDPROC, &CommandLog::OnMessage, nullptr, ::GetCurrentThreadId());
    }
    ~CommandLog() {
        ::UnhookWindowsHookEx(m_hook);
        // The pointer is cleared after the hook is gone, so that no call can come for a log that
        // no longer exists.
        s_log = nullptr;
    }
    std::vector<UINT> commands;

private:
    static LRESULT CALLBACK OnMessage(int code, WPARAM wParam, LPARAM lParam) {
        const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // A command from a menu has an lParam of 0, whereas a control's notification carries the
        // control's handle there and is left out. Messages to other windows of the thread are left
        // out too.
        if (code == HC_ACTION && s_log && message->message == WM_COMMAND && message->hwnd == s_log->m_window &&
            message->lParam == 0)
            s_log->commands.push_back(LOWORD(message->wParam));
        // Each message is passed on, logged or not, so that other hooks on the thread still see
        // it.
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline CommandLog* s_log = nullptr;
    HWND m_window;
    HHOOK m_hook;
};

class DiagramWindow : public testing::Test {
protected:
    // The windows are closed before the editor member is destroyed, and changes that a test made
    // to its documents are dropped without a question.
    ~DiagramWindow() override { test::CloseDiscardingChanges(editor.GetMainFrame().GetSafeHwnd()); }

    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
};

TEST_F(DiagramWindow, AReopenedDiagramWindowComesBackSplitScrolledAndZoomedOnItsPage) {
    const std::string path = test::TempPath("layout.gro");
    {
        // The inner block ends this document before the editor opens the file, so what is shown
        // later was read from disk.
        CGrovDoc document;
        ASSERT_TRUE(document.OnNewDocument());
        document.AddChart("First");
        document.AddChart("Second");
        ASSERT_TRUE(document.OnSaveDocument(path));
    }
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {path}));
    test::PumpMessages();
    CSplitChildFrame* frame = ActiveDiagramFrame(editor.GetMainFrame());
    ASSERT_NE(frame, nullptr);
    auto* document = dynamic_cast<CGrovDoc*>(frame->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    // The first window of the editor is the main window's active view from the start.
    const CActiveViewTracker* views = ActiveViewsOf(editor.GetMainFrame().GetSafeHwnd());
    ASSERT_NE(views, nullptr);
    EXPECT_EQ(views->GetCurrent().chart, &document->GetChart(0));
    CGrovSplitter* splitter = SplitterOf(*frame);
    ASSERT_NE(splitter, nullptr);

    // An unsplit window keeps one pane.
    ASSERT_TRUE(CaptureDiagramPanes(*frame).has_value());
    // The optional is empty when there are no panes to capture, hence the check before it is
    // dereferenced.
    EXPECT_EQ(CaptureDiagramPanes(*frame)->panes.size(), 1u);

    auto* first = dynamic_cast<CGrovView*>(splitter->GetPane(0, 0));
    ASSERT_NE(first, nullptr);
    // The page is switched away from the first one, because a window that had lost its page could
    // otherwise pass by simply showing page one.
    first->SetChart(&document->GetChart(1));
    splitter->SetSplitPositions(120, 200);
    ASSERT_EQ(splitter->GetRowCount(), 2);
    ASSERT_EQ(splitter->GetColumnCount(), 2);
    for (int pane = 0; pane < 4; ++pane) {
        // The panes are counted row by row: pane 2 is row 1, column 0, and pane 3 is row 1, column
        // 1.
        auto* view = dynamic_cast<CGrovView*>(splitter->GetPane(pane / 2, pane % 2));
        ASSERT_NE(view, nullptr);
        // Each pane gets its own zoom and origin, so panes that came back in the wrong order would
        // be noticed. Pane 2, for example, has a zoom of 0.5 + 0.25 * 2 = 1.0 and an origin of
        // half an inch and a quarter of an inch.
        view->SetZoom(0.5 + 0.25 * pane, false);
        view->SetOrigin({kUnitsPerInch * pane / 4, kUnitsPerInch * pane / 8});
    }
    // A failed capture turns into an empty frame here, which the next check on the number of panes
    // reports.
    const DiagramFrame before = CaptureDiagramPanes(*frame).value_or(DiagramFrame{});
    ASSERT_EQ(before.panes.size(), 4u);
    // The page is kept once for the whole window, by its sequence number, while zoom and origin
    // are kept for each pane.
    EXPECT_EQ(before.chartId, document->GetChart(1).GetSequenceNumber());
    ASSERT_TRUE(document->OnSaveDocument(path));
    // Closing the window ends the use of frame, document and splitter. All three are fetched anew
    // once the file has been opened again.
    frame->SendMessage(WM_CLOSE);
    test::PumpMessages();

    ASSERT_NE(GetGrovApp().OpenDocumentFile(path), nullptr);
    test::PumpMessages();
    frame = ActiveDiagramFrame(editor.GetMainFrame());
    ASSERT_NE(frame, nullptr);
    document = dynamic_cast<CGrovDoc*>(frame->GetActiveDocument());
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->GetWindowLayout().windows.size(), 1u);
    // The comparison takes in the whole record, with the split, the page and the state of all four
    // panes. An empty capture would be unequal as well.
    EXPECT_EQ(CaptureDiagramPanes(*frame), before);
    test::TakeScreenshot(editor.GetMainFrame().GetSafeHwnd(), "shell_saved_layout");

    // Only the window that is left is saved, and with one pane a layout keeps one pane state.
    splitter = SplitterOf(*frame);
    ASSERT_NE(splitter, nullptr);
    // Row 1 and column 1 are the second ones, counted from 0, so the pane at the top left remains.
    splitter->DeleteRow(1);
    splitter->DeleteColumn(1);
    // The save is what renews the document's layout. Until then it still describes the four panes
    // that were loaded.
    ASSERT_TRUE(document->OnSaveDocument(path));
    const auto* saved = std::get_if<DiagramFrame>(&document->GetWindowLayout().windows.at(0).frame);
    ASSERT_NE(saved, nullptr);
    // A size of 0 stands for no split in that direction.
    EXPECT_EQ(saved->firstRowHeight, 0);
    EXPECT_EQ(saved->firstColumnWidth, 0);
    EXPECT_EQ(saved->panes.size(), 1u);
}

TEST_F(DiagramWindow, AReopenedDiagramWindowComesBackWhereItStoodRestoredOrMaximized) {
    const std::string path = test::TempPath("placement.gro");
    {
        CGrovDoc document;
        ASSERT_TRUE(document.OnNewDocument());
        document.AddChart("First");
        ASSERT_TRUE(document.OnSaveDocument(path));
    }
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {path}));
    test::PumpMessages();
    // Saves the active window's document, closes the window and opens the file again. The frame
    // returned is a new one, and a pointer from before the call must not be used any more. The
    // checks are not fatal ones because the lambda returns a value.
    const auto reopen = [&] {
        CSplitChildFrame* frame = ActiveDiagramFrame(editor.GetMainFrame());
        EXPECT_TRUE(dynamic_cast<CGrovDoc*>(frame->GetActiveDocument())->OnSaveDocument(path));
        frame->SendMessage(WM_CLOSE);
        test::PumpMessages();
        EXPECT_NE(GetGrovApp().OpenDocumentFile(path), nullptr);
        test::PumpMessages();
        return ActiveDiagramFrame(editor.GetMainFrame());
    };
    const auto normalPlace = [](HWND window) {
        // The structure's length has to be filled in before the call. The rectangle read is the
        // restored place, which Windows keeps even while the window is maximized, so the same
        // helper serves both states.
        WINDOWPLACEMENT placement{.length = sizeof placement};
        ::GetWindowPlacement(window, &placement);
        return Rect{placement.rcNormalPosition.left, placement.rcNormalPosition.top, placement.rcNormalPosition.right,
                    placement.rcNormalPosition.bottom};
    };

    CSplitChildFrame* frame = ActiveDiagramFrame(editor.GetMainFrame());
    ASSERT_NE(frame, nullptr);
    ::ShowWindow(frame->GetSafeHwnd(), SW_RESTORE);
    ::MoveWindow(frame->GetSafeHwnd(), 37, 29, 433, 311, TRUE);
    // The window is asked to cover 37, 29 to 470, 340, but the comparison uses the place as
    // Windows reports it, so that both sides come from the same source.
    const Rect place = normalPlace(frame->GetSafeHwnd());
    frame = reopen();
    ASSERT_NE(frame, nullptr);
    // The place alone would not tell a restored window from a maximized one, so the state is
    // checked separately.
    EXPECT_FALSE(::IsZoomed(frame->GetSafeHwnd()));
    EXPECT_EQ(normalPlace(frame->GetSafeHwnd()), place);

    ::ShowWindow(frame->GetSafeHwnd(), SW_MAXIMIZE);
    frame = reopen();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(::IsZoomed(frame->GetSafeHwnd()));
    // Restored, it goes back to the place that it had before it filled the main window.
    ::ShowWindow(frame->GetSafeHwnd(), SW_RESTORE);
    EXPECT_EQ(normalPlace(frame->GetSafeHwnd()), place);

    // A second window of the document comes back where it stood too.
    editor.GetMainFrame().SendMessage(WM_COMMAND, cmd::kNewWindow);
    test::PumpMessages();
    CSplitChildFrame* second = ActiveDiagramFrame(editor.GetMainFrame());
    // If the command had made no new window, the active frame would still be the first one, and
    // the places compared later would be the same window's.
    ASSERT_NE(second, frame);
    ::MoveWindow(second->GetSafeHwnd(), 301, 113, 377, 251, TRUE);
    const Rect secondPlace = normalPlace(second->GetSafeHwnd());
    // Both windows belong to one document, so a single save records the two of them. The second is
    // in front at this moment.
    ASSERT_TRUE(dynamic_cast<CGrovDoc*>(second->GetActiveDocument())->OnSaveDocument(path));
    second->SendMessage(WM_CLOSE);
    frame->SendMessage(WM_CLOSE);
    test::PumpMessages();
    ASSERT_NE(GetGrovApp().OpenDocumentFile(path), nullptr);
    test::PumpMessages();
    // The window in front when saved is in front again.
    std::vector<Rect> places;
    const HWND client = editor.GetMainFrame().GetMDIClient();
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so the list runs from
    // front to back and tests the order along with the places.
    for (HWND child = ::GetWindow(client, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        places.push_back(normalPlace(child));
    EXPECT_EQ(places, (std::vector<Rect>{secondPlace, place}));

    // The window in front, maximized, comes back maximized in front of the other.
    CMDIChildWnd* front = editor.GetMainFrame().MDIGetActive();
    ASSERT_NE(front, nullptr);
    ::ShowWindow(front->GetSafeHwnd(), SW_MAXIMIZE);
    ASSERT_TRUE(dynamic_cast<CGrovDoc*>(front->GetActiveDocument())->OnSaveDocument(path));
    // The active child is asked for afresh each time, because closing one window makes another
    // active. The loop ends when none is left, so each close has to go through. The save just
    // before leaves nothing to ask about.
    while (CMDIChildWnd* open = editor.GetMainFrame().MDIGetActive()) {
        open->SendMessage(WM_CLOSE);
        test::PumpMessages();
    }
    ASSERT_NE(GetGrovApp().OpenDocumentFile(path), nullptr);
    test::PumpMessages();
    front = editor.GetMainFrame().MDIGetActive();
    ASSERT_NE(front, nullptr);
    EXPECT_TRUE(::IsZoomed(front->GetSafeHwnd()));
    // The maximized window still carries the restored place that it had before, here that of the
    // second window.
    EXPECT_EQ(normalPlace(front->GetSafeHwnd()), secondPlace);

    // Saved with both windows restored and opened beside a maximized window, the document leaves it so: its windows
    // join it maximized.
    const std::string restored = test::TempPath("restored.gro");
    ::ShowWindow(front->GetSafeHwnd(), SW_RESTORE);
    ASSERT_FALSE(::IsZoomed(front->GetSafeHwnd()));
    // The document goes to a second file, in which no window is maximized. Whatever is maximized
    // after opening it has therefore taken that from the window already there.
    ASSERT_TRUE(dynamic_cast<CGrovDoc*>(front->GetActiveDocument())->OnSaveDocument(restored));
    while (CMDIChildWnd* open = editor.GetMainFrame().MDIGetActive()) {
        open->SendMessage(WM_CLOSE);
        test::PumpMessages();
    }
    editor.GetMainFrame().SendMessage(WM_COMMAND, cmd::kNew);
    test::PumpMessages();
    CMDIChildWnd* beside = editor.GetMainFrame().MDIGetActive();
    ASSERT_NE(beside, nullptr);
    ::ShowWindow(beside->GetSafeHwnd(), SW_MAXIMIZE);
    ASSERT_NE(GetGrovApp().OpenDocumentFile(restored), nullptr);
    test::PumpMessages();
    // The window in front must be one of the opened document's. If it were still the window
    // maximized above, the next check would hold without proving anything.
    ASSERT_NE(editor.GetMainFrame().MDIGetActive(), beside);
    EXPECT_TRUE(::IsZoomed(editor.GetMainFrame().MDIGetActive()->GetSafeHwnd()));
}

/// The first window of the class among the window's descendants.
HWND FindDescendant(HWND window, const char* className) {
    // The search goes depth first: everything below one child is looked through before its next
    // sibling.
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // The buffer holds a class name of up to 63 characters, and a longer one is cut off by
        // GetClassNameA.
        char name[64]{};
        ::GetClassNameA(child, name, sizeof name);
        // The case of the letters is ignored, as Windows itself does with class names.
        if (lstrcmpiA(name, className) == 0)
            return child;
        if (const HWND found = FindDescendant(child, className))
            return found;
    }
    return nullptr;
}

TEST_F(DiagramWindow, APercentTypedIntoTheToolbarsZoomBoxZoomsTheActiveWindow) {
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
    test::PumpMessages();
    CSplitChildFrame* frame = ActiveDiagramFrame(editor.GetMainFrame());
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<CGrovView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    // The search starts at the main window, since the box lies somewhere inside the toolbars and
    // not directly below it.
    const HWND box = FindDescendant(editor.GetMainFrame().GetSafeHwnd(), "VRNSF_ZoomCombo");
    ASSERT_NE(box, nullptr);
    // The text is typed into the edit control, the first child of the box, and not into the box
    // itself.
    const HWND edit = ::GetWindow(box, GW_CHILD);
    ASSERT_NE(edit, nullptr);
    ::SetFocus(edit);
    ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    // The old text was emptied first, so 150 is all that the box holds. The Return that follows is
    // what makes the box apply it.
    test::TypeText(edit, "150");
    ::SendMessageA(edit, WM_CHAR, VK_RETURN, 0);
    test::PumpMessages();
    EXPECT_EQ(view->GetZoomPercent(), 150);
}

TEST_F(DiagramWindow, TheWindowsIconIsThatOfItsPagesDiagramType) {
    // A type whose icon is the system's first.
    constexpr GUID kTyped{0x5e7a1c02, 0x11aa, 0x4c3b, {0x9d, 0x10, 0x2b, 0x3c, 0x4d, 0x5e, 0x6f, 0x71}};
    // The key's name is the same id as kTyped, written out with braces. The two have to be changed
    // together.
    const std::string key = R"(Software\Orvane\Capstan\8.0\DiagramTypes\{5E7A1C02-11AA-4C3B-9D10-2B3C4D5E6F71})";
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
    test::PumpMessages();
    char library[MAX_PATH]{};
    ASSERT_GT(::GetSystemDirectoryA(library, MAX_PATH), 0U);
    std::strcat(library, "\\shell32.dll");
    {
        // The block closes the key once the values are written, before the types are read from it.
        const RegKey type = RegKey::OpenForWriting(HKEY_CURRENT_USER, key);
        ASSERT_TRUE(type.SetStringValue("Icon", library));
        ASSERT_TRUE(type.SetNumValue("IconIndex", 0));
    }
    // The key is real user state, so it is removed on every way out of the test, including an
    // assertion that returns early.
    const ScopeExit removed{[&] { ::RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str()); }};
    // The editor was started before the key existed, so the types have to be loaded again for the
    // new one to be known.
    LoadDiagramTypes();
    CSplitChildFrame* frame = ActiveDiagramFrame(editor.GetMainFrame());
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<CGrovView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    // The frame is asked anew on each call, so the answer follows the page's type at that moment.
    const auto shown = [&] { return reinterpret_cast<HICON>(frame->SendMessage(WM_GETICON, ICON_SMALL, 0)); };
    const HICON documentIcon = shown();
    ASSERT_NE(documentIcon, nullptr);

    view->GetChart()->ChangeDiagramType(kTyped);
    const HICON typeIcon = shown();
    EXPECT_NE(typeIcon, nullptr);
    // The first icon is the reference: a frame that ignored the type would still give the same
    // handle.
    EXPECT_NE(typeIcon, documentIcon);
    view->GetChart()->ChangeDiagramType(GUID{});
    EXPECT_NE(shown(), typeIcon) << "the built-in type shows the document's icon again";
}

TEST_F(DiagramWindow, EachCommandOfTheRulersMenuReachesTheWindowAndActs) {
    // The rulers are switched on before the editor starts, so that its first window already has
    // them. The setting does not belong to the editor, hence the guard that switches it off again.
    SetRulersShown(true);
    const ScopeExit hideRulers{[] { SetRulersShown(false); }};
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
    test::PumpMessages();
    CSplitChildFrame* frame = ActiveDiagramFrame(editor.GetMainFrame());
    ASSERT_NE(frame, nullptr);
    CGrovSplitter* splitter = SplitterOf(*frame);
    ASSERT_NE(splitter, nullptr);
    // The ruler is found by its child id in the splitter, where it lies beside the panes and is
    // not one of them.
    auto* ruler = dynamic_cast<CRuler*>(
        CWnd::FromHandle(splitter->GetDlgItem(static_cast<int>(CRulerSplitter::kFirstHorzRuler))));
    ASSERT_NE(ruler, nullptr);
    auto* view = dynamic_cast<CGrovView*>(splitter->GetPane(0, 0));
    ASSERT_NE(view, nullptr);
    CChart& chart = *view->GetChart();
    // The log needs the main window's handle, so it can't be made before the editor has started.
    CommandLog log{editor.GetMainFrame().GetSafeHwnd()};
    // Opens the rulers' menu with a right click, picks the command and returns the texts of the
    // menu's items. The chooser is made before the click because an open menu runs its own message
    // loop and has to be answered from within it.
    const auto choose = [&](UINT command) {
        test::MenuChooser chooser{command};
        test::SendMouse(ruler->GetSafeHwnd(), WM_RBUTTONDOWN, {60, 6});
        test::SendMouse(ruler->GetSafeHwnd(), WM_RBUTTONUP, {60, 6});
        test::PumpMessages();
        EXPECT_TRUE(chooser.Chose()) << command;
        // The emptiness is tested first because back() needs at least one element. The last
        // command must be the chosen one, so an entry left from an earlier choice of another
        // command doesn't count.
        EXPECT_FALSE(log.commands.empty() || log.commands.back() != command) << command << " reached the main window";
        return chooser.GetItems();
    };

    const std::vector<std::string> items = choose(cmd::kCentimeters);
    // Separators count among the ten items and have an empty text.
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[3], "") << "a separator";
    EXPECT_EQ(GetMeasurementUnit(), MeasurementUnit::Centimeters);
    // The unit is set to centimetres first and then to inches, so at least one of the two choices
    // has to change it. Inches is what remains.
    choose(cmd::kInches);
    EXPECT_EQ(GetMeasurementUnit(), MeasurementUnit::Inches);

    const bool snapping = GetPreferences().snapToGrid;
    // The command toggles, so it is chosen twice: the first time must change the preference, the
    // second must restore the value that was there before the test.
    choose(cmd::kSnapToGrid);
    EXPECT_NE(GetPreferences().snapToGrid, snapping);
    choose(cmd::kSnapToGrid);
    EXPECT_EQ(GetPreferences().snapToGrid, snapping);

    const bool guidelines = chart.GetGuidelinesOn();
    // The same double toggle, but this state belongs to the chart and not to the preferences.
    choose(cmd::kViewGuidelines);
    EXPECT_NE(chart.GetGuidelinesOn(), guidelines);
    choose(cmd::kViewGuidelines);
    EXPECT_EQ(chart.GetGuidelinesOn(), guidelines);

    // Adding a guideline hands the pointer to a guideline that follows it until a click places it.
    const Rect client = view->GetClientRect();
    const Point middle{client.Width() / 2, client.Height() / 2};
    test::FakeInput input;
    // The command is chosen at the ruler, while the guideline is to follow the pointer over the
    // pane, so the pointer is put in the pane's middle, in screen coordinates.
    input.SetCursor(view->ClientToScreen(middle));
    for (const auto& [add, kind] : {std::pair{cmd::kAddVerticalGuideline, GuidelineKind::Vertical},
                                    std::pair{cmd::kAddHorizontalGuideline, GuidelineKind::Horizontal}}) {
        // The count is taken for this kind alone, so a guideline added in the wrong direction
        // would leave it unchanged.
        const int count = chart.GetGuidelines().GetCount(kind);
        choose(add);
        // Choosing the command adds nothing yet. It makes a guideline tracker the current one,
        // which waits for the mouse.
        EXPECT_NE(dynamic_cast<CGuidelineTracker*>(CTracker::GetCurrent()), nullptr) << add;
        test::SendMouse(view->GetSafeHwnd(), WM_MOUSEMOVE, middle);
        test::SendMouse(view->GetSafeHwnd(), WM_LBUTTONDOWN, middle, MK_LBUTTON);
        test::SendMouse(view->GetSafeHwnd(), WM_LBUTTONUP, middle);
        test::PumpMessages();
        // The click has to end the tracking as well as place the line. A tracker left behind would
        // take the mouse input meant for the next round.
        EXPECT_EQ(dynamic_cast<CGuidelineTracker*>(CTracker::GetCurrent()), nullptr) << add;
        EXPECT_EQ(chart.GetGuidelines().GetCount(kind), count + 1) << add;
    }

    test::DialogDriver driver;
    std::string title;
    // The answer is prepared before the command is chosen, since the sheet holds up the call until
    // it is closed.
    driver.Expect(0, [&](test::DialogAtHand& sheet) {
        title = sheet.GetTitle();
        // Cancel closes the sheet without applying its settings, so nothing changes for the rest
        // of the test.
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    choose(cmd::kPageSetup);
    // This fails if no dialog came up, in which case the title would be empty too.
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_NE(title.find("Page Setup"), std::string::npos) << title;

    // The ruler and grid settings open a dialog of the snapping settings, which the editor does not have yet: the
    // command reaches the main window, and nothing else happens.
    constexpr UINT kRulerGridSettings = cmd::kRulersFromRuler;
    // The checks inside choose are the whole test here: the item was found in the menu and its
    // command arrived at the main window.
    choose(kRulerGridSettings);
}

}  // namespace
}  // namespace ledgrove
