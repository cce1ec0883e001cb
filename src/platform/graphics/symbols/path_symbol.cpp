// The path symbol and the functions that make one.
#include "platform/graphics/symbols/path_symbol.h"

#include <algorithm>

#include "platform/graphics/symbols/symbol_mapping.h"

namespace ledgrove {

// Keeps figures in native coordinates and hands them out moved by the symbol's own transform first
// and by the caller's second, as geometry or as a traced outline. The Create functions meet in
// CreatePolyShape, so a new path takes the bounding box of its figures as its coordinate space.
CSymPath::CSymPath(CPolyGeometry geometry) : m_geometry{std::move(geometry)} {
    SetCoordinateSpace(m_geometry.GetBoundingBox());
}

bool CSymPath::QuerySymbol(SymbolQuery query) const {
    switch (query) {
    case SymbolQuery::CanDisconnect:
        return m_geometry.size() > 1;
    case SymbolQuery::TakesFill:
    case SymbolQuery::EnclosesArea:
        // One closed figure among open ones is enough, since PaintOutline fills the closed ones
        // and leaves the others.
        return std::ranges::any_of(m_geometry, &CGeometry::IsClosed);
    default:
        return CSymbol::QuerySymbol(query);
    }
}

Ref<CSymbol> CSymPath::Duplicate() const {
    return MakeRef<CSymPath>(*this);
}

bool CSymPath::SetNativeGeometry(CPolyGeometry geometry) {
    m_geometry = std::move(geometry);
    // GetNativeGeometry gives out figures with the transform already applied, so SetGeometryPoint
    // would apply it twice if it were kept.
    ResetTransform();
    return true;
}

CPolyGeometry CSymPath::GetGeometry(const CXForm2D& transform) const {
    CPolyGeometry geometry = m_geometry;
    geometry.Transform(GetTransform().Then(transform));
    return geometry;
}

void CSymPath::Trace(Outline& outline, const SymbolMapping& mapping) const {
    const CXForm2D toPage = GetTransform().Then(mapping.toPage);
    for (const CGeometry& figure : m_geometry)
        outline.Add(figure, toPage);
}

bool CSymPath::HasEqualContent(const CSymbol& other) const {
    // IsEqual compares the types before it calls this, and the cast relies on that.
    return m_geometry == static_cast<const CSymPath&>(other).m_geometry;
}

void CSymPath::WriteContent(CArchive& ar, int) const {
    m_geometry.Write(ar);
}

void CSymPath::ReadContent(CArchive& ar, int) {
    m_geometry = CPolyGeometry::Read(ar);
}

Ref<CSymbol> CreatePolygon(std::span<const Point> points, bool closed) {
    return CreatePolyShape(CPolyGeometry{CGeometry{points, closed}});
}

Ref<CSymbol> CreatePolyBezier(std::span<const Point> bezier, bool closed) {
    return CreatePolyShape(CPolyGeometry{CGeometry::FromBezier(bezier, closed)});
}

Ref<CSymbol> CreatePolyShape(CPolyGeometry geometry) {
    return MakeRef<CSymPath>(std::move(geometry));
}

}  // namespace ledgrove
