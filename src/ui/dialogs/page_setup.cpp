// The Page Setup sheet, its paper, margins and layout options pages, and the step in which a layout takes the copy;
// its headers and footers have a file of their own.
#include "ui/dialogs/page_setup.h"

#include <commctrl.h>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/data/textfields/page_fields.h"
#include "core/diagramtypes/lanes/department_undo.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/lines/line.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/chart/chart.h"
#include "core/model/page/header_footer.h"
#include "core/model/page/page_layout_undo.h"
#include "core/model/page/paper_sizes.h"
#include "core/model/undo/transactions.h"
#include "core/text/model/rich_text.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/number_fields.h"
#include "platform/controls/number_text.h"
#include "platform/graphics/drawing/draw_info.h"
#include "resources/chart_ids.h"
#include "ui/dialogs/header_footer_dialog.h"
#include "ui/dialogs/header_footer_preview.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {
namespace {

// Pages across and pages down run from 1 to this, whether typed or stepped. The paper page limits
// both edit boxes to three characters, so a larger bound needs a longer limit there too.
constexpr int kMostPages = 999;
// Typed margins are checked against this and stepped ones are clamped to it, so both routes share
// one limit.
constexpr int kLargestMargin = 10 * kUnitsPerInch;
constexpr int kLargestOverlap = kUnitsPerInch;
// Scales are factors, 1.0 for 100%, so this is 10000% and the step below is one percentage point.
// Only the arrows stop here; a typed scale is not checked against it.
constexpr double kLargestScale = 100.0;
constexpr double kScaleStep = 0.01;
constexpr int kPictureWidth = 32;
constexpr COLORREF kPictureMask = RGB(192, 192, 192);

/// The page setup pictures, loaded into `pictures`, and two of them shown over the page's picture items.
void ShowPictures(CWnd& page, CImageList& pictures, std::unique_ptr<CImageLabelCtrl>& first, int firstPicture,
                  UINT firstItem, std::unique_ptr<CImageLabelCtrl>& second, UINT secondItem) {
    pictures.Create(GetResourceModule(), IDB_PAGE_SETUP_PICTURES, kPictureWidth, 1, kPictureMask);
    // The list must be loaded before the labels are made from it. The two pictures are neighbours
    // in the strip: the paper page passes 0 and gets 0 and 1, the options page passes 2 and gets 2
    // and 3.
    first = std::make_unique<CImageLabelCtrl>(pictures, firstPicture);
    first->SubclassDlgItem(firstItem, page);
    second = std::make_unique<CImageLabelCtrl>(pictures, firstPicture + 1);
    second->SubclassDlgItem(secondItem, page);
}

/// Takes the setup into the layout, which fits what follows from it, but keeps its scale as the person typed it: a
/// scale that is not above 0 is mended when the sheet closes.
void TakeSetup(CPageLayout& layout, PageSetup setup) {
    const double scale = setup.scale;
    layout.SetSetup(setup);
    // Reading the setup back picks up what the layout fitted. The second SetSetup then differs
    // from that only in the scale, which the first call may have changed.
    setup = layout.GetSetup();
    setup.scale = scale;
    layout.SetSetup(setup);
}

bool InCentimeters() {
    return GetMeasurementUnit() == MeasurementUnit::Centimeters;
}

std::string GetItemText(CWnd& page, int id) {
    const HWND control = page.GetDlgItem(id);
    // GetWindowTextA also writes a terminating null, hence the extra character. The string is then
    // cut to the count it returns, so an empty field gives an empty string.
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

/// A field shows its value rounded; while its text is still what it was given, the exact value stays.
bool IsShownUnchanged(CDataExchange& dx, int id, const std::string& shown) {
    // Reading a rounded text back would shift the stored value a little each time a page is left.
    // The test works only if `shown` is built from the value that last filled the field, so code
    // that changes the working setup must show it again with UpdateData(false) before the next
    // read.
    return dx.IsSaving() && GetItemText(dx.GetDialog(), id) == shown;
}

/// A length in the user's unit, as the field shows it: within a tenth of a twentieth it is that twentieth.
std::string ShownLength(int length) {
    const double inUnit = InCentimeters() ? CDrawInfo::LPtoCentimeters(length) : CDrawInfo::LPtoInches(length);
    return DoubleToStrLocale(RoundLengthForDisplay(inUnit));
}

/// A length in the user's unit; when a range is given, a length outside it fails with the limits in that unit.
void DDX_Length(CDataExchange& dx, int id, int& length, std::optional<std::pair<int, int>> range = {}) {
    // `length` comes in with the layout's current value and is left alone when the text is
    // unchanged. The control is still prepared, so that it is the current one if a check after it
    // fails.
    if (IsShownUnchanged(dx, id, ShownLength(length)))
        dx.PrepareEditControl(id);
    else
        DDX_Measurement(dx, id, length, InCentimeters());
    // The check also covers a length whose text was unchanged. Nothing is checked while the fields
    // are being filled, so a stored length outside the range can still be shown.
    if (range && dx.IsSaving())
        DDV_MinMaxMeasurement(dx, id, length, range->first, range->second, InCentimeters());
}

std::string ShownPercent(double scale) {
    // Multiplying by 10000 and dividing by 100 keeps two decimals of the percentage: 0.33333
    // becomes 3333.3, then 3333, and shows as 33.33%.
    return DoubleToStrLocale(std::round(scale * 10000.0) / 100.0) + "%";
}

/// A scale shown as a percentage, to two decimals.
void DDX_ScalePercent(CDataExchange& dx, int id, double& scale) {
    const HWND control = dx.PrepareEditControl(id);
    if (!dx.IsSaving()) {
        ::SetWindowTextA(control, ShownPercent(scale).c_str());
        return;
    }
    const std::string text = GetItemText(dx.GetDialog(), id);
    // An untouched field keeps the exact factor: 0.33333 stays so and does not become 0.3333.
    if (text == ShownPercent(scale))
        return;
    double percent = 0;
    if (!SimpleFloatParseLocale(text, percent))
        dx.Fail(prompt_ids::kParseReal);
    // A typed 75 becomes 0.75. Zero and negative numbers pass here, because ApplyPageSetup
    // replaces them after OK.
    scale = percent / 100.0;
}

/// A layout whose margins leave nothing to print on is refused.
void DDV_PrintableArea(CDataExchange& dx, const PageSetup& setup) {
    // Each axis is tested on its own, and exactly nothing left is refused too: paper 8 inches wide
    // with side margins of 4 and 4 leaves 0 and fails.
    if (dx.IsSaving() && (setup.paper.cx - setup.margins.left - setup.margins.right <= 0 ||
                          setup.paper.cy - setup.margins.top - setup.margins.bottom <= 0))
        dx.Fail(IDS_BAD_PRINTABLE_AREA, LoadResString(IDS_BAD_PRINTABLE_AREA));
}

int SpinDelta(LPARAM lParam) {
    // The cast holds only for a UDN_DELTAPOS notification, so callers go through SpinStep first.
    return reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
}

const NMHDR* SpinStep(LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // Null stands for every other notification, which the pages then hand to their base class.
    return header && header->code == UDN_DELTAPOS ? header : nullptr;
}

/// One step of an up-down arrow on a page of the sheet: the page's fields are read into the working layout, the step
/// changes its setup and the fields show the result. False when a field could not be read, and nothing changed.
template <class Step>
bool StepSetup(CPropertyPageGrovEx& page, CGrovPageSetupDialog& sheet, Step&& step) {
    // The fields are read first so that text typed but not yet read is part of the setup being
    // stepped. The setup must be fetched after this call, since the exchange itself changes the
    // layout.
    if (!page.UpdateData(true))
        return false;
    CPageLayout& layout = sheet.GetWorkingLayout();
    PageSetup setup = layout.GetSetup();
    step(setup);
    TakeSetup(layout, setup);
    // Besides showing the step, this renews the texts that the next read compares against.
    page.UpdateData(false);
    return true;
}

/// A tenth of an inch, or a millimetre.
int LengthStep() {
    // Scaling by 100/254 gives the units in a centimetre, rounded by MulDiv, and a tenth of that
    // is a millimetre. The last division drops any fraction.
    return InCentimeters() ? ::MulDiv(kUnitsPerInch, 100, 254) / 10 : kUnitsPerInch / 10;
}

/// The upper arrow reports -1 and makes the value larger.
int Spun(int value, int step, int delta, int minimum, int maximum) {
    // With 5 pages and a delta of -1 the result is 5 - 1 * -1 = 6; at 999 the same click gives
    // 1000, which is clamped to 999. A value already outside the range is pulled into it by any
    // click.
    return std::clamp(value - step * delta, minimum, maximum);
}

void EnableItems(CWnd& page, std::initializer_list<int> ids, bool enable) {
    for (const int id : ids)
        ::EnableWindow(page.GetDlgItem(id), enable);
}

}  // namespace

// The sheet.

CGrovPageSetupDialog::CGrovPageSetupDialog(const CPageLayout& layout, UINT startPage)
    : CGrovPropertySheet(IDS_PAGE_SETUP_CAPTION, nullptr, startPage), m_layout{layout} {
    // The pages edit the sheet's own copy of the layout, which reaches the real one only after OK,
    // so there is no Apply button.
    GetHeader().dwFlags |= PSH_NOAPPLYNOW;
}

// The paper page.

CPaperPage::CPaperPage(CGrovPageSetupDialog& sheet) : CPropertyPageGrovEx(IDD_PAGE_PAPER), m_sheet{sheet} {}

bool CPaperPage::OnInitDialog() {
    const bool result = CPropertyPageGrovEx::OnInitDialog();
    ShowPictures(*this, m_pictures, m_portrait, 0, IDC_PAPER_PORTRAIT_PICTURE, m_landscape,
                 IDC_PAPER_LANDSCAPE_PICTURE);
    const HWND list = GetDlgItem(IDC_PAPER_SIZE);
    ::SendMessageA(list, CB_RESETCONTENT, 0, 0);
    // Rows are added in the order of the entries, and SelectMatchingPaper and ChoosePaper use the
    // row as an index into them. The list must therefore stay unsorted and hold nothing else.
    for (const PaperSizeEntry& entry : CPaperSizeList::Get().GetEntries())
        ::SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResString(entry.stringId).c_str()));
    SelectMatchingPaper();
    UpdateEnabling();
    ::SendMessageA(GetDlgItem(IDC_PAPER_DOWN), EM_LIMITTEXT, 3, 0);
    ::SendMessageA(GetDlgItem(IDC_PAPER_ACROSS), EM_LIMITTEXT, 3, 0);
    ::SendMessageA(GetDlgItem(IDC_PAPER_SCALE), EM_LIMITTEXT, 5, 0);
    return result;
}

