// Insert Department: the set-up of a chart's first lanes and the insertion of further lanes by name, worked through
// their real controls from the command.
#include <gmock/gmock.h>

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "platform/framework/application.h"
#include "resources/lanes_ids.h"
#include "support/core/chart_state.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/dialogs/edit_dialogs.h"
#include "ui/dialogs/lanes/department_dialogs.h"
#include "ui/shell/editor_ports.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

// Drives the Insert Department command on a test chart while a DialogDriver plays the person in
// the real dialogs. The answers have to be queued before the command is executed, because the
// command returns only when its dialogs have closed; AllAnswered then confirms that the queued
// dialogs came up. With lanes off the command opens the set-up dialog, with lanes on the insertion
// dialog. The tests compare the rows of the list boxes with the lanes the chart holds afterwards.
class DepartmentDialogs : public ChartTest {
protected:
    DepartmentDialogs() {
        // Comes before the main window is made: Windows does not move a thread to another desktop
        // once it owns a window there.
        test::UseOwnDesktop();
        main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 700, 500}, nullptr, 0);
        app.SetMainWnd(&main);
    }
    // The body runs before the members are destroyed, and main goes before app. Clearing the
    // pointer here keeps the application from holding a window that is gone.
    ~DepartmentDialogs() override { app.SetMainWnd(nullptr); }

    std::vector<std::string> LaneNames() const {
        std::vector<std::string> names;
        for (const CDepartment* lane : lanes.GetLanes())
            names.push_back(lane->GetName());
        return names;
    }
    // Asks the list box itself, so the result is what a person sees, in row order. The buffer
    // starts as zeros for each row, so a row that yields no text shows up as an empty name and not
    // as a repeat of the one before.
    static std::vector<std::string> ListRows(const DialogAtHand& dialog) {
        std::vector<std::string> rows;
        HWND list = dialog.GetItem(IDC_DEPARTMENT_NAMES);
        const auto count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
        for (int row = 0; row < count; ++row) {
            char text[128]{};
            ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
            rows.emplace_back(text);
        }
        return rows;
    }
    // Waiting messages are handled first, so that paints still in the queue reach the window
    // before the picture is taken.
    static void Screenshot(const DialogAtHand& dialog, const char* name) {
        test::PumpMessages();
        test::TakeScreenshot(dialog.GetHwnd(), name);
    }

    CWinApp app{"", "test.ini"};
    CWnd main;
    EditorEditDialogs dialogs;
    // Declared after the object it installs: members are destroyed in reverse order, so the port
    // is withdrawn while that object still exists.
    ScopedPort<EditDialogPort> installed{dialogs};
    EditorUserPort user;
    ScopedPort<UserPort> installedUser{user};
    DialogDriver driver;
    CDepartments& lanes = chart.GetDepartments();
};

// The page's shapes and the line between them go into the new lane; Undo gives the page back as it was, and Redo as
// the set-up left it.
TEST_F(DepartmentDialogs, TheSetUpConfirmedAsItOpensMakesOneDepartmentAndUndoTakesItAway) {
    AddLine(AddShapeAt(0, 0, "Order"), AddShapeAt(2, 1, "Ship"));
    // Taken after the shapes and the line are in place, so that the comparison after Undo covers
    // the set-up alone.
    const Bytes before = GetState(chart);
    driver.Expect(IDD_DEPARTMENTS, [&](DialogAtHand& dialog) {
        EXPECT_THAT(ListRows(dialog), testing::ElementsAre("Department"));
        // One row: it can be renamed and deleted but not moved.
        EXPECT_TRUE(dialog.IsEnabled(IDC_DEPARTMENT_RENAME));
        EXPECT_FALSE(dialog.IsEnabled(IDC_DEPARTMENT_UP));
        EXPECT_FALSE(dialog.IsEnabled(IDC_DEPARTMENT_DOWN));
        dialog.Press(IDOK);
    });
    ASSERT_TRUE(chart.ExecuteCommand(cmd::kInsertDepartment));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_TRUE(lanes.IsEnabled());
    EXPECT_THAT(LaneNames(), testing::ElementsAre("Department"));
    const Bytes after = GetState(chart);
    // A single Undo has to take back the whole set-up: the lanes' being on, the lane itself and
    // what happened to the page's content.
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(lanes.IsEnabled());
    EXPECT_EQ(lanes.GetLaneCount(), 0);
    EXPECT_TRUE(IsSameState(GetState(chart), before));
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(IsSameState(GetState(chart), after));
}

