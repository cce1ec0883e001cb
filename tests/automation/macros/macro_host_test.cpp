// Macro projects on the system's VBScript: made with their document, run in the order of their levels after the
// person allowed them, cancelling through their flags, kept through save, reopen and Save As, and whole after
// damaged storages, bad code and failing procedures.
#include <gtest/gtest.h>

#include "macro_fixture.h"

#include "automation/macros/macro_scope.h"
#include "automation/objectmodel/event_info.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/editing/tracking/move_objects.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "core/model/scripts/event_handler_table.h"
#include "platform/base/io/storage.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

/// An extension's project in a storage of its own, as an installed extension carries it.
ComPtr<IStorage> ExtensionStorage(std::string text) {
    const ComPtr<IStorage> storage = CreateMemoryStorage();
    CMacroProject project{MacroProjectKind::Extension, "Extension"};
    project.EnsureModule(GetOwnerModuleName(MacroProjectKind::Extension));
    project.SetModuleText(GetOwnerModuleName(MacroProjectKind::Extension), std::move(text));
    project.Save(*storage);
    return storage;
}

TEST_F(MacroTest, ANewDocumentsProjectHasItsModuleAndOneForEachChartAndNumbersTheScopes) {
    CMacroProject& project = Project();
    ASSERT_EQ(project.GetModules().size(), 2u);
    EXPECT_EQ(project.GetModules()[0].name, "ThisDocument");
    EXPECT_EQ(project.GetModules()[1].name, host.GetChartModule(chart));
    EXPECT_EQ(project.GetModules()[1].boundTo, chart.GetName());
    EXPECT_TRUE(project.IsNewAndUnchanged());
    // The stand-in numbers the controls as they are added: the document's diagram scope first.
    EXPECT_EQ(document.GetEventHandlers().GetControlId(EventScope::AnyDiagram), 1);
    EXPECT_EQ(document.GetEventHandlers().GetControlId(EventScope::AnyObject), 2);
    EXPECT_EQ(chart.GetEventHandlers().GetControlId(EventScope::AnyObject), 1);
    EXPECT_EQ(chart.GetEventHandlers().GetControlId(EventScope::AnyDepartment), 4);

    CChart& second = document.AddChart("Second");
    EXPECT_EQ(project.GetModules().size(), 3u) << "a chart added later gets its module at once";
    EXPECT_FALSE(host.GetChartModule(second).empty());
    EXPECT_NE(host.GetChartModule(second), host.GetChartModule(chart));
}

TEST_F(MacroTest, AnObjectEventRunsTheScopeProceduresOfEveryLevelInOrderWithTheScopeStandingForTheObject) {
    CShape& shape = AddShapeAt(0);
    shape.SetName("Picked");
    CMacroProject& project = Project();
    const std::string module = host.GetChartModule(chart);
    Write(project, module,
          "Sub AnyShape_OnMove(cancel)\n  Journal.Add \"chart-shape:\" & AnyShape.Name\nEnd Sub\n"
          "Sub AnyObject_OnMove(cancel)\n  Journal.Add \"chart-object:\" & AnyObject.Name\nEnd Sub\n");
    Write(project, "ThisDocument",
          "Sub AnyShape_OnMove(cancel)\n  Journal.Add \"document-shape\"\nEnd Sub\n"
          "Sub AnyObject_OnMove(cancel)\n  Journal.Add \"document-object\"\nEnd Sub\n");
    host.CreateTemplateProject(chart.GetDiagramClass(), *document.GetRootStorage());
    CMacroProject* classProject = host.FindTemplateProject(chart.GetDiagramClass());
    ASSERT_TRUE(classProject);
    classProject->AddGlobalObject("Journal", ComPtr<IDispatch>{log.Get()});
    Write(*classProject, "ThisDiagramType", "Sub AnyShape_OnMove(cancel)\n  Journal.Add \"class-shape\"\nEnd Sub\n");
    CMacroProject* extension = host.AddExtensionProject(
        "Sample", *ExtensionStorage("Sub AnyShape_OnMove(cancel)\n  Journal.Add \"ext-shape\"\n"
                                    "End Sub\nSub AnyObject_OnMove(cancel)\n"
                                    "  Journal.Add \"ext-object\"\nEnd Sub\n"));
    ASSERT_TRUE(extension);
    extension->AddGlobalObject("Journal", ComPtr<IDispatch>{log.Get()});

    ASSERT_TRUE(project.HasProcedure(module, "AnyShape_OnMove"))
        << (project.GetLastError() ? project.GetLastError()->Describe() : "no error");
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove));
    EXPECT_EQ(Logged(),
              "chart-shape:Picked chart-object:Picked document-shape document-object class-shape ext-shape "
              "ext-object");
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(project.GetScope(EventScope::AnyShape).GetTarget()) << "after the event the scope stands for nothing";

    log->entries.clear();
    host.SetExtensionActive("Sample", false);
    CShape& other = AddShapeAt(1);
    static_cast<void>(QueryObjectEvent(other, ObjectEvent::OnMove));
    EXPECT_EQ(Logged(), "chart-shape: chart-object: document-shape document-object class-shape")
        << "an inactive extension hears nothing";
    EXPECT_EQ(host.RemoveExtensionProject("Sample"), S_OK);
}

