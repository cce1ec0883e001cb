// A diagram activated in place in the samples' container: its frame, its resize bar and drop target, the commands
// and bars that it brings onto the container's frame, the gestures and texts in its view, and the container's undo.
#include <gtest/gtest.h>

#include "core/app/grov_app.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/undo/transactions.h"
#include "core/ports/port.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "platform/base/io/file.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/drawing/gdi.h"
#include "samples/container/container_window.h"
#include "support/core/chart_test.h"
#include "support/sandbox.h"
#include "support/test_printer.h"
#include "support/ui/tool_frame.h"
#include "support/windows.h"
#include "ui/bars/command_bars.h"
#include "ui/server/grov_server_doc.h"
#include "ui/server/in_place_frame.h"
#include "ui/server/server_registration.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/tracker.h"
#include "ui/view/diagram_view_port.h"
#include "ui/view/document_print.h"
#include "ui/view/grov_view.h"
#include "ui/view/in_place_editor.h"
#include "ui/view/note_viewer.h"

#include <algorithm>

#include <winspool.h>
#include "server_fixture.h"

namespace ledgrove {
namespace {

using samples::CContainerItem;
using test::kItemPlace;
using test::kTestDiagramClass;
using test::Server;

int g_delayedArgument = 0;
void RememberArgument(LPARAM argument) {
    g_delayedArgument = static_cast<int>(argument);
}
void NeverIssued(LPARAM) {
    g_delayedArgument = -1;
}

class InPlace : public Server {
protected:
    InPlace() {
        EXPECT_TRUE(container.DoVerb(item, OLEIVERB_PRIMARY));
        test::PumpMessages();
        frame = ActiveServer(item).GetInPlaceFrameWnd();
    }

    CContainerItem& item = container.InsertNew(kTestDiagramClass, kItemPlace);
    CInPlaceFrame* frame = nullptr;
};

TEST_F(InPlace, DraggingTheResizeBarScalesTheExtentAndTheContainerMovesTheFrame) {
    ASSERT_NE(frame, nullptr);
    CGrovDoc& document = ActiveServer(item).GetDocument();
    const Rect extent = document.GetOptions().serverExtent;
    // The first position rectangle fits the extent at 96 pixels an inch: the view shows it at its own size.
    EXPECT_DOUBLE_EQ(ActiveServer(item).GetFirstView()->GetZoom(), 1.0);
    EXPECT_FALSE(document.IsModified());

    // The bottom right handle, dragged as wide again.
    const HWND bar = frame->GetResizeBar().GetSafeHwnd();
    const Rect outer = frame->GetClientRect();
    const Point handle{outer.right - 2, outer.bottom - 2};
    const int wider = kItemPlace.Width();
    ::SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(handle.x, handle.y));
    ::SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(handle.x + wider, handle.y));
    ::SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(handle.x + wider, handle.y));
    test::PumpMessages();

    EXPECT_EQ(document.GetOptions().serverExtent.Width(), 2 * extent.Width());
    EXPECT_EQ(document.GetOptions().serverExtent.Height(), extent.Height());
    EXPECT_EQ(document.GetOptions().serverExtent.TopLeft(), extent.TopLeft());
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(item.GetRect(), (Rect{kItemPlace.left, kItemPlace.top, kItemPlace.right + wider, kItemPlace.bottom}));
    RECT placed{};
    ::GetWindowRect(frame->GetSafeHwnd(), &placed);
    EXPECT_EQ(placed.right - placed.left, 2 * kItemPlace.Width() + 2 * COleResizeBar::kBorder);
    RECT view{};
    ::GetWindowRect(ActiveServer(item).GetFirstView()->GetSafeHwnd(), &view);
    EXPECT_EQ(view.right - view.left, 2 * kItemPlace.Width());
    // The zoom stays that of the activation's first rectangle.
    EXPECT_DOUBLE_EQ(ActiveServer(item).GetFirstView()->GetZoom(), 1.0);
    test::TakeScreenshot(container.GetSafeHwnd(), "server_resized");
}

