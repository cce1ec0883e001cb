// The inverted markers, edge by edge.
#include "ui/tools/trackers/xor_draw.h"

#include <array>

#include "platform/graphics/attributes/color.h"

namespace ledgrove {
namespace {

// Draws the handle and point markers by exclusive-or, so that on a context set up by `CXorDrawDC`
// a second identical draw takes a marker off again. Areas go through `PatInvertRect`, which uses
// the selected brush, and outlines through `Polyline`, which uses the selected pen. A helper that
// selects no colour of its own works with the caller's. Pixels covered twice within one marker
// cancel or mix, so the block limits matter.
constexpr COLORREF kGrey = RGB(0x80, 0x80, 0x80);
constexpr COLORREF kCyan = RGB(0, 0xFF, 0xFF);
constexpr COLORREF kBlue = RGB(0, 0, 0xFF);
constexpr COLORREF kNavy = RGB(0, 0, 0x80);
constexpr COLORREF kPurple = RGB(0x80, 0, 0x80);

/// Selects a pen and a brush of one colour for the scope.
class ScopedColour {
public:
    ScopedColour(HDC dc, COLORREF colour) : m_pen(colour), m_brush(colour), m_pens(dc, m_pen), m_brushes(dc, m_brush) {}

private:
    // The pen and brush are declared before their selections, so they are destroyed after them:
    // GDI does not delete an object that is still selected.
    GdiPen m_pen;
    GdiBrush m_brush;
    ScopedSelect m_pens;
    ScopedSelect m_brushes;
};

/// The four one-pixel edges of the handle square, without the corner pixels twice.
void InvertEdges(HDC dc, Point point) {
    const Rect square = HandleSquare(point);
    const ScopedRop2 rop(dc, R2_XORPEN);
    // The side columns stop one pixel short at both ends because the rows below cover the corners;
    // a corner inverted twice would vanish. For a 7 by 7 square that is 5 pixels per column and 7
    // per row, 24 in all.
    PatInvertRect(dc, {square.left, square.top + 1, square.left + 1, square.bottom - 1});
    PatInvertRect(dc, {square.right - 1, square.top + 1, square.right, square.bottom - 1});
    PatInvertRect(dc, {square.left, square.top, square.right, square.top + 1});
    PatInvertRect(dc, {square.left, square.bottom - 1, square.right, square.bottom});
}

// The edges take the brush that the caller selected, so `interior` is selected only after them.
// The inside is shrunk by one pixel to leave the edges inverted once.
void DrawFramedBox(HDC dc, Point point, COLORREF interior) {
    InvertEdges(dc, point);
    const ScopedColour colour(dc, interior);
    PatInvertRect(dc, HandleSquare(point).Inflated(-1));
}

/// The square of (2s + 1) pixels around the point with its corner pixels cut, in five blocks.
void FillOctagon(HDC dc, Point point, int s) {
    // The blocks must not overlap. With s = 3 the rows are 3, 5, 7, 7, 7, 5 and 3 pixels wide; s
    // below 2 would make widths negative.
    const int x = point.x;
    const int y = point.y;
    PatInvertRect(dc, Rect::FromSize({x - s + 2, y - s}, {2 * s - 3, 1}));
    PatInvertRect(dc, Rect::FromSize({x - s + 2, y + s}, {2 * s - 3, 1}));
    PatInvertRect(dc, Rect::FromSize({x - s + 1, y - s + 1}, {2 * s - 1, 1}));
    PatInvertRect(dc, Rect::FromSize({x - s + 1, y + s - 1}, {2 * s - 1, 1}));
    PatInvertRect(dc, Rect::FromSize({x - s, y - s + 2}, {2 * s + 1, 2 * s - 3}));
}

void DrawOctagon(HDC dc, Point point, int s) {
    const int x = point.x;
    const int y = point.y;
    // The first point is repeated to close the outline. `Polyline` leaves out its final pixel, so
    // the starting pixel is not inverted twice.
    const std::array<POINT, 9> outline{{{x - s, y - 1},
                                        {x - s, y + 1},
                                        {x - 1, y + s},
                                        {x + 1, y + s},
                                        {x + s, y + 1},
                                        {x + s, y - 1},
                                        {x + 1, y - s},
                                        {x - 1, y - s},
                                        {x - s, y - 1}}};
    const ScopedRop2 rop(dc, R2_XORPEN);
    ::Polyline(dc, outline.data(), static_cast<int>(outline.size()));
}

}  // namespace

// `MM_TEXT` makes one unit one pixel, so points must be in client pixels. `R2_NOT` inverts under
// lines whatever the pen's colour, while `PatBlt` follows its own operation and the brush.
CXorDrawDC::CXorDrawDC(HDC dc)
    : m_dc(dc),
      m_mapMode(dc, MM_TEXT),
      m_rop(dc, R2_NOT),
      m_bkMode(dc, TRANSPARENT),
      m_pen(kWhite),
      m_brush(kWhite),
      m_pens(dc, m_pen),
      m_brushes(dc, m_brush) {}

void PatInvertRect(HDC dc, const Rect& rect) {
    ::PatBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATINVERT);
}

