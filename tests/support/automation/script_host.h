// The product's script host as the tests drive automation objects through it, as a script would: objects as named
// items, errors with their place, procedures called by name, and events. A failure to start an engine fails the test.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "automation/scripting/script_site.h"

namespace ledgrove::test {

using ledgrove::ScriptError;
using ledgrove::ScriptLanguage;

class ScriptHost : NonCopyable {
public:
    /// Starts the engine and connects it.
    explicit ScriptHost(ScriptLanguage language);
    ~ScriptHost();

    /// The object is known to scripts by that name; with `global`, its members are names of their own as well.
    void AddObject(const std::string& name, IDispatch* object, bool global = false);

    /// Runs the text's statements at once; its procedures stay for later calls. False when it failed (`Error`).
    bool Run(std::string_view text);
    /// The value of an expression; nothing when it failed.
    std::optional<Variant> Evaluate(std::string_view expression);
    /// The value of an expression as text; a failure fails the test with the engine's error and gives "".
    std::string EvaluateText(std::string_view expression);
    /// The value of an expression as text, or "failed: " and the engine's error, for a test to compare.
    std::string ValueOrError(std::string_view expression);
    /// Calls a procedure of the scripts run so far; see CScriptSite::CallProcedure. Nothing when the call failed.
    std::optional<Variant> Call(std::string_view procedure, std::span<Variant> arguments = {});
    template <class... Values>
    std::optional<Variant> CallWith(std::string_view procedure, Values&&... values) {
        std::vector<Variant> arguments{Variant{std::forward<Values>(values)}...};
        return Call(procedure, arguments);
    }

    /// Delivers the events of the named object (see AddObject) to the procedures `name_Event` of the scripts.
    void BindEvents(const std::string& name);

    /// The last failure reported by the engine or by a call; cleared by each Run, Evaluate and Call.
    const std::optional<ScriptError>& Error() const { return m_site->GetError(); }
    /// The error as one line for a test's message: "code: description (line L, column C): source line".
    std::string DescribeError() const;

    /// The namespace of the scripts' global procedures.
    ComPtr<IDispatch> GetScriptDispatch() const { return m_site->GetScriptDispatch(); }
    CScriptSite& GetSite() const { return *m_site; }

private:
    Ref<CScriptSite> m_site;
};

}  // namespace ledgrove::test
