// The lane header page's fill type list, fill controls and placement, written into the sheet's copies.
#include "ui/dialogs/diagram/lane_header_page.h"

#include <algorithm>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_button.h"
#include "platform/controls/number_fields.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "ui/dialogs/format/format_page.h"

namespace ledgrove {
namespace {

// The texts stand in the order of kFillTypes, so one row number serves both the list and that
// table. A type added to one needs its text at the same row of the other, and the limits 3 in
// WriteValues and 4 in OnCommand have to follow.
constexpr UINT kFillTypeTexts[] = {IDS_FILL_TYPE_NONE, IDS_FILL_TYPE_SOLID, IDS_FILL_TYPE_PATTERN,
                                   IDS_FILL_TYPE_GRADIENT};
// These follow the "none" text in the placement list and so take rows 1 to 3, the numbers that
// PlacementOfRow casts to a HeaderPlacement. Left and top share row 1, right and bottom row 2,
// both sides row 3.
constexpr UINT kAcrossTexts[] = {IDS_HEADERS_LEFT, IDS_HEADERS_RIGHT, IDS_HEADERS_LEFT_RIGHT};
constexpr UINT kDownTexts[] = {IDS_HEADERS_TOP, IDS_HEADERS_BOTTOM, IDS_HEADERS_TOP_BOTTOM};

// Appends to whatever the list already holds, so the selected row counts from the top of the whole
// list and not from the first text added here. A row of -1 leaves the list without a selection.
void FillCombo(HWND combo, std::span<const UINT> texts, int selected) {
    for (const UINT text : texts)
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResString(text).c_str()));
    ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

int RowOfFillType(std::int32_t fillType) {
    const auto* found =
        std::find(std::begin(CLaneHeaderPage::kFillTypes), std::end(CLaneHeaderPage::kFillTypes), fillType);
    // A fill type that is not in the table falls back to row 0, which is "none".
    return found == std::end(CLaneHeaderPage::kFillTypes)
               ? 0
               : static_cast<int>(found - std::begin(CLaneHeaderPage::kFillTypes));
}

}  // namespace

CLaneHeaderPage::CLaneHeaderPage(CProcessPropSheet& sheet)
    : CPropertyPageGrovEx(kTemplateId), m_sheet(sheet), m_sample(sheet) {
    RegisterColorButtonClass();
    const CAttributeSet& header = sheet.GetAttributes(CProcessPropSheet::HeaderFormat);
    m_values.fill = ReadFillValues(header);
    m_values.placementRow = RowOfPlacement(sheet.GetValues().placement);
    m_values.pageHeaders = sheet.GetValues().pageHeaders ? 1 : 0;
    // When the headers differ in their fill type the row stays at -1. WriteValues then leaves
    // FillKind alone, so looking at the page does not make the headers alike.
    if (!header.IsAmbiguous(Attribute::FillKind))
        m_fillRow = RowOfFillType(m_values.fill.fillType);
}

CLaneHeaderPage::~CLaneHeaderPage() = default;

int CLaneHeaderPage::RowOfPlacement(HeaderPlacement placement) {
    // The placement's number is its row, except that None is mapped to row 0 by name, so its own
    // number does not matter here.
    return placement == HeaderPlacement::None ? 0 : static_cast<int>(placement);
}

HeaderPlacement CLaneHeaderPage::PlacementOfRow(int row) {
    // The way back from RowOfPlacement. Any row outside 1 to 3, such as the -1 of a list without a
    // selection, gives None.
    return row >= 1 && row <= 3 ? static_cast<HeaderPlacement>(row) : HeaderPlacement::None;
}

// Works from m_values and m_fillRow, not from the controls, so it can also run before the page has
// a window. DoDataExchange calls it once the controls have been read; OnApply later tells the
// sheet to apply its copies.
void CLaneHeaderPage::WriteValues() {
    CAttributeSet& header = m_sheet.GetAttributes(CProcessPropSheet::HeaderFormat);
    if (m_fillRow >= 0) {
        // The row is held to the last entry of the table: a row of 7 would be stored as row 3, the
        // gradient.
        m_values.fill.fillType = kFillTypes[std::min<std::size_t>(static_cast<std::size_t>(m_fillRow), 3)];
        header.SetAttribute(Attribute::FillKind, m_values.fill.fillType);
    }
    header.SetAttribute(Attribute::FillColor, static_cast<std::int32_t>(m_values.fill.color1));
    header.SetAttribute(Attribute::SecondColor, static_cast<std::int32_t>(m_values.fill.color2));
    // The gradient and the pattern are written only while they are the chosen fill, so a switch to
    // a solid fill keeps the ones the set already has. An index without a predefined gradient
    // leaves the set's gradient as it was.
    if (m_values.fill.fillType == kFillGradient) {
        if (const auto gradient = GetPredefinedGradients().GetGradientData(m_values.fill.gradientIndex))
            header.SetAttribute(Attribute::Gradient, gradient->ToAttr());
    }
    if (m_values.fill.fillType == kFillPattern)
        header.SetAttribute(Attribute::Pattern, m_values.fill.patternIndex);
    m_sheet.GetValues().placement = PlacementOfRow(m_values.placementRow);
    m_sheet.GetValues().pageHeaders = m_values.pageHeaders != 0;
    if (m_preview && m_preview->GetSafeHwnd())
        ::InvalidateRect(m_preview->GetSafeHwnd(), nullptr, TRUE);
}