TEST_F(MacroTest, AProcedureThatCancelsKeepsTheMoveAndTheLastWriterOfTheFlagDecides) {
    CShape& shape = AddShapeAt(0);
    CMacroProject& project = Project();
    Write(project, host.GetChartModule(chart), "Sub AnyShape_OnMove(cancel)\n  cancel = True\nEnd Sub\n");
    const Rect before = shape.GetBounds();
    EXPECT_FALSE(MoveObjects(chart, CObjectSet{shape}, Point{500, 0}));
    EXPECT_EQ(shape.GetBounds(), before) << "the move was cancelled";

    Write(project, "ThisDocument", "Sub AnyObject_OnMove(cancel)\n  cancel = False\nEnd Sub\n");
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove)) << "a later procedure set the flag back";

    // Cancel on the event's argument object stops the later procedures, but not the operation.
    class Stopper final : public ComObject<IDispatch> {
    public:
        STDMETHODIMP GetTypeInfoCount(UINT* count) override { return (*count = 0, S_OK); }
        STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
        STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID* ids) override { return (*ids = 1, S_OK); }
        STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
            if (member != 1)
                return DISP_E_MEMBERNOTFOUND;
            IOmEventInfo* current = GetCurrentOmEventInfo();
            return current ? current->put_Cancel(VARIANT_TRUE) : E_FAIL;
        }
    };
    Write(project, host.GetChartModule(chart),
          "Sub AnyShape_OnMove(cancel)\n  Journal.Add \"first\"\n  Stopper.Stop\nEnd Sub\n");
    project.AddGlobalObject("Stopper", MakeRef<Stopper>());
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove));
    EXPECT_EQ(Logged(), "first") << "the document's procedure was not called";
    EXPECT_FALSE(GetCurrentOmEventInfo()) << "no event is in progress afterwards";
}

TEST_F(MacroTest, NothingRunsUntilThePersonAllowsTheDocumentsCodeAndTheQuestionNamesTheModules) {
    CShape& shape = AddShapeAt(0);
    CMacroProject& project = Project();
    Write(project, host.GetChartModule(chart), "Sub AnyShape_OnMove(cancel)\n  cancel = True\nEnd Sub\n");
    const std::string path = test::TempPath("refused.gro");
    ASSERT_TRUE(document.OnSaveDocument(path, SaveName::Keep));

    allow = false;
    const int askedBefore = asked;
    ScriptHoldings seen;
    const ScopedScriptConsentAsker counting{[&](CGrovDoc&, const ScriptHoldings& holdings) {
        seen = holdings;
        ++asked;
        return allow;
    }};
    CGrovDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(asked, askedBefore + 1);
    EXPECT_EQ(seen.macroModules, 1);
    CShape* copy = dynamic_cast<CShape*>(ObjectsOf(reopened.GetChart(0), ObjectType::Shape).front());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(QueryObjectEvent(*copy, ObjectEvent::OnMove)) << "refused: the procedure does not run";
    EXPECT_EQ(asked, askedBefore + 1) << "asked once";
    static_cast<void>(shape);
}

