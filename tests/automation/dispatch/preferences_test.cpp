// The drawing preferences as scripts see them: every object shows the program's settings, lengths follow the unit.
#include <gtest/gtest.h>

#include "automation/dispatch/application.h"
#include "automation/dispatch/application_access.h"
#include "automation/dispatch/preferences.h"
#include "core/app/preferences.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {
namespace {

using test::ScriptHost;
using test::ScriptLanguage;

// Two documents are open and two wrappers go to the script under different names. A value written
// through Preferences and read through Other therefore shows that neither wrapper keeps a copy of
// its own. The C++ side checks the same settings through GetPreferences and its neighbours, so
// each property is tested against what the program itself reads.
class PreferencesScriptTest : public testing::TestWithParam<ScriptLanguage> {
protected:
    PreferencesScriptTest() {
        StartDocument(first);
        StartDocument(second);
        host.AddObject("Preferences", preferences->GetDispatch());
        host.AddObject("Other", other->GetDispatch());
    }
    // The unit belongs to the program and outlives the fixture. A test that ends in centimetres
    // would otherwise change how the next one reads its lengths.
    ~PreferencesScriptTest() override { CDrawingView::SetMeasurementUnit(MeasurementUnit::Inches); }

    bool IsVBScript() const { return GetParam() == ScriptLanguage::VBScript; }
    // A failed statement is recorded with the engine's own description, and the test goes on.
    void Run(const std::string& vbscript, const std::string& jscript) {
        EXPECT_TRUE(host.Run(IsVBScript() ? vbscript : jscript)) << host.DescribeError();
    }
    /// The value of an expression that both languages write alike.
    std::string Evaluate(const std::string& expression) { return host.ValueOrError(expression); }
    /// A statement that both languages write alike, but for JScript's semicolon.
    void Set(const std::string& statement) { Run(statement + "\n", statement + ";\n"); }

