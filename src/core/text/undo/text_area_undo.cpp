// The undo actions that keep a copy of a whole text.
#include "core/text/undo/text_area_undo.h"

#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "core/model/shapes/shape.h"
#include "core/text/model/rich_text.h"

namespace ledgrove {
namespace {

std::unique_ptr<CRichText> CloneOrNull(const CRichText* text) {
    return text ? text->Clone() : nullptr;
}

/// Where both texts exist they swap contents, so that whoever holds the installed one can go on with it.
template <typename Install>
void ExchangeText(CRichText* current, std::unique_ptr<CRichText>& saved, TextSnapshot snapshot, Install install) {
    // A whole snapshot with a text on both sides never reaches `install`; the contents change
    // places within the same two objects.
    if (snapshot == TextSnapshot::Whole && current && saved) {
        current->SwapContents(*saved);
    } else if (snapshot == TextSnapshot::Whole) {
        // At least one side is missing here. The current text is cloned before `install` can
        // replace it, and a null `saved` makes `install` take the text away. With no current text,
        // `saved` ends up null for the way back.
        install(std::exchange(saved, CloneOrNull(current)));
    } else if (current && saved) {
        // Taken before the first setter runs, since these are the values that the opposite
        // exchange has to restore.
        const RichTextSettings settings = current->GetSettings();
        current->SetFlags(saved->GetFlags());
        current->SetLayoutWord(saved->GetSettings().layoutWord);
        // The tab spacing is part of the layout.
        RichTextSettings withStep = current->GetSettings();
        // This copy was read after the flags and the layout word were set, so writing it back
        // keeps both and changes only the step.
        withStep.indentStep = saved->GetSettings().indentStep;
        current->SetSettings(withStep);
        saved->SetSettings(settings);
    }
}

/// Whether the text holds what `ExchangeText` would put back.
bool IsAsSaved(const CRichText* current, const CRichText* saved, TextSnapshot snapshot) {
    if (!current || !saved) {
        return !current && !saved;
    }
    if (snapshot == TextSnapshot::Whole) {
        return current->HasSameContents(*saved);
    }
    // Only the values that a layout exchange carries are compared; differing characters do not
    // count as a change here.
    return current->GetFlags() == saved->GetFlags() &&
           current->GetSettings().layoutWord == saved->GetSettings().layoutWord &&
           current->GetSettings().indentStep == saved->GetSettings().indentStep;
}

}  // namespace

// Must be constructed before the text is changed, as the copy is taken here. Without a text in the
// area the copy is null, and undoing then removes whatever text was added.
CTextAreaUndo::CTextAreaUndo(CDiagramObject& object, int area, TextSnapshot snapshot)
    : m_object(&object), m_area(area), m_snapshot(snapshot), m_saved(CloneOrNull(object.GetTextArea(area))) {}

CTextAreaUndo::~CTextAreaUndo() = default;

void CTextAreaUndo::Exchange() {
    CDiagramObject& object = *m_object;
    FireOnTextEdit(object);
    // The first event has been fired by now even if nothing follows. With neither a saved nor a
    // current text there is nothing to exchange.
    if (!object.GetChart() || (!m_saved && !object.HasTextArea(m_area))) {
        return;
    }
    FireObjectEvent(object, ObjectEvent::OnTextEdit);

    const CTextAreaRef owner{object};
    // Kept as a string of its own, because the exchange below alters or replaces the text it is
    // read from.
    const std::string before = owner.GetAreaText(m_area);
    owner.BeforeOwnersChange();
    ExchangeText(object.GetTextArea(m_area), m_saved, m_snapshot,
                 [&](std::unique_ptr<CRichText> text) { object.SetTextArea(std::move(text), m_area); });
    owner.AfterOwnersChanged();
    const std::string after = owner.GetAreaText(m_area);
    FireObjectEvent(object, ObjectEvent::OnTextChange, TextChangeArguments{.text = after, .previousText = before});
}

// For an object that is on no chart the answer is false, whatever its text holds.
bool CTextAreaUndo::ChangedNothing() const {
    return m_object->GetChart() && IsAsSaved(m_object->GetTextArea(m_area), m_saved.get(), m_snapshot);
}

// Only a whole snapshot names its text; one of the layout does not hold the characters to restore.
std::optional<UndoTextId> CTextAreaUndo::GetWholeText() const {
    if (m_snapshot != TextSnapshot::Whole) {
        return std::nullopt;
    }
    return UndoTextId{m_object.Get(), m_area};
}

CFontStyleUndo::CFontStyleUndo(const CTextAreaRef& owner, int area)
    : m_owner(owner), m_area(area), m_saved(CloneOrNull(owner.GetTextArea(area))) {}

CFontStyleUndo::~CFontStyleUndo() = default;

void CFontStyleUndo::Exchange() {
    const CTextAreaRef owner = m_owner.MakeRef();
    CDiagramObject* object = owner.GetObject();
    // A refusal leaves both the text and the copy untouched. An owner that is no object has no
    // handler to ask, so its exchange goes ahead.
    if (!m_saved || (object && !QueryObjectEvent(*object, ObjectEvent::OnFontChange))) {
        return;
    }
    owner.BeforeOwnersChange();
    if (CRichText* text = owner.GetTextArea(m_area)) {
        // Swapping leaves the replaced formats in m_saved for the way back, and the installed text
        // remains the same object.
        text->SwapContents(*m_saved);
    }
    owner.AfterOwnersChanged();
    if (object) {
        FireObjectEvent(*object, ObjectEvent::OnFontChangeFinished);
    }
}

CNoteUndo::CNoteUndo(CShape& shape, TextSnapshot snapshot)
    : m_shape(&shape), m_snapshot(snapshot), m_saved(CloneOrNull(shape.GetNote())), m_printNote(shape.GetPrintNote()) {}

CNoteUndo::~CNoteUndo() = default;

// Redrawn on both sides of the exchange, so that the look before and the look after are both
// covered.
void CNoteUndo::Exchange() {
    // The shape's mark for a note comes and goes with it.
    m_shape->Redraw();
    ExchangeText(m_shape->GetNote(), m_saved, m_snapshot, [&](std::unique_ptr<CRichText> note) {
        // The print flag is read before SetNote and written after it, so the result does not
        // depend on what SetNote does to the flag.
        const bool printNote = std::exchange(m_printNote, m_shape->GetPrintNote());
        m_shape->SetNote(std::move(note));
        m_shape->SetPrintNote(printNote);
    });
    m_shape->Redraw();
}

// The print flag counts too: a note with the same text but another flag is a change.
bool CNoteUndo::ChangedNothing() const {
    return m_printNote == m_shape->GetPrintNote() && IsAsSaved(m_shape->GetNote(), m_saved.get(), m_snapshot);
}

std::optional<UndoTextId> CNoteUndo::GetWholeText() const {
    if (m_snapshot != TextSnapshot::Whole) {
        return std::nullopt;
    }
    // kNoteText takes the place of an area index, as it does in the ids that CTextUndoAction gives
    // for changes inside a note.
    return UndoTextId{m_shape.Get(), kNoteText};
}

}  // namespace ledgrove
