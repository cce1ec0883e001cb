// The fill types' controls and the cells of the fill lists.
#include "ui/dialogs/format/fill_controls.h"

#include <initializer_list>

#include "core/app/messages.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/message.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/format_ids.h"
#include "ui/dialogs/format/format_page.h"
#include "ui/dialogs/format/gradient_dialog.h"

namespace ledgrove {

const FillRadio& RadioOfFillType(std::int32_t fillType) {
    for (const FillRadio& radio : kFillRadios) {
        if (radio.fillType == fillType)
            return radio;
    }
    // Like the entries found above, the fallback is a reference into a constant table, so callers
    // may keep it.
    return kFillRadios[0];
}

std::optional<std::int32_t> FillTypeClicked(int control, UINT code) {
    if (code != BN_CLICKED)
        return std::nullopt;
    for (const FillRadio& radio : kFillRadios) {
        if (radio.control == control)
            return radio.fillType;
    }
    return std::nullopt;
}

// LB_ERR is negative, so a single test for 0 or more covers both a missing list and a list without
// a selection.
int GetListSelection(HWND dialog, int id) {
    HWND list = ::GetDlgItem(dialog, id);
    return list ? static_cast<int>(::SendMessageA(list, LB_GETCURSEL, 0, 0)) : LB_ERR;
}

// An attribute that the set lacks reads as 0, which for the colours means black.
FillValues ReadFillValues(const CAttributeSet& set) {
    FillValues values;
    values.color1 = set.GetAttribute(Attribute::FillColor, COLORREF{0});
    values.color2 = set.GetAttribute(Attribute::SecondColor, COLORREF{0});
    values.fillType = set.GetAttribute(Attribute::FillKind, 0);
    values.patternIndex = set.GetAttribute(Attribute::Pattern, 0);
    // The gradient is looked up only for a gradient fill. Other fills keep index 0 and cannot make
    // the table grow, even if the set carries a gradient.
    if (values.fillType == kFillGradient) {
        // FindOrAdd may append an entry. A gallery that was set up from an earlier count then has
        // no cell for the returned index, so read the values before filling the list.
        if (const auto packed = set.Find(Attribute::Gradient))
            values.gradientIndex = GetPredefinedGradients().FindOrAdd(GRADIENTDATA::FromAttr(*packed));
    }
    return values;
}

void ExchangeFillLists(HWND dialog, FillValues& values, bool saving) {
    if (saving) {
        // Both lists are read whatever the fill type is, so the choice in the hidden list is kept
        // as well.
        if (const int gradient = GetListSelection(dialog, IDC_FILL_GRADIENTS); gradient >= 0)
            values.gradientIndex = gradient;
        if (const int pattern = GetListSelection(dialog, IDC_FILL_PATTERNS); pattern >= 0)
            values.patternIndex = pattern;
    } else {
        ::SendDlgItemMessageA(dialog, IDC_FILL_GRADIENTS, LB_SETCURSEL, static_cast<WPARAM>(values.gradientIndex), 0);
        ::SendDlgItemMessageA(dialog, IDC_FILL_PATTERNS, LB_SETCURSEL, static_cast<WPARAM>(values.patternIndex), 0);
    }
}

void AttachFillPictures(CPagePictures& pictures, CWnd& dialog) {
    static constexpr PagePicture kPictures[] = {
        {IDC_FILL_NONE_PICTURE, IDB_FILL_NONE},       {IDC_FILL_SOLID_PICTURE, IDB_FILL_SOLID},
        {IDC_FILL_PATTERN_PICTURE, IDB_FILL_PATTERN}, {IDC_FILL_GRADIENT_PICTURE, IDB_FILL_GRADIENT},
        {IDC_FILL_COLOR1_PICTURE, IDB_FILL_COLOR},    {IDC_FILL_COLOR2_PICTURE, IDB_FILL_COLOR}};
    pictures.Attach(dialog, kPictures);
}

// The pattern and gradient lists share one label, so the order of the calls matters: the list that
// is not wanted is handled first, and the wanted one then sets the label's text and shows it. Each
// case calls all four helpers, because the controls may still be showing any earlier type.
void ShowFillTypeControls(HWND dialog, std::int32_t fillType) {
    const auto showControls = [dialog](std::initializer_list<int> ids, bool visible) {
        for (const int id : ids) {
            // Controls that a dialog does not have are skipped, so dialogs with different sets of
            // controls can use this function.
            if (HWND control = ::GetDlgItem(dialog, id))
                ::ShowWindow(control, visible ? SW_SHOW : SW_HIDE);
        }
    };
    const auto setLabel = [dialog](int id, UINT stringId) {
        ::SetDlgItemTextA(dialog, id, LoadResString(stringId).c_str());
    };
    const auto showPatterns = [&](bool show) {
        setLabel(IDC_FILL_LIST_LABEL, IDS_FILL_PATTERN);
        showControls({IDC_FILL_LIST_LABEL, IDC_FILL_PATTERNS}, show);
        // Hides the gradient buttons even when the patterns are shown, so showGradients(true) has
        // to come after this helper.
        showControls({IDC_FILL_EDIT_GRADIENT, IDC_FILL_DELETE_GRADIENT}, false);
    };
    const auto showGradients = [&](bool show) {
        setLabel(IDC_FILL_LIST_LABEL, IDS_FILL_GRADIENT);
        showControls({IDC_FILL_LIST_LABEL, IDC_FILL_GRADIENTS, IDC_FILL_EDIT_GRADIENT, IDC_FILL_DELETE_GRADIENT}, show);
    };
    const auto showColor1 = [&](bool show, UINT label) {
        // Hidden while its text changes, so that the old label is not seen beside the new state. A
        // label of 0 leaves the text alone, which is enough when the control stays hidden.
        showControls({IDC_FILL_COLOR1, IDC_FILL_COLOR1_LABEL, IDC_FILL_COLOR1_PICTURE}, false);
        if (label)
            setLabel(IDC_FILL_COLOR1_LABEL, label);
        showControls({IDC_FILL_COLOR1, IDC_FILL_COLOR1_LABEL, IDC_FILL_COLOR1_PICTURE}, show);
    };
    const auto showColor2 = [&](bool show, UINT label) {
        showControls({IDC_FILL_COLOR2, IDC_FILL_COLOR2_LABEL, IDC_FILL_COLOR2_PICTURE}, false);
        if (label)
            setLabel(IDC_FILL_COLOR2_LABEL, label);
        showControls({IDC_FILL_COLOR2, IDC_FILL_COLOR2_LABEL, IDC_FILL_COLOR2_PICTURE}, show);
    };
    switch (fillType) {
    case kFillSolid:
        showColor1(true, IDS_FILL_COLOR);
        showColor2(false, 0);
        showPatterns(false);
        showGradients(false);
        break;
    case kFillPattern:
        showColor1(true, IDS_FILL_COLOR);
        showColor2(true, IDS_FILL_BACKGROUND);
        // In the opposite order this call would hide the shared label again and leave it with the
        // gradient text.
        showGradients(false);
        showPatterns(true);
        break;
    case kFillGradient:
        showColor1(true, IDS_FILL_FROM);
        showColor2(true, IDS_FILL_TO);
        showPatterns(false);
        showGradients(true);
        break;
    // No fill, and any value without a case of its own, shows neither colours nor lists.
    default:
        showColor1(false, 0);
        showColor2(false, 0);
        showPatterns(false);
        showGradients(false);
        break;
    }
}

int EditGradient(CWnd* parent, HWND gradientList, int index) {
    CGradientTable& table = GetPredefinedGradients();
    const std::optional<CSymFill> fill = table.GetAt(index);
    // The dialog gets a pointer into the local `fill`, which must live until DoModal returns, or
    // null when the table has no entry at the index. The last argument is true for entries behind
    // the predefined ones: with an index equal to kPredefinedCount it is the first such entry.
    CGradientDlg dialog{parent, fill ? &*fill : nullptr, index, index >= CGradientTable::kPredefinedCount};
    dialog.DoModal();
    // The answer is read whichever way the dialog was closed, so the gallery is set up again after
    // a cancel too.
    const int result = dialog.GetResultIndex();
    // The count is taken after the dialog has run, so that an entry it added gets a cell.
    SetUpGallery(gradientList, table.GetCount(), kGradientColumns, kGradientRows, result);
    ::InvalidateRect(gradientList, nullptr, TRUE);
    return result;
}

bool DeleteGradient(HWND gradientList, int index) {
    CGradientTable& table = GetPredefinedGradients();
    // The tests run from left to right: a predefined gradient is refused without a question, and
    // RemoveCustom is reached only after Yes. If it fails, the list is left as it was.
    if (index < CGradientTable::kPredefinedCount ||
        ShowMessageById(IDS_CONFIRM_DELETE, MessageIcon::Question, MessageButtons::YesNoCancel) != Answer::Yes ||
        !table.RemoveCustom(index))
        return false;
    // The removed index may now lie behind the last entry, so the first cell is selected instead.
    SetUpGallery(gradientList, table.GetCount(), kGradientColumns, kGradientRows, 0);
    ::InvalidateRect(gradientList, nullptr, TRUE);
    return true;
}

void DrawFillCell(const DRAWITEMSTRUCT& item, bool pattern) {
    FillItemBackground(item);
    // A list without items sends an itemID of 4294967295, which becomes -1 here; only the
    // background is painted then.
    if (static_cast<int>(item.itemID) < 0)
        return;
    const int index = static_cast<int>(item.itemID);
    // Leaves a margin of 3 pixels for the background and the focus rectangle. A 40 by 40 cell at 0
    // gives a sample from 3 to 37.
    const Rect cell = Rect{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom}.Inflated(-3, -3);
    CDrawInfo info{item.hDC};
    if (pattern) {
        const RECT area = ToWin32(cell);
        ::FillRect(item.hDC, &area, info.GetPatternBrush(index, kBlack, ::GetSysColor(COLOR_WINDOW)));
        ::FrameRect(item.hDC, &area, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    } else {
        const auto gradient = GetPredefinedGradients().GetGradientData(index);
        if (!gradient)
            return;
        const Ref<CSymbol> sample = CreateRectangle(cell);
        // The colours are fixed, so a cell shows the gradient's form and not the colours chosen on
        // the page.
        sample->SetAttributes(CAttributeSet{{Attribute::LineColor, ::GetSysColor(COLOR_BTNFACE)},
                                            {Attribute::FillColor, kWhite},
                                            {Attribute::SecondColor, kBlack},
                                            {Attribute::FillKind, FillKind::Gradient},
                                            {Attribute::Gradient, gradient->ToAttr()}});
        // The rectangle was made from the cell's pixels, so it is drawn in the device's own
        // coordinates without a conversion to chart units.
        sample->DrawInNativeCoordinateSpace(info);
    }
    // Drawn last and over a freshly painted cell. Since DrawFocusRect inverts, drawing it over an
    // old focus rectangle would erase it.
    if (item.itemState & ODS_FOCUS) {
        const RECT focus = item.rcItem;
        ::DrawFocusRect(item.hDC, &focus);
    }
}

// On false the message is untouched and the caller has to pass it on. The id is checked first
// because lParam points to a DRAWITEMSTRUCT only for WM_DRAWITEM.
bool DrawFillListItem(Message& message) {
    if (message.id != WM_DRAWITEM)
        return false;
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
    if (item.CtlID != IDC_FILL_PATTERNS && item.CtlID != IDC_FILL_GRADIENTS)
        return false;
    DrawFillCell(item, item.CtlID == IDC_FILL_PATTERNS);
    message.result = TRUE;
    return true;
}

}  // namespace ledgrove
