// The Shape Library command of a diagram class.
#include "core/diagramtypes/class_cmd_target.h"

#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/document/grov_doc.h"
#include "core/model/undo/transactions.h"
#include "core/ports/edit_dialog_port.h"
#include "core/ports/shapes_bar_port.h"
#include "core/ports/view_port.h"
#include "resources/shapes_ids.h"

#include <vector>

namespace ledgrove {

bool CChartClassCmdTarget::OnCmdMsg(const CommandMessage& message) {
    // The Shapes command only has its update test: it is a menu of the library's entries.
    if (message.GetId() == cmd::kShapes) {
        if (CCmdUI* const update = message.GetUpdate())
            OnUpdateShapes(*update);
        return message.GetUpdate() != nullptr;
    }
    using Self = CChartClassCmdTarget;
    static constexpr CommandEntry<Self> kCommands[] = {
        {cmd::kShapeLibrary, &Self::OnShapeLibrary, &Self::OnUpdateShapeLibrary},
    };
    return Dispatch(*this, std::span{kCommands}, message);
}

void CChartClassCmdTarget::OnUpdateShapes(CCmdUI& ui) {
    Port<ShapesBarPort>::Get().UpdateShapesButtons(ui, m_class.GetShapeClassList());
    ui.Enable();
}

void CChartClassCmdTarget::OnShapeLibrary() {
    CUndoTransaction edit{m_class.GetDocument(), IDS_UNDO_SHAPE_LIBRARY};
    if (!edit.Begin())
        return;
    // No class may retire while the dialog shows it; one whose entry the dialog removed retires afterwards.
    std::vector<Ref<CShapeClass>> held;
    for (const Ref<CShapeLibEntry>& entry : m_class.GetShapeClassList().GetEntries()) {
        held.emplace_back(&entry->GetShapeClass());
        held.back()->AddUse();
    }
    Port<EditDialogPort>::Get().ShowShapeLibrary(m_class.GetShapeClassList());
    for (const Ref<CShapeClass>& shapeClass : held)
        shapeClass->ReleaseUse();
    edit.End();
}

void CChartClassCmdTarget::OnUpdateShapeLibrary(CCmdUI& ui) {
    ui.Enable(!m_class.GetDocument().IsProtected());
}

}  // namespace ledgrove
