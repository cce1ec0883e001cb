// The format commands of the chart: when each is offered, what the colour wells and buttons give the selection and
// the defaults, and the named styles made from the selection.
#include <gmock/gmock.h>

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/doc_defaults.h"
#include "core/editing/commands/command_ids.h"
#include "core/lines/line.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/model/shapes/shape.h"
#include "core/model/styles/font_style.h"
#include "core/model/styles/style.h"
#include "core/model/styles/style_list.h"
#include "core/model/undo/transactions.h"
#include "core/text/model/rich_text.h"
#include "platform/controls/color_well.h"
#include "platform/controls/colors.h"
#include "platform/controls/picker_well.h"
#include "platform/framework/window.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "support/core/chart_test.h"
#include "support/windows.h"
#include "ui/commands/chart_window_cmd_target.h"
#include "ui/commands/format_wells.h"
#include "ui/shell/editor_ports.h"
#include "ui/text/text_format_commands.h"

namespace ledgrove {
namespace {

using cmd::kFillColorControl;
using cmd::kLineColorControl;

// Tests in this fixture drive the code in two ways: chart commands are queried or executed by id,
// and picks in colour or picker wells go straight to `target`. They then read the result back from
// the selected object and from the defaults. The port, the scope that installs it and the target
// are built in that order and destroyed in reverse, so the installed port outlives its
// installation.
class FormatCommands : public ChartTest {
protected:
    CCmdUI Query(CommandId id) { return chart.QueryCommand(id); }
    // Returns a reference to the live set, so a test can prepare the defaults through it as well
    // as read them. The line colour and arrowhead defaults are checked in this same set.
    CAttributeSet& Defaults() { return document.GetDefaultAttributes(DefaultAttributes::Shape); }

    // Must stay declared before `installed`, which is given a reference to it.
    EditorDocumentPort documentPort;
    ScopedPort<DocumentPort> installed{documentPort};
    CChartWindowCmdTarget target{chart};
};

// Reads the attributes afresh at each call. A set kept from before a command or an undo would
// still show the old values.
CAttributeSet AttributesOf(const CDiagramObject& object) {
    CAttributeSet attributes;
    object.GetAttributes(attributes);
    return attributes;
}

TEST_F(FormatCommands, EachDialogCommandIsOfferedForWhatItCanFormat) {
    struct Case {
        CommandId id;
        bool withNothing;
        bool withShape;
    };
    // With nothing selected, all but the two add-style commands are on. A lone shape turns
    // arrowheads and crossovers off, because it has neither, and turns on adding a shape style but
    // not a line style.
    const Case cases[] = {
        {cmd::kFill, true, true},           {cmd::kFormatLine, true, true},        {cmd::kArrowheads, true, false},
        {cmd::kCrossovers, true, false},    {cmd::kShadowAnd3DDialog, true, true}, {cmd::kAddShapeStyle, false, true},
        {cmd::kAddLineStyle, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Query(c.id).IsEnabled(), c.withNothing) << c.id << " with nothing selected";
    // The first loop has to run before this line, since both loops query the same chart.
    chart.GetSelection().Add(AddShapeAt(1));
    for (const Case& c : cases)
        EXPECT_EQ(Query(c.id).IsEnabled(), c.withShape) << c.id << " with a shape";
    // The shape is still selected here and `kFill` was enabled for it a moment ago, so it is the
    // protection alone that turns the commands off.
    chart.SetProtected(true);
    for (const CommandId id : {cmd::kFill, cmd::kFillColorWell, cmd::kLineColorWell})
        EXPECT_FALSE(Query(id).IsEnabled()) << id << " on a protected page";
}

// Follows one shape through a solid colour, an undo and the no-fill pick, then repeats picks with
// an empty selection and on a protected page. The order matters, because later checks rely on the
// defaults that earlier picks left behind.
TEST_F(FormatCommands, APickedFillColourGoesToTheDefaultsAndTheSelectionAndNoColourMeansNoFill) {
    CShape& shape = AddShapeAt(1);
    chart.GetSelection().Add(shape);
    ASSERT_TRUE(target.OnColorChosen(kFillColorControl, RGB(200, 0, 0)));
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::FillColor), RGB(200, 0, 0));
    // A picked colour also makes the fill solid; setting the colour alone would not show on a
    // shape whose fill kind is none.
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::FillKind), static_cast<int>(FillKind::Solid));
    EXPECT_EQ(Defaults().GetAttribute(Attribute::FillColor), RGB(200, 0, 0));
    // A single undo restores the shape but not the defaults, so the change to the defaults is not
    // part of the undo step.
    ASSERT_TRUE(Undo());
    EXPECT_NE(AttributesOf(shape).GetAttribute(Attribute::FillColor), RGB(200, 0, 0)) << "one undo step";
    EXPECT_EQ(Defaults().GetAttribute(Attribute::FillColor), RGB(200, 0, 0)) << "the default stays";

    // For the fill control, `kWindowColor` stands for no fill. It changes the fill kind to none on
    // both the shape and the defaults.
    ASSERT_TRUE(target.OnColorChosen(kFillColorControl, kWindowColor));
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::FillKind), static_cast<int>(FillKind::None));
    EXPECT_EQ(Defaults().GetAttribute(Attribute::FillKind), static_cast<int>(FillKind::None));

    chart.GetSelection().DeselectAll();
    ASSERT_TRUE(target.OnColorChosen(kLineColorControl, RGB(0, 0, 250)));
    EXPECT_EQ(Defaults().GetAttribute(Attribute::LineColor), RGB(0, 0, 250)) << "with nothing selected, the default";
    chart.SetProtected(true);
    // The call still returns true although nothing is applied, so the result does not tell whether
    // a colour was taken. The blue set just before must survive in the defaults.
    EXPECT_TRUE(target.OnColorChosen(kLineColorControl, RGB(1, 2, 3)));
    EXPECT_EQ(Defaults().GetAttribute(Attribute::LineColor), RGB(0, 0, 250)) << "a protected page takes nothing";
}

