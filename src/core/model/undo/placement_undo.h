// Undo actions for an object entering or leaving a chart.
#pragma once

#include "core/model/objects/diagram_object.h"

namespace ledgrove {

/// Made while the object stands in its place: after an insertion, before a removal. Kept by value in the step.
class CObjectPlacementUndo {
protected:
    explicit CObjectPlacementUndo(CDiagramObject& object);

    void TakeOut();
    void PutBack();

private:
    CChart* m_chart;
    CObjectRef m_object;
    int m_layerIndex;
    CObjectRef m_following;
};

class CInsertObjectUndo final : public CObjectPlacementUndo {
public:
    explicit CInsertObjectUndo(CDiagramObject& object) : CObjectPlacementUndo{object} {}

    void Undo() { TakeOut(); }
    void Redo() { PutBack(); }
};

class CRemoveObjectUndo final : public CObjectPlacementUndo {
public:
    explicit CRemoveObjectUndo(CDiagramObject& object) : CObjectPlacementUndo{object} {}

    void Undo() { PutBack(); }
    void Redo() { TakeOut(); }
};

}  // namespace ledgrove
