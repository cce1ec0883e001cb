// Changes of an object's field values, with their events and their undo.
#include "core/data/fields/field_access.h"
#include "core/data/fields/field_passes.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "core/model/undo/object_data_undo.h"
#include "core/model/undo/transactions.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

/// The value that a list would hold once it has taken the text; nothing when the text does not parse.
std::optional<FieldValue> ParseInto(const FieldValueList* list, const FieldTemplate& field, std::string_view text) {
    const FieldValue* old = FindFieldValue(list, field.id);
    FieldValue value = old ? *old : FieldValue{};
    return value.ParseText(field.type, text) ? std::optional{std::move(value)} : std::nullopt;
}

/// Stores a value, or without one removes the object's.
void Store(CDiagramObject& object, FieldId id, std::optional<FieldValue> value) {
    if (value)
        SetFieldValue(EnsureFieldValues(object), id, std::move(*value));
    else if (FieldValueList* list = object.GetFieldValues())
        RemoveFieldValue(*list, id);
    FireOnFieldValueChanged(object, id);
    object.Refresh();
}

/// Event scripts, the sinks of the dispatch model and the outside programs hear of the change after it.
void AnnounceChange(CDiagramObject& object, FieldId id) {
    FireObjectEvent(object, ObjectEvent::OnFieldValueChanged, FieldArgument{id});
}

bool StoreAsEdit(CDiagramObject& object, FieldId id, std::optional<FieldValue> value) {
    CChart* chart = object.GetChart();
    if (!chart) {
        Store(object, id, std::move(value));
        AnnounceChange(object, id);
        return true;
    }
    // An entity lies in no layer and shows no data: there is nothing to lay out.
    CObjectTransaction edit{*chart, IDS_UNDO_FIELD_VALUE, object.AsEntity() ? CObjectSet{} : CObjectSet{object}};
    if (!edit.Begin())
        return false;
    chart->GetUndoManager().Record<CFieldValuesUndo>(object);
    Store(object, id, std::move(value));
    chart->RefreshLegends();
    edit.End();
    AnnounceChange(object, id);
    return true;
}

}  // namespace

bool CFieldAccess::SetValue(CDiagramObject& object, FieldId id, std::string_view text) {
    // Handlers may delete the object, change the templates, or replace the value that `text` points into.
    const CObjectRef keepAlive{&object};
    const std::string typed{text};
    const FieldTemplate* field = FireOnFieldValueChanging(object, id) ? FindTemplate(id) : nullptr;
    if (!field)
        return false;
    if (typed.empty())
        return StoreAsEdit(object, id, std::nullopt);
    const ScopedWorkTime workTime{GetWorkTime(object)};
    auto value = ParseInto(object.GetFieldValues(), *field, typed);
    return value && StoreAsEdit(object, id, std::move(value));
}

bool CFieldAccess::StoreValue(CDiagramObject& object, FieldId id, FieldValue value) {
    const CObjectRef keepAlive{&object};
    return FireOnFieldValueChanging(object, id) && FindTemplate(id) && StoreAsEdit(object, id, std::move(value));
}

bool CFieldAccess::SetValueByName(CDiagramObject& object, std::string_view name, FieldType type,
                                  std::string_view text) {
    const FieldTemplate* field = FindTemplateByName(name, GetFieldTypeFamily(type));
    return field && SetValue(object, field->id, text);
}

bool CFieldAccess::SetValueNumber(CDiagramObject& object, FieldId id, double number, FieldReading reading) {
    const ScopedWorkTime workTime{GetWorkTime(object)};
    if (reading == FieldReading::Plain && !CanParseNumber(id, number))
        return false;
    const auto text = NumberToValueText(id, number, reading);
    return text && !text->empty() && SetValue(object, id, *text);
}

bool CFieldAccess::SetValueInList(FieldValueList& list, FieldId id, std::string_view text) const {
    const FieldTemplate* field = FindTemplate(id);
    if (!field)
        return false;
    if (text.empty()) {
        RemoveFieldValue(list, id);
        return true;
    }
    auto value = ParseInto(&list, *field, text);
    if (value)
        SetFieldValue(list, id, std::move(*value));
    return value.has_value();
}

}  // namespace ledgrove
