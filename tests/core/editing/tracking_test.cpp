// Snapping a dragged object, tying it to what it found, and moving it.
#include "command_test.h"
#include "core/app/preferences.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/editing/tracking/move_objects.h"
#include "core/editing/tracking/reattach.h"
#include "core/editing/tracking/snap_context.h"
#include "core/lines/connections/connection.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/guides/guidelines.h"

namespace ledgrove {
namespace {

TEST(GridSnap, RoundsFromItsOriginOnTheAxesAskedFor) {
    using enum GridSnapOption;
    constexpr int kHalfCentimetres = 3;
    // The values fit adding half a step, 90, and dividing by 180 towards zero: 89 gives 179 and no
    // step, 90 gives 180 and one step. Below zero, -269 gives -179 and still no step, and -270
    // gives -180 and one step back.
    EXPECT_EQ(SnapToGrid(kEighthsOfAnInch, {89, 90}), (Point{0, 180}));
    EXPECT_EQ(SnapToGrid(kEighthsOfAnInch, {-269, -270}), (Point{0, -180}));
    // Every second line makes the step 360, with the turning point at 180: 170 falls to 0 and 190
    // rises to 360.
    EXPECT_EQ(SnapToGrid(kEighthsOfAnInch, {170, 190}, EverySecondLine), (Point{0, 360}));
    // The origin shifts the lines: 190 lies 183 above 7, which rounds to one step of 180, and the
    // origin added again gives 187. KeepX leaves x unrounded.
    EXPECT_EQ(SnapToGrid(kEighthsOfAnInch, {170, 190}, KeepX, {0, 7}), (Point{170, 187}));
    // This step is not a whole number of units: one makes 283 and two make 567. The position has
    // to come from the number of lines, as 508 steps of a rounded 283 would end at 143764.
    EXPECT_EQ(SnapToGrid(kHalfCentimetres, {143990, 280}), (Point{143999, 283}));
    // The centre of the rectangle counts: (200, 170) goes to (180, 180), which is an offset of
    // (-20, 10).
    EXPECT_EQ(GetGridSnapOffset(kEighthsOfAnInch, {100, 100, 300, 240}), (Point{-20, 10}));

    // Turned off for the rest of this test. Points then pass unchanged, but counting steps in
    // units still works.
    const ScopedValue off{GetPreferences().snapToGrid, false};
    EXPECT_EQ(SnapToGrid(kEighthsOfAnInch, {89, 90}), (Point{89, 90}));
    EXPECT_EQ(GridStepsToUnits(kEighthsOfAnInch, 3), 540);
    EXPECT_EQ(GridStepsToUnits(kHalfCentimetres, 2), 567);
}

TEST(AngleSnapping, KeepsTheLongerComponent) {
    const Point origin{5000, 5000};
    // Straight up from the origin, with no horizontal part to divide by.
    EXPECT_EQ(AngleSnap(origin, {5000, 123}), (Point{5000, 123}));
    // 52 and 53 degrees, then 5.
    for (const auto& [point, expected] : {std::pair{Point{4230, 4000}, Point{4000, 4000}},
                                          {Point{4260, 4000}, Point{4422, 4000}},
                                          {Point{4230, 6000}, Point{4000, 6000}},
                                          {Point{6000, 5090}, Point{6000, 5000}}}) {
        // The turning point lies at 52.5 degrees, halfway between 45 and 60. In the first case the
        // height of 1000 is kept and the width becomes 1000 as well. In the second it becomes 1000
        // / tan 60, about 577, which gives x 4422. The last keeps its width of 1000 and drops to
        // the horizontal.
        const Point snapped = AngleSnap(origin, point);
        EXPECT_NEAR(snapped.x, expected.x, 1);
        EXPECT_NEAR(snapped.y, expected.y, 1);
    }
}

// Drag joins the parts that the other tests look at singly: the snap context finds a place and
// remembers what it found there, the attaching function ties the object to that, and MoveObjects
// moves it by the snapped offset.
class Dragging : public CommandTest {
protected:
    // A straight line of the cause-and-effect style, the kind that can hang on another one by its
    // end.
    CLine& AddBone(Point from, Point to) { return AddPath({from, to}, RoutingStyle::CauseAndEffect); }

