// The grid of pages that a layout lays over the drawing.
#include "core/model/page/page_layout.h"

#include "core/model/chart/chart.h"
#include "core/model/page/header_footer.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

#include <algorithm>
#include <utility>

namespace ledgrove {

namespace {

/// Keeps the sums of coordinates far from overflowing.
constexpr std::int64_t kFarthest = 1 << 29;

int Limited(std::int64_t coordinate) {
    return static_cast<int>(std::clamp(coordinate, -kFarthest, kFarthest));
}

/// The pages along one axis, in drawing units.
struct PageAxis {
    /// The distance from one page to the next, before the bands are taken off.
    std::int64_t pitch = 1;
    /// How far a page reaches into the next.
    std::int64_t overlap = 0;
    /// The first page needs no room for the leading band, and the last of several none for the trailing one.
    std::int64_t leadingBand = 0;
    std::int64_t trailingBand = 0;

    std::int64_t FirstStep() const { return std::max<std::int64_t>(pitch - trailingBand, 1); }
    std::int64_t Step() const { return std::max<std::int64_t>(pitch - trailingBand - leadingBand, 1); }

    int Start(int page) const { return page <= 0 ? 0 : Limited(FirstStep() + (page - 1) * Step()); }

    int End(int page, int pageCount) const {
        const std::int64_t length = page == 0 ? FirstStep() : Step() + (page == pageCount - 1 ? trailingBand : 0);
        return Limited(Start(page) + length + overlap);
    }

    /// The fewest pages that reach the extent.
    int CountFor(int extent) const {
        if (extent <= End(0, 1)) {
            return 1;
        }
        const std::int64_t rest = extent - FirstStep() - trailingBand - overlap;
        const std::int64_t count = 1 + std::max<std::int64_t>((rest + Step() - 1) / Step(), 1);
        return static_cast<int>(std::min<std::int64_t>(count, PageSetup::kMostPages));
    }

    int PageAt(int coordinate) const {
        if (coordinate < FirstStep()) {
            return coordinate < 0 ? -1 : 0;
        }
        return static_cast<int>(std::min<std::int64_t>(1 + (coordinate - FirstStep()) / Step(), PageSetup::kMostPages));
    }
};

struct PageGrid {
    PageAxis across;
    PageAxis down;

    PageGrid(const CPageLayout& layout, double scale) {
        const PageSetup& setup = layout.GetSetup();
        const auto toDrawing = [&](double length) { return static_cast<std::int64_t>(length / scale); };
        const Margins bands = layout.GetPageBands();
        const Size printable = layout.GetPrintableSize();
        const std::int64_t overlap = setup.overlapPages ? toDrawing(setup.overlapWidth) : 0;
        // The bands at the top and bottom are lengths on paper. They are taken off overlapping pages too: the page
        // shows what the body between them has room for, or the drawing would print squashed.
        const std::int64_t rowBands = toDrawing(double{0} + bands.top + bands.bottom);
        across = {toDrawing(printable.cx) - overlap, overlap, bands.left, bands.right};
        down = {toDrawing(printable.cy) - overlap - rowBands, overlap};
    }

    explicit PageGrid(const CPageLayout& layout) : PageGrid{layout, layout.GetSetup().scale} {}

