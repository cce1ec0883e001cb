// The format of a line.
#pragma once

#include "core/lines/line_types.h"
#include "core/model/shapes/shape_effects.h"
#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/effects/fat_line_effect.h"

namespace ledgrove {

struct CLineExtra {
    CLineBundle pen{.source = {kNoArrow, kDefaultArrowSize, kBlack}, .dest = {kFilledArrow, kDefaultArrowSize, kBlack}};
    /// Every segment carries the arrowheads.
    bool segmentArrows = false;
    /// 0 for square corners. Curves and lightning bolts have no corners to round.
    int cornerRadius = 0;
    CrossoverStyle crossoverStyle = CrossoverStyle::Arc;
    int crossoverSize = 0;

    /// A fat line is a band with a fill and a border. Only it shows the three members that follow.
    bool fatLineOn = false;
    CFatLineEffect fatLine;
    CFillBundle fill;
    CShapeEffects effects;

    const Arrowhead& GetArrowhead(LineEnd end) const { return end == LineEnd::Source ? pen.source : pen.dest; }
    /// Half the width of a hop or a gap.
    int GetHopRadius() const;

    /// Adds the attributes that apply to a line of this format.
    void GetAttributes(CAttributeSet& attributes) const;
    /// Takes those that the set holds unambiguously.
    void SetAttributes(const CAttributeSet& attributes);

    bool operator==(const CLineExtra&) const = default;
};

}  // namespace ledgrove
