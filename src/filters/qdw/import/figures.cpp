// The geometry of each kind of object.
#include "filters/qdw/import/figures.h"

#include <algorithm>

#include "filters/qdw/import/bitmaps.h"
#include "platform/base/scope.h"
#include "platform/graphics/geometry/poly_points.h"

namespace ledgrove::qdw {
namespace {

// Builds an object's geometry from its record, and for some kinds from the records after it, as a
// symbol or a connector on the page. BuildBare chooses the builder by kind; coordinates then pass
// through the open levels of m_coordinates, either with rotation or upright. For upright figures
// GetAngle supplies the turn, negated from the record's, to be carried beside the symbol. A
// composite opens a level, sets m_inComposite and calls BuildBare for its parts, whose outlines
// CompositePath joins. All builders share one forward-moving reader, so each has to leave it just
// behind its own object's records.
int GetAngle(const ObjectRecord& record) {
    return NormalizeAngle(-record[ObjectRecord::kRotation]);
}

bool IsOrthogonal(const CPtsArray& points) {
    // Looks for two neighbours that differ in both x and y. (0,0), (5,0), (5,3) passes; (0,0),
    // (5,3) does not.
    return std::ranges::adjacent_find(points, [](Point a, Point b) { return a.x != b.x && a.y != b.y; }) ==
           points.end();
}

/// Drops the points after the last whole span.
CPtsArray WholeSpans(CPtsArray bezier) {
    // A start point and three points for each span: 9 points are cut to 7. The array must not be
    // empty, or size() - 1 would wrap around.
    bezier.resize((bezier.size() - 1) / 3 * 3 + 1);
    return bezier;
}

/// How far along the way from a quarter circle's centre to its box's corner a control point lies: 4/3 (sqrt 2 - 1), in
/// ten-thousandths.
constexpr int kControlPointShare = 5523;
constexpr int kWholeShare = 10000;

/// From `from`, the share of the way to `to` at which the control point of a quarter circle lies.
int TowardCorner(int from, int to) {
    // MulDiv keeps the product in 64 bits and rounds the quotient. From 0 to 100 the result is 55.
    return from + MulDiv(to - from, kControlPointShare, kWholeShare);
}

CPtsArray EllipseToBezierPoints(const Rect& box) {
    const auto [x, y] = box.Center();
    const int left = TowardCorner(x, box.left), right = TowardCorner(x, box.right);
    const int top = TowardCorner(y, box.top), bottom = TowardCorner(y, box.bottom);
    // Thirteen points make four curve spans, beginning and ending at the middle of the right side.
    // Each span starts at the point where the one before it ended.
    return {{box.right, y},     {box.right, bottom}, {right, box.bottom}, {x, box.bottom}, {left, box.bottom},
            {box.left, bottom}, {box.left, y},       {box.left, top},     {left, box.top}, {x, box.top},
            {right, box.top},   {box.right, top},    {box.right, y}};
}

/// Each corner is the four points of its curve, taken as vertices.
CPtsArray RoundRectToPoints(const Rect& box, int radius) {
    // The radius is limited to half of each side, so that the inner rectangle cannot turn inside
    // out. A radius of 30 in a box 40 wide becomes 20 across and leaves an inner width of 0.
    const Rect inner = box.Inflated(-std::min(radius, box.Width() / 2), -std::min(radius, box.Height() / 2));
    const int left = TowardCorner(inner.left, box.left), right = TowardCorner(inner.right, box.right);
    const int top = TowardCorner(inner.top, box.top), bottom = TowardCorner(inner.bottom, box.bottom);
    // Four corners of four points, with the last corner's end point repeated in front, make 17
    // vertices of a closed outline.
    return {{box.right, inner.top},    {box.right, inner.bottom}, {box.right, bottom}, {right, box.bottom},
            {inner.right, box.bottom}, {inner.left, box.bottom},  {left, box.bottom},  {box.left, bottom},
            {box.left, inner.bottom},  {box.left, inner.top},     {box.left, top},     {left, box.top},
            {inner.left, box.top},     {inner.right, box.top},    {right, box.top},    {box.right, top},
            {box.right, inner.top}};
}

/// Strings figures together: one that is open goes on with the next.
class CompositePath {
public:
    // Takes the figure's points with their types and adds them to the current subpath, or to a new
    // one if the last is finished. A figure without points changes nothing, so an open subpath
    // stays open across it.
    void Append(const CGeometry& figure) {
        const CPolyPoints part = CPolyPoints::FromPolyGeometry(CPolyGeometry{figure});
        if (part.points.empty())
            return;
        if (!m_open) {
            m_start = part.points.front();
            m_path.Add(m_start, kPathMove);
        }
        for (std::size_t i = 0; i < part.points.size(); ++i) {
            // The figure's own first point would be a move and break the string. As a line it
            // bridges any gap from the end of the previous figure.
            const std::uint8_t type = i == 0 ? kPathLine : part.types[i];
            // A line to the point already reached is dropped, including the first point right
            // after the move to it. Curve points are kept even when they coincide, because a span
            // needs all three of its points.
            if (type != kPathLine || part.points[i] != m_path.points.back())
                m_path.Add(part.points[i], type);
        }
        // A subpath ends when the figure is closed itself or comes back to the start. After A to
        // B, B to C and C to A, the next figure begins with a move.
        m_open = !figure.IsClosed() && m_path.points.back() != m_start;
    }

