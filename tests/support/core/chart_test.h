// A new document with one chart, and short ways to put things on it.
#pragma once

#include "core/document/grov_doc.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/group.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/io/bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace ledgrove {

// Each of these is one undoable edit.

CShape& AddShape(CChart& chart, const Rect& bounds, std::string_view text = {});
CTextBlock& AddTextBlock(CChart& chart, Point place, std::string_view text);
/// From the middle of one side to the middle of the other.
CLine& AddLine(CDiagramObject& source, CDiagramObject& destination, Side from = Side::Right, Side to = Side::Left,
               RoutingStyle style = RoutingStyle::RightAngle);
CGroup& AddGroup(CChart& chart, const CObjectSet& members);
void PlaceObject(CDiagramObject& object, const CPosition2D& position);
void MoveObject(CDiagramObject& object, int dx, int dy);
void DeleteObject(CDiagramObject& object);

CObjectSet SetOf(std::initializer_list<CDiagramObject*> objects);

/// What the object holds of the attribute itself.
std::int32_t Own(const CDiagramObject& object, Attribute id);
/// Gives the object a value of its own for the attribute, outside the history.
void SetOwn(CDiagramObject& object, Attribute id, std::int32_t value);

/// The objects of a set or an iterator, for comparing.
template <typename Objects>
std::vector<CDiagramObject*> ListOf(Objects&& objects) {
    std::vector<CDiagramObject*> list;
    for (CDiagramObject& object : objects)
        list.push_back(&object);
    return list;
}

/// The chart's objects of one type, from the back to the front.
inline std::vector<CDiagramObject*> ObjectsOf(const CChart& chart, ObjectType type) {
    return ListOf(CObjectIterator{chart, [type](const CDiagramObject& object) { return object.IsKindOf(type); }});
}

/// The records of the chart's body.
Bytes GetRecords(CChart& chart);

/// Fills a new document, and answers its one chart.
CChart& StartDocument(CGrovDoc& document);

/// Keeps every undo step for as long as it lives, and tells the steps that a call makes.
class ChartTest : public testing::Test {
protected:
    ChartTest() { SetUndoLevels(kUnlimitedUndoLevels); }
    ~ChartTest() override { SetUndoLevels(kDefaultUndoLevels); }

    /// An inch by half an inch, in the given column and row of a wide grid.
    CShape& AddShapeAt(int column, int row = 0, std::string_view text = {});

    bool Undo() { return UndoLastEdit(document); }
    bool Redo() { return RedoLastEdit(document); }
    /// The history's last step, which each new step changes.
    std::uint64_t LastStep() const { return document.GetUndoManager().GetLastDoneStep(); }
    /// Whether the call succeeded and made a new undo step.
    template <class Call>
    bool MakesStep(Call&& call) {
        const std::uint64_t before = LastStep();
        EXPECT_EQ(call(), S_OK);
        return LastStep() != before;
    }

    CGrovDoc document;
    CChart& chart = StartDocument(document);
};

}  // namespace ledgrove
