// Accumulates the data of a linked page into the shape that links to it.
#include "core/data/fields/linked_fields.h"

#include "core/data/fields/accumulation.h"
#include "core/data/fields/field_passes.h"
#include "core/data/links/link_array.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/undo/object_data_undo.h"
#include "core/model/undo/transactions.h"
#include "platform/framework/busy_cursor.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

/// A count of texts, dates and the like needs a number field of its own to stand in.
bool NeedsCountField(const FieldTemplate& field) {
    return IsCount(field.method) && field.GetFamily() != FieldFamily::Number;
}

/// The number field for a count: under the same name, unless a field that counts nothing or something else has it.
/// So a later update finds the field that an earlier one added.
FieldTemplate MakeCountField(const FieldTemplateTable& table, FieldTemplate field) {
    FieldTemplateTable others = table;
    std::erase_if(others.templates, [&](const FieldTemplate& other) { return other.method == field.method; });
    field.type = FieldType::NumberWhole;
    MakeFieldNameUnique(others, field);
    return field;
}

/// The fields that receive the results, each under the id of the field that it is computed from. The counts come last:
/// they prevail over what their own fields accumulate to, once an earlier update has added those.
FieldTemplateTable GetResultFields(const FieldTemplateTable& source) {
    FieldTemplateTable results = source;
    std::erase_if(results.templates, NeedsCountField);
    for (const FieldTemplate& field : source.templates | std::views::filter(NeedsCountField))
        results.templates.push_back(MakeCountField(source, field));
    return results;
}

/// Every object of the page that carries data, with or without values: the counts count them all.
AccumulationSources CollectChartFieldValues(const CChart& chart) {
    AccumulationSources sources;
    for (const CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers}) {
        if (CarriesFieldValues(object))
            sources.push_back(object.GetFieldValues());
    }
    for (const Ref<CEntity>& entity : chart.GetSimulationData().GetEntityList()) {
        if (entity->GetChart() == &chart)
            sources.push_back(entity->GetFieldValues());
    }
    return sources;
}

void StoreResult(FieldValueList& values, const FieldTemplate& field, FieldValue result) {
    if (!result.IsBlank()) {
        if (result.type != field.type)
            result.UpdateText(field.type);
        SetFieldValue(values, field.id, std::move(result));
    } else if (field.GetFamily() != FieldFamily::Text) {
        RemoveFieldValue(values, field.id);
    }
}

bool UpdateLinkedFieldValues(CChart& destination, CDiagramObject& object, const CChart& source,
                             const FieldIdPairs& pairs) {
    const AccumulationSources sources = CollectChartFieldValues(source);
    if (sources.empty())
        return false;
    const ScopedWorkTime workTime{GetWorkTime(destination)};
    const FieldValueList results = AccumulateFieldValues(source.GetFieldTemplates(), sources);
    destination.GetUndoManager().Record<CFieldValuesUndo>(object);
    for (const auto [sourceId, destinationId] : pairs) {
        const FieldValue* result = FindFieldValue(&results, sourceId);
        if (const FieldTemplate* field = FindFieldTemplate(destination.GetFieldTemplates(), destinationId);
            field && result)
            StoreResult(EnsureFieldValues(object), *field, *result);
    }
    object.Refresh();
    destination.RefreshLegends();
    Port<ViewPort>::Get().RefreshShapePropertiesFields(object);
    return true;
}

}  // namespace

void UpdateFromLinkedDiagrams(CChart& chart) {
    CObjectSet linked;
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers}) {
        if (const CLink* link = object.GetFirstLink(); link && link->GetAccumulateData())
            linked.Append(object);
    }
    CChartTransaction edit{chart, IDS_UNDO_FIELD_VALUE};
    if (linked.IsEmpty() || !edit.Begin())
        return;
    const BusyCursor busy;
    for (CDiagramObject& object : linked)
        UpdateLinkedFields(object);
    edit.End();
}

bool UpdateLinkedFields(CDiagramObject& object) {
    CChart* chart = object.GetChart();
    CLink* link = object.HasLinks() ? object.GetLinks()->GetFirst() : nullptr;
    const std::string target = chart && link ? link->GetPath() : "";
    const CChart* source = target.empty() ? nullptr : chart->GetDocument().FindChartByName(target);
    if (!source)
        return false;
    CObjectTransaction edit{*chart, IDS_UNDO_FIELD_VALUE, CObjectSet{object}};
    if (!edit.Begin())
        return false;
    const bool updated = MergeLinkedFields(*chart, *source, object);
    if (link->GetAccumulateData() != updated) {
        RecordLinkUndo(object);
        link->SetAccumulateData(updated, true);
    }
    edit.End();
    return updated;
}

bool MergeLinkedFields(CChart& destination, const CChart& source, CDiagramObject& object) {
    const auto pairs =
        MergeFieldTemplates(destination.GetFieldTemplates(), GetResultFields(source.GetFieldTemplates()));
    return pairs && !pairs->empty() && UpdateLinkedFieldValues(destination, object, source, *pairs);
}

}  // namespace ledgrove
