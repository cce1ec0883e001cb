// The table of property names, its stored form, and the handles that keep names in it.
#include "core/model/properties/property_names.h"

#include "platform/base/exceptions.h"
#include "platform/base/io/archive.h"

#include <algorithm>
#include <utility>

namespace ledgrove {
namespace {

/// An empty name, the id and the reference count.
constexpr std::size_t kSmallestStoredEntry = 5;

}  // namespace

CPropertyNameTable& CPropertyNameTable::GetProcessTable() {
    // Never destroyed: static objects that hold names may go after it would.
    union Lasting {
        Lasting() : table{} {}
        ~Lasting() {}
        CPropertyNameTable table;
    };
    static Lasting lasting;
    return lasting.table;
}

PropertyId CPropertyNameTable::Intern(std::string_view name) {
    if (const std::optional<PropertyId> id = FindId(name)) {
        AddRef(*id);
        return *id;
    }
    const PropertyId id = TakeNextId();
    Add(name, id, 1);
    return id;
}

void CPropertyNameTable::InternWithId(std::string_view name, PropertyId id) {
    if (id == kNoPropertyId) {
        Intern(name);
        return;
    }
    m_nextId = std::max(m_nextId, static_cast<PropertyId>(id + 1));
    Add(name, id, 1);
}

void CPropertyNameTable::Add(std::string_view name, PropertyId id, std::uint32_t references) {
    const auto [slot, isNew] = m_entries.try_emplace(id, Slot{{std::string{name}, id, 0}, m_nextOrder++});
    slot->second.entry.references += references;
    if (isNew)
        m_ids.emplace(name, id);
}

// Ids rise, and start over among the free ones when they run out.
PropertyId CPropertyNameTable::TakeNextId() {
    if (m_entries.size() >= kNoPropertyId)
        throw CMemoryException{};
    while (m_nextId == kNoPropertyId || m_entries.contains(m_nextId))
        ++m_nextId;
    return m_nextId++;
}

bool CPropertyNameTable::AddRef(PropertyId id) {
    const auto slot = m_entries.find(id);
    if (slot == m_entries.end())
        return false;
    ++slot->second.entry.references;
    return true;
}

void CPropertyNameTable::Release(PropertyId id) {
    const auto slot = m_entries.find(id);
    if (slot == m_entries.end() || --slot->second.entry.references > 0)
        return;
    m_ids.erase(slot->second.entry.name);
    m_entries.erase(slot);
}

std::optional<PropertyId> CPropertyNameTable::FindId(std::string_view name) const {
    const auto found = m_ids.find(name);
    return found == m_ids.end() ? std::nullopt : std::optional{found->second};
}

const std::string* CPropertyNameTable::GetName(PropertyId id) const {
    const auto slot = m_entries.find(id);
    return slot == m_entries.end() ? nullptr : &slot->second.entry.name;
}

std::vector<CPropertyNameTable::Entry> CPropertyNameTable::GetEntries() const {
    std::vector<Entry> entries;
    for (const auto& [id, slot] : m_entries)
        entries.push_back(slot.entry);
    std::ranges::sort(entries, {}, [this](const Entry& entry) { return m_entries.at(entry.id).order; });
    return entries;
}

void CPropertyNameTable::Write(CArchive& ar) const {
    ar.Write<std::uint16_t>(static_cast<std::uint16_t>(m_entries.size()));
    ar.Write<PropertyId>(m_nextId);
    for (const Entry& entry : GetEntries()) {
        ar.WriteString(entry.name);
        ar.Write<PropertyId>(entry.id);
        ar.Write<std::uint16_t>(static_cast<std::uint16_t>(std::min<std::uint32_t>(entry.references, UINT16_MAX)));
    }
}

void CPropertyNameTable::Read(CArchive& ar) {
    *this = {};
    const std::size_t count = ar.ReadCheckedCount<std::uint16_t>(kSmallestStoredEntry);
    m_nextId = ar.Read<PropertyId>();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = ar.ReadString();
        const auto id = ar.Read<PropertyId>();
        Add(name, id, ar.Read<std::uint16_t>());
    }
}

CPropertyName::CPropertyName(std::string_view name)
    : m_id{CPropertyNameTable::GetProcessTable().Intern(name)}, m_valid{true} {}

CPropertyName CPropertyName::FromId(PropertyId id) {
    CPropertyName name;
    name.m_id = id;
    name.m_valid = CPropertyNameTable::GetProcessTable().AddRef(id);
    return name;
}

CPropertyName::CPropertyName(const CPropertyName& other)
    : m_id{other.m_id}, m_valid{other.m_valid && CPropertyNameTable::GetProcessTable().AddRef(m_id)} {}

CPropertyName& CPropertyName::operator=(CPropertyName other) noexcept {
    std::swap(m_id, other.m_id);
    std::swap(m_valid, other.m_valid);
    return *this;
}

CPropertyName::~CPropertyName() {
    if (m_valid)
        CPropertyNameTable::GetProcessTable().Release(m_id);
}

std::string_view CPropertyName::GetName() const {
    return m_valid ? std::string_view{*CPropertyNameTable::GetProcessTable().GetName(m_id)} : std::string_view{};
}

PropertyIdMap MergeNameTable(const CPropertyNameTable& stored) {
    PropertyIdMap map;
    for (const CPropertyNameTable::Entry& entry : stored.GetEntries())
        map.emplace(entry.id, CPropertyName{entry.name});
    return map;
}

}  // namespace ledgrove
