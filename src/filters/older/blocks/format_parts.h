// Pens and arrowheads, as object items and style entries both store them.
#pragma once

#include "filters/older/blocks/fixed_block.h"
#include "platform/graphics/attributes/attribute_set.h"

namespace ledgrove::older {

namespace pen {
inline constexpr std::size_t kSize = 8;
inline constexpr LongField kColor{0};
inline constexpr ShortField kStyle{4};
inline constexpr ShortField kWidth{6};
}  // namespace pen

inline constexpr std::size_t kArrowsSize = 12;

/// The fill codes. Higher ones are patterns, which items and style entries count differently.
inline constexpr int kHollowFill = 0;
inline constexpr int kSolidFill = 1;
inline constexpr int kFirstPatternFill = 2;
/// The pattern that the first pattern code stands for.
inline constexpr int kLastPattern = 0x21;

/// What the two special colours become in a file that does not know them.
enum class SpecialColors : bool { System, BlackAndWhite };

COLORREF GetPlainColor(const CAttributeSet& attributes, Attribute which, SpecialColors special);

/// The width goes as it is: each generation of item has a measure of its own for it.
FixedBlock EncodePen(const CAttributeSet& attributes, SpecialColors special);
void DecodePen(const FixedBlock& block, CAttributeSet& attributes);

FixedBlock EncodeArrows(const CAttributeSet& attributes, SpecialColors special);
void DecodeArrows(const FixedBlock& block, CAttributeSet& attributes);
/// Makes the colours and sizes of the arrowheads follow the pen where they agree with it.
void TieArrowsToPen(CAttributeSet& attributes);

}  // namespace ledgrove::older