TEST_F(MacroTest, TheProjectSurvivesSaveReopenAndSaveAsAndItsDocumentModuleHearsTheSave) {
    CMacroProject& project = Project();
    Write(project, "ThisDocument", "Sub ThisDocument_OnSaveFinished()\n  Journal.Add \"saved\"\nEnd Sub\n");
    Write(project, "Module1", "Function Twice(x)\n  Twice = 2 * x\nEnd Function\n");
    host.StartDocumentProjects(document);
    const std::string path = test::TempPath("kept.gro");
    ASSERT_TRUE(document.OnSaveDocument(path, SaveName::Keep));
    EXPECT_EQ(Logged(), "saved");
    EXPECT_FALSE(host.IsAnyProjectChanged(document));

    CGrovDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    CMacroProject* read = host.GetDocumentProject(reopened);
    ASSERT_TRUE(read) << "a document whose file holds a project loads it as it opens";
    ASSERT_EQ(read->GetModules().size(), 3u);
    EXPECT_EQ(read->FindModule("Module1")->text, project.FindModule("Module1")->text);
    EXPECT_EQ(read->FindModule("ThisDocument")->text, project.FindModule("ThisDocument")->text);
    EXPECT_EQ(host.GetChartModule(reopened.GetChart(0)), host.GetChartModule(chart));
    read->AddGlobalObject("Journal", ComPtr<IDispatch>{log.Get()});
    const std::optional<Variant> twice = read->Evaluate("Twice(21)");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->ToText(), "42");

    log->entries.clear();
    const std::string copyPath = test::TempPath("copy.gro");
    ASSERT_TRUE(reopened.OnSaveDocument(copyPath, SaveName::Keep));
    EXPECT_EQ(Logged(), "saved") << "the reopened document's module runs after consent";
    CGrovDoc copy;
    ASSERT_TRUE(copy.OnOpenDocument(copyPath));
    ASSERT_TRUE(host.GetDocumentProject(copy));
    EXPECT_EQ(host.GetDocumentProject(copy)->GetModules().size(), 3u);
}

TEST_F(MacroTest, AChartsModuleIsFoundAgainAfterTheChartIsRenamedAndTheDocumentReopened) {
    CMacroProject& project = Project();
    const std::string module = host.GetChartModule(chart);
    Write(project, module, "' the chart's own code\n");
    chart.SetName("Renamed");
    EXPECT_EQ(host.GetChartModule(chart), module) << "the module keeps its name";
    const std::string path = test::TempPath("renamed.gro");
    ASSERT_TRUE(document.OnSaveDocument(path, SaveName::Keep));
    CGrovDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(host.GetChartModule(reopened.GetChart(0)), module);
    EXPECT_EQ(host.GetDocumentProject(reopened)->FindModule(module)->text, "' the chart's own code\n");
}

TEST_F(MacroTest, BadCodeAndFailingProceduresAreReportedAndTheOperationGoesOn) {
    CShape& shape = AddShapeAt(0);
    CMacroProject& project = Project();
    Write(project, "ThisDocument", "Sub AnyShape_OnMove(cancel\n");  // does not parse
    Write(project, host.GetChartModule(chart),
          "Sub AnyShape_OnMove(cancel)\n  Err.Raise 5\nEnd Sub\n"
          "Sub AnyShape_OnSize()\n  Journal.Add \"wrong\"\nEnd Sub\n"
          "Sub AnyObject_OnMove(cancel)\n  Journal.Add \"still\"\nEnd Sub\n");
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove));
    EXPECT_EQ(Logged(), "still") << "the module that parsed runs on after its failing procedure";
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnSize)) << "a procedure with too few arguments fails alone";
    ASSERT_TRUE(project.FindModule("ThisDocument")->error);
    RunDeferredCalls();
    EXPECT_FALSE(reported.empty());
    EXPECT_TRUE(CMacroProject::CheckSyntax("Sub A(\n"));
    EXPECT_FALSE(CMacroProject::CheckSyntax("Sub A()\nEnd Sub\n"));
}

TEST_F(MacroTest, AProcedureThatClosesItsDocumentOrUnloadsItsProjectEndsThePassSafely) {
    CShape& shape = AddShapeAt(0);
    CMacroProject* extension =
        host.AddExtensionProject("Closer", *ExtensionStorage("Sub AnyShape_OnMove(cancel)\n  Host.Close\nEnd Sub\n"));
    ASSERT_TRUE(extension);
    // The test's object closes the document's projects and unloads the extension from inside the procedure.
    class Closer final : public ComObject<IDispatch> {
    public:
        Closer(CMacroHost& host, CGrovDoc& document) : m_host{host}, m_document{document} {}
        STDMETHODIMP GetTypeInfoCount(UINT* count) override { return (*count = 0, S_OK); }
        STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
        STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID* ids) override { return (*ids = 1, S_OK); }
        STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
            m_host.CloseProjects(m_document);
            return m_host.RemoveExtensionProject("Closer");
        }

    private:
        CMacroHost& m_host;
        CGrovDoc& m_document;
    };
    extension->AddGlobalObject("Host", MakeRef<Closer>(host, document));
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove));
    EXPECT_TRUE(host.GetExtensionProjects().empty());
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove)) << "and the next event finds nothing to run";
}

