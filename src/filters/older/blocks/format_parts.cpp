// Encodes and decodes pens and arrowheads.
#include "filters/older/blocks/format_parts.h"

#include "core/lines/legacy_sizes.h"
#include "platform/graphics/attributes/color.h"

namespace ledgrove::older {
namespace {

// Stores pens and arrowheads as fixed fields and reads them back into attribute sets. Encoding
// replaces special values by plain ones: missing attributes get fallbacks, and arrowheads that
// follow the line take its actual colour and a size for its width. Decoding sets the stored values
// as they are, so the tie to the line is gone until TieArrowsToPen, called after both pen and
// arrows are decoded, restores it. One table of layouts drives the arrow code for both ends.
struct ArrowLayout {
    LongField colorField;
    ByteField styleField;
    ByteField sizeField;
    Attribute color;
    Attribute style;
    Attribute size;
};

// The source arrowhead takes bytes 0 to 5 and the destination's 6 to 11, which fills kArrowsSize
// exactly.
constexpr ArrowLayout kArrowLayouts[]{
    {{0}, {4}, {5}, Attribute::SourceArrowColor, Attribute::SourceArrowStyle, Attribute::SourceArrowSize},
    {{6}, {10}, {11}, Attribute::DestArrowColor, Attribute::DestArrowStyle, Attribute::DestArrowSize},
};

}  // namespace

COLORREF GetPlainColor(const CAttributeSet& attributes, Attribute which, SpecialColors special) {
    const COLORREF fallback = which == Attribute::FillColor ? kWhite : kWindowTextColor;
    return ResolveSpecialColor(attributes.GetAttribute(which, fallback), special == SpecialColors::BlackAndWhite);
}

FixedBlock EncodePen(const CAttributeSet& attributes, SpecialColors special) {
    FixedBlock block{pen::kSize};
    block.Set(pen::kColor, GetPlainColor(attributes, Attribute::LineColor, special));
    block.Set(pen::kStyle, attributes.GetAttribute(Attribute::LineStyle, LineStyle::Solid));
    block.Set(pen::kWidth, attributes.GetAttribute(Attribute::LineWidth, 0));
    return block;
}

void DecodePen(const FixedBlock& block, CAttributeSet& attributes) {
    attributes.SetAttribute(Attribute::LineColor, block.Get(pen::kColor));
    attributes.SetAttribute(Attribute::LineStyle, block.Get(pen::kStyle));
    attributes.SetAttribute(Attribute::LineWidth, block.Get(pen::kWidth));
}

FixedBlock EncodeArrows(const CAttributeSet& attributes, SpecialColors special) {
    FixedBlock block{kArrowsSize};
    for (const ArrowLayout& arrow : kArrowLayouts) {
        // kWindowTextColor, also assumed when the colour is missing, means that the arrowhead
        // follows the line: with a red line, red is stored.
        const bool followsLine = attributes.GetAttribute(arrow.color, kWindowTextColor) == kWindowTextColor;
        block.Set(arrow.colorField,
                  GetPlainColor(attributes, followsLine ? Attribute::LineColor : arrow.color, special));
        block.Set(arrow.styleField, attributes.GetAttribute(arrow.style, kNoArrow));
        block.Set(arrow.sizeField, ResolveArrowSize(attributes.GetAttribute(arrow.size, kArrowSizeFollowsPen),
                                                    attributes.GetAttribute(Attribute::LineWidth, 0)));
    }
    return block;
}

void DecodeArrows(const FixedBlock& block, CAttributeSet& attributes) {
    for (const ArrowLayout& arrow : kArrowLayouts) {
        attributes.SetAttribute(arrow.color, block.Get(arrow.colorField));
        attributes.SetAttribute(arrow.style, block.Get(arrow.styleField));
        attributes.SetAttribute(arrow.size, block.Get(arrow.sizeField));
    }
}

void TieArrowsToPen(CAttributeSet& attributes) {
    const int suitingSize = ResolveArrowSize(kArrowSizeFollowsPen, attributes.GetAttribute(Attribute::LineWidth, 0));
    for (const ArrowLayout& arrow : kArrowLayouts) {
        // Agreement is all that can be seen here, so an arrowhead that was given the line's colour
        // on its own account is tied as well, and follows the pen from then on.
        if (attributes.Find(arrow.color) == attributes.Find(Attribute::LineColor))
            attributes.SetAttribute(arrow.color, kWindowTextColor);
        if (attributes.Find(arrow.size) == suitingSize)
            attributes.SetAttribute(arrow.size, kArrowSizeFollowsPen);
    }
}

}  // namespace ledgrove::older
