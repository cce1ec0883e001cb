// The GDI fonts and the character widths of one document.
#include "core/text/fonts/font_cache.h"

#include "core/text/model/char_table.h"

namespace ledgrove {
namespace {

/// Every zoom and every angle makes new fonts, and a process has only so many GDI handles.
constexpr std::size_t kMostDeviceFonts = 128;

struct MeasuringContext {
    explicit MeasuringContext(const LOGFONTA& description) : font(description), selected(dc, font) {}

    BitmapCanvas dc{{1, 1}};  ///< In colour: fonts are hinted to other widths for black and white.
    GdiFont font;
    ScopedSelect selected;
};

}  // namespace

FaceWidths::FaceWidths(const LOGFONTA& font) : m_font(font) {
    const MeasuringContext context{font};
    GetTextMetricsA(context.dc, &m_metrics);
    if (!GetCharWidth32A(context.dc, 0, kSingleByteCodes - 1, m_widths.data())) {
        m_widths.fill(m_metrics.tmAveCharWidth);
    }
    constexpr WORD kNoGlyph = 0xFFFF;
    for (std::size_t code = ' '; code < kSingleByteCodes; ++code) {
        const auto byte = static_cast<char>(code);
        WORD glyph = 0;
        GetGlyphIndicesA(context.dc, &byte, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
        m_missing[code] = glyph == kNoGlyph;
    }
}

int FaceWidths::GetDoubleByteWidth(CharCode code) {
    const auto [width, isNew] = m_doubleByteWidths.try_emplace(code);
    if (isNew) {
        std::string bytes;
        AppendCharBytes(bytes, code);
        SIZE extent{};
        GetTextExtentPoint32A(MeasuringContext{m_font}.dc, bytes.data(), static_cast<int>(bytes.size()), &extent);
        width->second = extent.cx;
    }
    return width->second;
}

FaceWidths& FontCache::GetFaceWidths(const LOGFONTA& font) {
    return m_faces.try_emplace(font, font).first->second;
}

std::shared_ptr<DeviceFont> FontCache::GetDeviceFont(const LOGFONTA& font) {
    if (const auto found = m_deviceFonts.find(font); found != m_deviceFonts.end()) {
        return found->second;
    }
    if (m_deviceFonts.size() >= kMostDeviceFonts) {
        m_deviceFonts.clear();
    }
    return m_deviceFonts[font] = std::make_shared<DeviceFont>(font);
}

ScopedFontHold* FontCache::FindHold(HDC dc) const {
    return m_hold && m_hold->m_dc == dc ? m_hold : nullptr;
}

void ScopedFontHold::Select(std::shared_ptr<DeviceFont> font) {
    // The context is asked, since others may have saved and restored it in between.
    if (GetCurrentObject(m_dc, OBJ_FONT) != font->GetHandle()) {
        m_selection.emplace(m_dc, font->GetHandle());
        m_font = std::move(font);
    }
}

}  // namespace ledgrove
