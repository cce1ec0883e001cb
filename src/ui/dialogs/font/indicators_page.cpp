// The indicators page of the Format Diagram sheet.
#include "ui/dialogs/font/indicators_page.h"

#include <charconv>

#include "core/editing/format/text_format_target.h"
#include "core/model/chart/chart.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_button.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/diagram_format_ids.h"
#include "ui/commands/node_style.h"
#include "ui/dialogs/font/font_sheet.h"
#include "ui/dialogs/format/format_page.h"

namespace ledgrove {
namespace {

/// The pieces of a text between runs of separators.
std::vector<std::string> SplitPieces(const std::string& text, char separator) {
    // The separator appended to the text closes the last piece, so no push is needed after the
    // loop. Empty pieces are skipped: with '|', "a||b" gives "a" and "b", and an empty text gives
    // none.
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : text + separator) {
        if (c != separator) {
            piece += c;
        } else if (!piece.empty()) {
            pieces.push_back(std::move(piece));
            // A moved-from string has an unspecified value, so it is emptied before the next piece
            // is gathered.
            piece.clear();
        }
    }
    return pieces;
}

// The whole text must be one number that fits an int: "12" gives 12, while "12x", " 12", an empty
// text and an overflow all give 0.
int ReadDecimal(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

/// The node of each style, centred on a point: a circle, a square, a larger square.
void DrawNode(HDC dc, POINT at, int style) {
    // GDI leaves out the right and bottom edges of a shape, hence the extra 1 below: radius 3
    // covers 7 pixels and radius 4 covers 9, centred on the point. Style 0 draws no node.
    const int radius = style == 3 ? 4 : 3;
    if (style == 1)
        ::Ellipse(dc, at.x - radius, at.y - radius, at.x + radius + 1, at.y + radius + 1);
    else if (style >= 2)
        ::Rectangle(dc, at.x - radius, at.y - radius, at.x + radius + 1, at.y + radius + 1);
}

}  // namespace

// The string alternates a row's name and its number: "A|1|B|2" gives row A with item data 1 and
// row B with item data 2. Returns the number of pairs added.
int FillComboFromString(HWND box, UINT stringId) {
    ::SendMessageA(box, CB_RESETCONTENT, 0, 0);
    const std::vector<std::string> pieces = SplitPieces(LoadResString(stringId), '|');
    int rows = 0;
    // Comparing index + 1 keeps the unsigned size from wrapping when there are no pieces, and
    // drops a last name that has no number.
    for (std::size_t index = 0; index + 1 < pieces.size(); index += 2) {
        // The number goes to the row that the box reports, since a sorted list may insert a name
        // elsewhere than at the end.
        const auto row =
            static_cast<int>(::SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pieces[index].c_str())));
        ::SendMessageA(box, CB_SETITEMDATA, static_cast<WPARAM>(row), ReadDecimal(pieces[index + 1]));
        ++rows;
    }
    return rows;
}

// The node style picker.

void CNodeStyleCombo::DrawItem(const DRAWITEMSTRUCT& item) const {
    // An item of -1 means that the box has no row to draw.
    if (item.itemID == static_cast<UINT>(-1))
        return;
    FillItemBackground(item);
    const RECT& row = item.rcItem;
    const int middle = (row.top + row.bottom) / 2;
    const POINT fork{row.left + (row.right - row.left) / 3, middle};
    const COLORREF ink = ResolveSpecialColor(m_color, false);
    // The selections are declared after the pen and the brush, so they end first and neither
    // object is deleted while still selected.
    const GdiPen pen{ink, 1};
    const GdiBrush brush{ink};
    const ScopedSelect withPen{item.hDC, pen};
    const ScopedSelect withBrush{item.hDC, brush};
    // One line comes in from the left and parts into two at the node.
    const POINT course[] = {{row.left + 4, middle}, fork, {row.right - 6, row.top + 4}};
    ::Polyline(item.hDC, course, 3);
    const POINT other[] = {fork, {row.right - 6, row.bottom - 5}};
    ::Polyline(item.hDC, other, 2);
    // The item data is the node style that OnInitDialog stored with the row.
    DrawNode(item.hDC, fork, static_cast<int>(item.itemData));
    if (item.itemState & ODS_FOCUS)
        ::DrawFocusRect(item.hDC, &row);
}

// The page.

