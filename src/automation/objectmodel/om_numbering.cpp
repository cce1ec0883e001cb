// The numbering scheme of a shape-number field.
#include "automation/objectmodel/om_numbering.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "core/model/labels/label_undo.h"
#include "core/model/labels/shape_label.h"
#include "core/model/numbering/numbering_scheme.h"
#include "core/model/numbering/shape_number.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/model/rich_text.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

// Bounds the widths in both directions: StyleNumber accepts widths 1 to 9, and SetLevelStyle
// accepts styles up to 10, which stands for width 9.
constexpr int kWidestDigits = 9;

/// The field at an index of a text, when it is a shape-number field.
NumberingScheme* NumberFieldOf(CRichText* text, int field) {
    // The index was stored when the wrapper was made, and the text may have lost fields since, so
    // it is checked against the present count each time.
    if (!text || field < 0 || field >= text->GetFields().GetCount())
        return nullptr;
    return dynamic_cast<NumberingScheme*>(text->GetFields()[field].field.get());
}

/// The style of a level as the interface numbers it; none for a character that is no level.
std::optional<std::int32_t> StyleNumber(LevelStyle style, int width) {
    // Styles 1 and 2 are taken by the letters, so digits skip over them: width 1 gives 0, width 2
    // gives 3 and width 9 gives 10. SetLevelStyle does the reverse.
    switch (style) {
    case LevelStyle::Digits:
        if (width >= 1 && width <= kWidestDigits)
            return width == 1 ? 0 : width + 1;
        return std::nullopt;
    case LevelStyle::UpperCase:
        return 1;
    case LevelStyle::LowerCase:
        return 2;
    case LevelStyle::None:
        break;
    }
    return std::nullopt;
}

}  // namespace

ComPtr<IOmApplication> COmNumbering::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmApplication> COmNumbering::GetParent() const {
    return GetOmApplicationInterface();
}

CShapeLabel* COmNumbering::GetLabel() const {
    // The cast holds only for a label owner. Null tells the callers to look for the field in a
    // text by its index instead.
    return GetAddress().owner == OmTextOwner::Label ? static_cast<CShapeLabel*>(GetOwnerObject()) : nullptr;
}

// Answers by value, so callers can alter or keep the scheme without touching the field. A missing
// field and one of another kind both end as null here and raise the same error.
CShapeNumber COmNumbering::Scheme() const {
    const NumberingScheme* field = nullptr;
    if (const CShapeLabel* label = GetLabel())
        field = dynamic_cast<const NumberingScheme*>(label->GetField());
    else
        field = NumberFieldOf(FindText(MakeRef()), m_field);
    if (!field)
        ThrowOmError(E_UNEXPECTED);
    return field->GetNumberFormat();
}

template <class Change>
void COmNumbering::ChangeScheme(Change&& change) {
    // The change runs on the copy before any undoable change is begun, so a callback that throws,
    // as those of SetLevels and SetSeparator can, leaves the field and the undo history as they
    // were.
    CShapeNumber scheme = Scheme();
    change(scheme);
    CTextAreaRef ref = MakeRef();
    if (CShapeLabel* label = GetLabel()) {
        if (!ref.BeginChange(IDS_UNDO_INSERT_FIELD))
            return;
        // Recorded before the field is altered, because the label's field is changed in place
        // rather than replaced as a text's field is below.
        RecordLabelChange(*label);
        // The label's text is made again from its field as the change ends.
        if (auto* field = dynamic_cast<NumberingScheme*>(label->GetField()))
            field->SetNumberFormat(scheme);
        ref.CommitChange();
        return;
    }
    if (!BeginChange(ref, IDS_UNDO_INSERT_FIELD))
        return;
    CRichText* text = FindText(ref);
    if (const NumberingScheme* field = NumberFieldOf(text, m_field)) {
        // A field of its own: the one before stays with the undo history that shares it.
        auto changed = std::make_shared<NumberingScheme>(*field);
        changed->SetNumberFormat(scheme);
        text->GetFields()[m_field].field = std::move(changed);
        // The text shows the new scheme at once.
        text->RefreshField(m_field);
    }
    // Reached even when the field was not found, so that a change once begun is also ended.
    EndChange(ref, nullptr);
}

std::int16_t COmNumbering::GetLevels() const {
    return static_cast<std::int16_t>(Scheme().GetLevelCount());
}

