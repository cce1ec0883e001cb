// One recorded change of the model, which can be taken back and made again.
#pragma once

#include <optional>

namespace ledgrove {

class CDiagramObject;

/// One text of one object: the index of a text area, or `kNoteText` for a shape's note.
struct UndoTextId {
    const CDiagramObject* object = nullptr;
    int area = 0;

    bool operator==(const UndoTextId&) const = default;
};
inline constexpr int kNoteText = -1;

/// Made just before its change, and only while the undo manager records. It opens no transaction of its own.
class CUndoAction {
public:
    CUndoAction() = default;
    CUndoAction(const CUndoAction&) = delete;
    CUndoAction& operator=(const CUndoAction&) = delete;
    virtual ~CUndoAction() = default;

    virtual void Undo() = 0;
    virtual void Redo() = 0;

    // Asked when the step is closed, before it has been replayed, so that a step that changed nothing is dropped.

    /// True only when the model holds what Undo would put back.
    [[nodiscard]] virtual bool ChangedNothing() const { return false; }
    /// The text whose whole contents this action keeps, as they were when it was recorded.
    [[nodiscard]] virtual std::optional<UndoTextId> GetWholeText() const { return std::nullopt; }
    /// The text inside which alone this action changes something: a whole copy of it recorded earlier in the step,
    /// and found unchanged, makes this action a part of a change that came to nothing.
    [[nodiscard]] virtual std::optional<UndoTextId> GetChangedText() const { return std::nullopt; }
};

/// An action that keeps one state, and swaps it with the model's in either direction.
class CExchangeUndo : public CUndoAction {
public:
    void Undo() final { Exchange(); }
    void Redo() final { Exchange(); }

protected:
    virtual void Exchange() = 0;
};

}  // namespace ledgrove
