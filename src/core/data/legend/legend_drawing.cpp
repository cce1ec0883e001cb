// Measures and paints a legend.
#include <algorithm>
#include <cmath>

#include "core/data/legend/legend.h"
#include "core/model/chart/chart.h"
#include "core/model/styles/font_style.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/fonts/font_table.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

// Lays the legend out as a title, an empty line and one line for each row, and paints it the same
// way. LayOut does the measuring for two uses: on a screen context at fixed scale for the size
// that the legend keeps, and on the actual target for placing the text in Draw. WriteTexts has to
// step through the lines just as LayOut counts them, or the text leaves the frame. Both work
// through CLegendTextScope, which holds the font and colours in the context as long as it lives.
constexpr int kMargin = kUnitsPerInch / 10;

/// The title's line and an empty one.
constexpr int kHeadLines = 2;

HFONT GetScaledFont(CDrawInfo& info, const CFontStyle& style, const CChart* chart) {
    const int pointsPerInch = chart ? chart->GetFontTable().GetPointsPerInch() : kDefaultPointsPerInch;
    LOGFONTA font = style.GetTextFormat().GetLogFont(pointsPerInch);
    font.lfHeight = info.Scale(font.lfHeight);
    // The lines are laid out level, so any rotation in the style is dropped.
    font.lfEscapement = font.lfOrientation = 0;
    return info.GetFont(font);
}

/// Sets a context up for the legend's text style, and measures and writes in logical units.
class CLegendTextScope {
public:
    // Members are initialised in the order of their declaration, so m_font has to stay declared
    // before m_selected, which selects it.
    CLegendTextScope(CDrawInfo& info, const CFontStyle& style, const CChart* chart)
        : m_info{info},
          m_font{GetScaledFont(info, style, chart)},
          m_selected{info.GetDC(), m_font},
          m_color{info.GetDC(), info.ResolveColor(style.color)},
          m_background{info.GetDC(), info.ResolveColor(kWindowColor)},
          m_mode{info.GetDC(), style.opaque == OnOff::On ? OPAQUE : TRANSPARENT} {}

    Size Measure(std::string_view text) const {
        SIZE extent{};
        if (!GetTextExtentPoint32A(m_info.GetDC(), text.data(), static_cast<int>(text.size()), &extent)) {
            // An old-style metafile answers no questions.
            const MemoryDC screen;
            const ScopedSelect selected{screen, m_font};
            GetTextExtentPoint32A(screen, text.data(), static_cast<int>(text.size()), &extent);
        }
        // Turns device units back into logical ones and cuts off the fraction: an extent of 101 at
        // a scaling of 2 gives 50.
        const PointF scaling = m_info.GetScaling();
        return {RoundToCoordinate(std::trunc(extent.cx / scaling.x)),
                RoundToCoordinate(std::trunc(extent.cy / scaling.y))};
    }

    /// `alignment` says which point of the text's top edge lies at `anchor`.
    void Write(std::string_view text, Point anchor, UINT alignment) const {
        const ScopedTextAlign aligned{m_info.GetDC(), TA_TOP | alignment};
        const Point device = m_info.LPtoDP(anchor);
        TextOutA(m_info.GetDC(), device.x, device.y, text.data(), static_cast<int>(text.size()));
    }

private:
    CDrawInfo& m_info;
    HFONT m_font;
    ScopedSelect m_selected;
    ScopedTextColor m_color;
    ScopedBkColor m_background;
    ScopedBkMode m_mode;
};

struct LegendLayout {
    Size size;
    int lineHeight = 0;
    int blockWidth = 0;  ///< The widest name and the widest total.
};

