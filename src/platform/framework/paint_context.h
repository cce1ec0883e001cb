// Painting without flicker: a handler of WM_PAINT draws into a buffer, which is copied to the window in one step.
#pragma once

#include <optional>

#include "platform/base/scope.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

/// Wraps BeginPaint and EndPaint. The handler draws into `GetDC()`, a memory context with the window's client
/// coordinates (its origin is moved so that the invalid rectangle lies where it does in the window), already filled
/// with the window class's background; the destructor copies the invalid rectangle to the window.
class PaintContext : NonCopyable {
public:
    explicit PaintContext(HWND window);
    ~PaintContext();

    HDC GetDC() const { return m_target ? m_target : m_paint.hdc; }
    /// The window's own context, for the rare painting that must not be buffered.
    HDC GetWindowDC() const { return m_paint.hdc; }
    /// In client pixels: what must be painted.
    Rect GetInvalidRect() const {
        return {m_paint.rcPaint.left, m_paint.rcPaint.top, m_paint.rcPaint.right, m_paint.rcPaint.bottom};
    }
    bool IsEraseRequested() const { return m_paint.fErase != FALSE; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
    /// The buffer that the handler draws into: the thread's, or one of this paint's own.
    HDC m_target = nullptr;
    bool m_shared = false;
    int m_savedState = 0;
    GdiContext m_buffer;
    GdiBitmap m_bitmap;
    std::optional<ScopedSelect> m_bitmapSelected;  ///< Of this paint's own buffer.
    std::optional<ScopedSelect> m_font;            ///< The window's font, in whichever buffer it paints.
};

}  // namespace ledgrove
