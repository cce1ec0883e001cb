// Macro projects on the system's VBScript: made with their document, run in the order of their levels after the
// person allowed them, cancelling through their flags, kept through save, reopen and Save As, and whole after
// damaged storages, bad code and failing procedures.
#include <gtest/gtest.h>

#include <array>

#include "macro_fixture.h"

#include "automation/macros/macro_scope.h"
#include "automation/objectmodel/event_info.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_object.h"
#include "automation/objectmodel/om_shape_class.h"
#include "core/app/preferences.h"
#include "core/data/textfields/expression_field.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/document/vba_helper.h"
#include "core/editing/tracking/move_objects.h"
#include "core/lines/commands/connectors.h"
#include "core/lines/line.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "core/model/layers/layer.h"
#include "core/model/properties/property_lists.h"
#include "core/model/scripts/event_handler_table.h"
#include "core/model/undo/undo_manager.h"
#include "core/ports/filter_port.h"
#include "core/text/model/rich_text.h"
#include "filters/older/older_filter.h"
#include "platform/base/io/file.h"
#include "platform/base/io/storage.h"
#include "platform/base/scope.h"
#include "platform/base/system/handles.h"
#include "resources/document_ids.h"
#include "resources/macros_ids.h"
#include "support/automation/script_host.h"
#include "support/core/recording_ports.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

/// A template file at the path whose storage of that name holds a project whose class module has the text.
void WriteTemplateFile(const std::string& path, std::string_view storageName, std::string code) {
    // The project is built and saved without the host, so the file is the one trace it leaves.
    // Module names and texts are written by the same Save that the host's projects use.
    const ComPtr<IStorage> file = CreateStorageFile(path);
    const ComPtr<IStorage> storage = CreateSubStorage(*file, storageName);
    CMacroProject project{MacroProjectKind::Template, "Plan"};
    project.EnsureModule(GetOwnerModuleName(MacroProjectKind::Template));
    project.SetModuleText(GetOwnerModuleName(MacroProjectKind::Template), std::move(code));
    project.Save(*storage);
    // Commits go from the inside out. A storage's commit reaches its parent and no further, so
    // committing the file first would leave the project's streams out of it.
    EXPECT_EQ(storage->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(file->Commit(STGC_DEFAULT), S_OK);
}

/// An extension's project in a storage of its own, as an installed extension carries it.
ComPtr<IStorage> ExtensionStorage(std::string text) {
    // The storage lives in memory and is kept by the returned pointer. The project that filled it
    // ends with this function, so a later load has to read everything back from the storage.
    const ComPtr<IStorage> storage = CreateMemoryStorage();
    CMacroProject project{MacroProjectKind::Extension, "Extension"};
    project.EnsureModule(GetOwnerModuleName(MacroProjectKind::Extension));
    project.SetModuleText(GetOwnerModuleName(MacroProjectKind::Extension), std::move(text));
    project.Save(*storage);
    return storage;
}

// Looks at a fresh project before any text is written: its modules, what they are bound to, and
// the numbers that the event tables give to the scopes. A second chart is then added while the
// project exists.
TEST_F(MacroTest, ANewDocumentsProjectHasItsModuleAndOneForEachChartAndNumbersTheScopes) {
    CMacroProject& project = Project();
    // One module stands for the document and one for the chart that the fixture already has.
    ASSERT_EQ(project.GetModules().size(), 2u);
    EXPECT_EQ(project.GetModules()[0].name, "ThisDocument");
    EXPECT_EQ(project.GetModules()[1].name, host.FindChartModule(chart));
    EXPECT_EQ(project.GetModules()[1].boundTo, chart.GetName());
    EXPECT_TRUE(project.IsNewAndUnchanged());
    // The stand-in numbers the controls as they are added: the document's diagram scope first.
    EXPECT_EQ(document.GetEventHandlers().GetControlId(EventScope::AnyDiagram), 1);
    EXPECT_EQ(document.GetEventHandlers().GetControlId(EventScope::AnyObject), 2);
    // Each table counts for itself. In the document AnyDiagram takes 1 and AnyObject 2; in the
    // chart, AnyObject is the first and gets 1, and AnyDepartment comes fourth.
    EXPECT_EQ(chart.GetEventHandlers().GetControlId(EventScope::AnyObject), 1);
    EXPECT_EQ(chart.GetEventHandlers().GetControlId(EventScope::AnyDepartment), 4);

    CChart& second = document.AddChart("Second");
    EXPECT_EQ(project.GetModules().size(), 3u) << "a chart added later gets its module at once";
    EXPECT_FALSE(host.FindChartModule(second).empty());
    EXPECT_NE(host.FindChartModule(second), host.FindChartModule(chart));
}

// Puts a procedure for the same event at each level, with a different word for each, so the joined
// log shows both who heard the event and in which order. The query runs twice, the second time
// with the extension switched off.
TEST_F(MacroTest, AnObjectEventRunsTheScopeProceduresOfEveryLevelInOrderWithTheScopeStandingForTheObject) {
    CShape& shape = AddShapeAt(0);
    shape.SetName("Picked");
    CMacroProject& project = Project();
    const std::string module = host.FindChartModule(chart);
    Write(project, module,
          "Sub AnyShape_OnMove(cancel)\n  Journal.Add \"chart-shape:\" & AnyShape.Name\nEnd Sub\n"
          "Sub AnyObject_OnMove(cancel)\n  Journal.Add \"chart-object:\" & AnyObject.Name\nEnd Sub\n");
    Write(project, "ThisDocument",
          "Sub AnyShape_OnMove(cancel)\n  Journal.Add \"document-shape\"\nEnd Sub\n"
          "Sub AnyObject_OnMove(cancel)\n  Journal.Add \"document-object\"\nEnd Sub\n");
    host.CreateTemplateProject(chart.GetDiagramClass(), *document.GetRootStorage());
    CMacroProject* classProject = host.FindTemplateProject(chart.GetDiagramClass());
    ASSERT_TRUE(classProject);
    // Projects that are not fetched through the fixture's helpers do not know the log. Without
    // this line Journal.Add would fail in the class's procedure.
    classProject->AddGlobalObject("Journal", ComPtr<IDispatch>{log.Get()});
    Write(*classProject, "ThisDiagramType", "Sub AnyShape_OnMove(cancel)\n  Journal.Add \"class-shape\"\nEnd Sub\n");
    // The shape's class hears it through its own "Shape" alone, after the diagram's class: it keeps no scopes.
    Write(ShapeProject(shape), "ThisShapeClass",
          "Sub Shape_OnMove(cancel)\n  Journal.Add \"shape-own:\" & Shape.Name\nEnd Sub\n"
          "Sub AnyShape_OnMove(cancel)\n  Journal.Add \"shape-class:\" & AnyShape.Name\nEnd Sub\n"
          "Sub AnyObject_OnMove(cancel)\n  Journal.Add \"shape-class-object\"\nEnd Sub\n");
    CMacroProject* extension = host.LoadExtensionProject(
        "Sample", *ExtensionStorage("Sub AnyShape_OnMove(cancel)\n  Journal.Add \"ext-shape\"\n"
                                    "End Sub\nSub AnyObject_OnMove(cancel)\n"
                                    "  Journal.Add \"ext-object\"\nEnd Sub\n"));
    ASSERT_TRUE(extension);
    extension->AddGlobalObject("Journal", ComPtr<IDispatch>{log.Get()});

    // Code that did not parse would otherwise show up merely as a missing word in the log.
    // Checking for the procedure first gives the parser's own message.
    ASSERT_TRUE(project.HasProcedure(module, "AnyShape_OnMove"))
        << (project.GetLastError() ? project.GetLastError()->Describe() : "no error");
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove));
    // The order is chart, document, diagram class, shape class, extension, and within the first
    // two and the extension AnyShape comes before AnyObject. The shape class adds one word: its
    // AnyShape and AnyObject procedures stay silent.
    EXPECT_EQ(Logged(),
              "chart-shape:Picked chart-object:Picked document-shape document-object class-shape "
              "shape-own:Picked ext-shape ext-object");
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(project.GetScope(EventScope::AnyShape).GetTarget()) << "after the event the scope stands for nothing";

    // Logged joins all that was ever written, so the list is emptied before the second pass.
    log->entries.clear();
    host.SetExtensionActive("Sample", false);
    // This shape has no name, so the words that end in a name now end at the colon. It still
    // reaches shape-own, since both shapes share one class and thus one class project.
    CShape& other = AddShapeAt(1);
    static_cast<void>(QueryObjectEvent(other, ObjectEvent::OnMove));
    EXPECT_EQ(Logged(), "chart-shape: chart-object: document-shape document-object class-shape shape-own:")
        << "an inactive extension hears nothing; the shape's class is the first shape's";
    EXPECT_EQ(host.UnloadExtensionProject("Sample"), S_OK);
}

