// One recorded change of the model, which can be taken back and made again.
#pragma once

namespace ledgrove {

/// Made just before its change, and only while the undo manager records. It opens no transaction of its own.
class CUndoAction {
public:
    CUndoAction() = default;
    CUndoAction(const CUndoAction&) = delete;
    CUndoAction& operator=(const CUndoAction&) = delete;
    virtual ~CUndoAction() = default;

    virtual void Undo() = 0;
    virtual void Redo() = 0;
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
