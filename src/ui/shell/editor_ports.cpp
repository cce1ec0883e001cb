// What the core asks of the user and of the main window while the editor runs.
#include "ui/shell/editor_ports.h"

#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "platform/framework/application.h"
#include "ui/shell/document_commands.h"
#include "ui/shell/main_frame.h"

#include <commdlg.h>

namespace ledgrove {
Answer EditorUserPort::Show(const UserMessage& message) {
    const auto type = static_cast<UINT>(message.icon) | static_cast<UINT>(message.buttons);
    if (message.beep)
        ::MessageBeep(static_cast<UINT>(message.icon));
    const int pressed = ShowMessageBox(message.text, type, message.id);
    return pressed > 0 ? static_cast<Answer>(pressed) : UserPort::Show(message);
}

void EditorUserPort::ShowGauge(int) {}

void EditorUserPort::HideGauge() {}

void EditorMainWindowPort::ActivateMainFrame() {
    if (CMainFrame* frame = GetMainFrame())
        frame->ActivateFrame();
}

HWND EditorMainWindowPort::GetMainWindow() {
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetSafeHwnd() : nullptr;
}

bool EditorMainWindowPort::OpenDocumentFile(std::string_view path) {
    CWinApp* application = CWinApp::Get();
    return application && application->OpenDocumentFile(std::string{path}) != nullptr;
}

void EditorMainWindowPort::ShowStatusText(std::string_view text) {
    if (CMainFrame* frame = GetMainFrame()) {
        frame->SetMessageText(std::string{text});
        frame->GetStatusBar().UpdateWindow();
    }
}

void EditorMainWindowPort::OnTransactionEnded() {
    if (CMainFrame* frame = GetMainFrame())
        frame->PostMessage(main_window_messages::kRefreshCommandUI);
}

void EditorMainWindowPort::OnDefaultFormatChanged() {
    OnTransactionEnded();
}

void EditorMainWindowPort::OpenProperties() {
    if (CMainFrame* frame = GetMainFrame())
        frame->PostMessage(WM_COMMAND, cmd::kProperties);
}

std::string MakeFileFilter(const SaveRequest& request) {
    std::string filter;
    for (const SaveRequest::Type& type : request.types)
        filter += type.description + '\0' + "*." + type.extension + '\0';
    return filter + '\0';
}

std::optional<SaveChoice> EditorDocumentPort::AskSaveName(const SaveRequest& request) {
    if (request.types.empty())
        return std::nullopt;
    std::string path = request.proposedName;
    path.resize(std::max<std::size_t>(path.size() + 1, MAX_PATH), '\0');
    const std::string filter = MakeFileFilter(request);
    CWinApp* application = CWinApp::Get();
    CWnd* owner = application ? application->GetMainWnd() : nullptr;
    OPENFILENAMEA dialog{.lStructSize = sizeof dialog,
                         .hwndOwner = owner ? owner->GetSafeHwnd() : nullptr,
                         .lpstrFilter = filter.c_str(),
                         .nFilterIndex = 1,
                         .lpstrFile = path.data(),
                         .nMaxFile = static_cast<DWORD>(path.size()),
                         .lpstrTitle = request.title.c_str(),
                         .Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER,
                         .lpstrDefExt = request.types.front().extension.c_str()};
    if (!::GetSaveFileNameA(&dialog))
        return std::nullopt;
    path.resize(path.find('\0'));
    const std::size_t chosen = dialog.nFilterIndex > 0 ? dialog.nFilterIndex - 1 : 0;
    return SaveChoice{path, request.types[std::min(chosen, request.types.size() - 1)].type, false};
}

bool EditorDocumentPort::OnDocumentCommand(CGrovDoc& document, const CommandMessage& message) {
    CDocumentCommandTarget target{document};
    return target.OnCmdMsg(message);
}

}  // namespace ledgrove
