// Shapes: creation, geometry, connect points, lanes, records and commands.
#include "core/model/shapes/shape.h"

#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/lines/connections/attach_point.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/objects/text_block.h"
#include "core/model/records/memory_archive.h"
#include "core/model/records/object_record.h"
#include "core/model/selection/selection.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "core/text/areas/text_areas.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/symbols/symbol.h"
#include "support/core/chart_test.h"
#include "support/core/event_log.h"
#include "support/core/recording_ports.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

// Tests a shape from its creation on a chart through geometry, hit testing, connect points and
// lanes to its stored records and the commands that replace it. Most tests act on the one shape of
// the fixture, whose frame is 1440 wide and 720 high, and the expected coordinates follow from
// that frame. Two helpers turn an object into record bytes and back, so that a shape can be
// compared with its copy or read from damaged data. Tests of commands use Undo and Redo to check
// where one step begins and ends.
class ShapeTest : public ChartTest {
protected:
    // The archive is given the chart before the object is written. The bytes are then moved out of
    // the memory file, so they outlive it.
    Bytes RecordsOf(const CShape& object, int version = 8) {
        CMemFile file;
        CMemoryArchive ar{file, ArchiveMode::Store, &document, version};
        ar.SetChart(&chart);
        WriteObjectRecord(object, ar);
        return file.TakeBytes();
    }

    // Gives null when no object was read. A CArchiveException from damaged records is not caught
    // here, which the damage loop relies on. The returned reference keeps the object alive after
    // the local one is gone.
    Ref<CShape> Read(const Bytes& records, int version = 8) {
        CMemFile file{records};
        CMemoryArchive ar{file, ArchiveMode::Load, &document, version};
        const CObjectRef read = ReadObjectRecord(ar);
        return read ? read->AsShape() : nullptr;
    }

    CShape& shape = AddShape(chart, {1440, 1440, 2880, 2160});
};

TEST_F(ShapeTest, DrawShapeCentresTheDefaultShapeInOneUndoStep) {
    const Ref<CShape> drawn = chart.DrawShape({100, 100}, nullptr, {51, 40});
    // The point is the centre: 100 - 51 / 2 = 75 with the half cut off, and 100 - 40 / 2 = 80.
    EXPECT_EQ(drawn->GetPosition(), CPosition2D(75, 80, 51, 40));
    // Passing a null class picks the default, the same class that the fixture's shape has.
    EXPECT_EQ(drawn->GetShapeClass(), shape.GetShapeClass());
    EXPECT_TRUE(drawn->HasTextArea(0));
    EXPECT_TRUE(CountersLess(shape.GetNumberValue(), drawn->GetNumberValue()));
    Undo();
    EXPECT_EQ(drawn->GetChart(), nullptr);
    // With no size given the default of 1440 by 1080 applies: 2000 - 720 = 1280 and 2000 - 540 =
    // 1460.
    EXPECT_EQ(chart.DrawShape({2000, 2000})->GetBounds(), (Rect{1280, 1460, 2720, 2540}));
}

TEST_F(ShapeTest, OwnAttributesStandOverTheGraphicsAndArrowheadsStayHidden) {
    shape.SetAttributes({{Attribute::FillColor, 255},
                         {Attribute::DestArrowStyle, 3},
                         {Attribute::ThreeDKind, 2},
                         {Attribute::ThreeDDepth, 0}});
    CAttributeSet attributes;
    shape.GetAttributes(attributes);
    EXPECT_EQ(attributes.Find(Attribute::FillColor), 255);
    // A depth of 0 was set, but with a 3-D look chosen it reads back as 1.
    EXPECT_EQ(attributes.Find(Attribute::ThreeDDepth), 1);
    EXPECT_EQ(attributes.Find(Attribute::NumberShown), 0);
    // The arrow style was set as well, yet a shape does not report it, since the attribute belongs
    // to lines.
    EXPECT_FALSE(attributes.IsMember(Attribute::DestArrowStyle));
}

TEST_F(ShapeTest, OnlyAPlacementChangesTheNominalSize) {
    shape.SetPosition({0, 0, 300, 200}, PositionChange::Adjust);
    // An adjustment to 300 by 200 leaves the nominal size at that of the original frame. The
    // placement below replaces it.
    EXPECT_EQ(shape.GetNominalSize(), (Size{1440, 720}));
    shape.SetPosition({0, 0, 500, 400}, PositionChange::Placement);
    EXPECT_EQ(shape.GetNominalSize(), (Size{500, 400}));
}