// Checks that the departments' own defaults take the colours when the selection holds nothing but
// departments, and that the shapes' default font stays as it was.
TEST_F(FormatCommands, ColoursPickedWithOnlyDepartmentsSelectedAreTheOnesTheyGet) {
    // Set inside the transaction's block and used after it, so the pointer is declared outside. A
    // failed `ASSERT_TRUE` in the block leaves the whole test, so a null pointer is not reached
    // below.
    CDepartment* sales = nullptr;
    {
        CObjectTransaction edit{chart, kNoUndoLabel, {}, Record::Geometry};
        ASSERT_TRUE(edit.Begin());
        sales = &chart.GetDepartments().InsertDepartment(0, "Sales");
        edit.End();
    }
    sales->SetText(0, "Sales", false);
    chart.GetSelection().SelectOnly(*sales);
    // A department is counted both as a department and as an object. Equal counts, here 1 and 1,
    // mean that nothing else is selected.
    ASSERT_EQ(chart.GetSelection().GetFormat().departments, 1);
    ASSERT_EQ(chart.GetSelection().GetFormat().objects, 1);
    // Taken before the text colour is picked, so that the last check can show the shape font was
    // left alone.
    const COLORREF shapeText = chart.GetDefaultFontStyle(DefaultFont::Shape).color;

    // A department draws its lines in the lanes' line colour; what is applied to the selection is the picked colour,
    // which the departments' defaults show.
    ASSERT_TRUE(target.OnColorChosen(kLineColorControl, RGB(0, 128, 128)));
    for (const DefaultAttributes role : {DefaultAttributes::LaneLines, DefaultAttributes::Department})
        EXPECT_EQ(document.GetDefaultAttributes(role).GetAttribute(Attribute::LineColor), RGB(0, 128, 128));

    CTextFormatCmdTarget{chart}.OnTextColorChosen(RGB(200, 0, 0));
    const CRichText& text = *sales->GetTextArea(0);
    // A character holds an index into the text's table of formats, not the format itself, so the
    // colour takes two lookups. Index 0 exists because the text was set to "Sales" above.
    EXPECT_EQ(text.GetFormats().GetAt(text.GetChars()[0].format).color, RGB(200, 0, 0));
    EXPECT_EQ(chart.GetDefaultFontStyle(DefaultFont::Department).color, RGB(200, 0, 0));
    EXPECT_EQ(chart.GetDefaultFontStyle(DefaultFont::Shape).color, shapeText);
}

