// The chart's command table, and the Edit menu.
#include "core/editing/transfer/commands/chart_cmd_target.h"

#include "core/editing/commands/command_ids.h"
#include "core/editing/transfer/commands/ole_commands.h"
#include "core/editing/transfer/commands/text_edit_commands.h"
#include "core/editing/transfer/paste.h"
#include "core/editing/transfer/server_item.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/events/events.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/selection/selection.h"
#include "core/ports/document_port.h"
#include "core/ports/edit_dialog_port.h"
#include "core/text/editing/text_edit.h"
#include "platform/base/exceptions.h"
#include "resources/chart_ids.h"
#include "resources/transfer_ids.h"

namespace ledgrove {

namespace {

/// A note that is being typed belongs to its shape.
void CommitOpenNote(CChart& chart) {
    // Lets what has been typed reach the shape before the shape is copied or deleted.
    Port<DocumentPort>::Get().OnDocumentNotice(chart.GetDocument(), DocumentNotice::CommitPendingEdits);
}

}  // namespace

// Each message either carries a CCmdUI, and then only asks for the state of a command, or carries
// none, and then runs it. True means that the message was dealt with here. Ranges and exceptions
// are handled first, and the table takes the rest.
bool CChartCmdTarget::OnCmdMsg(const CommandMessage& message) {
    using Self = CChartCmdTarget;
    // An entry without a third member has no update handler. Both attach commands run the same
    // handler and differ only in when they are enabled.
    static constexpr CommandEntry<Self> kCommands[] = {
        {cmd::kSelectAll, &Self::OnSelectAll},
        {cmd::kSelect, &Self::OnSelect},
        {cmd::kCut, &Self::OnCut, &Self::OnUpdateNeedsSelection},
        {cmd::kCopy, &Self::OnCopy, &Self::OnUpdateNeedsSelection},
        {cmd::kClear, &Self::OnClear, &Self::OnUpdateNeedsSelection},
        {cmd::kPaste, &Self::OnPaste, &Self::OnUpdatePaste},
        {cmd::kProperties, &Self::OnProperties, &Self::OnUpdateProperties},
        {cmd::kOleConvert, &Self::OnOleConvert, &Self::OnUpdateOleVerbs},
        {cmd::kInsertDepartment, &Self::OnInsertDepartment, &Self::OnUpdateInsertDepartment},
        {cmd::kLayerManager, &Self::OnLayerManager, &Self::OnUpdateLayerManager},
        {cmd::kPageSetup, &Self::OnPageSetup},
        {cmd::kAddLayer, &Self::OnAddLayer, &Self::OnUpdateAddLayer},
        {cmd::kUseSecondDepartment, &Self::OnToggleSecondDepartment, &Self::OnUpdateSecondDepartment},
        {cmd::kArrangeTree, &Self::OnArrangeTree, &Self::OnUpdateArrangeTree},
        {cmd::kCenterDrawing, &Self::OnCenterDrawing, &Self::OnUpdateCenterDrawing},
        {cmd::kConnectShapes, &Self::OnConnectShapes, &Self::OnUpdateConnectShapes},
        {cmd::kEditTextAreas, &Self::OnEditTextAreas, &Self::OnUpdateEditTextAreas},
        {cmd::kDragLine, &Self::OnDragLine, &Self::OnUpdateDragLine},
        {cmd::kResetEditedLines, &Self::OnResetEditedLines, &Self::OnUpdateResetEditedLines},
        {cmd::kAttachTextToShape, &Self::OnAttachText, &Self::OnUpdateAttachTextToShape},
        {cmd::kAttachText, &Self::OnAttachText, &Self::OnUpdateAttachText},
        {cmd::kDetachText, &Self::OnDetachText, &Self::OnUpdateDetachText},
    };
    const CommandId id = message.GetId();
    CCmdUI* const update = message.GetUpdate();
    // The verbs are a run of consecutive ids, so the third of them reaches OnOleVerb as 2. One
    // update handler serves them all.
    if (id >= cmd::kFirstOleVerb && id <= cmd::kLastOleVerb) {
        update ? OnUpdateOleVerbs(*update) : OnOleVerb(id - cmd::kFirstOleVerb);
        return true;
    }
    // The view, which has the dialog, carries it out.
    if (id == cmd::kPasteSpecial && update) {
        OnUpdatePaste(*update);
        return true;
    }
    // Paste Special without an update also arrives here, and the table has no entry for it.
    return Dispatch(*this, std::span{kCommands}, message);
}

void CChartCmdTarget::OnSelect() {
    Port<EditDialogPort>::Get().SelectObjects(m_chart);
}

void CChartCmdTarget::OnSelectAll() {
    // A text being edited takes the command for itself; the objects are selected only when it did
    // not.
    if (TextEditDo(TextEditCommand::SelectAll))
        return;
    CObjectSet objects;
    // While the master layer is current only its objects are taken, otherwise those that can be
    // edited.
    const IteratorKind kind = m_chart.IsMasterLayerCurrent() ? IteratorKind::MasterOnly : IteratorKind::Editable;
    for (CDiagramObject& object : CObjectIterator{m_chart, kind})
        objects.Append(object);
    // The views are told on both sides of the change, so the old selection must still be in place
    // at the first call and the new one at the second.
    m_chart.UpdateAllViews(ViewHint::BeforeChange);
    m_chart.GetSelection().DeselectAll();
    m_chart.GetSelection().AddSet(objects);
    m_chart.UpdateAllViews(ViewHint::AfterChange);
}

// The try block spans the whole function: a CException anywhere in it counts as a failed copy,
// which keeps OnCut from deleting.
bool CChartCmdTarget::CopySelection() try {
    CommitOpenNote(m_chart);
    // A single OLE object of the right kind puts its own item's data on the clipboard, not a piece
    // of the drawing.
    const COleObject* const single = GetOnlyObject() ? GetOnlyObject()->AsOleObject() : nullptr;
    if (single && IsCopiedAsItem(*single))
        return GetItemClipboardData(*single->GetItem())->SetClipboard();

    // The copies are to be stacked as these are, whatever the order in which they were selected.
    CObjectSet objects = m_chart.GetSelection().GetObjects();
    // Layer first, then order within the layer: order 5 on layer 0 comes before order 2 on layer
    // 1. A copy of the set is sorted, so the selection keeps its own order.
    objects.Sort([](const CDiagramObject& a, const CDiagramObject& b) {
        return std::pair{a.GetLayerIndex(), a.GetListOrder()} < std::pair{b.GetLayerIndex(), b.GetListOrder()};
    });
    CGrovSrvrItem item{m_chart};
    item.SetObjects(objects);
    if (!item.CopyToClipboard())
        return false;
    // Reached only once the clipboard has taken the data.
    FireChartNotify(m_chart, ClientEvent::Copied);
    return true;
} catch (const CException&) {
    return false;
}

void CChartCmdTarget::DeleteSelection(unsigned label) {
    // The objects are put in a set of their own, so the deletion does not depend on the selection
    // staying as it is.
    CObjectSet objects{m_chart.GetSelection()};
    m_chart.DeleteObjects(objects, label);
}

// Objects are deleted only after a successful copy; otherwise a clipboard failure would lose them.
// The open note needs no commit here, since CopySelection makes it.
void CChartCmdTarget::OnCut() {
    if (IsTextEditActive())
        TextEditDo(TextEditCommand::Cut);
    else if (CopySelection())
        DeleteSelection(IDS_UNDO_CUT);
}

void CChartCmdTarget::OnCopy() {
    IsTextEditActive() ? TextEditDo(TextEditCommand::Copy) : CopySelection();
}

void CChartCmdTarget::OnPaste() {
    PasteData(m_chart);
}

void CChartCmdTarget::OnClear() {
    if (IsTextEditActive()) {
        TextEditDo(TextEditCommand::Clear);
        return;
    }
    // Nothing is copied on this path, so the note has to be committed here.
    CommitOpenNote(m_chart);
    DeleteSelection(IDS_UNDO_DELETE);
}

void CChartCmdTarget::OnUpdateNeedsSelection(CCmdUI& ui) {
    // Cut, Copy and Clear share this handler, so in a text all three go by whether Copy is
    // possible.
    ui.Enable(IsTextEditActive() ? TextEditCanDo(TextEditCommand::Copy) : !m_chart.GetSelection().IsEmpty());
}

void CChartCmdTarget::OnUpdatePaste(CCmdUI& ui) {
    // Asking what the clipboard offers opens it and reads its data and the registered classes of objects, and the
    // commands are brought up to date after each edit (each character typed): an answer holds until the clipboard
    // changes.
    struct Answer {
        DWORD clipboard = 0;
        bool enabled = false;
    };
    // Static, because the clipboard is the same for every chart. Two answers are kept, since Paste
    // and Paste Special accept different data and are asked about in turn.
    static Answer paste, pasteSpecial;
    const bool isPaste = ui.GetId() == cmd::kPaste;
    Answer& last = isPaste ? paste : pasteSpecial;
    const DWORD sequence = ::GetClipboardSequenceNumber();
    // Zero means that Windows gives no number, so nothing can be relied on and the clipboard is
    // asked each time. Otherwise an answer stored under 41 serves until the number is 42. A fresh
    // answer holds 0, so the first call always asks.
    if (sequence == 0 || last.clipboard != sequence) {
        const ComPtr<IDataObject> clipboard = GetClipboardDataObject();
        // The number was read before the clipboard was opened. If the contents change in between,
        // the older number is stored and the next update asks again.
        last = {sequence, clipboard && (isPaste ? CanPasteData(*clipboard) : CanPasteSpecial(*clipboard))};
    }
    ui.Enable(last.enabled);
}

}  // namespace ledgrove
