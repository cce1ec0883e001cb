// A call made while the history undoes or redoes a step, when no edit may begin.
#pragma once

#include <functional>
#include <utility>

#include "core/document/grov_doc.h"
#include "core/model/undo/undo_manager.h"

namespace ledgrove::test {

/// An undo action that makes a call as it is undone or redone; told which, or not, as the call takes it.
class CallingUndo final : public CUndoAction {
public:
    explicit CallingUndo(std::function<void(bool undoing)> call) : m_call{std::move(call)} {}
    explicit CallingUndo(std::function<void()> call) : m_call{[call = std::move(call)](bool) { call(); }} {}

    void Undo() override { m_call(true); }
    void Redo() override { m_call(false); }

private:
    std::function<void(bool)> m_call;
};

/// Records a step of its own that makes the call, and undoes it: the call runs while the history is busy. False when
/// the step could not be undone.
inline bool CallWhileUndoing(CGrovDoc& document, std::function<void()> call) {
    CUndoManager& undo = document.GetUndoManager();
    undo.BeginBlock(kNoUndoLabel);
    undo.Record<CallingUndo>(std::move(call));
    undo.EndBlock();
    return undo.Undo();
}

}  // namespace ledgrove::test
