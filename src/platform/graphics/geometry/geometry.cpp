// Editing, measuring and storing figures.
#include "platform/graphics/geometry/geometry.h"

#include <algorithm>

#include "platform/base/io/archive.h"
#include "platform/graphics/geometry/outline.h"

namespace ledgrove {
namespace {

/// Control points this far from the ends toward the corner make a quarter circle.
constexpr double kCircleHandle = 0.5523;

/// The vectors from a vertex to its neighbours; zero where an open figure ends.
struct Neighbours {
    PointF before;
    PointF after;
};

// `index` must be a valid point. Adding count - 1 instead of subtracting 1 keeps the unsigned
// index from going below zero, and the remainder wraps it around.
Neighbours GetNeighbours(const CGeometry& figure, std::size_t index) {
    const CPtsArray& points = figure.GetPoints();
    const std::size_t count = points.size();
    const auto toward = [&](std::size_t other) { return ToPointF(points[other % count]) - ToPointF(points[index]); };
    return {index > 0 || figure.IsClosed() ? toward(index + count - 1) : PointF{},
            index + 1 < count || figure.IsClosed() ? toward(index + 1) : PointF{}};
}

}  // namespace

CGeometry CGeometry::FromBezier(std::span<const Point> bezier, bool closed) {
    CGeometry figure;
    figure.SetRawBezierPoints(bezier, closed);
    return figure;
}

void CGeometry::SetPoints(std::span<const Point> points, bool closed) {
    // The copy is complete before the old points go, so `points` may view this figure's own.
    m_points = CPtsArray(points.begin(), points.end());
    m_controls.clear();
    m_closed = closed;
}

Point CGeometry::GetPoint(std::size_t index) const {
    return index < m_points.size() ? m_points[index] : Point{};
}

void CGeometry::SetPoint(std::size_t index, Point point) {
    if (index < m_points.size())
        m_points[index] = point;
}

void CGeometry::Add(Point point) {
    // m_controls is either empty or as long as m_points. Every edit has to keep the two in step,
    // since Write stores no separate count for the controls.
    m_points.push_back(point);
    if (IsCurve())
        m_controls.emplace_back();
}

// An index out of range is ignored. The point's control offsets go with it, so later points keep
// their own.
void CGeometry::DeletePoint(std::size_t index) {
    if (index >= m_points.size())
        return;
    m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(index));
    if (IsCurve())
        m_controls.erase(m_controls.begin() + static_cast<std::ptrdiff_t>(index));
}

CPtsArray CGeometry::GetRawBezierPoints() const {
    if (m_points.empty())
        return {};
    CPtsArray bezier{m_points.front()};
    // Each span adds three entries to the first point: four points give 10 entries when open and
    // 13 when closed, the last repeating the first. Without controls the offsets are zero, which
    // makes the spans straight.
    const std::size_t spans = m_closed ? m_points.size() : m_points.size() - 1;
    for (std::size_t from = 0; from < spans; ++from) {
        const std::size_t to = (from + 1) % m_points.size();
        bezier.insert(bezier.end(), {m_points[from] + GetBezierControlPoint2(from),
                                     m_points[to] + GetBezierControlPoint1(to), m_points[to]});
    }
    return bezier;
}

// `bezier` must not view this figure's own points, which are dropped before it is read. Every
// third entry is a point and those beside it are its controls, stored as offsets from it. One or
// two entries left over after the last full span are ignored.
void CGeometry::SetRawBezierPoints(std::span<const Point> bezier, bool closed) {
    *this = {};
    m_closed = closed;
    for (std::size_t i = 0; i < bezier.size(); i += 3) {
        m_points.push_back(bezier[i]);
        m_controls.push_back(
            {i > 0 ? bezier[i - 1] - bezier[i] : Point{}, i + 3 < bezier.size() ? bezier[i + 1] - bezier[i] : Point{}});
    }
    // A closed sequence that repeats its start ends with the control that arrives there. It moves
    // to the first point before the duplicate goes, so 13 entries become four points.
    if (closed && m_points.size() > 1 && m_points.front() == m_points.back()) {
        m_controls.front().arriving = m_controls.back().arriving;
        DeletePoint(m_points.size() - 1);
    }
}

