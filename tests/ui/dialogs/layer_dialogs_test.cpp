// The layer dialogs: the layer name dialog's taken names, Move To Layer's refusals, and the Layer Manager's rows and
// the one undo step in which the chart takes them.
#include <gmock/gmock.h>

#include <array>

#include "platform/controls/image_controls.h"
#include "resources/layers_ids.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/dialogs/edit_dialogs.h"
#include "ui/dialogs/layer_manager.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

// The tests begin with three layers, Base (0), Notes (1) and Back (2), with Base current, and
// their row and index numbers rely on that order. The current index is set last, so it is 0
// whatever adding a layer does to it.
class LayerDialogs : public ChartTest {
protected:
    LayerDialogs() {
        chart.SetLayerName(0, "Base");
        chart.AddLayer({"Notes"});
        chart.AddLayer({"Back"});
        chart.SetCurrentLayerIndex(0);
    }

    // Names come back in index order, so comparing them with ElementsAre checks the order and
    // number of the layers as well as their names.
    std::vector<std::string> LayerNames() const {
        std::vector<std::string> names;
        for (int index = 0; index < chart.GetLayerCount(); ++index)
            names.push_back(chart.GetLayer(index)->GetName());
        return names;
    }

    // DoModal does not return until its dialog closes, so a test registers its handlers here
    // first. They run while the dialog is open.
    DialogDriver driver;
};

/// Clicks the Layer Manager's list in a row, in the column under the heading.
void ClickCell(DialogAtHand& dialog, int row, int heading, bool twice = false) {
    // The horizontal position comes from the heading above the list and the vertical one from the
    // row, so the click follows the dialog's layout and needs no fixed pixel positions.
    const HWND list = dialog.GetItem(IDC_LAYER_LIST);
    RECT column{};
    ::GetWindowRect(dialog.GetItem(heading), &column);
    RECT listRect{};
    ::GetWindowRect(list, &listRect);
    // LB_GETITEMRECT answers in the list's client coordinates, so top and bottom need no
    // conversion, unlike the two window rectangles above, which are in screen coordinates.
    RECT item{};
    ::SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    // Turns the middle of the heading into a client x of the list by taking off the list's left
    // edge and its border. With a heading from 100 to 140, a list at 60 and a border of 2, x is
    // 120 - 60 - 2 = 58.
    const int x = (column.left + column.right) / 2 - listRect.left - ::GetSystemMetrics(SM_CXEDGE);
    const LPARAM point = MAKELPARAM(x, (item.top + item.bottom) / 2);
    ::SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessageA(list, WM_LBUTTONUP, 0, point);
    // Windows reports a double click as down, up, double-click, up. The first pair has been sent
    // above, so the row has already had an ordinary click when the second pair arrives.
    if (twice) {
        ::SendMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
        ::SendMessageA(list, WM_LBUTTONUP, 0, point);
    }
}

// LB_GETCURSEL gives LB_ERR, which is -1, when no row is selected, so a lost selection fails a
// comparison with a row number.
int Selected(DialogAtHand& dialog) {
    return static_cast<int>(::SendMessageA(dialog.GetItem(IDC_LAYER_LIST), LB_GETCURSEL, 0, 0));
}

TEST_F(LayerDialogs, TheNameDialogRefusesANameThatALayerOrARowCarriesAndLimitsItsLength) {
    // Drafts exists only as a row, not as a layer of the chart, while Notes is a layer and not in
    // these rows. A name therefore has to be looked up in both places.
    const std::vector<LayerRow> rows{{"Drafts"}};
    struct Case {
        const char* typed;
        bool taken;
    };
    // The comparison respects case, so "notes" is accepted beside the layer Notes. An empty name
    // is accepted as well and comes back from GetName as it is.
    for (const Case& c : {Case{"Notes", true}, Case{"Drafts", true}, Case{"notes", false}, Case{"", false}}) {
        std::string message;
        // The handler uses c, message and driver by reference. This works because DoModal runs it
        // within the same pass of the loop, while they still exist.
        driver.Expect(IDD_LAYER_NAME, [&](DialogAtHand& dialog) {
            EXPECT_EQ(dialog.GetItemText(IDC_LAYER_NAME_EDIT), "Layer 4");
            EXPECT_FALSE(dialog.IsEnabled(IDCANCEL)) << "Cancel is not allowed";
            EXPECT_EQ(::SendMessageA(dialog.GetItem(IDC_LAYER_NAME_EDIT), EM_GETLIMITTEXT, 0, 0), 80);
            dialog.SetText(IDC_LAYER_NAME_EDIT, c.typed);
            if (c.taken) {
                // The answer has to be registered before the press, because the press brings up
                // the message box and does not come back until the box has been answered.
                driver.ExpectMessageBox(IDOK, &message);
                dialog.Press(IDOK);
                EXPECT_TRUE(::IsWindow(dialog.GetHwnd()));
                // The refused dialog is still open, so a free name is entered and the second press
                // of OK below closes it.
                dialog.SetText(IDC_LAYER_NAME_EDIT, "Fresh");
            }
            dialog.Press(IDOK);
        });
        // The proposed name, the limit of 80 characters and the ban on Cancel are passed in here.
        // The handler finds them again in the edit field, in its text limit and in the disabled
        // button.
        CLayerNameDlg dialog{&chart, rows, nullptr, "Layer 4", 80, false};
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(driver.AllAnswered());
        EXPECT_EQ(dialog.GetName(), c.taken ? "Fresh" : c.typed);
        if (c.taken) {
            EXPECT_EQ(message, std::string{"A layer named \""} + c.typed + "\" already exists. Enter another name.");
        }
    }
}

