// What layout makes of a rich text: its lines, and the width of each character. Never stored.
#pragma once

#include "core/text/model/text_range.h"

#include <vector>

namespace ledgrove {

/// No length in a text is larger, whatever a file holds, so that a few of them can be added without overflow.
inline constexpr int kMaxTextExtent = 1 << 27;

constexpr int LimitTextExtent(std::int64_t length) {
    return static_cast<int>(std::clamp<std::int64_t>(length, -kMaxTextExtent, kMaxTextExtent));
}

/// Lengths are logical units from the top-left corner of the text.
struct CRTLine {
    TextRange range;
    int paragraph = 0;
    int top = 0;
    int height = 0;
    int ascent = 0;
    int width = 0;   ///< Of all its characters, a trailing space too.
    int indent = 0;  ///< The room taken by the paragraph's bullet.
    int left = 0;    ///< Alignment and indent together.

    int Bottom() const { return top + height; }
};

struct CRTLineTable {
    /// In order and without gaps. The last one is empty if the text is, or if it closes with a paragraph end.
    std::vector<CRTLine> lines;
    std::vector<int> advances;  ///< By position; those of a line add up to its width.
    int origin = 0;             ///< What the vertical alignment adds to every line's top.

    int GetCount() const { return static_cast<int>(lines.size()); }
    const CRTLine& operator[](int line) const { return lines[static_cast<std::size_t>(line)]; }

    /// The last line that starts at or before the position.
    int FindLine(int position) const;
    /// The last line whose top is not below y; the first one above the text.
    int FindLineAtY(int y) const;
    /// The sum of the advances of a range.
    int GetWidth(TextRange range) const;
};

}  // namespace ledgrove
