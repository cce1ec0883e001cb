// New texts in text mode, and the handles that belong to one shape: a control handle and the ends of a two-point
// shape. Each gesture is one undo step, and a cancelled one leaves the shape as it was.
#include "core/app/preferences.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/lines/line.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "core/model/styles/font_style.h"
#include "core/model/undo/symbol_undo.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/editing/text_blocks.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/symbols/symbol.h"
#include "support/core/chart_state.h"
#include "tool_fixture.h"
#include "ui/tools/selector_tool.h"
#include "ui/tools/trackers/shape_handle_trackers.h"

namespace ledgrove {
namespace {

// Checks the making of texts in text mode and the dragging of handles that belong to one shape.
// The text tests send clicks and drags through the view, while the handle tests call `BeginTrack`,
// `Track` and `EndTrack` or `Cancel` on a tracker directly and then hand it to `EndTracking`.
// Chart states are compared as bytes, so a change elsewhere in the saved state fails a test too.
// The undo history is emptied after the set-up, so that the gesture's step is the only one to
// count.
constexpr int kInch = kUnitsPerInch;

class TextsAndHandles : public ToolTest {
protected:
    TextsAndHandles() { document.GetUndoManager().RemoveAll(); }
    // Runs before the base destructor, so an edit that a test left open ends while the view and
    // the tools still exist.
    ~TextsAndHandles() override { EndTextEdit(); }

    std::vector<CDiagramObject*> Texts() const { return ObjectsOf(chart, ObjectType::TextBlock); }

    // A click in text mode, once the click has had its time to stay a click.
    void ClickInTextMode(Point point) {
        // The mode is set again for each click, as an edit that ends leaves the plain selector.
        tools->ResetTool(SelectorMode::Text, false);
        Click(point);
        PumpFor(static_cast<int>(::GetDoubleClickTime()) / 2 + 50);
    }

    // A connector between two shapes, clicked in text mode.
    CLine& ClickALineInTextMode() {
        CShape& a = AddShape(chart, Rect::FromSize({kInch, 6 * kInch}, {kInch, kInch / 2}));
        CShape& b = AddShape(chart, Rect::FromSize({5 * kInch, 6 * kInch}, {kInch, kInch / 2}));
        CLine& line = AddLine(a, b, Side::Right, Side::Left, RoutingStyle::Direct);
        // The shapes lie level, from 1 to 2 and from 5 to 6 inches, so the connector runs from 2
        // to 5. A click at 4 inches and at the line's own height is on it and off both shapes.
        ClickInTextMode(Point{4 * kInch, line.GetFirstPoint().y});
        return line;
    }
};

TEST_F(TextsAndHandles, AClickOrADragInTextModeMakesATextAndStartsTypingAndAClickOnALineMakesItsLabel) {
    // A click gives no size, so the new text has to be at least this wide.
    const Size least = GetDefaultTextBlockSize(&chart);
    const Point corner{2 * kInch, 2 * kInch};
    ClickInTextMode(corner);
    ASSERT_EQ(Texts().size(), 1U);
    CDiagramObject& clicked = *Texts()[0];
    EXPECT_EQ(clicked.GetBounds().TopLeft(), corner);
    EXPECT_GE(clicked.GetBounds().Width(), least.cx);
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&clicked}));
    EXPECT_TRUE(IsTextEditActive()) << "typing goes into the new text at once";
    // A text left empty goes when its edit ends.
    EndTextEdit();

    // A drag bigger than the least size keeps its size.
    tools->ResetTool(SelectorMode::Text, false);
    const Point from{2 * kInch, 4 * kInch};
    const Point to{4 * kInch, 5 * kInch};
    // The drag spans 2 by 1 inches, and the text's frame must be exactly that rectangle.
    Drag(from, to, 0, 8);
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts().back()->GetBounds(), (Rect{from.x, from.y, to.x, to.y}));
    EXPECT_TRUE(IsTextEditActive());
    EndTextEdit();

    // A click on a connector: the text becomes the line's label.
    CLine& line = ClickALineInTextMode();
    ASSERT_EQ(line.GetAttachedTexts().size(), 1U);
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{line.GetAttachedTexts()[0]}));
}

