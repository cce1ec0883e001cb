// Rectangles, ellipses and arcs, and the functions that make them.
#include "platform/graphics/symbols/box_symbols.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/io/archive.h"
#include "platform/graphics/symbols/symbol_mapping.h"

namespace ledgrove {
namespace {

using std::numbers::pi;

/// What a transform makes of a corner's radius.
double GetLesserScale(const CXForm2D& transform) {
    // A transform that stretches by 3 across and 2 down gives 2, so a radius scaled by it never
    // outgrows the shorter direction.
    return std::min(Length(transform.XAxis()), Length(transform.YAxis()));
}

}  // namespace

CSymBox::CSymBox(const Rect& box) : m_box{box.Normalized()} {
    SetCoordinateSpace(m_box);
}

// Folds the symbol's whole transform into its fields when it only shifts and stretches, and then
// resets it. A box from 0 to 10 scaled by 2 becomes one from 0 to 20. After a turn or a single
// mirroring the box stays as it was and the transform is kept; mirroring back makes the axes
// positive again, and all that has gathered is folded in. Stretch is virtual, so radii and arc
// ends move along with the box.
void CSymBox::ApplyTransform(const CXForm2D& transform) {
    CSymbol::ApplyTransform(transform);
    const CXForm2D whole = GetTransform();
    if (whole.IsAxisAligned() && whole.XAxis().x > 0 && whole.YAxis().y > 0) {
        Stretch(whole);
        ResetTransform();
    }
}

// Overrides call this first and then move their own fields by the same transform.
void CSymBox::Stretch(const CXForm2D& transform) {
    m_box = transform.TransformBounds(m_box);
}

CXForm2D CSymBox::GetBoxMapping(const SymbolMapping& mapping) const {
    // The order matters: the symbol's own transform works on box coordinates, and the mapping on
    // what comes out of it.
    return UnitSquareTo(m_box).Then(GetTransform()).Then(mapping.toPage);
}

void CSymBox::Trace(Outline& outline, const SymbolMapping& mapping) const {
    const CXForm2D box = GetBoxMapping(mapping);
    outline.MoveTo(box.Origin());
    // The origin is the image of (0, 0), and Close adds the fourth side.
    for (const PointF corner : {PointF{1, 0}, PointF{1, 1}, PointF{0, 1}})
        outline.LineTo(box.Transform(corner));
    outline.Close();
}

bool CSymBox::HasEqualContent(const CSymbol& other) const {
    // The cast checks nothing, so `other` must be of the same class; the same holds for the
    // overrides.
    return m_box == static_cast<const CSymBox&>(other).m_box;
}

void CSymBox::WriteContent(CArchive& ar, int) const {
    WriteRect(ar, m_box);
}

void CSymBox::ReadContent(CArchive& ar, int) {
    m_box = ReadRect(ar);
}

// A negative radius asks for the default, a sixth of the shorter side: a box of 600 by 300 gets
// 50. The base is built first, so GetBox is already normalized here.
CSymRectangle::CSymRectangle(const Rect& box, std::int32_t cornerRadius)
    : CSymBox{box}, m_radius{cornerRadius >= 0 ? cornerRadius : std::min(GetBox().Width(), GetBox().Height()) / 6} {}

Ref<CSymbol> CSymRectangle::Duplicate() const {
    return MakeRef<CSymRectangle>(*this);
}

// Leads from box units, in which the radius is stored, to those of the position. GetRounding
// multiplies by it and SetRounding divides.
double CSymRectangle::GetRadiusScale(const CPosition2D& position) const {
    return GetLesserScale(GetTransform().Then(position.GetMapping(GetCoordinateSpace())));
}

std::int32_t CSymRectangle::GetRounding(const CPosition2D& position) const {
    return RoundToCoordinate(m_radius * GetRadiusScale(position));
}

void CSymRectangle::SetRounding(const CPosition2D& position, std::int32_t radius) {
    // At a scale of 0.5 a radius of 10 is stored as 20, and GetRounding gives 10 again. Negative
    // radii count as 0.
    m_radius = RoundToCoordinate(std::max(radius, 0) / GetRadiusScale(position));
}

void CSymRectangle::Stretch(const CXForm2D& transform) {
    CSymBox::Stretch(transform);
    // One factor for both directions keeps the corners circular: stretched by 3 and 2, a radius of
    // 10 becomes 20.
    m_radius = RoundToCoordinate(m_radius * GetLesserScale(transform));
}

void CSymRectangle::Trace(Outline& outline, const SymbolMapping& mapping) const {
    const CXForm2D box = GetBoxMapping(mapping);
    const double width = Length(box.XAxis());
    const double height = Length(box.YAxis());
    // Measured on the page and held to half of each side, or neighbouring corners would overlap.
    // At 100 by 40, a radius of 30 is cut to 20.
    const double radius =
        std::min({m_radius * GetLesserScale(GetTransform().Then(mapping.toPage)), width / 2, height / 2});
    // Also catches a box without width or height, by which the lines below divide.
    if (!(radius > 0))
        return CSymBox::Trace(outline, mapping);

    // As fractions of the unit square, which the box mapping stretches back to equal lengths. A
    // radius of 20 at 100 by 40 gives 0.2 and 0.5.
    const double rx = radius / width;
    const double ry = radius / height;
    double angle = pi;
    for (const PointF center : {PointF{rx, ry}, PointF{1 - rx, ry}, PointF{1 - rx, 1 - ry}, PointF{rx, 1 - ry}}) {
        const CXForm2D circle = CXForm2D{{rx, 0}, {0, ry}, center}.Then(box);
        const PointF start = circle.Transform(PointOnCircle(angle));
        // The angle starts as exactly pi and only grows, so this holds for the first corner alone.
        // The later ones are joined to the one before by a straight side.
        if (angle == pi)
            outline.MoveTo(start);
        else
            outline.LineTo(start);
        outline.ArcTo(circle, angle, pi / 2);
        angle += pi / 2;
    }
    outline.Close();
}

bool CSymRectangle::HasEqualContent(const CSymbol& other) const {
    return CSymBox::HasEqualContent(other) && m_radius == static_cast<const CSymRectangle&>(other).m_radius;
}

void CSymRectangle::WriteContent(CArchive& ar, int depth) const {
    CSymBox::WriteContent(ar, depth);
    ar.Write<std::int32_t>(m_radius);
}

void CSymRectangle::ReadContent(CArchive& ar, int depth) {
    CSymBox::ReadContent(ar, depth);
    m_radius = ar.Read<std::int32_t>();
    // Only the constructor gives a negative radius a meaning; a stored one is refused.
    if (m_radius < 0)
        ThrowArchiveException();
}

Ref<CSymbol> CSymEllipse::Duplicate() const {
    return MakeRef<CSymEllipse>(*this);
}

void CSymEllipse::Trace(Outline& outline, const SymbolMapping& mapping) const {
    const CXForm2D circle = CircleToBox(GetBox()).Then(GetTransform()).Then(mapping.toPage);
    outline.MoveTo(circle.Transform(PointOnCircle(0)));
    outline.ArcTo(circle, 0, 2 * pi);
    outline.Close();
}

CSymArc::CSymArc(ArcKind kind, const Rect& box, Point start, Point end)
    : CSymBox{box}, m_kind{kind}, m_start{start}, m_end{end} {
    NormalizeCoordinateSpace();
}

Ref<CSymbol> CSymArc::Duplicate() const {
    return MakeRef<CSymArc>(*this);
}

void CSymArc::Close(bool closed) {
    // Closing a pie leaves it a pie. Opening it forgets that, and closing it again makes a chord.
    if (closed != IsClosed())
        m_kind = closed ? ArcKind::Chord : ArcKind::Open;
}

void CSymArc::Stretch(const CXForm2D& transform) {
    CSymBox::Stretch(transform);
    // The ends are in box coordinates and must follow the box, or their rays would cut the ellipse
    // elsewhere.
    m_start = transform.Transform(m_start);
    m_end = transform.Transform(m_end);
}

void CSymArc::Trace(Outline& outline, const SymbolMapping& mapping) const {
    const CXForm2D circle = CircleToBox(GetBox()).Then(GetTransform()).Then(mapping.toPage);
    // Taken from the untransformed box, whose coordinates the ends share; the circle's mapping
    // then turns or mirrors the finished arc.
    const ArcAngles angles = ArcAngles::Between(GetBox(), m_start, m_end);
    outline.MoveTo(circle.Transform(PointOnCircle(angles.start)));
    outline.ArcTo(circle, angles.start, angles.sweep);
    // A pie goes by way of the centre, and Close draws its second radius. For a chord, Close alone
    // draws the straight side.
    if (m_kind == ArcKind::Pie)
        outline.LineTo(circle.Origin());
    if (IsClosed())
        outline.Close();
}

bool CSymArc::HasEqualContent(const CSymbol& other) const {
    const auto& arc = static_cast<const CSymArc&>(other);
    return CSymBox::HasEqualContent(other) && m_kind == arc.m_kind && m_start == arc.m_start && m_end == arc.m_end;
}

void CSymArc::WriteContent(CArchive& ar, int depth) const {
    CSymBox::WriteContent(ar, depth);
    // ReadContent takes the fields in this same order, after those of the box.
    ar.Write<ArcKind>(m_kind);
    WritePoint(ar, m_start);
    WritePoint(ar, m_end);
}

void CSymArc::ReadContent(CArchive& ar, int depth) {
    CSymBox::ReadContent(ar, depth);
    m_kind = ar.Read<ArcKind>();
    // Any other number, such as 3, would pass for a closed arc in IsClosed.
    if (m_kind < ArcKind::Open || m_kind > ArcKind::Pie)
        ThrowArchiveException();
    m_start = ReadPoint(ar);
    m_end = ReadPoint(ar);
}

// A negative radius is passed on and picks the constructor's default; 0 gives plain corners.
Ref<CSymbol> CreateRectangle(const Rect& rect, std::int32_t cornerRadius) {
    return MakeRef<CSymRectangle>(rect, cornerRadius);
}

Ref<CSymbol> CreateEllipse(const Rect& box) {
    return MakeRef<CSymEllipse>(box);
}

// Arcs, chords and pies are one class and differ only in the kind given here.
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
