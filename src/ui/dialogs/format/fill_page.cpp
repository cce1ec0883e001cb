// The Fill page's fill types, its pattern and gradient lists, and what it writes into the set.
#include "ui/dialogs/format/fill_page.h"

#include <algorithm>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_button.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/symbols/symbol.h"
#include "ui/dialogs/format/fill_controls.h"

namespace ledgrove {
namespace {

// A page without this list is passed over silently. An index of -1 clears the selection, as
// LB_SETCURSEL defines.
void SelectInList(HWND page, int id, int index) {
    if (HWND list = ::GetDlgItem(page, id))
        ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

}  // namespace

// The set is read at once, so the pointer must not be null. m_shown is filled only here and stays
// the baseline for the page's whole life.
CFillPage::CFillPage(CAttributeSet* attributes, CFormatSample* sample, CAttributeApplier* applier)
    : CFormatPage(kTemplateId, attributes, sample, applier) {
    m_values = ReadFillValues(*attributes);
    m_shown = m_values;
}

// Compares with the values first shown, not with those of the last write, so repeated calls while
// the person tries things out are all measured from the same start. CFillDlg::WriteValues differs
// in this: it renews its baseline each time.
void CFillPage::WriteAttributes() {
    Write(Attribute::FillKind, m_values.fillType, m_shown.fillType);
    Write(Attribute::FillColor, static_cast<std::int32_t>(m_values.color1), static_cast<std::int32_t>(m_shown.color1));
    Write(Attribute::SecondColor, static_cast<std::int32_t>(m_values.color2),
          static_cast<std::int32_t>(m_shown.color2));
    // A list's choice counts as changed when the fill type it belongs to was chosen anew.
    const bool typeChanged = m_values.fillType != m_shown.fillType;
    // So does a colour that the set lacks, which the button shows as its default: the fill takes what is shown.
    if (typeChanged && m_values.fillType != kFillNone) {
        // The comparison above cannot catch this case, since the default colour shown equals the
        // current one. No fill needs no colour, a solid fill needs the first, and a pattern or
        // gradient needs both.
        if (!GetOriginal().IsMember(Attribute::FillColor))
            GetAttributes().SetAttribute(Attribute::FillColor, static_cast<std::int32_t>(m_values.color1));
        if (m_values.fillType != kFillSolid && !GetOriginal().IsMember(Attribute::SecondColor))
            GetAttributes().SetAttribute(Attribute::SecondColor, static_cast<std::int32_t>(m_values.color2));
    }
    if (m_values.fillType == kFillGradient) {
        // Both an index without a table entry and an unchanged choice end up as nullopt below, so
        // the gradient is dereferenced only when it exists.
        const auto gradient = GetPredefinedGradients().GetGradientData(m_values.gradientIndex);
        const bool changed = typeChanged || m_values.gradientIndex != m_shown.gradientIndex;
        WriteIf(Attribute::Gradient, gradient && changed ? std::optional{gradient->ToAttr()} : std::nullopt);
    } else {
        // A gradient tried out and then given up for another fill type must not linger in the set,
        // so the original's entry is taken back. The pattern is treated likewise below.
        GetAttributes().TakeAttribute(GetOriginal(), Attribute::Gradient);
    }
    if (m_values.fillType == kFillPattern) {
        const bool changed = typeChanged || m_values.patternIndex != m_shown.patternIndex;
        WriteIf(Attribute::Pattern, changed ? std::optional{m_values.patternIndex} : std::nullopt);
    } else {
        GetAttributes().TakeAttribute(GetOriginal(), Attribute::Pattern);
    }
}

bool CFillPage::OnInitDialog() {
    CFormatPage::OnInitDialog();
    AttachFillPictures(m_pictures, *this);
    CreatePreview();
    // The pattern list takes the gradient list's place, down to the bottom of the gradient buttons.
    HWND gradients = ::GetDlgItem(m_hWnd, IDC_FILL_GRADIENTS);
    HWND editButton = ::GetDlgItem(m_hWnd, IDC_FILL_EDIT_GRADIENT);
    HWND patterns = ::GetDlgItem(m_hWnd, IDC_FILL_PATTERNS);
    // The move needs all three controls; if one is absent, the pattern list keeps the template's
    // place.
    if (gradients && editButton && patterns) {
        // Window rectangles come in screen coordinates, while MoveWindow wants the page's client
        // coordinates, hence the mapping of two corner points each. A list top of 20 and a button
        // bottom of 140 give a height of 120.
        RECT list{};
        RECT button{};
        ::GetWindowRect(gradients, &list);
        ::GetWindowRect(editButton, &button);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&list), 2);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&button), 2);
        ::MoveWindow(patterns, list.left, list.top, list.right - list.left, button.bottom - list.top, TRUE);
    }
    SetUpGallery(::GetDlgItem(m_hWnd, IDC_FILL_PATTERNS), kPatternChoices, kPatternColumns, kPatternRows,
                 m_values.patternIndex);
    SetUpGallery(::GetDlgItem(m_hWnd, IDC_FILL_GRADIENTS), GetPredefinedGradients().GetCount(), kGradientColumns,
                 kGradientRows, m_values.gradientIndex);

    if (GetAttributes().IsAmbiguous(Attribute::FillKind)) {
        SelectFillType(kFillNone);  // changes nothing yet: the controls keep the template's visibility
        m_values.fillType = m_shown.fillType;
    } else {
        // A set without a fill kind counts as having no fill. As m_initialised is still false, the
        // selection below only stores the type and shows its controls; it writes nothing into the
        // set.
        const FillRadio& chosen = RadioOfFillType(GetAttributes().GetAttribute(Attribute::FillKind, kFillNone));
        SelectFillType(chosen.fillType);
        CheckRadioGroup(m_hWnd, {IDC_FILL_NONE, IDC_FILL_SOLID, IDC_FILL_PATTERN, IDC_FILL_GRADIENT}, chosen.control);
        if (HWND control = ::GetDlgItem(m_hWnd, chosen.control))
            ::SetFocus(control);
    }
    // Set last, because from here on SelectFillType treats a choice as an edit: it fixes the list
    // index and reports the change.
    m_initialised = true;
    return false;
}