void CPaperPage::DoDataExchange(CDataExchange& dx) {
    // This is a copy: when a field fails, the working layout keeps the setup it had, because only
    // TakeSetup below writes to it.
    PageSetup setup = m_sheet.GetWorkingLayout().GetSetup();
    const bool saving = dx.IsSaving();
    DDX_Length(dx, IDC_PAPER_HEIGHT, setup.paper.cy);
    DDX_Length(dx, IDC_PAPER_WIDTH, setup.paper.cx);
    // Filling shows both groups, but saving reads only the group of the mode in force, matching
    // what UpdateEnabling leaves enabled. The mode tested is still the layout's; the radio buttons
    // are read further down.
    if (!saving || setup.scaleMode == PageScaleMode::FixedPages) {
        DDX_Text(dx, IDC_PAPER_ACROSS, setup.pagesAcross);
        DDV_MinMaxInt(dx, setup.pagesAcross, 1, kMostPages);
        DDX_Text(dx, IDC_PAPER_DOWN, setup.pagesDown);
        DDV_MinMaxInt(dx, setup.pagesDown, 1, kMostPages);
    }
    if (!saving || setup.scaleMode == PageScaleMode::FixedScale)
        DDX_ScalePercent(dx, IDC_PAPER_SCALE, setup.scale);
    if (saving) {
        // The printable area belongs to no single field, so the width is made the current control
        // for a failure.
        dx.PrepareControl(IDC_PAPER_WIDTH);
        DDV_PrintableArea(dx, setup);
        const bool landscape = ::IsDlgButtonChecked(m_hWnd, IDC_PAPER_PORTRAIT) != BST_CHECKED;
        setup.scaleMode = ::IsDlgButtonChecked(m_hWnd, IDC_PAPER_SCALE_MODE) == BST_CHECKED ? PageScaleMode::FixedScale
                                                                                            : PageScaleMode::FixedPages;
        CPageLayout& layout = m_sheet.GetWorkingLayout();
        TakeSetup(layout, setup);
        // The typed sizes go in as they stood for the old orientation, and only then is the paper
        // turned. Turning first would let the old width and height overwrite the swapped ones.
        if (landscape != layout.IsLandscape())
            layout.SwapOrientation();
        return;
    }
    ::CheckRadioButton(m_hWnd, IDC_PAPER_PORTRAIT, IDC_PAPER_LANDSCAPE,
                       setup.orientation == PageOrientation::Portrait ? IDC_PAPER_PORTRAIT : IDC_PAPER_LANDSCAPE);
    ::CheckRadioButton(m_hWnd, IDC_PAPER_SCALE_MODE, IDC_PAPER_FIT_MODE,
                       setup.scaleMode == PageScaleMode::FixedPages ? IDC_PAPER_FIT_MODE : IDC_PAPER_SCALE_MODE);
}