// Covers the way from attributes to a cell, where -1 means that no cell is shown, and then the way
// from a pattern cell back to its pattern.
TEST(FormatWells, EachWellShowsTheCellOfTheAttributesValue) {
    struct Case {
        CommandId well;
        CAttributeSet attributes;
        int cell;
    };
    CAttributeSet mixed3D;
    // Picking up 2 and then 5 leaves the 3-D kind mixed, as it is for a selection whose objects
    // disagree. The table expects -1 for it, not the cell of either value.
    mixed3D.PickUpFrom({{Attribute::ThreeDKind, 2}});
    mixed3D.PickUpFrom({{Attribute::ThreeDKind, 5}});
    // The numbering differs by well. Pattern cells 0 and 1 are no fill and solid fill, so patterns
    // 1 and 2 show in cells 2 and 3 while pattern 7 shows in cell 7. A 3-D kind shows one cell
    // further on: -1 in cell 0, 4 in cell 5. A width of 400 matches no cell. The gradient counts
    // only while the fill kind is gradient: the same gradient 4 gives cell 4 with that kind and -1
    // with a solid fill.
    const Case cases[] = {
        {well_ids::kPattern, {{Attribute::FillKind, FillKind::None}}, 0},
        {well_ids::kPattern, {{Attribute::FillKind, FillKind::Solid}}, 1},
        {well_ids::kPattern, {{Attribute::FillKind, FillKind::Pattern}, {Attribute::Pattern, 1}}, 2},
        {well_ids::kPattern, {{Attribute::FillKind, FillKind::Pattern}, {Attribute::Pattern, 2}}, 3},
        {well_ids::kPattern, {{Attribute::FillKind, FillKind::Pattern}, {Attribute::Pattern, 7}}, 7},
        {well_ids::kPattern, {{Attribute::FillKind, FillKind::Gradient}}, -1},
        {well_ids::kLineWeight, {{Attribute::LineWidth, 40}}, 2},
        {well_ids::kLineWeight, {{Attribute::LineWidth, 400}}, -1},
        {well_ids::kSourceArrow, {{Attribute::SourceArrowStyle, 9}}, 9},
        {well_ids::kThreeD, {{Attribute::ThreeDKind, -1}}, 0},
        {well_ids::kThreeD, {{Attribute::ThreeDKind, 4}}, 5},
        {well_ids::kThreeD, mixed3D, -1},
        {well_ids::kShadow, {{Attribute::ShadowKind, 20}}, 20},
        {well_ids::kGradient,
         {{Attribute::FillKind, FillKind::Gradient},
          {Attribute::Gradient, GetPredefinedGradients().GetGradientData(4)->ToAttr()}},
         4},
        {well_ids::kGradient,
         {{Attribute::FillKind, FillKind::Solid},
          {Attribute::Gradient, GetPredefinedGradients().GetGradientData(4)->ToAttr()}},
         -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChoiceOfAttributes(c.well, c.attributes), c.cell) << c.well;
    // Cells 2 and 3 stand for patterns 0 and 2; the rest for their own number.
    EXPECT_EQ(PatternOfCell(2).pattern, 0);
    // Agrees with the table above, where pattern 2 shows in cell 3. Cell 2 is different: pattern 1
    // shows there, yet picking it gives pattern 0.
    EXPECT_EQ(PatternOfCell(3).pattern, 2);
    EXPECT_EQ(PatternOfCell(12).pattern, 12);
}

// Runs the picks on one shape and then on one line. The undo checks depend on the order of the
// picks, since an undo takes back the latest one that changed something.
TEST_F(FormatCommands, ACellPickedInAWellGoesToTheDefaultsAndTheSelection) {
    CShape& shape = AddShapeAt(1);
    chart.GetSelection().Add(shape);
    // Cell 3 becomes pattern 2, and the fill kind changes to pattern along with it.
    ASSERT_TRUE(target.OnWellChosen(well_ids::kPattern, 3));
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::FillKind), static_cast<int>(FillKind::Pattern));
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::Pattern), 2);
    EXPECT_EQ(Defaults().GetAttribute(Attribute::Pattern), 2);
    ASSERT_TRUE(target.OnWellChosen(well_ids::kLineWeight, 3));
    // Cell 3 is a width of 60; the table in the test above has 40 in cell 2.
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::LineWidth), 60);

    // A gradient of the gallery, in the defaults' two fill colours; the defaults keep it for new shapes.
    Defaults().SetAttribute(Attribute::FillColor, static_cast<std::int32_t>(RGB(255, 255, 0)));
    // Both default colours are set before the gradient is picked, because the pick copies them to
    // the shape along with the gradient.
    Defaults().SetAttribute(Attribute::SecondColor, static_cast<std::int32_t>(RGB(0, 0, 128)));
    ASSERT_TRUE(target.OnWellChosen(well_ids::kGradient, 6));
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::FillKind), static_cast<int>(FillKind::Gradient));
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::Gradient),
              GetPredefinedGradients().GetGradientData(6)->ToAttr());
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::FillColor), static_cast<int>(RGB(255, 255, 0)));
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::SecondColor), static_cast<int>(RGB(0, 0, 128)));
    EXPECT_EQ(Defaults().GetAttribute(Attribute::FillKind), static_cast<int>(FillKind::Gradient));
    // A cell past the table still returns true, but it leaves the gradient as it was and adds no
    // undo step.
    EXPECT_TRUE(target.OnWellChosen(well_ids::kGradient, CGradientTable::kPredefinedCount + 3))
        << "a cell past the table changes nothing";
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::Gradient),
              GetPredefinedGradients().GetGradientData(6)->ToAttr());
    // Takes back the pick of gradient 6, so the fill returns to the pattern set by the first pick.
    // Had the pick past the table made a step of its own, the shape would still have a gradient
    // here.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::FillKind), static_cast<int>(FillKind::Pattern));

    // A shadow gives way to a 3-D kind.
    ASSERT_TRUE(target.OnWellChosen(well_ids::kShadow, 4));
    // A shadow cell stands for its own number, unlike the 3-D cells below, where cell 5 sets kind
    // 4.
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::ShadowKind), 4);
    ASSERT_TRUE(target.OnWellChosen(well_ids::kThreeD, 5));
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::ThreeDKind), 4);
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::ShadowKind), kNoShadow);
    // Setting the 3-D kind and removing the shadow are one step, so a single undo brings shadow 4
    // back.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::ShadowKind), 4);

    CShape& other = AddShapeAt(2);
    CLine& line = AddLine(shape, other);
    // The shape is still selected from the first part. It is dropped so that the arrowhead picks
    // go to the line alone.
    chart.GetSelection().DeselectAll();
    chart.GetSelection().Add(line);
    // Remembered before the source end is picked, so that the check does not depend on which
    // arrowhead a new line starts with.
    const std::int32_t destination = AttributesOf(line).GetAttribute(Attribute::DestArrowStyle);
    ASSERT_TRUE(target.OnWellChosen(well_ids::kSourceArrow, 7));
    EXPECT_EQ(AttributesOf(line).GetAttribute(Attribute::SourceArrowStyle), 7);
    EXPECT_EQ(AttributesOf(line).GetAttribute(Attribute::DestArrowStyle), destination);
    // Each arrowhead well sets its own end and leaves the other, in the defaults as on the line.
    ASSERT_TRUE(target.OnWellChosen(well_ids::kArrowheads, 12));
    // The `kArrowheads` well sets the destination end, just as `kDestinationArrow` does. Source
    // arrow 7 stays through both picks.
    EXPECT_EQ(AttributesOf(line).GetAttribute(Attribute::DestArrowStyle), 12);
    EXPECT_EQ(AttributesOf(line).GetAttribute(Attribute::SourceArrowStyle), 7);
    EXPECT_EQ(Defaults().GetAttribute(Attribute::SourceArrowStyle), 7);
    ASSERT_TRUE(target.OnWellChosen(well_ids::kDestinationArrow, 3));
    EXPECT_EQ(AttributesOf(line).GetAttribute(Attribute::DestArrowStyle), 3);
    EXPECT_EQ(AttributesOf(line).GetAttribute(Attribute::SourceArrowStyle), 7);
    // False is kept for a control that is not a picker well. A cell that does not exist in a real
    // picker well gives true, as with the gradient above.
    EXPECT_FALSE(target.OnWellChosen(kFillColorControl, 1)) << "not a picker well";
}