TEST_F(InPlace, TheFramesOwnDropTargetRefusesWhatIsDraggedOverItsBorder) {
    ASSERT_NE(frame, nullptr);
    // The system keeps a window's registered target under this property.
    auto* target = static_cast<IDropTarget*>(::GetPropA(frame->GetSafeHwnd(), "OleDropTargetInterface"));
    ASSERT_NE(target, nullptr);
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    EXPECT_EQ(target->DragEnter(nullptr, MK_LBUTTON, {}, &effect), S_OK);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_NONE});
    effect = DROPEFFECT_COPY;
    EXPECT_EQ(target->Drop(nullptr, 0, {}, &effect), S_OK);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_NONE});
    // The view keeps a target of its own, which takes the drags over the diagram.
    EXPECT_NE(::GetPropA(ActiveServer(item).GetFirstView()->GetSafeHwnd(), "OleDropTargetInterface"), target);
}

TEST_F(InPlace, TheNoteViewerOfTheFrameTakesItsCommandsWhileItHoldsTheKeys) {
    ASSERT_NE(frame, nullptr);
    CNoteViewer* viewer = CNoteViewer::GetOrCreate(frame->GetSafeHwnd());
    ASSERT_TRUE(viewer && viewer->GetSafeHwnd());
    const HWND note = viewer->GetSafeHwnd();
    viewer->ShowWindow(SW_SHOWNOACTIVATE);
    ::SetFocus(ActiveServer(item).GetFirstView()->GetSafeHwnd());
    ::SendMessageA(frame->GetSafeHwnd(), WM_COMMAND, cmd::kCloseNote, 0);
    test::PumpMessages();
    EXPECT_TRUE(::IsWindow(note) && ::IsWindowVisible(note)) << "the view holds the keys";

    viewer->SetFocus();
    ASSERT_TRUE(::GetFocus() == note || ::IsChild(note, ::GetFocus()));
    ::SendMessageA(frame->GetSafeHwnd(), WM_COMMAND, cmd::kCloseNote, 0);
    test::PumpMessages();
    EXPECT_FALSE(::IsWindow(note) && ::IsWindowVisible(note));
}

TEST_F(InPlace, APressOnTheFramesBorderEndsAGestureAndKeepsTheTool) {
    ASSERT_NE(frame, nullptr);
    CTrackerStack& stack = frame->GetTrackerStack();
    CTracker* tool = stack.GetTop();
    ASSERT_TRUE(tool && tool->IsTool());
    const HWND window = frame->GetSafeHwnd();
    for (const auto& [message, wParam] : {std::pair{UINT{WM_PARENTNOTIFY}, WPARAM{WM_LBUTTONDOWN}},
                                          std::pair{UINT{WM_NCLBUTTONDOWN}, WPARAM{HTBORDER}}}) {
        // A gesture that no press has reached yet, as one waiting for its first move.
        auto* gesture = MakeGesture<CTracker>(Flags<TrackerOption>{}, ClickMode::DistanceAndTime, &stack);
        ASSERT_EQ(stack.GetTop(), gesture);
        ::SendMessageA(window, WM_PARENTNOTIFY, WM_MOUSEMOVE, 0);
        EXPECT_EQ(stack.GetTop(), gesture) << "only a press ends it";
        ::SendMessageA(window, message, wParam, 0);
        EXPECT_EQ(stack.GetTop(), tool) << message;
    }
    ::SendMessageA(window, WM_NCLBUTTONDOWN, HTBORDER, 0);
    EXPECT_EQ(stack.GetTop(), tool);
}

