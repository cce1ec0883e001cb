// The rulers: a scale that agrees with the view, marks drawn by inversion that leave no trace, the mark that moves
// between panes, the selection band, the unit, and the guideline dragged from a click.
#include <gtest/gtest.h>

#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/guidelines.h"
#include "core/model/layers/layer.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "platform/graphics/drawing/gdi.h"
#include "splitter_fixture.h"
#include "support/menu_chooser.h"
#include "ui/common/command_table.h"
#include "ui/tools/trackers/move_tracker.h"
#include "ui/tools/trackers/resize_tracker.h"
#include "ui/view/drawing_view.h"

#include <functional>

namespace ledgrove {
namespace {

/// What the ruler shows now, read back from its window.
COLORREF PixelAt(const CWnd& window, Point client) {
    HDC dc = ::GetDC(window.GetSafeHwnd());
    const COLORREF color = ::GetPixel(dc, client.x, client.y);
    ::ReleaseDC(window.GetSafeHwnd(), dc);
    return color;
}

constexpr UINT kAddVerticalGuidelineCommand = cmd::kAddVerticalGuideline;
constexpr UINT kCentimetersCommand = cmd::kCentimeters;

class RulerTest : public SplitterTest {
protected:
    CRuler& Top() const { return *Ruler(CRulerSplitter::kFirstHorzRuler); }
    CRuler& Left() const { return *Ruler(CRulerSplitter::kFirstVertRuler); }
    /// Where a logical x lies on the top ruler.
    int OnTop(int logicalX) const {
        const CGrovView& view = *Pane(0, 0);
        return Top().ScreenToClient(view.ClientToScreen(view.LogicalToClient(Point{logicalX, 0}))).x;
    }
    void Repaint(CWnd& window) {
        window.Invalidate(true);
        window.UpdateWindow();
    }
};

TEST_F(RulerTest, TicksStandAtWholeInchesOfTheViewAtEveryZoomAndScroll) {
    const int h = Top().GetClientRect().Height();
    const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
    for (const double zoom : {1.0, 2.0}) {
        Pane(0, 0)->SetZoomState({-kUnitsPerInch / 2, 0, zoom});
        Repaint(Top());
        for (const int inch : {1, 2}) {
            const int x = OnTop(inch * kUnitsPerInch);
            // A label's tick runs down to the ruler's bottom edge, which is where the band would be.
            EXPECT_EQ(PixelAt(Top(), {x, h - 3}), ink) << "zoom " << zoom << ", inch " << inch;
        }
        // Half an inch is no tick.
        EXPECT_NE(PixelAt(Top(), {OnTop(kUnitsPerInch + kUnitsPerInch / 2), h - 2}), ink);
    }
}

TEST_F(RulerTest, AScaleRedrawnAfterTheViewZoomedOrScrolledLeavesNoPartOfTheOldOne) {
    // What each ruler shows along its far edges, where the ticks end.
    const auto edges = [](CRuler& ruler) {
        const Rect client = ruler.GetClientRect();
        std::vector<COLORREF> pixels;
        for (int along = 0; along < (ruler.IsHorizontalRuler() ? client.right : client.bottom); ++along) {
            for (int across = 1; across <= 3; ++across) {
                pixels.push_back(ruler.IsHorizontalRuler() ? PixelAt(ruler, {along, client.bottom - across})
                                                           : PixelAt(ruler, {client.right - across, along}));
            }
        }
        return pixels;
    };
    for (CRuler* ruler : {&Top(), &Left()}) {
        Pane(0, 0)->SetZoomState({0, 0, 0.8});
        Repaint(*ruler);
        for (const ZoomState& state : {ZoomState{0, 0, 0.3}, ZoomState{kUnitsPerInch / 3, kUnitsPerInch / 3, 0.3}}) {
            Pane(0, 0)->SetZoomState(state);
            ruler->UpdateVisibleRect(true);
            const std::vector<COLORREF> updated = edges(*ruler);
            Repaint(*ruler);
            EXPECT_EQ(updated, edges(*ruler)) << (ruler == &Top() ? "top" : "left") << " at " << state.x;
        }
    }
}

TEST_F(RulerTest, EachRulerIsAsThickAsItsFontsCharactersAndThirteenPixelsAndSoAreItsLaidOutSides) {
    for (CRuler* ruler : {&Top(), &Left()}) {
        HDC screen = ::GetDC(nullptr);
        const HGDIOBJ previous = ::SelectObject(screen, reinterpret_cast<HFONT>(ruler->SendMessage(WM_GETFONT)));
        TEXTMETRICA metrics{};
        ::GetTextMetricsA(screen, &metrics);
        ::SelectObject(screen, previous);
        ::ReleaseDC(nullptr, screen);
        const int thickness = metrics.tmHeight - metrics.tmInternalLeading + 13;
        EXPECT_EQ(ruler->GetThickness(), thickness);
        EXPECT_EQ(ruler->GetThickness(), thickness) << "asked again";
        const Rect placed = ruler->GetWindowRect();
        EXPECT_EQ(ruler == &Top() ? placed.Height() : placed.Width(), thickness);
    }
}

TEST_F(RulerTest, TheCornerNamesTheUnitAndFollowsItsChange) {
    EXPECT_TRUE(Top().m_drawCorner);
    ToolHit hit;
    EXPECT_EQ(Top().OnToolHitTest({3, 3}, hit), 1);
    EXPECT_EQ(hit.text, "Inches");
    EXPECT_EQ(Top().OnToolHitTest({hit.rect.right + 20, 3}, hit), 2);
    EXPECT_FALSE(hit.text.empty());
    EXPECT_EQ(Left().OnToolHitTest({3, 40}, hit), 4);
    ::SendMessageA(Pane(0, 0)->GetSafeHwnd(), WM_COMMAND, view_commands::kCentimeters, 0);
    Top().OnToolHitTest({3, 3}, hit);
    EXPECT_EQ(hit.text, "Centimeters");

    // The square shows the whole short name, as wide as the ruler's font draws it anywhere.
    const auto inkColumns = [](int width, int height, const std::function<bool(Point)>& inked) {
        int columns = 0;
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                if (inked({x, y})) {
                    ++columns;
                    break;
                }
            }
        }
        return columns;
    };
    Repaint(Top());
    const int h = Top().GetClientRect().Height();
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // Inside the square's edge lines.
    const int shown = inkColumns(h - 6, h - 4, [&](Point at) { return PixelAt(Top(), at + Point{2, 2}) != face; });
    const BitmapCanvas canvas{{4 * h, 2 * h}};
    {
        const ScopedSelect font{canvas, reinterpret_cast<HFONT>(Top().SendMessage(WM_GETFONT))};
        ::SetBkMode(canvas, TRANSPARENT);
        ::TextOutA(canvas, h, h / 2, "cm", 2);
    }
    EXPECT_EQ(shown, inkColumns(4 * h, 2 * h, [&](Point at) { return canvas.GetPixel(at) != RGB(255, 255, 255); }));
    ::SendMessageA(Pane(0, 0)->GetSafeHwnd(), WM_COMMAND, view_commands::kInches, 0);
}

