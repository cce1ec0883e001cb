// The paragraphs collection, a paragraph with its text, ranges and indent, and its format.
#include "automation/objectmodel/om_paragraph.h"

#include <cstdint>
#include <limits>
#include <ranges>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_text_range.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/model/rich_text.h"
#include "resources/editing_ids.h"
#include "resources/objects_ids.h"

namespace ledgrove {
namespace {

/// The bullet characters that the model reads back.
constexpr CharCode kModelBullets[] = {0x77, 0x9F, 0xA7, 0xD8, 0xFB, 0xFC};

/// The last character of a paragraph, its end included.
int LastOf(const CRTParagraph& paragraph) {
    // `range.end` lies one past the last character: a range from 5 to 9 ends with character 8. An
    // empty range would give a place before its start, so callers take the record from GetRecord,
    // which refuses empty ones.
    return paragraph.range.end - 1;
}

}  // namespace

// COmParagraphs

std::int32_t COmParagraphs::GetCount() const {
    const CTextAreaRef ref = MakeRef();
    return GetText(ref).GetParagraphs().GetCountWithChars();
}

// Turns an index from 1 into a record position from 0, or -1 for a wrong kind, a number out of
// range or a record without characters.
int COmParagraphs::FindRecord(const VARIANT& index) const {
    // The subtraction is done in 64 bits, so the smallest VT_I4 value less one does not overflow
    // and simply fails the range test.
    std::int64_t position = 0;
    if (index.vt == VT_I4)
        position = std::int64_t{index.lVal} - 1;
    else if (index.vt == VT_I2)
        position = std::int64_t{index.iVal} - 1;
    else
        return -1;
    if (position < 0 || position > std::numeric_limits<int>::max())
        return -1;
    const CTextAreaRef ref = MakeRef();
    const CRTParagraph* record = GetText(ref).GetParagraphs().GetAt(static_cast<int>(position));
    // The trailing record is a paragraph only while it has characters.
    if (!record || record->range.IsEmpty())
        return -1;
    return static_cast<int>(position);
}

ComPtr<IOmParagraph> COmParagraphs::MakeParagraph(int position) const {
    ComPtr<IOmParagraph> paragraph;
    ThrowIfFailed(
        GetOmParagraph(MakeRef(), GetAddress().area, position, GetAddress().note, kOmModelVersion, paragraph.Put()));
    return paragraph;
}

ComPtr<IOmParagraph> COmParagraphs::GetItem(const VARIANT& index) const {
    // The reasons for a missing paragraph are not told apart: a wrong kind of index and a number
    // too high both give E_FAIL.
    const int position = FindRecord(index);
    if (position < 0)
        ThrowOmResultOnly(E_FAIL);
    return MakeParagraph(position);
}

ComPtr<IUnknown> COmParagraphs::GetNewEnum() const {
    const CTextAreaRef ref = MakeRef();
    const CRTParagraphArray& records = GetText(ref).GetParagraphs();
    // The lambda refers to locals of this call, so the filtered view may be walked only before the
    // function returns.
    const auto shown = [&](int position) { return !records[position].range.IsEmpty(); };
    // The view runs over the records, the empty one included, and the filter drops it. Three
    // records with an empty last one give positions 0 and 1.
    return MakeObjectEnumerator(std::views::iota(0, records.GetCount()) | std::views::filter(shown),
                                [&](int position) { return MakeParagraph(position); });
}

ComPtr<IOmApplication> COmParagraphs::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmObject> COmParagraphs::GetParent() const {
    return GetOwnerWrapper();
}

HRESULT GetOmParagraphs(const CTextAreaRef& owner, int area, bool note, int version, IOmParagraphs** result) {
    return MakeOmText<COmParagraphs>(owner, {.area = area, .note = note}, version, result);
}

// COmParagraph

const CRTParagraph* COmParagraphLinkBase::FindRecord(const CRichText& text) const {
    // The link keeps a number, not a pointer to the record, and looks it up on each call. It
    // therefore outlives edits of the text, but means whichever paragraph then stands at that
    // number.
    const CRTParagraph* record = text.GetParagraphs().GetAt(m_paragraph);
    // The trailing record is a paragraph only while it has characters, as the collection counts them.
    return record && !record->range.IsEmpty() ? record : nullptr;
}

// The throwing form of FindRecord, for callers that cannot go on without a paragraph. ChangeIndent
// uses the other form.
const CRTParagraph& COmParagraphLinkBase::GetRecord(const CRichText& text) const {
    const CRTParagraph* record = FindRecord(text);
    if (!record)
        ThrowOmResultOnly(E_FAIL);
    return *record;
}

// Both positions are inclusive and count from the start of the area's text, not from the
// paragraph.
ComPtr<IOmTextRange> COmParagraph::MakeRange(int first, int last) const {
    ComPtr<IOmTextRange> range;
    ThrowIfFailed(
        GetOmTextRange(MakeRef(), GetAddress().area, first, last, GetAddress().note, kOmModelVersion, range.Put()));
    return range;
}

// Start and end count from 1 inside the paragraph and are inclusive; an end of 0 means up to its
// last character. For characters 10 to 15 there are 7 places: (2, 3) gives 11 to 12, (1, 0) gives
// 10 to 15, and (7, 7) gives 15 to 15. (7, 0) fails, because an end of 0 counts as place 6.
ComPtr<IOmTextRange> COmParagraph::Range(std::int32_t start, std::int32_t end) const {
    const CTextAreaRef ref = MakeRef();
    const CRTParagraph& record = GetRecord(COmTextLinkBase::GetText(ref));
    const int first = record.range.first;
    const int last = LastOf(record);
    // The positions count inside the paragraph, which has one place more for a range that ends with it.
    const int places = last - first + 2;
    const int lastWanted = end == 0 ? places - 1 : end;
    if (start < 1 || start > places || lastWanted < 1 || lastWanted > places || start > lastWanted)
        ThrowOmResultOnly(E_FAIL);
    // The extra place lies one past the last character, so both ends are cut back to `last`.
    return MakeRange(std::min(first + start - 1, last), std::min(end == 0 ? last : first + end - 1, last));
}

ComPtr<IOmParagraphFormat> COmParagraph::GetFormat() const {
    ComPtr<IOmParagraphFormat> format;
    ThrowIfFailed(GetOmParagraphFormat(MakeRef(), GetAddress().area, GetParagraph(), GetAddress().note, kOmModelVersion,
                                       format.Put()));
    return format;
}

std::string COmParagraph::ReadText(PlainTextOptions options) const {
    const CTextAreaRef ref = MakeRef();
    const CRichText& text = COmTextLinkBase::GetText(ref);
    // The range is a copy, so shortening it below leaves the record alone. It is clamped first
    // because the character before its end is read next and must lie inside the text. "abc" with
    // its paragraph end is 0 to 4 and becomes 0 to 3.
    TextRange range = GetRecord(text).range.ClampedTo(text.GetCharCount());
    // Only a paragraph end is left out: the last paragraph of a text may end without one.
    if (!range.IsEmpty() && text.GetCharAt(range.end - 1) == kParagraphEnd)
        --range.end;
    // Tabs are kept for both callers, which differ only in what a paragraph end inside the range
    // turns into.
    return text.GetChars().GetText(range, options | PlainTextOption::KeepTabs);
}

std::string COmParagraph::GetText() const {
    return ReadText(PlainTextOption::ParagraphsAsSpaces);
}

std::string COmParagraph::GetTextLF() const {
    return ReadText(PlainTextOption::ParagraphsAsLineBreaks);
}

void COmParagraph::SetText(const std::string& text) {
    const CTextAreaRef ref = MakeRef();
    const CRTParagraph& record = GetRecord(COmTextLinkBase::GetText(ref));
    // This range takes in the paragraph's last character even when it is the paragraph end, which
    // ReadText leaves out.
    const ComPtr<IOmTextRange> range = MakeRange(record.range.first, LastOf(record));
    // The cast relies on GetOmTextRange having made a COmTextRange. `record` points into the text
    // being replaced and must not be used after this call.
    static_cast<COmTextRange*>(range.Get())->SetText(text);
}

ComPtr<IOmApplication> COmParagraph::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmTextRange> COmParagraph::GetParent() const {
    return MakeRange(0, 1);
}

void COmParagraph::ChangeIndent(bool increase) {
    CTextAreaRef ref = MakeRef();
    CRichText& text = COmTextLinkBase::GetText(ref);
    if (!BeginChange(ref, IDS_UNDO_TEXT))
        return;
    // Once the change has begun, a missing paragraph is skipped instead of thrown, since an
    // exception here would bypass EndChange.
    if (FindRecord(text))
        text.ChangeIndent(GetParagraph(), increase);
    EndChange(ref, &text);
}

HRESULT GetOmParagraph(const CTextAreaRef& owner, int area, int paragraph, bool note, int version,
                       IOmParagraph** result) {
    // The number is stored without a check. A paragraph that does not exist shows up when the
    // wrapper is used, as E_FAIL from GetRecord.
    return MakeOmText<COmParagraph>(owner, {.area = area, .note = note}, version, result,
                                    [&](COmParagraph& made) { made.SetParagraph(paragraph); });
}

// COmParagraphFormat

template <class Change>
void COmParagraphFormat::ChangeParagraph(Change&& change, bool fit) {
    // The frame around the format's setters. `fit` goes straight to EndChange; the line spacing
    // setters pass true, alignment and bullet leave it at its default.
    CTextAreaRef ref = MakeRef();
    CRichText& text = GetText(ref);
    // Called only for its exception: a missing paragraph must be refused before BeginChange, while
    // there is nothing to close.
    GetRecord(text);
    if (!BeginChange(ref, IDS_UNDO_FONT))
        return;
    change(text);
    EndChange(ref, &text, fit);
}

std::int32_t COmParagraphFormat::GetAlignment() const {
    const CTextAreaRef ref = MakeRef();
    return GetModelAlignment(GetRecord(GetText(ref)).alignment);
}

void COmParagraphFormat::SetAlignment(std::int32_t alignment) {
    // The number is translated before the change starts, so a value outside 0 to 2 leaves the text
    // untouched.
    const std::optional<HorizontalAlignment> wanted = GetAlignmentOfModel(alignment);
    if (!wanted)
        ThrowOmResultOnly(E_FAIL);
    ChangeParagraph([&](CRichText& text) {
        // The whole record is copied, one field is altered and the record is written back, which
        // keeps the other settings. SetParagraph is told to skip its own undo, as BeginChange has
        // already opened the step.
        CRTParagraph changed = GetRecord(text);
        changed.alignment = *wanted;
        text.SetParagraph(GetParagraph(), changed, TextUndo::Skip);
    });
}

// Has three outcomes: 0 when no bullet is drawn or the level is not 1, the character when it is in
// kModelBullets, and no value for a drawn bullet outside that list.
std::optional<std::int32_t> COmParagraphFormat::FindBullet() const {
    const CTextAreaRef ref = MakeRef();
    const CRTParagraph& record = GetRecord(GetText(ref));
    if (!record.DrawsBullet() || record.level != 1)
        return 0;
    if (ReadsBulletOf(record.bulletChar))
        return record.bulletChar;
    return std::nullopt;
}

std::int32_t COmParagraphFormat::GetBullet() const {
    // A bullet outside the list reads as 0 here, the same as no bullet. get_Bullet passes the
    // empty result on and so keeps the two apart.
    return FindBullet().value_or(0);
}

STDMETHODIMP COmParagraphFormat::get_Bullet(LONG* bullet) {
    return ReadOrLeaveValue(*this, bullet, [this] { return FindBullet(); });
}

// The character is the one to be tested, while drawing and level come from the paragraph. 0xA7 on
// a drawn level 1 bullet is true; on a paragraph without a bullet it is false.
bool COmParagraphFormat::ReadsBulletOf(CharCode character) const {
    const CTextAreaRef ref = MakeRef();
    const CRTParagraph& record = GetRecord(GetText(ref));
    return record.DrawsBullet() && record.level == 1 &&
           std::ranges::find(kModelBullets, character) != std::end(kModelBullets);
}

void COmParagraphFormat::SetBullet(std::int32_t bullet) {
    // Only the low 16 bits count: 0x100A7 is taken as 0xA7, and 0x10000 becomes 0 and removes the
    // bullet. The character is not checked against kModelBullets, so one can be set that
    // FindBullet then gives no value for.
    const auto bulletChar = static_cast<CharCode>(bullet & 0xFFFF);
    ChangeParagraph([&](CRichText& text) {
        if (bulletChar == 0)
            text.RemoveBullet(GetParagraph());
        else if (GetRecord(text).HasBullet())
            text.SetBulletChar(GetParagraph(), bulletChar);
        else
            text.SetBullets(GetParagraph(), BulletKind::Bullet, bulletChar);
    });
}

ComPtr<IOmApplication> COmParagraphFormat::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmParagraph> COmParagraphFormat::GetParent() const {
    ComPtr<IOmParagraph> paragraph;
    ThrowIfFailed(GetOmParagraph(MakeRef(), GetAddress().area, GetParagraph(), GetAddress().note, kOmModelVersion,
                                 paragraph.Put()));
    return paragraph;
}

std::int16_t COmParagraphFormat::GetLineSpacing() const {
    const CTextAreaRef ref = MakeRef();
    const CRichText& text = GetText(ref);
    // The spacing is cut to the 16 bits of the interface's type, so a fraction of a point would be
    // lost. GetLineSpacingLines returns a double.
    return static_cast<std::int16_t>(ReadSpacingPoints(text, GetRecord(text)));
}

void COmParagraphFormat::SetLineSpacing(std::int16_t points) {
    // Zero is let through; negative spacing is refused before a change begins.
    if (points < 0)
        ThrowOmResultOnly(E_FAIL);
    ChangeParagraph([&](CRichText& text) { SetParagraphSpacing(text, GetParagraph(), points, false); }, true);
}

double COmParagraphFormat::GetLineSpacingLines() const {
    const CTextAreaRef ref = MakeRef();
    const CRichText& text = GetText(ref);
    return ReadSpacingLines(text, GetRecord(text));
}

void COmParagraphFormat::SetLineSpacingLines(double lines) {
    if (lines < 0)
        ThrowOmResultOnly(E_FAIL);
    // The last argument of SetParagraphSpacing tells the unit: true for lines, as here, and false
    // for points.
    ChangeParagraph([&](CRichText& text) { SetParagraphSpacing(text, GetParagraph(), lines, true); }, true);
}

HRESULT GetOmParagraphFormat(const CTextAreaRef& owner, int area, int paragraph, bool note, int version,
                             IOmParagraphFormat** result) {
    return MakeOmText<COmParagraphFormat>(owner, {.area = area, .note = note}, version, result,
                                          [&](COmParagraphFormat& made) { made.SetParagraph(paragraph); });
}

std::int32_t GetModelAlignment(HorizontalAlignment alignment) {
    switch (alignment) {
    case HorizontalAlignment::Right:
        return 1;
    case HorizontalAlignment::Center:
        return 2;
    // Left and every alignment other than right and centre read as 0, which SetAlignment would
    // write back as left.
    default:
        return 0;
    }
}

std::optional<HorizontalAlignment> GetAlignmentOfModel(std::int32_t number) {
    // The order of this table is the inverse of GetModelAlignment: 0 left, 1 right, 2 centre. The
    // two must change together, or a value read would not write back the same alignment.
    static constexpr HorizontalAlignment kAlignments[] = {HorizontalAlignment::Left, HorizontalAlignment::Right,
                                                          HorizontalAlignment::Center};
    // Keeps the number inside the three entries of the table; the bound has to move if an entry is
    // added.
    if (number < 0 || number > 2)
        return std::nullopt;
    return kAlignments[number];
}

}  // namespace ledgrove
