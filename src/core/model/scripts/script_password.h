// The password that guards the reading and editing of a script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ledgrove {

class CArchive;

class ScriptPassword {
public:
    /// No password.
    ScriptPassword() = default;
    /// Keeps only a salted digest of the text. An empty text is no password.
    [[nodiscard]] static ScriptPassword FromText(std::string_view text);

    [[nodiscard]] bool IsEmpty() const { return m_stored.empty(); }
    /// Nothing matches a damaged password, so its script stays protected.
    [[nodiscard]] bool Matches(std::string_view text) const;
    /// The stored values are the same, as those of a password and its copy are.
    bool operator==(const ScriptPassword& other) const { return m_stored == other.m_stored; }

    /// A password read in the older form turns into a digest here, and stays so.
    void Write(CArchive& ar) const;
    [[nodiscard]] static ScriptPassword Read(CArchive& ar);
    /// A password of an unknown form is kept and written back, and nothing matches it.
    [[nodiscard]] bool HasKnownForm() const { return m_form == Form::Scrambled || m_form == Form::Digest; }

private:
    enum class Form : std::uint32_t { Scrambled = 1, Digest = 2 };

    mutable Form m_form = Form::Digest;
    mutable std::string m_stored;
};

}  // namespace ledgrove
