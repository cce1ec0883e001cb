// All that a rich text asks of the object that owns it. The model includes nothing of charts: the answers are given
// by the text areas (areas/) and by the undo actions (undo/).
#pragma once

#include "core/text/model/text_range.h"

#include <optional>

namespace ledgrove {

class CDiagramObject;
class CRichText;

std::optional<int> FindTextAreaIndex(CDiagramObject& owner, const CRichText& text);

/// How far a line may run past `wrapWidth` and still keep its last word: half of the room around the owner's only area.
int GetBreakAllowance(CDiagramObject& owner, const CRichText& text, int wrapWidth);

/// Each is called before the change, and does nothing when the owner's document is not recording.
void RecordCharsChange(CDiagramObject& owner, CRichText& text, TextRange replaced, int inserted);
void RecordFieldsChange(CDiagramObject& owner, CRichText& text);
void RecordParagraphChange(CDiagramObject& owner, CRichText& text, int paragraph);
void RecordFlagsChange(CDiagramObject& owner, CRichText& text);

} // namespace ledgrove
