// The dialogs of shape labels, numbers and fields: the label dialog over several shapes with its position picker and
// options, the number format dialog with its preview, and the Insert Field dialog's tree.
#include <gmock/gmock.h>

#include <commctrl.h>

#include "core/data/fields/field_templates.h"
#include "core/data/textfields/text_field.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "resources/font_ids.h"
#include "resources/properties_ids.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/gdi_objects.h"
#include "support/windows.h"
#include "ui/dialogs/fields/insert_field_dialog.h"
#include "ui/dialogs/fields/number_format_dialog.h"
#include "ui/dialogs/labels/label_dialogs.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

// Runs each dialog modally and works it from lambdas queued on a DialogDriver beforehand, then
// checks the model or the dialog object once the call has returned. AllAnswered guards against a
// dialog that never opened, whose checks would otherwise be skipped without notice.
// EditShapeLabels takes its shapes from the chart's selection, so this fixture selects two, only
// one of which has a number label. The options, number format and category cases build their
// dialog object themselves, and the chosen field comes back as an owned pointer.
class LabelDialogs : public ChartTest {
protected:
    LabelDialogs() {
        test::UseOwnDesktop();
        numbered.GetNumberTextItems().GetOrCreate();
        chart.GetSelection().Add(numbered);
        chart.GetSelection().Add(plain);
    }
    // LB_GETSELCOUNT counts only in a list box with multiple selection; in one with single
    // selection it answers LB_ERR, which is -1.
    static int SelectedCount(DialogAtHand& dialog) {
        return static_cast<int>(::SendMessageA(dialog.GetItem(IDC_LABELS_LIST), LB_GETSELCOUNT, 0, 0));
    }

    // These initializers run after the ChartTest base is built and before the constructor body, so
    // the body can already label and select both shapes.
    CShape& numbered = AddShapeAt(0);
    CShape& plain = AddShapeAt(1);
};

TEST_F(LabelDialogs, AFieldSomeShapesLackIsGreyedAndApplyToAllGivesItToEveryShapeInOneStep) {
    DialogDriver driver;
    driver.Expect(IDD_SHAPE_LABELS, [&](DialogAtHand& dialog) {
        // Two shapes are selected but there is one row: a row stands for a field, not for a shape.
        EXPECT_EQ(::SendMessageA(dialog.GetItem(IDC_LABELS_LIST), LB_GETCOUNT, 0, 0), 1);
        EXPECT_EQ(SelectedCount(dialog), 1) << "the first item is selected at first";
        EXPECT_TRUE(::IsWindowVisible(dialog.GetItem(IDC_LABELS_APPLY_TO_ALL)));
        EXPECT_TRUE(dialog.IsChecked(IDC_LABELS_HORIZONTAL));
        EXPECT_FALSE(test::TakeScreenshot(dialog.GetHwnd(), "shape-labels").empty());
        dialog.Press(IDC_LABELS_APPLY_TO_ALL);
        // Once every selected shape has the field there is nothing left to apply, and the button
        // goes away before OK is pressed.
        EXPECT_FALSE(::IsWindowVisible(dialog.GetItem(IDC_LABELS_APPLY_TO_ALL)));
        dialog.Press(IDOK);
    });
    EditShapeLabels(chart.GetSelection());
    EXPECT_TRUE(driver.AllAnswered());
    ASSERT_EQ(plain.GetNumberTextItems().GetCount(), 1);
    EXPECT_TRUE(plain.GetNumberTextItems().GetAt(0).Shows(TextFieldKind::ShapeNumber));
    // One undo takes the new label from the plain shape; the label that the numbered shape had
    // before the dialog must stay.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(plain.GetNumberTextItems().GetCount(), 0);
    EXPECT_EQ(numbered.GetNumberTextItems().GetCount(), 1);
}

TEST_F(LabelDialogs, TheDialogGivesBackTheIconsOfItsButtons) {
    // Cancelling leaves the labels as they are, so every run starts from the same state, and the
    // driver is built anew each time.
    const auto openAndCancel = [&] {
        DialogDriver driver;
        driver.Expect(IDD_SHAPE_LABELS, [](DialogAtHand& dialog) { dialog.Press(IDCANCEL); });
        EditShapeLabels(chart.GetSelection());
        EXPECT_TRUE(driver.AllAnswered());
    };
    test::ExpectRepeatingLeavesNoGdiObjects(openAndCancel);
}