    // Works on a copy, so the object itself stays in place.
    static CPosition2D Moved(const CDiagramObject& object, Point offset) {
        CPosition2D position = object.GetPosition();
        position.Translate(offset.x, offset.y);
        return position;
    }

    /// A whole drag as a tracker makes it, held by the object's centre.
    void Drag(CDiagramObject& object, Point by) {
        Select({&object});
        // Made from the position before the drag, and used for both snapping and attaching.
        // SnapPosition has to come first, because the attaching functions read from the context
        // what it found.
        CTrackSnapContext context{chart, object, object.GetPosition()};
        const Point pointer = object.GetBounds().Center() + by;
        const Point offset =
            context.SnapPosition(Moved(object, by), {pointer}).TopLeft() - object.GetPosition().TopLeft();
        // Attaching and moving share one edit, so a single Undo takes back both.
        ExpectOneStep([&] {
            Edit([&] {
                if (CShape* shape = object.AsShape()) {
                    AttachShapeToLineEnd(chart, *shape, context);
                } else if (CLine* line = object.AsLine()) {
                    RehangBone(chart, *line, context);
                } else {
                    // What is neither a shape nor a line is taken for a text block, so Drag must
                    // not be given any other kind of object.
                    ReattachLabel(chart, *object.AsTextBlock(), context, offset);
                }
                // Moves by the snapped offset and not by the distance asked for. The pointer goes
                // along with the object that it holds.
                EXPECT_TRUE(MoveObjects(chart, CObjectSet{object}, offset, {&object, pointer}));
            });
        });
    }