TEST_F(TextsAndHandles, ANewFreeTextTakesTheDefaultTextStylesOpacityAndTurnButALabelDoesNot) {
    // The style is changed before the click because a new text takes its flags and direction when
    // it is made.
    CFontStyle& style = chart.GetDefaultFontStyle(DefaultFont::TextBlock);
    style.opaque = OnOff::On;
    style.rotation = StyleRotation::Quarter;
    ClickInTextMode(Point{2 * kInch, 2 * kInch});
    ASSERT_EQ(Texts().size(), 1U);
    const CRichText* clicked = Texts()[0]->GetTextArea(0);
    ASSERT_NE(clicked, nullptr);
    EXPECT_TRUE(clicked->GetFlags().Has(TextFlag::Opaque));
    EXPECT_EQ(clicked->GetDirection(), TextDirection::QuarterTurn);
    EXPECT_TRUE(clicked->GetFlags().Has(TextFlag::GrowWidth)) << "a clicked text still grows with its lines";
    EndTextEdit();

    tools->ResetTool(SelectorMode::Text, false);
    Drag(Point{2 * kInch, 4 * kInch}, Point{4 * kInch, 5 * kInch}, 0, 8);
    // The clicked text was left empty and went when its edit ended, so the dragged one is alone
    // here.
    ASSERT_EQ(Texts().size(), 1U);
    const CRichText* dragged = Texts()[0]->GetTextArea(0);
    ASSERT_NE(dragged, nullptr);
    EXPECT_TRUE(dragged->GetFlags().Has(TextFlag::Opaque));
    EXPECT_EQ(dragged->GetDirection(), TextDirection::QuarterTurn);
    EndTextEdit();

    // A line's label keeps the label's own flags: the free texts' style is not its style.
    CLine& line = ClickALineInTextMode();
    ASSERT_EQ(line.GetAttachedTexts().size(), 1U);
    // The default style still says a quarter turn at this point, so an upright label shows that it
    // was not applied.
    EXPECT_EQ(line.GetAttachedTexts()[0]->GetTextArea(0)->GetDirection(), TextDirection::Upright);
}

class ControlHandle : public ToolTest {
protected:
    // `shape` is made before this body runs, although it is declared further down. The state is
    // saved last, so `start` includes the control point, which sits in the middle of the frame.
    ControlHandle() {
        shape.SetControlPoints({{500, 500}});
        document.GetUndoManager().RemoveAll();
        start = GetState(chart);
    }
    // Control points are kept in thousandths of the frame. For a 2 by 1 inch frame at (1, 1), the
    // point (500, 500) maps to (2, 1.5) inches.
    Point Handle() const { return shape.GetPosition().MapPoint(kThousandths, shape.GetControlPoints()[0]); }

    CShape& shape = AddShape(chart, Rect::FromSize({kInch, kInch}, {2 * kInch, kInch}));
    Bytes start;
};

TEST_F(ControlHandle, ADragMovesTheHandleAsOneStepAndACancelledOnePutsItBack) {
    // Half an inch of the 2 inch width and a quarter of the 1 inch height are both 250
    // thousandths, so the handle goes from 500 to 750 each way.
    const Point target = Handle() + Point{kInch / 2, kInch / 4};
    {
        // Handle numbers go on after the sizing handles, so `kSizingHandleCount` is the first
        // control point.
        auto* tracker = MakeGesture<CControlHandleTracker>(shape, kSizingHandleCount);
        ASSERT_TRUE(tracker->BeginTrack(*view, MK_LBUTTON, Handle()));
        // A short move comes before the real one: the result must follow the last point and not
        // add up the moves.
        tracker->Track(*view, MK_LBUTTON, Handle() + Point{10, 10});
        tracker->Track(*view, MK_LBUTTON, target);
        EXPECT_FALSE(tracker->EndTrack(*view, 0, target));
        view->EndTracking(tracker);
    }
    EXPECT_EQ(shape.GetControlPoints()[0], (Point{750, 750}));
    const Bytes after = GetState(chart);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(shape.GetControlPoints()[0], (Point{500, 500}));
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(IsSameState(GetState(chart), after));
    // Leaves the handle at (500, 500) again, which the cancelled drag below starts from and is
    // compared with.
    ASSERT_TRUE(Undo());

    // Cancelled half way: the handle is where it was, and there is nothing to undo.
    document.GetUndoManager().RemoveAll();
    auto* tracker = MakeGesture<CControlHandleTracker>(shape, kSizingHandleCount);
    ASSERT_TRUE(tracker->BeginTrack(*view, MK_LBUTTON, Handle()));
    tracker->Track(*view, MK_LBUTTON, Handle() + Point{10, 10});
    tracker->Track(*view, MK_LBUTTON, target);
    tracker->Cancel();
    view->EndTracking(tracker);
    EXPECT_EQ(shape.GetControlPoints()[0], (Point{500, 500}));
    EXPECT_TRUE(IsSameState(GetState(chart), start));
}

