// Inserting and removing the characters and fields of a rich text.
#include "core/text/fonts/font_table.h"
#include "core/text/model/rich_text.h"

#include <map>

namespace ledgrove {
namespace {

// Each paragraph end closes one paragraph, so the difference between two such counts is the number
// of paragraphs that Splice adds or drops.
int CountParagraphEnds(std::span<const CRTChar> chars) {
    return static_cast<int>(std::ranges::count(chars, kParagraphEnd, &CRTChar::code));
}

/// Where a position stands once a range has been replaced.
int FollowReplacement(int position, TextRange replaced, int inserted) {
    // With 4 to 8 replaced by two characters, 4 stays, 6 falls back to 4, and 8 becomes 6. A
    // position right at a pure insertion stays in front of it, which is why callers that want the
    // caret behind the new text set it themselves.
    if (position <= replaced.first) {
        return position;
    }
    return position >= replaced.end ? position + inserted - replaced.Count() : replaced.first;
}

/// A field is never cut: it is replaced whole, and what is inserted into it goes behind it.
TextRange KeepFieldsWhole(const CTextFieldArray& fields, TextRange range) {
    if (!range.IsEmpty()) {
        return fields.GrowToWholeFields(range);
    }
    const CTextFieldRef* field = fields.FindFieldAt(range.first);
    // At the very start of a field the insertion goes before it, since that cuts nothing.
    return field && field->range.first < range.first ? TextRange{field->range.end, field->range.end} : range;
}

bool Fits(const CRichText& text, TextRange replaced, std::size_t inserted) {
    // The comparison is made in std::size_t, so that a very long input is not narrowed to int
    // first. It relies on the text being within the limit already.
    return inserted <= static_cast<std::size_t>(kMaxTextLength - (text.GetCharCount() - replaced.Count()));
}

}  // namespace

// The bare exchange of characters, with paragraphs, caret and selection following. It records no
// undo and leaves m_fields alone, so the caller has to do both where needed, and it marks the
// lines invalid without laying them out.
void CRichText::Splice(TextRange range, std::span<const CRTChar> chars) {
    // These four values describe the old characters and must be read before Replace.
    const int paragraph = GetParagraphIndex(range.first);
    const int removedEnds = CountParagraphEnds(m_chars.GetRange(range));
    const int insertedEnds = CountParagraphEnds(chars);
    const FormatIndex formerFormat = GetFormatAt(range.first);
    m_chars.Replace(range, chars);

    // Paragraphs that are replaced one for one keep their settings, and so do all those behind the range.
    if (insertedEnds > removedEnds) {
        // With one end removed and three inserted, two paragraphs are added behind the one that
        // the old end led to; the other way round, two are dropped. Rebuild then finds the right
        // number of paragraphs for the characters.
        m_paragraphs.InsertAfter(paragraph + removedEnds, insertedEnds - removedEnds);
    } else {
        m_paragraphs.RemoveAfter(paragraph + insertedEnds, removedEnds - insertedEnds);
    }
    m_paragraphs.Rebuild(m_chars);

    const auto follow = [&](int position) {
        return FollowReplacement(position, range, static_cast<int>(chars.size()));
    };
    m_caret.position = follow(m_caret.position);
    // The old wrap may be gone, so neither the side nor the goal column still holds.
    m_caret.side = CaretSide::LineStart;
    m_caret.goalX.reset();
    m_selection = {follow(m_selection.first), follow(m_selection.end)};
    if (m_selection.IsEmpty()) {
        ClearSelection();
    }
    // An emptied text has no character left to take a format from, so it keeps the one of the
    // replaced text.
    if (IsEmpty()) {
        m_insertionFormat = formerFormat;
    }
    InvalidateLines();
}

// Returns where the new characters stand, or nothing if they do not fit, in which case the text is
// unchanged. The place can differ from the range asked for, because fields are kept whole.
std::optional<TextRange> CRichText::ReplaceRange(TextRange range, std::span<const CRTChar> chars, TextUndo undo) {
    range = KeepFieldsWhole(m_fields, range.ClampedTo(GetCharCount()));
    if (!Fits(*this, range, chars.size())) {
        return std::nullopt;
    }
    const int inserted = static_cast<int>(chars.size());
    // Replacing nothing by nothing leaves no undo entry but still succeeds with an empty range.
    if (!range.IsEmpty() || inserted > 0) {
        CTextChangeTransaction change{*this, undo, inserted > 0 ? TextChange::Insert : TextChange::Remove};
        // Has to come before Splice, while the old characters are still there to be recorded.
        change.RecordChars(range, inserted);
        Splice(range, chars);
        m_fields.FollowReplacement(range, inserted);
        change.End();
    }
    return TextRange{range.first, range.first + inserted};
}

// With a selection the position is ignored, and the new characters take the format of the first
// selected one; otherwise they take the insertion format.
std::optional<TextRange> CRichText::ReplaceSelection(int position, std::string_view bytes, TextUndo undo) {
    const TextRange replaced = HasSelection() ? m_selection : TextRange{position, position};
    const FormatIndex format = HasSelection() ? GetFormatAt(replaced.first) : m_insertionFormat;
    const std::optional<TextRange> inserted = ReplaceRange(replaced, MakeChars(bytes, format), undo);
    if (inserted) {
        m_insertionFormat = format;
        // Splice leaves the selection around what replaced it, so it has to be dropped here.
        ClearSelection();
    }
    return inserted;
}

void CRichText::SetText(std::string_view bytes, TextUndo undo) {
    // Checked before the fields are removed, so that a text which is too long leaves everything as
    // it was.
    if (!Fits(*this, {0, GetCharCount()}, bytes.size())) {
        return;
    }
    CTextChangeTransaction change{*this, undo, TextChange::Insert};
    if (!m_fields.IsEmpty()) {
        change.RecordFields();
        m_fields.RemoveAll();
    }
    // Makes InsertAt replace the whole text; its position of 0 matters only when there is nothing
    // to select.
    SelectAll();
    InsertAt(0, bytes, undo);
    SelectAll();
    change.End();
}

bool CRichText::InsertAt(int position, std::string_view bytes, TextUndo undo) {
    const std::optional<TextRange> inserted = ReplaceSelection(position, bytes, undo);
    if (inserted) {
        m_caret.position = inserted->end;
        Reformat();
    }
    return inserted.has_value();
}

// Unlike InsertAt, it neither moves the caret behind the new characters nor redoes the layout.
std::optional<int> CRichText::InsertChars(int position, std::string_view bytes, TextUndo undo) {
    const std::optional<TextRange> inserted = ReplaceSelection(position, bytes, undo);
    return inserted ? std::optional{inserted->Count()} : std::nullopt;
}

// Leaves the selection out of account and takes the format from the caller.
std::optional<int> CRichText::InsertText(int position, std::string_view bytes, FormatIndex format, TextUndo undo) {
    const std::optional<TextRange> inserted = ReplaceRange({position, position}, MakeChars(bytes, format), undo);
    return inserted ? std::optional{inserted->Count()} : std::nullopt;
}

// A format index has meaning only within its own text. Texts that share a font table can take the
// format over as it is; otherwise the font is entered again from its description.
FormatIndex CRichText::ImportFormat(const CRichText& source, FormatIndex format) {
    const CRTFormat foreign = source.m_formats.GetAt(format);
    return source.m_fonts == m_fonts ? MakeFormat(foreign)
                                     : MakeFormat(source.GetFormatFontDesc(format), foreign.color);
}

std::vector<CRTChar> CRichText::ImportChars(const CRichText& source, TextRange range) {
    const std::span<const CRTChar> foreign = source.m_chars.GetRange(range);
    std::vector<CRTChar> chars{foreign.begin(), foreign.end()};
    std::map<FormatIndex, FormatIndex> formats;
    for (CRTChar& c : chars) {
        // Remembers the formats already converted, so that a long run in one format is looked up
        // once.
        const auto [known, isNew] = formats.try_emplace(c.format);
        if (isNew) {
            known->second = ImportFormat(source, c.format);
        }
        c.format = known->second;
    }
    return chars;
}

bool CRichText::InsertRange(int position, const CRichText& source, TextRange range, TextUndo undo) {
    if (!ReplaceRange({position, position}, ImportChars(source, range), undo)) {
        return false;
    }
    Relayout();
    return true;
}

// A start outside the text fails, while a range that is empty after clamping succeeds without a
// change.
bool CRichText::DeleteChars(TextRange range, TextUndo undo) {
    if (range.first < 0 || range.first > GetCharCount()) {
        return false;
    }
    if (!range.ClampedTo(GetCharCount()).IsEmpty()) {
        // Inserting nothing fits, so the result is there to be read. Its start can lie before the
        // given one if a field was taken in whole.
        m_caret.position = ReplaceRange(range, {}, undo)->first;
        Relayout();
    }
    return true;
}

void CRichText::DeleteSelection(TextUndo undo) {
    DeleteChars(m_selection, undo);
}

const CTextFieldRef* CRichText::InsertField(std::unique_ptr<InlineField> field, TextUndo undo) {
    // Evaluated before the transaction opens and before the caret is read. A field without a value
    // is inserted with an empty range.
    const std::string shown = field->Evaluate(m_owner).value_or("");
    CTextChangeTransaction change{*this, undo, TextChange::Insert};
    const std::optional<TextRange> inserted = ReplaceSelection(m_caret.position, shown, undo);
    if (inserted) {
        change.RecordFields();
        m_fields.Add({*inserted, std::move(field)});
        m_caret.position = inserted->end;
        Relayout();
    }
    change.End();
    return inserted && !m_fields.IsEmpty() ? &m_fields[m_fields.GetCount() - 1] : nullptr;
}

bool CRichText::ShowField(int index) {
    // A field may run a script, and the script may edit this very text.
    const std::shared_ptr<InlineField> field = m_fields[index].field;
    const std::optional<std::string> shown = field->Evaluate(m_owner);
    // After the evaluation the index may be past the end or name another field; only the same
    // object may be updated. For the same reason the range is read afterwards.
    if (!shown || index >= m_fields.GetCount() || m_fields[index].field != field) {
        return false;
    }
    const TextRange range = m_fields[index].range.ClampedTo(GetCharCount());
    const std::vector<CRTChar> chars = MakeChars(*shown, GetFormatAt(range.first));
    // Only the codes are compared, so an unchanged value costs no new layout.
    if (std::ranges::equal(chars, m_chars.GetRange(range), {}, &CRTChar::code, &CRTChar::code) ||
        !Fits(*this, range, chars.size())) {
        return false;
    }
    // Goes past ReplaceRange, so the new value of a field makes no undo entry. Resize then adjusts
    // the fields in place of FollowReplacement.
    Splice(range, chars);
    m_fields.Resize(index, static_cast<int>(chars.size()));
    return true;
}

bool CRichText::RefreshField(int index) {
    const bool changed = index >= 0 && index < m_fields.GetCount() && ShowField(index);
    if (changed) {
        Relayout();
    }
    return changed;
}

bool CRichText::UpdateFields(std::optional<TextFieldKind> kind, std::uint32_t tag) {
    bool changed = false;
    // The count is read in each round, since a script run by ShowField may change the number of
    // fields.
    for (int index = 0; index < m_fields.GetCount(); ++index) {
        const InlineField& field = *m_fields[index].field;
        if ((!kind || field.GetKind() == *kind) && (tag == 0 || field.GetTag() == tag)) {
            // ShowField stands first, so that it runs for each matching field even after one has
            // changed. The layout follows once for all of them.
            changed = ShowField(index) || changed;
        }
    }
    if (changed) {
        Relayout();
    }
    return changed;
}

}  // namespace ledgrove
