// A document's protection against editing, and the forms in which its password is stored. Nothing is encrypted.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ledgrove {

class CArchive;

/// Passwords match without regard to case.
class CProtection {
public:
    static constexpr std::size_t kMaxPasswordLength = 8;

    bool IsProtected() const { return m_stored.has_value(); }
    bool HasPassword() const { return m_stored && !m_stored->empty(); }
    /// Keeps a salted digest of the password, which may be empty.
    void Protect(std::string_view password);
    /// Takes over a password in the older stored form, as the header of version 3 and 4 has it.
    void ProtectWithOlderForm(std::string_view stored) { m_stored = stored.substr(0, kMaxPasswordLength); }
    void Clear() { m_stored.reset(); }
    bool Matches(std::string_view password) const;

    /// Nothing when the document is not protected, or when only a digest is known.
    std::optional<std::string> GetOlderForm() const;

    void Write(CArchive& ar) const;
    void Read(CArchive& ar);

private:
    /// A text longer than any password is a digest in the PHC string form; another is in the older form.
    std::optional<std::string> m_stored;
};

/// The older form lowers each character's code by its position, counted from 1.
std::string EncodeOldFormPassword(std::string_view password);
std::string DecodeOldFormPassword(std::string_view stored);

}  // namespace ledgrove