TEST_F(LabelDialogs, ThePickerMovesTheLabelsOfTheSelectedFieldAndKeepsTheirRotation) {
    // The label is turned before the dialog opens, because the pick below sets a new position and
    // the turn has to survive it.
    LabelPosition turned = numbered.GetNumberTextItems().GetAt(0).GetLabelPosition();
    turned.rotation = LabelRotation::Upward;
    numbered.GetNumberTextItems().GetAt(0).SetPosition(turned, false);
    chart.GetSelection().Remove(plain);
    DialogDriver driver;
    driver.Expect(IDD_SHAPE_LABELS, [&](DialogAtHand& dialog) {
        EXPECT_TRUE(dialog.IsChecked(IDC_LABELS_UP));
        HWND picker = dialog.GetItem(IDC_LABELS_PICKER);
        // The cast fails if the window is not bound to a picker object, and only that object can
        // tell where its spots lie.
        auto* control = dynamic_cast<CLabelPositionPicker*>(CWnd::FromHandle(picker));
        ASSERT_NE(control, nullptr);
        // Asking the control for the spot keeps the click right whatever size the picker is drawn
        // at.
        const Point spot = control->GetSpot(static_cast<int>(LabelPreset::RightMiddle));
        test::SendMouse(picker, WM_LBUTTONDOWN, spot, MK_LBUTTON);
        test::SendMouse(picker, WM_LBUTTONUP, spot);
        EXPECT_FALSE(test::TakeScreenshot(dialog.GetHwnd(), "shape-labels-picked").empty());
        dialog.Press(IDOK);
    });
    EditShapeLabels(chart.GetSelection());
    EXPECT_TRUE(driver.AllAnswered());
    const LabelPosition moved = numbered.GetNumberTextItems().GetAt(0).GetLabelPosition();
    EXPECT_EQ(moved.FindPresetPosition(), LabelPreset::RightMiddle);
    EXPECT_EQ(moved.rotation, LabelRotation::Upward) << "the rotation most picked labels have";
}

TEST_F(LabelDialogs, TheFontButtonWritesOnlyWhatTheFontSheetChangedIntoEachLabel) {
    CShapeLabel& label = numbered.GetNumberTextItems().GetAt(0);
    // Italic is set on the label beforehand as a setting that neither Font sheet touches; writing
    // back a whole style instead of the changes could lose it.
    CFontStyle italic = label.GetFontStyle(&document);
    italic.italic = OnOff::On;
    label.SetFontStyle(italic);
    const int sizeBefore = label.GetFontStyle(&document).size;
    DialogDriver driver;
    driver.Expect(IDD_SHAPE_LABELS, [&](DialogAtHand& dialog) {
        // Queued from inside the outer lambda, just before the press that opens the sheet, since
        // that press does not return until the sheet has closed. Sheets are expected under 0, the
        // dialogs under their resource id.
        driver.Expect(0, [](DialogAtHand& font) {
            font.SetText(IDC_FONT_SIZE, "16");
            font.PressSheetButton(PSBTN_CANCEL);
        });
        dialog.Press(IDC_LABELS_FONT);
        // The second sheet changes bold alone. Had the cancelled 16 been kept anywhere, it would
        // show up in the label's size after this OK.
        driver.Expect(0, [](DialogAtHand& font) {
            font.Press(IDC_FONT_BOLD);
            font.PressSheetButton(PSBTN_OK);
        });
        dialog.Press(IDC_LABELS_FONT);
        EXPECT_TRUE(driver.AllAnswered());
        dialog.Press(IDOK);
    });
    EditShapeLabels(chart.GetSelection());
    EXPECT_TRUE(driver.AllAnswered());
    const CFontStyle after = numbered.GetNumberTextItems().GetAt(0).GetFontStyle(&document);
    EXPECT_EQ(after.bold, OnOff::On);
    EXPECT_EQ(after.italic, OnOff::On) << "the setting the sheet left alone";
    EXPECT_EQ(after.size, sizeBefore) << "the cancelled sheet's size";
}

