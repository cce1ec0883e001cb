// The chart object's display settings, guidelines and unit, as a chart without a view has them.
#include <gtest/gtest.h>

#include "automation/dispatch/preferences.h"
#include "chart_script.h"
#include "core/data/textfields/text_field.h"
#include "core/document/doc_defaults.h"
#include "core/model/guides/guidelines.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/styles/font_style.h"
#include "core/text/editing/formatter.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "support/core/document_fixture.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;

class ChartDisplayTest : public ChartScriptTest {
protected:
    // The unit belongs to the whole program and not to a chart, so it is set back to inches after
    // each test, also after one that failed. Otherwise a later test would read its lengths in
    // centimetres.
    ~ChartDisplayTest() override { CDrawingView::SetMeasurementUnit(MeasurementUnit::Inches); }

    const ChartSettings& Settings() const { return chart.GetSettings(); }
};

TEST_P(ChartDisplayTest, IndicatorsKeepTheirFirstCharactersAndTheLaunchIndicatorIsTheLinkIndicator) {
    Run("Chart.LinkIndicator = \"Links\"");
    // Three characters are kept, so "Links" becomes "Lin".
    EXPECT_EQ(Evaluate("Chart.LinkIndicator"), "Lin");
    // Text and shadow are two values of one setting. Giving an indicator text therefore chooses
    // the text, and LinkShadow reads as off.
    EXPECT_EQ(Settings().linkMarking, LinkMarking::IndicatorText);
    EXPECT_EQ(Evaluate("Chart.LinkShadow"), "0");
    Run("Chart.LaunchIndicator = \"Go\"");
    // Both names reach the same stored text, so what was written as LaunchIndicator is read as
    // LinkIndicator.
    EXPECT_EQ(Evaluate("Chart.LinkIndicator"), "Go");
    Run("Chart.LinkShadow = True");
    EXPECT_EQ(Evaluate("Chart.LaunchShadow"), "-1");
    // Turning the shadow on replaces the choice of indicator text made above.
    EXPECT_EQ(Settings().linkMarking, LinkMarking::Shadow);

    Run("Chart.NoteIndicator = \"Note\"");
    // A note's indicator holds two characters, one fewer than a link's.
    EXPECT_EQ(Evaluate("Chart.NoteIndicator"), "No");
    // A new chart casts no note shadow: its byte is 1.
    EXPECT_EQ(Evaluate("Chart.NoteShadow"), "0");
    Run("Chart.NoteShadow = True");
    // The setting is stored the other way round: shadow on in the script is false in noNoteShadow.
    EXPECT_FALSE(Settings().noNoteShadow);
    EXPECT_EQ(Evaluate("Chart.NoteShadow"), "-1");
    Run("Chart.NoteShadow = False");
    EXPECT_TRUE(Settings().noNoteShadow);
    EXPECT_TRUE(document.IsModified());
}

TEST_P(ChartDisplayTest, FieldSettingsTakeOnlyTheValuesTheyAllow) {
    // Set first, so that the write of the placement can be seen to leave this flag alone.
    Run("Chart.FieldNamesHidden = True");
    // 18 is 16 + 2. Only the part that stands for a placement is taken, so 2 is read back and the
    // 16 reaches no neighbouring bit.
    Run("Chart.FieldPlacement = 18");
    EXPECT_EQ(Evaluate("Chart.FieldPlacement"), "2");
    EXPECT_EQ(Evaluate("Chart.FieldNamesHidden"), "-1") << "the other bits stay";
    EXPECT_EQ(Evaluate("Chart.FieldsOpaque"), "0");
    Run("Chart.FieldsOpaque = True");
    EXPECT_TRUE(Settings().fieldDisplay.opaque);

    struct Case {
        const char* property;
        int value;
        const char* expected;
    };
    // The cases run in order on one chart, so a line may meet the value that an earlier one wrote.
    // They mark the upper limits: 24 hours, 7 days and a crossover size of 2 are taken, while 25,
    // 8 and 3 are not. Zero hours are refused too.
    const Case cases[] = {
        {"Chart.FieldsHoursPerDay", 25, "8"},  {"Chart.FieldsHoursPerDay", 0, "8"},
        {"Chart.FieldsHoursPerDay", 24, "24"}, {"Chart.FieldsDaysPerWeek", 8, "5"},
        {"Chart.FieldsDaysPerWeek", 7, "7"},   {"Chart.LineCrossoverSize", 3, "0"},
        {"Chart.LineCrossoverSize", 2, "2"},   {"Chart.LineCrossoverStyle", 2, "2"},
        {"Chart.LineCrossoverStyle", -1, "2"},
    };
    for (const Case& c : cases) {
        Run(std::string{c.property} + " = " + std::to_string(c.value));
        EXPECT_EQ(Evaluate(c.property), c.expected) << c.property << " = " << c.value;
    }
    // The crossover size lives in the default attributes of lines, so the 2 written in the loop
    // must have arrived there.
    EXPECT_EQ(chart.GetDefaultAttributes(DefaultAttributes::Line).GetAttribute(Attribute::CrossoverSize), 2);

    Run("Chart.ShowNodesOnLines = True");
    EXPECT_TRUE(Settings().ShowsNodes());
    Run("Chart.GuidelinesOn = False");
    EXPECT_FALSE(Settings().guidelinesOn);
    Run("Chart.ShowLegend = True");
    Run("Chart.NextNumber = \"7\"");
    // Neither write shows when read back: ShowLegend answers 0 and NextNumber the empty text.
    EXPECT_EQ(Evaluate("Chart.ShowLegend") + "|" + Evaluate("Chart.NextNumber"), "0|");
}