TEST_F(MacroTest, AKindsScopeAnswersTheMembersOfItsKindBesideThoseOfEveryObject) {
    // A shape's text and its name belong to two interfaces of the model; "AnyShape" has both, as has the shape
    // class's "Shape".
    CShape& shape = AddShapeAt(0);
    shape.SetName("Picked");
    CMacroProject& project = Project();
    const std::string module = host.FindChartModule(chart);
    Write(project, module,
          "Sub AnyShape_OnMove(cancel)\n  AnyShape.Text = \"Typed\"\n"
          "  Journal.Add AnyShape.Name & \":\" & AnyShape.Text & \":\" & AnyShape.UniqueID\nEnd Sub\n");
    Write(ShapeProject(shape), "ThisShapeClass", "Sub Shape_OnMove(cancel)\n  Journal.Add Shape.Text\nEnd Sub\n");
    ASSERT_TRUE(project.HasProcedure(module, "AnyShape_OnMove"))
        << (project.GetLastError() ? project.GetLastError()->Describe() : "no error");
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove));
    // The chart's procedure runs first and sets the text, so the shape class's procedure already
    // reads "Typed". The middle part of the log shows that the text can be read back through the
    // same scope object that set it.
    EXPECT_EQ(Logged(), "Picked:Typed:" + std::to_string(shape.GetId()) + " Typed");
    EXPECT_TRUE(reported.empty());
}

// Fires the same three events twice, first bare and then with a point. The procedures multiply by
// 1000 because they get the point in units a thousand times larger than the model's: 250 arrives
// as 0.25 and is logged as 250 again.
TEST_F(MacroTest, AnObjectsClickDoubleClickAndRightButtonReachTheMacrosOnlyWithTheirPoint) {
    CShape& shape = AddShapeAt(0);
    CMacroProject& project = Project();
    const std::string module = host.FindChartModule(chart);
    Write(project, module,
          "Sub AnyShape_OnClick(x, y, cancel)\n  Journal.Add \"click \" & CStr(x * 1000) & \" \" & CStr(y * 1000)\n"
          "End Sub\n"
          "Sub AnyShape_OnDoubleClick(x, y, cancel)\n  Journal.Add \"double \" & CStr(x * 1000)\nEnd Sub\n"
          "Sub AnyShape_OnRightMouseDown(x, y, handled)\n  Journal.Add \"down \" & CStr(y * 1000)\nEnd Sub\n");
    ASSERT_TRUE(project.HasProcedure(module, "AnyShape_OnClick"))
        << (project.GetLastError() ? project.GetLastError()->Describe() : "no error");
    for (const ObjectEvent event : {ObjectEvent::OnClick, ObjectEvent::OnDoubleClick, ObjectEvent::OnRightMouseDown})
        FireObjectEvent(shape, event);
    EXPECT_EQ(Logged(), "") << "without a point, no macro hears them";
    for (const ObjectEvent event : {ObjectEvent::OnClick, ObjectEvent::OnDoubleClick, ObjectEvent::OnRightMouseDown})
        FireObjectEvent(shape, event, PointArgument{{250, 500}});
    // One entry for each event, in the order fired. The right button's procedure logs y, hence
    // 500, while the double click's logs x, hence 250.
    EXPECT_EQ(Logged(), "click 250 500 double 250 down 500");
    EXPECT_TRUE(reported.empty());
}

TEST_F(MacroTest, AProcedureWhoseChangeFiresItsOwnEventAgainEndsWhereEventsNestTooDeep) {
    // Each move that the procedure makes fires the event that it hears; the events stop nesting, and the stack holds.
    CShape& shape = AddShapeAt(0);
    CMacroProject& project = Project();
    const std::string module = host.FindChartModule(chart);
    Write(project, module,
          "Sub AnyShape_OnMoveFinished(x, y)\n  Journal.Add \"moved\"\n  AnyShape.Left = AnyShape.Left + 1\nEnd Sub\n");
    ASSERT_TRUE(project.HasProcedure(module, "AnyShape_OnMoveFinished"));
    // The procedure logs before it moves the shape, so the number of entries is the number of
    // times it was started, the innermost one included.
    FireObjectEvent(shape, ObjectEvent::OnMoveFinished);
    EXPECT_GT(log->entries.size(), 1u) << "a move within the procedure is heard";
    // A bound and not an exact count: the test fixes that the recursion ends within the limit, not
    // how many levels each move takes up.
    EXPECT_LE(log->entries.size(), static_cast<std::size_t>(kMostNestedEvents));
    log->entries.clear();
    // The depth has to fall back as the calls return. If it stayed at the limit after the first
    // event, this one would log too little.
    FireObjectEvent(shape, ObjectEvent::OnMoveFinished);
    EXPECT_GT(log->entries.size(), 1u) << "the next event is heard again";
}

// Tries two separate ways to stop: the cancel argument, which is handed from one procedure to the
// next and read at the end, and the Cancel property of the event object, which ends the pass. The
// first decides about the move; the second leaves it allowed.
TEST_F(MacroTest, AProcedureThatCancelsKeepsTheMoveAndTheLastWriterOfTheFlagDecides) {
    CShape& shape = AddShapeAt(0);
    CMacroProject& project = Project();
    Write(project, host.FindChartModule(chart), "Sub AnyShape_OnMove(cancel)\n  cancel = True\nEnd Sub\n");
    const Rect before = shape.GetBounds();
    // A real move is used here, so that the answer of the query is seen to hold back the change
    // and not just to be returned.
    EXPECT_FALSE(MoveObjects(chart, CObjectSet{shape}, Point{500, 0}));
    EXPECT_EQ(shape.GetBounds(), before) << "the move was cancelled";

    Write(project, "ThisDocument", "Sub AnyObject_OnMove(cancel)\n  cancel = False\nEnd Sub\n");
    // The chart's procedure sets True, then the document's sets False in the same flag. The query
    // reports the last value, so the move is allowed.
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove)) << "a later procedure set the flag back";

    // Cancel on the event's argument object stops the later procedures, but not the operation.
    class Stopper final : public ComObject<IDispatch> {
    public:
        // The comma operator stores the count and then yields S_OK, which keeps the method in one
        // expression.
        STDMETHODIMP GetTypeInfoCount(UINT* count) override { return (*count = 0, S_OK); }
        STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
        // Any name maps to 1, so Stopper.Stop in the script arrives in Invoke as member 1.
        STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID* ids) override { return (*ids = 1, S_OK); }
        STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
            if (member != 1)
                return DISP_E_MEMBERNOTFOUND;
            // The event object exists while an event is being handled. Outside of one there is
            // none, and the call fails, which a script would see as an error.
            IOmEventInfo* current = GetCurrentOmEventInfo();
            return current ? current->put_Cancel(VARIANT_TRUE) : E_FAIL;
        }
    };
    // Replaces the chart's earlier text, so its procedure no longer sets the flag. It logs and
    // then stops the pass through the object added below; the script looks that name up when the
    // procedure runs.
    Write(project, host.FindChartModule(chart),
          "Sub AnyShape_OnMove(cancel)\n  Journal.Add \"first\"\n  Stopper.Stop\nEnd Sub\n");
    project.AddGlobalObject("Stopper", MakeRef<Stopper>());
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove));
    EXPECT_EQ(Logged(), "first") << "the document's procedure was not called";
    EXPECT_FALSE(GetCurrentOmEventInfo()) << "no event is in progress afterwards";
}

