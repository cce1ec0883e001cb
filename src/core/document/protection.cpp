// Document protection: the stored password, its record, and the Protect Document command.
#include "core/document/protection.h"

#include "core/app/messages.h"
#include "core/document/grov_doc.h"
#include "core/model/records/memory_archive.h"
#include "core/ports/document_port.h"
#include "core/text/editing/text_edit.h"
#include "platform/base/system/password_digest.h"
#include "platform/base/text/strings.h"
#include "resources/document_ids.h"

namespace ledgrove {
namespace {

// Turns passwords into stored text and back, and runs the command that switches a document's
// protection on or off. One optional string carries the whole state: nothing means unprotected, an
// empty text means protected without a password, up to eight characters are the older shifted
// form, and anything longer is a digest. Matches picks its way of comparing by that length, and
// the document's methods reach the string through GetProtection, announcing each change they make
// by OnProtectionChanged.
constexpr std::string_view kDigestPrefix = "$pbkdf2-sha256$i=";
constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// Without padding, as the PHC string form has it.
std::string ToBase64(ByteSpan bytes) {
    // The low `count` bits of `bits` are still to be written; older ones above them are masked
    // off. The single byte 77 gives 77 >> 2 = 19, 'T', and its last two bits, moved up by four,
    // give 16, 'Q': "TQ".
    std::string text;
    unsigned bits = 0;
    int count = 0;
    for (const std::uint8_t byte : bytes) {
        bits = bits << 8 | byte;
        for (count += 8; count >= 6; count -= 6)
            text += kBase64Digits[bits >> (count - 6) & 63];
    }
    if (count > 0)
        text += kBase64Digits[bits << (6 - count) & 63];
    return text;
}

/// Empty for a text that holds anything but digits.
Bytes FromBase64(std::string_view text) {
    Bytes bytes;
    unsigned bits = 0;
    int count = 0;
    for (const char digit : text) {
        const std::size_t value = kBase64Digits.find(digit);
        if (value == std::string_view::npos)
            return {};
        bits = bits << 6 | static_cast<unsigned>(value);
        // A byte is ready once eight bits wait. "TQ" makes 19 << 6 | 16 = 1232 with twelve bits,
        // so 1232 >> 4 = 77 comes out, and the four filler bits left over are dropped.
        if (count += 6; count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> count));
        }
    }
    return bytes;
}

// The prefix alone has 17 characters, so the result can never be taken for the older form, which
// has at most eight.
std::string FormatDigest(const PasswordDigest& digest) {
    return std::string{kDigestPrefix} + IntToText(digest.iterations) + '$' + ToBase64(digest.salt) + '$' +
           ToBase64(digest.digest);
}

std::optional<PasswordDigest> ParseDigest(std::string_view text) {
    if (!text.starts_with(kDigestPrefix))
        return std::nullopt;
    const std::vector<std::string> fields = DbcsStrTok(text.substr(kDigestPrefix.size()), "$");
    if (fields.size() != 3)
        return std::nullopt;
    return PasswordDigest{FromBase64(fields[1]), static_cast<std::uint32_t>(TextToInt(fields[0])),
                          FromBase64(fields[2])};
}

// Cuts the text to eight characters first. With direction -1, "ABC" becomes 65-1, 66-2, 67-3,
// which is "@@@"; direction 1 turns that back.
std::string ShiftByPosition(std::string_view text, int direction) {
    std::string shifted{text.substr(0, CProtection::kMaxPasswordLength)};
    for (int position = 1; char& character : shifted)
        character = static_cast<char>(character + direction * position++);
    return shifted;
}

}  // namespace

std::string EncodeOldFormPassword(std::string_view password) {
    return ShiftByPosition(password, -1);
}

std::string DecodeOldFormPassword(std::string_view stored) {
    return ShiftByPosition(stored, 1);
}

// The digest is made of the upper-case password, and Matches must raise its input in the same way,
// or case would begin to matter.
void CProtection::Protect(std::string_view password) {
    m_stored = password.empty() ? std::string{} : FormatDigest(PasswordDigest::Create(ToUpper(password)));
}

bool CProtection::Matches(std::string_view password) const {
    if (!m_stored)
        return password.empty();
    // Protection without a password comes this way too: the empty text decodes to itself, so only
    // an empty password matches.
    if (const std::optional<std::string> older = GetOlderForm())
        return EqualsNoCase(password, DecodeOldFormPassword(*older));
    const std::optional<PasswordDigest> digest = ParseDigest(*m_stored);
    return digest && digest->Matches(ToUpper(password));
}

std::optional<std::string> CProtection::GetOlderForm() const {
    return m_stored && m_stored->size() <= kMaxPasswordLength ? m_stored : std::nullopt;
}

// The flag keeps an unprotected document apart from one protected with an empty password. The text
// follows only when the flag is set, and Read relies on that.
void CProtection::Write(CArchive& ar) const {
    ar.WriteBool<std::uint16_t>(IsProtected());
    if (m_stored)
        ar.WriteString(*m_stored);
}

void CProtection::Read(CArchive& ar) {
    m_stored = ar.ReadBool<std::uint16_t>() ? std::optional{ar.ReadString()} : std::nullopt;
}

bool CGrovDoc::IsProtected() const {
    return GetProtection().IsProtected();
}

// No value removes the protection, while an empty one protects without a password.
void CGrovDoc::SetProtectionPassword(std::optional<std::string_view> password) {
    if (password)
        GetProtection().Protect(*password);
    else
        GetProtection().Clear();
    OnProtectionChanged();
}

bool CGrovDoc::CheckProtectionPassword(std::string_view password) const {
    return GetProtection().Matches(password);
}

void CGrovDoc::OnProtectionChanged() {
    if (IsProtected())
        EndTextEdit();
    Port<DocumentPort>::Get().OnDocumentNotice(*this, DocumentNotice::ProtectionChanged);
}

void CGrovDoc::ProtectDocument() {
    DocumentPort& dialogs = Port<DocumentPort>::Get();
    std::optional<std::string> newPassword;
    if (!IsProtected()) {
        newPassword = dialogs.AskNewPassword(*this);
        if (!newPassword)
            return;
        dialogs.OnDocumentNotice(*this, DocumentNotice::CommitPendingEdits);
    }
    // Skipped for a document that was unprotected or has no password. Otherwise it repeats until
    // the password is right or the person cancels, which leaves the protection as it was.
    while (GetProtection().HasPassword()) {
        const std::optional<std::string> typed = dialogs.AskPassword(*this);
        if (!typed)
            return;
        if (CheckProtectionPassword(*typed))
            break;
        ShowErrorMessage(IDS_WRONG_PASSWORD);
    }
    // For a document that was protected, `newPassword` is still empty of a value, so this call
    // clears the protection.
    SetProtectionPassword(newPassword);
    SetModifiedFlag();
}

void CGrovDoc::WriteProtectionRecord(CMemoryArchive& ar) const {
    GetProtection().Write(ar);
}

void CGrovDoc::ReadProtectionRecord(CMemoryArchive& ar) {
    GetProtection().Read(ar);
}

}  // namespace ledgrove
