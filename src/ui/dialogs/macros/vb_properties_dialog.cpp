// The properties list of the selected object: its rows, the value of the chosen one, and its change.
#include "ui/dialogs/macros/vb_properties_dialog.h"

#include <algorithm>
#include <array>

#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/ports/port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/painting.h"
#include "platform/graphics/drawing/gdi.h"
#include "ui/dialogs/macros/macro_editor_dialog.h"

namespace ledgrove {
namespace {

/// Pixels between a row's edge and its text.
constexpr int kCellIndent = 2;

}  // namespace

// The dialog holds a reference to the object, not a copy, so the object must outlive the dialog.
// The macro port fetched here serves both the reading in Fill and the writing in SetValue.
CVbPropertiesDlg::CVbPropertiesDlg(CDiagramObject& object, CWnd* parent)
    : CGrowingDlg(kTemplateId, parent), m_object{object}, m_macros{Port<MacroPort>::Get()} {}

bool CVbPropertiesDlg::OnInitDialog() {
    CGrowingDlg::OnInitDialog();
    Fill();
    using namespace follow;
    // The list takes up the added width and height, so everything below it has to follow the
    // bottom edge or the list would grow over it.
    StartGrowth({{IDC_VB_PROPERTIES_LIST, kWidth | kHeight},
                 {IDC_VB_PROPERTIES_VALUE_LABEL, kBottom},
                 {IDC_VB_PROPERTIES_VALUE, kBottom | kWidth},
                 {IDC_VB_PROPERTIES_SET, kRight | kBottom},
                 {IDC_VB_PROPERTIES_STATUS, kBottom | kWidth},
                 {IDOK, kRight | kBottom}});
    return true;
}

// Works from the texts in m_properties, so Fill calls it after reading them and before the new
// rows are added. With categories 40 pixels wide, names 70 and a gap of 9, names start at 2 + 40 +
// 9 = 51 and values at 51 + 70 + 9 = 130.
void CVbPropertiesDlg::SetColumns() {
    // The names start after the longest category, the values after the longest name, each with a gap.
    HWND list = GetDlgItem(IDC_VB_PROPERTIES_LIST);
    const WindowDC dc{list};
    // A new device context has the system font selected, so the list's own font goes in first;
    // otherwise the widths would not match the drawn text.
    const ScopedSelect font{dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(list, WM_GETFONT, 0, 0))};
    // The pointer to member lets one loop measure either the categories or the names. With no
    // properties the result is 0.
    const auto widest = [&](std::string MacroProperty::*text) {
        int widest = 0;
        for (const MacroProperty& property : m_properties) {
            const std::string& each = property.*text;
            SIZE size{};
            ::GetTextExtentPoint32A(dc, each.c_str(), static_cast<int>(each.size()), &size);
            widest = std::max(widest, static_cast<int>(size.cx));
        }
        return widest;
    };
    const int categories = widest(&MacroProperty::category);
    const int names = widest(&MacroProperty::name);
    // The 6 is in horizontal dialog units, each a quarter of the dialog font's average character
    // width, so the gap scales with the font: at an average width of 8 pixels it becomes 12.
    RECT gap{0, 0, 6, 0};
    ::MapDialogRect(m_hWnd, &gap);
    m_nameColumn = kCellIndent + categories + gap.right;
    m_valueColumn = m_nameColumn + names + gap.right;
}