TEST_P(ChartDisplayTest, PositionsFollowTheProgramsUnitWhichAnyChartSwitches) {
    Run(Pick("Chart.AddHorizontalGuideline 1.5", "Chart.AddHorizontalGuideline(1.5)"));
    // The same position a second time adds nothing, as the count of 1 below shows.
    Run(Pick("Chart.AddHorizontalGuideline 1.5", "Chart.AddHorizontalGuideline(1.5)"));
    EXPECT_EQ(chart.GetGuidelines().GetCount(GuidelineKind::Horizontal), 1) << "one guideline a place";
    // 1 stands for centimetres and 0 for inches, so from here on the positions that a script gives
    // are centimetres.
    Run("Chart.Units = 1");
    EXPECT_EQ(Evaluate("Chart.Units"), "1");
    EXPECT_TRUE(AutoIsMetric());
    Run(Pick("Chart.AddVerticalGuideline 2.54", "Chart.AddVerticalGuideline(2.54)"));
    // 2.54 centimetres are one inch, so the guideline lies at exactly one inch in internal units.
    EXPECT_EQ(chart.GetGuidelines().GetAt(GuidelineKind::Vertical, 0), kUnitsPerInch);
    Run(Pick("Chart.ClearGuidelines", "Chart.ClearGuidelines()"));
    EXPECT_EQ(chart.GetGuidelines().GetCount(GuidelineKind::Horizontal), 0);

    // Another chart's wrapper, and one without a chart, read the same unit.
    CGrovDoc other;
    const ComPtr<IDispatch> otherChart = GetAutoChart(StartDocument(other));
    EXPECT_EQ(AutoChartFromDispatch(otherChart.Get())->GetUnits(), 1);
    // The unit is still readable without a chart, as it is not kept in one; but setting it takes a
    // chart, so the write of 0 below has no effect.
    document.RemoveChart(0);
    EXPECT_EQ(Evaluate("Chart.Units"), "1");
    Run("Chart.Units = 0");
    EXPECT_TRUE(AutoIsMetric()) << "a wrapper without a chart changes nothing";
    // This flag answers true when there is no chart, where the zoom and the page count answer 0.
    EXPECT_EQ(Evaluate("Chart.FieldNamesHidden"), "-1");
    EXPECT_EQ(Evaluate("Chart.ZoomPercentage") + "|" + Evaluate("Chart.PageCount"), "0|0");
}

TEST_P(ChartDisplayTest, TheNumberFontIsTheChartsFontOfShapeNumbers) {
    // The script keeps the font object in a variable. Its writes go through to the chart's style
    // and do not stay in a copy, which the checks on the chart itself show.
    Run(Pick("Set numbers = Chart.NumberFont", "numbers = Chart.NumberFont"));
    Run("numbers.Name = \"Courier New\"");
    Run("numbers.Bold = True");
    EXPECT_EQ(chart.GetNumberFontStyle().faceName, "Courier New");
    EXPECT_EQ(chart.GetNumberFontStyle().bold, OnOff::On);
    EXPECT_EQ(Evaluate("Chart.NumberFont.Name"), "Courier New") << "a new object reads the same font";
    document.RemoveChart(0);
    // Without its chart the member gives no object at all, so a script can test for that.
    EXPECT_EQ(Evaluate(Pick("Chart.NumberFont Is Nothing", "Chart.NumberFont == null")), "-1");
}

