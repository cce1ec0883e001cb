// The format's codes for our fills, pens, arrowheads and effects.
#include "filters/qdw/export/format_writer.h"

#include <algorithm>
#include <array>

namespace ledgrove::qdw {
namespace {

/// By our style.
constexpr std::array<std::uint8_t, 56> kArrowCodes{
    0,  3,  2,  2,  7, 3, 2, 2, 14, 10, 1, 1, 5, 10, 10, 7, 3, 2,  2,  14, 7, 7,  7,  14, 10, 10, 10, 10,
    11, 11, 11, 11, 6, 5, 6, 6, 12, 11, 3, 2, 2, 2,  2,  2, 2, 10, 11, 8,  9, 12, 13, 13, 3,  14, 2,  10};
// Indexed by our arrow size, from 0 to 4.
constexpr std::array<std::uint8_t, 5> kArrowSizes{15, 30, 60, 120, 180};

// Empty for an index outside the table, negative ones included, so callers choose their own
// fallback.
template <std::size_t Size>
std::optional<std::uint8_t> LookUp(const std::array<std::uint8_t, Size>& table, std::int32_t index) {
    return index >= 0 && index < std::ssize(table) ? std::optional{table[index]} : std::nullopt;
}

// Class and index share one byte; the mask keeps a large index from running into the bits of the
// class.
std::uint8_t ToCode(FillClass fillClass, int index) {
    return static_cast<std::uint8_t>(fillClass) | (index & kFillIndexMask);
}

}  // namespace

// White has all three colour bytes set, so it also serves as the mask that clears the top byte of
// a COLORREF.
std::uint32_t ToFillColor(COLORREF color) {
    return IsSpecialColor(color) ? kWhite : color & kWhite;
}

// Equal gradients share a number: the first gets 1, a different one 2, and the first again returns
// 1 with no second record. The search comes before the limit, so known gradients are still found
// when the numbers have run out.
std::uint8_t FormatWriter::AddGradient(const GRADIENTDATA& gradient) {
    if (const auto known = std::ranges::find(m_gradients, gradient); known != m_gradients.end())
        return static_cast<std::uint8_t>(known - m_gradients.begin() + 1);
    if (m_gradients.size() == kFillIndexMask)
        return 0;
    m_gradients.push_back(gradient);
    const auto number = static_cast<std::uint8_t>(m_gradients.size());
    m_stream.Write(RecordId::Gradient, Pack(number, gradient.kind, gradient.xPercent, gradient.yPercent,
                                            ObjectRecord::ToShort(gradient.angle)));
    return number;
}

std::uint8_t FormatWriter::GetFillCode(const CFillBundle& fill) {
    switch (fill.kind) {
    case FillKind::Solid:
        return ToCode(FillClass::SolidOrGradient, 0);
    // Solid and gradient share a class, and index 0 means solid. This is why a gradient that got
    // no number falls back to the plain fill colour.
    case FillKind::Gradient:
        return ToCode(FillClass::SolidOrGradient, AddGradient(fill.gradient));
    case FillKind::Hatch:
        return ToCode(FillClass::Hatch, fill.pattern);
    case FillKind::Pattern:
        return ToCode(FillClass::Pattern, fill.pattern);
    default:
        return ToCode(FillClass::None, 0);
    }
}

void FormatWriter::SetFill(ObjectRecord& record, const CFillBundle& fill) {
    record.Set(ObjectRecord::kFillStyle, GetFillCode(fill));
    record.Set(ObjectRecord::kFillColor, ToFillColor(fill.color));
    record.Set(ObjectRecord::kBackColor, ToFillColor(fill.secondColor));
}

void FormatWriter::SetPen(ObjectRecord& record, const CLineBundle& pen) const {
    // A negative width counts as 0. The one result serves as both width and height of the pen.
    const std::int16_t width = ObjectRecord::ToShort(m_units(std::max(pen.width, 0)));
    record.Set(ObjectRecord::kPenStyle, static_cast<std::uint8_t>(pen.IsVisible() ? pen.GetGdiStyle() : PS_NULL));
    record.Set(ObjectRecord::kLineColor, pen.color & kWhite);
    record.Set(ObjectRecord::kPenWidth, width);
    record.Set(ObjectRecord::kPenHeight, width);
    // The join is in the high four bits and the cap in the low four: join 2 with cap 1 gives 0x21.
    record.Set(ObjectRecord::kJoinAndCap, pen.joinStyle << 4 | (pen.capStyle & 0x0F));
}

void FormatWriter::SetArrowheads(ObjectRecord& record, const CLineBundle& pen) {
    constexpr std::uint8_t kCodeOfOtherStyles = 1;
    constexpr std::uint8_t kUsualSize = 60;
    const auto code = [&](const Arrowhead& head) {
        return LookUp(kArrowCodes, head.style).value_or(kCodeOfOtherStyles);
    };
    // The record has one size for both ends. The destination's counts if it has an arrowhead, else
    // the source's; with neither, index 0 gives 15.
    const int size = pen.dest.style != kNoArrow ? pen.dest.size : pen.source.style != kNoArrow ? pen.source.size : 0;
    // Source in the high four bits, destination in the low four; no code in the table exceeds 14,
    // so each fits. Source style 3 and destination style 1 have codes 2 and 3, which gives 0x23.
    record.Set(ObjectRecord::kArrowheads, code(pen.source) << 4 | code(pen.dest));
    record.Set(ObjectRecord::kArrowSize, LookUp(kArrowSizes, size).value_or(kUsualSize));
}

// Writes at most one effect, and a shadow takes precedence over 3-D.
void FormatWriter::WriteEffects(const CAttributeSet& attributes) {
    constexpr std::array<std::uint8_t, 4> kShadowDirections{0, 2, 1, 3};
    constexpr std::array<std::uint8_t, 8> kSolidDirections{1, 3, 0, 2, 1, 3, 0, 2};
    constexpr int kSizePerStep = 15;
    const std::int32_t shadow = attributes.GetAttribute(Attribute::ShadowKind, kNoShadow);
    const bool isShadow = shadow != kNoShadow;
    // Shadow kinds count from 1: kind 2 reads entry 1, direction 2. Kinds of 0 or less become
    // index -1, which LookUp rejects; the max also keeps the subtraction from overflowing. 3-D
    // kinds index their table directly, so kind 5 gives direction 3.
    const auto direction = isShadow ? LookUp(kShadowDirections, std::max(shadow, 0) - 1)
                                    : LookUp(kSolidDirections, attributes.GetAttribute(Attribute::ThreeDKind));
    if (!direction)
        return;
    const std::int16_t step =
        ObjectRecord::ToShort(attributes.GetAttribute(isShadow ? Attribute::ShadowOffset : Attribute::ThreeDDepth, 1));
    EffectRecord effect;
    effect.Set(EffectRecord::kKind, isShadow ? EffectKind::Shadow : EffectKind::Solid);
    effect.Set(EffectRecord::kDirection, *direction);
    // An offset or depth of 3 is written as 45; a missing one counts as 1 and gives 15.
    effect.Set(EffectRecord::kSize, step * kSizePerStep);
    effect.Set(EffectRecord::kColor, attributes.GetAttribute(Attribute::ShadowColor, kBlack) & kWhite);
    effect.Set(EffectRecord::kSecondColor, kWhite);
    m_stream.Write(RecordId::Effect, effect.GetBytes());
}

}  // namespace ledgrove::qdw
