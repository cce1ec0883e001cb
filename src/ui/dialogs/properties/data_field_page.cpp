// The Data fields page: when its grid is enabled, its refresh, and the definitions dialog.
#include "ui/dialogs/properties/data_field_page.h"

#include "core/data/fields/field_access.h"
#include "core/data/links/link_array.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/ports/view_port.h"
#include "resources/properties_ids.h"
#include "ui/dialogs/fields/field_definitions_dialog.h"
#include "ui/dialogs/properties/field_value_grid.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"

namespace ledgrove {
namespace {

/// Measured in the bold font for the height of a row.
constexpr char kRowSample[] = "ygZXA";
// Added once to the text height, for the space above and below together.
constexpr int kRowPadding = 8;

// One accumulating link is enough. Refresh then disables the page's controls for the shape, except
// the button for defining fields.
bool AccumulatesFromLink(const CDiagramObject& object) {
    const CLinkArray* links = object.GetLinks();
    if (!links)
        return false;
    for (const CLink& link : links->GetAll()) {
        if (link.GetAccumulateData())
            return true;
    }
    return false;
}

}  // namespace

CDataFieldPage::CDataFieldPage(CShapePropertiesSheet& sheet) : CPropertyPageGrovEx{IDD_DATA_FIELDS}, m_sheet{sheet} {
    EnableToolTips(true);
}

CDataFieldPage::~CDataFieldPage() = default;

bool CDataFieldPage::OnInitDialog() {
    CPropertyPageGrovEx::OnInitDialog();
    m_grid = std::make_unique<CFieldValueGrid>(*this);
    m_grid->SubclassDlgItem(IDC_DATA_FIELD_GRID, *this);
    // The list measured its rows before the page could answer.
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = IDC_DATA_FIELD_GRID;
    // The page asks itself through its own handler, so the row height is worked out in one place,
    // and then sets the result on the list.
    Message message{m_hWnd, WM_MEASUREITEM, IDC_DATA_FIELD_GRID, reinterpret_cast<LPARAM>(&measure), 0};
    OnWndMsg(message);
    m_grid->SendMessage(LB_SETITEMHEIGHT, 0, measure.itemHeight);
    if (m_sheet.IsReadOnly())
        ::EnableWindow(GetDlgItem(IDC_DATA_DEFINE_FIELDS), FALSE);
    return true;
}

bool CDataFieldPage::OnSetActive() {
    Refresh();
    return true;
}

// Runs when the page becomes active and when the shape selection changes. The shape and the
// snapshot are renewed even without a window; only the controls need one. Without a shape or chart
// the snapshot stays empty.
void CDataFieldPage::Refresh() {
    m_shape = CObjectRef{m_sheet.GetShape()};
    m_snapshot.clear();
    if (m_shape && m_shape->GetChart()) {
        const CFieldAccess fields{*m_shape->GetChart()};
        for (int index = 0; index < fields.GetTemplateCount(); ++index)
            m_snapshot.push_back(*fields.GetTemplateInfo(index));
    }
    if (!m_hWnd)
        return;
    const bool enabled = !m_sheet.IsReadOnly() && m_shape && !AccumulatesFromLink(*m_shape);
    // The loop reaches the define button too, so that button is set again afterwards: definitions
    // can be edited without a shape or with an accumulating link, but not on a read-only sheet.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ::EnableWindow(child, enabled);
    ::EnableWindow(GetDlgItem(IDC_DATA_DEFINE_FIELDS), !m_sheet.IsReadOnly());
    if (m_grid)
        m_grid->SetObject(m_shape.Get());
}

void CDataFieldPage::UpdateFields(int /*code*/) {
    if (!m_grid)
        return;
    // Values that changed elsewhere arrive with either code: the working copy follows them, so that the next apply
    // does not write the old values back.
    m_grid->ReloadValues();
    m_grid->SetObject(m_shape.Get());
}

HWND CDataFieldPage::GetValueEdit() const {
    const CFieldValueEdit* editor = m_grid ? m_grid->GetEditor() : nullptr;
    return editor ? editor->GetSafeHwnd() : nullptr;
}

// Looks up the template index of the id, which is also the row passed to the grid, so the grid's
// rows must follow the template order. Returns null if there is no such field or editing does not
// begin.
HWND CDataFieldPage::EditField(FieldId id) {
    if (!m_shape || !m_shape->GetChart() || !m_grid)
        return nullptr;
    const CFieldAccess fields{*m_shape->GetChart()};
    for (int index = 0; index < fields.GetTemplateCount(); ++index) {
        if (fields.GetTemplateInfo(index)->id == id)
            return m_grid->BeginEdit(index) ? GetValueEdit() : nullptr;
    }
    return nullptr;
}

bool CDataFieldPage::OnApply() {
    // Values in the grid are committed before the base class applies the page.
    if (m_grid)
        m_grid->Commit();
    return CPropertyPageGrovEx::OnApply();
}

void CDataFieldPage::OnDefineFields() {
    RunFieldDefinitionsDialog(Port<ViewPort>::Get().GetMainWindow(), 0);
    if (!m_grid)
        return;
    // The shape is the same, but its field definitions may have changed in the dialog, so the grid
    // lets go of it and takes it up again.
    m_grid->SetObject(nullptr);
    m_grid->SetObject(m_shape.Get());
}

bool CDataFieldPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_DATA_DEFINE_FIELDS && HIWORD(wParam) == BN_CLICKED) {
        OnDefineFields();
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

bool CDataFieldPage::OnWndMsg(Message& message) {
    if (message.id == GetShapeSelChangeMessage()) {
        Refresh();
        message.result = 0;
        return true;
    }
    if (message.id == WM_MEASUREITEM && message.wParam == IDC_DATA_FIELD_GRID) {
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
        LOGFONTA description{};
        ::GetObjectA(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)), sizeof description, &description);
        description.lfWeight = FW_BOLD;
        const GdiFont bold{description};
        const WindowDC dc{m_hWnd};
        // Declared after the font and the device context, and so destroyed first: the former font
        // is selected back before the bold one is deleted and the context released.
        const ScopedSelect selected{dc, bold.Get()};
        SIZE extent{};
        ::GetTextExtentPoint32A(dc, kRowSample, static_cast<int>(sizeof kRowSample - 1), &extent);
        // A text height of 16 gives rows of 24.
        item.itemHeight = static_cast<UINT>(extent.cy + kRowPadding);
        message.result = TRUE;
        return true;
    }
    return CPropertyPageGrovEx::OnWndMsg(message);
}

}  // namespace ledgrove
