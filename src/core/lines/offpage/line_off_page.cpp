// How a line becomes an off-page connector, keeps its stubs at its ends, and ceases to be one.
#include "core/lines/line.h"

#include "core/lines/offpage/off_page_connectors.h"
#include "core/lines/offpage/off_page_markers.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"

namespace ledgrove {

// Decides whether a line is drawn whole or as two stubs with a hidden segment between them, and
// keeps that state in `m_route.offPage`. TestOffPageState sets the mark from the chart's option
// and the pages of the two ends. BuildOffPageMarkers takes a number from the chart's connectors,
// lays out the stubs and stores where they part. GetMarkers makes the marker pictures on first
// demand, once the line has both a valid break and a number.
void CLine::SetOffPageMarked(bool marked) {
    if (m_offPageForced || marked == IsOffPageMarked())
        return;
    Redraw();
    m_route.offPage.marked = marked;
    OnPointsChanged();
}

bool CLine::SpansPages() const {
    const CChart* const chart = FindChart();
    if (!chart || IsEmpty())
        return false;
    const CPageLayout& pages = chart->GetPageLayout();
    return pages.PageFromPoint(GetFirstPoint()) != pages.PageFromPoint(GetLastPoint());
}

std::optional<int> CLine::GetOffPageBreak() const {
    // There is a stub on either side of it.
    const int hidden = m_route.offPage.hiddenSegment;
    // Segments count from 1, and segment n joins points n - 1 and n. The first and the last cannot
    // be hidden: of three segments only 2 passes.
    if (IsOffPageMarked() && hidden > 1 && hidden < CountSegments(m_route.points))
        return hidden;
    return std::nullopt;
}

void CLine::SetOffPageBreak(int segment) {
    m_route.offPage.marked = true;
    m_route.offPage.hiddenSegment = ClampToWorld(segment);
    OnPointsChanged();
}

void CLine::SetEndPlacedByUser(LineEnd end) {
    m_route.offPage.placedByUser[static_cast<std::size_t>(end)] = true;
}

void CLine::SetOffPageNumber(std::optional<int> number) {
    m_offPageNumber = number;
    if (m_markers) {
        GetChart()->InvalidateRect(m_markers->GetBounds());
        OnPictureChanged();
    }
}

// The mark and the number stay. The line is only flagged for recalculation, so a caller that needs
// the new route must call Recalc next.
void CLine::ClearOffPageMarkers() {
    Redraw();
    m_needsRecalc = true;
    OnPictureChanged();
}

Rect CLine::GetEndMarkerBounds(LineEnd end) const {
    const OffPageMarkers* const markers = GetMarkers();
    return markers ? markers->GetSymbolBounds(end) : Rect{};
}

const OffPageMarkers* CLine::GetMarkers() const {
    if (const std::optional<int> hidden = GetOffPageBreak(); !m_markers && hidden && m_offPageNumber)
        m_markers = std::make_unique<OffPageMarkers>(*this, *hidden);
    return m_markers.get();
}

void CLine::TestOffPageState() {
    // A forced line is marked directly, because SetOffPageMarked returns early for it.
    if (m_offPageForced)
        m_route.offPage.marked = true;
    else if (!IsReplaying())
        SetOffPageMarked(GetChart()->GetOffPageConnectors().IsEnabled() && SpansPages());
}

bool CLine::IsReplaying() const {
    // Undo and Redo bring back the state that the line had with the pages of its time, and until the step is over the
    // pages may be those of another time: pages fitted to the drawing follow it only at the end.
    const CChart& chart = *GetChart();
    const CUndoTransaction* const edit = chart.GetOpenTransaction();
    return chart.GetUndoManager().IsBusy() || (edit && edit->IsReplay());
}

void CLine::BuildOffPageMarkers() {
    if (IsEmpty())
        return;
    if (!IsRightAngle(m_route.style))
        SetRoutingStyle(RoutingStyle::RightAngle);
    GetChart()->GetOffPageConnectors().AssignNumber(*this);

    const LineEnds ends = GetEnds();
    CPtsArray points = m_route.points;
    // Stubs placed by the user keep their shape and follow their ends. With a break at 3, points 0
    // to 2 move as the source end did, the others as the destination end did.
    if (const std::optional<int> hidden = GetOffPageBreak(); hidden && m_route.offPage.IsPlacedByUser()) {
        const Point sourceShift = ends.source.point - GetFirstPoint();
        const Point destinationShift = ends.destination.point - GetLastPoint();
        for (int index = 0; index < std::ssize(points); ++index)
            points[index] += index < *hidden ? sourceShift : destinationShift;
    } else {
        points = LayOutStub(*this, ends, LineEnd::Source);
        const CPtsArray destinationStub = LayOutStub(*this, ends, LineEnd::Destination);
        // Taken before the second stub is added: a source stub of three points hides segment 3,
        // from point 2 to point 3. The destination stub goes in backwards, so that the route
        // finishes at the destination.
        m_route.offPage.hiddenSegment = static_cast<int>(points.size());
        points.insert(points.end(), destinationStub.rbegin(), destinationStub.rend());
    }
    SetPoints(std::move(points));
    OnPictureChanged();
}

void CLine::LeaveOffPageList() {
    if (m_offPageNumber)
        GetChart()->GetOffPageConnectors().RemoveLine(*this);
}

}  // namespace ledgrove