// The row's index is used directly as an index into m_properties, so the list must keep its rows
// in the order in which Fill added them.
void CVbPropertiesDlg::DrawRow(const DRAWITEMSTRUCT& item) const {
    // An empty list box asks for item -1 to be drawn when it has the focus. The bounds check also
    // covers the moment in Fill when m_properties is already replaced but the list still has its
    // old rows.
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= m_properties.size())
        return;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    // The whole row is painted first because the texts are drawn with a transparent background and
    // would otherwise lie over what was there before.
    SolidRect(item.hDC, Rect{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom},
              GetSafeSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const MacroProperty& property = m_properties[item.itemID];
    const ScopedTextColor color{item.hDC, GetSafeSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)};
    const ScopedBkMode transparent{item.hDC, TRANSPARENT};
    // The two edges are measured differently: left counts from the row's left, right is a
    // coordinate of the list, which is why callers add rcItem.left to the right edge alone.
    // DT_NOPREFIX keeps an ampersand in a text as it is.
    const auto cell = [&](const std::string& text, int left, int right, UINT more) {
        RECT box{item.rcItem.left + left, item.rcItem.top, right, item.rcItem.bottom};
        ::DrawTextA(item.hDC, text.c_str(), static_cast<int>(text.size()), &box,
                    DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | more);
    };
    cell(property.category, kCellIndent, item.rcItem.left + m_nameColumn, 0);
    cell(property.name, m_nameColumn, item.rcItem.left + m_valueColumn, 0);
    // A long value ends in an ellipsis at the list's edge; the edit below shows it whole.
    cell(property.value, m_valueColumn, item.rcItem.right - kCellIndent, DT_END_ELLIPSIS);
    // The focus rectangle is drawn by XOR, so it comes last, over the finished row.
    if (item.itemState & ODS_FOCUS)
        ::DrawFocusRect(item.hDC, &item.rcItem);
}

bool CVbPropertiesDlg::OnWndMsg(Message& message) {
    if (message.id == WM_DRAWITEM && message.wParam == IDC_VB_PROPERTIES_LIST) {
        DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam));
        message.result = TRUE;
        return true;
    }
    return CGrowingDlg::OnWndMsg(message);
}

void CVbPropertiesDlg::Fill() {
    HWND list = GetDlgItem(IDC_VB_PROPERTIES_LIST);
    // The selection is read before the list is emptied, which would lose it. It is kept by
    // position, not by name; on the first fill there is none, and the -1 becomes row 0 below.
    const auto chosen = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
    m_properties = m_macros.ListObjectProperties(m_object);
    SetColumns();
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const MacroProperty& property : m_properties) {
        // DrawRow takes its texts from m_properties, not from this string, so a change of the
        // row's format here does not change what is drawn.
        const std::string row = property.category + "\t" + property.name + "\t" + property.value;
        ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
    // The status is left alone when there are properties, so that a refusal which SetValue has
    // just written there stays visible.
    if (m_properties.empty())
        ::SetWindowTextA(GetDlgItem(IDC_VB_PROPERTIES_STATUS), LoadResString(IDS_VB_PROPERTIES_NONE).c_str());
    ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(std::max<LRESULT>(chosen, 0)), 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the edit and the Set button are brought up to date
    // by hand.
    ShowValue();
}

// With no row chosen, as in an empty list, the edit is emptied and both it and Set are disabled.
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
    // The rows are read again whether or not the value was taken, so after a refusal the edit goes
    // back to the property's present value.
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
    if (id == IDC_VB_PROPERTIES_VALUE && (code == EN_SETFOCUS || code == EN_KILLFOCUS)) {
        // While a value is typed, Enter sets it; elsewhere it closes the dialog.
        const int chosen = code == EN_SETFOCUS ? IDC_VB_PROPERTIES_SET : IDOK;
        SendMessage(DM_SETDEFID, static_cast<WPARAM>(chosen));
        // DM_SETDEFID decides which button Enter presses; the styles are set on both buttons so
        // that the heavy border moves along and does not stay on the old one.
        for (const int button : {IDOK, IDC_VB_PROPERTIES_SET})
            ::SendDlgItemMessageA(m_hWnd, button, BM_SETSTYLE, button == chosen ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                                  TRUE);
        return true;
    }
    return CGrowingDlg::OnCommand(wParam, lParam);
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
        // The dialog's result is not needed, as Set has already applied each change; true means
        // just that there was something to show.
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
