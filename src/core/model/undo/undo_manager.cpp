// The undo history: opening, merging, trimming and replaying its blocks.
#include "core/model/undo/undo_manager.h"

#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "resources/objects_ids.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <optional>
#include <ranges>
#include <utility>

namespace ledgrove {
namespace {

std::uint32_t g_undoLevels = kDefaultUndoLevels;

}  // namespace

void SetUndoLevels(std::uint32_t levels) {
    g_undoLevels = levels;
}

std::uint32_t GetUndoLevels() {
    return g_undoLevels;
}

/// The actions of one outermost block and of the blocks nested in it, in the order in which they were recorded: each
/// kept in the run of its kind, and listed in that order by run and place in the run. A nested block's actions are
/// those from where it began to where the next one began, so that merging it into the block around it moves nothing.
class CUndoManager::CUndoRecords {
public:
    [[nodiscard]] std::size_t GetSize() const { return m_order.size(); }

    /// Also true when every action is unchanged, or lies inside a text whose whole copy, recorded before it, is
    /// unchanged: a text typed into and deleted back.
    [[nodiscard]] bool ChangedNothing() const {
        std::vector<UndoTextId> unchangedTexts;
        for (const Entry& entry : m_order) {
            const CUndoRecordRun& run = *m_runs[entry.run];
            if (run.ChangedNothing(entry.index)) {
                if (const std::optional<UndoTextId> text = run.GetWholeText(entry.index))
                    unchangedTexts.push_back(*text);
                continue;
            }
            const std::optional<UndoTextId> text = run.GetChangedText(entry.index);
            if (!text || std::ranges::find(unchangedTexts, *text) == unchangedTexts.end())
                return false;
        }
        return true;
    }

    /// The run of a kind.
    CUndoRecordRun& PrepareRecord(const void* kind, std::unique_ptr<CUndoRecordRun> (*make)()) {
        m_preparedRun = FindRun(kind, make);
        return *m_runs[m_preparedRun];
    }
    /// The record just added to the prepared run. Where no room is left for it in the order, it is dropped again.
    void NoteRecord() {
        CUndoRecordRun& run = *m_runs[m_preparedRun];
        const auto index = static_cast<std::uint32_t>(run.GetCount() - 1);
        try {
            m_order.push_back({m_preparedRun, index});
        } catch (...) {
            run.PopBack();
            throw;
        }
        m_copiesText = m_copiesText || run.GetWholeText(index).has_value();
    }

    /// Drops the actions from `size` on, the last first.
    void TruncateTo(std::size_t size) {
        while (m_order.size() > size) {
            m_runs[m_order.back().run]->PopBack();
            m_order.pop_back();
        }
    }

    /// Drops the actions inside a text whose whole copy was recorded before them: the copy alone takes the text back
    /// and makes it again, and so sees it as it is before and after the whole step, which those who hear of the
    /// change are told.
    /// Without a whole copy there is nothing to drop, and the actions are not walked: a large step's lie far apart.
    void DropCoveredActions() {
        if (!m_copiesText)
            return;
        std::vector<UndoTextId> copied;
        std::vector<std::vector<bool>> kept(m_runs.size());
        for (std::size_t run = 0; run < m_runs.size(); ++run)
            kept[run].assign(m_runs[run]->GetCount(), true);
        std::vector<std::uint32_t> keptCounts(m_runs.size(), 0);
        auto next = m_order.begin();
        for (const Entry entry : m_order) {
            const CUndoRecordRun& run = *m_runs[entry.run];
            const std::optional<UndoTextId> text = run.GetChangedText(entry.index);
            if (text && std::ranges::find(copied, *text) != copied.end()) {
                kept[entry.run][entry.index] = false;
                continue;
            }
            if (const std::optional<UndoTextId> whole = run.GetWholeText(entry.index))
                copied.push_back(*whole);
            // A run's records are listed in their order, so that one kept moves to the count kept before it.
            *next++ = {entry.run, keptCounts[entry.run]++};
        }
        if (next == m_order.end())
            return;
        m_order.erase(next, m_order.end());
        for (std::size_t run = 0; run < m_runs.size(); ++run) {
            if (keptCounts[run] != m_runs[run]->GetCount())
                m_runs[run]->KeepOnly(kept[run]);
        }
    }

    void UndoActions(std::size_t begin, std::size_t end) const {
        for (std::size_t index = end; index > begin; --index)
            m_runs[m_order[index - 1].run]->Undo(m_order[index - 1].index);
    }

