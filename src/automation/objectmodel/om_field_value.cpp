// The field value objects of the dual model.
#include "automation/objectmodel/om_field_value.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "automation/com/enumerator.h"
#include "automation/fields/script_fields.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_field_template.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_variants.h"
#include "core/data/fields/field_access.h"
#include "core/data/fields/field_passes.h"
#include "core/data/fields/field_templates.h"
#include "core/data/fields/field_value_list.h"
#include "core/data/fields/linked_fields.h"
#include "core/data/values/dates.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/shapes/shape.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"

namespace ledgrove {
namespace {

// Lets scripts read and change the data field values of one diagram object. The collection counts
// and walks the document's templates, not the stored values, so a field without a value still gets
// a wrapper, which answers as empty. That wrapper keeps the field's id and finds template and
// value afresh through FindField and FindValue. Durations are held in milliseconds, and the unit
// properties all convert through ReadDuration and WriteDuration. A change ends in AfterChange,
// unless the object is gone by then: SetValue and WriteDuration hold a reference because setting a
// value can run a handler.
constexpr double kValueMsPerHour = 3'600'000;
constexpr double kValueMsPerMinute = 60'000;
constexpr double kValueMsPerSecond = 1'000;
// 3,600,000 / 36 makes 100,000 of these units an hour.
constexpr double kValueMsPerTmu = 36;

/// The work time of the object's diagram; a day or week of no length, as older files leave them, counts as 8 hours
/// and 5 days.
WorkTime ValueWorkTime(const CDiagramObject& object) {
    // Only this copy is corrected; the diagram keeps its own settings. The corrected numbers keep
    // GetWeeks from dividing by zero.
    WorkTime time = GetWorkTime(object);
    if (time.hoursPerDay <= 0)
        time.hoursPerDay = 8;
    if (time.daysPerWeek <= 0)
        time.daysPerWeek = 5;
    return time;
}

/// Within a millisecond of a whole number of units the amount is that number.
double SnapToWholeUnits(double amount, double millisecondsPerUnit) {
    // Rounds to the nearest whole number with halves going up: 2.5 becomes 3 and -2.5 becomes -2.
    const double whole = std::floor(amount) + (amount - std::floor(amount) >= 0.5 ? 1 : 0);
    // The tolerance is one millisecond expressed in the unit. For hours it is 1 / 3,600,000, so
    // 7,199,999.5 ms reads as exactly 2 hours, while 5,400,000 ms stays 1.5.
    return std::abs(amount - whole) < 1.0 / millisecondsPerUnit ? whole : amount;
}

/// The given value as a text: nothing for an empty value or one that does not convert.
std::optional<std::string> ValueArgumentText(const VARIANT& given) {
    // Tested first because VariantChangeType would turn an empty value into an empty text, which
    // SetValue accepts, whereas an empty value is to fail there.
    if (given.vt == VT_EMPTY)
        return std::nullopt;
    Variant text;
    if (FAILED(::VariantChangeType(text.Put(), const_cast<VARIANT*>(&given), 0, VT_BSTR)) || text.vt != VT_BSTR)
        return std::nullopt;
    return text.ToText();
}

/// The family of a filter's type number 0-5; any family for a filter whose low 16 bits are 0xFFFF, or for none;
/// nothing for a filter that no family matches.
std::optional<std::optional<FieldFamily>> FamilyOfFilter(const VARIANT& given) {
    // An argument that the caller left out arrives as VT_ERROR. In the result the outer optional
    // says whether the filter is usable, and the inner one is empty for any family.
    if (given.vt == VT_ERROR || given.vt == VT_EMPTY)
        return std::optional<FieldFamily>{};
    std::int32_t filter = 0;
    if (!VariantToLong(given, filter))
        return std::nullopt;
    // Must come before the range check: -1 and 65535 both have 0xFFFF in the low 16 bits and would
    // be rejected there.
    if ((filter & 0xFFFF) == 0xFFFF)
        return std::optional<FieldFamily>{};
    if (filter < 0 || filter > 5)
        return std::nullopt;
    return std::optional<FieldFamily>{FamilyOfFieldTypeNumber(filter)};
}

}  // namespace

// COmFieldValue

const FieldTemplate* COmFieldValue::FindField() const {
    CGrovDoc* document = Native().GetDocument();
    return document && m_id != kNoFieldId ? CFieldAccess{*document}.FindTemplate(m_id) : nullptr;
}

const FieldValue* COmFieldValue::FindValue() const {
    return FindFieldValue(Native().GetFieldValues(), m_id);
}

bool COmFieldValue::IsDuration() const {
    // Goes by the template, so a duration field that has no value yet still counts as one and can
    // be written.
    const FieldTemplate* field = FindField();
    return field && field->GetFamily() == FieldFamily::Duration;
}

void COmFieldValue::AfterChange() const {
    CDiagramObject& object = Native();
    // The document's option governs the repainting alone; the property displays below are
    // refreshed in either case.
    if (CGrovDoc* document = object.GetDocument(); document && document->GetOptions().repaint)
        object.Invalidate();
    Port<ViewPort>::Get().RefreshShapePropertiesFields(object);
    UpdateShapePropertiesFields(kFieldValuesChanged);
}

void COmFieldValue::DoEmpty() {
    CDiagramObject& object = Native();
    FieldValueList* list = object.GetFieldValues();
    // Without a stored value nothing changes, so the document is neither marked as modified nor
    // refreshed.
    if (!list || !RemoveFieldValue(*list, m_id))
        return;
    // Nothing records the removal, but the document is saved without the value.
    if (CGrovDoc* document = object.GetDocument())
        document->SetModifiedFlag();
    AfterChange();
}

std::int16_t COmFieldValue::GetDay() const {
    const FieldValue* value = FindValue();
    // The base value counts milliseconds, and the factor 1 / kMillisecondsPerDay turns it into the
    // days of a date serial. A missing value answers 0, which is no valid day.
    return value ? static_cast<std::int16_t>(DateSerialToDMY(value->baseValue, 1.0 / kMillisecondsPerDay).day) : 0;
}

std::int16_t COmFieldValue::GetMonth() const {
    const FieldValue* value = FindValue();
    return value ? static_cast<std::int16_t>(DateSerialToDMY(value->baseValue, 1.0 / kMillisecondsPerDay).month) : 0;
}

std::int16_t COmFieldValue::GetYear() const {
    const FieldValue* value = FindValue();
    return value ? static_cast<std::int16_t>(DateSerialToDMY(value->baseValue, 1.0 / kMillisecondsPerDay).year) : 0;
}

void COmFieldValue::ChangeDate(int day, int month, int year) {
    FieldValue* value = FindFieldValue(Native().GetFieldValues(), m_id);
    // Changes only a date that is there already; no value is created for an empty field. SetDay,
    // SetMonth and SetYear each pass 0 for the two parts they do not set.
    if (!value || value->GetFamily() != FieldFamily::Date)
        return;
    // The copy shows whether the parts changed anything; setting the day that the date already has
    // leaves the document unmodified.
    const FieldValue before = *value;
    value->SetDateParts(day, month, year);
    if (*value == before)
        return;
    if (CGrovDoc* document = Native().GetDocument())
        document->SetModifiedFlag();
    AfterChange();
}

void COmFieldValue::SetDay(std::int16_t day) {
    ChangeDate(day, 0, 0);
}

void COmFieldValue::SetMonth(std::int16_t month) {
    ChangeDate(0, month, 0);
}

void COmFieldValue::SetYear(std::int16_t year) {
    ChangeDate(0, 0, year);
}

ComPtr<IOmFieldTemplate> COmFieldValue::GetFieldTemplate() const {
    ComPtr<IOmFieldTemplate> field;
    ThrowIfFailed(GetOmFieldTemplate(Native().GetDocument(), m_id, kOmModelVersion, field.Put()));
    return field;
}

std::string COmFieldValue::GetFormattedValue() const {
    const FieldValue* value = FindValue();
    return value ? value->text : std::string{};
}

bool COmFieldValue::GetIsEmpty() const {
    return FindValue() == nullptr;
}

std::string COmFieldValue::GetName() const {
    const FieldTemplate* field = FindField();
    return field ? field->name : std::string{};
}

std::int32_t COmFieldValue::GetType() const {
    const FieldTemplate* field = FindField();
    return FieldTypeNumberOf(field ? field->GetFamily() : FieldFamily::None);
}

Variant COmFieldValue::GetValue() const {
    const FieldTemplate* field = FindField();
    return FieldValueVariant(FindValue(), field ? field->GetFamily() : FieldFamily::None);
}

void COmFieldValue::SetValue(const VARIANT& value) {
    CDiagramObject& object = Native();
    CGrovDoc* document = object.GetDocument();
    // Each step depends on the one before: no document means no text, and no text means no field.
    // The single test of the field below therefore covers all three failures.
    const std::optional<std::string> text = document ? ValueArgumentText(value) : std::nullopt;
    const FieldTemplate* field = text ? FindField() : nullptr;
    if (!field)
        ThrowOmError(E_FAIL);
    if (field->GetFamily() == FieldFamily::None)
        return;
    CFieldAccess access{*document};
    {
        // The work time applies while the text is tried, because it decides how long a day or a
        // week is. The block ends it before SetValue can run a handler.
        const ScopedWorkTime workTime{GetWorkTime(object)};
        // An empty text skips the parsing and goes on to SetValue as it is.
        if (!text->empty() && !access.CanParse(m_id, *text))
            ThrowOmError(E_FAIL);
    }
    // A handler may delete the object while the value is being set; the reference keeps its memory
    // valid until this method ends.
    const CObjectRef keepAlive{&object};
    // A handler that refuses the change leaves the value as it was.
    access.SetValue(object, m_id, *text);
    // AfterChange works on the owner, so it must not run when the handler has removed it.
    if (!IsOwnerGone())
        AfterChange();
}

double COmFieldValue::ReadDuration(double millisecondsPerUnit) const {
    // Reading another kind of field gives 0, as does a duration without a value, while
    // WriteDuration fails with E_FAIL for a field that is no duration.
    if (!IsDuration())
        return 0.0;
    const double base = CFieldAccess::GetValueNumber(Native(), m_id, FieldNumber::Base).value_or(0.0);
    // 5,400,000 ms read in minutes is 5,400,000 / 60,000 = 90.
    return SnapToWholeUnits(base / millisecondsPerUnit, millisecondsPerUnit);
}

void COmFieldValue::WriteDuration(double amount, double millisecondsPerUnit) {
    CDiagramObject& object = Native();
    CGrovDoc* document = object.GetDocument();
    if (!document || !IsDuration())
        ThrowOmError(E_FAIL);
    const CObjectRef keepAlive{&object};
    // The reverse of ReadDuration: 1.5 hours are stored as 1.5 * 3,600,000 = 5,400,000 ms.
    CFieldAccess{*document}.SetValueNumber(object, m_id, amount * millisecondsPerUnit, FieldReading::AsField);
    if (!IsOwnerGone())
        AfterChange();
}

double COmFieldValue::GetHours() const {
    return ReadDuration(kValueMsPerHour);
}

void COmFieldValue::SetHours(double hours) {
    WriteDuration(hours, kValueMsPerHour);
}

double COmFieldValue::GetMinutes() const {
    return ReadDuration(kValueMsPerMinute);
}

void COmFieldValue::SetMinutes(double minutes) {
    WriteDuration(minutes, kValueMsPerMinute);
}

double COmFieldValue::GetSeconds() const {
    return ReadDuration(kValueMsPerSecond);
}

void COmFieldValue::SetSeconds(double seconds) {
    WriteDuration(seconds, kValueMsPerSecond);
}

double COmFieldValue::GetTMUs() const {
    return ReadDuration(kValueMsPerTmu);
}

void COmFieldValue::SetTMUs(double units) {
    WriteDuration(units, kValueMsPerTmu);
}

double COmFieldValue::GetWeeks() const {
    const WorkTime time = ValueWorkTime(Native());
    // Reads in working days first and then divides into weeks, so the snapping is to whole days.
    // With 8 hours and 5 days, 144,000,000 ms / 28,800,000 is 5 days, which is 1 week.
    return ReadDuration(time.hoursPerDay * kValueMsPerHour) / time.daysPerWeek;
}

void COmFieldValue::SetWeeks(double weeks) {
    const WorkTime time = ValueWorkTime(Native());
    // One week of 5 days with 8 hours is 8 * 5 * 3,600,000 = 144,000,000 ms.
    WriteDuration(weeks, time.hoursPerDay * time.daysPerWeek * kValueMsPerHour);
}

// Answers 1 when the stored value is the greater, -1 when it is the smaller and 0 when they are
// equal. A missing value ranks below every given one except an empty one, which it equals. A field
// of no family, and a given value that cannot become text, also answer 0.
std::int16_t COmFieldValue::Compare(const VARIANT& value) const {
    const FieldTemplate* field = FindField();
    const FieldValue* stored = field ? FindValue() : nullptr;
    if (!stored)
        return value.vt == VT_EMPTY ? 0 : -1;
    if (value.vt == VT_EMPTY)
        return 1;
    const FieldFamily family = field->GetFamily();
    if (family == FieldFamily::None)
        return 0;
    Variant converted;
    if (FAILED(::VariantChangeType(converted.Put(), const_cast<VARIANT*>(&value), 0, VT_BSTR)))
        return 0;
    const std::string given = converted.ToText();
    // An empty text ranks below a stored value, just like an empty variant.
    if (given.empty())
        return 1;
    if (family == FieldFamily::Text) {
        // Compares byte by byte, so case counts. The result of strcmp can be any number, hence the
        // reduction to -1, 0 or 1.
        const int order = std::strcmp(stored->text.c_str(), given.c_str());
        return static_cast<std::int16_t>(order > 0 ? 1 : order < 0 ? -1 : 0);
    }
    // The document exists here, since FindField finds no field without one.
    const CFieldAccess access{*Native().GetDocument()};
    // Stays in force to the end of the method, so that the given and the stored text are read with
    // the same day and week lengths.
    const ScopedWorkTime workTime{GetWorkTime(Native())};
    // The given text is first brought into the field's own form and then read as a number. The
    // stored side is likewise read from its text and not from its base value, so both numbers come
    // from the same kind of reading.
    const std::optional<std::string> normalised = access.NormalizeValueText(m_id, given, FieldReading::AsField);
    if (!normalised || normalised->empty())
        return 1;
    const std::optional<double> number = access.ParseValueText(m_id, *normalised, FieldReading::AsField);
    if (!number)
        return 1;
    const std::optional<double> own = access.ParseValueText(m_id, stored->text, FieldReading::AsField);
    // A given text that cannot be read ranks below the stored value; a stored text that cannot be
    // read ranks below the given one.
    if (!own)
        return -1;
    return static_cast<std::int16_t>(*own > *number ? 1 : *own < *number ? -1 : 0);
}

ComPtr<IOmApplication> COmFieldValue::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmFieldValues> COmFieldValue::GetParent() const {
    ComPtr<IOmFieldValues> values;
    ThrowIfFailed(GetOmFieldValues(&Native(), kOmModelVersion, values.Put()));
    return values;
}

// COmFieldValues

void COmFieldValues::DoUpdateFields() {
    if (CChart* chart = Native().GetChart())
        UpdateFromLinkedDiagrams(*chart);
}

std::int32_t COmFieldValues::GetCount() const {
    // An object outside a chart counts no fields, even when it has a document.
    CGrovDoc* document = Native().GetChart() ? Native().GetDocument() : nullptr;
    return document ? CFieldAccess{*document}.GetTemplateCount() : 0;
}

ComPtr<IOmFieldValue> COmFieldValues::GetItem(const VARIANT& index, const VARIANT& typeFilter) const {
    CGrovDoc* document = Native().GetChart() ? Native().GetDocument() : nullptr;
    std::string name;
    std::int32_t position = 0;
    // Text is taken as a name and anything else as a position; a name that is not found is not
    // tried as a position.
    const bool isText = VariantToCString(index, name);
    if (!isText && !VariantToLong(index, position))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    const FieldTemplate* field = nullptr;
    if (document) {
        const CFieldAccess access{*document};
        if (isText) {
            // The type filter applies to names alone. One that matches no family leaves the field
            // null, so the lookup fails as not found.
            if (const auto family = FamilyOfFilter(typeFilter); family && !name.empty())
                field = access.FindTemplateByName(name, *family);
        } else if (position >= 1 && position <= access.GetTemplateCount()) {
            // Positions count from 1 and templates from 0, so position 1 is template 0.
            field = access.GetTemplateInfo(position - 1);
        }
    }
    if (!field)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    ComPtr<IOmFieldValue> value;
    ThrowIfFailed(GetOmFieldValue(&Native(), field->id, kOmModelVersion, value.Put()));
    return value;
}

ComPtr<IUnknown> COmFieldValues::GetNewEnum() const {
    CGrovDoc* document = Native().GetChart() ? Native().GetDocument() : nullptr;
    if (!document)
        return MakeVariantEnumerator({});
    const CFieldAccess access{*document};
    // The lambda captures locals by reference, so it is valid only while this call runs. A
    // document without templates gives the empty range 0 to -1.
    return MakeObjectEnumerator(0, access.GetTemplateCount() - 1, [&](int index) {
        ComPtr<IOmFieldValue> value;
        ThrowIfFailed(GetOmFieldValue(&Native(), access.GetTemplateInfo(index)->id, kOmModelVersion, value.Put()));
        return value;
    });
}

ComPtr<IOmApplication> COmFieldValues::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmShape> COmFieldValues::GetParent() const {
    // The object may be something other than a shape; its values then have no parent to answer.
    CShape* shape = Native().AsShape();
    if (!shape)
        ThrowOmError(E_FAIL);
    ComPtr<IOmShape> wrapper;
    ThrowIfFailed(GetOmShape(shape, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

HRESULT GetOmFieldValue(CDiagramObject* object, FieldId id, int version, IOmFieldValue** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    // A new wrapper on each call. The id is stored without a check, so a wrapper can exist for a
    // field that the object has no value of.
    return MakeOm<COmFieldValue>(result, {object, object ? &object->GetWrapperCache() : nullptr}, {},
                                 [&](COmFieldValue& value) { value.m_id = id; });
}

HRESULT GetOmFieldValues(CDiagramObject* object, int version, IOmFieldValues** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    // Taken from the object's cache, so repeated requests share one collection.
    return GetCachedOm<COmFieldValues>(result, {object, object ? &object->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
