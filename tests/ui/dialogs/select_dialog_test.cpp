// The Select dialog and its criteria: kinds of object, a shape's exact name, its department or a second department,
// the three kinds of text block, and the lists that the dialog offers.
#include <gmock/gmock.h>

#include <set>

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/transfer/commands/chart_cmd_target.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "platform/base/text/resource_strings.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/dialogs/edit_dialogs.h"
#include "ui/dialogs/select_dialog.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;

// Builds a chart whose shapes differ by one trait at a time, then compares the selection with the
// exact set of objects expected. Criteria reach the chart by three ways: straight through
// SelectMatching, through CSelectDlg, and through the select command with the dialog port
// installed. All three end in the chart's selection, which Selected reads back. The objects are
// made by the member initialisers, in order of declaration, before the constructor names them and
// puts them into departments.
class SelectDialog : public ChartTest {
protected:
    SelectDialog() {
        CDepartments& lanes = chart.GetDepartments();
        sales = &lanes.InsertDepartment(0, "Sales");
        stock = &lanes.InsertDepartment(1, "Stock");
        // "Order" and "order" differ only in case, so they tell an exact match from one that
        // ignores case.
        order.SetName("Order");
        lower.SetName("order");
        invoice.SetName("Invoice");
        stretched.SetName("Order");
        order.SetDepartment(sales);
        lower.SetDepartment(sales);
        invoice.SetDepartment(stock);
        stretched.SetDepartment(sales);
        outside.SetDepartment(nullptr);
        // The flag is added to those already set. This shape's own department is still Sales, yet
        // the flag moves it from the matches for "Sales" to those for the second department.
        stretched.SetLaneFlags(stretched.GetLaneFlags() | LaneFlag::Stretched);
    }

    // A set of addresses, so the comparison is by identity and the order in which objects were
    // selected doesn't matter.
    std::set<const CDiagramObject*> Selected() const {
        std::set<const CDiagramObject*> objects;
        const CChartSelection& selection = chart.GetSelection();
        for (int index = 0; index < selection.GetCount(); ++index)
            objects.insert(selection.GetAt(index));
        return objects;
    }

    CDepartment* sales = nullptr;
    CDepartment* stock = nullptr;
    CShape& order = AddShapeAt(0);
    CShape& lower = AddShapeAt(1);
    CShape& invoice = AddShapeAt(2);
    CShape& stretched = AddShapeAt(3);
    CShape& outside = AddShapeAt(4);
    // Must stay below the shapes: members are initialised in order of declaration, and the line
    // takes references to order and invoice.
    CLine& line = AddLine(order, invoice);
    CTextBlock& note = AddTextBlock(chart, {9000, 3000}, "free");
    test::DialogDriver driver;
};

TEST_F(SelectDialog, TheCriteriaPickKindsNamesAndDepartments) {
    using Lane = SelectCriteria::Department;
    struct Case {
        const char* what;
        SelectCriteria criteria;
        std::set<const CDiagramObject*> selected;
    };
    // Makes criteria that ask for shapes only. A name of std::nullopt lets every name through, and
    // Lane::Any does the same for departments.
    const auto shapes = [](std::optional<std::string> name, Lane lane = Lane::Any, std::string laneName = {}) {
        SelectCriteria criteria;
        criteria.shapes = true;
        criteria.shapeName = std::move(name);
        criteria.department = lane;
        criteria.departmentName = std::move(laneName);
        return criteria;
    };
    SelectCriteria lines;
    lines.lines = true;
    SelectCriteria freeText;
    freeText.freeTextBlocks = true;
    SelectCriteria filledText;
    filledText.filledTextBlocks = true;
    SelectCriteria departments;
    departments.departments = true;
    SelectCriteria refusing = shapes(std::nullopt);
    // A shape is kept when the test returns true, so this one drops only the shape that lies
    // outside the departments.
    refusing.shapeTests.push_back([this](CShape& shape) { return &shape != &outside; });
    // The rows can be checked against the fixture: "Order" finds order and stretched but not
    // lower, and "Sales" finds order and lower but not stretched, although all three were put into
    // Sales.
    const Case cases[] = {
        {"nothing checked", SelectCriteria{}, {}},
        {"every shape", shapes(std::nullopt), {&order, &lower, &invoice, &stretched, &outside}},
        {"the name's exact case", shapes("Order"), {&order, &stretched}},
        {"a department, not reached by the stretched", shapes(std::nullopt, Lane::Named, "Sales"), {&order, &lower}},
        {"an unnamed department matches nothing", shapes(std::nullopt, Lane::Named, ""), {}},
        {"the second department", shapes(std::nullopt, Lane::Second), {&stretched}},
        {"lines", lines, {&line}},
        {"free text", freeText, {&note}},
        {"filled text", filledText, {}},
        {"departments", departments, {sales, stock}},
        {"an extension's test refuses", refusing, {&order, &lower, &invoice, &stretched}},
    };
    for (const Case& c : cases) {
        // The selection isn't cleared between cases, so each row also shows that the new matches
        // replace the old ones: "filled text" must end empty although the row before it selected
        // the note.
        SelectMatching(chart, c.criteria);
        EXPECT_EQ(Selected(), c.selected) << c.what;
    }
}

