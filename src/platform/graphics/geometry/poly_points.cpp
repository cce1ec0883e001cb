// Converting typed points to and from figures, and recording them.
#include "platform/graphics/geometry/poly_points.h"

#include <algorithm>

#include "platform/graphics/geometry/outline.h"

namespace ledgrove {
namespace {

CPtsArray MakeArc(const Rect& box, Point start, Point end, ArcDirection direction) {
    if (direction == ArcDirection::Counterclockwise)
        return ArcToBezier(box, start, end);
    CPtsArray bezier = ArcToBezier(box, end, start);
    std::ranges::reverse(bezier);
    return bezier;
}

}  // namespace

void CPolyPoints::Add(Point point, std::uint8_t type) {
    points.push_back(point);
    types.push_back(type);
}

void CPolyPoints::AddPoints(std::span<const Point> morePoints, std::span<const std::uint8_t> moreTypes) {
    for (std::size_t i = 0; i < std::min(morePoints.size(), moreTypes.size()); ++i)
        Add(morePoints[i], moreTypes[i]);
}

CPolyPoints CPolyPoints::FromPolyGeometry(const CPolyGeometry& geometry) {
    CPolyPoints path;
    for (const CGeometry& figure : geometry) {
        std::uint8_t type = kPathMove;
        for (const Point point : figure.IsCurve() ? figure.GetRawBezierPoints() : figure.GetPoints()) {
            path.Add(point, type);
            type = figure.IsCurve() ? kPathBezier : kPathLine;
        }
        if (figure.IsClosed() && figure.GetPointCount() > 1)
            path.types.back() |= kPathClose;
    }
    return path;
}

CPolyGeometry CPolyPoints::ToPolyGeometry() const {
    CPolyGeometry geometry;
    CPtsArray bezier;  // of the figure in progress, straight spans included
    bool curved = false;
    const auto finish = [&](bool closed) {
        if (bezier.size() > 1) {
            CGeometry figure = CGeometry::FromBezier(bezier, closed);
            if (!curved)
                figure.SetPoints(figure.GetPoints(), closed);
            geometry.Add(std::move(figure));
        }
        bezier.resize(closed ? 1 : 0);  // after a closed figure, the next goes on from its start
        curved = false;
    };

    const std::size_t count = std::min(points.size(), types.size());
    const auto is = [&](std::size_t i, std::uint8_t type) { return i < count && (types[i] & ~kPathClose) == type; };
    for (std::size_t i = 0; i < count; ++i) {
        if (is(i, kPathMove) || bezier.empty()) {
            finish(false);
            bezier.push_back(points[i]);
        } else if (is(i, kPathBezier) && is(i + 1, kPathBezier) && is(i + 2, kPathBezier)) {
            bezier.insert(bezier.end(), {points[i], points[i + 1], points[i + 2]});
            curved = true;
            i += 2;
        } else {
            bezier.insert(bezier.end(), {bezier.back(), points[i], points[i]});
        }
        if (types[i] & kPathClose)
            finish(true);
    }
    finish(false);
    return geometry;
}

void CDevice::EnsureFigure() {
    if (m_path.types.empty() || (m_path.types.back() & kPathClose))
        MoveTo(m_figureStart);
}

void CDevice::MoveTo(Point point) {
    m_path.Add(point, kPathMove);
    m_figureStart = point;
}

void CDevice::LineTo(Point point) {
    EnsureFigure();
    m_path.Add(point, kPathLine);
}

void CDevice::PolylineTo(std::span<const Point> points) {
    for (const Point point : points)
        LineTo(point);
}

void CDevice::BezierTo(Point control1, Point control2, Point end) {
    EnsureFigure();
    for (const Point point : {control1, control2, end})
        m_path.Add(point, kPathBezier);
}

void CDevice::AppendCurve(std::span<const Point> bezier) {
    EnsureFigure();
    if (m_path.points.back() != bezier.front())
        LineTo(bezier.front());
    for (const Point point : bezier.subspan(1))
        m_path.Add(point, kPathBezier);
}

void CDevice::ArcTo(Point start, Point end, Point center, ArcDirection direction) {
    const Rect box = Rect::FromSize(center, {}).Inflated(RoundToCoordinate(Length(ToPointF(start - center))));
    CPtsArray bezier = MakeArc(box, start, end, direction);
    bezier.front() = start;
    bezier.back() = end;
    AppendCurve(bezier);
}

void CDevice::ArcTo(const Rect& box, Point start, Point end, ArcDirection direction) {
    AppendCurve(MakeArc(box, start, end, direction));
}

void CDevice::CloseFigure() {
    if (!m_path.types.empty() && m_path.types.back() != kPathMove)
        m_path.types.back() |= kPathClose;
}

void CDevice::Rectangle(const Rect& rect) {
    Polygon(std::array{rect.TopLeft(), Point{rect.right, rect.top}, rect.BottomRight(), Point{rect.left, rect.bottom}});
}

void CDevice::Ellipse(const Rect& box) {
    const Point right{box.right, box.Center().y};
    const CPtsArray bezier = ArcToBezier(box, right, right);
    MoveTo(bezier.front());
    AppendCurve(bezier);
    CloseFigure();
}

void CDevice::Polygon(std::span<const Point> points) {
    if (points.empty())
        return;
    MoveTo(points.front());
    PolylineTo(points.subspan(1));
    CloseFigure();
}

void CDevice::PolyDraw(const CPolyPoints& path) {
    for (std::size_t i = 0; i < std::min(path.points.size(), path.types.size()); ++i) {
        // With nothing drawn yet there is nothing to join, so the path starts where it starts.
        if (path.types[i] == kPathMove || m_path.types.empty()) {
            MoveTo(path.points[i]);
        } else {
            EnsureFigure();
            m_path.Add(path.points[i], path.types[i]);
        }
    }
}

}  // namespace ledgrove
