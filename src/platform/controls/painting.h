// Drawing routines that the controls and the dialogs share: an off-screen cache, flat and raised faces, the system's
// colours, and the font of the user interface.
#pragma once

#include "platform/base/scope.h"
#include "platform/base/system/win32.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// An off-screen copy of a rectangle of a context. What is drawn into `GetDC()`, in the target's own coordinates,
/// reaches the target in one step at `Flush` and again when the cache is destroyed, so that nothing flickers.
/// The cache starts as a copy of what the target shows, so a part that is not drawn stays as it was.
class PaintCache : NonCopyable {
public:
    PaintCache(const Rect& rect, HDC target);
    ~PaintCache();

    /// The cache's own context, or the target itself when no bitmap could be made for the rectangle.
    HDC GetDC() const { return m_cache ? m_cache.Get() : m_target; }
    /// Copies the cache to the target. Further drawing goes on into the cache, and a later flush copies it again.
    void Flush();

private:
    Rect m_rect;
    HDC m_target;
    GdiContext m_cache;
    GdiBitmap m_bitmap;
    HGDIOBJ m_previousBitmap = nullptr;
};

/// The resolution that lengths in pixels are given at unscaled, and that saved states which name none were saved at.
constexpr int kUnscaledDotsPerInch = 96;

/// Pixels at 96 dots per inch, scaled to the screen's resolution.
int ScaleToScreen(int pixels);

/// Fills the rectangle with one colour, whatever the context's brush and background.
void SolidRect(HDC dc, const Rect& rect, COLORREF color);

/// A system colour by index. The indexes that a system may lack take the nearest older colour: the dark and the
/// light edge of a sunken frame (21 and 22), the hot-tracking colour, the gradient captions and the flat menus.
COLORREF GetSafeSysColor(int index);

/// Draws a frame one pixel wide inside the rectangle with a system colour's brush.
void FrameRectangle(HDC dc, const Rect& rect, HBRUSH brush);

/// Draws the bitmap at its own size in the middle of the rectangle, clipped to it.
void DrawBitmapCentered(HDC dc, HBITMAP bitmap, const Rect& rect);

/// A button's face filled with the face colour, with a raised or a pressed edge.
void DrawButtonUp(HDC dc, const Rect& rect);
void DrawButtonDown(HDC dc, const Rect& rect);

/// An etched line across the rectangle, at its vertical middle: a separator between groups of a window.
void DrawGroove(HDC dc, const Rect& rect);

/// The user interface's font, the system's message font at `pixelHeight` pixels at 96 dots per inch, scaled to the
/// screen (0: the size the system gives it). The caller owns the font.
GdiFont GetDefaultGUIFont(int pixelHeight = 0);

/// Answers WM_PAINT: draws the window's invalid part straight into its context with `paint(dc)`.
template <typename Paint>
void PaintWindow(HWND window, Paint&& paint) {
    PAINTSTRUCT state{};
    const HDC dc = BeginPaint(window, &state);
    paint(dc);
    EndPaint(window, &state);
}

/// Answers the two messages of a window that paints all of itself: WM_PAINT through `paint(dc)`, and WM_ERASEBKGND
/// with nothing erased, so that no background shows between the two. False for every other message.
template <typename Message, typename Paint>
bool AnswerSelfPaint(HWND window, Message& message, Paint&& paint) {
    if (message.id == WM_PAINT) {
        PaintWindow(window, paint);
        return true;
    }
    if (message.id == WM_ERASEBKGND) {
        message.result = 1;
        return true;
    }
    return false;
}

namespace Widgetry {
/// How `StdButtonDrawItem` draws the face: as a push button that sinks while pressed.
constexpr int kPushButtonFace = 1;

/// Paints the standard face of an owner-drawn push button: its edge as the state asks (pressed, default, disabled)
/// and the focus rectangle. Answers the rectangle inside the edge, where the caller draws the button's contents.
Rect StdButtonDrawItem(const DRAWITEMSTRUCT& item, int style = kPushButtonFace);
}  // namespace Widgetry

}  // namespace ledgrove
