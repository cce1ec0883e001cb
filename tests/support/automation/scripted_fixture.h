// Runs a fixture's objects through the system's script engines, so that the same tests are written once for each
// engine: the fixture names the objects for the scripts.
#pragma once

#include <string>
#include <string_view>

#include "support/automation/script_host.h"

namespace ledgrove::test {

/// `Fixture::AddScriptObjects(ScriptHost&)` names the objects that the scripts see; it runs once the fixture is made:
/// `using VBScriptThings = InVBScript<Things>;`.
template <class Fixture>
class ScriptedFixture : public Fixture {
protected:
    explicit ScriptedFixture(ScriptLanguage language) : m_host(language) { Fixture::AddScriptObjects(m_host); }

    /// The expression's value as text; empty, and a failure, when the script failed.
    std::string Evaluate(std::string_view expression) { return m_host.EvaluateText(expression); }

    ScriptHost m_host;
};

template <class Fixture>
class InVBScript : public ScriptedFixture<Fixture> {
protected:
    InVBScript() : ScriptedFixture<Fixture>(ScriptLanguage::VBScript) {}
};

template <class Fixture>
class InJScript : public ScriptedFixture<Fixture> {
protected:
    InJScript() : ScriptedFixture<Fixture>(ScriptLanguage::JScript) {}
};

}  // namespace ledgrove::test
