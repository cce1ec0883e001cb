// Queries and changes of field templates, and the reading and totalling of values.
#include "core/data/fields/field_access.h"

#include <algorithm>

#include "core/data/fields/accumulation.h"
#include "core/data/fields/field_passes.h"
#include "core/data/values/field_names.h"
#include "core/data/values/numbers.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_set.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

// Looks up and changes the field templates of a document, and reads, converts and totals the
// values of its objects. A CFieldAccess keeps references to the document and its table, so a
// change takes effect there at once. The template setters all end in ChangeTemplate, which tries
// the edit on a copy before it touches the table and then brings the charts up to date.
// Conversions go through a temporary FieldValue of the field's type, and the totals share
// AccumulateValue.
std::string FormatWholeNumber(double number) {
    return FormatNumber(number, 0, {.sign = SignPosition::Leading, .leadingZero = true}, CurrentFieldSettings().locale);
}

// A blank value becomes no answer here, whereas GetFieldValueText hands on an empty text as it is.
std::optional<std::string> GetTextUnlessBlank(const FieldValue& value) {
    return value.IsBlank() ? std::nullopt : std::optional{value.text};
}

double GetNumber(const FieldValue& value, FieldNumber which) {
    return which == FieldNumber::Unit ? value.unitValue : value.baseValue;
}

// The last in the order of the set, passing over objects without a value for the field. The value
// is copied, so the answer does not depend on the object's list afterwards.
std::optional<FieldValue> FindLastValue(const CObjectSet& objects, FieldId id) {
    const FieldValue* last = nullptr;
    for (const CDiagramObject& object : objects) {
        if (const FieldValue* value = FindFieldValue(object.GetFieldValues(), id))
            last = value;
    }
    return last ? std::optional{*last} : std::nullopt;
}

}  // namespace

// Nullopt means that the list has no value for the field; a value whose text is empty gives an
// empty string.
std::optional<std::string> GetFieldValueText(const FieldValueList* list, FieldId id) {
    const FieldValue* value = FindFieldValue(list, id);
    return value ? std::optional{value->text} : std::nullopt;
}

std::string GetFieldDescription(const FieldTemplate& field) {
    return field.name + " [" + GetFieldFamilyName(field.type) + ']';
}

CFieldAccess::CFieldAccess(CGrovDoc& document) : m_document{document}, m_table{document.GetFieldTemplates()} {}

// The fields belong to the document, so a change made through one chart reaches its other charts
// too.
CFieldAccess::CFieldAccess(const CChart& chart) : CFieldAccess{chart.GetDocument()} {}

int CFieldAccess::GetTemplateCount() const {
    return static_cast<int>(m_table.templates.size());
}

// Not a bound for indexes, which count hidden templates too. With five templates, two of them
// hidden, this gives 3 while GetTemplateInfo accepts 0 to 4.
int CFieldAccess::CountVisibleTemplates() const {
    return static_cast<int>(std::ranges::distance(VisibleFieldTemplates(m_table)));
}

// The range check for the methods that take an index: a negative or too large one gives null. The
// pointer leads into the table's vector, so adding or removing templates can invalidate it.
const FieldTemplate* CFieldAccess::GetTemplateInfo(int index) const {
    return index >= 0 && index < GetTemplateCount() ? &m_table.templates[index] : nullptr;
}

const FieldTemplate* CFieldAccess::FindTemplate(FieldId id) const {
    return FindFieldTemplate(m_table, id);
}

const FieldTemplate* CFieldAccess::FindTemplateByName(std::string_view name, std::optional<FieldFamily> family) const {
    return FindFieldTemplateByName(m_table, name, family);
}

// Nullopt stands both for an index out of range and for a type whose format has no name.
std::optional<std::string> CFieldAccess::GetFormatName(int index) const {
    const FieldTemplate* field = GetTemplateInfo(index);
    std::string name = field ? GetFieldFormatName(field->type) : "";
    return name.empty() ? std::nullopt : std::optional{std::move(name)};
}

std::vector<std::string> CFieldAccess::GetFieldDescriptions() const {
    // Sized beforehand, since the transform writes over existing elements and does not append.
    std::vector<std::string> descriptions(m_table.templates.size());
    std::ranges::transform(m_table.templates, descriptions.begin(), GetFieldDescription);
    return descriptions;
}