TEST_F(RulerTest, AnUnpaintedRulerIgnoresMarks) {
    // The window deletes the ruler.
    auto* ruler = new CDrawingRuler;
    ASSERT_TRUE(ruler->Create(*splitter, Pane(0, 0), CRuler::kRulerStyle, 4000));
    ruler->SetHorizontal(true);
    ruler->SetCursorMark(kUnitsPerInch, 0);
    ruler->SetRangeMarks(0, 0, kUnitsPerInch, kUnitsPerInch);
    EXPECT_FALSE(ruler->HasBeenPainted());
    EXPECT_EQ(ruler->GetCursorMark(), INT_MIN);
    EXPECT_EQ(ruler->GetRangeBand(), std::make_pair(0, 0));
    EXPECT_NE(CRuler::GetActiveRuler(true), ruler);
    ruler->DestroyWindow();
}

TEST_F(RulerTest, TheCursorMarkIsDrawnByInversionAndMovesToTheOtherColumnsRuler) {
    const int h = Top().GetClientRect().Height();
    const Point at{kUnitsPerInch * 2 + 100, kUnitsPerInch};
    const int x = OnTop(at.x);
    const COLORREF before = PixelAt(Top(), {x, h / 2});
    Pane(0, 0)->SetRulerCursorMark(at);
    EXPECT_EQ(Top().GetCursorMark(), x);
    EXPECT_EQ(CRuler::GetActiveRuler(true), &Top());
    EXPECT_NE(PixelAt(Top(), {x, h / 2}), before);
    // A repaint shows it where it was.
    Repaint(Top());
    EXPECT_NE(PixelAt(Top(), {x, h / 2}), before);

    ASSERT_TRUE(splitter->SplitColumn(300));
    CRuler& second = *Ruler(CRulerSplitter::kFirstHorzRuler + 1);
    Repaint(second);
    Repaint(Top());
    Pane(0, 1)->SetRulerCursorMark(at);
    EXPECT_EQ(CRuler::GetActiveRuler(true), &second);
    const int firstX = Top().GetCursorMark();
    EXPECT_TRUE(firstX < 2 || firstX > Top().GetClientRect().Width() - 2);
    // The first ruler shows no mark, also once it is painted again.
    Repaint(Top());
    if (x < Top().GetClientRect().Width() - 2) {
        EXPECT_EQ(PixelAt(Top(), {x, h / 2}), before);
    }
}