void COmNumbering::SetLevels(std::int16_t count) {
    if (count < 0)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    // With five levels and the fifth counting, the stored index is 4; a count of 3 lowers it to 2,
    // and GetCountingLevel then answers 3.
    ChangeScheme([&](CShapeNumber& scheme) {
        scheme.SetLevelCount(count);
        // The scheme's text has room for no more.
        if (scheme.GetLevelCount() != count)
            ThrowOmError(IDE_OM_BAD_VALUE);
        // A chosen counting level stays among the levels; with none chosen the last level counts, however many.
        if (count > 0 && scheme.GetDisplayStyle() >= count)
            scheme.SetDisplayStyle(count - 1);
    });
}

std::int32_t COmNumbering::GetLevelStyle(std::int16_t level) const {
    const CShapeNumber scheme = Scheme();
    // Callers count levels from 1 and the scheme from 0, hence the level - 1 in the calls below.
    // An empty scheme refuses every level.
    if (level < 1 || level > scheme.GetLevelCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    const std::optional<std::int32_t> style =
        StyleNumber(scheme.GetLevelStyle(level - 1), scheme.GetLevelWidth(level - 1));
    if (!style)
        ThrowOmError(E_UNEXPECTED);
    return *style;
}

void COmNumbering::SetLevelStyle(std::int16_t level, std::int32_t style) {
    const CShapeNumber scheme = Scheme();
    if (level < 1 || level > scheme.GetLevelCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    if (style < 0 || style > kWidestDigits + 1)
        ThrowOmError(IDE_OM_BAD_VALUE);
    // After the range check, only 0 and 3 to 10 are left for digits.
    const LevelStyle kind = style == 1   ? LevelStyle::UpperCase
                            : style == 2 ? LevelStyle::LowerCase
                                         : LevelStyle::Digits;
    // Style 3 is two places and style 10 is nine; digits of style 0 and both kinds of letters have
    // width 1.
    const int width = style >= 3 ? style - 1 : 1;
    ChangeScheme([&](CShapeNumber& changed) { changed.SetLevelChar(level - 1, kind, width); });
}

std::int16_t COmNumbering::GetCountingLevel() const {
    const CShapeNumber scheme = Scheme();
    // 0 means that there are no levels; otherwise the stored index is moved up to count from 1.
    return static_cast<std::int16_t>(scheme.GetLevelCount() == 0 ? 0 : scheme.GetDisplayStyle() + 1);
}

void COmNumbering::SetCountingLevel(std::int16_t level) {
    if (level < 1 || level > Scheme().GetLevelCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    ChangeScheme([&](CShapeNumber& scheme) { scheme.SetDisplayStyle(level - 1); });
}

std::string COmNumbering::GetSeparator(std::int16_t index) const {
    const CShapeNumber scheme = Scheme();
    // The level count itself is a valid index, since the texts stand around the levels: three
    // levels have texts 0 to 3.
    if (index < 0 || index > scheme.GetLevelCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return scheme.GetSegment(index);
}

void COmNumbering::SetSeparator(std::int16_t index, const std::string& text) {
    if (index < 0 || index > Scheme().GetLevelCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    ChangeScheme([&](CShapeNumber& scheme) {
        scheme.SetSegment(index, text);
        // A text for which the scheme has no room is refused as it stands.
        if (scheme.GetSegment(index) != text)
            ThrowOmError(IDE_OM_BAD_VALUE);
    });
}

std::string COmNumbering::GetPrefix() const {
    return GetSeparator(0);
}

void COmNumbering::SetPrefix(const std::string& text) {
    SetSeparator(0, text);
}

std::string COmNumbering::GetSuffix() const {
    // The suffix is the text after the last level, so its index moves with the level count. With
    // no levels that index is 0, and prefix and suffix are the same text.
    return GetSeparator(GetLevels());
}

void COmNumbering::SetSuffix(const std::string& text) {
    SetSeparator(GetLevels(), text);
}

HRESULT GetOmNumbering(const CTextAreaRef& owner, int area, int field, bool note, int version, IOmNumbering** result) {
    // The field index is stored unchecked; a wrong one shows up as E_UNEXPECTED when a method
    // first reads the scheme.
    return MakeOmText<COmNumbering>(owner, {.area = area, .note = note}, version, result,
                                    [&](COmNumbering& numbering) { numbering.SetField(field); });
}

}  // namespace ledgrove