bool CPaperPage::OnKillActive() {
    if (!UpdateData(true))
        return false;
    // Saving may have turned the paper, which leaves the old sizes in the fields. Without this
    // refresh the next read would take them for newly typed ones.
    UpdateData(false);
    return true;
}

void CPaperPage::SelectMatchingPaper() {
    // Comparing the portrait size lets landscape paper find its entry as well. Sizes must be equal
    // to the unit; the first of several equal entries wins, and with no match -1 clears the
    // selection.
    const Size portrait = m_sheet.GetWorkingLayout().GetPortraitPaperSize();
    const auto entries = CPaperSizeList::Get().GetEntries();
    int match = -1;
    for (std::size_t row = 0; row < entries.size(); ++row) {
        if (entries[row].size == portrait) {
            match = static_cast<int>(row);
            break;
        }
    }
    ::SendMessageA(GetDlgItem(IDC_PAPER_SIZE), CB_SETCURSEL, static_cast<WPARAM>(match), 0);
}

void CPaperPage::UpdateEnabling() {
    const bool scaled = m_sheet.GetWorkingLayout().GetSetup().scaleMode == PageScaleMode::FixedScale;
    EnableItems(*this, {IDC_PAPER_SCALE, IDC_PAPER_SCALE_SPIN}, scaled);
    EnableItems(*this, {IDC_PAPER_ACROSS, IDC_PAPER_DOWN, IDC_PAPER_ACROSS_SPIN, IDC_PAPER_DOWN_SPIN}, !scaled);
}

