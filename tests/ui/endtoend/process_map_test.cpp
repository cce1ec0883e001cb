// A process map made as a person makes one, with the real pointer and keys only: a new map from the default
// template, its shapes dragged from the Flowchart palette, joined by right-angle connectors, two of them labelled, a
// text typed into each shape, three swimlanes added through Insert Department and the shapes moved into them, formats
// from the gallery and the Format Object sheet, the shapes numbered; then saved through Save As, closed and opened
// again as it was, printed to the PostScript printer and saved as a web page. Each main step leaves a screenshot in
// the build folder.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <gmock/gmock.h>

#include <commctrl.h>
#include <dlgs.h>

#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/data/fields/field_templates.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/file_ref.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/transfer/components/component_transfer.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/text/model/rich_text.h"
#include "person.h"
#include "persons_task.h"
#include "platform/base/io/file.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/controls/color_well.h"
#include "resources/doc_windows_ids.h"
#include "resources/document_ids.h"
#include "resources/lanes_ids.h"
#include "samples/charts/diagram_builder.h"
#include "samples/charts/sample_files.h"
#include "support/core/chart_test.h"
#include "support/sandbox.h"
#include "support/test_printer.h"
#include "support/windows.h"
#include "ui/bars/command_bars.h"
#include "ui/palettes/catalog_fixture.h"
#include "ui/palettes/gallery_bar.h"
#include "ui/palettes/gallery_page.h"
#include "ui/palettes/media_catalog_link.h"
#include "ui/palettes/palette_host.h"
#include "ui/palettes/shape_palette.h"
#include "ui/shell/editor.h"
#include "ui/shell/main_frame.h"
#include "ui/tools/tool_manager.h"
#include "ui/view/grov_view.h"

#include <winspool.h>

