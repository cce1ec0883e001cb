// Draws a line, and tells which area that touches.
#include "core/lines/line.h"

#include <algorithm>

#include "core/lines/crossovers/hop_path.h"
#include "core/lines/drawing/effect_drawing.h"
#include "core/lines/drawing/junction_dots.h"
#include "core/lines/drawing/path_symbol.h"
#include "core/lines/offpage/off_page_markers.h"
#include "core/model/chart/chart.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/effects/arrow.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Draws a line from a symbol built of its path, and keeps the area that this touches for
// repainting. The symbol and the area are both made on first use and then kept, so whatever
// changes the route, format, crossings or markers has to drop them, or the line is drawn and
// repainted as it was before. Drawing brings the line up to date first, while invalidating uses
// the route as it stands.
constexpr int kBoundsMargin = 20;
/// Room for the handles of a selected line, and for junction dots.
constexpr int kHandleMargin = 58;

/// Worked out without the symbol, which a line that is routed several times in one edit would build in vain.
Rect GetThinLineBounds(const CLine& line) {
    const CLineBundle& pen = line.GetFormat().pen;
    // Grows by the whole pen width, though half lies on each side of the path. A negative width
    // counts as zero.
    Rect bounds = GetBoundingBox(line.GetPolyline()).Inflated(std::max(pen.width, 0));
    for (const ArrowEnd end : {ArrowEnd::Source, ArrowEnd::Dest}) {
        if ((end == ArrowEnd::Source ? pen.source : pen.dest).style != kNoArrow)
            bounds = bounds.Hull(CArrow{pen, end, line.GetPolyline()}.GetBoundingBox());
    }
    for (const CCrossover& crossing : line.GetCrossings()) {
        if (ShowsCrossing(line, crossing))
            bounds = bounds.Hull(GetHopBounds(line, crossing));
    }
    return bounds;
}

}  // namespace

CSymbol* CLine::GetPathSymbol() const {
    if (!m_symbol)
        m_symbol = BuildPathSymbol(*this);
    return m_symbol.Get();
}

void CLine::Draw(CDrawInfo& info) {
    Recalc();
    // The reference is held for the whole call, so the symbol outlives a reset of `m_symbol` by
    // one of the hooks.
    const Ref<CSymbol> symbol = GetPathSymbol();
    // Returns before the first hook, so that `BeforeLine` and `AfterLine` come in pairs.
    if (!symbol)
        return;
    info.NotifyHook(DrawPhase::BeforeLine, *this);
    DrawWithEffects(*symbol, IsFatLine() ? m_format.effects : CShapeEffects{}, info);
    if (const OffPageMarkers* const markers = GetMarkers())
        markers->Draw(info);
    DrawJunctionDots(info, *this);
    info.NotifyHook(DrawPhase::AfterLine, *this);
}

void CLine::DrawTrackingOutline(CDrawInfo& info, const CPosition2D& position) const {
    if (IsEmpty())
        return;
    CPtsArray points = m_route.points;
    // Moves a copy of the route from its own bounding box to the position, so dragging leaves the
    // line itself untouched.
    position.MapPoints(GetBoundingBox(points), points);
    std::vector<POINT> device;
    for (const Point point : points)
        device.push_back(ToWin32(info.LPtoDP(point)));
    // The points of a curve are Bézier control points, and `PolyBezier` needs a start point and
    // three more for each piece.
    if (IsCurved(m_route.style))
        PolyBezier(info.GetDC(), device.data(), static_cast<DWORD>(device.size()));
    else
        Polyline(info.GetDC(), device.data(), static_cast<int>(device.size()));
}

Rect CLine::GetDrawBounds() const {
    if (m_route.points.empty())
        return {};
    if (!m_drawBounds) {
        Rect bounds = GetThinLineBounds(*this);
        // Only fat lines and lines with segment arrows pay for the symbol here, as the thin bounds
        // leave out what these add.
        if (const CSymbol* const symbol = IsFatLine() || m_format.segmentArrows ? GetPathSymbol() : nullptr)
            bounds = bounds.Hull(GetBoundsWithEffects(*symbol, IsFatLine() ? m_format.effects : CShapeEffects{}));
        if (const OffPageMarkers* const markers = GetMarkers())
            bounds = bounds.Hull(markers->GetBounds());
        m_drawBounds = bounds.Inflated(kBoundsMargin);
    }
    return *m_drawBounds;
}

// Handles and junction dots are not part of the draw bounds, so their room is added here, outside
// the kept area, and selecting a line does not make that area stale.
void CLine::Invalidate() {
    CChart* const chart = GetChart();
    if (!chart || m_route.points.empty())
        return;
    Rect area = GetDrawBounds();
    // The handles of a curve lie at its control points.
    if (IsSelected() || chart->GetSettings().ShowsNodes())
        area = area.Hull(GetBounds().Inflated(kHandleMargin));
    chart->InvalidateRect(area);
}

}  // namespace ledgrove
