// The drawing tools' options bars: a figure tool that stays after its figure, every polygon tool, the point-edit
// tool with its modes, the zoom and rotate tools, and the selector's modes while they stay on, each with the Finished
// button.
#include "frame_bars.h"
#include "platform/controls/bars/bar_item.h"
#include "platform/controls/bars/bar_window.h"
#include "resources/commands_ids.h"
#include "tool_fixture.h"
#include "ui/bars/command_bars.h"
#include "ui/tools/drawing_commands.h"
#include "ui/tools/figures/figure_tools.h"
#include "ui/tools/figures/point_edit_tool.h"
#include "ui/tools/next_number_ctrl.h"
#include "ui/tools/rotate_tool.h"
#include "ui/tools/selector_tool.h"
#include "ui/tools/zoom_tool.h"

namespace ledgrove {
namespace {

// Brings a tool in through UseTool, a command to the main window or a press on a bar's button, and
// reads the options bar back from the tool that is then current. The helpers ask CurrentTool()
// anew at each call, so they describe the tool of that moment and not one set earlier. The frame's
// command bars are a member of the fixture and so exist before a test body sets its first tool.
class ToolBars : public ToolTest {
protected:
    // The running test's name is part of the key, so no two tests of this fixture share stored
    // bars. There is no current test info outside a running test, so call this only while one
    // runs, as the initializer of bars does.
    static std::string BarsKey() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        return std::string{"Software\\LedgroveTest\\"} + test->name() + "\\CommandBars";
    }
    // No bar gives an empty title, so a comparison with an expected title fails instead of reading
    // through null.
    std::string BarTitle() const {
        const CBarWnd* bar = CurrentTool()->GetOptionsBar();
        return bar ? bar->GetName() : std::string{};
    }
    // IsWindowVisible also looks at the parent windows, so a bar in a hidden parent counts as not
    // shown.
    bool BarIsShown() const {
        const HWND window = CurrentTool()->GetOptionsBarWindow();
        return window && ::IsWindowVisible(window);
    }
    // The cast to a reference throws std::bad_cast when another tool is current, so check the
    // tool's kind first wherever that is in doubt.
    CSelectorTool& Selector() const { return dynamic_cast<CSelectorTool&>(*CurrentTool()); }

    // Type-erased owner of the bars. As a member of the derived fixture it is made after the
    // inherited frame and released before it.
    std::shared_ptr<void> bars = test::MakeFrameCommandBars(frame, BarsKey());
    const HWND main = frame.GetSafeHwnd();
};

using Commands = std::vector<CommandId>;

TEST_F(ToolBars, ADoubleClickOnAToolsButtonKeepsTheToolAndAClickMakesItGiveWayAfterOneUse) {
    const CFrameCommandBars* all = CommandBarsOf(main);
    ASSERT_NE(all, nullptr);
    // Presses the command's button on the first of the two bars that has one. ASSERT_NE and FAIL
    // leave only this lambda, not the test, so each caller checks the tool afterwards.
    const auto press = [&](CommandId command, UINT down) {
        for (CBarWnd* bar : {all->FindByID(cmd::kDrawTool), all->FindByID(IDS_BAR_DRAW)}) {
            ASSERT_NE(bar, nullptr);
            // The button's rectangle is read only after the bar has been shown, updated and had
            // its messages handled, since the press is aimed at its centre.
            bar->Show(true);
            frame.OnIdleUpdateCmdUI();
            test::PumpMessages();
            if (const std::optional<int> index = bar->FindByCommandID(command)) {
                const Point at = bar->GetItem(*index).GetRect().Center();
                // A real double click begins with a plain press and release. Here the double-click
                // message comes alone, so it has to make the tool stay by itself.
                test::SendMouse(bar->GetHwnd(), down, at, MK_LBUTTON);
                test::SendMouse(bar->GetHwnd(), WM_LBUTTONUP, at);
                test::PumpMessages();
                return;
            }
        }
        FAIL() << "no button for " << command;
    };
    for (const UINT down : {WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}) {
        const bool stays = down == WM_LBUTTONDBLCLK;
        SCOPED_TRACE(stays ? "double click" : "click");
        press(drawing_commands::kDrawRectangle, down);
        const auto* figure = dynamic_cast<const CRectangleTool*>(CurrentTool());
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->IsSticky(), stays);
        press(drawing_commands::kDrawJointedLine, down);
        // The pointer's type is the rectangle tool's; the assignment works because CPolygonTool
        // derives from it.
        figure = dynamic_cast<const CPolygonTool*>(CurrentTool());
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->IsSticky(), stays);
        press(cmd::kTextTool, down);
        // Has to come before Selector(), which would throw for a tool of another class.
        ASSERT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::SelectorText));
        EXPECT_EQ(Selector().IsSticky(), stays);
        // Back to the selector, so that the click round starts from the same tool as the
        // double-click round.
        tools->SetTool(nullptr);
    }
    // Any other tool gives way to the mode picked: the selector takes over.
    for (const CommandId other : {drawing_commands::kZoomTool, drawing_commands::kRenumberTool}) {
        SCOPED_TRACE(other);
        Command(other);
        // Without this check the last expectation could pass although the selector had never been
        // left.
        ASSERT_FALSE(IsToolOfKind(CurrentTool(), ToolKind::Selector));
        press(cmd::kTextTool, WM_LBUTTONDOWN);
        EXPECT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::SelectorText));
    }
}

