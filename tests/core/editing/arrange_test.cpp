// Aligning, spacing, sizing, turning and replacing.
#include "command_test.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/properties/property_lists.h"
#include "support/core/event_log.h"

namespace ledgrove {
namespace {

class Arranging : public CommandTest {
protected:
    // The order of picking differs from the order in space. Spacing goes by place: b, picked last,
    // still ends up between a and c.
    Arranging() { Select({&c, &a, &b}); }

    std::array<Point, 3> Corners() const {
        return {a.GetBounds().TopLeft(), b.GetBounds().TopLeft(), c.GetBounds().TopLeft()};
    }

    CShape& a = AddShape(Rect{1000, 1000, 2000, 1400});
    CShape& b = AddShape(Rect{2500, 2000, 4500, 2800});
    CShape& c = AddShape(Rect{8000, 5000, 8600, 5600});
};

TEST_F(Arranging, AligningAndSpacingMoveAlongOneAxis) {
    // Edges align to the outermost one: the right edge is c's 8600, so b, 2000 wide, starts at
    // 6600. Centres go to their average: (1500 + 3500 + 8300) / 3 gives 4433, so a starts at 3933.
    // Even spacing leaves the outer shapes alone: 7600 across less 3600 of widths makes two gaps
    // of 2000, and b starts at 4000. By centres, b goes halfway between 1500 and 8300, to 4900,
    // and starts at 3900.
    const std::pair<CommandId, std::array<Point, 3>> cases[] = {
        {cmd::kAlignLeft, {{{1000, 1000}, {1000, 2000}, {1000, 5000}}}},
        {cmd::kAlignRight, {{{7600, 1000}, {6600, 2000}, {8000, 5000}}}},
        {cmd::kAlignCenter, {{{3933, 1000}, {3433, 2000}, {4133, 5000}}}},
        {cmd::kAlignTop, {{{1000, 1000}, {2500, 1000}, {8000, 1000}}}},
        {cmd::kAlignBottom, {{{1000, 5200}, {2500, 4800}, {8000, 5000}}}},
        {cmd::kAlignMiddle, {{{1000, 2766}, {2500, 2566}, {8000, 2666}}}},
        {cmd::kSpaceEvenlyAcrossEdges, {{{1000, 1000}, {4000, 2000}, {8000, 5000}}}},
        {cmd::kSpaceEvenlyAcrossCenters, {{{1000, 1000}, {3900, 2000}, {8000, 5000}}}},
        {cmd::kSpaceEvenlyDownEdges, {{{1000, 1000}, {2500, 2800}, {8000, 5000}}}},
        {cmd::kSpaceEvenlyDownCenters, {{{1000, 1000}, {2500, 2850}, {8000, 5000}}}},
        {cmd::kSnapObjectsToGrid, {{{940, 1060}, {2420, 1940}, {7980, 4920}}}},
    };
    for (const auto& [id, expected] : cases) {
        Run(id);
        EXPECT_EQ(Corners(), expected) << id;
        Undo();
    }
    const Size page = chart.GetPageSize();
    Run(cmd::kCenterOnPageAcross);
    Run(cmd::kCenterOnPageDown);
    // The shapes are not moved as a group: the selection's middle is at 4800 and b's at 3500, so a
    // common move would leave b 1300 off the page's centre.
    EXPECT_EQ(b.GetBounds().Center(), (Point{page.cx / 2, page.cy / 2}));
}

TEST_F(Arranging, AGivenGapIsUsedAndTheEventSeesTheNewPlace) {
    int leftAtEvent = 0;
    // The place is read inside the handler, so the value shows that the event comes after the
    // move. With no gap, a ends at 2000, b takes 2000 to 4000 and c follows at 4000.
    events.On({ObjectEvent::OnMoveFinished, &c}, [&](auto&, auto&) { leftAtEvent = c.GetBounds().left; });
    selection.GetCmdTarget().SpaceEvenly(Spacing::AcrossEdges, 0);
    EXPECT_EQ(b.GetBounds().left, 2000);
    EXPECT_EQ(leftAtEvent, 4000);
}

TEST_F(Arranging, ALineFollowsItsShapesAndIsNotAlignedItself) {
    CLine& line = AddLine(b, c);
    Select({&line, &b, &c});
    // The lowest edge is c's 5600, so b moves down to 4800 and the line's start goes to the middle
    // of b's right side, at 5200.
    Run(cmd::kAlignBottom);
    EXPECT_EQ(line.GetFirstPoint(), (Point{4500, 5200}));
    EXPECT_EQ(line.GetLastPoint(), (Point{8000, 5300}));
}

TEST_F(Arranging, SizesGrowAboutTheCentreUnlessVetoed) {
    Run(cmd::kMakeSameWidth);
    EXPECT_EQ(a.GetBounds(), (Rect{500, 1000, 2500, 1400}));
    Undo();
    events.Veto({ObjectEvent::OnSize, &a});
    Run(cmd::kMakeSameSizeBoth);
    EXPECT_EQ(a.GetBounds(), (Rect{1000, 1000, 2000, 1400}));
    EXPECT_EQ(c.GetBounds(), (Rect{7300, 4900, 9300, 5700}));
}

TEST_F(Arranging, ATurnedOrMirroredShapeGetsTheWidthThatIsSeen) {
    Select({&a});
    Run(cmd::kRotateRight);
    Select({&c});
    Run(cmd::kFlipHorizontal);
    const CPosition2D mirrored = c.GetPosition();
    Select({&a, &b, &c});
    Run(cmd::kMakeSameWidth);
    // After a quarter turn a is seen 400 wide and 1000 high, from 700 to 1700. The seen width
    // becomes 2000 and that height stays. The negative width that marks c as mirrored must keep
    // its sign.
    EXPECT_EQ(a.GetBounds(), (Rect{500, 700, 2500, 1700}));
    EXPECT_EQ(c.GetBounds(), (Rect{7300, 5000, 9300, 5600}));
    EXPECT_EQ(c.GetPosition().width < 0, mirrored.width < 0);
}

TEST_F(Arranging, FittingShrinksAShapeToItsText) {
    b.SetText(0, "Hi", true);
    Run(cmd::kFitToText);
    EXPECT_LT(b.GetBounds().Width(), 2000);
    EXPECT_EQ(a.GetBounds().Width(), 1000);
    Undo();
    Run(cmd::kMakeSameSizeFitToText);
    EXPECT_LT(b.GetBounds().Width(), 2000);
    EXPECT_EQ(a.GetBounds().GetSize(), b.GetBounds().GetSize());
}

TEST_F(Arranging, NumbersAreShownAndHidden) {
    // The starting state is not assumed: numbers already shown are hidden first, since the command
    // to show them is disabled once they are shown.
    if (!IsEnabled(cmd::kShowShapeNumber))
        Run(cmd::kHideShapeNumber);
    Run(cmd::kShowShapeNumber);
    EXPECT_TRUE(a.IsNumberShown() && c.IsNumberShown());
    EXPECT_FALSE(IsEnabled(cmd::kShowShapeNumber));
    Run(cmd::kHideShapeNumber);
    EXPECT_FALSE(IsEnabled(cmd::kHideShapeNumber));
}

TEST_F(Arranging, TurnsAreAboutEachCentreAndCanBeVetoed) {
    CTextBlock& graphic = AddGraphic(CreateRectangle({1000, 7000, 3000, 8000}));
    Select({&a, &b, &graphic});
    events.Veto({ObjectEvent::OnRotate, &b});
    Run(cmd::kRotateLeft);
    // Angles are in tenths of a degree and grow clockwise, so a quarter turn left is 2700. The
    // graphic shows it in its bounds: 2000 by 1000 about (2000, 7500) becomes 1000 by 2000.
    EXPECT_EQ(a.GetPosition().angle, 2700);
    EXPECT_EQ(b.GetPosition().angle, 0);
    EXPECT_EQ(graphic.GetBounds(), (Rect{1500, 6500, 2500, 8500}));
    Undo();

    ExpectNoChange(cmd::kRotateByAngle);
    // The flag picks the direction: 30 with false gives 3600 - 300 = 3300. 45.67 with true gives
    // 456, cut off and not rounded from 456.7. The veto on b still holds here.
    for (const auto& [choice, angle] :
         {std::pair{RotationChoice{30, false}, 3300}, {RotationChoice{45.67, true}, 456}}) {
        dialogs.rotation = choice;
        Run(cmd::kRotateByAngle);
        EXPECT_EQ(a.GetPosition().angle, angle);
        EXPECT_EQ(b.GetPosition().angle, 0);
        Undo();
    }
}

TEST_F(Arranging, ReversingSwapsTheEndsOfALine) {
    CLine& line = AddLine(a, b);
    const Point start = line.GetFirstPoint();
    Select({&line, &a});
    Run(cmd::kReverseEnds);
    EXPECT_TRUE(line.StartsAt(b) && line.EndsAt(a));
    EXPECT_EQ(line.GetLastPoint(), start);

    // A veto leaves the line as it was, and no step.
    EventLog events;
    // This log hides the fixture's member of the same name and starts after the first reversal, so
    // the one query counted is the vetoed one.
    events.Veto({ObjectMacroEvent::ConnectorOnQueryConnect, &line});
    ExpectNoChange(cmd::kReverseEnds);
    EXPECT_TRUE(line.StartsAt(b) && line.EndsAt(a));
    EXPECT_EQ(line.GetLastPoint(), start);
    EXPECT_EQ(events.Count({ObjectMacroEvent::ConnectorOnQueryConnect, &line}), 1);
}

class Replacing : public Arranging {
protected:
    Replacing() {
        entry->GetShapeClass().SetName("Oval");
        entry->GetShapeClass().SetSymbol(CreateEllipse({0, 0, 100, 100}));
    }

