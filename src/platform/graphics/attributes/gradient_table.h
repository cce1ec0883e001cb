// The gradients on offer: the predefined ones, then those met or made since the program started.
#pragma once

#include <optional>
#include <vector>

#include "platform/graphics/attributes/bundles.h"

namespace ledgrove {

/// An index outside the table reads as nothing and changes nothing.
class CGradientTable {
public:
    static constexpr int kPredefinedCount = 18;

    CGradientTable();

    int GetCount() const { return static_cast<int>(m_fills.size()); }
    std::optional<CSymFill> GetAt(int index) const;
    std::optional<GRADIENTDATA> GetGradientData(int index) const;
    bool Replace(int index, const CSymFill& fill);
    /// Appends a copy as the last entry, and answers its index.
    int Add(const CSymFill& fill);
    /// The index of the first equal gradient, which is appended when there is none.
    int FindOrAdd(const GRADIENTDATA& gradient);
    /// Refuses the predefined gradients.
    bool RemoveCustom(int index);

private:
    bool Holds(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<CSymFill> m_fills;
};

/// The one table of the process.
CGradientTable& GetPredefinedGradients();

}  // namespace ledgrove
