// Rectangles, ellipses and arcs.
#include "platform/graphics/symbols/box_symbols.h"

#include <cmath>

#include "platform/base/io/archive.h"
#include "platform/graphics/symbols/outline.h"

namespace ledgrove {
namespace {

constexpr double kQuarter = CPosition2D::pi / 2;
constexpr double kWholeCircle = 2 * CPosition2D::pi;

/// From the circle of radius 1 about the origin to the unit square.
constexpr CXForm2D kCircleToSquare{{0.5, 0}, {0, 0.5}, {0.5, 0.5}};

CXForm2D SquareTo(const Rect& box) {
    return {{static_cast<double>(box.Width()), 0}, {0, static_cast<double>(box.Height())}, ToPointF(box.TopLeft())};
}

void AppendStraightSpan(PointsF& bezier, PointF to) {
    const PointF from = bezier.back();
    bezier.insert(bezier.end(), {Lerp(from, to, 1.0 / 3), Lerp(from, to, 2.0 / 3), to});
}

/// By how much a transform enlarges the radius of a corner that is to stay circular.
double RadiusScale(const CXForm2D& transform) {
    return std::min(Length(transform.XAxis()), Length(transform.YAxis()));
}

}  // namespace

// --- Boxes ---

CSymBox::CSymBox(const Rect& box) : m_box{box.Normalized()} {
    SetCoordinateSpace(m_box);
}

void CSymBox::ApplyTransform(const CXForm2D& transform) {
    CSymbol::ApplyTransform(transform);
    const CXForm2D total = GetTransform();
    if (total.IsAxisAligned() && total.XAxis().x > 0 && total.YAxis().y > 0) {
        Stretch(total);
        ResetTransform();
    }
}

void CSymBox::Stretch(const CXForm2D& transform) {
    m_box = transform.TransformBounds(m_box);
}

CXForm2D CSymBox::GetBoxMapping(const SymbolMapping& mapping) const {
    return MapUnitSquare(mapping).GetAffine();
}

SymbolMapping CSymBox::MapUnitSquare(const SymbolMapping& mapping) const {
    return mapping.After(SquareTo(m_box).Then(GetTransform()));
}

void CSymBox::Trace(Outline& outline, const SymbolMapping& mapping) const {
    outline.Add({.points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, .closed = true}, MapUnitSquare(mapping));
}

bool CSymBox::HasEqualContent(const CSymbol& other) const {
    return m_box == static_cast<const CSymBox&>(other).m_box;
}

void CSymBox::WriteContent(CArchive& ar) const {
    WriteRect(ar, m_box);
}

void CSymBox::ReadContent(CArchive& ar, int) {
    m_box = ReadRect(ar);
}

// --- Rectangles ---

CSymRectangle::CSymRectangle(const Rect& box, std::int32_t cornerRadius) : CSymBox{box}, m_radius(cornerRadius) {
    constexpr double kModerateShareOfShortSide = 0.2;
    if (cornerRadius < 0)
        m_radius = kModerateShareOfShortSide * std::min(GetBox().Width(), GetBox().Height());
}

Ref<CSymbol> CSymRectangle::Duplicate() const {
    return MakeRef<CSymRectangle>(*this);
}

std::int32_t CSymRectangle::GetRounding(const CPosition2D& position) const {
    return RoundToCoordinate(m_radius * RadiusScale(GetTransform().Then(GetMapping({position}).GetAffine())));
}

void CSymRectangle::SetRounding(const CPosition2D& position, std::int32_t radius) {
    const double scale = RadiusScale(GetTransform().Then(GetMapping({position}).GetAffine()));
    m_radius = scale > 0 ? std::max(radius, 0) / scale : 0;
}

void CSymRectangle::Stretch(const CXForm2D& transform) {
    CSymBox::Stretch(transform);
    m_radius *= RadiusScale(transform);
}

void CSymRectangle::Trace(Outline& outline, const SymbolMapping& mapping) const {
    if (m_radius <= 0)
        return CSymBox::Trace(outline, mapping);
    const CXForm2D toPage = GetBoxMapping(mapping);
    const PointF size{Length(toPage.XAxis()), Length(toPage.YAxis())};
    const double radius =
        std::min({m_radius * RadiusScale(GetTransform().Then(mapping.GetAffine())), size.x / 2, size.y / 2});
    if (!(radius > 0))
        return CSymBox::Trace(outline, mapping);

    // In the unit square each corner is a quarter of an ellipse; clockwise from the top left.
    const PointF r{radius / size.x, radius / size.y};
    PointsF bezier;
    double angle = 2 * kQuarter;
    for (const PointF center : {r, {1 - r.x, r.y}, {1 - r.x, 1 - r.y}, {r.x, 1 - r.y}}) {
        PointsF corner;
        AppendUnitArc(corner, std::exchange(angle, angle + kQuarter), kQuarter);
        for (PointF& point : corner)
            point = center + PointF{point.x * r.x, point.y * r.y};
        bezier.empty() ? bezier.push_back(corner.front()) : AppendStraightSpan(bezier, corner.front());
        bezier.insert(bezier.end(), corner.begin() + 1, corner.end());
    }
    AppendStraightSpan(bezier, bezier.front());
    outline.Add({std::move(bezier), true, true}, MapUnitSquare(mapping));
}

bool CSymRectangle::HasEqualContent(const CSymbol& other) const {
    return CSymBox::HasEqualContent(other) && m_radius == static_cast<const CSymRectangle&>(other).m_radius;
}

void CSymRectangle::WriteContent(CArchive& ar) const {
    CSymBox::WriteContent(ar);
    ar.Write<double>(m_radius);
}

void CSymRectangle::ReadContent(CArchive& ar, int depth) {
    CSymBox::ReadContent(ar, depth);
    m_radius = ar.Read<double>();
    if (!std::isfinite(m_radius) || m_radius < 0)
        ThrowArchiveException();
}

// --- Ellipses and arcs ---

Ref<CSymbol> CSymEllipse::Duplicate() const {
    return MakeRef<CSymEllipse>(*this);
}

void CSymEllipse::Trace(Outline& outline, const SymbolMapping& mapping) const {
    PointsF bezier;
    AppendUnitArc(bezier, 0, kWholeCircle);
    bezier.back() = bezier.front();
    outline.Add({std::move(bezier), true, true}, MapUnitSquare(mapping).After(kCircleToSquare));
}

CSymArc::CSymArc(ArcKind kind, const Rect& box, Point start, Point end)
    : CSymBox{box}, m_kind{kind}, m_start{start}, m_end{end} {
    NormalizeCoordinateSpace();
}

Ref<CSymbol> CSymArc::Duplicate() const {
    return MakeRef<CSymArc>(*this);
}

void CSymArc::Close(bool closed) {
    if (closed != IsClosed())
        m_kind = closed ? ArcKind::Chord : ArcKind::Open;
}

void CSymArc::Stretch(const CXForm2D& transform) {
    CSymBox::Stretch(transform);
    m_start = transform.Transform(m_start);
    m_end = transform.Transform(m_end);
}

void CSymArc::Trace(Outline& outline, const SymbolMapping& mapping) const {
    const CXForm2D toCircle = kCircleToSquare.Then(SquareTo(GetBox())).Inverse().value_or(CXForm2D{});
    const auto angleOf = [&](Point point) {
        const PointF onCircle = toCircle.Transform(ToPointF(point));
        return std::atan2(onCircle.y, onCircle.x);
    };
    const double start = angleOf(m_start);
    const double sweep = angleOf(m_end) - start;
    PointsF bezier;
    AppendUnitArc(bezier, start, sweep < 0 ? sweep : sweep - kWholeCircle);
    if (m_kind == ArcKind::Pie)
        AppendStraightSpan(bezier, {});
    if (IsClosed())
        AppendStraightSpan(bezier, bezier.front());
    outline.Add({std::move(bezier), true, IsClosed()}, MapUnitSquare(mapping).After(kCircleToSquare));
}

bool CSymArc::HasEqualContent(const CSymbol& other) const {
    const auto& arc = static_cast<const CSymArc&>(other);
    return CSymBox::HasEqualContent(other) && m_kind == arc.m_kind && m_start == arc.m_start && m_end == arc.m_end;
}

void CSymArc::WriteContent(CArchive& ar) const {
    CSymBox::WriteContent(ar);
    ar.Write<ArcKind>(m_kind);
    WritePoint(ar, m_start);
    WritePoint(ar, m_end);
}

void CSymArc::ReadContent(CArchive& ar, int depth) {
    CSymBox::ReadContent(ar, depth);
    m_kind = ar.Read<ArcKind>();
    if (m_kind < ArcKind::Open || m_kind > ArcKind::Pie)
        ThrowArchiveException();
    m_start = ReadPoint(ar);
    m_end = ReadPoint(ar);
}

Ref<CSymbol> CreateRectangle(const Rect& rect, std::int32_t cornerRadius) {
    return MakeRef<CSymRectangle>(rect, cornerRadius);
}

Ref<CSymbol> CreateEllipse(const Rect& box) {
    return MakeRef<CSymEllipse>(box);
}

Ref<CSymbol> CreateArc(const Rect& box, Point start, Point end) {
    return MakeRef<CSymArc>(ArcKind::Open, box, start, end);
}

Ref<CSymbol> CreateChord(const Rect& box, Point start, Point end) {
    return MakeRef<CSymArc>(ArcKind::Chord, box, start, end);
}

Ref<CSymbol> CreatePie(const Rect& box, Point start, Point end) {
    return MakeRef<CSymArc>(ArcKind::Pie, box, start, end);
}

}  // namespace ledgrove
