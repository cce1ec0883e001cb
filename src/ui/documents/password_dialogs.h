// The dialogs of document protection: a new password typed twice, and the present one to lift the protection.
#pragma once

#include <string>

#include "resources/doc_windows_ids.h"
#include "ui/common/dialog_base.h"

namespace ledgrove {

class CGrovDoc;

/// The text of a dialog's control.
std::string GetItemText(HWND dialog, int id);

/// OK only while both texts agree, without regard to case; the second edit only once the first holds text.
class CPasswordSetDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_PASSWORD_SET;
    explicit CPasswordSetDlg(CWnd* parent = nullptr);

    /// After OK; it may be empty.
    const std::string& GetPassword() const { return m_password; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateControls();

    std::string m_password;
};

/// Stays open until the password matches the document's, or the user cancels.
class CPasswordVerifyDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_PASSWORD_VERIFY;
    CPasswordVerifyDlg(const CGrovDoc& document, CWnd* parent = nullptr);

    const std::string& GetPassword() const { return m_password; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    const CGrovDoc& m_document;
    std::string m_password;
};

}  // namespace ledgrove
