// The two stored forms of a script password, and matching a text against them.
#include "core/model/scripts/script_password.h"

#include "core/model/scripts/script_item.h"
#include "platform/base/io/archive.h"
#include "platform/base/system/password_digest.h"

namespace ledgrove {
namespace {

constexpr std::size_t kStoredDigestSize =
    PasswordDigest::kSaltSize + sizeof(std::uint32_t) + PasswordDigest::kDigestSize;

std::string Pack(const PasswordDigest& digest) {
    ByteWriter out;
    out.WriteBytes(digest.salt);
    out.Write<std::uint32_t>(digest.iterations);
    out.WriteBytes(digest.digest);
    return std::string{AsText(out.GetBytes())};
}

PasswordDigest Unpack(std::string_view stored) {
    ByteReader in{AsBytes(stored)};
    return {in.ReadBytes(PasswordDigest::kSaltSize), in.Read<std::uint32_t>(), in.ReadRest()};
}

}  // namespace

ScriptPassword ScriptPassword::FromText(std::string_view text) {
    ScriptPassword password;
    if (!text.empty())
        password.m_stored = Pack(PasswordDigest::Create(text));
    return password;
}

bool ScriptPassword::Matches(std::string_view text) const {
    if (m_form == Form::Scrambled)
        return ScrambleScriptText(text) == m_stored;
    return m_form == Form::Digest && m_stored.size() == kStoredDigestSize && Unpack(m_stored).Matches(text);
}

void ScriptPassword::Write(CArchive& ar) const {
    if (m_form == Form::Scrambled) {
        m_stored = FromText(ScrambleScriptText(m_stored)).m_stored;
        m_form = Form::Digest;
    }
    ar.Write<Form>(m_form);
    ar.WriteString(m_stored);
}

ScriptPassword ScriptPassword::Read(CArchive& ar) {
    ScriptPassword password;
    password.m_form = ar.Read<Form>();
    password.m_stored = ar.ReadString();
    return password;
}

}  // namespace ledgrove