TEST_F(MacroTest, ADamagedProjectIsReportedKeptInTheFileUnchangedAndNeverRun) {
    // A project written by another host, and one whose stored form is damaged.
    for (const bool damaged : {false, true}) {
        const ComPtr<IStorage> root = CreateMemoryStorage();
        {
            const ComPtr<IStorage> apc = CreateSubStorage(*root, kDocumentProjectStorage);
            const ComPtr<IStorage> inner = CreateSubStorage(*apc, kMacroHostStorage);
            WriteStream(*inner, damaged ? "Project" : "dir",
                        AsBytes(damaged ? "Ledgrove macro project 1\r\nModule=A\r\n" : "compiled code"));
            WriteStream(*apc, "PROJECT", AsBytes("ID=foreign"));
            ASSERT_EQ(inner->Commit(STGC_DEFAULT), S_OK);
            ASSERT_EQ(apc->Commit(STGC_DEFAULT), S_OK);
        }
        CGrovDoc holder;
        StartDocument(holder);
        const HRESULT loaded = host.LoadDocumentProject(holder, *root);
        if (damaged) {
            EXPECT_TRUE(FAILED(loaded)) << "module A has no text";
            EXPECT_FALSE(host.GetDocumentProject(holder));
            continue;
        }
        ASSERT_EQ(loaded, S_OK);
        CMacroProject* project = host.GetDocumentProject(holder);
        ASSERT_TRUE(project);
        EXPECT_TRUE(project->IsForeign());
        EXPECT_FALSE(host.MayRun(holder, *project));
        const ComPtr<IStorage> saved = CreateMemoryStorage();
        host.SaveProjects(holder, *saved, false);
        const ComPtr<IStorage> savedApc = OpenSubStorage(*saved, kDocumentProjectStorage);
        ASSERT_TRUE(savedApc);
        EXPECT_EQ(AsText(*ReadStream(*savedApc, "PROJECT")), "ID=foreign");
        const ComPtr<IStorage> savedInner = OpenSubStorage(*savedApc, kMacroHostStorage);
        ASSERT_TRUE(savedInner);
        EXPECT_EQ(AsText(ReadStream(*savedInner, "dir").value_or(Bytes{})), "compiled code");
        host.CloseProjects(holder);
    }
}

TEST_F(MacroTest, AFieldExpressionIsEvaluatedInTheDocumentsProjectWithTheObjectAsAnyObject) {
    CShape& shape = AddShapeAt(0);
    shape.SetName("Field");
    CMacroProject& project = Project();
    Write(project, "Module1", "Function Shout(x)\n  Shout = UCase(x)\nEnd Function\n");
    const std::optional<Variant> value = host.EvaluateFieldExpression(document, "Shout(AnyObject.Name)", &shape);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->ToText(), "FIELD");
    EXPECT_FALSE(host.EvaluateFieldExpression(document, "NoSuchThing(", nullptr));
}

TEST_F(MacroTest, AnUnloadThatCannotSaveKeepsTheExtensionsProject) {
    CMacroProject* extension = host.AddExtensionProject("Kept", *ExtensionStorage("' code\n"));
    ASSERT_TRUE(extension);
    extension->SetModuleText("ThisApplication", "' changed\n");
    const ComPtr<IStorage> root = CreateMemoryStorage();
    CreateSubStorage(*root, "x");
    // A storage opened for reading only refuses the save.
    const ComPtr<IStorage> reading = OpenSubStorage(*root, "x", kStorageRead);
    ASSERT_TRUE(reading);
    EXPECT_TRUE(FAILED(host.RemoveExtensionProject("Kept", reading.Get())));
    EXPECT_EQ(host.GetExtensionProjects().size(), 1u) << "kept listed and loaded";
    EXPECT_EQ(host.RemoveExtensionProject("Kept"), S_OK);
    EXPECT_TRUE(host.GetExtensionProjects().empty());
}

}  // namespace
}  // namespace ledgrove
