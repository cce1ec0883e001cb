// The settings panel of an expression field in the Insert Field dialog: the expression, and a test of its value.
#pragma once

#include "ui/common/dialog_base.h"

namespace ledgrove {

class CExpressionTextField;
class CGrovDoc;

/// A child panel that deletes itself when its window is destroyed. The host sends it IDOK before it destroys it,
/// which stores the expression typed on the field; the panel does not end itself.
class CExpressionFieldDlg final : public CDlgEx {
public:
    CExpressionFieldDlg(CExpressionTextField& field, CGrovDoc* document);

    /// Makes the panel as a hidden child of `parent`; null when the window cannot be made.
    static HWND CreatePanel(CExpressionTextField& field, HWND parent, CGrovDoc* document);

protected:
    bool OnInitDialog() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override {}
    void PostNcDestroy() override;

private:
    void OnTest();

    CExpressionTextField& m_field;
    CGrovDoc* m_document;
};

}  // namespace ledgrove
