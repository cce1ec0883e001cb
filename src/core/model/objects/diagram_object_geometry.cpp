// What every kind of object does with its position: moving, hit testing and having itself repainted.
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/objects/geometry_memento.h"
#include "core/model/objects/group.h"
#include "core/model/undo/undo_manager.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/geometry/geometry.h"

namespace ledgrove {
namespace {

// Extra room around the draw bounds that Invalidate asks the chart to repaint; the handle margin
// comes on top of it for a selected object, whose handles can lie outside the drawing.
constexpr int kRepaintMargin = 8;
constexpr int kHandleMargin = 50;

}  // namespace

CPosition2D CDiagramObject::GetRawPosition() const {
    return GetPosition();
}

CPosition2D CDiagramObject::GetFramePosition() const {
    return GetPosition();
}

CPosition2D CDiagramObject::GetNormalizedPosition() const {
    return GetPosition().GetNormalized();
}

// Starts from a copy of the present position, so whatever SetNormalized leaves alone carries over,
// and hands the result to SetPosition so that a kind's own override still decides what happens.
void CDiagramObject::SetNormalizedPosition(const CPosition2D& normalized, PositionChange change) {
    CPosition2D position = GetPosition();
    position.SetNormalized(normalized);
    SetPosition(position, change);
}

void CDiagramObject::Offset(int dx, int dy) {
    CPosition2D position = GetPosition();
    position.Translate(dx, dy);
    SetPosition(position, PositionChange::Initial);
}

// The bounds are noted for every change, but only a Placement made in a chart queues the object;
// Initial and Adjust never do.
void CDiagramObject::NotifyPositionChanged(PositionChange change) {
    NoteBoundsChanged();
    // Undo and Redo restore the lanes as they were recorded; working them out again could give others.
    if (m_chart && change == PositionChange::Placement && !m_chart->GetUndoManager().IsBusy())
        m_chart->QueueAddedObject(*this);
}

void CDiagramObject::NoteBoundsChanged() {
    if (m_ownerList)
        m_ownerList->NoteBoundsChanged(*this);
}

Rect CDiagramObject::GetBounds() const {
    return GetPosition().GetRectBounds();
}

std::unique_ptr<CGeometryMemento> CDiagramObject::SaveGeometry() const {
    return std::make_unique<CGeometryMemento>(GetPosition());
}

// Restoring counts as a Placement, yet queues nothing while the undo manager is busy. Recalc comes
// last because it has to work from the restored position.
void CDiagramObject::RestoreGeometry(const CGeometryMemento& memento) {
    SetPosition(memento.GetPosition(), PositionChange::Placement);
    Recalc();
}

std::optional<CPolyGeometry> CDiagramObject::GetGeometry() const {
    return std::nullopt;
}

std::vector<Point> CDiagramObject::GetHandles() const {
    const auto handles = GetNormalizedPosition().GetHandles();
    return {handles.begin(), handles.end()};
}

// The parts are tested independently and add up, so one point can hit the body, the indicator and
// the text together. A hidden object gives an empty result.
HitResult CDiagramObject::HitTest(Point point) const {
    HitResult hit;
    if (HasCapability(Capability::Hidden))
        return hit;
    if (GetNormalizedPosition().HitTest(point))
        hit.AddBody();
    if (GetIndicatorRect().Contains(point) && HasCapability(Capability::HasFieldValues))
        hit.AddIndicator();
    if (HitTestTextArea(point))
        hit.AddText();
    return hit;
}

void CDiagramObject::DrawTrackingOutline(CDrawInfo& drawInfo, const CPosition2D& position) const {
    const auto corners = position.GetOutline();
    std::array<POINT, corners.size() + 1> outline;
    // One point more than there are corners: the last index wraps to corner 0, which closes the
    // outline, since Polyline does not join its ends.
    for (std::size_t i = 0; i < outline.size(); ++i)
        outline[i] = ToWin32(drawInfo.LPtoDP(corners[i % corners.size()]));
    ::Polyline(drawInfo.GetDC(), outline.data(), static_cast<int>(outline.size()));
}

void CDiagramObject::Invalidate() {
    if (!m_chart)
        return;
    // An unselected object is repainted 8 units beyond its draw bounds, a selected one 8 + 50 =
    // 58.
    m_chart->InvalidateRect(GetDrawBounds().Inflated(kRepaintMargin + (IsSelected() ? kHandleMargin : 0)));
    if (m_group)
        m_chart->InvalidateGroup(*m_group);
}

// The bounds are noted even without a chart, because the owning list depends on them; only the
// repaint needs the chart.
void CDiagramObject::Redraw() {
    NoteBoundsChanged();
    if (m_chart)
        Invalidate();
}

void CDiagramObject::InvalidateAndNotify() {
    Redraw();
    if (m_chart)
        FireOnChange(*this);
}

// Pairs with EndUpdate. The area is invalidated here, before the caller's changes, so that the old
// place is repainted too.
void CDiagramObject::BeginUpdate() {
    SetFlag(ObjectFlag::LayoutPending);
    Redraw();
}

// Recalc runs while LayoutPending is still set, and the flag is cleared before the new area is
// invalidated. The flag is no counter, so an inner EndUpdate also clears it for an outer pair.
void CDiagramObject::EndUpdate() {
    Recalc();
    SetFlag(ObjectFlag::LayoutPending, false);
    Redraw();
}

}  // namespace ledgrove
