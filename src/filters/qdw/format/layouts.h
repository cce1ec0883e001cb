// The bodies of the older drawing format's records. Their fields overlay each other, so each is named by its offset.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/base/io/bytes.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove::qdw {

/// A Point is two 16-bit coordinates, and a Rect four.
template <class T>
struct Field {
    std::size_t offset;
};

template <std::size_t Size>
class Layout {
public:
    static constexpr std::size_t kSize = Size;

    Layout() = default;
    /// What is missing reads as zeros, and what is too much is dropped.
    explicit Layout(ByteSpan bytes) { std::ranges::copy(bytes.first(std::min(bytes.size(), Size)), m_bytes.begin()); }

    ByteSpan GetBytes() const { return m_bytes; }

    template <Scalar T>
    T operator[](Field<T> field) const {
        return ByteReader{m_bytes}.SeekTo(field.offset).template Read<T>();
    }
    Point operator[](Field<Point> field) const {
        return {(*this)[Field<std::int16_t>{field.offset}], (*this)[Field<std::int16_t>{field.offset + 2}]};
    }
    Rect operator[](Field<Rect> field) const {
        const Point first = (*this)[Field<Point>{field.offset}];
        const Point second = (*this)[Field<Point>{field.offset + 4}];
        return {first.x, first.y, second.x, second.y};
    }

    template <Scalar T>
    void Set(Field<T> field, std::type_identity_t<T> value) {
        std::memcpy(std::span{m_bytes}.subspan(field.offset, sizeof value).data(), &value, sizeof value);
    }
    void Set(Field<Point> field, Point point) {
        Set(Field<std::int16_t>{field.offset}, ToShort(point.x));
        Set(Field<std::int16_t>{field.offset + 2}, ToShort(point.y));
    }
    void Set(Field<Rect> field, const Rect& rect) {
        Set(Field<Point>{field.offset}, rect.TopLeft());
        Set(Field<Point>{field.offset + 4}, rect.BottomRight());
    }

    static constexpr std::int16_t ToShort(int value) {
        return static_cast<std::int16_t>(std::clamp<int>(value, INT16_MIN, INT16_MAX));
    }

private:
    std::array<std::uint8_t, Size> m_bytes{};
};

enum class ObjectKind : std::uint8_t {
    Arc = 0,
    Polygon = 1,
    Group = 2,
    Ellipse = 3,
    TextItem = 5,
    Line = 6,
    Polyline = 8,
    Pie = 9,
    Rectangle = 10,
    RoundedRectangle = 11,
    Chord = 13,
    ReversedArc = 14,
    ClosedSegment = 15,
    ClosedSmoothCurve = 16,
    ClosedComposite = 17,
    OpenSegment = 18,
    OpenSmoothCurve = 19,
    OpenComposite = 20,
    Bitmap = 22,
    OpenBezier = 23,
    ClosedBezier = 24,
    TextFrame = 25,
    LabelledComposite = 27,
    LineTextFrame = 29,
};

/// The upper two bits of a fill style. The lower six are the number of the gradient, pattern or hatch.
enum class FillClass : std::uint8_t { None = 0x00, SolidOrGradient = 0x40, Pattern = 0x80, Hatch = 0xC0 };
inline constexpr std::uint8_t kFillIndexMask = 0x3F;

/// Bits of the alignment of a text; without them it is left and top.
inline constexpr std::uint8_t kAlignCenter = 0x01;
inline constexpr std::uint8_t kAlignRight = 0x02;
inline constexpr std::uint8_t kAlignMiddle = 0x04;
inline constexpr std::uint8_t kAlignBottom = 0x08;
inline constexpr std::uint8_t kAlignHorizontal = kAlignCenter | kAlignRight;
inline constexpr std::uint8_t kAlignVertical = kAlignMiddle | kAlignBottom;

/// Bits of the style of a font.
inline constexpr std::uint8_t kStyleBold = 0x01;
inline constexpr std::uint8_t kStyleItalic = 0x02;
inline constexpr std::uint8_t kStyleStrikeOut = 0x04;
inline constexpr std::uint8_t kStyleUnderline = 0x08;

/// A figure has a coordinate space of its own, which is shifted, scaled to its box less the insets, and put at the
/// origin.
struct ObjectRecord : Layout<85> {
    using Layout::Layout;