// Every line is as high as the title. Three rows make 2 + 3 = 5 lines; no rows make 3, the last
// for the notice that there are no fields. The margin is added on both sides, and the sums are
// made in 64 bits and then saturated.
LegendLayout LayOut(const CLegendTextScope& text, const std::vector<LegendRow>& rows) {
    const Size title = text.Measure(LoadResString(IDS_LEGEND_TITLE));
    int widestName = 0;
    int widestTotal = 0;
    for (const LegendRow& row : rows) {
        // WriteTexts writes the colon without the blank, so the blank measured here is the least
        // gap between a name and its total.
        widestName = std::max(widestName, text.Measure(row.name + ": ").cx);
        widestTotal = std::max(widestTotal, text.Measure(row.total).cx);
    }
    // The widest name and the widest total may be in different rows; adding them keeps the two
    // columns apart in every row.
    const int blockWidth = SaturatedSum(widestName, widestTotal);
    // Without rows, the widths of the title and the notice are added, not compared: 400 and 600
    // give 1000.
    const std::int64_t width = rows.empty()
                                   ? std::int64_t{title.cx} + text.Measure(LoadResString(IDS_LEGEND_NO_FIELDS)).cx
                                   : std::max(title.cx, blockWidth);
    const std::int64_t lines = kHeadLines + std::max<std::int64_t>(std::ssize(rows), 1);
    return {{Saturate(width + 2 * kMargin), Saturate(lines * title.cy + 2 * kMargin)}, title.cy, blockWidth};
}

LegendLayout LayOutOnScreen(const CFontStyle& style, const CChart* chart, const std::vector<LegendRow>& rows) {
    const MemoryDC screen;
    CDrawInfo info{screen};
    // One logical inch maps to one inch of screen pixels, so no window's zoom enters the result.
    info.SetLogicalRect({0, 0, kUnitsPerInch, kUnitsPerInch});
    info.SetOutputRect({0, 0, CDrawInfo::ScreenLogPixelsX(), CDrawInfo::ScreenLogPixelsY()});
    return LayOut({info, style, chart}, rows);
}

void WriteTexts(const CLegendTextScope& text, const std::vector<LegendRow>& rows, const LegendLayout& layout,
                const Rect& inner) {
    Point middle{inner.Center().x, inner.top};
    const Point nextLine{0, layout.lineHeight};
    text.Write(LoadResString(IDS_LEGEND_TITLE), middle, TA_CENTER);
    // Skips the title and the empty line, the same two that kHeadLines counts.
    middle += nextLine + nextLine;
    if (rows.empty())
        text.Write(LoadResString(IDS_LEGEND_NO_FIELDS), middle, TA_CENTER);
    for (const LegendRow& row : rows) {
        // The block is centred as a whole: 420 wide around 1000, names start at 790 and totals end
        // at 1210.
        const Point left = middle - Point{layout.blockWidth / 2, 0};
        text.Write(row.name + ':', left, TA_LEFT);
        text.Write(row.total, left + Point{layout.blockWidth, 0}, TA_RIGHT);
        middle += nextLine;
    }
}

}  // namespace

Size CLegend::MeasureText() const {
    return LayOutOnScreen(GetFontStyle(), GetChart(), GetRows()).size;
}

Size CLegend::CalcSize(CDrawInfo& /*drawInfo*/) const {
    return MeasureText();
}

void CLegend::FitToText() {
    const Size size = MeasureText();
    // Leaves before anything is recorded, so an edit that keeps the size adds nothing to the undo
    // step.
    if (size == Size{m_position.width, m_position.height})
        return;
    // Recorded ahead of Resize, while the legend still has its old size.
    if (CChart* const chart = GetChart())
        chart->GetUndoManager().Record<CObjectUndo>(*this);
    Resize(size);
}

void CLegend::Resize(Size size) {
    // The first redraw is for the old area and the last for the new one, so the size must change
    // between them.
    Redraw();
    m_position.width = size.cx;
    m_position.height = size.cy;
    NoteBoundsChanged();
    Redraw();
}

void CLegend::Draw(CDrawInfo& drawInfo) {
    const std::vector<LegendRow> rows = GetRows();
    const CLegendTextScope text{drawInfo, GetFontStyle(), GetChart()};
    const LegendLayout layout = LayOut(text, rows);
    // The frame goes first, so the text lies over it. It takes the stored size, while the layout
    // comes from this target.
    m_frame->Draw(drawInfo, {.position = m_position});
    WriteTexts(text, rows, layout, m_position.GetRect().Inflated(-kMargin));
}

}  // namespace ledgrove
