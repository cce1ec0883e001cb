// Macro inputs: the child installs the macro host and its pass as the editor does, and the person allows every
// document's code. The corpus: modules that handle the events of every level, loop, fail and serve fields; and
// documents whose projects hold such modules at every level, or a project of another host.
#include "fuzz/macro_inputs.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "automation/macros/installed_macro_host.h"
#include "automation/objectmodel/om_application.h"
#include "automation/scripting/script_consent.h"
#include "core/data/textfields/expression_field.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/shapes/shape.h"
#include "core/ports/port.h"
#include "core/text/model/rich_text.h"
#include "fuzz/script_inputs.h"
#include "fuzz/scripted_document.h"
#include "fuzz/targets.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "platform/base/io/storage.h"
#include "platform/base/paths/paths.h"
#include "platform/base/scope.h"
#include "platform/base/text/strings.h"

namespace ledgrove::fuzz {
namespace {

/// So many of a text's expressions become fields, and so many of an opened document's objects hear events: each is a
/// call into the code, and the child's time is short.
constexpr std::size_t kMostExpressions = 8;
constexpr std::size_t kMostEventObjects = 8;
/// The module without an object, whose procedures the fields' expressions call.
constexpr std::string_view kGlobalModule = "Module1";

/// The macro host and its share of the events, as the library installs them, with a person who allows every
/// document's code when `allowing`. A failure of the code is the input's, and told to nobody.
class MacroPortsInstalled : NonCopyable {
public:
    explicit MacroPortsInstalled(bool allowing) {
        CMacroHost::SetErrorReporter([](const CMacroProject&, const ScriptError&) {});
        if (allowing)
            m_asker.emplace([](CGrovDoc&, const ScriptHoldings&) { return true; });
    }

    ~MacroPortsInstalled() {
        m_asker.reset();
        CMacroHost::SetErrorReporter({});
    }

    CMacroHost& GetHost() { return m_installed.host; }

private:
    InstalledMacroHost m_installed;
    std::optional<ScopedScriptConsentAsker> m_asker;
};

/// The expressions that the text's marked comment lines give, the first few.
std::vector<std::string> ExpressionsOf(std::string_view text) {
    std::vector<std::string> expressions;
    while (!text.empty() && expressions.size() < kMostExpressions) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (const std::string_view line = Trim(text.substr(0, end)); line.starts_with(kExpressionMark))
            expressions.emplace_back(line.substr(kExpressionMark.size()));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return expressions;
}

/// Each expression as a field at the end of the object's text, which shows its value at once.
void AddExpressionFields(CDiagramObject& object, const std::vector<std::string>& expressions, ExpressionResult mode) {
    CRichText* const text = object.GetTextArea(0);
    if (!text)
        return;
    for (const std::string& expression : expressions) {
        text->MoveCaret(text->GetCharCount());
        text->InsertField(std::make_unique<CExpressionTextField>(expression, mode));
    }
}

/// The document's objects, the first few of each chart, held while the code that they run may delete them.
std::vector<CObjectRef> ListObjects(const CChart& chart) {
    std::vector<CObjectRef> objects;
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        if (objects.size() == kMostEventObjects)
            break;
        objects.emplace_back(&object);
    }
    return objects;
}

/// Every field of the document shows its value again: an expression runs in the document's project.
void ShowFields(const CGrovDoc& document) {
    for (const CChart& chart : document.GetCharts()) {
        for (const CObjectRef& object : ListObjects(chart))
            object->UpdateFields(std::nullopt);
    }
}

/// What a person does with an opened document whose code runs: its fields are shown, its objects and charts hear
/// events, and it is drawn and saved.
void UseDocument(CGrovDoc& document, const std::string& path) {
    ShowFields(document);
    for (CChart& chart : document.GetCharts())
        FireEvents(chart, ListObjects(chart));
    DrawAndSave(document, path);
}

/// The saved copy opens again with its project, whose fields are shown.
void ReadBack(const std::string& path) {
    CGrovDoc document;
    if (document.OnOpenDocument(SavedCopyPath(path)))
        ShowFields(document);
}

/// The project's module of that name, made when it has none, with the text.
void WriteModule(CMacroProject& project, std::string_view module, std::string text) {
    project.EnsureModule(module);
    project.SetModuleText(module, std::move(text));
}

CMacroProject& DocumentProject(CMacroHost& host, CGrovDoc& document) {
    CMacroProject* project = host.GetDocumentProject(document, true);
    if (!project)
        throw CException{"the document has no macro project"};
    return *project;
}

/// The text as the document's module, its chart's and a global one, its expressions as fields of both shapes.
void RunModule(const std::string& path) {
    MacroPortsInstalled ports{true};
    CMacroHost& host = ports.GetHost();
    const Bytes bytes = ReadWholeFile(path);
    const std::string text(bytes.begin(), bytes.end());
    {
        ScriptedDocument scripted;
        CMacroProject& project = DocumentProject(host, scripted.document);
        const std::string own = ReplaceAll(text, kCodeNameMark, GetObjectCodeName(*scripted.first));
        WriteModule(project, project.GetOwnerModule(), own);
        WriteModule(project, host.GetChartModule(*scripted.chart), own);
        WriteModule(project, kGlobalModule, own);
        host.StartDocumentProjects(scripted.document);
        const std::vector<std::string> expressions = ExpressionsOf(text);
        AddExpressionFields(*scripted.first, expressions, ExpressionResult::Text);
        AddExpressionFields(*scripted.second, expressions, ExpressionResult::YesNo);
        FireEvents(scripted);
        ShowFields(scripted.document);
        DrawAndSave(scripted.document, path);
    }
    ReadBack(path);
}

void RunProject(const std::string& path) {
    MacroPortsInstalled ports{true};
    {
        CGrovDoc document;
        if (!document.OnOpenDocument(path))
            return;
        UseDocument(document, path);
    }
    ReadBack(path);
}

}  // namespace

