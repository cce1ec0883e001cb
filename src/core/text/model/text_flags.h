// The layout flags word of a rich text: alignment, direction, and how its box follows the text.
#pragma once

#include "platform/base/flags.h"
#include "platform/graphics/geometry/primitives.h"

#include <cstdint>

namespace ledgrove {

/// Stored whole in files, so bits without a name are carried along.
enum class TextFlag : std::uint32_t {
    Left = 0x1,
    Center = 0x2,
    Right = 0x4,
    Top = 0x10,
    Middle = 0x20,
    Bottom = 0x40,
    MayScroll = 0x200,    ///< The editor may scroll the text to keep the caret visible.
    GrowWidth = 0x400,    ///< Lines end only at paragraph ends, and the box follows the widest of them.
    GrowHeight = 0x800,   ///< The box follows the height of the lines.
    HoldWidth = 0x2000,   ///< The editor window keeps its width.
    HoldHeight = 0x4000,  ///< The editor window keeps its height.
    ObjectText = 0x8000,  ///< Set on the texts that diagram objects make for themselves.
    Opaque = 0x10000,     ///< The background colour is painted behind the characters.
    QuarterTurn = 0x100000,
    HalfTurn = 0x200000,
    ThreeQuarterTurn = 0x400000,
    MinimumHeight = 0x10000000,  ///< The editor window is never lower than the minimum editor height.
    FloatingEditor = 0x80000000,
};

using TextFlags = Flags<TextFlag>;

inline constexpr TextFlags kHorizontalAlignmentFlags = TextFlags::FromBits(0x7);
inline constexpr TextFlags kVerticalAlignmentFlags = TextFlags::FromBits(0x70);
inline constexpr TextFlags kTextDirectionFlags = TextFlags::FromBits(0xF00000);
inline constexpr TextFlags kGrowFlags = TextFlags{TextFlag::GrowWidth} | TextFlag::GrowHeight;
inline constexpr TextFlags kHoldSizeFlags = TextFlags{TextFlag::HoldWidth} | TextFlag::HoldHeight;

/// What a shape adds to its style's flags when it makes a text (0xE200).
inline constexpr TextFlags kShapeTextFlags = kHoldSizeFlags | TextFlag::ObjectText | TextFlag::MayScroll;
/// A text whose box follows its characters, before any alignment is added (0x8E00).
inline constexpr TextFlags kGrowingTextFlags = kGrowFlags | TextFlag::ObjectText | TextFlag::MayScroll;

/// The values are the bits of the flags word. A paragraph that is aligned AsText follows its text.
enum class HorizontalAlignment : std::uint8_t { AsText = 0, Left = 1, Center = 2, Right = 4 };
enum class VerticalAlignment : std::uint8_t { None = 0, Top = 0x10, Middle = 0x20, Bottom = 0x40 };

/// How far a text is turned clockwise inside its owner. The values are the bits of the flags word.
enum class TextDirection : std::uint32_t {
    Upright = 0,
    QuarterTurn = 0x100000,
    HalfTurn = 0x200000,
    ThreeQuarterTurn = 0x400000,
};

constexpr TextFlags WithField(TextFlags flags, TextFlags field, std::uint32_t bits) {
    return TextFlags::FromBits((flags.ToBits() & ~field.ToBits()) | (bits & field.ToBits()));
}

constexpr HorizontalAlignment GetHorizontalAlignment(TextFlags flags) {
    return static_cast<HorizontalAlignment>(flags.ToBits() & kHorizontalAlignmentFlags.ToBits());
}

constexpr VerticalAlignment GetVerticalAlignment(TextFlags flags) {
    return static_cast<VerticalAlignment>(flags.ToBits() & kVerticalAlignmentFlags.ToBits());
}

constexpr TextFlags WithAlignment(TextFlags flags, HorizontalAlignment alignment) {
    return WithField(flags, kHorizontalAlignmentFlags, static_cast<std::uint32_t>(alignment));
}

constexpr TextFlags WithAlignment(TextFlags flags, VerticalAlignment alignment) {
    return WithField(flags, kVerticalAlignmentFlags, static_cast<std::uint32_t>(alignment));
}

/// 0 to 3; a value that is no direction counts as upright.
constexpr int GetQuarterTurns(TextDirection direction) {
    switch (direction) {
    case TextDirection::QuarterTurn:
        return 1;
    case TextDirection::HalfTurn:
        return 2;
    case TextDirection::ThreeQuarterTurn:
        return 3;
    default:
        return 0;
    }
}

/// Takes any number of turns, negative ones too.
constexpr TextDirection DirectionFromQuarterTurns(int turns) {
    constexpr TextDirection kDirections[] = {TextDirection::Upright, TextDirection::QuarterTurn,
                                             TextDirection::HalfTurn, TextDirection::ThreeQuarterTurn};
    return kDirections[turns & 3];
}

constexpr TextDirection GetTextDirection(TextFlags flags) {
    return DirectionFromQuarterTurns(
        GetQuarterTurns(static_cast<TextDirection>(flags.ToBits() & kTextDirectionFlags.ToBits())));
}

/// A value that is no direction clears the direction.
constexpr TextFlags WithDirection(TextFlags flags, TextDirection direction) {
    const TextDirection valid = DirectionFromQuarterTurns(GetQuarterTurns(direction));
    return WithField(flags, kTextDirectionFlags, static_cast<std::uint32_t>(valid));
}

/// Whether the lines run up or down, so that the text's width lies along its owner's height.
constexpr bool IsQuarterTurned(TextDirection direction) {
    return GetQuarterTurns(direction) % 2 == 1;
}

/// The alignment as it appears on the page once the text is turned: "top" of a quarter-turned text is its right edge.
TextFlags TurnAlignmentWithText(TextFlags flags);

/// Moves `rect`, keeping its size, to where the alignment puts it in `frame`. An axis without an alignment stays.
Rect AlignRectInFrame(TextFlags flags, const Rect& frame, const Rect& rect);

}  // namespace ledgrove
