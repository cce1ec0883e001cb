// Fills and strokes figures with only those GDI calls that every context has, old metafiles included.
#pragma once

#include <memory_resource>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/geometry/outline.h"

namespace ledgrove {

struct Stroke {
    COLORREF color = kBlack;
    std::int32_t width = 0;  ///< logical units; 0 is a hairline
    LineStyle style = LineStyle::Solid;
    bool rounded = false;  ///< at ends and corners, which are otherwise flat and mitred

    /// How far beyond a figure the stroke can reach, at a mitred corner.
    static std::int32_t GetReach(std::int32_t width);
};

/// A wide pen with round joints, for the joints that nearly line up, and its width in device units.
struct JointRetrace {
    HPEN pen = nullptr;
    int width = 0;
};

/// Figures are in logical coordinates, and colours may be the special ones.
class Painter {
public:
    explicit Painter(CDrawInfo& info);

    /// As finely as the output shows.
    FlatFigures Flatten(const Outline& outline) const;
    /// The logical length of a pixel.
    double GetPixelLength() const { return m_pixelSize / m_scale; }

    /// The nearest point that has whole device coordinates.
    PointF SnapToPixel(PointF point) const;

    /// The closed figures, by the even-odd rule.
    void Fill(std::span<const FlatFigure> figures, COLORREF color) const;
    /// `frame` takes the unit square to the area that a gradient spans.
    void Fill(std::span<const FlatFigure> figures, const CFillBundle& fill, const CXForm2D& frame) const;
    void Draw(std::span<const FlatFigure> figures, const Stroke& stroke) const;
    /// Keeps the stroke's pen selected while the painter lasts, so that what is drawn with that very pen meanwhile
    /// selects nothing of its own. A recording and a printer are given each selection as before.
    void KeepPen(const Stroke& stroke) const;
    /// Fill, then Draw.
    void FillAndDraw(std::span<const FlatFigure> figures, COLORREF fill, const Stroke& stroke) const;
    void FillAndDraw(std::span<const FlatFigure> figures, const CFillBundle& fill, const CXForm2D& frame,
                     const Stroke& stroke) const;
    /// With the pen that is selected.
    void DrawWithCurrentPen(std::span<const FlatFigure> figures, const JointRetrace& smoothJoints = {}) const;

private:
    using DevicePoints = std::pmr::vector<POINT>;

    /// Whether one call can fill the figures and draw their outlines.
    bool CanFillAndDrawAtOnce(std::span<const FlatFigure> figures, const Stroke& stroke) const;
    /// What outlines the polygons as they are filled.
    enum class PenKind { Other, Hairline };
    void AddPolygons(std::span<const FlatFigure> figures, PenKind pen = PenKind::Other,
                     const JointRetrace& smoothJoints = {}) const;
    void FillWithPattern(std::span<const FlatFigure> figures, std::int32_t pattern, COLORREF foreground,
                         COLORREF background) const;
    void FillWith(std::span<const FlatFigure> figures, HBRUSH brush) const;
    int GetPenWidth(std::int32_t width) const;
    /// `width` is in device units.
    JointRetrace GetJointRetrace(const Stroke& stroke, int width) const;
    HPEN GetStrokePen(const Stroke& stroke, int width) const;
    /// Appends the figure's device points, and answers how many there are.
    int AppendDevicePoints(const FlatFigure& figure, DevicePoints& points) const;
    /// For a figure that reaches far beyond the context, where GDI would spend time on what cannot be seen.
    int AppendClippedDevicePoints(const FlatFigure& figure, DevicePoints& points) const;
    /// Appends the point unless it rounds to the one before it within the figure that starts at `first`.
    static void AppendDevicePoint(PointF device, std::size_t first, DevicePoints& points);
    /// Takes back a figure of fewer than two points, and answers how many it kept.
    static int FinishDeviceFigure(std::size_t first, DevicePoints& points);
    Rect GetDrawableArea() const;

    CDrawInfo& m_info;
    double m_scale;      // device units a logical unit
    double m_pixelSize;  // device units a pixel
    mutable std::optional<ScopedSelect> m_keptPen;
    mutable HPEN m_kept = nullptr;
};

/// Calls `draw` once within each of the logical rectangles, or once without clipping when there are none.
template <class Draw>
void DrawWithin(CDrawInfo& info, std::span<const Rect> clipRects, const Draw& draw) {
    if (clipRects.empty())
        draw();
    for (const Rect& clip : clipRects) {
        const ScopedSaveDC saved{info.GetDC()};
        const Rect device = info.LPtoDP(clip).Normalized();
        IntersectClipRect(info.GetDC(), device.left, device.top, device.right, device.bottom);
        draw();
    }
}

/// The plain colour of a fill. An automatic fill has the paper's colour, where an automatic line has the ink's.
COLORREF ResolveFillColor(const CDrawInfo& info, COLORREF color);

}  // namespace ledgrove