void DrawHandleMark(HDC dc, HandleMark kind, Point point) {
    switch (kind) {
    case HandleMark::WhiteBox:
    case HandleMark::FramedBox:
        DrawFramedBox(dc, point, kWhite);
        return;
    case HandleMark::GreyFrame: {
        // Selected before the edges, which therefore flip only the top bit of each channel: 0xFF
        // becomes 0x7F.
        const ScopedColour colour(dc, kGrey);
        InvertEdges(dc, point);
        return;
    }
    case HandleMark::CyanBox:
        DrawFramedBox(dc, point, kCyan);
        return;
    case HandleMark::Image:
        // The handle image list holds no images: nothing shows.
        return;
    }
}

void DrawPointMark(HDC dc, PointMark kind, Point point) {
    const int left = point.x - kHandleHalfSize;
    const int top = point.y - kHandleHalfSize;
    // Right and bottom are exclusive, hence the + 1: a half-size of 3 gives a box of 7 pixels with
    // the point in the middle.
    const int right = point.x + kHandleHalfSize + 1;
    const int bottom = point.y + kHandleHalfSize + 1;
    switch (kind) {
    case PointMark::OpenCorners: {
        // A third of the box: 7 / 3 = 2 leaves 2 by 2 corners and a 3 by 3 centre untouched.
        constexpr int t = (2 * kHandleHalfSize + 1) / 3;
        PatInvertRect(dc, {left + t, top, right - t, top + t});
        PatInvertRect(dc, {left + t, bottom - t, right - t, bottom});
        PatInvertRect(dc, {left, top + t, left + t, bottom - t});
        PatInvertRect(dc, {right - t, top + t, right, bottom - t});
        return;
    }
    case PointMark::WhiteBox:
        DrawFramedBox(dc, point, kWhite);
        return;
    case PointMark::Diamond: {
        const GdiBrush brush(kBlue);
        const GdiPen pen(kNavy);
        const ScopedSelect brushes(dc, brush);
        const ScopedSelect pens(dc, pen);
        // A box of 7 gives h = 4, a = 2 and q = 2. The outline then reaches left + 8, beyond the
        // box's last pixel at left + 6, so a repaint of the box alone would miss its tips.
        const int h = (right - left + 1) / 2;
        const int a = (right - left + 1) / 3;
        const int q = (right - left + 1) / 4;
        const std::array<POINT, 5> outline{
            {{left, top + h}, {left + h, top}, {right + 1, top + h}, {left + h, bottom + 1}, {left, top + h}}};
        ::Polyline(dc, outline.data(), static_cast<int>(outline.size()));
        PatInvertRect(dc, {left + a + 1, top, right - a + 1, top + a});
        PatInvertRect(dc, {left + q + 1, bottom - q, left + a + 1, bottom - a});
        PatInvertRect(dc, {right - q + 1, bottom - q, right - a + 1, bottom - a});
        PatInvertRect(dc, {left + q, top + q + 1, left + a, top + a + 2});
        PatInvertRect(dc, {right - q + 1, top + q, right - a + 1, top + a});
        PatInvertRect(dc, {left + a, bottom - a, right - a + 1, bottom});
        PatInvertRect(dc, {left + 1, top + a, left + 3 * a, bottom - a});
        return;
    }
    case PointMark::Image:
        return;
    }
}

void DrawXorPointMark(HDC dc, Point point, bool filled) {
    DrawOctagon(dc, point, kHandleHalfSize);
    if (filled)
        FillOctagon(dc, point, kHandleHalfSize);
}

// The fill also covers the outline, so the ring takes both white and purple and stands out from
// the inside, which takes purple alone.
void DrawCentreMark(HDC dc, Point point) {
    {
        const GdiPen pen(kWhite);
        const ScopedSelect pens(dc, pen);
        DrawOctagon(dc, point, kHandleHalfSize);
    }
    const ScopedColour colour(dc, kPurple);
    FillOctagon(dc, point, kHandleHalfSize);
}

}  // namespace ledgrove
