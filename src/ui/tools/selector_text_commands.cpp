// The selector's commands on the text of the first selected object: turning the text area last pressed a quarter at a
// time, and a field put in at the caret of the text being edited. Bullets and indents of the text being edited are the
// text format commands'.
#include "core/data/textfields/text_field.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_action.h"
#include "core/ports/edit_dialog_port.h"
#include "core/ports/port.h"
#include "core/ports/text_editor_port.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "resources/data_ids.h"
#include "resources/editing_ids.h"
#include "ui/tools/selector_tool.h"

namespace ledgrove {
namespace {

/// Gives a text area back the direction that it had, in either direction of the history.
class CTextAreaRotateAction final : public CExchangeUndo {
public:
    CTextAreaRotateAction(CDiagramObject& object, int area) : m_object(&object), m_area(area) {
        if (const CRichText* text = object.GetTextArea(area))
            m_direction = text->GetDirection();
    }

private:
    void Exchange() override {
        CRichText* text = m_object->GetTextArea(m_area);
        if (!text)
            return;
        m_object->Redraw();
        const TextDirection present = text->GetDirection();
        text->SetDirection(m_direction);
        m_direction = present;
        m_object->Recalc();
        m_object->Redraw();
    }

    CObjectRef m_object;
    int m_area;
    TextDirection m_direction{};
};

}  // namespace

CDiagramObject* CSelectorTool::GetTextCommandObject() const {
    // The command comes from the frame's active view, which need not be the one last pressed.
    const CActiveViewTracker* views = ActiveViewsOf(GetFrame());
    const CChart* chart = views ? views->GetCurrent().chart : GetChart();
    return chart ? chart->GetSelection().GetFirstObject() : nullptr;
}

void CSelectorTool::OnUpdateRotateText(CCmdUI& ui) {
    const CDiagramObject* object = GetTextCommandObject();
    ui.Enable(object && object->HasCapability(Capability::RotatableText));
}

void CSelectorTool::RotateText(bool backwards) {
    CDiagramObject* object = GetTextCommandObject();
    CChart* chart = object ? object->GetChart() : nullptr;
    if (!chart || !object->GetTextArea(m_textArea))
        return;
    CObjectSet objects;
    objects.Append(*object);
    CObjectTransaction edit{*chart, IDS_UNDO_ROTATE_TEXT, objects};
    if (!edit.Begin())
        return;
    RecordTextBlockPlaces(chart->GetUndoManager(), objects);
    chart->GetUndoManager().Record<CTextAreaRotateAction>(*object, m_textArea);
    object->RotateTextDirection(m_textArea, backwards);
    RecordTextBlockPlaces(chart->GetUndoManager(), objects);
    edit.End();
    // An open edit shows the text the new way round.
    if (IsTextEditActive()) {
        const CRichText* text = GetActiveTextEditor();
        ReopenTextEdit(m_textArea, text ? text->GetSelection().first : 0);
    }
}

void CSelectorTool::OnRotateTextRight() {
    RotateText(false);
}

void CSelectorTool::OnRotateTextLeft() {
    RotateText(true);
}

void CSelectorTool::OnUpdateInsertField(CCmdUI& ui) {
    const CDiagramObject* object = GetTextCommandObject();
    ui.Enable(IsTextEditActive() && object && object->HasCapability(Capability::EditableText) && object->GetChart() &&
              !object->GetChart()->IsProtected());
}

void CSelectorTool::OnInsertField() {
    const CObjectRef object{GetTextCommandObject()};
    CChart* chart = object ? object->GetChart() : nullptr;
    if (!chart || !IsTextEditActive())
        return;
    std::unique_ptr<CTextField> field = Port<EditDialogPort>::Get().AskTextField(chart->GetDocument(), GetFrame());
    CRichText* text = GetActiveTextEditor();
    if (!field || !text || !object->GetChart())
        return;
    CObjectSet objects;
    objects.Append(*object);
    CObjectTransaction edit{*chart, IDS_UNDO_INSERT_FIELD, objects};
    if (!edit.Begin())
        return;
    text->InsertField(std::move(field), TextUndo::JoinOpenStep);
    text->Reformat();
    edit.End();
    Port<TextEditorPort>::Get().RefreshEditor();
}

}  // namespace ledgrove