TEST_F(LayerDialogs, MoveToLayerOpensOnTheFirstLayerAndRefusesALockedOrHiddenTarget) {
    // The three layers take one role each: 0 is locked, 1 is usable and current, and 2 is hidden.
    // The handler tries 0 and 2, which are refused, before it settles on 1.
    chart.SetCurrentLayerIndex(1);
    chart.SetLayerLocked(0, true);
    chart.SetLayerVisible(2, false);
    std::string locked;
    std::string hidden;
    driver.Expect(IDD_MOVE_TO_LAYER, [&](DialogAtHand& dialog) {
        EXPECT_FALSE(test::TakeScreenshot(dialog.GetHwnd(), "move-to-layer").empty());
        EXPECT_EQ(Selected(dialog), 0) << "the first layer, not the current one";
        EXPECT_TRUE(dialog.IsChecked(IDC_MOVE_TO_LAYER_MAKE_CURRENT));
        // Nothing has been selected yet. As layer 0 is the locked one and the current layer 1 is
        // not, the message about a lock shows that OK acted on the first row.
        driver.ExpectMessageBox(IDOK, &locked);
        dialog.Press(IDOK);
        EXPECT_TRUE(::IsWindow(dialog.GetHwnd()));
        dialog.Select(IDC_MOVE_TO_LAYER_LIST, 2);
        // Clears the check box before the hidden layer is tried, so the refusal cannot come from
        // making that layer current. It stays cleared, which is why makeCurrent is false in the
        // final choice.
        dialog.Press(IDC_MOVE_TO_LAYER_MAKE_CURRENT);
        driver.ExpectMessageBox(IDOK, &hidden);
        dialog.Press(IDOK);
        EXPECT_TRUE(::IsWindow(dialog.GetHwnd())) << "a hidden layer takes no objects, current or not";
        dialog.Select(IDC_MOVE_TO_LAYER_LIST, 1);
        dialog.Press(IDOK);
    });
    EditorEditDialogs dialogs;
    const auto choice = dialogs.AskLayer(chart);
    EXPECT_TRUE(driver.AllAnswered());
    // The choice is dereferenced below, so the test has to stop here if the dialog gave none.
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->layer, 1);
    EXPECT_FALSE(choice->makeCurrent);
    EXPECT_EQ(locked, "That layer is locked. Unlock it in the Layer Manager first.");
    EXPECT_FALSE(hidden.empty());
}