TEST_F(ToolBars, ThePreviousToolCommandMakesTheToolOfTheKindLastLeftAgain) {
    // The kinds are plain numbers and not enumerators, so the test also pins the values of
    // ToolKind: renumbering the enumeration fails here.
    const struct {
        CommandId command;
        int kind;
    } cases[] = {
        {drawing_commands::kDrawRectangle, 37},      {drawing_commands::kDrawRoundedRectangle, 38},
        {drawing_commands::kDrawCircle, 81},         {drawing_commands::kDrawEllipse, 82},
        {drawing_commands::kDrawSquare, 85},         {drawing_commands::kDrawRoundedSquare, 86},
        {drawing_commands::kDrawPolygon, 83},        {drawing_commands::kDrawSmoothedPolygon, 84},
        {drawing_commands::kDrawJointedLine, 33069}, {drawing_commands::kDrawCurvedLine, 61298},
        {drawing_commands::kRenumberTool, 4},
    };
    // For the circle: the command gives kind 81, SetTool(nullptr) the selector, the first
    // previous-tool command 81 again and the second one the selector.
    for (const auto& [command, kind] : cases) {
        SCOPED_TRACE(kind);
        Command(command);
        ASSERT_TRUE(IsToolOfKind(CurrentTool(), static_cast<ToolKind>(kind)));
        tools->SetTool(nullptr);
        ASSERT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::Selector));
        Command(tool_commands::kPreviousTool);
        EXPECT_TRUE(IsToolOfKind(CurrentTool(), static_cast<ToolKind>(kind)));
        // Not the selector: the command sets the selector again.
        Command(tool_commands::kPreviousTool);
        EXPECT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::Selector));
    }
}

TEST_F(ToolBars, AFigureToolShowsItsBarOnlyWhenItStaysAndAPolygonToolAlways) {
    tools->UseTool<CRectangleTool>(false, FigureFamily::Rectangle, false, false);
    EXPECT_EQ(CurrentTool()->GetOptionsBar(), nullptr) << "one figure, then the selector";

    // The ellipse family with its third argument true goes by the title "Circle", so the title
    // follows the arguments and not just the class.
    tools->UseTool<CRectangleTool>(true, FigureFamily::Ellipse, true, false);
    ASSERT_TRUE(BarIsShown());
    EXPECT_EQ(BarTitle(), "Circle");
    EXPECT_EQ(CurrentTool()->GetOptionsBarCommands(), Commands{tool_commands::kFinished});
    test::TakeScreenshot(CurrentTool()->GetOptionsBarWindow(), "tools_figure_bar");

    // The first argument is false, as for the rectangle above that had no bar, yet this tool must
    // show one.
    tools->UseTool<CPolygonTool>(false, true, false);
    ASSERT_TRUE(BarIsShown());
    EXPECT_EQ(BarTitle(), "Curved Line");
    EXPECT_EQ(CurrentTool()->GetOptionsBarCommands(), Commands{tool_commands::kFinished});
}