// Checks storing a value into a set of attributes, then reading one from a mixed set. `kUnchanged`
// marks an end to be left alone in the first direction and an end with differing values in the
// second.
TEST(FormatWells, AnArrowheadsValueChangesOnlyTheEndsItNames) {
    CAttributeSet attributes{{Attribute::SourceArrowStyle, 4}, {Attribute::DestArrowStyle, 5}};
    ArrowheadsValue{.destination = ArrowheadsValue::kUnchanged, .source = 9}.StoreInto(attributes);
    EXPECT_EQ(attributes.GetAttribute(Attribute::SourceArrowStyle), 9);
    EXPECT_EQ(attributes.GetAttribute(Attribute::DestArrowStyle), 5);
    // `source` is left out here and has to default to `kUnchanged`; otherwise the 9 stored just
    // before would be overwritten.
    ArrowheadsValue{.destination = 0}.StoreInto(attributes);
    EXPECT_EQ(attributes.GetAttribute(Attribute::DestArrowStyle), 0) << "0 is no arrowhead, not unchanged";
    EXPECT_EQ(attributes.GetAttribute(Attribute::SourceArrowStyle), 9);

    // Ends that differ among the selected objects are shown as unchanged.
    CAttributeSet mixed;
    mixed.PickUpFrom({{Attribute::SourceArrowStyle, 1}, {Attribute::DestArrowStyle, 2}});
    // The sources 1 and 3 differ while both destinations are 2, so one end becomes mixed and the
    // other keeps a value.
    mixed.PickUpFrom({{Attribute::SourceArrowStyle, 3}, {Attribute::DestArrowStyle, 2}});
    const ArrowheadsValue shown = ArrowheadsValue::OfAttributes(mixed);
    EXPECT_EQ(shown.source, ArrowheadsValue::kUnchanged);
    EXPECT_EQ(shown.destination, 2);
    EXPECT_EQ(ChoiceOfAttributes(well_ids::kSourceArrow, mixed), -1);
    // The combined arrowhead well looks at the destination end, so the mixed source does not keep
    // it from showing cell 2.
    EXPECT_EQ(ChoiceOfAttributes(well_ids::kArrowheads, mixed), 2);
}

