// The undo actions of single changes inside a text, and the transaction in which they are recorded.
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/undo/transactions.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/model/rich_text.h"
#include "resources/text_ids.h"

namespace ledgrove {

/// Finds its text anew each time, since other actions may have replaced it.
class CTextUndoAction : public CExchangeUndo {
public:
    std::optional<UndoTextId> GetChangedText() const final {
        return UndoTextId{m_owner.Get(), m_area.value_or(kNoteText)};
    }

protected:
    explicit CTextUndoAction(CRichText& text) : m_owner(text.GetOwner()), m_area(text.GetAreaIndex()) {}

private:
    void Exchange() final {
        if (CRichText* text = m_area ? m_owner->GetTextArea(*m_area) : m_owner->GetNote()) {
            const CTextAreaRef owner{*m_owner};
            owner.BeforeOwnersChange();
            ExchangeIn(*text);
            text->Reformat();
            owner.AfterOwnersChanged();
        }
    }
    virtual void ExchangeIn(CRichText& text) = 0;

    CObjectRef m_owner;
    std::optional<int> m_area;  ///< None for the note.
};

/// With the characters go the paragraphs that they made, the places of the fields among them, and the format in which
/// the text is to be typed, which an empty text stores.
class CTextCharsAction final : public CTextUndoAction {
public:
    CTextCharsAction(CRichText& text, TextRange replaced, int inserted)
        : CTextUndoAction(text),
          m_range{replaced.first, replaced.first + inserted},
          m_chars(CopyChars(text, replaced)),
          m_paragraphs(text.m_paragraphs),
          m_fields(text.m_fields),
          m_caret(text.GetInsertionPosition()),
          m_insertionFormat(text.GetInsertionFormat()) {}

private:
    static std::vector<CRTChar> CopyChars(const CRichText& text, TextRange range) {
        const std::span<const CRTChar> chars = text.GetChars().GetRange(range);
        return {chars.begin(), chars.end()};
    }

    void ExchangeIn(CRichText& text) override {
        const TextRange range = m_range.ClampedTo(text.GetCharCount());
        const std::vector<CRTChar> chars = std::exchange(m_chars, CopyChars(text, range));
        CRTParagraphArray paragraphs = std::exchange(m_paragraphs, text.m_paragraphs);
        const int caret = std::exchange(m_caret, text.GetInsertionPosition());
        const FormatIndex insertionFormat = std::exchange(m_insertionFormat, text.GetInsertionFormat());
        m_range = {range.first, range.first + static_cast<int>(chars.size())};

        text.Splice(range, chars);
        paragraphs.Rebuild(text.m_chars);
        text.m_paragraphs = std::move(paragraphs);
        std::swap(text.m_fields, m_fields);
        text.MoveCaret(caret);
        // Splice takes it from the characters that a text made empty loses, which the change may have brought.
        text.SetInsertionFormat(insertionFormat);
    }

    TextRange m_range;  ///< Of the characters that stand in the text in place of m_chars.
    std::vector<CRTChar> m_chars;
    CRTParagraphArray m_paragraphs;
    CTextFieldArray m_fields;
    int m_caret;
    FormatIndex m_insertionFormat;
};

namespace {

/// A change of the list of fields alone: their characters have an action of their own.
class CTextFieldAction final : public CTextUndoAction {
public:
    explicit CTextFieldAction(CRichText& text) : CTextUndoAction(text), m_fields(text.GetFields()) {}

private:
    void ExchangeIn(CRichText& text) override { std::swap(text.GetFields(), m_fields); }

    CTextFieldArray m_fields;
};

class CTextParagraphAction final : public CTextUndoAction {
public:
    CTextParagraphAction(CRichText& text, int index)
        : CTextUndoAction(text), m_index(index), m_paragraph(text.GetParagraphs()[index]) {}

private:
    void ExchangeIn(CRichText& text) override {
        if (const CRTParagraph* current = text.GetParagraphs().GetAt(m_index)) {
            text.SetParagraph(m_index, std::exchange(m_paragraph, *current), TextUndo::Skip);
        }
    }

    int m_index;
    CRTParagraph m_paragraph;
};

/// The flags, and the indent step with them.
class CTextFlagsAction final : public CTextUndoAction {
public:
    explicit CTextFlagsAction(CRichText& text) : CTextUndoAction(text), m_saved(text.GetSettings()) {}

private:
    void ExchangeIn(CRichText& text) override {
        RichTextSettings settings = text.GetSettings();
        std::swap(settings.flags, m_saved.flags);
        std::swap(settings.indentStep, m_saved.indentStep);
        text.SetSettings(settings);
    }

    RichTextSettings m_saved;
};

UndoLabel GetLabel(TextChange change) {
    constexpr UndoLabel kLabels[] = {IDS_UNDO_INSERT_CHARS, IDS_UNDO_REMOVE_CHARS, IDS_UNDO_PASTE_TEXT,
                                     IDS_UNDO_CHAR_FORMAT, IDS_UNDO_PARAGRAPH_FORMAT};
    return kLabels[ToUnderlying(change)];
}

bool IsToBeRecorded(const CRichText& text, TextUndo undo) {
    const CDiagramObject* owner = text.GetOwner();
    if (undo == TextUndo::Skip || !owner || !owner->GetChart()) {
        return false;
    }
    const bool canBeFoundAgain = text.GetAreaIndex() || owner->GetNote() == &text;
    return canBeFoundAgain && (undo == TextUndo::Record || owner->GetRecordingUndoManager());
}

}  // namespace

CTextChangeTransaction::CTextChangeTransaction(CRichText& text, TextUndo undo, TextChange change) : m_text(text) {
    if (IsToBeRecorded(text, undo)) {
        m_transaction = std::make_unique<CChartTransaction>(*text.GetOwner()->GetChart(), GetLabel(change));
        if (!m_transaction->Begin()) {
            m_transaction.reset();
        }
    }
}

CTextChangeTransaction::~CTextChangeTransaction() = default;

template <typename Action, typename... Args>
void CTextChangeTransaction::Record(Args... args) {
    if (m_transaction) {
        m_transaction->GetUndoManager().Record<Action>(m_text, args...);
    }
}

void CTextChangeTransaction::RecordChars(TextRange replaced, int inserted) {
    Record<CTextCharsAction>(replaced, inserted);
}

void CTextChangeTransaction::RecordFields() {
    Record<CTextFieldAction>();
}

void CTextChangeTransaction::RecordParagraph(int paragraph) {
    Record<CTextParagraphAction>(paragraph);
}

void CTextChangeTransaction::RecordFlags() {
    Record<CTextFlagsAction>();
}

void CTextChangeTransaction::End() {
    if (const std::unique_ptr<CChartTransaction> transaction = std::move(m_transaction)) {
        m_text.GetOwner()->Redraw();
        transaction->End();
    }
}

}  // namespace ledgrove
