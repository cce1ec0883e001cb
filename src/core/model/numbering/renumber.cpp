// The walk along the connectors that orders the shapes, and the renumbering commands.
#include "core/model/numbering/renumber.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "core/data/simulation/run_path.h"
#include "core/data/simulation/run_path_set.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/numbering/renumber_tree.h"
#include "core/model/numbering/shape_number.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/object_data_undo.h"
#include "core/model/undo/transactions.h"
#include "resources/shapes_ids.h"

namespace ledgrove {
namespace {

using Shapes = std::vector<CShape*>;
using ShapeTest = std::function<bool(const CShape&)>;

/// How many levels of a start number are filled in.
constexpr std::size_t kStartLevels = 10;

Shapes GetShapes(const CChart& chart) {
    Shapes shapes;
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        if (CShape* shape = object.AsShape())
            shapes.push_back(shape);
    }
    return shapes;
}

Shapes SortedByPosition(Shapes shapes) {
    // Smaller x comes first, then smaller y. The sort is stable, so shapes at the same point keep
    // the order in which the chart lists them, and repeated runs agree.
    std::ranges::stable_sort(shapes, {}, [](const CShape* shape) {
        const CPosition2D position = shape->GetPosition();
        return std::pair{position.x, position.y};
    });
    return shapes;
}

bool HasIncomingLine(const CShape& shape) {
    CObjectSet lines;
    shape.GetIncomingLines(lines);
    return !lines.IsEmpty();
}

Shapes GetSuccessors(const CShape& shape) {
    Shapes successors;
    const CRunPathSet paths{shape};
    // A shape that several paths lead to is listed once for each path; the walk drops the repeats.
    // Paths that end nowhere, or at something other than a shape, add nothing.
    for (int index = 0; index < paths.GetCount(); ++index) {
        CDiagramObject* destination = paths.FillPath(index).GetDestination();
        if (CShape* next = destination ? destination->AsShape() : nullptr)
            successors.push_back(next);
    }
    return SortedByPosition(std::move(successors));
}

/// Depth first from the shapes that no connector leads to, then from those not reached; always the leftmost first.
Shapes GetShapesInVisitOrder(const CChart& chart) {
    Shapes starts = SortedByPosition(GetShapes(chart));
    // The partition comes after the sort and is stable, so both groups stay ordered from left to
    // right. Shapes that form a closed loop have incoming lines and land in the second group.
    std::ranges::stable_partition(starts, [](const CShape* shape) { return !HasIncomingLine(*shape); });

    Shapes order;
    std::unordered_set<const CShape*> visited;
    // The stack is filled in reverse because it is taken from the back. All shapes are on it from
    // the beginning, so those that no start leads to are still visited.
    Shapes stack{starts.rbegin(), starts.rend()};
    while (!stack.empty()) {
        CShape* shape = stack.back();
        stack.pop_back();
        // A shape can be on the stack several times and is marked only when it is taken off. This
        // test also ends the walk around a loop.
        if (!visited.insert(shape).second)
            continue;
        order.push_back(shape);
        const Shapes successors = GetSuccessors(*shape);
        // Reversed again, so the leftmost successor and what follows it come before its siblings.
        // If A leads to B on the left and C on the right, and B leads to D, the order is A, B, D,
        // C.
        stack.insert(stack.end(), successors.rbegin(), successors.rend());
    }
    return order;
}

/// Renumbers the chosen ones of the shapes, which are in visit order, and then moves the others out of their way.
void Renumber(const Shapes& shapes, NumberCounters counters, CRenumberNode::Order order, const ShapeTest& isChosen) {
    // A handler of the change event may delete shapes.
    const std::vector<Ref<CShape>> keepAlive{shapes.begin(), shapes.end()};
    CRenumberNode chosen;
    bool anyChosen = false;
    bool anyOther = false;
    for (int visit = 0; CShape * shape : shapes) {
        const bool takesPart = isChosen(*shape);
        // `visit` counts only the chosen shapes here. Shapes with hidden numbers are dropped by
        // `AddShape`, and the two flags ignore them too.
        if (takesPart)
            chosen.AddShape(*shape, ++visit, true);
        (takesPart ? anyChosen : anyOther) |= shape->IsNumberShown();
    }
    // Numbers are handed out in the order of the entries, so the sort has to come first.
    // `AssignNumbers` advances `counters` to the number after the last one given, and the shifting
    // below goes on from there.
    chosen.Sort(order);
    chosen.AssignNumbers(counters);
    // With no shown number given, or no other shown number to collide with, there is nothing to
    // shift.
    if (!anyChosen || !anyOther)
        return;

    // The second tree is built only now because `AddShape` reads the numbers from the shapes, and
    // the chosen ones have just received theirs. Sorting by value then puts equal numbers side by
    // side.
    CRenumberNode all;
    for (int visit = 0; CShape * shape : shapes)
        all.AddShape(*shape, ++visit, isChosen(*shape));
    all.Sort(CRenumberNode::Order::Value);
    all.ShiftFollowingNumbers(counters);
}

bool IsInScope(const CShape& shape, RenumberScope scope) {
    return scope == RenumberScope::AllShapes || shape.IsSelected();
}

}  // namespace

