// Tying a text to another object, which it then follows with a leader line, and freeing it again.
#pragma once

#include "platform/graphics/geometry/primitives.h"

#include <optional>

namespace ledgrove {

class CChart;
class CDiagramObject;
class CTextBlock;

struct TextAndHost {
    CTextBlock* text = nullptr;
    CDiagramObject* host = nullptr;
};

/// The text is the selected text block that was clicked last, or else the first one; the host is the first other
/// object.
TextAndHost PickTextAndHost(const CChart& chart);

// These two expect an open transaction.

/// The leader meets the host at the point, by default the middle of the side that faces the text. False, with nothing
/// changed, for a host that hangs on the text.
bool AttachTextToHost(CDiagramObject& host, CTextBlock& text, std::optional<Point> point = std::nullopt);
/// Moves a text that is tied so by the offset, and ties it there.
void ReattachMovedLabels(CDiagramObject& text, Point offset);

// Each action is one undo step. A text with a line becomes that line's label.

bool CanAttachText(const CChart& chart);
void AttachSelectedText(CChart& chart);
bool CanDetachText(const CChart& chart);
void DetachSelectedText(CChart& chart);

}  // namespace ledgrove
