// Control insertion: which class each command inserts, the insertion itself as one step, and the repeat.
#include "ui/view/control_inserts.h"

#include <string>

#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/ports/macro_port.h"
#include "core/ports/port.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"
#include "resources/view_ids.h"
#include "ui/common/command_ui_items.h"
#include "ui/common/resource_dialogs.h"
#include "ui/controls/more_controls.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

/// Whether COM can find a server for the class.
bool IsRegistered(const CLSID& classId) {
    // Only the key's presence counts: the server's file is not looked for, and a class registered
    // with just a local server does not pass.
    return static_cast<bool>(
        RegKey::OpenForReading(HKEY_CLASSES_ROOT, "CLSID\\" + GuidToText(classId) + "\\InprocServer32"));
}

}  // namespace

// The registry is asked on every call, so a control registered while the program runs is picked up
// by the next insertion.
CLSID GetInsertedControlClass(FormControlKind kind) {
    const CLSID system = SystemFormControlClass(kind);
    return IsRegistered(system) ? system : StandInControlClass(kind);
}

// Answers false for commands that are not its own. A message that carries a CCmdUI asks only for
// the item's state, so it must be answered before anything is carried out.
bool CControlInserts::OnCmdMsg(const CommandMessage& message) {
    const CommandId id = message.GetId();
    const bool inserts = InsertedControlKind(id) || id == cmd::kMoreControls;
    if (!inserts && id != cmd::kControls)
        return false;
    if (CCmdUI* ui = message.GetUpdate()) {
        OnUpdate(*ui);
        return true;
    }
    if (id == cmd::kControls)
        OnControls();
    else
        Insert(id);
    return true;
}

void CControlInserts::OnUpdate(CCmdUI& ui) {
    // The macro host must be there, and the document have a chart on which the control can go.
    const CGrovDoc* document = m_view.GetGrovDocument();
    ui.Enable(Port<MacroPort>::Get().HasHost() && document && document->GetCurrentChart());
    // Controls' button shows the insertion that it repeats.
    if (document && ui.GetId() == cmd::kControls)
        SetCmdUIItemImage(ui, document->GetVbaHelper().GetCurrentControl());
}

// Inserts nothing itself: it posts the remembered command to the main window, so that the
// insertion arrives as a command of its own after this one has returned. Without a document or a
// main window nothing happens.
void CControlInserts::OnControls() {
    const CGrovDoc* document = m_view.GetGrovDocument();
    const HWND main = GetMainWindowHandle();
    if (!document || !main)
        return;
    ::PostMessageA(main, WM_COMMAND, document->GetVbaHelper().GetCurrentControl(), 0);
}

bool CControlInserts::Insert(CommandId command) {
    CGrovDoc* document = m_view.GetGrovDocument();
    CChart* chart = m_view.GetChart();
    if (!document || !chart)
        return false;
    ::SendMessageA(m_view.GetTrackerFrame(), WM_COMMAND, cmd::kFinished, 0);
    // Remembered before the class is known, so a picker that is then cancelled still leaves More
    // Controls as the command that Controls repeats.
    document->GetVbaHelper().SetCurrentControl(command);
    const std::optional<FormControlKind> kind = InsertedControlKind(command);
    std::optional<CLSID> classId;
    if (kind) {
        classId = GetInsertedControlClass(*kind);
    } else {
        // Reached from OnCmdMsg only for More Controls, the one command it passes on that has no
        // kind of its own. Both branches set the class or return, so it can be read without a
        // check below.
        CMoreControlsDlg picker{&m_view};
        if (picker.DoModal() != IDOK)
            return false;
        classId = picker.GetResult();
    }
    // Opened only after the picker has closed: cancelling the dialog leaves no transaction begun.
    CObjectTransaction edit{*chart, IDS_UNDO_INSERT_OBJECT};
    if (!edit.Begin())
        return false;
    // The insertion hands back only success or failure; the new object is found as the first of
    // the chart's selection, and is then added to the transaction's objects.
    const bool inserted = m_view.InsertObjectOfClass(*classId);
    CDiagramObject* object = inserted ? chart->GetSelection().GetFirstObject() : nullptr;
    if (object)
        edit.GetObjects().Append(*object);
    // Runs after a failed insertion too, because Begin has succeeded by now and must be matched.
    edit.End();
    return object != nullptr;
}

}  // namespace ledgrove
