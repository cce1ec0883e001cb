// The shadow and the 3-D effect of a shape or a text block, and their exchange with attribute sets.
#pragma once

#include "platform/graphics/effects/shadow_effect.h"
#include "platform/graphics/effects/three_d_effect.h"

namespace ledgrove {

class CAttributeSet;

/// Neither effect is on at first.
struct CShapeEffects {
    CShadowEffect shadow;
    C3DEffect threeD;

    /// Takes those of the effects' attributes that the set holds unambiguously.
    void SetFromAttributes(const CAttributeSet& attributes);
    /// Puts the effects' attributes into the set.
    void GetAttributes(CAttributeSet& attributes) const;

    bool operator==(const CShapeEffects&) const = default;
};

}  // namespace ledgrove
