// The field template objects of the dual model.
#include "automation/objectmodel/om_field_template.h"

#include <array>

#include "automation/com/enumerator.h"
#include "automation/fields/script_fields.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_variants.h"
#include "core/data/fields/accumulation.h"
#include "core/data/fields/field_access.h"
#include "core/data/fields/field_templates.h"
#include "core/data/fields/field_value_list.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

// Presents a document's field templates to scripts and translates the model's plain type, format
// and method numbers to and from the internal families, type codes and enum values. A template's
// wrapper holds just the field's id and looks the template up through FindField on each call, so a
// field deleted elsewhere is noticed. Readers then answer defaults and setters throw, except
// SetHidden, which does nothing. Changes to an existing template go through CFieldAccess; adding
// and deleting edit the table directly and must call AfterFieldTemplatesChanged themselves.
constexpr std::array kTemplateFamilies{FieldFamily::Text,     FieldFamily::Duration, FieldFamily::Date,
                                       FieldFamily::Currency, FieldFamily::Percent,  FieldFamily::Number};

/// The first format number of each family, and its first type code.
struct FormatRun {
    std::int32_t first;
    FieldType code;
    std::int32_t count;
};
// Each run starts where the one before ends (0+1=1, 1+17=18, 18+5=23, 23+4=27, 27+2=29), so the
// numbers 0 to 34 are covered without gaps. The type codes of a run must be consecutive in
// FieldType, because both conversions add an offset to the first code.
constexpr std::array kFormatRuns{
    FormatRun{0, FieldType::Text, 1},          FormatRun{1, FieldType::WeeksShort, 17},
    FormatRun{18, FieldType::DateShort, 5},    FormatRun{23, FieldType::Currency, 4},
    FormatRun{27, FieldType::PercentWhole, 2}, FormatRun{29, FieldType::NumberWhole, 6},
};
// The first number format, matching the type number 5 that a missing field answers.
constexpr std::int32_t kDefaultFormatNumber = 29;
// The highest method number that scripts see; the stored enum value is one higher.
constexpr std::int32_t kLastMethodNumber = 8;

std::optional<FieldType> TypeOfFormatNumber(std::int32_t format) {
    // Format 20 falls into the run that starts at 18 and gives the code two after DateShort.
    // Numbers below 0 or above 34 match no run.
    for (const FormatRun& run : kFormatRuns)
        if (format >= run.first && format < run.first + run.count)
            return static_cast<FieldType>(static_cast<std::int32_t>(run.code) + format - run.first);
    return std::nullopt;
}

std::int32_t FormatNumberOfType(FieldType type) {
    const auto code = static_cast<std::int32_t>(type);
    // The reverse of TypeOfFormatNumber: the code two after DateShort gives 18 + 2 = 20. A code
    // outside the runs answers the default.
    for (const FormatRun& run : kFormatRuns) {
        const auto first = static_cast<std::int32_t>(run.code);
        if (code >= first && code < first + run.count)
            return run.first + code - first;
    }
    return kDefaultFormatNumber;
}

}  // namespace

std::int32_t FieldTypeNumberOf(FieldFamily family) {
    // The position in kTemplateFamilies is the type number itself, so reordering that array would
    // change the numbers that scripts use.
    for (std::size_t number = 0; number < kTemplateFamilies.size(); ++number)
        if (kTemplateFamilies[number] == family)
            return static_cast<std::int32_t>(number);
    return 5;
}

FieldFamily FamilyOfFieldTypeNumber(std::int32_t number) {
    return number >= 0 && number < static_cast<std::int32_t>(kTemplateFamilies.size()) ? kTemplateFamilies[number]
                                                                                       : FieldFamily::None;
}

// COmFieldTemplates

