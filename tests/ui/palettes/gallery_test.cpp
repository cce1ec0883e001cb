// The gallery of the Shapes bar: its attribute pages, a well's pick given to the selection, and its tabs kept across
// runs.
#include <gmock/gmock.h>

#include <cstring>
#include <functional>

#include "core/app/grov_app.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "platform/controls/color_well.h"
#include "platform/controls/painting.h"
#include "platform/controls/picker_well.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "resources/commands_ids.h"
#include "ui/commands/chart_window_cmd_target.h"
#include "ui/commands/format_wells.h"
#include "ui/dialogs/font/font_gallery_page.h"
#include "ui/palettes/gallery_bar.h"
#include "ui/palettes/gallery_page.h"

#include "palettes_fixture.h"

namespace ledgrove {
namespace {

/// The colour of a window's client pixel, as the window paints it now.
COLORREF PixelOf(HWND window, Point client) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const HDC dc = ::GetDC(window);
    const COLORREF color = ::GetPixel(dc, client.x, client.y);
    ::ReleaseDC(window, dc);
    return color;
}

TEST_F(Palettes, TheAutomaticColourShowsAsAFillTakesItAndAsALineTakesIt) {
    Start();
    CGalleryBar& bar = *frame().GetGalleryBar();
    // The middle of the automatic choice's swatch, the first choice of a colour well.
    const Point swatch{ScaleToScreen(14), ScaleToScreen(14)};
    CGalleryPage& fill = *bar.GetAttributePage(0);
    bar.SelectPage(fill.GetSafeHwnd());
    test::PumpMessages();
    EXPECT_EQ(PixelOf(fill.GetWell(0), swatch), ::GetSysColor(COLOR_WINDOW)) << "an automatic fill is the window's";
    CGalleryPage& line = *bar.GetAttributePage(1);
    bar.SelectPage(line.GetSafeHwnd());
    ASSERT_TRUE(line.SetWellSel(2));
    test::PumpMessages();
    EXPECT_EQ(PixelOf(line.GetWell(2), swatch), ::GetSysColor(COLOR_WINDOWTEXT)) << "an automatic line is the text's";
}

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
    ASSERT_EQ(fill->GetWellCount(), 3) << "colours, patterns, then gradients";
    CChart& chart = *view()->GetChart();
    CShape& shape = *chart.DrawShape({2000, 2000});
    chart.GetSelection().SelectOnly(shape);
    bar.SelectPage(fill->GetSafeHwnd());
    ASSERT_TRUE(fill->SetWellSel(2));
    test::PumpMessages();
    const HWND well = fill->GetWell(2);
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
    next.AddPage(next.CreatePaletteWindow(), "Organization Chart", CGalleryBar::kPalettePage, true);
    EXPECT_NE(next.GetCurrentPage(), next.GetAttributePage(1)->GetSafeHwnd());
}

/// Keeps the bar's state, then makes the bar of the next run from it, with its window, for `check` to look at.
void InTheNextRun(CFrameWnd& frame, CGalleryBar& bar, const std::function<void(CGalleryBar&)>& check) {
    ASSERT_TRUE(bar.SaveVisibleState());
    CGalleryBar next{frame};
    ASSERT_TRUE(next.RestoreVisibleState());
    next.MaybeCreate();
    test::PumpMessages();
    check(next);
}

/// A bar whose saved state a test reads and writes as the docking windows' archive does.
struct StatedGalleryBar : CGalleryBar {
    using CGalleryBar::CGalleryBar;
    using CGalleryBar::RestoreChildWindowState;
    using CGalleryBar::SaveChildWindowState;
};

