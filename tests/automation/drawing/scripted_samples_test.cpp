// Scripts on every page of the sample documents through the dual model: they read each shape's texts, labels, connect
// points, links, lane and records, then add one of each kind, group and ungroup two shapes, and every change undoes as
// one step, until the page is stored as it was; so do a note, a text area, a field and a footer. They switch each
// page's diagram class and back, hear an extension's unload in two clients, embed a file of an OLE server, and find,
// rename and delete a component that the program put in the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "automation/macros/macro_host.h"
#include "automation/macros/macro_project.h"
#include "automation/objectmodel/om_diagram_class.h"
#include "automation/objectmodel/om_extension.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/components/doc_components.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/text/strings.h"
#include "samples/charts/sample_charts.h"
#include "support/automation/extension_files.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"
#include "support/core/diagram_types.h"
#include "support/core/document_fixture.h"
#include "support/core/event_log.h"
#include "support/core/recording_ports.h"
#include "support/core/stub_component.h"
#include "support/core/test_server.h"
#include "support/sandbox.h"

namespace ledgrove::test {
namespace {

using Build = void (*)(CGrovDoc&);
// Each test below loops over these builders, so a sample added here is taken through all of them.
constexpr Build kSamples[] = {samples::BuildOrderProcess, samples::BuildOrgChart, samples::BuildCauseAndEffect,
                              samples::BuildConnectors};

// Running this text only defines the two routines; they use the global Page, which the host must
// have been given. Walk writes an entry per shape: number 3 with the text Boss, no labels, four
// points, no links and no records reads "3:Boss|0|4|0|0;", with "|" and the lane's name before the
// semicolon if it has one. The nested Ifs are needed because VBScript's And evaluates both sides,
// and Nothing has no Name. A shape in the first lane moves to the second, any other to the first.
constexpr const char* kWalkVB =
    "Function Walk(lanes)\n"
    "  For Each o In Page.Objects\n"
    "    If o.Type = 0 Then\n"
    "      Set s = o.Shape\n"
    "      Walk = Walk & o.UniqueID & \":\" & s.Text & \"|\" & o.ShapeLabels.Count & \"|\" & s.ConnectPoints.Count & "
    "\"|\" & s.Links.Count & \"|\" & s.Records.Count\n"
    "      If lanes Then If Not s.Department Is Nothing Then Walk = Walk & \"|\" & s.Department.Name\n"
    "      Walk = Walk & \";\"\n"
    "    End If\n"
    "  Next\n"
    "End Function\n"
    "Sub AddEachKind(first, second, lanes)\n"
    "  Set s = first.Shape\n"
    "  Page.Objects.AddTextBlock 100, 100, 1440, 360, \"Added\", False\n"
    "  first.ShapeLabels.Add 13, Empty, 10\n"
    "  s.ConnectPoints.Add 0.5, 0\n"
    "  s.Links.AddDiagramLink Page.Name\n"
    "  s.Records.Add \"Checked\", 0.5\n"
    "  Page.Selection.DeselectAll 0\n"
    "  Page.Selection.Add first\n"
    "  Page.Selection.Add second\n"
    "  Page.Selection.Group.UnGroup\n"
    "  If lanes Then\n"
    "    Set lane = Page.Departments(1)\n"
    "    If Not s.Department Is Nothing Then If s.Department.Name = lane.Name Then Set lane = Page.Departments(2)\n"
    "    Set s.Department = lane\n"
    "    moved = s.Department.Name = lane.Name\n"
    "  End If\n"
    "End Sub\n";

// The same steps in the same order as the VBScript text, since one set of expected strings and
// step counts serves both engines. JScript needs an Enumerator to go through an automation
// collection, and null stands where VBScript passes Empty. The name moved has no var here, so the
// assignment reaches the global that the test declares before the call.
constexpr const char* kWalkJS =
    "function Walk(lanes) {\n"
    "  var text = '';\n"
    "  for (var e = new Enumerator(Page.Objects); !e.atEnd(); e.moveNext()) {\n"
    "    var o = e.item();\n"
    "    if (o.Type != 0) continue;\n"
    "    var s = o.Shape;\n"
    "    text += o.UniqueID + ':' + s.Text + '|' + o.ShapeLabels.Count + '|' + s.ConnectPoints.Count + '|' +\n"
    "        s.Links.Count + '|' + s.Records.Count;\n"
    "    if (lanes && s.Department != null) text += '|' + s.Department.Name;\n"
    "    text += ';';\n"
    "  }\n"
    "  return text;\n"
    "}\n"
    "function AddEachKind(first, second, lanes) {\n"
    "  var s = first.Shape;\n"
    "  Page.Objects.AddTextBlock(100, 100, 1440, 360, 'Added', false);\n"
    "  first.ShapeLabels.Add(13, null, 10);\n"
    "  s.ConnectPoints.Add(0.5, 0);\n"
    "  s.Links.AddDiagramLink(Page.Name);\n"
    "  s.Records.Add('Checked', 0.5);\n"
    "  Page.Selection.DeselectAll(0);\n"
    "  Page.Selection.Add(first);\n"
    "  Page.Selection.Add(second);\n"
    "  Page.Selection.Group().UnGroup();\n"
    "  if (lanes) {\n"
    "    var lane = Page.Departments(1);\n"
    "    if (s.Department != null && s.Department.Name == lane.Name) lane = Page.Departments(2);\n"
    "    s.Department = lane;\n"
    "    moved = s.Department.Name == lane.Name;\n"
    "  }\n"
    "}\n";

/// A page of a sample as it was before a script changed it: undoing the script's steps must give it back.
class PageAsItWas {
public:
    // Make it just before the script's first change: steps already in the history then count as
    // the page's own past and must survive the undoing.
    PageAsItWas(CGrovDoc& sample, CChart& page)
        : m_sample{sample},
          m_page{page},
          m_stored{GetRecords(page)},
          m_step{sample.GetUndoManager().GetLastDoneStep()} {}

