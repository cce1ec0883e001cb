// The fixture of the macro host's tests.
#include "macro_fixture.h"

#include "core/app/grov_app.h"
#include "platform/base/com/variant.h"
#include "platform/framework/application.h"

namespace ledgrove {

STDMETHODIMP MacroLog::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}

STDMETHODIMP MacroLog::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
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
    if (result)
        ::VariantInit(result);
    return S_OK;
}

MacroPorts::MacroPorts() {
    static_cast<void>(GetGrovApp());
    pass.SetMacroReceiver(&macroPass);
    SetMacroHoldingsCounter(
        [this](const CGrovDoc& document, ScriptHoldings& holdings) { host.CountHoldings(document, holdings); });
    CMacroHost::SetErrorReporter([this](const CMacroProject& project, const ScriptError& error) {
        reported.push_back(project.GetName() + ": " + error.Describe());
    });
}

MacroPorts::~MacroPorts() {
    CMacroHost::SetErrorReporter({});
    SetMacroHoldingsCounter({});
}

CMacroProject& MacroTest::Project(CGrovDoc& owner) {
    CMacroProject* project = host.GetDocumentProject(owner, true);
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
    for (const std::string& entry : log->entries)
        joined += (joined.empty() ? "" : " ") + entry;
    return joined;
}

void MacroTest::RunDeferredCalls() {
    if (CWinApp* application = CWinApp::Get())
        application->RunDeferredCalls();
}

}  // namespace ledgrove