namespace ledgrove {
namespace {

using test::ButtonOf;
using test::CellOf;
using test::ConnectorsSeen;
using test::FindTreeItem;
using test::GalleryTab;
using test::LanesSeen;
using test::PersonsTask;
using test::ShapeSeen;
using test::ShapesSeen;
using test::SizeOfFile;

// Page positions below are whole-number units built on this. In kInch * 3 / 2 the multiplication
// comes first, so one and a half inches survive integer division; kInch * (3 / 2) would give one
// inch.
constexpr int kInch = kUnitsPerInch;
/// The bar button of the connector, a right-angle line unless another is chosen.
constexpr CommandId kConnectorTool = cmd::kConnectorLineTool;

// The steps build on one another: ASSERT_ ends the test where the next step would have nothing to
// work on, EXPECT_ reports a difference and goes on. In each Act the first lambda gives the
// pointer and key input, and the second is the state of the document that proves it worked.
TEST_F(PersonsTask, AProcessMapMadeWithThePointerAndKeysIsSavedReopenedPrintedAndSavedAsAWebPage) {
    ASSERT_TRUE(test::BringToFront(Frame()));
    ASSERT_EQ(GetGrovApp().GetOpenDocuments().size(), 1U) << "a new diagram opens with the editor";
    CShapePaletteHost& host = *editor.GetMainFrame().GetPaletteHost();
    ASSERT_NE(host.GetCurrentPalette(), nullptr) << "the Flowchart palette opens at the first start";
    CShapePalette& flowchart = *host.GetCurrentPalette();
    ASSERT_EQ(flowchart.GetSubject(), "Flowchart");

    // A new process map, from the default template: File New From Template, Browse, the default template clicked
    // by its name on the template browser's first tab, OK, then its page clicked in the chooser's tree, OK.
    const std::string templateName{GetFileNameFromPath(defaultTemplate)};
    // The cast is to a reference, so a document of another type throws here instead of giving a
    // null to check. The template's page is added to this already open document, so the reference
    // stays good until the document is closed after saving.
    CGrovDoc& document = dynamic_cast<CGrovDoc&>(*ActiveView().GetDocument());
    // This is both the count before and the index of the page to come: with one chart before,
    // success means two charts and the new one at GetChart(1). The same number finds the map again
    // in the reopened file.
    const int pagesBefore = document.GetChartCount();
    // Set before each step inside the input lambdas and read by the failure message, so a step
    // that gives up early is named in the output. The lanes and the web page reuse it and start it
    // again at "menu".
    std::string stage;
    ASSERT_TRUE(Act(
        [&] {
            stage = "menu";
            ChooseFromMenu('F', 'F');
            const HWND chooser = WaitForDialog("New From Template");
            // Giving up is a plain return: the assertion lies in the condition given to Act, which
            // then finds no new page and prints the stage.
            if (!chooser)
                return;
            stage = "browse";
            test::ClickAt(test::MiddleOf(::GetDlgItem(chooser, IDC_TEMPLATE_BROWSE)));
            const HWND browser = WaitForDialog("Templates");
            if (!browser)
                return;
            stage = "browser";
            const HWND tabs = ::GetDlgItem(browser, IDC_BROWSE_TABS);
            const HWND list = ::GetDlgItem(browser, IDC_BROWSE_LIST);
            // The search below reads the list as the first tab fills it. With another tab in
            // front, the template could be missing or another item be clicked.
            if (TabCtrl_GetCurSel(tabs) != 0)
                return;
            // LVFI_STRING compares the whole item text, and a start of -1 searches from the first
            // item. The result is the item's index, or -1 when there is none, which the test for
            // item < 0 catches.
            LVFINDINFOA find{.flags = LVFI_STRING, .psz = templateName.c_str()};
            const int item = static_cast<int>(
                ::SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
            // The label's rectangle comes in the list's client coordinates, so its centre is
            // turned into a screen point before the pointer goes there.
            RECT label{};
            if (item < 0 || !ListView_GetItemRect(list, item, &label, LVIR_LABEL))
                return;
            test::ClickAt(test::OnScreen(list, FromWin32(label).Center()));
            // The click is handled by the list some time after it is sent. Pressing OK before the
            // item is selected could close the browser with nothing chosen.
            if (!test::WaitUntil([&] { return ListView_GetItemState(list, item, LVIS_SELECTED) != 0; }, 5'000))
                return;
            test::TakeScreenshot(browser, "process_map_template_browser");
            stage = "browser OK";
            test::ClickAt(test::MiddleOf(::GetDlgItem(browser, IDOK)));
            if (!test::WaitUntil([&] { return !::IsWindow(browser); }, 10'000))
                return;
            // The template's page, by its name in the chooser's tree.
            stage = "page";
            const HWND tree = ::GetDlgItem(chooser, IDC_TEMPLATE_TREE);
            HTREEITEM page = nullptr;
            // The tree may still be without the page just after the browser closes, so the search
            // is repeated. The result of the wait is not needed: page stays null if the time runs
            // out, and the next check sees that.
            test::WaitUntil(
                [&] {
                    page = FindTreeItem(tree, kDefaultPage);
                    return page != nullptr;
                },
                10'000);
            RECT row{};
            // TRUE asks for the rectangle of the item's text alone and not of the whole row, so
            // the click lands on the name. The call also fails for an item that is not visible,
            // and then there is nothing to click.
            if (!page || !TreeView_GetItemRect(tree, page, &row, TRUE))
                return;
            test::ClickAt(test::OnScreen(tree, FromWin32(row).Center()));
            // A click on a disabled button does nothing, so OK is pressed only once the chooser
            // has taken the page and enabled it.
            if (!test::WaitUntil([&] { return ::IsWindowEnabled(::GetDlgItem(chooser, IDOK)) != FALSE; }, 5'000))
                return;
            test::TakeScreenshot(chooser, "process_map_new_from_template");
            stage = "chooser OK";
            test::ClickAt(test::MiddleOf(::GetDlgItem(chooser, IDOK)));
            test::WaitUntil([&] { return !::IsWindow(chooser); }, 10'000);
            // Reached even if the chooser did not close in time, so "stopped at done" means that
            // all input was given but the page did not appear or is not the active one.
            stage = "done";
        },
        [&] { return document.GetChartCount() == pagesBefore + 1 && &Chart() == &document.GetChart(pagesBefore); }))
        << "no page from the template, stopped at " << stage;
    // Later steps turn page positions into screen points and click there, which needs them in
    // view. The messages are pumped next so that the new size is in force before the first
    // position is worked out.
    editor.GetMainFrame().MDIGetActive()->ShowWindow(SW_MAXIMIZE);
    test::PumpMessages();
    Shot("new");
    {
        // The page is the template's: its name, its paper, no lanes yet and nothing on it, and its class knows the
        // file.
        const std::unique_ptr<CGrovDoc> source = OpenTemplateDocument(defaultTemplate);
        ASSERT_TRUE(source && source->GetChartCount() == 1);
        const CChart& original = source->GetChart(0);
        // Only the beginning has to match, which leaves room for something added to the template's
        // name.
        EXPECT_THAT(Chart().GetName(), testing::StartsWith(original.GetName())) << "named as the chooser proposed";
        EXPECT_TRUE(original.GetPageLayout().IsLandscape());
        EXPECT_TRUE(Chart().GetPageLayout().IsLandscape()) << "on the template's paper";
        EXPECT_EQ(Chart().GetDepartments().GetLaneCount(), 0);
        EXPECT_EQ(Chart().GetFieldTemplates(), original.GetFieldTemplates());
        EXPECT_TRUE(ObjectsOf(Chart(), ObjectType::Shape).empty());
        EXPECT_EQ(Chart().GetDiagramClass().GetTemplateFileRef().GetPath(), defaultTemplate);
        // original refers into source, so the comparisons with it all come before this call.
        static_cast<void>(source->OnCloseDocument());
    }

    // Six shapes dragged from the palette: the flow runs along a row, and the decision's second way down.
    struct Step {
        // The palette cell's name, the text to type and the centre to drop at. The text is also
        // the key of the shapes map below, so no two steps may share one.
        const char* shape;
        const char* text;
        Point at;
    };
    // The row lies at y = 1.5 inches with 1.5 inches between neighbours. Back order has the
    // decision's x, 6 inches, and lies 2 inches below it, so the line between them can run
    // straight down.
    const Step steps[] = {
        {"Terminator", "Order in", {kInch * 3 / 2, kInch * 3 / 2}},
        {"Process", "Take order", {3 * kInch, kInch * 3 / 2}},
        {"Process", "Check stock", {kInch * 9 / 2, kInch * 3 / 2}},
        {"Decision", "In stock?", {6 * kInch, kInch * 3 / 2}},
        {"Process", "Ship", {kInch * 15 / 2, kInch * 3 / 2}},
        {"Process", "Back order", {6 * kInch, kInch * 7 / 2}},
    };
    for (const Step& step : steps) {
        const std::optional<Point> cell = CellOf(flowchart, step.shape);
        ASSERT_TRUE(cell) << step.shape;
        // Counted anew for each drop: success is exactly one shape more than just before, so a
        // drag that does nothing is reported at the shape it concerns.
        const std::size_t before = ObjectsOf(Chart(), ObjectType::Shape).size();
        const Point to = test::OnScreen(ActiveView(), step.at);
        const bool dropped = Act(
            [&] {
                AwaitFreshPress();
                test::DragAlong(*cell, to, 16);
            },
            [&] { return ObjectsOf(Chart(), ObjectType::Shape).size() == before + 1; });
        // The picture is taken before the assertion, since ASSERT_TRUE leaves the test at once.
        if (!dropped) {
            Shot("drop_failed");
        }
        ASSERT_TRUE(dropped) << step.shape << " not dropped";
    }
    Shot("shapes_dropped");
    // The pointers are borrowed from the chart. They hold until the document is closed after
    // saving; from then on only the copies in made, joined and lanes may be used.
    std::map<std::string, CShape*> shapes;
    {
        std::vector<CDiagramObject*> dropped = ObjectsOf(Chart(), ObjectType::Shape);
        ASSERT_EQ(dropped.size(), std::size(steps));
        for (const Step& step : steps) {
            // Steps are matched to shapes by the nearest centre, not by the order in the chart.
            // The lambda gives the sum of the x and y distances, and the smallest wins. Nothing is
            // taken out of the list, but two steps cannot both pass with one shape: the planned
            // centres are at least 1.5 inches apart and the checks below allow a quarter of an
            // inch.
            const auto near = std::ranges::min_element(dropped, {}, [&](const CDiagramObject* shape) {
                const Point centre = shape->GetBounds().Center();
                return std::abs(centre.x - step.at.x) + std::abs(centre.y - step.at.y);
            });
            EXPECT_NEAR((*near)->GetBounds().Center().x, step.at.x, kInch / 4) << step.text << ": where it was let go";
            EXPECT_NEAR((*near)->GetBounds().Center().y, step.at.y, kInch / 4) << step.text;
            shapes[step.text] = (*near)->AsShape();
        }
    }

    // Right-angle connectors along the flow, dragged from shape to shape with the connector tool.
    const std::optional<Point> connectorTool = ButtonOf(Frame(), kConnectorTool);
    const std::optional<Point> selector = ButtonOf(Frame(), tool_commands::kSelectorTool);
    ASSERT_TRUE(connectorTool && selector);
    // Each pair is source, then destination, which is the direction of the drag. "In stock?" is
    // the source twice, so its two lines are told apart by their destination later on.
    const std::pair<const char*, const char*> flow[] = {{"Order in", "Take order"},
                                                        {"Take order", "Check stock"},
                                                        {"Check stock", "In stock?"},
                                                        {"In stock?", "Ship"},
                                                        {"In stock?", "Back order"}};
    for (const auto& [from, to] : flow) {
        const Point start = test::OnScreen(ActiveView(), shapes.at(from)->GetBounds().Center());
        const Point end = test::OnScreen(ActiveView(), shapes.at(to)->GetBounds().Center());
        // As with the shapes, exactly one line more proves the drag. A drag that moved the shape
        // instead of joining it would leave the count as it was.
        const std::size_t before = ObjectsOf(Chart(), ObjectType::Line).size();
        const bool drawn = Act(
            [&] {
                // The tool draws one connector, then the selector takes over.
                test::ClickAt(*connectorTool);
                test::DragAlong(start, end);
            },
            [&] { return ObjectsOf(Chart(), ObjectType::Line).size() == before + 1; });
        if (!drawn)
            Shot("connector_failed");
        ASSERT_TRUE(drawn) << from << " -> " << to;
    }
    ASSERT_TRUE(Act([&] { test::ClickAt(*selector); }));
    for (CDiagramObject* object : ObjectsOf(Chart(), ObjectType::Line))
        EXPECT_EQ(object->AsLine()->GetRoutingStyle(), RoutingStyle::RightAngle) << "the connector's own line type";
    // The decision's two ways get their labels: each line is clicked in the middle of its longest segment.
    for (const auto& [to, label] : {std::pair{"Ship", "Yes"}, std::pair{"Back order", "No"}}) {
        // The line is found by the shape at its destination. This is enough because only one
        // connector of the flow leads to Ship and only one to Back order.
        CLine* line = nullptr;
        for (CDiagramObject* object : ObjectsOf(Chart(), ObjectType::Line)) {
            if (object->AsLine()->GetConnectedObject(LineEnd::Destination) == shapes.at(to))
                line = object->AsLine();
        }
        ASSERT_NE(line, nullptr) << "no line to " << to;
        const CPtsArray& points = line->GetPoints();
        // Segments are numbered by their end point, so the first is number 1 and needs two points
        // to exist.
        ASSERT_GE(points.size(), 2U);
        std::size_t longest = 1;
        // Right-angle segments run along one axis, so one of the two differences is zero and the
        // sum is the true length. For points (0,0), (10,0), (10,30), length(1) is 10 and length(2)
        // is 30.
        const auto length = [&](std::size_t at) {
            return std::abs(points[at].x - points[at - 1].x) + std::abs(points[at].y - points[at - 1].y);
        };
        // A later segment must be strictly longer to win, so equal lengths keep the earlier one.
        // In the example above longest becomes 2 and the middle is (10,15).
        for (std::size_t at = 2; at < points.size(); ++at)
            longest = length(at) > length(longest) ? at : longest;
        // This point lies on the line itself. The middle of the bounding box would miss a line
        // with a bend, and the click would select nothing or something else.
        const Point middle = test::OnScreen(ActiveView(), {(points[longest].x + points[longest - 1].x) / 2,
                                                           (points[longest].y + points[longest - 1].y) / 2});
        ASSERT_TRUE(Act(
            [&] {
                test::ClickAt(middle);
                // F2 acts on what the click has just selected, so the order of these inputs
                // matters: without the selection the characters would not go into this line's
                // label.
                test::PressKeysOf({VK_F2});
                test::TypeCharacters(label);
                test::PressKeysOf({VK_ESCAPE});
            },
            [&] { return line->GetAttachedTextString(0) == label; }))
            << "the label " << label;
    }
    Shot("connected");

    // A text typed into each shape: a click selects it, F2 opens its text and Escape ends the edit.
    for (const Step& step : steps) {
        CShape& shape = *shapes.at(step.text);
        const Point at = test::OnScreen(ActiveView(), shape.GetBounds().Center());
        ASSERT_TRUE(Act(
            [&] {
                test::ClickAt(at);
                test::PressKeysOf({VK_F2});
                test::TypeCharacters(step.text);
                test::PressKeysOf({VK_ESCAPE});
            },
            [&] { return shape.GetText() == step.text; }))
            << step.text;
    }
    Shot("typed");

    // Three swimlanes: Insert Department sets up the chart's first lanes, in place of the one it offers.
    const char* const laneNames[] = {"Sales", "Warehouse", "Purchasing"};
    // With no lanes yet, the command opens the "Departments" dialog that sets up the first ones,
    // and the final count of 3 can only come from this step.
    ASSERT_EQ(Chart().GetDepartments().GetLaneCount(), 0);
    ASSERT_TRUE(Act(
        [&] {
            stage = "menu";
            ChooseFromMenu('I', 'D');
            const HWND setUp = WaitForDialog("Departments");
            if (!setUp)
                return;
            const HWND list = ::GetDlgItem(setUp, IDC_DEPARTMENT_NAMES);
            // Asks the list box at every call, so the same lambda gives the count before an
            // insertion and serves in the wait after it.
            const auto listed = [&] { return ::SendMessageA(list, LB_GETCOUNT, 0, 0); };
            const auto click = [](HWND dialog, int control) {
                test::ClickAt(test::MiddleOf(::GetDlgItem(dialog, control)));
            };
            for (const char* lane : laneNames) {
                stage = lane;
                const LRESULT before = listed();
                click(setUp, IDC_DEPARTMENT_ADD);
                const HWND name = WaitForDialog("Insert Department");
                if (!name)
                    return;
                // The click puts the caret into the name box, since the characters go to whichever
                // control has the focus.
                click(name, IDC_DEPARTMENT_NAME);
                test::TypeCharacters(lane);
                click(name, IDOK);
                // The list growing by one shows that the name was accepted and the small dialog
                // has done its work. With the one offered lane the count goes 1, 2, 3, 4, and the
                // deletion below brings it back to 3.
                if (!test::WaitUntil([&] { return listed() == before + 1; }, 10'000))
                    return;
            }
            test::TakeScreenshot(setUp, "process_map_departments");
            // The offered lane is the first of the list; deleting it asks first.
            stage = "delete";
            RECT first{};
            if (::SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first)) == LB_ERR)
                return;
            test::ClickAt(test::OnScreen(list, FromWin32(first).Center()));
            click(setUp, IDC_DEPARTMENT_DELETE);
            const HWND question = WaitForDialog("Ledgrove");
            if (!question)
                return;
            click(question, IDYES);
            // While the question is open its owner takes no input, so a click on OK sent too early
            // would be lost.
            test::WaitUntil([&] { return !::IsWindow(question); });
            stage = "OK";
            click(setUp, IDOK);
            test::WaitUntil([&] { return !::IsWindow(setUp); });
            stage = "done";
        },
        [&] { return Chart().GetDepartments().GetLaneCount() == 3; }))
        << "no lanes, stopped at " << stage;
    {
        std::vector<std::string> names;
        for (const CDepartment* lane : Chart().GetDepartments().GetLanes())
            names.push_back(lane->GetName());
        // Both the order and the number of names must match, so a leftover of the offered lane
        // would fail here too.
        EXPECT_THAT(names, testing::ElementsAreArray(laneNames)) << "the lanes in the order they were added";
    }
    Shot("lanes");

    // Each shape dragged into its lane: the flow goes down through the lanes, and the decision's two ways leave it
    // straight, to the right and down.
    struct Move {
        const char* text;
        const char* lane;
        // Only the x of the new centre is planned; the height comes from the lane's middle at the
        // time of the move.
        int x;
    };
    // The order matters: Back order goes first and "In stock?" last, and both have x = 6 inches.
    // When the decision comes down, Back order has already gone on to Purchasing and is not in its
    // way.
    const Move moves[] = {{"Back order", "Purchasing", 6 * kInch},     {"Ship", "Warehouse", kInch * 15 / 2},
                          {"Order in", "Sales", kInch * 3 / 2},        {"Take order", "Sales", 3 * kInch},
                          {"Check stock", "Warehouse", kInch * 9 / 2}, {"In stock?", "Warehouse", 6 * kInch}};
    for (const Move& move : moves) {
        CShape& shape = *shapes.at(move.text);
        // Looked up anew for each move, and its rectangle is read just before the drag, so a lane
        // that an earlier move has shifted or made higher is aimed at where it lies now.
        const CDepartment* lane = Chart().GetDepartments().FindByName(move.lane);
        ASSERT_NE(lane, nullptr) << move.lane;
        const Rect box = shape.GetBounds();
        const Point grip = box.Center();
        const Point from = test::OnScreen(ActiveView(), grip);
        // The grip is the shape's centre, so adding the offset gives the point (move.x, middle of
        // the lane). A centre at (3, 1.5) inches with x = 3 and a lane middle at y = 2 has the
        // offset (0, 0.5) and ends at (3, 2).
        const Point to = test::OnScreen(
            ActiveView(), grip + Point{move.x - box.Center().x, lane->GetLaneRect().Center().y - box.Center().y});
        // A spot clear of the drawing, half an inch from the left, while the leftmost shape has
        // its centre at 1.5 inches.
        const Point nowhere = test::OnScreen(ActiveView(), {kInch / 2, kInch * 17 / 2});
        // A drag from a selected shape would draw a connector out of it: first nothing is selected.
        ASSERT_TRUE(Act(
            [&] {
                test::ClickAt(*selector);
                test::ClickAt(nowhere);
            },
            [&] { return Chart().GetSelection().GetCount() == 0; }));
        const bool moved = Act(
            [&] {
                AwaitFreshPress();
                test::DragAlong(from, to, 12);
            },
            [&] { return shape.GetDepartment() == lane; });
        // The condition compares the department itself, so a shape dropped in a neighbouring lane
        // counts as not moved.
        if (!moved)
            Shot("move_failed");
        ASSERT_TRUE(moved) << move.text << " not moved into " << move.lane;
    }
    Shot("in_lanes");
    ASSERT_EQ(Chart().GetDepartments().GetLaneCount(), 3);
    // Checked again after the last drag, since a later move could have changed the lane of a shape
    // placed earlier. A shape without a lane fails the comparison and is not dereferenced.
    for (const Move& move : moves) {
        const CDepartment* lane = shapes.at(move.text)->GetDepartment();
        EXPECT_EQ(lane ? lane->GetName() : "", move.lane) << move.text << ", once all are moved";
    }
    // Kept for the comparison after reopening, and taken only now because the moves may have
    // changed the heights of the lanes.
    const std::vector<std::string> lanes = LanesSeen(Chart());

    // Two shapes take a fill from the gallery's Fill page: a click on the shape, on the tab, on a colour of the
    // palest row.
    CGalleryBar& gallery = *GalleryBarOf(Frame());
    CGalleryPage& fills = *gallery.GetAttributePage(0);
    const std::optional<Point> fillTab = GalleryTab(gallery, "Fill");
    ASSERT_TRUE(fillTab);
    // The points are in the well's own client coordinates. The same y, 109, keeps both in one row,
    // and the different x, 46 and 99, pick two different colours, which is checked after the loop.
    for (const auto& [text, cell] : {std::pair{"Order in", Point{46, 109}}, std::pair{"Ship", Point{99, 109}}}) {
        CShape& shape = *shapes.at(text);
        const Point at = test::OnScreen(ActiveView(), shape.GetBounds().Center());
        const HWND well = fills.GetWell(0);
        ASSERT_TRUE(Act(
            [&] {
                test::ClickAt(at);
                test::ClickAt(*fillTab);
                // The click on the tab brings up the page with the well. Until the well is
                // visible, a click at its place would hit whatever is shown there instead.
                test::WaitUntil([&] { return ::IsWindowVisible(well) != FALSE; });
                test::ClickAt(test::OnScreen(well, cell));
            },
            [&] {
                // The fill is compared with the colour the well itself reports, so no colour value
                // is written into the test. The kind must be solid as well, as a stored colour
                // alone does not show that the shape is filled with it.
                return shape.GetAttributeValue(Attribute::FillKind) == static_cast<std::int32_t>(FillKind::Solid) &&
                       static_cast<COLORREF>(shape.GetAttributeValue(Attribute::FillColor)) ==
                           static_cast<COLORREF>(::SendMessageA(well, kWellGetColor, 0, 0));
            }))
            << text;
    }
    EXPECT_NE(shapes.at("Order in")->GetAttributeValue(Attribute::FillColor),
              shapes.at("Ship")->GetAttributeValue(Attribute::FillColor));

    // One shape through the Format Object sheet: Format Shape, its Line page, a width of 3 points, OK.
    CShape& checked = *shapes.at("Check stock");
    // The width before the sheet is opened. The condition below asks only that it has changed, not
    // that it is exactly 3 points.
    const std::int32_t thinLine = checked.GetAttributeValue(Attribute::LineWidth);
    const Point checkedAt = test::OnScreen(ActiveView(), checked.GetBounds().Center());
    ASSERT_TRUE(Act(
        [&] {
            test::ClickAt(checkedAt);
            ChooseFromMenu('O', 'S');
            const HWND sheet = WaitForActiveDialog();
            if (!sheet)
                return;
            test::TakeScreenshot(sheet, "process_map_format_object");
            // The Line page's tab, as the sheet's tab control places it.
            const HWND tabs = ::FindWindowExA(sheet, nullptr, WC_TABCONTROLA, nullptr);
            RECT lineTab{};
            // Tabs count from zero, so 1 is the second one. The rectangle is in the tab control's
            // client coordinates, hence the conversion to the screen.
            if (!tabs || !TabCtrl_GetItemRect(tabs, 1, &lineTab))
                return;
            test::ClickAt(test::OnScreen(tabs, FromWin32(lineTab).Center()));
            // Alt+W moves the focus to the width box, and Ctrl+A then selects what it holds, so
            // that the 3 replaces it. Without that, a 1 already there could become 13 or 31.
            test::PressKeysOf({VK_MENU, 'W'});
            test::PressKeysOf({VK_CONTROL, 'A'});
            test::TypeCharacters("3");
            test::TakeScreenshot(sheet, "process_map_format_object_line");
            test::PressKeysOf({VK_RETURN});
            test::WaitUntil([&] { return !::IsWindow(sheet); });
        },
        [&] { return checked.GetAttributeValue(Attribute::LineWidth) != thinLine; }));
    Shot("formatted");

    // Tools, Show All Shape Numbers numbers the shapes.
    ASSERT_TRUE(Act(
        [&] { ChooseFromMenu('T', 'A'); },
        [&] { return std::ranges::all_of(shapes, [](const auto& each) { return each.second->IsNumberShown(); }); }));
    Shot("numbered");
    // Both records are copies by value, taken after the last change to the map and before it is
    // saved. They outlive the chart and are what the reopened file is measured against.
    const std::map<std::string, ShapeSeen> made = ShapesSeen(Chart());
    const std::vector<std::string> joined = ConnectorsSeen(Chart());
    // The form is source, destination and label, sorted by text, so the list does not depend on
    // the order of drawing. A line without a label ends after the colon and a space.
    EXPECT_THAT(joined, testing::ElementsAre("Check stock -> In stock?: ", "In stock? -> Back order: No",
                                             "In stock? -> Ship: Yes",
                                             "Order in -> Take order: ", "Take order -> Check stock: "));
    // A set drops duplicates: the numbers 1, 2, 3, 4, 5, 5 would leave five entries for six
    // shapes, and the sizes would differ.
    std::set<std::string> numbers;
    for (const auto& [text, seen] : made) {
        EXPECT_FALSE(seen.number.empty()) << text;
        numbers.insert(seen.number);
    }
    EXPECT_EQ(numbers.size(), made.size()) << "each shape a number of its own";

    // Saved as a document through Save As, closed, and opened again through Open.
    const std::string path = test::TempPath("process map.gro");
    // The file can exist before the saving is finished, so the condition also waits for the
    // document to count as unmodified. Closing it in the next step then has no changes to ask
    // about.
    ASSERT_TRUE(Act(
        [&] {
            test::PressKeysOf({VK_CONTROL, 'S'});
            if (WaitForActiveDialog()) {
                // The full path is typed, so the folder the dialog happens to open in does not
                // matter.
                test::TypeCharacters(path);
                test::PressKeysOf({VK_RETURN});
            }
        },
        [&] { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES && !document.IsModified(); }));
    // From here on document, the pointers in shapes and the reference checked refer to a closed
    // document and must not be used.
    ASSERT_TRUE(Act([&] { ChooseFromMenu('F', 'C'); }, [&] { return GetGrovApp().GetOpenDocuments().empty(); }));
    ASSERT_TRUE(Act(
        [&] {
            test::PressKeysOf({VK_CONTROL, 'O'});
            if (WaitForActiveDialog()) {
                test::TypeCharacters(path);
                test::PressKeysOf({VK_RETURN});
            }
        },
        [&] { return GetGrovApp().GetOpenDocuments().size() == 1; }));
    // A new document object read from the file, with a new window, which is why the window is
    // maximized again below.
    CGrovDoc& reopened = dynamic_cast<CGrovDoc&>(*ActiveView().GetDocument());
    editor.GetMainFrame().MDIGetActive()->ShowWindow(SW_MAXIMIZE);
    test::PumpMessages();
    Shot("reopened");
    ASSERT_EQ(reopened.GetChartCount(), pagesBefore + 1);
    const CChart& map = reopened.GetChart(pagesBefore);
    // The addresses are compared, so this shows the active window to be on this very chart and not
    // on another with the same content.
    EXPECT_EQ(&Chart(), &map) << "the map's window is the active one again";
    EXPECT_EQ(ShapesSeen(map), made) << "the shapes as they were";
    EXPECT_EQ(ConnectorsSeen(map), joined);
    EXPECT_EQ(LanesSeen(map), lanes) << "the lanes, named and as high as they were";
    const std::map<std::string, ShapeSeen> reopenedShapes = ShapesSeen(map);
    // The comparison with made shows that nothing changed on the way through the file; this one
    // checks the lanes against the plan itself.
    for (const Move& move : moves)
        EXPECT_EQ(reopenedShapes.at(move.text).lane, move.lane) << move.text;

    // Printed to the PostScript printer into a file: Print to file is ticked, and the file named.
    const std::string printed = test::TempPath("process map.prn");
    {
        // Held for this block only, so it is let go once the job is in the file and before the
        // file is read.
        const test::PrinterLock printing;
        ASSERT_TRUE(Act(
            [&] {
                test::PressKeysOf({VK_CONTROL, 'P'});
                const HWND print = WaitForActiveDialog();
                if (!print)
                    return;
                // chx1 is the standard print dialog's Print to file box. Ticking it makes the
                // system ask for a file name after Enter, in the dialog awaited below.
                test::ClickAt(test::MiddleOf(::GetDlgItem(print, chx1)));
                test::TakeScreenshot(print, "process_map_print");
                test::PressKeysOf({VK_RETURN});
                if (WaitForDialog("Print to File")) {
                    test::TypeCharacters(printed);
                    test::PressKeysOf({VK_RETURN});
                }
            },
            [&] { return SizeOfFile(printed) > 100; }));
    }
    // More than 100 bytes have arrived by now, so the first four can be read. The job may still be
    // growing, and so only its opening mark is compared.
    const Bytes job = ReadWholeFile(printed);
    EXPECT_EQ(std::string{AsText(job).substr(0, 4)}, "%!PS");

    // Saved as a web page into a new folder; the editor offers the start page at the end.
    const std::string folder = test::TempPath("web");
    ASSERT_TRUE(Act(
        [&] {
            stage = "menu";
            ChooseFromMenu('F', 'B');
            const HWND options = WaitForDialog("Save As Web Page");
            if (!options)
                return;
            stage = "options";
            // Alt+F goes to the folder box and Ctrl+A selects the proposed folder, so the typed
            // one takes its place instead of being added to it.
            test::PressKeysOf({VK_MENU, 'F'});
            test::PressKeysOf({VK_CONTROL, 'A'});
            test::TypeCharacters(folder);
            test::TakeScreenshot(options, "process_map_web_page");
            test::PressKeysOf({VK_RETURN});
            // A folder that does not exist is made once the person agrees.
            for (HWND next = nullptr; (next = WaitForActiveDialog()) != nullptr;) {
                // The title serves twice: it names the dialog in the failure message, and it tells
                // below whether this is the last one.
                stage = test::TextOf(next);
                const bool saved = stage == "Web Page Saved";
                test::PressKeysOf({VK_RETURN});
                // Without this wait the next turn could find the same dialog still on the screen
                // and send Enter a second time.
                test::WaitUntil([&] { return !::IsWindowVisible(next); });
                // Leaves once the closing dialog is answered, which saves waiting for another that
                // does not come. If it does not appear, the loop ends when no further dialog is
                // found.
                if (saved)
                    break;
            }
        },
        [&] { return std::filesystem::is_directory(folder) && !test::ListFolder(folder).empty(); }))
        << "no web page, stopped at " << stage;
    Shot("web_page_saved");
    std::vector<std::string> pages = test::ListFolder(folder);
    // One page is enough, since pictures and other files may lie beside it. The end must be
    // exactly ".htm": "map.htm" counts, "map.html" does not.
    EXPECT_TRUE(std::ranges::any_of(pages, [](const std::string& name) { return name.ends_with(".htm"); }))
        << testing::PrintToString(pages);
}

}  // namespace
}  // namespace ledgrove
