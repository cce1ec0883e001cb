// The Edit Styles sheet, its three pages and the style name dialog.
#include "ui/dialogs/font/style_sheet.h"

#include "core/document/doc_defaults.h"
#include "core/editing/format/format_targets.h"
#include "core/editing/format/text_format_target.h"
#include "core/model/chart/chart.h"
#include "core/model/styles/shape_or_line_style.h"
#include "core/model/styles/style_list.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/painting.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/geometry/position.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/format_ids.h"
#include "ui/commands/chart_window_cmd_target.h"
#include "ui/controls/style_combos.h"
#include "ui/dialogs/font/font_sheet.h"
#include "ui/dialogs/format/fill_page.h"
#include "ui/dialogs/format/format_preview.h"
#include "ui/dialogs/format/line_ends_page.h"
#include "ui/dialogs/format/line_page.h"

namespace ledgrove {
namespace {

/// The sample symbols are made in a square of this side.
constexpr int kSampleSide = 100;
// This is the height before ScaleToScreen adapts it in the answer to WM_MEASUREITEM, so it is not
// to be used as screen pixels.
constexpr int kRowHeight = 24;

// The line sample has just two points, the ends of the square's diagonal. Both the format sheets
// and the list rows use this symbol, so a style is previewed on the same geometry in both places.
Ref<CSymbol> MakeSampleSymbol(bool line) {
    if (!line)
        return CreateRectangle({0, 0, kSampleSide, kSampleSide});
    const Point ends[] = {{0, 0}, {kSampleSide, kSampleSide}};
    return CreatePolygon(ends, false);
}

}  // namespace

CEditStylesSheet::CEditStylesSheet(UINT firstPage) : CGrovPropertySheet(IDS_EDIT_STYLES, nullptr, firstPage) {
    // The system's sheet without Apply lays its buttons out without the hole that a removed one leaves.
    GetHeader().dwFlags |= PSH_NOAPPLYNOW;
}

// The page base.

CStylePage::CStylePage(UINT templateId, CStyleList& list, CChart& chart)
    : CPropertyPageGrovEx(templateId), m_list{list}, m_chart{chart} {}

HWND CStylePage::GetList() const {
    return ::GetDlgItem(m_hWnd, IDC_STYLE_LIST);
}

// With no row selected the list box answers LB_ERR, which is -1, so callers test for a negative
// row.
int CStylePage::GetSelectedRow() const {
    return static_cast<int>(::SendMessageA(GetList(), LB_GETCURSEL, 0, 0));
}

// A row of -1 clears the selection. LB_SETCURSEL then answers LB_ERR although nothing failed,
// which is why the result is not looked at.
void CStylePage::SelectRow(int row) {
    ::SendMessageA(GetList(), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

int CStylePage::FillList() {
    HWND list = GetList();
    // The selection must be read before LB_RESETCONTENT, which drops it together with the rows.
    int selected = GetSelectedRow();
    ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const auto& style : m_list.GetStyles()) {
        // The item data is a bare pointer to a style that the list holds. After a style is removed
        // the rows must therefore be filled again, as OnDelete does directly and the OnEdit
        // methods do through AddStyle.
        const auto row = static_cast<int>(::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("")));
        ::SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(style.get()));
    }
    ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    const int count = m_list.GetCount();
    if (selected < 0 && count > 0)
        selected = 0;
    // Limits the kept row to the rows that remain. If row 4 was selected and 4 styles are left,
    // row 3 is taken; with no styles the result is -1, which selects nothing.
    SelectRow(std::min(selected, count - 1));
    return count;
}

