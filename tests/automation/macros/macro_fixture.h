// A document with one chart, the library's event pass and the macro host installed, and a log that the projects'
// procedures write into.
#pragma once

#include <string>
#include <vector>

#include "automation/macros/installed_macro_host.h"
#include "automation/scripting/script_consent.h"
#include "core/ports/port.h"
#include "platform/base/com/com_object.h"
#include "platform/base/com/stand_in_controls.h"
#include "support/core/chart_test.h"

namespace ledgrove {

class COleObject;

/// Known to every project as "Journal": `Journal.Add "text"` keeps the text, in order.
class MacroLog final : public ComObject<IDispatch> {
public:
    std::vector<std::string> entries;

    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO*,
                        UINT*) override;
};

/// The ports, made before the document and gone after it.
struct MacroPorts : InstalledMacroHost {
    MacroPorts();
    ~MacroPorts();

    int asked = 0;
    bool allow = true;
    ScopedScriptConsentAsker asker{[this](CGrovDoc&, const ScriptHoldings&) {
        ++asked;
        return allow;
    }};
    std::vector<std::string> reported;
    Ref<MacroLog> log = MakeRef<MacroLog>();
};

/// A kind of the build's form controls, beside the test program, serving its class to this process while it lives.
class FormControlServer : NonCopyable {
public:
    explicit FormControlServer(FormControlKind kind = FormControlKind::CheckBox);
    ~FormControlServer();

private:
    HMODULE m_library = nullptr;
    DWORD m_cookie = 0;
};

class MacroTest : public MacroPorts, public ChartTest {
protected:
    /// The document's project, made now when it has none, with the log known to it.
    CMacroProject& Project(CGrovDoc& owner);
    CMacroProject& Project() { return Project(document); }
    /// The project of the shape's class in the document, made now when it has none, with the log known to it.
    CMacroProject& ShapeProject(CShape& shape);
    /// Gives the module its text; the module is made when it does not exist.
    void Write(CMacroProject& project, std::string_view module, std::string text);
    /// The log's entries joined by blanks.
    std::string Logged() const;
    /// Runs what the operations posted for later: the reports of failures.
    static void RunDeferredCalls();
    /// A form control of the kind in the chart, under the name (kept as it is when empty), served by
    /// `FormControlServer`.
    COleObject& AddFormControl(std::string name, FormControlKind kind = FormControlKind::CheckBox);
};

}  // namespace ledgrove
