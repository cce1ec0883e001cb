// The format commands of the chart: when each is offered, what the colour wells and buttons give the selection and
// the defaults, and the named styles made from the selection.
#include <gmock/gmock.h>

#include "core/document/doc_defaults.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/styles/style.h"
#include "core/model/styles/style_list.h"
#include "platform/graphics/attributes/color.h"
#include "support/core/chart_test.h"
#include "ui/commands/chart_window_cmd_target.h"
#include "ui/shell/editor_ports.h"

namespace ledgrove {
namespace {

constexpr CommandId kFillColorControl = 1240;
constexpr CommandId kLineColorControl = 1243;

class FormatCommands : public ChartTest {
protected:
    CCmdUI Query(CommandId id) { return chart.QueryCommand(id); }
    CAttributeSet& Defaults() { return document.GetDefaultAttributes(DefaultAttributes::Shape); }

    EditorDocumentPort documentPort;
    ScopedPort<DocumentPort> installed{documentPort};
    CChartWindowCmdTarget target{chart};
};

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
    const Case cases[] = {
        {cmd::kFill, true, true},           {cmd::kFormatLine, true, true},        {cmd::kArrowheads, true, false},
        {cmd::kCrossovers, true, false},    {cmd::kShadowAnd3DDialog, true, true}, {cmd::kAddShapeStyle, false, true},
        {cmd::kAddLineStyle, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Query(c.id).IsEnabled(), c.withNothing) << c.id << " with nothing selected";
    chart.GetSelection().Add(AddShapeAt(1));
    for (const Case& c : cases)
        EXPECT_EQ(Query(c.id).IsEnabled(), c.withShape) << c.id << " with a shape";
    chart.SetProtected(true);
    for (const CommandId id : {cmd::kFill, cmd::kFillColorWell, cmd::kLineColorWell})
        EXPECT_FALSE(Query(id).IsEnabled()) << id << " on a protected page";
}

TEST_F(FormatCommands, APickedFillColourGoesToTheDefaultsAndTheSelectionAndNoColourMeansNoFill) {
    CShape& shape = AddShapeAt(1);
    chart.GetSelection().Add(shape);
    ASSERT_TRUE(target.OnColorChosen(kFillColorControl, RGB(200, 0, 0)));
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::FillColor), RGB(200, 0, 0));
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::FillKind), static_cast<int>(FillKind::Solid));
    EXPECT_EQ(Defaults().GetAttribute(Attribute::FillColor), RGB(200, 0, 0));
    ASSERT_TRUE(Undo());
    EXPECT_NE(AttributesOf(shape).GetAttribute(Attribute::FillColor), RGB(200, 0, 0)) << "one undo step";
    EXPECT_EQ(Defaults().GetAttribute(Attribute::FillColor), RGB(200, 0, 0)) << "the default stays";

    ASSERT_TRUE(target.OnColorChosen(kFillColorControl, kWindowColor));
    EXPECT_EQ(AttributesOf(shape).GetAttribute(Attribute::FillKind), static_cast<int>(FillKind::None));
    EXPECT_EQ(Defaults().GetAttribute(Attribute::FillKind), static_cast<int>(FillKind::None));

    chart.GetSelection().DeselectAll();
    ASSERT_TRUE(target.OnColorChosen(kLineColorControl, RGB(0, 0, 250)));
    EXPECT_EQ(Defaults().GetAttribute(Attribute::LineColor), RGB(0, 0, 250)) << "with nothing selected, the default";
    chart.SetProtected(true);
    EXPECT_TRUE(target.OnColorChosen(kLineColorControl, RGB(1, 2, 3)));
    EXPECT_EQ(Defaults().GetAttribute(Attribute::LineColor), RGB(0, 0, 250)) << "a protected page takes nothing";
}

TEST_F(FormatCommands, AddShapeStyleTwiceAddsOneNumberedStyle) {
    chart.GetSelection().Add(AddShapeAt(1));
    CStyleList& styles = chart.GetShapeStyles();
    const int before = styles.GetCount();
    ASSERT_TRUE(chart.ExecuteCommand(cmd::kAddShapeStyle));
    ASSERT_TRUE(chart.ExecuteCommand(cmd::kAddShapeStyle));
    ASSERT_EQ(styles.GetCount(), before + 1);
    ASSERT_TRUE(styles.GetAt(before)->GetName());
    EXPECT_FALSE(styles.GetAt(before)->GetName()->empty());
    EXPECT_FALSE(Query(cmd::kEditShapeStyles).IsEnabled()) << "the style editor is not there yet";
}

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
