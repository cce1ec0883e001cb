// Walks a chart's objects to convert, reformat and recompute their field values.
#include "core/data/fields/field_passes.h"

#include "core/data/fields/field_templates.h"
#include "core/data/fields/field_value_list.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/runplan_data.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"

namespace ledgrove {

// Passes over a chart's field values all start from an array of the objects that have a value
// list, and then work on the entries of each list in place. An entry is tied to its template by
// id, looked up in the chart's table. The chart's work time is installed around the passes because
// durations in days or weeks depend on it. Entries that can no longer be used are reset rather
// than erased, so a list keeps its length while it is walked.
CObjectArray CollectObjectsWithValues(const CChart& chart) {
    CObjectArray objects;
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers}) {
        if (object.GetFieldValues())
            objects.emplace_back(&object);
    }
    // Entities lie in no layer, so the iterator above does not reach them.
    for (const Ref<CEntity>& entity : chart.GetSimulationData().GetEntityList()) {
        if (entity->GetChart() == &chart && entity->GetFieldValues())
            objects.emplace_back(entity);
    }
    return objects;
}

WorkTime GetWorkTime(const CChart& chart) {
    const ChartSettings& settings = chart.GetSettings();
    return {static_cast<double>(settings.hoursPerDay), static_cast<double>(settings.daysPerWeek)};
}

WorkTime GetWorkTime(const CDiagramObject& object) {
    return object.GetChart() ? GetWorkTime(*object.GetChart()) : CurrentFieldSettings().workTime;
}

bool CarriesFieldValues(const CDiagramObject& object) {
    const ObjectType type = object.GetType();
    return type == ObjectType::Shape || type == ObjectType::Line || type == ObjectType::OleObject ||
           type == ObjectType::Entity;
}

FieldValueList& EnsureFieldValues(CDiagramObject& object) {
    if (!object.GetFieldValues())
        object.SetFieldValues(std::make_unique<FieldValueList>());
    return *object.GetFieldValues();
}

void ConformFieldValueList(FieldValueList& list, const CChart& chart) {
    const ScopedWorkTime workTime{GetWorkTime(chart)};
    for (FieldEntry& entry : list.entries) {
        // A free entry finds no template either, so resetting it again changes nothing. The
        // conversion is tried only where a template exists.
        const FieldTemplate* field = FindFieldTemplate(chart.GetFieldTemplates(), entry.id);
        if (!field || !entry.value.ConvertTo(field->type))
            entry = {};
    }
}

void ConformAllFieldValues(CChart& chart) {
    // An empty table too: the values of the last field removed must go with it.
    for (const CObjectRef& object : CollectObjectsWithValues(chart))
        ConformFieldValueList(*object->GetFieldValues(), chart);
}

void ReformatAllFieldValues(CChart& chart) {
    const ScopedWorkTime workTime{GetWorkTime(chart)};
    for (const CObjectRef& object : CollectObjectsWithValues(chart)) {
        // An object of another type may still have a list. It is passed over here without a
        // refresh, although ConformAllFieldValues does convert its values.
        if (!CarriesFieldValues(*object))
            continue;
        for (FieldEntry& entry : object->GetFieldValues()->entries) {
            const FieldTemplate* field = FindFieldTemplate(chart.GetFieldTemplates(), entry.id);
            if (field && field->type != entry.value.type)
                entry.value.UpdateText(field->type);
        }
        object->Refresh();
    }
}

void RecalcWorkDurationValues(FieldValueList& list, const CChart& chart) {
    const ScopedWorkTime workTime{GetWorkTime(chart)};
    for (FieldEntry& entry : list.entries) {
        // The template's type decides, not the value's own. An entry without a template is left as
        // it is, where ConformFieldValueList would reset it.
        const FieldTemplate* field = FindFieldTemplate(chart.GetFieldTemplates(), entry.id);
        if (field && IsWorkDuration(field->type))
            entry.value.RecalcUnitValue();
    }
}

}  // namespace ledgrove