// The change runs on a copy, so a refused one leaves the table as it was. False means an unknown
// field or a clash with another one.
bool CFieldAccess::ChangeTemplate(FieldId id, const std::function<void(FieldTemplate&)>& change) {
    FieldTemplate* field = FindFieldTemplate(m_table, id);
    if (!field)
        return false;
    FieldTemplate changed = *field;
    change(changed);
    // Duplicates matter only when the edit makes this a different template in the sense of
    // IsSameFieldTemplate. An edit that does not, such as one of the method alone, should not fail
    // over names.
    if (!IsSameFieldTemplate(changed, *field) && HasDuplicateFieldTemplate(m_table, changed))
        return false;
    // Must be worked out before the assignment below overwrites the old type.
    const bool typeChanged = changed.type != field->type;
    *field = std::move(changed);

    m_document.SetModifiedFlag();
    // The table is shared, so every chart of the document is brought up to date. Values are
    // converted to a new type before they are reformatted, so that the texts come from the
    // converted values.
    for (CChart& chart : m_document.GetCharts()) {
        if (typeChanged)
            ConformAllFieldValues(chart);
        // Names and hidden flags show in the objects' lists of fields, too.
        ReformatAllFieldValues(chart);
        chart.RefreshLegends();
        chart.UpdateAllViews(ViewHint::FieldsChanged);
    }
    return true;
}

bool CFieldAccess::RenameTemplate(FieldId id, std::string_view name) {
    // Truncated inside the change, so that the duplicate check sees the name as it will be stored.
    // Two names that differ only beyond the limit therefore clash.
    return ChangeTemplate(id, [&](FieldTemplate& field) { field.name = Truncate(name, kMaxFieldNameLength); });
}

bool CFieldAccess::SetTemplateType(FieldId id, FieldFamily family) {
    // A family alone does not settle the format, so the field gets the first one of that family.
    return SetTemplateFormat(id, GetFirstType(family));
}

bool CFieldAccess::SetTemplateFormat(FieldId id, FieldType type) {
    return ChangeTemplate(id, [&](FieldTemplate& field) {
        // Only a field of its family's first format, or of this one, keeps the way it accumulates.
        if (field.type != type && field.type != GetFirstType(GetFieldTypeFamily(type)))
            field.method = FindFamilyMethods(type).initial;
        // Assigned last, because the test above needs the old type.
        field.type = type;
    });
}

// Takes the method as given, without the reset to the family's initial method that the other
// overload may make.
bool CFieldAccess::SetTemplateFormat(FieldId id, FieldType type, AccumulationMethod method) {
    return ChangeTemplate(id, [&](FieldTemplate& field) {
        field.type = type;
        field.method = method;
    });
}

bool CFieldAccess::SetTemplateHidden(FieldId id, bool hidden) {
    const FieldTemplate* old = FindTemplate(id);
    // ChangeTemplate does not look for edits that alter nothing: it would mark the document
    // modified and refresh the charts. An unchanged flag therefore stops here and answers false.
    return old && old->hidden != hidden && ChangeTemplate(id, [&](FieldTemplate& field) { field.hidden = hidden; });
}

bool CFieldAccess::SetTemplateMethod(FieldId id, AccumulationMethod method) {
    return ChangeTemplate(id, [&](FieldTemplate& field) { field.method = method; });
}

std::optional<std::string> CFieldAccess::GetValueText(const CDiagramObject& object, FieldId id) {
    return GetFieldValueText(object.GetFieldValues(), id);
}

// Nullopt tells a missing value apart from a stored zero.
std::optional<double> CFieldAccess::GetValueNumber(const CDiagramObject& object, FieldId id, FieldNumber which) {
    const FieldValue* value = FindFieldValue(object.GetFieldValues(), id);
    return value ? std::optional{GetNumber(*value, which)} : std::nullopt;
}

std::optional<FieldValue> CFieldAccess::GetObjectValueAs(const CDiagramObject& object, std::string_view name,
                                                         FieldType type) const {
    // The name is sought only within the family of `type`, so a field of the same name in another
    // family is not found.
    const FieldTemplate* field = FindTemplateByName(name, GetFieldTypeFamily(type));
    const auto text = field ? GetValueText(object, field->id) : std::nullopt;
    const ScopedWorkTime workTime{GetWorkTime(object)};
    // Built from the text and not from the stored numbers, so digits that the text does not show
    // are lost.
    return text ? std::optional{FieldValue{type, *text}} : std::nullopt;
}