CIndicatorsPage::CIndicatorsPage(CChart* chart) : CPropertyPageGrovEx(kTemplateId), m_chart{chart} {
    // A control in a dialog template can be created only from a registered window class, so this
    // comes before the page has a window.
    RegisterColorButtonClass();
    if (!chart)
        return;
    const ChartSettings& settings = chart->GetSettings();
    // The chart stores the absence of the shadow and the box shows its presence; OnOK turns the
    // value round again.
    m_values.noteCheck = settings.noNoteShadow ? BST_UNCHECKED : BST_CHECKED;
    m_values.linkText = settings.linkIndicator.GetText();
    m_values.noteText = settings.noteIndicator.GetText();
    m_values.nodeColor = settings.nodeColor;
    m_values.nodeStyle = static_cast<int>(settings.nodeStyle);
    // The page edits its own copy of the number font. The chart's font stays as it is for OnOK to
    // compare with.
    m_numberFont = chart->GetNumberFontStyle();
}

// The style is the item data of the chosen row, not its index; without a chosen row there is none,
// and OnOK then keeps the chart's marking.
std::optional<int> CIndicatorsPage::GetChosenLinkStyle() const {
    HWND box = ::GetDlgItem(m_hWnd, IDC_LINK_STYLE);
    const auto row = static_cast<int>(::SendMessageA(box, CB_GETCURSEL, 0, 0));
    if (row < 0)
        return std::nullopt;
    return static_cast<int>(::SendMessageA(box, CB_GETITEMDATA, static_cast<WPARAM>(row), 0));
}

bool CIndicatorsPage::OnInitDialog() {
    m_nodeCombo.SubclassDlgItem(IDC_NODE_STYLE, *this);
    m_nodeCombo.SetColor(m_values.nodeColor);
    for (int style = 0; style < CNodeStyleCombo::kRows; ++style) {
        const auto row = static_cast<int>(m_nodeCombo.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("")));
        m_nodeCombo.SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(row), style);
    }
    // DoDataExchange does nothing while the flag is set, so it is cleared before the base class's
    // OnInitDialog. The node rows are already in by then, because DDX_CBIndex can select only a
    // row that exists.
    m_initialising = false;
    CPropertyPageGrovEx::OnInitDialog();
    HWND styles = ::GetDlgItem(m_hWnd, IDC_LINK_STYLE);
    const int rows = FillComboFromString(styles, IDS_LINK_INDICATOR_STYLES);
    if (m_chart) {
        const int current = static_cast<int>(m_chart->GetSettings().linkMarking);
        // The row is found by its data. If none matches, the box stays without a selection.
        for (int row = 0; row < rows; ++row) {
            if (::SendMessageA(styles, CB_GETITEMDATA, static_cast<WPARAM>(row), 0) == current) {
                ::SendMessageA(styles, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
                ::EnableWindow(::GetDlgItem(m_hWnd, IDC_LINK_TEXT), current == 1);
                break;
            }
        }
    }
    return true;
}

void CIndicatorsPage::DoDataExchange(CDataExchange& dx) {
    if (m_initialising)
        return;
    DDX_Check(dx, IDC_NOTE_SHADOW, m_values.noteCheck);
    DDX_Text(dx, IDC_LINK_TEXT, m_values.linkText);
    DDV_MaxChars(dx, m_values.linkText, kMaxIndicator);
    DDX_Text(dx, IDC_NOTE_TEXT, m_values.noteText);
    DDV_MaxChars(dx, m_values.noteText, kMaxIndicator);
    DDX_ColorButton(dx, IDC_NODE_COLOR, m_values.nodeColor);
    DDX_CBIndex(dx, IDC_NODE_STYLE, m_values.nodeStyle);
    // The node rows are painted in the chosen node colour, so the picker takes it and repaints
    // after each exchange.
    m_nodeCombo.SetColor(m_values.nodeColor);
    ::InvalidateRect(m_nodeCombo.GetSafeHwnd(), nullptr, TRUE);
}

void CIndicatorsPage::OnStyleChange() {
    // An empty optional is unequal to 1, so the text field is also disabled when no row is chosen.
    const auto style = GetChosenLinkStyle();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_LINK_TEXT), style == 1);
    UpdateData(true);
    SetModified(true);
}

void CIndicatorsPage::OnFieldChange() {
    UpdateData(true);
    SetModified(true);
}

void CIndicatorsPage::OnFont() {
    if (!m_chart)
        return;
    // A copy, so that what the sheet's Apply gave it is dropped when the sheet is cancelled.
    CFontStyle edited = m_numberFont;
    // With both page flags false, the sheet has only its font page. On IDOK the fields go into the
    // page's copy, and OnOK later compares that copy with the chart's font.
    CTextFormatTarget target{m_chart, m_chart->GetDocument(), edited};
    if (DoFormatFontSheet(target, 0, false, false) == IDOK)
        static_cast<FontStyleFields&>(m_numberFont) = edited;
}