TEST_F(InPlace, TheHostFrameMessagesTakeOnlyWhatThisProcessIssued) {
    ASSERT_NE(frame, nullptr);
    const HWND window = frame->GetSafeHwnd();
    const UINT delayed = host_frame_messages::GetDelayedActionMessage();
    g_delayedArgument = 0;
    ::SendMessageA(window, delayed, reinterpret_cast<WPARAM>(&NeverIssued), 5);
    ::SendMessageA(window, delayed, 0, 5);
    EXPECT_EQ(g_delayedArgument, 0);
    ASSERT_TRUE(PostDelayedAction(window, &RememberArgument, 7));
    EXPECT_EQ(g_delayedArgument, 0);
    test::PumpMessages();
    EXPECT_EQ(g_delayedArgument, 7);

    // A window class only by a value that was issued for its name.
    char name[64] = {};
    ::GetClassNameA(frame->GetResizeBar().GetSafeHwnd(), name, sizeof name);
    EXPECT_EQ(::SendMessageA(window, main_window_messages::kFindWindow, 0, 0x7FFF1234), 0);
    EXPECT_EQ(::SendMessageA(window, main_window_messages::kFindWindow, 0, static_cast<LPARAM>(IssueWindowClass(name))),
              reinterpret_cast<LRESULT>(frame->GetResizeBar().GetSafeHwnd()));

    // A tool by its kind; a kind that no tool has leaves the tool as it is.
    ::SendMessageA(window, main_window_messages::kSetTool, static_cast<WPARAM>(ToolKind::Zoom), 0);
    EXPECT_TRUE(IsToolOfKind(frame->GetToolManager().GetCurrentTool(), ToolKind::Zoom));
    ::SendMessageA(window, main_window_messages::kSetTool, 999, 0);
    EXPECT_TRUE(IsToolOfKind(frame->GetToolManager().GetCurrentTool(), ToolKind::Zoom));
    // "Finished" goes back to the selector through a posted command, not at once.
    ::SendMessageA(window, WM_COMMAND, tool_commands::kFinished, 0);
    EXPECT_TRUE(IsToolOfKind(frame->GetToolManager().GetCurrentTool(), ToolKind::Zoom));
    test::PumpMessages();
    EXPECT_TRUE(IsToolOfKind(frame->GetToolManager().GetCurrentTool(), ToolKind::Selector));
}

TEST_F(InPlace, TheContainersCommandsAreDisabledAndTheBarsCommandsReachTheFrame) {
    ASSERT_NE(frame, nullptr);
    const auto state = [&](CommandId id) { return frame->QueryCommand(id); };
    for (const CommandId id :
         {cmd::kNew, cmd::kNewFromTemplate, cmd::kOpen, cmd::kSave, cmd::kSaveAs, cmd::kSaveWorkspace,
          cmd::kSaveTemplate, cmd::kPrintPreview, cmd::kSendMail, cmd::kNewWindow})
        EXPECT_FALSE(state(id).IsEnabled()) << id;
    // An embedded diagram is no active document: its page, print and zoom commands are off as well.
    for (const CommandId id :
         {cmd::kPageSetup, cmd::kPrint, cmd::kZoom, view_commands::kZoomIn, view_commands::kZoomOut, cmd::kZoomControl})
        EXPECT_FALSE(state(id).IsEnabled()) << id;
    EXPECT_TRUE(state(tool_commands::kSelectorTool).IsEnabled());
    EXPECT_EQ(state(tool_commands::kSelectorTool).GetCheck(), CheckState::Checked);
    // The zoom tool's button on the container's bars: its command goes to the in-place frame's tools.
    CFrameCommandBars* bars = frame->GetCommandBars();
    ASSERT_NE(bars, nullptr);
    bars->GetManager().RunCommand(cmd::kZoomTool);
    test::PumpMessages();
    EXPECT_TRUE(IsToolOfKind(frame->GetToolManager().GetCurrentTool(), ToolKind::Zoom));
}