TEST_F(LabelDialogs, TheOptionsRaiseANarrowWidthAndLeaveMixedSettingsAlone) {
    CShapeLabel& label = numbered.GetNumberTextItems().GetAt(0);
    label.SetHidden(true);
    // This label belongs to no shape. The dialog is given pointers, so both labels have to outlive
    // it.
    CShapeLabel other;
    DialogDriver driver;
    driver.Expect(IDD_LABEL_OPTIONS, [&](DialogAtHand& dialog) {
        // One label is hidden and the other is not, so the box opens in its third state, and OK
        // must then leave each label its own value.
        EXPECT_EQ(::IsDlgButtonChecked(dialog.GetHwnd(), IDC_LABEL_HIDDEN), static_cast<UINT>(BST_INDETERMINATE));
        EXPECT_FALSE(dialog.IsEnabled(IDC_LABEL_MAX_WIDTH));
        dialog.Press(IDC_LABEL_MAX_WIDTH_ON);
        EXPECT_TRUE(dialog.IsEnabled(IDC_LABEL_MAX_WIDTH));
        // Far below the least width of an eighth of an inch, so OK stores that minimum in both
        // labels instead of refusing the entry.
        dialog.SetText(IDC_LABEL_MAX_WIDTH, "0.01");
        dialog.Press(IDOK);
    });
    CLabelOptionsDlg dialog{{&label, &other}, nullptr};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(label.GetMaxWidth(), kUnitsPerInch / 8);
    EXPECT_EQ(other.GetMaxWidth(), kUnitsPerInch / 8);
    EXPECT_TRUE(label.IsHidden()) << "a mixed box changes nothing";
    EXPECT_FALSE(other.IsHidden());
}

TEST(NumberFormatDialog, AClearedFormatStartsEmptyAndATypedSampleShowsItsLevels) {
    test::UseOwnDesktop();
    DialogDriver driver;
    driver.Expect(IDD_NUMBER_FORMAT, [&](DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetItemText(IDC_NUMBER_FORMAT_TEXT), "");
        EXPECT_FALSE(dialog.IsEnabled(IDOK));
        // Two levels, 2 and 10, divided by the point; with text in the field, OK becomes
        // available.
        dialog.SetText(IDC_NUMBER_FORMAT_TEXT, "2.10");
        EXPECT_TRUE(dialog.IsEnabled(IDOK));
        auto* preview =
            dynamic_cast<CNumberFormatPreview*>(CWnd::FromHandle(dialog.GetItem(IDC_NUMBER_FORMAT_PREVIEW)));
        ASSERT_NE(preview, nullptr);
        ::RedrawWindow(preview->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // RDW_UPDATENOW has the preview painted before the call returns, so the rectangles are
        // read after the typed sample has been drawn.
        ASSERT_EQ(preview->GetLevelRects().size(), 2U);
        EXPECT_EQ(preview->GetFormat().GetDisplayStyle(), 1) << "the last level counts up";
        const Rect first = preview->GetLevelRects()[0];
        // Two pixels inside the corner, to land within the first level and not on its edge. The
        // click moves the display style from 1 to 0, the index of that level.
        test::SendMouse(preview->GetSafeHwnd(), WM_LBUTTONDOWN, {first.left + 2, first.top + 2}, MK_LBUTTON);
        EXPECT_EQ(preview->GetFormat().GetDisplayStyle(), 0);
        ::SendMessageA(preview->GetSafeHwnd(), WM_KEYDOWN, VK_RIGHT, 0);
        ::SendMessageA(preview->GetSafeHwnd(), WM_KEYDOWN, VK_RIGHT, 0);
        // From 0 the first Right goes to 1 and the second stays there, as two levels end at index
        // 1.
        EXPECT_EQ(preview->GetFormat().GetDisplayStyle(), 1) << "no level lies beyond the last";
        ::SendMessageA(preview->GetSafeHwnd(), WM_KEYDOWN, VK_LEFT, 0);
        // The Left before this went back to 0, which is the value the dialog must still hold after
        // OK.
        EXPECT_FALSE(test::TakeScreenshot(dialog.GetHwnd(), "number-format").empty());
        dialog.Press(IDOK);
    });
    CNumberFormatDlg dialog;
    // Cleared before DoModal, so that the dialog opens with an empty text and OK greyed.
    dialog.GetFormat().Clear();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(dialog.GetFormat().GetLevelCount(), 2);
    EXPECT_EQ(dialog.GetFormat().GetDisplayStyle(), 0);
}