// Traces a line's end through three cases: moved to another shape, refused by a shape, and let go
// by deletion. Short codes name the speaker: q marks a question, a leading l the line's own
// procedure, c and d connect and disconnect.
TEST_F(MacroTest, ALinesEndsAskAndTellTheShapesAndTheLineInOrderAndACancelKeepsTheEnd) {
    CShape& a = AddShapeAt(0);
    CShape& b = AddShapeAt(1);
    CShape& c = AddShapeAt(2);
    CShape& d = AddShapeAt(3);
    a.SetName("A");
    b.SetName("B");
    c.SetName("C");
    d.SetName("D");
    // The line starts at A and ends at B, so in the traces below A is the source and B the first
    // destination.
    CLine& line = AddLine(a, b);
    CMacroProject& project = Project();
    // A shape hears of the line through the line's own members (StemWidth is a connector's).
    Write(project, host.FindChartModule(chart),
          "Sub AnyShape_OnQueryDisconnect(Line, Source, Cancel)\n"
          "  Journal.Add \"qd:\" & AnyShape.Name & CInt(Source) & \"/\" & (Line.StemWidth >= 0)\nEnd Sub\n"
          "Sub AnyShape_OnQueryConnect(Line, Source, Cancel)\n"
          "  Journal.Add \"qc:\" & AnyShape.Name & CInt(Source)\n  Cancel = AnyShape.Name = \"D\"\nEnd Sub\n"
          "Sub AnyShape_OnDisconnect(Line, Source)\n  Journal.Add \"d:\" & AnyShape.Name & Source\nEnd Sub\n"
          "Sub AnyShape_OnConnect(Line, Source)\n  Journal.Add \"c:\" & AnyShape.Name & Source\nEnd Sub\n"
          "Sub AnyConnector_OnQueryDisconnect(Left, Cancel)\n  Journal.Add \"lqd:\" & Left.Name\nEnd Sub\n"
          "Sub AnyConnector_OnQueryConnect(Source, Destination, Cancel)\n"
          "  Journal.Add \"lqc:\" & NameOf(Source) & NameOf(Destination)\nEnd Sub\n"
          "Function NameOf(Other)\n  If Other Is Nothing Then NameOf = \"-\" Else NameOf = Other.Name\nEnd Function\n"
          "Sub AnyConnector_OnDisconnect(Left)\n  Journal.Add \"ld:\" & Left.Name\nEnd Sub\n"
          "Sub AnyConnector_OnConnect(Source, Destination)\n"
          "  Journal.Add \"lc:\" & Source.Name & Destination.Name\nEnd Sub\n");

    // Moving the end from B to C asks first and tells afterwards. The questions go to B, C and
    // then the line; the news follows as line, B, C, line. Source is False for a destination,
    // which CInt turns into 0.
    EXPECT_TRUE(ReconnectDestination(chart, line, c));
    EXPECT_TRUE(line.EndsAt(c));
    EXPECT_EQ(Logged(), "qd:B0/True qc:C0 lqd:B lqc:AC ld:B d:B0 c:C0 lc:AC");
    EXPECT_TRUE(reported.empty());

    log->entries.clear();
    // In D's procedure the second equals sign compares, so Cancel becomes True for the shape named
    // D and False for the others. That is why C could be connected before.
    EXPECT_FALSE(ReconnectDestination(chart, line, d));
    EXPECT_TRUE(line.EndsAt(c)) << "D's procedure refused the end";
    // Neither the line's questions nor any news follow the refusal, so the procedures are never
    // told of a change that did not happen.
    EXPECT_EQ(Logged(), "qd:C0/True qc:D0") << "the first cancel ends the questions";

    // A line that goes lets go of both ends; its source is told as -1.
    log->entries.clear();
    DeleteObject(line);
    // True is -1 in VBScript, so A-1 is A as the source. The line is asked about new ends as well,
    // and both are Nothing, which NameOf writes as two dashes. No connect news follows, since
    // nothing is connected.
    EXPECT_EQ(Logged(), "qd:A-1/True qd:C0/True lqd:A lqd:C lqc:-- ld:A d:A-1 ld:C d:C0");
    EXPECT_TRUE(reported.empty());
}

TEST_F(MacroTest, ATextChangeTellsTheProceduresTheTextThatWasThere) {
    CShape& shape = AddShapeAt(0, 0, "Old");
    CMacroProject& project = Project();
    Write(project, host.FindChartModule(chart),
          "Sub AnyShape_OnTextChange(Text)\n  Journal.Add \"was:\" & Text\nEnd Sub\n");
    // The event carries the text from before the change, so the procedure can log "Old" although
    // the shape already has, or is about to get, "New".
    shape.SetText(0, "New", true);
    ASSERT_EQ(shape.GetText(), "New");
    EXPECT_EQ(Logged(), "was:Old");
    // Undo and redo tell the text that each found.
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(shape.GetText(), "New");
    // Undo finds "New" and puts "Old" back; redo finds "Old". Each step adds the text it replaced.
    EXPECT_EQ(Logged(), "was:Old was:New was:Old");
}

// Checks what the procedures are handed and not when they are called: the layer events are fired
// directly, without adding or renaming a layer. The property events come from real changes of
// values.
TEST_F(MacroTest, ProceduresGetTheLayerAndThePropertyThatTheirEventNames) {
    CShape& shape = AddShapeAt(0);
    CMacroProject& project = Project();
    Write(project, "ThisDocument",
          "Sub AnyDiagram_OnLayerAdd(Layer)\n  Journal.Add \"add:\" & Layer.Name\nEnd Sub\n"
          "Sub AnyDiagram_OnLayerChange(Previous, Layer)\n  Journal.Add \"change:\" & Previous & \">\" & Layer.Name\n"
          "End Sub\n"
          "Sub AnyDiagram_OnPropertyChange(Property)\n"
          "  Journal.Add \"diagram:\" & Property.Name & \"=\" & Property.Value\nEnd Sub\n"
          "Sub AnyObject_OnPropertyChange(Property)\n"
          "  Journal.Add \"object:\" & Property.Name & \"=\" & Property.Value\nEnd Sub\n"
          "Sub AnyObject_OnChangeLayer(Layer, Cancel)\n  Journal.Add \"to:\" & Layer.Name\nEnd Sub\n"
          "Sub AnyObject_OnChangeLayerFinished(Layer)\n  Journal.Add \"on:\" & Layer.Name\nEnd Sub\n");
    // The name is read from the layer and not written into the test, so the expected text holds
    // for whatever the first layer is called. An empty name would make the comparison say nothing,
    // hence the assertion.
    CLayer& layer = *chart.GetLayer(0);
    const std::string name = layer.GetName();
    ASSERT_FALSE(name.empty());

    FireDiagramOnLayerAdd(chart, layer);
    FireDiagramOnLayerChange(chart, "Old", layer);
    // The event carries the layer's index, 0, while the procedure receives a layer object whose
    // Name it can ask for.
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnChangeLayer, NumberArgument{0}));
    // No index is passed this time, and the procedure still gets a layer.
    FireObjectEvent(shape, ObjectEvent::OnChangeLayerFinished);
    // Both owners get a property of the same name but with different values, so 5 and 7 show which
    // scope was told about which owner. The chart's change reaches AnyDiagram and the shape's
    // reaches AnyObject, each once.
    chart.GetPropertyLists().GetList("Data")->SetValue("Price", Variant::FromInt(5));
    shape.GetPropertyLists().GetList("Data")->SetValue("Price", Variant::FromInt(7));
    EXPECT_EQ(Logged(), "add:" + name + " change:Old>" + name + " to:" + name + " on:" + name +
                            " diagram:Price=5 object:Price=7");
    EXPECT_TRUE(reported.empty());
}

// Here the events come from the edits themselves, then from undo and redo. Each edit is its own
// undo step, which the last part relies on when it takes back two.
TEST_F(MacroTest, ALayersEventsFollowItsEditsAndARestoredLayerIsNamedBeforeItIsAdded) {
    CMacroProject& project = Project();
    Write(project, "ThisDocument",
          "Sub AnyDiagram_OnLayerAdd(Layer)\n  Journal.Add \"add:\" & Layer.Name\nEnd Sub\n"
          "Sub AnyDiagram_OnLayerChange(Previous, Layer)\n  Journal.Add \"change:\" & Previous & \">\" & Layer.Name\n"
          "End Sub\n"
          "Sub AnyDiagram_OnLayerDelete(Position)\n  Journal.Add \"delete:\" & Position\nEnd Sub\n");
    // With a single layer at the start, the added one has index 1 in the calls that follow.
    ASSERT_EQ(chart.GetLayerCount(), 1);
    ASSERT_TRUE(chart.AddLayer({.name = "Extra"}));
    chart.SetLayerName(1, "Notes");
    chart.DeleteLayer(1);
    // The layer with index 1 is reported as 2: scripts count positions from 1.
    EXPECT_EQ(Logged(), "add:Extra change:Extra>Notes delete:2");

    // Undoing the deletion makes a layer without a name and gives it the one it had: both are told, the name first.
    log->entries.clear();
    CUndoManager& undo = chart.GetUndoManager();
    ASSERT_TRUE(undo.Undo());
    ASSERT_EQ(chart.GetLayerCount(), 2);
    // The name before is empty, so nothing stands between the colon and the arrow.
    EXPECT_EQ(Logged(), "change:>Notes add:Notes");
    log->entries.clear();
    ASSERT_TRUE(undo.Redo());
    EXPECT_EQ(Logged(), "delete:2");
    log->entries.clear();
    // The first undo restores the deleted layer and gives the first two entries. The second takes
    // back the rename and adds the third.
    ASSERT_TRUE(undo.Undo());
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(Logged(), "change:>Notes add:Notes change:Notes>Extra") << "the rename undone";
    EXPECT_TRUE(reported.empty());
}