TEST_F(RulerTest, TheBandCoversTheSelectionUnlessTheMarksAreFrozen) {
    CChart& chart = *Pane(0, 0)->GetChart();
    CDiagramObject* object = chart.GetLayer(0)->GetHead();
    ASSERT_NE(object, nullptr);
    chart.GetSelection().SelectOnly(*object);
    Idle();
    const Rect bounds = chart.GetSelection().GetFormat().bounds;
    ASSERT_FALSE(bounds.IsEmpty());
    EXPECT_EQ(Top().GetRangeBand(), std::make_pair(OnTop(bounds.left), OnTop(bounds.right)));

    Pane(0, 0)->FreezeRulerMarks();
    Pane(0, 0)->SetRulerRangeMarks({100, 100, 200, 200});
    Idle();
    EXPECT_EQ(Top().GetRangeBand(), std::make_pair(OnTop(100), OnTop(200)));
    Pane(0, 0)->UnfreezeRulerMarks();
    chart.GetSelection().DeselectAll();
    Idle();
    // An empty selection gives a band of no width.
    const auto band = Top().GetRangeBand();
    EXPECT_EQ(band.first, band.second);
}

TEST_F(RulerTest, WhileObjectsAreDraggedTheBandFollowsWhereTheyWouldGo) {
    tools->SetTool(nullptr);
    CGrovView& view = *Pane(0, 0);
    CChart& chart = *view.GetChart();
    CDiagramObject* object = chart.GetLayer(0)->GetHead();
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->AsShape());
    chart.GetSelection().DeselectAll();
    Idle();
    const Rect bounds = object->GetBounds();
    const Point from = view.LogicalToClient(object->GetPosition().GetCenterPt());
    test::SendMouse(view.GetSafeHwnd(), WM_LBUTTONDOWN, from, MK_LBUTTON);
    for (const int step : {10, 30, 60}) {
        test::SendMouse(view.GetSafeHwnd(), WM_MOUSEMOVE, from + Point{step, 0}, MK_LBUTTON);
        Idle();
    }
    const auto* move = dynamic_cast<const CMoveTracker*>(CTracker::GetCurrent(view.GetTrackerStack()));
    ASSERT_NE(move, nullptr);
    const Rect going = move->GetCurrentPosition().GetRectBounds();
    ASSERT_NE(going.left, bounds.left);
    EXPECT_EQ(Top().GetRangeBand(), std::make_pair(OnTop(going.left), OnTop(going.right)));
    test::SendMouse(view.GetSafeHwnd(), WM_LBUTTONUP, from + Point{60, 0});
    Idle();
    // Back to the selection, now where the object went.
    const Rect moved = chart.GetSelection().GetFormat().bounds;
    EXPECT_EQ(moved, going);
    EXPECT_EQ(Top().GetRangeBand(), std::make_pair(OnTop(moved.left), OnTop(moved.right)));
}

