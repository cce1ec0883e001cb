// The editor's help and its output window: help mode, the help menu and pop-ups, the start that fills the screen,
// the output lines by category, and the output window of a frame.
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>

#include <gmock/gmock.h>

#include <dlgs.h>
#include <psapi.h>
#include <shlobj.h>

#include "core/app/grov_app.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/document/format/document_body.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/chart/chart_record_ids.h"
#include "core/model/records/memory_archive.h"
#include "core/model/shapes/shape.h"
#include "core/ports/event_port.h"
#include "editor_fixture.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/bars/menu_bar.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/recent_file_list.h"
#include "resources/app_ids.h"
#include "resources/data_ids.h"
#include "resources/document_ids.h"
#include "resources/shell_ids.h"
#include "samples/charts/sample_charts.h"
#include "support/core/document_fixture.h"
#include "support/dialog_boxes.h"
#include "support/dialog_driver.h"
#include "support/gdi_objects.h"
#include "support/menu_chooser.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/bars/command_bars.h"
#include "ui/common/command_table.h"
#include "ui/common/main_menu.h"
#include "ui/extensions/extension_commands.h"
#include "ui/shell/child_frames.h"
#include "ui/shell/editor.h"
#include "ui/shell/output_window.h"
#include "ui/shell/tip_of_the_day.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

using test::Command;
using test::EditorTest;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(EditorTest, ShiftF1AsksTheNextClickForHelpAndF1ShowsTheProgramsHelp) {
    Start();
    // Looks the window up afresh at each call. Each part of the test destroys the pop-up it found,
    // or the next part would find the old one and pass without a new one.
    const auto popup = [] { return ::FindWindowA("HintcordHelpPopup", nullptr); };
    // An extension asks for it by its public number, which names the framework's Context Help.
    Command(frame(), MapExtensionCommandId(nullptr, 0xD0C0));
    EXPECT_TRUE(frame().IsInHelpMode());
    EXPECT_EQ(frame().GetStatusBar().GetPaneText(0), LoadResString(IDS_HELP_MODE_PROMPT));
    // In help mode a command is explained, not run.
    const std::size_t documents = CWinApp::GetDocuments().size();
    // One command ends help mode. The document count taken before it shows that New was only
    // explained.
    Command(frame(), cmd::kNew);
    EXPECT_FALSE(frame().IsInHelpMode());
    EXPECT_EQ(CWinApp::GetDocuments().size(), documents);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(popup()));
    test::TakeScreenshot(frame().GetSafeHwnd(), "editor-help-popup");
    ::DestroyWindow(popup());

    Command(frame(), cmd::kContextHelp);
    test::SendMouse(frame().GetSafeHwnd(), WM_LBUTTONDOWN, {5, 5});
    EXPECT_FALSE(frame().IsInHelpMode());
    EXPECT_NE(popup(), nullptr);
    ::DestroyWindow(popup());

    Command(frame(), cmd::kHelp);
    EXPECT_NE(popup(), nullptr);
    ::DestroyWindow(popup());

    // F1 in the diagram's window, whose frame has no help of its own, shows the program's.
    ::SetFocus(ActiveDocument()->GetViews().front()->GetSafeHwnd());
    // The command is sent to the main frame while the focus is in the diagram's view, so the
    // search for help starts from there and must still end at the program's text.
    Command(frame(), cmd::kHelp);
    ASSERT_NE(popup(), nullptr);
    std::array<char, 512> text{};
    ::GetWindowTextA(popup(), text.data(), static_cast<int>(text.size()));
    EXPECT_EQ(std::string{text.data()}, LoadResString(IDS_GENERAL_HELP));
}

/// Keeps the output lines that the user acted on.
class OutputLineEvents : public EventPort {
public:
    // The ids as `AddLine` gave them, in the order of the events.
    std::vector<std::uint32_t> lines;
    void OnOutputLineEvent(std::uint32_t lineId, std::int16_t& flag) override {
        lines.push_back(lineId);
        flag = 1;
    }
};

