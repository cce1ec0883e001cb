// All that a rich text asks of the object that owns it. The model includes nothing of charts: the answers are given
// by the text areas (areas/) and by the undo actions (undo/).
#pragma once

#include "core/text/model/text_range.h"

#include <memory>
#include <optional>

namespace ledgrove {

class CChartTransaction;
class CDiagramObject;
class CRichText;

std::optional<int> FindTextAreaIndex(CDiagramObject& owner, const CRichText& text);

/// How far a line may run past the text's box and still keep its last word: half the room around the owner's only area.
int GetBreakAllowance(CDiagramObject& owner, const CRichText& text);

/// Whether a change is recorded in the undo history of the owner's document. A text without an owner records nothing.
enum class TextUndo {
    Skip,
    Record,
    JoinOpenStep,  ///< Only as a part of a step that is being recorded already.
};

/// What an undo step is called after.
enum class TextChange { Insert, Remove, Paste, CharFormat, Paragraphs };

/// The scope of one change of a text. It does nothing where the change is not to be recorded, or cannot be.
class CTextChangeTransaction {
public:
    CTextChangeTransaction(CRichText& text, TextUndo undo, TextChange change);
    ~CTextChangeTransaction();

    // Each is called before the change that it records.
    void RecordChars(TextRange replaced, int inserted);
    void RecordFields();
    void RecordParagraph(int paragraph);
    void RecordFlags();

    void End();

private:
    template <typename Action, typename... Args>
    void Record(Args... args);

    CRichText& m_text;
    std::unique_ptr<CChartTransaction> m_transaction;
};

}  // namespace ledgrove