TEST_F(ShapeTest, HitTestFollowsTheGraphicUnlessSelectedAndFavoursTinyShapes) {
    // The triangle fills the upper left half of the frame and leaves the lower right corner empty.
    shape.SetSymbol(CreatePolygon(std::vector<Point>{{0, 0}, {100, 0}, {0, 100}}, true));
    // Selecting another shape makes sure this one is not selected, because a selected shape is hit
    // anywhere in its frame.
    chart.GetSelection().SelectOnly(AddShapeAt(5));
    const Point corner{2870, 2150};
    EXPECT_FALSE(shape.HitTest(corner).code.Has(Hit::OnBody));
    // The two flips together move the filled half to the lower right, so the two corners swap
    // their answers.
    shape.Transform(ShapeTransform::FlipHorizontal);
    shape.Transform(ShapeTransform::FlipVertical);
    EXPECT_TRUE(shape.HitTest(corner).code.Has(Hit::OnBody));
    EXPECT_FALSE(shape.HitTest({1450, 1450}).code.Has(Hit::OnBody));
    chart.GetSelection().SelectOnly(shape);
    EXPECT_TRUE(shape.HitTest({1450, 1450}).code.Has(Hit::OnBody));

    // For a shape of only 10 by 10 the area that is hit reaches well past the frame: 170 units out
    // still counts, 180 does not.
    shape.SetPosition({1000, 1000, 10, 10}, PositionChange::Placement);
    EXPECT_TRUE(shape.HitTest({830, 830}).code.Has(Hit::InFrame));
    EXPECT_FALSE(shape.HitTest({820, 830}).code.Has(Hit::InFrame));
}

TEST_F(ShapeTest, LinesFindAClassPointNearbyAndTheOutlineElsewhere) {
    // Turns off alignment to the rulers, which could otherwise shift the points being compared.
    document.GetOptions().alignToRulers = 0;
    const auto atPoint = shape.FindConnectPoint({1440, 1850}, Side::Left);
    EXPECT_TRUE(atPoint->isClassPoint);
    // Frame point (0, 500) is halfway down the left side, at y = 1440 + 360 = 1800. The request at
    // 1850 is 50 units away and is drawn to it.
    EXPECT_EQ(atPoint->frame, (Point{0, 500}));

    const auto onOutline = shape.FindConnectPoint({1440, 1600}, Side::Left);
    EXPECT_FALSE(onOutline->isClassPoint);
    // At 1600 the class point is 200 units off, so the outline is used. The answer is 1620, a
    // quarter of the way down the side (180 of 720), not the exact y asked for.
    EXPECT_EQ(onOutline->page, (Point{1440, 1620}));
    // A request far below the shape is held to the end of the side, y = 2160.
    EXPECT_EQ(shape.FindConnectPoint({2880, 9000}, Side::Right)->page, (Point{2880, 2160}));
    EXPECT_FALSE(shape.FindConnectPoint({}, Side::Any));

    shape.SetSymbol(CreatePolygon(std::vector<Point>{{50, 0}, {100, 50}, {50, 100}, {0, 50}}, true));
    // On the diamond the attach point follows the slope. An offset of 360 is a quarter of the
    // width, where the upper left edge is a quarter of the height down: 1440 + 180 = 1620.
    EXPECT_EQ(shape.GetAttachPosition(CAttachPoint::OnSide(Side::Top, 360)), (Point{1800, 1620}));
    EXPECT_EQ(shape.GetAttachPosition(CAttachPoint::AtAnchor(Anchor::Right)), (Point{2880, 1800}));
}

TEST_F(ShapeTest, ControlPointsFollowTheMouseAndCountInTheDrawnBounds) {
    shape.SetPosition({0, 0, 1000, 1000}, PositionChange::Placement);
    shape.SetControlPoints({{500, 500}});
    // Control points are numbered after the sizing handles, so this index asks for a second one.
    // There is just one, and the list must still hold a single point afterwards.
    shape.OnMouse({1, 1}, kSizingHandleCount + 1, DragPhase::Move);
    // The frame is 1000 by 1000 at the origin, so page and frame coordinates agree. Trying each x
    // past the right edge shows that no position is lost to rounding.
    for (int x = 1001; x < 1100; ++x) {
        shape.OnMouse({x, 290}, kSizingHandleCount, DragPhase::Move);
        ASSERT_THAT(shape.GetControlPoints(), ElementsAre(Point{x, 290}));
    }
    // The last control point, at x = 1099, lies outside the frame and still counts, with a margin
    // of 140 around it.
    EXPECT_EQ(shape.GetDrawBounds().right, 1099 + 140);
}

