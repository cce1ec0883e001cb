/*
 * Builds test documents in memory with the editor's own document classes, saves them to temporary
 * paths, and reads saved ones back into plain values that tests can compare. Each writer makes its
 * shapes first, because handler names are built from object ids, then attaches scripts or macros
 * and saves last. The readers load the file into a document of their own and copy out what they
 * need, so nothing they return depends on that document. The code reader also opens the file as a
 * compound storage, to collect the macro project's raw streams.
 */
#include "scripted_documents.h"

#include <gtest/gtest.h>

#include "core/app/grov_app.h"
#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/scripts/event_script.h"
#include "core/model/scripts/script_item.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/ports/port.h"
#include "core/text/model/rich_text.h"
#include "platform/base/io/file.h"
#include "platform/base/io/record_archive.h"
#include "platform/base/io/storage.h"
#include "samples/charts/sample_charts.h"
#include "samples/macros/sample_macros.h"
#include "support/core/chart_test.h"
#include "support/sandbox.h"

namespace ledgrove::test {
namespace {

// Looks the engine up by its registered name. A failed lookup fails the test without stopping it,
// so the caller still gets a class id, though not a usable one.
CLSID EngineOf(const wchar_t* language) {
    CLSID engine{};
    EXPECT_HRESULT_SUCCEEDED(::CLSIDFromProgID(language, &engine));
    return engine;
}

// The name by which script text refers to an object: id 7 gives "Object7", and so a handler called
// "Object7_OnMove". The object must already have its final id when the text is put together.
std::string NameOf(const CDiagramObject& object) {
    return "Object" + std::to_string(object.GetId());
}

// Takes the first shape whose text matches exactly. It returns a reference and so has no null to
// answer with: a missing shape is recorded as a failure by its text, and the throw then ends the
// test.
CShape& ShapeWithText(CChart& chart, std::string_view text) {
    for (CDiagramObject* object : ObjectsOf(chart, ObjectType::Shape)) {
        if (object->GetText() == text)
            return *object->AsShape();
    }
    ADD_FAILURE() << "no shape " << text;
    throw std::runtime_error("no such shape");
}

// The edit is made inside a transaction that leaves no undo entry. If the transaction does not
// begin, the assertion returns from this function only: the shape keeps its old fill and the
// caller goes on.
void Fill(CChart& chart, CShape& shape, COLORREF colour) {
    CObjectTransaction edit{chart, kNoUndoLabel};
    ASSERT_TRUE(edit.Begin());
    shape.SetAttributeValue(Attribute::FillColor, static_cast<std::int32_t>(colour), UndoMode::None);
    edit.GetObjects().Append(shape);
    edit.End();
}

// The script item carries the id of its object, and is filled in completely before the object
// receives the script.
void GiveObjectScript(CDiagramObject& object, const wchar_t* language, const std::string& text) {
    const CEventScriptRef script = NewObjectEventScript(object);
    script->GetItem().SetId(static_cast<std::int32_t>(object.GetId()));
    script->GetItem().Set(EngineOf(language), text, std::nullopt);
    object.SetEventScript(script);
}

void GiveDocumentScript(CGrovDoc& document, const wchar_t* language, const std::string& text) {
    const CEventScriptRef script = NewDocumentEventScript(document);
    script->GetItem().SetNamePattern(kChartNamePattern);
    script->GetItem().SetId(1);
    script->GetItem().Set(EngineOf(language), text, std::nullopt);
    document.GetSimulationData().SetEventScripts(script);
}

/// A shape an inch and a half wide, its corner at the inches given.
CShape& AddStep(CChart& chart, double left, double top, std::string_view text, COLORREF fill) {
    // Fractions of a unit are cut off here. In the size below, multiplying before dividing keeps
    // the half: 3 / 2 alone would be 1 in whole numbers.
    const Point corner{static_cast<int>(left * kUnitsPerInch), static_cast<int>(top * kUnitsPerInch)};
    CShape& shape = AddShape(chart, Rect::FromSize(corner, {kUnitsPerInch * 3 / 2, kUnitsPerInch * 3 / 4}), text);
    Fill(chart, shape, fill);
    return shape;
}

// A save that fails is reported without stopping the test, and the path is answered all the same.
std::string Save(CGrovDoc& document, const std::string& name) {
    const std::string path = TempPath(name);
    EXPECT_TRUE(document.OnSaveDocument(path)) << path;
    return path;
}

/// A script's records, as a save writes them.
Bytes StoredForm(const CEventScript& script) {
    // The archive lives in a block of its own, so it is destroyed before the bytes are taken and
    // whatever it writes on closing is among them.
    CMemFile file;
    {
        CArchiveEx ar{file, ArchiveMode::Store};
        script.Write(ar);
    }
    return file.TakeBytes();
}

// Walks the storage depth first. The prefix grows by one name and a slash per level, so stream "c"
// in storage "b" within "a" is entered as "a/b/c". A storage or stream that cannot be opened is
// passed over without a failure.
void ReadStreams(IStorage& storage, const std::string& prefix, std::map<std::string, Bytes>& streams) {
    for (const StorageElement& element : ListElements(storage)) {
        const std::string path = prefix + element.name;
        if (element.isStorage) {
            if (const ComPtr<IStorage> inner = OpenSubStorage(storage, element.name))
                ReadStreams(*inner, path + "/", streams);
        } else if (std::optional<Bytes> bytes = ReadStream(storage, element.name)) {
            streams.emplace(path, std::move(*bytes));
        }
    }
}

}  // namespace

// The host is declared before the document and therefore outlives it, since locals are destroyed
// in reverse order.
std::string WriteScriptedOrderProcess(const std::string& name) {
    samples::SampleMacroHost here;
    CGrovDoc document;
    samples::BuildOrderProcess(document);
    CChart& chart = document.GetChart(0);
    CShape& enter = ShapeWithText(chart, "Enter order");
    CShape& credit = ShapeWithText(chart, "Check credit");
    Fill(chart, enter, kWrittenNoteFill);
    Fill(chart, credit, kJScriptPinFill);
    Fill(chart, ShapeWithText(chart, "Order placed"), kVbScriptPinFill);
    Fill(chart, ShapeWithText(chart, "Ship goods"), kPlainFill);

    // The handler's name and the object it writes to both come from the shape's id. The note is
    // pasted between double quotes, so its text must not contain one.
    GiveObjectScript(enter, L"VBScript",
                     "' The order's entry says when it was moved.\r\n"
                     "Sub " +
                         NameOf(enter) +
                         "_OnMoveFinished(x, y)\r\n"
                         "  " +
                         NameOf(enter) + ".Shape.NoteText = \"" + std::string{kWrittenNote} +
                         "\"\r\n"
                         "End Sub\r\n");
    GiveDocumentScript(document, L"JScript",
                       "// A connector moves only with the shapes that it joins, and the credit check stays beside\r\n"
                       "// the order's entry.\r\n"
                       "function Chart1::OnObjectMove(object, value, cancel) {\r\n"
                       "  if (object.Type == 1 || object.Text == \"Check credit\") value.Value = false;\r\n"
                       "}\r\n");
    samples::AddOrderProcessMacros(here, document);
    return Save(document, name);
}

std::string WriteUnrulyScripts(const std::string& name) {
    // Called for its effect alone, before the document is made; the other two writers create a
    // macro host at this point.
    static_cast<void>(GetGrovApp());
    CGrovDoc document;
    CChart& chart = StartDocument(document);
    CShape& broken = AddStep(chart, 1, 1, "Broken", kWrittenNoteFill);
    CShape& runaway = AddStep(chart, 4, 1, "Runaway", kJScriptPinFill);
    AddStep(chart, 2.5, 3, "Plain", kVbScriptPinFill);
    GiveObjectScript(broken, L"VBScript",
                     "Sub " + NameOf(broken) + "_OnMove(value, cancel)\r\n  If Then\r\nEnd Sub\r\n");
    // The loop has no exit of its own, and every turn reads a property of the shape through the
    // object model.
    GiveObjectScript(runaway, L"VBScript",
                     "Sub " + NameOf(runaway) +
                         "_OnMove(value, cancel)\r\n"
                         "  Do\r\n    x = " +
                         NameOf(runaway) +
                         ".Left\r\n  Loop\r\n"
                         "End Sub\r\n");
    return Save(document, name);
}

// The name is pasted into the macro twice inside double quotes, so it must not contain one. The
// macro looks for the bar before adding it and names it afterwards; later moves find it by that
// name and leave, so repeated moves make one bar.
std::string WriteBarMaker(const std::string& name, std::string_view barName) {
    samples::SampleMacroHost here;
    CGrovDoc document;
    CChart& chart = StartDocument(document);
    AddStep(chart, 1, 1, "Review", kPlainFill);
    // The review tools come with the first move of a shape: 53253 is the model's number of the Save command, and
    // position 3 docks a bar at the bottom.
    here.SetChartMacros(chart,
                        "Sub AnyShape_OnMoveFinished(X, Y)\r\n"
                        "    Set bars = ThisDocument.Application.CommandBars\r\n"
                        "    If Not bars.Find(\"" +
                            std::string{barName} +
                            "\") Is Nothing Then Exit Sub\r\n"
                            "    Set bar = bars.Add()\r\n"
                            "    bar.Name = \"" +
                            std::string{barName} +
                            "\"\r\n"
                            "    bar.Items.AddCommand 53253, 1\r\n"
                            "    bar.Position = 3\r\n"
                            "End Sub\r\n");
    return Save(document, name);
}

// Shapes are keyed by their text, and of two with the same text only the first is kept. A file
// that does not open records a failure and gives an empty map.
std::map<std::string, ShapeSeen> ReadShapes(const std::string& path) {
    std::map<std::string, ShapeSeen> seen;
    CGrovDoc document;
    if (!document.OnOpenDocument(path)) {
        ADD_FAILURE() << "cannot open " << path;
        return seen;
    }
    for (CDiagramObject* object : ObjectsOf(document.GetChart(0), ObjectType::Shape)) {
        // A shape without a note reads the same as one whose note is empty.
        const CRichText* note = object->GetNote();
        seen.emplace(
            object->GetText(),
            ShapeSeen{static_cast<std::uint32_t>(object->GetId()), object->GetBounds(), note ? note->GetText() : "",
                      static_cast<COLORREF>(object->GetAttributeValue(Attribute::LineColor))});
    }
    return seen;
}

StoredCode ReadStoredCode(const std::string& path) {
    StoredCode code;
    {
        // The document is confined to this block so that it is gone before the same file is opened
        // again as a storage below.
        CGrovDoc document;
        if (!document.OnOpenDocument(path)) {
            ADD_FAILURE() << "cannot open " << path;
            return code;
        }
        for (int index = 0; index < document.GetChartCount(); ++index) {
            for (const auto& [id, object] : document.GetChart(index).GetIdMap()) {
                // An entry of the id map may be null, and most objects need not have a script;
                // both are skipped.
                if (CEventScript* script = object ? object->GetEventScript() : nullptr) {
                    // The text is the key here too, so scripted objects need distinct texts, and
                    // none may be empty, since the document's own script is entered under "".
                    code.objectScripts.emplace(object->GetText(), StoredForm(*script));
                    code.scriptTexts.emplace(object->GetText(), script->GetItem().GetScriptText());
                }
            }
        }
        if (CEventScript* script = document.GetSimulationData().GetEventScripts()) {
            code.documentScript = StoredForm(*script);
            code.scriptTexts.emplace("", script->GetItem().GetScriptText());
        }
    }
    // When the file or the project storage cannot be opened, the streams stay empty and no failure
    // is recorded; a caller that relies on them has to check.
    const ComPtr<IStorage> root = OpenStorageFile(path, kStorageRead);
    if (const ComPtr<IStorage> project = root ? OpenSubStorage(*root, kDocumentProjectStorage) : nullptr)
        ReadStreams(*project, "", code.projectStreams);
    return code;
}

// Nothing is also the answer when the file does not open or has no project. The text is copied,
// because the project does not outlast this call.
std::optional<std::string> ReadModuleText(const std::string& path, std::string_view module) {
    samples::SampleMacroHost here;
    CGrovDoc document;
    if (!document.OnOpenDocument(path))
        return std::nullopt;
    const CMacroProject* project = here.host.GetDocumentProject(document);
    const MacroModule* found = project ? project->FindModule(module) : nullptr;
    return found ? std::optional{found->text} : std::nullopt;
}

// An empty name means that the file did not open; no failure is recorded here.
std::string ChartModuleName(const std::string& path) {
    samples::SampleMacroHost here;
    CGrovDoc document;
    if (!document.OnOpenDocument(path))
        return {};
    return here.host.FindChartModule(document.GetChart(0));
}

}  // namespace ledgrove::test