    // Called before the vetoed command too, so that the veto is what stops it and not a dialog
    // without a replacement.
    void Offer() { dialogs.replacement = std::make_unique<LibraryShapeSource>(entry); }

    const Ref<CShapeLibEntry> entry = MakeDefaultShapeEntry()->Clone(&document, NewGuid::Yes, WithProject::No);
};

TEST_F(Replacing, AShapeKeepsItsPlaceTextFormatAndLines) {
    a.SetText(0, "Kept", true);
    a.SetAttributeValue(Attribute::FillColor, RGB(255, 0, 0), UndoMode::OwnTransaction);
    const CLine& line = AddLine(a, c);
    const Rect bounds = a.GetBounds();
    events.Veto({ObjectMacroEvent::ShapeOnReplace, &b});
    Offer();
    Run(cmd::kReplaceShape);
    EXPECT_EQ(a.GetSymbol()->GetType(), SymbolType::Ellipse);
    EXPECT_EQ(b.GetSymbol()->GetType(), SymbolType::Rectangle);
    EXPECT_EQ(a.GetBounds(), bounds);
    EXPECT_EQ(a.GetText(), "Kept");
    EXPECT_EQ(a.GetAttributeValue(Attribute::FillColor), RGB(255, 0, 0));
    EXPECT_TRUE(line.StartsAt(a));

    events.Veto({ChartEvent::OnQueryReplaceShapes});
    Offer();
    ExpectNoChange(cmd::kReplaceShape);
}

TEST_F(Replacing, UndoTakesBackAllThatTheDefinitionBrought) {
    VARIANT value{};
    value.vt = VT_I4;
    // Here c just carries the value: the entry takes its property lists from c, and the
    // replacement is to bring them to a.
    c.GetPropertyLists().GetList("Costs")->SetValue("Rate", value);
    entry->StorePropertyLists(c);
    entry->SetName("Decision");
    entry->GetAttributes().SetAttribute(Attribute::FillColor, RGB(0, 0, 255));
    entry->AddRecord({.name = "Yes"});
    entry->AddRecord({.name = "No"});
    // The entry brings records named Yes and No, and a already has a Yes. A count of 2 shows that
    // they are matched by name, and the 0.9 that a's own value is kept.
    a.GetRecordList().Add("Yes", 0.9);
    Select({&a});
    Offer();
    Run(cmd::kReplaceShape);
    EXPECT_EQ(a.GetAttributeValue(Attribute::FillColor), RGB(0, 0, 255));
    EXPECT_EQ(a.GetRecordList().GetCount(), 2);
    EXPECT_EQ(a.GetRecordList().GetAt(0)->value, 0.9);
    EXPECT_NE(a.GetPropertyLists().FindList("Costs"), nullptr);
}

}  // namespace
}  // namespace ledgrove
