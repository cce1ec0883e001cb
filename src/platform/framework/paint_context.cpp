// WM_PAINT into a buffer the size of the invalid rectangle, copied to the window in one step.
#include "platform/framework/paint_context.h"

namespace ledgrove {
namespace {

/// The window class's background, which may be given as a system colour's index plus one.
HBRUSH ClassBackground(HWND window) {
    const auto brush = static_cast<INT_PTR>(::GetClassLongPtrA(window, GCLP_HBRBACKGROUND));
    if (brush == 0)
        return nullptr;
    if (brush <= COLOR_MENUBAR + 1)
        return ::GetSysColorBrush(static_cast<int>(brush - 1));
    return reinterpret_cast<HBRUSH>(brush);
}

}  // namespace

PaintContext::PaintContext(HWND window) : m_window(window) {
    ::BeginPaint(window, &m_paint);
    const Rect invalid = GetInvalidRect();
    if (invalid.IsEmpty())
        return;
    m_buffer = GdiContext{::CreateCompatibleDC(m_paint.hdc)};
    m_bitmap = GdiBitmap{::CreateCompatibleBitmap(m_paint.hdc, invalid.Width(), invalid.Height())};
    if (!m_buffer || !m_bitmap) {
        // Short of memory the handler paints the window directly, flicker and all.
        m_buffer = {};
        return;
    }
    m_previousBitmap = ::SelectObject(m_buffer, m_bitmap);
    ::SetViewportOrgEx(m_buffer, -invalid.left, -invalid.top, nullptr);
    // The window's font, as a control would draw with it.
    const auto font = reinterpret_cast<HGDIOBJ>(::SendMessageA(window, WM_GETFONT, 0, 0));
    ::SelectObject(m_buffer, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    const RECT area = m_paint.rcPaint;
    HBRUSH background = ClassBackground(window);
    ::FillRect(m_buffer, &area, background ? background : ::GetSysColorBrush(COLOR_WINDOW));
}

PaintContext::~PaintContext() {
    if (m_buffer) {
        const Rect invalid = GetInvalidRect();
        ::SetViewportOrgEx(m_buffer, 0, 0, nullptr);
        ::BitBlt(m_paint.hdc, invalid.left, invalid.top, invalid.Width(), invalid.Height(), m_buffer, 0, 0, SRCCOPY);
        ::SelectObject(m_buffer, ::GetStockObject(SYSTEM_FONT));
        ::SelectObject(m_buffer, m_previousBitmap);
    }
    ::EndPaint(m_window, &m_paint);
}

}  // namespace ledgrove
