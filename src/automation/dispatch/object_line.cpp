// The line facet.
#include "automation/dispatch/object_line.h"

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "automation/dispatch/object.h"
#include "automation/dispatch/points.h"
#include "core/lines/commands/connectors.h"
#include "core/lines/legacy_sizes.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/events/connector_events.h"
#include "core/model/objects/text_block.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/transactions.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "resources/editing_ids.h"
#include "resources/lines_ids.h"

namespace ledgrove {
namespace {

/// The routing styles of the values 0 to 4.
constexpr RoutingStyle kRoutings[] = {RoutingStyle::Direct, RoutingStyle::RightAngle, RoutingStyle::Curved,
                                      RoutingStyle::OrgChart, RoutingStyle::CauseAndEffect};

// Sides are numbered one above directions: 2, the bottom, becomes side 3. A number outside 0 to 3,
// such as -1 or 7, leaves the side open as Side::Any.
Side SideOfDirection(std::int32_t value) {
    return value >= 0 && value <= 3 ? static_cast<Side>(value + 1) : Side::Any;
}

// The inverse of SideOfDirection for sides 1 to 4. Side::Any has no direction of its own and reads
// as 0, so a 0 can mean the top or an open side.
std::int16_t DirectionOfSide(Side side) {
    const auto value = static_cast<std::int32_t>(side);
    return static_cast<std::int16_t>(value >= 1 && value <= 4 ? value - 1 : 0);
}

// Takes null as "no", so callers can pass the result of a lookup straight in.
bool IsEndTarget(const CDiagramObject* object) {
    return object && (object->IsKindOf(ObjectType::Shape) || object->IsKindOf(ObjectType::Line));
}

// The colour getters resolve on reading while the setters store the number as given, so a colour
// may read back different from what was set.
std::int32_t ResolvedColor(std::int32_t color) {
    return static_cast<std::int32_t>(ResolveSpecialColor(static_cast<COLORREF>(color), true));
}

/// The line's format changes as one step of its own.
template <class Change>
void FormatLine(CLine& line, Change change) {
    // The chart is dereferenced here, so the line must be on one; CAutoLine::GetLine guarantees
    // that. When the transaction cannot begin, the change is dropped without a word to the caller.
    CObjectTransaction edit{*line.GetChart(), IDS_UNDO_FORMAT_LINE, CObjectSet{line}, Record::Format};
    if (!edit.Begin())
        return;
    change(line);
    edit.End();
}

}  // namespace

const DispatchTable& CAutoLine::ClassDispatchTable() {
    return dispatch_tables::IAutoLine<CAutoLine>();
}

// The gate for the members below: the line is looked up on each call instead of being kept, and
// one that is on no chart counts as absent. Callers rely on this when they dereference GetChart()
// without a test.
CLine* CAutoLine::GetLine() const {
    CDiagramObject* object = GetObjectOfKind(ObjectType::Line);
    return object && object->GetChart() ? object->AsLine() : nullptr;
}

// The value in missing stands in for an absent line, not for an attribute that the line has left
// unset.
std::int32_t CAutoLine::GetAttribute(Attribute attribute, std::int32_t missing) const {
    const CLine* line = GetLine();
    return line ? line->GetAttributeValue(attribute) : missing;
}

void CAutoLine::SetAttribute(Attribute attribute, std::int32_t value) {
    CLine* line = GetLine();
    if (!line)
        return;
    // UndoMode::None, because the transaction opened by FormatLine already records the change.
    FormatLine(*line, [&](CLine& changed) { changed.SetAttributeValue(attribute, value, UndoMode::None); });
}

std::int32_t CAutoLine::GetColor() const {
    return ResolvedColor(GetAttribute(Attribute::LineColor, 0));
}

void CAutoLine::SetColor(std::int32_t value) {
    CLine* line = GetLine();
    if (!line)
        return;
    // Stem and both arrowheads change in one transaction, so a single Undo brings back all three
    // colours.
    FormatLine(*line, [&](CLine& changed) {
        changed.SetAttributes(
            {{Attribute::LineColor, value}, {Attribute::SourceArrowColor, value}, {Attribute::DestArrowColor, value}});
    });
}

std::int32_t CAutoLine::GetDestArrowColor() const {
    return ResolvedColor(GetAttribute(Attribute::DestArrowColor, 0));
}

void CAutoLine::SetDestArrowColor(std::int32_t value) {
    SetAttribute(Attribute::DestArrowColor, value);
}

std::int16_t CAutoLine::GetDestArrowSize() const {
    return static_cast<std::int16_t>(GetAttribute(Attribute::DestArrowSize, 1));
}

// A size outside 1 to 5 is ignored, not clamped: setting 6 keeps the old size.
void CAutoLine::SetDestArrowSize(std::int16_t value) {
    if (value >= 1 && value <= 5)
        SetAttribute(Attribute::DestArrowSize, value);
}

std::int16_t CAutoLine::GetDestArrowStyle() const {
    return static_cast<std::int16_t>(GetAttribute(Attribute::DestArrowStyle, 0));
}

void CAutoLine::SetDestArrowStyle(std::int16_t value) {
    if (value >= 0 && value <= kLastArrowStyle)
        SetAttribute(Attribute::DestArrowStyle, value);
}

// An end that is free, or joined to some other kind of object, gives an empty wrapper instead of
// null, so a script still gets an object to ask.
ComPtr<IDispatch> CAutoLine::GetEnd(bool source) const {
    const CLine* line = GetLine();
    CDiagramObject* end = line ? line->GetConnectedObject(source ? LineEnd::Source : LineEnd::Destination) : nullptr;
    return IsEndTarget(end) ? CAutoObject::GetObjectDispatch(end) : CAutoObject::NewEmpty();
}

ComPtr<IDispatch> CAutoLine::GetDestination() const {
    return GetEnd(false);
}

// The kind is tested here because Reconnect does not test it; anything but a shape or a line
// leaves the end where it is. The missing direction lets the end join on any side.
void CAutoLine::SetDestination(IDispatch* value) {
    if (IsEndTarget(AutoObjectFromDispatch(value)))
        Reconnect(false, value, dispatch::MissingArgument());
}

ComPtr<IDispatch> CAutoLine::GetSource() const {
    return GetEnd(true);
}

void CAutoLine::SetSource(IDispatch* value) {
    if (IsEndTarget(AutoObjectFromDispatch(value)))
        Reconnect(true, value, dispatch::MissingArgument());
}

std::int16_t CAutoLine::GetDirection(bool source) const {
    const CLine* line = GetLine();
    return line ? DirectionOfSide(line->GetEndSide(source ? LineEnd::Source : LineEnd::Destination)) : 0;
}

// A direction is changed by connecting the end again to the object it already has, so a free end
// keeps its side. It goes through Reconnect and therefore fires the same end-change events when
// that succeeds.
void CAutoLine::SetDirection(bool source, std::int16_t value) {
    const CLine* line = GetLine();
    CDiagramObject* end = line ? line->GetConnectedObject(source ? LineEnd::Source : LineEnd::Destination) : nullptr;
    if (!IsEndTarget(end))
        return;
    // Held in a local so that the raw pointer passed to Reconnect stays valid during the call.
    const ComPtr<IDispatch> wrapper = CAutoObject::GetObjectDispatch(end);
    Reconnect(source, wrapper.Get(), Variant::FromShort(value));
}

std::int16_t CAutoLine::GetDestinationDirection() const {
    return GetDirection(false);
}

void CAutoLine::SetDestinationDirection(std::int16_t value) {
    SetDirection(false, value);
}

std::int16_t CAutoLine::GetSourceDirection() const {
    return GetDirection(true);
}

void CAutoLine::SetSourceDirection(std::int16_t value) {
    SetDirection(true, value);
}

std::int32_t CAutoLine::GetSourceArrowColor() const {
    return ResolvedColor(GetAttribute(Attribute::SourceArrowColor, 0));
}

void CAutoLine::SetSourceArrowColor(std::int32_t value) {
    SetAttribute(Attribute::SourceArrowColor, value);
}

std::int16_t CAutoLine::GetSourceArrowStyle() const {
    return static_cast<std::int16_t>(GetAttribute(Attribute::SourceArrowStyle, 0));
}

void CAutoLine::SetSourceArrowStyle(std::int16_t value) {
    if (value >= 0 && value <= kLastArrowStyle)
        SetAttribute(Attribute::SourceArrowStyle, value);
}

std::int16_t CAutoLine::GetSourceArrowSize() const {
    return static_cast<std::int16_t>(GetAttribute(Attribute::SourceArrowSize, 1));
}

void CAutoLine::SetSourceArrowSize(std::int16_t value) {
    if (value >= 1 && value <= 5)
        SetAttribute(Attribute::SourceArrowSize, value);
}

std::int32_t CAutoLine::GetStemColor() const {
    return GetColor();
}

// Sets the line colour without the arrowheads, unlike SetColor, though both getters read the same
// attribute.
void CAutoLine::SetStemColor(std::int32_t value) {
    SetAttribute(Attribute::LineColor, value);
}

std::int16_t CAutoLine::GetStemStyle() const {
    if (!GetLine())
        return 1;
    return BorderStyleOf(GetAttribute(Attribute::LineStyle, 0));
}

// Style 0 is stored as LineStyle::None and 1 to 5 as one less: 3 is stored as line style 2. Other
// values are ignored.
void CAutoLine::SetStemStyle(std::int16_t value) {
    if (value >= 0 && value <= 5)
        SetAttribute(Attribute::LineStyle, value == 0 ? static_cast<std::int32_t>(LineStyle::None) : value - 1);
}

std::int16_t CAutoLine::GetStemWidth() const {
    return GetLine() ? static_cast<std::int16_t>(StemWidthToIndex(GetAttribute(Attribute::LineWidth, 0))) : 1;
}

// The index is turned into a width before it is stored, and GetStemWidth turns it back; the
// attribute itself does not hold the index.
void CAutoLine::SetStemWidth(std::int16_t value) {
    if (value >= 1 && value <= 5)
        SetAttribute(Attribute::LineWidth, StemWidthFromIndex(value));
}

// The position in kRoutings is the number scripts see. A style that is not in the table reads as
// 0, the same as a direct line.
std::int16_t CAutoLine::GetRouting() const {
    const CLine* line = GetLine();
    if (!line)
        return 0;
    for (std::size_t i = 0; i < std::size(kRoutings); ++i) {
        if (kRoutings[i] == line->GetRoutingStyle())
            return static_cast<std::int16_t>(i);
    }
    return 0;
}

void CAutoLine::SetRouting(std::int16_t value) {
    CLine* line = GetLine();
    // The value indexes kRoutings below, so this range must follow the table when entries are
    // added or removed.
    if (!line || value < 0 || value > 4)
        return;
    CObjectTransaction edit{*line->GetChart(), IDS_UNDO_RESHAPE_CONNECTOR, CObjectSet{*line}, Record::Geometry};
    if (!edit.Begin())
        return;
    const RoutingStyle style = kRoutings[value];
    // Detached before the style and route are set, so that the new route is worked out without the
    // old hosts.
    if (style == RoutingStyle::CauseAndEffect)
        line->DetachFromHosts();
    line->SetRoutingStyle(style);
    // Must follow the style change, and stays inside the transaction so that Undo covers the new
    // route too.
    line->UpdateRoute();
    edit.End();
}

std::int16_t CAutoLine::GetCrossoverSize() const {
    const CLine* line = GetLine();
    return line ? static_cast<std::int16_t>(line->GetFormat().crossoverSize) : 0;
}

void CAutoLine::SetCrossoverSize(std::int16_t value) {
    CLine* line = GetLine();
    if (!line || value < 0 || value > 2)
        return;
    FormatLine(*line, [&](CLine& changed) { changed.SetCrossoverSize(value); });
}

std::int16_t CAutoLine::GetCrossoverStyle() const {
    const CLine* line = GetLine();
    return line ? static_cast<std::int16_t>(line->GetFormat().crossoverStyle) : 0;
}

void CAutoLine::SetCrossoverStyle(std::int16_t value) {
    CLine* line = GetLine();
    if (!line || value < 0 || value > 2)
        return;
    FormatLine(*line, [&](CLine& changed) { changed.SetCrossoverStyle(static_cast<CrossoverStyle>(value)); });
}

// Needs a text block that has a text area and lies on the line's own chart; otherwise nothing is
// changed and the answer is false.
bool CAutoLine::AttachText(IDispatch* text, const VARIANT& position) {
    CLine* line = GetLine();
    CDiagramObject* object = AutoObjectFromDispatch(text);
    CTextBlock* block = object ? object->AsTextBlock() : nullptr;
    if (!line || !block || !block->HasTextArea(0) || block->GetChart() != line->GetChart())
        return false;
    std::int32_t place = AutoVariantToShort(position, kTextAtSource);
    // Positions below kTextAtDestination are taken as the source end, while positive segment
    // numbers pass through untouched.
    if (place < kTextAtDestination)
        place = kTextAtSource;
    // The block's layout changes along with the line, so both go into the undo record.
    CObjectSet changed{*line};
    changed.AddUnique(*block);
    CObjectTransaction edit{*line->GetChart(), IDS_UNDO_RESHAPE_CONNECTOR, changed, Record::Geometry};
    if (!edit.Begin())
        return false;
    CRichText& area = *block->GetTextArea(0);
    // SetLayout takes flags, width and height together; the present sizes are handed back so that
    // just the Opaque flag is added.
    area.SetLayout(area.GetFlags() | TextFlag::Opaque, area.GetBoxWidth(), area.GetHeight());
    const bool attached = line->AttachText(*block, place);
    edit.End();
    return attached;
}

// The common path of the end setters, the direction setters and the two public reconnect calls. It
// refuses to join a line to itself or to an object on another chart, and opens no transaction of
// its own.
bool CAutoLine::Reconnect(bool source, IDispatch* object, const VARIANT& direction) {
    CLine* line = GetLine();
    CDiagramObject* target = AutoObjectFromDispatch(object);
    if (!line || !target || target == line || target->GetChart() != line->GetChart())
        return false;
    const std::int16_t value = AutoVariantPeekShort(direction);
    // A missing direction and one out of range both end as Side::Any.
    const Side side = value == kMissingShort ? Side::Any : SideOfDirection(value);
    CChart& chart = *line->GetChart();
    // Both ends are read before the move, since afterwards the line no longer knows the object it
    // left.
    CDiagramObject* previousSource = line->GetConnectedObject(LineEnd::Source);
    CDiagramObject* previousDestination = line->GetConnectedObject(LineEnd::Destination);
    // The ledgrove:: prefix is needed: inside the class, the plain name ReconnectSource would find
    // the member function.
    const bool moved = source ? ledgrove::ReconnectSource(chart, *line, *target, side)
                              : ledgrove::ReconnectDestination(chart, *line, *target, side);
    // The objects that an end left and joined hear of it.
    if (moved)
        FireLineEndChangeEvents(previousSource, previousDestination, *line);
    return moved;
}

bool CAutoLine::ReconnectDest(IDispatch* object, const VARIANT& direction) {
    return Reconnect(false, object, direction);
}

bool CAutoLine::ReconnectSource(IDispatch* object, const VARIANT& direction) {
    return Reconnect(true, object, direction);
}

std::int16_t CAutoLine::GetPointCount() const {
    const CLine* line = GetLine();
    return line ? static_cast<std::int16_t>(line->GetPoints().size()) : 0;
}

// Turns a script's point number into a point of the line, bending bad numbers to the nearest end
// instead of failing.
Point CAutoLine::GetDisplayPoint(std::int16_t n) const {
    const CLine* line = GetLine();
    const auto count = static_cast<std::int32_t>(line ? line->GetPoints().size() : 0);
    // A line without points must leave here, because the clamp below needs an upper bound of at
    // least 1.
    if (count == 0)
        return {};
    // With 5 points, -1 becomes 5, the last, and -5 becomes 1. The clamp then takes 0 and -9 to
    // point 1, and 8 to point 5.
    std::int32_t index = n < 0 ? n + 1 + count : n;
    index = std::clamp(index, 1, count);
    return line->GetPoints()[static_cast<std::size_t>(index - 1)];
}

double CAutoLine::PointX(std::int16_t n) const {
    return GetLine() ? CAutoObject::ToUserUnits(GetDisplayPoint(n).x) : 0.0;
}

double CAutoLine::PointY(std::int16_t n) const {
    return GetLine() ? CAutoObject::ToUserUnits(GetDisplayPoint(n).y) : 0.0;
}

bool CAutoLine::GetFatLine() const {
    return GetAttribute(Attribute::FilledLine, 0) > 0;
}

void CAutoLine::SetFatLine(bool value) {
    SetAttribute(Attribute::FilledLine, value ? 1 : 0);
}

// Unlike the ends, an absent line gives null here and not an empty wrapper.
ComPtr<IDispatch> CAutoLine::GetPoints() const {
    const CLine* line = GetLine();
    return line ? MakePointsDispatch(line->GetPoints()) : nullptr;
}

// The points are read before the transaction opens. Fewer than two leave the present route alone,
// yet the directions are still applied and the answer is still true.
bool CAutoLine::RouteLine(IDispatch* points, bool /*flag*/, const VARIANT& sourceDirection,
                          const VARIANT& destinationDirection) {
    CLine* line = GetLine();
    if (!line)
        return false;
    std::vector<Point> route;
    ReadPointsDispatch(points, route);
    CObjectTransaction edit{*line->GetChart(), IDS_UNDO_RESHAPE_CONNECTOR, CObjectSet{*line}, Record::Geometry};
    if (!edit.Begin())
        return false;
    const std::int16_t source = AutoVariantPeekShort(sourceDirection);
    const std::int16_t destination = AutoVariantPeekShort(destinationDirection);
    // A missing direction keeps the end's present side, whereas Reconnect takes it as any side; a
    // number out of range sets Side::Any in both.
    if (source != kMissingShort)
        line->SetEndSide(LineEnd::Source, SideOfDirection(source));
    if (destination != kMissingShort)
        line->SetEndSide(LineEnd::Destination, SideOfDirection(destination));
    if (route.size() >= 2)
        line->SetRoutePoints(std::move(route));
    edit.End();
    return true;
}

// Points and directions are decoded at the call, since the caller's arguments may be gone when the
// queue runs. True means queued, not yet routed.
bool CAutoLine::CachedRouteLine(IDispatch* points, bool /*flag*/, const VARIANT& sourceDirection,
                                const VARIANT& destinationDirection) {
    CLine* line = GetLine();
    CChart* chart = line ? line->GetChart() : nullptr;
    if (!chart)
        return false;
    std::vector<Point> route;
    ReadPointsDispatch(points, route);
    const std::int16_t source = AutoVariantPeekShort(sourceDirection);
    const std::int16_t destination = AutoVariantPeekShort(destinationDirection);
    // The action owns a reference to the line and its own copy of the route, and does not touch
    // this facet. It is mutable because the route is moved out, so it is good for one run.
    chart->QueueDeferredAction([line = Ref<CLine>{line}, route = std::move(route), source, destination]() mutable {
        CChart* owner = line->GetChart();
        // The line may have been taken off its chart while the action waited.
        if (!owner)
            return;
        // Marks the old place for redrawing; the call at the end marks the new one. Both are
        // needed as the line moves in between.
        owner->InvalidateObjectTree(*line);
        // No transaction is opened here: the line is recorded with an undo manager that is already
        // recording, if there is one, and this must come before the changes so that the old state
        // is kept.
        if (CUndoManager* undo = line->GetRecordingUndoManager())
            undo->Record<CObjectUndo>(*line);
        if (source != kMissingShort)
            line->SetEndSide(LineEnd::Source, SideOfDirection(source));
        if (destination != kMissingShort)
            line->SetEndSide(LineEnd::Destination, SideOfDirection(destination));
        if (route.size() >= 2)
            line->SetRoutePoints(std::move(route));
        owner->InvalidateObjectAndChildren(*line);
    });
    return true;
}

// Only the line, the end and the number are kept. The connected object is looked up when the
// action runs, so an end moved in the meantime is reconnected to its new object.
void CAutoLine::CachedSetDirection(bool source, std::int16_t direction) {
    CLine* line = GetLine();
    CChart* chart = line ? line->GetChart() : nullptr;
    if (!chart)
        return;
    chart->QueueDeferredAction([line = Ref<CLine>{line}, source, direction] {
        if (!line->GetChart())
            return;
        // Through the line's own wrapper, as the direction's property does it.
        const ComPtr<IDispatch> wrapper = CAutoObject::GetObjectDispatch(line.Get());
        // The parent is a raw pointer into the wrapper, which therefore has to outlive the facet
        // call below. A new facet is made because this one may no longer exist.
        auto* parent = CDispatchTarget::FromDispatch<CAutoObject>(wrapper.Get());
        if (parent)
            MakeRef<CAutoLine>(parent)->SetDirection(source, direction);
    });
}

}  // namespace ledgrove
