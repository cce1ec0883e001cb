// The line as a diagram object: its life on a chart, its format, and its list of crossings.
#include "core/lines/line.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "core/document/grov_doc.h"
#include "core/lines/crossovers/hop_path.h"
#include "core/lines/legacy_sizes.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/lines/offpage/off_page_markers.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/geometry_memento.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/undo_manager.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {

// Keeps a line's picture, route and crossings in step as it is placed, reformatted, recalculated
// or undone. A change of points goes through OnPointsChanged, which drops the drawn path, asks for
// new crossings and passes on to OnPictureChanged; SetFormat goes to the picture alone. Both set
// m_needsRecalc, and Recalc later settles the off-page stubs first and the places on segments
// after them. A crossing is held by both lines, so a line that drops its own also has the other
// drop its entry.
class CLineGeometryMemento final : public CGeometryMemento {
public:
    explicit CLineGeometryMemento(const CLine& line)
        : CGeometryMemento(line.GetPosition()), route(line.m_route), offPageForced(line.m_offPageForced) {}

    [[nodiscard]] bool IsSame(const CGeometryMemento& other) const override {
        // A memento of another kind casts to null and so counts as different.
        const auto* const line = dynamic_cast<const CLineGeometryMemento*>(&other);
        return line && CGeometryMemento::IsSame(other) && line->route == route && line->offPageForced == offPageForced;
    }

    const CLine::Route route;
    /// A forced marker decides the route, which the line's next update would otherwise lay out for the other state.
    const bool offPageForced;
};

namespace {

bool HasCorners(RoutingStyle style) {
    return !IsCurved(style) && style != RoutingStyle::LightningBolt;
}

}  // namespace

CLine::CLine() : CDiagramObject(ObjectType::Line) {}

CLine::~CLine() {
    // The other lines' crossings point to this object and would dangle once it is gone.
    for (const CCrossover& crossing : m_crossings)
        crossing.other->RemoveCrossingsWith(*this);
}

// The answers on dependents, hand routing and rotation hang on the routing style, so they can
// change during the life of the line.
bool CLine::HasCapability(Capability capability) const {
    const RoutingStyle style = m_route.style;
    switch (capability) {
    case Capability::Linear:
    case Capability::HasFieldValues:
    case Capability::AcceptsConnections:
    case Capability::RecomputesAttachPoints:
    case Capability::Formattable:
        return true;
    case Capability::HasText:
    case Capability::HasLinks:
    case Capability::CanHaveLinks:
        return false;
    case Capability::DeletesDependents:
        return style != RoutingStyle::CauseAndEffect;
    case Capability::RoutedByHand:
        return style == RoutingStyle::RightAngleEdited || style == RoutingStyle::CurvedEdited ||
               style == RoutingStyle::OrgChartEdited;
    case Capability::Rotatable:
        return style == RoutingStyle::Direct || style == RoutingStyle::LightningBolt || style == RoutingStyle::Free;
    default:
        return CDiagramObject::HasCapability(capability);
    }
}

CChart* CLine::FindChart() const {
    if (GetChart())
        return GetChart();
    // Lets ConnectEnd and ReverseEnds reach the connections while the line is on no chart. The
    // result can still be null, and both test for that.
    const CGrovDoc* const document = GetActiveDocument();
    return document ? document->GetCurrentChart() : nullptr;
}

CLayer* CLine::GetLayer() const {
    return GetChart() && GetLayerIndex() != kNoLayer ? GetChart()->GetLayer(GetLayerIndex()) : nullptr;
}

void CLine::SetChart(CChart& chart, bool loading) {
    SetWalkMark(WalkMark::None);
    CDiagramObject::SetChart(chart, loading);
    m_needsRecalc = true;
    OnPictureChanged();
}

