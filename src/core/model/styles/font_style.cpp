// A text style, any field of which may be unset so that one style can describe a mixed selection.
#include "core/model/styles/font_style.h"

#include "core/text/fonts/font_desc.h"
#include "core/text/fonts/screen_font_list.h"
#include "platform/base/io/archive.h"
#include "platform/graphics/drawing/draw_info.h"
#include "resources/chart_ids.h"

#include <algorithm>
#include <tuple>

namespace ledgrove {

namespace {

using Fields = FontStyleFields;

// The numeric fields in their stored order, by the version that brought them.
constexpr std::tuple kBasicFields{&Fields::size,      &Fields::bold,   &Fields::italic,        &Fields::underline,
                                  &Fields::strikeOut, &Fields::color,  &Fields::verticalAlign, &Fields::horizontalAlign,
                                  &Fields::opaque,    &Fields::charSet};
// Nothing in the stored form names a field, so the order in these lists is the format. Moving or
// inserting an entry would make existing data load into the wrong fields.
constexpr std::tuple kRotationFields{&Fields::angle, &Fields::rotation};
constexpr std::tuple kParagraphFields{&Fields::spacingMode, &Fields::spacing, &Fields::bulletChar,
                                      &Fields::bulletIndent, &Fields::paragraphAlign};

/// Calls `visit` with a pointer to each numeric field that the version stores.
void ForEachStoredField(FontStyleVersion version, const auto& visit) {
    // The comma fold calls visit from left to right, which keeps the stored order.
    const auto visitAll = [&](auto... fields) { (visit(fields), ...); };
    std::apply(visitAll, kBasicFields);
    // Each version keeps the fields of those before it. A style of the Paragraphs version
    // therefore holds 10 + 2 + 5 = 17 numbers, and BulletSize adds one more.
    if (version >= FontStyleVersion::Rotation) {
        std::apply(visitAll, kRotationFields);
    }
    if (version >= FontStyleVersion::Paragraphs) {
        std::apply(visitAll, kParagraphFields);
    }
    if (version >= FontStyleVersion::BulletSize) {
        visit(&Fields::bulletSize);
    }
}

/// Calls `visit` with each field of two styles, and with that field's unset value.
void ForEachFieldPair(auto& first, const Fields& second, const auto& visit) {
    // A default Fields has every field unset, so it supplies the unset value whatever the type of
    // the field.
    const Fields unset;
    const auto visitField = [&](auto field) { visit(first.*field, second.*field, unset.*field); };
    visitField(&Fields::faceName);
    // The newest version visits all the listed numeric fields; the face name is text and is
    // visited separately above. A field missing from the lists would be passed over by Combine,
    // ApplySetFields and ReduceToChanges as well as by storage.
    ForEachStoredField(FontStyleVersion::BulletSize, visitField);
}

// Used in both directions, by GetEffects and by SetFromTextFormat.
constexpr std::array<std::pair<OnOff Fields::*, FontEffect>, 4> kEffects{{
    {&Fields::bold, FontEffect::Bold},
    {&Fields::italic, FontEffect::Italic},
    {&Fields::underline, FontEffect::Underline},
    {&Fields::strikeOut, FontEffect::StrikeOut},
}};

FontEffects GetEffects(const Fields& style) {
    FontEffects effects;
    for (const auto& [field, effect] : kEffects) {
        // An unset field counts as off here, since an effect has no third state.
        effects.Set(effect, style.*field == OnOff::On);
    }
    return effects;
}

/// 0 to 2 from the start to the end; nothing when unset.
std::optional<int> PlaceOf(StyleAlign align) {
    // The range test keeps the unset value out. Start is -1, so adding 1 gives places that can
    // index a table.
    const bool isSet = align >= StyleAlign::Start && align <= StyleAlign::End;
    return isSet ? std::optional{static_cast<int>(align) + 1} : std::nullopt;
}

// The base of the old alignment code, which is three times the vertical place plus the horizontal
// one.
constexpr int kPlacesPerAxis = 3;
constexpr int kSingleSpacing = 100;
// The position in this table is the index that BulletCharToIndex returns, so the order matters.
// The leading 0 stands for no bullet.
constexpr std::array kBulletChars{0, 0x9F, 0xA7, 0x77, 0xD8, 0xFB, 0xFC};

}  // namespace

void CFontStyle::SetNumberedName(int number) {
    SetNameFromResource(IDS_TEXT_STYLE_NAME, number);
}

std::unique_ptr<CStyle> CFontStyle::Clone() const {
    return std::make_unique<CFontStyle>(*this);
}

bool CFontStyle::Equals(const CStyle& other) const {
    // The cast gives null for another kind of style, which is then unequal. Only the Fields part
    // is compared.
    const auto* const style = dynamic_cast<const CFontStyle*>(&other);
    return style && static_cast<const Fields&>(*this) == static_cast<const Fields&>(*style);
}

bool CFontStyle::IsUnset() const {
    return static_cast<const Fields&>(*this) == Fields{};
}

bool CFontStyle::HasUnsetFields() const {
    bool found = false;
    // The style is passed as both sides because only its own value and the unset one are needed.
    ForEachFieldPair(*this, *this, [&](const auto& own, const auto&, const auto& unset) { found |= own == unset; });
    return found;
}

void CFontStyle::MakeUnset() {
    static_cast<Fields&>(*this) = {};
}

void CFontStyle::SetDefaults() {
    // The whole Fields part is replaced, so a field left out of this list would become unset. The
    // entries must follow the order of declaration.
    static_cast<Fields&>(*this) = {
        .faceName = {},
        .size = 0,
        .bold = OnOff::Off,
        .italic = OnOff::Off,
        .underline = OnOff::Off,
        .strikeOut = OnOff::Off,
        .color = kWindowTextColor,
        .verticalAlign = StyleAlign::Center,
        .horizontalAlign = StyleAlign::Center,
        .opaque = OnOff::Off,
        .charSet = ANSI_CHARSET,
        .angle = 0,
        .rotation = StyleRotation::Quarter,
        .spacingMode = OnOff::Off,
        .spacing = kSingleSpacing,
        .bulletChar = kNoBullet,
        .bulletIndent = kUnitsPerInch / 4,
        .paragraphAlign = StyleAlign::Center,
        .bulletSize = 0,
    };
    // The field walks do not visit this one, so Combine and ApplySetFields leave it as it is.
    layoutOption = true;
}

// Gathers a selection, starting from the style of its first member. A field on which two styles
// differ becomes unset and stays so: sizes 10, 12 and 10 end as unset, although the last equals
// the first. Fields unset in the other style change nothing.
void CFontStyle::Combine(const CFontStyle& other) {
    ForEachFieldPair(*this, other, [](auto& own, const auto& theirs, const auto& unset) {
        if (theirs != unset && own != theirs) {
            own = unset;
        }
    });
}

// The counterpart of Combine: only what the other style sets is taken over, so a mixed field
// leaves each target with its own value.
void CFontStyle::ApplySetFields(const CFontStyle& other) {
    ForEachFieldPair(*this, other, [](auto& own, const auto& theirs, const auto& unset) {
        if (theirs != unset) {
            own = theirs;
        }
    });
}

// Keeps only what differs from the other style. Size 12 against 10 stays 12, while an equal face
// name becomes unset. ApplySetFields can then put just these changes onto a style.
void CFontStyle::ReduceToChanges(const CFontStyle& other) {
    ForEachFieldPair(*this, other,
                     [](auto& own, const auto& theirs, const auto& unset) { own = own == theirs ? unset : theirs; });
}

// A font description has no unset state, so an unset size becomes 0 and an unset character set
// becomes the one that leaves the choice to the face.
CFontDesc CFontStyle::GetTextFormat() const {
    return {
        .face = faceName,
        .size = size == kUnsetValue ? 0 : size,
        .style = GetEffects(*this),
        .charset = charSet == kUnsetValue ? CFontDesc::kFacesCharset : charSet,
        .rotation = angle,
        .vertical = static_cast<std::int32_t>(rotation),
    };
}

void CFontStyle::SetFromTextFormat(const CFontDesc& font) {
    faceName = font.face;
    size = font.size;
    for (const auto& [field, effect] : kEffects) {
        this->*field = ToOnOff(font.style.Has(effect));
    }
    // Has to follow the loop, whose value for the underline it replaces.
    underline = ToOnOff(font.IsUnderlined());
    // The description carries no color, so the field is unset and does not keep an earlier one.
    color = kUnsetColor;
    // When the description leaves the character set to the face, the list of screen fonts supplies
    // a definite one.
    charSet = font.charset == CFontDesc::kFacesCharset ? GetScreenFonts().GetCharset(font.face) : font.charset;
    angle = font.rotation;
    rotation = StyleRotation{font.vertical};
}

TextFlags CFontStyle::GetAlignmentFlags(bool skipAlignment) const {
    constexpr std::array kVertical{TextFlag::Top, TextFlag::Middle, TextFlag::Bottom};
    constexpr std::array kHorizontal{TextFlag::Left, TextFlag::Center, TextFlag::Right};

    TextFlags flags;
    // Unset counts as not opaque.
    flags.Set(TextFlag::Opaque, opaque == OnOff::On);
    flags.Set(TextFlag::MinimumHeight, layoutOption);
    // An unset alignment adds no flag, and neither does a set one when the caller skips alignment.
    if (const auto place = PlaceOf(verticalAlign); place && !skipAlignment) {
        flags.Set(kVertical[*place]);
    }
    if (const auto place = PlaceOf(horizontalAlign); place && !skipAlignment) {
        flags.Set(kHorizontal[*place]);
    }
    // Only one to three quarter turns add a direction; None and values outside that range return
    // the flags as they are.
    const bool isTurned = rotation > StyleRotation::None && rotation <= StyleRotation::ThreeQuarters;
    return isTurned ? WithDirection(flags, DirectionFromQuarterTurns(static_cast<int>(rotation))) : flags;
}

void CFontStyle::Write(CArchive& ar, FontStyleVersion version) const {
    WriteName(ar);
    ar.WriteString(faceName);
    // Each field takes 32 bits whatever its type, so Read can walk the same list.
    ForEachStoredField(version, [&](auto field) { ar.Write<std::int32_t>(static_cast<std::int32_t>(this->*field)); });
}

void CFontStyle::Read(CArchive& ar, FontStyleVersion version) {
    ReadName(ar);
    faceName = ar.ReadString();
    // The template parameter recovers the type of each field from its member pointer, so that the
    // stored number can be cast back to an enum or a color.
    ForEachStoredField(version,
                       [&]<class T>(T Fields::*field) { this->*field = static_cast<T>(ar.Read<std::int32_t>()); });
}

// Lays the style out as bytes: 32 for the face name, then 2 for the size, 1 for the effects and 4
// for the color, 39 in all. The record starts as zeros, so whatever is not filled stays zero.
CFontStyle::OldFontRecord CFontStyle::GetOldFontRecord() const {
    constexpr std::size_t kFaceSize = 32;
    OldFontRecord record{};
    // Copies at most 31 bytes, so that the last byte of the name's space remains zero and ends the
    // string.
    std::copy_n(faceName.begin(), std::min(faceName.size(), kFaceSize - 1), record.begin());
    auto next = record.begin() + kFaceSize;
    const auto put = [&](std::uint32_t value, std::size_t byteCount) {
        // Writes the lowest byte first, whatever the byte order of the machine: 0x0102 in two
        // bytes becomes 02, 01.
        for (; byteCount > 0; --byteCount, value >>= CHAR_BIT) {
            *next++ = static_cast<std::uint8_t>(value);
        }
    };
    put(static_cast<std::uint32_t>(size), sizeof(std::uint16_t));
    put(GetEffects(*this).ToBits(), sizeof(std::uint8_t));
    put(color, sizeof(std::uint32_t));
    return record;
}

// Centered vertically and at the end horizontally gives 3 * 1 + 2 = 5. An unset alignment counts
// as place 0, the same as Start.
int CFontStyle::GetOldAlignment() const {
    return kPlacesPerAxis * PlaceOf(verticalAlign).value_or(0) + PlaceOf(horizontalAlign).value_or(0);
}

// Takes the code apart again: 5 / 3 = 1 is the center and 5 % 3 = 2 is the end. Each axis is
// checked separately, and one whose place is out of range keeps its alignment.
void CFontStyle::SetOldAlignment(int code) {
    const auto setPlace = [](StyleAlign& align, int place) {
        if (place >= 0 && place < kPlacesPerAxis) {
            align = StyleAlign{place - 1};
        }
    };
    setPlace(verticalAlign, code / kPlacesPerAxis);
    setPlace(horizontalAlign, code % kPlacesPerAxis);
}

// Changes the value in place and returns the new one. Unset turns on, so the first toggle of a
// mixed selection sets the effect everywhere.
OnOff ToggleOnOff(OnOff& value) {
    if (value == OnOff::On) {
        value = OnOff::Off;
    } else if (value == OnOff::Off || value == OnOff::Unset) {
        value = OnOff::On;
    }
    return value;
}

// A character that is not in the table gives kUnsetValue.
int BulletCharToIndex(int bulletChar) {
    const auto found = std::ranges::find(kBulletChars, bulletChar == kNoBullet ? 0 : bulletChar);
    return found != kBulletChars.end() ? static_cast<int>(found - kBulletChars.begin()) : kUnsetValue;
}

// The way back from BulletCharToIndex; an index outside the table, kUnsetValue included if it lies
// there, gives kUnsetValue.
int BulletIndexToChar(int index) {
    return index >= 0 && index < std::ssize(kBulletChars) ? kBulletChars[index] : kUnsetValue;
}

// The 1 added here is taken off again in PointSizeToLogical, so the two must change together.
int LogicalToPointSize(int width) {
    return CDrawInfo::LPtoPointSize(width) + 1;
}

int PointSizeToLogical(int points) {
    return CDrawInfo::PointSizetoLP(points - 1);
}

}  // namespace ledgrove