// New is left out on purpose of this pair: it needs no selected row, and it is the way to get a
// first style into an empty list.
void CStylePage::EnableButtons(bool enable) {
    for (const int id : {IDC_STYLE_RENAME, IDC_STYLE_DELETE})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

// Counts the rows of the list box and not the styles, so it gives the right answer only after
// FillList has run.
void CStylePage::UpdateButtons() {
    EnableButtons(::SendMessageA(GetList(), LB_GETCOUNT, 0, 0) > 0);
}

bool CStylePage::OnInitDialog() {
    CPropertyPageGrovEx::OnInitDialog();
    if (FillList() == 0) {
        EnableButtons(false);
        return true;
    }
    SelectRow(-1);
    const CStyle* current = GetCurrentStyle();
    // The page opens on the style that matches the current formatting, so that its name can be
    // seen at once. Without a current style or a match, the first row is chosen; the list is known
    // to have one here.
    const auto equal = current ? m_list.FindEqual(*current) : std::nullopt;
    SelectRow(equal.value_or(0));
    return true;
}

void CStylePage::OnRename() {
    const int row = GetSelectedRow();
    // This is a style of the sheet's working copy and is renamed in place. The document keeps the
    // old name until the sheet closes with OK.
    CStyle* style = m_list.GetAt(row);
    if (!style)
        return;
    std::string name = style->GetName().value_or(std::string{});
    if (EditStyleName(name, *this) == IDOK)
        style->SetName(name);
    FillList();
    SetModified(true);
}

void CStylePage::OnDelete() {
    if (m_list.GetCount() == 0) {
        EnableButtons(false);
        return;
    }
    const int row = GetSelectedRow();
    if (row < 0)
        return;
    // The row above is chosen first, so that the selection stays near; from row 0 it goes to the new row 0.
    if (m_list.GetCount() > 1)
        SelectRow(row - 1);
    // The row was read before the selection moved, so it still names the style to delete. With
    // rows A, B and C and B chosen, row 0 gets the selection, row 1 is removed, and FillList keeps
    // A selected.
    m_list.RemoveAt(row);
    if (FillList() == 0)
        EnableButtons(false);
    SetModified(true);
}

// The selection stays at its row number and does not follow the added style, because FillList
// knows only the row that was selected before.
void CStylePage::AddStyle(const CStyle& style) {
    m_list.SetStyle(style);
    FillList();
    SetModified(true);
}

bool CStylePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && id == IDC_STYLE_NEW) {
        OnNew();
        return true;
    }
    if (code == BN_CLICKED && id == IDC_STYLE_RENAME) {
        OnRename();
        return true;
    }
    if (code == BN_CLICKED && id == IDC_STYLE_DELETE) {
        OnDelete();
        return true;
    }
    // A double click on a row is the one way to OnEdit in this handler; the three buttons cover
    // New, Rename and Delete.
    if (code == LBN_DBLCLK && id == IDC_STYLE_LIST) {
        OnEdit();
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

bool CStylePage::OnWndMsg(Message& message) {
    // The system asks for the height of fixed owner-drawn rows before WM_INITDIALOG, so this
    // answer must not depend on anything that OnInitDialog sets up.
    if (message.id == WM_MEASUREITEM) {
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
        if (item.CtlID == IDC_STYLE_LIST) {
            item.itemHeight = static_cast<UINT>(ScaleToScreen(kRowHeight));
            message.result = TRUE;
            return true;
        }
    }
    if (message.id == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
        if (item.CtlID == IDC_STYLE_LIST) {
            DrawItem(item);
            message.result = TRUE;
            return true;
        }
    }
    return CPropertyPageGrovEx::OnWndMsg(message);
}

// The shape and the line style pages.

CSymbolStylePage::CSymbolStylePage(UINT templateId, CStyleList& list, CChart& chart, const CObjectFormatTarget& target,
                                   bool lineStyles)
    : CStylePage(templateId, list, chart),
      m_lineStyles{lineStyles},
      m_current{std::make_unique<CShapeOrLineStyle>(target.GetAttributes())} {}

// Defined here because the header only declares CShapeOrLineStyle, and std::unique_ptr needs the
// complete type to delete it.
CSymbolStylePage::~CSymbolStylePage() = default;

// The formatting was captured from the target when the page was constructed; later changes to the
// target's attributes do not reach it through this method.
const CStyle* CSymbolStylePage::GetCurrentStyle() const {
    return m_current.get();
}

// The pages get pointers to the caller's set and to locals of this method, all of which live until
// DoModal returns. Callers pass a set of their own and use it only after true, so a cancelled
// sheet cannot change a listed style.
bool CSymbolStylePage::RunFormatSheet(CAttributeSet& attributes) const {
    const Ref<CSymbol> symbol = MakeSampleSymbol(m_lineStyles);
    symbol->SetAttributes(attributes);
    CPreviewSample sample{symbol.Get(), {kSampleSide, kSampleSide}};
    sample.SetAttributes(attributes);
    // A shape is edited with a fill and a line page, a line with a line and an ends page. The
    // sheet and the preview sample both start from the same attributes.
    if (!m_lineStyles) {
        CSymbolAttributeSheet sheet{LoadResString(IDS_SHAPE_STYLE_SHEET), symbol.Get(), &attributes};
        CFillPage fill{&attributes, &sample, &sheet};
        CLinePage line{&attributes, &sample, &sheet, false};
        sheet.AddPage(fill);
        sheet.AddPage(line);
        return sheet.DoModal() == IDOK;
    }
    CLineAndEndsSheet sheet{LoadResString(IDS_FORMAT_ONE_LINE), symbol.Get(), &attributes};
    CLinePage line{&attributes, &sample, &sheet, true};
    CLineEndsPage ends{&attributes, &sample, &sheet, true, false};
    sheet.AddPage(line);
    sheet.AddPage(ends);
    return sheet.DoModal() == IDOK;
}

std::unique_ptr<CShapeOrLineStyle> CSymbolStylePage::MakeStyle(const CAttributeSet& attributes) const {
    auto style = std::make_unique<CShapeOrLineStyle>(attributes);
    if (m_lineStyles)
        style->StripUnusedLineAttributes();
    else
        style->StripForLineStyle();
    return style;
}

void CSymbolStylePage::OnNew() {
    CAttributeSet attributes =
        GetChart().GetDefaultAttributes(m_lineStyles ? DefaultAttributes::Line : DefaultAttributes::Shape);
    if (RunFormatSheet(attributes)) {
        auto style = MakeStyle(attributes);
        // The proposed name is numbered from the count before the new style is added.
        style->SetNumberedName(GetStyleList().GetCount());
        std::string name = style->GetName().value_or(std::string{});
        // A cancelled name keeps the proposed one: the style is made in any case.
        EditStyleName(name, *this);
        style->SetName(name);
        AddStyle(*style);
    }
    UpdateButtons();
}

void CSymbolStylePage::OnEdit() {
    const int row = GetSelectedRow();
    const auto* old = dynamic_cast<const CShapeOrLineStyle*>(GetStyleList().GetAt(row));
    if (!old)
        return;
    // A copy is edited, so the listed style stays as it is until the sheet closes with OK.
    CAttributeSet attributes = old->GetAttributes();
    if (RunFormatSheet(attributes)) {
        auto style = MakeStyle(attributes);
        style->SetName(old->GetName());
        // The old style goes first. AddStyle skips a style whose equal is listed, so if it ran
        // before the removal, an edit that changed nothing would add nothing and the removal would
        // then lose the style. The name is copied beforehand because `old` points into the list.
        GetStyleList().RemoveAt(row);
        AddStyle(*style);
    }
    UpdateButtons();
}

void CSymbolStylePage::DrawItem(const DRAWITEMSTRUCT& item) {
    // DrawFocusRect inverts pixels, so a second call on the same rectangle erases the first. A
    // pure focus change therefore needs this one call and no repainting of the row.
    if (item.itemAction == ODA_FOCUS) {
        const RECT focus = item.rcItem;
        ::DrawFocusRect(item.hDC, &focus);
        return;
    }
    const auto* style = dynamic_cast<const CShapeOrLineStyle*>(GetStyleList().GetAt(static_cast<int>(item.itemID)));
    const COLORREF text = FillItemBackground(item);
    if (!style)
        return;
    RECT row = item.rcItem;
    // The name takes three fifths of the row and the sample the rest. In a row from 0 to 200 the
    // split is 120: the name runs from 4 to 116 and the sample from 120 to 194.
    const int split = row.left + (row.right - row.left) * 3 / 5;
    RECT nameArea{row.left + 4, row.top, split - 4, row.bottom};
    ::SetTextColor(item.hDC, text);
    ::SetBkMode(item.hDC, TRANSPARENT);
    const std::string name = style->GetName().value_or(std::string{});
    ::DrawTextA(item.hDC, name.c_str(), -1, &nameArea, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The sample: the style on a rectangle or a line across the rest of the row, drawn as a chart draws it.
    const Ref<CSymbol> symbol = MakeSampleSymbol(m_lineStyles);
    // The clipping and whatever the symbol changes in the device context must end with the sample;
    // otherwise the focus rectangle below would be cut to the sample's area.
    const int saved = ::SaveDC(item.hDC);
    const Rect place{split, row.top + 4, row.right - 6, row.bottom - 4};
    ::IntersectClipRect(item.hDC, place.left, place.top, place.right + 2, place.bottom + 2);
    CDrawInfo info{item.hDC};
    // Kept at 1 or more because it is the divisor in MulDiv.
    const int perInch = std::max(1, ::GetDeviceCaps(item.hDC, LOGPIXELSX));
    // Turns pixels into the chart's units. At 96 pixels an inch, 96 pixels become kUnitsPerInch
    // and 48 become half of that.
    const auto logical = [perInch](int pixels) { return ::MulDiv(pixels, kUnitsPerInch, perInch); };
    const Rect placed{logical(place.left), logical(place.top), logical(place.right), logical(place.bottom)};
    // The two rectangles describe the same area, one in units and one in pixels, so a symbol
    // placed at `placed` lands on `place`.
    info.SetLogicalRect(placed);
    info.SetOutputRect(place);
    // The style's attributes are handed over for this drawing only; the sample symbol itself is
    // not given them.
    symbol->Draw(info, {.position = CPosition2D{placed}, .attributes = &style->GetAttributes()});
    ::RestoreDC(item.hDC, saved);
    if (item.itemState & ODS_FOCUS)
        ::DrawFocusRect(item.hDC, &row);
}

// The text style page.

CTextStylePage::CTextStylePage(CStyleList& list, CChart& chart, const CTextFormatTarget& target)
    : CStylePage(kTemplateId, list, chart) {
    // Only the FontStyleFields part is assigned. Whatever else CFontStyle holds keeps its default
    // value.
    static_cast<FontStyleFields&>(m_current) = target.GetStyle();
}

void CTextStylePage::OnNew() {
    const auto* first = dynamic_cast<const CFontStyle*>(GetStyleList().GetAt(0));
    // A new text style starts as a copy of the first listed one, or of the current formatting when
    // the list is empty. The copy is local, so cancelling the sheet discards it.
    CFontStyle style = first ? *first : m_current;
    style.SetNumberedName(GetStyleList().GetCount());
    CTextFormatTarget target{&GetChart(), GetChart().GetDocument(), style};
    if (DoFormatFontSheet(target, static_cast<int>(FontSheetPage::Font), true, true) == IDOK) {
        std::string name = style.GetName().value_or(std::string{});
        EditStyleName(name, *this);
        style.SetName(name);
        AddStyle(style);
    }
    UpdateButtons();
}

void CTextStylePage::OnEdit() {
    const int row = GetSelectedRow();
    auto* style = dynamic_cast<CFontStyle*>(GetStyleList().GetAt(row));
    if (!style)
        return;
    // The sheet writes into the style itself, so that what Apply gave it stays when the sheet is cancelled.
    CTextFormatTarget target{&GetChart(), GetChart().GetDocument(), *style};
    if (DoFormatFontSheet(target, static_cast<int>(FontSheetPage::Font), true, true) == IDOK) {
        // Copied before RemoveAt, since `style` points into the list. As on the symbol pages, the
        // removal comes before AddStyle so that the old entry cannot count as an equal.
        const CFontStyle edited = *style;
        GetStyleList().RemoveAt(row);
        AddStyle(edited);
    }
    UpdateButtons();
}

void CTextStylePage::DrawItem(const DRAWITEMSTRUCT& item) {
    DrawTextStyleItem(item, &GetStyleList(), nullptr);
}

// The name dialog.

bool CStyleNameDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    // EN_CHANGE reports later edits only, so the state of OK for the initial name is set here.
    OnNameChange();
    return true;
}

void CStyleNameDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_STYLE_NAME, m_name);
    DDV_MaxChars(dx, m_name, kMaxName);
}

