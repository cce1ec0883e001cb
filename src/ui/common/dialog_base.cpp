// The base of the program's dialogs.
#include "ui/common/dialog_base.h"

#include "platform/framework/application.h"
#include "ui/common/help_library.h"

namespace ledgrove {
namespace {

CWnd* MainWindowOr(CWnd* parent) {
    if (parent)
        return parent;
    CWinApp* application = CWinApp::Get();
    return application ? application->GetMainWnd() : nullptr;
}

}  // namespace

CDlgEx::CDlgEx(UINT templateId, CWnd* parent) : CDialog(templateId, MainWindowOr(parent)) {}

bool CDlgEx::Create(CWnd* parent) {
    return CDialog::Create(MainWindowOr(parent ? parent : GetParentWnd()));
}

void CDlgEx::OnHelp() {
    HelpLibrary::Get().HelpForId(m_hWnd, help_ids::kTemplateBase + GetHelpId());
}

void CDlgEx::OnHelpInfo(const HELPINFO& request) {
    HelpLibrary::Get().HelpInfo(GetHelpId(), request);
}

}  // namespace ledgrove
