// The figures of a poly geometry and the path of one figure.
#include "automation/objectmodel/om_graphic_geometry.h"

#include <cmath>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_graphic_poly.h"
#include "automation/objectmodel/om_graphic_vertex.h"
#include "automation/objectmodel/om_variants.h"
#include "platform/graphics/geometry/xform.h"

namespace ledgrove {
namespace {

/// Degrees to radians, a little below the exact factor as the chart's own turns take it.
constexpr double kGeometryRadiansPerDegree = 0.01745329237161969;

/// The 0-based position that a 1-based index names among `count`; IDE_OM_ITEM_NOT_FOUND for any other.
std::int32_t FindGeometryItem(const VARIANT& index, std::int32_t count) {
    std::int32_t number = 0;
    // Automation counts from 1 and the geometry from 0: with a count of 3, index 3 gives 2, while
    // 0 and 4 throw. With a count of 0 no index passes.
    if (!VariantToLong(index, number) || number < 1 || number > count)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return number - 1;
}

}  // namespace

SymbolSpace::SymbolSpace(const CSymbol& symbol) {
    const Rect& space = symbol.GetCoordinateSpace();
    m_left = space.left;
    m_top = space.top;
    // The difference is taken in 64 bits, since a space from -2000000000 to 2000000000 is wider
    // than a 32-bit integer holds.
    m_width = static_cast<double>(std::int64_t{space.right} - space.left);
    m_height = static_cast<double>(std::int64_t{space.bottom} - space.top);
}

std::optional<CGeometry> ReadFigure(const CSymbol& symbol, std::int32_t figure) {
    // The figure's number was stored when the view was made and may name nothing by now, so it is
    // tested on each read.
    if (figure < 0 || !symbol.HasGeometry())
        return std::nullopt;
    CPolyGeometry geometry = symbol.GetNativeGeometry();
    if (static_cast<std::size_t>(figure) >= geometry.size())
        return std::nullopt;
    // The figure is moved out of the local geometry; a change to it reaches the symbol only
    // through `WriteFigure`.
    return std::move(geometry[static_cast<std::size_t>(figure)]);
}

bool WriteFigure(CSymbol& symbol, std::int32_t figure, CGeometry geometry) {
    // The symbol takes its geometry as a whole, so the other figures are read and handed back
    // along with the changed one.
    CPolyGeometry whole = symbol.GetNativeGeometry();
    if (figure < 0 || static_cast<std::size_t>(figure) >= whole.size())
        return false;
    whole[static_cast<std::size_t>(figure)] = std::move(geometry);
    return symbol.SetNativeGeometry(std::move(whole));
}

void COmPolyGeometry::DoAdd() {
    CSymbol& symbol = GetSymbol();
    Edit([&] {
        CPolyGeometry geometry = symbol.GetNativeGeometry();
        geometry.Add(CGeometry{});
        symbol.SetNativeGeometry(std::move(geometry));
    });
}

std::int32_t COmPolyGeometry::GetCount() const {
    const CSymbol& symbol = GetSymbol();
    // `HasGeometry` is asked first, so a symbol without geometry counts as empty, and `GetItem`
    // then finds nothing for any index.
    return symbol.HasGeometry() ? static_cast<std::int32_t>(symbol.GetNativeGeometry().size()) : 0;
}

ComPtr<IOmGraphicPoly> COmPolyGeometry::GetItem(const VARIANT& index) const {
    const std::int32_t figure = FindGeometryItem(index, GetCount());
    ComPtr<IOmGraphicPoly> poly;
    ThrowIfFailed(GetOmGraphicPoly(CopyLink(), figure, kOmModelVersion, poly.Put()));
    return poly;
}

ComPtr<IUnknown> COmPolyGeometry::GetNewEnum() const {
    // The bounds are 0-based, unlike the index of `GetItem`; without figures the range runs from 0
    // to -1.
    return MakeObjectEnumerator(0, GetCount() - 1, [&](std::int32_t figure) {
        ComPtr<IOmGraphicPoly> poly;
        ThrowIfFailed(GetOmGraphicPoly(CopyLink(), figure, kOmModelVersion, poly.Put()));
        return poly;
    });
}

ComPtr<IOmApplication> COmPolyGeometry::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmGraphic> COmPolyGeometry::GetParent() const {
    ComPtr<IOmGraphic> graphic;
    ThrowIfFailed(GetOmGraphic(CopyLink(), 0, kOmModelVersion, graphic.Put()));
    return graphic;
}

void COmGeometryPath::DoAddPoint(double x, double y) {
    CSymbol& symbol = GetSymbol();
    Edit([&] {
        // The space is read before the point is added, so the fractions refer to the space as it
        // was before this change.
        const SymbolSpace space{symbol};
        std::optional<CGeometry> figure = ReadFigure(symbol, m_figure);
        // Returning here leaves only the lambda: the edit has begun, and its scope still ends it.
        if (!figure)
            return;
        // Kept across `Add` and set again, so the new point cannot change whether the figure is
        // closed.
        const bool closed = figure->IsClosed();
        figure->Add({space.X(x), space.Y(y)});
        figure->SetClosed(closed);
        WriteFigure(symbol, m_figure, std::move(*figure));
    });
}

std::int32_t COmGeometryPath::GetCount() const {
    const std::optional<CGeometry> figure = ReadFigure(GetSymbol(), m_figure);
    return figure ? static_cast<std::int32_t>(figure->GetPointCount()) : 0;
}

ComPtr<IOmVertex> COmGeometryPath::GetItem(const VARIANT& index) const {
    // `GetCount` gives 0 once the figure is gone, so every index then fails as not found.
    const std::int32_t point = FindGeometryItem(index, GetCount());
    ComPtr<IOmVertex> vertex;
    ThrowIfFailed(GetOmVertex(CopyLink(), m_figure, point, kOmModelVersion, vertex.Put()));
    return vertex;
}

ComPtr<IUnknown> COmGeometryPath::GetNewEnum() const {
    return MakeObjectEnumerator(0, GetCount() - 1, [&](std::int32_t point) {
        ComPtr<IOmVertex> vertex;
        ThrowIfFailed(GetOmVertex(CopyLink(), m_figure, point, kOmModelVersion, vertex.Put()));
        return vertex;
    });
}

ComPtr<IOmApplication> COmGeometryPath::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmGraphicPoly> COmGeometryPath::GetParent() const {
    ComPtr<IOmGraphicPoly> poly;
    ThrowIfFailed(GetOmGraphicPoly(CopyLink(), m_figure, kOmModelVersion, poly.Put()));
    return poly;
}

void COmGeometryPath::Transform(const CXForm2D& transform) const {
    // The transform goes to the whole symbol: `m_figure` plays no part, and the other figures move
    // too.
    GetSymbol().ApplyTransform(transform);
}

void COmGeometryPath::DoRotate(double x, double y, double angle) {
    CSymbol& symbol = GetSymbol();
    Edit([&] {
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well. Both 0 and 360 pass. The test runs inside the edit, so an edit that may not be
        // made reports its own error first.
        if (!(angle >= 0.0 && angle <= 360.0))
            ThrowOmError(IDE_OM_NEGATIVE_NUMBER);
        const SymbolSpace space{symbol};
        CXForm2D transform;
        // The centre is cut to whole units: in a space from 0 to 101, an x of 0.5 turns about 50.
        transform.Rotate({static_cast<double>(space.X(x)), static_cast<double>(space.Y(y))},
                         angle * kGeometryRadiansPerDegree);
        Transform(transform);
    });
}

void COmGeometryPath::DoScale(double x, double y, double scaleX, double scaleY) {
    CSymbol& symbol = GetSymbol();
    Edit([&] {
        const SymbolSpace space{symbol};
        CXForm2D transform;
        // Unlike the centre of a rotation, this one keeps its fraction: 0.5 in a space from 0 to
        // 101 scales about 50.5. The scale factors are passed on unchecked.
        transform.Scale({space.Width() * x + space.Left(), space.Height() * y + space.Top()}, scaleX, scaleY);
        Transform(transform);
    });
}

void COmGeometryPath::DoTranslate(double deltaX, double deltaY) {
    CSymbol& symbol = GetSymbol();
    Edit([&] {
        const SymbolSpace space{symbol};
        CXForm2D transform;
        // These are distances, so the space's start is not added. In a width of 200, 0.25 moves by
        // 50; in a width of 101, -0.5 moves by -50, cut toward zero.
        transform.Translate(FractionToUnits(space.Width() * deltaX), FractionToUnits(space.Height() * deltaY));
        Transform(transform);
    });
}

HRESULT GetOmPolyGeometry(std::unique_ptr<COmGraphicLink> link, int version, IOmPolyGeometry** result) {
    return MakeOmGraphicView<COmPolyGeometry>(std::move(link), version, result);
}

HRESULT GetOmGeometryPath(std::unique_ptr<COmGraphicLink> link, std::int32_t figure, int version,
                          IOmGeometryPath** result) {
    // The figure is stored without a check. A path made for a figure that does not exist counts 0
    // points, and `DoAddPoint` does nothing on it.
    return MakeOmGraphicView<COmGeometryPath>(std::move(link), version, result,
                                              [&](COmGeometryPath& path) { path.SetFigure(figure); });
}

}  // namespace ledgrove
