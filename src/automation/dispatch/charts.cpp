// The charts collection, and the application's members that open, add and find charts.
#include "automation/dispatch/charts.h"

#include "automation/dispatch/application.h"
#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "core/app/grov_app.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "platform/base/paths/paths.h"
#include "platform/framework/doc_template.h"

namespace ledgrove {
namespace {

/// The first chart of the document, or one that stands for none.
ComPtr<IDispatch> FirstChartOf(CDocument* document) {
    // The cast gives null both for a null document and for one of another kind, so callers may
    // pass on what they got without checking it.
    auto* diagram = dynamic_cast<CGrovDoc*>(document);
    if (!diagram || diagram->GetChartCount() == 0)
        return MakeDetachedChartDispatch();
    // Only the first chart is handed out, even if the document has several.
    return GetAutoChart(diagram->GetChart(0));
}

/// The template that makes the program's document windows; null where there are none.
CDocTemplate* DiagramTemplate() {
    // The first registered template is taken as the one for diagrams. Callers must handle null.
    CWinApp* application = CWinApp::Get();
    if (!application || application->GetDocTemplates().empty())
        return nullptr;
    return application->GetDocTemplates().front();
}

/// Whether the path names a file, and not a folder.
bool IsFile(const std::string& path) {
    // A path that does not exist counts as no file, just as a folder does. Only the attributes are
    // read; the file is not opened, so opening it can still fail afterwards.
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

/// A path that ends in a point with nothing after it loses the point.
void DropEmptyExtension(CDocument& document) {
    std::string path = document.GetPathName();
    // The size test comes first because the character before the last is read next. A path ending
    // in "plan." becomes "plan", while a lone "." and a name ending in two points stay as they
    // are.
    if (path.size() > 1 && path.back() == '.' && path[path.size() - 2] != '.' && !HasFileExtension(path)) {
        path.pop_back();
        document.SetPathName(path, false);
    }
}

}  // namespace

const DispatchTable& CAutoCharts::ClassDispatchTable() {
    return dispatch_tables::IAutoCharts<CAutoCharts>();
}

// Fills the collection once, from the documents open at this moment: the first chart of each,
// leaving out documents without charts. Documents opened later appear only if they are added
// through this collection.
CAutoCharts::CAutoCharts() {
    m_bNamed = true;
    for (CGrovDoc* document : GetGrovApp().GetOpenDocuments()) {
        if (document->GetChartCount() > 0)
            CAutoCollection::Add(GetAutoChart(document->GetChart(0)).Get());
    }
}

// Puts the chart into this collection and hands the same one back, so that Add, AddFromTemplate
// and Open can return it directly. Opening straight through the application does not pass here.
ComPtr<IDispatch> CAutoCharts::Append(ComPtr<IDispatch> chart) {
    CAutoCollection::Add(chart.Get());
    return chart;
}

ComPtr<IDispatch> CAutoCharts::Add() {
    return Append(GetAutoApp().New());
}

ComPtr<IDispatch> CAutoCharts::AddFromTemplate(const std::string& templatePath) {
    return Append(GetAutoApp().NewFromTemplate(templatePath));
}

ComPtr<IDispatch> CAutoCharts::Open(const std::string& path, const VARIANT& readOnly) {
    return Append(GetAutoApp().Open(path, readOnly));
}

void CAutoCharts::CloseAll() {
    GetAutoApp().CloseAll();
}

// A miss gives a chart object that stands for none, so a script gets an object to call and not
// null.
ComPtr<IDispatch> CAutoCharts::Item(const VARIANT& index) const {
    if (ComPtr<IDispatch> found = CAutoCollection::Item(index))
        return found;
    return MakeDetachedChartDispatch();
}

std::string CAutoCharts::GetItemName(IDispatch* element) const {
    const CAutoChart* chart = AutoChartFromDispatch(element);
    return chart ? chart->GetName() : std::string{};
}

// A chart may be named in three ways: by its full name, by its title, or by title and extension.
// For a chart "C:\Docs\Plan.abc" with the title "Plan", these are the whole path, "Plan" and
// "Plan.abc". The comparison is exact, upper and lower case included.
bool CAutoCharts::NameMatches(const std::string& elementName, const std::string& wanted) const {
    if (wanted == elementName)
        return true;
    const std::string title = GetFileTitleString(elementName);
    if (wanted == title)
        return true;
    const std::size_t point = elementName.rfind('.');
    return point != std::string::npos && wanted == title + elementName.substr(point);
}

ComPtr<IDispatch> CAutoApp::GetActiveChart() const {
    // The qualified name reaches the free function; unqualified, the member would call itself.
    CChart* chart = ::ledgrove::GetActiveChart();
    return chart ? GetAutoChart(*chart) : MakeDetachedChartDispatch();
}

ComPtr<IDispatch> CAutoApp::GetCharts() const {
    // Each call builds a new collection, so a script that asks again sees the documents open by
    // then, while one it kept does not change with them.
    return MakeRef<CAutoCharts>()->Share();
}

ComPtr<IDispatch> CAutoApp::New() {
    CDocTemplate* diagrams = DiagramTemplate();
    auto* document = diagrams ? dynamic_cast<CGrovDoc*>(diagrams->OpenDocumentFile(std::nullopt, true)) : nullptr;
    if (!document)
        return MakeDetachedChartDispatch();
    // The event is fired before the chart is returned, so its handlers run while the script is
    // still waiting for New. NewFromTemplate and Open do not fire it here.
    FireDocumentEvent(*document, ChartEvent::OnNew);
    return FirstChartOf(document);
}

// Opens the template like an ordinary document and then cuts its tie to the file. A missing path
// or a folder is turned away before anything is opened.
ComPtr<IDispatch> CAutoApp::NewFromTemplate(const std::string& templatePath) {
    CDocTemplate* diagrams = DiagramTemplate();
    if (!diagrams || !IsFile(templatePath))
        return MakeDetachedChartDispatch();
    // Held until the function returns, so it also covers the renaming below.
    const ScopedValue<bool> quiet = GetGrovApp().BeginAutomationCall();
    CDocument* document = diagrams->OpenDocumentFile(templatePath, true);
    if (!document)
        return MakeDetachedChartDispatch();
    if (auto* diagram = dynamic_cast<CGrovDoc*>(document)) {
        // Without this the new document would go on under the template's own path. The default
        // title is given afterwards, in place of the template's name.
        diagram->BecomeUntitled();
        diagrams->GiveDefaultTitle(*diagram);
    }
    return FirstChartOf(document);
}

ComPtr<IDispatch> CAutoApp::Open(const std::string& path, const VARIANT& readOnly) {
    // A read-only argument that is omitted or does not convert counts as false.
    const bool asReadOnly = AutoVariantToBool(readOnly, 0) != 0;
    CDocTemplate* diagrams = DiagramTemplate();
    if (!diagrams || !IsFile(path))
        return MakeDetachedChartDispatch();
    CDocument* document = nullptr;
    {
        // The inner block ends the automation call as soon as the file is open, so the steps after
        // it, window activation among them, run outside it.
        const ScopedValue<bool> quiet = GetGrovApp().BeginAutomationCall();
        document = diagrams->OpenDocumentFile(path, true);
    }
    auto* diagram = dynamic_cast<CGrovDoc*>(document);
    if (!diagram)
        return MakeDetachedChartDispatch();
    // Works on the path the document holds after opening, before the file may be released.
    DropEmptyExtension(*diagram);
    if (asReadOnly)
        diagram->ReleaseFileAsReadOnly();
    ActivateDocumentWindow(*diagram);
    return FirstChartOf(diagram);
}

}  // namespace ledgrove