Point CGeometry::GetBezierControlPoint1(std::size_t index) const {
    return index < m_controls.size() ? m_controls[index].arriving : Point{};
}

Point CGeometry::GetBezierControlPoint2(std::size_t index) const {
    return index < m_controls.size() ? m_controls[index].leaving : Point{};
}

void CGeometry::SetBezierControlPoint1(std::size_t index, Point offset) {
    if (index >= m_points.size())
        return;
    // Setting one control turns a polygon into a curve; the zero offsets of the other points leave
    // their sides as they were.
    m_controls.resize(m_points.size());
    m_controls[index].arriving = offset;
}

void CGeometry::SetBezierControlPoint2(std::size_t index, Point offset) {
    if (index >= m_points.size())
        return;
    m_controls.resize(m_points.size());
    m_controls[index].leaving = offset;
}

void CGeometry::ConvertToBezier() {
    if (IsCurve())
        return;
    // Controls a third of the way along each side keep it straight: between (0, 0) and (90, 0)
    // they are (30, 0) and (-30, 0). The open ends get zero offsets on their outer side.
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const auto [before, after] = GetNeighbours(*this, i);
        m_controls.push_back({ToPoint(before * (1.0 / 3)), ToPoint(after * (1.0 / 3))});
    }
}

void CGeometry::SmoothPoint(std::size_t index) {
    if (index >= m_points.size())
        return;
    const auto [before, after] = GetNeighbours(*this, index);
    // The tangent runs from the previous neighbour to the next, and each control lies along it by
    // a third of the distance to its own neighbour. With neighbours at (-36, -48) and (36, -48)
    // from the point, both 60 away, the controls are (-20, 0) and (20, 0).
    const PointF tangent = UnitVector(after - before);
    SetBezierControlPoint1(index, ToPoint(tangent * (-Length(before) / 3)));
    SetBezierControlPoint2(index, ToPoint(tangent * (Length(after) / 3)));
}

void CGeometry::UnsmoothPoint(std::size_t index) {
    // Only this point's controls are cleared, so the figure remains a curve and its neighbours
    // keep their bend.
    if (index < m_controls.size())
        m_controls[index] = {};
}

// Replaces each corner by two points joined by a curve. The result has controls, so rounding it
// again does nothing.
void CGeometry::Round(std::int32_t radius) {
    if (IsCurve())
        return;
    // A point in the middle of a straight run would otherwise halve the room of the corners beside
    // it.
    DropCollinearPoints(m_points);
    CGeometry rounded;
    rounded.m_closed = m_closed;
    const auto add = [&](PointF point, PointF arriving, PointF leaving) {
        rounded.m_points.push_back(ToPoint(point));
        rounded.m_controls.push_back({ToPoint(arriving), ToPoint(leaving)});
    };
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const PointF corner = ToPointF(m_points[i]);
        const auto [before, after] = GetNeighbours(*this, i);
        // Half of each segment is the neighbour's, for its own corner or its arrowhead.
        const double reach = std::min({static_cast<double>(radius), Length(before) / 2, Length(after) / 2});
        // Open ends have a neighbour at distance zero and so stay as they are, as does every
        // corner when the radius is below 1.
        if (reach < 1) {
            add(corner, {}, {});
            continue;
        }
        const PointF in = UnitVector(before) * reach;
        const PointF out = UnitVector(after) * reach;
        // For a corner at (100, 0) between (0, 0) and (100, 100), radius 20 gives the points (80,
        // 0) and (100, 20), with controls 11 long that point at the corner. A radius of 80 would
        // be cut to 50.
        add(corner + in, {}, in * -kCircleHandle);
        add(corner + out, out * -kCircleHandle, {});
    }
    *this = std::move(rounded);
}

void CGeometry::Transform(const CXForm2D& transform) {
    transform.Transform(m_points);
    // The controls are offsets from their points, so they are transformed as vectors; a
    // translation must not be added to them again.
    for (auto& [arriving, leaving] : m_controls) {
        arriving = ToPoint(transform.TransformVector(ToPointF(arriving)));
        leaving = ToPoint(transform.TransformVector(ToPointF(leaving)));
    }
}