    // Its edges lie off the page grid on purpose, since 1010 and 1020 are no multiples of 180.
    // Snapping from the start and snapping from the page therefore give different places.
    CShape& shape = AddShape(Rect{1010, 1020, 2010, 1620});
};

TEST_F(Dragging, TheGridRunsFromTheStartOrFromThePage) {
    const CPosition2D dragged = Moved(shape, {200, 350});
    CTrackSnapContext moving{chart, shape, shape.GetPosition()};
    // Measured from the start, it is the offset that snaps: (200, 350) becomes (180, 360), and the
    // shape stays as far off the page grid as it was.
    EXPECT_EQ(moving.SnapPosition(dragged, {}), Moved(shape, {180, 360}));
    CTrackSnapContext placing{chart, shape, shape.GetPosition(), GridOrigin::Page};
    // Measured from the page, it is the centre that snaps: (1710, 1670) becomes (1800, 1620).
    EXPECT_EQ(placing.SnapPosition(dragged, {}).GetCenterPt(), (Point{1800, 1620}));
}

TEST_F(Dragging, GuidelinesWinOverTheGridUnlessOnlyTheGridCounts) {
    chart.GetSettings().guidelinesOn = true;
    // The dragged left edge comes to 1210, 40 short of the guideline at 1250, so the horizontal
    // offset is 240 instead of the grid's 180. No guideline crosses the other axis, and y still
    // follows the grid to 360.
    chart.GetGuidelines().Add(GuidelineKind::Vertical, 1250);
    CTrackSnapContext context{chart, shape, shape.GetPosition()};
    EXPECT_EQ(context.SnapPosition(Moved(shape, {200, 350}), {}), Moved(shape, {240, 360}));
    EXPECT_EQ(context.SnapPosition(Moved(shape, {200, 350}), {.gridOnly = true}), Moved(shape, {180, 360}));
}

TEST_F(Dragging, AShapeLinesUpWithTheLastOneThatThePointerPassed) {
    CShape& neighbour = AddShape(Rect{5000, 5000, 7000, 6000});
    CTrackSnapContext context{chart, shape, shape.GetPosition()};
    // These calls are made for what the context remembers, so the returned position is dropped.
    // The shape's position is the same in both; the pointer alone decides. Over the dragged shape
    // itself it finds no target.
    std::ignore = context.SnapPosition(shape.GetPosition(), {shape.GetBounds().Center()});
    EXPECT_EQ(context.GetTargetShape(), nullptr);
    std::ignore = context.SnapPosition(shape.GetPosition(), {{5100, 5100}});
    EXPECT_EQ(context.GetTargetShape(), &neighbour);

    // Two channels to the right, and level with its top edge.
    const Point centre{6000 + 2 * GetPreferences().channelSpacing.cx, 5300};
    const Point pointer = centre + Point{200, -60};
    EXPECT_EQ(context.SnapPosition(Moved(shape, pointer - shape.GetBounds().Center()), {pointer}).GetCenterPt(),
              centre);
}

TEST_F(Dragging, AShapeTakesAFreeEndAndItsLabelsText) {
    CLine& spine = AddBone({3000, 4000}, {7000, 4000});
    CTextBlock& label = AddTextBlock(chart, {7000, 4000}, "Effect");
    Edit([&] { spine.AttachText(label, kTextAtDestination); }, SetOf({&spine}));
    // The drag would put the left edge at 7060 and its middle at y 4020. The free end at (7000,
    // 4000) is near enough, so the shape settles with its left side on it. The label's text goes
    // into the shape, and the line's end text is gone.
    Drag(shape, {6050, 2700});
    EXPECT_EQ(shape.GetBounds(), (Rect{7000, 3700, 8000, 4300}));
    EXPECT_EQ(shape.GetText(), "Effect");
    EXPECT_EQ(spine.GetEndText(LineEnd::Destination), nullptr);
    EXPECT_TRUE(IsHostOf(shape, spine));

    CShape& second = AddShape(Rect{1010, 1020, 2010, 1620});
    // The same drag for an equal shape, but the end is taken now, so this one is moved without
    // being attached.
    Drag(second, {6050, 2700});
    EXPECT_FALSE(second.IsAttached());
    // Far away from the end, the shape lets go of the line again.
    Drag(shape, {0, 3600});
    EXPECT_FALSE(shape.IsAttached());
}

TEST_F(Dragging, ABoneHangsOnAParentButNeverOnItsOwnBranch) {
    CLine& spine = AddBone({3000, 5400}, {9000, 5400});
    CLine& bone = AddBone({3000, 2000}, {4000, 4000});
    // Brings the head from (4000, 4000) to (5450, 5250), 150 above the spine. It must end exactly
    // on the spine's height, while its place along the spine is allowed some tolerance.
    Drag(bone, {1450, 1250});
    EXPECT_TRUE(bone.EndsAt(spine));
    EXPECT_NEAR(bone.GetLastPoint().x, 5400, 30);
    EXPECT_EQ(bone.GetLastPoint().y, 5400);

    Select({&spine});
    CTrackSnapContext context{chart, spine, spine.GetPosition()};
    // Lays the spine's head exactly on the tail of the bone that hangs on it. Without a check of
    // the branch this would be a perfect place to attach, and the two would hang on each other.
    std::ignore = context.SnapPosition(Moved(spine, bone.GetFirstPoint() - spine.GetLastPoint()), {});
    EXPECT_EQ(context.Find<BoneAttachment>(), nullptr);

    // Lifts the head 1800 units off the spine, so the bone hangs on nothing.
    Drag(bone, {0, -1800});
    EXPECT_FALSE(bone.IsAttached());
}

// A cause moved from the bone that it hangs on onto another bone leaves the first and hangs on the other's first
// segment by its head, wherever the other bone runs on from there.
TEST_F(Dragging, ACauseMovedOntoAnotherBoneHangsOnThatBonesFirstSegment) {
    CLine& first = AddBone({3000, 5400}, {9000, 5400});
    // Turns downwards at x 7000, so its end at (7000, 12000) is far from the place where the cause
    // is dropped.
    CLine& other = AddPath({{3000, 9000}, {7000, 9000}, {7000, 12000}}, RoutingStyle::CauseAndEffect);
    CLine& cause = AddBone({3000, 2000}, {4000, 4000});
    Drag(cause, {1450, 1250});
    ASSERT_TRUE(cause.EndsAt(first));

    // From y 5400 down by 3600 to y 9000, which is on the first segment of the other bone. The old
    // connection has to be given up in the same drag.
    Drag(cause, {0, 3600});
    EXPECT_TRUE(cause.EndsAt(other));
    EXPECT_FALSE(cause.EndsAt(first));
    EXPECT_EQ(cause.GetLastPoint().y, 9000);
    EXPECT_NEAR(cause.GetLastPoint().x, 5400, 30);
}

TEST_F(Dragging, ALabelLeavesItsLineAndComesBack) {
    CLine& line = AddBone({3000, 5000}, {9000, 5000});
    CTextBlock& label = AddTextBlock(chart, {5000, 5000}, "Yes");
    Edit([&] { line.AttachText(label, kTextOnFirstSegment); }, SetOf({&line, &label}));
    // Dragged 1000 units off, the label is not set free. It keeps its host and becomes a label
    // beside the line.
    Drag(label, {0, -1000});
    EXPECT_EQ(label.GetHostConnection()->GetHostPoint().GetKind(), AttachKind::BesideLine);
    EXPECT_NEAR(label.GetBounds().Center().y, 4000, 30);
    // Brings the centre back to y 4970, 30 units short of the line. That is near enough to count
    // as on the segment again, and the centre is then drawn to the line itself.
    Drag(label, {600, 970});
    EXPECT_EQ(label.GetHostConnection()->GetHostPoint().GetKind(), AttachKind::OnSegment);
    EXPECT_NEAR(label.GetBounds().Center().y, 5000, 1);
}

TEST_F(Dragging, ALeaderLineKeepsItsPointOnTheLine) {
    CLine& line = AddBone({3000, 5000}, {9000, 5000});
    CTextBlock& label = AddTextBlock(chart, {5000, 3000}, "Note");
    Edit([&] { ReattachLabelAtNearestPoint(label, line, {4500, 5000}); }, SetOf({&label}));
    const Rect before = label.GetBounds();
    // Neither distance is a multiple of 180, and the grid would make them 720 and 360. A label on
    // a leader line follows the pointer exactly, while the point on the line stays where it was.
    Drag(label, {700, 300});
    EXPECT_EQ(label.GetBounds(), before.Translated({700, 300}));
    EXPECT_EQ(label.GetHostAttachPoint(), (Point{4500, 5000}));
}

TEST_F(Dragging, ALeaderLineStartsOnTheLineNearestToItsAnchor) {
    CLine& line = AddBone({3000, 5000}, {9000, 5000});
    CTextBlock& label = AddTextBlock(chart, {5000, 3000}, "Note");
    const Rect before = label.GetBounds();
    // The given point lies 800 above the line. The leader starts at the point of the line nearest
    // to it, straight below at (4500, 5000).
    Edit([&] { ReattachLabelAtNearestPoint(label, line, {4500, 4200}); }, SetOf({&label}));
    EXPECT_EQ(label.GetHostAttachPoint(), (Point{4500, 5000}));
    // Bringing the attachment up to date must not pull the label from its place.
    Edit([&] { label.UpdateAttached(); }, SetOf({&label}));
    EXPECT_EQ(label.GetBounds(), before);
}

TEST_F(Dragging, ASnapSheetTakesCarriesAndLetsGo) {
    const auto sheet = MakeRef<CSnapSheet>();
    sheet->CreateControl(kTableGridClass);
    sheet->InitControl({.rows = 2, .columns = 2, .size = {4000, 2000}});
    Edit([&] { chart.AddObject(*sheet); });
    // Two rows and two columns make cells of 2000 by 1000, and the last one is {6000, 5000, 8000,
    // 6000}.
    Place(*sheet, {4000, 4000, 8000, 6000});

    CTrackSnapContext context{chart, shape, shape.GetPosition()};
    // The pointer is in the last cell, although the shape's centre at (5510, 4820) would be in the
    // first. The pointer decides, and the shape snaps to the middle of its cell.
    const Point pointer{6100, 5100};
    EXPECT_EQ(context.SnapPosition(Moved(shape, {4000, 3500}), {pointer}).GetCenterPt(), (Point{7000, 5500}));
    MoveObjects(chart, CObjectSet{shape}, {4000, 3500}, {&shape, pointer});
    // The move is an undo step of its own, and being carried by the sheet is part of it: Undo
    // takes the carrier away and Redo gives it back.
    Undo();
    EXPECT_FALSE(shape.IsCarried());
    Redo();
    EXPECT_EQ(shape.GetCarrier(), sheet.Get());
    const Rect cell = shape.GetBounds();
    EXPECT_EQ(cell.Center(), (Point{7000, 5500}));
    // The sheet takes the shape along when it moves, and here the shape is in the moved set as
    // well. It must still move by 3000 once and not twice.
    MoveObjects(chart, SetOf({&shape, sheet.Get()}), {0, 3000});
    EXPECT_EQ(shape.GetCarrier(), sheet.Get());
    EXPECT_EQ(shape.GetBounds(), cell.Translated({0, 3000}));
    // Moved without the sheet, its centre goes to y 2500, above the sheet that now begins at 7000,
    // and the sheet lets go.
    MoveObjects(chart, CObjectSet{shape}, {0, -6000});
    EXPECT_FALSE(shape.IsCarried());
}

TEST_F(Dragging, AMoveChangesLanes) {
    CDepartments& lanes = chart.GetDepartments();
    Edit([&] {
        lanes.InsertDepartment(0, "Sales");
        lanes.InsertDepartment(1, "Stock");
    });
    // Which lane the shape was given does not matter here: the target is lane 1 if it is in lane
    // 0, and lane 0 otherwise.
    CDepartment* const other = lanes.GetAt(shape.GetDepartment() == lanes.GetAt(0) ? 1 : 0);
    const Point offset = other->GetLaneRect().Center() - shape.GetBounds().Center();
    ExpectOneStep([&] { MoveObjects(chart, CObjectSet{shape}, offset); });
    EXPECT_EQ(shape.GetDepartment(), other);
}

TEST_F(Dragging, AVetoHoldsOneObjectAndAnOutsideProgramAll) {
    CShape& held = AddShape(Rect{4000, 1000, 5000, 1600});
    events.Veto({ObjectEvent::OnMove, &held});
    // Drops the events of setting up, so that the list below begins with the move.
    events.Take();
    EXPECT_TRUE(MoveObjects(chart, SetOf({&held, &shape}), {100, 0}));
    EXPECT_EQ(held.GetBounds().left, 4000);
    EXPECT_EQ(shape.GetBounds().left, 1110);
    // The objects are asked first, then the outside program once for the whole move. The finishing
    // event comes for the shape alone, as the other one was held. The extra parentheses keep the
    // macro from splitting the argument at the comma.
    EXPECT_EQ((events.Take<ObjectEvent, ClientEvent>()), (LoggedEvents{{ObjectEvent::OnMove, &held},
                                                                       {ObjectEvent::OnMove, &shape},
                                                                       {ClientEvent::Moving},
                                                                       {ClientEvent::Moved},
                                                                       {ObjectEvent::OnMoveFinished, &shape}}));

    // Here the refusal comes from outside and stops the whole move: the function returns false,
    // the shape stays at 1110 and no undo step is left.
    events.Veto({ClientEvent::Moving});
    document.GetUndoManager().RemoveAll();
    EXPECT_FALSE(MoveObjects(chart, CObjectSet{shape}, {100, 0}));
    EXPECT_EQ(shape.GetBounds().left, 1110);
    EXPECT_FALSE(Undo());
}

TEST_F(Dragging, NewLinesSnapToTheirNeighbours) {
    CLine& line = AddBone({3000, 3000}, {4000, 5000});
    // The new line runs (950, -1900) and the neighbour (1000, 2000). Mirrored upwards, the
    // neighbour's vector would end at (7000, 4000), so the end has to move by (50, -100).
    const auto snap = SnapToLineVector({6000, 6000}, {6950, 4100}, CObjectSet{line});
    ASSERT_TRUE(snap);
    EXPECT_EQ(snap->offset, (Point{50, -100}));
    // The two points give a direction without limit, for the crossing at x 3500 lies well beyond
    // 100. The segment of the other line does have its ends: it stops at y 5000, so at y 6000
    // there is no crossing.
    EXPECT_EQ(IntersectFirstSegment({0, 4000}, {100, 4000}, line), (Point{3500, 4000}));
    EXPECT_EQ(IntersectFirstSegment({0, 6000}, {100, 6000}, line), std::nullopt);

    Select({&line});
    CObjectSet found;
    // The distance is taken along each axis. The shape is 190 to the left and 180 above, and the
    // line begins exactly 200 away on both axes, so the limit itself is included. The selected
    // line comes first in the result, although the shape was made before it.
    CollectObjectsNear(chart, {2200, 1800, 2800, 2800}, 200, found);
    EXPECT_EQ(ListOf(found), (Objects{&line, &shape}));
}

}  // namespace
}  // namespace ledgrove
