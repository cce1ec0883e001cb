// The two stubs of an off-page connector, and the markers and labels at their ends.
#include "core/lines/offpage/off_page_markers.h"

#include <algorithm>
#include <string>

#include "core/lines/drawing/effect_drawing.h"
#include "core/lines/geometry/sides.h"
#include "core/lines/line.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/effects/arrow.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Together the two limits make half an inch. The longer one is also the length of the trial stub
// on which an arrowhead is measured.
constexpr int kShortestStub = kUnitsPerInch / 16;
constexpr int kLongestStub = kUnitsPerInch / 2 - kShortestStub;
/// Added to a label's rectangle, so that its last character is not cut.
constexpr Size kLabelSlack{10, 1};

// A label names the page of the opposite end, so the source reads "To Page 2" where the
// destination reads "From Page 1".
std::string FormatPageLabel(LineEnd end, int otherEndsPage) {
    return (end == LineEnd::Source ? "To Page " : "From Page ") + std::to_string(otherEndsPage);
}

std::unique_ptr<CRichText> MakePageLabel(const CChart& chart, LineEnd end, int otherEndsPage) {
    const COffPageConnectors& connectors = chart.GetOffPageConnectors();
    return connectors.MakeLabel(FormatPageLabel(end, otherEndsPage), connectors.GetMarkerFontStyle());
}

/// Null when the chart shows none.
std::unique_ptr<CRichText> MakePageLabel(const CChart& chart, LineEnd end, Point otherEnd) {
    if (!chart.GetOffPageConnectors().GetOptions().showPageLabels)
        return nullptr;
    // The index counts from zero, so index 0 is shown as page 1. The saturated sum keeps the
    // largest index from overflowing.
    return MakePageLabel(chart, end, SaturatedSum(chart.GetPageLayout().PageFromPoint(otherEnd).GetPageIndex(), 1));
}

// A label that is not shown measures zero, so the layout leaves no room for it.
Size SizeOf(const CRichText* label) {
    return label ? Size{ClampToWorld(label->GetMaxLineWidth()), ClampToWorld(label->GetTextHeight())} : Size{};
}

// An end without a definite side leaves toward the other end. The offset runs from this end, so
// `leave` is right for the destination too.
Side GetExitSide(const LineEnds& ends, LineEnd end) {
    if (IsRealSide(ends[end].side))
        return ends[end].side;
    return ChooseSidesFromOffset(ends[OtherEnd(end)].point - ends[end].point).leave;
}

/// The room that the end's arrowhead needs on its stub.
int GetArrowExtent(const CLine& line, LineEnd end, Side side) {
    // Only the size counts, so the trial stub starts at the origin. Either end's arrowhead goes
    // into the pen's source slot, because the arrow is built for its source end.
    const std::array<Point, 2> stub{Point{}, MoveToward({}, side, kLongestStub)};
    CLineBundle pen = line.GetFormat().pen;
    pen.source = line.GetFormat().GetArrowhead(end);
    const Rect box = CArrow{pen, ArrowEnd::Source, stub}.GetBoundingBox();
    const int length = ClampToWorld(IsSideways(side) ? box.Width() : box.Height());
    return length + length / 10;
}

/// How far the page reaches beyond the point on that side.
int GetRoomOnPage(const CChart& chart, Point point, Side side) {
    const Rect page = ClampToWorld(chart.GetPageLayout().PageFromPoint(point).GetPageRect());
    switch (side) {
    case Side::Top:
        return point.y - page.top;
    case Side::Right:
        return page.right - point.x;
    case Side::Bottom:
        return page.bottom - point.y;
    default:
        return point.x - page.left;
    }
}

// Only shapes count, and the end's own object is passed over because its marker stands right
// beside it.
bool MeetsOtherShape(const CChart& chart, const Rect& area, const CDiagramObject* own) {
    for (int index = 0; index < chart.GetLayerCount(); ++index) {
        for (const CDiagramObject* object : chart.GetLayer(index)->FindObjects(area)) {
            if (object != own && object->IsKindOf(ObjectType::Shape) && OverlapsStrictly(object->GetBounds(), area))
                return true;
        }
    }
    return false;
}