TEST_F(Palettes, TheGalleryKeepsEachPagesWellAndTakesOnlyAWellThatThePageHas) {
    Start();
    StatedGalleryBar bar{frame()};
    bar.MaybeCreate();
    ASSERT_TRUE(bar.GetAttributePage(0)->SetWellSel(1));
    bar.SelectPage(bar.GetAttributePage(1)->GetSafeHwnd());
    ByteWriter saved;
    bar.SaveChildWindowState(saved);

    // The records run from the last tab to the first, four values each after the version and the record's head.
    Bytes bytes = saved.GetBytes();
    // Then the tabs' side, and the end.
    ASSERT_EQ(bytes.size(), 12U + 5 * 16 + 12 + 8);
    const auto at = [](int position) { return 12 + static_cast<std::size_t>(4 - position) * 16 + 12; };
    const auto wellOfTab = [&](int position) {
        std::int32_t well = 0;
        std::memcpy(&well, bytes.data() + at(position), sizeof well);
        return well;
    };
    const auto setWellOfTab = [&](int position, std::int32_t well) {
        std::memcpy(bytes.data() + at(position), &well, sizeof well);
    };
    EXPECT_EQ(wellOfTab(0), 1);
    EXPECT_EQ(wellOfTab(1), -1) << "the text page has no wells";
    const struct {
        std::int32_t fillWell;
        std::int32_t textWell;
        int shown;
    } cases[] = {{1, -1, 1}, {2, 1, 2}, {3, 0, 0}, {250, 2, 0}};
    for (const auto& each : cases) {
        setWellOfTab(0, each.fillWell);
        setWellOfTab(1, each.textWell);
        StatedGalleryBar next{frame()};
        ByteReader reader{bytes};
        ASSERT_TRUE(next.RestoreChildWindowState(reader));
        next.MaybeCreate();
        CGalleryPage& fill = *next.GetAttributePage(0);
        EXPECT_EQ(fill.GetWellSel(), each.shown) << each.fillWell;
        EXPECT_EQ(fill.GetVisibleWell(), each.shown) << each.fillWell;
        EXPECT_EQ(next.GetCurrentPage(), next.GetAttributePage(1)->GetSafeHwnd());
        EXPECT_EQ(next.GetAttributePage(1)->GetWellSel(), 0) << "the text page's well is not the line page's";
    }

    // A state saved before the tabs' side was kept reads as well.
    bytes.erase(bytes.end() - 20, bytes.end() - 8);
    setWellOfTab(0, 2);
    StatedGalleryBar older{frame()};
    ByteReader reader{bytes};
    ASSERT_TRUE(older.RestoreChildWindowState(reader));
    older.MaybeCreate();
    EXPECT_EQ(older.GetAttributePage(0)->GetWellSel(), 2);
    EXPECT_EQ(older.GetGallery().GetAlignment(), gallery_alignment::kLeft);
}

/// The control ids of a window's children in the order of the window tree, and of those that the keyboard reaches.
std::vector<int> ChildIds(HWND window) {
    std::vector<int> ids;
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ids.push_back(::GetDlgCtrlID(child));
    return ids;
}
std::vector<int> TabOrder(HWND window) {
    std::vector<int> ids;
    const HWND first = ::GetNextDlgTabItem(window, nullptr, FALSE);
    for (HWND control = first; control && ids.size() < 20;) {
        ids.push_back(::GetDlgCtrlID(control));
        control = ::GetNextDlgTabItem(window, control, FALSE);
        if (control == first)
            break;
    }
    return ids;
}

