// A document's bounded history of undoable steps.
#pragma once

#include "core/model/undo/undo_action.h"
#include "core/model/undo/undo_record_run.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ledgrove {

/// The id of the string that names an undo step.
using UndoLabel = unsigned;
inline constexpr UndoLabel kNoUndoLabel = 0;

inline constexpr std::uint32_t kDefaultUndoLevels = 10;
inline constexpr std::uint32_t kUnlimitedUndoLevels = 0xFFFFFFFF;

/// How many steps every document keeps. It takes effect when the next step is closed.
void SetUndoLevels(std::uint32_t levels);
[[nodiscard]] std::uint32_t GetUndoLevels();

/// Blocks nest. A nested block joins the one around it, so that a whole edit is one step.
class CUndoManager {
public:
    CUndoManager();
    CUndoManager(const CUndoManager&) = delete;
    CUndoManager& operator=(const CUndoManager&) = delete;
    ~CUndoManager();

    /// What could be redone is kept aside, and dropped once the outermost block ends with a step.
    void BeginBlock(UndoLabel label);
    /// A block without actions leaves no step, nor does an outermost one that changed nothing
    /// (`CUndoAction::ChangedNothing`), after which what could be redone before it can be redone again. Answers
    /// true for the second kind: the actions recorded show that the edit left everything as it was. With
    /// `recordsEveryChange` the edit recorded each change that it made, and a block without actions answers true too.
    bool EndBlock(bool recordsEveryChange = false);
    /// Names the innermost open block, in place of its label.
    void SetBlockName(std::string name);

    /// True while a block is open, except during Undo and Redo and while recording is suspended.
    [[nodiscard]] bool IsRecording() const { return !m_openBlocks.empty() && !m_busy && m_suspensions == 0; }
    // Nothing is recorded between these, as while no block is open. They nest.
    void SuspendRecording() { ++m_suspensions; }
    void ResumeRecording() { --m_suspensions; }
    /// True during Undo and Redo.
    [[nodiscard]] bool IsBusy() const { return m_busy; }

    /// False, and the action is dropped, when nothing is being recorded.
    bool AddAction(std::unique_ptr<CUndoAction> action);

    /// Makes and adds an action, if one is wanted. Call it before the change. An `UndoRecord` that is no
    /// `CUndoAction` is kept by value, beside the others of its kind in the step.
    template <typename Action, typename... Args>
    void Record(Args&&... args) {
        if (!IsRecording())
            return;
        if constexpr (std::derived_from<Action, CUndoAction>) {
            AddAction(std::make_unique<Action>(std::forward<Args>(args)...));
        } else {
            // Made before the step is asked for room: making it may record too.
            Action record(std::forward<Args>(args)...);
            auto& run = static_cast<CUndoRecordRunOf<Action>&>(
                PrepareRecord(CUndoRecordRunOf<Action>::Kind(), &CUndoRecordRunOf<Action>::Make));
            run.Add(std::move(record));
            NoteRecord();
        }
    }

    [[nodiscard]] bool CanUndo() const;
    [[nodiscard]] bool CanRedo() const { return m_doneCount < m_blocks.size(); }
    /// Names the step that Undo would take back (0: none); another one once a step is done, undone or redone. A
    /// number, not the step's address: a new step may be made where a discarded one lay.
    [[nodiscard]] std::uint64_t GetLastDoneStep() const;
    // These only run the actions, and answer false when there is no step. `UndoLastEdit` and `RedoLastEdit` also bring
    // the charts up to date.
    bool Undo();
    bool Redo();

    // The texts of the menu commands.
    [[nodiscard]] std::string GetUndoText() const;
    [[nodiscard]] std::string GetRedoText() const;

    void DiscardRedo();
    /// Forgets every step, open ones too.
    void RemoveAll();

private:
    class CUndoRecords;
    class CUndoBlock;

    void PrepareAdd();
    /// The innermost open block's run of a kind, made with `make` when it has none, and room for one more record. The
    /// record added to it is then noted with `NoteRecord`.
    CUndoRecordRun& PrepareRecord(const void* kind, std::unique_ptr<CUndoRecordRun> (*make)());
    void NoteRecord();
    /// Drops the blocks that were undone, but not those kept aside while a block is open.
    void DropUndone();
    void Replay(std::size_t index, bool undoing);

    /// Oldest first. A step's records are shared by its nested blocks, and with the replay that runs them.
    std::deque<std::unique_ptr<CUndoBlock>> m_blocks;
    /// Indexes, outermost first. What follows the innermost one is closed, and waits to be merged into it.
    std::vector<std::size_t> m_openBlocks;
    /// The blocks from here on have been undone.
    std::size_t m_doneCount = 0;
    /// While a block is open, the steps that could be redone when the outermost one began, and how many came before.
    std::deque<std::unique_ptr<CUndoBlock>> m_heldRedo;
    std::size_t m_stepsBeforeOutermost = 0;
    /// The number of the next block begun, never 0.
    std::uint64_t m_nextSerial = 1;
    bool m_busy = false;
    int m_suspensions = 0;
};

}  // namespace ledgrove