    Size GetSize(const PageSetup& setup) const {
        return {across.End(setup.pagesAcross - 1, setup.pagesAcross), down.End(setup.pagesDown - 1, setup.pagesDown)};
    }
};

COLORREF GetPageBreakColor() {
    constexpr int kDark = 128;
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF button = GetSysColor(COLOR_BTNFACE);
    const bool bothDark =
        GetRValue(window) + GetGValue(window) + GetBValue(window) < kDark && 3 * GetRValue(button) < kDark;
    return bothDark ? GetSysColor(COLOR_BTNTEXT) : button;
}

/// Where the lines between and after the pages of one axis lie, within a range.
std::vector<int> GetPageBreaks(const PageAxis& axis, int pageCount, int from, int to) {
    std::vector<int> breaks;
    for (int page = 1; page <= pageCount; ++page) {
        if (axis.overlap > 0 && page < pageCount) {
            breaks.push_back(axis.Start(page));
        }
        breaks.push_back(Limited(axis.Start(page) + axis.overlap));
    }
    std::erase_if(breaks, [&](int at) { return at < from || at > to; });
    return breaks;
}

}  // namespace

int CPageRef::GetPageIndex() const {
    const PageSetup& setup = layout->GetSetup();
    return setup.pageOrder == PageOrder::DownThenAcross ? column * setup.pagesDown + row
                                                        : row * setup.pagesAcross + column;
}

Rect CPageRef::GetPageRect() const {
    const PageGrid grid{*layout};
    const PageSetup& setup = layout->GetSetup();
    return {grid.across.Start(column), grid.down.Start(row), grid.across.End(column, setup.pagesAcross),
            grid.down.End(row, setup.pagesDown)};
}

CPageRef CPageLayout::GetPageRef(int pageIndex) const {
    if (m_setup.pageOrder == PageOrder::AcrossThenDown) {
        return {this, pageIndex % m_setup.pagesAcross, pageIndex / m_setup.pagesAcross};
    }
    return {this, pageIndex / m_setup.pagesDown, pageIndex % m_setup.pagesDown};
}

CPageRef CPageLayout::PageFromPoint(Point point) const {
    const PageGrid grid{*this};
    // Where two pages show the point, the one that a grid without overlap would give is preferred.
    const auto pageAt = [](const PageAxis& axis, int coordinate, int pageCount) {
        const int page = axis.PageAt(coordinate);
        const bool onPrevious = page > 0 && coordinate <= axis.End(page - 1, pageCount);
        return onPrevious && coordinate - axis.leadingBand < page * (axis.Step() + axis.overlap) ? page - 1 : page;
    };
    return {this, pageAt(grid.across, point.x, m_setup.pagesAcross), pageAt(grid.down, point.y, m_setup.pagesDown)};
}

Rect CPageLayout::GetDrawingArea() const {
    const Size size = PageGrid{*this}.GetSize(m_setup);
    return {0, 0, size.cx, size.cy};
}

Margins CPageLayout::GetPageBands() const {
    Margins bands = m_bandSource ? m_bandSource->GetPageBands() : Margins{};
    const Margins texts = m_headerFooter->GetPageBands();
    bands.top += texts.top;
    bands.bottom += texts.bottom;
    return bands;
}

bool CPageLayout::FitToExtent(Size extent) {
    const PageSetup before = m_setup;
    const PageGrid grid{*this};
    if (m_setup.scaleMode == PageScaleMode::FixedScale) {
        m_setup.pagesAcross = grid.across.CountFor(extent.cx);
        m_setup.pagesDown = grid.down.CountFor(extent.cy);
    } else if (extent.cx <= 0 || extent.cy <= 0) {
        m_setup.scale = 1.0;
    } else if (grid.GetSize(m_setup) != extent) {
        const Size unscaled = PageGrid{*this, 1.0}.GetSize(m_setup);
        const double scale = std::min(1.0 * unscaled.cx / extent.cx, 1.0 * unscaled.cy / extent.cy);
        m_setup.scale = std::clamp(scale, PageSetup::kSmallestScale, PageSetup::kLargestScale);
    }
    return m_setup != before;
}

bool CPageLayout::UpdateFromOwner() {
    const std::optional<Size> extent = m_chart ? m_chart->GetExtent(true) : m_component->GetPrintExtent();
    return extent && FitToExtent(*extent);
}

void CPageLayout::DrawPageBreaks(CDrawInfo& info) const {
    const PageGrid grid{*this};
    const Size size = grid.GetSize(m_setup);
    const Rect clip = info.GetClipRect().value_or(Rect{0, 0, size.cx, size.cy});
    const Rect span{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, size.cx),
                    std::min(clip.bottom, size.cy)};
    if (span.left > span.right || span.top > span.bottom) {
        return;
    }
    const ScopedSelect pen{info.GetDC(), info.GetPen(GetPageBreakColor(), 1)};
    for (const int y : GetPageBreaks(grid.down, m_setup.pagesDown, clip.top, clip.bottom)) {
        info.MoveTo({span.left, y});
        info.LineTo({span.right, y});
    }
    for (const int x : GetPageBreaks(grid.across, m_setup.pagesAcross, clip.left, clip.right)) {
        info.MoveTo({x, span.top});
        info.LineTo({x, span.bottom});
    }
}

}  // namespace ledgrove