// A pick of -1 means no gradient in the gradient well and is ignored by the pattern and line
// weight wells, though all three return true for it.
TEST_F(FormatCommands, NoGradientInTheGalleryTakesTheFillAway) {
    CShape& shape = AddShapeAt(1);
    chart.GetSelection().Add(shape);
    ASSERT_TRUE(target.OnWellChosen(well_ids::kGradient, 2));
    ASSERT_EQ(AttributesOf(shape).GetAttribute(Attribute::FillKind), static_cast<int>(FillKind::Gradient));
    ASSERT_TRUE(target.OnWellChosen(well_ids::kGradient, -1));
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::FillKind), static_cast<int>(FillKind::None));
    EXPECT_EQ(Defaults().GetAttribute(Attribute::FillKind), static_cast<int>(FillKind::None));
    // The other wells have no such pick.
    ASSERT_TRUE(target.OnWellChosen(well_ids::kPattern, -1));
    EXPECT_EQ(Defaults().GetAttribute(Attribute::FillKind), static_cast<int>(FillKind::None));
    // Cell 1 makes the fill solid. This moves it away from none, so that the check after the next
    // pick can tell an ignored -1 from one that removes the fill.
    ASSERT_TRUE(target.OnWellChosen(well_ids::kPattern, 1));
    ASSERT_TRUE(target.OnWellChosen(well_ids::kLineWeight, -1));
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::FillKind), static_cast<int>(FillKind::Solid));
}