    CGrovDoc first;
    CGrovDoc second;
    Ref<CAutoPreferences> preferences = MakeRef<CAutoPreferences>();
    Ref<CAutoPreferences> other = MakeRef<CAutoPreferences>();
    // Declared last, so it is destroyed first: the engine lets go of the wrappers while they and
    // the documents still exist.
    ScriptHost host{GetParam()};
};

// An inch is 1440 units here, so writing 1 stores 1440 and writing 0.25 stores 360. The
// expectations follow one sequence, and each step relies on what the steps before it stored.
TEST_P(PreferencesScriptTest, LengthsAreInTheUnitAndEveryObjectShowsTheSameSettings) {
    Set("Preferences.SSSHorizontal = 1");
    Set("Preferences.LineSpacingY = 0.25");
    EXPECT_EQ(GetPreferences().channelSpacing.cx, kUnitsPerInch);
    EXPECT_EQ(GetLineSpacing().cy, kUnitsPerInch / 4);
    EXPECT_EQ(Evaluate("Other.SSSHorizontal"), "1");
    EXPECT_EQ(Evaluate("Other.Units"), "0");

    // Only the way lengths are shown changes with the unit. The stored 1440 now reads as 2.54 and
    // the stored 360 as 0.635.
    Set("Preferences.Units = 1");
    EXPECT_EQ(GetMeasurementUnit(), MeasurementUnit::Centimeters);
    EXPECT_EQ(Evaluate("Other.Units"), "1");
    EXPECT_EQ(Evaluate("Other.SSSHorizontal"), "2.54");
    EXPECT_EQ(Evaluate("Other.LineSpacingY"), "0.635");
    // Writing converts the other way: 2.54 centimetres are again 1440 units, which is why this
    // length reads as 1 once the unit is back in inches.
    Set("Preferences.SSSVertical = 2.54");
    EXPECT_EQ(GetPreferences().channelSpacing.cy, kUnitsPerInch);

    // Any unit but 1 is inches.
    Set("Preferences.Units = 2");
    EXPECT_EQ(Evaluate("Preferences.Units"), "0");
    EXPECT_EQ(Evaluate("Preferences.SSSVertical"), "1");

    // A length beyond the drawing, or below nothing, leaves the setting.
    Set("Preferences.SSSHorizontal = 1E+30");
    Set("Preferences.LineSpacingX = -1");
    // Still the inch stored by the first statement of the test.
    EXPECT_EQ(GetPreferences().channelSpacing.cx, kUnitsPerInch);
    // Only the sign can be checked, because this test never gave the horizontal line spacing a
    // value of its own.
    EXPECT_GE(GetLineSpacing().cx, 0);
}

// The application and the preferences write the same stored spacing but round differently. Each
// direction is checked with a length that fits whole units before the ones that do not.
TEST_P(PreferencesScriptTest, TheApplicationsGridSpacingsAreThePreferencesCutToWholeUnits) {
    const ScopedAutoApp application;
    host.AddObject("App", GetApplicationDispatch().Get());
    Set("App.HorizontalGridSpacing = 0.5");
    EXPECT_EQ(GetPreferences().channelSpacing.cx, kUnitsPerInch / 2);
    EXPECT_EQ(Evaluate("Preferences.SSSHorizontal"), "0.5");
    Set("Preferences.SSSVertical = 0.75");
    EXPECT_EQ(Evaluate("App.VerticalGridSpacing"), "0.75");

    // A thousandth of an inch is 1.44 units: the preferences round it up, the application cuts it down.
    Set("App.VerticalGridSpacing = 0.001");
    EXPECT_EQ(GetPreferences().channelSpacing.cy, 1);
    Set("Preferences.SSSVertical = 0.001");
    // 1.44 rounded up; the same length written through the application gave 1 just above.
    EXPECT_EQ(GetPreferences().channelSpacing.cy, 2);

    // The application's lengths follow the preferences' unit as well: 1440 / 2.54 is 566.9, and
    // cutting leaves 566.
    Set("Preferences.Units = 1");
    Set("App.HorizontalGridSpacing = 1");
    EXPECT_EQ(GetPreferences().channelSpacing.cx, 566) << "a centimetre is 566.9 units";
    // Both read the same stored 566, so the texts must agree although the two write differently.
    EXPECT_EQ(Evaluate("App.HorizontalGridSpacing"), Evaluate("Preferences.SSSHorizontal"));

    // Neither a negative length nor one far beyond the drawing is stored, so the 566 from above
    // must survive both.
    for (const char* outside : {"-1", "1E+30"}) {
        Set(std::string{"App.HorizontalGridSpacing = "} + outside);
        EXPECT_EQ(GetPreferences().channelSpacing.cx, 566) << outside;
    }
}

// One property stands for two things: whether snapping is on, which the program keeps, and the
// ruler setting, which each document keeps. The reading is 0 when snapping is off and otherwise
// comes from the documents.
TEST_P(PreferencesScriptTest, AlignToRulersTurnsSnappingAndSetsEveryOpenDocument) {
    // Written straight into the options, which leaves the document unmodified. The check after
    // snapping is turned off depends on that.
    first.GetOptions().alignToRulers = 3;
    second.GetOptions().alignToRulers = 1;
    EXPECT_EQ(Evaluate("Preferences.AlignToRulers"), "1") << "the first document's 3 shows as 1";

    // Zero clears the program's flag only. The property reads 0 although the first document still
    // holds its 3.
    Set("Preferences.AlignToRulers = 0");
    EXPECT_FALSE(GetPreferences().snapToGrid);
    EXPECT_EQ(Evaluate("Preferences.AlignToRulers"), "0");
    EXPECT_EQ(first.GetOptions().alignToRulers, 3) << "turning snapping off leaves the documents";
    EXPECT_FALSE(first.IsModified());

    // A value other than 0 turns snapping back on and is written to both open documents, replacing
    // their 3 and 1.
    Set("Preferences.AlignToRulers = 2");
    EXPECT_TRUE(GetPreferences().snapToGrid);
    EXPECT_EQ(Evaluate("Other.AlignToRulers"), "2");
    EXPECT_EQ(first.GetOptions().alignToRulers, 2);
    EXPECT_EQ(second.GetOptions().alignToRulers, 2);
    EXPECT_TRUE(first.IsModified()) << "the setting is saved with the document";

    // 5 is not stored as it is: the documents get 0. With snapping on, that 0 reads back as 1, so
    // a script can tell it from snapping turned off.
    Set("Preferences.AlignToRulers = 5");
    EXPECT_EQ(Evaluate("Preferences.AlignToRulers"), "1");
    EXPECT_EQ(first.GetOptions().alignToRulers, 0);
    EXPECT_EQ(second.GetOptions().alignToRulers, 0);
}

TEST_P(PreferencesScriptTest, FlagsReachTheProgramAndTheFixedOnesStayFixed) {
    Set("Preferences.ShowRulers = true");
    EXPECT_TRUE(AreRulersShown());
    Set("Preferences.ShowRulers = 0");
    EXPECT_FALSE(AreRulersShown());
    // A number other than 0 counts as true, so 7 sets the flag.
    Set("Preferences.ChannelAlignment = 7");
    EXPECT_TRUE(GetPreferences().channelAlignment);
    Set("Preferences.ChannelAlignment = false");
    EXPECT_FALSE(GetPreferences().channelAlignment);
    EXPECT_EQ(Evaluate("Other.ChannelAlignment"), "0");

    // The three writes raise no error in the script, yet the values read below are the fixed ones:
    // 2 for the sizing and 0 for the two flags.
    Set("Preferences.ShapeSizing = 5");
    Set("Preferences.SmartShapeSpacing = true");
    Set("Preferences.TouchAlignment = true");
    const std::string no = "0";
    EXPECT_EQ(Evaluate("Preferences.ShapeSizing"), "2");
    EXPECT_EQ(Evaluate("Preferences.SmartShapeSpacing"), no);
    EXPECT_EQ(Evaluate("Preferences.TouchAlignment"), no);
    // Without an application class nothing stands above the preferences.
    EXPECT_EQ(Evaluate(IsVBScript() ? "Preferences.Parent Is Nothing" : "Preferences.Parent == null"), "-1");
}

INSTANTIATE_TEST_SUITE_P(Engines, PreferencesScriptTest,
                         testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript),
                         [](const testing::TestParamInfo<ScriptLanguage>& info) {
                             // The engine's name becomes the end of the test's name, so a failure
                             // says which language it happened in.
                             return info.param == ScriptLanguage::VBScript ? "VBScript" : "JScript";
                         });

}  // namespace
}  // namespace ledgrove
