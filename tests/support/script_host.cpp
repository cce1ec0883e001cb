// The script host of the tests: one engine, its site, and the texts that it ran.
#include "support/script_host.h"

#include <gtest/gtest.h>

#include "platform/base/com/com_object.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/strings.h"
#include "support/script_events.h"

namespace ledgrove::test {
namespace {

// Runs VBScript or JScript in a script engine for a test and keeps the error of the last run. A
// test adds objects by name, then runs text, evaluates expressions or calls procedures; the engine
// comes back through the site to fetch the objects and to report errors while such a call is still
// running, and the host prefers that report to the call's own result. Each text stays in a list
// whose index the engine returns as the error's context, which lets the failing line be quoted.
// Without an engine the host stays usable, but each run fails.
const wchar_t* ProgIdOf(ScriptLanguage language) {
    return language == ScriptLanguage::VBScript ? L"VBScript" : L"JScript";
}

/// The text's line, counted from 0; empty past its end.
std::string LineOf(std::string_view text, std::uint32_t line) {
    for (; line > 0; --line) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return {};
        text.remove_prefix(end + 1);
    }
    text = text.substr(0, text.find('\n'));
    if (text.ends_with('\r'))
        text.remove_suffix(1);
    return std::string{text};
}

/// An EXCEPINFO whose texts go with it.
struct OwnedException : EXCEPINFO {
    OwnedException() : EXCEPINFO{} {}
    ~OwnedException() {
        ::SysFreeString(bstrSource);
        ::SysFreeString(bstrDescription);
        ::SysFreeString(bstrHelpFile);
    }
    OwnedException(const OwnedException&) = delete;
    OwnedException& operator=(const OwnedException&) = delete;

    /// `failed` is the call's own result, for an exception that carries no code.
    ScriptError ToError(HRESULT failed) const {
        // An EXCEPINFO carries its code in scode or in wCode: with scode 0 and wCode 1004 the code
        // is 1004, and with both 0 it is the call's result.
        return {.code = scode   ? scode
                        : wCode ? static_cast<HRESULT>(wCode)
                                : failed,
                .description = BstrToAnsi(bstrDescription),
                .source = BstrToAnsi(bstrSource)};
    }
};

}  // namespace

/// The engine's view of the host: the named objects and where errors go.
class ScriptHost::Site : public ComObject<IActiveScriptSite> {
public:
    explicit Site(ScriptHost& host) : m_host(&host) {}
    void Detach() { m_host = nullptr; }

    STDMETHODIMP GetLCID(LCID* locale) override {
        if (!locale)
            return E_POINTER;
        *locale = LOCALE_USER_DEFAULT;
        return S_OK;
    }

    STDMETHODIMP GetItemInfo(LPCOLESTR name, DWORD wanted, IUnknown** object, ITypeInfo** info) override {
        if (object)
            *object = nullptr;
        if (info)
            *info = nullptr;
        if (!m_host || !name)
            return TYPE_E_ELEMENTNOTFOUND;
        const std::string wantedName = ToAnsi(name);
        // The engine passes the name as AddNamedItem gave it, so an exact comparison is enough. Of
        // two objects with one name, the first is found.
        for (const auto& [itemName, item] : m_host->m_objects) {
            if (itemName != wantedName)
                continue;
            if ((wanted & SCRIPTINFO_IUNKNOWN) && object)
                item.CopyTo(reinterpret_cast<IDispatch**>(object));
            if ((wanted & SCRIPTINFO_ITYPEINFO) && info && FAILED(item->GetTypeInfo(0, LOCALE_USER_DEFAULT, info)))
                *info = nullptr;
            return S_OK;
        }
        return TYPE_E_ELEMENTNOTFOUND;
    }

