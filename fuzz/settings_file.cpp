// A file is a count of values, then each value: the path of its key below the root, its name, its type and its data.
#include "fuzz/settings_file.h"

#include <array>

#include "platform/base/exceptions.h"
#include "platform/base/system/handles.h"

namespace ledgrove::fuzz {
namespace {

using Key = UniqueHandle<HKEY, RegCloseKey>;

constexpr DWORD kLongestName = 16384;
/// Keys deeper than this are not the editor's.
constexpr int kDeepestKey = 8;
/// What a value takes at the least: the lengths of its key's path and of its name, its type and its size.
constexpr std::size_t kSmallestValue = 2 + 2 * sizeof(std::uint32_t);

Key OpenKey(HKEY root, const std::string& path, bool create) {
    HKEY key = nullptr;
    const LSTATUS status = create ? ::RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                                      KEY_ALL_ACCESS, nullptr, &key, nullptr)
                                  : ::RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key);
    return Key{status == ERROR_SUCCESS ? key : nullptr};
}

void CaptureKey(HKEY key, const std::string& relative, int depth, ByteWriter& values, std::uint32_t& count) {
    std::string name(kLongestName, '\0');
    Bytes data;
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = kLongestName;
        DWORD type = 0;
        DWORD size = 0;
        if (::RegEnumValueA(key, index, name.data(), &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
            break;
        data.resize(size);
        nameLength = kLongestName;
        if (::RegEnumValueA(key, index, name.data(), &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
            continue;
        values.WriteString(relative);
        values.WriteString(std::string_view{name.data(), nameLength});
        values.Write<std::uint32_t>(type);
        values.Write<std::uint32_t>(size);
        values.WriteBytes({data.data(), size});
        ++count;
    }
    if (depth >= kDeepestKey)
        return;
    for (DWORD index = 0;; ++index) {
        DWORD nameLength = kLongestName;
        if (::RegEnumKeyExA(key, index, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        const std::string child{name.data(), nameLength};
        if (const Key sub = OpenKey(key, child, false))
            CaptureKey(sub.get(), relative.empty() ? child : relative + "\\" + child, depth + 1, values, count);
    }
}

}  // namespace

Bytes CaptureSettings(HKEY root, const std::string& path) {
    ByteWriter values;
    std::uint32_t count = 0;
    if (const Key key = OpenKey(root, path, false))
        CaptureKey(key.get(), {}, 0, values, count);
    ByteWriter file;
    file.Write<std::uint32_t>(count);
    file.WriteBytes(values.GetBytes());
    return file.TakeBytes();
}

void ApplySettings(ByteSpan settings, HKEY root, const std::string& path) {
    ::RegDeleteTreeA(root, path.c_str());
    const Key top = OpenKey(root, path, true);
    if (!top)
        throw CException{"the settings key cannot be made"};
    ByteReader in{settings};
    const std::size_t count = in.ReadCheckedCount<std::uint32_t>(kSmallestValue);
    for (std::size_t index = 0; index < count; ++index) {
        const std::string relative = in.ReadString();
        const std::string name = in.ReadString();
        const auto type = in.Read<std::uint32_t>();
        Bytes data = in.ReadBytes(in.ReadCheckedCount<std::uint32_t>(1));
        const auto size = static_cast<DWORD>(data.size());
        // The system looks one byte past a text that lacks its terminator.
        data.push_back(0);
        if (const Key key = OpenKey(top.get(), relative, true))
            ::RegSetValueExA(key.get(), name.c_str(), 0, type, data.data(), size);
    }
}

}  // namespace ledgrove::fuzz