// The chart's procedure would cancel each move, so a query that answers true proves that it did
// not run. The code is saved with the document and then read by a second one, whose question is
// refused.
TEST_F(MacroTest, NothingRunsUntilThePersonAllowsTheDocumentsCodeAndTheQuestionNamesTheModules) {
    CShape& shape = AddShapeAt(0);
    CMacroProject& project = Project();
    Write(project, host.FindChartModule(chart), "Sub AnyShape_OnMove(cancel)\n  cancel = True\nEnd Sub\n");
    const std::string path = test::TempPath("refused.gro");
    ASSERT_TRUE(document.OnSaveDocument(path, SaveName::Keep));

    allow = false;
    const int askedBefore = asked;
    ScriptHoldings seen;
    // Takes the place of the fixture's asker until it goes out of scope. It raises the same
    // counter and also keeps what the question was given.
    const ScopedScriptConsentAsker counting{[&](CGrovDoc&, const ScriptHoldings& holdings) {
        seen = holdings;
        ++asked;
        return allow;
    }};
    CGrovDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    // The question is already put while the file is being opened, before any event happens.
    EXPECT_EQ(asked, askedBefore + 1);
    // The project has two modules, but just the chart's has been given text, and the question
    // counts one.
    EXPECT_EQ(seen.macroModules, 1);
    CShape* copy = dynamic_cast<CShape*>(ObjectsOf(reopened.GetChart(0), ObjectType::Shape).front());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(QueryObjectEvent(*copy, ObjectEvent::OnMove)) << "refused: the procedure does not run";
    // The refusal is remembered for the document: the event above did not bring up the question
    // again.
    EXPECT_EQ(asked, askedBefore + 1) << "asked once";
    static_cast<void>(shape);
}

// Sends the project through two generations of files, the saved document and the copy saved from
// the reopened one, and compares the modules each time. Both saves are heard by the document's
// module.
TEST_F(MacroTest, TheProjectSurvivesSaveReopenAndSaveAsAndItsDocumentModuleHearsTheSave) {
    CMacroProject& project = Project();
    Write(project, "ThisDocument", "Sub ThisDocument_OnSaveFinished()\n  Journal.Add \"saved\"\nEnd Sub\n");
    Write(project, "Module1", "Function Twice(x)\n  Twice = 2 * x\nEnd Function\n");
    // The projects are started before the save, so that the document's module is running when its
    // event comes.
    host.StartDocumentProjects(document);
    const std::string path = test::TempPath("kept.gro");
    ASSERT_TRUE(document.OnSaveDocument(path, SaveName::Keep));
    EXPECT_EQ(Logged(), "saved");
    // Writing the project clears its changed mark.
    EXPECT_FALSE(host.IsAnyProjectChanged(document));

    CGrovDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    CMacroProject* read = host.GetDocumentProject(reopened);
    ASSERT_TRUE(read) << "a document whose file holds a project loads it as it opens";
    // The document's module, the chart's and Module1.
    ASSERT_EQ(read->GetModules().size(), 3u);
    EXPECT_EQ(read->FindModule("Module1")->text, project.FindModule("Module1")->text);
    EXPECT_EQ(read->FindModule("ThisDocument")->text, project.FindModule("ThisDocument")->text);
    EXPECT_EQ(host.FindChartModule(reopened.GetChart(0)), host.FindChartModule(chart));
    // Objects added to a project are not part of what is saved. The project read from the file
    // needs the log again, or its Journal.Add would fail.
    read->AddGlobalObject("Journal", ComPtr<IDispatch>{log.Get()});
    const std::optional<Variant> twice = read->Evaluate("Twice(21)");
    ASSERT_TRUE(twice);
    // Twice(21) is 2 * 21; the result shows that the text read back is also compiled and can be
    // called.
    EXPECT_EQ(twice->ToText(), "42");

    log->entries.clear();
    const std::string copyPath = test::TempPath("copy.gro");
    ASSERT_TRUE(reopened.OnSaveDocument(copyPath, SaveName::Keep));
    EXPECT_EQ(Logged(), "saved") << "the reopened document's module runs after consent";
    // The copy was written by a document that had itself been read from a file, so modules lost on
    // a second save would show here.
    CGrovDoc copy;
    ASSERT_TRUE(copy.OnOpenDocument(copyPath));
    ASSERT_TRUE(host.GetDocumentProject(copy));
    EXPECT_EQ(host.GetDocumentProject(copy)->GetModules().size(), 3u);
}

TEST_F(MacroTest, AVersion7FileAsksBeforeItsCodeRunsAndItsChartKeepsItsModule) {
    // Version 7 keeps one diagram and names it after the file: the diagram's code goes with it.
    OlderFilter older;
    // The older format's filter is in place for this test alone. It is declared first, so it
    // outlives the documents below that save and open through it.
    const ScopedPort<FilterPort> filters{older};
    AddShapeAt(0);
    CMacroProject& project = Project();
    const std::string module = host.FindChartModule(chart);
    Write(project, module, "Sub AnyShape_OnMove(cancel)\n  Journal.Add \"moved\"\nEnd Sub\n");
    document.SetFormatVersion(7);
    const std::string path = test::TempPath("older.tam");
    ASSERT_TRUE(document.OnSaveDocument(path, SaveName::Keep));
    EXPECT_FALSE(host.IsAnyProjectChanged(document)) << "the file holds the code as it is now";

    // One pass refuses and one allows, on the same file. The answer is set before the file is
    // opened, since opening can already ask.
    for (const bool allowed : {false, true}) {
        allow = allowed;
        const int askedBefore = asked;
        CGrovDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(path));
        ASSERT_EQ(reopened.GetChartCount(), 1);
        CMacroProject* read = host.GetDocumentProject(reopened);
        ASSERT_TRUE(read) << "loaded as the file opens, so that the question counts it";
        read->AddGlobalObject("Journal", ComPtr<IDispatch>{log.Get()});
        // The module is looked up by its chart, because the chart may come back under another
        // name. What must stay the same is the text.
        const std::string bound = host.FindChartModule(reopened.GetChart(0));
        ASSERT_TRUE(read->FindModule(bound));
        EXPECT_EQ(read->FindModule(bound)->text, project.FindModule(module)->text);
        CShape* copy = dynamic_cast<CShape*>(ObjectsOf(reopened.GetChart(0), ObjectType::Shape).front());
        ASSERT_TRUE(copy);
        log->entries.clear();
        // The procedure does not cancel, so the query answers true in both passes; the log tells
        // whether it ran.
        EXPECT_TRUE(QueryObjectEvent(*copy, ObjectEvent::OnMove));
        EXPECT_EQ(asked, askedBefore + 1) << "the person is asked, allowed " << allowed;
        EXPECT_EQ(Logged(), allowed ? "moved" : "");
        // Equal counts show that the chart took over the module from the file. A new one made
        // beside it would raise the number.
        EXPECT_EQ(read->GetModules().size(), project.GetModules().size()) << "no module is left without its diagram";
    }
}

TEST_F(MacroTest, AChartsModuleIsFoundAgainAfterTheChartIsRenamedAndTheDocumentReopened) {
    CMacroProject& project = Project();
    const std::string module = host.FindChartModule(chart);
    Write(project, module, "' the chart's own code\n");
    // The rename comes before the save, so the file holds the new chart name together with the old
    // module name. The reopened chart must find its module by that link, not by a likeness of
    // names.
    chart.SetName("Renamed");
    EXPECT_EQ(host.FindChartModule(chart), module) << "the module keeps its name";
    const std::string path = test::TempPath("renamed.gro");
    ASSERT_TRUE(document.OnSaveDocument(path, SaveName::Keep));
    CGrovDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(host.FindChartModule(reopened.GetChart(0)), module);
    EXPECT_EQ(host.GetDocumentProject(reopened)->FindModule(module)->text, "' the chart's own code\n");
}

// Covers three kinds of failure: text that does not parse, a procedure that raises an error, and a
// procedure whose parameters do not fit the event. None of them may cancel the operation or keep
// other procedures from running.
TEST_F(MacroTest, BadCodeAndFailingProceduresAreReportedAndTheOperationGoesOn) {
    CShape& shape = AddShapeAt(0);
    CMacroProject& project = Project();
    Write(project, "ThisDocument", "Sub AnyShape_OnMove(cancel\n");  // does not parse
    Write(project, host.FindChartModule(chart),
          "Sub AnyShape_OnMove(cancel)\n  Err.Raise 5\nEnd Sub\n"
          "Sub AnyShape_OnSize()\n  Journal.Add \"wrong\"\nEnd Sub\n"
          "Sub AnyObject_OnMove(cancel)\n  Journal.Add \"still\"\nEnd Sub\n");
    // The chart's AnyShape procedure raises its error, then AnyObject of the same module logs. The
    // document's module did not parse and adds nothing.
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove));
    EXPECT_EQ(Logged(), "still") << "the module that parsed runs on after its failing procedure";
    ASSERT_TRUE(project.FindModule("ThisDocument")->error);
    // Failures are posted and not shown during the event, so the list is looked at after the
    // posted calls have run.
    RunDeferredCalls();
    EXPECT_FALSE(reported.empty());
    // The count is kept so that the report of the next failure can be told from the earlier ones.
    const std::size_t before = reported.size();
    // The procedure is declared without parameters, so the call itself fails and its Journal.Add
    // is not reached.
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnSize)) << "a procedure with too few arguments fails alone";
    RunDeferredCalls();
    ASSERT_GT(reported.size(), before) << "and is reported";
    // Named, without a place in a text that the call never reached.
    EXPECT_NE(reported.back().find("AnyShape_OnSize"), std::string::npos) << reported.back();
    EXPECT_EQ(reported.back().find("(line 0"), std::string::npos) << reported.back();
    // The result is the error, if there is one: true means that the text is wrong.
    EXPECT_TRUE(CMacroProject::CheckSyntax("Sub A(\n"));
    EXPECT_FALSE(CMacroProject::CheckSyntax("Sub A()\nEnd Sub\n"));
}

