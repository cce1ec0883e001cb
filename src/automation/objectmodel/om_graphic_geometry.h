// The geometry views of a graphic: the figures of a poly geometry, and the path of one figure with its vertices. Their
// positions and distances are fractions of the symbol's own coordinate space.
#pragma once

#include <optional>

#include "automation/objectmodel/om_graphic.h"
#include "platform/graphics/geometry/geometry.h"

namespace ledgrove {

/// The symbol's own coordinate space, for the fractions of the geometry views. A fraction becomes a coordinate cut
/// toward zero after the space's start is added; a space without width or height gives fractions of 0.
class SymbolSpace {
public:
    explicit SymbolSpace(const CSymbol& symbol);

    std::int32_t X(double fraction) const { return FractionToUnits(m_width * fraction + m_left); }
    std::int32_t Y(double fraction) const { return FractionToUnits(m_height * fraction + m_top); }
    double FractionX(double x) const { return m_width == 0 ? 0.0 : (x - m_left) / m_width; }
    double FractionY(double y) const { return m_height == 0 ? 0.0 : (y - m_top) / m_height; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    double Left() const { return m_left; }
    double Top() const { return m_top; }

private:
    double m_left;
    double m_top;
    double m_width;
    double m_height;
};

/// A figure of the symbol's native geometry; nothing when it has no such figure.
std::optional<CGeometry> ReadFigure(const CSymbol& symbol, std::int32_t figure);
/// Puts the figure back in place; false, and nothing changed, when the symbol takes no geometry of its own.
bool WriteFigure(CSymbol& symbol, std::int32_t figure, CGeometry geometry);

/// `COmPolyGeometry`: the figures of a poly symbol as poly views.
class COmPolyGeometry final
    : public OmClass<COmPolyGeometry, IOmPolyGeometryGlue<COmPolyGeometry>, COmGraphicViewBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmPolyGeometry); }

    /// An empty figure as the last one.
    void DoAdd();
    std::int32_t GetCount() const;
    /// IDE_OM_ITEM_NOT_FOUND for an index that is no VT_I4 or VT_I2, or names no figure.
    ComPtr<IOmGraphicPoly> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmGraphic> GetParent() const;
};

/// `COmGeometryPath`: the points of one figure as vertices, and the symbol moved as a whole.
class COmGeometryPath final
    : public OmClass<COmGeometryPath, IOmGeometryPathGlue<COmGeometryPath>, COmGraphicViewBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmGeometryPath); }

    void SetFigure(std::int32_t figure) { m_figure = figure; }

    /// The last point, the figure staying closed or open; nothing without the figure.
    void DoAddPoint(double x, double y);
    std::int32_t GetCount() const;
    ComPtr<IOmVertex> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmGraphicPoly> GetParent() const;
    /// Degrees from 0 to 360 about a point of the space; IDE_OM_NEGATIVE_NUMBER outside.
    void DoRotate(double x, double y, double angle);
    void DoScale(double x, double y, double scaleX, double scaleY);
    void DoTranslate(double deltaX, double deltaY);

private:
    void Transform(const CXForm2D& transform) const;

    std::int32_t m_figure = 0;
};

/// New views over the link, which they own; E_FAIL for a model version other than 8. The path's figure is the one
/// that its poly view stands for.
HRESULT GetOmPolyGeometry(std::unique_ptr<COmGraphicLink> link, int version, IOmPolyGeometry** result);
HRESULT GetOmGeometryPath(std::unique_ptr<COmGraphicLink> link, std::int32_t figure, int version,
                          IOmGeometryPath** result);

}  // namespace ledgrove
