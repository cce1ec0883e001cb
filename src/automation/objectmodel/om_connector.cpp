// The connector line: attributes applied as the line's Format command applies them, ends, routing, crossovers,
// off-page marking and the sample of its format.
#include "automation/objectmodel/om_connector.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_connector_points.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_line_format.h"
#include "automation/objectmodel/om_link.h"
#include "automation/objectmodel/om_variants.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/lines/commands/connectors.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/events/connector_events.h"
#include "core/model/objects/object_set.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/chart_ids.h"
#include "resources/editing_ids.h"
#include "resources/lines_ids.h"

#include <olectl.h>

namespace ledgrove {
namespace {

/// The line's routing styles by the model's routing code.
constexpr RoutingStyle kRoutings[] = {RoutingStyle::Direct,         RoutingStyle::RightAngle,
                                      RoutingStyle::Curved,         RoutingStyle::OrgChart,
                                      RoutingStyle::CauseAndEffect, RoutingStyle::LightningBolt};

// The methods that change the line get its chart here before they alter anything, so a line
// without one is refused with E_UNEXPECTED. Plain reads and DescribeNative don't pass through here
// and still work on such a line.
CChart& ChartOf(const CLine& line) {
    CChart* chart = line.GetChart();
    // A line taken off its chart (deleted, and held by the history) has nothing to be changed on.
    if (!chart)
        ThrowOmError(E_UNEXPECTED);
    return *chart;
}

// Only the run from Top to Left has numbers of its own. A side outside it reads as 1, so a 1
// doesn't prove that the line has a definite side at that end.
std::int32_t SideNumber(Side side) {
    return side >= Side::Top && side <= Side::Left ? static_cast<std::int32_t>(side) : 1;
}

/// A line without off-page marks has no segment: a failure without error information, not even an earlier call's.
HRESULT FailUnmarked() {
    ::SetErrorInfo(0, nullptr);
    return E_FAIL;
}

}  // namespace

// The set holds this line alone, so the client's selection plays no part. Once the line is off its
// chart, a further change through this wrapper fails in ChartOf.
void COmConnector::DoDelete() {
    CLine& line = Native();
    CObjectSet alone{line};
    ChartOf(line).DeleteObjects(alone, IDS_UNDO_DELETE);
}

void COmConnector::DoReverseEnds() {
    CLine& line = Native();
    CObjectTransaction edit{ChartOf(line), IDS_UNDO_REVERSE_ENDS, CObjectSet{line}, Record::Geometry};
    // When Begin refuses, the method returns normally with nothing changed, and the client gets no
    // error; the connect points of a shape throw E_FAIL in the same case.
    if (!edit.Begin())
        return;
    line.ReverseEnds();
    edit.End();
}

ComPtr<IOmObject> COmConnector::GetObject() const {
    ComPtr<IOmObject> object;
    ThrowIfFailed(GetOmObject(&Native(), kOmModelVersion, object.Put()));
    return object;
}

ComPtr<IOmApplication> COmConnector::GetApplication() const {
    return GetOmApplicationInterface();
}

// Asks for the wrapper of this same line through GetOmConnector, which works with the line's
// wrapper cache.
ComPtr<IOmConnector> COmConnector::GetConnector() const {
    ComPtr<IOmConnector> connector;
    ThrowIfFailed(GetOmConnector(&Native(), kOmModelVersion, connector.Put()));
    return connector;
}

// Reads the line's own value; the setters go the longer way through Apply.
std::int32_t COmConnector::Read(Attribute attribute) const {
    return Native().GetAttributeValue(attribute);
}

// Puts a single attribute in a set and applies it to a selection made of this line only, so the
// line's other attributes and the user's selection are left out of it.
void COmConnector::Apply(Attribute attribute, std::int32_t value) {
    CLine& line = Native();
    // Called only for its check: a line without a chart must be refused before the command target
    // gets it.
    ChartOf(line);
    CAttributeSet attributes;
    attributes.SetAttribute(attribute, value);
    CSelection alone{line};
    alone.GetCmdTarget().ApplyAttributes(attributes, ObjectType::Line);
}

// An OLE colour may name a system colour by index: 0x80000005, the window background, is turned
// into the RGB value it has now. What is applied is that value, so the line won't follow a later
// change of the system's colours. A colour that can't be translated throws before anything is
// applied.
void COmConnector::ApplyColor(Attribute attribute, std::int32_t color) {
    COLORREF translated = 0;
    if (FAILED(::OleTranslateColor(static_cast<OLE_COLOR>(color), nullptr, &translated)))
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    Apply(attribute, static_cast<std::int32_t>(translated));
}

// Every colour reads the window's colours as the system has them, the window's text as text and not as background.

std::int32_t COmConnector::GetColor() const {
    return static_cast<std::int32_t>(ResolveSpecialColor(Read(Attribute::LineColor), false));
}

void COmConnector::SetColor(std::int32_t color) {
    ApplyColor(Attribute::LineColor, color);
}

std::int32_t COmConnector::GetSourceArrowColor() const {
    return static_cast<std::int32_t>(ResolveSpecialColor(Read(Attribute::SourceArrowColor), false));
}

void COmConnector::SetSourceArrowColor(std::int32_t color) {
    ApplyColor(Attribute::SourceArrowColor, color);
}

std::int32_t COmConnector::GetDestArrowColor() const {
    return static_cast<std::int32_t>(ResolveSpecialColor(Read(Attribute::DestArrowColor), false));
}

void COmConnector::SetDestArrowColor(std::int32_t color) {
    ApplyColor(Attribute::DestArrowColor, color);
}

std::int32_t COmConnector::GetStemStyle() const {
    return Read(Attribute::LineStyle);
}

void COmConnector::SetStemStyle(std::int32_t style) {
    Apply(Attribute::LineStyle, style);
}

std::int16_t COmConnector::GetStemWidth() const {
    return static_cast<std::int16_t>(Read(Attribute::LineWidth));
}

void COmConnector::SetStemWidth(std::int16_t width) {
    Apply(Attribute::LineWidth, width);
}

std::int32_t COmConnector::GetSourceArrowStyle() const {
    return Read(Attribute::SourceArrowStyle);
}

void COmConnector::SetSourceArrowStyle(std::int32_t style) {
    Apply(Attribute::SourceArrowStyle, style);
}

std::int32_t COmConnector::GetDestArrowStyle() const {
    return Read(Attribute::DestArrowStyle);
}

void COmConnector::SetDestArrowStyle(std::int32_t style) {
    Apply(Attribute::DestArrowStyle, style);
}

// Lets kArrowSizeFollowsPen through besides the sizes from 1 to kLargestArrowSize. The check comes
// first, so a refused size leaves the line as it was. Both ends share this method and differ only
// in the attribute.
void COmConnector::SetArrowSize(Attribute attribute, std::int32_t size) {
    if (size != kArrowSizeFollowsPen && (size < 1 || size > kLargestArrowSize))
        ThrowOmError(IDE_OM_VALUE_NOT_1_TO_4);
    Apply(attribute, size);
}

std::int32_t COmConnector::GetSourceArrowSize() const {
    return Read(Attribute::SourceArrowSize);
}

void COmConnector::SetSourceArrowSize(std::int32_t size) {
    SetArrowSize(Attribute::SourceArrowSize, size);
}

std::int32_t COmConnector::GetDestArrowSize() const {
    return Read(Attribute::DestArrowSize);
}

void COmConnector::SetDestArrowSize(std::int32_t size) {
    SetArrowSize(Attribute::DestArrowSize, size);
}

bool COmConnector::GetSegmentArrowheads() const {
    return Read(Attribute::SegmentArrows) != 0;
}

// Stored as the number 1 or 0; the getter takes any value but 0 as true.
void COmConnector::SetSegmentArrowheads(bool each) {
    Apply(Attribute::SegmentArrows, each ? 1 : 0);
}

std::int32_t COmConnector::GetCrossoverStyle() const {
    return static_cast<std::int32_t>(Native().GetFormat().crossoverStyle);
}

// A style that IsCrossoverStyle rejects is ignored without an error and without an undo step; the
// cast further down relies on this test.
void COmConnector::SetCrossoverStyle(std::int32_t style) {
    if (!IsCrossoverStyle(style))
        return;
    CLine& line = Native();
    CObjectTransaction edit{ChartOf(line), IDS_UNDO_FORMAT_LINE, CObjectSet{line}, Record::Format};
    if (!edit.Begin())
        return;
    line.SetCrossoverStyle(static_cast<CrossoverStyle>(style));
    edit.End();
}

// The format counts sizes from 0 and clients count from 1: a stored 2 reads as 3, and
// SetCrossoverSize takes the 1 off again.
std::int16_t COmConnector::GetCrossoverSize() const {
    return static_cast<std::int16_t>(Native().GetFormat().crossoverSize + 1);
}

void COmConnector::SetCrossoverSize(std::int16_t size) {
    // The limits apply to the client's number, before the 1 is taken off. A size outside them is
    // ignored silently, unlike an arrow size, which throws.
    if (size < kSmallestCrossoverSize || size > kLargestCrossoverSize)
        return;
    CLine& line = Native();
    CObjectTransaction edit{ChartOf(line), IDS_UNDO_FORMAT_LINE, CObjectSet{line}, Record::Format};
    if (!edit.Begin())
        return;
    line.SetCrossoverSize(size - 1);
    edit.End();
}

std::int32_t COmConnector::GetCornerRadius() const {
    return Read(Attribute::CornerRadius);
}

void COmConnector::SetCornerRadius(std::int32_t radius) {
    Apply(Attribute::CornerRadius, radius);
}

// Asks the line whether it counts as marked, and doesn't read back the attribute that the setter
// applies.
bool COmConnector::GetOffPageConnector() const {
    return Native().IsOffPageMarked();
}

void COmConnector::SetOffPageConnector(bool marked) {
    Apply(Attribute::OffPage, marked ? 1 : 0);
}

std::int16_t COmConnector::GetOffPageSegmentStart() const {
    const CLine& line = Native();
    // The hidden segment's number is that of its first point, counted from 1.
    const std::optional<int> segment = line.IsOffPageMarked() ? line.GetOffPageBreak() : std::nullopt;
    // 0 stands for no segment, which can't clash with a real number because those begin at 1.
    return static_cast<std::int16_t>(segment.value_or(0));
}

// Derived from the start, as a segment joins two neighbouring points: start 2 gives end 3, and a
// start of 0 stays 0.
std::int16_t COmConnector::GetOffPageSegmentEnd() const {
    const std::int16_t start = GetOffPageSegmentStart();
    return static_cast<std::int16_t>(start ? start + 1 : 0);
}

// The owner is checked before GetOffPageSegmentStart, which goes through Native() and would
// dereference it. The result is cleared first, so each failure past the pointer check leaves 0
// there.
STDMETHODIMP COmConnector::get_OffPageSegmentStart(SHORT* point) {
    if (!point)
        return E_POINTER;
    *point = 0;
    if (IsOwnerGone())
        return E_UNEXPECTED;
    *point = GetOffPageSegmentStart();
    return *point ? S_OK : FailUnmarked();
}

// Makes the same checks in the same order as for the start, and fails for an unmarked line because
// the end is then 0 as well.
STDMETHODIMP COmConnector::get_OffPageSegmentEnd(SHORT* point) {
    if (!point)
        return E_POINTER;
    *point = 0;
    if (IsOwnerGone())
        return E_UNEXPECTED;
    *point = GetOffPageSegmentEnd();
    return *point ? S_OK : FailUnmarked();
}

// Serves both setters, since a start and an end each name one whole segment. A line with four
// points has segments 1 to 3, so 0 and 4 are refused, before any undo step is opened.
void COmConnector::MarkOffPage(int segment) {
    CLine& line = Native();
    // Segments are counted from 1: the segment runs from the point before its number to the point of its number.
    if (segment < 1 || segment >= std::ssize(line.GetPoints()))
        ThrowOmError(IDE_OM_BAD_VALUE);
    CObjectTransaction edit{ChartOf(line), IDS_UNDO_FORMAT_LINE, CObjectSet{line}, Record::Format};
    if (!edit.Begin())
        return;
    // Marked by hand: the line stays marked wherever its ends lie.
    line.SetAttributes({{Attribute::OffPage, 1}});
    // Set within the same transaction as the mark, so one undo takes back both.
    line.SetOffPageBreak(segment);
    edit.End();
}

void COmConnector::SetOffPageSegmentStart(std::int16_t point) {
    MarkOffPage(point);
}

// The end is one past the start, so end 3 names the same segment as start 2, and end 1 is refused
// as segment 0. Start and end can't be set apart: setting start 2 and then end 4 leaves segment 3
// marked.
void COmConnector::SetOffPageSegmentEnd(std::int16_t point) {
    MarkOffPage(point - 1);
}

// An end that is connected to nothing gives an empty pointer and no error.
ComPtr<IOmObject> COmConnector::GetEnd(LineEnd end) const {
    ComPtr<IOmObject> object;
    if (CDiagramObject* connected = Native().GetConnectedObject(end))
        ThrowIfFailed(GetOmObject(connected, kOmModelVersion, object.Put()));
    return object;
}

ComPtr<IOmObject> COmConnector::GetDestination() const {
    return GetEnd(LineEnd::Destination);
}

ComPtr<IOmObject> COmConnector::GetSource() const {
    return GetEnd(LineEnd::Source);
}

// An end without a definite side answers 1 here, through SideNumber.
std::int32_t COmConnector::GetDestinationDirection() const {
    return SideNumber(Native().GetEndSide(LineEnd::Destination));
}

std::int32_t COmConnector::GetSourceDirection() const {
    return SideNumber(Native().GetEndSide(LineEnd::Source));
}

// The code is the style's position in kRoutings, so reordering that table would change the numbers
// clients see. A style missing from it reads as 0, the same as Direct.
std::int32_t COmConnector::GetRouting() const {
    const RoutingStyle style = Native().GetRoutingStyle();
    for (std::size_t code = 0; code < std::size(kRoutings); ++code) {
        if (kRoutings[code] == style)
            return static_cast<std::int32_t>(code);
    }
    return 0;
}

void COmConnector::SetRouting(std::int32_t routing) {
    // Codes outside the table, such as -1 or 6, fall back to Direct without an error. std::ssize
    // is signed, which keeps the comparison with a signed code sound.
    const RoutingStyle style =
        routing >= 0 && routing < std::ssize(kRoutings) ? kRoutings[routing] : RoutingStyle::Direct;
    CLine& line = Native();
    CObjectTransaction edit{ChartOf(line), IDS_UNDO_RESHAPE_CONNECTOR, CObjectSet{line}, Record::Geometry};
    if (!edit.Begin())
        return;
    line.SetRoutingStyle(style);
    // A cause-and-effect line belongs to no object.
    if (style == RoutingStyle::CauseAndEffect)
        line.DetachFromHosts();
    // Comes after the style is set and the hosts are left, so the route is worked out from the
    // line's new state and inside the same undo step.
    line.UpdateRoute();
    edit.End();
}

// Moves one end of the line to another object as a single undo step. The target is checked before
// the transaction opens, so a refused one changes nothing. The line itself is refused as target,
// as is an object on another chart.
void COmConnector::Reconnect(LineEnd end, IDispatch* object, const VARIANT& side) {
    CLine& line = Native();
    CChart& chart = ChartOf(line);
    CDiagramObject* target = DiagramObjectBehind(object);
    // Only an object of the line's own chart can hold its end.
    if (!target || target == &line || target->GetChart() != &chart)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    // Starts at 0, which selects Side::Any if the variant supplies no number; so does a number
    // outside 1 to 4. A side is therefore never a reason to fail.
    std::int32_t number = 0;
    VariantToLong(side, number);
    const Side chosen = number >= 1 && number <= 4 ? static_cast<Side>(number) : Side::Any;
    // Both old ends must be read now: after the change the line knows only its new ones, and the
    // events need the old.
    CDiagramObject* previousSource = line.GetConnectedObject(LineEnd::Source);
    CDiagramObject* previousDestination = line.GetConnectedObject(LineEnd::Destination);
    // The target is recorded along with the line, so that the undo step covers both objects.
    CObjectSet changed{line};
    changed.AddUnique(*target);
    CObjectTransaction edit{chart, IDS_UNDO_RESHAPE_CONNECTOR, changed, Record::Geometry};
    if (!edit.Begin())
        return;
    // The qualifier is needed for ReconnectSource: inside the class the plain name finds the
    // member function, which hides the function of the namespace.
    const bool moved = end == LineEnd::Source ? ledgrove::ReconnectSource(chart, line, *target, chosen)
                                              : ledgrove::ReconnectDestination(chart, line, *target, chosen);
    // Closed before the events are fired, so handlers run after this undo step is complete. If the
    // end didn't move, no event follows.
    edit.End();
    // The objects that an end left and joined hear of it.
    if (moved)
        FireLineEndChangeEvents(previousSource, previousDestination, line);
}

void COmConnector::ReconnectDest(IDispatch* object, const VARIANT&, const VARIANT& side) {
    Reconnect(LineEnd::Destination, object, side);
}

void COmConnector::ReconnectSource(IDispatch* object, const VARIANT&, const VARIANT& side) {
    Reconnect(LineEnd::Source, object, side);
}

// Draws a horizontal line in this connector's format into the client's rectangle. It works on a
// temporary symbol and only reads the connector, so it needs no chart and leaves no undo step.
void COmConnector::DoDrawSample(std::int32_t dc, std::int32_t left, std::int32_t top, std::int32_t right,
                                std::int32_t bottom, double zoom) {
    // Zero counts as no zoom given. It has to be replaced before the range test, which would
    // refuse it; written as a negated condition, that test also refuses NaN.
    if (zoom == 0.0)
        zoom = 1.0;
    // Below a pixel an inch nothing can be drawn, and the scale would divide by nothing.
    if (!(zoom >= 1.0 / 96.0 && zoom < 1e6))
        ThrowOmError(IDE_OM_BAD_VALUE);
    // Pixels per inch: zoom 1 gives 96 and zoom 2 gives 192. The limits keep the result between 1
    // and below 96 million, so it fits an int and is never 0 as a divisor.
    const int pixels = static_cast<int>(zoom * 96.0);
    // At zoom 2 an edge at pixel 192 lies at kUnitsPerInch, one inch. MulDiv multiplies in 64
    // bits, so the product doesn't overflow before the division.
    const auto toUnits = [&](std::int32_t edge) { return ::MulDiv(edge, kUnitsPerInch, pixels); };
    const Rect logical{toUnits(left), toUnits(top), toUnits(right), toUnits(bottom)};
    // A device context's handle keeps its meaning in 32 bits, sign-extended.
    CDrawInfo info{reinterpret_cast<HDC>(static_cast<std::intptr_t>(dc))};
    info.SetLogicalRect(logical);
    info.SetOutputRect(Rect{left, top, right, bottom});
    info.SetOptions(Flags<DrawOption>{DrawOption::Picture} | DrawOption::NoEditingAids);
    // The sample runs across the full width at half height, in logical units like the rectangle it
    // is taken from.
    const int middle = (logical.top + logical.bottom) / 2;
    const Point ends[] = {{logical.left, middle}, {logical.right, middle}};
    const Ref<CSymbol> sample = CreatePolygon(ends, false);
    CAttributeSet attributes;
    Native().GetAttributes(attributes);
    sample->SetAttributes(attributes);
    sample->DrawInNativeCoordinateSpace(info);
}

// Takes a missing chart as a valid case: document and chart are then null and only the object is
// filled in, where ChartOf would throw.
std::optional<NativeObject> COmConnector::DescribeNative() const {
    CLine& line = Native();
    CChart* chart = line.GetChart();
    return NativeObject{.document = chart ? &chart->GetDocument() : nullptr, .chart = chart, .object = &line};
}

// Reads the whole collection first and opens the transaction only afterwards, so a point that
// can't be read throws while the line is still untouched.
void COmConnector::DoSetPoints(IOmConnectorPoints* points, std::int32_t flag) {
    if (!points)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    // Read through the interface, so that any collection of points serves.
    LONG count = 0;
    ThrowIfFailed(points->get_Count(&count));
    CPtsArray read;
    // The collection counts from 1. A VT_I4 variant owns no memory, so it needs no clearing at the
    // end of each round.
    for (LONG index = 1; index <= count; ++index) {
        VARIANT number{};
        number.vt = VT_I4;
        number.lVal = index;
        ComPtr<IOmConnectorPoint> point;
        ThrowIfFailed(points->get_Item(number, point.Put()));
        LONG x = 0;
        LONG y = 0;
        ThrowIfFailed(point->get_X(&x));
        ThrowIfFailed(point->get_Y(&y));
        read.push_back({x, y});
    }
    CLine& line = Native();
    // Remembered before the new route is set, because the new points may change what the ends are
    // connected to.
    CDiagramObject* previousSource = line.GetConnectedObject(LineEnd::Source);
    CDiagramObject* previousDestination = line.GetConnectedObject(LineEnd::Destination);
    CObjectTransaction edit{ChartOf(line), IDS_UNDO_RESHAPE_CONNECTOR, CObjectSet{line}, Record::Geometry};
    if (!edit.Begin())
        return;
    // Only a flag of 0 asks for the ends to be checked; every other value turns that off.
    line.SetRoutePoints(std::move(read), {.checkEnds = flag == 0, .setSides = true});
    line.Redraw();
    edit.End();
    // Fired after the transaction and without testing whether an end has changed, where Reconnect
    // fires only after a move.
    FireLineEndChangeEvents(previousSource, previousDestination, line);
}

// The collection is handed a list of points and not the line, so a client that wants to reshape
// the line passes a collection to DoSetPoints.
ComPtr<IOmConnectorPoints> COmConnector::GetPoints() const {
    auto list = std::make_shared<ConnectorPointList>();
    list->points = Native().GetPoints();
    ComPtr<IOmConnectorPoints> points;
    ThrowIfFailed(GetOmConnectorPoints(std::move(list), kOmModelVersion, points.Put()));
    return points;
}

HRESULT GetOmConnector(CLine* line, int version, IOmConnector** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // A null line goes on with a null cache, so the line is not dereferenced for it.
    return GetCachedOm<COmConnector>(result, {line, line ? &line->GetWrapperCache() : nullptr});
}

// The form for callers that don't want an exception: a null line gives an empty pointer, and the
// HRESULT is not turned into a throw as it is in GetConnector.
ComPtr<IOmConnector> OmConnectorOf(CLine* line) {
    ComPtr<IOmConnector> wrapper;
    if (line)
        GetOmConnector(line, kOmModelVersion, wrapper.Put());
    return wrapper;
}

}  // namespace ledgrove
