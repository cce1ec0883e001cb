// The work-time dialog: the hours of a day and the days of a week of the document's current chart.
#include "ui/dialogs/fields/field_definitions_dialog.h"

#include <commctrl.h>
#include <algorithm>
#include <charconv>

#include "core/app/messages.h"
#include "core/data/fields/field_passes.h"
#include "core/data/fields/field_value_list.h"
#include "core/data/fields/linked_fields.h"
#include "core/data/values/field_names.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/objects/object_iterator.h"
#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/input_state.h"
#include "resources/data_ids.h"
#include "resources/properties_ids.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"

namespace ledgrove {

// Shows the working hours of a day and the working days of a week of the current chart and stores
// them on OK. While the user types, OnCommand hands each changed edit to Limit, which pulls the
// number into 1 to 24 or 1 to 7. OnOK clamps both again, stores them and lays the chart out anew.
// m_limiting is set while the dialog writes to the edits itself, so that the EN_CHANGE this raises
// does not lead back into Limit.
CWorkTimeDlg::CWorkTimeDlg(CGrovDoc& document, CWnd* parent) : CDlgEx{IDD_WORK_TIME, parent}, m_document{document} {}

bool CWorkTimeDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    const CChart* chart = m_document.GetCurrentChart();
    int hours = chart ? chart->GetSettings().hoursPerDay : 8;
    int days = chart ? chart->GetSettings().daysPerWeek : 5;
    // Values out of range are replaced by the default, not clamped: a stored 30 shows as 8 hours,
    // not 24.
    if (hours == 0 || hours > 24)
        hours = 8;
    if (days == 0 || days > 7)
        days = 5;
    ::SendDlgItemMessageA(m_hWnd, IDC_WORK_HOURS, EM_LIMITTEXT, 2, 0);
    ::SendDlgItemMessageA(m_hWnd, IDC_WORK_DAYS, EM_LIMITTEXT, 1, 0);
    ::SendDlgItemMessageA(m_hWnd, IDC_WORK_HOURS_SPIN, UDM_SETRANGE32, 1, 24);
    ::SendDlgItemMessageA(m_hWnd, IDC_WORK_DAYS_SPIN, UDM_SETRANGE32, 1, 7);
    // SetDlgItemInt raises EN_CHANGE before it returns, so the flag must be set around both calls.
    m_limiting = true;
    ::SetDlgItemInt(m_hWnd, IDC_WORK_HOURS, static_cast<UINT>(hours), FALSE);
    ::SetDlgItemInt(m_hWnd, IDC_WORK_DAYS, static_cast<UINT>(days), FALSE);
    m_limiting = false;
    return true;
}

void CWorkTimeDlg::Limit(int edit, int maximum) {
    BOOL read = FALSE;
    const int typed = static_cast<int>(::GetDlgItemInt(m_hWnd, edit, &read, TRUE));
    // An empty or unreadable edit is left alone, so that the user can clear it and type a new
    // number.
    if (!read)
        return;
    // With a maximum of 24, a typed 30 becomes 24 and 0 becomes 1. The number was read as signed,
    // so -5 also becomes 1.
    const int limited = std::clamp(typed, 1, maximum);
    if (limited == typed)
        return;
    // The corrected number is selected afterwards, so the next digit typed replaces it.
    m_limiting = true;
    ::SetDlgItemInt(m_hWnd, edit, static_cast<UINT>(limited), TRUE);
    ::SendDlgItemMessageA(m_hWnd, edit, EM_SETSEL, 0, -1);
    m_limiting = false;
}

bool CWorkTimeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == EN_CHANGE && !m_limiting) {
        if (LOWORD(wParam) == IDC_WORK_HOURS)
            Limit(IDC_WORK_HOURS, 24);
        else if (LOWORD(wParam) == IDC_WORK_DAYS)
            Limit(IDC_WORK_DAYS, 7);
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

void CWorkTimeDlg::OnOK() {
    CChart* chart = m_document.GetCurrentChart();
    if (chart) {
        // An edit that cannot be read gives 0, which the clamp turns into 1. The range also makes
        // the cast to eight bits lossless.
        const auto hours =
            static_cast<std::uint8_t>(std::clamp<UINT>(::GetDlgItemInt(m_hWnd, IDC_WORK_HOURS, nullptr, FALSE), 1, 24));
        const auto days =
            static_cast<std::uint8_t>(std::clamp<UINT>(::GetDlgItemInt(m_hWnd, IDC_WORK_DAYS, nullptr, FALSE), 1, 7));
        auto& settings = chart->GetSettings();
        // The work time is saved with the chart: a change of it alone must be offered for saving at Close.
        if (settings.hoursPerDay != hours || settings.daysPerWeek != days)
            chart->SetModifiedFlag();
        settings.hoursPerDay = hours;
        settings.daysPerWeek = days;
        // Only objects with field values are marked, and this must come before UpdateLayout, which
        // follows the marks. It runs even when both numbers are unchanged.
        for (CDiagramObject& object : CObjectIterator{*chart, IteratorKind::MasterAndLayers}) {
            if (object.GetFieldValues())
                object.SetFlag(ObjectFlag::LayoutPending);
        }
        chart->UpdateLayout();
    }
    EndDialog(IDOK);
}

}  // namespace ledgrove