TEST_F(LayerDialogs, TheLayerManagerEditsRowsAndTheChartTakesThemInOneUndoStep) {
    // Base is current, so the shape lands on it. Deleting Base then asks for confirmation, and
    // undo has an object to bring back along with the layer.
    AddShapeAt(0);
    // The rows go from Base, Notes, Back to Base, Notes, Back, Added, then to Base, Notes, Added,
    // Back after the move up, to Notes, Added, Back after the deletion, and finally to Remarks,
    // Added, Back. The row numbers in the clicks refer to the order at that moment, so a step put
    // in between shifts the later ones.
    driver.Expect(IDD_LAYER_MANAGER, [&](DialogAtHand& dialog) {
        EXPECT_EQ(Selected(dialog), 0) << "the current row";
        // The headings show their pictures, and the current row its marker in the current column.
        for (const auto& [heading, image] : {std::pair{IDC_LAYER_CURRENT_HEADING, 4},
                                             {IDC_LAYER_VISIBLE_HEADING, 0},
                                             {IDC_LAYER_PRINTABLE_HEADING, 2},
                                             {IDC_LAYER_LOCKED_HEADING, 1}}) {
            // The cast succeeds only if the CWnd object behind the heading is a CImageLabelCtrl. A
            // null result means that the heading is a plain control without a picture.
            const auto* label = dynamic_cast<CImageLabelCtrl*>(CWnd::FromHandle(dialog.GetItem(heading)));
            ASSERT_NE(label, nullptr) << heading;
            EXPECT_EQ(label->GetImage(), image);
        }
        // RDW_UPDATENOW has the list painted before the call returns, so the pixels read below
        // show its present state.
        const HWND list = dialog.GetItem(IDC_LAYER_LIST);
        ::RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RECT row{};
        ::SendMessageA(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        const HDC dc = ::GetDC(list);
        int marked = 0;
        // Counts the pixels of the marker's exact colour in the first 30 columns of row 0. Asking
        // for more than 10 of them leaves the marker's precise shape open.
        for (int x = 0; x < 30; ++x) {
            for (int y = row.top; y < row.bottom; ++y)
                marked += ::GetPixel(dc, x, y) == RGB(0, 0, 160) ? 1 : 0;
        }
        ::ReleaseDC(list, dc);
        EXPECT_GT(marked, 10) << "the marker";
        EXPECT_FALSE(test::TakeScreenshot(dialog.GetHwnd(), "layer-manager-pictures").empty());
        ClickCell(dialog, 2, IDC_LAYER_VISIBLE_HEADING);  // hide Back
        ClickCell(dialog, 1, IDC_LAYER_LOCKED_HEADING);   // lock Notes
        // A new row under the first free default name; it becomes current.
        driver.Expect(IDD_LAYER_NAME, [](DialogAtHand& name) {
            EXPECT_EQ(name.GetItemText(IDC_LAYER_NAME_EDIT), "Layer 4");
            name.SetText(IDC_LAYER_NAME_EDIT, "Added");
            name.Press(IDOK);
        });
        dialog.Press(IDC_LAYER_NEW);
        // The new row is appended and selected, so Move Up needs no click before it. The selection
        // then travels with the row, from 3 to 2.
        EXPECT_EQ(Selected(dialog), 3);
        dialog.Press(IDC_LAYER_MOVE_UP);  // Added above Back
        EXPECT_EQ(Selected(dialog), 2);
        // Base holds a shape: its deletion is confirmed.
        ClickCell(dialog, 0, IDC_LAYER_NAME_HEADING);
        std::string caption;
        // Registered with 0 instead of through ExpectMessageBox, so that the handler has the box
        // itself at hand and can read its title.
        driver.Expect(0, [&caption](DialogAtHand& box) {
            std::array<char, 64> title{};
            ::GetWindowTextA(box.GetHwnd(), title.data(), static_cast<int>(title.size()));
            caption = title.data();
            box.Press(IDOK);
        });
        dialog.Press(IDC_LAYER_DELETE);
        EXPECT_EQ(caption, "Delete Layer");
        // Rename Notes, now the first row.
        ClickCell(dialog, 0, IDC_LAYER_NAME_HEADING);
        driver.Expect(IDD_LAYER_NAME, [](DialogAtHand& name) {
            name.SetText(IDC_LAYER_NAME_EDIT, "Remarks");
            name.Press(IDOK);
        });
        dialog.Press(IDC_LAYER_RENAME);
        EXPECT_FALSE(test::TakeScreenshot(dialog.GetHwnd(), "layer-manager").empty());
        // The chart starts with this setting off, so one press turns it on. It is checked again
        // after the undo, as it belongs to the same step as the rows.
        dialog.Press(IDC_LAYER_EDIT_ALL);
        dialog.Press(IDOK);
    });
    CLayerManagerDlg dialog{&chart, nullptr};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_THAT(LayerNames(), testing::ElementsAre("Remarks", "Added", "Back"));
    // The lock was set on Notes when it was row 1 and is found on layer 0, so a row's settings
    // follow it through deletion and renaming.
    EXPECT_TRUE(chart.GetLayer(0)->IsLocked());
    EXPECT_FALSE(chart.GetLayer(2)->IsVisible());
    // Added became current as row 3, moved to 2, and stands at 1 once Base is gone.
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 1);
    EXPECT_TRUE(chart.GetEditAllLayers());
    EXPECT_TRUE(ObjectsOf(chart, ObjectType::Shape).empty()) << "the shape went with its layer";

    // One step undoes it all.
    ASSERT_TRUE(Undo());
    // A single undo has to restore the names, their order, both flags, the current layer, the
    // edit-all setting and the deleted shape. A change applied outside the step would show up in
    // one of these checks.
    EXPECT_THAT(LayerNames(), testing::ElementsAre("Base", "Notes", "Back"));
    EXPECT_FALSE(chart.GetLayer(1)->IsLocked());
    EXPECT_TRUE(chart.GetLayer(2)->IsVisible());
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 0);
    EXPECT_FALSE(chart.GetEditAllLayers());
    EXPECT_EQ(ObjectsOf(chart, ObjectType::Shape).size(), 1u);
    ASSERT_TRUE(Redo());
    EXPECT_THAT(LayerNames(), testing::ElementsAre("Remarks", "Added", "Back"));
}

