// Renaming a script's owner in its text, and the records of a script item.
#include "core/model/scripts/script_item.h"

#include "platform/base/exceptions.h"
#include "platform/base/io/record_archive.h"

#include <algorithm>

namespace ledgrove {
namespace {

enum class ItemRecord : std::uint32_t {
    Id = 0xF000000,
    Engine = 0xF000001,
    Text = 0xF000002,
    Version = 0xF000003,
    HandlerIds = 0xF000004,
    End = 0xF000FFF,
};

constexpr std::uint32_t kTextVersion = 1;
constexpr char kTextMask = 0x5A;
constexpr std::string_view kNumberPlaceholder = "%u";

bool IsDigitAt(std::string_view text, std::size_t position) {
    return position < text.size() && text[position] >= '0' && text[position] <= '9';
}

/// "Object1" is not the beginning of "Object12".
std::string ReplaceName(std::string_view text, std::string_view oldName, std::string_view newName) {
    std::string result;
    for (std::size_t found = text.find(oldName); found != text.npos; found = text.find(oldName)) {
        const std::size_t end = found + oldName.size();
        result.append(text.substr(0, found)).append(IsDigitAt(text, end) ? oldName : newName);
        text.remove_prefix(end);
    }
    return result.append(text);
}

}  // namespace

std::string ScrambleScriptText(std::string_view text) {
    std::string scrambled{text};
    for (char& character : scrambled)
        character ^= kTextMask;
    return scrambled;
}

void CScriptItem::Set(const CLSID& engine, std::string text, HandlerIds handlerIds) {
    m_engine = engine;
    m_text = std::move(text);
    m_handlerIds = std::move(handlerIds);
}

bool CScriptItem::HasHandler(std::int32_t eventId) const {
    return !m_handlerIds || std::ranges::find(*m_handlerIds, eventId) != m_handlerIds->end();
}

// The pattern comes from files, so it is never given to a formatter.
std::string CScriptItem::GetObjectName() const {
    std::string name = m_namePattern;
    if (const std::size_t place = name.find(kNumberPlaceholder); place != name.npos)
        name.replace(place, kNumberPlaceholder.size(), std::to_string(static_cast<std::uint32_t>(m_id)));
    return name;
}

void CScriptItem::SetId(std::int32_t id) {
    const std::string oldName = GetObjectName();
    m_id = id;
    if (const std::string newName = GetObjectName(); newName != oldName)
        m_text = ReplaceName(m_text, oldName, newName);
}

void CScriptItem::Write(CArchiveEx& ar) const {
    ar.WriteValueRecord<std::int32_t>(ItemRecord::Id, m_id);
    ar.WriteRecord(ItemRecord::Engine, [&] {
        ar.WriteGuid(m_engine);
        ar.WriteString(m_namePattern);
        ar.WriteString(m_delimiter);
    });
    ar.WriteRecord(ItemRecord::Text, [&] {
        ar.Write<std::uint32_t>(kTextVersion);
        ar.WriteString(ScrambleScriptText(m_text));
    });
    ar.WriteRecord(ItemRecord::Version, [&] {
        ar.Write<std::uint32_t>(m_applicationVersion);
        ar.Write<std::uint8_t>(m_flag);
    });
    if (m_handlerIds)
        ar.WriteRecord(ItemRecord::HandlerIds, [&] { ar.WriteArray<std::int32_t>(*m_handlerIds); });
    ar.WriteRecord(ItemRecord::End);
}

CScriptItem CScriptItem::Read(CArchiveEx& ar) {
    CScriptItem item;
    ar.ReadFamily(ItemRecord::End, [&](ItemRecord) { return item.ReadRecord(ar); });
    return item;
}

bool CScriptItem::ReadRecord(CArchiveEx& ar) {
    switch (ar.RecID<ItemRecord>()) {
    case ItemRecord::Id:
        m_id = ar.Read<std::int32_t>();
        return true;
    case ItemRecord::Engine:
        m_engine = ar.ReadGuid();
        m_namePattern = ar.ReadString();
        m_delimiter = ar.ReadString();
        return true;
    case ItemRecord::Text:
        if (ar.Read<std::uint32_t>() != kTextVersion)
            ThrowArchiveException(CArchiveException::Cause::BadSchema);
        m_text = ScrambleScriptText(ar.ReadString());
        return true;
    case ItemRecord::Version:
        m_applicationVersion = ar.Read<std::uint32_t>();
        m_flag = ar.Read<std::uint8_t>();
        return true;
    case ItemRecord::HandlerIds:
        m_handlerIds = ar.ReadArray<std::int32_t>();
        return true;
    default:
        return false;
    }
}

CScriptItem CScriptItem::ReadOldLayout(CArchive& ar) {
    CScriptItem item;
    item.m_id = ar.Read<std::int32_t>();
    item.m_engine = ar.ReadGuid();
    item.m_text = ar.ReadString();
    item.m_namePattern = ar.ReadString();
    item.m_delimiter = ar.ReadString();
    return item;
}

}  // namespace ledgrove
