// Moving, copying and resizing with the mouse, and nudging with the arrows: each gesture one undo step that gives
// the chart back exactly, with the connectors following; a cancelled gesture leaves chart and history alone.
#include "core/app/preferences.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/guides/guidelines.h"
#include "core/model/objects/text_block.h"
#include "support/core/chart_state.h"
#include "support/core/event_log.h"
#include "tool_fixture.h"
#include "ui/tools/selector_tool.h"
#include "ui/tools/trackers/move_tracker.h"
#include "ui/tools/trackers/resize_tracker.h"

namespace ledgrove {
namespace {

class Gesture : public ToolTest {
protected:
    Gesture() { document.GetUndoManager().RemoveAll(); }

    static Point Middle(const CDiagramObject& object) { return object.GetBounds().Center(); }
    /// A press and moves without the release.
    void HoldDrag(Point from, Point to, UINT flags = 0) {
        Press(from, flags);
        for (int step = 1; step <= 4; ++step)
            MoveTo(from + Point{(to.x - from.x) * step / 4, (to.y - from.y) * step / 4}, flags | MK_LBUTTON);
    }

    CShape& left = AddShape(chart, Rect::FromSize({kUnitsPerInch, kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch / 2}));
    CShape& right =
        AddShape(chart, Rect::FromSize({3 * kUnitsPerInch, kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch / 2}));
    CLine& line = AddLine(left, right);
    const Bytes start = (document.GetUndoManager().RemoveAll(), GetState(chart));
};

TEST_F(Gesture, ADragMovesTheShapeAsOneStepAndItsConnectorFollows) {
    const Point lineEnd = line.GetPolyline().front();
    HoldDrag(Middle(left), Middle(left) + Point{0, kUnitsPerInch});
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZEALL)) << "the move cursor";
    view->UpdateWindow();
    test::TakeScreenshot(frame.GetSafeHwnd(), "tools_move_outline");
    Release(Middle(left) + Point{0, kUnitsPerInch});
    EXPECT_EQ(left.GetBounds().top, kUnitsPerInch * 2);
    const Point movedEnd = line.GetPolyline().front();
    const Point expectedEnd = lineEnd + Point{0, kUnitsPerInch};
    EXPECT_EQ(movedEnd, expectedEnd) << "the connector was re-routed";
    ExpectOneStep(start);
}

TEST_F(Gesture, MovesSnapToTheGridInWholeStepsFromWhereTheObjectWas) {
    GetPreferences().snapToGrid = true;
    const Rect before = left.GetBounds();
    const int step = GridStepsToUnits(chart.GetGrid(), 1);
    Drag(Middle(left), Middle(left) + Point{step + step / 3, 2 * step - step / 3});
    EXPECT_EQ(left.GetBounds(), before.Translated({step, 2 * step}));
}

TEST_F(Gesture, CtrlAtTheReleaseCopiesAndADragBackToTheStartChangesNothing) {
    Drag(Middle(left), Middle(left) + Point{0, kUnitsPerInch}, MK_CONTROL);
    const auto shapes = ObjectsOf(chart, ObjectType::Shape);
    ASSERT_EQ(shapes.size(), 3U);
    EXPECT_EQ(left.GetBounds().top, kUnitsPerInch) << "the original stays";
    EXPECT_EQ(shapes.back()->GetBounds(), left.GetBounds().Translated({0, kUnitsPerInch}));
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{shapes.back()}));
    ExpectOneStep(start);
    ASSERT_TRUE(Undo());

    // Without Ctrl, a drag that ends where it began records nothing.
    HoldDrag(Middle(left), Middle(left) + Point{0, kUnitsPerInch});
    MoveTo(Middle(left));
    Release(Middle(left));
    EXPECT_TRUE(IsSameState(GetState(chart), start));
    EXPECT_FALSE(document.GetUndoManager().CanUndo());
}

