// The description of a font, and the numbers under which a document knows its fonts.
#pragma once

#include "platform/base/flags.h"
#include "platform/base/system/win32.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace ledgrove {

class CArchive;

/// Font sizes are hundredths of a point.
inline constexpr int kSizeUnitsPerPoint = 100;
inline constexpr int kDefaultPointsPerInch = 72;

constexpr int SizeToPoints(int size) {
    return size / kSizeUnitsPerPoint;
}

constexpr int PointsToSize(int points) {
    return points * kSizeUnitsPerPoint;
}

enum class FontEffect : std::uint32_t {
    Bold = 1,
    Italic = 2,
    Underline = 4,
    StrikeOut = 8,
    VerticalUnderline = 0x40,  ///< Takes the place of Underline in a vertical font; drawn along the top of the line.
};
using FontEffects = Flags<FontEffect>;

struct CFontDesc {
    static constexpr int kAny = -1;          ///< As the rotation or the vertical word: matches every value.
    static constexpr int kFacesCharset = 1;  ///< The character set of the installed face.
    static constexpr int kVertical = 1;

    std::string face;       ///< Empty matches every face.
    std::int32_t size = 0;  ///< 0 matches every size.
    FontEffects style{};
    std::int32_t charset = kFacesCharset;
    std::int32_t rotation = kAny;  ///< Tenths of a degree.
    std::int32_t vertical = kAny;  ///< kVertical asks for the face's "@" variant; any other value is horizontal.

    bool IsEmpty() const { return face.empty() || size == 0; }
    bool IsVertical() const { return vertical == kVertical; }
    bool IsUnderlined() const { return style.Has(FontEffect::Underline) || style.Has(FontEffect::VerticalUnderline); }

    /// Whether one font table entry can stand for both. The character set is not compared.
    bool Matches(const CFontDesc& other) const;

    /// The font in logical units.
    LOGFONTA GetLogFont(int pointsPerInch) const;

    void Write(CArchive& ar) const;
    static CFontDesc Read(CArchive& ar);

    bool operator==(const CFontDesc&) const = default;
};

/// Face names are compared without regard to case.
bool IsSameFace(const std::string& one, const std::string& other);

using FontNumber = std::int32_t;
using FontNumberSet = std::set<FontNumber>;

/// Every table starts with this font, and it stands in for numbers that a table does not have.
inline constexpr FontNumber kDefaultFontNumber = 0;

/// Translates the font numbers of one table into those of another.
class CFontIndexMap {
public:
    void Set(FontNumber from, FontNumber to) { m_numbers[from] = to; }
    /// The default font for a number that is not in the map.
    FontNumber Map(FontNumber from) const;
    bool IsIdentity() const;

private:
    std::map<FontNumber, FontNumber> m_numbers;
};

}  // namespace ledgrove
