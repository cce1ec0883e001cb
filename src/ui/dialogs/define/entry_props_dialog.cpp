// The names of a catalogue shape, and its Define Shape dialog.
#include "ui/dialogs/define/entry_props_dialog.h"

#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "ui/dialogs/define/define_shape_dialog.h"

namespace ledgrove {
namespace {

// Edits the three names of a catalogue shape on copies and leaves the rest to the Define Shape
// dialog. The constructor copies the names from the entry, DoDataExchange moves them between the
// copies and the fields, and OnOK alone writes them back, so Cancel drops them. The preview sample
// is also lent to the Define Shape dialog, which keeps it up to date while it runs.
constexpr int kNameFields[] = {IDC_ENTRY_NAME, IDC_ENTRY_NAME_2, IDC_ENTRY_NAME_3};
// Matched by position with kNameFields and m_names: one index from 0 to 2 serves all three, so
// their orders must agree.
constexpr EntryName kNames[] = {EntryName::First, EntryName::Second, EntryName::Third};

}  // namespace

CShapeEntryPropsDlg::CShapeEntryPropsDlg(bool readOnly, CShapeLibEntry& entry, CGrovDoc& document, CWnd* parent)
    : CDlgEx(kTemplateId, parent), m_readOnly(readOnly), m_entry(&entry), m_document(document) {
    for (int index = 0; index < 3; ++index)
        m_names[index] = entry.GetName(kNames[index]);
}

CShapeEntryPropsDlg::~CShapeEntryPropsDlg() = default;

bool CShapeEntryPropsDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    CShapeClass& shapeClass = m_entry->GetShapeClass();
    m_sample = std::make_unique<CPreviewSample>(shapeClass.GetSymbol(), shapeClass.GetSize());
    m_sample->SetAttributes(m_entry->GetAttributes());
    // The control gets a bare pointer to the sample, so the sample is made first; as the earlier
    // member it is also destroyed later.
    m_preview = std::make_unique<CFormatPreviewCtrl>(m_sample.get());
    m_preview->SubclassDlgItem(IDC_ENTRY_PREVIEW, *this);
    for (const int id : kNameFields)
        ::EnableWindow(GetDlgItem(id), !m_readOnly);
    ::EnableWindow(GetDlgItem(IDC_ENTRY_GRAPHIC), !m_readOnly);
    CenterWindow();
    return true;
}

void CShapeEntryPropsDlg::DoDataExchange(CDataExchange& dx) {
    for (int index = 0; index < 3; ++index)
        DDX_Text(dx, kNameFields[index], m_names[index]);
}

bool CShapeEntryPropsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_ENTRY_GRAPHIC && HIWORD(wParam) == BN_CLICKED && !IsExchangingData()) {
        ShowDefineShapeDialog(*m_entry, m_document, true, nullptr, GetParentWnd(), m_sample.get());
        // Read again whatever the dialog answered, so that the picture shows what the entry holds
        // now.
        m_sample->SetAttributes(m_entry->GetAttributes());
        ::InvalidateRect(m_preview->GetSafeHwnd(), nullptr, FALSE);
        return true;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

// Input that UpdateData refuses leaves the dialog open and the entry's names untouched.
void CShapeEntryPropsDlg::OnOK() {
    if (!UpdateData(true))
        return;
    // An emptied first name keeps the old one; the other two are written as they stand.
    if (!m_names[0].empty())
        m_entry->SetName(m_names[0], EntryName::First);
    m_entry->SetName(m_names[1], EntryName::Second);
    m_entry->SetName(m_names[2], EntryName::Third);
    EndDialog(IDOK);
}

INT_PTR ShowShapeEntryPropsDialog(bool readOnly, CShapeLibEntry& entry, CGrovDoc& document, CWnd* parent) {
    CShapeEntryPropsDlg dialog{readOnly, entry, document, parent};
    return dialog.DoModal();
}

}  // namespace ledgrove
