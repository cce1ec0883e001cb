// Where typing goes in a rich text, and the words in which moves of the caret are asked for.
#pragma once

#include "platform/base/flags.h"

#include <cstdint>
#include <optional>

namespace ledgrove {

/// Where a line wraps, one position is both the end of that line and the start of the next.
enum class CaretSide : std::uint8_t { LineStart, LineEnd };

enum class CaretMove { Plain, ExtendSelection };
enum class TextStep { Backward, Forward };
enum class TextUnit { Character, Word, Line, Page, Text };
enum class CaretVisibility { Visible = 0, Above = 1, Below = 2, AboveAndBelow = 5 };

enum class KeyModifier : std::uint32_t { Shift = 1, Control = 2 };
using KeyModifiers = Flags<KeyModifier>;

/// How far the frame of an editor window reaches past the text's box on the left and on the right, in logical units:
/// room that the window keeps for lines that run past the box.
struct EditFrameSpill {
    int before = 0;
    int after = 0;

    bool operator==(const EditFrameSpill&) const = default;
};

struct TextCaret {
    int position = 0;
    int firstVisibleLine = 0;
    std::optional<int> goalX;  ///< Kept through a series of vertical moves, which may cross shorter lines.
    CaretSide side = CaretSide::LineStart;
    bool editing = false;
    EditFrameSpill spill;
};

}  // namespace ledgrove
