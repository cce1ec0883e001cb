// The format targets, and the selection's formatting operations behind them.
#include "command_test.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/editing/format/format_targets.h"
#include "core/model/styles/font_style.h"
#include "core/model/styles/shape_or_line_style.h"

namespace ledgrove {
namespace {

constexpr std::int32_t kRed = RGB(255, 0, 0);
constexpr std::int32_t kTeal = RGB(0, 128, 128);

// Two shapes and the line between them. CommitRed does the change under test, and IsRed and
// Default then tell whether it reached the objects, the chart's defaults or both.
class Formatting : public CommandTest {
protected:
    std::int32_t Default(DefaultAttributes which, Attribute attribute = Attribute::LineColor) {
        return chart.GetDefaultAttributes(which).GetAttribute(attribute);
    }
    static bool IsRed(const CDiagramObject& object) { return object.GetAttributeValue(Attribute::LineColor) == kRed; }

    // The second Commit has nothing new to give. Inside ExpectOneStep it would be noticed as a
    // second undo step if it applied the colour again.
    void CommitRed() {
        CObjectFormatTarget target{chart};
        target.GetAttributes().SetAttribute(Attribute::LineColor, kRed);
        target.Commit();
        target.Commit();
    }

    // The order of declaration matters: the line is initialised from both shapes, so they have to
    // come first.
    CShape &a = AddShapeAt(0, 0, "A"), &b = AddShapeAt(1, 0, "B");
    CLine& line = AddLine(a, b);
};

TEST_F(Formatting, WithoutASelectionOnlyTheDefaultsChange) {
    selection.DeselectAll();
    // Clears the steps left from building the fixture, so that the failing Undo at the end speaks
    // for the commit alone. A change of the defaults is therefore no undo step.
    document.GetUndoManager().RemoveAll();
    CommitRed();
    EXPECT_EQ(Default(DefaultAttributes::Shape), kRed);
    EXPECT_EQ(Default(DefaultAttributes::Line), kRed);
    EXPECT_FALSE(IsRed(a));
    EXPECT_FALSE(Undo());
}

TEST_F(Formatting, LinesAloneLeaveTheDefaultOfShapes) {
    // The kinds of object in the selection decide which defaults follow: with a line alone, the
    // line default turns red and the shape default keeps its colour.
    Select({&line});
    ExpectOneStep([&] { CommitRed(); });
    EXPECT_TRUE(IsRed(line));
    EXPECT_EQ(Default(DefaultAttributes::Line), kRed);
    EXPECT_NE(Default(DefaultAttributes::Shape), kRed);
}

TEST_F(Formatting, WhatDiffersStaysAndEachVetoHasItsOwnReach) {
    // Gives the two shapes different fills before the commit. The target sets the line colour
    // alone, so a must stay teal and b must not take the teal over from a.
    a.SetAttributeValue(Attribute::FillColor, kTeal, UndoMode::OwnTransaction);
    // This veto concerns the chart's defaults and leaves the objects free to change. The next one
    // concerns a single object, so the line keeps its colour while both shapes turn red.
    events.Veto({ChartEvent::OnQueryDefaultFormatChange});
    events.Veto({ObjectEvent::OnStyleChange, &line});
    Select({&a, &b, &line});
    ExpectOneStep([&] { CommitRed(); });
    EXPECT_TRUE(IsRed(a) && IsRed(b));
    EXPECT_FALSE(IsRed(line));
    EXPECT_EQ(a.GetAttributeValue(Attribute::FillColor), kTeal);
    EXPECT_NE(b.GetAttributeValue(Attribute::FillColor), kTeal);
    EXPECT_NE(Default(DefaultAttributes::Shape), kRed);
}

TEST_F(Formatting, ALineStyleReachesOnlyLines) {
    Select({&a, &line});
    CObjectFormatTarget target{chart};
    target.Assign(CShapeOrLineStyle{{{Attribute::LineColor, kRed}}});
    // Shapes have a line colour too, so the style itself would fit both selected objects. The
    // apply kind is what keeps it from the shape.
    target.SetApplyKind(ObjectType::Line);
    target.Commit();
    EXPECT_TRUE(IsRed(line));
    EXPECT_FALSE(IsRed(a));
}

TEST_F(Formatting, NothingIsCommittedUnchangedOrProtected) {
    Select({&a});
    // No attribute was set on this target, so its Commit ends before the chart is asked about the
    // defaults. On the protected chart even a real change stops before that question, hence one
    // count of zero for both cases.
    CObjectFormatTarget{chart}.Commit();
    chart.SetProtected(true);
    CommitRed();
    EXPECT_EQ(events.Count({ChartEvent::OnQueryDefaultFormatChange}), 0);
    EXPECT_FALSE(IsRed(a));
}

// The format painter gives the same format again: a step that changed nothing is no step, and leaves the document as
// it was, unchanged.
TEST_F(Formatting, AFormatGivenAgainLeavesNoStepAndTheDocumentUnchanged) {
    Select({&a, &line});
    const CAttributeSet red{{Attribute::LineColor, kRed}};
    // The first round makes the real change, one kind of object at a time. The loop below repeats
    // the same two calls, so each kind is tested for doing nothing.
    chart.GetSelection().GetCmdTarget().ApplyAttributes(red, ObjectType::Shape);
    chart.GetSelection().GetCmdTarget().ApplyAttributes(red, ObjectType::Line);
    ASSERT_TRUE(IsRed(a) && IsRed(line));
    // Cleared after the real change, so that a flag set at the end could come only from the
    // repeated calls.
    document.SetModifiedFlag(false);
    // The last step is compared instead of trying Undo, which would succeed here by taking back
    // the first round.
    const std::uint64_t step = document.GetUndoManager().GetLastDoneStep();
    for (const ObjectType kind : {ObjectType::Shape, ObjectType::Line}) {
        chart.GetSelection().GetCmdTarget().ApplyAttributes(red, kind);
        EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), step) << static_cast<int>(kind);
    }
    EXPECT_FALSE(document.IsModified());
}

