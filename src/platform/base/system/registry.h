// Registry keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/system/handles.h"

namespace ledgrove {

/// A key that could not be opened reads as empty and refuses writes, so callers need not test it.
class RegKey {
public:
    static RegKey OpenForReading(HKEY base, const std::string& path);
    /// Creates the key when it is missing.
    static RegKey OpenForWriting(HKEY base, const std::string& path);

    explicit operator bool() const { return m_key != nullptr; }
    RegKey OpenSubKey(const std::string& name) const;
    std::vector<std::string> GetSubKeyNames() const;

    /// An empty name is the key's default value.
    std::int32_t GetNumValue(const std::string& name, std::int32_t fallback = 0) const;
    std::string GetStringValue(const std::string& name, std::string_view fallback = {}) const;
    std::optional<Bytes> GetBinaryValue(const std::string& name) const;

    bool SetNumValue(const std::string& name, std::int32_t value) const;
    bool SetStringValue(const std::string& name, const std::string& value) const;
    bool SetBinaryValue(const std::string& name, ByteSpan value) const;

private:
    std::optional<Bytes> Query(const std::string& name, DWORD allowedTypes) const;
    bool Set(const std::string& name, DWORD type, ByteSpan value) const;

    UniqueHandle<HKEY, RegCloseKey> m_key;
};

}  // namespace ledgrove