    /// Undoes that many steps, which must be all that the script made.
    void ExpectAfterUndoing(int steps) const {
        // A failed undo ends the check here, since comparing a page that is undone halfway would
        // tell nothing more.
        for (int step = 0; step < steps; ++step)
            ASSERT_TRUE(UndoLastEdit(m_sample)) << step;
        // Catches a wrong count in both directions. If a script made eight steps and seven are
        // undone, its first is still the last one done; if it made six, the seventh undo takes
        // back a step from before it.
        EXPECT_EQ(m_sample.GetUndoManager().GetLastDoneStep(), m_step) << "no further step";
        EXPECT_TRUE(GetRecords(m_page) == m_stored) << "the page is stored as it was";
    }

private:
    // Held by reference, so the document and its page must outlive this object.
    CGrovDoc& m_sample;
    CChart& m_page;
    Bytes m_stored;
    std::uint64_t m_step;
};

// A base of its own because bases are initialised before members: the sample is already built when
// the members of FirstPage look for its first page.
struct BuiltSample {
    explicit BuiltSample(Build build) { build(document); }

    CGrovDoc document;
};

/// A sample built afresh, its first page, and the page as it was before a script changed it.
struct FirstPage : BuiltSample {
    explicit FirstPage(Build build) : BuiltSample{build} {}

