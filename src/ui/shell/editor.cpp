// The editor: its templates, its main frame and its ports.
#include "ui/shell/editor.h"

#include "core/app/file_types.h"
#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/ports/user_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/doc_template.h"
#include "resources/extensions_ids.h"
#include "resources/shell_ids.h"
#include "ui/extensions/custom_view.h"
#include "ui/extensions/extension_manager.h"
#include "ui/palettes/palette_panes.h"
#include "ui/shell/child_frames.h"
#include "ui/shell/diagram_type_commands.h"
#include "ui/shell/workspace.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

/// An extension that could not be started is left out, and the user is told which. Not at once: it fails while a
/// view activates, and a message box there would let the user (or a program's WM_CLOSE) close the document under it.
void ReportExtensionFailure(const CLSID& classId, bool refused) {
    const ResourceId id = refused ? IDS_EXTENSION_REFUSED : IDS_EXTENSION_NOT_STARTED;
    GetGrovApp().RunWhenIdle([message = UserMessage{.text = FormatResString(id, GuidToText(classId)), .id = id}] {
        Port<UserPort>::Get().Show(message);
    });
}

void OnMainViewChanged(const CActiveViewInfo& previous, const CActiveViewInfo& current, HWND) {
    GetExtensionManager().OnActiveViewChanged(previous, current);
    // The gallery shows the palettes of the document in front.
    OnActiveDocumentChanged(previous.document, current.document);
}

}  // namespace

CDocument* CGrovDocTemplate::OpenDocumentFile(const std::optional<std::string>& path, bool makeVisible) {
    // A workspace brings back the documents it lists, and their windows.
    if (path && HasFileType(*path, FileType::Workspace)) {
        OpenWorkspaceFile(*path);
        return GetActiveDocument();
    }
    CDocument* document = nullptr;
    const ScopedCommandUIRefresh refreshOnce;
    {
        const ScopedDocumentOpen opening;
        document = CDocTemplate::OpenDocumentFile(path, makeVisible);
    }
    // A diagram that the person starts here holds only what they write into it: its code is theirs, and runs unasked.
    if (auto* diagram = dynamic_cast<CGrovDoc*>(document); diagram && !path)
        diagram->GetOptions().scriptConsent = ScriptConsent::Allowed;
    // The first window has come back as it was saved; the further ones of the saved layout follow.
    if (auto* diagram = dynamic_cast<CGrovDoc*>(document); diagram && path && makeVisible)
        RestoreDocumentWindows(*diagram, diagram->GetWindowLayout());
    // The reading's progress has been shown; the prompt goes back to its idle text.
    if (CMainFrame* frame = GetMainFrame())
        frame->SetMessageText(0U);
    return document;
}

void CGrovDocTemplate::InitialUpdateFrame(CFrameWnd& frame, CDocument& document, bool makeVisible) {
    // A new diagram starts with one page, before its views first look at it.
    if (auto* diagram = dynamic_cast<CGrovDoc*>(&document); diagram && diagram->GetChartCount() == 0) {
        diagram->AddChart(diagram->GetDefaultComponentName() + "1");
        diagram->SetModifiedFlag(false);
    }
    CDocTemplate::InitialUpdateFrame(frame, document, makeVisible);
}

CDocTemplate& RegisterDiagramTemplate(const ViewFactory& diagramView) {
    CWinApp& application = GetGrovApp();
    for (CDocTemplate* docTemplate : application.GetDocTemplates()) {
        if (docTemplate->GetResourceId() == IDR_DIAGRAM)
            return *docTemplate;
    }
    return application.AddDocTemplate(
        std::make_unique<CGrovDocTemplate>(IDR_DIAGRAM, CDocTemplate::Factories{
                                                            [] { return std::make_unique<CGrovDoc>(); },
                                                            [] { return std::make_unique<CSplitChildFrame>(); },
                                                            diagramView,
                                                        }));
}

std::vector<std::string> SplitFileArguments(std::string_view commandLine) {
    std::vector<std::string> files;
    std::size_t at = 0;
    while (at < commandLine.size()) {
        while (at < commandLine.size() && (commandLine[at] == ' ' || commandLine[at] == '\t'))
            ++at;
        if (at >= commandLine.size())
            break;
        std::string file;
        if (commandLine[at] == '"') {
            const std::size_t end = commandLine.find('"', at + 1);
            file = commandLine.substr(at + 1, end == std::string_view::npos ? std::string_view::npos : end - at - 1);
            at = end == std::string_view::npos ? commandLine.size() : end + 1;
        } else {
            const std::size_t end = commandLine.find_first_of(" \t", at);
            file = commandLine.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
            at = end == std::string_view::npos ? commandLine.size() : end;
        }
        if (!file.empty())
            files.push_back(std::move(file));
    }
    return files;
}

CEditor::CEditor(const ViewFactory& diagramView) {
    RegisterDiagramTemplate(diagramView);
    RegisterCustomViewTemplate([] { return std::make_unique<CCustomChildFrame>(); });
}

CEditor::~CEditor() {
    CWinApp& application = GetGrovApp();
    if (m_frame && application.GetMainWnd() == m_frame) {
        application.CloseAllDocuments(true);
        // What the extensions added to the menus and bars goes with them, before the frame does.
        if (CActiveViewTracker* tracker = m_frame->GetActiveViews())
            tracker->RemoveViewCallback(&OnMainViewChanged);
        GetExtensionManager().Reset();
        m_frame->DestroyWindow();
    }
    GetExtensionManager().SetFailureReporter(nullptr);
}

bool CEditor::Start(int show, const std::vector<std::string>& files, bool openNew) {
    CWinApp& application = GetGrovApp();
    // What the user chose in Options in earlier runs.
    GetPreferences().Load();
    // The File menu lists the files opened last, in this run and before it.
    application.LoadRecentFileList();
    auto frame = std::make_unique<CMainFrame>();
    if (!frame->Create())
        return false;
    m_frame = frame.get();
    CWnd::HandOverToWindow(std::move(frame));
    // The registered extensions and diagram types; the types' New commands.
    CExtensionManager& extensions = GetExtensionManager();
    extensions.SetFailureReporter(&ReportExtensionFailure);
    extensions.LoadFromRegistry();
    extensions.GetNewCommandList() = BuildDiagramTypeCommands(m_frame->GetSafeHwnd());
    application.SetMainWnd(m_frame);
    // The extensions of what the active view shows come on with it, and the palettes of its document.
    if (CActiveViewTracker* tracker = m_frame->GetActiveViews())
        tracker->AddViewCallback(&OnMainViewChanged);
    // Started with no particular wish, as from the desktop, the editor takes the whole screen: the system's own first
    // size leaves a diagram's page cut at half its height.
    m_frame->ShowWindow(show == SW_SHOWDEFAULT ? SW_SHOWMAXIMIZED : show);
    m_frame->UpdateWindow();
    // The palettes belong to the editor, not to the documents it opens: they come back before any document does.
    m_frame->RestorePalettes();
    if (files.empty()) {
        if (openNew)
            application.GetDocTemplates().front()->OpenDocumentFile(std::nullopt);
    } else {
        for (const std::string& file : files)
            application.OpenDocumentFile(file);
    }
    return true;
}

}  // namespace ledgrove