    void RedoActions(std::size_t begin, std::size_t end) const {
        for (std::size_t index = begin; index < end; ++index)
            m_runs[m_order[index].run]->Redo(m_order[index].index);
    }

private:
    /// One action: its run, and its place in that run.
    struct Entry {
        std::uint32_t run;
        std::uint32_t index;
    };

    /// The index of the run of a kind, made by `make` when there is none.
    std::uint32_t FindRun(const void* kind, std::unique_ptr<CUndoRecordRun> (*make)()) {
        // A step records a few kinds, in turns: the last one found is the likeliest.
        if (m_preparedRun < m_runs.size() && m_runs[m_preparedRun]->GetKind() == kind)
            return m_preparedRun;
        for (std::size_t run = 0; run < m_runs.size(); ++run) {
            if (m_runs[run]->GetKind() == kind)
                return static_cast<std::uint32_t>(run);
        }
        m_runs.push_back(make());
        return static_cast<std::uint32_t>(m_runs.size() - 1);
    }

    std::vector<std::unique_ptr<CUndoRecordRun>> m_runs;
    /// In blocks, as the runs are.
    std::deque<Entry> m_order;
    std::uint32_t m_preparedRun = 0;
    /// Some action keeps a whole text.
    bool m_copiesText = false;
};

/// One step, or a block nested in one: its name, and where its actions begin in the records that it shares with the
/// blocks around it and in it.
class CUndoManager::CUndoBlock {
public:
    CUndoBlock(UndoLabel label, std::uint64_t serial, std::shared_ptr<CUndoRecords> records)
        : m_records{std::move(records)}, m_begin{m_records->GetSize()}, m_label{label}, m_serial{serial} {}

    [[nodiscard]] std::uint64_t GetSerial() const { return m_serial; }
    [[nodiscard]] const std::shared_ptr<CUndoRecords>& GetRecords() const { return m_records; }
    [[nodiscard]] std::size_t GetBegin() const { return m_begin; }

    void SetName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] std::string GetName() const {
        return m_name.empty() && m_label != kNoUndoLabel ? LoadResString(m_label) : m_name;
    }

private:
    std::shared_ptr<CUndoRecords> m_records;
    std::size_t m_begin;
    UndoLabel m_label;
    std::uint64_t m_serial;
    std::string m_name;
};

CUndoManager::CUndoManager() = default;

CUndoManager::~CUndoManager() {
    RemoveAll();
}

void CUndoManager::BeginBlock(UndoLabel label) {
    std::shared_ptr<CUndoRecords> records;
    if (m_openBlocks.empty()) {
        // Until the step turns out to hold a change.
        std::ranges::move(m_blocks.begin() + static_cast<std::ptrdiff_t>(m_doneCount), m_blocks.end(),
                          std::back_inserter(m_heldRedo));
        m_blocks.resize(m_doneCount);
        m_stepsBeforeOutermost = m_blocks.size();
        records = std::make_shared<CUndoRecords>();
    } else {
        DropUndone();
        records = m_blocks[m_openBlocks.front()]->GetRecords();
    }
    m_blocks.push_back(std::make_unique<CUndoBlock>(label, m_nextSerial++, std::move(records)));
    m_doneCount = m_blocks.size();
    m_openBlocks.push_back(m_blocks.size() - 1);
}

std::uint64_t CUndoManager::GetLastDoneStep() const {
    return m_doneCount > 0 ? m_blocks[m_doneCount - 1]->GetSerial() : 0;
}

bool CUndoManager::EndBlock(bool recordsEveryChange) {
    if (m_openBlocks.empty())
        return false;
    PrepareAdd();
    m_openBlocks.pop_back();
    const CUndoBlock& ended = *m_blocks.back();
    const bool isEmpty = ended.GetBegin() == ended.GetRecords()->GetSize();
    // A nested block is judged as a part of the whole step, where a copy recorded before it may cover it.
    const bool unchanged =
        m_openBlocks.empty() && (recordsEveryChange || !isEmpty) && ended.GetRecords()->ChangedNothing();
    if (m_openBlocks.empty() ? ended.GetRecords()->ChangedNothing() : isEmpty)
        m_blocks.pop_back();
    else if (m_openBlocks.empty())
        ended.GetRecords()->DropCoveredActions();
    m_doneCount = m_blocks.size();
    if (!m_openBlocks.empty())
        return false;
    if (m_blocks.size() == m_stepsBeforeOutermost) {
        // No step was made: what could be redone before still can.
        std::ranges::move(m_heldRedo, std::back_inserter(m_blocks));
        m_heldRedo.clear();
        return unchanged;
    }
    m_heldRedo.clear();
    while (m_blocks.size() > g_undoLevels)
        m_blocks.pop_front();
    m_doneCount = m_blocks.size();
    return unchanged;
}

