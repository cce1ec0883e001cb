// The format toolbar's picker wells: which cell shows which attribute value, and the kinds of well that the bars make
// by class name, with the cells drawn as the format pages draw them.
#pragma once

#include <cstdint>
#include <optional>

#include "core/editing/commands/command_ids.h"
#include "platform/graphics/attributes/attribute_set.h"

namespace ledgrove {

/// The wells' controls on the format toolbar's drop-downs.
namespace well_ids {
inline constexpr CommandId kShadow = cmd::kShadowControl;
inline constexpr CommandId kLineStyle = cmd::kLineStyleControl;
inline constexpr CommandId kArrowheads = cmd::kArrowheadsControl;
inline constexpr CommandId kCrossovers = cmd::kCrossoversControl;
inline constexpr CommandId kLineWeight = cmd::kLineWeightControl;
inline constexpr CommandId kPattern = cmd::kPatternControl;
inline constexpr CommandId kSourceArrow = cmd::kSourceArrowControl;
inline constexpr CommandId kDestinationArrow = cmd::kDestinationArrowControl;
inline constexpr CommandId kThreeD = cmd::kThreeDControl;
/// The gradient gallery: its cells are the predefined gradients.
inline constexpr CommandId kGradient = 34001;
}  // namespace well_ids

/// Commands that a button under a gradient or pattern well sends the well: a colour of the fill to choose.
namespace well_commands {
inline constexpr UINT kFirstColor = 3;
inline constexpr UINT kSecondColor = 4;
}  // namespace well_commands

inline constexpr int kLineWeightChoices = 6;  ///< a hairline, then 1 to 5 points

inline constexpr const char* kGradientWellClass = "VRNSF_GradientWell";

/// Registers the wells' window classes once.
void RegisterFormatWells();

bool IsFormatWell(CommandId control);
/// The cell that a well shows for the attributes; -1 for none (a value that the well lacks, or one that differs).
int ChoiceOfAttributes(CommandId control, const CAttributeSet& attributes);

/// What the three arrowhead wells show and set: the arrowhead of each end, where kUnchanged leaves that end as it is.
/// Each well sets its own end: the Arrowheads and Destination Arrow wells the destination, the Source Arrow well the
/// source.
struct ArrowheadsValue {
    static constexpr std::int16_t kUnchanged = -1;
    std::int16_t destination = kUnchanged;
    std::int16_t source = kUnchanged;

    /// The value that a pick of `cell` in the well gives.
    static ArrowheadsValue OfCell(CommandId control, int cell);
    /// Both ends as the attributes have them; an end that is absent or differs is unchanged.
    static ArrowheadsValue OfAttributes(const CAttributeSet& attributes);
    /// Stores each end that the value changes.
    void StoreInto(CAttributeSet& attributes) const;
};

/// What a pattern cell stands for: the fill kind, and the pattern index of a pattern.
struct PatternChoice {
    FillKind kind;
    std::optional<std::int32_t> pattern;
};
PatternChoice PatternOfCell(int cell);

}  // namespace ledgrove