/// Where a single stub ends: as far out as leaves the marker and its label on the page and off other shapes.
Point GetMarkerPoint(const CLine& line, const LineEnds& ends, LineEnd end) {
    const CChart& chart = *line.GetChart();
    const Point point = ends[end].point;
    const Side side = GetExitSide(ends, end);
    const int size = chart.GetOffPageConnectors().GetMarkerSize();
    const Size label = SizeOf(MakePageLabel(chart, end, ends[OtherEnd(end)].point).get());
    const int halfWidth = std::max(size, label.cx / 2);

    // What the marker and its label take up along the stub, and how far the label hangs back beside it.
    const int depth = IsSideways(side) ? size + halfWidth : 2 * size + label.cy + label.cy / 4;
    // The marker's centre lies `size` beyond the stub, and a wide label reaches back past the
    // stub's end. With size 20 and a label 100 wide, `halfWidth` is 50, `depth` 70 and `overhang`
    // 30.
    const int overhang = IsSideways(side) ? halfWidth - size : 0;
    const int shortest = std::max(kShortestStub, GetArrowExtent(line, end, side));
    // The lower limits win over the page edge: with room 60 and depth 70 the first term is -10,
    // and an overhang of 30 still gives at least 30.
    const int length =
        std::max({std::min(GetRoomOnPage(chart, point, side) - depth, kLongestStub), overhang, shortest});

    const Point markerPoint = MoveToward(point, side, length);
    // These corners lie on one line along the stub, so the box has no breadth until the branches
    // below widen it.
    Rect box = Rect::FromCorners(markerPoint, MoveToward(markerPoint, side, depth));
    if (IsSideways(side))
        box = {box.left, point.y - size, box.right, point.y + size + label.cy};
    else
        box = box.Inflated(halfWidth, 0);
    return MeetsOtherShape(chart, box, ends[end].object) ? MoveToward(point, side, shortest) : markerPoint;
}

/// From one marker of a row to the next.
Point GetRowPitch(const CChart& chart, LineEnd end, Side side) {
    // The pitch comes from a sample page number, not the line's own, so it is equal for a whole
    // row. The sample is made even when page labels are switched off. With size 20 and a sample of
    // 100 by 12, the pitch is 57 down or 120 across.
    const int size = chart.GetOffPageConnectors().GetMarkerSize();
    const int markerRoom = 2 * size + size / 4;
    const Size sample = SizeOf(MakePageLabel(chart, end, end == LineEnd::Source ? 2 : 1).get());
    return IsSideways(side) ? Point{0, sample.cy + markerRoom} : Point{std::max(markerRoom, sample.cx + size), 0};
}

/// From the end of the line that lies at the point to the far end of its stub; nothing while it has none.
std::optional<Point> GetStubVector(const CLine& line, Point point) {
    // The hidden segment starts where the source's stub stops and ends where the destination's
    // stub begins, so each stub is measured from its own end of the line.
    const std::optional<int> hidden = line.GetOffPageBreak();
    if (!hidden)
        return std::nullopt;
    const Segment gap = line.GetSegmentEnds(*hidden);
    return line.GetSourceConnection().point == point ? gap.from - line.GetFirstPoint() : gap.to - line.GetLastPoint();
}

int GetAngle(Side direction) {
    return NormalizeAngle((static_cast<int>(direction) - static_cast<int>(Side::Right)) * kQuarterTurn);
}

}  // namespace

// Gives two points for a straight stub, or four with a jog for a later place in a row.
CPtsArray LayOutStub(const CLine& line, const LineEnds& ends, LineEnd end) {
    const CChart& chart = *line.GetChart();
    const Point point = ends[end].point;

    // Lines that share a number share their place in the row. Free ends form no row.
    std::vector<CLine*> row = chart.GetOffPageConnectors().CollectLinesAtPoint(point);
    const auto isConnectedHere = [&](const CLine* other) {
        return other->GetConnectedObject(end) || other->GetEndPoint(end) != point;
    };
    // Counted before repeated numbers are dropped, so two lines with the same number are enough to
    // form a row.
    const bool formsRow = std::ranges::count_if(row, isConnectedHere) >= 2;
    row.erase(std::ranges::unique(row, {}, &CLine::GetOffPageNumber).begin(), row.end());
    const auto place = std::ranges::find(row, line.GetOffPageNumber(), &CLine::GetOffPageNumber) - row.begin();
    if (!formsRow || place == 0)
        return {point, GetMarkerPoint(line, ends, end)};

    const Side side = GetExitSide(ends, end);
    const Point pitch = GetRowPitch(chart, end, side);
    // The first line's present stub sets the row's distance, so that later markers line up with
    // it.
    const std::optional<Point> firstStub = GetStubVector(*row.front(), point);
    const Point marker = (firstStub ? point + *firstStub : GetMarkerPoint(line, ends, end)) +
                         Point{ClampToWorld(pitch.x * place), ClampToWorld(pitch.y * place)};
    // The jog lies halfway out. From (100, 100) to a marker at (160, 157) on the right, the stub
    // turns at (130, 100) and (130, 157).
    const Point middle = MiddleOf(point, marker);
    if (IsSideways(side))
        return {point, {middle.x, point.y}, {middle.x, marker.y}, marker};
    return {point, {point.x, middle.y}, {marker.x, middle.y}, marker};
}

