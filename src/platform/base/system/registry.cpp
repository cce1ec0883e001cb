// Reading and writing registry keys.
#include "platform/base/system/registry.h"

#include <array>

namespace ledgrove {
namespace {

constexpr DWORD kLongestKeyName = 256;

}  // namespace

RegKey RegKey::OpenForReading(HKEY base, const std::string& path) {
    RegKey result;
    if (HKEY key = nullptr; base && ::RegOpenKeyExA(base, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS)
        result.m_key.reset(key);
    return result;
}

RegKey RegKey::OpenForWriting(HKEY base, const std::string& path) {
    RegKey result;
    if (HKEY key = nullptr; ::RegCreateKeyExA(base, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                              KEY_READ | KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS)
        result.m_key.reset(key);
    return result;
}

RegKey RegKey::OpenSubKey(const std::string& name) const {
    return OpenForReading(m_key.get(), name);
}

std::vector<std::string> RegKey::GetSubKeyNames() const {
    std::vector<std::string> names;
    std::array<char, kLongestKeyName> name{};
    while (m_key &&
           ::RegEnumKeyA(m_key.get(), static_cast<DWORD>(names.size()), name.data(), name.size()) == ERROR_SUCCESS)
        names.emplace_back(name.data());
    return names;
}

std::optional<Bytes> RegKey::Query(const std::string& name, DWORD allowedTypes) const {
    DWORD size = 0;
    const auto query = [&](void* data) {
        return ::RegGetValueA(m_key.get(), nullptr, name.c_str(), allowedTypes, nullptr, data, &size) == ERROR_SUCCESS;
    };
    if (!m_key || !query(nullptr))
        return std::nullopt;
    Bytes value(size);
    if (!query(value.data()))
        return std::nullopt;
    value.resize(size);
    return value;
}

std::int32_t RegKey::GetNumValue(const std::string& name, std::int32_t fallback) const {
    const auto value = Query(name, RRF_RT_DWORD);
    return value && value->size() == sizeof(std::int32_t) ? ByteReader{*value}.Read<std::int32_t>() : fallback;
}

std::string RegKey::GetStringValue(const std::string& name, std::string_view fallback) const {
    const auto value = Query(name, RRF_RT_REG_SZ);
    return value ? ByteReader{*value}.ReadFixedString(value->size()) : std::string{fallback};
}

std::optional<Bytes> RegKey::GetBinaryValue(const std::string& name) const {
    return Query(name, RRF_RT_REG_BINARY);
}

bool RegKey::Set(const std::string& name, DWORD type, ByteSpan value) const {
    return m_key && ::RegSetValueExA(m_key.get(), name.c_str(), 0, type, value.data(),
                                     static_cast<DWORD>(value.size())) == ERROR_SUCCESS;
}

bool RegKey::SetNumValue(const std::string& name, std::int32_t value) const {
    ByteWriter data;
    data.Write<std::int32_t>(value);
    return Set(name, REG_DWORD, data.GetBytes());
}

bool RegKey::SetStringValue(const std::string& name, const std::string& value) const {
    return Set(name, REG_SZ, AsBytes({value.c_str(), value.size() + 1}));
}

bool RegKey::SetBinaryValue(const std::string& name, ByteSpan value) const {
    return Set(name, REG_BINARY, value);
}

}  // namespace ledgrove
