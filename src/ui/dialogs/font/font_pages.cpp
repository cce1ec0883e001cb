// The font page and the alignment page of the Format Font sheet.
#include "ui/dialogs/font/font_pages.h"

#include <algorithm>
#include <cmath>

#include <commctrl.h>

#include "core/editing/format/text_format_target.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/fonts/screen_font_list.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/controls/color_button.h"
#include "platform/controls/painting.h"
#include "resources/splitters_ids.h"
#include "ui/controls/font_boxes.h"
#include "ui/dialogs/format/format_page.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {
namespace {

// The strip bitmaps are cut into pictures of this width.
constexpr int kImageWidth = 16;
// Pixels of this grey become transparent in the pictures.
constexpr COLORREF kImageMask = RGB(192, 192, 192);
/// A button face darker than this (red, green and blue added) takes the light pictures.
constexpr int kDarkFaceLimit = 60;
// Index of the first light picture; each one stands this far behind its dark counterpart.
constexpr int kDarkImages = 4;
/// The pictures of the direction list, by the buttons of `kDirections`.
constexpr std::array<int, 4> kDirectionImages{0, 2, 3, 1};

// Runs parallel to kChecks and m_values.checks: the same index means the same switch in all three,
// so a change of order must be made in each.
constexpr std::array<OnOff FontStyleFields::*, 5> kCheckFields{&FontStyleFields::bold, &FontStyleFields::italic,
                                                               &FontStyleFields::underline, &FontStyleFields::strikeOut,
                                                               &FontStyleFields::opaque};

// Unset becomes the third state, so a style that the texts do not share is not shown as off.
int ToCheck(OnOff value) {
    return value == OnOff::On ? BST_CHECKED : value == OnOff::Off ? BST_UNCHECKED : BST_INDETERMINATE;
}

// The inverse of ToCheck; a value that is neither checked nor undecided counts as off.
OnOff FromCheck(int check) {
    return check == BST_CHECKED ? OnOff::On : check == BST_INDETERMINATE ? OnOff::Unset : OnOff::Off;
}

// Gives an empty string for a row that does not exist, where the length comes back as CB_ERR.
std::string ComboText(HWND box, int index) {
    const auto length = static_cast<int>(::SendMessageA(box, CB_GETLBTEXTLEN, index, 0));
    if (length < 0)
        return {};
    // The length leaves out the closing null, which CB_GETLBTEXT writes too, so the buffer has one
    // more character and is cut back afterwards.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessageA(box, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

/// A list's choice reaches the edit field before the page reads it.
void TakeChoiceIntoField(HWND box) {
    // While CBN_SELCHANGE is being handled the field still holds the old text, so reading it at
    // once would give the previous choice.
    const auto index = static_cast<int>(::SendMessageA(box, CB_GETCURSEL, 0, 0));
    if (index >= 0)
        ::SetWindowTextA(box, ComboText(box, index).c_str());
}

// The rows keep the order of the texts, and the alignment page relies on that when it turns a row
// into an alignment.
void AddRows(HWND box, std::initializer_list<UINT> texts) {
    ::SendMessageA(box, CB_RESETCONTENT, 0, 0);
    for (const UINT text : texts)
        ::SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResString(text).c_str()));
}

}  // namespace

// An image list is freed with its own function, not with delete.
void ImageListDeleter::operator()(_IMAGELIST* images) const {
    ImageList_Destroy(images);
}

void ShowDialogItems(HWND dialog, std::initializer_list<int> ids, bool show) {
    for (const int id : ids) {
        // An id that the dialog lacks is skipped.
        if (HWND item = ::GetDlgItem(dialog, id))
            ::ShowWindow(item, show ? SW_SHOW : SW_HIDE);
    }
}

// The holder is empty if there is no resource module or the bitmap does not load, so test it
// before asking for pictures.
ImageListHolder LoadImageStrip(unsigned bitmapId) {
    HMODULE resources = GetResourceModule();
    return ImageListHolder{resources ? ImageList_LoadImageA(resources, MAKEINTRESOURCEA(bitmapId), kImageWidth, 1,
                                                            kImageMask, IMAGE_BITMAP, LR_CREATEDIBSECTION)
                                     : nullptr};
}

// The font page.

