// The editor's one export: the boundary at which exceptions become the exit code.
#define LEDGROVE_BUILDING_LIBRARY
#include <ledgrove/editor.h>

#include "core/app/grov_app.h"
#include "library/start_up.h"
#include "ui/server/grov_server_doc.h"
#include "ui/server/server_registration.h"
#include "ui/shell/editor.h"
#include "ui/view/grov_view.h"

using namespace ledgrove;

namespace {

/// Drag and drop, the clipboard's objects and embedded objects need OLE on the windows' thread while the editor runs.
class ScopedOle {
public:
    ScopedOle() : m_initialised{SUCCEEDED(::OleInitialize(nullptr))} {}
    ~ScopedOle() {
        if (m_initialised)
            ::OleUninitialize();
    }
    ScopedOle(const ScopedOle&) = delete;
    ScopedOle& operator=(const ScopedOle&) = delete;

private:
    bool m_initialised;
};

}  // namespace

int RunEditor(HINSTANCE, const char* commandLine, int show) {
    try {
        const ScopedOle ole;
        StartLibrary();
        const std::string arguments = commandLine ? commandLine : "";
        // Started by a container, the editor serves its diagrams without a window of its own, and ends with the
        // last of them; started by the user, it serves containers too while it runs.
        const bool embedding = IsEmbeddingCommandLine(arguments);
        RegisterDocumentServer(DocumentServer::ThisProgram);
        const ComPtr<COleObjectFactory> factory = MakeDocumentFactory(CGrovApp::GetAppClsid());
        factory->Register(CLSCTX_LOCAL_SERVER);
        CEditor editor{[] { return std::make_unique<CGrovView>(); }};
        const std::vector<std::string> files = embedding ? std::vector<std::string>{} : SplitFileArguments(arguments);
        if (!editor.Start(embedding ? SW_HIDE : show, files, !embedding))
            return 1;
        if (embedding)
            SetLastServedDocumentHandler([] {
                if (CWnd* main = GetGrovApp().GetMainWnd())
                    ::PostMessageA(main->GetSafeHwnd(), WM_CLOSE, 0, 0);
            });
        const int result = GetGrovApp().Run();
        factory->Revoke();
        return result;
    } catch (const std::exception& failure) {
        ::OutputDebugStringA(failure.what());
    } catch (...) {
        ::OutputDebugStringA("unknown exception");
    }
    return 1;
}