void COmFieldTemplates::Add(const std::string& name, std::int32_t type) {
    CGrovDoc& document = Native();
    FieldTemplateTable& table = document.GetFieldTemplates();
    // Just a text field is checked here, against the fields of every family; for the other types
    // AddFieldTemplate decides about the name.
    const bool textTaken = type == 0 && FindFieldTemplateByName(table, name) != nullptr;
    if (!textTaken) {
        const FieldFamily family = FamilyOfFieldTypeNumber(type);
        // A type outside 0-5 has no family and falls back to Number, so type 7 makes the same
        // field as type 5.
        FieldTemplate field{.name = std::string{Truncate(name, kMaxFieldNameLength)},
                            .type = GetFirstType(family == FieldFamily::None ? FieldFamily::Number : family),
                            .method = AccumulationMethod::Sum,
                            .id = kNoFieldId,
                            .hidden = false};
        if (AddFieldTemplate(table, std::move(field)) == kNoFieldId)
            ThrowOmError(E_FAIL);
    }
    // Runs also when the name was taken and nothing was added.
    AfterFieldTemplatesChanged(document, false);
}

std::int32_t COmFieldTemplates::GetCount() const {
    return CFieldAccess{Native()}.GetTemplateCount();
}

ComPtr<IOmFieldTemplate> COmFieldTemplates::GetItem(const VARIANT& index) const {
    const CFieldAccess access{Native()};
    const FieldTemplate* field = nullptr;
    std::string name;
    std::int32_t position = 0;
    // Text is tried first and is final: a string is looked up as a name, and a name that is not
    // found is not tried as a position.
    if (VariantToCString(index, name))
        field = access.FindTemplateByName(name);
    else if (VariantToLong(index, position) && position >= 1)
        field = access.GetTemplateInfo(position - 1);
    if (!field)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    ComPtr<IOmFieldTemplate> wrapper;
    ThrowIfFailed(GetOmFieldTemplate(&Native(), field->id, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

ComPtr<IUnknown> COmFieldTemplates::GetNewEnum() const {
    return MakeObjectEnumerator(Native().GetFieldTemplates().templates, [&](const FieldTemplate& field) {
        ComPtr<IOmFieldTemplate> wrapper;
        ThrowIfFailed(GetOmFieldTemplate(&Native(), field.id, kOmModelVersion, wrapper.Put()));
        return wrapper;
    });
}

ComPtr<IOmApplication> COmFieldTemplates::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDocument> COmFieldTemplates::GetParent() const {
    ComPtr<IOmDocument> document;
    ThrowIfFailed(GetOmDocument(&Native(), kOmModelVersion, document.Put()));
    return document;
}

// COmFieldTemplate

const FieldTemplate* COmFieldTemplate::FindField() const {
    // The result is meant for use within one call, since the table can change between calls. A
    // wrapper whose field was deleted through it skips the search.
    return m_id == kNoFieldId ? nullptr : FindFieldTemplate(Native().GetFieldTemplates(), m_id);
}

void COmFieldTemplate::DoDelete() {
    CGrovDoc& document = Native();
    FieldTemplateTable& table = document.GetFieldTemplates();
    const std::optional<std::size_t> index = m_id == kNoFieldId ? std::nullopt : FindFieldTemplateIndex(table, m_id);
    // A second delete, or one of a field that is already gone, ends here without an error or a
    // refresh.
    if (!index || !RemoveFieldTemplateAt(table, *index))
        return;
    // Cleared before the refresh, so that the wrapper already stands for no field while the
    // document is brought up to date.
    m_id = kNoFieldId;
    AfterFieldTemplatesChanged(document, true);
}

double COmFieldTemplate::GetAccumulation() const {
    CChart* chart = FindField() ? Native().GetCurrentChart() : nullptr;
    if (!chart)
        return 0.0;
    // The accumulator must see every object before Compute, and the result is taken after it. It
    // covers more than this field, so the field's own value is then picked out by id.
    FieldAccumulator accumulator{*chart, true};
    for (const CDiagramObject& object : CObjectIterator{*chart, IteratorKind::AllLayers})
        accumulator.AddObject(object);
    accumulator.Compute();
    const FieldValueList result = accumulator.TakeResult();
    const FieldValue* value = FindFieldValue(&result, m_id);
    return value ? value->baseValue : 0.0;
}

std::int32_t COmFieldTemplate::GetAccumulationMethod() const {
    const FieldTemplate* field = FindField();
    const auto word = field ? static_cast<std::int32_t>(field->method) : 0;
    // Stored values are one above the model's numbers: 3 reads as 2 and 9 as 8. Both 0 and 1 read
    // as 0, as does anything above 9.
    return word >= 2 && word <= kLastMethodNumber + 1 ? word - 1 : 0;
}

void COmFieldTemplate::SetAccumulationMethod(std::int32_t method) {
    // Checked before the field is looked up, so a bad number gives this error even when the field
    // is gone.
    if (method < 0 || method > kLastMethodNumber)
        ThrowOmError(IDE_OM_BAD_FIELD_SETTING);
    // A field that is gone answers as an object whose owner is gone.
    if (!FindField())
        ThrowOmResultOnly(E_UNEXPECTED);
    // Method 0 is stored as 1 and method 8 as 9, the reverse of the reading above.
    CFieldAccess{Native()}.SetTemplateMethod(m_id, static_cast<AccumulationMethod>(method + 1));
}

std::int32_t COmFieldTemplate::GetFormat() const {
    const FieldTemplate* field = FindField();
    return field ? FormatNumberOfType(field->type) : kDefaultFormatNumber;
}

void COmFieldTemplate::SetFormat(std::int32_t format) {
    const std::optional<FieldType> type = TypeOfFormatNumber(format);
    // The tests run left to right, so the type is read only when the number was valid. All three
    // refusals share one error.
    if (!type || !FindField() || !CFieldAccess{Native()}.SetTemplateFormat(m_id, *type))
        ThrowOmError(IDE_OM_FIELD_FORMAT_REFUSED);
}

bool COmFieldTemplate::GetHidden() const {
    const FieldTemplate* field = FindField();
    return field && field->hidden;
}

void COmFieldTemplate::SetHidden(bool hidden) {
    if (FindField())
        CFieldAccess{Native()}.SetTemplateHidden(m_id, hidden);
}

std::string COmFieldTemplate::GetName() const {
    const FieldTemplate* field = FindField();
    return field ? field->name : std::string{};
}

void COmFieldTemplate::SetName(const std::string& name) {
    if (name.empty())
        ThrowOmError(IDE_OM_NO_OBJECT_FROM_HANDLER);
    // The given name is cut before it is compared, because Add stores cut names; the same overlong
    // name given again thus counts as unchanged.
    const FieldTemplate* field = FindField();
    // Giving the name that the field has already is no change, and no clash with itself.
    if (!field ||
        (field->name != Truncate(name, kMaxFieldNameLength) && !CFieldAccess{Native()}.RenameTemplate(m_id, name)))
        ThrowOmError(IDE_OM_FIELD_NAME_REFUSED);
}

std::int32_t COmFieldTemplate::GetType() const {
    const FieldTemplate* field = FindField();
    // A missing field goes in as no family and comes out as 5.
    return FieldTypeNumberOf(field ? field->GetFamily() : FieldFamily::None);
}

void COmFieldTemplate::SetType(std::int32_t type) {
    const FieldFamily family = FamilyOfFieldTypeNumber(type);
    if (family == FieldFamily::None || !FindField() || !CFieldAccess{Native()}.SetTemplateType(m_id, family))
        ThrowOmError(IDE_OM_BAD_FIELD_TYPE);
}

ComPtr<IOmApplication> COmFieldTemplate::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmFieldTemplates> COmFieldTemplate::GetParent() const {
    ComPtr<IOmFieldTemplates> templates;
    ThrowIfFailed(GetOmFieldTemplates(&Native(), kOmModelVersion, templates.Put()));
    return templates;
}

HRESULT GetOmFieldTemplate(CGrovDoc* document, FieldId id, int version, IOmFieldTemplate** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    // The id is set by the callback once the wrapper exists, and whether the document has such a
    // field is not checked.
    return MakeOm<COmFieldTemplate>(result, {document, document ? &document->GetWrapperCache() : nullptr}, {},
                                    [&](COmFieldTemplate& wrapper) { wrapper.m_id = id; });
}

HRESULT GetOmFieldTemplates(CGrovDoc* document, int version, IOmFieldTemplates** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    // Unlike a single template's wrapper, the collection is taken from the document's cache, so
    // repeated requests share one object.
    return GetCachedOm<COmFieldTemplates>(result, {document, document ? &document->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
