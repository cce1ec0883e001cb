// The dialogs of document protection.
#include "ui/documents/password_dialogs.h"

#include "core/app/messages.h"
#include "core/document/grov_doc.h"
#include "core/document/protection.h"
#include "platform/base/text/strings.h"
#include "resources/document_ids.h"

namespace ledgrove {
namespace {

void LimitPassword(HWND dialog, int id) {
    ::SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, CProtection::kMaxPasswordLength, 0);
}

/// Gives the edit the focus with all its text selected.
void FocusAndSelect(HWND dialog, int id) {
    ::SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(dialog, id)), TRUE);
    ::SendDlgItemMessageA(dialog, id, EM_SETSEL, 0, -1);
}

}  // namespace

std::string GetItemText(HWND dialog, int id) {
    const HWND item = ::GetDlgItem(dialog, id);
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(item)) + 1, '\0');
    text.resize(
        static_cast<std::size_t>(std::max(::GetWindowTextA(item, text.data(), static_cast<int>(text.size())), 0)));
    return text;
}

CPasswordSetDlg::CPasswordSetDlg(CWnd* parent) : CDlgEx(kTemplateId, parent) {}

bool CPasswordSetDlg::OnInitDialog() {
    const bool result = CDlgEx::OnInitDialog();
    CenterWindow();
    LimitPassword(m_hWnd, IDC_PASSWORD);
    LimitPassword(m_hWnd, IDC_PASSWORD_CONFIRM);
    UpdateControls();
    return result;
}

void CPasswordSetDlg::UpdateControls() {
    const std::string first = GetItemText(m_hWnd, IDC_PASSWORD);
    const std::string second = GetItemText(m_hWnd, IDC_PASSWORD_CONFIRM);
    ::EnableWindow(GetDlgItem(IDC_PASSWORD_CONFIRM), !first.empty());
    ::EnableWindow(GetDlgItem(IDC_PASSWORD_CONFIRM_LABEL), !first.empty());
    ::EnableWindow(GetDlgItem(IDOK), EqualsNoCase(first, second));
}

bool CPasswordSetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == EN_CHANGE && (id == IDC_PASSWORD || id == IDC_PASSWORD_CONFIRM)) {
        UpdateControls();
        return true;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

void CPasswordSetDlg::OnOK() {
    const std::string first = GetItemText(m_hWnd, IDC_PASSWORD);
    if (!EqualsNoCase(first, GetItemText(m_hWnd, IDC_PASSWORD_CONFIRM))) {
        FocusAndSelect(m_hWnd, IDC_PASSWORD_CONFIRM);
        return;
    }
    m_password = first;
    EndDialog(IDOK);
}

CPasswordVerifyDlg::CPasswordVerifyDlg(const CGrovDoc& document, CWnd* parent)
    : CDlgEx(kTemplateId, parent), m_document(document) {}

bool CPasswordVerifyDlg::OnInitDialog() {
    const bool result = CDlgEx::OnInitDialog();
    CenterWindow();
    LimitPassword(m_hWnd, IDC_PASSWORD);
    return result;
}

void CPasswordVerifyDlg::OnOK() {
    const std::string typed = GetItemText(m_hWnd, IDC_PASSWORD);
    if (!m_document.CheckProtectionPassword(typed)) {
        ShowErrorMessage(IDS_WRONG_PASSWORD);
        FocusAndSelect(m_hWnd, IDC_PASSWORD);
        return;
    }
    m_password = typed;
    EndDialog(IDOK);
}

}  // namespace ledgrove
