// WM_PAINT into a buffer the size of the invalid rectangle, copied to the window in one step.
#include "platform/framework/paint_context.h"

#include <algorithm>
#include <optional>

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

/// The buffer of the thread's paints: a memory context with a bitmap as large as the largest invalid rectangle so far,
/// kept from one paint to the next. Under Wine making either asks the server whether the display has changed, three
/// requests each, at every paint. A paint inside another one makes a buffer of its own.
struct SharedBuffer {
    GdiContext context;
    GdiBitmap bitmap;
    /// Gives the context back its own bitmap before the two are deleted.
    std::optional<ScopedSelect> selected;
    Size size;
    bool inUse = false;

    /// Ready for a paint of `size` pixels that is compatible with `window`; false when short of memory.
    bool Prepare(HDC window, Size wanted) {
        if (!context)
            context = GdiContext{::CreateCompatibleDC(window)};
        if (!context)
            return false;
        if (wanted.cx > size.cx || wanted.cy > size.cy) {
            const Size grown{std::max(wanted.cx, size.cx), std::max(wanted.cy, size.cy)};
            GdiBitmap larger{::CreateCompatibleBitmap(window, grown.cx, grown.cy)};
            if (!larger)
                return false;
            selected.reset();
            selected.emplace(context, larger);
            bitmap = std::move(larger);
            size = grown;
        }
        return true;
    }
};

SharedBuffer& GetSharedBuffer() {
    thread_local SharedBuffer buffer;
    return buffer;
}

}  // namespace

PaintContext::PaintContext(HWND window) : m_window(window) {
    ::BeginPaint(window, &m_paint);
    const Rect invalid = GetInvalidRect();
    if (invalid.IsEmpty())
        return;
    SharedBuffer& shared = GetSharedBuffer();
    if (!shared.inUse && shared.Prepare(m_paint.hdc, invalid.GetSize())) {
        shared.inUse = true;
        m_shared = true;
        m_target = shared.context;
        // What the handler changes in the context is undone at the end, as a context made afresh would start.
        m_savedState = ::SaveDC(m_target);
    } else {
        m_buffer = GdiContext{::CreateCompatibleDC(m_paint.hdc)};
        m_bitmap = GdiBitmap{::CreateCompatibleBitmap(m_paint.hdc, invalid.Width(), invalid.Height())};
        if (!m_buffer || !m_bitmap) {
            // Short of memory the handler paints the window directly, flicker and all.
            m_buffer = {};
            return;
        }
        m_target = m_buffer;
        m_bitmapSelected.emplace(m_buffer, m_bitmap);
    }
    ::SetViewportOrgEx(m_target, -invalid.left, -invalid.top, nullptr);
    if (m_shared) {
        // The buffer may be larger than this paint: what is drawn ends where a buffer of the paint's own size would end
        // it, even for a handler that fills its whole client area or selects a clipping region of its own.
        ::IntersectClipRect(m_target, invalid.left, invalid.top, invalid.right, invalid.bottom);
        ::SetMetaRgn(m_target);
    }
    // The window's font, as a control would draw with it.
    const auto font = reinterpret_cast<HGDIOBJ>(::SendMessageA(window, WM_GETFONT, 0, 0));
    m_font.emplace(m_target, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    const RECT area = m_paint.rcPaint;
    HBRUSH background = ClassBackground(window);
    ::FillRect(m_target, &area, background ? background : ::GetSysColorBrush(COLOR_WINDOW));
}

PaintContext::~PaintContext() {
    m_font.reset();
    if (m_target) {
        const Rect invalid = GetInvalidRect();
        ::SetViewportOrgEx(m_target, 0, 0, nullptr);
        ::BitBlt(m_paint.hdc, invalid.left, invalid.top, invalid.Width(), invalid.Height(), m_target, 0, 0, SRCCOPY);
        if (m_shared) {
            ::RestoreDC(m_target, m_savedState);
            GetSharedBuffer().inUse = false;
        }
    }
    ::EndPaint(m_window, &m_paint);
}

}  // namespace ledgrove
