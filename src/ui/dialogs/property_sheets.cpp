// The program's sheets: their modal run over the whole process, their pages, and the symbol sheets.
#include "ui/dialogs/property_sheets.h"

#include <array>

#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "resources/dialogs_ids.h"

namespace ledgrove {
namespace {

CWnd* OrModalOwner(CWnd* parent) {
    if (parent)
        return parent;
    if (CWnd* owner = CWnd::FromHandle(GetModalOwner()))
        return owner;
    CWinApp* application = CWinApp::Get();
    return application ? application->GetMainWnd() : nullptr;
}

void SetTabText(HWND tabs, int index, UINT stringId) {
    std::string text = LoadResString(stringId);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    TabCtrl_SetItem(tabs, index, &item);
}

}  // namespace

CGrovPropertySheet::CGrovPropertySheet(UINT captionId, CWnd* parent, UINT selectPage)
    : CPropertySheet(captionId, OrModalOwner(parent), selectPage) {}

CGrovPropertySheet::CGrovPropertySheet(std::string caption, CWnd* parent, UINT selectPage)
    : CPropertySheet(std::move(caption), OrModalOwner(parent), selectPage) {}

INT_PTR CGrovPropertySheet::DoModal() {
    const ModalWindowsDisabled others;
    return CPropertySheet::DoModal();
}

CPropertyPageGrovEx::CPropertyPageGrovEx(UINT templateId, UINT captionId) : CPropertyPage(templateId, captionId) {}

CSymbolAttributeSheet::CSymbolAttributeSheet(std::string caption, CSymbol* symbol, CAttributeSet* attributes)
    : CGrovPropertySheet(std::move(caption)), m_symbol(symbol), m_attributes(attributes) {}

void CSymbolAttributeSheet::Apply() {
    if (m_symbol && m_attributes)
        m_symbol->SetAttributes(*m_attributes);
}

bool CLineAndEndsSheet::OnInitDialog() {
    CSymbolAttributeSheet::OnInitDialog();
    if (HWND tabs = PropSheet_GetTabControl(m_hWnd)) {
        SetTabText(tabs, 0, IDS_LINE_TAB);
        SetTabText(tabs, 1, IDS_LINE_ENDS_TAB);
    }
    return false;
}

}  // namespace ledgrove
