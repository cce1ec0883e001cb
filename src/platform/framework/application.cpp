// The list of open documents, and the profile in the registry or in a file.
#include "platform/framework/application.h"

#include <array>
#include <cstdio>

#include "platform/base/text/strings.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/recent_file_list.h"
#include "platform/framework/window.h"

namespace ledgrove {
namespace {

std::vector<CDocument*> g_documents;
CDocument* g_currentDocument = nullptr;

}  // namespace

const std::vector<CDocument*>& CWinApp::GetDocuments() {
    return g_documents;
}

CDocument*& CWinApp::CurrentDocument() {
    return g_currentDocument;
}

void CWinApp::AddDocument(CDocument& document) {
    g_documents.push_back(&document);
}

void CWinApp::RemoveDocument(CDocument& document) {
    std::erase(g_documents, &document);
    if (g_currentDocument == &document)
        g_currentDocument = nullptr;
}

CWinApp*& CWinApp::Instance() {
    static CWinApp* application = nullptr;
    return application;
}

CWinApp* CWinApp::Get() {
    return Instance();
}

CWinApp::CWinApp(std::string registryKey, std::string profileName)
    : m_registryKey(std::move(registryKey)),
      m_profileName(std::move(profileName)),
      m_appName(m_profileName.substr(0, m_profileName.find('\\'))) {
    Instance() = this;
}

CWinApp::~CWinApp() {
    if (Instance() == this)
        Instance() = nullptr;
}

std::string CWinApp::SectionPath(const std::string& section) const {
    return "Software\\" + m_registryKey + "\\" + m_profileName + "\\" + section;
}

std::int32_t CWinApp::GetProfileInt(const std::string& section, const std::string& name, std::int32_t fallback) const {
    if (m_registryKey.empty())
        return static_cast<std::int32_t>(
            ::GetPrivateProfileIntA(section.c_str(), name.c_str(), fallback, m_profileName.c_str()));
    return RegKey::OpenForReading(HKEY_CURRENT_USER, SectionPath(section)).GetNumValue(name, fallback);
}

bool CWinApp::WriteProfileInt(const std::string& section, const std::string& name, std::int32_t value) const {
    if (m_registryKey.empty())
        return WriteProfileString(section, name, IntToText(value));
    return RegKey::OpenForWriting(HKEY_CURRENT_USER, SectionPath(section)).SetNumValue(name, value);
}

std::string CWinApp::GetProfileString(const std::string& section, const std::string& name,
                                      const std::string& fallback) const {
    if (!m_registryKey.empty())
        return RegKey::OpenForReading(HKEY_CURRENT_USER, SectionPath(section)).GetStringValue(name, fallback);
    std::array<char, MAX_PATH> text{};
    ::GetPrivateProfileStringA(section.c_str(), name.c_str(), fallback.c_str(), text.data(), text.size(),
                               m_profileName.c_str());
    return text.data();
}

bool CWinApp::WriteProfileString(const std::string& section, const std::string& name, const std::string& value) const {
    if (m_registryKey.empty())
        return ::WritePrivateProfileStringA(section.c_str(), name.c_str(), value.c_str(), m_profileName.c_str());
    return RegKey::OpenForWriting(HKEY_CURRENT_USER, SectionPath(section)).SetStringValue(name, value);
}

Point CWinApp::GetProfilePair(const std::string& section, const std::string& name, Point fallback) const {
    const std::string text = GetProfileString(section, name);
    const std::size_t comma = text.find(',');
    const std::string first = text.substr(0, comma);
    const std::string second = comma == std::string::npos ? "" : text.substr(comma + 1);
    return {first.empty() ? fallback.x : TextToInt(first), second.empty() ? fallback.y : TextToInt(second)};
}

bool CWinApp::WriteProfilePair(const std::string& section, const std::string& name, Point value) const {
    return WriteProfileString(section, name, IntToText(value.x) + "," + IntToText(value.y));
}

std::optional<Bytes> CWinApp::GetProfileBinary(const std::string& section, const std::string& name) const {
    if (!m_registryKey.empty())
        return RegKey::OpenForReading(HKEY_CURRENT_USER, SectionPath(section)).GetBinaryValue(name);
    const std::string digits = GetProfileString(section, name);
    if (digits.empty() || digits.size() % 2 != 0)
        return std::nullopt;
    Bytes bytes;
    for (std::size_t at = 0; at < digits.size(); at += 2) {
        unsigned value = 0;
        if (std::sscanf(digits.c_str() + at, "%2x", &value) != 1)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

bool CWinApp::WriteProfileBinary(const std::string& section, const std::string& name, ByteSpan value) const {
    if (!m_registryKey.empty())
        return RegKey::OpenForWriting(HKEY_CURRENT_USER, SectionPath(section)).SetBinaryValue(name, value);
    std::string digits;
    for (const std::uint8_t byte : value) {
        std::array<char, 3> pair{};
        std::snprintf(pair.data(), pair.size(), "%02X", byte);
        digits += pair.data();
    }
    return WriteProfileString(section, name, digits);
}

}  // namespace ledgrove
