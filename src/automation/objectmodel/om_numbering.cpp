// The numbering scheme of a shape-number field.
#include "automation/objectmodel/om_numbering.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "core/model/numbering/numbering_scheme.h"
#include "core/model/numbering/shape_number.h"
#include "core/model/objects/diagram_object.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/model/rich_text.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

constexpr int kWidestDigits = 9;

/// The text that holds the field.
CRichText* TextOf(const CTextAreaRef& owner, int area, bool note) {
    return note ? owner.GetNoteText() : owner.GetTextArea(area);
}

/// The field's place in its text, when it is a shape-number field.
CTextFieldRef* FieldOf(CRichText* text, int field) {
    if (!text || field < 0 || field >= text->GetFields().GetCount())
        return nullptr;
    CTextFieldRef& ref = text->GetFields()[field];
    return dynamic_cast<NumberingScheme*>(ref.field.get()) ? &ref : nullptr;
}

/// The style of a level as the interface numbers it; none for a character that is no level.
std::optional<std::int32_t> StyleNumber(LevelStyle style, int width) {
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

CShapeNumber COmNumbering::Scheme() const {
    const CTextAreaRef owner{Native()};
    const CTextFieldRef* field = FieldOf(TextOf(owner, m_area, m_note), m_field);
    if (!field)
        ThrowOmError(E_UNEXPECTED);
    return static_cast<const NumberingScheme&>(*field->field).GetNumberFormat();
}

template <class Change>
void COmNumbering::ChangeScheme(Change&& change) {
    CShapeNumber scheme = Scheme();
    change(scheme);
    CTextAreaRef owner{Native()};
    if (!owner.BeginChange(IDS_UNDO_INSERT_FIELD))
        return;
    if (m_note)
        owner.RecordAreaUndo();
    else
        owner.RecordTextUndo(m_area);
    CRichText* text = TextOf(owner, m_area, m_note);
    if (CTextFieldRef* field = FieldOf(text, m_field)) {
        // A field of its own: the one before stays with the undo history that shares it.
        auto changed = std::make_shared<NumberingScheme>(static_cast<const NumberingScheme&>(*field->field));
        changed->SetNumberFormat(scheme);
        field->field = std::move(changed);
        text->RefreshField(m_field);
    }
    owner.CommitChange();
}

std::int16_t COmNumbering::GetLevels() const {
    return static_cast<std::int16_t>(Scheme().GetLevelCount());
}

void COmNumbering::SetLevels(std::int16_t count) {
    if (count < 0)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    ChangeScheme([&](CShapeNumber& scheme) {
        const int before = scheme.GetLevelCount();
        scheme.SetLevelCount(count);
        // A chosen counting level stays among the levels; with none chosen the last level counts, however many.
        CShapeNumber lastCounts = scheme;
        lastCounts.SetDisplayStyle(std::nullopt);
        if (count < before && count > 0 && !(scheme == lastCounts) && scheme.GetDisplayStyle() >= count)
            scheme.SetDisplayStyle(count - 1);
    });
}

std::int32_t COmNumbering::GetLevelStyle(std::int16_t level) const {
    const CShapeNumber scheme = Scheme();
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
    const LevelStyle kind = style == 1   ? LevelStyle::UpperCase
                            : style == 2 ? LevelStyle::LowerCase
                                         : LevelStyle::Digits;
    const int width = style >= 3 ? style - 1 : 1;
    ChangeScheme([&](CShapeNumber& changed) { changed.SetLevelChar(level - 1, kind, width); });
}

std::int16_t COmNumbering::GetCountingLevel() const {
    const CShapeNumber scheme = Scheme();
    return static_cast<std::int16_t>(scheme.GetLevelCount() == 0 ? 0 : scheme.GetDisplayStyle() + 1);
}

void COmNumbering::SetCountingLevel(std::int16_t level) {
    if (level < 1 || level > Scheme().GetLevelCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    ChangeScheme([&](CShapeNumber& scheme) { scheme.SetDisplayStyle(level - 1); });
}

std::string COmNumbering::GetSeparator(std::int16_t index) const {
    const CShapeNumber scheme = Scheme();
    if (index < 0 || index > scheme.GetLevelCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return scheme.GetSegment(index);
}

void COmNumbering::SetSeparator(std::int16_t index, const std::string& text) {
    if (index < 0 || index > Scheme().GetLevelCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    ChangeScheme([&](CShapeNumber& scheme) { scheme.SetSegment(index, text); });
}

std::string COmNumbering::GetPrefix() const {
    return GetSeparator(0);
}

void COmNumbering::SetPrefix(const std::string& text) {
    SetSeparator(0, text);
}

std::string COmNumbering::GetSuffix() const {
    return GetSeparator(GetLevels());
}

void COmNumbering::SetSuffix(const std::string& text) {
    SetSeparator(GetLevels(), text);
}

HRESULT GetOmNumbering(CDiagramObject* object, int area, int field, bool note, int version, IOmNumbering** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    return MakeOm<COmNumbering>(result, {object, object ? &object->GetWrapperCache() : nullptr}, {},
                                [&](COmNumbering& numbering) { numbering.SetPlace(area, field, note); });
}

}  // namespace ledgrove
