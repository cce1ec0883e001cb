// Scripts of both engines drive the editor's documents through the dual model, as a person's macros would: open a
// sample, add a diagram, a layer and shapes, change them inside one transaction that one Undo takes back, save, close
// and open the file again with everything there, and hear the document's and the diagram's events with their cancel.
#include <gtest/gtest.h>

#include <filesystem>

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagrams.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/model/chart/chart.h"
#include "core/model/layers/layer.h"
#include "core/model/undo/transactions.h"
#include "core/ports/port.h"
#include "platform/framework/application.h"
#include "platform/framework/doc_template.h"
#include "samples/charts/sample_charts.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/script_host.h"
#include "support/sandbox.h"
#include "support/ui/recording_user.h"
#include "support/windows.h"
#include "ui/shell/editor.h"
#include "ui/shell/editor_ports.h"
#include "ui/shell/main_frame.h"
#include "ui/view/grov_view.h"

namespace ledgrove::test {
namespace {

// Runs a real editor in the test process and lets a script work on its documents through the
// Documents collection. The C++ side finds the same documents through the application's templates
// and checks the model, the views and the files against what the script did. Windows are involved,
// so messages are pumped after each script. The tests follow a document through editing, undo,
// cancelled and completed saving and closing, and reopening; then they cover a missing file and
// the activation of documents and diagrams.
class DocumentsInEditor : public testing::TestWithParam<ScriptLanguage> {
protected:
    // The application maker is set before the editor starts, and the start's messages are handled
    // before the collection is fetched. The script host receives the collection last, once there
    // is an editor behind it.
    DocumentsInEditor() {
        SetOmApplicationMaker(MakeOmApplication);
        EXPECT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
        PumpMessages();
        EXPECT_EQ(GetOmDocuments(kOmModelVersion, m_documents.Put()), S_OK);
        host.AddObject("Documents", m_documents.Get());
    }
    // The tests leave changed documents open, so the frame is closed in the way that discards
    // changes. This happens in the destructor's body, while the ports and the script host are
    // still alive.
    ~DocumentsInEditor() override { CloseDiscardingChanges(editor.GetMainFrame().GetSafeHwnd()); }

    bool IsVBScript() const { return GetParam() == ScriptLanguage::VBScript; }
    // Takes the same action in both languages and runs the one that fits. Pumping afterwards lets
    // posted window messages take effect before the caller checks anything.
    void Run(const std::string& vbscript, const std::string& jscript) {
        EXPECT_TRUE(host.Run(IsVBScript() ? vbscript : jscript)) << host.DescribeError();
        PumpMessages();
    }
    std::string Text(const std::string& expression) { return host.ValueOrError(expression); }
    /// A literal of the path in the script's language.
    std::string Quoted(const std::string& path) const {
        // VBScript has no backslash escapes, so the path goes in as it is. JScript needs each
        // backslash doubled: C:\a becomes 'C:\\a'.
        if (IsVBScript())
            return "\"" + path + "\"";
        std::string escaped;
        for (const char c : path)
            escaped += c == '\\' ? std::string{"\\\\"} : std::string{c};
        return "'" + escaped + "'";
    }
    // The sample is built in a document of its own that is gone on return, so only the saved file
    // is left for the editor to open.
    static std::string WriteSample() {
        CGrovDoc sample;
        EXPECT_TRUE(sample.OnNewDocument());
        samples::BuildOrderProcess(sample);
        const std::string path = TempPath("sample.gro");
        EXPECT_TRUE(sample.OnSaveDocument(path));
        return path;
    }
    /// The open document of that file, or null.
    static CGrovDoc* FindDocument(const std::string& path) {
        // Searches the documents of every template. The cast skips documents of another class, and
        // the path must match exactly.
        for (CDocTemplate* docTemplate : CWinApp::Get()->GetDocTemplates())
            for (CDocument* document : docTemplate->GetDocuments())
                if (auto* diagram = dynamic_cast<CGrovDoc*>(document); diagram && diagram->GetPathName() == path)
                    return diagram;
        return nullptr;
    }
    // Asks the script's collection and not the templates, so the count also tests the object
    // model. An error text instead of a number would make stoi throw.
    int CountDocuments() { return std::stoi(Text("Documents.Count")); }

