// Runs a fixture's objects through the system's script engines: the fixture names them for the scripts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support/automation/script_host.h"

namespace ledgrove::test {

/// `Fixture::AddScriptObjects(ScriptHost&)` names the objects that the scripts see.
template <class Fixture>
class ScriptedFixture : public Fixture {
protected:
    explicit ScriptedFixture(ScriptLanguage language) : m_host(language) { Fixture::AddScriptObjects(m_host); }

    /// The expression's value as text; empty, and a failure, when the script failed.
    std::string Evaluate(std::string_view expression) {
        const std::optional<Variant> value = m_host.Evaluate(expression);
        EXPECT_TRUE(value) << m_host.DescribeError();
        return value ? value->ToText() : std::string{};
    }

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