TEST_F(FormatCommands, TheColourButtonsShowTheDefaultsAsTheScreenDrawsThem) {
    // Nothing is selected in this test, so these counts are zero and the buttons show the
    // defaults.
    const SelectionFormat& counts = chart.GetSelection().GetFormat();
    struct Case {
        UINT button;
        FillKind fill;
        COLORREF color;
        COLORREF shown;
    };
    // With fill kind none, the fill button shows the window colour whatever colour is stored,
    // while the line button pays no heed to the fill kind. Symbolic colours are compared with what
    // `GetSysColor` returns at run time, so the cases hold under any colour scheme.
    const Case cases[] = {
        {cmd::kFillColorWell, FillKind::Solid, RGB(10, 20, 30), RGB(10, 20, 30)},
        {cmd::kFillColorWell, FillKind::None, RGB(10, 20, 30), ::GetSysColor(COLOR_WINDOW)},
        {cmd::kFillColorWell, FillKind::Solid, kWindowColor, ::GetSysColor(COLOR_WINDOW)},
        {cmd::kFillColorWell, FillKind::Solid, ledgrove::kAutomaticColor, ::GetSysColor(COLOR_WINDOW)},
        {cmd::kLineColorWell, FillKind::None, RGB(1, 2, 3), RGB(1, 2, 3)},
        {cmd::kLineColorWell, FillKind::Solid, kWindowColor, ::GetSysColor(COLOR_WINDOW)},
        {cmd::kLineColorWell, FillKind::Solid, kWindowTextColor, ::GetSysColor(COLOR_WINDOWTEXT)},
    };
    for (const Case& c : cases) {
        // The defaults carry over from one case to the next, so the fill kind is set again each
        // time, even for the line button.
        Defaults().SetAttribute(Attribute::FillKind, c.fill);
        Defaults().SetAttribute(c.button == cmd::kFillColorWell ? Attribute::FillColor : Attribute::LineColor,
                                static_cast<std::int32_t>(c.color));
        EXPECT_EQ(ShownButtonColor(chart, counts, c.button), c.shown) << c.button << " " << c.color;
    }
}