TEST_F(Formatting, ADepartmentHasTwoFills) {
    CDepartment* lane = nullptr;
    // The pointer is taken inside the edit and used after it, because the department belongs to
    // the chart once it is inserted.
    Edit([&] { lane = &chart.GetDepartments().InsertDepartment(0, "Sales"); });
    Select({lane});
    CFillFormatTarget target{chart};
    target.GetAttributes().SetAttribute(Attribute::FillColor, kRed);
    // The lane fill is a second attribute set beside the department's own. Both hold a FillColor,
    // so two different colours show whether one was written into the other. Each has its own
    // default as well, Department and LaneBody.
    target.GetLaneFill().SetAttribute(Attribute::FillColor, kTeal);
    ExpectOneStep([&] { target.Commit(); });
    EXPECT_EQ(lane->GetAttributeValue(Attribute::FillColor), kRed);
    EXPECT_EQ(lane->GetLaneFill().GetAttribute(Attribute::FillColor), kTeal);
    EXPECT_EQ(Default(DefaultAttributes::Department, Attribute::FillColor), kRed);
    EXPECT_EQ(Default(DefaultAttributes::LaneBody, Attribute::FillColor), kTeal);
}

TEST_F(Formatting, AFontGoesToTheObjectsThatAllowIt) {
    CFontStyle bold;
    bold.bold = ToOnOff(true);
    // The veto is tied to b alone, so the operation goes on with a and still makes its one step.
    events.Veto({ObjectEvent::OnFontChange, &b});
    Select({&a, &b});
    ExpectOneStep([&] { selection.GetCmdTarget().ApplyFontStyle(bold); });
    for (const CShape* shape : {&a, &b}) {
        CFontStyle style;
        // Reads the format at the first character. The expected value follows the shape: on for a,
        // off for b.
        shape->GetCharFormat(style, 0);
        EXPECT_EQ(style.bold, ToOnOff(shape == &a));
    }
}

}  // namespace
}  // namespace ledgrove
