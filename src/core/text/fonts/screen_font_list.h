// The fonts that can be used, and the sizes that are offered for one of them.
#pragma once

#include "core/text/fonts/font_desc.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ledgrove {

enum class FontRotation { None = 0, QuarterTurns = 1, Any = 2 };

struct CScreenFontInfo {
    std::string face;
    DWORD type = 0;  ///< RASTER_FONTTYPE, DEVICE_FONTTYPE and TRUETYPE_FONTTYPE.
    BYTE charset = ANSI_CHARSET;
    FontRotation rotation = FontRotation::None;
    BYTE pitchAndFamily = 0;
    std::string script{};
};

struct FontListSettings {
    bool withDisplayFonts = false;  ///< Beside those of the reference device.
    bool trueTypeOnly = false;
    int pointsPerInch = kDefaultPointsPerInch;
};

class CScreenFontList {
public:
    static constexpr int kSmallestPoints = 4;
    static constexpr int kLargestPoints = 72;

    explicit CScreenFontList(const FontListSettings& settings = {});

    /// Lists the fonts of the reference device, which must live as long as the list. False, with the old list kept,
    /// when there are none.
    bool Build(HDC referenceDevice);
    /// Sorts fonts and keeps the best of each face.
    bool SetFonts(std::vector<CScreenFontInfo> fonts);
    std::span<const CScreenFontInfo> GetFonts() const { return m_fonts; }
    /// Rises with every Build.
    int GetGeneration() const { return m_generation; }

    /// The name must be spelled exactly; an empty one finds the first font.
    const CScreenFontInfo* FindFont(std::string_view face) const;
    const CScreenFontInfo* FindFontByStringId(unsigned stringId) const;
    /// DEFAULT_CHARSET for a face that is not listed.
    BYTE GetCharset(std::string_view face) const;

    /// False, with the old sizes kept, when the devices do not know the face.
    bool BuildSizeList(std::string_view face);
    std::span<const int> GetSizes() const { return m_sizes; }
    std::optional<int> FindSize(int size) const;

    static int SizeFromString(std::string_view text);
    static std::string FormatSize(int size, bool padded);

    int GetPointsPerInch() const { return m_settings.pointsPerInch; }
    bool IsDoubleByteSystem() const { return m_doubleByteSystem; }

private:
    FontListSettings m_settings;
    bool m_doubleByteSystem;
    HDC m_referenceDevice = nullptr;
    std::vector<CScreenFontInfo> m_fonts;
    std::vector<int> m_sizes;
    int m_generation = 0;
};

constexpr bool IsDoubleByteCharset(int charset) {
    return charset == SHIFTJIS_CHARSET || charset == HANGEUL_CHARSET || charset == GB2312_CHARSET ||
           charset == CHINESEBIG5_CHARSET;
}

/// The sizes in points that a device with the text capabilities `textCaps` offers for one size of a raster font.
std::vector<int> GetRasterFontPoints(int points, int textCaps);

/// Builds the application's list at start-up.
void InitScreenFonts(HDC referenceDevice, int pointsPerInch);
/// The application's list: the display's fonts, where InitScreenFonts has not run.
CScreenFontList& GetScreenFonts();

}  // namespace ledgrove
