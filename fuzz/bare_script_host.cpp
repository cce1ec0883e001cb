// The bare host: a site that answers no name, and calls of the script's procedures through its namespace.
#include "fuzz/bare_script_host.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/base/com/com_object.h"
#include "platform/base/com/variant.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/strings.h"

namespace ledgrove::fuzz {
namespace {

/// More parameters than the handler of any event has.
constexpr unsigned kMostArguments = 8;

class BareSite final : public ComObject<IActiveScriptSite> {
public:
    STDMETHODIMP GetLCID(LCID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetItemInfo(LPCOLESTR, DWORD, IUnknown** object, ITypeInfo** info) override {
        if (object)
            *object = nullptr;
        if (info)
            *info = nullptr;
        return TYPE_E_ELEMENTNOTFOUND;
    }
    STDMETHODIMP GetDocVersionString(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
    STDMETHODIMP OnStateChange(SCRIPTSTATE) override { return S_OK; }
    STDMETHODIMP OnScriptError(IActiveScriptError*) override { return S_OK; }
    STDMETHODIMP OnEnterScript() override { return S_OK; }
    STDMETHODIMP OnLeaveScript() override { return S_OK; }
};

/// The runs of letters, digits and underscores of a line.
std::vector<std::string> WordsOf(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : line) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(std::exchange(word, {}));
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

/// The names of the procedures that the text declares at the starts of its lines: "Sub NAME", "Private Function
/// NAME" and the like in VBScript, "function NAME" in JScript.
std::vector<std::string> DeclaredProcedures(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        const std::vector<std::string> words = WordsOf(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        const auto isWord = [&](std::size_t at, std::initializer_list<std::string_view> choices) {
            return at < words.size() && std::ranges::find(choices, ToLower(words[at])) != choices.end();
        };
        std::size_t at = 0;
        while (isWord(at, {"public", "private", "default"}))
            ++at;
        if (isWord(at, {"sub", "function"}) && at + 1 < words.size())
            names.push_back(words[at + 1]);
    }
    return names;
}

/// Calls the procedure with each count of empty arguments: only the count of its parameters runs its body.
void CallWithEveryCount(IDispatch& script, const std::string& name) {
    std::wstring wide = ToWide(name);
    LPOLESTR names[]{wide.data()};
    DISPID id = DISPID_UNKNOWN;
    if (FAILED(script.GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
        return;
    std::array<Variant, kMostArguments> arguments{};
    for (unsigned count = 0; count <= kMostArguments; ++count) {
        DISPPARAMS parameters{count == 0 ? nullptr : arguments.data(), nullptr, count, 0};
        Variant result;
        EXCEPINFO exception{};
        script.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, result.Put(), &exception,
                      nullptr);
        ::SysFreeString(exception.bstrSource);
        ::SysFreeString(exception.bstrDescription);
        ::SysFreeString(exception.bstrHelpFile);
    }
}

}  // namespace

void RunInBareHost(std::string_view text, ScriptLanguage language) {
    ComPtr<IActiveScript> engine;
    ThrowIfFailed(::CoCreateInstance(GetScriptEngineClass(language), nullptr, CLSCTX_INPROC_SERVER,
                                     __uuidof(IActiveScript), reinterpret_cast<void**>(engine.Put())));
    ComPtr<IActiveScriptParse> parser;
    ThrowIfFailed(engine->QueryInterface(__uuidof(IActiveScriptParse), reinterpret_cast<void**>(parser.Put())));
    const Ref<BareSite> site = MakeRef<BareSite>();
    ThrowIfFailed(engine->SetScriptSite(site.Get()));
    ThrowIfFailed(parser->InitNew());
    const std::wstring code = ToWide(text);
    EXCEPINFO exception{};
    if (SUCCEEDED(parser->ParseScriptText(code.c_str(), nullptr, nullptr, nullptr, 0, 0, SCRIPTTEXT_ISVISIBLE, nullptr,
                                          &exception))) {
        engine->SetScriptState(SCRIPTSTATE_CONNECTED);
        ComPtr<IDispatch> script;
        if (SUCCEEDED(engine->GetScriptDispatch(nullptr, script.Put())) && script) {
            for (const std::string& name : DeclaredProcedures(text))
                CallWithEveryCount(*script, name);
        }
    }
    ::SysFreeString(exception.bstrSource);
    ::SysFreeString(exception.bstrDescription);
    ::SysFreeString(exception.bstrHelpFile);
    engine->Close();
}

}  // namespace ledgrove::fuzz
