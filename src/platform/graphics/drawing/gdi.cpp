// A memory context with a bitmap of its own, and what an old-style metafile's context was set to.
#include "platform/graphics/drawing/gdi.h"

#include "platform/base/exceptions.h"

#include <utility>
#include <vector>

namespace ledgrove {
namespace {

/// Between a COLORREF and a pixel, in either direction.
constexpr std::uint32_t SwapRedAndBlue(std::uint32_t color) {
    // A COLORREF keeps red in its low byte and a pixel keeps blue there, so one swap serves both
    // ways: RGB(255, 0, 0) is 0x0000FF and becomes 0xFF0000.
    return RGB(GetBValue(color), GetGValue(color), GetRValue(color));
}

/// The old-style metafiles being recorded on this thread, most often none or one.
thread_local std::vector<std::pair<HDC, RecordedSettings*>> t_recordings;

}  // namespace

RecordedSettings::RecordedSettings() {
    Exchange(DcSetting::TextColor, RGB(0, 0, 0));
    Exchange(DcSetting::BkColor, RGB(255, 255, 255));
    Exchange(DcSetting::BkMode, OPAQUE);
    Exchange(DcSetting::Rop2, R2_COPYPEN);
    Exchange(DcSetting::MapMode, MM_TEXT);
    Exchange(DcSetting::StretchMode, BLACKONWHITE);
    Exchange(DcSetting::TextAlign, TA_LEFT | TA_TOP | TA_NOUPDATECP);
}

// Null tells a scope to keep the former value that the setter returned. The list is per thread, so
// a recording is found only on the thread that began it.
RecordedSettings* RecordedSettings::Find(HDC dc) {
    for (const auto& [recorded, settings] : t_recordings) {
        if (recorded == dc)
            return settings;
    }
    return nullptr;
}

MetafileDC::MetafileDC() : m_dc{CreateMetaFileA(nullptr)} {
    // The list holds the address of a member, which stays good because the object can be neither
    // copied nor moved and Close removes the entry.
    if (m_dc)
        t_recordings.emplace_back(m_dc, &m_settings);
}

GdiMetafile MetafileDC::Close() {
    if (!m_dc)
        return GdiMetafile{};
    // Must come before the exchange below, which nulls the m_dc that the search compares.
    std::erase_if(t_recordings, [this](const auto& recording) { return recording.first == m_dc; });
    return GdiMetafile{CloseMetaFile(std::exchange(m_dc, nullptr))};
}

int GetForegroundMix(HDC dc) {
    const RecordedSettings* const recorded = RecordedSettings::Find(dc);
    return recorded ? static_cast<int>(recorded->Get(DcSetting::Rop2)) : GetROP2(dc);
}

BitmapCanvas::BitmapCanvas(Size size, COLORREF background) : m_size{std::max(size.cx, 1), std::max(size.cy, 1)} {
    BITMAPINFO info{};
    // The negative height puts the top row first, and 32-bit rows need no padding, so pixel (x, y)
    // is at y * width + x.
    info.bmiHeader = {sizeof info.bmiHeader, m_size.cx, -m_size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    m_bitmap = GdiBitmap{CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_pixels, nullptr, 0)};
    if (!m_bitmap.Get() || !SelectObject(m_dc, m_bitmap))
        throw CMemoryException{};
    std::ranges::fill(GetPixels(), SwapRedAndBlue(background));
}

std::span<std::uint32_t> BitmapCanvas::GetPixels() const {
    // GDI may batch drawing calls; without the flush, the memory could lack the latest of them.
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
