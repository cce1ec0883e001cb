// Dragging a shape's label with the selector: the label moves by the drag along the shape's own axes, in one step.
#include "core/model/labels/shape_label_list.h"
#include "core/model/shapes/shape.h"
#include "tool_fixture.h"

namespace ledgrove {
namespace {

// Drags the number label of a shape through the fixture's mouse helpers and reads the result from
// the label's stored offset, first for a completed drag with its undo, then for one dropped by
// Escape.
constexpr int kInch = kUnitsPerInch;

class LabelDrag : public ToolTest {
protected:
    LabelDrag() {
        shape.GetNumberTextItems().GetOrCreate();
        // Clears the steps recorded during setup, so that the Undo in the test can only meet the
        // drag.
        document.GetUndoManager().RemoveAll();
    }
    CShapeLabel& Label() { return shape.GetNumberTextItems().GetAt(0); }

    CShape& shape = AddShape(chart, Rect::FromSize({kInch, kInch}, {2 * kInch, kInch}), "Order");
};

TEST_F(LabelDrag, ALabelDraggedMovesByTheDragAsOneStepAndEscapeLeavesItWhereItWas) {
    const Rect bounds = Label().GetBounds();
    ASSERT_FALSE(bounds.IsEmpty());
    const Point grip{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
    Drag(grip, {grip.x + kInch / 2, grip.y + kInch / 4});
    const Size offset = Label().GetLabelPosition().offset;
    // Mouse positions are whole pixels, so the offset is compared within two pixels instead of
    // exactly.
    EXPECT_NEAR(offset.cx, kInch / 2, 2 * UnitsPerPixel());
    EXPECT_NEAR(offset.cy, kInch / 4, 2 * UnitsPerPixel());
    EXPECT_EQ(shape.GetPosition().TopLeft(), (Point{kInch, kInch})) << "the shape stays";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Label().GetLabelPosition().offset, Size{});

    // The same grip hits the label again because Undo has put it back.
    Press(grip);
    MoveTo({grip.x + kInch, grip.y});
    KeyDown(VK_ESCAPE);
    Release({grip.x + kInch, grip.y});
    EXPECT_EQ(Label().GetLabelPosition().offset, Size{}) << "Escape drops the drag";
}

}  // namespace
}  // namespace ledgrove