void CPaperPage::ChooseOrientation(PageOrientation orientation) {
    if (!UpdateData(true))
        return;
    CPageLayout& layout = m_sheet.GetWorkingLayout();
    // The exchange above also reads the radio buttons and may already have turned the paper, so an
    // unconditional swap would turn it back.
    if (layout.GetSetup().orientation != orientation)
        layout.SwapOrientation();
    UpdateData(false);
}

void CPaperPage::ChooseScaleMode(PageScaleMode mode) {
    CPageLayout& layout = m_sheet.GetWorkingLayout();
    if (layout.GetSetup().scaleMode == mode)
        return;
    PageSetup setup = layout.GetSetup();
    setup.scaleMode = mode;
    // Unlike TakeSetup, this keeps whatever scale the layout settles on for the new mode, and the
    // refresh shows that one.
    layout.SetSetup(setup);
    UpdateData(false);
    // The field that gets the focus next has just been disabled by the other mode, and a disabled
    // window cannot take the focus, so enabling comes first.
    UpdateEnabling();
    ::SetFocus(GetDlgItem(mode == PageScaleMode::FixedScale ? IDC_PAPER_SCALE : IDC_PAPER_ACROSS));
}

void CPaperPage::ChoosePaper() {
    const auto row = static_cast<int>(::SendMessageA(GetDlgItem(IDC_PAPER_SIZE), CB_GETCURSEL, 0, 0));
    if (!UpdateData(true))
        return;
    const auto entries = CPaperSizeList::Get().GetEntries();
    // CB_GETCURSEL answers -1 when nothing is selected. The list then goes back to the entry that
    // fits the present paper.
    if (row < 0 || row >= static_cast<int>(entries.size())) {
        SelectMatchingPaper();
        return;
    }
    CPageLayout& layout = m_sheet.GetWorkingLayout();
    PageSetup setup = layout.GetSetup();
    const Size size = entries[static_cast<std::size_t>(row)].size;
    // Entries are held in portrait form, so on landscape paper an entry of 8.5 by 11 inches is
    // taken as 11 wide and 8.5 high.
    setup.paper = layout.IsLandscape() ? Size{size.cy, size.cx} : size;
    layout.SetSetup(setup);
    UpdateData(false);
}

