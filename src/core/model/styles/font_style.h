// A text style, any field of which may be unset so that one style can describe a mixed selection.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/model/styles/style.h"
#include "core/text/model/text_flags.h"
#include "platform/graphics/attributes/color.h"

namespace ledgrove {

struct CFontDesc;

enum class OnOff : std::int32_t { Off = 0, On = 1, Unset = 2 };
/// Left or top, centre, right or bottom.
enum class StyleAlign : std::int32_t { Start = -1, Center = 0, End = 1, Unset = 2 };
enum class StyleRotation : std::int32_t { Unset = -1, None = 0, Quarter = 1, Half = 2, ThreeQuarters = 3 };

inline constexpr std::int32_t kUnsetValue = -1;
inline constexpr COLORREF kUnsetColor = 0xFFFFFFFF;
inline constexpr std::int32_t kNoBullet = -2;

constexpr OnOff ToOnOff(bool on) {
    return on ? OnOff::On : OnOff::Off;
}

/// The fields that are compared and merged. They start unset.
struct FontStyleFields {
    /// Empty: unset.
    std::string faceName;
    /// As in `CFontDesc`.
    std::int32_t size = kUnsetValue;
    OnOff bold = OnOff::Unset;
    OnOff italic = OnOff::Unset;
    OnOff underline = OnOff::Unset;
    OnOff strikeOut = OnOff::Unset;
    COLORREF color = kUnsetColor;
    StyleAlign verticalAlign = StyleAlign::Unset;
    StyleAlign horizontalAlign = StyleAlign::Unset;
    OnOff opaque = OnOff::Unset;
    std::int32_t charSet = kUnsetValue;
    std::int32_t angle = kUnsetValue;
    StyleRotation rotation = StyleRotation::Unset;
    OnOff spacingMode = OnOff::Unset;
    /// 100 is single spacing.
    std::int32_t spacing = kUnsetValue;
    std::int32_t bulletChar = kUnsetValue;
    std::int32_t bulletIndent = kUnsetValue;
    StyleAlign paragraphAlign = StyleAlign::Unset;
    std::int32_t bulletSize = kUnsetValue;

    bool operator==(const FontStyleFields&) const = default;
};

/// Each version of the stored body holds the fields of the one before, and more.
enum class FontStyleVersion { Basic = 6, Rotation = 7, Paragraphs = 8, BulletSize = 81 };

class CFontStyle final : public CStyle, public FontStyleFields {
public:
    using OldFontRecord = std::array<std::uint8_t, 39>;

    /// Contributes a layout flag; it is never unset, stored, compared or merged.
    bool layoutOption = true;

    void SetNumberedName(int number) override;
    std::unique_ptr<CStyle> Clone() const override;
    bool Equals(const CStyle& other) const override;
    bool IsUnset() const override;
    bool HasUnsetFields() const;

    /// Neither touches the name.
    void MakeUnset();
    void SetDefaults();

    /// Unsets the fields that both styles set, and set differently.
    void Combine(const CFontStyle& other);
    /// Takes the fields that the other style sets.
    void ApplySetFields(const CFontStyle& other);
    /// Unsets the fields that are equal, and takes the other style's value of the rest.
    void ReduceToChanges(const CFontStyle& other);

    CFontDesc GetTextFormat() const;
    /// Leaves the colour unset.
    void SetFromTextFormat(const CFontDesc& font);
    /// The style's share of a rich text's layout flags.
    TextFlags GetAlignmentFlags(bool skipAlignment = false) const;

    /// Fields that the version does not hold keep their values when reading.
    void Write(CArchive& ar, FontStyleVersion version) const;
    void Read(CArchive& ar, FontStyleVersion version);

    OldFontRecord GetOldFontRecord() const;
    /// 0 to 8, row by row from the top left.
    int GetOldAlignment() const;
    void SetOldAlignment(int code);
};

/// Off and unset become on, on becomes off. Answers the new value.
OnOff ToggleOnOff(OnOff& value);

/// Between bullet characters and their places on the bullet pages, where 0 is no bullet; -1 for anything else.
int BulletCharToIndex(int bulletChar);
int BulletIndexToChar(int index);

/// Line widths as they are shown in points, where the thinnest line counts as 1.
int LogicalToPointSize(int width);
int PointSizeToLogical(int points);

}  // namespace ledgrove
