// The commands of a document that need the editor's windows.
#include "ui/shell/document_commands.h"

#include "core/app/messages.h"
#include "core/app/preferences.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "core/ports/macro_port.h"
#include "core/ports/port.h"
#include "core/ports/text_editor_port.h"
#include "core/ports/view_port.h"
#include "core/text/editing/text_edit.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/doc_template.h"
#include "resources/shell_ids.h"
#include "ui/common/command_table.h"
#include "ui/dialogs/fields/field_definitions_dialog.h"
#include "ui/dialogs/macros/code_assistant_dialog.h"
#include "ui/dialogs/macros/macro_editor_dialog.h"
#include "ui/dialogs/macros/vb_properties_dialog.h"
#include "ui/documents/components_dialog.h"
#include "ui/documents/new_from_template_dialog.h"
#include "ui/documents/send_mail.h"
#include "ui/documents/template_settings_dialog.h"
#include "ui/documents/web_page_dialogs.h"
#include "ui/shell/main_frame.h"
#include "ui/view/note_viewer.h"
#include "ui/view/print_commands.h"
#include "ui/view/view_update.h"

namespace ledgrove {
namespace {

/// Runs Undo or Redo as a replay of the step, which gives lines and labels back what the step recorded of them.
void RunUndoStep(CGrovDoc& document, bool (*step)(CGrovDoc&)) {
    // What is typed in the note viewer is a step of its own, which this one finds done.
    CNoteViewer::CommitPendingEdits();
    // Runs after the commit, so text still being typed is already the newest step and Undo takes
    // that back first. The result is not looked at: the refreshes below follow whether or not a
    // step was done.
    step(document);
    // The note viewer shows the note as the step left it, and so does the editor of a text edited in place, where
    // Undo and Redo take back or give again what was typed.
    CNoteViewer::RefreshAll();
    // The editor's port is asked to refresh only during an edit in place; at other times there is
    // no open text to bring up to date.
    if (IsTextEditActive())
        Port<TextEditorPort>::Get().RefreshEditor();
}

}  // namespace

// Finds the command's entry in the table and lets Dispatch call the matching member on this
// object. A new command needs an entry here as well as its member functions, or it cannot be
// reached through this target.
bool CDocumentCommandTarget::OnCmdMsg(const CommandMessage& message) {
    using Self = CDocumentCommandTarget;
    // An entry holds the command's id, the member that runs it and, where its state depends on
    // something, the member that updates its menu item or button. The table is constant and
    // shared, although a target is made for each command.
    static constexpr CommandEntry<Self> kCommands[] = {
        {cmd::kProtectDocument, &Self::OnProtectDocument, &Self::OnUpdateProtectDocument},
        {cmd::kSave, &Self::OnFileSave},
        {cmd::kSaveAs, &Self::OnFileSaveAs, &Self::OnUpdateSaveAs},
        {cmd::kSaveTemplate, &Self::OnFileSaveTemplate, &Self::OnUpdateSaveAs},
        {cmd::kCloseDocument, &Self::OnFileClose},
        {cmd::kRevert, &Self::OnFileRevert, &Self::OnUpdateRevert},
        {cmd::kSaveAsWebPage, &Self::OnSaveAsWebPage, &Self::OnUpdateSaveAs},
        {cmd::kComponents, &Self::OnComponents},
        {cmd::kNewFromTemplate, &Self::OnNewFromTemplate},
        {cmd::kTemplateSettings, &Self::OnTemplateSettings},
        {cmd::kSendMail, &Self::OnSendMail, &Self::OnUpdateSendMail},
        {cmd::kVisualBasicEditor, &Self::OnMacroEditor, &Self::OnUpdateMacroEditor},
        {cmd::kCodeAssistant, &Self::OnCodeAssistant, &Self::OnUpdateCodeAssistant},
        {cmd::kEditCode, &Self::OnEditCode, &Self::OnUpdateEditCode},
        {cmd::kVbProperties, &Self::OnVbProperties, &Self::OnUpdateVbProperties},
        {cmd::kPrint, &Self::OnFilePrint},
        {cmd::kPrintDirect, &Self::OnFilePrintDirect},
        {cmd::kUndo, &Self::OnEditUndo, &Self::OnUpdateEditUndo},
        {cmd::kRedo, &Self::OnEditRedo, &Self::OnUpdateEditRedo},
        {cmd::kShowGridDots, &Self::OnShowGridDots, &Self::OnUpdateShowGridDots},
        {cmd::kSetupCustomData, &Self::OnSetupCustomData, &Self::OnUpdateSetupCustomData},
    };
    return Dispatch(*this, std::span{kCommands}, message);
}

void CDocumentCommandTarget::OnProtectDocument() {
    m_document.ProtectDocument();
}

void CDocumentCommandTarget::OnUpdateProtectDocument(CCmdUI& ui) {
    ui.Enable();
    // The text names what the command would do next: a protected document offers to unprotect, an
    // unprotected one to protect.
    const UINT text = m_document.IsProtected() ? IDS_UNPROTECT_DOCUMENT : IDS_PROTECT_DOCUMENT;
    // The string's id is passed as if it were a command's, because LoadCommandTexts takes command
    // ids. Of the texts it returns, the menu's is the one used.
    ui.SetText(LoadCommandTexts(static_cast<CommandId>(text)).menuText);
}

void CDocumentCommandTarget::OnFileSave() {
    m_document.DoFileSave();
}

void CDocumentCommandTarget::OnFileSaveAs() {
    m_document.DoSave(std::nullopt, SaveName::Replace);
}

void CDocumentCommandTarget::OnFileSaveTemplate() {
    // The save clears the flag however it ends, so a cancelled one leaves the next save an ordinary one.
    m_document.SetTemplate(true);
    // The same call as for Save As; the flag set just before is what makes this save a template.
    // The flag therefore has to be set first.
    m_document.DoSave(std::nullopt, SaveName::Replace);
}

void CDocumentCommandTarget::OnUpdateSaveAs(CCmdUI& ui) {
    // Also decides for Save As Web Page, which shares this function in the table.
    ui.Enable(!m_document.IsEmbedded());
}

void CDocumentCommandTarget::OnFileClose() {
    CDocTemplate* docTemplate = m_document.GetDocTemplate();
    // SaveModified comes before anything is changed, so a refusal leaves the document open with
    // its modified flag as it was. Without a template there is nothing to close the document
    // through, and the question is not asked at all.
    if (!docTemplate || !m_document.SaveModified())
        return;
    // The document has said yes; closing must not ask again.
    m_document.SetModifiedFlag(false);
    // Must stay the last statement: the document may be gone when the call returns, and m_document
    // would then refer to nothing.
    docTemplate->CloseDocument(m_document);
}

void CDocumentCommandTarget::OnFileRevert() {
    // The path is copied and the template's pointer kept in locals, because the document cannot be
    // asked for them once it is closed. A document that was never saved has an empty path and
    // nothing to go back to.
    const std::string path = m_document.GetPathName();
    CDocTemplate* docTemplate = m_document.GetDocTemplate();
    if (path.empty() || !docTemplate)
        return;
    const Answer answer = ShowMessage({FormatResString(IDS_CONFIRM_REVERT, m_document.GetTitle()), IDS_CONFIRM_REVERT,
                                       MessageIcon::Question, MessageButtons::OkCancel});
    // The question comes before the flag is cleared, so any answer but OK leaves the document and
    // its changes untouched.
    if (answer != Answer::Ok)
        return;
    // The user has just agreed to lose the changes; with the flag still set, closing could ask
    // about saving them. The file is opened again only if the close succeeds, and that step uses
    // the two locals and no member.
    m_document.SetModifiedFlag(false);
    // The document object goes with its windows; `this` goes with it.
    if (docTemplate->CloseDocument(m_document))
        docTemplate->OpenDocumentFile(path);
}

void CDocumentCommandTarget::OnUpdateRevert(CCmdUI& ui) {
    // The path and the template are the same conditions OnFileRevert tests again for itself. The
    // modified state is tested here alone, so a direct call also reverts a document without
    // changes.
    ui.Enable(!m_document.GetPathName().empty() && m_document.IsModified() && m_document.GetDocTemplate());
}

void CDocumentCommandTarget::OnSaveAsWebPage() {
    // The qualifier is needed. Inside the class the plain name finds this member function, which
    // takes no argument, and the call would not compile.
    ledgrove::OnSaveAsWebPage(m_document);
}

void CDocumentCommandTarget::OnComponents() {
    CWinApp* application = CWinApp::Get();
    // Without an application the dialog gets a null parent.
    ShowComponentsDialog(application ? application->GetMainWnd() : nullptr);
}

void CDocumentCommandTarget::OnNewFromTemplate() {
    // The New button's choice: a page copied out of a template into the document, as the Components dialog's New
    // menu copies it.
    CWinApp* application = CWinApp::Get();
    CNewFromTemplateDlg dialog{m_document, application ? application->GetMainWnd() : nullptr};
    // The dialog was given the document by reference; running it modally keeps that reference
    // within this call.
    dialog.DoModal();
}

void CDocumentCommandTarget::OnTemplateSettings() {
    CTemplateSettingsDlg dialog{m_document};
    // The option is written after OK alone. Any other way of closing the dialog leaves the
    // document's setting as it was.
    if (dialog.DoModal() == IDOK)
        m_document.GetOptions().templateUpdateCheck = dialog.GetCheckValue();
}

void CDocumentCommandTarget::OnSendMail() {
    SendDocumentByMail(m_document);
}

void CDocumentCommandTarget::OnUpdateSendMail(CCmdUI& ui) {
    ui.Enable(IsMailAvailable());
}

void CDocumentCommandTarget::OnMacroEditor() {
    ShowMacroEditor(m_document);
}

void CDocumentCommandTarget::OnUpdateMacroEditor(CCmdUI& ui) {
    // Needs a macro host but no chart, unlike the three commands below, which work on code
    // belonging to a chart or its objects.
    ui.Enable(Port<MacroPort>::Get().HasHost());
}

void CDocumentCommandTarget::OnCodeAssistant() {
    RunCodeAssistant(m_document);
}

void CDocumentCommandTarget::OnUpdateCodeAssistant(CCmdUI& ui) {
    // Both conditions must hold: a host to run macros, and a current chart. A document without a
    // current chart disables the command even when a host is there.
    ui.Enable(Port<MacroPort>::Get().HasHost() && m_document.GetCurrentChart());
}

void CDocumentCommandTarget::OnEditCode() {
    EditCode(m_document);
}

void CDocumentCommandTarget::OnUpdateEditCode(CCmdUI& ui) {
    ui.Enable(Port<MacroPort>::Get().HasHost() && m_document.GetCurrentChart());
}

void CDocumentCommandTarget::OnVbProperties() {
    ShowVbProperties(m_document);
}

void CDocumentCommandTarget::OnUpdateVbProperties(CCmdUI& ui) {
    ui.Enable(Port<MacroPort>::Get().HasHost() && m_document.GetCurrentChart());
}

void CDocumentCommandTarget::OnFilePrint() {
    PrintDocument(m_document, PrintMode::WithDialog);
}

void CDocumentCommandTarget::OnFilePrintDirect() {
    PrintDocument(m_document, PrintMode::Directly);
}

void CDocumentCommandTarget::OnEditUndo() {
    // Undo and Redo differ in the function they hand over; the committing and refreshing around it
    // is common to both, so a change to that order belongs in RunUndoStep.
    RunUndoStep(m_document, &UndoLastEdit);
}

void CDocumentCommandTarget::OnUpdateEditUndo(CCmdUI& ui) {
    const CUndoManager& undo = m_document.GetUndoManager();
    // The state and the text come from the same undo manager on each update, so the item follows
    // the newest step. The text is set even when there is nothing to undo.
    ui.Enable(undo.CanUndo());
    ui.SetText(undo.GetUndoText());
}

void CDocumentCommandTarget::OnEditRedo() {
    RunUndoStep(m_document, &RedoLastEdit);
}

void CDocumentCommandTarget::OnUpdateEditRedo(CCmdUI& ui) {
    const CUndoManager& undo = m_document.GetUndoManager();
    ui.Enable(undo.CanRedo());
    ui.SetText(undo.GetRedoText());
}

void CDocumentCommandTarget::OnShowGridDots() {
    CPreferences& preferences = GetPreferences();
    // The switch lives in the program's preferences, not in the document. That is why the loop
    // below repaints the views of all open documents and not just this one's.
    preferences.showGridDots = !preferences.showGridDots;
    for (CDocument* document : CWinApp::GetDocuments())
        document->UpdateAllViews(nullptr, ToHint(ViewUpdate::RepaintNow));
}

void CDocumentCommandTarget::OnUpdateShowGridDots(CCmdUI& ui) {
    // Sets the check mark from the same preference that OnShowGridDots flips; no document state is
    // involved.
    ui.SetCheck(GetPreferences().showGridDots);
}

void CDocumentCommandTarget::OnSetupCustomData() {
    // The dialog is opened over the main window and is not handed this document; the document's
    // part is in the update function, which disables the command while it is protected.
    RunFieldDefinitionsDialog(Port<ViewPort>::Get().GetMainWindow(), 0);
}

void CDocumentCommandTarget::OnUpdateSetupCustomData(CCmdUI& ui) {
    ui.Enable(!m_document.IsProtected());
}

}  // namespace ledgrove
