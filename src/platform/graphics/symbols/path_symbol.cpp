// Polylines, polygons and curves.
#include "platform/graphics/symbols/path_symbol.h"

#include <algorithm>

#include "platform/graphics/symbols/outline.h"

namespace ledgrove {

CSymPath::CSymPath(CPolyGeometry geometry) : m_geometry{std::move(geometry)} {
    SetCoordinateSpace(m_geometry.GetBoundingBox());
}

bool CSymPath::QuerySymbol(SymbolQuery query) const {
    if (query == SymbolQuery::CanDisconnect)
        return m_geometry.size() > 1;
    if (query == SymbolQuery::TakesFill || query == SymbolQuery::EnclosesArea)
        return std::ranges::any_of(m_geometry, &CGeometry::IsClosed);
    return CSymbol::QuerySymbol(query);
}

Ref<CSymbol> CSymPath::Duplicate() const {
    return MakeRef<CSymPath>(*this);
}

bool CSymPath::SetNativeGeometry(CPolyGeometry geometry) {
    m_geometry = std::move(geometry);
    ResetTransform();
    return true;
}

CPolyGeometry CSymPath::GetGeometry(const CXForm2D& transform) const {
    CPolyGeometry geometry = m_geometry;
    geometry.Transform(GetTransform().Then(transform));
    return geometry;
}

void CSymPath::Trace(Outline& outline, const SymbolMapping& mapping) const {
    const SymbolMapping placed = mapping.After(GetTransform());
    for (const CGeometry& figure : m_geometry) {
        const CPtsArray points = figure.IsCurve() ? figure.GetRawBezierPoints() : figure.GetPoints();
        PointsF exact(points.size());
        std::ranges::transform(points, exact.begin(), ToPointF);
        outline.Add({std::move(exact), figure.IsCurve(), figure.IsClosed()}, placed);
    }
}

bool CSymPath::HasEqualContent(const CSymbol& other) const {
    return m_geometry == static_cast<const CSymPath&>(other).m_geometry;
}

void CSymPath::WriteContent(CArchive& ar) const {
    m_geometry.Write(ar);
}

void CSymPath::ReadContent(CArchive& ar, int) {
    m_geometry = CPolyGeometry::Read(ar);
}

Ref<CSymbol> CreatePolyShape(CPolyGeometry geometry) {
    return MakeRef<CSymPath>(std::move(geometry));
}

Ref<CSymbol> CreatePolygon(std::span<const Point> points, bool closed) {
    return CreatePolyShape(CPolyGeometry{CGeometry{points, closed}});
}

Ref<CSymbol> CreatePolyBezier(std::span<const Point> bezier, bool closed) {
    return CreatePolyShape(CPolyGeometry{CGeometry::FromBezier(bezier, closed)});
}

}  // namespace ledgrove