TEST_F(EditorTest, StartedWithNoWishTheMainWindowTakesTheScreenAndItsDiagramItsWindow) {
    // Calls the editor directly, because the fixture's `Start` passes `SW_SHOWNORMAL`, which is a
    // wish for a window of normal size.
    ASSERT_TRUE(editor.Start(SW_SHOWDEFAULT, {}));
    test::PumpMessages();
    EXPECT_TRUE(::IsZoomed(frame().GetSafeHwnd()));
    // `WM_MDIGETACTIVE` writes through its last parameter whether the active child is maximized.
    // The returned handle is not needed here.
    BOOL maximized = FALSE;
    ::SendMessageA(frame().GetMDIClient(), WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized));
    EXPECT_TRUE(maximized);
    test::TakeScreenshot(frame().GetSafeHwnd(), "editor-first-start");
}

TEST_F(EditorTest, TheHelpMenuOffersHelpAndAboutNamesTheProgram) {
    Start();
    // Reads the pop-up and destroys it, so each call tells only of the command just sent. "(none)"
    // keeps a missing pop-up apart from one without text.
    const auto popupText = [] {
        std::array<char, 512> text{};
        HWND popup = ::FindWindowA("HintcordHelpPopup", nullptr);
        if (!popup)
            return std::string{"(none)"};
        ::GetWindowTextA(popup, text.data(), static_cast<int>(text.size()));
        ::DestroyWindow(popup);
        return std::string{text.data()};
    };
    // Each command must both find a handler on the frame's route and be enabled by it; the id is
    // printed for the one that fails.
    for (const CommandId id : {cmd::kHelpTopics, cmd::kUsingHelp, cmd::kContextHelp, cmd::kAbout}) {
        CCmdUI state{id};
        EXPECT_TRUE(frame().OnCmdMsg(CommandMessage::Update(state)) && state.IsEnabled()) << id;
    }
    // With no help file beside the program, the help library's own help shows.
    Command(frame(), cmd::kHelpTopics);
    EXPECT_EQ(popupText(), LoadResString(IDS_GENERAL_HELP));
    Command(frame(), cmd::kUsingHelp);
    EXPECT_EQ(popupText(), LoadCommandTexts(cmd::kUsingHelp).prompt);

    test::DialogDriver driver;
    std::string about;
    // The answer is set up before the command, because the dialog runs inside it. The handler must
    // press a button, or the command would not return; the text is kept in `about` and checked
    // afterwards.
    driver.Expect(0, [&](test::DialogAtHand& dialog) {
        about = test::DialogBoxText(dialog.GetHwnd());
        test::TakeScreenshot(dialog.GetHwnd(), "editor-about");
        dialog.Press(IDOK);
    });
    Command(frame(), cmd::kAbout);
    EXPECT_THAT(about, AllOf(HasSubstr("Ledgrove"), HasSubstr("Version 8.0")));
}