TEST_P(ChartDisplayTest, TheFieldFontShowsTheFieldValuesOfShapesAndIsSavedWithTheChart) {
    CShapeLabelList& labels = AddShapeAt(0).GetNumberTextItems();
    // Gives the shape a label of its field values. The lookup in the next statement is
    // dereferenced unchecked and relies on this call.
    labels.SetDataLabel(LabelPreset::BelowLeft, false, nullptr);
    const CShapeLabel& values = *labels.FindByFieldKind(TextFieldKind::DataValues);
    // Reads the font that the label's text really has, not the one that is stored in the settings.
    // The style starts out unset, so what it holds afterwards comes from the text. One character
    // is enough to read it; an empty text has none, so there the whole text is asked.
    const auto shownFont = [&] {
        CRichText& text = *values.GetText();
        CFontStyle shown;
        shown.MakeUnset();
        CRTFormatter{text}.GetFontStyle(shown, text.IsEmpty() ? kWholeText : TextRange{0, 1});
        return shown;
    };
    EXPECT_EQ(Evaluate("Chart.FieldFont.Name"), Evaluate("Chart.NumberFont.Name")) << "until it has one of its own";
    EXPECT_EQ(Evaluate("Chart.FieldFont.Opaque"), "0");
    // Makes sure that the label does not have the font already, or the check after the change
    // would prove nothing.
    ASSERT_NE(shownFont().faceName, "Courier New");

    Run(Pick("Set fields = Chart.FieldFont", "fields = Chart.FieldFont"));
    Run("fields.Name = \"Courier New\"");
    Run("fields.Bold = True");
    Run("fields.Opaque = True");
    // A COLORREF keeps red in its lowest byte, so 255 is pure red.
    Run("fields.Color = 255");
    // A reference into the live chart's settings, not a copy. It must not be used once the chart
    // has been removed, so the comparison with the reopened document comes before that.
    const FontStyleFields& stored = chart.GetSettings().fieldFont;
    EXPECT_EQ(std::tuple(stored.faceName, stored.bold, stored.opaque, stored.color),
              std::tuple("Courier New", OnOff::On, OnOff::On, COLORREF{255}));
    EXPECT_NE(chart.GetNumberFontStyle().faceName, "Courier New") << "the shape numbers keep theirs";
    EXPECT_EQ(std::tuple(shownFont().faceName, shownFont().bold), std::tuple("Courier New", OnOff::On))
        << "a label that shows field values is drawn again in it";
    // In VBScript the font object stands in the expression by itself and gives its default value,
    // the name. The JScript text names the property and starts with an empty text, so that the
    // parts are joined and not added.
    EXPECT_EQ(Evaluate("Chart.FieldFont & Chart.FieldFont.Bold & Chart.FieldFont.Opaque & Chart.FieldFont.Color",
                       "'' + Chart.FieldFont.Name + Chart.FieldFont.Bold + Chart.FieldFont.Opaque + "
                       "Chart.FieldFont.Color"),
              Pick("Courier NewTrueTrue255", "Courier Newtruetrue255"));
    EXPECT_TRUE(document.IsModified());

    const std::unique_ptr<CGrovDoc> reopened = SaveAndReopen(document);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetChart(0).GetSettings().fieldFont, stored);
    document.RemoveChart(0);
    EXPECT_EQ(Evaluate(Pick("Chart.FieldFont Is Nothing", "Chart.FieldFont == null")), "-1");
}

TEST_P(ChartDisplayTest, WithoutAViewTheViewMembersAnswerTheirDefaults) {
    // A chart without a view answers a zoom of 100 and one page, unlike a wrapper without a chart,
    // which answers 0 for both.
    EXPECT_EQ(Evaluate("Chart.ZoomPercentage"), "100");
    EXPECT_EQ(Evaluate("Chart.View"), "0");
    // There is nothing to scroll, so the call is accepted and the position stays at 0.
    Run(Pick("Chart.ScrollPosition 2, 3", "Chart.ScrollPosition(2, 3)"));
    EXPECT_EQ(Evaluate("Chart.ScrollLeft"), "0");
    EXPECT_EQ(Evaluate("Chart.PageCount"), "1");
    // Two answers of 0, joined as texts.
    EXPECT_EQ(Evaluate("Chart.CursorPosX") + Evaluate("Chart.CursorPosY"), "00");
}

LEDGROVE_CHART_SCRIPT_TESTS(ChartDisplayTest);

}  // namespace
}  // namespace ledgrove