class InsertField : public ChartTest {
protected:
    InsertField() { test::UseOwnDesktop(); }
    // Lists one level of the tree in display order, without going deeper; a null parent means the
    // top level. Names longer than 127 characters would be cut to fit the buffer.
    static std::vector<std::string> Children(HWND tree, HTREEITEM parent) {
        std::vector<std::string> names;
        for (HTREEITEM item = parent ? TreeView_GetChild(tree, parent) : TreeView_GetRoot(tree); item;
             item = TreeView_GetNextSibling(tree, item)) {
            char text[128]{};
            TVITEMA record{};
            record.mask = TVIF_TEXT;
            record.hItem = item;
            record.pszText = text;
            record.cchTextMax = sizeof text;
            TreeView_GetItem(tree, &record);
            names.emplace_back(text);
        }
        return names;
    }
};

TEST_F(InsertField, TheDataFieldsOfTheDocumentAreListedAndTheChosenOneIsHandedOver) {
    // The template has to be in the document before the dialog opens, as the tree is checked for
    // it without any refresh.
    AddFieldTemplate(document.GetFieldTemplates(), {.name = "Cost", .type = FieldType::Currency});
    DialogDriver driver;
    driver.Expect(IDD_INSERT_FIELD, [&](DialogAtHand& dialog) {
        HWND tree = dialog.GetItem(IDC_INSERT_FIELD_TREE);
        // A superset match, so further categories may be added without breaking this case.
        EXPECT_THAT(Children(tree, nullptr), testing::IsSupersetOf({"Shape Information", "Document Information",
                                                                    "Page Numbering", "Data Fields"}));
        EXPECT_FALSE(dialog.IsEnabled(IDOK)) << "a category is no field";
        dialog.SelectTreeItem(IDC_INSERT_FIELD_TREE, "Cost");
        EXPECT_TRUE(dialog.IsEnabled(IDOK));
        EXPECT_FALSE(dialog.GetItemText(IDC_INSERT_FIELD_DESCRIPTION).empty());
        EXPECT_FALSE(test::TakeScreenshot(dialog.GetHwnd(), "insert-field").empty());
        dialog.Press(IDOK);
    });
    const std::unique_ptr<CTextField> field = RunInsertFieldDialog(&document, nullptr);
    EXPECT_TRUE(driver.AllAnswered());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetKind(), TextFieldKind::DataValue);
    // The field refers to its template by id, not by the name shown in the tree.
    EXPECT_EQ(field->GetParameter(), document.GetFieldTemplates().templates[0].id);

    driver.Expect(IDD_INSERT_FIELD, [](DialogAtHand& dialog) { dialog.Press(IDCANCEL); });
    // Cancel hands over no field, even though the run before it chose one.
    EXPECT_EQ(RunInsertFieldDialog(&document, nullptr), nullptr);
}

TEST_F(InsertField, CategoryPathsNameTheProgramsCategoriesByKeywordAndNestNewOnes) {
    DialogDriver driver;
    CInsertFieldDlg dialog{nullptr, nullptr};
    driver.Expect(IDD_INSERT_FIELD, [&](DialogAtHand& hand) {
        HWND tree = hand.GetItem(IDC_INSERT_FIELD_TREE);
        // Taken before any category is added, as the base for the counts below.
        const std::size_t roots = Children(tree, nullptr).size();
        // The blanks around the keyword and its capitals must not matter; a failed match would add
        // a new root and raise the count.
        const HTREEITEM documentInfo = dialog.FindOrAddCategory(" %DOCUMENT-INFORMATION ", nullptr);
        EXPECT_EQ(Children(tree, nullptr).size(), roots) << "the keyword names the category that is there";
        // Blanks around the separator are dropped, so both spellings give the same item: whichever
        // call runs first adds it and the other finds it.
        EXPECT_EQ(dialog.FindOrAddCategory("Costs \\ Travel", nullptr),
                  dialog.FindOrAddCategory("Costs\\Travel", nullptr));
        // Only Costs is new at the top, since Travel went beneath it.
        EXPECT_EQ(Children(tree, nullptr).size(), roots + 1);
        const HTREEITEM costs = dialog.FindOrAddCategory("Costs", nullptr);
        EXPECT_THAT(Children(tree, costs), testing::ElementsAre("Travel"));
        EXPECT_NE(documentInfo, costs);
        // A category can also be found by its plain name. Had this added a new one, it would have
        // no children.
        const HTREEITEM data = dialog.FindOrAddCategory("Data Fields", nullptr);
        EXPECT_EQ(Children(tree, data).size(), 1U) << "without a document only the list of values";
        hand.Press(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(dialog.TakeChosenField(), nullptr);
}

}  // namespace
}  // namespace ledgrove
