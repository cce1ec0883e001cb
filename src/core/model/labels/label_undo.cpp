// The undo actions for a label that is added, removed or changed.
#include "core/model/labels/label_undo.h"

#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/undo/undo_action.h"
#include "core/model/undo/undo_manager.h"

namespace ledgrove {
namespace {

/// The list lives as long as its host, which the action holds.
class LabelAction : public CExchangeUndo {
protected:
    LabelAction(CShapeLabelList& list, int index) : m_host{list.GetHost()}, m_list{list}, m_index{index} {}

    [[nodiscard]] bool IsInList() const { return m_index < m_list.GetCount(); }

    CObjectRef m_host;
    CShapeLabelList& m_list;
    int m_index;
};

/// Takes the label at the index out of the list, or puts the one that it holds back there.
class CAddOrRemoveLabelAction final : public LabelAction {
public:
    CAddOrRemoveLabelAction(CShapeLabelList& list, int index, std::unique_ptr<CShapeLabel> removed)
        : LabelAction{list, index}, m_held{std::move(removed)} {}

private:
    void Exchange() override {
        if (m_held) {
            m_list.InsertAt(m_index, std::move(m_held)).Invalidate();
        } else if (IsInList()) {
            m_list.GetAt(m_index).Invalidate();
            m_held = m_list.Detach(m_index);
        }
    }

    std::unique_ptr<CShapeLabel> m_held;
};

class CChangeLabelAction final : public LabelAction {
public:
    CChangeLabelAction(CShapeLabelList& list, int index) : LabelAction{list, index}, m_saved{list.GetAt(index)} {}

private:
    void Exchange() override {
        if (!IsInList())
            return;
        CShapeLabel& label = m_list.GetAt(m_index);
        const CShapeLabel present{label};
        label.Invalidate();
        label.Assign(m_saved);
        label.Invalidate();
        m_saved.Assign(present);
    }

    CShapeLabel m_saved;
};

/// Keeps a copy of the whole list, and exchanges it with the list's labels.
class CLabelListAction final : public CExchangeUndo {
public:
    explicit CLabelListAction(CShapeLabelList& list) : m_list{list}, m_saved{list} {}

private:
    void Exchange() override {
        const CShapeLabelList present{m_list};
        m_list.CopyFrom(m_saved);
        m_saved.CopyFrom(present);
    }

    CShapeLabelList& m_list;
    CShapeLabelList m_saved;
};

CUndoManager* GetRecorder(const CShapeLabelList* list) {
    return list && list->GetHost() ? list->GetHost()->GetRecordingUndoManager() : nullptr;
}

}  // namespace

void RecordLabelChange(const CShapeLabel& label) {
    CShapeLabelList* list = label.GetOwner();
    if (CUndoManager* undo = GetRecorder(list))
        undo->Record<CChangeLabelAction>(*list, *list->IndexOf(label));
}

void RecordLabelRemoval(const CShapeLabel& label) {
    CShapeLabelList* list = label.GetOwner();
    if (CUndoManager* undo = GetRecorder(list))
        undo->Record<CAddOrRemoveLabelAction>(*list, *list->IndexOf(label), std::make_unique<CShapeLabel>(label));
}

void RecordLabelAddition(CShapeLabelList& list) {
    if (CUndoManager* undo = GetRecorder(&list))
        undo->Record<CAddOrRemoveLabelAction>(list, list.GetCount(), nullptr);
}

void RecordLabelListChange(CUndoManager& undo, CShapeLabelList& list) {
    undo.Record<CLabelListAction>(list);
}

}  // namespace ledgrove