bool CFieldAccess::CanParse(FieldId id, std::string_view text) const {
    const FieldTemplate* field = FindTemplate(id);
    return field && ParseFieldText(field->type, text);
}

bool CFieldAccess::CanParseNumber(FieldId id, double number) const {
    // The number is tried as whole-number text, so this asks whether the field can read that text,
    // not whether it can hold the exact number.
    return CanParse(id, FormatWholeNumber(number));
}

std::optional<std::string> CFieldAccess::NumberToValueText(FieldId id, double number, FieldReading reading) const {
    // A plain reading does not look up the field, so it answers even for an id that does not
    // exist.
    if (reading == FieldReading::Plain)
        return FormatWholeNumber(number);
    const FieldTemplate* field = FindTemplate(id);
    return field ? GetTextUnlessBlank({field->type, number}) : std::nullopt;
}

std::optional<std::string> CFieldAccess::NormalizeValueText(FieldId id, std::string_view text,
                                                            FieldReading reading) const {
    if (reading == FieldReading::Plain)
        return std::string{text};
    const FieldTemplate* field = FindTemplate(id);
    // Reading the text as the field's type and taking the value's own text back gives the field's
    // way of writing it. A blank outcome counts as no answer.
    return field ? GetTextUnlessBlank({field->type, text}) : std::nullopt;
}

std::optional<double> CFieldAccess::ParseValueText(FieldId id, std::string_view text, FieldReading reading) const {
    const auto normalized = NormalizeValueText(id, text, reading);
    // An unknown field or a blank value gives nullopt and not 0. With a plain reading the number
    // is taken from the text as passed in.
    return normalized ? std::optional{ExtractNumber(*normalized, CurrentFieldSettings().locale)} : std::nullopt;
}

// Nullopt comes from a bad index, an empty set, or a text field totalled by its last value when no
// object has one. A method without a result still answers a value, whose text says so.
std::optional<FieldValue> CFieldAccess::AccumulateValue(const CObjectSet& objects, int index,
                                                        NonAccumulating rule) const {
    const FieldTemplate* found = GetTemplateInfo(index);
    if (!found || objects.IsEmpty())
        return std::nullopt;
    // A copy, since the method may be replaced for this total only and the table must keep its
    // own.
    FieldTemplate field = *found;
    // Under Total, a field that does not accumulate is summed, except that a text field gives its
    // last value. Under Leave, the field's own method stands.
    if (rule == NonAccumulating::Total && !Accumulates(field.method)) {
        if (field.GetFamily() == FieldFamily::Text)
            return FindLastValue(objects, field.id);
        field.method = AccumulationMethod::Sum;
    }
    SingleFieldAccumulator accumulator{std::move(field)};
    for (const CDiagramObject& object : objects)
        accumulator.AddObject(object);
    // The empty set was turned away above, so there is a first object to take the work time from.
    const ScopedWorkTime workTime{GetWorkTime(*objects.begin())};
    return accumulator.Compute();
}

std::optional<std::string> CFieldAccess::AccumulateValueText(const CObjectSet& objects, int index,
                                                             NonAccumulating rule) const {
    const auto total = AccumulateValue(objects, index, rule);
    return total ? std::optional{total->text} : std::nullopt;
}

std::optional<std::string> CFieldAccess::AccumulateValueTextById(const CObjectSet& objects, FieldId id,
                                                                 NonAccumulating rule) const {
    // Turns the id into a table position, since the totals work by index; an unknown id gives
    // nullopt.
    const auto index = FindFieldTemplateIndex(m_table, id);
    return index ? AccumulateValueText(objects, static_cast<int>(*index), rule) : std::nullopt;
}

std::optional<double> CFieldAccess::AccumulateNumber(const CObjectSet& objects, int index, FieldNumber which,
                                                     NonAccumulating rule) const {
    const auto total = AccumulateValue(objects, index, rule);
    // When the method had no result this still answers a number, that of the default value; only
    // AccumulateValueText shows the difference.
    return total ? std::optional{GetNumber(*total, which)} : std::nullopt;
}

}  // namespace ledgrove
