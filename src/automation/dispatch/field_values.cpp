// The field value collection and wrapper of the dispatch model.
#include "automation/dispatch/field_values.h"

#include <cmath>

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "automation/dispatch/field_templates.h"
#include "automation/dispatch/object.h"
#include "automation/fields/script_fields.h"
#include "core/data/fields/field_access.h"
#include "core/data/fields/field_passes.h"
#include "core/data/fields/field_templates.h"
#include "core/data/fields/field_value_list.h"
#include "core/data/values/dates.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/base/exceptions.h"
#include "platform/base/system/registry.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"

namespace ledgrove {
namespace {

// Lets scripts read, write and compare the custom data values of one object. The collection turns
// a name or position into a field id; a field value keeps just the owner's wrapper and that id,
// and finds the object, the document and the stored value again on each call. Setters change the
// value through CFieldAccess or in place and then call AfterValueChange, which marks the document
// and refreshes what shows the value. Durations are stored in milliseconds and converted to the
// unit asked for. CompareFieldValueText does its work on plain texts, so that accumulated totals
// can use it too.
constexpr double kFieldMillisecondsPerHour = 3'600'000;
constexpr double kFieldMillisecondsPerMinute = 60'000;
constexpr double kFieldMillisecondsPerSecond = 1'000;
// By this factor an hour has 3,600,000 / 36 = 100,000 TMUs.
constexpr double kFieldMillisecondsPerTmu = 36;

/// The machine's settings whose value "Automation_GetFieldValue" 6 has durations read in milliseconds, as scripts
/// written for the older release expect.
constexpr const char* kCompatibilityKey = "Software\\Varnholt\\Ledgrove\\7.0\\Compatibility";
constexpr const char* kFieldValueCompatibility = "Automation_GetFieldValue";
constexpr std::int32_t kCurrentCompatibility = 7;
constexpr std::int32_t kMillisecondDurations = 6;

/// Read on the first duration that a script reads; a stored 0 is read again the next time.
std::int32_t ReadGetFieldValueCompatibility() {
    // The setting is kept for the life of the process, so a change in the registry takes effect
    // only after a restart.
    static std::int32_t compatibility = 0;
    if (compatibility != 0)
        return compatibility;
    // Set before the key is opened, so that a machine without the key gets the current behaviour
    // and isn't asked again.
    compatibility = kCurrentCompatibility;
    if (const RegKey settings = RegKey::OpenForReading(HKEY_LOCAL_MACHINE, kCompatibilityKey); settings)
        compatibility = settings.GetNumValue(kFieldValueCompatibility, kCurrentCompatibility);
    return compatibility;
}

/// 1, 0 or -1 as `stored` is greater than, equal to or less than `given`.
std::int16_t Order(double stored, double given) {
    return given < stored ? 1 : given > stored ? -1 : 0;
}

}  // namespace

// CAutoFieldValue

const DispatchTable& CAutoFieldValue::ClassDispatchTable() {
    return dispatch_tables::IAutoFieldValue<CAutoFieldValue>();
}

CAutoFieldValue::CAutoFieldValue(IDispatch* owner, FieldId id) : m_owner{owner}, m_id{owner ? id : kNoFieldId} {}

ComPtr<IDispatch> CAutoFieldValue::Make(IDispatch* owner, FieldId id) {
    return MakeRef<CAutoFieldValue>(owner, id)->Share();
}

// Null when the owner is no object wrapper or its object is gone. This can change between two
// calls from a script, so each method asks again and tests the result.
CDiagramObject* CAutoFieldValue::GetObject() const {
    const CAutoObject* owner = CDispatchTarget::FromDispatch<CAutoObject>(m_owner.Get());
    return owner ? owner->GetDiagramObject() : nullptr;
}

CGrovDoc* CAutoFieldValue::GetFieldDocument() const {
    const CAutoObject* owner = CDispatchTarget::FromDispatch<CAutoObject>(m_owner.Get());
    return owner ? owner->GetDocument() : nullptr;
}

const FieldTemplate* CAutoFieldValue::FindField() const {
    CGrovDoc* document = GetFieldDocument();
    return document && m_id != kNoFieldId ? FindFieldTemplate(document->GetFieldTemplates(), m_id) : nullptr;
}

// True also promises that GetObject() isn't null. GetDuration and SetDuration dereference the
// object on the strength of this, so the object test must stay.
bool CAutoFieldValue::IsDurationField() const {
    const FieldTemplate* field = GetObject() ? FindField() : nullptr;
    return field && field->GetFamily() == FieldFamily::Duration;
}

// Call this only after the value has changed, since the views that it refreshes show the new one.
// The repaint option governs just the drawing on the chart; the modified flag and the property
// views are updated regardless of it.
void CAutoFieldValue::AfterValueChange(CDiagramObject& object) const {
    if (CGrovDoc* document = GetFieldDocument()) {
        if (document->GetOptions().repaint)
            object.Invalidate();
        // The value is saved with the object.
        document->SetModifiedFlag();
    }
    Port<ViewPort>::Get().RefreshShapePropertiesFields(object);
    UpdateShapePropertiesFields(kFieldValuesChanged);
}

ComPtr<IDispatch> CAutoFieldValue::GetApplication() const {
    return GetApplicationDispatch();
}

ComPtr<IDispatch> CAutoFieldValue::GetFieldTemplate() const {
    return CAutoFieldTemplate::Make(GetFieldDocument(), m_id);
}

std::string CAutoFieldValue::GetFormattedValue() const {
    const CDiagramObject* object = GetObject();
    const FieldValue* value = object ? FindFieldValue(object->GetFieldValues(), m_id) : nullptr;
    return value ? value->text : std::string{};
}

// An object that is gone counts as empty, just like one that has no value of this field.
bool CAutoFieldValue::GetIsEmpty() const {
    const CDiagramObject* object = GetObject();
    return !object || !FindFieldValue(object->GetFieldValues(), m_id);
}

std::string CAutoFieldValue::GetName() const {
    const FieldTemplate* field = FindField();
    return field ? field->name : std::string{};
}

std::int16_t CAutoFieldValue::GetType() const {
    const FieldTemplate* field = FindField();
    return AutomationTypeOfFamily(field ? field->GetFamily() : FieldFamily::None);
}

Variant CAutoFieldValue::GetValue() const {
    const CDiagramObject* object = GetObject();
    // Without an object the answer is an empty text whatever the family. An object that merely has
    // no value gets the zero or empty text of the field's family further down.
    if (!object)
        return Variant::FromText({});
    const FieldValue* value = FindFieldValue(object->GetFieldValues(), m_id);
    // The order of the tests keeps the registry from being read until a duration is really there.
    // Under the older setting two hours in a field of hours read as 7200000 instead of 2.
    const bool durationInBase = value && value->GetFamily() == FieldFamily::Duration &&
                                ReadGetFieldValueCompatibility() == kMillisecondDurations;
    const FieldTemplate* field = FindField();
    return FieldValueVariant(value, field ? field->GetFamily() : FieldFamily::None, durationInBase);
}

void CAutoFieldValue::SetValue(const VARIANT& value) {
    CDiagramObject* object = GetObject();
    CGrovDoc* document = GetFieldDocument();
    Variant text;
    // An empty variant is ignored and doesn't clear the value; that is what Empty is for.
    // Everything else is first turned into text, so a number and its written form take the same
    // way through the field's parser. What can't be converted leaves the value as it was.
    if (!object || !document || value.vt == VT_EMPTY ||
        FAILED(::VariantChangeType(text.Put(), const_cast<VARIANT*>(&value), 0, VT_BSTR)) || !FindField())
        return;
    CFieldAccess{*document}.SetValue(*object, m_id, text.ToText());
    AfterValueChange(*object);
}

void CAutoFieldValue::Empty() {
    CDiagramObject* object = GetObject();
    FieldValueList* list = object ? object->GetFieldValues() : nullptr;
    // Only a real removal counts as a change, so emptying a field that has no value doesn't mark
    // the document as modified.
    if (list && RemoveFieldValue(*list, m_id))
        AfterValueChange(*object);
}

std::int16_t CAutoFieldValue::Compare(const VARIANT& value) const {
    const CDiagramObject* object = GetObject();
    CGrovDoc* document = GetFieldDocument();
    // Without an object the answer is -1 even for an empty argument, whereas a missing field below
    // equals an empty one.
    if (!object || !document)
        return -1;
    const FieldTemplate* field = FindField();
    if (!field)
        return AutoUnwrapVariant(value).vt == VT_EMPTY ? 0 : -1;
    const FieldValue* stored = FindFieldValue(object->GetFieldValues(), m_id);
    return CompareFieldValueText(*document, *field, stored ? std::optional{stored->text} : std::nullopt, value);
}

// No value gives 0, which is no valid day; the month and year getters do the same, so a script can
// tell a missing date from a real one.
std::int16_t CAutoFieldValue::GetDay() const {
    const CDiagramObject* object = GetObject();
    const FieldValue* value = object ? FindFieldValue(object->GetFieldValues(), m_id) : nullptr;
    return value ? static_cast<std::int16_t>(DateSerialToDMY(value->baseValue, 1.0 / kMillisecondsPerDay).day) : 0;
}

std::int16_t CAutoFieldValue::GetMonth() const {
    const CDiagramObject* object = GetObject();
    const FieldValue* value = object ? FindFieldValue(object->GetFieldValues(), m_id) : nullptr;
    return value ? static_cast<std::int16_t>(DateSerialToDMY(value->baseValue, 1.0 / kMillisecondsPerDay).month) : 0;
}

std::int16_t CAutoFieldValue::GetYear() const {
    const CDiagramObject* object = GetObject();
    const FieldValue* value = object ? FindFieldValue(object->GetFieldValues(), m_id) : nullptr;
    return value ? static_cast<std::int16_t>(DateSerialToDMY(value->baseValue, 1.0 / kMillisecondsPerDay).year) : 0;
}

void CAutoFieldValue::SetDateParts(int day, int month, int year) {
    CDiagramObject* object = GetObject();
    FieldValue* value = object ? FindFieldValue(object->GetFieldValues(), m_id) : nullptr;
    if (!value || value->GetFamily() != FieldFamily::Date)
        return;
    // The value is edited in place, so a copy is needed to see whether anything changed; setting
    // the day that it already has leaves the document unmodified. A field without a value stays
    // empty, because no date is made here.
    const FieldValue before = *value;
    value->SetDateParts(day, month, year);
    if (!(*value == before))
        AfterValueChange(*object);
}

// Each of the three setters passes its own part and 0 for the two that it doesn't set.
void CAutoFieldValue::SetDay(std::int16_t value) {
    SetDateParts(value, 0, 0);
}

void CAutoFieldValue::SetMonth(std::int16_t value) {
    SetDateParts(0, value, 0);
}

void CAutoFieldValue::SetYear(std::int16_t value) {
    SetDateParts(0, 0, value);
}

// `fixed` is used only when neither flag is set, and `week` wins over `day`. Days and weeks are
// working time: with 8 hours a day and 5 days a week a day has 28,800,000 milliseconds and a week
// 144,000,000. Without an object the default work time applies.
double CAutoFieldValue::MillisecondsPer(double fixed, bool day, bool week) const {
    if (!day && !week)
        return fixed;
    const CDiagramObject* object = GetObject();
    const WorkTime time = object ? GetWorkTime(*object) : WorkTime{};
    const double perDay = time.hoursPerDay * kFieldMillisecondsPerHour;
    return week ? perDay * time.daysPerWeek : perDay;
}

double CAutoFieldValue::GetDuration(double milliseconds, bool snap) const {
    // A work time of 0 hours gives a unit of 0 milliseconds, which must not reach the division
    // below.
    if (!IsDurationField() || milliseconds <= 0)
        return 0.0;
    const double base = CFieldAccess::GetValueNumber(*GetObject(), m_id, FieldNumber::Base).value_or(0.0);
    const double amount = base / milliseconds;
    if (!snap)
        return amount;
    // Within a millisecond of a whole number of units it is that number.
    const double whole = std::floor(amount) + (amount - std::floor(amount) >= 0.5 ? 1 : 0);
    // Division leaves traces that scripts would see as 1.99999. In TMUs, 71.5 ms / 36 is 1.986,
    // which is 0.014 from 2 and under the limit of 1/36 = 0.028, so it reads as 2; 70 ms gives
    // 1.944, 0.056 away, and stays.
    return std::abs(amount - whole) < 1.0 / milliseconds ? whole : amount;
}

void CAutoFieldValue::SetDuration(double value, double milliseconds) const {
    CDiagramObject* object = GetObject();
    CGrovDoc* document = GetFieldDocument();
    if (!IsDurationField() || !document)
        return;
    // The amount is stored in milliseconds whatever unit it came in: 1.5 hours become 5,400,000.
    // The object needs no test because IsDurationField has made it.
    CFieldAccess{*document}.SetValueNumber(*object, m_id, value * milliseconds, FieldReading::AsField);
    AfterValueChange(*object);
}

double CAutoFieldValue::GetHours() const {
    return GetDuration(kFieldMillisecondsPerHour, true);
}

void CAutoFieldValue::SetHours(double value) {
    SetDuration(value, kFieldMillisecondsPerHour);
}

double CAutoFieldValue::GetMinutes() const {
    return GetDuration(kFieldMillisecondsPerMinute, true);
}

void CAutoFieldValue::SetMinutes(double value) {
    SetDuration(value, kFieldMillisecondsPerMinute);
}

double CAutoFieldValue::GetSeconds() const {
    return GetDuration(kFieldMillisecondsPerSecond, true);
}

void CAutoFieldValue::SetSeconds(double value) {
    SetDuration(value, kFieldMillisecondsPerSecond);
}

double CAutoFieldValue::GetTMUs() const {
    return GetDuration(kFieldMillisecondsPerTmu, true);
}

void CAutoFieldValue::SetTMUs(double value) {
    SetDuration(value, kFieldMillisecondsPerTmu);
}

double CAutoFieldValue::GetDays() const {
    // The 0 is only a filler, as MillisecondsPer ignores its first argument for days and weeks.
    return GetDuration(MillisecondsPer(0, true, false), true);
}

void CAutoFieldValue::SetDays(double value) {
    SetDuration(value, MillisecondsPer(0, true, false));
}

double CAutoFieldValue::GetWeeks() const {
    const CDiagramObject* object = GetObject();
    const double daysPerWeek = object ? GetWorkTime(*object).daysPerWeek : WorkTime{}.daysPerWeek;
    // Weeks are derived from the days, which are already snapped to a whole number; the quotient
    // isn't snapped again. With 5 days a week, 10 days give 2 and 7 days give 1.4. The test keeps
    // a week of 0 days from dividing by zero.
    return daysPerWeek > 0 ? GetDays() / daysPerWeek : 0.0;
}

void CAutoFieldValue::SetWeeks(double value) {
    SetDuration(value, MillisecondsPer(0, false, true));
}

// CAutoFieldValues

const DispatchTable& CAutoFieldValues::ClassDispatchTable() {
    return dispatch_tables::IAutoFieldValues<CAutoFieldValues>();
}

// The count is that of the document's fields, so a loop up to it also meets fields for which this
// object has no value.
std::int32_t CAutoFieldValues::GetCount() const {
    const CAutoObject* owner = CDispatchTarget::FromDispatch<CAutoObject>(m_owner.Get());
    CGrovDoc* document = owner ? owner->GetDocument() : nullptr;
    return document ? CFieldAccess{*document}.GetTemplateCount() : 0;
}

ComPtr<IDispatch> CAutoFieldValues::Item(const VARIANT& index, const VARIANT& type) const {
    const CAutoObject* owner = CDispatchTarget::FromDispatch<CAutoObject>(m_owner.Get());
    CGrovDoc* document = owner ? owner->GetDocument() : nullptr;
    if (!document)
        return nullptr;
    const CFieldAccess access{*document};
    const FieldTemplate* field = nullptr;
    if (const std::string name = AutoVariantPeekString(index); !name.empty()) {
        // Unlike the collection of accumulated values, this one also accepts a 16-bit type number.
        field = access.FindTemplateByName(name, FamilyOfTypeArgument(type, true));
    } else if (const std::int32_t position = AutoVariantPeekLong(index); position != kMissingLong) {
        field = access.GetTemplateInfo(position - 1);
    }
    // The item holds on to the object's wrapper, not to a value: it is made for a field that the
    // object has no value of too, and GetIsEmpty tells the difference.
    return field ? CAutoFieldValue::Make(m_owner.Get(), field->id) : nullptr;
}

ComPtr<IUnknown> CAutoFieldValues::Get_NewEnum() const {
    // The count is taken once and the array filled from it, so a field that is added while a
    // script loops doesn't appear in that loop.
    const std::int32_t count = GetCount();
    UniqueSafeArray array = AutoCreateDispatchArray(count);
    for (std::int32_t position = 1; position <= count; ++position) {
        VARIANT at{};
        at.vt = VT_I4;
        at.lVal = position;
        ComPtr<IDispatch> value = Item(at, VARIANT{});
        LONG place = position;
        // SafeArrayPutElement takes its own reference to the dispatch, so `value` may release its
        // one at the end of each turn. Places run from 1, which requires an array whose lower
        // bound is 1.
        ThrowIfFailed(::SafeArrayPutElement(array.get(), &place, value.Get()));
    }
    ComPtr<IEnumVARIANT> enumerator;
    ThrowIfFailed(CAutoEnumVariant::Create(array.get(), enumerator.Put()));
    return enumerator.As<IUnknown>();
}

std::int16_t CompareFieldValueText(CGrovDoc& document, const FieldTemplate& field,
                                   const std::optional<std::string>& stored, const VARIANT& argument) {
    const VARIANT& given = AutoUnwrapVariant(argument);
    // A missing value equals only an empty variant; an empty text is not the same thing here and
    // gives -1.
    if (!stored)
        return given.vt == VT_EMPTY ? 0 : -1;
    if (given.vt == VT_EMPTY)
        return 1;
    Variant converted;
    if (FAILED(::VariantChangeType(converted.Put(), const_cast<VARIANT*>(&given), 0, VT_BSTR)))
        return -1;
    const std::string text = converted.ToText();
    // An empty text can't be parsed as a number or date, so any stored value ranks above it, as it
    // does above an empty variant.
    if (text.empty())
        return 1;
    if (field.GetFamily() == FieldFamily::Text) {
        // Texts are compared character by character and with regard to case, so "10" comes before
        // "9" and gives -1. In a number field the same pair is parsed below and gives 1.
        const int order = stored->compare(text);
        return static_cast<std::int16_t>(order > 0 ? 1 : order < 0 ? -1 : 0);
    }
    if (field.GetFamily() == FieldFamily::None)
        return -1;
    const CFieldAccess access{document};
    // Both sides go through the same parser for the same field, so they are in the same unit when
    // they are compared. The argument comes first: when neither side can be read, the result is 1.
    const std::optional<double> number = access.ParseValueText(field.id, text, FieldReading::AsField);
    if (!number)
        return 1;
    // The stored side is parsed from its text and not taken from its base value, so digits that
    // the format doesn't show play no part: a value shown as "1.5" equals 1.5 even if it was
    // stored more exactly.
    const std::optional<double> own = access.ParseValueText(field.id, *stored, FieldReading::AsField);
    if (!own)
        return -1;
    return Order(*own, *number);
}

ComPtr<IDispatch> CreateFieldValueDispatch(CDiagramObject* object, FieldId id) {
    if (!object)
        return nullptr;
    // The temporary that holds the object's wrapper lives until the end of this statement; by then
    // the field value has taken its own reference.
    return CAutoFieldValue::Make(CAutoObject::GetObjectDispatch(object).Get(), id);
}

}  // namespace ledgrove
