// The records of one kind that a step of the history keeps side by side, by value.
#pragma once

#include "core/model/undo/undo_action.h"

#include <concepts>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace ledgrove {

/// A change kept by value in a step: it moves, and is taken back and made again as a `CUndoAction` is. It may answer
/// the questions of `CUndoAction` too (`ChangedNothing`, `GetWholeText`, `GetChangedText`); one that does not answers
/// as an action that leaves them to the base does.
template <typename Record>
concept UndoRecord = std::move_constructible<Record> && requires(Record& record) {
    record.Undo();
    record.Redo();
};

/// The records of one kind in one step, in the order in which they were made. A step holds a run for each kind that
/// it recorded, and lists which record of which run came when.
class CUndoRecordRun {
public:
    CUndoRecordRun() = default;
    CUndoRecordRun(const CUndoRecordRun&) = delete;
    CUndoRecordRun& operator=(const CUndoRecordRun&) = delete;
    virtual ~CUndoRecordRun() = default;

    /// The same for every run of one kind of record.
    [[nodiscard]] virtual const void* GetKind() const = 0;
    [[nodiscard]] virtual std::size_t GetCount() const = 0;
    virtual void Undo(std::size_t index) = 0;
    virtual void Redo(std::size_t index) = 0;
    [[nodiscard]] virtual bool ChangedNothing(std::size_t index) const = 0;
    [[nodiscard]] virtual std::optional<UndoTextId> GetWholeText(std::size_t index) const = 0;
    [[nodiscard]] virtual std::optional<UndoTextId> GetChangedText(std::size_t index) const = 0;

    /// Drops the last record.
    virtual void PopBack() = 0;
    /// Drops the records not marked, keeping the order of the others. `kept` has one mark a record.
    virtual void KeepOnly(const std::vector<bool>& kept) = 0;
};

template <UndoRecord Record>
class CUndoRecordRunOf final : public CUndoRecordRun {
public:
    static std::unique_ptr<CUndoRecordRun> Make() { return std::make_unique<CUndoRecordRunOf>(); }
    [[nodiscard]] static const void* Kind() { return &s_kind; }

    void Add(Record&& record) { m_records.push_back(std::move(record)); }

    [[nodiscard]] const void* GetKind() const override { return Kind(); }
    [[nodiscard]] std::size_t GetCount() const override { return m_records.size(); }
    void Undo(std::size_t index) override { m_records[index].Undo(); }
    void Redo(std::size_t index) override { m_records[index].Redo(); }

    [[nodiscard]] bool ChangedNothing(std::size_t index) const override {
        if constexpr (requires(const Record& record) { record.ChangedNothing(); })
            return m_records[index].ChangedNothing();
        else
            return false;
    }
    [[nodiscard]] std::optional<UndoTextId> GetWholeText(std::size_t index) const override {
        if constexpr (requires(const Record& record) { record.GetWholeText(); })
            return m_records[index].GetWholeText();
        else
            return std::nullopt;
    }
    [[nodiscard]] std::optional<UndoTextId> GetChangedText(std::size_t index) const override {
        if constexpr (requires(const Record& record) { record.GetChangedText(); })
            return m_records[index].GetChangedText();
        else
            return std::nullopt;
    }

    void PopBack() override { m_records.pop_back(); }

    void KeepOnly(const std::vector<bool>& kept) override {
        std::deque<Record> left;
        for (std::size_t index = 0; index < m_records.size(); ++index) {
            if (kept[index])
                left.push_back(std::move(m_records[index]));
        }
        m_records = std::move(left);
    }

private:
    /// Its address names the kind. Not a constant, which the linker could fold into another kind's.
    static inline char s_kind = 0;

    /// In blocks of a few records each: a large step grows without moving what it holds, and asks the heap for no
    /// block larger than the others.
    std::deque<Record> m_records;
};

/// An action that lies on a heap block of its own, for the kinds of change that a step does not keep by value.
struct HeldUndoAction {
    std::unique_ptr<CUndoAction> action;

    void Undo() { action->Undo(); }
    void Redo() { action->Redo(); }
    [[nodiscard]] bool ChangedNothing() const { return action->ChangedNothing(); }
    [[nodiscard]] std::optional<UndoTextId> GetWholeText() const { return action->GetWholeText(); }
    [[nodiscard]] std::optional<UndoTextId> GetChangedText() const { return action->GetChangedText(); }
};

}  // namespace ledgrove