TEST_F(EditorTest, TipOfTheDayShowsOneTipAtATimeAndTheNextOpeningGoesOnWhereTheLastStopped) {
    Start();
    CCmdUI state{cmd::kTipOfTheDay};
    EXPECT_TRUE(frame().OnCmdMsg(CommandMessage::Update(state)) && state.IsEnabled());
    // The tips are found by counting up from `IDS_TIP_FIRST`, so their string ids must follow one
    // another without a gap.
    const auto tip = [](int index) { return LoadResString(static_cast<UINT>(IDS_TIP_FIRST + index)); };
    // Every tip is there, and each is its own.
    std::set<std::string> tips;
    for (int index = 0; index < CTipOfTheDayDlg::kTipCount; ++index)
        tips.insert(tip(index));
    // A set drops repeats, so its size equals the count only if no two tips are alike.
    EXPECT_EQ(tips.size(), static_cast<std::size_t>(CTipOfTheDayDlg::kTipCount));
    EXPECT_FALSE(tips.contains(""));

    test::DialogDriver driver;
    driver.Expect(IDD_TIP_OF_THE_DAY, [&](test::DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetItemText(IDC_TIP_TEXT), tip(0)) << "nothing was shown before: the first";
        test::TakeScreenshot(dialog.GetHwnd(), "tip-of-the-day");
        // The tip's text is drawn: its place holds more than the colour of the frame around it.
        RECT place{};
        RECT client{};
        ::GetWindowRect(dialog.GetItem(IDC_TIP_TEXT), &place);
        ::MapWindowPoints(nullptr, dialog.GetHwnd(), reinterpret_cast<POINT*>(&place), 2);
        ::GetClientRect(dialog.GetHwnd(), &client);
        ::RedrawWindow(dialog.GetHwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        const std::vector<std::uint32_t> pixels = test::ClientPixels(dialog.GetHwnd());
        // The pixels lie row by row. The client area starts at 0, so `client.right` is its width:
        // with a width of 300, the point (10, 2) is at 2 * 300 + 10 = 610.
        const auto at = [&](int x, int y) { return pixels.at(static_cast<std::size_t>(y * client.right + x)); };
        std::set<std::uint32_t> colours;
        for (int y = place.top; y < place.bottom; ++y)
            for (int x = place.left; x < place.right; ++x)
                colours.insert(at(x, y));
        // A place painted in one colour only has no visible text, even though the control would
        // still answer with its text above.
        EXPECT_GT(colours.size(), 1U) << "the text is hidden";
        dialog.Press(IDC_TIP_NEXT);
        EXPECT_EQ(dialog.GetItemText(IDC_TIP_TEXT), tip(1));
        // The dialog stands at tip 1. As many presses as there are tips go once round, past the
        // last and the first, and end at tip 1 again.
        for (int step = 0; step < CTipOfTheDayDlg::kTipCount; ++step)
            dialog.Press(IDC_TIP_NEXT);
        EXPECT_EQ(dialog.GetItemText(IDC_TIP_TEXT), tip(1)) << "after the last, the first again";
        // Read after the presses of Next, so the default button must still be the one that closes
        // the dialog.
        EXPECT_EQ(::GetWindowLongA(dialog.GetItem(IDCANCEL), GWL_STYLE) & BS_DEFPUSHBUTTON, BS_DEFPUSHBUTTON);
        dialog.Press(IDCANCEL);
    });
    driver.Expect(IDD_TIP_OF_THE_DAY, [&](test::DialogAtHand& dialog) {
        // The first opening was closed at tip 1, so the second one starts at 1 + 1 = 2. The place
        // must therefore outlive the dialog object.
        EXPECT_EQ(dialog.GetItemText(IDC_TIP_TEXT), tip(2)) << "the tip after the last one seen";
        dialog.Press(IDCANCEL);
    });
    // Each command opens the dialog once, and the two expectations are used up in the order in
    // which they were set.
    Command(frame(), cmd::kTipOfTheDay);
    Command(frame(), cmd::kTipOfTheDay);
    // The checks in the handlers run only if the dialogs open; without this line a command that
    // did nothing would pass.
    EXPECT_TRUE(driver.AllAnswered());
}

