// The named records of a shape, such as the outcomes of a decision and their shares.
#pragma once

#include "core/ports/wrapper_link.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledgrove {

class CArchive;
class CDiagramObject;
class CLine;

struct CObjectRecord {
    std::string name;
    double value = 0;
    // Stored and offered to automation; they have no meaning here.
    std::int32_t firstInteger = 0;
    std::int32_t secondInteger = 0;
    WrapperCache wrappers = {};

    void Write(CArchive& ar) const;
    void Read(CArchive& ar);
};

/// A record keeps its address while it is in the list. The operations record no undo by themselves.
class CObjectRecordList {
public:
    explicit CObjectRecordList(CDiagramObject& owner) : m_owner{owner} {}
    CObjectRecordList(const CObjectRecordList&) = delete;
    CObjectRecordList& operator=(const CObjectRecordList&) = delete;

    [[nodiscard]] CDiagramObject& GetOwner() const { return m_owner; }
    [[nodiscard]] WrapperCache& GetWrapperCache() { return m_wrappers; }

    [[nodiscard]] int GetCount() const { return static_cast<int>(m_records.size()); }
    [[nodiscard]] bool IsEmpty() const { return m_records.empty(); }
    /// Null for an index outside the list.
    [[nodiscard]] CObjectRecord* GetAt(int index) const;
    [[nodiscard]] std::optional<int> IndexOf(const CObjectRecord& record) const;
    /// The first of exactly that name.
    [[nodiscard]] std::optional<int> FindIndexByName(std::string_view name) const;
    [[nodiscard]] CObjectRecord* FindByName(std::string_view name) const;
    /// The record named by the label of a line that leaves the owner, or by that of a line from the same start.
    [[nodiscard]] std::optional<int> IndexForLine(const CLine& line) const;

    // Both append, and answer the index.
    int Add(std::string name, double value);
    int AddRecord(const CObjectRecord& record);
    /// For undo; an index beyond the list appends.
    void InsertAt(int index, const CObjectRecord& record);
    /// An index outside the list does nothing.
    void RemoveAt(int index);
    void RemoveRecord(const CObjectRecord& record);

    // Each is called before its change, and does nothing unless the owner's document records.
    void RecordAppendUndo();
    void RecordRemoveUndo(int index);
    void RecordRemoveUndo(const CObjectRecord& record);
    void RecordChangeUndo(const CObjectRecord& record);

    void Write(CArchive& ar) const;
    /// Appends the records read.
    void Read(CArchive& ar);

private:
    CDiagramObject& m_owner;
    std::vector<std::unique_ptr<CObjectRecord>> m_records;
    WrapperCache m_wrappers;
};

}  // namespace ledgrove
