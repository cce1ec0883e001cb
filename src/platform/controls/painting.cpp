// The shared drawing routines of the controls.
#include "platform/controls/painting.h"

#include <array>
#include <utility>

#include "platform/graphics/drawing/draw_info.h"

namespace ledgrove {

PaintCache::PaintCache(const Rect& rect, HDC target) : m_rect(rect), m_target(target) {
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return;
    m_bitmap = GdiBitmap{CreateCompatibleBitmap(target, rect.Width(), rect.Height())};
    if (!m_bitmap)
        return;
    m_cache = GdiContext{CreateCompatibleDC(target)};
    if (!m_cache)
        return;
    m_previousBitmap = SelectObject(m_cache, m_bitmap);
    SetWindowOrgEx(m_cache, rect.left, rect.top, nullptr);
    BitBlt(m_cache, rect.left, rect.top, rect.Width(), rect.Height(), target, rect.left, rect.top, SRCCOPY);
    // The cache draws as the target does: the same font, colours and modes.
    SelectObject(m_cache, GetCurrentObject(target, OBJ_FONT));
    SetTextColor(m_cache, GetTextColor(target));
    SetBkColor(m_cache, GetBkColor(target));
    SetBkMode(m_cache, GetBkMode(target));
}

PaintCache::~PaintCache() {
    Flush();
    if (m_cache)
        SelectObject(m_cache, m_previousBitmap);
}

void PaintCache::Flush() {
    if (m_cache)
        BitBlt(m_target, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_cache, m_rect.left, m_rect.top,
               SRCCOPY);
}

int ScaleToScreen(int pixels) {
    // The screen's resolution is the system's for the life of the process; a context for each question would cost
    // the controls' layout a call into the display for every measure.
    return MulDiv(pixels, CDrawInfo::ScreenLogPixelsY(), kUnscaledDotsPerInch);
}

void SolidRect(HDC dc, const Rect& rect, COLORREF color) {
    const ScopedBkColor background{dc, color};
    const RECT area{rect.left, rect.top, rect.right, rect.bottom};
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

void FrameRectangle(HDC dc, const Rect& rect, HBRUSH brush) {
    const RECT area = ToWin32(rect);
    FrameRect(dc, &area, brush);
}

COLORREF GetSafeSysColor(int index) {
    // Each colour that a system may lack, and the colour that stands in for it.
    static constexpr std::array<std::pair<int, int>, 7> kStandIns{{
        {COLOR_3DDKSHADOW, COLOR_WINDOWFRAME},
        {COLOR_3DLIGHT, COLOR_BTNFACE},
        {COLOR_HOTLIGHT, COLOR_HIGHLIGHT},
        {COLOR_GRADIENTACTIVECAPTION, COLOR_ACTIVECAPTION},
        {COLOR_GRADIENTINACTIVECAPTION, COLOR_INACTIVECAPTION},
        {COLOR_MENUHILIGHT, COLOR_HIGHLIGHT},
        {COLOR_MENUBAR, COLOR_MENU},
    }};
    if (GetSysColorBrush(index))
        return GetSysColor(index);
    for (const auto& [missing, standIn] : kStandIns) {
        if (missing == index)
            return GetSysColor(standIn);
    }
    return GetSysColor(COLOR_WINDOWTEXT);
}

void DrawBitmapCentered(HDC dc, HBITMAP bitmap, const Rect& rect) {
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap, sizeof(info), &info))
        return;
    const MemoryDC source{dc};
    const ScopedSelect selected{source, bitmap};
    const int left = rect.left + (rect.Width() - info.bmWidth) / 2;
    const int top = rect.top + (rect.Height() - info.bmHeight) / 2;
    // Only the part inside the rectangle is copied.
    const int sourceLeft = std::max(0, rect.left - left);
    const int sourceTop = std::max(0, rect.top - top);
    const int width = std::min<int>(info.bmWidth - sourceLeft, rect.Width());
    const int height = std::min<int>(info.bmHeight - sourceTop, rect.Height());
    if (width > 0 && height > 0)
        BitBlt(dc, left + sourceLeft, top + sourceTop, width, height, source, sourceLeft, sourceTop, SRCCOPY);
}

namespace {

void DrawFace(HDC dc, const Rect& rect, UINT edge) {
    RECT area{rect.left, rect.top, rect.right, rect.bottom};
    SolidRect(dc, rect, GetSafeSysColor(COLOR_BTNFACE));
    DrawEdge(dc, &area, edge, BF_RECT);
}

}  // namespace

void DrawButtonUp(HDC dc, const Rect& rect) {
    DrawFace(dc, rect, EDGE_RAISED);
}

void DrawButtonDown(HDC dc, const Rect& rect) {
    DrawFace(dc, rect, EDGE_SUNKEN);
}

void DrawGroove(HDC dc, const Rect& rect) {
    RECT line{rect.left, rect.top + rect.Height() / 2 - 1, rect.right, rect.top + rect.Height() / 2 + 1};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
}

GdiFont GetDefaultGUIFont(int pixelHeight) {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof(metrics);
    LOGFONTA description{};
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        description = metrics.lfMessageFont;
    } else {
        GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(description), &description);
    }
    if (pixelHeight > 0) {
        description.lfHeight = -ScaleToScreen(pixelHeight);
        description.lfWidth = 0;
    }
    return GdiFont{description};
}

namespace Widgetry {

Rect StdButtonDrawItem(const DRAWITEMSTRUCT& item, int style) {
    const HDC dc = item.hDC;
    RECT area = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0 && style == kPushButtonFace;
    if ((item.itemState & ODS_DEFAULT) != 0) {
        FrameRect(dc, &area, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&area, -1, -1);
    }
    DrawFrameControl(dc, &area, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    InflateRect(&area, -2, -2);
    if ((item.itemState & ODS_FOCUS) != 0) {
        RECT focus = area;
        InflateRect(&focus, -1, -1);
        DrawFocusRect(dc, &focus);
    }
    Rect inside{area.left, area.top, area.right, area.bottom};
    if (pressed)
        inside = inside.Translated({1, 1});
    return inside;
}

}  // namespace Widgetry

}  // namespace ledgrove
