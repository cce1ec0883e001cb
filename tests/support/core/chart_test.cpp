// Builds charts through the same operations and transactions as the commands do.
#include "support/core/chart_test.h"

#include "core/model/records/memory_archive.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// The side's midpoint is read at the time of the call, so the object must already stand where the
// line should meet it.
CLineEndInfo EndOn(CDiagramObject& object, Side side) {
    return {.object = &object,
            .point = object.GetPosition().MiddleOfSide(side),
            .side = side,
            .kind = AttachKind::AtAnchor};
}

/// Runs `add`, which answers a new object of the chart, as an edit that ends with that object laid out.
template <typename Add>
auto& AddInTransaction(CChart& chart, Add&& add) {
    // The edit starts with no objects, because the new one does not exist until `add` has run
    // inside it.
    CObjectTransaction edit{chart, kNoUndoLabel};
    EXPECT_TRUE(edit.Begin());
    auto& object = add();
    // The object joins the edit's set before End, which otherwise would not know of it.
    edit.GetObjects().Append(object);
    edit.End();
    return object;
}

}  // namespace

CShape& AddShape(CChart& chart, const Rect& bounds, std::string_view text) {
    return AddInTransaction(chart, [&]() -> CShape& {
        CShape& shape = *chart.DrawShape(bounds.Center(), nullptr, bounds.GetSize());
        if (!text.empty())
            shape.SetText(0, text, true);
        return shape;
    });
}

CTextBlock& AddTextBlock(CChart& chart, Point place, std::string_view text) {
    return AddInTransaction(chart, [&]() -> CTextBlock& {
        // This local reference ends with the lambda, so the answered block lives on through the
        // chart that it was added to.
        const auto block = MakeRef<CTextBlock>();
        block->SetChart(chart, false);
        // A 1 by 1 box only marks the place; Recalc comes after the text is set so that it works
        // on the final text.
        block->SetPosition({place.x, place.y, 1, 1}, PositionChange::Initial);
        block->InitDefaultText(0);
        block->SetText(0, text, false);
        block->Recalc();
        chart.AddObject(*block);
        return *block;
    });
}

CLine& AddLine(CDiagramObject& source, CDiagramObject& destination, Side from, Side to, RoutingStyle style) {
    // The chart is taken from the source alone, so both objects are expected to be on the same
    // one.
    return AddInTransaction(*source.GetChart(), [&]() -> CLine& {
        const LineEnds ends{EndOn(source, from), EndOn(destination, to)};
        CLine& line = source.GetChart()->CreateLine();
        line.SetRoutingStyle(style);
        line.SetPoints({ends.source.point, ends.destination.point});
        line.ConnectSource(ends.source);
        line.ConnectDestination(ends.destination);
        // Routing comes last because it depends on the style and on both connections set above.
        line.UpdateRoute();
        return line;
    });
}

CGroup& AddGroup(CChart& chart, const CObjectSet& members) {
    return AddInTransaction(chart, [&]() -> CGroup& {
        const auto group = MakeRef<CGroup>();
        chart.AddObject(*group);
        group->AddMembers(members);
        return *group;
    });
}

void PlaceObject(CDiagramObject& object, const CPosition2D& position) {
    // Unlike a new object, this one exists already, so it is named with its geometry record before
    // the edit begins.
    CObjectTransaction edit{*object.GetChart(), kNoUndoLabel, CObjectSet{object}, Record::Geometry};
    // A failed ASSERT returns at once and leaves the object unmoved; it is usable here because the
    // function returns void, while AddInTransaction must answer an object and uses EXPECT.
    ASSERT_TRUE(edit.Begin());
    object.SetPosition(position, PositionChange::Placement);
    edit.End();
}

void MoveObject(CDiagramObject& object, int dx, int dy) {
    // Only this copy is shifted, so the object itself first changes inside the transaction of
    // PlaceObject.
    CPosition2D position = object.GetPosition();
    position.Translate(dx, dy);
    PlaceObject(object, position);
}

void DeleteObject(CDiagramObject& object) {
    CObjectSet doomed{object};
    object.GetChart()->DeleteObjects(doomed);
}

std::int32_t Own(const CDiagramObject& object, Attribute id) {
    CAttributeSet set;
    object.GetAttributes(set);
    return set.GetAttribute(id);
}

void SetOwn(CDiagramObject& object, Attribute id, std::int32_t value) {
    CAttributeSet set;
    set.SetAttribute(id, value);
    object.SetAttributes(set);
}

CObjectSet SetOf(std::initializer_list<CDiagramObject*> objects) {
    CObjectSet set;
    for (CDiagramObject* object : objects)
        set.Append(*object);
    return set;
}

Bytes GetRecords(CChart& chart) {
    CMemFile file;
    CMemoryArchive ar{file, ArchiveMode::Store, &chart.GetDocument()};
    chart.WriteBody(ar);
    return file.TakeBytes();
}

CChart& StartDocument(CGrovDoc& document) {
    EXPECT_TRUE(document.OnNewDocument());
    return document.AddChart("Chart");
}

CShape& ChartTest::AddShapeAt(int column, int row, std::string_view text) {
    // Cells are two inches apart: column 1, row 0 puts the corner at 3 and 1 inches, and column 2
    // at 5. A shape one inch wide thus leaves an inch to its neighbour.
    const Point corner{(2 * column + 1) * kUnitsPerInch, (2 * row + 1) * kUnitsPerInch};
    return AddShape(chart, Rect::FromSize(corner, {kUnitsPerInch, kUnitsPerInch / 2}), text);
}

}  // namespace ledgrove