    STDMETHODIMP GetDocVersionString(BSTR* version) override {
        if (version)
            *version = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
    STDMETHODIMP OnStateChange(SCRIPTSTATE) override { return S_OK; }
    STDMETHODIMP OnScriptError(IActiveScriptError* error) override {
        // The engine calls this before ParseScriptText or Invoke returns, so m_error is set when
        // Parse or Call looks at it.
        if (m_host && error)
            m_host->Report(*error);
        return S_OK;
    }
    STDMETHODIMP OnEnterScript() override { return S_OK; }
    STDMETHODIMP OnLeaveScript() override { return S_OK; }

private:
    // The engine counts references to its site and may keep it longer than the host lives, so the
    // link back is a plain pointer that Detach clears; the methods that use it test it first.
    ScriptHost* m_host;
};

ScriptHost::ScriptHost(ScriptLanguage language) {
    CLSID engineClass{};
    if (FAILED(::CLSIDFromProgID(ProgIdOf(language), &engineClass))) {
        ADD_FAILURE() << "no script engine " << ToAnsi(ProgIdOf(language));
        return;
    }
    m_engine = CreateInstance<IActiveScript>(engineClass);
    m_parser = m_engine.As<IActiveScriptParse>();
    if (!m_parser) {
        ADD_FAILURE() << "the script engine " << ToAnsi(ProgIdOf(language)) << " cannot be made";
        // A null engine is the mark of a host that cannot run, which the other methods test.
        m_engine.Reset();
        return;
    }
    m_site = MakeRef<Site>(*this);
    EXPECT_EQ(m_engine->SetScriptSite(m_site.Get()), S_OK);
    EXPECT_EQ(m_parser->InitNew(), S_OK);
    EXPECT_EQ(m_engine->SetScriptState(SCRIPTSTATE_CONNECTED), S_OK);
}

ScriptHost::~ScriptHost() {
    // Bindings go first, as they hold the script's procedures and could still call them. Close
    // comes before Detach, so that the site can answer the engine until it is closed.
    m_bindings.clear();
    if (m_engine)
        m_engine->Close();
    if (m_site)
        m_site->Detach();
}

void ScriptHost::AddObject(const std::string& name, IDispatch* object, bool global) {
    // Listed before the engine hears of it, since the engine may ask GetItemInfo for the object at
    // once.
    m_objects.emplace_back(name, ComPtr<IDispatch>{object});
    if (!m_engine)
        return;
    const DWORD flags = SCRIPTITEM_ISVISIBLE | (global ? SCRIPTITEM_GLOBALMEMBERS : 0);
    EXPECT_EQ(m_engine->AddNamedItem(ToWide(name).c_str(), flags), S_OK) << name;
}

bool ScriptHost::Parse(std::string_view text, DWORD flags, VARIANT* result) {
    m_error.reset();
    if (!m_parser)
        return false;
    // The first text gets 0, the second 1. Texts are not removed, as an error in a procedure
    // called later refers to the text that defined it.
    const DWORD context = static_cast<DWORD>(m_texts.size());
    m_texts.emplace_back(text);
    OwnedException exception;
    const HRESULT parsed = m_parser->ParseScriptText(ToWide(text).c_str(), nullptr, nullptr, nullptr, context, 0, flags,
                                                     result, &exception);
    if (SUCCEEDED(parsed))
        return true;
    // The engine's report through the site, when it made one, tells more.
    if (!m_error)
        m_error = exception.ToError(parsed);
    return false;
}

bool ScriptHost::Run(std::string_view text) {
    return Parse(text, SCRIPTTEXT_ISVISIBLE, nullptr);
}

std::optional<Variant> ScriptHost::Evaluate(std::string_view expression) {
    Variant result;
    if (!Parse(expression, SCRIPTTEXT_ISEXPRESSION, result.Put()))
        return std::nullopt;
    return result;
}

std::optional<Variant> ScriptHost::Call(std::string_view procedure, std::span<Variant> arguments) {
    m_error.reset();
    const ComPtr<IDispatch> procedures = GetScriptDispatch();
    if (!procedures) {
        m_error = ScriptError{.code = E_UNEXPECTED, .description = "the engine has no namespace"};
        return std::nullopt;
    }
    std::wstring name = ToWide(procedure);
    LPOLESTR names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    if (const HRESULT found = procedures->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id); FAILED(found)) {
        m_error = ScriptError{.code = found, .description = "no procedure " + std::string{procedure}};
        return std::nullopt;
    }
    // IDispatch takes the arguments last first.
    std::vector<VARIANT> passed(arguments.size());
    // Of three arguments, the first goes to slot 2 and the last to slot 0. Each is passed by
    // reference, so what a procedure assigns to a by-reference parameter reaches the caller's
    // span.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        VARIANT& slot = passed[arguments.size() - 1 - i];
        slot.vt = VT_VARIANT | VT_BYREF;
        slot.pvarVal = &arguments[i];
    }
    DISPPARAMS call{passed.data(), nullptr, static_cast<UINT>(passed.size()), 0};
    Variant result;
    OwnedException exception;
    const HRESULT called = procedures->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &call, result.Put(),
                                              &exception, nullptr);
    if (SUCCEEDED(called))
        return result;
    if (!m_error)
        m_error = exception.ToError(called);
    return std::nullopt;
}

void ScriptHost::BindEvents(const std::string& name) {
    // The name also serves as the prefix of the procedures: an event Click of Grid calls
    // Grid_Click. The script should be run before the first event arrives, because the binding
    // remembers a failed lookup.
    const auto item = std::ranges::find(m_objects, name, &std::pair<std::string, ComPtr<IDispatch>>::first);
    ASSERT_NE(item, m_objects.end()) << "no object " << name;
    const ComPtr<IDispatch> procedures = GetScriptDispatch();
    ASSERT_TRUE(procedures);
    try {
        m_bindings.push_back(std::make_unique<ScriptEventBinding>(*item->second, *procedures, name));
    } catch (const COleException& failure) {
        ADD_FAILURE() << "the events of " << name << " cannot be bound: 0x" << std::hex << failure.GetResult();
    }
}

ComPtr<IDispatch> ScriptHost::GetScriptDispatch() const {
    ComPtr<IDispatch> procedures;
    if (m_engine)
        m_engine->GetScriptDispatch(nullptr, procedures.Put());
    return procedures;
}

void ScriptHost::Report(IActiveScriptError& error) {
    OwnedException exception;
    error.GetExceptionInfo(&exception);
    // The engine may leave the details to be filled in later.
    if (exception.pfnDeferredFillIn)
        exception.pfnDeferredFillIn(&exception);
    DWORD context = 0;
    ULONG line = 0;
    LONG column = 0;
    error.GetSourcePosition(&context, &line, &column);
    ScriptError reported = exception.ToError(E_FAIL);
    reported.line = line;
    reported.column = column;
    // A context that belongs to no kept text leaves the quoted line empty.
    if (context < m_texts.size())
        reported.sourceLine = LineOf(m_texts[context], line);
    m_error = std::move(reported);
}

std::string ScriptHost::DescribeError() const {
    if (!m_error)
        return "no error";
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(m_error->code));
    return std::string{code} + ": " + m_error->description + " (line " + std::to_string(m_error->line) + ", column " +
           std::to_string(m_error->column) + "): " + m_error->sourceLine;
}

}  // namespace ledgrove::test
