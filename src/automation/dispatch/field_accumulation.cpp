// The accumulated field values of the dispatch model.
#include "automation/dispatch/field_accumulation.h"

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "automation/dispatch/field_templates.h"
#include "automation/dispatch/field_values.h"
#include "automation/fields/script_fields.h"
#include "core/data/fields/accumulation.h"
#include "core/data/fields/field_access.h"
#include "core/data/fields/field_passes.h"
#include "core/data/fields/field_templates.h"
#include "core/data/values/dates.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_set.h"

namespace ledgrove {
namespace {

// Answers scripts that read custom data fields totalled over a set of objects. The collection
// keeps only object ids and the document of the first object that has a chart, and copies the ids
// into each field value that it hands out. Nothing is cached: a reading looks up the field and the
// objects by id again and accumulates anew, so two readings in a row can differ when the model
// changed between them. With the document or the field gone, the readings fall back to empty
// texts, zeros or wrappers of no field.
CalendarDate DateOf(const std::optional<FieldValue>& value) {
    return value ? DateSerialToDMY(value->baseValue, 1.0 / kMillisecondsPerDay) : CalendarDate{};
}

}  // namespace

// Ids that the document can't find are skipped, and AddUnique keeps a repeated id from entering
// its object twice, which would count its value twice in a sum.
CObjectSet FindObjectsById(const CGrovDoc& document, const std::vector<ObjectId>& ids) {
    CObjectSet objects;
    for (const ObjectId id : ids) {
        if (CDiagramObject* object = document.FindObjectById(id))
            objects.AddUnique(*object);
    }
    return objects;
}

// CAutoAccFieldValue

const DispatchTable& CAutoAccFieldValue::ClassDispatchTable() {
    return dispatch_tables::IAutoAccFieldValue<CAutoAccFieldValue>();
}

// The defaults make a wrapper of nothing: with a null document the link has no owner, so FindField
// gives null and each reading takes its empty answer.
CAutoAccFieldValue::CAutoAccFieldValue(std::vector<ObjectId> objects, CGrovDoc* document, FieldId id)
    : m_objects{std::move(objects)}, m_id{id} {
    SetInterfaceIDs(&__uuidof(IAutoAccFieldValue), &__uuidof(IAutoAccFieldValueEvents));
    Link(document, document ? &document->GetWrapperCache() : nullptr);
}

// The result points into the document's own field table, so use it at once and don't keep it
// across anything that may change the table.
const FieldTemplate* CAutoAccFieldValue::FindField() const {
    CGrovDoc* document = GetFieldDocument();
    return document && m_id != kNoFieldId ? FindFieldTemplate(document->GetFieldTemplates(), m_id) : nullptr;
}

std::optional<FieldValue> CAutoAccFieldValue::Accumulate() const {
    const FieldTemplate* found = FindField();
    if (!found)
        return std::nullopt;
    // The document needs no check here, because FindField has found a field only by way of it.
    const CObjectSet objects = FindObjectsById(*GetFieldDocument(), m_objects);
    if (objects.IsEmpty())
        return std::nullopt;
    FieldTemplate field = *found;
    if (!Accumulates(field.method)) {
        if (field.type == FieldType::Text) {
            // Objects without a value are passed over and don't clear what was found: the values
            // "A", none, "B", none give "B".
            std::optional<FieldValue> last;
            for (const CDiagramObject& object : objects) {
                if (const FieldValue* value = FindFieldValue(object.GetFieldValues(), m_id))
                    last = *value;
            }
            return last;
        }
        // Summed for this reading; the field keeps its own method.
        field.method = AccumulationMethod::Sum;
    }
    // Each object adds an entry, one without a value of this field too, because a count of objects
    // needs them all.
    AccumulationSources sources;
    bool anyValue = false;
    for (const CDiagramObject& object : objects) {
        sources.push_back(object.GetFieldValues());
        anyValue = anyValue || FindFieldValue(object.GetFieldValues(), m_id) != nullptr;
    }
    // Only a count of the objects looked at has a result without any value.
    if (!anyValue && field.method != AccumulationMethod::ObjectCount)
        return std::nullopt;
    // The work time of the first object holds for the whole set. It must stay a named local: a
    // temporary would end before the accumulation below runs. The set isn't empty here, so begin()
    // may be dereferenced.
    const ScopedWorkTime workTime{GetWorkTime(*objects.begin())};
    FieldValue total = AccumulateFieldValue(field, sources);
    // A total equal to a default-made value means that the accumulation gave no result, which
    // callers see as an empty field and not as a zero.
    if (total == FieldValue{})
        return std::nullopt;
    return total;
}

ComPtr<IDispatch> CAutoAccFieldValue::GetApplication() const {
    return GetApplicationDispatch();
}

// The day, month and year getters each accumulate the whole set again; without a total they return
// the parts of a default CalendarDate.
std::int16_t CAutoAccFieldValue::GetDay() const {
    return static_cast<std::int16_t>(DateOf(Accumulate()).day);
}

std::int16_t CAutoAccFieldValue::GetMonth() const {
    return static_cast<std::int16_t>(DateOf(Accumulate()).month);
}

std::int16_t CAutoAccFieldValue::GetYear() const {
    return static_cast<std::int16_t>(DateOf(Accumulate()).year);
}

// The result is a wrapper even when the document is gone; it is then one of no field, so scripts
// needn't test for null.
ComPtr<IDispatch> CAutoAccFieldValue::GetFieldTemplate() const {
    return CAutoFieldTemplate::Make(GetFieldDocument(), m_id);
}

std::string CAutoAccFieldValue::GetFormattedValue() const {
    const std::optional<FieldValue> total = Accumulate();
    return total ? total->text : std::string{};
}

std::string CAutoAccFieldValue::GetName() const {
    const FieldTemplate* field = FindField();
    return field ? field->name : std::string{};
}

std::int16_t CAutoAccFieldValue::GetType() const {
    const FieldTemplate* field = FindField();
    return AutomationTypeOfFamily(field ? field->GetFamily() : FieldFamily::None);
}

// The template's family is passed along because without a total there is no value to tell whether
// a zero or an empty text is due.
Variant CAutoAccFieldValue::GetValue() const {
    const std::optional<FieldValue> total = Accumulate();
    const FieldTemplate* field = FindField();
    return FieldValueVariant(total ? &*total : nullptr, field ? field->GetFamily() : FieldFamily::None);
}

// With the field gone, only an empty argument counts as equal. Otherwise the sign tells where the
// total stands: a number total of "5" compared with 7 gives -1.
std::int16_t CAutoAccFieldValue::Compare(const VARIANT& value) const {
    const FieldTemplate* field = FindField();
    if (!field)
        return AutoUnwrapVariant(value).vt == VT_EMPTY ? 0 : -1;
    const std::optional<FieldValue> total = Accumulate();
    return CompareFieldValueText(*GetFieldDocument(), *field, total ? std::optional{total->text} : std::nullopt, value);
}

// CAutoAccFieldValues

const DispatchTable& CAutoAccFieldValues::ClassDispatchTable() {
    return dispatch_tables::IAutoAccFieldValues<CAutoAccFieldValues>();
}

CAutoAccFieldValues::CAutoAccFieldValues(const CObjectSet& objects) {
    SetInterfaceIDs(&__uuidof(IAutoAccFieldValues), &__uuidof(IAutoAccFieldValuesEvents));
    CGrovDoc* document = nullptr;
    for (const CDiagramObject& object : objects) {
        // Objects without a chart are passed over in the search for the document, though their ids
        // are still collected. One document serves for all later lookups, so the objects of a set
        // must belong to the same one.
        if (!document && object.GetChart())
            document = &object.GetChart()->GetDocument();
        m_objects.push_back(object.GetId());
    }
    Link(document, document ? &document->GetWrapperCache() : nullptr);
}

ComPtr<IDispatch> CAutoAccFieldValues::GetApplication() const {
    return GetApplicationDispatch();
}

// This counts the fields of the document, whether or not an object of the set has a value in them.
std::int32_t CAutoAccFieldValues::GetCount() const {
    CGrovDoc* document = GetFieldDocument();
    return document ? CFieldAccess{*document}.GetTemplateCount() : 0;
}

ComPtr<IDispatch> CAutoAccFieldValues::Item(const VARIANT& index, const VARIANT& type) const {
    CGrovDoc* document = GetFieldDocument();
    if (!document)
        return nullptr;
    const CFieldAccess access{*document};
    const FieldTemplate* field = nullptr;
    // A text that isn't empty is taken as a name, anything else as a position. The false means
    // that no 16-bit type number is tried when the 32-bit reading finds none; the name then
    // matches in any family.
    if (const std::string name = AutoVariantPeekString(index); !name.empty()) {
        field = access.FindTemplateByName(name, FamilyOfTypeArgument(type, false));
    } else if (const std::int32_t position = AutoVariantPeekLong(index); position != kMissingLong) {
        // Scripts count from 1 and the table from 0, so position 1 asks for entry 0. The range
        // isn't checked here; a null entry ends in a null item.
        field = access.GetTemplateInfo(position - 1);
    }
    if (!field)
        return nullptr;
    // The item gets its own copy of the ids and so doesn't depend on the collection living on.
    return MakeRef<CAutoAccFieldValue>(m_objects, document, field->id)->Share();
}

}  // namespace ledgrove
