// The commands that tie a text block to a line as its label, and free it again.
#pragma once

#include "core/lines/connections/attach_point.h"

namespace ledgrove {

class CChart;
class CLine;
class CTextBlock;

/// How a text is to be attached to a line.
struct TextAttachPlace {
    CAttachPair pair;
    Point offset{};  ///< By which the text moves to get there.
};

/// A rectangle that the line crosses snaps to the nearest end or point of the line; any other stays where it is.
TextAttachPlace CalcTextAttachPlace(const CLine& line, const Rect& rect);

/// Detaches the text first, and leaves it so when the line is in a group (false). Expects an open transaction.
bool AttachTextAtPlace(CChart& chart, CTextBlock& text, CLine& line, const TextAttachPlace& place);

// Each action is one transaction of its own.

void AttachTextToLine(CChart& chart, CTextBlock& text, CLine& line);

/// Either a free text that a line crosses is selected alone, or a text together with a line.
bool CanAttachTextToLine(const CChart& chart);
void AttachSelectedTextToLine(CChart& chart);
bool CanDetachTextFromLine(const CChart& chart);
void DetachSelectedTextFromLine(CChart& chart);

}  // namespace ledgrove
