// The running statistics by which an entity picks up the field values of the objects that it passes.
#include <algorithm>

#include "core/data/fields/accumulation.h"
#include "core/data/fields/field_access.h"
#include "core/data/fields/field_passes.h"
#include "core/data/simulation/entity.h"
#include "core/model/chart/chart.h"

namespace ledgrove {

// Merges the field values of an object into those of an entity, one template at a time.
// AccumulateData picks the source and stores each result; AccumulateField reads both base values,
// and Add combines them by the field's method. The running result lives in the entity's own field
// value, while m_statistics holds just the count and extremes that this value cannot show. An
// empty result leaves the entity's field as it was.
std::optional<double> CEntity::EntityAccRecord::Add(AccumulationMethod method, std::optional<double> own,
                                                    std::optional<double> added) {
    if (method == AccumulationMethod::ObjectCount || (method == AccumulationMethod::ValueCount && added))
        return ++count;
    if (!added)
        return std::nullopt;
    switch (method) {
    case AccumulationMethod::Sum: {
        const double sum = own.value_or(0) + *added;
        return std::isfinite(sum) ? sum : own;
    }
    case AccumulationMethod::Mean:
    case AccumulationMethod::Median:
        // The mean moves by the new value's share: 4, 10 and 1 give 4, then 4 + 6 / 2 = 7, then 7
        // - 6 / 3 = 5. After ClearStatistics the count becomes 1 here, so the added value replaces
        // the old mean.
        ++count;
        return own ? *own + (*added - *own) / count : *added;
    case AccumulationMethod::Minimum:
        return std::min(own.value_or(*added), *added);
    case AccumulationMethod::Maximum:
        return std::max(own.value_or(*added), *added);
    case AccumulationMethod::Range:
        // The first value replaces both infinities and yields 0; 5, 2 and 9 give 0, 3 and 7 in
        // turn.
        minimum = std::min(minimum, *added);
        maximum = std::max(maximum, *added);
        return maximum - minimum;
    default:
        return std::nullopt;
    }
}

bool CEntity::AccumulateData(CDiagramObject* object) {
    const CObjectRef source{object ? object : FindLocation()};
    if (!source || !GetChart())
        return false;
    const CObjectRef keepAlive{this};
    const ScopedWorkTime workTime{GetWorkTime(*GetChart())};
    CFieldAccess access{*GetChart()};
    // A copy, since the handlers of each change may edit the templates.
    const FieldTemplateTable table = GetChart()->GetFieldTemplates();
    for (const FieldTemplate& field : table.templates) {
        if (auto result = AccumulateField(field, *source))
            access.StoreValue(*this, field.id, std::move(*result));
    }
    return true;
}

std::optional<FieldValue> CEntity::AccumulateField(const FieldTemplate& field, const CDiagramObject& object) {
    if (field.method == AccumulationMethod::None) {
        const FieldValue* value = FindFieldValue(object.GetFieldValues(), field.id);
        return value ? std::optional{*value} : std::nullopt;
    }
    const auto own = CFieldAccess::GetValueNumber(*this, field.id, FieldNumber::Base);
    EntityAccRecord& record = m_statistics[field.id];
    // An entity without a value of its own starts the field over, so an earlier count or range
    // must not carry on.
    if (!own)
        record = {};
    const auto result =
        record.Add(field.method, own, CFieldAccess::GetValueNumber(object, field.id, FieldNumber::Base));
    if (!result)
        return std::nullopt;
    if (field.type == FieldType::Text)
        return FieldValue{FieldType::Text, FieldValue{FieldType::NumberWhole, *result}.text};
    return CreateFieldValueForTemplate(field, *result);
}

}  // namespace ledgrove
