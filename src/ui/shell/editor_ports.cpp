// What the core asks of the user and of the main window while the editor runs.
#include "ui/shell/editor_ports.h"

#include "core/diagramtypes/diagram_class.h"
#include "core/document/components/doc_component.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "platform/framework/application.h"
#include "ui/commands/chart_window_cmd_target.h"
#include "ui/common/message_box.h"
#include "ui/common/resource_dialogs.h"
#include "ui/common/suppressed_messages.h"
#include "ui/dialogs/fields/number_format_dialog.h"
#include "ui/dialogs/labels/label_dialogs.h"
#include "ui/dialogs/macros/macro_editor_dialog.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"
#include "ui/documents/file_save_dialog.h"
#include "ui/documents/password_dialogs.h"
#include "ui/documents/template_browser.h"
#include "ui/extensions/extension_manager.h"
#include "ui/palettes/palette_host.h"
#include "ui/palettes/palette_panes.h"
#include "ui/palettes/shape_bar_command.h"
#include "ui/palettes/shapes_bar.h"
#include "ui/shell/child_frames.h"
#include "ui/shell/context_help.h"
#include "ui/shell/document_commands.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/percent_gauge.h"
#include "ui/view/grov_view.h"
#include "ui/view/note_viewer.h"

namespace ledgrove {
// The icon, button and default-button values are combined into one message box style, so each enum
// value has to be the matching Windows flag. The returned Answer is the id of the pressed button,
// cast directly, so the Answer values have to equal IDOK, IDCANCEL, IDYES and the rest.
Answer EditorUserPort::Show(const UserMessage& message) {
    const auto type =
        static_cast<UINT>(message.icon) | static_cast<UINT>(message.buttons) | static_cast<UINT>(message.defaultButton);
    if (message.beep)
        ::MessageBeep(static_cast<UINT>(message.icon));
    // A message that the user has silenced answers as its default button would.
    const bool second = message.defaultButton == DefaultButton::Second;
    // The answer a silenced message gives without being shown. For example, YesNo with the second
    // button as default gives IDNO, and RetryCancel with the first gives IDRETRY. Ok has a single
    // button, so its answer stays IDOK.
    int usualAnswer = IDOK;
    switch (message.buttons) {
    case MessageButtons::Ok:
        break;
    case MessageButtons::OkCancel:
        usualAnswer = second ? IDCANCEL : IDOK;
        break;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        usualAnswer = second ? IDNO : IDYES;
        break;
    case MessageButtons::RetryCancel:
        usualAnswer = second ? IDCANCEL : IDRETRY;
        break;
    }
    // Silencing is kept by message id, so a message with id 0 takes the plain box even when it is
    // marked suppressible.
    const int pressed = message.suppressible && message.id != 0
                            ? ShowSuppressibleMessage(message.id, message.text, type, usualAnswer, message.caption)
                            : VrnMessageBoxText(message.text, message.id, type, 0, nullptr, message.caption);
    // Button ids start at 1 (IDOK), so zero or less means that no button was pressed. The base
    // class then supplies the answer, and no invalid value is cast to Answer.
    return pressed > 0 ? static_cast<Answer>(pressed) : UserPort::Show(message);
}

// The namespace qualifier is needed: without it the name would find this member first, and the
// call would recurse without end.
bool EditorUserPort::IsMessageSuppressed(ResourceId id) {
    return ledgrove::IsMessageSuppressed(id);
}

// Callers simply report percentages. The first call opens the gauge and sets it up; later calls
// find it shown and only move its position. A gauge that exists but is hidden is opened and set up
// again.
void EditorUserPort::ShowGauge(int percent) {
    CPercentGaugeDlg* gauge = CPercentGaugeDlg::FindInstance();
    if (!gauge || !gauge->IsShown()) {
        // The operations that report through the core have nothing to stop halfway.
        gauge = &CPercentGaugeDlg::Open();
        gauge->EnableCancel(false);
        gauge->SetText1(nullptr);
        gauge->SetText2(nullptr);
    }
    gauge->SetPos(percent);
}

// Looks for an existing gauge rather than opening one, so a call without a preceding ShowGauge
// does nothing. After the release, the next ShowGauge starts again from the opening branch.
void EditorUserPort::HideGauge() {
    if (CPercentGaugeDlg* gauge = CPercentGaugeDlg::FindInstance()) {
        gauge->Show(false);
        CPercentGaugeDlg::ReleaseInstance();
    }
}

void EditorMainWindowPort::ActivateMainFrame() {
    if (CMainFrame* frame = GetMainFrame())
        frame->ActivateFrame();
}

HWND EditorMainWindowPort::GetMainWindow() {
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetSafeHwnd() : nullptr;
}

// False both when there is no application object and when the application returns no document; the
// caller can't tell the two apart.
bool EditorMainWindowPort::OpenDocumentFile(std::string_view path) {
    CWinApp* application = CWinApp::Get();
    return application && application->OpenDocumentFile(std::string{path}) != nullptr;
}

bool EditorMainWindowPort::NewDocumentFile(std::string_view path) {
    CWinApp* application = CWinApp::Get();
    return application && application->NewDocumentFile(std::string{path}) != nullptr;
}

// Empty text is the request to clear: message id 0 brings back the idle prompt, just as it does
// after a document has been opened.
void EditorStatusBarPort::ShowStatusText(std::string_view text) {
    if (CMainFrame* frame = GetMainFrame()) {
        if (text.empty())
            frame->SetMessageText(0u);
        else
            frame->SetMessageText(std::string{text});
        // Paints the bar at once. A caller in the middle of long work does not return to the
        // message loop, so the text would otherwise appear only when that work is over.
        frame->GetStatusBar().UpdateWindow();
    }
}

// The command is posted, not sent: this returns first, and the properties command runs when the
// message loop reaches it, after the caller's current work has unwound.
void EditorMainWindowPort::OpenProperties() {
    if (CMainFrame* frame = GetMainFrame())
        frame->PostMessage(WM_COMMAND, cmd::kProperties);
}

// Returns true whatever becomes of the request, so callers learn nothing from it about whether a
// help window opened.
bool EditorHelpPort::ShowHelp(DWORD helpId, UINT command) {
    InPlaceFrameWinHelp(helpId, command);
    return true;
}

// The shape belongs to the palette host; the caller gets a borrowed pointer, or null while there
// is no host.
ShapeSource* EditorPalettePort::GetCurrentPaletteShape() {
    CShapePaletteHost* host = GetMainPaletteHost();
    return host ? &host->GetCurrentPaletteShape() : nullptr;
}

// The returned entry lives inside the reader held in m_foundShape. It stays valid only until the
// next call, which replaces the reader even when it finds nothing, or until this port is
// destroyed. A caller that needs two entries at once has to copy the first.
const CShapeLibEntry* EditorPalettePort::FindPaletteShape(std::string_view path) {
    CShapePaletteHost* host = GetMainPaletteHost();
    m_foundShape = host ? host->FindPaletteShape(std::string{path}) : nullptr;
    return m_foundShape ? &m_foundShape->GetShapeDefinition() : nullptr;
}

// A palette already found under the same two names is left as it is, so repeated requests do not
// open it twice. Without a main frame or its palette host the request is dropped.
void EditorPalettePort::OpenPalette(const std::string& subject, const std::string& collection, CGrovDoc* document) {
    CMainFrame* frame = GetMainFrame();
    CShapePaletteHost* palettes = frame ? frame->GetPaletteHost() : nullptr;
    if (palettes && !palettes->FindPaletteByNames(subject, collection))
        palettes->OpenShapePalette(subject, collection, nullptr, true, document);
}

Ref<CDynamicCommand> EditorShapesBarPort::MakeShapeBarCommand(CShapeLibEntry& entry) {
    try {
        return MakeRef<CShapeBarCommand>(entry);
    } catch (const std::exception&) {
        // Every command id is taken: the entry has no button.
        return nullptr;
    }
}

void EditorShapesBarPort::UpdateShapesButtons(CCmdUI& ui, CShapeClassList& library) {
    ledgrove::UpdateShapesButtons(ui, library);
}

void EditorShapesBarPort::UpdateShapeClassImages(CGrovDoc& document) {
    UpdateShapesBarImages(document);
}

std::optional<SaveChoice> EditorDocumentPort::AskSaveName(const SaveRequest& request) {
    return RunSaveDialog(request);
}

// An empty optional means the dialog was not confirmed, which is different from a confirmed but
// empty string. Callers have to test the optional itself, not the text.
std::optional<std::string> EditorDocumentPort::AskNewPassword(CGrovDoc&) {
    CPasswordSetDlg dialog;
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetPassword();
}

// As with AskNewPassword, leaving the dialog without OK gives an empty optional. This dialog also
// receives the document whose password is asked for.
std::optional<std::string> EditorDocumentPort::AskPassword(CGrovDoc& document) {
    CPasswordVerifyDlg dialog{document};
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetPassword();
}

void EditorDocumentPort::AddToRecentFileList(const std::string& path) {
    if (CWinApp* application = CWinApp::Get())
        application->AddToRecentFileList(path);
}

void EditorDocumentPort::OnDefaultTemplateSaved(const std::string& path) {
    RememberDefaultTemplate(path);
}

// Goes over all frames of the chart's document, not just those that show this chart, because the
// captions also reflect the document's state.
void EditorDocumentPort::UpdateWindowTitles(CChart& chart) {
    for (CFrameWnd* frame : chart.GetDocument().GetFrames())
        frame->OnUpdateFrameTitle(true);
}

// Closing and Destroying both make the note viewer and the macro editor let go of the document, so
// neither depends on the other notice having come first. ForgetDocument can therefore run twice
// for one document and has to tolerate that. The palettes are removed on Closing alone.
void EditorDocumentPort::OnDocumentNotice(CGrovDoc& document, DocumentNotice notice) {
    if (notice == DocumentNotice::CommitPendingEdits)
        CNoteViewer::CommitPendingEdits();
    else if (notice == DocumentNotice::Closing || notice == DocumentNotice::Destroying) {
        CNoteViewer::ForgetDocument(document);
        CMacroEditorDlg::ForgetDocument(document);
    }
    // A document that closes takes its palettes out of the gallery.
    if (notice == DocumentNotice::Closing)
        RemoveDocumentPalettes(document);
    // Design Mode's button and the commands that wait on the mode show it at once.
    if (notice == DocumentNotice::DesignModeChanged)
        RefreshCommandUI();
}

// When the main window is missing or is not an MDI frame, the layout is left untouched, so the
// caller keeps whatever it passed in.
void EditorDocumentPort::CaptureWindowLayout(CGrovDoc& document, CWindowLayout& layout) {
    if (const auto* main = dynamic_cast<const CMDIFrameWnd*>(CWnd::FromHandle(GetMainWindowHandle())))
        layout = ledgrove::CaptureWindowLayout(main->GetMDIClient(), document);
}

bool EditorDocumentPort::OpenChartWindow(CChart& chart) {
    return OpenChartFrame(chart);
}

// The base class call keeps the diagram views' own response to the change; this override only adds
// the closing of the sheet.
void EditorMainWindowPort::OnProtectionChanged(CChart& chart) {
    DiagramViewPort::OnProtectionChanged(chart);
    CloseShapePropertiesSheet();
}

void EditorMainWindowPort::CloseShapeProperties() {
    CloseShapePropertiesSheet();
}

// The object is not consulted: the refresh goes to the sheet, whichever object it is showing.
void EditorMainWindowPort::RefreshShapePropertiesFields(CDiagramObject&) {
    UpdateShapePropertiesFields(kFieldValuesChanged);
}

// The target exists for this one message, so a command handler can't keep state in it between
// commands. The result tells whether the command was handled.
bool EditorDocumentPort::OnDocumentCommand(CGrovDoc& document, const CommandMessage& message) {
    CDocumentCommandTarget target{document};
    return target.OnCmdMsg(message);
}

bool EditorDocumentPort::OnChartCommand(CChart& chart, const CommandMessage& message) {
    CChartWindowCmdTarget target{chart};
    return target.OnCmdMsg(message);
}

// Charts share the extension manager's component calls with other components; the diagram type's
// GUID stands where a component passes its class id.
void EditorDocumentPort::OnChartAdded(CChart& chart) {
    GetExtensionManager().OnComponentAdded(chart.GetDocument(), chart.GetDiagramClass().GetTypeGuid(), &chart);
}

// Takes the document and the type instead of the chart, so it does not need the chart to exist any
// more.
void EditorDocumentPort::OnChartRemoved(CGrovDoc& document, const GUID& diagramType) {
    GetExtensionManager().OnComponentRemoved(document, diagramType);
}

void EditorDocumentPort::OnComponentAdded(CDocComponent& component) {
    GetExtensionManager().OnComponentAdded(component.GetDocument(), component.GetClassId(), &component);
}

void EditorDocumentPort::OnComponentRemoved(CGrovDoc& document, const CLSID& componentClass) {
    GetExtensionManager().OnComponentRemoved(document, componentClass);
}

// Call this after the chart has taken its new type: the new GUID is read from the chart, and only
// the old one comes as an argument.
void EditorDocumentPort::OnDiagramTypeChanged(CChart& chart, const GUID& previousType) {
    GetExtensionManager().OnDiagramTypeChanged(chart, previousType, chart.GetDiagramClass().GetTypeGuid());
    for (CView* view : chart.GetDocument().GetViews()) {
        // The document's views can include ones that are not diagram views, or that show another
        // chart; both are passed over, and only this chart's windows get a new icon.
        if (const auto* diagram = dynamic_cast<CGrovView*>(view); diagram && diagram->GetChart() == &chart)
            diagram->UpdateFrameIcon();
    }
}

// The dialog edits its own copy of the format. The caller's format is written only after OK, so
// cancelling leaves it unchanged and returns false.
bool EditorUserPort::EditNumberFormat(HWND parent, CShapeNumber& format) {
    CNumberFormatDlg dialog{CWnd::FromHandle(parent)};
    dialog.GetFormat() = format;
    if (dialog.DoModal() != IDOK)
        return false;
    format = dialog.GetFormat();
    return true;
}

void EditorMainWindowPort::EditShapeLabels(CChart& chart, CShapeLabel& label) {
    ledgrove::EditShapeLabels(chart.GetSelection(), &label);
}

}  // namespace ledgrove
