// The messages that the user asked not to see again, kept in the profile across runs.
#pragma once

#include <cstdint>
#include <set>

#include "platform/base/io/bytes.h"

namespace ledgrove {

class CWinApp;

/// The set of message ids, loaded from the profile ("Workspace", "Don't Display These") on first use. It is written
/// back whenever it changes, rather than when the library is unloaded, where no registry call may run.
class CSuppressedMessageSet {
public:
    /// The stored form: the signature, the ids in ascending order (none 0), and a 0.
    static constexpr std::uint32_t kSignature = 0x8AC11109;

    /// The one of the running application.
    static CSuppressedMessageSet& Get();

    bool IsSuppressed(std::uint32_t messageId);
    void Suppress(std::uint32_t messageId);
    /// Shows every message again, here and in the profile.
    void Clear();

    /// Reads the set from the profile again (the application object was replaced, for one).
    void Reload();

    /// A stored value that is missing or lacks the signature is an empty set; reading stops at a 0 or at the end.
    static std::set<std::uint32_t> Parse(ByteSpan stored);
    static Bytes Format(const std::set<std::uint32_t>& ids);

private:
    void Load();
    void Save() const;

    std::set<std::uint32_t> m_ids;
    bool m_loaded = false;
};

/// The callers' pattern: when a message is not suppressed, show it with the check box and suppress it when the user
/// checked the box; else act as on the usual answer.
bool IsMessageSuppressed(std::uint32_t messageId);
void SuppressMessage(std::uint32_t messageId);

}  // namespace ledgrove
