// The format of a line.
#include "core/lines/line_extra.h"

#include <algorithm>

namespace ledgrove {
namespace {

// Turns a line's format into attributes and back, and derives the hop radius from the crossover
// size. GetAttributes lists the fill, the effects and the fat line's width and style only while
// the fat line is on; SetAttributes makes no such distinction. It hands in each present value as
// the fallback, so what the set leaves open stays as it was.
constexpr int kHopStep = kUnitsPerInch / 32;
constexpr int kSmallestHopSteps = 2;
/// Far above the sizes that can be chosen; it only tames a damaged file.
constexpr int kLargestCrossoverSize = 100;

template <AttributeValue T>
void Take(const CAttributeSet& attributes, Attribute id, T& value) {
    value = attributes.GetAttribute(id, value);
}

}  // namespace

// The size is clamped before the multiplication, so a damaged value cannot overflow it. Size 0
// gives 2 steps, a sixteenth of an inch; -5 gives the same, and 5000 counts as 100.
int CLineExtra::GetHopRadius() const {
    return kHopStep * (std::clamp(crossoverSize, 0, kLargestCrossoverSize) + kSmallestHopSteps);
}

void CLineExtra::GetAttributes(CAttributeSet& attributes) const {
    if (fatLineOn) {
        AttrSetFromFillBundle(attributes, fill);
        effects.GetAttributes(attributes);
        attributes.SetAttribute(Attribute::FilledLineWidth, fatLine.stemWidth);
        attributes.SetAttribute(Attribute::FilledLineStyle, fatLine.style);
    }
    AttrSetFromLineBundle(attributes, pen);
    attributes.SetAttribute(Attribute::CrossoverStyle, crossoverStyle);
    attributes.SetAttribute(Attribute::CrossoverSize, crossoverSize);
    attributes.SetAttribute(Attribute::FilledLine, fatLineOn);
    attributes.SetAttribute(Attribute::SegmentArrows, segmentArrows);
    attributes.SetAttribute(Attribute::CornerRadius, cornerRadius);
}

void CLineExtra::SetAttributes(const CAttributeSet& attributes) {
    pen = LineBundleFromAttrSet(attributes, pen);
    fill = FillBundleFromAttrSet(attributes, fill);
    effects.SetFromAttributes(attributes);
    Take(attributes, Attribute::CrossoverStyle, crossoverStyle);
    Take(attributes, Attribute::CrossoverSize, crossoverSize);
    Take(attributes, Attribute::FilledLine, fatLineOn);
    // Taken even while the fat line is off, so the width is in place once it is switched on.
    Take(attributes, Attribute::FilledLineWidth, fatLine.stemWidth);
    Take(attributes, Attribute::FilledLineStyle, fatLine.style);
    Take(attributes, Attribute::SegmentArrows, segmentArrows);
    Take(attributes, Attribute::CornerRadius, cornerRadius);
}

}  // namespace ledgrove