// Takes the index by reference so that the stored value and the list agree: -1 becomes 0 in
// m_values, and row 0 is selected.
void CFillPage::EnsureSelection(int listId, int& index) {
    index = std::max(index, 0);
    SelectInList(m_hWnd, listId, index);
}

// Behaves differently before and after set-up. Before it, no fill returns at once and other types
// are stored and shown; after it, the list gets a valid row first, then the change is reported,
// and last the matching controls are shown.
void CFillPage::SelectFillType(std::int32_t fillType) {
    if (!m_initialised && fillType == kFillNone)
        return;
    m_values.fillType = fillType;
    if (m_initialised) {
        if (fillType == kFillPattern)
            EnsureSelection(IDC_FILL_PATTERNS, m_values.patternIndex);
        if (fillType == kFillGradient)
            EnsureSelection(IDC_FILL_GRADIENTS, m_values.gradientIndex);
        OnFormatControlChanged();
    }
    ShowFillType(fillType);
}

void CFillPage::ShowFillType(std::int32_t fillType) {
    ShowFillTypeControls(m_hWnd, fillType);
}

void CFillPage::DoDataExchange(CDataExchange& dx) {
    DDX_ColorButton(dx, IDC_FILL_COLOR1, m_values.color1);
    DDX_ColorButton(dx, IDC_FILL_COLOR2, m_values.color2);
    ExchangeFillLists(m_hWnd, m_values, dx.IsSaving());
    // The set is written before the preview is refreshed, so the preview shows the new values.
    // Loading the controls does neither.
    if (dx.IsSaving()) {
        WriteAttributes();
        ShowInPreview();
    }
}

bool CFillPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (const std::optional<std::int32_t> fillType = FillTypeClicked(id, code)) {
        SelectFillType(*fillType);
        return true;
    }
    // The new colour is not read here: the exchange fetches it from the button together with the
    // page's other values.
    if ((id == IDC_FILL_COLOR1 || id == IDC_FILL_COLOR2) && code == kColorButtonChanged) {
        OnFormatControlChanged();
        return true;
    }
    if ((id == IDC_FILL_COLOR1 || id == IDC_FILL_COLOR2) && code == kColorButtonDropDown) {
        OfferSpecialColors(reinterpret_cast<HWND>(lParam), false);
        return true;
    }
    if ((id == IDC_FILL_PATTERNS || id == IDC_FILL_GRADIENTS) && code == LBN_SELCHANGE) {
        OnFormatControlChanged();
        return true;
    }
    if (id == IDC_FILL_EDIT_GRADIENT && code == BN_CLICKED) {
        EditGradient();
        return true;
    }
    if (id == IDC_FILL_DELETE_GRADIENT && code == BN_CLICKED) {
        DeleteGradient();
        return true;
    }
    return CFormatPage::OnCommand(wParam, lParam);
}

// The call is qualified with the namespace because the member of the same name hides the free
// function. The index that comes back is stored before the change is reported.
void CFillPage::EditGradient() {
    m_values.gradientIndex =
        ledgrove::EditGradient(GetSheet(), ::GetDlgItem(m_hWnd, IDC_FILL_GRADIENTS), m_values.gradientIndex);
    OnFormatControlChanged();
}

void CFillPage::DeleteGradient() {
    // After a deletion the old index may stand for another gradient or for none, so the choice
    // returns to the first entry. If nothing was deleted, the index stays.
    if (ledgrove::DeleteGradient(::GetDlgItem(m_hWnd, IDC_FILL_GRADIENTS), m_values.gradientIndex))
        m_values.gradientIndex = 0;
    UpdateData(true);
}

bool CFillPage::OnWndMsg(Message& message) {
    // List drawing gets the message first; the base class sees only what that declines.
    return DrawFillListItem(message) || CFormatPage::OnWndMsg(message);
}

// Edits have already been shown in the sample, so it gets the original set back before the base
// class handles the cancel. A page may have no sample.
void CFillPage::OnCancel() {
    if (GetSample())
        GetSample()->SetAttributes(GetOriginal());
    CFormatPage::OnCancel();
}

}  // namespace ledgrove