bool CPaperPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_PAPER_PORTRAIT:
            ChooseOrientation(PageOrientation::Portrait);
            return true;
        case IDC_PAPER_LANDSCAPE:
            ChooseOrientation(PageOrientation::Landscape);
            return true;
        case IDC_PAPER_SCALE_MODE:
            ChooseScaleMode(PageScaleMode::FixedScale);
            return true;
        case IDC_PAPER_FIT_MODE:
            ChooseScaleMode(PageScaleMode::FixedPages);
            return true;
        default:
            break;
        }
    }
    if (id == IDC_PAPER_SIZE && code == CBN_SELCHANGE) {
        ChoosePaper();
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

bool CPaperPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const NMHDR* const step = SpinStep(lParam);
    if (!step)
        return CPropertyPageGrovEx::OnNotify(wParam, lParam, result);
    const int spin = static_cast<int>(step->idFrom);
    if (spin != IDC_PAPER_WIDTH_SPIN && spin != IDC_PAPER_HEIGHT_SPIN && spin != IDC_PAPER_ACROSS_SPIN &&
        spin != IDC_PAPER_DOWN_SPIN && spin != IDC_PAPER_SCALE_SPIN)
        return CPropertyPageGrovEx::OnNotify(wParam, lParam, result);
    // Zero lets the up-down control go on with its own change of position. The new value is worked
    // out from the setup, not from that position.
    result = 0;
    const int delta = SpinDelta(lParam);
    StepSetup(*this, m_sheet, [&](PageSetup& setup) {
        switch (spin) {
        case IDC_PAPER_WIDTH_SPIN:
            // The step may go down to 0 without a check for printable area; that check runs when
            // the fields are next read.
            setup.paper.cx = Spun(setup.paper.cx, LengthStep(), delta, 0, kDrawingBounds.right);
            break;
        case IDC_PAPER_HEIGHT_SPIN:
            setup.paper.cy = Spun(setup.paper.cy, LengthStep(), delta, 0, kDrawingBounds.bottom);
            break;
        case IDC_PAPER_ACROSS_SPIN:
            setup.pagesAcross = Spun(setup.pagesAcross, 1, delta, 1, kMostPages);
            break;
        case IDC_PAPER_DOWN_SPIN:
            setup.pagesDown = Spun(setup.pagesDown, 1, delta, 1, kMostPages);
            break;
        default:
            // One click on the upper arrow takes 1.0 to 1.01, shown as 101%. The scale can reach
            // 0, which TakeSetup preserves and ApplyPageSetup turns into 100%.
            setup.scale = std::clamp(setup.scale - kScaleStep * delta, 0.0, kLargestScale);
            break;
        }
    });
    return true;
}

// The margins page.

namespace {

struct MarginControl {
    int edit;
    int spin;
    int Margins::*margin;
};
// The order matters: OnCommand adds a row's index to CMarginPreview::kLeft to choose the
// highlighted margin, so the rows must follow the preview's numbering.
constexpr MarginControl kMargins[] = {
    {IDC_MARGIN_LEFT, IDC_MARGIN_LEFT_SPIN, &Margins::left},
    {IDC_MARGIN_TOP, IDC_MARGIN_TOP_SPIN, &Margins::top},
    {IDC_MARGIN_RIGHT, IDC_MARGIN_RIGHT_SPIN, &Margins::right},
    {IDC_MARGIN_BOTTOM, IDC_MARGIN_BOTTOM_SPIN, &Margins::bottom},
};

}  // namespace

