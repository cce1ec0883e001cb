// The suppressed messages and their stored form.
#include "ui/common/suppressed_messages.h"

#include "platform/framework/application.h"

namespace ledgrove {
namespace {

// Keeps a set of message ids in memory and mirrors it to one binary profile value. Queries and
// changes load the set first, and a change writes the whole value back at once. The free functions
// at the end work on the single shared set.
constexpr const char* kSection = "Workspace";
constexpr const char* kValue = "Don't Display These";

// The low byte goes first, so the signature 0x8AC11109 is stored as 09 11 C1 8A.
void AppendWord(Bytes& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The caller makes sure that four bytes follow `at`.
std::uint32_t WordAt(ByteSpan bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int index = 3; index >= 0; --index)
        value = value << 8 | bytes[at + static_cast<std::size_t>(index)];
    return value;
}

}  // namespace

CSuppressedMessageSet& CSuppressedMessageSet::Get() {
    static CSuppressedMessageSet set;
    return set;
}

std::set<std::uint32_t> CSuppressedMessageSet::Parse(ByteSpan stored) {
    std::set<std::uint32_t> ids;
    if (stored.size() < 4 || WordAt(stored, 0) != kSignature)
        return ids;
    // Two ids make 16 bytes: signature, two ids, 0. An incomplete word at the end is ignored.
    for (std::size_t at = 4; at + 4 <= stored.size(); at += 4) {
        const std::uint32_t id = WordAt(stored, at);
        if (id == 0)
            break;
        ids.insert(id);
    }
    return ids;
}

Bytes CSuppressedMessageSet::Format(const std::set<std::uint32_t>& ids) {
    Bytes bytes;
    AppendWord(bytes, kSignature);
    for (const std::uint32_t id : ids)
        AppendWord(bytes, id);
    AppendWord(bytes, 0);
    return bytes;
}

void CSuppressedMessageSet::Load() {
    // The flag is set even when no application or value is found, so only Reload looks again.
    if (std::exchange(m_loaded, true))
        return;
    if (CWinApp* application = CWinApp::Get()) {
        if (const auto stored = application->GetProfileBinary(kSection, kValue))
            m_ids = Parse(*stored);
    }
}

void CSuppressedMessageSet::Reload() {
    // Load leaves the set alone when nothing is stored, so the old ids must go first.
    m_ids.clear();
    m_loaded = false;
    Load();
}

void CSuppressedMessageSet::Save() const {
    if (CWinApp* application = CWinApp::Get())
        application->WriteProfileBinary(kSection, kValue, Format(m_ids));
}

bool CSuppressedMessageSet::IsSuppressed(std::uint32_t messageId) {
    Load();
    return m_ids.contains(messageId);
}

void CSuppressedMessageSet::Suppress(std::uint32_t messageId) {
    // Without loading first, Save would replace the stored ids by the new one alone. An id already
    // in the set causes no write.
    Load();
    // The stored form ends at a 0.
    if (messageId != 0 && m_ids.insert(messageId).second)
        Save();
}

void CSuppressedMessageSet::Clear() {
    Load();
    m_ids.clear();
    Save();
}

bool IsMessageSuppressed(std::uint32_t messageId) {
    return CSuppressedMessageSet::Get().IsSuppressed(messageId);
}

void SuppressMessage(std::uint32_t messageId) {
    CSuppressedMessageSet::Get().Suppress(messageId);
}

}  // namespace ledgrove
