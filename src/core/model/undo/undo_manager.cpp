// The undo history: opening, merging, trimming and replaying its blocks.
#include "core/model/undo/undo_manager.h"

#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "resources/objects_ids.h"

#include <algorithm>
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

/// The actions of one step, in the order in which they were recorded.
class CUndoManager::CUndoBlock {
public:
    CUndoBlock(UndoLabel label, std::uint64_t serial) : m_label{label}, m_serial{serial} {}

    [[nodiscard]] std::uint64_t GetSerial() const { return m_serial; }

    [[nodiscard]] bool IsEmpty() const { return m_actions.empty(); }
    /// Also true when every action is unchanged, or lies inside a text whose whole copy, recorded before it in
    /// this block, is unchanged: a text typed into and deleted back.
    [[nodiscard]] bool ChangedNothing() const {
        std::vector<UndoTextId> unchangedTexts;
        for (const auto& action : m_actions) {
            if (action->ChangedNothing()) {
                if (const std::optional<UndoTextId> text = action->GetWholeText())
                    unchangedTexts.push_back(*text);
                continue;
            }
            const std::optional<UndoTextId> text = action->GetChangedText();
            if (!text || std::ranges::find(unchangedTexts, *text) == unchangedTexts.end())
                return false;
        }
        return true;
    }
    void AddAction(std::unique_ptr<CUndoAction> action) {
        m_copiesText = m_copiesText || action->GetWholeText().has_value();
        m_actions.push_back(std::move(action));
    }

    /// Drops the actions inside a text whose whole copy was recorded before them: the copy alone takes the text back
    /// and makes it again, and so sees it as it is before and after the whole step, which those who hear of the
    /// change are told.
    /// A block without a whole copy has nothing to drop, and is not walked: a large step's actions lie far apart.
    void DropCoveredActions() {
        if (!m_copiesText)
            return;
        std::vector<UndoTextId> copied;
        auto kept = m_actions.begin();
        for (auto& action : m_actions) {
            const std::optional<UndoTextId> text = action->GetChangedText();
            if (text && std::ranges::find(copied, *text) != copied.end())
                continue;
            if (const std::optional<UndoTextId> whole = action->GetWholeText())
                copied.push_back(*whole);
            if (&*kept != &action)
                *kept = std::move(action);
            ++kept;
        }
        m_actions.erase(kept, m_actions.end());
    }

    void TakeActions(CUndoBlock& other) {
        std::ranges::move(other.m_actions, std::back_inserter(m_actions));
        other.m_actions.clear();
        m_copiesText = m_copiesText || std::exchange(other.m_copiesText, false);
    }

    void UndoActions() const {
        for (const auto& action : m_actions | std::views::reverse)
            action->Undo();
    }

    void RedoActions() const {
        for (const auto& action : m_actions)
            action->Redo();
    }

    void SetName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] std::string GetName() const {
        return m_name.empty() && m_label != kNoUndoLabel ? LoadResString(m_label) : m_name;
    }

private:
    std::vector<std::unique_ptr<CUndoAction>> m_actions;
    /// Some action keeps a whole text.
    bool m_copiesText = false;
    UndoLabel m_label;
    std::uint64_t m_serial;
    std::string m_name;
};

CUndoManager::CUndoManager() = default;

CUndoManager::~CUndoManager() {
    RemoveAll();
}

void CUndoManager::BeginBlock(UndoLabel label) {
    if (m_openBlocks.empty()) {
        // Until the step turns out to hold a change.
        std::ranges::move(m_blocks.begin() + static_cast<std::ptrdiff_t>(m_doneCount), m_blocks.end(),
                          std::back_inserter(m_heldRedo));
        m_blocks.resize(m_doneCount);
        m_stepsBeforeOutermost = m_blocks.size();
    } else {
        DropUndone();
    }
    m_blocks.push_back(std::make_shared<CUndoBlock>(label, m_nextSerial++));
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
    // A nested block is judged as a part of the whole step, where a copy recorded before it may cover it.
    const bool unchanged = m_openBlocks.empty() && (recordsEveryChange || !m_blocks.back()->IsEmpty()) &&
                           m_blocks.back()->ChangedNothing();
    if (m_openBlocks.empty() ? m_blocks.back()->ChangedNothing() : m_blocks.back()->IsEmpty())
        m_blocks.pop_back();
    else if (m_openBlocks.empty())
        m_blocks.back()->DropCoveredActions();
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
    PrepareAdd();
    m_blocks.back()->AddAction(std::move(action));
    return true;
}

/// Makes the innermost open block the last one.
void CUndoManager::PrepareAdd() {
    DropUndone();
    const std::size_t open = m_openBlocks.back();
    for (std::size_t nested = open + 1; nested < m_blocks.size(); ++nested)
        m_blocks[open]->TakeActions(*m_blocks[nested]);
    m_doneCount = open + 1;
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
    Replay(--m_doneCount, &CUndoBlock::UndoActions);
    return true;
}

bool CUndoManager::Redo() {
    Port<ViewPort>::Get().CloseShapeProperties();
    if (m_busy || !CanRedo())
        return false;
    Replay(m_doneCount++, &CUndoBlock::RedoActions);
    return true;
}

void CUndoManager::Replay(std::size_t index, void (CUndoBlock::*replay)() const) {
    const std::shared_ptr<const CUndoBlock> block = m_blocks[index];
    const ScopedValue busy{m_busy, true};
    // After a step that stopped halfway, no other step would find the model as it left it.
    ScopeExit dropHistory{[this] { RemoveAll(); }};
    (*block.*replay)();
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
    while (CanRedo())
        m_blocks.pop_back();
}

void CUndoManager::RemoveAll() {
    const auto blocks = std::exchange(m_blocks, {});
    const auto heldRedo = std::exchange(m_heldRedo, {});
    m_openBlocks.clear();
    m_doneCount = 0;
}

}  // namespace ledgrove