TEST_F(EditorTest, TheHelpPopupGoesAtTheNextKeyAndAMenuOpenedInHelpModeExplainsItsCommand) {
    Start();
    const auto popup = [] { return ::FindWindowA("HintcordHelpPopup", nullptr); };
    ::SetForegroundWindow(frame().GetSafeHwnd());
    test::PressKeys({VK_F1});
    ASSERT_NE(popup(), nullptr);
    // The pop-up is never active, yet the key closes it.
    test::PressKeys({VK_ESCAPE});
    EXPECT_EQ(popup(), nullptr);

    // In help mode a click on the menu bar opens the menu; the keys wait for its loop, which chooses New.
    const std::size_t documents = CWinApp::GetDocuments().size();
    Command(frame(), cmd::kContextHelp);
    CBarWnd& menuBar = frame().GetCommandBars()->GetMenuBar()->GetBar();
    // The centre of the first menu's item, in the bar's own coordinates. It is turned into screen
    // coordinates here and into the frame's client coordinates for the click, since the bar is a
    // window of its own.
    POINT file = ToWin32(menuBar.GetItem(0).GetRect().Center());
    ::ClientToScreen(menuBar.GetHwnd(), &file);
    // Posted, not sent, and before the click: the click may not return until the menu's loop ends,
    // so keys posted after it would come too late. Down selects the item and Return chooses it.
    frame().PostMessage(WM_KEYDOWN, VK_DOWN);
    frame().PostMessage(WM_KEYDOWN, VK_RETURN);
    test::SendMouse(frame().GetSafeHwnd(), WM_LBUTTONDOWN, frame().ScreenToClient(Point{file.x, file.y}));
    test::PumpMessages();
    EXPECT_FALSE(frame().IsInHelpMode());
    // The menu's choice went through help mode: no document was added, and the pop-up holds the
    // prompt of New.
    EXPECT_EQ(CWinApp::GetDocuments().size(), documents);
    ASSERT_NE(popup(), nullptr);
    std::array<char, 256> text{};
    ::GetWindowTextA(popup(), text.data(), static_cast<int>(text.size()));
    EXPECT_EQ(std::string{text.data()}, LoadCommandTexts(cmd::kNew).prompt);
    ::DestroyWindow(popup());

    // A click in help mode on a toolbar's button explains the button's command.
    std::optional<POINT> save;
    for (const auto& bar : frame().GetCommandBars()->GetBars()) {
        // `!save` ends the search at the first button found, in this bar and in those after it.
        // Bars that are not up are passed over, because a click could not reach their buttons.
        for (int index = 0; !save && bar->IsUp() && index < bar->GetItemCount(); ++index) {
            if (bar->GetItem(index).GetCommandId() == cmd::kSave) {
                save = ToWin32(bar->GetItem(index).GetRect().Center());
                ::ClientToScreen(bar->GetHwnd(), &*save);
            }
        }
    }
    // Stops the test when no visible bar has the button, before `save` is dereferenced below.
    ASSERT_TRUE(save);
    Command(frame(), cmd::kContextHelp);
    test::SendMouse(frame().GetSafeHwnd(), WM_LBUTTONDOWN, frame().ScreenToClient(Point{save->x, save->y}));
    ASSERT_NE(popup(), nullptr);
    ::GetWindowTextA(popup(), text.data(), static_cast<int>(text.size()));
    // `text` is used again without clearing; the new text ends with its own null, so nothing of
    // the earlier prompt is read.
    EXPECT_EQ(std::string{text.data()}, LoadCommandTexts(cmd::kSave).prompt);
    ::DestroyWindow(popup());
}

