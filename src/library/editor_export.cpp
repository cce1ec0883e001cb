// The editor's one export: the boundary at which exceptions become the exit code.
#define LEDGROVE_BUILDING_LIBRARY
#include <ledgrove/editor.h>

#include "automation/dispatch/class_factory.h"
#include "automation/dispatch/event_clients.h"
#include "automation/dispatch/registration.h"
#include "automation/scripting/script_editing.h"
#include "core/app/grov_app.h"
#include "library/start_up.h"
#include "platform/framework/document.h"
#include "platform/framework/outside_calls.h"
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

/// The full path of the program that the editor runs in.
std::string ProgramPath() {
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string{path, length} : std::string{};
}

/// Enters the program as the server of the application object and of the documents, for the user and where this
/// system's COM looks, or takes those entries out again. Asked for by the person, it shows no window.
int RegisterOrUnregister(bool registering) {
    if (!registering) {
        UnregisterDocumentServer(DocumentServer::ThisProgram);
        return UnregisterAutoAppServer() ? 0 : 1;
    }
    const bool entered = RegisterAutoAppServer(ProgramPath()) &&
                         RegisterDocumentServer(DocumentServer::ThisProgram, ClassScope::UserAndWineMachine);
    return entered ? 0 : 1;
}

}  // namespace

int RunEditor(HINSTANCE, const char* commandLine, int show) {
    try {
        const ScopedOle ole;
        StartLibrary();
        const std::string arguments = commandLine ? commandLine : "";
        if (HasCommandLineSwitch(arguments, "RegServer") || HasCommandLineSwitch(arguments, "UnregServer"))
            return RegisterOrUnregister(HasCommandLineSwitch(arguments, "RegServer"));
        // Started by a container, the editor serves its diagrams without a window of its own, and ends with the
        // last of them; started by the user, it serves containers too while it runs.
        const bool embedding = IsEmbeddingCommandLine(arguments);
        RegisterDocumentServer(DocumentServer::ThisProgram, ClassScope::User);
        const ComPtr<COleObjectFactory> factory = MakeDocumentFactory(CGrovApp::GetAppClsid());
        factory->Register(CLSCTX_LOCAL_SERVER);
        // Every program that creates the application object meanwhile reaches this one.
        const ScopedAutoAppClassObject application;
        // A document that such a program opens asks nobody and runs none of its code.
        const ScopedOutsideCallWatch outsideCalls;
        // The person is asked before a document's scripts run, and sees their errors.
        const ScopedEditorScripting scripting;
        CEditor editor{[] { return std::make_unique<CGrovView>(); }};
        const std::vector<std::string> files = embedding ? std::vector<std::string>{} : SplitFileArguments(arguments);
        if (!editor.Start(embedding ? SW_HIDE : show, files, !embedding))
            return 1;
        if (embedding) {
            // Started by COM, it ends with the last diagram that it serves unless the person was shown its window,
            // and with the last application object of the programs unless a script showed it to the person.
            SetLastServedDocumentHandler([] {
                CWnd* main = GetGrovApp().GetMainWnd();
                if (main && !::IsWindowVisible(main->GetSafeHwnd()) && GetAutoAppServerLocks() == 0)
                    ::PostMessageA(main->GetSafeHwnd(), WM_CLOSE, 0, 0);
            });
            SetLastAutoAppHandler([] {
                CWnd* main = GetGrovApp().GetMainWnd();
                if (!main || HasAutoAppUserControl())
                    return;
                // Nobody sees this editor, so nobody would answer whether to save what the programs left unsaved:
                // it goes with the editor, as the programs left it.
                if (!::IsWindowVisible(main->GetSafeHwnd())) {
                    for (CDocument* document : CWinApp::GetDocuments())
                        document->SetModifiedFlag(false);
                }
                ::PostMessageA(main->GetSafeHwnd(), WM_CLOSE, 0, 0);
            });
        }
        const int result = GetGrovApp().Run();
        SetLastAutoAppHandler(nullptr);
        // The outside programs still registered for events are let go while COM still runs.
        GetEventRegistry().Clear();
        factory->Revoke();
        return result;
    } catch (const std::exception& failure) {
        ::OutputDebugStringA(failure.what());
    } catch (...) {
        ::OutputDebugStringA("unknown exception");
    }
    return 1;
}