TEST_F(LayerDialogs, TheLayerManagerRefusesAHiddenCurrentRowAndCancelChangesNothing) {
    std::string refused;
    driver.Expect(IDD_LAYER_MANAGER, [&](DialogAtHand& dialog) {
        // Row 2 is locked and then made current. OK answers with a message and leaves the dialog
        // open, so both edits are still pending when Cancel is pressed.
        ClickCell(dialog, 2, IDC_LAYER_LOCKED_HEADING);
        ClickCell(dialog, 2, IDC_LAYER_CURRENT_HEADING);
        driver.ExpectMessageBox(IDOK, &refused);
        dialog.Press(IDOK);
        EXPECT_TRUE(::IsWindow(dialog.GetHwnd()));
        dialog.Press(IDCANCEL);
    });
    // Taken before the dialog is built, so a step recorded at any point between opening and
    // cancelling would change the text compared at the end.
    const std::string undo = document.GetUndoManager().GetUndoText();
    CLayerManagerDlg dialog{&chart, nullptr};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_FALSE(refused.empty());
    EXPECT_FALSE(chart.GetLayer(2)->IsLocked());
    EXPECT_EQ(document.GetUndoManager().GetUndoText(), undo);
}

TEST_F(LayerDialogs, DeleteIsDisabledOnTheLastRowAndDoubleClickMakesARowCurrent) {
    // Two rows are left, Base and Notes. Deleting one of them in the dialog reaches the case where
    // Delete has to be disabled.
    chart.DeleteLayer(2);
    driver.Expect(IDD_LAYER_MANAGER, [&](DialogAtHand& dialog) {
        // The double click also selects row 1. Delete is enabled because there are two rows, and
        // Move Down is disabled because this is the last one.
        ClickCell(dialog, 1, IDC_LAYER_NAME_HEADING, true);
        EXPECT_TRUE(dialog.IsEnabled(IDC_LAYER_DELETE));
        EXPECT_FALSE(dialog.IsEnabled(IDC_LAYER_MOVE_DOWN));
        ClickCell(dialog, 0, IDC_LAYER_NAME_HEADING);
        // Base holds no objects in this test, so no confirmation is registered for its deletion.
        dialog.Press(IDC_LAYER_DELETE);
        EXPECT_FALSE(dialog.IsEnabled(IDC_LAYER_DELETE)) << "one row is left";
        dialog.Press(IDOK);
    });
    CLayerManagerDlg dialog{&chart, nullptr};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_THAT(LayerNames(), testing::ElementsAre("Notes"));
    // Notes was made current as row 1 and has index 0 after Base is deleted, so the current index
    // has to follow the row.
    EXPECT_EQ(chart.GetCurrentLayerIndex(), 0);
}

TEST_F(LayerDialogs, ApplyingRenamesOnlyRenamedRowsAndKeepsALongName) {
    // At 100 characters the name is longer than the 80 that the name dialog is given above. It
    // must survive unshortened when another row is all that changed.
    const std::string longName(100, 'n');
    chart.SetLayerName(1, longName);
    LayerEdits edits = ReadLayerEdits(chart);
    EXPECT_EQ(edits.currentRow, 0);
    edits.rows[2].printable = false;
    ASSERT_TRUE(ApplyLayerEdits(chart, edits));
    EXPECT_EQ(chart.GetLayer(1)->GetName(), longName) << "a row that was not renamed keeps its layer's name";
    EXPECT_FALSE(chart.GetLayer(2)->IsPrintable());

    // The edits are read afresh because the chart has just changed and the earlier copy describes
    // its former state.
    edits = ReadLayerEdits(chart);
    edits.rows.push_back({"Top", true, true, false, -1, true});
    // The number comes from the rows and not from the chart's layers: four rows propose Layer 5,
    // although the chart still has three layers.
    EXPECT_EQ(ProposeLayerName(chart, edits.rows), "Layer 5");
    edits.currentRow = 3;
    edits.rows[3].visible = false;
    // The refusal covers the edits as a whole. The added row is not taken either, so the chart
    // keeps its three layers.
    EXPECT_FALSE(ApplyLayerEdits(chart, edits)) << "a hidden current row";
    EXPECT_EQ(chart.GetLayerCount(), 3);
}

}  // namespace
}  // namespace ledgrove