TEST_F(ShapeTest, AShapeInLanesKeepsItsPlaceAndNamesTheLanesItTakesPartIn) {
    std::vector<CDepartment*> lanes;
    for (const char* name : {"Sales", "Design", "Build", "Test"})
        lanes.push_back(&chart.GetDepartments().AppendDepartment(name));
    shape.SetDepartment(lanes[1]);
    shape.SetSecondDepartment(lanes[3]);
    shape.SetUseSecondDepartment(true, false);
    // Build lies between the two lanes of the shape. Naming it here takes it out of the active
    // names, leaving Design and Test.
    shape.AddDepartmentName("Build");
    const CPosition2D place{2000, lanes[1]->GetOrigin().y + 100, 900, 5000};
    shape.SetPosition(place, PositionChange::Adjust);
    // The place starts 100 below the top of its lane and must come back unchanged, not moved to
    // fit the lanes.
    EXPECT_EQ(shape.GetPosition(), place);
    EXPECT_THAT(shape.GetActiveDepartmentNames(), ElementsAre("Design", "Test"));

    const int size = lanes[2]->GetSize().current;
    // Growing the lane in the middle by 300 stretches the shape across it from 5000 to 5300.
    lanes[2]->SetSize({size + 300, size + 300});
    EXPECT_EQ(shape.GetPosition().height, 5300);

    // With both ends in the same lane nothing lies between them, so the skipped names are dropped.
    shape.SetSecondDepartment(lanes[1]);
    EXPECT_TRUE(shape.GetDepartmentNames().empty());
    EXPECT_THAT(shape.GetActiveDepartmentNames(), ElementsAre("Design"));
}

TEST_F(ShapeTest, EverythingComesBackFromTheRecordsAndDamageIsRefused) {
    shape.SetOwnTextAreas(true);
    for (int area = 1; area <= 3; ++area)
        shape.GetTextAreas()->AddArea(TextAreaSide::Bottom, 200);
    // Area 2 is left without text on purpose, to check that a gap between areas survives storing.
    for (const int area : {1, 3}) {
        shape.InitDefaultText(area);
        shape.SetText(area, "Area " + std::to_string(area), false);
    }
    // The note is a copy of area 1 and so has to come back with the text "Area 1".
    shape.SetNote(shape.GetTextArea(1)->Clone());
    shape.SetSymbol(CreateEllipse({0, 0, 100, 100}));
    shape.SetAttributes({{Attribute::ShadowKind, 7}, {Attribute::ShadowOffset, 3}, {Attribute::ThreeDKind, 4}});
    shape.SetControlPoints({{1, 2}});
    shape.SetConnectionOptions(ConnectPointKind::Centre);
    shape.SetSnapSheetName("Grid");
    shape.GetRecordList().Add("Yes", 0.25);
    shape.SetNumberFromText("Step 12b", true);
    shape.SetNominalSize(shape.GetBounds().GetSize());

    const Bytes records = RecordsOf(shape);
    const Ref<CShape> read = Read(records);
    EXPECT_EQ(read->GetPosition(), shape.GetPosition());
    EXPECT_EQ(read->GetShapeClass()->GetGuid(), shape.GetShapeClass()->GetGuid());
    EXPECT_EQ(read->GetEffects().shadow, shape.GetEffects().shadow);
    EXPECT_EQ(read->GetOwnAttributes(), shape.GetOwnAttributes());
    EXPECT_EQ(read->GetConnectionOptions(), ConnectPointKind::Centre);
    EXPECT_FALSE(read->HasTextArea(2));
    EXPECT_EQ(read->GetTextArea(3)->GetText(), "Area 3");
    EXPECT_EQ(read->GetNote()->GetText(), "Area 1");
    EXPECT_EQ(read->FormatNumber(), "Step 12b");
    EXPECT_EQ(read->GetSnapSheetName(), "Grid");
    EXPECT_TRUE(read->HasRecords() && read->GetSymbol()->IsEqual(*shape.GetSymbol()));
    EXPECT_EQ(shape.Clone()->AsShape()->GetShapeClass(), shape.GetShapeClass());

    int refused = 0;
    // Overwrites one byte at a time, from the ninth on, in a fresh copy. A read may succeed or
    // throw CArchiveException. Any other exception escapes the loop and fails the test.
    for (std::size_t at = 8; at < records.size(); ++at) {
        Bytes damaged = records;
        damaged[at] = 0xFF;
        try {
            Read(damaged);
        } catch (const CArchiveException&) {
            ++refused;
        }
    }
    // Some damage must be noticed, but no exact number is fixed, since a changed byte can still
    // form a valid record.
    EXPECT_GT(refused, 0);
}