    void Append(const Graphic& graphic) {
        if (const auto* line = std::get_if<Connector>(&graphic)) {
            // A connector stores curves and straight lines alike as bare points, so its style must
            // tell how to read them. An empty graphic matches neither branch and adds nothing.
            Append(IsCurved(line->style) ? CGeometry::FromBezier(line->points) : CGeometry{line->points});
        } else if (const auto* figure = std::get_if<Figure>(&graphic)) {
            for (const CGeometry& geometry : figure->symbol->GetNativeGeometry())
                Append(geometry);
        }
    }

    CPolyGeometry ToGeometry() const { return m_path.ToPolyGeometry(); }

private:
    CPolyPoints m_path;
    // Where the current subpath began; it has meaning only after the first move.
    Point m_start;
    bool m_open = false;
};

}  // namespace

Graphic FigureBuilder::BuildBare(const ObjectRecord& record) {
    using enum ObjectKind;
    switch (record[ObjectRecord::kKind]) {
    case Arc:
    case ReversedArc:
    case Pie:
    case Chord:
        return BuildArcObject(record);
    case Polygon:
    case ClosedSmoothCurve:
    case ClosedBezier:
        return BuildPolyObject(record);
    case Polyline:
    case OpenSmoothCurve:
    case OpenBezier:
        // Inside a composite the object's own rotation is applied to the points; as a connector on
        // its own it goes without.
        return m_inComposite ? BuildPolyObject(record) : BuildOpenCurveLine(record);
    case Line:
        return BuildStraightLine(record);
    case Ellipse:
    case Rectangle:
    case RoundedRectangle:
        return BuildBoxObject(record);
    case ClosedSegment:
    case OpenSegment:
        return BuildBezierSegment(record);
    case ClosedComposite:
    case OpenComposite:
    case LabelledComposite:
        return BuildCompositeObject(record);
    case Bitmap:
        return BuildBitmapObject(record);
    case TextItem:
        // Its characters have no font and no place.
        if (m_records.AtEnd())
            return {};
        // The record that follows belongs to the text item. It is passed over so that it is not
        // taken for the next object.
        m_records.Skip();
        return Figure{CreateSymbol(SymbolType::Text)};
    default:
        return {};
    }
}

CPtsArray FigureBuilder::MapToPage(CPtsArray points, const Space& space) const {
    // The object's own space comes first, then the open groups from the inside out, and last the
    // change to logical units.
    for (Point& point : points)
        point = m_coordinates.ApplyGroupLevels(space.Map(point));
    return points;
}

std::optional<CPtsArray> FigureBuilder::ReadPoints(const ObjectRecord& record) {
    constexpr std::size_t kPointSize = 4;
    // Notes and marks may stand between the object and its points.
    while (m_records.Peek() == RecordId::ObjectNote || m_records.Peek() == RecordId::ObjectMark)
        m_records.Skip();
    // When the next record holds no points, the body is empty and the result is nothing; that
    // record is left for the caller.
    const Bytes body = m_records.ReadIf(RecordId::Points).value_or(Bytes{});
    ByteReader in{body};
    // Takes the smaller of the promised count and what the record holds: 10 points promised in 22
    // bytes give 5.
    CPtsArray points(std::min<std::size_t>(record[ObjectRecord::kPointCount], body.size() / kPointSize));
    // The braces matter: they guarantee that x is read before y, which the arguments of an
    // ordinary call would not.
    for (Point& point : points)
        point = {in.Read<std::int16_t>(), in.Read<std::int16_t>()};
    return points.size() < 2 ? std::nullopt : std::optional{std::move(points)};
}

Graphic FigureBuilder::BuildArcObject(const ObjectRecord& record) const {
    const Space space = Space::Of(record);
    // A pie, a chord and an arc are cut from an upright box, so the box and both end points leave
    // out shifts and rotations alike. Pies and chords then carry the record's turn as the angle of
    // the figure.
    const auto place = [&](Point point) { return m_coordinates.PlaceUpright(space.Place(point)); };
    const Rect box = Rect::FromCorners(place(record[ObjectRecord::kArcBox].TopLeft()),
                                       place(record[ObjectRecord::kArcBox].BottomRight()));
    const Point start = place(record[ObjectRecord::kArcStart]);
    const Point end = place(record[ObjectRecord::kArcEnd]);
    switch (record[ObjectRecord::kKind]) {
    case ObjectKind::Pie:
        return Figure{CreatePie(box, start, end), GetAngle(record)};
    case ObjectKind::Chord:
        return Figure{CreateChord(box, start, end), GetAngle(record)};
    case ObjectKind::ReversedArc:
        // Start and end change places; nothing else sets this kind apart from a plain arc.
        return Connector{ArcToBezier(box, end, start), RoutingStyle::Curved};
    default:
        return Connector{ArcToBezier(box, start, end), RoutingStyle::Curved};
    }
}

Graphic FigureBuilder::BuildPolyObject(const ObjectRecord& record) {
    using enum ObjectKind;
    const auto read = ReadPoints(record);
    if (!read)
        return {};
    // The rotation is already in these points, so the figures below keep an angle of 0.
    const CPtsArray points = MapToPage(*read, Space::Of(record));
    const ObjectKind kind = record[ObjectRecord::kKind];
    const bool closed = kind == Polygon || kind == ClosedSmoothCurve || kind == ClosedBezier;
    if (kind == ClosedSmoothCurve || kind == OpenSmoothCurve)
        return Figure{CreatePolyBezier(CurveToBezier(points), closed)};
    // A cubic span takes four points. With two or three, the object is drawn with straight sides
    // instead.
    const bool isCurve = (kind == ClosedBezier || kind == OpenBezier) && points.size() >= 4;
    return Figure{isCurve ? CreatePolyBezier(WholeSpans(points), closed) : CreatePolygon(points, closed)};
}

Graphic FigureBuilder::BuildOpenCurveLine(const ObjectRecord& record) {
    const auto read = ReadPoints(record);
    if (!read)
        return {};
    Space space = Space::Of(record);
    // Only the turn is cleared; the space's scale, shift and origin still apply, as do the
    // rotations of open groups.
    space.rotation = 0;
    const CPtsArray points = MapToPage(*read, space);
    if (record[ObjectRecord::kKind] == ObjectKind::OpenSmoothCurve)
        return Connector{CurveToBezier(points), RoutingStyle::Curved};
    if (record[ObjectRecord::kKind] == ObjectKind::OpenBezier && points.size() >= 4)
        return Connector{WholeSpans(points), RoutingStyle::Curved};
    // A line that runs only along the axes is routed at right angles; a single slanting segment
    // makes it direct.
    return Connector{points, IsOrthogonal(points) ? RoutingStyle::RightAngle : RoutingStyle::Direct};
}

Graphic FigureBuilder::BuildStraightLine(const ObjectRecord& record) const {
    Space space = Space::Of(record);
    // The object's own turn is left out here as in BuildOpenCurveLine.
    space.rotation = 0;
    return Connector{MapToPage({record[ObjectRecord::kLineStart], record[ObjectRecord::kLineEnd]}, space)};
}

Graphic FigureBuilder::BuildBoxObject(const ObjectRecord& record) const {
    const Space space = Space::Of(record);
    const ObjectKind kind = record[ObjectRecord::kKind];
    const Rect own = record[ObjectRecord::kFigureRect].Normalized();
    // The record gives the corner's full size, of which the radius is half. Only a rounded
    // rectangle has one; 0 leaves the corners square.
    const int radius = kind == ObjectKind::RoundedRectangle ? record[ObjectRecord::kCornerSize] / 2 : 0;
    // An upright box can be made as a true ellipse or rectangle. GetGradientTurn repeats the
    // quarter-turn test, so a change here has to be made there too.
    if (m_inComposite || space.rotation % kQuarterTurn == 0) {
        // On its own, the object takes the record's box, which already lies in the surrounding
        // space and needs no mapping by its own. A part of a composite takes its own rectangle,
        // scaled but not moved by its origin.
        const Rect box = m_coordinates.PlaceUpright(
            m_inComposite ? Rect::FromCorners(space.Stretch(own.TopLeft()), space.Stretch(own.BottomRight()))
                          : record[ObjectRecord::kBox]);
        return Figure{kind == ObjectKind::Ellipse ? CreateEllipse(box)
                                                  : CreateRectangle(box, m_coordinates.Convert(radius))};
    }
    // CreateEllipse takes an upright box, so an ellipse at another angle becomes a closed curve
    // whose control points are turned one by one.
    if (kind == ObjectKind::Ellipse)
        return Figure{CreatePolyBezier(MapToPage(EllipseToBezierPoints(own), space), true)};
    // The first corner is repeated at the end, as RoundRectToPoints does.
    const CPtsArray corners{
        own.TopLeft(), {own.right, own.top}, own.BottomRight(), {own.left, own.bottom}, own.TopLeft()};
    return Figure{CreatePolygon(
        MapToPage(kind == ObjectKind::Rectangle ? corners : RoundRectToPoints(own, radius), space), true)};
}

Graphic FigureBuilder::BuildBezierSegment(const ObjectRecord& record) const {
    CPtsArray points;
    // The single control point is used twice and so serves as both control points of one cubic
    // span. The points are scaled but not turned, as the angle goes to the figure.
    for (const auto field : {ObjectRecord::kSegmentStart, ObjectRecord::kSegmentControl, ObjectRecord::kSegmentControl,
                             ObjectRecord::kSegmentEnd})
        points.push_back(m_coordinates.ApplyGroupLevels(Space::Of(record).Stretch(record[field])));
    return Figure{CreatePolyBezier(points, record[ObjectRecord::kKind] == ObjectKind::ClosedSegment), GetAngle(record)};
}

Graphic FigureBuilder::BuildCompositeObject(const ObjectRecord& record) {
    // While this lives, the parts are mapped through the composite's space as well. It is popped
    // on every way out, exceptions included, and its limit on nesting also bounds the recursion
    // through BuildBare.
    const Coordinates::Level level{m_coordinates, Space::Of(record)};
    // The earlier value comes back at the end, so that after a nested composite the outer one is
    // still in this mode.
    const ScopedValue<bool> inComposite{m_inComposite, true};
    CompositePath path;
    // A part counts once, however many records BuildBare reads for it. The test for the end stops
    // a composite that promises more parts than follow.
    for (int left = record[ObjectRecord::kPartCount]; left > 0 && !m_records.AtEnd();) {
        if (const auto part = m_records.ReadIf(RecordId::Object)) {
            path.Append(BuildBare(ObjectRecord{*part}));
            --left;
        } else if (m_records.Peek() == RecordId::Gradient) {
            // A gradient may be defined between parts. It is kept for later objects and does not
            // use up a part.
            DefineGradient(GradientRecord{m_records.Read()});
        } else {
            // Any other record counts as a part. Of three promised parts, one such record leaves
            // two to be drawn.
            m_records.Skip();
            --left;
        }
    }
    CPolyGeometry geometry = path.ToGeometry();
    // Parts that are all empty or unknown leave no outline, and so no figure.
    if (geometry.empty())
        return {};
    if (record[ObjectRecord::kKind] == ObjectKind::ClosedComposite)
        geometry.SetClosed(true);
    return Figure{CreatePolyShape(std::move(geometry))};
}

Graphic FigureBuilder::BuildBitmapObject(const ObjectRecord& record) {
    // The pixel records are read before anything can fail here, so the reader moves past them even
    // when no symbol comes of it.
    const auto dib = ReadBitmap(m_records, record);
    const Ref<CSymbol> symbol = dib ? CreateBitmapSymbol(*dib) : nullptr;
    if (!symbol)
        return {};
    // The box lies in the surrounding space, so the object's own is not applied. Normalising it
    // makes the top left corner and the size fit together.
    const Rect box = record[ObjectRecord::kBox].Normalized();
    const Point corner = m_coordinates.ApplyGroupLevels(box.TopLeft());
    symbol->ApplyPosition(
        {corner.x, corner.y, m_coordinates.Convert(box.Width()), m_coordinates.Convert(box.Height())});
    return Figure{symbol, GetAngle(record)};
}

}  // namespace ledgrove::qdw