CMarginsPage::CMarginsPage(CGrovPageSetupDialog& sheet) : CPropertyPageGrovEx(IDD_PAGE_MARGINS), m_sheet{sheet} {}

bool CMarginsPage::OnInitDialog() {
    const bool result = CPropertyPageGrovEx::OnInitDialog();
    ::SetWindowTextA(GetDlgItem(IDC_MARGIN_UNIT),
                     InCentimeters() ? "All margins are in centimeters." : "All margins are in inches.");
    // The page data is filled before the preview is attached to it. The preview has no window yet
    // at this point, which is why UpdatePreview tests for one before redrawing.
    UpdatePreview();
    m_preview.Attach(IDC_MARGIN_PREVIEW, *this, m_previewPage);
    return result;
}

bool CMarginsPage::OnSetActive() {
    // The paper page may have turned or resized the paper.
    UpdatePreview();
    return CPropertyPageGrovEx::OnSetActive();
}

void CMarginsPage::UpdatePreview() {
    const PageSetup& setup = m_sheet.GetWorkingLayout().GetSetup();
    m_previewPage = {setup.paper.cx,    setup.paper.cy,      setup.margins.left,
                     setup.margins.top, setup.margins.right, setup.margins.bottom};
    if (m_preview.GetSafeHwnd())
        m_preview.Invalidate(true);
}

bool CMarginsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == EN_SETFOCUS) {
        const auto control = std::ranges::find(kMargins, static_cast<int>(LOWORD(wParam)), &MarginControl::edit);
        if (control != std::end(kMargins)) {
            // Focus in the top margin's field finds row 1 and highlights kLeft + 1.
            m_preview.SetHighlight(static_cast<int>(control - std::begin(kMargins)) + CMarginPreview::kLeft);
            return true;
        }
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

void CMarginsPage::DoDataExchange(CDataExchange& dx) {
    CPageLayout& layout = m_sheet.GetWorkingLayout();
    PageSetup setup = layout.GetSetup();
    for (const MarginControl& control : kMargins)
        DDX_Length(dx, control.edit, setup.margins.*control.margin, std::pair{0, kLargestMargin});
    if (dx.IsSaving()) {
        // The check needs all four margins, so it follows the loop. The preview is redrawn only
        // after the layout has taken them.
        DDV_PrintableArea(dx, setup);
        TakeSetup(layout, setup);
        UpdatePreview();
    }
}

bool CMarginsPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const NMHDR* const step = SpinStep(lParam);
    // Without a step the search is skipped, so a null header is never dereferenced and the
    // notification goes to the base class.
    const auto control =
        step ? std::ranges::find(kMargins, static_cast<int>(step->idFrom), &MarginControl::spin) : std::end(kMargins);
    if (control == std::end(kMargins))
        return CPropertyPageGrovEx::OnNotify(wParam, lParam, result);
    result = 0;
    const bool stepped = StepSetup(*this, m_sheet, [&](PageSetup& setup) {
        int& margin = setup.margins.*control->margin;
        margin = Spun(margin, LengthStep(), SpinDelta(lParam), 0, kLargestMargin);
    });
    // The exchange inside StepSetup redrew the preview with the margins from before the step, and
    // filling the fields does not redraw it, so it is updated again here.
    if (stepped)
        UpdatePreview();
    return true;
}

// The page layout options page.

CPageLayoutOptionsPage::CPageLayoutOptionsPage(CGrovPageSetupDialog& sheet)
    : CPropertyPageGrovEx(IDD_PAGE_OPTIONS), m_sheet{sheet} {}