/// The button of the command on the bars, once the bars hold it.
const CBarItem* FindButton(const CFrameCommandBars& bars, CommandId id) {
    for (const auto& bar : bars.GetBars()) {
        if (const std::optional<int> index = bar->FindByCommandID(id))
            return &bar->GetItem(*index);
    }
    return nullptr;
}

TEST_F(InPlace, TheBarsOnTheContainersFrameFollowTheStateOfTheFramesCommands) {
    ASSERT_NE(frame, nullptr);
    CFrameCommandBars* bars = frame->GetCommandBars();
    ASSERT_NE(bars, nullptr);
    // No loop of the program runs the bars' idle update: they are up to date from the start, and follow a change.
    const CBarItem* save = FindButton(*bars, cmd::kSave);
    const CBarItem* selector = FindButton(*bars, tool_commands::kSelectorTool);
    ASSERT_NE(save, nullptr);
    ASSERT_NE(selector, nullptr);
    EXPECT_FALSE(save->IsEnabled());
    EXPECT_EQ(selector->GetCheck(), CheckState::Checked);
    ::SendMessageA(frame->GetSafeHwnd(), main_window_messages::kSetTool, static_cast<WPARAM>(ToolKind::Zoom), 0);
    for (int wait = 0; wait < 200 && selector->GetCheck() == CheckState::Checked; ++wait) {
        test::PumpMessages();
        ::Sleep(50);
    }
    EXPECT_EQ(selector->GetCheck(), CheckState::Unchecked);
}

TEST_F(InPlace, APressInsideTheFrameReachesTheViewAndOneOnItsBorderTheResizeBar) {
    ASSERT_NE(frame, nullptr);
    const CGrovView* view = ActiveServer(item).GetFirstView();
    ASSERT_NE(view, nullptr);
    RECT inside{};
    ::GetWindowRect(view->GetSafeHwnd(), &inside);
    EXPECT_EQ(::WindowFromPoint({(inside.left + inside.right) / 2, (inside.top + inside.bottom) / 2}),
              view->GetSafeHwnd());
    EXPECT_EQ(::WindowFromPoint({inside.left - COleResizeBar::kBorder / 2, (inside.top + inside.bottom) / 2}),
              ::GetDlgItem(frame->GetSafeHwnd(), COleResizeBar::kId));
}

TEST_F(InPlace, AClickWithTheTextToolInTheFramesViewMakesATextThereTrackedOnTheFramesStack) {
    ASSERT_NE(frame, nullptr);
    CGrovView* view = ActiveServer(item).GetFirstView();
    ASSERT_NE(view, nullptr);
    frame->GetCommandBars()->GetManager().RunCommand(tool_commands::kTextTool);
    test::PumpMessages();
    const Point centre = view->GetClientRect().Center();
    test::FakeInput input;
    input.Press(VK_LBUTTON);
    test::SendMouse(view->GetSafeHwnd(), WM_LBUTTONDOWN, centre, MK_LBUTTON);
    // The press's tracker lies over the frame's tool, on the frame's own stack.
    const CTracker* pressed = CTracker::GetCurrent(&frame->GetTrackerStack());
    ASSERT_NE(pressed, nullptr);
    EXPECT_FALSE(pressed->IsTool());
    input.Release(VK_LBUTTON);
    test::SendMouse(view->GetSafeHwnd(), WM_LBUTTONUP, centre);
    test::PumpMessages();
    EXPECT_EQ(ActiveServer(item).GetDocument().GetChart(0).GetObjectCount(), 1);
    EXPECT_TRUE(CTracker::GetCurrent(&frame->GetTrackerStack())->IsTool());
    EXPECT_TRUE(IsTextEditActive()) << "typing goes into the new text";
    EndTextEdit();
    // Once the frame's tools are down, new trackers go to the main window's stack again.
    item.Deactivate();
    EXPECT_EQ(CTrackerStack::GetInPlaceStack(), nullptr);
}