    // The order of these members matters, as the snapshot is initialised from the page. Being a
    // reference, the page can still be changed through a const FirstPage, which is how the tests
    // hold it.
    CChart& page = document.GetCharts().front();
    PageAsItWas before{document, page};
    // Counted before the script runs, so that tests can expect this number plus what was added.
    int objects = page.GetObjectCount();
};

class ScriptedSamples : public testing::TestWithParam<ScriptLanguage> {
protected:
    // The tests undo up to eight steps and need them all in the history. The destructor restores
    // the default for the tests that follow.
    ScriptedSamples() { SetUndoLevels(kUnlimitedUndoLevels); }
    ~ScriptedSamples() override { SetUndoLevels(kDefaultUndoLevels); }
};

// Reads each page first and compares it with the model, then adds the items through the script,
// compares the counts, and undoes the lot.
TEST_P(ScriptedSamples, EveryPageReadsAndTakesEachKindOfItemAndUndoesToWhatItWas) {
    const bool vb = GetParam() == ScriptLanguage::VBScript;
    for (const Build build : kSamples) {
        CGrovDoc sample;
        build(sample);
        for (CChart& page : sample.GetCharts()) {
            std::vector<CShape*> shapes;
            for (CDiagramObject& object : CObjectIterator{page, IteratorKind::AllLayers}) {
                // Shapes inside a group are left out: the scripts group two of these themselves,
                // and the first must stand in no group at the end.
                if (CShape* shape = object.AsShape(); shape && !object.GetGroup())
                    shapes.push_back(shape);
            }
            // Grouping takes two shapes, so a page with fewer is passed over.
            if (shapes.size() < 2)
                continue;
            SCOPED_TRACE(page.GetName());
            // A host for each page, so that Page, Head, Other and moved never carry over from the
            // page before.
            ScriptHost host{GetParam()};
            AddOmDiagram(host, "Page", page);
            ASSERT_TRUE(host.Run(vb ? kWalkVB : kWalkJS)) << host.DescribeError();
            // Two lanes are the least that lets a shape move whichever lane it is in.
            const bool lanes = page.GetDepartments().IsEnabled() && page.GetDepartments().GetLaneCount() >= 2;
            // The value is spliced into the script's source, so it is spelled as a literal of that
            // engine.
            const std::string yes = lanes ? (vb ? "True" : "true") : (vb ? "False" : "false");

            const std::string read = host.EvaluateText("Walk(" + yes + ")");
            for (const CShape* shape : shapes) {
                // Looked for as part of the whole text, so the order of the entries doesn't
                // matter, nor do objects that the list of shapes leaves out.
                const std::string each = std::to_string(shape->GetId()) + ":" + shape->GetText() + "|";
                EXPECT_NE(read.find(each), std::string::npos) << each << " in " << read;
                // Walk puts the lane last in an entry, which is why it is sought between a bar and
                // a semicolon.
                if (lanes && shape->GetDepartment()) {
                    const std::string lane = "|" + shape->GetDepartment()->GetName() + ";";
                    EXPECT_NE(read.find(lane), std::string::npos) << each << lane;
                }
            }

            const PageAsItWas before{sample, page};
            AddOmObject(host, "Head", *shapes[0]);
            AddOmObject(host, "Other", *shapes[1]);
            // Evaluated before and after the change. Both engines give four numbers with spaces
            // between them, which the stream below can read: "0 4 0 0" before must become "1 5 1
            // 1".
            const auto counts = [&] {
                return host.EvaluateText(
                    vb ? "Head.ShapeLabels.Count & \" \" & Head.Shape.ConnectPoints.Count & \" \" & "
                         "Head.Shape.Links.Count & \" \" & Head.Shape.Records.Count"
                       : "[Head.ShapeLabels.Count, Head.Shape.ConnectPoints.Count, "
                         "Head.Shape.Links.Count, Head.Shape.Records.Count].join(' ')");
            };
            std::istringstream counted{counts()};
            int labels = 0, points = 0, links = 0, records = 0;
            counted >> labels >> points >> links >> records;
            // Starts as true because AddEachKind assigns it only when there are lanes; on a page
            // without them the check below must still pass.
            ASSERT_TRUE(host.Run(vb ? "moved = True\nAddEachKind Head, Other, " + yes + "\n"
                                    : "var moved = true;\nAddEachKind(Head, Other, " + yes + ");\n"))
                << host.DescribeError();
            // A Boolean that is evaluated by itself comes back as -1, the number of VARIANT_TRUE,
            // in both engines. One that a script joins into a string reads True or true instead.
            EXPECT_EQ(host.EvaluateText("moved"), "-1") << "the shape changed its lane";
            EXPECT_EQ(counts(), std::to_string(labels + 1) + " " + std::to_string(points + 1) + " " +
                                    std::to_string(links + 1) + " " + std::to_string(records + 1));
            EXPECT_EQ(shapes[0]->GetGroup(), nullptr) << "ungrouped again";

            // The text block, the label, the point, the link, the record, the group, the ungrouping and the lane.
            before.ExpectAfterUndoing(lanes ? 8 : 7);
        }
    }
}

// Makes the five changes, then returns what it reads back, joined by bars, so that one evaluation
// both edits and reports. Setting the text of ShapeText on a shape without a note is what creates
// the note.
constexpr const char* kTextsVB =
    "Function AddTexts(o)\n"
    "  Set s = o.Shape\n"
    "  s.ShapeText.Text = \"Ask the buyer\"\n"
    "  Set area = s.ObjectText.TextAreas.Add(1, 300)\n"
    "  area.Text = \"Strip\"\n"
    "  Set f = s.ObjectText.Range(1, 0).InsertField(1, 2, Empty)\n"
    "  Page.PageSetup.CenterFooter.Text = \"Footer\"\n"
    "  AddTexts = s.ShapeText.Text & \"|\" & area.Text & \"|\" & f.Type & \"|\" & f.Text & \"|\" & "
    "Page.PageSetup.CenterFooter.Text & \"|\" & s.ObjectText.TextAreas.Count\n"
    "End Function\n";
// Must keep the order of the changes and of the returned values the same as in VBScript, because
// the test expects one string from both.
constexpr const char* kTextsJS =
    "function AddTexts(o) {\n"
    "  var s = o.Shape;\n"
    "  s.ShapeText.Text = 'Ask the buyer';\n"
    "  var area = s.ObjectText.TextAreas.Add(1, 300);\n"
    "  area.Text = 'Strip';\n"
    "  var f = s.ObjectText.Range(1, 0).InsertField(1, 2, null);\n"
    "  Page.PageSetup.CenterFooter.Text = 'Footer';\n"
    "  return [s.ShapeText.Text, area.Text, f.Type, f.Text, Page.PageSetup.CenterFooter.Text,\n"
    "      s.ObjectText.TextAreas.Count].join('|');\n"
    "}\n";

TEST_P(ScriptedSamples, EveryPageTakesANoteATextAreaAFieldAndAFooterEachUndoneAsOneStep) {
    for (const Build build : kSamples) {
        CGrovDoc sample;
        build(sample);
        for (CChart& page : sample.GetCharts()) {
            CShape* shape = nullptr;
            for (CDiagramObject& object : CObjectIterator{page, IteratorKind::AllLayers}) {
                // The shape must have no note yet: the test expects the script to create one and
                // the undoing to remove it.
                if (CShape* each = object.AsShape(); each && !object.GetGroup() && !each->GetNote()) {
                    shape = each;
                    break;
                }
            }
            if (!shape)
                continue;
            SCOPED_TRACE(page.GetName());
            const PageAsItWas before{sample, page};
            ScriptHost host{GetParam()};
            AddOmDiagram(host, "Page", page);
            AddOmObject(host, "Head", *shape);
            // The page may have a footer already and the shape some text areas, so both are read
            // first: the footer must come back after the undoing, and the number of areas is
            // expected to grow by one.
            const std::string footer = host.EvaluateText("Page.PageSetup.CenterFooter.Text");
            const std::string areas = host.EvaluateText("Head.Shape.ObjectText.TextAreas.Count");
            // This defines AddTexts; the changes are made by the evaluation that follows.
            ASSERT_TRUE(host.Run(GetParam() == ScriptLanguage::VBScript ? kTextsVB : kTextsJS)) << host.DescribeError();
            // On a page named P whose shape had no text area, this is "Ask the
            // buyer|Strip|2|P|Footer|1": the inserted field shows the page's name.
            EXPECT_EQ(host.EvaluateText("AddTexts(Head)"),
                      "Ask the buyer|Strip|2|" + page.GetName() + "|Footer|" + std::to_string(std::stoi(areas) + 1));
            EXPECT_NE(shape->GetNote(), nullptr);

            // The note, the area, its text, the field and the footer.
            before.ExpectAfterUndoing(5);
            // The undoing must remove the note itself, not merely empty its text.
            EXPECT_EQ(shape->GetNote(), nullptr);
            EXPECT_EQ(host.EvaluateText("Page.PageSetup.CenterFooter.Text"), footer);
        }
    }
}

/// Extensions are the program's, not a page's: their clients are scripts of both engines at once.
class SampleExtensions : public testing::Test {
protected:
    SampleExtensions() { SetUndoLevels(kUnlimitedUndoLevels); }
    ~SampleExtensions() override { SetUndoLevels(kDefaultUndoLevels); }
};

// For each sample it loads a small extension, hands that extension's object to a VBScript and a
// JScript client, unloads it, and checks what the two handlers did to the first page.
TEST_F(SampleExtensions, AnUnloadReachesTwoClientsThatEachAddToEverySampleAsOneStep) {
    // Declared before the ScopedPort that takes it, as the macro host is below: locals are
    // destroyed in reverse order, so the port's holder goes first.
    OmWrapperPort wrappers;
    const ScopedPort<WrapperPort> wrapperPort{wrappers};
    CMacroHost macros;
    const ScopedPort<MacroPort> macroPort{macros};
    ScriptedUser user;
    ComPtr<IOmExtensions> extensions;
    ASSERT_EQ(GetOmExtensions(kOmModelVersion, extensions.Put()), S_OK);
    int made = 0;
    for (const Build build : kSamples) {
        const FirstPage sample{build};
        CChart& page = sample.page;
        // The number gives each sample a file of its own, Relay1.gvx to Relay4.gvx. The function
        // in it returns ThisExtension, which is how the test gets hold of the object that the
        // clients listen to.
        const std::string path = WriteExtensionFile(TempPath("Relay" + std::to_string(++made) + ".gvx"),
                                                    "Function Relay()\n  Set Relay = ThisExtension\nEnd Function\n");
        ComPtr<IOmExtension> extension;
        // The temporary Variant lives until the end of the whole expression, so its string is
        // valid throughout the call.
        ASSERT_EQ(extensions->Add(Variant::FromText(path).bstrVal, VARIANT_TRUE, VARIANT_TRUE, extension.Put()), S_OK);
        CMacroProject* project = macros.GetExtensionFiles().Find(path)->GetProject();
        ASSERT_NE(project, nullptr);
        // Called while the extension is loaded; the project isn't used again after the unload.
        const std::optional<Variant> relay = project->Call("ThisExtension", "Relay");
        ASSERT_TRUE(relay && relay->vt == VT_DISPATCH);

        // Each client is a script of one engine that adds a text block to the page when it hears the unload.
        ScriptHost first{ScriptLanguage::VBScript};
        ScriptHost second{ScriptLanguage::JScript};
        for (ScriptHost* client : {&first, &second}) {
            // The name is half of the handler's: Ext and the event OnUnload make Ext_OnUnload in
            // both scripts.
            client->AddObject("Ext", relay->pdispVal);
            AddOmDiagram(*client, "Page", page);
        }
        ASSERT_TRUE(
            first.Run("Sub Ext_OnUnload()\n  Page.Objects.AddTextBlock 100, 100, 1440, 360, \"First\", False\n"
                      "End Sub\n"))
            << first.DescribeError();
        ASSERT_TRUE(
            second.Run("function Ext_OnUnload() { Page.Objects.AddTextBlock(100, 600, 1440, 360, 'Second', "
                       "false); }\n"))
            << second.DescribeError();
        // Bound after both scripts have run, when their handlers exist.
        first.BindEvents("Ext");
        second.BindEvents("Ext");
        ASSERT_EQ(extension->Unload(), S_OK);
        EXPECT_EQ(page.GetObjectCount(), sample.objects + 2) << "both clients heard it";
        // Two steps, because each client's text block is an edit of its own although one unload
        // caused both.
        sample.before.ExpectAfterUndoing(2);
        EXPECT_TRUE(user.messages.empty());
    }
}

/// The page's scripts read as the engine writes its values: VBScript's True is JScript's true.
std::string Lower(std::string text) {
    // The parameter is unsigned because std::tolower is undefined for a negative char, which a
    // letter outside ASCII can be.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Relies on the calls being made from left to right, as each finds the class that the one before
// it left. It asks for the class the page has, then Fishbones, then Fishbones again, then the
// first class once more, and reads the plural name and the object's identity in between.
constexpr const char* kSwitchVB =
    "Function Switch(types)\n"
    "  Set before = Page.DiagramClass\n"
    "  For i = 1 To types.Count\n"
    "    If types.Item(i).PluralName = \"Fishbones\" Then Set fish = types.Item(i)\n"
    "  Next\n"
    "  Switch = Page.ChangeDiagramClass(before) & \"|\" & Page.ChangeDiagramClass(fish) & \"|\" & "
    "Page.DiagramClass.PluralName & \"|\" & (Page.DiagramClass Is Page.DiagramClass) & \"|\" & "
    "Page.ChangeDiagramClass(fish) & \"|\" & Page.ChangeDiagramClass(before) & \"|\" & Page.DiagramClass.ClassID\n"
    "End Function\n";
// The elements of an array literal are evaluated in order, which keeps the calls in the same
// sequence as in VBScript. Comparing two objects with == asks whether they are the same object.
constexpr const char* kSwitchJS =
    "function Switch(types) {\n"
    "  var before = Page.DiagramClass, fish = null;\n"
    "  for (var i = 1; i <= types.Count; i++) if (types.Item(i).PluralName == 'Fishbones') fish = types.Item(i);\n"
    "  return [Page.ChangeDiagramClass(before), Page.ChangeDiagramClass(fish), Page.DiagramClass.PluralName,\n"
    "      Page.DiagramClass == Page.DiagramClass, Page.ChangeDiagramClass(fish), Page.ChangeDiagramClass(before),\n"
    "      Page.DiagramClass.ClassID].join('|');\n"
    "}\n";

TEST_P(ScriptedSamples, EveryPageSwitchesToAnotherDiagramClassAndBackKeepingItsShapes) {
    // Gives the pages another class to change to. The scripts find it by this plural name, so it
    // must be registered before they go through Types.
    RegisterDiagramType(GUID{0xF15B0E, 62, 62, {}}, {}, "Fishbones");
    ComPtr<IOmDiagramClasses> types;
    ASSERT_EQ(GetOmDiagramClasses(nullptr, kOmModelVersion, types.Put()), S_OK);
    const bool vb = GetParam() == ScriptLanguage::VBScript;
    for (const Build build : kSamples) {
        CGrovDoc sample;
        build(sample);
        for (CChart& page : sample.GetCharts()) {
            SCOPED_TRACE(page.GetName());
            const GUID own = page.GetDiagramClass().GetTypeGuid();
            // A log for each page, so that the count below starts from nothing.
            EventLog events;
            ScriptHost host{GetParam()};
            AddOmDiagram(host, "Page", page);
            host.AddObject("Types", types.Get());
            ASSERT_TRUE(host.Run(std::string{vb ? kWalkVB : kWalkJS} + (vb ? kSwitchVB : kSwitchJS)))
                << host.DescribeError();
            // Taken before the switch and compared with a second walk after it. Lanes are left out
            // of both.
            const std::string shapes = host.EvaluateText(vb ? "Walk(False)" : "Walk(false)");

            // The two false values are the requests for a class that the page already has; the two
            // true ones are real changes. Case is levelled because VBScript joins True where
            // JScript joins true.
            EXPECT_EQ(Lower(host.EvaluateText("Switch(Types)")),
                      Lower("false|true|Fishbones|true|false|true|" + GuidToText(own)));
            EXPECT_EQ(page.GetDiagramClass().GetTypeGuid(), own) << "back to the class it had";
            // Switch asks for four changes, but the two that were refused must raise no event.
            EXPECT_EQ(events.Count({DiagramMacroEvent::OnTypeChange}), 2) << "told once for each change";
            EXPECT_EQ(host.EvaluateText(vb ? "Walk(False)" : "Walk(false)"), shapes)
                << "every shape keeps its texts, labels, points, links and records";
        }
    }
}

// Embeds a file in the first page of each sample and reads its colour back through the server's
// own automation object.
TEST_P(ScriptedSamples, EveryPageEmbedsAFileOfAServerAsOneStepThatItsScriptsReach) {
    Swatch::automated = true;
    const ScopedComClass swatches = Swatch::Register();
    const ScopedComClass files = SwatchFile::Register();
    std::string path = TempPath("blue.swatch");
    SwatchFile::Write(path, RGB(0, 0, 200));
    const bool vb = GetParam() == ScriptLanguage::VBScript;
    // In a JScript literal a backslash must be doubled; VBScript takes it as it is. The search
    // goes on two characters further, past the pair just made: in a\b the insertion at 1 gives
    // a\\b and the search resumes at 3, so no backslash is doubled twice. This comes after the
    // file is written, which needs the plain path.
    if (!vb) {
        for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 2))
            path.insert(at, 1, '\\');
    }
    // The brackets around the comparison matter in VBScript, where & binds tighter than =: without
    // them the whole joined text would be compared.
    const std::string embed =
        vb ? "Set ole = Page.Objects.AddOleObject(\"" + path +
                 "\", 0, 0, False, False)\n"
                 "kind = ole.ObjectType & \"|\" & ole.DiagramObject.Type & \"|\" & (ole.Parent.Name = Page.Name) & "
                 "\"|\" & ole.Object.Color\n"
           : "var ole = Page.Objects.AddOleObject('" + path +
                 "', 0, 0, false, false);\n"
                 "var kind = [ole.ObjectType, ole.DiagramObject.Type, ole.Parent.Name == Page.Name, "
                 "ole.Object.Color].join('|');\n";
    for (const Build build : kSamples) {
        const FirstPage sample{build};
        CChart& page = sample.page;
        ScriptHost host{GetParam()};
        AddOmDiagram(host, "Page", page);
        ASSERT_TRUE(host.Run(embed)) << host.DescribeError();
        // RGB(0, 0, 200) is 200 times 65536, so the text ends in 13107200, the colour that was
        // written to the file.
        EXPECT_EQ(Lower(host.EvaluateText("kind")), Lower("Colour Swatch|3|true|" + std::to_string(RGB(0, 0, 200))));
        ASSERT_EQ(page.GetObjectCount(), sample.objects + 1);
        sample.before.ExpectAfterUndoing(1);
    }
    Swatch::automated = false;
}

constexpr CLSID kSheetClass{0x51A7C4B0, 11, 62, {0, 0, 0, 0, 0, 0, 0, 1}};

/// A component with views that stores nothing and keeps the names it was told.
class Sheet final : public StubComponent<> {
public:
    explicit Sheet(std::vector<std::string>& told) : m_told(told) {}
    // The caller receives a reference of its own. The local one is released on return, so without
    // the AddRef the definition could be gone before the caller uses it.
    STDMETHODIMP GetDefinition(IUnknown** definition) override {
        const Ref<StubDefinition> made = MakeRef<StubDefinition>(kSheetClass, GUID{0x51A7C4B0, 11, 62, {2}});
        (*definition = made->GetUnknown())->AddRef();
        return S_OK;
    }
    // Notes the name and then returns S_OK, by the comma operator. The conversion lets the test
    // compare it with ordinary strings.
    STDMETHODIMP SetName(LPCOLESTR name) override { return m_told.push_back(ToAnsi(name)), S_OK; }
    STDMETHODIMP GetClassID(CLSID* id) override { return *id = kSheetClass, S_OK; }

private:
    // The list belongs to the test, which reads it after the script has deleted the component.
    std::vector<std::string>& m_told;
};

TEST_P(ScriptedSamples, EverySampleTakesAComponentThatItsScriptsFindRenameAndDelete) {
    OmWrapperPort wrappers;
    const ScopedPort<WrapperPort> installed{wrappers};
    // Declared before the class registration, whose factory passes it on by reference to each
    // component made.
    std::vector<std::string> told;
    const ScopedComClass sheets{kSheetClass, [&] { return ComPtr<IUnknown>{MakeRef<Sheet>(told)->GetUnknown()}; }};
    const bool vb = GetParam() == ScriptLanguage::VBScript;
    for (const Build build : kSamples) {
        // As the person has it: opened from its file, which keeps the component's storage.
        CGrovDoc built;
        build(built);
        const std::unique_ptr<CGrovDoc> opened = SaveAndReopen(built, "sample.gro");
        CGrovDoc& sample = *opened;
        // Kept before the component is added, since neither adding nor deleting it may change how
        // a page is stored.
        std::vector<Bytes> stored;
        for (CChart& page : sample.GetCharts())
            stored.push_back(GetRecords(page));
        // Emptied before the component is added, because adding it already tells it the name
        // Sheet1.
        told.clear();
        sample.GetComponents().Add(kSheetClass, "Sheet1");
        // An edit of the person's, whose step the removal clears.
        CChart& first = sample.GetCharts().front();
        AddShape(first, {100, 100, 600, 400});
        // Makes the check after the deletion mean something: a history that was empty from the
        // start would pass it as well.
        ASSERT_TRUE(sample.GetUndoManager().CanUndo());
        // The new shape stays on the first page, as the removal clears its step instead of undoing
        // it, so that page's records are taken again.
        stored.front() = GetRecords(first);
        ScriptHost host{GetParam()};
        AddOmDocument(host, "Doc", sample);
        // Reads everything about the component while it exists; after c.Delete the script asks
        // only the document, for the number that remains.
        ASSERT_TRUE(host.Run(
            vb ? "Set c = Doc.Components.Item(1)\n"
                 "found = Doc.Components.Count & \"|\" & c.Name & \"|\" & c.ClassID & \"|\" & "
                 "Doc.Components.GetUniqueName(\"Sheet\", c.ClassID) & \"|\" & c.Parent.Components.Count\n"
                 "c.Name = \"Plan\"\n"
                 "renamed = c.Name\n"
                 "c.Delete\n"
                 "remaining = Doc.Components.Count\n"
               : "var c = Doc.Components.Item(1);\n"
                 "var found = [Doc.Components.Count, c.Name, c.ClassID,\n"
                 "    Doc.Components.GetUniqueName('Sheet', c.ClassID), c.Parent.Components.Count].join('|');\n"
                 "c.Name = 'Plan';\n"
                 "var renamed = c.Name;\n"
                 "c.Delete();\n"
                 "var remaining = Doc.Components.Count;\n"))
            << host.DescribeError();
        // The one component is called Sheet1, so the next unique name for Sheet is Sheet2. The
        // last 1 is the count again, reached through the component's parent.
        EXPECT_EQ(host.EvaluateText("found"), "1|Sheet1|" + GuidToText(kSheetClass) + "|Sheet2|1");
        EXPECT_EQ(host.EvaluateText("renamed"), "Plan");
        EXPECT_EQ(told, (std::vector<std::string>{"Sheet1", "Plan"})) << "the component hears its names";
        EXPECT_EQ(host.EvaluateText("remaining"), "0");
        // Asks the document itself as well, beside the count that the script saw.
        EXPECT_TRUE(sample.GetComponents().GetAll().empty());
        EXPECT_FALSE(sample.GetUndoManager().CanUndo()) << "removing a component clears the history";
        std::size_t index = 0;
        // Goes through the pages in the order in which their records were stored, so the index
        // pairs each page with its own.
        for (CChart& page : sample.GetCharts())
            EXPECT_TRUE(GetRecords(page) == stored.at(index++)) << page.GetName() << " is stored as it was";
    }
}

// Runs the parameterised tests once for each engine. The extension test isn't among them, as it
// uses both engines in one run.
INSTANTIATE_TEST_SUITE_P(Engines, ScriptedSamples, testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove::test