TEST_F(MacroTest, AProcedureThatClosesItsDocumentOrUnloadsItsProjectEndsThePassSafely) {
    CShape& shape = AddShapeAt(0);
    CMacroProject* extension =
        host.LoadExtensionProject("Closer", *ExtensionStorage("Sub AnyShape_OnMove(cancel)\n  Host.Close\nEnd Sub\n"));
    ASSERT_TRUE(extension);
    // The test's object closes the document's projects and unloads the extension from inside the procedure.
    class Closer final : public ComObject<IDispatch> {
    public:
        // Holds plain references; the host and the document belong to the fixture and outlive the
        // script that calls this object.
        Closer(CMacroHost& host, CGrovDoc& document) : m_host{host}, m_document{document} {}
        STDMETHODIMP GetTypeInfoCount(UINT* count) override { return (*count = 0, S_OK); }
        STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
        STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID* ids) override { return (*ids = 1, S_OK); }
        STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
            // Both calls happen while the extension's procedure is still on the stack. The host
            // therefore has to keep what the running call needs until it returns, although the
            // project is already off its list.
            m_host.CloseProjects(m_document);
            return m_host.UnloadExtensionProject("Closer");
        }

    private:
        CMacroHost& m_host;
        CGrovDoc& m_document;
    };
    extension->AddGlobalObject("Host", MakeRef<Closer>(host, document));
    // The pass goes on after the procedure returns, at a point where the projects it was working
    // through are gone. Answering true means that it ended without a cancel.
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove));
    EXPECT_TRUE(host.GetExtensionProjects().empty());
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove)) << "and the next event finds nothing to run";
}

TEST_F(MacroTest, ADamagedProjectIsReportedKeptInTheFileUnchangedAndNeverRun) {
    // A project written by another host, and one whose stored form is damaged.
    for (const bool damaged : {false, true}) {
        // Each round has its own storage and document, so the damaged project cannot influence the
        // foreign one.
        const ComPtr<IStorage> root = CreateMemoryStorage();
        {
            // The block ends before the load, which releases the writing pointers. The host then
            // opens the same storages by their names.
            const ComPtr<IStorage> apc = CreateSubStorage(*root, kDocumentProjectStorage);
            const ComPtr<IStorage> inner = CreateSubStorage(*apc, kMacroHostStorage);
            // The stream's name makes the difference. "Project" is read as this host's own form,
            // and here it lists module A without a text; "dir" marks the project as another
            // host's.
            WriteStream(*inner, damaged ? "Project" : "dir",
                        AsBytes(damaged ? "Ledgrove macro project 1\r\nModule=A\r\n" : "compiled code"));
            WriteStream(*apc, "PROJECT", AsBytes("ID=foreign"));
            ASSERT_EQ(inner->Commit(STGC_DEFAULT), S_OK);
            ASSERT_EQ(apc->Commit(STGC_DEFAULT), S_OK);
        }
        CGrovDoc holder;
        StartDocument(holder);
        // The damaged form fails to load and leaves no project, so that round ends early. The
        // foreign one loads without an error and is then recognised as foreign.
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
        // The fixture's person allows everything, so this refusal comes from the project being
        // foreign and not from the answer.
        EXPECT_FALSE(host.MayRun(holder, *project));
        const ComPtr<IStorage> saved = CreateMemoryStorage();
        // Saved to an empty storage, so whatever is found there was written by this call. Both the
        // outer stream and the one in the inner storage must be carried over, byte for byte.
        host.SaveProjects(holder, *saved, false);
        const ComPtr<IStorage> savedApc = OpenSubStorage(*saved, kDocumentProjectStorage);
        ASSERT_TRUE(savedApc);
        EXPECT_EQ(AsText(*ReadStream(*savedApc, "PROJECT")), "ID=foreign");
        const ComPtr<IStorage> savedInner = OpenSubStorage(*savedApc, kMacroHostStorage);
        ASSERT_TRUE(savedInner);
        EXPECT_EQ(AsText(ReadStream(*savedInner, "dir").value_or(Bytes{})), "compiled code");
        // The document is local to the round, so the host lets go of its project before the
        // document ends.
        host.CloseProjects(holder);
    }
}

// Damages a file after it was saved normally and then goes the way a person would: open, ask for
// the project, save under another name. The damaged stream must come out at the far end as it went
// in.
TEST_F(MacroTest, ADamagedProjectInADocumentsFileIsReportedOnceAndSavedAsItWas) {
    AddShapeAt(0);
    const std::string path = test::TempPath("damaged.gro");
    ASSERT_TRUE(document.OnSaveDocument(path, SaveName::Keep));
    constexpr std::string_view kDamaged = "Ledgrove macro project 1\r\nModule=A\r\n";
    {
        // The block closes the file again before the document opens it. The three commits run from
        // the innermost storage to the file; leaving one out would lose the stream.
        const ComPtr<IStorage> file = OpenStorageFile(path, kStorageReadWrite);
        const ComPtr<IStorage> apc = CreateSubStorage(*file, kDocumentProjectStorage);
        const ComPtr<IStorage> inner = CreateSubStorage(*apc, kMacroHostStorage);
        WriteStream(*inner, "Project", AsBytes(kDamaged));
        ASSERT_EQ(inner->Commit(STGC_DEFAULT), S_OK);
        ASSERT_EQ(apc->Commit(STGC_DEFAULT), S_OK);
        ASSERT_EQ(file->Commit(STGC_DEFAULT), S_OK);
    }
    // Stands in for the person before the file is opened, since the message appears during the
    // opening.
    ScriptedUser user;
    CGrovDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_EQ(reopened.GetChart(0).GetObjectCount(), chart.GetObjectCount()) << "the document opens whole";
    // What asks for the project later (the macro editor, a field) finds none, and the person is not told again.
    EXPECT_FALSE(host.GetDocumentProject(reopened, true));
    EXPECT_FALSE(host.EvaluateFieldExpression(reopened, "1 + 1", nullptr));
    // Counted after both requests, so a second message from either of them would be noticed.
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].id, static_cast<ResourceId>(IDS_MACRO_PROJECT_DAMAGED));

    const std::string copy = test::TempPath("copy.gro");
    ASSERT_TRUE(reopened.OnSaveDocument(copy, SaveName::Keep));
    const ComPtr<IStorage> saved = OpenStorageFile(copy, kStorageRead);
    const ComPtr<IStorage> apc = OpenSubStorage(*saved, kDocumentProjectStorage, kStorageRead);
    ASSERT_TRUE(apc);
    const ComPtr<IStorage> inner = OpenSubStorage(*apc, kMacroHostStorage, kStorageRead);
    ASSERT_TRUE(inner);
    EXPECT_EQ(AsText(ReadStream(*inner, "Project").value_or(Bytes{})), kDamaged);
}

TEST_F(MacroTest, AFieldExpressionIsEvaluatedInTheDocumentsProjectWithTheObjectAsAnyObject) {
    // The project assigns the expression to the Application's field text, as "Orvane.Application.FieldText".
    SetOmApplicationMaker(MakeOmApplication);
    CShape& shape = AddShapeAt(0);
    shape.SetName("Field");
    CMacroProject& project = Project();
    Write(project, "Module1", "Function Shout(x)\n  Shout = UCase(x)\nEnd Function\n");
    // The object passed in is what AnyObject stands for while the expression is evaluated: its
    // name "Field" goes through Shout, and UCase gives "FIELD".
    const std::optional<Variant> value = host.EvaluateFieldExpression(document, "Shout(AnyObject.Name)", &shape);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->ToText(), "FIELD");
    ComPtr<IDispatch> application;
    ASSERT_EQ(GetOmApplication(application.Put(), kOmModelVersion), S_OK);
    Variant left;
    // The result travels through this shared property, so it is read here to show that nothing is
    // left there for the next expression.
    ASSERT_EQ(application.As<IOmApplication>()->get_FieldText(left.Put()), S_OK);
    EXPECT_EQ(left.vt, VT_EMPTY) << "the value is taken and cleared";
    // The operator joins texts, so a version of 8 and the number 1 give "81", not 9. No object is
    // needed when the expression does not use AnyObject.
    EXPECT_EQ(host.EvaluateFieldExpression(document, "Orvane.Application.Version & 1", nullptr)->ToText(), "81");
    // The parenthesis is left open; code that cannot be parsed gives no value.
    EXPECT_FALSE(host.EvaluateFieldExpression(document, "NoSuchThing(", nullptr));
}

