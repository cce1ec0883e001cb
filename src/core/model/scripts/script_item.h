// The text of a script with its language, the name by which it knows its owner, and the events that it handles.
#pragma once

#include "platform/base/system/win32.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledgrove {

class CArchive;
class CArchiveEx;

inline constexpr std::string_view kObjectNamePattern = "Object%u";
inline constexpr std::string_view kChartNamePattern = "Chart%u";

/// Hides a stored text from a casual look. It is its own inverse.
[[nodiscard]] std::string ScrambleScriptText(std::string_view text);

class CScriptItem {
public:
    /// Event ids; nothing while it is not known which events the script has procedures for.
    using HandlerIds = std::optional<std::vector<std::int32_t>>;

    /// The class id of the script engine; all zero for no language.
    [[nodiscard]] const CLSID& GetEngine() const { return m_engine; }
    [[nodiscard]] const std::string& GetScriptText() const { return m_text; }
    [[nodiscard]] const HandlerIds& GetHandlerIds() const { return m_handlerIds; }
    void Set(const CLSID& engine, std::string text, HandlerIds handlerIds);
    /// While the list is not known, every event counts as handled.
    [[nodiscard]] bool HasHandler(std::int32_t eventId) const;

    /// Tells the engine where the text ends.
    [[nodiscard]] const std::string& GetDelimiter() const { return m_delimiter; }
    void SetDelimiter(std::string_view delimiter) { m_delimiter = delimiter; }

    /// The pattern with the id in place of its first "%u".
    [[nodiscard]] std::string GetObjectName() const;
    [[nodiscard]] const std::string& GetNamePattern() const { return m_namePattern; }
    void SetNamePattern(std::string_view pattern) { m_namePattern = pattern; }
    [[nodiscard]] std::int32_t GetId() const { return m_id; }
    /// Also renames the owner throughout the text.
    void SetId(std::int32_t id);

    void Write(CArchiveEx& ar) const;
    [[nodiscard]] static CScriptItem Read(CArchiveEx& ar);
    /// The single record of older files.
    [[nodiscard]] static CScriptItem ReadOldLayout(CArchive& ar);

private:
    bool ReadRecord(CArchiveEx& ar);

    std::int32_t m_id = -1;
    CLSID m_engine{};
    std::string m_text;
    std::string m_namePattern{kObjectNamePattern};
    std::string m_delimiter;
    HandlerIds m_handlerIds;
    // Only kept for the file.
    std::uint32_t m_applicationVersion = 8;
    std::uint8_t m_flag = 1;
};

}  // namespace ledgrove
