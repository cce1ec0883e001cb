// The range of a text with its text and clipboard commands, and the font of its characters.
#include "automation/objectmodel/om_text_range.h"

#include <cmath>

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_text_field.h"
#include "core/data/textfields/standard_fields.h"
#include "core/data/textfields/variant_fields.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/page/header_footer.h"
#include "core/text/areas/fit_to_text.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/fonts/font_entry.h"
#include "core/text/model/rich_text.h"
#include "resources/editing_ids.h"
#include "resources/objects_ids.h"
#include "resources/transfer_ids.h"

namespace ledgrove {
// COmTextRange

int COmTextRange::GetEffectiveEnd(const CRichText& text) const {
    // A field's range ends one past its last character: with a field over {5, 9}, an end at 6
    // becomes 8. Outside a field the end stays as it was set.
    const CTextFieldRef* field = text.GetFields().FindFieldAt(m_end);
    return field && field->range.first <= m_end ? field->range.end - 1 : m_end;
}

// Turns the included end into a half-open range for reading and replacing. In a text of 10
// characters, 2 to 4 gives {2, 5}, while 7 to 3 gives {7, 10}.
TextRange COmTextRange::GetCovered(const CRichText& text) const {
    const int count = text.GetCharCount();
    const int end = GetEffectiveEnd(text);
    // A start outside the text, a negative one too, gives the empty range at the text's end:
    // reading then yields nothing, and SetText deletes nothing and inserts there.
    if (m_start < 0 || m_start >= count)
        return {count, count};
    // Counted as unsigned, a range that ends before it starts takes the rest of the text.
    const int last = end < m_start ? count - 1 : std::min(end, count - 1);
    return {m_start, last + 1};
}

// Unlike GetCovered, this leaves the end character out unless it lies in a field, which is taken
// whole. In a text of 10 characters without fields, 2 to 5 gives {2, 5}, the characters 2 to 4.
TextRange COmTextRange::GetClipboardRange(const CRichText& text) const {
    const int count = text.GetCharCount();
    const CTextFieldRef* field = text.GetFields().FindFieldAt(m_end);
    int end = field && field->range.first <= m_end ? field->range.end : m_end;
    // An end that reaches the last character takes it in, as no later position could be named to
    // include it: with 10 characters, 2 to 9 gives {2, 10}.
    if (end >= count - 1)
        end = count;
    return TextRange{m_start, end}.ClampedTo(count);
}

std::string COmTextRange::ReadText(PlainTextOptions options) const {
    const CTextAreaRef ref = MakeRef();
    const CRichText* text = FindText(ref);
    return text ? text->GetChars().GetText(GetCovered(*text), options | PlainTextOption::KeepTabs) : std::string{};
}

// The font is given the end as it was set, not the effective one, so an end inside a field isn't
// widened to the whole field here.
ComPtr<IOmTextFont> COmTextRange::GetFont() const {
    ComPtr<IOmTextFont> font;
    ThrowIfFailed(
        GetOmTextFont(MakeRef(), GetAddress().area, m_start, m_end, GetAddress().note, kOmModelVersion, font.Put()));
    return font;
}

std::string COmTextRange::GetText() const {
    return ReadText(PlainTextOption::ParagraphsAsSpaces);
}

std::string COmTextRange::GetTextLF() const {
    return ReadText(PlainTextOption::ParagraphsAsLineBreaks);
}

// When the change can't be opened, the text stays as it is and the caller hears nothing, whereas
// InsertField and DoPaste throw.
void COmTextRange::SetText(const std::string& text) {
    CTextAreaRef ref = MakeRef();
    CRichText& target = COmTextLinkBase::GetText(ref);
    if (!BeginChange(ref, IDS_UNDO_TEXT))
        return;
    const TextRange covered = GetCovered(target);
    // Read before the deletion, since afterwards another character, or none, stands at this
    // position.
    const FormatIndex format = target.GetFormatAt(covered.first);
    // The deletion takes the fields that it touches whole, and moves the later ones once.
    target.DeleteChars(covered);
    target.InsertText(covered.first, text, format);
    EndChange(ref, &target);
}

ComPtr<IOmApplication> COmTextRange::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmTextFields> COmTextRange::GetTextFields() const {
    ComPtr<IOmTextFields> fields;
    ThrowIfFailed(GetOmTextFields(MakeRef(), GetAddress().area, m_start, m_end, GetAddress().note, kOmModelVersion,
                                  fields.Put()));
    return fields;
}

ComPtr<IOmTextField> COmTextRange::InsertField(std::int32_t position, std::int32_t kind, const VARIANT& parameter) {
    // A note is none of the object's text areas, so no field can go into it.
    if (position < 1 || GetAddress().note)
        ThrowOmError(IDE_OM_FIELD_INSERT_FAILED);
    CTextAreaRef ref = MakeRef();
    CDiagramObject* object = GetOwningObject();
    // Made before the change is opened, so that a kind or parameter that yields no field throws
    // without an undo step having been started.
    std::unique_ptr<CTextField> field =
        CreateTextFieldFromVariant(static_cast<TextFieldKind>(kind), parameter, object ? object->GetChart() : nullptr);
    if (!field)
        ThrowOmError(IDE_OM_FIELD_INSERT_FAILED);
    // The fields of a header or footer belong to its layout's owner, as those of the texts that it is given: one made
    // for no owner would show otherwise until the texts are next copied, by an undo of the page setup for one. They
    // are the page's own, standard fields: one of an object's kind (an expression, a data value) has nothing there to
    // stand for, and would be taken for a standard one.
    if (const auto* band = std::get_if<CTextAreaRef::BandTexts>(&ref.GetOwner())) {
        if (!dynamic_cast<const CStdTextField*>(field.get()))
            ThrowOmError(IDE_OM_FIELD_INSERT_FAILED);
        // The field made from the caller's values serves only to check them and to supply kind and
        // parameter; the one made for the layout takes its place.
        field = CreatePageField(band->texts->GetLayout(), field->GetKind(), field->GetParameter());
    }
    CRichText& text = COmTextLinkBase::GetText(ref);
    if (!BeginChange(ref, IDS_UNDO_TEXT))
        ThrowOmError(IDE_OM_FIELD_INSERT_FAILED);
    // Position 1 is the range's start: a start of 4 and position 3 give 6. The sum is taken in 64
    // bits because a large position would overflow 32, and is cut to the character count, which
    // stands for the text's end.
    const int at = static_cast<int>(std::min<std::int64_t>(std::int64_t{m_start} + position - 1, text.GetCharCount()));
    // InsertField takes no position of its own, so the caret has to be set first, with no
    // selection left.
    text.ClearSelection();
    text.MoveCaret(at);
    // Taken before the insertion: the count then is the index that a field added at the end of the
    // list receives, and the wrapper below is made for that index.
    const int index = text.GetFields().GetCount();
    const bool inserted = text.InsertField(std::move(field)) != nullptr;
    // The change is closed before the result is looked at, so a failed insertion doesn't leave it
    // open when the error is thrown.
    EndChange(ref, &text);
    if (!inserted)
        ThrowOmError(IDE_OM_FIELD_INSERT_FAILED);
    ComPtr<IOmTextField> made;
    ThrowIfFailed(GetOmTextField(MakeRef(), GetAddress().area, index, GetAddress().note, kOmModelVersion, made.Put()));
    return made;
}

ComPtr<IOmObject> COmTextRange::GetParent() const {
    return GetOwnerWrapper();
}

void COmTextRange::DoCopy() {
    const CTextAreaRef ref = MakeRef();
    CRichText& text = COmTextLinkBase::GetText(ref);
    // An empty text leaves the clipboard's present content alone.
    if (text.IsEmpty())
        return;
    // The text copies its selection, so the range is selected for the moment and the earlier
    // selection put back. Nothing in the text changes, hence no undo step.
    const TextRange saved = text.GetSelection();
    const TextRange copied = GetClipboardRange(text);
    text.SetSelection(copied.first, copied.end);
    text.PutOnClipboard();
    text.SetSelection(saved.first, saved.end);
}

void COmTextRange::DoPaste() {
    CTextAreaRef ref = MakeRef();
    CRichText& text = COmTextLinkBase::GetText(ref);
    if (!BeginChange(ref, IDS_UNDO_PASTE))
        ThrowOmError(IDE_OM_TEXT_INSERT_FAILED);
    // Not the range that DoCopy takes: the end is left out even at the text's last character, and
    // isn't moved for a field. With 10 characters, 2 to 9 replaces 2 to 8, where a copy takes 2 to
    // 9.
    const TextRange replaced = TextRange{m_start, m_end}.ClampedTo(text.GetCharCount());
    text.SetSelection(replaced.first, replaced.end);
    ComPtr<IDataObject> data;
    const bool pasted = SUCCEEDED(::OleGetClipboard(data.Put())) && data && text.Paste(*data);
    // Runs for a failed paste as well, so that the change is closed before the error is thrown.
    EndChange(ref, &text);
    if (!pasted)
        ThrowOmError(IDE_OM_TEXT_INSERT_FAILED);
}

void COmTextRange::DoCut() {
    CTextAreaRef ref = MakeRef();
    CRichText& text = COmTextLinkBase::GetText(ref);
    // Checked before the change is opened, so cutting from an empty text adds no undo step.
    if (text.IsEmpty())
        return;
    if (!BeginChange(ref, IDS_UNDO_CUT))
        return;
    const TextRange cut = GetClipboardRange(text);
    text.SetSelection(cut.first, cut.end);
    text.Cut();
    // The characters that the range stood for are gone, and so is the range.
    m_links.Unlink(GetOwnerObject());
    EndChange(ref, &text);
}

// With a count of 10, 3 and 6 give {2, 5}, and 3 and 0 give {2, 9}. Equal numbers are accepted, as
// is an end of 11, which gives a last of 10. An empty text has no valid start, so the result is
// null whatever the numbers.
std::optional<TextBounds> TextRangeBounds(int count, std::int32_t start, std::int32_t end) {
    if (end == 0)
        end = count;
    if (start < 1 || start > count || end < 1 || end > count + 1 || start > end)
        return std::nullopt;
    return TextBounds{start - 1, end - 1};
}

HRESULT GetOmTextRange(const CTextAreaRef& owner, int area, int start, int end, bool note, int version,
                       IOmTextRange** result) {
    // The positions are stored unchecked; the methods fit them to the text as it is when they are
    // called.
    return MakeOmText<COmTextRange>(owner, {.area = area, .note = note}, version, result,
                                    [&](COmTextRange& made) { made.SetPositions(start, end); });
}

// COmTextFont

TextRange COmTextFont::GetReached(const CRichText& text) const {
    // The included end becomes a half-open one: 2 to 4 gives {2, 5}. A font wholly past the text's
    // end reaches nothing.
    return TextRange{m_start, m_end + 1}.ClampedTo(text.GetCharCount());
}

bool COmTextFont::ReachesNoCharacter() const {
    const CTextAreaRef ref = MakeRef();
    const CRichText* text = FindText(ref);
    return !text || GetReached(*text).IsEmpty();
}

// Compares whole formats, not single properties: characters that differ in colour alone also make
// the bold, name and size getters answer as mixed.
std::optional<FormatIndex> COmTextFont::ReadFormat(const CRichText& text) const {
    const FormatIndex first = text.GetFormatAt(m_start);
    for (const CRTChar& c : text.GetChars().GetRange(GetReached(text))) {
        if (c.format != first)
            return std::nullopt;
    }
    // Also the answer when no character is reached, as in an empty text: the loop then finds no
    // difference, and the getters still report a format.
    return text.GetFormatAt(m_end);
}

// A set effect reads as 1, not as the -1 of VARIANT_TRUE.
std::int32_t COmTextFont::ReadEffect(FontEffect effect) const {
    const CTextAreaRef ref = MakeRef();
    const CRichText& text = GetText(ref);
    const std::optional<FormatIndex> format = ReadFormat(text);
    if (!format)
        return kOmMixedValue;
    return text.GetFormatFontDesc(*format).style.Has(effect) ? 1 : 0;
}

// Shared by the setters of effects, colour, name and size. `change` gets copies of a character's
// font and colour, alters one of them, and MakeFormat turns the pair into the format to store.
template <class Change>
void COmTextFont::ApplyToRuns(Change&& change) {
    CTextAreaRef ref = MakeRef();
    CRichText& text = GetText(ref);
    if (!BeginChange(ref, IDS_UNDO_FONT))
        return;
    // One snapshot of the whole text records every run; each run keeps what the change leaves alone.
    text.ChangeFormats(GetReached(text), [&](const CRTChar& c) {
        CFontDesc font = text.GetFormatFontDesc(c.format);
        COLORREF color = text.GetFormats().GetAt(c.format).color;
        change(font, color);
        return text.MakeFormat(font, color);
    });
    // Must come before the fitting below, which needs the layout that the new fonts give.
    text.Reformat();
    // A text block that grows with its text is resized here, before the commit, so that the new
    // size belongs to the same change. A note has no part in the object's size, and some texts
    // have no object at all.
    CDiagramObject* object = ref.GetObject();
    if (object && !GetAddress().note && object->IsKindOf(ObjectType::TextBlock) &&
        object->GetTextSizing() == TextSizing::GrowToFit)
        FitObjectToText(*object, FitMode::Auto, true);
    ref.CommitChange();
}

// Whatever isn't 0 switches the effect on, so both 1 and -1 do. Writing back the mixed value read
// from a range therefore sets the effect on all of its characters.
void COmTextFont::WriteEffect(FontEffect effect, std::int32_t on) {
    ApplyToRuns([&](CFontDesc& font, COLORREF&) { font.style.Set(effect, on != 0); });
}

std::int32_t COmTextFont::GetBold() const {
    return ReadEffect(FontEffect::Bold);
}

void COmTextFont::SetBold(std::int32_t bold) {
    WriteEffect(FontEffect::Bold, bold);
}

std::int32_t COmTextFont::GetColor() const {
    const CTextAreaRef ref = MakeRef();
    const CRichText& text = GetText(ref);
    const std::optional<FormatIndex> format = ReadFormat(text);
    return format ? static_cast<std::int32_t>(text.GetFormats().GetAt(*format).color) : kOmMixedValue;
}

// The number is taken as a COLORREF, with red in the lowest byte: 255 is pure red.
void COmTextFont::SetColor(std::int32_t color) {
    ApplyToRuns([&](CFontDesc&, COLORREF& runColor) { runColor = static_cast<COLORREF>(color); });
}

std::int32_t COmTextFont::GetItalic() const {
    return ReadEffect(FontEffect::Italic);
}

void COmTextFont::SetItalic(std::int32_t italic) {
    WriteEffect(FontEffect::Italic, italic);
}

std::string COmTextFont::GetName() const {
    const CTextAreaRef ref = MakeRef();
    const CRichText& text = GetText(ref);
    const std::optional<FormatIndex> format = ReadFormat(text);
    return format ? text.GetFormatFontDesc(*format).face : std::string{};
}

void COmTextFont::SetName(const std::string& name) {
    ApplyToRuns([&](CFontDesc& font, COLORREF&) { font.face = name; });
}

double COmTextFont::GetSize() const {
    const CTextAreaRef ref = MakeRef();
    const CRichText& text = GetText(ref);
    const std::optional<FormatIndex> format = ReadFormat(text);
    // The division is between whole numbers and drops the fraction: a stored 1050 reads as 10, so
    // writing back a size just read can change it.
    return format ? static_cast<double>(text.GetFormatFontDesc(*format).size / 100) : kOmMixedValue;
}

// Sizes are kept in hundredths and cut, not rounded: 10.559 is stored as 1055, and 0.009 comes to
// 0 and is refused. The negated comparison refuses NaN as well, for which a plain `< 1.0` would be
// false.
void COmTextFont::SetSize(double points) {
    const double hundredths = std::trunc(points * 100.0);
    // A size of nothing would match any size of the face.
    if (!(hundredths >= 1.0))
        ThrowOmError(IDE_OM_NOT_POSITIVE);
    // Must precede the cast below, which is undefined for a value that doesn't fit, infinity
    // included.
    if (hundredths > std::numeric_limits<std::int32_t>::max())
        ThrowOmError(IDE_OM_BAD_VALUE);
    ApplyToRuns([&](CFontDesc& font, COLORREF&) { font.size = static_cast<std::int32_t>(hundredths); });
}

std::int32_t COmTextFont::GetStrikethrough() const {
    return ReadEffect(FontEffect::StrikeOut);
}

void COmTextFont::SetStrikethrough(std::int32_t strikethrough) {
    WriteEffect(FontEffect::StrikeOut, strikethrough);
}

std::int32_t COmTextFont::GetUnderline() const {
    return ReadEffect(FontEffect::Underline);
}

void COmTextFont::SetUnderline(std::int32_t underline) {
    WriteEffect(FontEffect::Underline, underline);
}

ComPtr<IOmApplication> COmTextFont::GetApplication() const {
    return GetOmApplicationInterface();
}

// The parent is the Application, not the range or object that the font was taken from.
ComPtr<IOmApplication> COmTextFont::GetParent() const {
    return GetOmApplicationInterface();
}

// A flag of the text itself, so the font's positions play no part in reading or setting it.
bool COmTextFont::GetOpaque() const {
    const CTextAreaRef ref = MakeRef();
    return GetText(ref).GetFlags().Has(TextFlag::Opaque);
}

void COmTextFont::SetOpaque(bool opaque) {
    CTextAreaRef ref = MakeRef();
    CRichText& text = GetText(ref);
    if (!BeginChange(ref, IDS_UNDO_FONT))
        return;
    // The flags are read, altered in one place and written back, which keeps the text's other
    // flags.
    TextFlags flags = text.GetFlags();
    flags.Set(TextFlag::Opaque, opaque);
    text.SetFlags(flags);
    ref.CommitChange();
}

HRESULT GetOmTextFont(const CTextAreaRef& owner, int area, int start, int end, bool note, int version,
                      IOmTextFont** result) {
    // `end` is passed on as the included last position; GetReached adds the one.
    return MakeOmText<COmTextFont>(owner, {.area = area, .note = note}, version, result,
                                   [&](COmTextFont& made) { made.SetPositions(start, end); });
}

}  // namespace ledgrove
