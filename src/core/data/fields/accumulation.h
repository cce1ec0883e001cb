// Combines the values that many objects hold for a field into one, by the field's accumulation method.
#pragma once

#include <span>
#include <vector>

#include "core/data/fields/field_templates.h"
#include "core/data/fields/field_value_list.h"

namespace ledgrove {

class CChart;
class CDiagramObject;

/// The value list of each object, borrowed; null for an object that has none.
using AccumulationSources = std::vector<const FieldValueList*>;

/// A number as the result of a field: counts are plain numbers, whatever the field's type.
FieldValue CreateFieldValueForTemplate(const FieldTemplate& field, double number);

/// An empty text when the method has no result over these sources.
FieldValue AccumulateFieldValue(const FieldTemplate& field, const AccumulationSources& sources);
/// One result for every template, hidden ones too.
FieldValueList AccumulateFieldValues(const FieldTemplateTable& table, const AccumulationSources& sources);

/// Accumulates all fields of a chart's document. The objects must keep their lists until the result is computed.
class FieldAccumulator {
public:
    FieldAccumulator(const CChart& chart, bool includeHidden);

    void AddObject(const CDiagramObject& object);
    /// Replaces the result by that of the objects added since the last computation, if there are any.
    void Compute();
    /// Computes, and gives the fields that do not accumulate the string `textId` (0: an empty text) and the other
    /// results without a text the string `emptyId`. Hidden fields take part only when they are included.
    void FillTexts(unsigned textId, unsigned emptyId);
    FieldValueList TakeResult();

private:
    const CChart& m_chart;
    bool m_includeHidden;
    AccumulationSources m_sources;
    FieldValueList m_result;
};

/// Accumulates one field. The objects must keep their lists until the result is computed.
class SingleFieldAccumulator {
public:
    explicit SingleFieldAccumulator(FieldTemplate field) : m_field{std::move(field)} {}

    void AddObject(const CDiagramObject& object);
    std::size_t GetObjectCount() const { return m_sources.size(); }
    /// A result without a text says so in its text.
    FieldValue Compute() const;

private:
    FieldTemplate m_field;
    AccumulationSources m_sources;
};

}  // namespace ledgrove