Rect CGeometry::GetBoundingBox() const {
    // The flattened curve is measured, as control points may lie well outside it.
    return GetFigureBounds(Outline{*this}.Flatten()).value_or(Rect{});
}

std::optional<std::int32_t> CGeometry::FindXIntersection(std::int32_t y, Extreme which) const {
    return FindCrossing(Outline{*this}.Flatten(), Axis::Y, y, which);
}

std::optional<std::int32_t> CGeometry::FindYIntersection(std::int32_t x, Extreme which) const {
    return FindCrossing(Outline{*this}.Flatten(), Axis::X, x, which);
}

void CGeometry::Write(CArchive& ar) const {
    // Read takes the fields in this same order: the closed flag, the curve flag, the points, then
    // a pair of controls per point if it is a curve.
    ar.WriteBool<std::uint8_t>(m_closed);
    ar.WriteBool<std::uint8_t>(IsCurve());
    WritePoints(ar, m_points);
    for (const auto& [arriving, leaving] : m_controls) {
        WritePoint(ar, arriving);
        WritePoint(ar, leaving);
    }
}

CGeometry CGeometry::Read(CArchive& ar) {
    CGeometry figure;
    figure.m_closed = ar.ReadBool<std::uint8_t>();
    const bool curve = ar.ReadBool<std::uint8_t>();
    figure.m_points = ReadPoints(ar);
    figure.m_controls.resize(curve ? figure.m_points.size() : 0);
    // Braces evaluate from left to right, so the arriving control is read first, as it was
    // written.
    for (Controls& controls : figure.m_controls)
        controls = {ReadPoint(ar), ReadPoint(ar)};
    return figure;
}

void CPolyGeometry::Add(const CPolyGeometry& other) {
    // A vector cannot insert a range of its own elements, as growing would invalidate it.
    const std::vector<CGeometry> figures = other.m_figures;  // `other` may be this
    m_figures.insert(m_figures.end(), figures.begin(), figures.end());
}

bool CPolyGeometry::IsClosed() const {
    // Without the first test an empty geometry would count as closed.
    return !empty() && std::ranges::all_of(m_figures, &CGeometry::IsClosed);
}

void CPolyGeometry::SetClosed(bool closed) {
    for (CGeometry& figure : m_figures)
        figure.SetClosed(closed);
}

void CPolyGeometry::ConvertToBezier() {
    for (CGeometry& figure : m_figures)
        figure.ConvertToBezier();
}

void CPolyGeometry::Transform(const CXForm2D& transform) {
    for (CGeometry& figure : m_figures)
        figure.Transform(transform);
}

Rect CPolyGeometry::GetBoundingBox() const {
    if (std::ranges::any_of(m_figures, &CGeometry::IsCurve))
        return GetFigureBounds(Outline{*this}.Flatten()).value_or(Rect{});
    // Flattening figures without curves keeps their points, limited to the coordinates as any point is.
    std::optional<Rect> bounds;
    for (const CGeometry& figure : m_figures) {
        for (const Point point : figure.GetPoints()) {
            const Rect spot = Rect::FromSize(ToPoint(ToPointF(point)), {});
            // The first point starts the box, so the origin is not drawn into it.
            bounds = bounds.value_or(spot).Hull(spot);
        }
    }
    return bounds.value_or(Rect{});
}

void CPolyGeometry::Write(CArchive& ar) const {
    ar.Write<std::int32_t>(static_cast<std::int32_t>(size()));
    for (const CGeometry& figure : m_figures)
        figure.Write(ar);
}

CPolyGeometry CPolyGeometry::Read(CArchive& ar) {
    // The least that a stored figure takes, two bytes of it for the flags. It has to follow any
    // change to what CGeometry::Write stores.
    constexpr std::size_t kEmptyFigureSize = 6;
    CPolyGeometry geometry;
    for (std::size_t left = ar.ReadCheckedCount(kEmptyFigureSize); left > 0; --left)
        geometry.Add(CGeometry::Read(ar));
    return geometry;
}

}  // namespace ledgrove
