// The field template collection and wrapper of the dispatch model.
#include "automation/dispatch/field_templates.h"

#include <algorithm>

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "automation/fields/script_fields.h"
#include "core/data/fields/accumulation.h"
#include "core/data/fields/field_access.h"
#include "core/data/fields/field_passes.h"
#include "core/data/fields/field_templates.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "platform/base/text/strings.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"

namespace ledgrove {
namespace {

/// The text of an accumulation without a result; it is never read here, but the accumulator's results are those
/// that the editor shows.
constexpr unsigned kNoAccumulationText = 2966;
/// Scripts number the methods from 0, the table stores them from 1.
constexpr std::int16_t kLastAutomationMethod = 8;
/// The format that a field without a known code shows, and that a new field gets.
constexpr FieldType kDefaultFormat = FieldType::NumberWhole;

// The two calls must give views of one and the same list, or the iterators could not be compared.
bool IsKnownFormat(FieldType type) {
    return std::ranges::find(GetFieldTypes(), type) != GetFieldTypes().end();
}

// Only 0 asks for text. A nonzero code that is unknown, or that is the enumeration's own number
// for text, becomes the default format, so any number from a script ends in a usable one.
FieldType FormatFromAutomation(std::int32_t value) {
    if (value == 0)
        return FieldType::Text;
    const auto type = static_cast<FieldType>(value);
    return IsKnownFormat(type) && type != FieldType::Text ? type : kDefaultFormat;
}

/// The method that a field keeps under a new format: its own when the field has that format already or has the first
/// format of the new one's family, else the first method of the new family.
AccumulationMethod MethodUnderFormat(const FieldTemplate& field, FieldType format) {
    // The test looks at the field's old format and not at its family: a field with a later format
    // of a family loses its method even when it moves to another format of that family, while one
    // with the family's first format keeps it.
    const bool keeps = field.type == format || field.type == GetFirstType(GetFieldTypeFamily(format));
    return keeps ? field.method : FindFamilyMethods(format).initial;
}

}  // namespace

// Family indexes start at 1 and script numbers at 0: index 1 gives 0 and index 6 gives 5. An index
// below 1 means a family without a number and is reported as 5 too, so 5 can't be turned back into
// that family.
std::int16_t AutomationTypeOfFamily(FieldFamily family) {
    const int index = GetFieldTypeFamilyIndex(GetFirstType(family));
    return static_cast<std::int16_t>(index >= 1 ? index - 1 : 5);
}

// The range is checked before the shift back, so that numbers from scripts, such as -1 or 6, never
// reach the index lookup.
FieldFamily FamilyOfAutomationType(std::int32_t type) {
    return type >= 0 && type <= 5 ? GetFamilyByIndex(type + 1) : FieldFamily::None;
}

std::optional<FieldFamily> FamilyOfTypeArgument(const VARIANT& type, bool alsoShort) {
    // An argument left out arrives as an error value, which would convert to a number.
    if (AutoUnwrapVariant(type).vt == VT_ERROR)
        return std::nullopt;
    // The 32-bit reading goes first; the 16-bit one is tried only when that finds nothing and the
    // caller allows it. A missing 16-bit number becomes -1, which the next test treats like an
    // argument left out.
    std::int32_t number = AutoVariantPeekLong(type);
    if (number == kMissingLong && alsoShort) {
        const std::int16_t shortNumber = AutoVariantPeekShort(type);
        number = shortNumber == kMissingShort ? -1 : shortNumber;
    }
    if (number == kMissingLong || number == -1)
        return std::nullopt;
    // A number outside 0 to 5, such as 9, gives an optional that holds None, not an empty one. The
    // search is then limited to that family instead of being open to any.
    return FamilyOfAutomationType(number);
}

// CAutoFieldTemplate

const DispatchTable& CAutoFieldTemplate::ClassDispatchTable() {
    return dispatch_tables::IAutoFieldTemplate<CAutoFieldTemplate>();
}

// Without a document the id is dropped as well, so GetFieldId never names a field that has no
// table to be looked up in.
CAutoFieldTemplate::CAutoFieldTemplate(CGrovDoc* document, FieldId id) : m_id{document ? id : kNoFieldId} {
    Link(document, document ? &document->GetWrapperCache() : nullptr);
}

ComPtr<IDispatch> CAutoFieldTemplate::Make(CGrovDoc* document, FieldId id) {
    return MakeRef<CAutoFieldTemplate>(document, id)->Share();
}

// The setters call this first, so that an id whose field is gone changes nothing. The pointer
// leads into the document's table and must not outlive a change of it.
const FieldTemplate* CAutoFieldTemplate::FindField() const {
    CGrovDoc* document = GetFieldDocument();
    return document && m_id != kNoFieldId ? FindFieldTemplate(document->GetFieldTemplates(), m_id) : nullptr;
}

double CAutoFieldTemplate::GetAccumulation() const {
    CGrovDoc* document = GetFieldDocument();
    CChart* chart = document && FindField() ? document->GetCurrentChart() : nullptr;
    if (!chart)
        return 0.0;
    // The accumulator takes in whole objects rather than this one field, so each reading walks the
    // chart's objects on all layers and only at the end picks this field's total out of the result
    // by id.
    FieldAccumulator accumulator{*chart, true};
    bool any = false;
    for (const CDiagramObject& object : CObjectIterator{*chart, IteratorKind::AllLayers}) {
        accumulator.AddObject(object);
        any = true;
    }
    // A chart without objects answers 0 before any result is built, whatever the method is.
    if (!any)
        return 0.0;
    accumulator.FillTexts(0, kNoAccumulationText);
    const FieldValueList result = accumulator.TakeResult();
    const FieldValue* value = FindFieldValue(&result, m_id);
    return value ? value->baseValue : 0.0;
}

std::int16_t CAutoFieldTemplate::GetAccumulationMethod() const {
    const FieldTemplate* field = FindField();
    if (!field)
        return 0;
    const auto word = static_cast<std::int16_t>(field->method);
    // Stored 1 to 9 read as 0 to 8, so a stored 2 reads as 1. A stored number outside that range
    // reads as 0, the same answer as for a missing field.
    return word >= 1 && word <= kLastAutomationMethod + 1 ? static_cast<std::int16_t>(word - 1) : 0;
}

void CAutoFieldTemplate::SetAccumulationMethod(std::int16_t value) {
    CGrovDoc* document = GetFieldDocument();
    if (!document || !FindField())
        return;
    // The reverse shift: 8 is stored as 9, while 9 or -1 stores None. The range is tested before
    // the cast so that no number outside the table's methods gets into it.
    const AccumulationMethod method = value >= 0 && value <= kLastAutomationMethod
                                          ? static_cast<AccumulationMethod>(value + 1)
                                          : AccumulationMethod::None;
    CFieldAccess{*document}.SetTemplateMethod(m_id, method);
}

ComPtr<IDispatch> CAutoFieldTemplate::GetApplication() const {
    return GetApplicationDispatch();
}

ComPtr<IDispatch> CAutoFieldTemplate::GetParent() const {
    CGrovDoc* document = GetFieldDocument();
    CChart* chart = document ? document->GetCurrentChart() : nullptr;
    return chart ? GetAutoChart(*chart) : nullptr;
}

std::int16_t CAutoFieldTemplate::GetFormat() const {
    const FieldTemplate* field = FindField();
    // A missing field answers with the default format too, so this code alone doesn't tell a
    // script that the field exists.
    if (!field || !IsKnownFormat(field->type))
        return static_cast<std::int16_t>(kDefaultFormat);
    // Text goes out as 0 because FormatFromAutomation takes only 0 for text; in this way a format
    // that was read can be set again and means the same.
    return field->type == FieldType::Text ? 0 : static_cast<std::int16_t>(field->type);
}

void CAutoFieldTemplate::SetFormat(std::int16_t value) {
    CGrovDoc* document = GetFieldDocument();
    const FieldTemplate* field = FindField();
    if (!document || !field)
        return;
    const FieldType format = FormatFromAutomation(value);
    // MethodUnderFormat needs the field's old format. It is worked out as an argument, before
    // SetTemplateFormat changes the field that `field` points to; called afterwards it would find
    // the formats equal and always keep the method.
    CFieldAccess{*document}.SetTemplateFormat(m_id, format, MethodUnderFormat(*field, format));
}

bool CAutoFieldTemplate::GetHidden() const {
    const FieldTemplate* field = FindField();
    return field && field->hidden;
}

void CAutoFieldTemplate::SetHidden(bool value) {
    if (CGrovDoc* document = GetFieldDocument(); document && FindField())
        CFieldAccess{*document}.SetTemplateHidden(m_id, value);
}

std::string CAutoFieldTemplate::GetName() const {
    const FieldTemplate* field = FindField();
    return field ? field->name : std::string{};
}

void CAutoFieldTemplate::SetName(const std::string& value) {
    if (CGrovDoc* document = GetFieldDocument(); document && FindField())
        CFieldAccess{*document}.RenameTemplate(m_id, value);
}

std::int16_t CAutoFieldTemplate::GetType() const {
    const FieldTemplate* field = FindField();
    return field ? AutomationTypeOfFamily(field->GetFamily()) : AutomationTypeOfFamily(FieldFamily::None);
}

void CAutoFieldTemplate::SetType(std::int16_t value) {
    CGrovDoc* document = GetFieldDocument();
    const FieldTemplate* field = FindField();
    if (!document || !field)
        return;
    FieldFamily family = FamilyOfAutomationType(value);
    // A type outside 0 to 5, such as 9, makes a number field instead of being refused.
    if (family == FieldFamily::None)
        family = FieldFamily::Number;
    // This is the first format of its family, so both tests in MethodUnderFormat ask the same
    // thing: the method stays only when the field has exactly this format already.
    const FieldType format = GetFirstType(family);
    CFieldAccess{*document}.SetTemplateFormat(m_id, format, MethodUnderFormat(*field, format));
}

// CAutoFieldTemplates

const DispatchTable& CAutoFieldTemplates::ClassDispatchTable() {
    return dispatch_tables::IAutoFieldTemplates<CAutoFieldTemplates>();
}

// GetFieldDocument reads m_chart, which is therefore set in the initializer list, before the body
// runs. A chart without a document leaves the collection empty.
CAutoFieldTemplates::CAutoFieldTemplates(IDispatch* chart) : m_chart{chart} {
    CGrovDoc* document = GetFieldDocument();
    if (!document)
        return;
    // The base class is named because this class's own Add, which takes a name and a type, hides
    // the one that takes a wrapper.
    for (const FieldTemplate& field : document->GetFieldTemplates().templates)
        CAutoCollection::Add(CAutoFieldTemplate::Make(document, field.id).Get());
}

// The document is reached through the chart's wrapper on each call and not stored, so callers must
// expect null when the dispatch is no chart wrapper or its chart has no document.
CGrovDoc* CAutoFieldTemplates::GetFieldDocument() const {
    const CAutoChart* chart = CDispatchTarget::FromDispatch<CAutoChart>(m_chart.Get());
    return chart ? chart->GetDocument() : nullptr;
}

ComPtr<IDispatch> CAutoFieldTemplates::Add(const std::string& name, const VARIANT& type) {
    CGrovDoc* document = GetFieldDocument();
    // Without a document the script still gets an object, a wrapper of no field, and not null.
    if (!document)
        return CAutoFieldTemplate::Make(nullptr, kNoFieldId);
    FieldTemplateTable& table = document->GetFieldTemplates();
    const std::int32_t given = AutoVariantToLong(type, kMissingLong);
    FieldId id = kNoFieldId;
    // Only a call without a type looks for the name in all families here. With a type the decision
    // is left to AddFieldTemplate, which may answer with the id of a field that exists.
    if (given == kMissingLong) {
        if (const FieldTemplate* existing = FindFieldTemplateByName(table, name))
            id = existing->id;
    }
    if (id == kNoFieldId) {
        const FieldFamily family = FamilyOfAutomationType(given);
        FieldTemplate field{.name = std::string{Truncate(name, kMaxFieldNameLength)},
                            .type = family == FieldFamily::None ? kDefaultFormat : GetFirstType(family),
                            .method = AccumulationMethod::Sum};
        // The returned id doesn't tell whether a field was made or found; the growth of the table
        // does. The pass over the document that follows a change runs only when the table has
        // grown.
        const std::size_t before = table.templates.size();
        id = AddFieldTemplate(table, std::move(field));
        if (table.templates.size() != before)
            AfterFieldTemplatesChanged(*document, false);
    }
    ComPtr<IDispatch> wrapper = CAutoFieldTemplate::Make(document, id);
    // Item searches only the wrappers of this collection, so the wrapper has to join them to be
    // found by name or position later.
    CAutoCollection::Add(wrapper.Get());
    return wrapper;
}

void CAutoFieldTemplates::DeleteField(IDispatch* field) {
    auto* wrapper = CDispatchTarget::FromDispatch<CAutoFieldTemplate>(field);
    CGrovDoc* document = wrapper ? wrapper->GetFieldDocument() : nullptr;
    // A null argument, a dispatch of another class and a field of another document all end here,
    // so a collection can't delete from a document that isn't its own.
    if (!document || document != GetFieldDocument())
        return;
    FieldTemplateTable& table = document->GetFieldTemplates();
    const std::optional<std::size_t> index = FindFieldTemplateIndex(table, wrapper->GetFieldId());
    if (!index || !RemoveFieldTemplateAt(table, *index))
        return;
    // This runs only after the removal succeeded, when the table no longer has the field. Other
    // wrappers of the field keep their id and depend on FindField not finding it any more.
    AfterFieldTemplatesChanged(*document, true);
    // The wrapper is cleared while the collection still holds it, since Remove gives up the
    // collection's hold. A script may keep its own reference, which from now on answers as a
    // missing field.
    wrapper->Forget();
    CAutoCollection::Remove(field);
}

ComPtr<IDispatch> CAutoFieldTemplates::Item(const VARIANT& index, const VARIANT& type) const {
    const std::string name = AutoVariantPeekString(index);
    if (name.empty())
        return CAutoCollection::Item(index);
    CGrovDoc* document = GetFieldDocument();
    // The name is looked up in the document's current table, not in the wrappers, so a field
    // renamed since the collection was made is found under its new name.
    const FieldTemplate* field =
        document ? FindFieldTemplateByName(document->GetFieldTemplates(), name, FamilyOfTypeArgument(type, true))
                 : nullptr;
    if (!field)
        return nullptr;
    // The id leads from the table back to this collection's own wrapper, so repeated calls return
    // the same object. A field that was added elsewhere after the collection was made has no
    // wrapper here and gives null.
    for (std::int32_t position = 1; position <= GetCount(); ++position) {
        CDispatchTarget* element = nullptr;
        ComPtr<IDispatch> candidate = GetAt(position, &element);
        if (auto* wrapper = dynamic_cast<CAutoFieldTemplate*>(element); wrapper && wrapper->GetFieldId() == field->id)
            return candidate;
    }
    return nullptr;
}

}  // namespace ledgrove
