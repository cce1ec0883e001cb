// The properties list of the selected object: its rows, the value of the chosen one, and its change.
#include "ui/dialogs/macros/vb_properties_dialog.h"

#include <algorithm>
#include <array>

#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/ports/port.h"
#include "platform/base/text/resource_strings.h"
#include "ui/dialogs/macros/macro_editor_dialog.h"

namespace ledgrove {

CVbPropertiesDlg::CVbPropertiesDlg(CDiagramObject& object, CWnd* parent)
    : CDlgEx(kTemplateId, parent), m_object{object}, m_macros{Port<MacroPort>::Get()} {}

bool CVbPropertiesDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    // The names line up after the categories, the values after the names.
    const int stops[] = {60, 130};
    ::SendMessageA(GetDlgItem(IDC_VB_PROPERTIES_LIST), LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
    Fill();
    return true;
}

void CVbPropertiesDlg::Fill() {
    HWND list = GetDlgItem(IDC_VB_PROPERTIES_LIST);
    const auto chosen = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
    m_properties = m_macros.ListObjectProperties(m_object);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const MacroProperty& property : m_properties) {
        const std::string row = property.category + "\t" + property.name + "\t" + property.value;
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
    if (m_properties.empty())
        ::SetWindowTextA(GetDlgItem(IDC_VB_PROPERTIES_STATUS), LoadResString(IDS_VB_PROPERTIES_NONE).c_str());
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(std::max<LRESULT>(chosen, 0)), 0);
    ShowValue();
}

void CVbPropertiesDlg::ShowValue() {
    const auto chosen = ::SendMessageA(GetDlgItem(IDC_VB_PROPERTIES_LIST), LB_GETCURSEL, 0, 0);
    const bool any = chosen >= 0 && static_cast<std::size_t>(chosen) < m_properties.size();
    ::SetWindowTextA(GetDlgItem(IDC_VB_PROPERTIES_VALUE),
                     any ? m_properties[static_cast<std::size_t>(chosen)].value.c_str() : "");
    ::EnableWindow(GetDlgItem(IDC_VB_PROPERTIES_VALUE), any);
    ::EnableWindow(GetDlgItem(IDC_VB_PROPERTIES_SET), any);
}

void CVbPropertiesDlg::SetValue() {
    const auto chosen = ::SendMessageA(GetDlgItem(IDC_VB_PROPERTIES_LIST), LB_GETCURSEL, 0, 0);
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= m_properties.size())
        return;
    const std::string name = m_properties[static_cast<std::size_t>(chosen)].name;
    std::array<char, 1024> typed{};
    ::GetWindowTextA(GetDlgItem(IDC_VB_PROPERTIES_VALUE), typed.data(), static_cast<int>(typed.size()));
    const std::string text{typed.data()};
    const bool taken = m_macros.SetObjectProperty(m_object, name, text);
    ::SetWindowTextA(GetDlgItem(IDC_VB_PROPERTIES_STATUS),
                     taken ? "" : FormatResString(IDS_VB_PROPERTIES_REFUSED, name.c_str()).c_str());
    Fill();
}

bool CVbPropertiesDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_VB_PROPERTIES_LIST && code == LBN_SELCHANGE) {
        ShowValue();
        return true;
    }
    if (id == IDC_VB_PROPERTIES_SET && code == BN_CLICKED) {
        SetValue();
        return true;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

bool ShowVbProperties(CGrovDoc& document) {
    CChart* chart = document.GetCurrentChart();
    MacroPort& macros = Port<MacroPort>::Get();
    if (!chart || !macros.HasHost())
        return false;
    if (CDiagramObject* object = chart->GetSelection().GetFirstObject()) {
        // The object's code item lists its properties under its code name; making it is no change to the project.
        macros.EnsureObjectItem(*object);
        CVbPropertiesDlg dialog{*object};
        dialog.DoModal();
        return true;
    }
    // Without a selection the chart's own code is what there is to see.
    const std::string module = macros.GetChartModule(*chart);
    if (module.empty())
        return false;
    ShowMacroEditor(document, MacroModuleRef{0, module});
    return true;
}

}  // namespace ledgrove