bool IsMacroInput(const std::string& path) {
    return HasFileExtension(path, kModuleExtension) || HasFileExtension(path, kProjectExtension);
}

void RunMacroInput(const std::string& path) {
    // The fields' expressions are handed to the model's Application.
    SetOmApplicationMaker(MakeOmApplication);
    if (HasFileExtension(path, kModuleExtension))
        RunModule(path);
    else
        RunProject(path);
}

}  // namespace ledgrove::fuzz

namespace ledgrove::fuzz {
namespace {

/// Sound modules: handlers of the events of the chart's objects, of its scopes and of the document, that read and
/// change the chart, veto, add and delete; functions that the fields' expressions call; loops that call the models
/// until their deadline; failures on purpose.
constexpr std::array<CorpusText, 5> kModules{{
    {"handlers",
     "' Shapes are outlined as they move, a click on the first is refused, and a long text is kept off.\r\n"
     "Function Twice(x)\r\n  Twice = 2 * x\r\nEnd Function\r\n"
     "Function Describe(o)\r\n  Describe = o.Name & \" at \" & o.Left & \", \" & o.Top\r\nEnd Function\r\n"
     "Sub AnyShape_OnMove(cancel)\r\n  AnyShape.Shape.BorderColor = RGB(200, 30, 30)\r\nEnd Sub\r\n"
     "Sub ShapeN_OnClick(x, y, cancel)\r\n  cancel = True\r\nEnd Sub\r\n"
     "Sub AnyShape_OnTextChange(previous)\r\n"
     "  If Len(AnyShape.Shape.Text) > 40 Then AnyShape.Shape.Text = previous\r\nEnd Sub\r\n"
     "'= Twice(21)\r\n'= Describe(AnyObject)\r\n'= AnyObject.Width > 1000\r\n"},
    {"drawing",
     "' A double-click adds two shapes and a line between them, and clears one again.\r\n"
     "Sub AnyShape_OnDoubleClick(x, y, cancel)\r\n  Dim objects, a, b\r\n"
     "  Set objects = AnyShape.Shape.Diagram.Objects\r\n"
     "  Set a = objects.AddShape(2000, 2000, Nothing, False)\r\n"
     "  Set b = objects.AddShape(5000, 2000, Nothing, True)\r\n"
     "  objects.AddConnector 0, 0, a, 2, 0, 0, 0, b, 4, 0, 0, 0\r\n  b.Text = AnyShape.Shape.Text\r\n"
     "  a.Object.Clear\r\nEnd Sub\r\n"
     "Sub AnyShape_OnSelect()\r\n  AnyShape.Shape.FillColor = RGB(0, 120, 0)\r\nEnd Sub\r\n"
     "Function CountOf(o)\r\n  CountOf = o.Shape.Diagram.Objects.Count\r\nEnd Function\r\n"
     "'= CountOf(AnyObject)\r\n'= AnyObject.Shape.Diagram.Name\r\n"},
    {"document",
     "' The document's own events, and its charts'.\r\n"
     "Dim saves\r\nsaves = 0\r\n"
     "Sub ThisDocument_OnSave(cancel)\r\n  saves = saves + 1\r\nEnd Sub\r\n"
     "Sub ThisDocument_OnSaveFinished()\r\n  ThisDocument.Diagrams.Item(1).Name = \"Saved \" & saves\r\nEnd Sub\r\n"
     "Sub AnyDiagram_OnClick(x, y, cancel)\r\n  Dim o\r\n  For Each o In AnyDiagram.Objects\r\n"
     "    o.Left = o.Left + 10\r\n  Next\r\nEnd Sub\r\n"
     "Function Saves()\r\n  Saves = saves\r\nEnd Function\r\n"
     "'= Saves()\r\n'= Orvane.Application.Version\r\n"},
    {"runaway",
     "' Loops that call the models until the deadline, and one that swallows the failures.\r\n"
     "Sub AnyShape_OnMoveFinished(x, y)\r\n  Do\r\n    AnyShape.Left = AnyShape.Left + 1\r\n  Loop\r\nEnd Sub\r\n"
     "Sub AnyObject_OnSize(cancel)\r\n  On Error Resume Next\r\n  Dim i\r\n  For i = 1 To 100000\r\n"
     "    AnyObject.Width = i\r\n  Next\r\nEnd Sub\r\n"
     "Function Forever()\r\n  Dim text\r\n  Do\r\n    text = Left(text & AnyObject.Name, 100)\r\n  Loop\r\n"
     "End Function\r\n"
     "'= Forever()\r\n"},
    {"failing",
     "' Failures on purpose: raised errors, a call on nothing, a text that is too long and bad expressions.\r\n"
     "Sub AnyShape_OnMove(cancel)\r\n  Err.Raise 5\r\nEnd Sub\r\n"
     "Sub ShapeN_OnClick(x, y, cancel)\r\n  Dim nothing1\r\n  Set nothing1 = Nothing\r\n  nothing1.Text = 1\r\n"
     "End Sub\r\n"
     "Sub AnyShape_OnDelete()\r\n  AnyShape.Shape.Text = String(100000, \"x\")\r\nEnd Sub\r\n"
     "Function Divide(a)\r\n  Divide = a / 0\r\nEnd Function\r\n"
     "'= Divide(1)\r\n'= NoSuchThing(\r\n'= 1 : Err.Raise 6\r\n"},
}};

/// The code of each level of a document's projects: the document's module, its chart's, a global one with the
/// functions of the fields, the diagram class's and the shape class's.
constexpr const char* kDocumentModule =
    "Sub ThisDocument_OnSaveFinished()\r\n  ThisDocument.Diagrams.Item(1).Name = \"Saved\"\r\nEnd Sub\r\n";
constexpr const char* kChartModule =
    "Sub AnyShape_OnMove(cancel)\r\n  AnyShape.Shape.BorderColor = RGB(200, 30, 30)\r\nEnd Sub\r\n"
    "Sub AnyObject_OnClick(x, y, cancel)\r\n  cancel = AnyObject.Left > 3\r\nEnd Sub\r\n";
constexpr const char* kFieldFunctions =
    "Function Twice(x)\r\n  Twice = 2 * x\r\nEnd Function\r\n"
    "Function Named(o)\r\n  Named = UCase(o.Name) & \" of \" & o.Shape.Diagram.Objects.Count\r\nEnd Function\r\n";
constexpr std::array kFieldExpressions{"Twice(21)", "Named(AnyObject)", "AnyObject.Left < 3"};
constexpr const char* kDiagramClassModule =
    "Sub AnyShape_OnSelect()\r\n  AnyShape.Shape.FillColor = RGB(255, 240, 200)\r\nEnd Sub\r\n";
constexpr const char* kShapeClassModule = "Sub Shape_OnMove(cancel)\r\n  Shape.Shape.BorderWidth = 3\r\nEnd Sub\r\n";

/// What another host left beside its own storage of the project, carried unchanged and never run.
constexpr std::string_view kForeignStream = "PROJECT";
constexpr std::string_view kForeignCode = "dir";

void SaveDocument(CGrovDoc& document, const std::string& path) {
    if (!document.OnSaveDocument(path, SaveName::Keep))
        throw CException{"could not write " + path};
}

/// Projects at every level, the fields that call them, and the diagram's scopes.
void WriteProjectsAtEveryLevel(const std::string& path) {
    MacroPortsInstalled ports{false};
    CMacroHost& host = ports.GetHost();
    ScriptedDocument scripted;
    CGrovDoc& document = scripted.document;
    if (!document.CreateTemporaryRootStorage())
        throw CException{"the document has no storage"};
    CMacroProject& project = DocumentProject(host, document);
    WriteModule(project, project.GetOwnerModule(), kDocumentModule);
    WriteModule(project, host.GetChartModule(*scripted.chart), kChartModule);
    WriteModule(project, kGlobalModule, kFieldFunctions);
    host.CreateTemplateProject(scripted.chart->GetDiagramClass(), *document.GetRootStorage());
    if (CMacroProject* const diagramClass = host.FindTemplateProject(scripted.chart->GetDiagramClass()))
        WriteModule(*diagramClass, diagramClass->GetOwnerModule(), kDiagramClassModule);
    if (CShape* const shape = scripted.first->AsShape(); shape && shape->GetShapeClass()) {
        if (CMacroProject* const shapeClass = host.EnsureShapeProject(*shape->GetShapeClass(), document))
            WriteModule(*shapeClass, shapeClass->GetOwnerModule(), kShapeClassModule);
    }
    const std::vector<std::string> expressions{kFieldExpressions.begin(), kFieldExpressions.end()};
    AddExpressionFields(*scripted.first, expressions, ExpressionResult::Text);
    AddExpressionFields(*scripted.second, expressions, ExpressionResult::TrueFalse);
    SaveDocument(document, path);
}

/// A project that another host wrote, and what it keeps beside it.
void WriteForeignProject(const std::string& path) {
    {
        ScriptedDocument scripted;
        SaveDocument(scripted.document, path);
    }
    const ComPtr<IStorage> root = OpenMemoryStorage(ReadWholeFile(path));
    {
        const ComPtr<IStorage> project = CreateSubStorage(*root, kDocumentProjectStorage);
        const ComPtr<IStorage> inner = CreateSubStorage(*project, kMacroHostStorage);
        WriteStream(*inner, kForeignCode, AsBytes("compiled code of another host"));
        WriteStream(*project, kForeignStream, AsBytes("ID=another host"));
        ThrowIfFailed(inner->Commit(STGC_DEFAULT));
        ThrowIfFailed(project->Commit(STGC_DEFAULT));
    }
    ThrowIfFailed(root->Commit(STGC_DEFAULT));
    WriteFileAtomically(path, StorageToBytes(*root));
}

}  // namespace

void WriteMacroCorpus(const std::string& folder) {
    WriteCorpusTexts(folder, kModules, kModuleExtension);
    WriteProjectsAtEveryLevel(JoinPath(folder, std::string{"levels."} + kProjectExtension));
    WriteForeignProject(JoinPath(folder, std::string{"foreign."} + kProjectExtension));
}

}  // namespace ledgrove::fuzz