TEST_F(ToolBars, ANewBarFloatsAtTheTopRightOfTheDocumentsAreaBelowTheMenuAndTheBars) {
    // As in the editor: the menu bar and the docked bars above the windows of the documents, all in the client area.
    CLIENTCREATESTRUCT windows{};
    // MDICLIENT takes a CLIENTCREATESTRUCT through the last parameter. At (0, 60) and 400 wide,
    // its top right corner is (400, 60) in the frame's client area, the point used below.
    const HWND documents = ::CreateWindowExA(0, "MDICLIENT", "", WS_CHILD | WS_VISIBLE, 0, 60, 400, 300, main, nullptr,
                                             ::GetModuleHandleA(nullptr), &windows);
    ASSERT_NE(documents, nullptr);
    tools->UseTool<CPolygonTool>(false, false, true);
    ASSERT_TRUE(BarIsShown());
    RECT bar{};
    ::GetWindowRect(CurrentTool()->GetOptionsBarWindow(), &bar);
    // At the top right, clear of the page's corner where work begins and of the windows' scroll bars.
    POINT corner{400, 60};
    ::ClientToScreen(main, &corner);
    // With a scroll bar 17 pixels wide, the right edge is 400 - 20 - 17 = 363 in client
    // coordinates, and the top is 60 + 20 = 80.
    EXPECT_EQ(bar.right, corner.x - 20 - ::GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(bar.top, corner.y + 20);
    // The tool goes before the window that its bar was placed by.
    tools->SetTool(nullptr);
    ::DestroyWindow(documents);
}

TEST_F(ToolBars, TheZoomAndRotateToolsShowTheirBarsWithFinished) {
    tools->UseTool<CZoomTool>();
    ASSERT_TRUE(BarIsShown());
    EXPECT_EQ(BarTitle(), "Zoom");
    EXPECT_EQ(CurrentTool()->GetOptionsBarCommands(), Commands{tool_commands::kFinished});

    // Replaces the zoom tool directly, with no selector between them.
    tools->UseTool<CRotateTool>();
    ASSERT_TRUE(BarIsShown());
    EXPECT_EQ(BarTitle(), "Rotate");
    EXPECT_EQ(CurrentTool()->GetOptionsBarCommands(), Commands{tool_commands::kFinished});
}

TEST_F(ToolBars, ThePointEditToolOffersItsFiveModes) {
    tools->UseTool<CPointEditTool>();
    ASSERT_TRUE(BarIsShown());
    EXPECT_EQ(BarTitle(), "Edit Points");
    namespace point = point_edit_commands;
    // Comparing vectors checks the order too, so moving a button within the bar fails here.
    EXPECT_EQ(CurrentTool()->GetOptionsBarCommands(),
              (Commands{point::kEditPoints, point::kEditCurves, point::kAddPoints, point::kDeletePoints,
                        point::kEditRectangle, tool_commands::kFinished}));
    test::TakeScreenshot(CurrentTool()->GetOptionsBarWindow(), "tools_point_edit_bar");
}

TEST_F(ToolBars, TheRenumberToolsBarHoldsTheNextNumberBoxThatShowsAndSetsTheChartsNextNumber) {
    // Set before the tool starts, so that the box has a number to show that came from the chart.
    chart.SetNextNumber({7});
    ::SendMessageA(main, WM_COMMAND, drawing_commands::kRenumberTool, 0);
    ASSERT_TRUE(BarIsShown());
    EXPECT_EQ(BarTitle(), "Renumber");
    EXPECT_EQ(CurrentTool()->GetOptionsBarCommands(), (Commands{kNextShapeNumber, tool_commands::kFinished}));
    CBarWnd& bar = *CurrentTool()->GetOptionsBar();
    const std::optional<int> index = bar.FindByCommandID(kNextShapeNumber);
    ASSERT_TRUE(index.has_value());
    auto* box = dynamic_cast<CNextNumberCtrl*>(CWnd::FromHandle(bar.GetItem(*index).GetControlWindow()));
    ASSERT_NE(box, nullptr) << "the number box itself, not an empty control";
    // The update gives the button its enabled state and brings the chart's 7 into the box.
    bar.UpdateCommands(frame);
    EXPECT_TRUE(bar.GetItem(*index).IsEnabled());
    EXPECT_EQ(box->GetText(), "7");
    test::TakeScreenshot(CurrentTool()->GetOptionsBarWindow(), "tools_renumber_bar");

    const HWND edit = ::GetWindow(box->GetSafeHwnd(), GW_CHILD);
    // Selects the first level, so the typed 12 replaces the 7 instead of being added to it.
    box->SelectLevel(0);
    test::TypeText(edit, "12");
    test::PumpMessages();
    EXPECT_EQ(box->GetText(), "12");
    // No Enter is typed: the text alone has to reach the chart.
    EXPECT_EQ(chart.GetNextNumber(), (NumberCounters{12}));
    // Now the other direction: the chart changes without the box, and the next update has to carry
    // the 4 over.
    chart.SetNextNumber({4});
    bar.UpdateCommands(frame);
    EXPECT_EQ(box->GetText(), "4") << "the box follows the chart";
}

TEST_F(ToolBars, ASelectorModeThatStaysShowsItsBarUntilThePlainSelectorComesBack) {
    Selector().SetMode(SelectorMode::Line, false);
    EXPECT_EQ(CurrentTool()->GetOptionsBar(), nullptr) << "a mode for one gesture has no bar";

    // The second argument makes the mode stay; the mode itself is the same as above, so the bar
    // depends on that flag alone.
    Selector().SetMode(SelectorMode::Line, true);
    ASSERT_TRUE(BarIsShown());
    EXPECT_EQ(BarTitle(), "Connector Lines");
    EXPECT_EQ(CurrentTool()->GetOptionsBarCommands(), Commands{tool_commands::kFinished});

    // One staying mode follows another without the plain selector between them, and the title has
    // to change with it.
    Selector().SetMode(SelectorMode::Text, true);
    ASSERT_TRUE(BarIsShown());
    EXPECT_EQ(BarTitle(), "Text");

    ::SendMessageA(main, WM_COMMAND, tool_commands::kSelectorTool, 0);
    // The command's messages are handled before the bar is looked for.
    test::PumpMessages();
    EXPECT_EQ(CurrentTool()->GetOptionsBar(), nullptr);
}

}  // namespace
}  // namespace ledgrove