bool CLaneHeaderPage::OnInitDialog() {
    CPropertyPageGrovEx::OnInitDialog();
    // The preview is given the address of m_sample, which is declared before m_preview and
    // therefore outlives it.
    m_preview = std::make_unique<CFormatPreviewCtrl>(&m_sample);
    m_preview->SubclassDlgItem(IDC_FORMAT_PREVIEW, *this);
    m_color1Picture.SubclassDlgItem(IDC_FILL_COLOR1_PICTURE, *this);
    m_color2Picture.SubclassDlgItem(IDC_FILL_COLOR2_PICTURE, *this);
    SetUpGallery(::GetDlgItem(m_hWnd, IDC_FILL_PATTERNS), kPatternChoices, kPatternColumns, kPatternRows,
                 m_values.fill.patternIndex);
    SetUpGallery(::GetDlgItem(m_hWnd, IDC_FILL_GRADIENTS), GetPredefinedGradients().GetCount(), kGradientColumns,
                 kGradientRows, m_values.fill.gradientIndex);
    FillCombo(::GetDlgItem(m_hWnd, IDC_LANE_FILL_TYPE), kFillTypeTexts, m_fillRow);
    // "None" goes in first as row 0, which moves the three texts from FillCombo to rows 1 to 3.
    // With horizontal departments a placementRow of 2 thus selects "right", otherwise "bottom".
    HWND placement = ::GetDlgItem(m_hWnd, IDC_LANE_PLACEMENT);
    ::SendMessageA(placement, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResString(IDS_HEADERS_NONE).c_str()));
    FillCombo(placement, m_sheet.GetDepartments().IsHorizontal() ? kAcrossTexts : kDownTexts, m_values.placementRow);
    // A fill type that differs between the headers is treated like "none" when choosing the
    // controls to show, since -1 cannot index the table.
    ShowFillTypeControls(m_hWnd, m_fillRow >= 0 ? kFillTypes[m_fillRow] : kFillNone);
    UpdateData(false);
    return false;
}

void CLaneHeaderPage::DoDataExchange(CDataExchange& dx) {
    DDX_CBIndex(dx, IDC_LANE_PLACEMENT, m_values.placementRow);
    DDX_CBIndex(dx, IDC_LANE_FILL_TYPE, m_fillRow);
    DDX_Check(dx, IDC_LANE_PAGE_HEADERS, m_values.pageHeaders);
    DDX_ComboBtn(dx, IDC_FILL_COLOR1, m_values.fill.color1);
    DDX_ComboBtn(dx, IDC_FILL_COLOR2, m_values.fill.color2);
    ExchangeFillLists(m_hWnd, m_values.fill, dx.IsSaving());
    // Reading the controls ends in the sheet's copies at once, so every UpdateData(true) on this
    // page also refreshes the preview.
    if (dx.IsSaving())
        WriteValues();
}

void CLaneHeaderPage::Changed() {
    SetModified(true);
    UpdateData(true);
}

void CLaneHeaderPage::SelectFillType(std::int32_t fillType) {
    // A list that is shown for the first time shows a choice.
    if (fillType == kFillPattern)
        m_values.fill.patternIndex = std::max(m_values.fill.patternIndex, 0);
    if (fillType == kFillGradient)
        m_values.fill.gradientIndex = std::max(m_values.fill.gradientIndex, 0);
    m_values.fill.fillType = fillType;
    // The lists must show the raised index before Changed reads them back; otherwise their missing
    // selection would replace it.
    ExchangeFillLists(m_hWnd, m_values.fill, false);
    ShowFillTypeControls(m_hWnd, fillType);
    Changed();
}

bool CLaneHeaderPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_LANE_FILL_TYPE && code == CBN_SELCHANGE) {
        const int row = static_cast<int>(::SendDlgItemMessageA(m_hWnd, id, CB_GETCURSEL, 0, 0));
        // CB_GETCURSEL gives -1 when nothing is selected, which must not index kFillTypes.
        if (row >= 0 && row < 4) {
            m_fillRow = row;
            SelectFillType(kFillTypes[row]);
        }
        return true;
    }
    if ((id == IDC_FILL_COLOR1 || id == IDC_FILL_COLOR2) && code == kColorButtonDropDown) {
        // The list of colours is only about to open here, so nothing is read back until the button
        // reports a changed colour.
        OfferSpecialColors(reinterpret_cast<HWND>(lParam), false);
        return true;
    }
    if (((id == IDC_FILL_COLOR1 || id == IDC_FILL_COLOR2) && code == kColorButtonChanged) ||
        ((id == IDC_FILL_PATTERNS || id == IDC_FILL_GRADIENTS) && code == LBN_SELCHANGE) ||
        (id == IDC_LANE_PLACEMENT && code == CBN_SELCHANGE) || (id == IDC_LANE_PAGE_HEADERS && code == BN_CLICKED)) {
        Changed();
        return true;
    }
    if (id == IDC_FILL_EDIT_GRADIENT && code == BN_CLICKED) {
        m_values.fill.gradientIndex =
            EditGradient(GetSheet(), ::GetDlgItem(m_hWnd, IDC_FILL_GRADIENTS), m_values.fill.gradientIndex);
        Changed();
        return true;
    }
    if (id == IDC_FILL_DELETE_GRADIENT && code == BN_CLICKED) {
        // After a deletion the old index may name another gradient or none at all, so the choice
        // goes back to the first.
        if (DeleteGradient(::GetDlgItem(m_hWnd, IDC_FILL_GRADIENTS), m_values.fill.gradientIndex))
            m_values.fill.gradientIndex = 0;
        UpdateData(true);
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

bool CLaneHeaderPage::OnWndMsg(Message& message) {
    return DrawFillListItem(message) || CPropertyPageGrovEx::OnWndMsg(message);
}

bool CLaneHeaderPage::OnApply() {
    // The sheet's copies are already up to date here, as the handlers above read the controls back
    // at each change.
    m_sheet.Apply();
    return CPropertyPageGrovEx::OnApply();
}

}  // namespace ledgrove
