// What all symbols share: format, placement and geometry.
#include "platform/graphics/symbols/symbol.h"

#include <algorithm>

#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/geometry/boolean_geometry.h"
#include "platform/graphics/symbols/group_symbol.h"
#include "platform/graphics/symbols/symbol_mapping.h"

namespace ledgrove {
namespace {

// Keeps a symbol's format, protection, native space and transform, and derives its geometry from
// the outline that a subclass traces. For that, GetMapping turns a position into a mapping to the
// page, Trace adds the figures, and the mapping then fits them if form fitting is asked for. Hit
// tests, bounds and edges work on the flattened result, while cutting and disconnecting make new
// path symbols from the native geometry. New symbols start with a copy of one attribute set, built
// on first use.
const CAttributeSet& GetInitialAttributes() {
    static const CAttributeSet kInitial = [] {
        CAttributeSet attributes;
        AttrSetFromFillBundle(attributes, {});
        AttrSetFromLineBundle(attributes, {});
        return attributes;
    }();
    return kInitial;
}

}  // namespace

CSymbol::CSymbol() : m_attributes{GetInitialAttributes()} {}

// The parent is not copied, so a duplicate does not count as a member of the group that holds the
// original.
CSymbol::CSymbol(const CSymbol& other)
    : RefCounted{other},
      m_space{other.m_space},
      m_transform{other.m_transform},
      m_appliedPosition{other.m_appliedPosition},
      m_attributes{other.m_attributes},
      m_protection{other.m_protection} {}

CSymbol::~CSymbol() = default;

bool CSymbol::QuerySymbol(SymbolQuery query) const {
    switch (query) {
    case SymbolQuery::TakesLine:
    case SymbolQuery::CanFormFit:
    case SymbolQuery::CanCombine:
        return HasGeometry();
    case SymbolQuery::TakesFill:
    case SymbolQuery::EnclosesArea:
        return HasGeometry() && IsClosed();
    default:
        return false;
    }
}

bool CSymbol::IsEqual(const CSymbol& other) const {
    // The type comes first because HasEqualContent casts `other` to its own class. Transforms need
    // only be close, as repeated moves leave rounding differences; the applied position is not
    // compared.
    return GetType() == other.GetType() && m_space == other.m_space && m_protection == other.m_protection &&
           m_attributes == other.m_attributes && m_transform.IsCloseTo(other.m_transform) && HasEqualContent(other);
}

CSymbol& CSymbol::GetOutermostSymbol() {
    return m_parent ? m_parent->GetOutermostSymbol() : *this;
}

void CSymbol::SetAttributes(const CAttributeSet& attributes) {
    attributes.ApplyTo(m_attributes);
}

// Takes the protected colours out of a set that is to be laid over the symbol's own, so that these
// show through. Line protection leaves the width in the set.
CAttributeSet CSymbol::WithoutProtected(CAttributeSet attributes) const {
    if (m_protection.Has(Protection::Fill))
        attributes.RemoveAttributes(Attribute::FillColor, Attribute::FillKind);
    if (m_protection.Has(Protection::Line))
        attributes.RemoveAttributes(Attribute::LineColor, Attribute::DestArrowColor);
    return attributes;
}

CAttributeSet CSymbol::GetEffectiveAttributes(const CAttributeSet* overrides) const {
    CAttributeSet attributes = GetAttributes();
    if (overrides)
        WithoutProtected(*overrides).ApplyTo(attributes);
    return attributes;
}

void CSymbol::SetCoordinateSpace(const Rect& space) {
    m_space = space;
    // The remembered position belonged to the old space and says nothing about the new one.
    m_appliedPosition.reset();
}

Rect CSymbol::GetNativeGeometricBounds() const {
    return GetFigureBounds(GetOutline({}).Flatten()).value_or(Rect{});
}

void CSymbol::ApplyPosition(const CPosition2D& position) {
    // The mapping must be taken from the old space before that is replaced. With a space from 0 to
    // 100 and a position from 200 to 400, 50 goes to 300, and the next position then starts from
    // 200 to 400.
    ApplyTransform(position.GetMapping(m_space));
    m_space = position.GetRectBounds();
    m_appliedPosition = position;
}

void CSymbol::ApplyTransform(const CXForm2D& transform) {
    m_transform = m_transform.Then(transform);
}

SymbolMapping CSymbol::GetMapping(const CSymbolDrawInfo& how) const {
    // A default position means native coordinates, so the mapping stays the identity.
    SymbolMapping mapping{how.position == CPosition2D{} ? CXForm2D{} : how.position.GetMapping(m_space), how.formFit};
    if (how.formFit)
        mapping.frame = UnitSquareTo(m_space).Then(mapping.toPage);
    return mapping;
}

Outline CSymbol::TraceFitted(const SymbolMapping& mapping) const {
    Outline outline;
    Trace(outline, mapping);
    // Fitting works on the finished outline, so it has to follow the trace.
    mapping.Fit(outline);
    return outline;
}

Outline CSymbol::GetOutline(const CSymbolDrawInfo& how) const {
    return TraceFitted(GetMapping(how));
}

CPolyGeometry CSymbol::GetGeometry(const CXForm2D& transform) const {
    return HasGeometry() ? TraceFitted({transform}).ToGeometry() : CPolyGeometry{};
}

CPolyGeometry CSymbol::GetNativeGeometry() const {
    return GetGeometry({});
}

CPolyGeometry CSymbol::GetActualGeometry(const CPosition2D& position) const {
    return GetGeometry(GetMapping({position}).toPage);
}

bool CSymbol::SetNativeGeometry(CPolyGeometry) {
    return false;
}

bool CSymbol::SetGeometryPoint(std::size_t index, Point point) {
    CPolyGeometry geometry = GetNativeGeometry();
    // Points of the first figure alone can be changed. The method also returns false for symbols
    // that do not accept new native geometry.
    if (geometry.empty() || index >= geometry[0].GetPointCount())
        return false;
    geometry[0].SetPoint(index, point);
    return SetNativeGeometry(std::move(geometry));
}

void CSymbol::Close(bool) {}

std::int32_t CSymbol::GetRounding(const CPosition2D&) const {
    return 0;
}

void CSymbol::SetRounding(const CPosition2D&, std::int32_t) {}

bool CSymbol::HitTest(Point point, const CPosition2D& position, std::int32_t tolerance) const {
    return IsHit(ToPointF(point), GetMapping({position}), tolerance);
}

bool CSymbol::IsHit(PointF point, const SymbolMapping& mapping, double tolerance) const {
    const FlatFigures figures = TraceFitted(mapping).Flatten();
    // An odd number of enclosing figures means inside. In a ring, a point in the band lies in one
    // figure and hits; a point in the hole lies in two and misses, unless it is near an outline.
    const auto around = std::ranges::count_if(figures, [&](const FlatFigure& each) { return Encloses(each, point); });
    return around % 2 == 1 || IsNearOutline(figures, point, tolerance);
}

std::optional<std::int32_t> CSymbol::FindEdge(Side side, std::int32_t coordinate, const CPosition2D& position) const {
    // Top and bottom are looked up at an x, left and right at a y. Where several crossings exist,
    // top and left take the least and the others the greatest.
    return FindCrossing(GetOutline({position}).Flatten(), IsHorizontalSide(side) ? Axis::X : Axis::Y, coordinate,
                        side == Side::Top || side == Side::Left ? Extreme::Least : Extreme::Greatest);
}

// Native geometry already contains the transform, so the piece needs none; format and protection
// are carried over.
Ref<CSymbol> CSymbol::MakePiece(CPolyGeometry geometry) const {
    const Ref<CSymbol> piece = CreatePolyShape(std::move(geometry));
    piece->SetAttributes(GetAttributes());
    piece->SetProtection(m_protection);
    return piece;
}

CSymbolArray CSymbol::Disconnect() const {
    CSymbolArray pieces;
    // The loop owns a temporary copy, so moving figures out of it leaves the symbol intact.
    for (CGeometry& figure : GetNativeGeometry())
        pieces.push_back(MakePiece(CPolyGeometry{std::move(figure)}));
    return pieces;
}

CSymbolArray CSymbol::Slice(const CPolyGeometry& cutter) const {
    std::vector<CPolyGeometry> parts = BooleanGeometry::Slice(GetNativeGeometry(), cutter);
    // The cutter divided nothing, so a duplicate is returned, which keeps the symbol's type where
    // a piece would be a path.
    if (parts.size() < 2)
        return {Duplicate()};
    CSymbolArray pieces;
    for (CPolyGeometry& part : parts)
        pieces.push_back(MakePiece(std::move(part)));
    return pieces;
}

}  // namespace ledgrove
