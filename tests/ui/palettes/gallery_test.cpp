// The gallery of the Shapes bar: its attribute pages, a well's pick given to the selection, and its tabs kept across
// runs.
#include <gmock/gmock.h>

#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "platform/controls/color_well.h"
#include "platform/controls/picker_well.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "ui/palettes/gallery_bar.h"
#include "ui/palettes/gallery_page.h"

#include "palettes_fixture.h"

namespace ledgrove {
namespace {

TEST_F(Palettes, APickInTheGallerysFillWellFillsTheSelection) {
    Start();
    CGalleryBar& bar = *frame().GetGalleryBar();
    CGalleryPage* fill = bar.GetAttributePage(0);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetTitle(), "Fill");
    EXPECT_EQ(bar.GetGallery().GetPageAt(0), fill->GetSafeHwnd()) << "the attribute pages come before the palettes";
    CChart& chart = *view()->GetChart();
    CShape& shape = *chart.DrawShape({2000, 2000});
    chart.GetSelection().SelectOnly(shape);
    bar.SelectPage(fill->GetSafeHwnd());
    test::PumpMessages();
    const HWND well = fill->GetWell(0);
    ASSERT_TRUE(::IsWindowVisible(well));
    test::TakeScreenshot(frame().GetSafeHwnd(), "editor-gallery-fill");
    // A cell in the second row of the colours.
    test::SendMouse(well, WM_LBUTTONDOWN, {40, 40}, MK_LBUTTON);
    test::SendMouse(well, WM_LBUTTONUP, {40, 40});
    const auto picked = static_cast<COLORREF>(::SendMessageA(well, kWellGetColor, 0, 0));
    EXPECT_EQ(static_cast<COLORREF>(shape.GetAttributeValue(Attribute::FillColor)), picked);
    EXPECT_EQ(shape.GetAttributeValue(Attribute::FillKind), static_cast<std::int32_t>(FillKind::Solid));
}

TEST_F(Palettes, TheFillPagesGradientGalleryGivesTheSelectionAGradient) {
    Start();
    CGalleryBar& bar = *frame().GetGalleryBar();
    CGalleryPage* fill = bar.GetAttributePage(0);
    ASSERT_NE(fill, nullptr);
    ASSERT_EQ(fill->GetWellCount(), 2) << "colours, then gradients";
    CChart& chart = *view()->GetChart();
    CShape& shape = *chart.DrawShape({2000, 2000});
    chart.GetSelection().SelectOnly(shape);
    bar.SelectPage(fill->GetSafeHwnd());
    ASSERT_TRUE(fill->SetWellSel(1));
    test::PumpMessages();
    const HWND well = fill->GetWell(1);
    ASSERT_TRUE(::IsWindowVisible(well));
    EXPECT_FALSE(::IsWindowVisible(fill->GetWell(0)));
    test::TakeScreenshot(frame().GetSafeHwnd(), "editor-gallery-gradients");
    // The second cell of the first row.
    test::SendMouse(well, WM_LBUTTONDOWN, {45, 15}, MK_LBUTTON);
    test::SendMouse(well, WM_LBUTTONUP, {45, 15});
    const int cell = static_cast<int>(::SendMessageA(well, kWellGetChoice, 0, 0));
    ASSERT_GE(cell, 0);
    EXPECT_EQ(shape.GetAttributeValue(Attribute::FillKind), static_cast<std::int32_t>(FillKind::Gradient));
    EXPECT_EQ(shape.GetAttributeValue(Attribute::Gradient), GetPredefinedGradients().GetGradientData(cell)->ToAttr());
}

TEST_F(Palettes, TheGalleryKeepsItsCurrentTabAcrossRuns) {
    Start();
    CGalleryBar& bar = *frame().GetGalleryBar();
    bar.SelectPage(bar.GetAttributePage(1)->GetSafeHwnd());
    ASSERT_TRUE(bar.SaveVisibleState());

    // The bar of the next run reads what this one kept.
    CGalleryBar next{frame()};
    ASSERT_TRUE(next.RestoreVisibleState());
    next.MaybeCreate();
    ASSERT_NE(next.GetAttributePage(1), nullptr);
    EXPECT_EQ(next.GetCurrentPage(), next.GetAttributePage(1)->GetSafeHwnd());
    const HWND palette = next.CreatePaletteWindow();
    next.AddPage(palette, "Flowchart", CGalleryBar::kPalettePage, false);
    EXPECT_EQ(next.GetCurrentPage(), next.GetAttributePage(1)->GetSafeHwnd())
        << "after a restore with a current tab, a new page is not made current unless asked";
    next.AddPage(next.CreatePaletteWindow(), "Organisation Chart", CGalleryBar::kPalettePage, true);
    EXPECT_NE(next.GetCurrentPage(), next.GetAttributePage(1)->GetSafeHwnd());
}

}  // namespace
}  // namespace ledgrove
