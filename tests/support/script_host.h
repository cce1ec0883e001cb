// A small host of the system's VBScript and JScript engines, through which tests drive automation objects as a
// script would: objects as named items, errors with their place, procedures called by name, and events.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <activscp.h>

#include "platform/base/com/com_ptr.h"
#include "platform/base/com/variant.h"

namespace ledgrove::test {

class ScriptEventBinding;

enum class ScriptLanguage { VBScript, JScript };

/// What the engine reported of the last failure. The place is counted from 0, in the text that failed.
struct ScriptError {
    HRESULT code = S_OK;
    std::string description;
    std::string source;
    std::uint32_t line = 0;
    std::int32_t column = 0;
    /// The line of the text, from the host's own copy (syntax errors come with none).
    std::string sourceLine;
};

class ScriptHost : NonCopyable {
public:
    /// Starts the engine and connects it; fails the test when the engine cannot be made.
    explicit ScriptHost(ScriptLanguage language);
    ~ScriptHost();

    /// The object is known to scripts by that name; with `global`, its members are names of their own as well.
    void AddObject(const std::string& name, IDispatch* object, bool global = false);

    /// Runs the text's statements at once; its procedures stay for later calls. False when it failed (`Error`).
    bool Run(std::string_view text);
    /// The value of an expression; nothing when it failed.
    std::optional<Variant> Evaluate(std::string_view expression);
    /// Calls a procedure of the scripts run so far. Each argument is passed as VT_VARIANT|VT_BYREF to the caller's
    /// value, so that a VBScript ByRef parameter writes back into it. Nothing when the call failed.
    std::optional<Variant> Call(std::string_view procedure, std::span<Variant> arguments = {});
    template <class... Values>
    std::optional<Variant> CallWith(std::string_view procedure, Values&&... values) {
        std::vector<Variant> arguments{Variant{std::forward<Values>(values)}...};
        return Call(procedure, arguments);
    }

    /// Delivers the events of the named object (see AddObject) to the procedures `name_Event` of the scripts, as the
    /// engines do not bind them themselves. The object tells its event interface through IProvideClassInfo2 and its
    /// event names through its class's type information.
    void BindEvents(const std::string& name);

    /// The last failure reported by the engine or by a call; cleared by each Run, Evaluate and Call.
    const std::optional<ScriptError>& Error() const { return m_error; }
    /// The error as one line for a test's message: "code: description (line L, column C): source line".
    std::string DescribeError() const;

    /// The namespace of the scripts' global procedures.
    ComPtr<IDispatch> GetScriptDispatch() const;

private:
    class Site;

    bool Parse(std::string_view text, DWORD flags, VARIANT* result);
    void Report(IActiveScriptError& error);

    ComPtr<IActiveScript> m_engine;
    ComPtr<IActiveScriptParse> m_parser;
    Ref<Site> m_site;
    std::vector<std::pair<std::string, ComPtr<IDispatch>>> m_objects;
    /// Every text handed to the engine, by its source context.
    std::vector<std::string> m_texts;
    std::optional<ScriptError> m_error;
    std::vector<std::unique_ptr<ScriptEventBinding>> m_bindings;
};

}  // namespace ledgrove::test
