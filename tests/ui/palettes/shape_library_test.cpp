// The Shape Library dialog: shapes added from the catalogue panel, a duplicate refused, an entry in use kept, moves
// that keep their ticks, and the ticks applied on closing.
#include <gmock/gmock.h>

#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "support/dialog_driver.h"
#include "ui/dialogs/define/define_shape_dialog.h"
#include "ui/palettes/shape_library_dialog.h"

#include "palettes_fixture.h"

namespace ledgrove {
namespace {

// Copies the names out in library order, so a list taken before a dialog can still be compared
// once the dialog has changed the library.
std::vector<std::string> EntryNames(const CShapeClassList& library) {
    std::vector<std::string> names;
    for (const Ref<CShapeLibEntry>& entry : library.GetEntries())
        names.push_back(entry->GetName());
    return names;
}

/// A click on the catalogue's cell of that column in the first row.
void ClickCatalogueCell(HWND panel, int column) {
    const HWND browser = ::GetWindow(panel, GW_CHILD);
    // A fatal failure here returns from this helper only; the calling handler goes on with its
    // next press.
    ASSERT_NE(browser, nullptr);
    // Columns lie 86 pixels apart starting at 40, so column 1 is clicked at x = 126, y = 30.
    const Point at{40 + 86 * column, 30};
    test::SendMouse(browser, WM_LBUTTONDOWN, at, MK_LBUTTON);
    test::SendMouse(browser, WM_LBUTTONUP, at);
}

TEST_F(Palettes, TheLibraryTakesShapesFromTheCataloguePanelOnceEach) {
    Start();
    CChart& chart = *view()->GetChart();
    CShapeClassList& library = chart.GetShapeClassList();
    // Later counts are relative to this list, so the test does not depend on how many entries the
    // chart starts with.
    const std::vector<std::string> before = EntryNames(library);
    CShapeLibraryDlg dialog{library};
    test::DialogDriver driver;
    std::string refusal;
    // The handler must be registered before DoModal, which does not return until the dialog
    // closes. It works the dialog from inside that call, and its last press is what ends it.
    driver.Expect(CShapeLibraryDlg::kTemplateId, [&](test::DialogAtHand& at) {
        EXPECT_EQ(dialog.GetPanel(), nullptr);
        at.Press(IDC_LIBRARY_CATALOG);
        ASSERT_NE(dialog.GetPanel(), nullptr) << "the first press opens the panel";
        ASSERT_NE(dialog.GetSubject(), nullptr);
        EXPECT_EQ(at.GetItemText(IDC_LIBRARY_CATALOG), "&Add Selected");
        ClickCatalogueCell(dialog.GetPanel(), 1);
        at.Press(IDC_LIBRARY_CATALOG);
        // The list box is counted as well as the library, so an entry added without its row would
        // fail here.
        EXPECT_EQ(::SendMessageA(at.GetItem(IDC_LIBRARY_ENTRIES), LB_GETCOUNT, 0, 0),
                  static_cast<LRESULT>(before.size() + 1));
        test::TakeScreenshot(at.GetHwnd(), "shape-library-dialog");
        // The answer is registered before the press, because the refusal is a modal box raised
        // while that press is being handled.
        driver.ExpectMessageBox(IDOK, &refusal);
        at.Press(IDC_LIBRARY_CATALOG);
        EXPECT_EQ(EntryNames(library).size(), before.size() + 1) << "the same shape again adds nothing";
        at.Press(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Proves that both the dialog and the refusal box really appeared; a handler that never ran
    // would leave its expectations unchecked.
    EXPECT_TRUE(driver.AllAnswered());
    ASSERT_EQ(EntryNames(library).size(), before.size() + 1);
    // A new entry goes to the end of the library, and it is shown without anybody ticking it.
    EXPECT_EQ(EntryNames(library).back(), "Decision");
    EXPECT_TRUE(library.GetEntries().back()->IsShown());
    EXPECT_EQ(refusal, "The library has this shape already.");
    EXPECT_EQ(host()->GetCurrentPaletteShape().GetName(), "Process") << "the panel's pick is not the palettes' pick";
}

TEST_F(Palettes, TheLibraryKeepsAnEntryInUseAndMovesTicksWithTheirRows) {
    Start();
    CChart& chart = *view()->GetChart();
    CShapeClassList& library = chart.GetShapeClassList();
    const std::unique_ptr<CShapeDataObject> data = host()->GetPaletteAt(0)->FindShapeData("Decision");
    const Ref<CShapeLibEntry> decision = EntryFromDataObject(*data->GetDataObject());
    ASSERT_TRUE(decision);
    library.AddEntry(*decision);
    const std::size_t count = library.GetEntries().size();
    // The move down below needs a second row to change places with.
    ASSERT_GE(count, 2U);
    // Refers to the entry itself and not to its position, so the checks can follow it when the
    // order changes.
    CShapeLibEntry& first = *library.GetEntries().front();
    CShapeLibraryDlg dialog{library};
    test::DialogDriver driver;
    driver.Expect(CShapeLibraryDlg::kTemplateId, [&](test::DialogAtHand& at) {
        at.Select(IDC_LIBRARY_ENTRIES, 0);
        at.Press(IDC_LIBRARY_MOVE_UP);
        EXPECT_EQ(library.GetEntries().front().Get(), &first) << "the first entry does not move up";
        auto* list = dynamic_cast<CCheckedListBox*>(CWnd::FromHandle(at.GetItem(IDC_LIBRARY_ENTRIES)));
        ASSERT_NE(list, nullptr);
        list->SetCheck(0, 0);
        // Row 0 is still selected after the move up that did nothing. Its unticked entry goes to
        // row 1, and the ticked neighbour comes up to row 0, so both rows are checked below.
        at.Press(IDC_LIBRARY_MOVE_DOWN);
        EXPECT_EQ(library.GetEntries()[1].Get(), &first);
        EXPECT_EQ(list->GetCheck(1), 0) << "the untick moved with its row";
        EXPECT_EQ(list->GetCheck(0), 1);
        at.Press(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_FALSE(first.IsShown()) << "Cancel applies the ticks as OK does";

    // An entry whose shapes stand on the page stays.
    CShape* drawn = chart.DrawShape({2000, 2000}, nullptr);
    ASSERT_NE(drawn, nullptr);
    // The row is looked up from the drawn shape's class, because the moves above have changed the
    // order of the entries.
    const int used = library.IndexOfClass(*drawn->GetShapeClass());
    ASSERT_GE(used, 0);
    // Counted afresh, just before the removal that must leave the number as it is.
    const std::size_t before = library.GetEntries().size();
    std::string refusal;
    CShapeLibraryDlg again{library};
    driver.Expect(CShapeLibraryDlg::kTemplateId, [&](test::DialogAtHand& at) {
        at.Select(IDC_LIBRARY_ENTRIES, used);
        driver.ExpectMessageBox(IDOK, &refusal);
        at.Press(IDC_LIBRARY_REMOVE);
        // The refusal leaves the dialog open, so it still has to be closed for DoModal to return.
        at.Press(IDOK);
    });
    again.DoModal();
    EXPECT_EQ(library.GetEntries().size(), before);
    EXPECT_THAT(refusal, testing::HasSubstr("cannot be removed"));

    // An edit that ends with OK has the class's shapes drawn again at the dialog's end, which drops its mark: a
    // class still marked would be stored so and differ from an equal one.
    CShapeClass& drawnClass = *drawn->GetShapeClass();
    CShapeLibraryDlg edit{library};
    driver.Expect(CShapeLibraryDlg::kTemplateId, [&](test::DialogAtHand& at) {
        at.Select(IDC_LIBRARY_ENTRIES, used);
        // The definition dialog opens during the press on the next line, so its answer is
        // registered from within this handler. Once that press returns, the edit has ended with OK
        // and the mark can be read.
        driver.Expect(CDefineShapeDlg::kTemplateId, [](test::DialogAtHand& define) { define.Press(IDOK); });
        at.Press(IDC_LIBRARY_EDIT);
        EXPECT_TRUE(drawnClass.IsChanged()) << "marked while the dialog is open";
        at.Press(IDOK);
    });
    EXPECT_EQ(edit.DoModal(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    // Read only after DoModal has returned, since the mark goes when the dialog ends and not when
    // the edit does.
    EXPECT_FALSE(drawnClass.IsChanged());
}

}  // namespace
}  // namespace ledgrove