void CStyleNameDlg::OnNameChange() {
    // Only the first character decides, so a truncated text does no harm. The zeroed buffer also
    // means that a failed read disables OK. A name of one space counts as filled in.
    char text[kMaxName + 2]{};
    ::GetDlgItemTextA(m_hWnd, IDC_STYLE_NAME, text, sizeof text);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), text[0] != '\0');
}

bool CStyleNameDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_STYLE_NAME && HIWORD(wParam) == EN_CHANGE) {
        OnNameChange();
        return true;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

// On Cancel `name` keeps its value. The OnNew methods rely on this: they ignore the result and set
// the name that they passed in.
INT_PTR EditStyleName(std::string& name, CWnd& parent) {
    CStyleNameDlg dialog{name, &parent};
    // Named from a page, it is helped as that page is.
    if (const auto* owner = dynamic_cast<const CDialog*>(&parent))
        dialog.SetHelpId(owner->GetHelpId());
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK)
        name = dialog.GetName();
    return result;
}

// The run.

INT_PTR DoEditStylesSheet(CChart& chart, int firstPage) {
    // Clamped while still signed: -1 becomes page 0 and 7 becomes page 2, whereas a negative value
    // converted first would turn into a huge page number.
    CEditStylesSheet sheet{static_cast<UINT>(std::clamp(firstPage, 0, 2))};
    // The pages keep references to these copies, so the copies are declared before the pages and
    // outlive them.
    CStyleList shapes = chart.GetShapeStyles().Clone();
    CStyleList lines = chart.GetLineStyles().Clone();
    CStyleList texts = chart.GetTextStyles().Clone();
    const CObjectFormatTarget objects{chart};
    const CTextFormatTarget text{chart, false};
    CShapeStylePage shapePage{shapes, chart, objects};
    CLineStylePage linePage{lines, chart, objects};
    CTextStylePage textPage{texts, chart, text};
    // The order of these calls gives the page numbers that firstPage refers to.
    sheet.AddPage(shapePage);
    sheet.AddPage(linePage);
    sheet.AddPage(textPage);
    const INT_PTR result = sheet.DoModal();
    if (result != IDOK)
        return result;
    for (auto [list, copy] : {std::pair{&chart.GetShapeStyles(), &shapes}, std::pair{&chart.GetLineStyles(), &lines},
                              std::pair{&chart.GetTextStyles(), &texts}}) {
        // The document's list objects stay and only their contents change, so a reference to a
        // list remains valid while a pointer to one of its former styles does not.
        list->DeleteAll();
        list->AppendList(std::move(*copy));
    }
    // Runs once, after all three lists have their new contents, and not at all after Cancel.
    PostFormatsChanged();
    return result;
}

}  // namespace ledgrove
