// The polygon builder.
#include "automation/objectmodel/om_polygon_builder.h"

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_graphic.h"
#include "platform/graphics/geometry/boolean_geometry.h"
#include "platform/graphics/geometry/position.h"
#include "platform/graphics/symbols/group_symbol.h"

namespace ledgrove {
namespace {

/// The side of the builder's box.
constexpr std::int32_t kBuilderUnits = 10000;
// Given both to the group and to a piece handed out alone, so that a lone piece keeps its place
// and size within the box instead of filling it.
constexpr Rect kBuilderBox{0, 0, kBuilderUnits, kBuilderUnits};

// Fractions are not limited to 0 to 1: 0.25 gives 2500, 0.33339 gives 3333, and 1.5 gives 15000,
// beyond the box.
std::int32_t ToBuilderUnits(double fraction) {
    return TruncateToInt32(fraction * kBuilderUnits);
}

Point ToBuilderPoint(double x, double y) {
    return {ToBuilderUnits(x), ToBuilderUnits(y)};
}

// 45.67 degrees become 456 tenths, the unit in which the vertex angles are added up.
std::int32_t ToBuilderTenths(double degrees) {
    return TruncateToInt32(degrees * 10.0);
}

Ref<CSymGroup> MakeBuilderGroup() {
    Ref<CSymGroup> group = MakeRef<CSymGroup>();
    group->SetCoordinateSpace(kBuilderBox);
    return group;
}

/// The vertices at `count` even steps round the centre from `start` (tenths), the radius of step k `radius(k)`.
template <class Radius>
std::vector<Point> RoundVertices(Point center, int count, std::int32_t start, Radius&& radius) {
    std::vector<Point> vertices;
    for (int step = 0; step < count; ++step) {
        // Each angle is worked out from the step itself, so rounding does not add up round the
        // circle. MulDiv rounds to the nearest: seven vertices fall at 0, 514, 1029 and 1543
        // tenths, and so on. With a count of 0 or less the loop does not run, so there is no
        // division by zero and the result is empty.
        const std::int32_t angle = ::MulDiv(3600, step, count) + start;
        // The radius is asked for twice per vertex, so the callable has to give the same answer
        // for the same step.
        vertices.push_back(
            {center.x + CPosition2D::RCos(radius(step), angle), center.y + CPosition2D::RSin(radius(step), angle)});
    }
    return vertices;
}

}  // namespace

// The group exists from the start, and clearing replaces it with another, so the members use it
// without a null check.
COmPolygonBuilder::COmPolygonBuilder() : m_group{MakeBuilderGroup()} {}

COmPolygonBuilder::~COmPolygonBuilder() = default;

// Decides where the drawing members send their output: into the open path, or, on null, to the
// group as a piece. The pointer refers into the optional and is valid only until that path is
// reset.
CDevice* COmPolygonBuilder::OpenPath() {
    if (m_shapePath)
        return &*m_shapePath;
    return m_clipPath ? &*m_clipPath : nullptr;
}

CDevice& COmPolygonBuilder::CurrentPath() {
    CDevice* path = OpenPath();
    if (!path)
        ThrowOmError(IDE_OM_NOT_BUILDING_PATH);
    return *path;
}

// The way by which every piece reaches the group, and so the one place where clipping is applied.
// Pieces added before a region was set stay uncut.
void COmPolygonBuilder::AddPiece(const Ref<CSymbol>& piece) {
    // The flag decides, not the contents of the region: a clip path that ended without figures
    // still counts as a region.
    if (!m_clipped) {
        m_group->AddSymbol(piece);
        return;
    }
    CPolyGeometry inside = BooleanGeometry::Intersect(piece->GetNativeGeometry(), m_clip);
    // The intersection can hold figures without points. A piece that lies wholly outside the
    // region is dropped here, so it does not count as a member when the graphic is requested.
    const bool hasPoints =
        std::ranges::any_of(inside, [](const CGeometry& figure) { return figure.GetPointCount() > 0; });
    if (hasPoints)
        m_group->AddSymbol(CreatePolyShape(std::move(inside)));
}

ComPtr<IOmGraphic> COmPolygonBuilder::GetGraphic() const {
    const CSymbolArray& members = m_group->GetMembers();
    // Only finished pieces count: what has been drawn into a path that is still open is not in the
    // group yet.
    if (members.empty())
        ThrowOmError(IDE_OM_PATH_HAS_NO_POINTS);
    CSymbol* chosen = m_group.Get();
    // A single piece is handed out itself, not inside the group. A graphic obtained at that point
    // stays with that piece; after a second piece, the next request gives the group.
    if (members.size() == 1) {
        chosen = members.front().Get();
        chosen->SetCoordinateSpace(kBuilderBox);
    }
    ComPtr<IOmGraphic> graphic;
    ThrowIfFailed(GetOmGraphic(COmGraphicLink::Create(chosen), 0, kOmModelVersion, graphic.Put()));
    return graphic;
}

void COmPolygonBuilder::DoMoveTo(double x, double y) {
    CurrentPath().MoveTo(ToBuilderPoint(x, y));
}

void COmPolygonBuilder::DoLineTo(double x, double y) {
    CurrentPath().LineTo(ToBuilderPoint(x, y));
}

void COmPolygonBuilder::DoBezierTo(double x1, double y1, double x2, double y2, double x3, double y3) {
    CurrentPath().BezierTo(ToBuilderPoint(x1, y1), ToBuilderPoint(x2, y2), ToBuilderPoint(x3, y3));
}

void COmPolygonBuilder::DoEllipse(double left, double top, double width, double height) {
    // The far edges are cut after the addition, not before. With left and width both 0.00016 the
    // right edge is 3 units (3.2 cut), where adding the two cut values would give 2.
    const Rect box{ToBuilderUnits(left), ToBuilderUnits(top), ToBuilderUnits(left + width),
                   ToBuilderUnits(top + height)};
    if (CDevice* path = OpenPath())
        path->Ellipse(box);
    else
        AddPiece(CreateEllipse(box));
}

void COmPolygonBuilder::DoRectangle(double left, double top, double width, double height, double rounding) {
    const Rect box{ToBuilderUnits(left), ToBuilderUnits(top), ToBuilderUnits(left + width),
                   ToBuilderUnits(top + height)};
    if (CDevice* path = OpenPath())
        path->Rectangle(box);
    else
        AddPiece(CreateRectangle(box, ToBuilderUnits(rounding)));
}

void COmPolygonBuilder::AddPolygon(std::span<const Point> vertices) {
    // A count below 1 arrives here as no vertices, and neither the path nor the group receives an
    // empty polygon.
    if (vertices.empty())
        return;
    if (CDevice* path = OpenPath())
        path->Polygon(vertices);
    else
        AddPiece(CreatePolygon(vertices, true));
}

void COmPolygonBuilder::DoRegularPolygon(double centerX, double centerY, double radius, std::int16_t count,
                                         double startAngle) {
    const std::int32_t r = ToBuilderUnits(radius);
    // Count 4 with a start angle of 45 puts the vertices at 450, 1350, 2250 and 3150 tenths, all
    // on the same radius.
    AddPolygon(
        RoundVertices(ToBuilderPoint(centerX, centerY), count, ToBuilderTenths(startAngle), [&](int) { return r; }));
}

void COmPolygonBuilder::DoStar(double centerX, double centerY, double radius1, double radius2, std::int16_t count,
                               double startAngle) {
    const std::int32_t first = ToBuilderUnits(radius1);
    const std::int32_t second = ToBuilderUnits(radius2);
    // The count is doubled as an int, so a large 16-bit count does not overflow. Five points give
    // ten vertices, 360 tenths apart; the even steps, beginning with the one at the start angle,
    // take the first radius and the odd ones the second.
    AddPolygon(RoundVertices(ToBuilderPoint(centerX, centerY), count * 2, ToBuilderTenths(startAngle),
                             [&](int step) { return step % 2 == 0 ? first : second; }));
}

void COmPolygonBuilder::DoBeginPath() {
    // Tests for either kind of path, which keeps the shape path and the clip path from being open
    // together.
    if (OpenPath())
        ThrowOmError(IDE_OM_ALREADY_BUILDING_PATH);
    m_shapePath.emplace();
}

void COmPolygonBuilder::DoEndPath() {
    // Asks for the shape path in particular: an open clip path does not satisfy it and stays open.
    if (!m_shapePath)
        ThrowOmError(IDE_OM_NOT_BUILDING_PATH);
    // The figures are taken out before the reset destroys the device that recorded them. A path
    // without figures closes without adding a piece.
    CPolyGeometry figures = m_shapePath->GetPath().ToPolyGeometry();
    m_shapePath.reset();
    if (!figures.empty())
        AddPiece(CreatePolyShape(std::move(figures)));
}

void COmPolygonBuilder::DoCloseFigure() {
    CurrentPath().CloseFigure();
}

void COmPolygonBuilder::DoClear() {
    // A new group is made instead of emptying the old one, because a graphic handed out earlier
    // may still show the old group and keeps its pieces. An open path of either kind is discarded
    // with what it recorded.
    m_group = MakeBuilderGroup();
    m_shapePath.reset();
    m_clipPath.reset();
}

ComPtr<IOmApplication> COmPolygonBuilder::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmApplication> COmPolygonBuilder::GetParent() const {
    return GetOmApplicationInterface();
}

void COmPolygonBuilder::DoBeginClipPath() {
    if (OpenPath())
        ThrowOmError(IDE_OM_ALREADY_BUILDING_PATH);
    m_clipPath.emplace();
}

void COmPolygonBuilder::DoEndClipPath() {
    if (!m_clipPath)
        ThrowOmError(IDE_OM_NOT_BUILDING_PATH);
    // Replaces an earlier region; the two are not intersected.
    m_clip = m_clipPath->GetPath().ToPolyGeometry();
    m_clipPath.reset();
    // No member sets this back, so clipping lasts as long as the builder, even through a clear.
    m_clipped = true;
}

void COmPolygonBuilder::DrawArc(ArcShape shape, double left, double top, double right, double bottom, double startX,
                                double startY, double endX, double endY, bool exchange) {
    const Rect box{ToBuilderUnits(left), ToBuilderUnits(top), ToBuilderUnits(right), ToBuilderUnits(bottom)};
    // With exchange, a start of x 0.2 and y 0.7 becomes the point (7000, 2000). The box is not
    // affected.
    const Point start = exchange ? ToBuilderPoint(startY, startX) : ToBuilderPoint(startX, startY);
    const Point end = exchange ? ToBuilderPoint(endY, endX) : ToBuilderPoint(endX, endY);
    Ref<CSymbol> made = shape == ArcShape::Arc   ? CreateArc(box, start, end)
                        : shape == ArcShape::Pie ? CreatePie(box, start, end)
                                                 : CreateChord(box, start, end);
    CDevice* path = OpenPath();
    if (!path) {
        AddPiece(made);
        return;
    }
    // The symbol is built even when a path is open, since its outline supplies the points to
    // record; it is not added to the group itself. Making an arc's first point a line instead of a
    // move connects it to the current position. The test for emptiness guards the access to the
    // first type.
    CPolyPoints points = CPolyPoints::FromPolyGeometry(made->GetNativeGeometry());
    // An arc joins the figure in progress; a pie or a chord is a figure of its own.
    if (shape == ArcShape::Arc && !points.types.empty())
        points.types.front() = kPathLine;
    path->PolyDraw(points);
}

void COmPolygonBuilder::Arc(double left, double top, double right, double bottom, double startX, double startY,
                            double endX, double endY, bool exchange) {
    DrawArc(ArcShape::Arc, left, top, right, bottom, startX, startY, endX, endY, exchange);
}

void COmPolygonBuilder::Pie(double left, double top, double right, double bottom, double startX, double startY,
                            double endX, double endY, bool exchange) {
    DrawArc(ArcShape::Pie, left, top, right, bottom, startX, startY, endX, endY, exchange);
}

void COmPolygonBuilder::Chord(double left, double top, double right, double bottom, double startX, double startY,
                              double endX, double endY, bool exchange) {
    DrawArc(ArcShape::Chord, left, top, right, bottom, startX, startY, endX, endY, exchange);
}

HRESULT GetOmPolygonBuilder(IOmPolygonBuilder** result, int version) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // A builder stands for no object of the model, so it is created without the owner link that
    // other wrappers carry.
    return CreateOmObject<COmPolygonBuilder>(result);
}

}  // namespace ledgrove
