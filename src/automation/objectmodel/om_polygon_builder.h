// The polygon builder: a graphic made of pieces (ellipses, rectangles, regular polygons, stars, arcs and free paths),
// each clipped by a region drawn the same way once one has been set.
#pragma once

#include <optional>

#include "automation/objectmodel/model_dual.h"
#include "platform/base/ref.h"
#include "platform/graphics/geometry/poly_points.h"

namespace ledgrove {

class CSymbol;
class CSymGroup;

/// `COmPolygonBuilder`: no owner. Coordinates are fractions of the symbol's box, 10000 units a side, and angles
/// degrees, both cut toward zero (to units, and to tenths of a degree). The pieces collect in a group; at most one of
/// the shape path and the clip path is open, and while one is, the drawing members record into it.
class COmPolygonBuilder final : public OmClass<COmPolygonBuilder, IOmPolygonBuilderGlue<COmPolygonBuilder>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmPolygonBuilder); }

    COmPolygonBuilder();
    ~COmPolygonBuilder();

    /// The one piece alone over the whole box, or the group of them; IDE_OM_PATH_HAS_NO_POINTS before any. The
    /// graphic keeps its symbol alive, and shows the group's later pieces too.
    ComPtr<IOmGraphic> GetGraphic() const;
    // IDE_OM_NOT_BUILDING_PATH without an open path.
    void DoMoveTo(double x, double y);
    void DoLineTo(double x, double y);
    void DoBezierTo(double x1, double y1, double x2, double y2, double x3, double y3);
    void DoEllipse(double left, double top, double width, double height);
    /// The rounding is the corners' radius, a fraction of the box like a coordinate.
    void DoRectangle(double left, double top, double width, double height, double rounding);
    /// A count below 1 draws nothing.
    void DoRegularPolygon(double centerX, double centerY, double radius, std::int16_t count, double startAngle);
    /// Twice `count` vertices, alternately on the first and the second radius.
    void DoStar(double centerX, double centerY, double radius1, double radius2, std::int16_t count, double startAngle);
    /// IDE_OM_ALREADY_BUILDING_PATH while a path is open.
    void DoBeginPath();
    /// Its figures become one piece.
    void DoEndPath();
    void DoCloseFigure();
    /// A new, empty group; the clip region stays.
    void DoClear();
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const;
    void DoBeginClipPath();
    /// From now on every piece is cut to the region.
    void DoEndClipPath();
    /// `exchange` swaps the x and y of the start and of the end. In a path, an arc goes on from the figure in
    /// progress, and a pie or a chord adds a figure of its own.
    void Arc(double left, double top, double right, double bottom, double startX, double startY, double endX,
             double endY, bool exchange);
    void Pie(double left, double top, double right, double bottom, double startX, double startY, double endX,
             double endY, bool exchange);
    void Chord(double left, double top, double right, double bottom, double startX, double startY, double endX,
               double endY, bool exchange);

private:
    enum class ArcShape { Arc, Pie, Chord };

    /// The open path; IDE_OM_NOT_BUILDING_PATH when there is none.
    CDevice& CurrentPath();
    CDevice* OpenPath();
    void AddPiece(const Ref<CSymbol>& piece);
    void AddPolygon(std::span<const Point> vertices);
    void DrawArc(ArcShape shape, double left, double top, double right, double bottom, double startX, double startY,
                 double endX, double endY, bool exchange);

    Ref<CSymGroup> m_group;
    std::optional<CDevice> m_shapePath;
    std::optional<CDevice> m_clipPath;
    bool m_clipped = false;
    CPolyGeometry m_clip;
};

/// A new builder; E_FAIL for a model version other than 8.
HRESULT GetOmPolygonBuilder(IOmPolygonBuilder** result, int version);

}  // namespace ledgrove