// `m_connectors` must stay declared before `m_ends`, because placing the markers already reads it.
// It refers to the chart's own object, so the chart must outlive this picture. The hidden segment
// needs a visible one on both sides.
OffPageMarkers::OffPageMarkers(const CLine& line, int hiddenSegment)
    : m_connectors(line.GetChart()->GetOffPageConnectors()),
      m_ends{PlaceEndMarker(line, hiddenSegment, LineEnd::Source),
             PlaceEndMarker(line, hiddenSegment, LineEnd::Destination)} {}

// Defined here because the header only declares `CRichText`, which the label's pointer needs
// complete to delete.
OffPageMarkers::~OffPageMarkers() = default;

OffPageMarkers::Label OffPageMarkers::CentreLabel(std::unique_ptr<CRichText> text, Point centre) {
    // Measured before the text is moved away. The slack goes on the right and bottom only: 100 by
    // 12 around (200, 50) gives (150, 44) to (260, 57).
    const Size size = SizeOf(text.get());
    const Point half{size.cx / 2, size.cy / 2};
    return {std::move(text), Rect::FromCorners(centre - half, centre + half + Point{kLabelSlack.cx, kLabelSlack.cy})};
}

OffPageMarkers::CLineEndMarker OffPageMarkers::PlaceEndMarker(const CLine& line, int hiddenSegment, LineEnd end) const {
    // The marker is turned the way the line runs, and lies beyond the last visible segment.
    const bool isSource = end == LineEnd::Source;
    const Segment visible = line.GetSegmentEnds(isSource ? hiddenSegment - 1 : hiddenSegment + 1);
    const Side direction = DirectionOfLeg(visible.from, visible.to);
    // Both markers point along the line, but the destination's lies against that direction, back
    // toward the gap.
    const Side outward = isSource ? direction : OppositeSide(direction);
    const int size = m_connectors.GetMarkerSize();
    const Point centre = MoveToward(isSource ? visible.to : visible.from, outward, size);

    CLineEndMarker marker;
    marker.symbol = m_connectors.DrawMarker(centre, end);
    marker.symbol->ApplyTransform(
        CXForm2D{}.Rotate(ToPointF(centre), CPosition2D::TenthsOfDegreesToRadians(GetAngle(direction))));
    const std::string identifier = m_connectors.FormatLabel(line.GetOffPageNumber().value_or(0));
    marker.identifier = CentreLabel(m_connectors.MakeLabel(identifier, m_connectors.GetLabelFontStyle()), centre);
    // The label goes below the marker, except where the stub comes up from below and would run
    // through it.
    marker.pageLabel = CentreLabel(MakePageLabel(*line.GetChart(), end, line.GetEndPoint(OtherEnd(end))),
                                   MoveToward(centre, outward == Side::Top ? Side::Top : Side::Bottom, 7 * size / 4));
    return marker;
}

Rect OffPageMarkers::GetSymbolBounds(LineEnd end) const {
    return m_ends[static_cast<std::size_t>(end)].symbol->GetNativeGeometricBounds();
}

Rect OffPageMarkers::GetBounds() const {
    Rect bounds;
    for (const CLineEndMarker& marker : m_ends) {
        bounds = bounds.Union(GetBoundsWithEffects(*marker.symbol, m_connectors.GetEffects()));
        for (const Label* label : {&marker.identifier, &marker.pageLabel}) {
            // A label without text still has a rectangle made of the slack, which must not widen
            // the bounds.
            if (label->text)
                bounds = bounds.Union(label->rect);
        }
    }
    return bounds;
}

// Each symbol is drawn before its labels, so that the identifier at its centre stays on top.
void OffPageMarkers::Draw(CDrawInfo& info) const {
    for (const CLineEndMarker& marker : m_ends) {
        DrawWithEffects(*marker.symbol, m_connectors.GetEffects(), info);
        for (const Label* label : {&marker.identifier, &marker.pageLabel}) {
            if (label->text)
                label->text->DrawUnrotated(info, label->rect, kWindowColor, {});
        }
    }
}

}  // namespace ledgrove