    // The editor is built first and so destroyed last. The collection pointer and the script host,
    // which hold wrappers, are released before the ports and the editor.
    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    RecordingUser user{Answer::No};
    ScopedPort<UserPort> installedUser{user};
    OmWrapperPort wrappers;
    ScopedPort<WrapperPort> installedWrappers{wrappers};
    ScriptHost host{GetParam()};
    ComPtr<IOmDocuments> m_documents;
};

TEST_P(DocumentsInEditor, OpenChangeUndoSaveCloseAndOpenAgain) {
    const std::string sample = WriteSample();
    const std::string copy = TempPath("changed.gro");
    // The editor starts with a new document of its own.
    const int before = CountDocuments();
    Run("Set doc = Documents.Open(" + Quoted(sample) + ")\n", "var doc = Documents.Open(" + Quoted(sample) + ");\n");
    EXPECT_EQ(CountDocuments(), before + 1);
    CGrovDoc* document = FindDocument(sample);
    ASSERT_NE(document, nullptr);
    // Charts are counted from 0, so the old count is also the index of the diagram that the script
    // adds next.
    const int pages = document->GetChartCount();
    AddOmDocument(host, "Doc", *document);
    host.BindEvents("Doc");

    // The diagram's events are heard through the diagram that the script adds.
    Run("Set page = doc.Diagrams.Add(\"Review\")\n"
        "Set step = doc.BeginTransaction(\"Script changes\")\n"
        "Set notes = page.Layers.Add(\"Notes\", False, True, True)\n"
        "page.Layers(1).Name = \"Base\"\n"
        "notes.Printable = False\n"
        "Set box = page.Objects.AddShape(2000, 2000, Nothing, False)\n"
        "box.Text = \"Check the order\"\n"
        "Set block = page.Objects.AddTextBlock(5000, 2000, -1, -1, \"Reviewed\", False)\n"
        "step.EndUndoBlock\n",
        "var page = doc.Diagrams.Add('Review');\n"
        "var step = doc.BeginTransaction('Script changes');\n"
        "var notes = page.Layers.Add('Notes', false, true, true);\n"
        "page.Layers.Item(1).Name = 'Base';\n"
        "notes.Printable = false;\n"
        "var box = page.Objects.AddShape(2000, 2000, null, false);\n"
        "box.Text = 'Check the order';\n"
        "var block = page.Objects.AddTextBlock(5000, 2000, -1, -1, 'Reviewed', false);\n"
        "step.EndUndoBlock();\n");
    ASSERT_EQ(document->GetChartCount(), pages + 1);
    // The script adds the diagram before it begins the transaction. Undo therefore empties the
    // diagram but leaves it in the document, and this reference stays valid through the Undo and
    // Redo below.
    CChart& review = document->GetChart(pages);
    ASSERT_EQ(review.GetLayerCount(), 2);
    EXPECT_EQ(review.GetLayer(0)->GetName(), "Base");
    EXPECT_FALSE(review.GetLayer(1)->IsPrintable());
    // The shape and the text block. The layers are likewise two: the one the diagram started with,
    // renamed to Base, and Notes.
    EXPECT_EQ(review.GetObjectCount(), 2);

    // One Undo takes the whole transaction back; Redo brings it again.
    ASSERT_TRUE(UndoLastEdit(*document));
    // The added layer, the new name and both objects must all go in this single step; anything
    // recorded outside the transaction would still be here.
    EXPECT_EQ(review.GetLayerCount(), 1);
    EXPECT_NE(review.GetLayer(0)->GetName(), "Base");
    EXPECT_EQ(review.GetObjectCount(), 0);
    ASSERT_TRUE(RedoLastEdit(*document));
    EXPECT_EQ(review.GetLayerCount(), 2);
    EXPECT_EQ(review.GetLayer(0)->GetName(), "Base");
    EXPECT_EQ(review.GetObjectCount(), 2);
    AddOmDiagram(host, "Review", review);
    // Binding connects the handlers named Review_..., as the earlier binding did for Doc_..., so
    // the script below can hear both objects.
    host.BindEvents("Review");

    // A handler cancels the save and the close; VBScript through its Cancel, JScript through the event's argument
    // object, as it cannot write a Cancel back.
    Run("Dim heard, refuse, keepPage : refuse = True\n"
        "Sub Review_OnQueryClose(Cancel) : heard = heard & \"page;\" : If keepPage Then Cancel = True\nEnd Sub\n"
        "Sub Doc_OnSave(Cancel) : heard = heard & \"save;\" : If refuse Then Cancel = True\nEnd Sub\n"
        "Sub Doc_OnSaveFinished() : heard = heard & \"saved;\" : End Sub\n"
        "Sub Doc_OnQueryClose(Cancel) : heard = heard & \"query;\" : If refuse Then Cancel = True\nEnd Sub\n"
        "Sub Doc_OnClose() : heard = heard & \"close;\" : End Sub\n"
        "doc.SaveAs " +
            Quoted(copy) +
            "\n"
            "doc.Close\n",
        "var heard = '', refuse = true, keepPage = false;\n"
        "function Review_OnQueryClose(cancel) {\n"
        "    heard += 'page;'; if (keepPage) doc.Application.EventInfo.Cancel = true;\n"
        "}\n"
        "function Doc_OnSave(cancel) { heard += 'save;'; if (refuse) doc.Application.EventInfo.Cancel = true; }\n"
        "function Doc_OnSaveFinished() { heard += 'saved;'; }\n"
        "function Doc_OnQueryClose(cancel) { heard += 'query;'; if (refuse) doc.Application.EventInfo.Cancel = true; "
        "}\n"
        "function Doc_OnClose() { heard += 'close;'; }\n"
        "doc.SaveAs(" +
            Quoted(copy) +
            ");\n"
            "doc.Close();\n");
    // The refused save gives no "saved;". The close then asks the diagram, which agrees because
    // keepPage is not set, and next the document, which refuses, so "close;" is missing too.
    EXPECT_EQ(Text("heard"), "save;page;query;");
    // The cancel came before anything was written to disk.
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(FindDocument(sample), document);  // the handler kept it open
    // The diagram's handler alone keeps it open too.
    Run("heard = \"\" : refuse = False : keepPage = True\ndoc.Close\n",
        "heard = ''; refuse = false; keepPage = true; doc.Close();\n");
    // The document's handler would agree now, but "query;" is absent because the diagram's refusal
    // ends the close before that handler is asked.
    EXPECT_EQ(Text("heard"), "page;") << "the diagrams are asked before their document";
    EXPECT_EQ(FindDocument(sample), document);
    // Only keepPage has to be reset, as refuse was already turned off in the step before.
    Run("heard = \"\" : keepPage = False\n", "heard = ''; keepPage = false;\n");
    Run("doc.SaveAs " + Quoted(copy) + "\ndoc.Close\n", "doc.SaveAs(" + Quoted(copy) + "); doc.Close();\n");
    // The full order when nobody refuses: the save is asked and then reported, the diagram is
    // asked, the document is asked, and the close is reported last.
    EXPECT_EQ(Text("heard"), "save;saved;page;query;close;");
    // `document` and `review` belong to a closed document from here on, so the remaining checks go
    // by count, by path and through the script.
    EXPECT_EQ(CountDocuments(), before);
    EXPECT_EQ(FindDocument(sample), nullptr);

    // What is read from here on comes from the saved file, so it shows that the diagram, its
    // layers, its objects and the layer's printable flag survived the round trip.
    Run("Set again = Documents.Open(" + Quoted(copy) + ")\n", "var again = Documents.Open(" + Quoted(copy) + ");\n");
    EXPECT_EQ(Text("again.Diagrams.Count"), std::to_string(pages + 1));
    // VBScript can index the collection directly, while the JScript text names Item.
    EXPECT_EQ(
        Text(IsVBScript() ? "again.Diagrams(\"Review\").Layers.Count" : "again.Diagrams.Item('Review').Layers.Count"),
        "2");
    EXPECT_EQ(
        Text(IsVBScript() ? "again.Diagrams(\"Review\").Objects.Count" : "again.Diagrams.Item('Review').Objects.Count"),
        "2");
    // The flag is turned into text by the script itself, and the languages spell it differently:
    // False in VBScript, false in JScript.
    EXPECT_EQ(Text(IsVBScript() ? "CStr(again.Diagrams(\"Review\").Layers(\"Notes\").Printable)"
                                : "String(again.Diagrams.Item('Review').Layers.Item('Notes').Printable)"),
              IsVBScript() ? "False" : "false");
}

// The failing Open raises a script error. VBScript carries on after it and reads the number from
// Err, while JScript catches an exception and reads its number.
TEST_P(DocumentsInEditor, AddsANewDocumentAndRefusesAMissingFile) {
    const int before = CountDocuments();
    Run("Set made = Documents.Add()\n"
        "On Error Resume Next\n"
        "Set none = Documents.Open(\"C:\\nowhere\\none.gro\")\n"
        "missing = Hex(Err.Number)\n",
        "var made = Documents.Add();\n"
        "var missing = 0;\n"
        "try { var none = Documents.Open('C:\\\\nowhere\\\\none.gro'); } catch (e) { missing = e.number; }\n");
    // The count rises by one for the added document only; the failed Open leaves nothing in the
    // collection.
    EXPECT_EQ(CountDocuments(), before + 1);
    // JScript gives the error as a signed number, here -2147154352. Adding 0x100000000 makes it
    // 2147812944, which is 80050650 in hexadecimal. VBScript's Hex shows the same digits without
    // this step.
    EXPECT_EQ(Text(IsVBScript() ? "missing" : "(missing + 0x100000000).toString(16).toUpperCase()"), "80050650");
    EXPECT_EQ(Text("made.Diagrams.Count"), "1");
    EXPECT_EQ(Text(IsVBScript() ? "CStr(made.HasDiskFile)" : "String(made.HasDiskFile)"),
              IsVBScript() ? "False" : "false");
    // Compares object identity, not contents: the last item of the collection must be the very
    // object that Add returned.
    EXPECT_EQ(Text(IsVBScript() ? "CStr(Documents.Item(Documents.Count) Is made)"
                                : "String(Documents.Item(Documents.Count) == made)"),
              IsVBScript() ? "True" : "true");
}

TEST_P(DocumentsInEditor, ActivatesADocumentAndOpensAWindowOnADiagramThatHasNone) {
    const std::string sample = WriteSample();
    // The second document is added after the first is opened, so that Activate has another
    // document to take the front from.
    Run("Set first = Documents.Open(" + Quoted(sample) +
            ")\n"
            "Set other = Documents.Add()\n"
            "first.Activate\n",
        "var first = Documents.Open(" + Quoted(sample) +
            ");\n"
            "var other = Documents.Add();\n"
            "first.Activate();\n");
    CGrovDoc* document = FindDocument(sample);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(editor.GetMainFrame().GetActiveDocument(), document);
    // The views are counted before the new diagram is shown, so the checks below measure only what
    // Activate opens.
    const std::size_t windows = document->GetViews().size();
    Run("Set added = first.Diagrams.Add(\"Added\")\nadded.Activate\n",
        "var added = first.Diagrams.Add('Added'); added.Activate();\n");
    EXPECT_EQ(document->GetViews().size(), windows + 1);
    // The newest view is the last in the list, and the diagram's name shows that the window was
    // opened on the right one.
    auto* view = dynamic_cast<CGrovView*>(document->GetViews().back());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetChart()->GetName(), "Added");
    Run("added.Activate\n", "added.Activate();\n");  // shown already: no further window
    EXPECT_EQ(document->GetViews().size(), windows + 1);
    // The first diagram's window comes to the front again, and the editor takes its view for the active one.
    Run("first.Diagrams.Item(1).Activate\n", "first.Diagrams.Item(1).Activate();\n");
    EXPECT_EQ(document->GetViews().size(), windows + 1);
    const CActiveViewInfo& active = editor.GetMainFrame().GetActiveViews()->GetCurrent();
    // Compared by address, so a diagram that merely looks the same would not pass. The script
    // counts diagrams from 1 and the document from 0, so Item(1) is chart 0.
    EXPECT_EQ(active.chart, &document->GetChart(0));
}

// Each test gets its own editor and script host per language, and the language's name becomes part
// of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, DocumentsInEditor, testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript),
                         [](const testing::TestParamInfo<ScriptLanguage>& info) {
                             return info.param == ScriptLanguage::VBScript ? "VBScript" : "JScript";
                         });

}  // namespace
}  // namespace ledgrove::test