TEST_F(Palettes, AHiddenPageMakesItsControlsAsItFirstShowsWithItsWellAndItsKeyboardOrder) {
    Start();
    StatedGalleryBar bar{frame()};
    bar.MaybeCreate();
    test::PumpMessages();
    constexpr int kChooser = CGalleryPage::kChooserId;
    constexpr int kFrom = well_commands::kFirstColor;
    constexpr int kTo = well_commands::kSecondColor;
    // The fill page shows first: the page's button, its chooser, its three wells, then the buttons under the
    // patterns' and the gradients' wells; the keyboard goes through those that show.
    CGalleryPage& fill = *bar.GetAttributePage(0);
    ASSERT_EQ(bar.GetCurrentPage(), fill.GetSafeHwnd());
    ASSERT_TRUE(fill.SetWellSel(2));
    test::PumpMessages();
    EXPECT_THAT(ChildIds(fill.GetSafeHwnd()),
                testing::ElementsAre(cmd::kFill, kChooser, IDS_CMD_FILL_COLOR_CONTROL, well_ids::kPattern,
                                     well_ids::kGradient, kTo, kFrom, kTo, kFrom));
    EXPECT_THAT(TabOrder(fill.GetSafeHwnd()),
                testing::ElementsAre(cmd::kFill, kChooser, well_ids::kGradient, kTo, kFrom));

    // A page that has not shown has no controls, but keeps the well chosen for it.
    CGalleryPage& ends = *bar.GetAttributePage(2);
    EXPECT_FALSE(ends.HasControls());
    EXPECT_EQ(::GetWindow(ends.GetSafeHwnd(), GW_CHILD), nullptr);
    EXPECT_EQ(ends.GetWellCount(), 2);
    EXPECT_EQ(ends.GetWellSel(), 0);
    EXPECT_FALSE(ends.SetWellSel(2));
    ASSERT_TRUE(ends.SetWellSel(1));
    EXPECT_EQ(ends.GetVisibleWell(), 1);
    bar.SelectPage(bar.GetAttributePage(1)->GetSafeHwnd());
    ByteWriter saved;
    bar.SaveChildWindowState(saved);

    // In the next run, the page shows with the well that the last run left it, laid out.
    StatedGalleryBar next{frame()};
    const Bytes bytes = saved.GetBytes();
    ByteReader reader{bytes};
    ASSERT_TRUE(next.RestoreChildWindowState(reader));
    next.MaybeCreate();
    test::PumpMessages();
    CGalleryPage& restored = *next.GetAttributePage(2);
    ASSERT_FALSE(restored.HasControls());
    EXPECT_EQ(restored.GetWellSel(), 1) << "the restored well waits for the chooser";
    next.SelectPage(restored.GetSafeHwnd());
    test::PumpMessages();
    ASSERT_TRUE(restored.HasControls());
    EXPECT_THAT(ChildIds(restored.GetSafeHwnd()),
                testing::ElementsAre(cmd::kArrowheads, kChooser, well_ids::kSourceArrow, well_ids::kDestinationArrow));
    EXPECT_THAT(TabOrder(restored.GetSafeHwnd()),
                testing::ElementsAre(cmd::kArrowheads, kChooser, well_ids::kDestinationArrow));
    const HWND chooser = ::GetDlgItem(restored.GetSafeHwnd(), kChooser);
    EXPECT_EQ(::SendMessageA(chooser, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(::SendMessageA(chooser, CB_GETCOUNT, 0, 0), 2);
    // The bar of this run is not docked in the frame, so its windows are shown without being visible.
    const auto shows = [](HWND window) { return (::GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; };
    EXPECT_FALSE(shows(restored.GetWell(0)));
    ASSERT_TRUE(shows(restored.GetWell(1)));
    // Made at 10 × 10 pixels at the page's corner, the well stands under the chooser once the page is laid out.
    RECT well{};
    ::GetWindowRect(restored.GetWell(1), &well);
    ::MapWindowPoints(nullptr, restored.GetSafeHwnd(), reinterpret_cast<POINT*>(&well), 2);
    EXPECT_EQ(well.left, 2) << "the page is laid out as it shows";
    EXPECT_GT(well.top, 10);

    // Hidden and shown again, it keeps its controls and their state.
    const HWND destination = restored.GetWell(1);
    next.SelectPage(next.GetAttributePage(3)->GetSafeHwnd());
    next.SelectPage(restored.GetSafeHwnd());
    test::PumpMessages();
    EXPECT_EQ(restored.GetWell(1), destination);
    EXPECT_EQ(restored.GetVisibleWell(), 1);

    // A well asked for before its page shows is made with the page's other controls, in their order.
    CGalleryPage& shadow = *next.GetAttributePage(3);
    CGalleryPage& unseen = *bar.GetAttributePage(3);
    ASSERT_FALSE(unseen.HasControls());
    EXPECT_NE(unseen.GetWell(1), nullptr);
    EXPECT_THAT(ChildIds(unseen.GetSafeHwnd()),
                testing::ElementsAre(cmd::kShadowAnd3DDialog, kChooser, well_ids::kShadow, well_ids::kThreeD));
    EXPECT_TRUE(shadow.HasControls());
}

std::string TextOf(HWND window) {
    char text[64]{};
    ::GetWindowTextA(window, text, sizeof text);
    return text;
}

std::vector<std::string> TabTitles(const CGalleryWnd& gallery) {
    std::vector<std::string> titles;
    for (int position = 0; gallery.GetPageAt(position); ++position) {
        char text[64]{};
        ::GetWindowTextA(gallery.GetPageAt(position), text, sizeof text);
        titles.emplace_back(text);
    }
    return titles;
}

TEST_F(Palettes, TheGalleryHasItsFiveAttributePagesBeforeThePalettesWithTheirWells) {
    Start();
    CGalleryBar& bar = *frame().GetGalleryBar();
    const std::vector<std::string> titles = TabTitles(bar.GetGallery());
    ASSERT_GE(titles.size(), 6U);
    EXPECT_THAT(std::vector<std::string>(titles.begin(), titles.begin() + 5),
                testing::ElementsAre("Fill", bar.GetFontPage()->GetWindowText(), "Line", "Line Ends", "Shadow"));
    const struct {
        std::size_t page;
        std::vector<std::string> wells;
    } pages[] = {
        {0, {"Fill Color", "Pattern", "Gradients"}},
        {1, {"Line Style", "Line Weight", "Line Color"}},
        {2, {"Source Arrow", "Destination Arrow"}},
        {3, {"Shadow", "3-D"}},
    };
    for (const auto& expected : pages) {
        CGalleryPage* page = bar.GetAttributePage(expected.page);
        ASSERT_NE(page, nullptr);
        bar.SelectPage(page->GetSafeHwnd());
        std::vector<std::string> wells;
        const HWND chooser = ::GetDlgItem(page->GetSafeHwnd(), CGalleryPage::kChooserId);
        for (int index = 0; index < page->GetWellCount(); ++index) {
            char text[64]{};
            ::SendMessageA(chooser, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
            wells.emplace_back(text);
        }
        EXPECT_EQ(wells, expected.wells) << page->GetTitle();
        // Every well's cells fit across the bar as it first shows.
        RECT client{};
        ::GetClientRect(page->GetSafeHwnd(), &client);
        for (int index = 0; index < page->GetWellCount(); ++index) {
            const auto ideal = ::SendMessageA(page->GetWell(index), kWellGetSize, 0, 0);
            EXPECT_LE(LOWORD(ideal), client.right - 4) << wells[static_cast<std::size_t>(index)];
        }
    }

    // The fill page's pattern and gradient wells have their two colours' buttons under them, the lowest first.
    CGalleryPage& fill = *bar.GetAttributePage(0);
    bar.SelectPage(fill.GetSafeHwnd());
    ASSERT_TRUE(fill.SetWellSel(1));
    test::PumpMessages();
    const std::vector<HWND> buttons = fill.GetWellButtons(1);
    ASSERT_EQ(buttons.size(), 2U);
    EXPECT_EQ(TextOf(buttons[0]), "Background");
    EXPECT_EQ(TextOf(buttons[1]), "Color");
    EXPECT_TRUE(::IsWindowVisible(buttons[0]));
    EXPECT_FALSE(::IsWindowVisible(fill.GetWellButtons(2)[0])) << "the gradient well's buttons wait for their well";
    RECT well{};
    RECT lowest{};
    RECT upper{};
    ::GetWindowRect(fill.GetWell(1), &well);
    ::GetWindowRect(buttons[0], &lowest);
    ::GetWindowRect(buttons[1], &upper);
    EXPECT_LT(upper.top, lowest.top);
    EXPECT_LE(well.bottom, upper.top) << "the well ends above its buttons";
    test::TakeScreenshot(bar.GetSafeHwnd(), "gallery-pattern-page");

    // A pattern cell fills the selection in the fill's two colours, of which the second was chosen for the well.
    CChart& chart = *view()->GetChart();
    CShape& shape = *chart.DrawShape({2000, 2000});
    chart.GetSelection().SelectOnly(shape);
    ASSERT_TRUE(OnFormatFillColorChosen(well_ids::kPattern, false, RGB(0, 0, 255), -1));
    test::SendMouse(fill.GetWell(1), WM_LBUTTONDOWN, {50, 10}, MK_LBUTTON);
    test::SendMouse(fill.GetWell(1), WM_LBUTTONUP, {50, 10});
    EXPECT_EQ(shape.GetAttributeValue(Attribute::FillKind), static_cast<std::int32_t>(FillKind::Pattern));
    EXPECT_EQ(static_cast<COLORREF>(shape.GetAttributeValue(Attribute::SecondColor)), RGB(0, 0, 255));
    ASSERT_TRUE(OnFormatFillColorChosen(well_ids::kPattern, true, RGB(255, 0, 0),
                                        static_cast<int>(::SendMessageA(fill.GetWell(1), kWellGetChoice, 0, 0))));
    EXPECT_EQ(static_cast<COLORREF>(shape.GetAttributeValue(Attribute::FillColor)), RGB(255, 0, 0))
        << "a colour chosen for the well's cell reaches the selection at once";
}

TEST_F(Palettes, TheGallerysTabsFaceTheDocumentAndStayWhenTheBarFoldsAtTheTop) {
    Start();
    CGalleryBar& bar = *frame().GetGalleryBar();
    CGalleryWnd& gallery = bar.GetGallery();
    EXPECT_EQ(gallery.GetAlignment(), gallery_alignment::kLeft);
    bar.Dock(DockSide::Top);
    test::PumpMessages();
    EXPECT_EQ(gallery.GetAlignment(), gallery_alignment::kTop);
    const HWND tabs = ::GetDlgItem(gallery.GetSafeHwnd(), 1);
    RECT tabsRect{};
    ::GetWindowRect(tabs, &tabsRect);
    RECT pageRect{};
    ::GetWindowRect(gallery.GetCurrentPage(), &pageRect);
    EXPECT_GE(tabsRect.top, pageRect.bottom) << "docked at the top, the tabs lie under the pages";
    test::TakeScreenshot(frame().GetSafeHwnd(), "gallery-docked-top");

    EXPECT_FALSE(bar.HasHideState()) << "docked across the frame, the bar does not offer to fold";
    EXPECT_TRUE(bar.GetHideButtonRect().IsEmpty());

    // Folded all the same (as a saved state may have it), it keeps its tabs, and a click on one opens that page.
    bar.Hide(true);
    test::PumpMessages();
    EXPECT_FALSE(::IsWindowVisible(gallery.GetCurrentPage()));
    EXPECT_TRUE(::IsWindowVisible(tabs)) << "folded, the bar keeps its tabs";
    test::TakeScreenshot(frame().GetSafeHwnd(), "gallery-folded-top");
    CTabStrip& strip = gallery.GetTabStrip();
    test::SendMouse(strip.GetSafeHwnd(), WM_LBUTTONDOWN, strip.GetTabRect(2).Center(), MK_LBUTTON);
    test::PumpMessages();
    EXPECT_FALSE(bar.IsHidden());
    EXPECT_EQ(gallery.GetCurrentPage(), bar.GetAttributePage(1)->GetSafeHwnd());
    EXPECT_TRUE(::IsWindowVisible(gallery.GetCurrentPage()));

    bar.Dock(DockSide::Bottom);
    test::PumpMessages();
    EXPECT_EQ(gallery.GetAlignment(), gallery_alignment::kBottom);
    bar.Dock(DockSide::Right);
    test::PumpMessages();
    EXPECT_EQ(gallery.GetAlignment(), gallery_alignment::kRight);
}

/// The screen rectangle of a window.
Rect ScreenRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

TEST_F(Palettes, DockedAtASideTheGallerysTabsRunDownItAndFoldingLeavesThemInSight) {
    Start();
    CGalleryBar& bar = *frame().GetGalleryBar();
    CGalleryWnd& gallery = bar.GetGallery();
    CTabStrip& strip = gallery.GetTabStrip();
    const struct {
        DockSide side;
        DWORD alignment;
        TabEdge edge;
        const char* name;
    } sides[] = {
        {DockSide::Left, gallery_alignment::kLeft, TabEdge::Right, "left"},
        {DockSide::Right, gallery_alignment::kRight, TabEdge::Left, "right"},
    };
    for (const auto& each : sides) {
        SCOPED_TRACE(each.name);
        bar.Dock(each.side);
        test::PumpMessages();
        EXPECT_EQ(gallery.GetAlignment(), each.alignment);
        EXPECT_EQ(strip.GetEdge(), each.edge);
        const Rect tabs = ScreenRect(strip.GetSafeHwnd());
        const Rect page = ScreenRect(gallery.GetCurrentPage());
        EXPECT_GT(tabs.Height(), tabs.Width()) << "the tabs run down the bar's side";
        // Every page, shown or not, fills the room beside the tabs.
        for (const HWND each : gallery.GetPages())
            EXPECT_EQ(gallery.ScreenToClient(ScreenRect(each)), gallery.GetPageRect());
        // Towards the document: at the pages' right edge when the bar is at the left, and the other way round.
        if (each.side == DockSide::Left)
            EXPECT_GE(tabs.left, page.right);
        else
            EXPECT_LE(tabs.right, page.left);
        test::TakeScreenshot(frame().GetSafeHwnd(), std::string{"gallery-docked-"} + each.name);

        // The caption's fold button folds the bar to its strip of tabs.
        ASSERT_TRUE(bar.HasHideState());
        const Rect fold = bar.GetHideButtonRect();
        ASSERT_FALSE(fold.IsEmpty());
        test::SendMouse(bar.GetSafeHwnd(), WM_LBUTTONDOWN, fold.Center(), MK_LBUTTON);
        test::SendMouse(bar.GetSafeHwnd(), WM_LBUTTONUP, fold.Center());
        test::PumpMessages();
        ASSERT_TRUE(bar.IsHidden());
        EXPECT_FALSE(::IsWindowVisible(gallery.GetCurrentPage()));
        EXPECT_TRUE(::IsWindowVisible(strip.GetSafeHwnd()));
        const Rect folded = ScreenRect(bar.GetSafeHwnd());
        const Rect foldedTabs = ScreenRect(strip.GetSafeHwnd());
        EXPECT_EQ(foldedTabs.Width(), strip.GetThickness(foldedTabs.Height()));
        EXPECT_LE(folded.Width(), foldedTabs.Width() + ScaleToScreen(12)) << "the bar is as narrow as its tabs";
        EXPECT_GE(folded.bottom, foldedTabs.bottom);
        EXPECT_TRUE(::IsWindowVisible(gallery.GetSafeHwnd()));
        // Its buttons stand one above the other in the narrow caption, and fit in it.
        const Rect close = bar.GetCloseButtonRect();
        const Rect unfold = bar.GetHideButtonRect();
        EXPECT_GE(unfold.top, close.bottom);
        EXPECT_TRUE(bar.GetCaptionRect().Contains(unfold));
        test::TakeScreenshot(frame().GetSafeHwnd(), std::string{"gallery-folded-"} + each.name);

        // A click on a tab opens the bar at that page; the button folds and unfolds it too.
        test::SendMouse(strip.GetSafeHwnd(), WM_LBUTTONDOWN, strip.GetTabRect(4).Center(), MK_LBUTTON);
        test::PumpMessages();
        EXPECT_FALSE(bar.IsHidden());
        EXPECT_EQ(gallery.GetCurrentPage(), bar.GetAttributePage(3)->GetSafeHwnd());
        EXPECT_TRUE(::IsWindowVisible(gallery.GetCurrentPage()));
        EXPECT_EQ(ScreenRect(bar.GetSafeHwnd()).Width(), bar.GetPositionInfo().verticalSize.cx);
        bar.Hide(true);
        bar.Hide(false);
        EXPECT_TRUE(::IsWindowVisible(gallery.GetCurrentPage()));
    }

    // Folded, it comes back folded in the next run, with its tabs in sight.
    bar.Hide(true);
    InTheNextRun(frame(), bar, [](CGalleryBar& next) {
        EXPECT_TRUE(next.IsHidden());
        EXPECT_TRUE(::IsWindowVisible(next.GetGallery().GetTabStrip().GetSafeHwnd()));
        EXPECT_FALSE(::IsWindowVisible(next.GetGallery().GetCurrentPage()));
    });
    bar.Hide(false);

    // Floating, the bar keeps the tabs' alignment it had.
    bar.Float({300, 200});
    test::PumpMessages();
    EXPECT_EQ(gallery.GetAlignment(), gallery_alignment::kRight);
    test::TakeScreenshot(frame().GetSafeHwnd(), "gallery-floating");

    // And so it floats in the next run, where the gallery by itself faces the left.
    InTheNextRun(frame(), bar, [](CGalleryBar& next) {
        ASSERT_TRUE(next.IsFloating());
        EXPECT_EQ(next.GetGallery().GetAlignment(), gallery_alignment::kRight);
        EXPECT_EQ(next.GetGallery().GetTabStrip().GetEdge(), TabEdge::Left);
    });
}

TEST_F(Palettes, EachDocumentsPalettesShowWhileItIsInFrontAndItsCurrentPageComesBackWithIt) {
    Start();
    CGrovDoc& first = view()->GetChart()->GetDocument();
    CFrameWnd& firstFrame = *view()->GetParentFrame();
    CShapePalette* flowchart = host()->GetPaletteAt(0);
    ASSERT_NE(flowchart, nullptr);
    EXPECT_TRUE(first.GetPalettes().empty()) << "the palettes of the editor's start belong to no document";
    CShapePalette* organisation = host()->OpenPaletteByPath("Business Diagrams\\Organization Chart", true, &first);
    CShapePalette* causes = host()->OpenPaletteByPath("Business Diagrams\\Cause and Effect", true, &first);
    ASSERT_TRUE(organisation && causes);
    host()->OpenPaletteByPath("Business Diagrams\\Cause and Effect", true, &first);
    ASSERT_EQ(first.GetPalettes().size(), 2U) << "a palette opened again is listed once";
    CGalleryBar& bar = *frame().GetGalleryBar();
    bar.SelectPage(causes->GetWindowHandle());
    const auto shown = [&](const CShapePalette* palette) {
        return std::ranges::count(bar.GetPages(), palette->GetWindowHandle()) > 0;
    };

    // Another document comes to the front: the first one's palettes give way; those of no document stay.
    ASSERT_NE(GetGrovApp().GetDocTemplates().front()->OpenDocumentFile(std::nullopt), nullptr);
    test::PumpMessages();
    CGrovDoc& second = view()->GetChart()->GetDocument();
    ASSERT_NE(&second, &first);
    EXPECT_FALSE(shown(organisation));
    EXPECT_FALSE(shown(causes));
    EXPECT_TRUE(shown(flowchart));
    EXPECT_EQ(first.GetOptions().selectedPalette, 1) << "the first document notes its current page";
    EXPECT_NE(bar.GetCurrentPage(), causes->GetWindowHandle());
    test::TakeScreenshot(frame().GetSafeHwnd(), "gallery-second-document");
    // A palette of the first document opened for the second is listed by both, and shows with either.
    EXPECT_EQ(host()->OpenPaletteByPath("Business Diagrams\\Organization Chart", true, nullptr), organisation);
    EXPECT_EQ(second.GetPalettes().size(), 1U);
    EXPECT_TRUE(shown(organisation));

    // Back in front, its palettes come back with the page that was current; the tab picked meanwhile stays.
    bar.SelectPage(bar.GetAttributePage(2)->GetSafeHwnd());
    frame().MDIActivate(firstFrame);
    test::PumpMessages();
    EXPECT_TRUE(shown(organisation));
    EXPECT_TRUE(shown(causes));
    EXPECT_EQ(bar.GetCurrentPage(), causes->GetWindowHandle());
    EXPECT_EQ(second.GetOptions().selectedPalette, -1) << "no page of the second document was current";
    frame().MDIActivate(*second.GetFrames().front());
    test::PumpMessages();
    EXPECT_TRUE(shown(organisation));
    EXPECT_FALSE(shown(causes));
    frame().MDIActivate(firstFrame);
    test::PumpMessages();

    // Closed, the document takes its palettes out of the gallery, but for one that the document now in front lists
    // too; the current page stays when it is none of them.
    bar.SelectPage(flowchart->GetWindowHandle());
    ASSERT_TRUE(first.OnCloseDocument());
    test::PumpMessages();
    EXPECT_EQ(GetActiveDocument(), &second);
    EXPECT_TRUE(shown(organisation)) << "the document in front lists it too";
    EXPECT_FALSE(shown(causes));
    EXPECT_EQ(bar.GetCurrentPage(), flowchart->GetWindowHandle());
}

}  // namespace
}  // namespace ledgrove
