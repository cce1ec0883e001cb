// The named records of a shape, their stored form and their undo actions.
#include "core/model/objects/object_record_list.h"

#include "core/data/links/record_labels.h"
#include "core/model/objects/text_block.h"
#include "core/model/undo/undo_manager.h"
#include "platform/base/io/archive.h"

#include <algorithm>

namespace ledgrove {
namespace {

/// An empty name, the value and the two integers.
constexpr std::size_t kSmallestStoredRecord = 17;

/// Takes a record out of its list or puts it back, whichever is due.
class CObjectRecordListUndo final : public CExchangeUndo {
public:
    CObjectRecordListUndo(CObjectRecordList& list, int index, std::optional<CObjectRecord> removed)
        : m_owner{&list.GetOwner()}, m_list{list}, m_index{index}, m_removed{std::move(removed)} {}

private:
    // A filled m_removed means that the record is out of the list, so each call does the reverse
    // of the one before. The record is copied out before RemoveAt destroys it, and comes back at a
    // new address.
    void Exchange() override {
        if (m_removed) {
            m_list.InsertAt(m_index, *m_removed);
            m_removed.reset();
        } else if (const CObjectRecord* record = m_list.GetAt(m_index)) {
            m_removed = *record;
            m_list.RemoveAt(m_index);
        }
    }

    CObjectRef m_owner;  ///< Keeps the list alive.
    CObjectRecordList& m_list;
    int m_index;
    std::optional<CObjectRecord> m_removed;
};

// Copies the record as it stands at construction, so it must be made before the change and with an
// index inside the list.
class CObjectRecordChangeUndo final : public CExchangeUndo {
public:
    CObjectRecordChangeUndo(CObjectRecordList& list, int index)
        : m_owner{&list.GetOwner()}, m_list{list}, m_index{index}, m_saved{*list.GetAt(index)} {}

private:
    // If a value went from 0.3 to 0.5, the first call puts 0.3 back and keeps 0.5 for the next.
    // The swap works in place, so the record keeps its address.
    void Exchange() override {
        if (CObjectRecord* record = m_list.GetAt(m_index))
            std::swap(*record, m_saved);
    }

    CObjectRef m_owner;  ///< Keeps the list alive.
    CObjectRecordList& m_list;
    int m_index;
    CObjectRecord m_saved;
};

template <typename Records, typename Predicate>
std::optional<int> FindIndex(const Records& records, Predicate matches) {
    const auto found = std::ranges::find_if(records, [&](const auto& record) { return matches(*record); });
    return found == records.end() ? std::nullopt : std::optional{static_cast<int>(found - records.begin())};
}

}  // namespace

void CObjectRecord::Write(CArchive& ar) const {
    ar.WriteString(name);
    ar.Write<double>(value);
    ar.Write<std::int32_t>(firstInteger);
    ar.Write<std::int32_t>(secondInteger);
}

void CObjectRecord::Read(CArchive& ar) {
    name = ar.ReadString();
    value = ar.Read<double>();
    firstInteger = ar.Read<std::int32_t>();
    secondInteger = ar.Read<std::int32_t>();
}

CObjectRecord* CObjectRecordList::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? m_records[static_cast<std::size_t>(index)].get() : nullptr;
}

// Compares addresses, not contents: a copy of a record is not found, and two records of the same
// name are told apart.
std::optional<int> CObjectRecordList::IndexOf(const CObjectRecord& record) const {
    return FindIndex(m_records, [&](const CObjectRecord& candidate) { return &candidate == &record; });
}

std::optional<int> CObjectRecordList::FindIndexByName(std::string_view name) const {
    return FindIndex(m_records, [&](const CObjectRecord& candidate) { return candidate.name == name; });
}

CObjectRecord* CObjectRecordList::FindByName(std::string_view name) const {
    const std::optional<int> index = FindIndexByName(name);
    return index ? GetAt(*index) : nullptr;
}

// The line's own label decides alone: if its text names no record, the siblings are not asked. For
// a line without a label, the first labelled sibling decides in the same way.
std::optional<int> CObjectRecordList::IndexForLine(const CLine& line) const {
    if (const CTextBlock* label = GetRecordLabel(line))
        return FindIndexByName(label->GetText());
    if (const CShape* shape = m_owner.AsShape()) {
        for (const CLine* sibling : CollectSiblingLines(*shape, line)) {
            if (const CTextBlock* label = GetRecordLabel(*sibling))
                return FindIndexByName(label->GetText());
        }
    }
    return std::nullopt;
}

int CObjectRecordList::Add(std::string name, double value) {
    return AddRecord({std::move(name), value});
}

int CObjectRecordList::AddRecord(const CObjectRecord& record) {
    InsertAt(GetCount(), record);
    return GetCount() - 1;
}

// The index is clamped: in a list of three, -1 inserts at 0 and 9 at 3. Each record has its own
// allocation, so the others keep their addresses when the vector shifts or grows.
void CObjectRecordList::InsertAt(int index, const CObjectRecord& record) {
    m_records.insert(m_records.begin() + std::clamp(index, 0, GetCount()), std::make_unique<CObjectRecord>(record));
}

void CObjectRecordList::RemoveAt(int index) {
    if (GetAt(index))
        m_records.erase(m_records.begin() + index);
}

void CObjectRecordList::RemoveRecord(const CObjectRecord& record) {
    if (const std::optional<int> index = IndexOf(record))
        RemoveAt(*index);
}

// The count before the append is the index that the new record will get: 2 in a list of two.
// Called after the append, it would point past the record.
void CObjectRecordList::RecordAppendUndo() {
    if (CUndoManager* undo = m_owner.GetRecordingUndoManager())
        undo->Record<CObjectRecordListUndo>(*this, GetCount(), std::nullopt);
}

// Copies the record while it is still in the list, since the removal destroys it.
void CObjectRecordList::RecordRemoveUndo(int index) {
    if (CUndoManager* undo = m_owner.GetRecordingUndoManager(); undo && GetAt(index))
        undo->Record<CObjectRecordListUndo>(*this, index, *GetAt(index));
}

void CObjectRecordList::RecordRemoveUndo(const CObjectRecord& record) {
    if (const std::optional<int> index = IndexOf(record))
        RecordRemoveUndo(*index);
}

// A record that is not in this list leaves no undo step.
void CObjectRecordList::RecordChangeUndo(const CObjectRecord& record) {
    const std::optional<int> index = IndexOf(record);
    if (CUndoManager* undo = m_owner.GetRecordingUndoManager(); undo && index)
        undo->Record<CObjectRecordChangeUndo>(*this, *index);
}

void CObjectRecordList::Write(CArchive& ar) const {
    ar.Write<std::int32_t>(GetCount());
    for (const auto& record : m_records)
        record->Write(ar);
}

void CObjectRecordList::Read(CArchive& ar) {
    // The smallest size is one byte for an empty name, 8 for the value and 4 for each integer, 17
    // in all. It must change together with the fields that CObjectRecord::Write stores.
    for (std::size_t left = ar.ReadCheckedCount(kSmallestStoredRecord); left > 0; --left) {
        CObjectRecord record;
        record.Read(ar);
        AddRecord(record);
    }
}

}  // namespace ledgrove