bool CIndicatorsPage::OnKillActive() {
    // A failed exchange ends the test at once and returns false, which keeps the person on this
    // page.
    return UpdateData(true) && CPropertyPageGrovEx::OnKillActive();
}

bool CIndicatorsPage::OnApply() {
    OnOK();
    return true;
}

void CIndicatorsPage::OnOK() {
    if (!UpdateData(true) || !m_chart)
        return;
    const HCURSOR previous = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    ChartSettings& settings = m_chart->GetSettings();
    // This must be a copy taken before the first write: `settings` refers to the chart's own
    // settings, so a reference would show no difference later.
    const ChartSettings before = settings;
    // Only a number font that the person changed goes to every shape's number.
    const bool fontChanged = static_cast<const FontStyleFields&>(m_numberFont) !=
                             static_cast<const FontStyleFields&>(m_chart->GetNumberFontStyle());
    // The comparison above has to come before this write, after which the two fonts are equal. The
    // write in turn comes before the font is applied to the shapes.
    if (fontChanged)
        static_cast<FontStyleFields&>(m_chart->GetNumberFontStyle()) = m_numberFont;
    // A style that no row stands for keeps the chart's.
    if (const auto style = GetChosenLinkStyle())
        settings.linkMarking = static_cast<LinkMarking>(*style);
    // This tests the marking just set above. With any other marking the chart's text is emptied,
    // but the page's field keeps its words, so choosing the text marking again brings them back
    // while the page is open.
    settings.linkIndicator =
        IndicatorText{settings.linkMarking == LinkMarking::IndicatorText ? m_values.linkText : std::string{}};
    settings.noNoteShadow = m_values.noteCheck != BST_CHECKED;
    settings.noteIndicator = IndicatorText{m_values.noteText};
    if (fontChanged)
        m_chart->ApplyNumberFontToAllShapes();
    settings.nodeColor = m_values.nodeColor;
    // No step records these changes, but the document must still be offered for saving.
    if (fontChanged || settings != before)
        m_chart->SetModifiedFlag();
    // Show Nodes sets the style too, in a step that puts back the style it replaced: set here with no step, an Undo of
    // that one would drop the style chosen here, and its Redo not give it back.
    ChangeNodeStyle(*m_chart, static_cast<NodeStyle>(std::clamp(m_values.nodeStyle, 0, CNodeStyleCombo::kRows - 1)),
                    IDS_FORMAT_DIAGRAM);
    m_chart->InvalidateRectNow();
    m_chart->UpdateLayout();
    ::SetCursor(previous);
}

bool CIndicatorsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Filling a control sends the same notifications as typing does. Taking those for edits would
    // start an exchange inside another and mark an untouched page as modified.
    if (m_initialising || IsExchangingData())
        return CPropertyPageGrovEx::OnCommand(wParam, lParam);
    if (id == IDC_LINK_STYLE && code == CBN_SELCHANGE) {
        OnStyleChange();
        return true;
    }
    if (id == IDC_NUMBER_FONT && code == BN_CLICKED) {
        OnFont();
        return true;
    }
    if (id == IDC_NODE_COLOR && code == kColorButtonDropDown) {
        OfferSpecialColors(reinterpret_cast<HWND>(lParam), false);
        return true;
    }
    // Each control counts only with its own change code; its other notifications, such as a change
    // of focus, go on to the base class.
    const bool changed = (id == IDC_NODE_COLOR && code == kColorButtonChanged) ||
                         (id == IDC_NODE_STYLE && code == CBN_SELCHANGE) ||
                         ((id == IDC_LINK_TEXT || id == IDC_NOTE_TEXT) && code == EN_CHANGE) ||
                         (id == IDC_NOTE_SHADOW && code == BN_CLICKED);
    if (changed) {
        OnFieldChange();
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

bool CIndicatorsPage::OnWndMsg(Message& message) {
    if (message.id == WM_MEASUREITEM) {
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
        // Windows asks for the height of a fixed owner-drawn box while creating it, before
        // OnInitDialog has attached the picker, so the answer uses a constant and not the picker's
        // window.
        if (item.CtlID == IDC_NODE_STYLE) {
            item.itemHeight = CNodeStyleCombo::kRowHeight;
            message.result = TRUE;
            return true;
        }
    }
    if (message.id == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
        // The drawing request for an owner-drawn box comes to its parent, so the page passes it on
        // to the picker.
        if (item.CtlID == IDC_NODE_STYLE) {
            m_nodeCombo.DrawItem(item);
            message.result = TRUE;
            return true;
        }
    }
    return CPropertyPageGrovEx::OnWndMsg(message);
}

}  // namespace ledgrove
