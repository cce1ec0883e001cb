// Insert Tablex: the component's formats are listed by name with the first one's description, OK answers the chosen
// format with its title and palette, and the new sheet joins the chart as one step.
#include <gmock/gmock.h>

#include <commctrl.h>

#include "core/model/embedded/snap_sheet.h"
#include "core/model/selection/selection.h"
#include "resources/embedded_ids.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/dialogs/snap_sheets/insert_tablex_dialog.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

// Works the dialog from a lambda that the driver runs while DoModal is up, then reads the answers
// from the dialog object's own members. The lambda has to be queued first, because DoModal returns
// only once the dialog has closed. The second case leaves the dialog out: it hands InsertSnapSheet
// a format, a title and a center point, and follows the sheet through insertion and undo.
TEST(InsertTablexDialog, ListsTheFormatsByNameAndOkAnswersTheSelectedOne) {
    DialogDriver driver;
    CInsertTablexDlg dialog;
    std::vector<std::string> names;
    driver.Expect(IDD_INSERT_TABLEX, [&](DialogAtHand& at) {
        // Held outside the lambda so that count and order can be checked after the dialog has
        // closed.
        names = dialog.GetListedNames();
        EXPECT_EQ(at.GetItemText(IDC_TABLEX_DESCRIPTION), "Two rows of three cells, for a small organization.");
        // The view buttons are a bar in place of its placeholder, with the icon view checked.
        const HWND bar = dialog.GetViewBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(::GetDlgCtrlID(bar), IDC_TABLEX_VIEW_TOOLBAR);
        EXPECT_FALSE(::IsWindowVisible(at.GetItem(IDC_TABLEX_VIEW_BAR)));
        const auto checked = [&](int id) { return ::SendMessageA(bar, TB_ISBUTTONCHECKED, id, 0) != 0; };
        // LVS_ICON is 0, so the view can be compared only once the mask has removed the other
        // style bits.
        const auto view = [&] { return ::GetWindowLongPtrA(at.GetItem(IDC_TABLEX_LIST), GWL_STYLE) & LVS_TYPEMASK; };
        EXPECT_TRUE(checked(IDC_TABLEX_ICON_VIEW)) << "it opens in icon view";
        EXPECT_FALSE(checked(IDC_TABLEX_LIST_VIEW));
        EXPECT_EQ(view(), LVS_ICON);
        EXPECT_FALSE(test::TakeScreenshot(at.GetHwnd(), "insert-tablex").empty());
        // The list view comes first: the dialog opens in icon view, so each pass really changes
        // something.
        for (const auto& [button, style] :
             {std::pair{IDC_TABLEX_LIST_VIEW, LVS_LIST}, {IDC_TABLEX_ICON_VIEW, LVS_ICON}}) {
            RECT place{};
            ASSERT_TRUE(::SendMessageA(bar, TB_GETRECT, button, reinterpret_cast<LPARAM>(&place)));
            const Point middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
            // A toolbar button sends its command on release, so the press alone would not switch
            // the view.
            test::SendMouse(bar, WM_LBUTTONDOWN, middle, MK_LBUTTON);
            test::SendMouse(bar, WM_LBUTTONUP, middle);
            EXPECT_EQ(view(), style) << button;
            EXPECT_EQ(ListView_GetView(at.GetItem(IDC_TABLEX_LIST)),
                      style == LVS_LIST ? DWORD{LV_VIEW_LIST} : DWORD{LV_VIEW_ICON});
            if (style == LVS_LIST) {
                EXPECT_FALSE(test::TakeScreenshot(at.GetHwnd(), "insert-tablex-list").empty());
            }
            EXPECT_TRUE(checked(button));
            EXPECT_FALSE(checked(button == IDC_TABLEX_LIST_VIEW ? IDC_TABLEX_ICON_VIEW : IDC_TABLEX_LIST_VIEW));
        }
        at.Press(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(driver.AllAnswered());
    ASSERT_EQ(names.size(), kTablexFormatCount);
    EXPECT_TRUE(std::ranges::is_sorted(
        names, [](const std::string& a, const std::string& b) { return ::lstrcmpiA(a.c_str(), b.c_str()) < 0; }));
    EXPECT_TRUE(dialog.chosen);
    // Nothing was selected in the lambda, so this is the format the dialog opened with, first by
    // name though not by number.
    EXPECT_EQ(dialog.format, TablexFormat(8));
    EXPECT_EQ(dialog.title, "Chart 2 by 3 Snap Sheet");
    EXPECT_EQ(dialog.paletteCollection, "Business Diagrams");
    EXPECT_EQ(dialog.paletteSubject, "Organization Chart");
}

class InsertedSheet : public ChartTest {};

TEST_F(InsertedSheet, HasTheFormatsTableAtAnInchAndAHalfByAnInchACellAsOneStep) {
    const Ref<CSnapSheet> sheet = InsertSnapSheet(chart, TablexFormat(8), "Chart 2 by 3 Snap Sheet", {5000, 5000});
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->GetName(), "Chart 2 by 3 Snap Sheet");
    // The point given is the center: 6480 wide over three columns is 2160 a cell, 2880 high over
    // two rows is 1440.
    EXPECT_EQ(sheet->GetBounds(), (Rect{5000 - 3240, 5000 - 1440, 5000 + 3240, 5000 + 1440})) << "3 by 2 cells";
    EXPECT_TRUE(sheet->IsSelected());
    ASSERT_TRUE(Undo());
    // The Ref keeps the sheet alive after undo has taken it out of the chart, so it can still be
    // asked.
    EXPECT_EQ(sheet->GetChart(), nullptr);
    EXPECT_FALSE(Undo());
    EXPECT_FALSE(InsertSnapSheet(chart, kOlderSheetClass, "none", {0, 0})) << "no such format";
}

}  // namespace
}  // namespace ledgrove
