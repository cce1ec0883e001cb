// The host of the system's script engines: one engine, the objects that it knows by name, the texts that it was given
// and the last error that it reported.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <activscp.h>

#include "platform/base/com/com_object.h"
#include "platform/base/com/variant.h"

namespace ledgrove {

class ScriptEventBinding;

enum class ScriptLanguage { VBScript, JScript };

/// The class id of the engine for a language.
[[nodiscard]] CLSID GetScriptEngineClass(ScriptLanguage language);
/// The engine of a language's name ("VBScript", "JScript" or "JavaScript", in any case); nothing for another name.
[[nodiscard]] std::optional<CLSID> FindScriptEngineClass(std::string_view language);
/// Whether the class is one of the script engines that the host makes. A stored class id names no other class.
[[nodiscard]] bool IsScriptEngineClass(const CLSID& engine);
/// The language of an engine's class, for a person: "VBScript" or "JavaScript"; empty for another class.
[[nodiscard]] std::string DescribeScriptEngine(const CLSID& engine);

/// What the engine reported of a failure. The place is counted from 1, in the text that failed.
struct ScriptError {
    HRESULT code = S_OK;
    std::string description;
    std::string source;
    std::string helpFile;
    DWORD helpContext = 0;
    /// The text's number among those given to the engine.
    DWORD context = 0;
    std::uint32_t line = 0;
    std::int32_t column = 0;
    /// The line of the text, from the host's own copy (the engines give syntax errors none).
    std::string sourceLine;
    /// The module of a macro project that the text is, when it is one.
    std::string module;

    /// One line: "code: description (line L, column C): source line".
    [[nodiscard]] std::string Describe() const;
};

/// The engine's view of its host. The engine is made on first use and replaced by each ParseScript of a connected one.
/// Calls come on the thread that made the site.
class CScriptSite final : public ComObject<IActiveScriptSite, IActiveScriptSiteWindow> {
public:
    /// The named items of an event script: visible to the script, whose procedures handle their events.
    static constexpr DWORD kSourceItem = SCRIPTITEM_ISVISIBLE | SCRIPTITEM_ISSOURCE;

    explicit CScriptSite(const CLSID& engine);

    [[nodiscard]] const CLSID& GetEngineClass() const { return m_engineClass; }
    /// Null until an engine is made.
    [[nodiscard]] IActiveScript* GetEngine() const { return m_engine.Get(); }

    /// Closes the engine that there is and makes a new one, initialised. Throws COleException when it cannot be made.
    void CreateEngine();
    /// Releases the engine and every named item.
    void CloseEngine();

    /// Makes the engine ready (afresh unless it is still initialised), gives it the object as a source item under the
    /// name, and parses the text as that item's code. False when the text did not parse (the error is recorded).
    bool ParseScript(std::string_view name, IUnknown* object, std::string_view text, std::string_view delimiter = {});
    /// One more named item, which must answer IDispatch. False without an engine or when the engine refused it.
    bool AddNamedItem(std::string_view name, IUnknown* object, DWORD flags = kSourceItem);
    /// Connects the parsed scripts, and the source items' events to their procedures. False when it failed.
    bool Run();

    /// Parses a text as global code: statements run at once when the engine is connected, procedures stay. With
    /// SCRIPTTEXT_ISEXPRESSION and a result, the text is an expression whose value it gives. False when it failed.
    bool ParseText(std::string_view text, DWORD flags, VARIANT* result = nullptr, std::string_view itemName = {},
                   std::string_view delimiter = {});
    /// The number that the next text given to the engine has, by which an error tells the text it lies in.
    [[nodiscard]] DWORD GetNextTextNumber() const { return static_cast<DWORD>(m_texts.size()); }
    /// Calls a procedure of the item's code (or the global code for an empty name). Each argument is passed as
    /// VT_VARIANT|VT_BYREF to the caller's value, so that a VBScript ByRef parameter writes back into it. Nothing when
    /// the call failed (the error is recorded).
    std::optional<Variant> CallProcedure(std::string_view itemName, std::string_view procedure,
                                         std::span<Variant> arguments = {});
    /// Whether the item's code (or the global code) has a procedure of that name.
    [[nodiscard]] bool HasProcedure(std::string_view itemName, std::string_view procedure) const;
    /// The namespace of the item's code, or of the global code for an empty name.
    [[nodiscard]] ComPtr<IDispatch> GetScriptDispatch(std::string_view itemName = {}) const;

