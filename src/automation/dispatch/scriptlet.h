// Scriptlets: a small VBScript or JScript text that a script or an outside program loads and then calls with up to
// ten values, getting one value back. The script handles the event Invoke of the object it knows as Scriptlet1.
#pragma once

#include <optional>
#include <string>

#include "automation/dispatch/event_source.h"
#include "platform/base/com/variant.h"

namespace ledgrove {

class CScriptSite;

/// What the script sees as Scriptlet1: the program, the active chart and its selected object, and the event through
/// which the scriptlet calls it.
class CAutoScriptletInvoke : public CEventSource {
public:
    /// The name under which the script knows it.
    static constexpr const char* kItemName = "Scriptlet1";

    CAutoScriptletInvoke();
    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    ComPtr<IDispatch> GetApplication() const;
    ComPtr<IDispatch> GetActiveChart() const;
    /// The one selected object of the active chart; else a wrapper of that chart (or of none) bound to no object.
    ComPtr<IDispatch> GetSelectedObject() const;
};

class CAutoScriptlet : public CEventSource {
public:
    CAutoScriptlet();
    ~CAutoScriptlet() override;
    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    /// Empty before a script is set.
    std::string GetScriptText() const;
    /// The program id of the script's language; empty before a script is set.
    std::string GetScriptLanguage() const;
    /// Loads the script in its language: a program id, 0 VBScript (also when missing), 1 JavaScript. FALSE, with
    /// nothing changed, for another number or a language that is not registered; a script that the engine cannot
    /// load is a dispatch exception with the engine's error.
    bool SetScriptText(const std::string& script, const VARIANT& language);
    /// The whole file as the script; a file that cannot be read is a dispatch exception.
    bool ReadScriptFromFile(const std::string& path, const VARIANT& language);
    /// Scriptlets are kept in no registry: always FALSE.
    bool ReadScriptFromRegistry(const std::string&) const { return false; }
    /// Fires Invoke with a result holder and the ten values, and answers what the script put in the holder; empty
    /// without a script, or when the script does not handle the event.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    Variant Invoke(const VARIANT& a1, const VARIANT& a2, const VARIANT& a3, const VARIANT& a4, const VARIANT& a5,
                   const VARIANT& a6, const VARIANT& a7, const VARIANT& a8, const VARIANT& a9, const VARIANT& a10);
#pragma GCC diagnostic pop

protected:
    void OnFinalRelease() override;

private:
    void CloseScript();

    Ref<CAutoScriptletInvoke> m_invoke;
    Ref<CScriptSite> m_site;
    std::optional<CLSID> m_language;
    std::string m_text;
};

/// A new scriptlet without a script, with a reference for the caller.
ComPtr<IDispatch> MakeScriptlet();

}  // namespace ledgrove