TEST_F(EditorTest, TheOutputWindowShowsLinesByCategoryAndTellsOfTheLineThatTheUserOpens) {
    Start();
    // The output window does not come with the frame: the first command makes it, and the lookup
    // finds nothing until then.
    EXPECT_EQ(COutputWindow::FindForFrame(frame()), nullptr);
    Command(frame(), cmd::kOutputWindow);
    COutputWindow* output = COutputWindow::FindForFrame(frame());
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->IsVisible());
    CCmdUI state{cmd::kOutputWindow};
    frame().OnCmdMsg(CommandMessage::Update(state));
    EXPECT_EQ(state.GetCheck(), CheckState::Checked);
    // The documents' windows make room for it.
    RECT client{};
    ::GetWindowRect(frame().GetMDIClient(), &client);
    // Both rectangles are in screen coordinates, so they can be compared directly: the area of the
    // documents must end at or above the top of the output window.
    EXPECT_LE(client.bottom, output->GetWindowRect().top);

    output->AddCategory("Macros");
    const std::uint32_t first = output->AddLine("Started", 1, "Macros");
    const std::uint32_t second = output->AddLine("Found 3 shapes", 1, "Macros");
    // "Reports" was never added as a category. The line makes it, which is why the count below is
    // 2.
    output->AddLine("Order report", 1, "Reports");
    EXPECT_EQ(output->GetCategoryCount(), 2);
    EXPECT_NE(first, second);
    // Replacing the text keeps the line's id and place: it still stands before the second line,
    // and `RemoveLine` finds it by the same id.
    output->GetOutput().Replace(first, "Started at 9:00");
    EXPECT_THAT(*output->GetOutput().GetOutputPane("Macros"), ElementsAre("Started at 9:00", "Found 3 shapes"));
    output->RemoveLine(first);
    std::string name;
    // Asked by index, the pane also gives its category's name through `name`.
    EXPECT_THAT(*output->GetOutput().GetOutputPane(0, name), ElementsAre("Found 3 shapes"));
    EXPECT_EQ(name, "Macros");
    EXPECT_FALSE(output->GetOutput().GetOutputPane("Missing"));
    test::TakeScreenshot(frame().GetSafeHwnd(), "editor-output-window");

    // A double click on a line reaches the macro projects.
    OutputLineEvents events;
    // Declared after `events`, so the port is taken out before the object it leads to is
    // destroyed.
    const ScopedPort<EventPort> installed{events};
    // The list box shows the lines of one category, so the right one has to be current before an
    // index in the list means anything.
    output->SetCurrentCategory("Macros");
    const HWND list = ::FindWindowExA(output->GetOutput().GetSafeHwnd(), nullptr, "ListBox", nullptr);
    ASSERT_NE(list, nullptr);
    ::SendMessageA(list, LB_SETCURSEL, 0, 0);
    // Selecting by message sends the parent no notice, so the test sends what a list box would:
    // its id in the low word and `LBN_DBLCLK` in the high word.
    output->GetOutput().SendMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(list), LBN_DBLCLK),
                                    reinterpret_cast<LPARAM>(list));
    // The first line was removed, so index 0 is now "Found 3 shapes". The event must carry the id
    // of that line, not its index.
    EXPECT_THAT(events.lines, ElementsAre(second));

    output->GetOutput().ClearCategory("Macros");
    // Clearing takes the lines but keeps the category: the pane is still found, and is empty.
    EXPECT_THAT(*output->GetOutput().GetOutputPane("Macros"), ElementsAre());
    // The command works as a switch. The second run hides the window and keeps the object, so
    // `output` may still be asked.
    Command(frame(), cmd::kOutputWindow);
    EXPECT_FALSE(output->IsVisible());
}

TEST(OutputWindow, BelongsToOneFrameAndIsForgottenWithIt) {
    CFrameWnd frame;
    CFrameWnd other;
    ASSERT_TRUE(frame.LoadFrame(1, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
    auto output = std::make_unique<COutputWindow>(frame);
    EXPECT_EQ(COutputWindow::FindForFrame(frame), output.get());
    EXPECT_EQ(COutputWindow::FindForFrame(other), nullptr);
    // Constructing the object already ties it to the frame, so it can be found before it has a
    // window.
    EXPECT_FALSE(output->IsWindow());
    // A category made before the window makes the window first.
    output->AddCategory("Macros");
    EXPECT_TRUE(output->IsWindow());
    EXPECT_EQ(output->GetWindowText(), "Output Window");
    // Destroyed while its frame still lives: the lookup must drop the entry with the object, or it
    // would hand out a dangling pointer.
    output.reset();
    EXPECT_EQ(COutputWindow::FindForFrame(frame), nullptr);
    frame.DestroyWindow();
}

}  // namespace
}  // namespace ledgrove