void CUndoManager::SetBlockName(std::string name) {
    if (!m_openBlocks.empty())
        m_blocks[m_openBlocks.back()]->SetName(std::move(name));
}

bool CUndoManager::AddAction(std::unique_ptr<CUndoAction> action) {
    if (!IsRecording())
        return false;
    auto& run = static_cast<CUndoRecordRunOf<HeldUndoAction>&>(
        PrepareRecord(CUndoRecordRunOf<HeldUndoAction>::Kind(), &CUndoRecordRunOf<HeldUndoAction>::Make));
    run.Add({std::move(action)});
    NoteRecord();
    return true;
}

CUndoRecordRun& CUndoManager::PrepareRecord(const void* kind, std::unique_ptr<CUndoRecordRun> (*make)()) {
    PrepareAdd();
    return m_blocks.back()->GetRecords()->PrepareRecord(kind, make);
}

void CUndoManager::NoteRecord() {
    m_blocks.back()->GetRecords()->NoteRecord();
}

/// Makes the innermost open block the last one. The closed blocks after it join it: their actions follow its own.
void CUndoManager::PrepareAdd() {
    DropUndone();
    m_doneCount = m_openBlocks.back() + 1;
    m_blocks.resize(m_doneCount);
}

// Inside an open block, the nested blocks that have not been merged into it yet can still be undone.
bool CUndoManager::CanUndo() const {
    return m_doneCount > (m_openBlocks.empty() ? 0 : m_openBlocks.back() + 1);
}

bool CUndoManager::Undo() {
    Port<ViewPort>::Get().CloseShapeProperties();
    if (m_busy || !CanUndo())
        return false;
    Replay(--m_doneCount, true);
    return true;
}

bool CUndoManager::Redo() {
    Port<ViewPort>::Get().CloseShapeProperties();
    if (m_busy || !CanRedo())
        return false;
    Replay(m_doneCount++, false);
    return true;
}

void CUndoManager::Replay(std::size_t index, bool undoing) {
    // Held for the replay, which a handler's `RemoveAll` must not end.
    const std::shared_ptr<const CUndoRecords> records = m_blocks[index]->GetRecords();
    const std::size_t begin = m_blocks[index]->GetBegin();
    // A nested block's actions end where the next one's begin.
    const std::size_t end = index + 1 < m_blocks.size() && m_blocks[index + 1]->GetRecords() == records
                                ? m_blocks[index + 1]->GetBegin()
                                : records->GetSize();
    const ScopedValue busy{m_busy, true};
    // After a step that stopped halfway, no other step would find the model as it left it.
    ScopeExit dropHistory{[this] { RemoveAll(); }};
    if (undoing)
        records->UndoActions(begin, end);
    else
        records->RedoActions(begin, end);
    dropHistory.Dismiss();
}

std::string CUndoManager::GetUndoText() const {
    return CanUndo() ? FormatResString(IDS_UNDO_COMMAND, m_blocks[m_doneCount - 1]->GetName())
                     : LoadResString(IDS_CANNOT_UNDO);
}

std::string CUndoManager::GetRedoText() const {
    return CanRedo() ? FormatResString(IDS_REDO_COMMAND, m_blocks[m_doneCount]->GetName())
                     : LoadResString(IDS_CANNOT_REDO);
}

void CUndoManager::DiscardRedo() {
    DropUndone();
    m_heldRedo.clear();
}

void CUndoManager::DropUndone() {
    while (CanRedo()) {
        const CUndoBlock& dropped = *m_blocks.back();
        // A nested block's actions lie in the records of the open step, which go on.
        if (!m_openBlocks.empty() && dropped.GetRecords() == m_blocks[m_openBlocks.front()]->GetRecords())
            dropped.GetRecords()->TruncateTo(dropped.GetBegin());
        m_blocks.pop_back();
    }
}

void CUndoManager::RemoveAll() {
    const auto blocks = std::exchange(m_blocks, {});
    const auto heldRedo = std::exchange(m_heldRedo, {});
    m_openBlocks.clear();
    m_doneCount = 0;
}

}  // namespace ledgrove