    static constexpr Field<ObjectKind> kKind{0};
    static constexpr Field<std::uint8_t> kPenStyle{1};  ///< In a text frame, the alignment.
    static constexpr Field<Point> kOrigin{2};
    static constexpr Field<Rect> kBox{6};
    static constexpr Field<std::int16_t> kRotation{14};  ///< Tenths of a degree, counterclockwise.
    static constexpr Field<Point> kExtraSize{16};        ///< By which the space is larger than the inner box.
    static constexpr Field<std::uint32_t> kLineColor{20};
    static constexpr Field<std::uint8_t> kFillStyle{34};
    static constexpr Field<std::uint32_t> kFillColor{35};
    static constexpr Field<std::uint8_t> kRouting{55};
    static constexpr Field<std::uint32_t> kBackColor{56};
    static constexpr Field<std::int16_t> kPenWidth{60};
    static constexpr Field<std::uint8_t> kArrowheads{62};  ///< The start's in the upper half.
    static constexpr Field<std::uint8_t> kArrowSize{63};
    static constexpr Field<Point> kShift{64};
    static constexpr Field<std::int16_t> kPenHeight{68};
    static constexpr Field<std::int16_t> kPenIsDiagonal{70};
    static constexpr Field<std::uint8_t> kJoinAndCap{72};
    static constexpr Field<Rect> kInsets{73};

    // By kind.
    static constexpr Field<std::uint16_t> kMemberCount{38};
    static constexpr Field<Point> kLineEnd{34}, kLineStart{38};
    static constexpr Field<Point> kArcStart{39}, kArcEnd{43};
    static constexpr Field<Rect> kArcBox{47};
    static constexpr Field<Rect> kFigureRect{39};
    static constexpr Field<std::uint16_t> kCornerSize{47};
    static constexpr Field<std::uint16_t> kPointCount{41};
    static constexpr Field<Point> kSegmentStart{39}, kSegmentControl{43}, kSegmentEnd{47};
    static constexpr Field<std::uint16_t> kPartCount{43};
    static constexpr Field<Point> kLastPixel{40};
    static constexpr Field<std::uint16_t> kBitsPerPixel{44}, kBytesPerRow{46}, kPlanes{48};
    static constexpr Field<std::uint16_t> kPixelsDown{50}, kPixelsAcross{52};
    static constexpr Field<std::uint16_t> kTextPathCount{46};
};

struct PageSizeRecord : Layout<12> {
    using Layout::Layout;

    static constexpr Field<Point> kInnerSize{0};
    static constexpr Field<Rect> kMargins{4};
};

struct GradientRecord : Layout<6> {
    using Layout::Layout;

    static constexpr Field<std::uint8_t> kNumber{0}, kKind{1}, kXPercent{2}, kYPercent{3};
    static constexpr Field<std::int16_t> kAngle{4};
};

enum class EffectKind : std::uint8_t { Shadow = 1, Solid = 2, OtherSolid = 3 };

struct EffectRecord : Layout<16> {
    using Layout::Layout;

    static constexpr Field<EffectKind> kKind{0};
    static constexpr Field<std::uint8_t> kDirection{1};  ///< Toward the bottom right, top left, bottom left, top right.
    static constexpr Field<std::int32_t> kSize{4};
    static constexpr Field<std::uint32_t> kColor{8}, kSecondColor{12};
};

enum class ReferenceKind : std::uint32_t { Attached = 1, LineEnd = 2, TextFollows = 3 };
inline constexpr std::uint32_t kNoObjectNumber = 0xFFFF;

/// An entry of a connection table.
struct ReferenceEntry : Layout<12> {
    using Layout::Layout;

    static constexpr Field<ReferenceKind> kKind{0};
    static constexpr Field<std::uint32_t> kObject{4}, kValue{8};
};

/// A text record is this, and a `ParagraphEntry` for each paragraph.
struct TextHeader : Layout<14> {
    using Layout::Layout;

    static constexpr Field<std::uint8_t> kVersion{0}, kAlignment{1}, kFont{6}, kStyle{7};
    static constexpr Field<std::int16_t> kFontSize{10}, kParagraphCount{12};
};

struct ParagraphEntry : Layout<31> {
    using Layout::Layout;

    static constexpr Field<std::int16_t> kFrameWidth{2};
    static constexpr Field<std::uint8_t> kAlignment{6};
    static constexpr Field<Rect> kPlace{15};
    static constexpr Field<std::uint16_t> kLength{25};
};

/// A paragraph record holds items: this, a 16-bit length, and data.
enum class TextItem : std::uint8_t { FontChange = 1, LineBreak = 3, Characters = 4 };

struct FontChangeItem : Layout<6> {
    using Layout::Layout;

    static constexpr Field<std::uint8_t> kFont{0}, kStyle{1};
    static constexpr Field<std::int16_t> kHalfSize{2}, kFontSize{4};
};

/// The characters follow it.
struct CharactersItem : Layout<14> {
    using Layout::Layout;

    static constexpr Field<std::uint16_t> kCount{12};
};

/// In a font record: the number, five 16-bit and eight 8-bit fields of a logical font, then the face.
inline constexpr std::size_t kFontCharSetOffset = 14;
inline constexpr std::size_t kFontFaceOffset = 19;
inline constexpr std::size_t kFontFaceSize = 32;

inline constexpr std::size_t kBandHeaderSize = 8;

}  // namespace ledgrove::qdw
