// The arithmetic of the accumulation methods. It works on base values, so a mean of dates is a date.
#include "core/data/fields/accumulation.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <optional>
#include <utility>

#include "core/data/fields/field_passes.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "platform/base/text/resource_strings.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

// Reduces the numbers that a group of objects holds for a field to one FieldValue. The accumulator
// classes gather borrowed value lists, AccumulateFieldValue picks the field's base value out of
// each list that has one, and Accumulate applies the method to them. A method without a result
// gives nullopt, which becomes a default FieldValue that the callers may then give a text.
// FieldAccumulator works through a whole table and uses up its sources, while
// SingleFieldAccumulator keeps them.
struct Total {
    double sum = 0;
    std::size_t count = 0;
};

/// Leaves out each number that would take the sum out of range.
Total AddUp(std::span<const double> numbers) {
    Total total;
    for (const double number : numbers) {
        // The count grows only with numbers that went into the sum, so a mean divides by the right
        // amount. With 1.5e308, 1.5e308 and -1e308 the second is skipped, leaving a sum of 0.5e308
        // and a count of 2. Infinities and NaN drop out by the same test.
        if (std::isfinite(total.sum + number))
            total = {total.sum + number, total.count + 1};
    }
    return total;
}

double Median(std::span<double> numbers) {
    if (numbers.empty())
        return 0;
    // A total order, since a damaged file can hold what is not a number.
    std::ranges::sort(numbers, [](double a, double b) { return std::weak_order(a, b) < 0; });
    // For an odd count both indexes meet: with five numbers each is 2. With 1, 2, 3 and 10 they
    // are 1 and 2, giving 1 + 1.5 = 2.5. Halving before adding keeps two huge numbers from
    // overflowing.
    return numbers[(numbers.size() - 1) / 2] / 2 + numbers[numbers.size() / 2] / 2;
}

// Without numbers, the mean, minimum and maximum have no result, while the sum, median and range
// are 0.
std::optional<double> Accumulate(AccumulationMethod method, std::vector<double> numbers, std::size_t objectCount) {
    switch (method) {
    case AccumulationMethod::None:
        return std::nullopt;
    case AccumulationMethod::Sum:
        return AddUp(numbers).sum;
    case AccumulationMethod::Mean: {
        const Total total = AddUp(numbers);
        return total.count == 0 ? std::nullopt : std::optional{total.sum / static_cast<double>(total.count)};
    }
    case AccumulationMethod::Median:
        return Median(numbers);
    case AccumulationMethod::Minimum:
        return numbers.empty() ? std::nullopt : std::optional{std::ranges::min(numbers)};
    case AccumulationMethod::Maximum:
        return numbers.empty() ? std::nullopt : std::optional{std::ranges::max(numbers)};
    case AccumulationMethod::Range:
        return numbers.empty() ? 0 : std::ranges::max(numbers) - std::ranges::min(numbers);
    case AccumulationMethod::ObjectCount:
        // Counts the sources, including objects without a value for the field. If two of three
        // objects hold one, this gives 3 and ValueCount gives 2.
        return static_cast<double>(objectCount);
    case AccumulationMethod::ValueCount:
        return static_cast<double>(numbers.size());
    default:
        return 0;
    }
}

}  // namespace

FieldValue CreateFieldValueForTemplate(const FieldTemplate& field, double number) {
    return {IsCount(field.method) ? FieldType::NumberWhole : field.type, number};
}

FieldValue AccumulateFieldValue(const FieldTemplate& field, const AccumulationSources& sources) {
    std::vector<double> numbers;
    for (const FieldValueList* list : sources) {
        if (const FieldValue* value = FindFieldValue(list, field.id))
            numbers.push_back(value->baseValue);
    }
    const auto result = Accumulate(field.method, std::move(numbers), sources.size());
    return result ? CreateFieldValueForTemplate(field, *result) : FieldValue{};
}

FieldValueList AccumulateFieldValues(const FieldTemplateTable& table, const AccumulationSources& sources) {
    FieldValueList results;
    for (const FieldTemplate& field : table.templates)
        SetFieldValue(results, field.id, AccumulateFieldValue(field, sources));
    return results;
}

FieldAccumulator::FieldAccumulator(const CChart& chart, bool includeHidden)
    : m_chart{chart}, m_includeHidden{includeHidden} {}

void FieldAccumulator::AddObject(const CDiagramObject& object) {
    m_sources.push_back(object.GetFieldValues());
}

void FieldAccumulator::Compute() {
    const ScopedWorkTime workTime{GetWorkTime(m_chart)};
    // The exchange empties the sources, so a further call without new objects leaves the result
    // alone. TakeResult relies on this after FillTexts: its own Compute does not undo the texts
    // filled in.
    if (!m_sources.empty())
        m_result = AccumulateFieldValues(m_chart.GetFieldTemplates(), std::exchange(m_sources, {}));
}

void FieldAccumulator::FillTexts(unsigned textId, unsigned emptyId) {
    Compute();
    for (const FieldTemplate& field : m_chart.GetFieldTemplates().templates) {
        FieldValue* result = FindFieldValue(&m_result, field.id);
        // A hidden field that is skipped here keeps its computed result; it is not removed from
        // the list.
        if (!result || (field.hidden && !m_includeHidden))
            continue;
        if (Accumulates(field.method))
            result->SetTextIfEmpty(emptyId);
        else
            *result = {FieldType::Text, textId == 0 ? std::string{} : LoadResString(textId)};
    }
}

FieldValueList FieldAccumulator::TakeResult() {
    Compute();
    // Leaves an empty result behind, so the accumulator can start on another group of objects.
    return std::exchange(m_result, {});
}

void SingleFieldAccumulator::AddObject(const CDiagramObject& object) {
    m_sources.push_back(object.GetFieldValues());
}

// The sources stay in place, so the call can be repeated, and objects added later extend the same
// total.
FieldValue SingleFieldAccumulator::Compute() const {
    FieldValue result = AccumulateFieldValue(m_field, m_sources);
    result.SetTextIfEmpty(IDS_FIELD_NO_RESULT);
    return result;
}

}  // namespace ledgrove
