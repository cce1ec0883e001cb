// A document from its creation to its close, with the events on the way, and the commands that reach it.
#include "core/app/messages.h"
#include "core/document/doc_data.h"
#include "core/editing/commands/command_kinds.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "core/model/objects/object_iterator.h"
#include "core/ports/application_event_port.h"
#include "core/ports/document_port.h"
#include "core/ports/macro_port.h"
#include "core/text/editing/text_edit.h"
#include "resources/document_ids.h"
#include "resources/framework_ids.h"

namespace ledgrove {
namespace {

CObjectSet CollectAllObjects(const CChart& chart) {
    CObjectSet objects;
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers})
        objects.AddUnique(object);
    return objects;
}

/// Tells each chart and then its objects. Handlers may add and delete both meanwhile.
void FireThroughCharts(CGrovDoc& document, DiagramMacroEvent chartEvent, ObjectEvent objectEvent) {
    for (int index = 0; index < document.GetChartCount(); ++index) {
        const CObjectSet objects = CollectAllObjects(document.GetChart(index));
        FireMacroEvent(document.GetChart(index), chartEvent);
        for (CDiagramObject& object : objects) {
            if (objectEvent == ObjectEvent::OnClose)
                FireOnClose(object);
            FireObjectEvent(object, objectEvent);
        }
    }
}

bool QueryClose(CGrovDoc& document) {
    for (int index = 0; index < document.GetChartCount(); ++index) {
        if (!FireMacroEvent(document.GetChart(index), DiagramMacroEvent::OnQueryClose))
            return false;
    }
    return FireMacroEvent(document, DocumentMacroEvent::OnQueryClose);
}

}  // namespace

bool CGrovDoc::OnNewDocument() {
    if (!CreateTemporaryRootStorage())
        return false;
    InitDefaultStyles();
    SetModifiedFlag(false);
    return true;
}

bool CGrovDoc::IsModified() const {
    return CDocument::IsModified() || Port<MacroPort>::Get().IsAnyProjectChanged(*this);
}

void CGrovDoc::SetModifiedFlag(bool modified) {
    if (modified)
        FireMacroEvent(*this, DocumentMacroEvent::OnChange);
    CDocument::SetModifiedFlag(modified);
}

bool CGrovDoc::OnCmdMsg(const CommandMessage& message) {
    if (!message.GetUpdate())
        EndTextEditForCommand(message.GetId());
    if (IsProtected() && RefuseEditingCommand(message))
        return true;
    return m_data->vbaHelper.OnCmdMsg(message) || m_data->commands.OnCmdMsg(message) ||
           Port<DocumentPort>::Get().OnDocumentCommand(*this, message);
}

bool CGrovDoc::SaveModified() {
    if (!QueryDocumentEvent(*this, ChartEvent::OnQueryClose))
        return false;
    Port<DocumentPort>::Get().OnDocumentNotice(*this, DocumentNotice::CommitPendingEdits);
    if (!IsModified())
        return true;
    const std::string name = GetTitle().empty() ? LoadResString(IDS_UNTITLED) : GetTitle();
    const Answer answer = ShowMessage(
        {FormatResString(IDS_ASK_TO_SAVE, name), IDS_ASK_TO_SAVE, MessageIcon::Question, MessageButtons::YesNoCancel});
    return answer == Answer::No || (answer == Answer::Yes && DoFileSave());
}

bool CGrovDoc::OnCloseDocument() {
    // Its reader goes on with it: code that runs as it is read cannot close it.
    if (m_beingRead)
        return false;
    DocumentPort& windows = Port<DocumentPort>::Get();
    if (!QueryClose(*this))
        return false;
    windows.OnDocumentNotice(*this, DocumentNotice::AboutToClose);
    if (m_currentRun) {
        m_currentRun->RequestStop();
        return false;
    }
    windows.OnDocumentNotice(*this, DocumentNotice::Closing);
    EndTextEdit();
    windows.OnDocumentNotice(*this, DocumentNotice::CommitPendingEdits);
    GetUndoManager().RemoveAll();
    if (!std::exchange(m_data->closing, true))
        FireCloseEvents();
    m_data->file.lock.reset();
    return true;
}

void CGrovDoc::FireOpenEvents() {
    FireDocumentEvent(*this, ChartEvent::OnOpen);
    RaiseWorkspaceDocumentOpen(*this);
    FireMacroEvent(*this, DocumentMacroEvent::OnOpen);
    GetComponents().FireForAll(ComponentMacroEvent::OnDocumentOpen);
    FireThroughCharts(*this, DiagramMacroEvent::OnOpen, ObjectEvent::OnOpen);
}

bool CGrovDoc::FireBeforeSaveEvents() {
    if (!FireMacroEvent(*this, DocumentMacroEvent::OnSave))
        return false;
    for (int index = 0; index < GetChartCount(); ++index) {
        for (CDiagramObject& object : CollectAllObjects(GetChart(index)))
            FireOnSave(object);
    }
    return true;
}

void CGrovDoc::FireSaveEvents() {
    FireMacroEvent(*this, DocumentMacroEvent::OnSaveFinished);
    FireDocumentEvent(*this, ChartEvent::OnSaveFinished);
    GetComponents().FireForAll(ComponentMacroEvent::OnDocumentSave);
    FireThroughCharts(*this, DiagramMacroEvent::OnSaveFinished, ObjectEvent::OnSaveFinished);
}

void CGrovDoc::FireCloseEvents() {
    if (GetActiveDocument() == this) {
        FireDocumentEvent(*this, ChartEvent::OnDeactivate);
        m_options.activated = false;
    }
    FireThroughCharts(*this, DiagramMacroEvent::OnClose, ObjectEvent::OnClose);
    GetComponents().FireForAll(ComponentMacroEvent::OnDocumentClose);
    FireMacroEvent(*this, DocumentMacroEvent::OnClose);
    FireDocumentEvent(*this, ChartEvent::OnClose);
}

}  // namespace ledgrove