TEST_F(ShapeTest, OlderVersionsKeepTheLook) {
    shape.SetText(0, "Old", false);
    shape.RotateTextDirection(0, false);
    shape.SetAttributes({{Attribute::FillKind, FillKind::Pattern},
                         {Attribute::Pattern, 1},
                         {Attribute::FillColor, 255},
                         {Attribute::SecondColor, 99},
                         {Attribute::LineWidth, 40},
                         {Attribute::ShadowKind, 2},
                         {Attribute::ShadowOffset, 4},
                         {Attribute::ThreeDKind, 1},
                         {Attribute::ThreeDDepth, 3}});
    for (const int version : {6, 7}) {
        SCOPED_TRACE(version);
        CMemFile file;
        CMemoryArchive out{file, ArchiveMode::Store, &document, version};
        shape.WriteOld(out);
        // The same file is written and then read, so it has to be rewound before the second
        // archive is opened on it.
        file.SeekToBegin();
        CMemoryArchive in{file, ArchiveMode::Load, &document, version};
        const auto read = MakeRef<CShape>();
        read->ReadBodyOld(in);

        EXPECT_EQ(read->GetBounds(), shape.GetBounds());
        EXPECT_EQ(read->GetText(), "Old");
        // These values must survive both versions. The 3-D effect and the text direction are
        // compared for version 7 alone.
        for (const Attribute attribute : {Attribute::FillKind, Attribute::Pattern, Attribute::FillColor,
                                          Attribute::SecondColor, Attribute::LineWidth, Attribute::ShadowOffset})
            EXPECT_EQ(read->GetAttributeValue(attribute), shape.GetAttributeValue(attribute));
        if (version == 7) {
            EXPECT_EQ(read->GetEffects().threeD, shape.GetEffects().threeD);
            EXPECT_EQ(read->GetTextArea(0)->GetDirection(), TextDirection::QuarterTurn);
        }
    }
}

TEST_F(ShapeTest, LaunchFollowsTheLinkOfTheKeysOrOpensTheProperties) {
    struct Views : ViewPort {
        void OpenProperties() override { ++opened; }
        int opened = 0;
    } views;
    const ScopedPort<ViewPort> installed{views};
    ScriptedUser user{Answer::Yes};
    auto link = std::make_unique<CLink>();
    // The link answers to Shift and is given nothing else to open.
    link->SetKeys(kLinkKeyShift);
    shape.GetLinks()->Add(std::move(link));

    // Shift matches the link, but (0, 0) lies outside the frame. Control in the next call is
    // inside and matches no link. Together they open the properties once and show no message.
    shape.Launch(nullptr, MK_LBUTTON | MK_SHIFT, {0, 0});
    shape.Launch(nullptr, MK_LBUTTON | MK_CONTROL, {2000, 2000});
    EXPECT_EQ(views.opened, 1);
    EXPECT_TRUE(user.messages.empty());
    // Inside the frame with Shift held the empty link is followed. That brings up a message,
    // answered with Yes, and the properties open a second time.
    shape.Launch(nullptr, MK_LBUTTON | MK_SHIFT, {2000, 2000});
    EXPECT_EQ(views.opened, 2);
    EXPECT_FALSE(user.messages.empty());
}

TEST_F(ShapeTest, ATextSetAsAnEditChangesTheShapeInItsOwnStepAlone) {
    // Insets of more than the whole frame leave no frame that holds the text, so each fit grows the shape again.
    shape.SetOwnTextAreas(true);
    shape.GetTextAreas()->SetInsets({.right = 100 * kWholeFrame, .mode = LayoutMode::Relative});
    shape.Recalc();
    CShape& other = AddShapeAt(4);
    // In a block that a script keeps open, each edit stays a step of its own until the block ends.
    CUndoManager& undo = document.GetUndoManager();
    undo.BeginBlock(kNoUndoLabel);
    MoveObject(other, 100, 0);
    const std::uint64_t moved = LastStep();
    // Taken after the move and before the text, so it is the state that undoing the text alone has
    // to restore.
    const Bytes before = GetRecords(chart);
    shape.SetText(0, "Wide", true);
    EXPECT_NE(LastStep(), moved);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(LastStep(), moved);
    // Growth of the shape that was recorded outside the text's step would remain after the Undo
    // and show up here as different bytes.
    EXPECT_EQ(GetRecords(chart), before);
    EXPECT_TRUE(Undo());
    undo.EndBlock();
}

TEST_F(ShapeTest, ConvertToGraphicIsOneStepThatKeepsTheSelectionOnWhatIsThere) {
    // Converting takes the shape off the chart. This reference keeps it alive for the comparisons
    // that follow.
    const Ref<CShape> held{&shape};
    shape.SetText(0, "Picture", false);
    const Ref<CTextBlock> block = shape.ConvertToGraphic();
    EXPECT_EQ(block->GetText(), "Picture");
    EXPECT_EQ(block->GetBounds(), shape.GetBounds());
    Undo();
    // The selection moves with the objects: back to the shape on Undo, and on to the block again
    // on Redo.
    EXPECT_TRUE(shape.IsSelected() && !block->GetChart());
    Redo();
    EXPECT_TRUE(block->IsSelected() && !shape.GetChart());
}

}  // namespace
}  // namespace ledgrove