void SetShapeNumberCounters(CShape& shape, NumberCounters counters, CutToFormat cut) {
    if (CountersEqual(shape.GetNumberValue(), counters))
        return;
    if (cut == CutToFormat::Yes) {
        // Cutting only shortens. It can also undo the difference found above: a shape numbered 1,
        // 2 in a format of two levels stays unchanged when offered 1, 2, 1, hence the second
        // comparison before anything is recorded.
        counters.resize(std::min<std::size_t>(counters.size(), shape.GetNumberFormat().GetLevelCount()));
        if (CountersEqual(shape.GetNumberValue(), counters))
            return;
    }
    // The undo action is made while the shape still has its old number; the event follows once the
    // new one is set.
    if (CUndoManager* undo = shape.GetRecordingUndoManager())
        undo->Record<CShapeNumberUndo>(shape);
    shape.SetNumberValue(std::move(counters));
    FireOnChange(shape);
}

void RenumberShapes(CChart& chart, NumberCounters start, RenumberOrder order, RenumberScope scope) {
    Renumber(GetShapesInVisitOrder(chart), std::move(start),
             order == RenumberOrder::Position ? CRenumberNode::Order::Position : CRenumberNode::Order::Visit,
             [scope](const CShape& shape) { return IsInScope(shape, scope); });
}

void RenumberShapes(CChart& chart, NumberCounters start, CShape& shape) {
    // Just this shape counts as chosen, so the numbers of all the others may be shifted to make
    // room for it.
    Renumber(GetShapesInVisitOrder(chart), std::move(start), CRenumberNode::Order::Visit,
             [&](const CShape& other) { return &other == &shape; });
}

void DoAutoRenumber(CChart& chart, NumberCounters start, RenumberOrder order, RenumberScope scope) {
    CChartTransaction edit{chart, IDS_UNDO_RENUMBER};
    // Each number given is recorded: shapes numbered as they were already leave the document unchanged.
    edit.SetRecordsEveryChange();
    if (!edit.Begin())
        return;
    // Only missing levels are filled: a start of 3 becomes 3, 1, 1 and so on, and a start that is
    // longer than `kStartLevels` keeps its length.
    start.resize(std::max(start.size(), kStartLevels), 1);
    RenumberShapes(chart, std::move(start), order, scope);
    edit.End();
}

void GiveNextNumber(CChart& chart, CShape& shape) {
    CChartTransaction edit{chart, IDS_UNDO_RENUMBER};
    if (!edit.Begin())
        return;
    NumberCounters next = chart.GetNextNumber();
    // Read before the renumbering, since a handler of the change event may delete the shape, and
    // `Renumber` has let go of its references when it returns.
    const int countingLevel = shape.GetNumberFormat().GetDisplayStyle();
    RenumberShapes(chart, next, shape);
    // `next` was passed by value and still holds the number just given. At counting level 0, a
    // shape that got 4 leaves 5 for the next click; at level -1 the number stays the same.
    IncrementLevel(next, countingLevel);
    chart.SetNextNumber(std::move(next));
    edit.End();
}

RenumberScope GetDefaultRenumberScope(CChart& chart) {
    const int selected = chart.GetSelection().GetCount();
    // One selected object or none means the whole chart, and so does a selection of everything.
    return selected < 2 || selected == chart.GetAllObjects().GetCount() ? RenumberScope::AllShapes
                                                                        : RenumberScope::SelectedShapes;
}

int GetRenumberLevelCount(CChart& chart, RenumberScope scope) {
    std::optional<int> fewest;
    for (const CShape* shape : GetShapes(chart)) {
        if (IsInScope(*shape, scope)) {
            const int levels = shape->GetNumberFormat().GetLevelCount();
            // The first shape in scope sets the value and later ones can only lower it. Without
            // any shape in scope the answer is 1.
            fewest = std::min(levels, fewest.value_or(levels));
        }
    }
    return fewest.value_or(1);
}

}  // namespace ledgrove
