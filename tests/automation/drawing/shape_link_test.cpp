// The dispatch model's shape linked to a new document in the editor: the link's path has no file yet, so following it
// makes the document, which the script then draws on.
#include <gtest/gtest.h>

#include <optional>

#include "automation/dispatch/object.h"
#include "core/app/preferences.h"
#include "core/data/links/link_array.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "platform/base/io/file_checks.h"
#include "platform/base/scope.h"
#include "platform/base/text/strings.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"
#include "support/sandbox.h"
#include "ui/palettes/palettes_fixture.h"

namespace ledgrove {
namespace {

using test::ScriptLanguage;

class ShapeLinkToNewDocument : public Palettes, public testing::WithParamInterface<ScriptLanguage> {
protected:
    void SetUp() override {
        Start();
        // The editor has read the person's folder at its start: the new documents' paths lie in the test's.
        folder.emplace(GetPreferences().lastChartDir, test::TempFolder());
        chart = view()->GetChart();
        ASSERT_NE(chart, nullptr);
        shape = &AddShape(*chart, {1440, 1440, 2880, 2160}, "Check stock");
        script.AddObject("Box", CAutoObject::GetObjectDispatch(shape).Get());
        ASSERT_TRUE(script.Run(IsVBScript() ? "Set S = Box.Shape\n" : "var S = Box.Shape;\n"));
    }

    bool IsVBScript() const { return GetParam() == ScriptLanguage::VBScript; }
    /// Links the shape, and keeps the chart that the call answers as C.
    void Link() { ASSERT_TRUE(script.Run(IsVBScript() ? "Set C = S.Link()\n" : "var C = S.Link();\n")); }
    CGrovDoc* ActiveDocument() { return &view()->GetChart()->GetDocument(); }

    std::optional<ScopedValue<std::string>> folder;
    CChart* chart = nullptr;
    CShape* shape = nullptr;
    test::ScriptHost script{GetParam()};
};

TEST_P(ShapeLinkToNewDocument, FollowingTheNewPathMakesTheDocumentThatTheCallAnswers) {
    const std::size_t documents = CWinApp::GetDocuments().size();
    Link();
    const std::string target = script.EvaluateText("S.LinkedChartName");
    ASSERT_FALSE(target.empty());
    EXPECT_FALSE(FileSearchFinds(target)) << "nothing is written before the person saves";
    EXPECT_EQ(CWinApp::GetDocuments().size(), documents + 1);

    CGrovDoc* made = ActiveDocument();
    ASSERT_NE(made, &chart->GetDocument()) << "the new document is in front";
    EXPECT_TRUE(EqualsNoCase(made->GetPathName(), target)) << made->GetPathName();
    EXPECT_EQ(script.EvaluateText("C.FullName"), made->GetPathName());
    EXPECT_EQ(script.EvaluateText("C.Objects.Count"), "0");
    EXPECT_FALSE(made->IsModified());

    // Drawn on, it is the link's document from now on: a second call brings it back and makes no other.
    ASSERT_TRUE(script.Run(IsVBScript() ? "C.DrawTextBlock \"Stock\"\n" : "C.DrawTextBlock('Stock');\n"));
    EXPECT_EQ(made->GetChart(0).GetObjectCount(), 1);
    frame().MDIActivate(*chart->GetDocument().GetViews().front()->GetParentFrame());
    test::PumpMessages();
    ASSERT_EQ(ActiveDocument(), &chart->GetDocument());
    Link();
    EXPECT_EQ(CWinApp::GetDocuments().size(), documents + 1);
    EXPECT_EQ(ActiveDocument(), made);
    EXPECT_EQ(script.EvaluateText("C.FullName"), made->GetPathName());
    EXPECT_EQ(shape->GetLinks()->GetCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ShapeLinkToNewDocument,
                         testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove
