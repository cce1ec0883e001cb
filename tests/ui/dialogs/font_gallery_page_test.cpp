// The font page of the gallery bar over a chart: its list follows the screen font list, a click or an arrow key gives
// a face to the selected shape's text, and its strip and button reach the same text.
#include <gmock/gmock.h>

#include "core/editing/commands/command_ids.h"
#include "core/model/selection/selection.h"
#include "core/ports/view_port.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/fonts/screen_font_list.h"
#include "core/text/model/rich_text.h"
#include "platform/framework/application.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/dialogs/font/font_gallery_page.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {
namespace {

/// Answers the chart of the test as the active diagram's.
class ActiveChart final : public ViewPort {
public:
    explicit ActiveChart(CChart& chart) : m_chart{chart} {}
    CChart* GetActiveChart() override { return &m_chart; }

private:
    CChart& m_chart;
    // This member comes after m_chart, so the chart reference is bound before the object is handed
    // to the port, and it is destroyed first.
    ScopedPort<ViewPort> m_installed{*this};
};

// Hosts the page in a plain static window with one shape selected. The members are destroyed in
// reverse order: the page goes before the active chart, the main window and the application it
// works with.
class FontGalleryPage : public ChartTest {
protected:
    FontGalleryPage() {
        // Comes before any window is created, since Windows does not let a thread that owns
        // windows move to another desktop.
        test::UseOwnDesktop();
        main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 500}, nullptr, 0);
        app.SetMainWnd(&main);
        chart.GetSelection().Add(shape);
        EXPECT_TRUE(page.Create(main.GetSafeHwnd(), {0, 0, 280, 460}));
        page.ShowWindow(SW_SHOW);
        ::UpdateWindow(page.GetSafeHwnd());
        test::PumpMessages();
    }
    // This body runs before the members are destroyed, so the application never holds a pointer to
    // a main window that is gone.
    ~FontGalleryPage() override { app.SetMainWnd(nullptr); }

    // Looks the text up afresh on every call and reads the format at its first character, so each
    // check sees the face as it stands then.
    const CFontDesc& Font() const {
        const CRichText& text = *shape.GetTextArea(0);
        return text.GetFormatFontDesc(text.GetFormatAt(0));
    }
    HWND List() { return page.GetList().GetSafeHwnd(); }
    int Count() { return static_cast<int>(::SendMessageA(List(), LB_GETCOUNT, 0, 0)); }
    // Moves the row without applying a face: a list box sends its parent no selection notice for
    // LB_SETCURSEL.
    void Choose(int item) { ::SendMessageA(List(), LB_SETCURSEL, static_cast<WPARAM>(item), 0); }

    CWinApp app{"", "test.ini"};
    CWnd main;
    CShape& shape = AddShapeAt(0, 0, "Text");
    ActiveChart active{chart};
    CFontGalleryPage page;
};

TEST_F(FontGalleryPage, TheListHoldsTheScreenFontsInTheirOrderUpToTheFirstVerticalFace) {
    const auto fonts = GetScreenFonts().GetFonts();
    // Windows lists the vertical form of a face under its name with a leading '@'. With the first
    // one at index 40 the list must hold 40 rows; with none, find_if gives the end and every font
    // is expected.
    const auto vertical = std::ranges::find_if(fonts, [](const CScreenFontInfo& font) { return font.face[0] == '@'; });
    ASSERT_EQ(Count(), static_cast<int>(vertical - fonts.begin()));
    // The item data is the index into the screen fonts, so a row can be taken back to its face.
    for (int item = 0; item < Count(); ++item)
        EXPECT_EQ(::SendMessageA(List(), LB_GETITEMDATA, static_cast<WPARAM>(item), 0), item);
    EXPECT_TRUE(page.HasStrip());
    test::TakeScreenshot(page.GetSafeHwnd(), "font_gallery_page");
}

TEST_F(FontGalleryPage, AClickAndTheArrowKeysGiveAFaceAndTheUpdateFollowsIt) {
    const auto fonts = GetScreenFonts().GetFonts();
    ASSERT_GE(Count(), 3);
    // The click lands two pixels inside row 1, in the list's own coordinates, and sends both
    // button messages because a list box tracks the mouse between them.
    RECT item{};
    ::SendMessageA(List(), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    ::SendMessageA(List(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.left + 2, item.top + 2));
    ::SendMessageA(List(), WM_LBUTTONUP, 0, MAKELPARAM(item.left + 2, item.top + 2));
    EXPECT_EQ(Font().face, fonts[1].face);

    // The arrow applies the next face at once; the list moves only when the update shows the applied face.
    ::SendMessageA(List(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Font().face, fonts[2].face);
    EXPECT_EQ(::SendMessageA(List(), LB_GETCURSEL, 0, 0), 1);
    page.UpdateControls();
    EXPECT_EQ(::SendMessageA(List(), LB_GETCURSEL, 0, 0), 2);

    // Down on the last face applies nothing.
    const int last = Count() - 1;
    // The text still has face 2 while the row is now the last. The keys count from the row: with
    // ten rows, Down from row 9 has nowhere to go and Up gives face 8.
    Choose(last);
    ::SendMessageA(List(), WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Font().face, fonts[2].face);
    ::SendMessageA(List(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(Font().face, fonts[static_cast<std::size_t>(last - 1)].face);
}

TEST_F(FontGalleryPage, TheStripSwitchesBoldAndTheButtonOpensTheFontSheet) {
    EXPECT_FALSE(Font().style.Has(FontEffect::Bold));
    ::SendMessageA(page.GetDlgItem(cmd::kBold), BM_CLICK, 0, 0);
    EXPECT_TRUE(Font().style.Has(FontEffect::Bold));
    page.UpdateControls();
    EXPECT_EQ(::SendMessageA(page.GetDlgItem(cmd::kBold), BM_GETCHECK, 0, 0), BST_CHECKED);

    test::DialogDriver driver;
    // The answer is queued before the click, because the sheet is modal and the click returns only
    // once it has closed.
    driver.Expect(0, [](test::DialogAtHand& sheet) {
        EXPECT_EQ(TabCtrl_GetItemCount(PropSheet_GetTabControl(sheet.GetHwnd())), 3);
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    ::SendMessageA(page.GetDlgItem(cmd::kFont), BM_CLICK, 0, 0);
    // Shows that the sheet did open; otherwise the checks inside the answer would be skipped
    // unnoticed.
    EXPECT_TRUE(driver.AllAnswered());
}

}  // namespace
}  // namespace ledgrove
