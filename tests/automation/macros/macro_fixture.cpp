// The fixture of the macro host's tests.
#include "macro_fixture.h"

#include <array>

#include "core/app/grov_app.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "platform/base/com/variant.h"
#include "platform/framework/application.h"
#include "ui/view/control_inserts.h"

namespace ledgrove {

// Gives the macro tests a log that scripts can write to, form controls served inside the process,
// a list of reported errors and helpers for projects. A script's Journal.Add passes through
// GetIDsOfNames and Invoke into entries, and Logged joins them for one comparison. Project and
// ShapeProject give that same log to the project they return. AddFormControl needs a
// FormControlServer of the same kind alive while it runs.
STDMETHODIMP MacroLog::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

STDMETHODIMP MacroLog::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    // A count above 1 means that names of arguments are asked for too, and these are refused. Case
    // is ignored, as it is in VBScript.
    if (count != 1 || ::_wcsicmp(names[0], L"Add") != 0)
        return DISP_E_UNKNOWNNAME;
    ids[0] = 1;
    return S_OK;
}

STDMETHODIMP MacroLog::Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO*,
                              UINT*) {
    if (member != 1)
        return DISP_E_MEMBERNOTFOUND;
    if (parameters->cArgs != 1)
        return DISP_E_BADPARAMCOUNT;
    Variant text{parameters->rgvarg[0]};
    entries.push_back(text.ToText());
    // The caller may pass null when it wants no value; otherwise it gets an empty one.
    if (result)
        ::VariantInit(result);
    return S_OK;
}

FormControlServer::FormControlServer(FormControlKind kind) {
    std::array<char, MAX_PATH> program{};
    ::GetModuleFileNameA(nullptr, program.data(), MAX_PATH);
    // The backslash stays: a last backslash at index 4 keeps 5 characters. With no backslash, npos
    // + 1 is 0 and the folder is empty.
    const std::string folder{program.data(), std::string_view{program.data()}.rfind('\\') + 1};
    // It stays loaded: the document's history may keep a control after the test.
    m_library = ::LoadLibraryA((folder + kStandInControlsFileName).c_str());
    EXPECT_TRUE(m_library);
    using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    const auto get = m_library ? reinterpret_cast<GetClassObject>(
                                     reinterpret_cast<void*>(::GetProcAddress(m_library, "DllGetClassObject")))
                               : nullptr;
    ComPtr<IUnknown> factory;
    const CLSID type = StandInControlClass(kind);
    // Registered for this process alone, so no registry entry is needed. The cookie stays 0 when
    // any step fails, and the destructor then revokes nothing.
    if (get && SUCCEEDED(get(type, IID_IClassFactory, factory.PutVoid())))
        ::CoRegisterClassObject(type, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie);
    EXPECT_NE(m_cookie, 0u);
}

FormControlServer::~FormControlServer() {
    if (m_cookie)
        ::CoRevokeClassObject(m_cookie);
}

MacroPorts::MacroPorts() {
    static_cast<void>(GetGrovApp());
    CMacroHost::SetErrorReporter([this](const CMacroProject& project, const ScriptError& error) {
        reported.push_back(project.GetName() + ": " + error.Describe());
    });
}

MacroPorts::~MacroPorts() {
    // The reporter is static and holds this fixture's address, so it must be gone before the
    // reported list is.
    CMacroHost::SetErrorReporter({});
}

CMacroProject& MacroTest::Project(CGrovDoc& owner) {
    CMacroProject* project = host.GetDocumentProject(owner, true);
    EXPECT_TRUE(project);
    project->AddGlobalObject("Journal", ComPtr<IDispatch>{log.Get()});
    return *project;
}

CMacroProject& MacroTest::ShapeProject(CShape& shape) {
    CMacroProject* project = host.EnsureShapeProject(*shape.GetShapeClass(), document);
    EXPECT_TRUE(project);
    project->AddGlobalObject("Journal", ComPtr<IDispatch>{log.Get()});
    return *project;
}

void MacroTest::Write(CMacroProject& project, std::string_view module, std::string text) {
    project.EnsureModule(module);
    project.SetModuleText(module, std::move(text));
}

std::string MacroTest::Logged() const {
    std::string joined;
    // No blank goes before the first entry: "a" and "b" give "a b".
    for (const std::string& entry : log->entries)
        joined += (joined.empty() ? "" : " ") + entry;
    return joined;
}

COleObject& MacroTest::AddFormControl(std::string name, FormControlKind kind) {
    const auto object = MakeRef<COleObject>(&document);
    object->GetItem()->CreateNewItem(StandInControlClass(kind));
    object->SetRect({0, 0, 2000, 400});
    if (!name.empty())
        object->SetName(std::move(name));
    chart.AddObject(*object);
    // Fails when no server for the kind is registered at this moment.
    EXPECT_TRUE(object->GetItem()->IsControl());
    return *object;
}

void MacroTest::RunDeferredCalls() {
    if (CWinApp* application = CWinApp::Get())
        application->RunDeferredCalls();
}

}  // namespace ledgrove
