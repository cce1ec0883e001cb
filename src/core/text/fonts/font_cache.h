// The GDI fonts and the character widths of one document, each made once.
#pragma once

#include "core/text/model/text_range.h"
#include "platform/base/scope.h"
#include "platform/graphics/drawing/gdi.h"

#include <array>
#include <bitset>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

namespace ledgrove {

/// The metrics and character widths of one logical font, in pixels.
class FaceWidths {
public:
    explicit FaceWidths(const LOGFONTA& font);

    const TEXTMETRICA& GetMetrics() const { return m_metrics; }
    int GetWidth(CharCode code) { return code < m_widths.size() ? m_widths[code] : GetDoubleByteWidth(code); }
    /// Double-byte characters count as present.
    bool HasGlyph(CharCode code) const { return code >= m_missing.size() || !m_missing[code]; }

private:
    static constexpr std::size_t kSingleByteCodes = 256;

    int GetDoubleByteWidth(CharCode code);

    LOGFONTA m_font;
    TEXTMETRICA m_metrics{};
    std::array<int, kSingleByteCodes> m_widths{};
    std::bitset<kSingleByteCodes> m_missing;
    std::unordered_map<CharCode, int> m_doubleByteWidths;
};

/// A font at the size of a device.
class DeviceFont {
public:
    explicit DeviceFont(const LOGFONTA& description) : m_description(description), m_font(description) {}

    /// The stock font stands in for one that GDI could not make.
    HGDIOBJ GetHandle() const { return m_font.Get() ? m_font.Get() : GetStockObject(SYSTEM_FONT); }
    /// As the screen spaces the characters at this size.
    FaceWidths& GetWidths() { return m_widths ? *m_widths : m_widths.emplace(m_description); }

private:
    LOGFONTA m_description;
    GdiFont m_font;
    std::optional<FaceWidths> m_widths;
};

class ScopedFontHold;

class FontCache {
public:
    /// Lasts as long as the cache.
    FaceWidths& GetFaceWidths(const LOGFONTA& font);
    /// Shared, so that a font which is still selected survives when the cache makes room.
    std::shared_ptr<DeviceFont> GetDeviceFont(const LOGFONTA& font);

    /// The hold that is open on the context, or null.
    ScopedFontHold* FindHold(HDC dc) const;

private:
    friend class ScopedFontHold;

    /// Logical fonts are built from zeros, so their bytes tell them apart.
    struct ByBytes {
        bool operator()(const LOGFONTA& a, const LOGFONTA& b) const { return std::memcmp(&a, &b, sizeof a) < 0; }
    };

    std::map<LOGFONTA, FaceWidths, ByBytes> m_faces;
    std::map<LOGFONTA, std::shared_ptr<DeviceFont>, ByBytes> m_deviceFonts;
    ScopedFontHold* m_hold = nullptr;
};

/// Selecting a font costs many times what drawing a short text does. While a hold is open, texts leave their font in
/// the context for the next one, and the hold puts the context's own back at its end.
class ScopedFontHold : NonCopyable {
public:
    ScopedFontHold(FontCache& cache, HDC dc) : m_dc(dc), m_open(cache.m_hold, this) {}

    void Select(std::shared_ptr<DeviceFont> font);

private:
    friend class FontCache;

    HDC m_dc;
    ScopedValue<ScopedFontHold*> m_open;
    std::shared_ptr<DeviceFont> m_font;  ///< Outlives its selection, below.
    std::optional<ScopedSelect> m_selection;
};

}  // namespace ledgrove