bool CPageLayoutOptionsPage::OnInitDialog() {
    const bool result = CPropertyPageGrovEx::OnInitDialog();
    ShowPictures(*this, m_pictures, m_acrossFirst, 2, IDC_ORDER_ACROSS_PICTURE, m_downFirst, IDC_ORDER_DOWN_PICTURE);
    ::SetWindowTextA(GetDlgItem(IDC_OVERLAP_UNIT), InCentimeters() ? "cm" : "inches");
    EnableOverlap(m_sheet.GetWorkingLayout().GetSetup().overlapPages);
    return result;
}

void CPageLayoutOptionsPage::DoDataExchange(CDataExchange& dx) {
    CPageLayout& layout = m_sheet.GetWorkingLayout();
    PageSetup setup = layout.GetSetup();
    // This option is not part of PageSetup; the sheet carries it beside the layout. It is loaded
    // in both directions, and when saving DDX_Check then overwrites it with the box's state.
    m_lanesPageOption = m_sheet.GetLanesPageOption() ? 1 : 0;
    DDX_Check(dx, IDC_LANES_PAGE_OPTION, m_lanesPageOption);
    DDX_Length(dx, IDC_OVERLAP, setup.overlapWidth, std::pair{0, kLargestOverlap});
    if (dx.IsSaving()) {
        m_sheet.SetLanesPageOption(m_lanesPageOption != 0);
        setup.pageOrder = ::IsDlgButtonChecked(m_hWnd, IDC_ORDER_ACROSS) == BST_CHECKED ? PageOrder::AcrossThenDown
                                                                                        : PageOrder::DownThenAcross;
        setup.overlapPages = ::IsDlgButtonChecked(m_hWnd, IDC_OVERLAP_ON) == BST_CHECKED;
        setup.printBorder = ::IsDlgButtonChecked(m_hWnd, IDC_PRINT_FRAME) == BST_CHECKED;
        setup.printNotes = ::IsDlgButtonChecked(m_hWnd, IDC_PRINT_NOTES) == BST_CHECKED;
        TakeSetup(layout, setup);
        return;
    }
    ::CheckRadioButton(m_hWnd, IDC_ORDER_DOWN, IDC_ORDER_ACROSS,
                       setup.pageOrder == PageOrder::AcrossThenDown ? IDC_ORDER_ACROSS : IDC_ORDER_DOWN);
    ::CheckDlgButton(m_hWnd, IDC_OVERLAP_ON, setup.overlapPages ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_OVERLAP_OFF, setup.overlapPages ? BST_UNCHECKED : BST_CHECKED);
    ::CheckDlgButton(m_hWnd, IDC_PRINT_FRAME, setup.printBorder ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_PRINT_NOTES, setup.printNotes ? BST_CHECKED : BST_UNCHECKED);
}

void CPageLayoutOptionsPage::EnableOverlap(bool enable) {
    EnableItems(*this, {IDC_OVERLAP_LABEL, IDC_OVERLAP, IDC_OVERLAP_SPIN, IDC_OVERLAP_UNIT}, enable);
    // The lanes option and the overlap fields are enabled in turn, never together. A disabled
    // option is still read on saving, so its tick survives switching overlap on and off.
    EnableItems(*this, {IDC_LANES_PAGE_OPTION}, !enable);
}

bool CPageLayoutOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_OVERLAP_ON || id == IDC_OVERLAP_OFF)) {
        EnableOverlap(id == IDC_OVERLAP_ON);
        ::CheckDlgButton(m_hWnd, IDC_OVERLAP_ON, id == IDC_OVERLAP_ON ? BST_CHECKED : BST_UNCHECKED);
        ::CheckDlgButton(m_hWnd, IDC_OVERLAP_OFF, id == IDC_OVERLAP_OFF ? BST_CHECKED : BST_UNCHECKED);
        // The exchange reads IDC_OVERLAP_ON, so both buttons must already show the new choice.
        UpdateData(true);
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

bool CPageLayoutOptionsPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const NMHDR* const step = SpinStep(lParam);
    if (!step || step->idFrom != IDC_OVERLAP_SPIN)
        return CPropertyPageGrovEx::OnNotify(wParam, lParam, result);
    result = 0;
    // In inches the overlap moves by eighths, not by the tenths that LengthStep gives paper and
    // margins; in centimetres it moves by a tenth of one.
    const int stepLength = InCentimeters() ? CDrawInfo::LogCentimeter() / 10 : kUnitsPerInch / 8;
    StepSetup(*this, m_sheet, [&](PageSetup& setup) {
        setup.overlapWidth = Spun(setup.overlapWidth, stepLength, SpinDelta(lParam), 0, kLargestOverlap);
    });
    return true;
}

