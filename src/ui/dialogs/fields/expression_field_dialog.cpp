// The expression field's settings panel.
#include "ui/dialogs/fields/expression_field_dialog.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/data/textfields/expression_field.h"
#include "resources/properties_ids.h"

namespace ledgrove {
namespace {

// The length may be reported larger than the text really is, so the string is cut to the count
// that GetWindowTextA copied. For "a+b" the buffer has 4 characters, one for the terminator, and
// ends with 3.
std::string ExpressionText(HWND panel) {
    const HWND edit = ::GetDlgItem(panel, IDC_EXPRESSION_TEXT);
    std::string text(static_cast<std::size_t>(std::max(::GetWindowTextLengthA(edit), 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(edit, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

// The field is kept by reference and must outlive the panel. The document may be null, in which
// case a test shows no result.
CExpressionFieldDlg::CExpressionFieldDlg(CExpressionTextField& field, CGrovDoc* document)
    : CDlgEx{IDD_EXPRESSION_FIELD}, m_field{field}, m_document{document} {}

HWND CExpressionFieldDlg::CreatePanel(CExpressionTextField& field, HWND parent, CGrovDoc* document) {
    auto panel = std::make_unique<CExpressionFieldDlg>(field, document);
    // The host need not be a window of this framework.
    if (!panel->CreateFromTemplate(panel->GetTemplate(), parent))
        return nullptr;
    // From here the window owns the panel: PostNcDestroy deletes it.
    return panel.release()->GetSafeHwnd();
}

bool CExpressionFieldDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    ::SetDlgItemTextA(m_hWnd, IDC_EXPRESSION_TEXT, m_field.GetExpression().c_str());
    return true;
}

bool CExpressionFieldDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_EXPRESSION_TEST && HIWORD(wParam) == BN_CLICKED) {
        OnTest();
        return true;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

// Stores the text as typed, even when empty. The base method is not called, so the window stays
// until the host destroys it.
void CExpressionFieldDlg::OnOK() {
    m_field.SetExpression(ExpressionText(m_hWnd));
}

// Tests the text in the box, not the one stored on the field. An empty expression, a missing
// document or a failed evaluation clears the result.
void CExpressionFieldDlg::OnTest() {
    const std::string expression = ExpressionText(m_hWnd);
    std::string result;
    if (!expression.empty() && m_document)
        result = EvaluateFieldExpression(expression, ExpressionResult::Text, *m_document).value_or("");
    ::SetDlgItemTextA(m_hWnd, IDC_EXPRESSION_RESULT, result.c_str());
}

// This runs after the window's last message, so nothing may touch the panel afterwards.
void CExpressionFieldDlg::PostNcDestroy() {
    delete this;
}

}  // namespace ledgrove