TEST_F(DepartmentDialogs, TheSetUpAddsRenamesOrdersAndDeletesRowsAndMakesVerticalLanes) {
    driver.Expect(IDD_DEPARTMENTS, [&](DialogAtHand& dialog) {
        for (const char* name : {"Sales", "Stock"}) {
            // The answer to the nested dialog is queued before Add is pressed, since that press
            // comes back only when the name has been picked.
            driver.Expect(IDD_INSERT_DEPARTMENT, [&, name](DialogAtHand& pick) {
                // Only a name is picked here: the Insert button is not offered.
                EXPECT_FALSE(::IsWindowVisible(pick.GetItem(IDC_DEPARTMENT_INSERT)));
                pick.SetText(IDC_DEPARTMENT_NAME, name);
                Screenshot(pick, "insert_department_pick");
                pick.Press(IDOK);
            });
            dialog.Press(IDC_DEPARTMENT_ADD);
        }
        EXPECT_THAT(ListRows(dialog), testing::ElementsAre("Department", "Sales", "Stock"));
        // The row added last, Stock, is the selected one and stands at the end, so Down is off and
        // Up exchanges it with Sales.
        EXPECT_FALSE(dialog.IsEnabled(IDC_DEPARTMENT_DOWN));
        dialog.Press(IDC_DEPARTMENT_UP);
        EXPECT_THAT(ListRows(dialog), testing::ElementsAre("Department", "Stock", "Sales"));

        // The first row is renamed in place; a name that another row has is refused.
        dialog.Select(IDC_DEPARTMENT_NAMES, 0);
        dialog.Press(IDC_DEPARTMENT_RENAME);
        HWND edit = ::GetFocus();
        // Renaming puts the focus in an edit field of its own. If the list still had it, the text
        // and keys sent below would go to the list.
        ASSERT_NE(edit, dialog.GetItem(IDC_DEPARTMENT_NAMES));
        std::string refusal;
        driver.ExpectMessageBox(IDOK, &refusal);
        ::SetWindowTextA(edit, "Sales");
        ::SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
        // Lets whatever the key press posted take effect before the rows are read.
        test::PumpMessages();
        EXPECT_FALSE(refusal.empty());
        EXPECT_THAT(ListRows(dialog), testing::ElementsAre("Department", "Stock", "Sales"));
        dialog.Press(IDC_DEPARTMENT_RENAME);
        // The field is looked up again for each rename, as the one used before need not exist any
        // more.
        edit = ::GetFocus();
        ::SetWindowTextA(edit, "Orders");
        Screenshot(dialog, "departments_rename");
        ::SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
        test::PumpMessages();
        EXPECT_THAT(ListRows(dialog), testing::ElementsAre("Orders", "Stock", "Sales"));

        // Escape in a rename keeps the name and leaves the dialog open.
        dialog.Press(IDC_DEPARTMENT_RENAME);
        edit = ::GetFocus();
        ::SetWindowTextA(edit, "Dropped");
        ::SendMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
        test::PumpMessages();
        // Escape normally cancels a dialog, so the window's survival shows that the edit field
        // kept the key for itself.
        EXPECT_TRUE(::IsWindow(dialog.GetHwnd()));
        EXPECT_THAT(ListRows(dialog), testing::ElementsAre("Orders", "Stock", "Sales"));

        dialog.Select(IDC_DEPARTMENT_NAMES, 1);
        // Row 1 is Stock by now. Delete asks before it removes a row, so the Yes has to be waiting
        // when the button is pressed.
        driver.ExpectMessageBox(IDYES);
        dialog.Press(IDC_DEPARTMENT_DELETE);
        EXPECT_THAT(ListRows(dialog), testing::ElementsAre("Orders", "Sales"));
        dialog.Press(IDC_LANES_VERTICAL);
        Screenshot(dialog, "departments_set_up");
        dialog.Press(IDOK);
    });
    ASSERT_TRUE(chart.ExecuteCommand(cmd::kInsertDepartment));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_THAT(LaneNames(), testing::ElementsAre("Orders", "Sales"));
    EXPECT_FALSE(lanes.IsHorizontal());
}

TEST_F(DepartmentDialogs, WithLanesOnInsertPutsANewLaneBeforeTheSelectedOneAndANameInUseIsNotNew) {
    {
        // Two lanes are put in without the dialog, so that the command finds lanes on. The block
        // ends the transaction before the command runs.
        CObjectTransaction edit{chart, kNoUndoLabel};
        ASSERT_TRUE(edit.Begin());
        lanes.AppendDepartment("Sales");
        lanes.AppendDepartment("Stock");
        edit.End();
    }
    // Index 1 is Stock, the second lane, so the new lanes are expected between Sales and Stock.
    chart.GetSelection().Add(*lanes.GetAt(1));
    driver.Expect(IDD_INSERT_DEPARTMENT, [&](DialogAtHand& dialog) {
        EXPECT_TRUE(::IsWindowVisible(dialog.GetItem(IDC_DEPARTMENT_INSERT)));
        dialog.SetText(IDC_DEPARTMENT_NAME, "Billing");
        // Insert adds a lane and leaves the dialog open, whereas OK below adds the name then in
        // the field and closes it.
        dialog.Press(IDC_DEPARTMENT_INSERT);
        // The field is emptied for the next one.
        EXPECT_EQ(dialog.GetItemText(IDC_DEPARTMENT_NAME), "");
        // A row of the list gives its name.
        dialog.Select(IDC_DEPARTMENT_NAMES, 0);
        EXPECT_EQ(dialog.GetItemText(IDC_DEPARTMENT_NAME), "Sales");
        Screenshot(dialog, "insert_department");
        dialog.Press(IDOK);
    });
    ASSERT_TRUE(chart.ExecuteCommand(cmd::kInsertDepartment));
    EXPECT_TRUE(driver.AllAnswered());
    // Billing came from Insert and the second Sales from OK. Both went before Stock, in the order
    // they were given, and a name in use was accepted for another lane.
    EXPECT_THAT(LaneNames(), testing::ElementsAre("Sales", "Billing", "Sales", "Stock"));

    // The dialog object is only constructed, not shown. Its names begin with those passed in,
    // followed by the chart's, where Sales appears once although two lanes bear it. Billing comes
    // after Stock, so the list does not follow the order of the lanes.
    CInsertDepartmentDlg pick{lanes, CInsertDepartmentDlg::Mode::PickName, {"New"}};
    EXPECT_THAT(pick.GetNames(), testing::ElementsAre("New", "Sales", "Stock", "Billing"));
}

}  // namespace
}  // namespace ledgrove
