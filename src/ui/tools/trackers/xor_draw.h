// Inverted drawing in device pixels: the context that trackers draw their markers on, and the markers of selection
// handles, vertices, control points and the rotation centre. Drawing a marker twice restores the screen.
#pragma once

#include "platform/base/scope.h"
#include "platform/base/system/win32.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// Half the side of a handle square, in pixels: the square around (x, y) runs from (x - 8, y - 8) to (x + 9, y + 9).
constexpr int kHandleHalfSize = 8;

/// The square of a handle around a device point, right and bottom exclusive.
constexpr Rect HandleSquare(Point point) {
    return {point.x - kHandleHalfSize, point.y - kHandleHalfSize, point.x + kHandleHalfSize + 1,
            point.y + kHandleHalfSize + 1};
}

enum class HandleMark : int { WhiteBox = 0, Image = 1, FramedBox = 2, GreyFrame = 3, CyanBox = 11 };
enum class PointMark : int { Image = 0, OpenCorners = 1, WhiteBox = 2, Diamond = 3 };

/// Sets a context up for inverted drawing with a white pen and brush, and puts it back at the end. The context's
/// units are its pixels throughout.
class CXorDrawDC : NonCopyable {
public:
    explicit CXorDrawDC(HDC dc);

    operator HDC() const { return m_dc; }

private:
    HDC m_dc;
    ScopedMapMode m_mapMode;
    ScopedRop2 m_rop;
    ScopedBkMode m_bkMode;
    GdiPen m_pen;
    GdiBrush m_brush;
    ScopedSelect m_pens;
    ScopedSelect m_brushes;
};

/// Combines the rectangle with the selected brush by exclusive-or.
void PatInvertRect(HDC dc, const Rect& rect);
void DrawHandleMark(HDC dc, HandleMark kind, Point point);
void DrawPointMark(HDC dc, PointMark kind, Point point);
/// The octagon of a vertex, filled or open.
void DrawXorPointMark(HDC dc, Point point, bool filled);
/// The octagon of the rotation centre, filled purple.
void DrawCentreMark(HDC dc, Point point);

}  // namespace ledgrove
