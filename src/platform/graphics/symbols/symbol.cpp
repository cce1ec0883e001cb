// What all symbols share: format, placement, geometry, taking apart and drawing.
#include "platform/graphics/symbols/symbol.h"

#include <typeinfo>

#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/drawing/gdi_helpers.h"
#include "platform/graphics/geometry/boolean_geometry.h"
#include "platform/graphics/symbols/group_symbol.h"
#include "platform/graphics/symbols/outline_painter.h"

namespace ledgrove {
namespace {

void ClipTo(CDrawInfo& info, std::span<const Rect> logicalRects) {
    const GdiRegion all{::CreateRectRgn(0, 0, 0, 0)};
    for (const Rect& logical : logicalRects) {
        const Rect device = info.LPtoDP(logical);
        POINT corners[] = {ToWin32(device.TopLeft()), ToWin32(device.BottomRight())};
        ::LPtoDP(info.GetDC(), corners, 2);  // regions are in pixels, whatever the context's own mapping
        const GdiRegion part{::CreateRectRgn(corners[0].x, corners[0].y, corners[1].x, corners[1].y)};
        ::CombineRgn(all, all, part, RGN_OR);
    }
    ::ExtSelectClipRgn(info.GetDC(), all, RGN_AND);
}

}  // namespace

CSymbol::CSymbol() {
    AttrSetFromFillBundle(m_attributes, {});
    AttrSetFromLineBundle(m_attributes, {});
}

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
    case SymbolQuery::TakesFill:
    case SymbolQuery::EnclosesArea:
        return HasGeometry() && IsClosed();
    case SymbolQuery::TakesLine:
    case SymbolQuery::CanFormFit:
    case SymbolQuery::CanCombine:
        return HasGeometry();
    default:
        return false;
    }
}

bool CSymbol::IsEqual(const CSymbol& other) const {
    return typeid(*this) == typeid(other) && m_space == other.m_space && m_transform.IsCloseTo(other.m_transform) &&
           m_attributes == other.m_attributes && m_protection == other.m_protection && HasEqualContent(other);
}

CSymbol& CSymbol::GetOutermostSymbol() {
    return m_parent ? m_parent->GetOutermostSymbol() : *this;
}

// --- Format ---

void CSymbol::SetAttributes(const CAttributeSet& attributes) {
    attributes.ApplyTo(m_attributes);
}

CAttributeSet CSymbol::GetEffectiveAttributes(const CAttributeSet* overrides) const {
    CAttributeSet effective = m_attributes;
    if (overrides)
        FilterByProtection(*overrides).ApplyTo(effective);
    return effective;
}

CAttributeSet CSymbol::FilterByProtection(CAttributeSet attributes) const {
    if (m_protection.Has(Protection::Fill))
        attributes.RemoveAttributes(Attribute::FillColor, Attribute::FillKind);
    if (m_protection.Has(Protection::Line))
        attributes.RemoveAttributes(Attribute::LineColor, Attribute::DestArrowColor);
    return attributes;
}

// --- Placement ---

void CSymbol::SetCoordinateSpace(const Rect& space) {
    m_space = space;
    m_appliedPosition.reset();
}

Rect CSymbol::GetNativeGeometricBounds() const {
    return GetOutline({}).GetBounds().value_or(Rect{});
}

void CSymbol::ApplyPosition(const CPosition2D& position) {
    ApplyTransform(position.GetMapping(m_space));
    SetCoordinateSpace(position.GetRectBounds());
    m_appliedPosition = position;
}

void CSymbol::ApplyTransform(const CXForm2D& transform) {
    m_transform = m_transform.Then(transform);
}

SymbolMapping CSymbol::GetMapping(const CSymbolDrawInfo& how) const {
    if (how.position == CPosition2D{})
        return {};
    if (!how.formFit || how.formFit->IsDefault())
        return {how.position.GetMapping(m_space)};
    constexpr Rect kUnitSquare{0, 0, 1, 1};
    return {CPosition2D{kUnitSquare}.GetMapping(m_space), how.formFit, how.position.GetMapping(kUnitSquare)};
}

// --- Geometry ---

Outline CSymbol::GetOutline(const CSymbolDrawInfo& how) const {
    Outline outline;
    Trace(outline, GetMapping(how));
    return outline;
}

CPolyGeometry CSymbol::GetGeometry(const CXForm2D& transform) const {
    Outline outline;
    if (HasGeometry())
        Trace(outline, {transform});
    return outline.ToGeometry();
}

CPolyGeometry CSymbol::GetNativeGeometry() const {
    return GetGeometry({});
}

CPolyGeometry CSymbol::GetActualGeometry(const CPosition2D& position) const {
    return GetGeometry(GetMapping({position}).GetAffine());
}

