// The Rotate By Angle dialog's spin control and its checks of the typed angle.
#include "ui/dialogs/rotate_dialog.h"

#include "platform/base/text/resource_strings.h"
#include "platform/controls/number_fields.h"
#include "platform/controls/number_text.h"

#include <commctrl.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace ledgrove {
namespace {

/// A spin step reads no more of the edit than this.
constexpr int kMaxSpinText = 31;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string GetControlText(HWND control) {
    std::string text(static_cast<std::size_t>(kMaxSpinText) + 1, '\0');
    const int length = ::GetWindowTextA(control, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return text;
}

}  // namespace

CRotateByAngleDlg::CRotateByAngleDlg(CWnd* parent) : CDlgEx(kTemplateId, parent) {}

std::optional<double> CRotateByAngleDlg::ParseAngle(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start]))
        ++start;
    const std::string rest = text.substr(start);
    if (rest.empty())
        return std::nullopt;
    std::size_t end = 0;
    const double value = StrToDoubleLocale(rest, &end);
    if (end == 0)
        return std::nullopt;
    if (!std::all_of(rest.begin() + static_cast<std::ptrdiff_t>(end), rest.end(), IsBlank))
        return std::nullopt;
    if (!std::isfinite(value) || (value == 0.0 && rest.front() != '0'))
        return std::nullopt;
    return value;
}

bool CRotateByAngleDlg::OnInitDialog() {
    m_pictures.Create(GetResourceModule(), IDB_ROTATE_PICTURES, 24, 1, RGB(192, 192, 192));
    m_directionPicture = std::make_unique<CImageLabelCtrl>(m_pictures, 0);
    m_directionPicture->SubclassDlgItem(IDC_ROTATE_DIRECTION_PICTURE, *this);
    m_shapePicture = std::make_unique<CImageLabelCtrl>(m_pictures, 2);
    m_shapePicture->SubclassDlgItem(IDC_ROTATE_PICTURE, *this);
    const bool result = CDlgEx::OnInitDialog();
    ::CheckRadioButton(m_hWnd, IDC_ROTATE_CLOCKWISE, IDC_ROTATE_COUNTERCLOCKWISE, IDC_ROTATE_CLOCKWISE);
    m_direction = true;
    m_spin.SetRange32(static_cast<int>(kMinAngle), static_cast<int>(kMaxAngle));
    SetSpinPosition();
    CenterWindow();
    return result;
}

void CRotateByAngleDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, IDC_ROTATE_SPIN, m_spin);
    DDX_TextLocale(dx, IDC_ROTATE_ANGLE, m_angle);
    DDV_MinMaxDoubleLocale(dx, IDC_ROTATE_ANGLE, m_angle, kMinAngle, kMaxAngle);
}

void CRotateByAngleDlg::SetSpinPosition() {
    m_spin.SetPos32(static_cast<int>(std::trunc(m_angle)));
}

void CRotateByAngleDlg::ShowAngle() {
    UpdateData(false);
}

void CRotateByAngleDlg::OnOK() {
    m_direction = ::IsDlgButtonChecked(m_hWnd, IDC_ROTATE_CLOCKWISE) == BST_CHECKED;
    if (UpdateData(true)) {
        m_closing = true;
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(IDOK)), TRUE);
        EndDialog(IDOK);
        return;
    }
    // The failed check stored what it read; the edit shows it, the spin keeps its place.
    const int position = m_spin.GetPos32();
    ShowAngle();
    m_spin.SetPos32(position);
}

void CRotateByAngleDlg::OnCancel() {
    m_closing = true;
    CDlgEx::OnCancel();
}

bool CRotateByAngleDlg::OnSpinStep(int delta) {
    const auto typed = ParseAngle(GetControlText(GetDlgItem(IDC_ROTATE_ANGLE)));
    if (!typed || *typed < kMinAngle || *typed > kMaxAngle) {
        ShowAngle();
        return true;
    }
    if (UpdateData(true))
        m_angle = std::clamp(m_angle + delta, kMinAngle, kMaxAngle);
    ShowAngle();
    SetSpinPosition();
    return true;
}

bool CRotateByAngleDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_ROTATE_SPIN && header->code == UDN_DELTAPOS) {
        // The dialog moves the angle itself, fractions and all; the control's own step is always swallowed.
        result = OnSpinStep(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta) ? 1 : 0;
        return true;
    }
    return CDlgEx::OnNotify(wParam, lParam, result);
}

bool CRotateByAngleDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if ((id == IDC_ROTATE_CLOCKWISE || id == IDC_ROTATE_COUNTERCLOCKWISE) && code == BN_CLICKED) {
        ::CheckRadioButton(m_hWnd, IDC_ROTATE_CLOCKWISE, IDC_ROTATE_COUNTERCLOCKWISE, id);
        m_direction = id == IDC_ROTATE_CLOCKWISE;
        m_directionPicture->SetImage(m_direction ? 0 : 1);
        return true;
    }
    if (id == IDC_ROTATE_ANGLE && code == EN_KILLFOCUS) {
        // Not while the dialog closes, nor on the way to its buttons: OK checks the angle itself, and Cancel closes
        // whatever the edit holds.
        const HWND focus = ::GetFocus();
        if (!m_closing && focus != GetDlgItem(IDOK) && focus != GetDlgItem(IDCANCEL) && !IsExchangingData())
            UpdateData(true);
        return true;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

}  // namespace ledgrove
