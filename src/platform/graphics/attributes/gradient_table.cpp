// The predefined gradients, and the table that grows from them.
#include "platform/graphics/attributes/gradient_table.h"

#include <algorithm>

namespace ledgrove {
namespace {

using enum GradientKind;

// The position here is the index callers use, so reordering changes what an index means. The
// array's bound is also the limit below which RemoveCustom refuses, so a new entry needs a higher
// kPredefinedCount.
constexpr GRADIENTDATA kPredefined[CGradientTable::kPredefinedCount] = {
    {Linear, 0, 0, 0},   {Linear, 0, 0, 900}, {Linear, 0, 50, 0},  {Linear, 0, 50, 900},  {Linear, 0, 100, 3150},
    {Linear, 0, 0, 450}, {Radial, 50, 50, 0}, {Radial, 25, 25, 0}, {Radial, 100, 100, 0}, {Radial, 100, 0, 0},
    {Radial, 0, 100, 0}, {Radial, 0, 0, 0},   {Square, 50, 50, 0}, {Square, 50, 50, 450}, {Square, 100, 100, 0},
    {Square, 100, 0, 0}, {Square, 0, 100, 0}, {Square, 0, 0, 0},
};

}  // namespace

CGradientTable::CGradientTable() {
    for (const GRADIENTDATA& gradient : kPredefined)
        m_fills.emplace_back().SetGradient(gradient);
}

std::optional<CSymFill> CGradientTable::GetAt(int index) const {
    return Holds(index) ? std::optional{m_fills[static_cast<std::size_t>(index)]} : std::nullopt;
}

std::optional<GRADIENTDATA> CGradientTable::GetGradientData(int index) const {
    const std::optional<CSymFill> fill = GetAt(index);
    return fill ? std::optional{fill->gradient} : std::nullopt;
}

// Unlike RemoveCustom, this accepts the predefined entries too.
bool CGradientTable::Replace(int index, const CSymFill& fill) {
    if (!Holds(index))
        return false;
    m_fills[static_cast<std::size_t>(index)] = fill;
    return true;
}

int CGradientTable::Add(const CSymFill& fill) {
    m_fills.push_back(fill);
    return GetCount() - 1;
}

int CGradientTable::FindOrAdd(const GRADIENTDATA& gradient) {
    // Only the gradients are compared, not the fills' kinds, and field by field: angles 0 and 3600
    // are two entries. With no match the index equals the old count, which is just where the new
    // entry lands.
    const auto index = static_cast<int>(std::ranges::find(m_fills, gradient, &CSymFill::gradient) - m_fills.begin());
    if (index == GetCount())
        m_fills.emplace_back().SetGradient(gradient);
    return index;
}

bool CGradientTable::RemoveCustom(int index) {
    if (index < kPredefinedCount || !Holds(index))
        return false;
    // Later entries move down by one: of 20 entries, removing 18 turns 19 into 18. Indexes kept
    // elsewhere must follow.
    m_fills.erase(m_fills.begin() + index);
    return true;
}

CGradientTable& GetPredefinedGradients() {
    // Built on the first call; changes through the reference are seen by every later caller.
    static CGradientTable table;
    return table;
}

}  // namespace ledgrove