    /// Delivers the events of a named item to the procedures `name_Event` of its code, and to the handlers that a
    /// JScript `function name::Event` bound. Run does it for every source item. Throws COleException when the item
    /// tells no events or refuses the connection.
    void BindEvents(std::string_view name);

    /// A handler of a source item's event that failed, or ran past its time, since it was last taken.
    struct HandlerFailure {
        std::string event;
        HRESULT result = S_OK;
        bool timedOut = false;
    };
    std::optional<HandlerFailure> TakeHandlerFailure() { return std::exchange(m_handlerFailure, std::nullopt); }

    /// Whether the engine is running script code now (an engine may not be closed then).
    [[nodiscard]] bool IsRunning() const { return m_running > 0; }

    /// The last error, kept until it is taken or cleared or another error replaces it.
    [[nodiscard]] const std::optional<ScriptError>& GetError() const { return m_error; }
    std::optional<ScriptError> TakeError() { return std::exchange(m_error, std::nullopt); }
    void ClearError() { m_error.reset(); }
    /// A failure that the engine did not report through the site.
    void RecordError(ScriptError error) { m_error = std::move(error); }

    // IActiveScriptSite
    STDMETHODIMP GetLCID(LCID* locale) override;
    STDMETHODIMP GetItemInfo(LPCOLESTR name, DWORD wanted, IUnknown** object, ITypeInfo** info) override;
    STDMETHODIMP GetDocVersionString(BSTR* version) override;
    STDMETHODIMP OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
    STDMETHODIMP OnStateChange(SCRIPTSTATE) override { return S_OK; }
    STDMETHODIMP OnScriptError(IActiveScriptError* error) override;
    STDMETHODIMP OnEnterScript() override;
    STDMETHODIMP OnLeaveScript() override;
    // IActiveScriptSiteWindow
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP EnableModeless(BOOL enable) override;

private:
    class NamedItem;
    class KeepUnreportedError;
    struct Item {
        ComPtr<IUnknown> object;
        Ref<NamedItem> proxy;
        DWORD flags = 0;
        ComPtr<ITypeInfo> typeInfo;
    };

    /// An engine closed while it ran, with what it used, waiting to be closed once it is back.
    struct Retired {
        ComPtr<IActiveScript> engine;
        std::vector<std::unique_ptr<ScriptEventBinding>> bindings;
        std::map<std::string, Item, std::less<>> items;
    };

    ~CScriptSite() override;
    const Item* FindItem(std::string_view name) const;
    /// The error of the first JScript handler (`function item::Event`) whose item is none of the site's; nothing when
    /// every handler has its item.
    std::optional<ScriptError> FindUnboundHandler(std::string_view text) const;
    void OnHandlerFailed(std::string_view event, HRESULT result, bool timedOut);
    void CloseRetired();
    /// Records the time-out of a call that the host made.
    void RecordTimeOut(std::string_view what);

    CLSID m_engineClass;
    ComPtr<IActiveScript> m_engine;
    ComPtr<IActiveScriptParse> m_parser;
    std::map<std::string, Item, std::less<>> m_items;
    /// Every text handed to the engine, by its source context.
    std::vector<std::string> m_texts;
    std::optional<ScriptError> m_error;
    std::vector<std::unique_ptr<ScriptEventBinding>> m_bindings;
    std::optional<HandlerFailure> m_handlerFailure;
    int m_running = 0;
    std::vector<Retired> m_retired;
};

}  // namespace ledgrove