// Creates a real pattern well in a parent window, sizes it as it asks, clicks a cell and checks
// what the parent learns. The window classes must be registered before the well is created by
// class name.
TEST_F(FormatCommands, APickerWellTellsItsParentOfTheCellClicked) {
    test::UseOwnDesktop();
    RegisterFormatWells();
    struct Parent : CWnd {
        bool OnCommand(WPARAM wParam, LPARAM lParam) override {
            // The notification code is in the high word of `wParam` and the well's window in
            // `lParam`. The cell itself is not in the message, so the parent asks the well for it.
            if (HIWORD(wParam) == kColorWellChosen)
                chosen = static_cast<int>(::SendMessageA(reinterpret_cast<HWND>(lParam), kWellGetChoice, 0, 0));
            return true;
        }
        // -1 is no cell, so a notification that never arrives cannot pass for a pick of cell 0.
        int chosen = -1;
    } parent;
    ASSERT_TRUE(parent.CreateEx(0, "Static", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 300}, nullptr, 0));
    HWND well = ::CreateWindowExA(0, "VRNSF_PatternWell", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent.GetSafeHwnd(),
                                  reinterpret_cast<HMENU>(well_ids::kPattern), nullptr, nullptr);
    ASSERT_TRUE(well);
    // The well is created at 10 by 10 and then asked for the size it needs, with the width in the
    // low word and the height in the high word. Without the resize, the click below would fall
    // outside it.
    const LRESULT size = ::SendMessageA(well, kWellGetSize, 0, 0);
    ::MoveWindow(well, 0, 0, LOWORD(size), HIWORD(size), TRUE);
    // Eight columns of 22 pixels and 2 more make 178.
    EXPECT_EQ(LOWORD(size), 2 + 8 * 22);
    ::SendMessageA(well, kWellSetChoice, 5, 0);
    EXPECT_EQ(::SendMessageA(well, kWellGetChoice, 0, 0), 5);
    // The second cell of the second row.
    ::SendMessageA(well, WM_LBUTTONUP, 0, MAKELPARAM(2 + 22 + 5, 2 + 22 + 5));
    // The click is at 29, 29. Less the 2 pixel margin that is 27, which falls in column 1 and row
    // 1 of the 22 pixel cells, and 1 * 8 + 1 = 9.
    EXPECT_EQ(parent.chosen, 9);
    // Lets waiting messages, such as those for painting, be handled before the picture is taken.
    test::PumpMessages();
    test::TakeScreenshot(well, "pattern_well");
}

// The second command succeeds but adds nothing, because the selected shape's style is already in
// the list.
TEST_F(FormatCommands, AddShapeStyleTwiceAddsOneNumberedStyle) {
    chart.GetSelection().Add(AddShapeAt(1));
    CStyleList& styles = chart.GetShapeStyles();
    // The list may already hold styles, so the test counts from here. The new style goes to the
    // end, which makes this count its index as well.
    const int before = styles.GetCount();
    ASSERT_TRUE(chart.ExecuteCommand(cmd::kAddShapeStyle));
    ASSERT_TRUE(chart.ExecuteCommand(cmd::kAddShapeStyle));
    ASSERT_EQ(styles.GetCount(), before + 1);
    // The name is optional, so it is checked for presence before the next line dereferences it.
    ASSERT_TRUE(styles.GetAt(before)->GetName());
    EXPECT_FALSE(styles.GetAt(before)->GetName()->empty());
    EXPECT_TRUE(Query(cmd::kEditShapeStyles).IsEnabled()) << "the style editor opens on the unprotected chart";
}

// Selecting a shape that has text is enough to enable the command; no range of characters needs to
// be selected. The second run succeeds without adding a duplicate.
TEST_F(FormatCommands, AddTextStyleKeepsTheSelectedTextsStyleOnce) {
    EXPECT_FALSE(Query(cmd::kAddTextStyle).IsEnabled()) << "no text is selected";
    chart.GetSelection().Add(AddShapeAt(1, 0, "Words"));
    ASSERT_TRUE(Query(cmd::kAddTextStyle).IsEnabled());
    CStyleList& styles = chart.GetTextStyles();
    const int before = styles.GetCount();
    ASSERT_TRUE(chart.ExecuteCommand(cmd::kAddTextStyle));
    ASSERT_TRUE(chart.ExecuteCommand(cmd::kAddTextStyle));
    EXPECT_EQ(styles.GetCount(), before + 1);
}

}  // namespace
}  // namespace ledgrove
