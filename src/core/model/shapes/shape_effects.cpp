// Moving a shadow and a 3-D effect into and out of attribute sets.
#include "core/model/shapes/shape_effects.h"

#include <algorithm>

#include "platform/graphics/attributes/attribute_set.h"

namespace ledgrove {

// Carries the shadow and 3-D settings between the two effect members and an attribute set. When
// reading, each present value is passed as the fallback, so an attribute that the set does not
// yield leaves its member unchanged.
void CShapeEffects::SetFromAttributes(const CAttributeSet& attributes) {
    shadow.kind = attributes.GetAttribute(Attribute::ShadowKind, shadow.kind);
    shadow.color = attributes.GetAttribute(Attribute::ShadowColor, shadow.color);
    shadow.offset = attributes.GetAttribute(Attribute::ShadowOffset, shadow.offset);
    threeD.depth = attributes.GetAttribute(Attribute::ThreeDDepth, threeD.depth);
    if (const auto kind = attributes.Find(Attribute::ThreeDKind)) {
        threeD.SetStockType(*kind);
        // Whatever depth stands here, a set that names a 3-D kind leaves at least 1, so a depth of
        // 0 becomes 1.
        threeD.depth = std::max(threeD.depth, 1);
    }
}

void CShapeEffects::GetAttributes(CAttributeSet& attributes) const {
    attributes.SetAttribute(Attribute::ShadowKind, shadow.kind);
    attributes.SetAttribute(Attribute::ShadowColor, shadow.color);
    attributes.SetAttribute(Attribute::ShadowOffset, shadow.offset);
    attributes.SetAttribute(Attribute::ThreeDKind, threeD.stockType);
    attributes.SetAttribute(Attribute::ThreeDDepth, threeD.depth);
}

}  // namespace ledgrove