TEST_F(TextsAndHandles, AnEndOfATwoPointShapeGoesToTheGridAndTheOtherStaysAsOneStep) {
    const Point first{kInch, kInch};
    const Point second{3 * kInch, 2 * kInch};
    CShape& shape = AddShape(chart, Rect{first.x, first.y, second.x, second.y});
    {
        CChartTransaction edit{chart, 0};
        ASSERT_TRUE(edit.Begin());
        // Gives the shape a stroke of two points as its own graphic, which is what the two-point
        // tracker works on.
        Ref<CSymbol> stroke = CreatePolygon(std::vector<Point>{first, second}, false);
        stroke->NormalizeCoordinateSpace();
        RestoreOwnSymbol(shape, std::move(stroke));
        edit.End();
    }
    // Reads the geometry anew at each call, so the same lambda serves before and after the drag.
    const auto ends = [&] { return shape.GetGeometry().value()[0].GetPoints(); };
    ASSERT_EQ(ends(), (std::vector<Point>{first, second}));
    document.GetUndoManager().RemoveAll();
    const Bytes before = GetState(chart);

    // The base fixture switched snapping off, and its destructor puts the saved preference back.
    GetPreferences().snapToGrid = true;
    // The odd offsets keep the target off the grid. The assertion that `snapped` differs from it
    // proves that snapping had something to do.
    const Point target{4 * kInch + 37, 3 * kInch - 41};
    // Handle 1 is the second point and handle 0, used further down, the first.
    auto* tracker = MakeGesture<CTwoPointShapeTracker>(shape, 1);
    ASSERT_TRUE(tracker->BeginTrack(*view, MK_LBUTTON, second));
    tracker->Track(*view, MK_LBUTTON, target);
    EXPECT_FALSE(tracker->EndTrack(*view, 0, target));
    view->EndTracking(tracker);
    const Point snapped = SnapToGrid(chart.GetGrid(), target);
    ASSERT_NE(snapped, target);
    EXPECT_EQ(ends(), (std::vector<Point>{first, snapped}));
    EXPECT_EQ(shape.GetBounds(), (Rect{first.x, first.y, snapped.x, snapped.y})) << "the frame follows the end";

    ExpectOneStep(before);
    // `ExpectOneStep` ends with a redo, so this state holds the moved end, and the cancelled drag
    // must come back to it.
    const Bytes after = GetState(chart);

    // Escape drops the drag.
    tracker = MakeGesture<CTwoPointShapeTracker>(shape, 0);
    ASSERT_TRUE(tracker->BeginTrack(*view, MK_LBUTTON, first));
    tracker->Track(*view, MK_LBUTTON, first + Point{kInch, 0});
    tracker->Cancel();
    view->EndTracking(tracker);
    EXPECT_TRUE(IsSameState(GetState(chart), after));
}

// Undo gives the shape back the graphic that it had, not one made again from its points: a graphic whose frame is
// larger than its points keeps that frame, and a shape that showed its class's graphic shows it again.
TEST_F(TextsAndHandles, UndoingAMovedEndGivesTheShapeItsOwnGraphicBack) {
    const Point first{kInch, kInch};
    const Point second{3 * kInch, 2 * kInch};
    // Makes a new symbol at each call, so the two cases do not share one.
    const auto stroke = [&] {
        Ref<CSymbol> made = CreatePolygon(std::vector<Point>{first, second}, false);
        made->NormalizeCoordinateSpace();
        return made;
    };
    struct Case {
        const char* name;
        bool ofClass;
    };
    for (const Case test : {Case{"its own graphic in a wider frame", false}, Case{"its class's graphic", true}}) {
        SCOPED_TRACE(test.name);
        CShape& shape = AddShape(chart, Rect{first.x, first.y, second.x, second.y});
        {
            CChartTransaction edit{chart, 0};
            ASSERT_TRUE(edit.Begin());
            if (test.ofClass) {
                // The graphic is set on the class, so the shape itself owns none and
                // `GetOwnSymbol` stays null.
                shape.GetShapeClass()->SetSymbol(stroke());
            } else {
                Ref<CSymbol> framed = stroke();
                // The frame is made larger than the points, so a graphic rebuilt from the points
                // alone would differ from this one.
                framed->SetCoordinateSpace(framed->GetCoordinateSpace().Inflated(kInch / 4));
                RestoreOwnSymbol(shape, std::move(framed));
            }
            edit.End();
        }
        // Holds when the own symbol is missing in the class case and present in the other, so one
        // line checks both set-ups.
        ASSERT_EQ(shape.GetOwnSymbol() == nullptr, test.ofClass);
        document.GetUndoManager().RemoveAll();
        const Bytes before = GetState(chart);

        auto* tracker = MakeGesture<CTwoPointShapeTracker>(shape, 1);
        ASSERT_TRUE(tracker->BeginTrack(*view, MK_LBUTTON, second));
        tracker->Track(*view, MK_LBUTTON, second + Point{kInch, kInch});
        EXPECT_FALSE(tracker->EndTrack(*view, 0, second + Point{kInch, kInch}));
        view->EndTracking(tracker);
        ExpectOneStep(before);
        // `ExpectOneStep` left the drag redone, so it is undone once more before the graphic's
        // owner is looked at.
        ASSERT_TRUE(Undo());
        EXPECT_EQ(shape.GetOwnSymbol() == nullptr, test.ofClass);
        // Clears the shape away, so the next case works with a new one.
        DeleteObject(shape);
    }
}

}  // namespace
}  // namespace ledgrove
