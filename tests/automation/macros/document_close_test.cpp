// A procedure that closes its own document in the editor while an operation of that document is in progress: the
// document closes once the operation is over, and the operation ends whole.
#include <gtest/gtest.h>

#include "macro_fixture.h"

#include "automation/objectmodel/om_application.h"
#include "core/editing/tracking/move_objects.h"
#include "core/model/objects/object_set.h"
#include "platform/base/scope.h"
#include "platform/framework/application.h"
#include "platform/framework/doc_template.h"
#include "support/sandbox.h"
#include "support/ui/recording_user.h"
#include "support/windows.h"
#include "ui/shell/editor.h"
#include "ui/shell/main_frame.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

// Runs a real editor, opens documents from files that carry macro code, and lets that code close
// its own document in the middle of an operation. The tests write a file with WriteDocument, open
// it through the application, give its code consent and run a move or a field expression. The
// closing takes effect in the message pump, so CountDocuments drops by one after PumpMessages.
class DocumentCloseTest : public MacroPorts, public testing::Test {
protected:
    // The body runs after the members are built, so the recording user is already installed when
    // the editor starts.
    DocumentCloseTest() {
        EXPECT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
        test::PumpMessages();
    }
    // The body runs before the members are destroyed, so the frame closes while the editor and the
    // installed user still exist.
    ~DocumentCloseTest() override { test::CloseDiscardingChanges(editor.GetMainFrame().GetSafeHwnd()); }

    /// The documents open in the editor.
    static int CountDocuments() {
        int count = 0;
        for (CDocTemplate* docTemplate : CWinApp::Get()->GetDocTemplates())
            count += static_cast<int>(docTemplate->GetDocuments().size());
        return count;
    }

    /// A document with one shape whose chart's module, or else the module of that name, has the text.
    std::string WriteDocument(std::string code, std::string_view module = {}) {
        // The counter gives each call within one test a name of its own: the move test's three
        // rounds write closing1.gro, closing2.gro and closing3.gro.
        const std::string path = test::TempPath("closing" + std::to_string(++m_written) + ".gro");
        CGrovDoc sample;
        CChart& chart = StartDocument(sample);
        AddShape(chart, {0, 0, 1000, 500});
        CMacroProject* project = host.GetDocumentProject(sample, true);
        // A fatal assertion cannot be used in a function that returns a value, hence the check and
        // then the branch.
        EXPECT_TRUE(project);
        if (project) {
            const std::string name = module.empty() ? host.FindChartModule(chart) : project->EnsureModule(module).name;
            project->SetModuleText(name, std::move(code));
        }
        // The sample ends with this call; a test gets its own document by opening the file in the
        // editor.
        EXPECT_TRUE(sample.OnSaveDocument(path, SaveName::Keep));
        return path;
    }

    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    test::RecordingUser user{Answer::No};
    int m_written = 0;
    // Declared after the user, so it is destroyed first and the user outlives its installation.
    ScopedPort<UserPort> installedUser{user};
};

TEST_F(DocumentCloseTest, AProcedureThatClosesItsDocumentDuringAMoveClosesItOnceTheMoveIsOver) {
    // The document itself, its window and its view: each is its document's last.
    for (const std::string_view closing :
         {"ThisDocument", "ThisDocument.Windows.Item(1)", "ThisDocument.Views.Item(1)"}) {
        const std::string path = WriteDocument("Sub AnyShape_OnMove(cancel)\n  " + std::string{closing} +
                                               ".Close\n  Journal.Add \"went on\"\nEnd Sub\n");
        auto* document = dynamic_cast<CGrovDoc*>(CWinApp::Get()->OpenDocumentFile(path));
        ASSERT_TRUE(document);
        test::PumpMessages();
        document->GetOptions().scriptConsent = ScriptConsent::Allowed;
        CMacroProject* project = host.GetDocumentProject(*document);
        ASSERT_TRUE(project);
        project->AddGlobalObject("Journal", ComPtr<IDispatch>{log.Get()});
        // Taken after the opening, so the document under test is included and the later check for
        // one less holds whatever else is open.
        const int open = CountDocuments();
        CChart& chart = document->GetChart(0);
        CDiagramObject* shape = chart.GetIdMap().empty() ? nullptr : chart.GetIdMap().begin()->second;
        ASSERT_TRUE(shape);
        const Rect before = shape->GetBounds();
        log->entries.clear();
        // The OnMove procedure runs inside this call. The chart and the shape are used again right
        // after it, which works because the closing waits.
        EXPECT_TRUE(MoveObjects(chart, CObjectSet{*shape}, Point{500, 0})) << closing;
        EXPECT_EQ(shape->GetBounds(), before.Translated({500, 0})) << closing << ": the move ends whole";
        // The entry is written by the statement after Close, so the procedure was not cut short.
        EXPECT_EQ(log->entries, std::vector<std::string>{"went on"}) << closing;
        // The document goes away in here; its chart, shape and project must not be touched
        // afterwards.
        test::PumpMessages();
        EXPECT_EQ(CountDocuments(), open - 1) << closing << " closes it once the move is over";
    }
}

TEST_F(DocumentCloseTest, AFieldWhoseCodeClosesItsDocumentClosesItOnceTheFieldIsShown) {
    SetOmApplicationMaker(MakeOmApplication);
    // Resets the maker on every way out, including an assertion that leaves the test early.
    const ScopeExit noApplication{[] { SetOmApplicationMaker(nullptr); }};
    const std::string path =
        WriteDocument("Function Shut()\n  ThisDocument.Close\n  Shut = \"shut\"\nEnd Function\n", "Module1");
    auto* document = dynamic_cast<CGrovDoc*>(CWinApp::Get()->OpenDocumentFile(path));
    ASSERT_TRUE(document);
    test::PumpMessages();
    document->GetOptions().scriptConsent = ScriptConsent::Allowed;
    const int open = CountDocuments();
    // Shut closes the document first and sets its result afterwards, so the text "shut" shows that
    // the function ran to its end.
    const std::optional<Variant> value = host.EvaluateFieldExpression(*document, "Shut()", nullptr);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->ToText(), "shut");
    EXPECT_EQ(CountDocuments(), open) << "the operation that shows the field still has its document";
    test::PumpMessages();
    EXPECT_EQ(CountDocuments(), open - 1);
}

}  // namespace
}  // namespace ledgrove