TEST_F(MacroTest, WhileItsDocumentIsReadItsCodeNeitherSavesNorClosesItAndItsFieldsShowTheirValues) {
    // A field evaluated as the file is read starts the module, whose code saves and closes the document: that save
    // replaced the storage being read, and the reading went on in freed memory.
    SetOmApplicationMaker(MakeOmApplication);
    CShape& shape = AddShapeAt(0);
    // Refused while the document is being built, so neither the module's top lines nor the field's
    // expression run before the file is written.
    allow = false;
    CMacroProject& project = Project();
    // The statements outside a procedure run when the module starts. The first line lets the code
    // go on after a refused Save or Close, so both are tried.
    Write(project, "ThisDocument",
          "On Error Resume Next\nSave\nClose\nSub ThisDocument_OnClose()\n  CountClose\nEnd Sub\n");
    // The counter lives in the module as long as its script does. Before the first close it is
    // empty, and CInt turns that into 0.
    Write(project, "Module1",
          "Dim closes\nSub CountClose()\n  closes = closes + 1\nEnd Sub\n"
          "Function CloseCount()\n  CloseCount = CInt(closes)\nEnd Function\n"
          "Function Twice(x)\n  Twice = 2 * x\nEnd Function\n");
    CRichText* const text = shape.GetTextArea(0);
    ASSERT_TRUE(text);
    text->InsertField(std::make_unique<CExpressionTextField>("Twice(21)", ExpressionResult::Text));
    const std::string path = test::TempPath("saving.gro");
    ASSERT_TRUE(document.OnSaveDocument(path, SaveName::Keep));
    ASSERT_EQ(shape.GetText().find("42"), std::string::npos) << "nothing ran before the person allowed it";
    // The bytes are kept before the reopening, so any write by the script would show as a
    // difference.
    const Bytes written = ReadWholeFile(path);

    // Now allowed, so reading the field starts the code in the middle of the opening.
    allow = true;
    const ScriptedUser user;
    CGrovDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    CDiagramObject* const copy = ObjectsOf(reopened.GetChart(0), ObjectType::Shape).front();
    EXPECT_NE(copy->GetText().find("42"), std::string::npos) << "the field shows the code's value as it is read";
    EXPECT_EQ(ReadWholeFile(path), written) << "the save that the code asked for then wrote nothing";
    // The refused Save is told to the person once, and the refused Close adds no message of its
    // own.
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].id, IDS_SAVE_CANNOT_WRITE);
    EXPECT_TRUE(reopened.OnSaveDocument(path, SaveName::Keep)) << "once it is open, it saves";
    // Asks the script for its counter through a field expression. The words "no count" appear when
    // the expression gives no value, which keeps that case apart from a count of 0.
    const auto closes = [&] {
        const std::optional<Variant> count = host.EvaluateFieldExpression(reopened, "CloseCount()", nullptr);
        return count ? count->ToText() : "no count";
    };
    // The Close at the top of the module has not reached the document's close procedure.
    EXPECT_EQ(closes(), "0");
    EXPECT_TRUE(reopened.OnCloseDocument());
    EXPECT_EQ(closes(), "1") << "it closes only now";
}

TEST_F(MacroTest, AnUnloadThatCannotSaveKeepsTheExtensionsProject) {
    CMacroProject* extension = host.LoadExtensionProject("Kept", *ExtensionStorage("' code\n"));
    ASSERT_TRUE(extension);
    // Changes the project, so that the unload has something to save.
    extension->SetModuleText("ThisApplication", "' changed\n");
    const ComPtr<IStorage> root = CreateMemoryStorage();
    // The result is not kept, so the sub-storage is released at once and can be opened again
    // below.
    CreateSubStorage(*root, "x");
    // A storage opened for reading only refuses the save.
    const ComPtr<IStorage> reading = OpenSubStorage(*root, "x", kStorageRead);
    ASSERT_TRUE(reading);
    // The failed save must come before the unloading: if the project were dropped first, its
    // change would be lost with no way to try again.
    EXPECT_TRUE(FAILED(host.UnloadExtensionProject("Kept", reading.Get())));
    EXPECT_EQ(host.GetExtensionProjects().size(), 1u) << "kept listed and loaded";
    // Without a storage nothing is saved, so the same project can now be unloaded.
    EXPECT_EQ(host.UnloadExtensionProject("Kept"), S_OK);
    EXPECT_TRUE(host.GetExtensionProjects().empty());
}

// The person refuses throughout, so a project that may run owes this to the template folder. The
// cases change one thing at a time: the code that the document carries, the folder, and whether
// the file exists.
TEST_F(MacroTest, AClassesCodeRunsUnaskedOnlyWhenItsTemplateFileInTheTemplateFolderHoldsThatCode) {
    const std::string folder = test::TempPath("Templates");
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
    // Puts the preference back when the test ends, so that later tests do not look for templates
    // here.
    const ScopedValue templates{GetPreferences().templateDirectory, folder};
    const std::string code = "Sub AnyShape_OnMove(cancel)\n  Journal.Add \"template\"\nEnd Sub\n";
    WriteTemplateFile(folder + "\\Plan.tgt", "Template0", code);
    // The same code is also written one level above the folder, so the case that leads there
    // differs in place and not in content.
    WriteTemplateFile(test::TempPath("Plan.tgt"), "Template0", code);
    allow = false;
    // The document names its class's template file itself: the name proves nothing unless the file holds the code.
    const struct {
        std::string path;
        std::string carried;
        // The first case matches in place and code. The second carries one more procedure than the
        // file. The third begins with the folder's path, but its two dots lead out of it. The
        // fourth names a file that does not exist.
        bool runs;
    } cases[] = {
        {folder + "\\Plan.tgt", code, true},
        {folder + "\\Plan.tgt", code + "Sub AnyShape_OnSize()\nEnd Sub\n", false},
        {folder + "\\..\\Plan.tgt", code, false},
        {folder + "\\Missing.tgt", code, false},
    };
    CDiagramClass& diagramClass = chart.GetDiagramClass();
    for (const auto& each : cases) {
        diagramClass.SetTemplateFile(each.path, "Template0");
        const ComPtr<IStorage> root = CreateMemoryStorage();
        {
            CMacroProject carried{MacroProjectKind::Template, "Plan"};
            Write(carried, GetOwnerModuleName(MacroProjectKind::Template), each.carried);
            // The class finds its project by the storage name that it records, so the code is
            // stored under that name and not under a fixed one.
            const ComPtr<IStorage> storage = CreateSubStorage(*root, diagramClass.GetTemplateName());
            carried.Save(*storage);
            ASSERT_EQ(storage->Commit(STGC_DEFAULT), S_OK);
        }
        host.LoadTemplateProject(diagramClass, *root);
        // Looked up again in each round, since the load puts a new project in the place of the
        // last.
        CMacroProject* project = host.FindTemplateProject(diagramClass);
        ASSERT_TRUE(project);
        EXPECT_EQ(host.MayRun(document, *project), each.runs) << each.path << "\n" << each.carried;
    }
    // A page taken from a template is given the template's path after its class was read.
    diagramClass.SetTemplateFile(folder + "\\Plan.tgt", "Template0");
    // The class still has the project of the fourth case, whose code equals the file's. Giving it
    // the right path is enough, so the file is compared when the question comes up and not when
    // the project is loaded.
    EXPECT_TRUE(host.MayRun(document, *host.FindTemplateProject(diagramClass)));
    // Three cases were refused, but the second and third of them used the answer already given for
    // the document.
    EXPECT_EQ(asked, 1) << "the first class that the folder does not vouch for asks";
}

// Uses a file that does hold a project, but under another storage name. Reloading with the wrong
// name must leave the class's code alone; with the right name it must replace it.
TEST_F(MacroTest, UpdatingFromATemplateFileWithoutTheClassesStorageKeepsTheClassesProject) {
    static_cast<void>(Project());
    CDiagramClass& diagramClass = chart.GetDiagramClass();
    host.CreateTemplateProject(diagramClass, *document.GetRootStorage());
    const std::string_view module = GetOwnerModuleName(MacroProjectKind::Template);
    Write(*host.FindTemplateProject(diagramClass), module, "' kept\n");
    const std::string path = test::TempPath("Other.tgt");
    WriteTemplateFile(path, "Template5", "' other\n");
    diagramClass.SetTemplateFile(path, "Template0");
    // Template0 is not in the file, which has Template5. Taking a missing storage for an empty
    // project would wipe the class's code.
    diagramClass.ReloadTemplateProject();
    ASSERT_TRUE(host.FindTemplateProject(diagramClass));
    EXPECT_EQ(host.FindTemplateProject(diagramClass)->FindModule(module)->text, "' kept\n");

    diagramClass.SetTemplateFile(path, "Template5");
    diagramClass.ReloadTemplateProject();
    // The project is fetched afresh after each reload, because a reload may put another object in
    // its place.
    ASSERT_TRUE(host.FindTemplateProject(diagramClass));
    EXPECT_EQ(host.FindTemplateProject(diagramClass)->FindModule(module)->text, "' other\n")
        << "the storage that the class records takes its place";
}

