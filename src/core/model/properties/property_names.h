// The names of properties and property lists, which are interned and referred to by 16-bit ids.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ledgrove {

class CArchive;

using PropertyId = std::uint16_t;
inline constexpr PropertyId kNoPropertyId = 0xFFFF;

/// The process has one table. Others hold the names that one file uses, while it is written or read.
class CPropertyNameTable {
public:
    struct Entry {
        std::string name;
        PropertyId id;
        std::uint32_t references;
    };

    [[nodiscard]] static CPropertyNameTable& GetProcessTable();

    /// Counts one more reference to the name, giving it the next id when it is new.
    PropertyId Intern(std::string_view name);
    /// The same for a name that is to keep the id that it has in another table.
    void InternWithId(std::string_view name, PropertyId id);
    /// False for an id that is not in the table.
    bool AddRef(PropertyId id);
    /// A name goes with its last reference.
    void Release(PropertyId id);

    [[nodiscard]] std::optional<PropertyId> FindId(std::string_view name) const;
    /// Null for an id that is not in the table.
    [[nodiscard]] const std::string* GetName(PropertyId id) const;
    [[nodiscard]] bool IsEmpty() const { return m_entries.empty(); }
    /// In the order in which they were entered.
    [[nodiscard]] std::vector<Entry> GetEntries() const;

    void Write(CArchive& ar) const;
    /// Replaces the entries.
    void Read(CArchive& ar);

private:
    struct Slot {
        Entry entry;
        std::uint64_t order;
    };

    void Add(std::string_view name, PropertyId id, std::uint32_t references);
    [[nodiscard]] PropertyId TakeNextId();

    std::unordered_map<PropertyId, Slot> m_entries;
    std::map<std::string, PropertyId, std::less<>> m_ids;
    PropertyId m_nextId = 0;
    std::uint64_t m_nextOrder = 0;
};

/// Keeps a name in the process's table.
class CPropertyName {
public:
    CPropertyName() = default;
    explicit CPropertyName(std::string_view name);
    /// An id read from records. One that the table does not know has no name until it is remapped.
    [[nodiscard]] static CPropertyName FromId(PropertyId id);
    CPropertyName(const CPropertyName& other);
    CPropertyName& operator=(CPropertyName other) noexcept;
    ~CPropertyName();

    [[nodiscard]] PropertyId GetId() const { return m_id; }
    [[nodiscard]] bool IsValid() const { return m_valid; }
    /// Empty when it is not valid.
    [[nodiscard]] std::string_view GetName() const;

private:
    PropertyId m_id = kNoPropertyId;
    bool m_valid = false;
};

/// From the ids of a file to the process's names.
using PropertyIdMap = std::unordered_map<PropertyId, CPropertyName>;

/// Enters the names of a table that was read into the process's table.
[[nodiscard]] PropertyIdMap MergeNameTable(const CPropertyNameTable& stored);

}  // namespace ledgrove
