// The tests' use of the product's script host.
#include "support/automation/script_host.h"

#include <gtest/gtest.h>

#include "platform/base/exceptions.h"

namespace ledgrove::test {

ScriptHost::ScriptHost(ScriptLanguage language) : m_site(MakeRef<CScriptSite>(GetScriptEngineClass(language))) {
    try {
        m_site->CreateEngine();
    } catch (const COleException& failure) {
        ADD_FAILURE() << "the script engine " << DescribeScriptEngine(GetScriptEngineClass(language))
                      << " cannot be made: 0x" << std::hex << failure.GetResult();
        // The failure is recorded without throwing, so the host is still constructed and its
        // destructor runs later, but the site is never started.
        return;
    }
    EXPECT_TRUE(m_site->Run());
}

ScriptHost::~ScriptHost() {
    // Closes the engine with the host instead of leaving that to the last reference to the site;
    // this also runs when the engine could not be made.
    m_site->CloseEngine();
}

void ScriptHost::AddObject(const std::string& name, IDispatch* object, bool global) {
    EXPECT_TRUE(m_site->AddNamedItem(name, object, SCRIPTITEM_ISVISIBLE | (global ? SCRIPTITEM_GLOBALMEMBERS : 0)))
        << name;
}

// Each call is reported at once: its error, if any, is the one to read, not one that an earlier call left.
bool ScriptHost::Run(std::string_view text) {
    m_site->ClearError();
    return m_site->ParseText(text, SCRIPTTEXT_ISVISIBLE);
}

std::optional<Variant> ScriptHost::Evaluate(std::string_view expression) {
    m_site->ClearError();
    Variant result;
    // The flag makes the engine compute a value instead of running statements: in VBScript `a = 1`
    // compares here, but assigns in Run.
    if (!m_site->ParseText(expression, SCRIPTTEXT_ISEXPRESSION, result.Put()))
        return std::nullopt;
    return result;
}

std::string ScriptHost::EvaluateText(std::string_view expression) {
    const std::optional<Variant> value = Evaluate(expression);
    EXPECT_TRUE(value) << DescribeError();
    // The test goes on after a failure, and the result then looks the same as that of an
    // expression whose value is empty text.
    return value ? value->ToText() : std::string{};
}

std::string ScriptHost::ValueOrError(std::string_view expression) {
    const std::optional<Variant> value = Evaluate(expression);
    return value ? value->ToText() : "failed: " + DescribeError();
}

std::optional<Variant> ScriptHost::Call(std::string_view procedure, std::span<Variant> arguments) {
    m_site->ClearError();
    return m_site->CallProcedure({}, procedure, arguments);
}

void ScriptHost::BindEvents(const std::string& name) {
    try {
        m_site->BindEvents(name);
    } catch (const COleException& failure) {
        // Turns the exception into a recorded failure, so the test continues with no events
        // delivered.
        ADD_FAILURE() << "the events of " << name << " cannot be bound: 0x" << std::hex << failure.GetResult();
    }
}

std::string ScriptHost::DescribeError() const {
    // Works without a recorded error too: ValueOrError then gives "failed: no error".
    return Error() ? Error()->Describe() : "no error";
}

}  // namespace ledgrove::test