// Goes through the port that the editor uses, not through the host's own methods. Modules are
// addressed by the project's place in the list and the module's name; place 0 is the document's
// project here.
TEST_F(MacroTest, TheEditorListsTheProjectsEditsAModuleOffersItsEventProceduresAndChecksSyntax) {
    CShape& shape = AddShapeAt(0);
    MacroPort& port = host;
    // No project has been made so far in this test; asking for the list makes the document's.
    const std::vector<MacroProjectInfo> projects = port.ListProjects(document);
    ASSERT_FALSE(projects.empty()) << "the document's project is made for the editor";
    EXPECT_EQ(projects[0].modules, (std::vector<std::string>{"ThisDocument", port.GetChartModule(chart)}));
    const MacroModuleRef module{0, port.GetChartModule(chart)};

    const std::vector<std::string> objects = port.ListEventObjects(document, module);
    ASSERT_FALSE(objects.empty());
    EXPECT_EQ(objects[0], module.module) << "the chart's own module hears the chart's events by its name";
    EXPECT_NE(std::ranges::find(objects, "AnyShape"), objects.end());
    EXPECT_EQ(std::ranges::find(objects, "AnyDocument"), objects.end()) << "only extensions hear other documents";
    const std::vector<MacroEventProcedure> procedures = port.ListEventProcedures(document, module, "AnyShape");
    // Searches the list by the name member of each entry.
    const auto onMove = std::ranges::find(procedures, std::string{"AnyShape_OnMove"}, &MacroEventProcedure::name);
    ASSERT_NE(onMove, procedures.end());
    EXPECT_EQ(onMove->parameters, std::vector<std::string>{"Cancel"});
    EXPECT_NE(std::ranges::find(procedures, std::string{"AnyShape_OnHandleMove"}, &MacroEventProcedure::name),
              procedures.end())
        << "a shape scope hears the shape events too";
    EXPECT_TRUE(port.ListEventProcedures(document, module, "NoSuchObject").empty());

    const std::optional<MacroSyntaxError> error = port.CheckSyntax("Sub A()\n  x = (\nEnd Sub\n");
    ASSERT_TRUE(error);
    // Lines count from 1, and the unfinished expression stands on the second.
    EXPECT_EQ(error->line, 2u);
    ASSERT_TRUE(port.SetModuleText(document, module, "Sub AnyShape_OnMove(Cancel)\n  Cancel = True\nEnd Sub\n"));
    EXPECT_EQ(port.GetModuleText(document, module), "Sub AnyShape_OnMove(Cancel)\n  Cancel = True\nEnd Sub\n");
    // The new text cancels the move without being started or allowed separately. The answer false
    // can come from that procedure alone.
    EXPECT_FALSE(QueryObjectEvent(shape, ObjectEvent::OnMove)) << "the edited module runs at once";
    EXPECT_TRUE(document.IsModified()) << "an edited project makes the document changed";
    const std::optional<std::string> added = port.AddModule(document, 0);
    ASSERT_TRUE(added);
    EXPECT_EQ(*added, "Module1");
    // The list has no place 5. The call reports this by its result and changes nothing, although a
    // module of that name exists in project 0.
    EXPECT_FALSE(port.SetModuleText(document, {5, "Module1"}, "x")) << "no such project";
}

// Builds one project of each sort and compares the offered objects with a table. The lists are
// compared whole, so the order counts as well as the names.
TEST_F(MacroTest, TheEventPickerOffersInEachModuleTheObjectsAndScopesThatTheEventsCallThere) {
    CShape& shape = AddShapeAt(0);
    shape.SetName("Picked");
    MacroPort& port = host;
    Project();
    host.CreateTemplateProject(chart.GetDiagramClass(), *document.GetRootStorage());
    ASSERT_TRUE(host.EnsureShapeProject(*shape.GetShapeClass(), document));
    ASSERT_TRUE(host.LoadExtensionProject("Sample", *ExtensionStorage("' code\n")));
    // Each project by its place in the editor's list.
    const auto indexOf = [&](const CMacroProject* project) {
        // Lists the projects on each call and matches by name, since the places shift as projects
        // are added. A project that is not listed fails the expectation.
        const std::vector<MacroProjectInfo> listed = port.ListProjects(document);
        const auto found = std::ranges::find(listed, project ? project->GetName() : "", &MacroProjectInfo::name);
        EXPECT_NE(found, listed.end());
        return static_cast<int>(found - listed.begin());
    };
    const int own = indexOf(host.GetDocumentProject(document));
    const int diagramClass = indexOf(host.FindTemplateProject(chart.GetDiagramClass()));
    // Ordinary modules, one in the document's project and one in the class's. Events do not call
    // into them, so their rows in the table are empty.
    const std::string plain = *port.AddModule(document, own);
    const std::string plainOfClass = *port.AddModule(document, diagramClass);
    using Objects = std::vector<std::string>;
    const Objects kinds{"AnyObject", "AnyShape", "AnyConnector", "AnyDepartment"};
    // Takes the first list by value, so the shared list of kinds stays as it is for the next row.
    const auto with = [](Objects first, const Objects& more) {
        first.insert(first.end(), more.begin(), more.end());
        return first;
    };
    const std::string chartModule = port.GetChartModule(chart);
    const struct {
        MacroModuleRef module;
        // The document's and the chart's modules begin with their own names; the chart's also
        // offers its named shape. AnyDiagram is missing in the chart's module, the shape class has
        // just Shape, and AnyDocument is offered to the extension alone.
        Objects offered;
    } kModules[] = {
        {{own, "ThisDocument"}, with(with({"ThisDocument"}, kinds), {"AnyDiagram"})},
        {{own, chartModule}, with({chartModule, "Picked"}, kinds)},
        {{own, plain}, {}},
        {{diagramClass, "ThisDiagramType"}, with(kinds, {"AnyDiagram"})},
        {{diagramClass, plainOfClass}, {}},
        {{indexOf(host.FindShapeProject(*shape.GetShapeClass())), "ThisShapeClass"}, {"Shape"}},
        {{indexOf(host.GetExtensionProjects().front().project.Get()), "ThisApplication"},
         with(kinds, {"AnyDiagram", "AnyDocument"})},
    };
    for (const auto& [module, offered] : kModules)
        EXPECT_EQ(port.ListEventObjects(document, module), offered) << module.module;
    // What a module is not offered has no procedures there either: the same scope gives none in
    // the chart's module and some in the document's.
    EXPECT_TRUE(port.ListEventProcedures(document, {own, chartModule}, "AnyDiagram").empty());
    EXPECT_FALSE(port.ListEventProcedures(document, {own, "ThisDocument"}, "AnyDiagram").empty());
    EXPECT_EQ(host.UnloadExtensionProject("Sample"), S_OK);
}

