// The library as the in-process server of its documents: containers load it to embed, show and edit a diagram.
#include "library/start_up.h"
#include "platform/base/exceptions.h"
#include "ui/server/server_registration.h"

#include "core/app/grov_app.h"
#include "core/ports/port.h"
#include "ui/shell/editor_ports.h"
#include "ui/view/diagram_view_port.h"
#include "ui/view/in_place_editor.h"

using namespace ledgrove;

namespace {

/// What the library's windows need while it serves diagrams in a program that is not the editor: the views repaint
/// and take their tools, texts are typed in their window over the object, and a document's own commands (Undo, Redo,
/// printing) run. In the editor's process its own answers stand.
void StartServing() {
    if (Port<ViewPort>::IsInstalled())
        return;
    static DiagramViewPort views;
    static EditorDocumentPort documents;
    static const ScopedPort<ViewPort> viewsInstalled{views};
    static const ScopedPort<DocumentPort> documentsInstalled{documents};
    static const ScopedInPlaceTextEditor textEditor;
}

}  // namespace

extern "C" __declspec(dllexport) HRESULT __stdcall DllGetClassObject(REFCLSID classId, REFIID id, void** result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    if (classId != CGrovApp::GetAppClsid())
        return CLASS_E_CLASSNOTAVAILABLE;
    return GuardComMethod([&] {
        StartLibrary();
        StartServing();
        return MakeDocumentFactory(classId)->QueryInterface(id, result);
    });
}

/// The library stays loaded: its windows and documents may outlive any one object.
extern "C" __declspec(dllexport) HRESULT __stdcall DllCanUnloadNow() {
    return S_FALSE;
}

extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer() {
    return GuardComMethod([] {
        StartLibrary();
        return RegisterDocumentServer(DocumentServer::ThisLibrary, ClassScope::UserAndWineMachine) ? S_OK : E_FAIL;
    });
}
