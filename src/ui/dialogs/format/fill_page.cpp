// The Fill page's fill types, its pattern and gradient lists, and what it writes into the set.
#include "ui/dialogs/format/fill_page.h"

#include <algorithm>

#include "core/app/messages.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_button.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/symbols/symbol.h"
#include "ui/dialogs/format/gradient_dialog.h"

namespace ledgrove {
namespace {

constexpr std::int32_t kNone = static_cast<std::int32_t>(FillKind::None);
constexpr std::int32_t kSolid = static_cast<std::int32_t>(FillKind::Solid);
constexpr std::int32_t kPattern = static_cast<std::int32_t>(FillKind::Pattern);
constexpr std::int32_t kGradient = static_cast<std::int32_t>(FillKind::Gradient);

struct FillRadio {
    int control;
    std::int32_t fillType;
};
constexpr FillRadio kRadios[] = {
    {IDC_FILL_NONE, kNone}, {IDC_FILL_SOLID, kSolid}, {IDC_FILL_PATTERN, kPattern}, {IDC_FILL_GRADIENT, kGradient}};

int ListSelection(HWND page, int id) {
    HWND list = ::GetDlgItem(page, id);
    return list ? static_cast<int>(::SendMessageA(list, LB_GETCURSEL, 0, 0)) : LB_ERR;
}

void SelectInList(HWND page, int id, int index) {
    if (HWND list = ::GetDlgItem(page, id))
        ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

}  // namespace

CFillPage::CFillPage(CAttributeSet* attributes, CFormatSample* sample, CAttributeApplier* applier)
    : CFormatPage(kTemplateId, attributes, sample, applier) {
    const CAttributeSet& set = *attributes;
    m_values.color1 = set.GetAttribute(Attribute::FillColor, COLORREF{0});
    m_values.color2 = set.GetAttribute(Attribute::SecondColor, COLORREF{0});
    m_values.fillType = set.GetAttribute(Attribute::FillKind, 0);
    m_values.patternIndex = set.GetAttribute(Attribute::Pattern, 0);
    if (m_values.fillType == kGradient) {
        const auto packed = set.Find(Attribute::Gradient);
        if (packed)
            m_values.gradientIndex = GetPredefinedGradients().FindOrAdd(GRADIENTDATA::FromAttr(*packed));
    }
    m_shown = m_values;
}

void CFillPage::WriteAttributes() {
    Write(Attribute::FillKind, m_values.fillType, m_shown.fillType);
    Write(Attribute::FillColor, static_cast<std::int32_t>(m_values.color1), static_cast<std::int32_t>(m_shown.color1));
    Write(Attribute::SecondColor, static_cast<std::int32_t>(m_values.color2),
          static_cast<std::int32_t>(m_shown.color2));
    // A list's choice counts as changed when the fill type it belongs to was chosen anew.
    const bool typeChanged = m_values.fillType != m_shown.fillType;
    if (m_values.fillType == kGradient) {
        const auto gradient = GetPredefinedGradients().GetGradientData(m_values.gradientIndex);
        const bool changed = typeChanged || m_values.gradientIndex != m_shown.gradientIndex;
        WriteIf(Attribute::Gradient, gradient && changed ? std::optional{gradient->ToAttr()} : std::nullopt);
    } else {
        GetAttributes().TakeAttribute(GetOriginal(), Attribute::Gradient);
    }
    if (m_values.fillType == kPattern) {
        const bool changed = typeChanged || m_values.patternIndex != m_shown.patternIndex;
        WriteIf(Attribute::Pattern, changed ? std::optional{m_values.patternIndex} : std::nullopt);
    } else {
        GetAttributes().TakeAttribute(GetOriginal(), Attribute::Pattern);
    }
}

bool CFillPage::OnInitDialog() {
    CFormatPage::OnInitDialog();
    CreatePreview();
    // The pattern list takes the gradient list's place, down to the bottom of the gradient buttons.
    HWND gradients = ::GetDlgItem(m_hWnd, IDC_FILL_GRADIENTS);
    HWND editButton = ::GetDlgItem(m_hWnd, IDC_FILL_EDIT_GRADIENT);
    HWND patterns = ::GetDlgItem(m_hWnd, IDC_FILL_PATTERNS);
    if (gradients && editButton && patterns) {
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
        SelectFillType(kNone);  // changes nothing yet: the controls keep the template's visibility
        m_values.fillType = m_shown.fillType;
    } else {
        const std::int32_t type = GetAttributes().GetAttribute(Attribute::FillKind, kNone);
        const auto* radio = std::find_if(std::begin(kRadios), std::end(kRadios),
                                         [&](const FillRadio& entry) { return entry.fillType == type; });
        const FillRadio& chosen = radio == std::end(kRadios) ? kRadios[0] : *radio;
        SelectFillType(chosen.fillType);
        ::CheckRadioButton(m_hWnd, IDC_FILL_NONE, IDC_FILL_GRADIENT, chosen.control);
        ::CheckDlgButton(m_hWnd, IDC_FILL_NONE, chosen.control == IDC_FILL_NONE ? BST_CHECKED : BST_UNCHECKED);
        if (HWND control = ::GetDlgItem(m_hWnd, chosen.control))
            ::SetFocus(control);
    }
    m_initialised = true;
    return false;
}

void CFillPage::EnsureSelection(int listId, int& index) {
    index = std::max(index, 0);
    SelectInList(m_hWnd, listId, index);
}

void CFillPage::SelectFillType(std::int32_t fillType) {
    if (!m_initialised && fillType == kNone)
        return;
    m_values.fillType = fillType;
    if (m_initialised) {
        if (fillType == kPattern)
            EnsureSelection(IDC_FILL_PATTERNS, m_values.patternIndex);
        if (fillType == kGradient)
            EnsureSelection(IDC_FILL_GRADIENTS, m_values.gradientIndex);
        OnFormatControlChanged();
    }
    ShowFillType(fillType);
}

void CFillPage::SetLabel(int id, UINT stringId) const {
    ::SetDlgItemTextA(m_hWnd, id, LoadResString(stringId).c_str());
}

void CFillPage::ShowFillType(std::int32_t fillType) {
    const auto showPatterns = [&](bool show) {
        SetLabel(IDC_FILL_LIST_LABEL, IDS_FILL_PATTERN);
        ShowControls({IDC_FILL_LIST_LABEL, IDC_FILL_PATTERNS}, show);
        ShowControls({IDC_FILL_EDIT_GRADIENT, IDC_FILL_DELETE_GRADIENT}, false);
    };
    const auto showGradients = [&](bool show) {
        SetLabel(IDC_FILL_LIST_LABEL, IDS_FILL_GRADIENT);
        ShowControls({IDC_FILL_LIST_LABEL, IDC_FILL_GRADIENTS, IDC_FILL_EDIT_GRADIENT, IDC_FILL_DELETE_GRADIENT}, show);
    };
    const auto showColor1 = [&](bool show, UINT label) {
        ShowControls({IDC_FILL_COLOR1, IDC_FILL_COLOR1_LABEL}, false);
        if (label)
            SetLabel(IDC_FILL_COLOR1_LABEL, label);
        ShowControls({IDC_FILL_COLOR1, IDC_FILL_COLOR1_LABEL}, show);
    };
    const auto showColor2 = [&](bool show, UINT label) {
        ShowControls({IDC_FILL_COLOR2, IDC_FILL_COLOR2_LABEL}, false);
        if (label)
            SetLabel(IDC_FILL_COLOR2_LABEL, label);
        ShowControls({IDC_FILL_COLOR2, IDC_FILL_COLOR2_LABEL}, show);
    };
    switch (fillType) {
    case kSolid:
        showColor1(true, IDS_FILL_COLOR);
        showColor2(false, 0);
        showPatterns(false);
        showGradients(false);
        break;
    case kPattern:
        showColor1(true, IDS_FILL_COLOR);
        showColor2(true, IDS_FILL_BACKGROUND);
        showGradients(false);
        showPatterns(true);
        break;
    case kGradient:
        showColor1(true, IDS_FILL_FROM);
        showColor2(true, IDS_FILL_TO);
        showPatterns(false);
        showGradients(true);
        break;
    default:
        showColor1(false, 0);
        showColor2(false, 0);
        showPatterns(false);
        showGradients(false);
        break;
    }
}

void CFillPage::DoDataExchange(CDataExchange& dx) {
    DDX_ColorButton(dx, IDC_FILL_COLOR1, m_values.color1);
    DDX_ColorButton(dx, IDC_FILL_COLOR2, m_values.color2);
    if (dx.IsSaving()) {
        if (const int gradient = ListSelection(m_hWnd, IDC_FILL_GRADIENTS); gradient >= 0)
            m_values.gradientIndex = gradient;
        if (const int pattern = ListSelection(m_hWnd, IDC_FILL_PATTERNS); pattern >= 0)
            m_values.patternIndex = pattern;
        WriteAttributes();
        ShowInPreview();
    } else {
        if (m_values.gradientIndex >= 0)
            SelectInList(m_hWnd, IDC_FILL_GRADIENTS, m_values.gradientIndex);
        if (m_values.patternIndex >= 0)
            SelectInList(m_hWnd, IDC_FILL_PATTERNS, m_values.patternIndex);
    }
}

bool CFillPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    for (const FillRadio& radio : kRadios) {
        if (radio.control == id && code == BN_CLICKED) {
            SelectFillType(radio.fillType);
            return true;
        }
    }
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

void CFillPage::EditGradient() {
    CGradientTable& table = GetPredefinedGradients();
    const std::optional<CSymFill> fill = table.GetAt(m_values.gradientIndex);
    CWnd* sheet = GetSheet();
    CGradientDlg dialog{sheet, fill ? &*fill : nullptr, m_values.gradientIndex,
                        m_values.gradientIndex >= CGradientTable::kPredefinedCount};
    dialog.DoModal();
    m_values.gradientIndex = dialog.GetResultIndex();
    SetUpGallery(::GetDlgItem(m_hWnd, IDC_FILL_GRADIENTS), table.GetCount(), kGradientColumns, kGradientRows,
                 m_values.gradientIndex);
    ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_FILL_GRADIENTS), nullptr, TRUE);
    OnFormatControlChanged();
}