TEST_F(MacroTest, AnExtensionsOwnProjectRunsWhileItIsOnAndNamesTheShapesOfTheChecklist) {
    // The project that the sample extension carries in its library, beside the test program.
    std::array<char, MAX_PATH> program{};
    ::GetModuleFileNameA(nullptr, program.data(), MAX_PATH);
    const std::string folder{program.data(), std::string_view{program.data()}.rfind('\\') + 1};
    // Opened as data, the library's code does not run, and that is enough to read a resource. The
    // handle frees it at the end of the test.
    const UniqueHandle<HMODULE, FreeLibrary> library{
        ::LoadLibraryExA((folder + "checklist.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)};
    ASSERT_TRUE(library);
    const HRSRC found = ::FindResourceA(library.get(), MAKEINTRESOURCEA(1), "MACROPROJECT");
    ASSERT_TRUE(found);
    // A resource does not end in a zero, so its length is given with it. The string copies the
    // bytes and does not depend on the library afterwards.
    const std::string code{static_cast<const char*>(::LockResource(::LoadResource(library.get(), found))),
                           ::SizeofResource(library.get(), found)};
    MacroPort& port = host;
    port.AddExtensionProject("{4F2C8A10-6B3D-4E59-A1C7-2D9E5B08F311}", "Checklist", code);
    // Listed by the extension's name, not by the class id that keys it.
    const std::vector<MacroProjectInfo> listed = port.ListProjects(document);
    ASSERT_FALSE(listed.empty());
    // The extension comes last in the list, after the document's own projects.
    EXPECT_EQ(listed.back().name, "Checklist");
    allow = false;  // an installed extension's code needs no consent
    CShape& shape = AddShapeAt(0);
    FireObjectEvent(shape, ObjectEvent::OnCreate);
    // The name is given by the extension's code when it hears that the shape was created, so it
    // also proves that the text from the library was loaded and run.
    EXPECT_EQ(shape.GetName(), "Item " + std::to_string(shape.GetId()));
    EXPECT_EQ(asked, 0);

    // Removed by the same key under which it was added; the name shown in the list would not do.
    port.RemoveExtensionProject("{4F2C8A10-6B3D-4E59-A1C7-2D9E5B08F311}");
    CShape& later = AddShapeAt(1);
    FireObjectEvent(later, ObjectEvent::OnCreate);
    EXPECT_EQ(later.GetName(), "") << "gone with its extension";
}

// The pointer to the project is fetched once and used to the end. The new names seen through it
// show that the rename changes this project and does not make another.
TEST_F(MacroTest, AShapeClassesProjectIsNamedAfterTheClassAndARenameThroughTheModelRenamesIt) {
    CShape& shape = AddShapeAt(0);
    CShapeClass* shapeClass = shape.GetShapeClass();
    ASSERT_NE(shapeClass, nullptr);
    ASSERT_EQ(shapeClass->GetOwnerDocument(), &document);
    shapeClass->SetName("Step");
    // The class is marked as having a project and holds its text, and the storage passed to the
    // load is empty.
    shapeClass->GetProject().exists = true;
    shapeClass->GetProject().codeText = "Sub AnyShape_OnMove(cancel)\n  cancel = True\nEnd Sub\n";
    host.LoadShapeProject(*shapeClass, *CreateMemoryStorage());
    CMacroProject* project = host.FindShapeProject(*shapeClass);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->GetName(), "ShapeProject_Step");

    ComPtr<IOmShapeClass> wrapper;
    ASSERT_EQ(GetOmShapeClass(shapeClass, &document, kOmModelVersion, wrapper.Put()), S_OK);
    // This script runs in an engine of its own, outside the macro host. It sees the class under
    // the name Step, which is a fixed label and does not follow the rename.
    test::ScriptHost script{ScriptLanguage::VBScript};
    script.AddObject("Step", ComPtr<IDispatch>{wrapper}.Get());
    ASSERT_TRUE(script.Run("Step.Name = \"Task\""));
    EXPECT_EQ(project->GetName(), "ShapeProject_Task");
    // The file name leaves out the prefix: ShapeProject_Task is the project, Task the file name.
    EXPECT_EQ(project->GetFileName(), "Task");
    EXPECT_TRUE(project->IsChanged()) << "saved with its new name";
    const std::vector<MacroProjectInfo> listed = host.ListProjects(document);
    EXPECT_TRUE(
        std::ranges::any_of(listed, [](const MacroProjectInfo& info) { return info.name == "ShapeProject_Task"; }));
    // The rename through the model is one undo step, and undoing it must reach the project as well
    // as the class.
    document.GetUndoManager().Undo();
    EXPECT_EQ(project->GetName(), "ShapeProject_Step") << "undo gives the old name back";
}

TEST_F(MacroTest, TheDocumentsProjectObjectHandsOutItsScopesAndItsCodeNameRenamesItsModule) {
    ComPtr<IOmDocument> wrapper;
    ASSERT_EQ(GetOmDocument(&document, kOmModelVersion, wrapper.Put()), S_OK);
    ComPtr<IOmVbaProject> project;
    ASSERT_EQ(wrapper->get_VBProject(project.Put()), S_OK);
    ComPtr<IDispatch> first;
    ComPtr<IDispatch> second;
    ASSERT_EQ(project->get_AnyShape(first.Put()), S_OK);
    ASSERT_EQ(project->get_AnyShape(second.Put()), S_OK);
    EXPECT_TRUE(first && first.Get() == second.Get()) << "the same scope object on each call";
    ComPtr<IDispatch> diagram;
    ASSERT_EQ(project->get_AnyDiagram(diagram.Put()), S_OK);
    // The object given out is the very one that the macro host sets for its events, so a script
    // outside the project would see the same object that the procedures see.
    EXPECT_EQ(diagram.Get(), static_cast<IDispatch*>(&Project().GetScope(EventScope::AnyDiagram)));

    const auto codeName = [&] {
        BSTR raw = nullptr;
        EXPECT_EQ(wrapper->get_CodeName(&raw), S_OK);
        // The getter hands over the string, and this frees it when the lambda returns.
        const UniqueBstr text{raw};
        return BstrToAnsi(text.get());
    };
    EXPECT_EQ(codeName(), "ThisDocument");
    ASSERT_EQ(wrapper->put_CodeName(MakeBstr("Orders").get()), S_OK);
    EXPECT_EQ(codeName(), "Orders");
    // The call succeeds although the name is refused, so a caller learns the outcome by reading
    // the name back.
    ASSERT_EQ(wrapper->put_CodeName(MakeBstr("not a name").get()), S_OK);
    EXPECT_EQ(codeName(), "Orders") << "a name that is no name of code keeps the one it had";

    // The document's module hears its document's events by its new name, after a save and reopen too.
    Write(Project(), "Orders", "Sub Orders_OnSaveFinished()\n  Journal.Add \"saved\"\nEnd Sub\n");
    host.StartDocumentProjects(document);
    const std::string path = test::TempPath("orders.gro");
    ASSERT_TRUE(document.OnSaveDocument(path, SaveName::Keep));
    EXPECT_EQ(Logged(), "saved");
    CGrovDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    ASSERT_TRUE(host.GetDocumentProject(reopened));
    // The new name is stored twice, in the project and in the document's options, and the two must
    // agree after reading.
    EXPECT_EQ(host.GetDocumentProject(reopened)->GetOwnerModule(), "Orders");
    EXPECT_EQ(reopened.GetOptions().vbaCodeName, "Orders");
}

TEST_F(MacroTest, ADiagramsCodeNameIsItsModuleAndItsProjectObjectHandsOutTheDocumentsScopes) {
    ComPtr<IOmDiagram> wrapper;
    ASSERT_EQ(GetOmDiagram(&chart, kOmModelVersion, wrapper.Put()), S_OK);
    const auto codeName = [&] {
        BSTR raw = nullptr;
        EXPECT_EQ(wrapper->get_CodeName(&raw), S_OK);
        const UniqueBstr text{raw};
        return BstrToAnsi(text.get());
    };
    ComPtr<IOmVbaProject> project;
    ASSERT_EQ(wrapper->get_VBAProject(project.Put()), S_OK);
    ComPtr<IDispatch> shapes;
    ASSERT_EQ(project->get_AnyShape(shapes.Put()), S_OK);
    // The diagram has no project of its own: what it returns has the scopes of the document's
    // project.
    EXPECT_EQ(shapes.Get(), static_cast<IDispatch*>(&Project().GetScope(EventScope::AnyShape)));
    const std::string module = host.FindChartModule(chart);
    ASSERT_FALSE(module.empty());
    EXPECT_EQ(codeName(), module);

    ASSERT_EQ(wrapper->put_CodeName(MakeBstr("Overview").get()), S_OK);
    EXPECT_EQ(codeName(), "Overview");
    // The name is asked for twice, through the model and through the host, since the host finds
    // the chart's module by it.
    EXPECT_EQ(host.FindChartModule(chart), "Overview");
    // The first name contains blanks, the second already belongs to the document's module. Both
    // calls report success and leave the name as it was.
    for (const char* refused : {"not a name", "ThisDocument"}) {
        ASSERT_EQ(wrapper->put_CodeName(MakeBstr(refused).get()), S_OK);
        EXPECT_EQ(codeName(), "Overview") << refused << ": no name of code, or another module's, changes nothing";
    }

    // The module hears its diagram's events by its new name, and keeps it through a save.
    Write(Project(), "Overview", "Sub Overview_OnSaveFinished()\n  Journal.Add \"saved\"\nEnd Sub\n");
    host.StartDocumentProjects(document);
    const std::string path = test::TempPath("overview.gro");
    ASSERT_TRUE(document.OnSaveDocument(path, SaveName::Keep));
    EXPECT_EQ(Logged(), "saved");
    CGrovDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    ASSERT_TRUE(host.GetDocumentProject(reopened));
    EXPECT_EQ(host.FindChartModule(reopened.GetChart(0)), "Overview");
}

// The chart's procedure cancels and the extension's logs, so one query shows both at once: true
// means that the first was silent, and the log that the second ran.
TEST_F(MacroTest, InDesignModeTheDocumentsCodeHearsNothingAndTheExtensionsCodeStillRuns) {
    CShape& shape = AddShapeAt(0);
    CMacroProject& project = Project();
    Write(project, host.FindChartModule(chart), "Sub AnyShape_OnMove(cancel)\n  cancel = True\nEnd Sub\n");
    CMacroProject* extension =
        host.LoadExtensionProject("Watcher", *ExtensionStorage("Sub AnyShape_OnMove(cancel)\n  Journal.Add \"ext\"\n"
                                                               "End Sub\n"));
    ASSERT_TRUE(extension);
    extension->AddGlobalObject("Journal", ComPtr<IDispatch>{log.Get()});
    document.GetVbaHelper().SetDesignMode(true);
    EXPECT_TRUE(QueryObjectEvent(shape, ObjectEvent::OnMove));
    EXPECT_EQ(Logged(), "ext");
    document.GetVbaHelper().SetDesignMode(false);
    // The extension runs again too but leaves the flag alone, so the chart's True decides.
    EXPECT_FALSE(QueryObjectEvent(shape, ObjectEvent::OnMove)) << "out of design mode it runs again";
}

}  // namespace
}  // namespace ledgrove