TEST_F(SelectDialog, ListsEachNameOnceAndAChosenNameChecksTheShapes) {
    CSelectDlg dialog{chart};
    driver.Expect(IDD_SELECT, [&](DialogAtHand& at) {
        const HWND names = at.GetItem(IDC_SELECT_SHAPE_NAME);
        const HWND lanes = at.GetItem(IDC_SELECT_DEPARTMENT_NAME);
        // Three of the shapes are named "Order" or "order" and share one entry, so the list
        // ignores case where the criteria don't. The shape without a name adds no entry: 1 + 2 =
        // 3.
        EXPECT_EQ(::SendMessageA(names, CB_GETCOUNT, 0, 0), 3) << "(Any), Order and Invoice";
        EXPECT_EQ(at.GetItemText(IDC_SELECT_SHAPE_NAME), LoadResString(IDS_SELECT_ANY));
        EXPECT_EQ(::SendMessageA(lanes, CB_GETCOUNT, 0, 0), 4) << "(Any), Sales, Stock and the second department";
        EXPECT_FALSE(at.IsChecked(IDC_SELECT_SHAPES));
        // All kinds are switched on and then off again, so the check mark on shapes seen further
        // down can come only from choosing a name.
        at.Press(IDC_SELECT_ALL_KINDS);
        EXPECT_TRUE(at.IsChecked(IDC_SELECT_DEPARTMENTS));
        at.Press(IDC_SELECT_CLEAR_KINDS);
        EXPECT_FALSE(at.IsChecked(IDC_SELECT_LINES));
        at.SelectString(IDC_SELECT_SHAPE_NAME, "Invoice");
        EXPECT_TRUE(at.IsChecked(IDC_SELECT_SHAPES));
        at.Press(IDC_SELECT_LINES);
        test::TakeScreenshot(at.GetHwnd(), "select-dialog");
        at.Press(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    // The name limits the shapes to invoice, while the line comes from its own check box and isn't
    // touched by the name.
    EXPECT_EQ(Selected(), (std::set<const CDiagramObject*>{&invoice, &line}));
}

TEST_F(SelectDialog, TheSelectCommandAsksAndCancelKeepsTheSelection) {
    EditorEditDialogs dialogs;
    // The command target is given no dialogs directly. It finds them through the port, which
    // therefore has to stay installed while both commands run.
    const ScopedPort<EditDialogPort> installed{dialogs};
    chart.GetSelection().Add(order);
    driver.Expect(IDD_SELECT, [](DialogAtHand& at) { at.Press(IDCANCEL); });
    CChartCmdTarget target{chart};
    // The result tells that the command was carried out, not that anything was selected: it is
    // true after Cancel as well.
    EXPECT_TRUE(target.ExecuteCommand(cmd::kSelect));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(Selected(), (std::set<const CDiagramObject*>{&order}));
    // With the second department entry chosen, OK selects the shapes that reach into one.
    driver.Expect(IDD_SELECT, [](DialogAtHand& at) {
        // The handler checks no kind itself, yet a shape is selected, so choosing a department is
        // enough to ask for shapes.
        at.SelectString(IDC_SELECT_DEPARTMENT_NAME, LoadResString(IDS_SELECT_SECOND_DEPARTMENT));
        at.Press(IDOK);
    });
    EXPECT_TRUE(target.ExecuteCommand(cmd::kSelect));
    // The shape kept by the earlier Cancel is gone: OK replaces the selection and doesn't add to
    // it.
    EXPECT_EQ(Selected(), (std::set<const CDiagramObject*>{&stretched}));
}

}  // namespace
}  // namespace ledgrove
