// The editor started hidden behind the fuzzer's quiet ports, and closed keeping nothing.
#include "fuzz/editor_run.h"

#include "core/app/grov_app.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_set.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/undo_manager.h"
#include "core/ports/port.h"
#include "core/ports/user_port.h"
#include "core/text/editing/text_edit.h"
#include "platform/base/exceptions.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "support/windows.h"
#include "ui/palettes/media_catalog_link.h"
#include "ui/shell/editor.h"
#include "ui/view/grov_view.h"

namespace ledgrove::fuzz {
std::string GetSettingsKey() {
    // A section's key less its empty section name.
    std::string key = GetGrovApp().GetProfileSectionKey({});
    if (key.ends_with('\\'))
        key.pop_back();
    return key;
}

OwnRegistry::OwnRegistry(std::string path) : m_path(std::move(path)) {
    if (::RegCreateKeyA(HKEY_CURRENT_USER, m_path.c_str(), &m_key) != ERROR_SUCCESS)
        throw CException{"the fuzzer's registry key cannot be made"};
    ::RegOverridePredefKey(HKEY_CURRENT_USER, m_key);
}

OwnRegistry::~OwnRegistry() {
    ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    ::RegCloseKey(m_key);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, m_path.c_str());
    ::RegDeleteKeyA(HKEY_CURRENT_USER, m_path.c_str());
}

CatalogueInstalled::CatalogueInstalled() {
    constexpr const char* kMachineKey = "Machine";
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kMachineKey);
    if (::RegCreateKeyA(HKEY_CURRENT_USER, kMachineKey, &m_machine) != ERROR_SUCCESS)
        throw CException{"the fuzzer's machine key cannot be made"};
    const std::string catalogue = JoinPath(GetOwnFolder(), kMediaCatalogFileName);
    ::RegSetValueA(m_machine, kMediaCatalogKeys[0], REG_SZ, catalogue.c_str(), static_cast<DWORD>(catalogue.size()));
    ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, m_machine);
}

CatalogueInstalled::~CatalogueInstalled() {
    ::RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
    ::RegCloseKey(m_machine);
}

class EditorRun::State {
public:
    explicit State(bool withDiagram) {
        // Shown, but not active: the hidden display paints it, and nothing else loses the focus.
        if (!m_editor.Start(SW_SHOWNOACTIVATE, {}, withDiagram))
            throw CException{"the editor did not start"};
    }

    ~State() { KeepNoChange(); }

    static void KeepNoChange() {
        if (IsTextEditActive())
            EndTextEdit();
        for (CDocument* document : CWinApp::GetDocuments())
            document->SetModifiedFlag(false);
        test::PumpMessages();
    }

    CMainFrame& GetMainFrame() { return m_editor.GetMainFrame(); }

private:
    CEditor m_editor{[] { return std::make_unique<CGrovView>(); }};
    /// Over the editor's own: what would be asked of a person is declined, and a message counts as read.
    UserPort m_nobody;
    ScopedPort<UserPort> m_installedNobody{m_nobody};
};

EditorRun::EditorRun(bool withDiagram) : m_state(std::make_unique<State>(withDiagram)) {
    PaintAll();
}

EditorRun::~EditorRun() = default;

CMainFrame& EditorRun::GetMainFrame() {
    return m_state->GetMainFrame();
}

CGrovView* EditorRun::GetActiveView() {
    CMDIChildWnd* child = GetMainFrame().MDIGetActive();
    return child ? dynamic_cast<CGrovView*>(child->GetActiveView()) : nullptr;
}

void EditorRun::PaintAll() {
    test::PumpMessages();
    ::RedrawWindow(GetMainFrame().GetSafeHwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    test::PumpMessages();
}

void EditorRun::CloseAll() {
    State::KeepNoChange();
    GetGrovApp().CloseAllDocuments(false);
    test::PumpMessages();
}

CGrovView& EditorRun::OpenNewDiagram() {
    const std::vector<CDocTemplate*> templates = GetGrovApp().GetDocTemplates();
    if (templates.empty() || !templates.front()->OpenDocumentFile(std::nullopt))
        throw CException{"no new diagram"};
    PaintAll();
    CGrovView* view = GetActiveView();
    if (!view)
        throw CException{"the new diagram has no view"};
    return *view;
}

CGrovView& EditorRun::GetEmptyDiagram() {
    State::KeepNoChange();
    const std::vector<CDocument*> documents = CWinApp::GetDocuments();
    CGrovView* view = GetActiveView();
    if (!view || documents.size() != 1 || documents.front() != m_emptied || view->GetDocument() != m_emptied) {
        CloseAll();
        view = &OpenNewDiagram();
        m_emptied = view->GetDocument();
        return *view;
    }
    CGrovDoc& document = *view->GetGrovDocument();
    for (CChart& chart : document.GetCharts()) {
        CObjectSet all = chart.GetAllObjects().GetObjects();
        chart.DeleteObjects(all);
    }
    document.GetUndoManager().RemoveAll();
    document.SetModifiedFlag(false);
    PaintAll();
    return *view;
}

namespace {

std::unique_ptr<EditorRun>& LastingEditor() {
    static std::unique_ptr<EditorRun> editor;
    return editor;
}

}  // namespace

EditorRun& GetLastingEditor() {
    if (!LastingEditor())
        LastingEditor() = std::make_unique<EditorRun>(false);
    return *LastingEditor();
}

void EndLastingEditor() {
    LastingEditor().reset();
}

}  // namespace ledgrove::fuzz
