// What the keys of an editor do to a rich text.
#include "core/text/model/rich_text.h"

namespace ledgrove {

// Turns keys into changes of a text. HandleKey picks a handler by virtual key and brings the caret
// into view once the key counts as handled; characters arrive through TypeChar. Deletions come
// down to DeleteKey and insertions to InsertAt. Enter, and Backspace at a bullet, take several
// steps, so they open a transaction first and close it with End after the last one.
bool CRichText::TypeChar(CharCode code) {
    std::string bytes;
    AppendCharBytes(bytes, code);
    return InsertAt(m_caret.position, bytes, TextUndo::Record);
}

bool CRichText::DeleteKey(TextStep step) {
    const int caret = m_caret.position;
    // A step past either end is cut off by the clamp: caret 0 backward asks for {-1, 0}, and caret
    // 5 of 5 characters forward asks for {5, 6}. Both come out empty, and the method answers
    // false.
    const TextRange beside = step == TextStep::Backward ? TextRange{caret - 1, caret} : TextRange{caret, caret + 1};
    const TextRange removed = HasSelection() ? m_selection : beside.ClampedTo(GetCharCount());
    if (removed.IsEmpty()) {
        return false;
    }
    // What is typed next looks like what it replaces.
    const FormatIndex format = GetFormatAt(removed.first);
    // The format has to be read before this: after the deletion another character, or none, stands
    // at removed.first.
    DeleteRange(removed);
    SetInsertionFormat(format);
    return true;
}

bool CRichText::EnterKey() {
    // Looked up before the insertion, which splits this paragraph and moves the caret past it.
    const int former = GetParagraphIndex(HasSelection() ? m_selection.first : m_caret.position);
    CTextChangeTransaction change{*this, TextUndo::Record, TextChange::Insert};
    // Replacing the selection first makes the new paragraph a new record, whatever the selection held.
    const bool typed = InsertAt(m_caret.position, "", TextUndo::Record) && TypeChar(kParagraphEnd);
    if (typed && m_paragraphs[former].HasBullet()) {
        // A copy, because the calls below change the paragraphs it came from.
        const CRTParagraph list = m_paragraphs[former];
        const bool nextIsEmpty = m_caret.position == GetCharCount() || GetCharAt(m_caret.position) == kParagraphEnd;
        // Enter on an item that holds nothing but its end takes the bullet away; otherwise the new
        // paragraph at former + 1 takes over the item's settings.
        if (list.range.Count() < 2 && nextIsEmpty) {
            RemoveBullet(former);
        } else {
            SetParagraph(former + 1, list);
        }
        Reformat();
    }
    change.End();
    return typed;
}

bool CRichText::Backspace() {
    const int paragraph = GetParagraphIndex(m_caret.position);
    if (HasSelection() || !m_paragraphs[paragraph].HasBullet() ||
        m_paragraphs[paragraph].range.first != m_caret.position) {
        return DeleteKey(TextStep::Backward);
    }
    CTextChangeTransaction change{*this, TextUndo::Record, TextChange::Remove};
    RemoveBullet(paragraph);
    // With the bullet gone, the paragraph also joins the one before. At the very start of the text
    // DeleteKey finds nothing to remove, and only the bullet is lost.
    if (paragraph < m_paragraphs.GetCountWithChars()) {
        DeleteKey(TextStep::Backward);
    }
    Reformat();
    change.End();
    return true;
}

bool CRichText::TabKey(bool shift) {
    const int index = GetParagraphIndex(m_caret.position);
    const CRTParagraph& paragraph = m_paragraphs[index];
    const bool atStart = paragraph.range.first == m_caret.position || paragraph.range == TextRange{0, 1};
    if (!paragraph.HasBullet() || !atStart) {
        return false;
    }
    // Shift at level 1 changes nothing, yet the key still counts as handled.
    if (!shift || paragraph.level > 1) {
        ChangeIndent(index, !shift);
    }
    return true;
}

bool CRichText::NavigationKey(unsigned virtualKey, KeyModifiers modifiers) {
    const bool control = modifiers.Has(KeyModifier::Control);
    const CaretMove move = modifiers.Has(KeyModifier::Shift) ? CaretMove::ExtendSelection : CaretMove::Plain;
    const bool forward =
        virtualKey == VK_RIGHT || virtualKey == VK_DOWN || virtualKey == VK_END || virtualKey == VK_NEXT;
    const TextStep step = forward ? TextStep::Forward : TextStep::Backward;
    switch (virtualKey) {
    case VK_LEFT:
    case VK_RIGHT:
        MoveCaretHoriz(step, control ? TextUnit::Word : TextUnit::Character, move);
        return true;
    case VK_UP:
    case VK_DOWN:
        MoveCaretVert(step, TextUnit::Line, move);
        return true;
    case VK_HOME:
    case VK_END:
        control ? MoveCaretVert(step, TextUnit::Text, move) : MoveCaretHoriz(step, TextUnit::Line, move);
        return true;
    case VK_PRIOR:
    case VK_NEXT:
        Scroll(step, control ? TextUnit::Line : TextUnit::Page);
        MoveCaretIntoBox(move);
        return true;
    default:
        return false;
    }
}

bool CRichText::HandleKey(unsigned virtualKey, KeyModifiers modifiers) {
    bool handled = true;
    if (virtualKey == VK_DELETE) {
        // The answer is dropped: a Delete or Backspace that removes nothing still counts as
        // handled.
        DeleteKey(TextStep::Forward);
    } else if (virtualKey == VK_BACK) {
        Backspace();
    } else if (virtualKey == VK_TAB) {
        handled = TabKey(modifiers.Has(KeyModifier::Shift));
    } else if (virtualKey == VK_RETURN && modifiers.Has(KeyModifier::Control)) {
        MoveCaretToLine(GetCaretLine() + 1, 0);
    } else if (virtualKey == VK_RETURN) {
        handled = EnterKey();
    } else {
        handled = NavigationKey(virtualKey, modifiers);
    }
    if (handled) {
        KeepCaretVisible(true);
    }
    return handled;
}

}  // namespace ledgrove