void CFillPage::DeleteGradient() {
    CGradientTable& table = GetPredefinedGradients();
    if (m_values.gradientIndex >= CGradientTable::kPredefinedCount &&
        ShowMessageById(IDS_CONFIRM_DELETE, MessageIcon::Question, MessageButtons::YesNoCancel) == Answer::Yes &&
        table.RemoveCustom(m_values.gradientIndex)) {
        SetUpGallery(::GetDlgItem(m_hWnd, IDC_FILL_GRADIENTS), table.GetCount(), kGradientColumns, kGradientRows, 0);
        m_values.gradientIndex = 0;
        ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_FILL_GRADIENTS), nullptr, TRUE);
    }
    UpdateData(true);
}

bool CFillPage::OnWndMsg(Message& message) {
    if (message.id == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
        if (item.CtlID == IDC_FILL_PATTERNS || item.CtlID == IDC_FILL_GRADIENTS) {
            DrawCell(item);
            message.result = TRUE;
            return true;
        }
    }
    return CFormatPage::OnWndMsg(message);
}

void CFillPage::DrawCell(const DRAWITEMSTRUCT& item) const {
    FillItemBackground(item);
    if (static_cast<int>(item.itemID) < 0)
        return;
    const int index = static_cast<int>(item.itemID);
    const Rect cell = Rect{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom}.Inflated(-3, -3);
    CDrawInfo info{item.hDC};
    if (item.CtlID == IDC_FILL_PATTERNS) {
        const RECT area = ToWin32(cell);
        ::FillRect(item.hDC, &area, info.GetPatternBrush(index, kBlack, ::GetSysColor(COLOR_WINDOW)));
        ::FrameRect(item.hDC, &area, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    } else {
        const auto gradient = GetPredefinedGradients().GetGradientData(index);
        if (!gradient)
            return;
        const Ref<CSymbol> sample = CreateRectangle(cell);
        sample->SetAttributes(CAttributeSet{{Attribute::LineColor, ::GetSysColor(COLOR_BTNFACE)},
                                            {Attribute::FillColor, kWhite},
                                            {Attribute::SecondColor, kBlack},
                                            {Attribute::FillKind, FillKind::Gradient},
                                            {Attribute::Gradient, gradient->ToAttr()}});
        sample->DrawInNativeCoordinateSpace(info);
    }
    if (item.itemState & ODS_FOCUS) {
        const RECT focus = item.rcItem;
        ::DrawFocusRect(item.hDC, &focus);
    }
}

void CFillPage::OnCancel() {
    if (GetSample())
        GetSample()->SetAttributes(GetOriginal());
    CFormatPage::OnCancel();
}

}  // namespace ledgrove