// Applying.

void ApplyPageSetup(CPageLayout& layout, const CPageLayout& working, bool lanesPageOption) {
    CChart* const chart = layout.GetChart();
    // A layout that belongs to a chart is changed in a chart transaction, any other in one on its
    // document. Either way the whole change is a single undo step.
    std::unique_ptr<CUndoTransaction> transaction =
        chart ? std::make_unique<CChartTransaction>(*chart, IDS_UNDO_PAGE_SETUP)
              : std::make_unique<CUndoTransaction>(layout.GetDocument(), IDS_UNDO_PAGE_SETUP);
    if (!transaction->Begin())
        return;
    CUndoManager& undo = transaction->GetUndoManager();
    // The undo record has to be made before the assignment, while the layout still holds its old
    // state. The same order applies to the lanes below.
    undo.Record<CPageLayoutUndo>(layout);
    layout = working;
    // The sheet lets a scale of 0 or less through, and it is set to 100% here. Written as a
    // negated comparison, the test also catches a value that is not a number.
    if (!(layout.GetSetup().scale > 0)) {
        PageSetup setup = layout.GetSetup();
        setup.scale = 1.0;
        layout.SetSetup(setup);
    }
    if (chart) {
        CDepartments& lanes = chart->GetDepartments();
        undo.Record<CDepartmentHeaderUndo>(lanes);
        // Without lanes the option has nothing to act on and is dropped.
        if (lanes.GetLaneCount() > 0) {
            lanes.SetPageOption(lanesPageOption);
            lanes.Invalidate();
        }
        // The new pages can part the ends of lines or join them; what hangs on a line follows it as the step ends.
        layout.UpdateFromOwner();
        for (CLine* line : chart->GetOffPageConnectors().FollowPages())
            chart->MarkDirty(*line);
    }
    transaction->End();
    if (chart) {
        // Ending the step can move things that hang on lines, so the layout is brought up to date
        // again before the chart announces its pages.
        layout.UpdateFromOwner();
        chart->NotifyPagesChanged();
    }
}

namespace {

bool RunPageSetup(CPageLayout& layout, UINT startPage, bool lanesPageOption) {
    // The sheet is built before the pages because each holds a reference to it, and so it also
    // outlives them. Pages are added in tab order, which is what `startPage` counts in.
    CGrovPageSetupDialog sheet{layout, startPage};
    sheet.SetLanesPageOption(lanesPageOption);
    CPaperPage paper{sheet};
    CMarginsPage margins{sheet};
    CHeaderFooterPage headerFooter{sheet};
    CPageLayoutOptionsPage options{sheet};
    sheet.AddPage(paper);
    sheet.AddPage(margins);
    sheet.AddPage(headerFooter);
    sheet.AddPage(options);
    // Cancelling needs no undoing, since only the sheet's copy was edited.
    if (sheet.DoModal() != IDOK)
        return false;
    ApplyPageSetup(layout, sheet.GetWorkingLayout(), sheet.GetLanesPageOption());
    return true;
}

}  // namespace

bool DoPageSetup(CChart& chart, UINT startPage) {
    CPageLayout& layout = chart.GetPageLayout();
    const CDepartments& lanes = chart.GetDepartments();
    // With lanes the box starts from their own page header setting. Without them it follows the
    // overlap setting, and ApplyPageSetup ignores it.
    const bool option = lanes.GetLaneCount() > 0 ? lanes.GetLayout().pageHeaders : layout.GetSetup().overlapPages;
    return RunPageSetup(layout, startPage, option);
}

bool DoPageSetupForLayout(CPageLayout& layout, UINT startPage) {
    // The lanes option starts cleared here. For a layout whose chart has lanes, OK would write
    // that cleared state to them, so charts go through DoPageSetup.
    return RunPageSetup(layout, startPage, false);
}

}  // namespace ledgrove