CFontStylePage::CFontStylePage(CFormatFontDlg& sheet)
    : CPropertyPageGrovEx(kTemplateId),
      m_sheet{sheet},
      m_images{LoadImageStrip(IDB_FONT_KINDS)},
      m_trueType{m_images.get(), 0},
      m_printer{m_images.get(), 1} {
    // The class has to exist before the dialog is made from its template, or its colour button
    // could not be created.
    RegisterColorButtonClass();
    const CFontStyle& style = sheet.GetStyle();
    m_values.face = style.faceName;
    // -1 stands for a size that is not set, and is shown as an empty field.
    m_values.points = style.size > 0 ? SizeToPoints(style.size) : -1;
    for (std::size_t index = 0; index < kCheckFields.size(); ++index)
        m_values.checks[index] = ToCheck(style.*kCheckFields[index]);
    m_values.color = style.color;
}

// Writes all the fields of the page each time. What is still undecided goes back as unset: an
// empty size as kUnsetValue, a switch in the third state as OnOff::Unset.
void CFontStylePage::WriteStyle() {
    CFontStyle& style = m_sheet.GetStyle();
    style.faceName = m_values.face;
    style.size = m_values.points > 0 ? PointsToSize(m_values.points) : kUnsetValue;
    for (std::size_t index = 0; index < kCheckFields.size(); ++index)
        style.*kCheckFields[index] = FromCheck(m_values.checks[index]);
    style.color = m_values.color;
}

bool CFontStylePage::OnInitDialog() {
    CPropertyPageGrovEx::OnInitDialog();
    // The two pictures explain the font kinds, and their windows exist only from here on.
    m_trueType.SubclassDlgItem(IDC_FONT_KIND_TRUETYPE, *this);
    m_printer.SubclassDlgItem(IDC_FONT_KIND_PRINTER, *this);
    FillFaces();
    FillSizes();
    // A style that several texts share only in part shows its switches undecided, and they may stay so.
    for (std::size_t index = 0; index < kChecks.size(); ++index) {
        // Only the undecided switches get a third state; the others keep two, so a click cannot
        // make them undecided. BM_SETSTYLE replaces the style, so BS_NOTIFY is given again:
        // without it the double click that OnCommand waits for would not be reported.
        if (m_values.checks[index] == BST_INDETERMINATE)
            ::SendDlgItemMessageA(m_hWnd, kChecks[index], BM_SETSTYLE, BS_AUTO3STATE | BS_NOTIFY, FALSE);
    }
    if (m_sheet.GetTarget().GetKind() == TextFormatKind::Note)
        ShowDialogItems(m_hWnd, {IDC_FONT_OPAQUE}, false);
    // Until now the exchange bound no more than the sample. The lists must be filled first, so
    // that the values then go into finished controls and nothing half filled is read back into the
    // style.
    m_initialising = false;
    UpdateData(false);
    return true;
}

void CFontStylePage::FillFaces() {
    HWND box = ::GetDlgItem(m_hWnd, IDC_FONT_FACE);
    ::SendMessageA(box, CB_RESETCONTENT, 0, 0);
    const auto fonts = GetScreenFonts().GetFonts();
    // Leaves out the vertical faces by stopping at the first '@', as the gallery's list does.
    for (std::size_t index = 0; index < fonts.size() && !fonts[index].face.starts_with('@'); ++index) {
        // The row is the box's own answer and need not equal the font's index, so the index is
        // stored with the row as its data.
        const auto row =
            static_cast<int>(::SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(fonts[index].face.c_str())));
        if (row < 0)
            break;
        ::SendMessageA(box, CB_SETITEMDATA, row, static_cast<LPARAM>(index));
    }
}

