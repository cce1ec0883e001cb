// A memory context with a bitmap of its own.
#include "platform/graphics/drawing/gdi.h"

#include "platform/base/exceptions.h"

namespace ledgrove {
namespace {

/// Between a COLORREF and a pixel, in either direction.
constexpr std::uint32_t SwapRedAndBlue(std::uint32_t color) {
    return RGB(GetBValue(color), GetGValue(color), GetRValue(color));
}

}  // namespace

BitmapCanvas::BitmapCanvas(Size size, COLORREF background) : m_size{std::max(size.cx, 1), std::max(size.cy, 1)} {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, m_size.cx, -m_size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    m_bitmap = GdiBitmap{CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_pixels, nullptr, 0)};
    if (!m_bitmap.Get() || !SelectObject(m_dc, m_bitmap))
        throw CMemoryException{};
    std::ranges::fill(GetPixels(), SwapRedAndBlue(background));
}

std::span<std::uint32_t> BitmapCanvas::GetPixels() const {
    GdiFlush();
    return {static_cast<std::uint32_t*>(m_pixels),
            static_cast<std::size_t>(m_size.cx) * static_cast<std::size_t>(m_size.cy)};
}

COLORREF BitmapCanvas::GetPixel(Point point) const {
    if (!Rect::FromSize({}, m_size).Contains(point))
        return CLR_INVALID;
    return SwapRedAndBlue(GetPixels()[static_cast<std::size_t>(std::int64_t{point.y} * m_size.cx + point.x)]);
}

}  // namespace ledgrove