void CLine::RemoveFromChart(bool forGood) {
    LeaveOffPageList();
    FreeCrossings();
    // A flag left set would make a later RequestCrossings return before it tells the layer, and a
    // line put back on a chart would wait in vain for its crossings.
    SetFlag(ObjectFlag::CrossoversStale, false);
    CDiagramObject::RemoveFromChart(forGood);
}

// The crossings go while the points are still the old ones, so the areas repainted are those where
// the hops were drawn. EndUpdate asks again for the new points.
void CLine::BeginUpdate() {
    CDiagramObject::BeginUpdate();
    RequestCrossings();
}

void CLine::EndUpdate() {
    OnPointsChanged();
    CDiagramObject::EndUpdate();
}

void CLine::Recalc() {
    // Everything here depends on the chart, so a line that is on none keeps it for later.
    if (!m_needsRecalc || !GetChart())
        return;
    m_needsRecalc = false;
    // Has to precede TestOffPageState, so that the undo step holds the marking and the stubs from
    // before this calculation.
    RecordStubs();
    TestOffPageState();
    if (IsOffPageMarked() && IsReplaying() && GetOffPageBreak()) {
        // Undo and Redo give the stubs back as they were laid out among the objects and on the pages of their time,
        // which may not all be back yet.
        GetChart()->GetOffPageConnectors().AssignNumber(*this);
    } else if (IsOffPageMarked()) {
        BuildOffPageMarkers();
    } else if (m_route.offPage.hiddenSegment != 0) {
        // The line is no longer marked, but its points are still those of two stubs, so the whole
        // route has to be laid out again.
        UpdateRoute();
        Redraw();
    } else {
        LeaveOffPageList();
    }
    // Reads the drawn path, so it has to wait until the route is settled.
    RefreshSegmentAttachments();
    // An OnPointsChanged reached from the steps above sets the flag again; left set, it would have
    // the line calculated once more for its own changes.
    m_needsRecalc = false;
}

void CLine::RecordStubs() {
    // Stubs are laid out with the pages and the shapes of the moment, which may have changed since they were laid out:
    // the step that lays them out again keeps them as they were, whatever asked for the line to be calculated.
    const bool mayChange = m_offPageForced || IsOffPageMarked() || m_route.offPage.hiddenSegment != 0 ||
                           GetChart()->GetOffPageConnectors().IsEnabled();
    if (mayChange && !IsReplaying())
        GetChart()->GetUndoManager().Record<CObjectUndo>(*this);
}

std::unique_ptr<CGeometryMemento> CLine::SaveGeometry() const {
    return std::make_unique<CLineGeometryMemento>(*this);
}

void CLine::RestoreGeometry(const CGeometryMemento& memento) {
    const auto* const own = dynamic_cast<const CLineGeometryMemento*>(&memento);
    if (!own) {
        CDiagramObject::RestoreGeometry(memento);
        return;
    }
    m_route = own->route;
    m_offPageForced = own->offPageForced;
    // The flag set here brings on a Recalc, which during Undo or Redo keeps the restored stubs
    // instead of building new ones.
    OnPointsChanged();
}

void CLine::OnPointsChanged() {
    m_displayPoints.clear();
    m_needsRecalc = true;
    RequestCrossings();
    OnPictureChanged();
}

// Leaves m_displayPoints alone, since the format does not alter the path. What is reset here is
// made again on next use.
void CLine::OnPictureChanged() {
    m_symbol.Reset();
    m_markers.reset();
    m_drawBounds.reset();
    NoteBoundsChanged();
}

void CLine::SetFormat(const CLineExtra& format) {
    m_format = format;
    m_needsRecalc = true;
    OnPictureChanged();
}

void CLine::GetAttributes(CAttributeSet& attributes) const {
    m_format.GetAttributes(attributes);
    // Reports the forced marking only. A line can also be marked without force, and CopyFormat
    // does not hand that on.
    attributes.SetAttribute(Attribute::OffPage, m_offPageForced);
}

