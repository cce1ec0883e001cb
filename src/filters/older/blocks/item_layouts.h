// The layouts of the items in which versions 2 to 6 store an object.
#pragma once

#include "filters/older/blocks/format_parts.h"

namespace ledgrove::older {

enum class ItemKind : std::uint8_t { Shape = 0, Line = 1, Picture = 2, Text = 0x40, OleObject = 0x80 };

inline constexpr Field<ItemKind> kItemKind{0};
/// As a class number, it marks a master item.
inline constexpr std::uint16_t kMasterItemMark = 1;
inline constexpr int kLastItemShadowKind = 4;

/// A shape's fill, border and shadow.
namespace look {
inline constexpr std::size_t kSize = 20;
inline constexpr LongField kFillColor{0};
inline constexpr ByteField kFillCode{4};
inline constexpr PartField kPen{5, pen::kSize};
inline constexpr LongField kShadowColor{13};
inline constexpr ByteField kShadowKind{17};
inline constexpr ShortField kShadowOffset{18};
}  // namespace look

namespace line_end {
inline constexpr std::size_t kSize = 12;
inline constexpr LongField kHost{0};
/// Counted from 1: the segment of a line that the end rests on, or the connect point of a shape; 0 for a place.
inline constexpr ByteField kSegment{4};
inline constexpr ByteField kSegmentPosition{5};
/// In thousandths of the host; on the page for a free end.
inline constexpr Field<Point> kPlace{6};
inline constexpr WordField kSide{10};
}  // namespace line_end

namespace line_point {
inline constexpr std::size_t kSize = 4;
inline constexpr Field<Point> kPoint{0};
}  // namespace line_point

/// The fields that both generations of item have, each in its own place.
struct ItemLayout {
    std::size_t size;
    LongField legacyNumber;
    WordField textSizing;
    Field<Rect> frame;
    LongField id;
    WordField classNumber;
    WordField masterSlot;
    WordField hasBitmap;

    LongField hasDiagramLink;
    LongField hasLaunchLink;
    LongField hasNote;
    WordField hasNoteText;
    PartField look;
    /// A text that stands alone, though its kind is that of a shape.
    ByteField isText;
    TextField number;
    ByteField numberShown;

    PartField lineEnds;
    WordField pointCount;
    PartField pen;
    PartField arrows;
    WordField labelCount;
    ByteField routing;
};

/// Version 2.
inline constexpr ItemLayout kSecondItem{
    .size = 153,
    .legacyNumber{0x15},
    .textSizing{0x26},
    .frame{0x2C},
    .id{0x35},
    .classNumber{0x76},
    .masterSlot{0x45},
    .hasBitmap{0x3D},
    .hasDiagramLink{0x3D},
    .hasLaunchLink{0x41},
    .hasNote{0x47},
    .hasNoteText{0x4B},
    .look{0x4D, look::kSize},
    .isText{0x61},
    .number{0x62, 17},
    .numberShown{0x73},
    .lineEnds{0x3D, line_end::kSize},
    .pointCount{0x59},
    .pen{0x5F, pen::kSize},
    .arrows{0x67, kArrowsSize},
    .labelCount{0x77},
    .routing{0x7B},
};

namespace item2 {
inline constexpr Field<Point> kFirstPoint{0x28};
inline constexpr Field<Point> kLastPoint{0x55};
inline constexpr Field<std::uint64_t> kClassKey{0x76};
inline constexpr std::size_t kLabelSize = 23;
inline constexpr Field<Rect> kLabelFrame{0};
}  // namespace item2

/// Versions 3 to 6.
inline constexpr ItemLayout kThirdItem{
    .size = 202,
    .legacyNumber{0x12},
    .textSizing{0x23},
    .frame{0x31},
    .id{0x3A},
    .classNumber{0x7F},
    .masterSlot{0x4E},
    .hasBitmap{0x42},
    .hasDiagramLink{0x42},
    .hasLaunchLink{0x46},
    .hasNote{0x50},
    .hasNoteText{0x54},
    .look{0x56, look::kSize},
    .isText{0x6A},
    .number{0x6B, 17},
    .numberShown{0x7C},
    .lineEnds{0x42, line_end::kSize},
    .pointCount{0x5A},
    .pen{0x66, pen::kSize},
    .arrows{0x6E, kArrowsSize},
    .labelCount{0x7A},
    .routing{0x80},
};

namespace item3 {
inline constexpr LongField kHasText{0x17};
inline constexpr Field<Rect> kTextRect{0x1B};
inline constexpr LongField kHasFieldValues{0x25};
inline constexpr Field<Rect> kIndicator{0x29};
inline constexpr ByteField kHoursPerDay{0xC6};
inline constexpr ByteField kDaysPerWeek{0xC7};

inline constexpr ByteField kShapeFlags{0x7D};
inline constexpr std::uint8_t kLegendFlag = 1;
inline constexpr WordField kLinkAccumulates{0x94};
inline constexpr WordField kLinkIsFile{0x96};
inline constexpr TextField kLinkedFileTime{0x98, 30};

inline constexpr LongField kHasPoints{0x5C};
inline constexpr LongField kHasLabels{0x7C};

enum class Attachment : std::uint16_t { OnSegment = 0, AtSource = 1, AtDestination = 2 };
inline constexpr Field<Attachment> kAttachment{0x42};
inline constexpr LongField kTextHost{0x44};
inline constexpr WordField kTextSegment{0x48};
/// Along the segment and along the whole line, in hundredths.
inline constexpr Field<Point> kTextPositions{0x4A};
inline constexpr int kTextEndPosition = 100;
inline constexpr ShortField kTextAnchor{0x4E};

inline constexpr Field<Point> kPictureCorner{0x44};

inline constexpr LongField kHasOleItem{0x42};
inline constexpr WordField kShownAsIcon{0x46};
}  // namespace item3

}  // namespace ledgrove::older