bool CSymbol::SetNativeGeometry(CPolyGeometry) {
    return false;
}

bool CSymbol::SetGeometryPoint(std::size_t index, Point point) {
    CPolyGeometry geometry = GetNativeGeometry();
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
    return HitsOutline(ToPointF(point), GetMapping({position}), tolerance);
}

bool CSymbol::HitsOutline(PointF point, const SymbolMapping& mapping, std::int32_t tolerance) const {
    Outline outline;
    Trace(outline, mapping);
    return outline.Encloses(point) || outline.IsNear(point, tolerance);
}

std::optional<std::int32_t> CSymbol::FindEdge(Side side, std::int32_t coordinate, const CPosition2D& position) const {
    constexpr double kHalfAUnit = 0.5;
    const bool wantsLeast = side == Side::Top || side == Side::Left;
    // With the axes exchanged for a horizontal ray, every ray runs along y.
    const auto oriented = [&](PointF p) { return IsHorizontalSide(side) ? p : PointF{p.y, p.x}; };
    std::optional<double> edge;
    const auto meet = [&](double y) { edge = !edge ? y : wantsLeast ? std::min(*edge, y) : std::max(*edge, y); };
    GetOutline({position}).ForEachSegment([&](PointF start, PointF end) {
        const PointF from = oriented(start);
        const PointF to = oriented(end);
        for (const PointF vertex : {from, to}) {
            if (std::abs(vertex.x - coordinate) <= kHalfAUnit)
                meet(vertex.y);
        }
        if ((from.x < coordinate) != (to.x < coordinate))
            meet(Lerp(from, to, (coordinate - from.x) / (to.x - from.x)).y);
    });
    return edge ? std::optional{RoundToCoordinate(*edge)} : std::nullopt;
}

Rect CSymbol::CalcVisibleBounds(const CPosition2D& position, std::int32_t lineWidth) const {
    const CAttributeSet width{{Attribute::LineWidth, lineWidth}};
    return CalcVisibleBounds({.position = position, .attributes = lineWidth < 0 ? nullptr : &width});
}

Rect CSymbol::CalcVisibleBounds(const CSymbolDrawInfo& how) const {
    const std::optional<Rect> bounds = Measure(GetMapping(how), how.attributes);
    return bounds ? *bounds : how.position.GetRectBounds();
}

std::optional<Rect> CSymbol::Measure(const SymbolMapping& mapping, const CAttributeSet* overrides) const {
    Outline outline;
    Trace(outline, mapping);
    return MeasureOutline(outline, LineBundleFromAttrSet(GetEffectiveAttributes(overrides)));
}

// --- Taking apart ---

Ref<CSymbol> CSymbol::MakePiece(CPolyGeometry geometry) const {
    Ref<CSymbol> piece = CreatePolyShape(std::move(geometry));
    piece->SetAttributes(GetAttributes());
    piece->m_protection = m_protection;
    return piece;
}

CSymbolArray CSymbol::Disconnect() const {
    CSymbolArray pieces;
    for (const CGeometry& figure : GetNativeGeometry())
        pieces.push_back(MakePiece(CPolyGeometry{figure}));
    return pieces;
}

CSymbolArray CSymbol::Slice(const CPolyGeometry& cutter) const {
    std::vector<CPolyGeometry> parts = BooleanGeometry::Slice(GetNativeGeometry(), cutter);
    if (parts.size() < 2)
        return {Duplicate()};
    CSymbolArray pieces;
    for (CPolyGeometry& part : parts)
        pieces.push_back(MakePiece(std::move(part)));
    return pieces;
}

// --- Drawing ---

void CSymbol::Draw(CDrawInfo& info, const CSymbolDrawInfo& how) const {
    std::optional<ScopedSaveDC> unclipped;
    if (!how.clipRects.empty()) {
        unclipped.emplace(info.GetDC());
        ClipTo(info, how.clipRects);
    }
    Paint(info, GetMapping(how), how.attributes);
}

void CSymbol::Paint(CDrawInfo& info, const SymbolMapping& mapping, const CAttributeSet* overrides) const {
    Outline outline;
    Trace(outline, mapping);
    const CAttributeSet attributes = GetEffectiveAttributes(overrides);
    PaintOutline(info, outline, FillBundleFromAttrSet(attributes), LineBundleFromAttrSet(attributes));
}

void CSymbol::DrawWireframe(CDrawInfo& info, const CPosition2D& position) const {
    CPolyGeometry geometry = GetOutline({position}).ToGeometry();
    info.MapGeometry(geometry);
    DrawGeometry(info.GetDC(), geometry);
}

}  // namespace ledgrove