void CLine::SetAttributes(const CAttributeSet& attributes) {
    CLineExtra format = m_format;
    format.SetAttributes(attributes);
    // Without corners the old radius is put back, while the other attributes of the set still
    // apply.
    if (!HasCorners(m_route.style))
        format.cornerRadius = m_format.cornerRadius;
    SetFormat(format);

    if (const std::optional<std::int32_t> offPage = attributes.Find(Attribute::OffPage)) {
        m_offPageForced = *offPage != 0;
        m_route.offPage.marked = m_offPageForced;
        // hiddenSegment stays as it is: if the line is still unmarked at the next Recalc, a value
        // other than 0 there is what brings back the full route.
        if (!m_offPageForced)
            m_route.offPage.placedByUser = {};
        RequestCrossings();
    }
}

void CLine::CopyFormat(const CLine& other) {
    // The style comes first because SetAttributes judges the corner radius by it, and
    // SetStyleParams works only on a lightning bolt.
    SetRoutingStyle(other.GetRoutingStyle());
    CAttributeSet attributes;
    other.GetAttributes(attributes);
    SetAttributes(attributes);
    SetStyleParams(other.GetStyleParams());
}

void CLine::SetCrossoverStyle(CrossoverStyle style) {
    SetAttributes({{Attribute::CrossoverStyle, style}});
}

void CLine::SetCrossoverSize(int size) {
    SetAttributes({{Attribute::CrossoverSize, size}});
}

void CLine::SetCornerRadius(int radius) {
    SetAttributes({{Attribute::CornerRadius, radius}});
}

int CLine::ResolveArrowSize(int size) const {
    // The member hides the free function of the same name, so the call has to be qualified.
    return ledgrove::ResolveArrowSize(size, m_format.pen.width);
}

void CLine::AddCrossing(const CCrossover& crossing) {
    // Positions are too coarse for a long segment. Ids settle the last ties, so that the order has no history.
    const auto orderOf = [this](const CCrossover& at) {
        // Measured from the start of the segment: of two crossings with the same place, one 20
        // units along (400) comes before one 30 units along (900). Squares need the 64 bits.
        const std::int64_t along = DistanceSquared(GetSegmentEnds(at.place.segment).from, at.point);
        return std::tuple{at.place, along, at.other->GetId()};
    };
    m_crossings.insert(std::ranges::upper_bound(m_crossings, orderOf(crossing), {}, orderOf), crossing);
    MarkCrossoversDirty(crossing);
}

void CLine::FreeCrossings() {
    // The list is emptied before the loop, so code called from it finds no crossings here. When
    // two entries name the same line, the first call removes both over there and the second finds
    // nothing.
    for (const CCrossover& crossing : std::exchange(m_crossings, {})) {
        MarkCrossoversDirty(crossing);
        crossing.other->RemoveCrossingsWith(*this);
    }
}

void CLine::RemoveCrossingsWith(const CLine& other) {
    // Each entry is marked before it is erased, while its hop bounds can still be worked out. Only
    // this side is dropped; the caller sees to its own list.
    std::erase_if(m_crossings, [&](const CCrossover& crossing) {
        if (crossing.other == &other)
            MarkCrossoversDirty(crossing);
        return crossing.other == &other;
    });
}

void CLine::MarkCrossoversDirty(const CCrossover& crossing) {
    if (!ShowsCrossing(*this, crossing))
        return;
    OnPictureChanged();
    if (CChart* const chart = GetChart())
        chart->InvalidateRect(GetHopBounds(*this, crossing));
}

void CLine::RequestCrossings() {
    FreeCrossings();
    // The layer has been told already, so a repeated request only drops the crossings.
    if (HasFlag(ObjectFlag::CrossoversStale))
        return;
    // Without a layer the flag stays clear, so that a request made once the line has one still
    // gets through.
    if (CLayer* const layer = GetLayer()) {
        SetFlag(ObjectFlag::CrossoversStale);
        layer->NoteCrossingsStale(*this);
    }
}

}  // namespace ledgrove