// The frame's view is small: a text typed into it soon reaches the view's side, where a child window shows nothing.
TEST_F(InPlace, ATextTypedIntoTheFramesViewIsShownWholeByItsEditorWindowInsideTheView) {
    ASSERT_NE(frame, nullptr);
    ScopedInPlaceTextEditor editors;
    CGrovView* view = ActiveServer(item).GetFirstView();
    ASSERT_NE(view, nullptr);
    frame->GetCommandBars()->GetManager().RunCommand(tool_commands::kTextTool);
    test::PumpMessages();
    const Rect client = view->GetClientRect();
    const Point start = client.Center() - Point{client.Width() / 3, 0};
    test::FakeInput input;
    input.Press(VK_LBUTTON);
    test::SendMouse(view->GetSafeHwnd(), WM_LBUTTONDOWN, start, MK_LBUTTON);
    input.Release(VK_LBUTTON);
    test::SendMouse(view->GetSafeHwnd(), WM_LBUTTONUP, start);
    test::PumpMessages();
    CRichTextEditor* editor = editors.Get().GetEditor();
    ASSERT_NE(editor, nullptr);
    const auto placeInView = [&] {
        const Rect screen = editor->GetWindowRect();
        return Rect::FromSize(view->ScreenToClient(screen.TopLeft()), screen.GetSize());
    };
    const std::string shortText = "Goods leave";
    // Past the view's right side from where the text began; then wider than the whole view.
    const std::string longer = shortText + " the store by the back door";
    const std::string longest = longer + " every morning at six, once the vans are loaded";
    std::string typed;
    for (const std::string* text : {&shortText, &longer, &longest}) {
        SCOPED_TRACE(*text);
        test::TypeText(editor->GetSafeHwnd(), text->substr(typed.size()));
        typed = *text;
        test::PumpMessages();
        ASSERT_EQ(editors.Get().GetEditor(), editor);
        EXPECT_EQ(editor->GetText().GetText(), typed);
        const Rect place = placeInView();
        EXPECT_TRUE(client.Contains(place)) << "the window lies inside the view";
        const Size box = editor->GetBoxPixels();
        EXPECT_GE(place.Width() + 1, box.cx) << "the lines fit the window";
        EXPECT_GE(place.Height() + 1, box.cy) << "and so do the lines below them";
        EXPECT_EQ(editor->GetHorizontalScroll(), 0) << "the text's start is in view";
    }
    EXPECT_TRUE(editor->IsWrappedToHolder());
    EXPECT_GT(editor->GetText().GetLines().lines.size(), 1U);
    const CRichText& edited = editor->GetText();
    EndTextEdit();
    EXPECT_EQ(ActiveServer(item).GetDocument().GetChart(0).GetObjectCount(), 1);
    EXPECT_EQ(edited.GetText(), longest) << "the edit keeps every character";
    EXPECT_TRUE(edited.GetFlags().Has(TextFlag::GrowWidth)) << "and the text its own sizing";
    item.Deactivate();
}

TEST_F(InPlace, TheContainersUndoTakesBackTheLastEditAndActivatesTheDiagramAgain) {
    ASSERT_NE(frame, nullptr);
    CGrovDoc& document = ActiveServer(item).GetDocument();
    AddShape(document.GetChart(0), {720, 720, 2880, 2160}, "Undone");
    item.Deactivate();
    test::PumpMessages();
    ASSERT_FALSE(item.IsInPlaceActive());
    EXPECT_EQ(document.GetChart(0).GetObjectCount(), 1);
    EXPECT_TRUE(item.ReactivateAndUndo());
    test::PumpMessages();
    EXPECT_TRUE(item.IsInPlaceActive());
    EXPECT_EQ(document.GetChart(0).GetObjectCount(), 0);
    // With nothing left to undo the container hears so.
    item.Deactivate();
    EXPECT_FALSE(item.ReactivateAndUndo());
}

}  // namespace
}  // namespace ledgrove