TEST_F(RulerTest, WhileAnObjectIsResizedTheBandFollowsItsNewFrame) {
    tools->SetTool(nullptr);
    CGrovView& view = *Pane(0, 0);
    CChart& chart = *view.GetChart();
    CDiagramObject* object = chart.GetLayer(0)->GetHead();
    ASSERT_NE(object, nullptr);
    chart.GetSelection().SelectOnly(*object);
    Idle();
    const Rect bounds = object->GetBounds();
    // The right handle, by its point.
    const Point from = view.LogicalToClient(object->GetHandles()[4]);
    test::SendMouse(view.GetSafeHwnd(), WM_LBUTTONDOWN, from, MK_LBUTTON);
    for (const int step : {10, 30, 60}) {
        test::SendMouse(view.GetSafeHwnd(), WM_MOUSEMOVE, from + Point{step, 0}, MK_LBUTTON);
        Idle();
    }
    const auto* resize = dynamic_cast<const CResizeTracker*>(CTracker::GetCurrent(view.GetTrackerStack()));
    ASSERT_NE(resize, nullptr);
    const Rect going = resize->GetCurrentPosition().GetNormalized().GetRectBounds();
    ASSERT_GT(going.right, bounds.right);
    EXPECT_EQ(Top().GetRangeBand(), std::make_pair(OnTop(going.left), OnTop(going.right)));
    test::SendMouse(view.GetSafeHwnd(), WM_LBUTTONUP, from + Point{60, 0});
    Idle();
    const Rect resized = chart.GetSelection().GetFormat().bounds;
    EXPECT_EQ(resized.right, going.right);
    EXPECT_EQ(Top().GetRangeBand(), std::make_pair(OnTop(resized.left), OnTop(resized.right)));
}

TEST_F(RulerTest, AClickOnARulerDragsANewGuidelineIntoTheView) {
    CChart& chart = *Pane(0, 0)->GetChart();
    const auto& guidelines = chart.GetGuidelines();
    // The top ruler makes a horizontal guideline, the left one a vertical guideline, each on neither the other kind.
    for (const bool fromTop : {true, false}) {
        SCOPED_TRACE(fromTop ? "top ruler" : "left ruler");
        const GuidelineKind kind = fromTop ? GuidelineKind::Horizontal : GuidelineKind::Vertical;
        const GuidelineKind other = fromTop ? GuidelineKind::Vertical : GuidelineKind::Horizontal;
        const int before = guidelines.GetCount(kind);
        const int otherBefore = guidelines.GetCount(other);
        test::SendMouse((fromTop ? Top() : Left()).GetSafeHwnd(), WM_LBUTTONDOWN,
                        fromTop ? Point{100, 10} : Point{10, 100}, MK_LBUTTON);
        ASSERT_NE(CTracker::GetCurrent(), nullptr);
        const Point in{200, 150};
        test::SendMouse(Pane(0, 0)->GetSafeHwnd(), WM_MOUSEMOVE, in, MK_LBUTTON);
        test::SendMouse(Pane(0, 0)->GetSafeHwnd(), WM_LBUTTONUP, in);
        ASSERT_EQ(guidelines.GetCount(kind), before + 1);
        EXPECT_EQ(guidelines.GetCount(other), otherBefore);
        // Where the button came up, on the grid.
        const Point logical = Pane(0, 0)->ClientToLogical(in);
        EXPECT_NEAR(guidelines.GetAt(kind, before), fromTop ? logical.y : logical.x, kUnitsPerInch / 8);
    }
}

TEST_F(RulerTest, ARightClickOpensTheRulersMenuOnEitherRulerAndSendsItsChoiceToTheMainWindow) {
    const auto choose = [&](CRuler& ruler, UINT command) {
        test::MenuChooser chooser{command};
        test::SendMouse(ruler.GetSafeHwnd(), WM_RBUTTONDOWN, {40, 12});
        test::PumpMessages();
        EXPECT_EQ(chooser.Chose(), command != 0) << command;
        return chooser.GetItems();
    };
    const std::vector<std::string> items = choose(Top(), kCentimetersCommand);
    ASSERT_EQ(items.size(), 10U);
    // Page setup, the two guidelines, then the guides and grid, then the units; separators between.
    EXPECT_EQ(items[3], "");
    EXPECT_EQ(items[7], "");
    for (const std::size_t i : {0U, 1U, 2U, 4U, 5U, 6U, 8U, 9U})
        EXPECT_NE(items[i], "") << i;
    // The rulers' own toggle reads as the Rulers command it stands for.
    EXPECT_EQ(items[6], LoadCommandTexts(32784).menuText);
    EXPECT_EQ(choose(Left(), kAddVerticalGuidelineCommand), items);
    // A menu closed without a choice sends nothing.
    choose(Left(), 0);
    EXPECT_EQ(mainWindow.commands, (std::vector<UINT>{kCentimetersCommand, kAddVerticalGuidelineCommand}));
}

}  // namespace
}  // namespace ledgrove
