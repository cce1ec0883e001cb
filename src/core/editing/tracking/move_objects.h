// The end of every drag: objects move by one offset, as one undo step.
#pragma once

#include <memory>

#include "core/model/undo/transactions.h"

namespace ledgrove {

/// The object that the user held, and where the pointer let it go.
struct DraggedObject {
    const CDiagramObject* object = nullptr;
    Point pointer;
};

/// Snap sheets take the shapes that land on them, and let go of those that leave. A vetoed object stays while the
/// others move; false when none moved.
bool MoveObjects(CChart& chart, const CObjectSet& objects, Point offset, const DraggedObject& dragged = {});

/// Asks the objects and the outside programs before a move, and tells the programs afterwards.
class CMoveTransaction final : public CObjectSetTransaction {
public:
    CMoveTransaction(CChart& chart, CObjectSet objects);

    /// False also when no object may move.
    [[nodiscard]] bool Begin() override;
    void End() override;
};

/// A change that an embedded control knows how to take back; the object that shows the control follows it.
class CControlUndoAction final : public CUndoAction {
public:
    CControlUndoAction(CDiagramObject& owner, std::unique_ptr<CUndoAction> change)
        : m_owner{&owner}, m_change{std::move(change)} {}

    void Undo() override;
    void Redo() override;

private:
    CObjectRef m_owner;
    std::unique_ptr<CUndoAction> m_change;
};

}  // namespace ledgrove
