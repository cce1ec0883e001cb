// Giving shapes new numbers: one shape, the selected ones or the whole chart.
#pragma once

#include "core/model/numbering/number_counters.h"

namespace ledgrove {

class CChart;
class CShape;

enum class RenumberOrder {
    Connections,  ///< Depth first along the connectors, from the leftmost shape that none leads to.
    Position,     ///< By lane, then from left to right, then downward.
};

enum class RenumberScope { AllShapes, SelectedShapes };

enum class CutToFormat : bool { No, Yes };

/// Gives a shape its counters, undoably when a transaction is open; cutting drops levels that its format lacks.
void SetShapeNumberCounters(CShape& shape, NumberCounters counters, CutToFormat cut);

/// Numbers the shapes whose number is shown consecutively from `start`, and moves the numbers of the others out of the
/// way. The caller holds the transaction.
void RenumberShapes(CChart& chart, NumberCounters start, RenumberOrder order, RenumberScope scope);

/// The same for one shape of the chart.
void RenumberShapes(CChart& chart, NumberCounters start, CShape& shape);

/// The Auto Renumber command, as one undo step. Levels that `start` does not give begin at 1.
void DoAutoRenumber(CChart& chart, NumberCounters start, RenumberOrder order, RenumberScope scope);

/// What a click of the renumber tool does, as one undo step: the shape takes the chart's next number, which counts up.
void GiveNextNumber(CChart& chart, CShape& shape);

/// The scope that Auto Renumber proposes: the selection when it is several objects but not all of them.
[[nodiscard]] RenumberScope GetDefaultRenumberScope(CChart& chart);

/// How many levels a start number can have: the fewest that the format of any shape in the scope has.
[[nodiscard]] int GetRenumberLevelCount(CChart& chart, RenumberScope scope);

}  // namespace ledgrove