TEST_F(Gesture, AReleaseThatTheDragOutOfTheWindowDispatchesToTheViewLeavesTheGestureToTheDrag) {
    HoldDrag(Middle(left), Middle(left) + Point{0, kUnitsPerInch / 2});
    // A release that waits in the queue as the pointer leaves the window reaches the view from inside the drag's
    // own loop; it ended the move tracker, which the drag then used.
    const Point release = Client(Middle(left));
    ::PostMessageA(ViewWindow(), WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
    const Rect client = view->GetClientRect();
    MoveTo(view->ClientToLogical(Point{client.right + 200, client.bottom + 200}));
    Release(Middle(left));
    test::PumpMessages();
    EXPECT_EQ(ObjectsOf(chart, ObjectType::Shape).size(), 2U);
    EXPECT_EQ(trackers->GetTop(), CurrentTool()) << "the gesture ended";
}

TEST_F(Gesture, EscapeOrTheCancelCommandDuringAGestureLeavesTheChartAndTheHistoryAsTheyWere) {
    HoldDrag(Middle(left), Middle(left) + Point{0, kUnitsPerInch});
    KeyDown(VK_ESCAPE);
    KeyUp(VK_ESCAPE);
    Release(Middle(left) + Point{0, kUnitsPerInch});
    EXPECT_TRUE(IsSameState(GetState(chart), start));
    EXPECT_FALSE(document.GetUndoManager().CanUndo());

    // A resize that loses the mouse capture to another window; the press above selected the shape.
    const Point handle = left.GetBounds().BottomRight() + Point{8 * UnitsPerPixel(), 8 * UnitsPerPixel()};
    HoldDrag(handle, handle + Point{kUnitsPerInch, 0});
    ASSERT_NE(dynamic_cast<CResizeTracker*>(trackers->GetTop()), nullptr);
    ::SetCapture(frame.GetSafeHwnd());
    MoveTo(handle + Point{2 * kUnitsPerInch, 0});
    ::ReleaseCapture();
    Release(handle + Point{2 * kUnitsPerInch, 0});
    EXPECT_TRUE(IsSameState(GetState(chart), start));
    EXPECT_FALSE(document.GetUndoManager().CanUndo());
    EXPECT_EQ(trackers->GetTop(), CurrentTool());
}

TEST_F(Gesture, AViewClosedInTheMiddleOfAMoveEndsTheGestureCancelledWithTheFeedbackThatHeldIt) {
    HoldDrag(Middle(left), Middle(right));
    const auto* move = dynamic_cast<CMoveTracker*>(trackers->GetTop());
    ASSERT_NE(move, nullptr);
    ASSERT_TRUE(move->IsDragging());
    ASSERT_EQ(::GetCapture(), ViewWindow());
    view->DestroyWindow();
    view = nullptr;
    EXPECT_EQ(trackers->GetTop(), CurrentTool()) << "the gesture ended with its view";
    EXPECT_EQ(::GetCapture(), nullptr);
    // Whatever the stack still held goes as the editor closes, and nothing of the gesture reaches the chart.
    trackers->RemoveAll();
    EXPECT_TRUE(IsSameState(GetState(chart), start));
    EXPECT_FALSE(document.GetUndoManager().CanUndo());
}

TEST_F(Gesture, ResizingScalesTheWholeSelectionByThePressedObjectsFactors) {
    Click(Middle(left));
    Click(Middle(right), MK_SHIFT);
    const int pixel = UnitsPerPixel();
    const Point handle{left.GetBounds().right + 8 * pixel, left.GetBounds().Center().y};
    Drag(handle, handle + Point{kUnitsPerInch / 2, 0});
    // The pressed shape grows by the drag about its left edge; the other by the same factor about its own.
    EXPECT_EQ(left.GetBounds(),
              Rect::FromSize({kUnitsPerInch, kUnitsPerInch}, {3 * kUnitsPerInch / 2, kUnitsPerInch / 2}));
    EXPECT_EQ(right.GetBounds(),
              Rect::FromSize({3 * kUnitsPerInch, kUnitsPerInch}, {3 * kUnitsPerInch / 2, kUnitsPerInch / 2}));
    ExpectOneStep(start);
}

// Narrower, the frame wraps the text: Redo, which places it before it fixes the size, must not fit it to the text.
TEST_F(Gesture, ResizingATextThatFollowsItsCharactersFixesItsSizeAndUndoGivesBackTheFollowing) {
    for (const int widening : {kUnitsPerInch / 2, -kUnitsPerInch / 2}) {
        SCOPED_TRACE(widening);
        CTextBlock& text = AddTextBlock(chart, {kUnitsPerInch, 3 * kUnitsPerInch}, "Growing with its words");
        text.SetTextSizing(TextSizing::GrowToFit);
        chart.UpdateLayout();
        document.GetUndoManager().RemoveAll();
        const Bytes before = GetState(chart);
        Click(Middle(text));
        const int pixel = UnitsPerPixel();
        const Point handle{text.GetBounds().right + 8 * pixel, text.GetBounds().Center().y};
        Drag(handle, handle + Point{widening, 0});
        ASSERT_EQ(text.GetTextSizing(), TextSizing::Fixed);
        ExpectOneStep(before);
        EXPECT_EQ(text.GetTextSizing(), TextSizing::Fixed) << "as Redo left it";
        CObjectSet added{text};
        chart.DeleteObjects(added);
    }
}

TEST_F(Gesture, AResizeScalesAGroupsMemberAboutTheGroupsEdgeLeavesAnObjectWhoseOnSizeIsCancelledAndIsAnnounced) {
    CShape& member =
        AddShape(chart, Rect::FromSize({kUnitsPerInch / 4, 2 * kUnitsPerInch}, {kUnitsPerInch / 2, kUnitsPerInch / 2}));
    CShape& partner = AddShape(
        chart, Rect::FromSize({2 * kUnitsPerInch, 5 * kUnitsPerInch / 2}, {kUnitsPerInch / 2, kUnitsPerInch / 2}));
    AddGroup(chart, SetOf({&member, &partner}));
    chart.UpdateLayout();
    document.GetUndoManager().RemoveAll();
    const Bytes before = GetState(chart);
    EventLog events;
    events.Veto({ObjectEvent::OnSize, &right});
    Click(Middle(left));
    chart.GetSelection().Add(partner);
    chart.GetSelection().Add(right);
    const Rect rightBefore = right.GetBounds();
    const int pixel = UnitsPerPixel();
    const Point handle{left.GetBounds().right + 8 * pixel, left.GetBounds().Center().y};
    Drag(handle, handle + Point{kUnitsPerInch / 2, 0});
    EXPECT_EQ(left.GetBounds().Width(), 3 * kUnitsPerInch / 2);
    // The group reaches from a quarter inch: the partner's left edge goes from 2 to 1/4 + 7/4 * 3/2 inches.
    EXPECT_EQ(partner.GetBounds(), Rect::FromSize({kUnitsPerInch / 4 + 21 * kUnitsPerInch / 8, 5 * kUnitsPerInch / 2},
                                                  {3 * kUnitsPerInch / 4, kUnitsPerInch / 2}));
    EXPECT_EQ(right.GetBounds(), rightBefore) << "its handler cancelled";
    // The registered programs hear of it once, when the new frames are in place.
    EXPECT_EQ(events.Take<ClientEvent>(), (LoggedEvents{{ClientEvent::Sized}}));
    ExpectOneStep(before);
}

TEST_F(Gesture, ShiftResizesAboutTheCentre) {
    Click(Middle(left));
    const int pixel = UnitsPerPixel();
    const Rect before = left.GetBounds();
    const Point handle{before.right + 8 * pixel, before.Center().y};
    Drag(handle, handle + Point{kUnitsPerInch / 4, 0}, MK_SHIFT);
    EXPECT_EQ(left.GetBounds(), before.Inflated(kUnitsPerInch / 4, 0));
}

TEST_F(Gesture, AHandleDraggedPastTheOppositeEdgeFlipsAndATurnedFrameKeepsItsOppositeCorner) {
    const CPosition2D frame{1000, 1000, 400, 200};
    // The right handle past the left edge: the frame lies on the other side, with a positive size.
    const CPosition2D flipped = CResizeTracker::ResizePosition(4, {700, 1100}, frame).GetNormalized();
    EXPECT_EQ(flipped, (CPosition2D{700, 1000, 300, 200}));
    // The top-left handle of a frame turned by a right angle: the bottom-right corner stays on the page.
    const CPosition2D turned{1000, 1000, 400, 200, 900};
    const CPosition2D resized = CResizeTracker::ResizePosition(0, turned.GetHandles()[0] + Point{-50, 30}, turned);
    EXPECT_EQ(resized.BottomRight(), turned.BottomRight());
    EXPECT_NE(resized.TopLeft(), turned.TopLeft());
}

TEST_F(Gesture, AResizedHandleSnapsToAGuidelineAcrossAndToTheGridAlong) {
    GetPreferences().snapToGrid = true;
    const int x = 2 * kUnitsPerInch + 333;
    chart.GetGuidelines().Add(GuidelineKind::Vertical, x);
    Click(Middle(left));
    const int pixel = UnitsPerPixel();
    const Rect before = left.GetBounds();
    const Point handle = before.BottomRight() + Point{8 * pixel, 8 * pixel};
    const int step = GridStepsToUnits(chart.GetGrid(), 1);
    Drag(handle, Point{x + 20, before.bottom + step + step / 4} + Point{8 * pixel, 8 * pixel});
    EXPECT_EQ(left.GetBounds().right, x);
    EXPECT_EQ(left.GetBounds().bottom, SnapToGrid(chart.GetGrid(), {0, before.bottom + step + step / 4}).y);
}

TEST_F(Gesture, EachArrowKeyPressMovesTheSelectionOneGridStepAsOneUndoStep) {
    GetPreferences().snapToGrid = true;
    Click(Middle(left));
    const Rect before = left.GetBounds();
    const int step = GridStepsToUnits(chart.GetGrid(), 1);
    KeyDown(VK_RIGHT);
    KeyUp(VK_RIGHT);
    KeyDown(VK_DOWN);
    KeyUp(VK_DOWN);
    EXPECT_EQ(left.GetBounds(), before.Translated({step, step}));
    EXPECT_EQ(trackers->GetTop(), CurrentTool());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(left.GetBounds(), before.Translated({step, 0}));
}

}  // namespace
}  // namespace ledgrove