// The sizes on offer depend on the face. The face they were built for is remembered, so that
// DoDataExchange rebuilds them only for another one.
void CFontStylePage::FillSizes() {
    CScreenFontList& fonts = GetScreenFonts();
    fonts.BuildSizeList(m_values.face);
    m_sizeFace = m_values.face;
    HWND box = ::GetDlgItem(m_hWnd, IDC_FONT_SIZE);
    // CB_RESETCONTENT empties the edit field too, so what stands there is saved first and put back
    // after the filling.
    std::string shown(64, '\0');
    shown.resize(static_cast<std::size_t>(std::max(::GetWindowTextA(box, shown.data(), 64), 0)));
    ::SendMessageA(box, CB_RESETCONTENT, 0, 0);
    for (const int size : fonts.GetSizes()) {
        const std::string text = CScreenFontList::FormatSize(size, false);
        ::SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    ::SetWindowTextA(box, shown.c_str());
}

void CFontStylePage::DoDataExchange(CDataExchange& dx) {
    // Comes before the early return, so the sample is bound even in an exchange during the
    // initialising.
    DDX_Control(dx, IDC_FONT_PREVIEW, m_sample);
    if (m_initialising)
        return;
    DDX_Text(dx, IDC_FONT_FACE, m_values.face);
    for (std::size_t index = 0; index < kChecks.size(); ++index)
        DDX_Check(dx, kChecks[index], m_values.checks[index]);
    DDX_ColorButton(dx, IDC_FONT_COLOR, m_values.color);
    // The exchange goes through text, because a number could not express the empty field of an
    // unset size.
    std::string size = m_values.points > 0 ? std::to_string(m_values.points) : std::string{};
    DDX_Text(dx, IDC_FONT_SIZE, size);
    if (!dx.IsSaving())
        return;
    if (IsBlankField(size)) {
        m_values.points = -1;
    } else {
        // Names the size box as the field that the following check is about.
        dx.PrepareControl(IDC_FONT_SIZE);
        const int units = CScreenFontList::SizeFromString(size);
        CFontSizeComboBox::ValidateFontSize(dx, units);
        m_values.points = SizeToPoints(units);
    }
    // The style is written before the sample is refreshed, as the sample draws from the sheet and
    // would otherwise lag one change behind.
    WriteStyle();
    // Letter case does not count, so "arial" typed over "Arial" does not rebuild the list.
    if (!EqualsNoCase(m_values.face, m_sizeFace))
        FillSizes();
    m_sample.Refresh();
    m_sheet.SetChanged();
}

void CFontStylePage::OnFieldChanged() {
    // Controls also report changes that the page makes itself while it fills them. Without this
    // test those would mark the sheet as changed and start an exchange within an exchange.
    if (m_initialising || IsExchangingData())
        return;
    MarkFontSheetChanged(*this, m_sheet);
    UpdateData(true);
}

bool CFontStylePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    const bool isCheck = std::ranges::find(kChecks, id) != kChecks.end();
    // A double click on a switch acts like OK. It is posted, not sent, so this handler has
    // returned before the sheet begins to close.
    if (isCheck && code == BN_DOUBLECLICKED) {
        ::PostMessageA(::GetParent(m_hWnd), WM_COMMAND, IDOK, 0);
        return true;
    }
    if (id == IDC_FONT_COLOR && code == kColorButtonDropDown) {
        OfferSpecialColors(reinterpret_cast<HWND>(lParam), false);
        return true;
    }
    if ((id == IDC_FONT_FACE || id == IDC_FONT_SIZE) && code == CBN_SELCHANGE) {
        // A size picked from the list is complete, so unlike a typed one it is read and checked at
        // once.
        TakeChoiceIntoField(reinterpret_cast<HWND>(lParam));
        OnFieldChanged();
        return true;
    }
    const bool typed = (id == IDC_FONT_FACE || id == IDC_FONT_SIZE) && code == CBN_EDITCHANGE;
    const bool switched = isCheck && code == BN_CLICKED;
    if (typed || switched || (id == IDC_FONT_COLOR && code == kColorButtonChanged)) {
        // A size is checked when the page is left: a digit typed on the way to a larger one is no mistake.
        if (id == IDC_FONT_SIZE) {
            MarkFontSheetChanged(*this, m_sheet);
            return true;
        }
        OnFieldChanged();
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

bool CFontStylePage::OnWndMsg(Message& message) {
    // The face box asks for its row height while the dialog is still being created, before
    // OnInitDialog, so it is answered here by id.
    if (message.id == WM_MEASUREITEM) {
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
        if (item.CtlID == IDC_FONT_FACE) {
            item.itemHeight = static_cast<UINT>(ScaleToScreen(16));
            message.result = TRUE;
            return true;
        }
    }
    if (message.id == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
        if (item.CtlID == IDC_FONT_FACE) {
            DrawFontListItem(item);
            message.result = TRUE;
            return true;
        }
    }
    return CPropertyPageGrovEx::OnWndMsg(message);
}

// The alignment page.

int CParagraphStylePage::AlignToRow(StyleAlign align) {
    // Both lists share the rows: Start is left or top, End is right or bottom. Unset gives -1,
    // which leaves a list without a selection.
    switch (align) {
    case StyleAlign::Start:
        return 0;
    case StyleAlign::Center:
        return 1;
    case StyleAlign::End:
        return 2;
    case StyleAlign::Unset:
        break;
    }
    return -1;
}

StyleAlign CParagraphStylePage::RowToAlign(int row) {
    constexpr StyleAlign kRows[] = {StyleAlign::Start, StyleAlign::Center, StyleAlign::End};
    // A list without a selection reports -1, which becomes Unset again.
    return row >= 0 && row < 3 ? kRows[row] : StyleAlign::Unset;
}

CParagraphStylePage::CParagraphStylePage(CFormatFontDlg& sheet)
    : CPropertyPageGrovEx(kTemplateId), m_sheet{sheet}, m_images{LoadImageStrip(IDB_TEXT_DIRECTIONS)} {
    const CFontStyle& style = sheet.GetStyle();
    m_values.horizontal = AlignToRow(style.horizontalAlign);
    m_values.vertical = AlignToRow(style.verticalAlign);
    // Held in inches whatever unit is shown; a negative value means unset.
    m_values.margin = style.bulletIndent >= 0 ? static_cast<double>(style.bulletIndent) / kUnitsPerInch : -1.0;
    m_shown = m_values;
}

void CParagraphStylePage::WriteStyle() {
    CFontStyle& style = m_sheet.GetStyle();
    style.horizontalAlign = RowToAlign(m_values.horizontal);
    style.verticalAlign = RowToAlign(m_values.vertical);
    // Rounded, so that a margin shown as 0.15 inch is stored as such.
    style.bulletIndent =
        m_values.margin < 0 ? kUnsetValue : static_cast<int>(std::lround(m_values.margin * kUnitsPerInch));
}

bool CParagraphStylePage::OnInitDialog() {
    CPropertyPageGrovEx::OnInitDialog();
    // A note has no text direction to choose, so the whole group disappears, its buttons included.
    if (m_sheet.GetTarget().GetKind() == TextFormatKind::Note) {
        ShowDialogItems(m_hWnd, {IDC_DIRECTION_GROUP, IDC_DIRECTION_LABEL, IDC_DIRECTION_NOTE}, false);
        for (const int button : kDirections)
            ShowDialogItems(m_hWnd, {button}, false);
    }
    // The order of these rows has to match AlignToRow and RowToAlign.
    AddRows(::GetDlgItem(m_hWnd, IDC_ALIGN_HORIZONTAL), {IDS_ALIGN_LEFT, IDS_ALIGN_CENTER, IDS_ALIGN_RIGHT});
    AddRows(::GetDlgItem(m_hWnd, IDC_ALIGN_VERTICAL), {IDS_ALIGN_TOP, IDS_ALIGN_MIDDLE, IDS_ALIGN_BOTTOM});
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // A face of RGB(240, 240, 240) adds up to 720 and takes the normal pictures; RGB(16, 16, 16)
    // gives 48, below the limit, and takes the light ones. The button for turns 3 then shows
    // picture 5 instead of 1.
    const int offset = GetRValue(face) + GetGValue(face) + GetBValue(face) < kDarkFaceLimit ? kDarkImages : 0;
    for (std::size_t turns = 0; turns < kDirections.size() && m_images; ++turns) {
        HICON icon = ImageList_GetIcon(m_images.get(), kDirectionImages[turns] + offset, ILD_NORMAL);
        // BM_SETIMAGE does not hand the icon over to the button, so m_icons keeps it for as long
        // as the page lives.
        m_icons.emplace_back(icon);
        ::SendDlgItemMessageA(m_hWnd, kDirections[turns], BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    }
    // A rotation that matches no button leaves them all unchecked.
    const int turns = static_cast<int>(m_sheet.GetStyle().rotation);
    for (std::size_t index = 0; index < kDirections.size(); ++index)
        ::CheckDlgButton(m_hWnd, kDirections[index], static_cast<int>(index) == turns ? BST_CHECKED : BST_UNCHECKED);
    m_centimetres = GetMeasurementUnit() == MeasurementUnit::Centimeters;
    ::SetDlgItemTextA(m_hWnd, IDC_ALIGN_MARGIN_UNIT,
                      LoadResString(m_centimetres ? IDS_UNIT_CM_SHORT : IDS_UNIT_INCH_SHORT).c_str());
    m_initialising = false;
    UpdateData(false);
    return true;
}

void CParagraphStylePage::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, IDC_FONT_PREVIEW, m_sample);
    if (m_initialising)
        return;
    DDX_CBIndex(dx, IDC_ALIGN_HORIZONTAL, m_values.horizontal);
    DDX_CBIndex(dx, IDC_ALIGN_VERTICAL, m_values.vertical);
    if (dx.IsSaving()) {
        // Read as text first, because an empty field means unset and would not pass as a number.
        // Only a field with something in it is then read again as a number.
        DDX_Text(dx, IDC_ALIGN_MARGIN, m_marginText);
        if (IsBlankField(m_marginText)) {
            m_values.margin = -1.0;
        } else {
            double shown = 0.0;
            DDX_Text(dx, IDC_ALIGN_MARGIN, shown, 15);
            // The limit is converted to the unit shown before the check, and the value back to
            // inches after it: 2.54 typed in centimetres is stored as 1 inch.
            DDV_MinMaxDouble(dx, shown, 0.0, kMaxMarginInches * UnitsPerInch());
            m_values.margin = shown / UnitsPerInch();
        }
        WriteStyle();
        m_sample.Refresh();
    } else if (m_values.margin < 0) {
        m_marginText.clear();
        ::SetDlgItemTextA(m_hWnd, IDC_ALIGN_MARGIN, "");
    } else {
        // Hundredths are as fine as the margin is shown.
        double shown = std::round(m_values.margin * UnitsPerInch() * 100.0) / 100.0;
        // A later save reads this rounded text, not the exact value: 0.15 inch shows as 0.38
        // centimetres.
        DDX_Text(dx, IDC_ALIGN_MARGIN, shown, 15);
    }
}

// The rotation goes straight into the sheet's style; it has no place in m_values, and WriteStyle
// leaves it alone. The number is the button's index in kDirections, the same that OnInitDialog
// compares when it checks a button.
void CParagraphStylePage::SetDirection(int turns) {
    MarkFontSheetChanged(*this, m_sheet);
    m_sheet.GetStyle().rotation = static_cast<StyleRotation>(turns);
    m_sample.Refresh();
}

bool CParagraphStylePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Filling the margin field raises EN_CHANGE just as typing does, so the page's own writing
    // must not count as a change by the user.
    if (m_initialising || IsExchangingData())
        return CPropertyPageGrovEx::OnCommand(wParam, lParam);
    if (const auto button = std::ranges::find(kDirections, id); button != kDirections.end() && code == BN_CLICKED) {
        SetDirection(static_cast<int>(button - kDirections.begin()));
        return true;
    }
    if ((id == IDC_ALIGN_HORIZONTAL || id == IDC_ALIGN_VERTICAL) && code == CBN_SELCHANGE) {
        MarkFontSheetChanged(*this, m_sheet);
        UpdateData(true);
        return true;
    }
    // Typing only marks the sheet. The margin is read and its range checked at the next saving
    // exchange, so a half typed number is not rejected.
    if (id == IDC_ALIGN_MARGIN && code == EN_CHANGE) {
        MarkFontSheetChanged(*this, m_sheet);
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

bool CParagraphStylePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (const auto step = ReadSpinStep(lParam, IDC_ALIGN_MARGIN_SPIN); step && !IsExchangingData()) {
        MarkFontSheetChanged(*this, m_sheet);
        // Takes in what was typed before stepping from it; if that does not pass, the step is
        // dropped.
        if (UpdateData(true)) {
            const double step_inches = kMarginStep / UnitsPerInch();
            // The step is defined in the unit shown and converted to inches. The delta is
            // subtracted, so -1 raises the margin by one step. An unset margin starts from 0, and
            // the clamp keeps both ends: a delta of 1 at 0 stays at 0.
            m_values.margin =
                std::clamp(std::max(m_values.margin, 0.0) - step->delta * step_inches, 0.0, kMaxMarginInches);
            // Shows the new margin, then reads it back, which writes the style and refreshes the
            // sample as typing and leaving would.
            UpdateData(false);
            UpdateData(true);
        }
        // Zero lets the up-down control move its own position; the margin does not depend on it.
        result = 0;
        return true;
    }
    return CPropertyPageGrovEx::OnNotify(wParam, lParam, result);
}

}  // namespace ledgrove
