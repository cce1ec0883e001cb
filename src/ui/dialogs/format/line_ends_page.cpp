// The Line Ends page's lists, its size fields and spins, and what it writes into the set.
#include "ui/dialogs/format/line_ends_page.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_button.h"
#include "platform/controls/painting.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Moves line-end attributes between a set and the page's controls, and draws the page's
// owner-drawn lists. The constructor turns the attributes into m_values and keeps a copy in
// m_shown; DoDataExchange carries m_values to and from the controls, and when saving it calls
// WriteAttributes, which sets what differs from m_shown. Spins reach the same exchange through the
// Step methods. Stored sizes count from 0 and shown ones from 1, with 0 for the automatic size and
// -1 for an empty field. That size's word comes from the resources, so its first letter is looked
// up here; it is '\0' if the word is missing.
char AutoSizeLetter() {
    const std::string word = LoadResString(IDS_ARROW_SIZE_AUTO);
    return word.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
}

/// A size field: empty leaves the value, the automatic size's letter is 0, otherwise a number from 0 to 5.
void DDX_ArrowSize(CDataExchange& dx, int id, int& value) {
    HWND field = dx.PrepareEditControl(id);
    if (!field)
        return;
    if (dx.IsSaving()) {
        char buffer[32]{};
        ::GetWindowTextA(field, buffer, sizeof buffer);
        const std::string text = buffer;
        // A blank field counts as no answer: `value` keeps what it held, so emptying the field
        // does not turn a known size into -1.
        if (IsBlankField(text))
            return;
        if (std::toupper(static_cast<unsigned char>(text[0])) == AutoSizeLetter()) {
            value = 0;
            return;
        }
        DDX_Text(dx, id, value);
        DDV_MinMaxInt(dx, value, 0, CLineEndsPage::kLargestShownSize);
        return;
    }
    const std::string text = value == 0 ? LoadResString(IDS_ARROW_SIZE_AUTO) : value < 0 ? "" : std::to_string(value);
    ::SetWindowTextA(field, text.c_str());
}

}  // namespace

// Only WM_CHAR is handled here. An accepted key replaces and selects the whole text, then sends
// the parent EN_CHANGE, on which the page's OnCommand calls OnFormatControlChanged. The digit 0
// and Backspace also arrive as WM_CHAR and are swallowed, so typing cannot leave a partial number.
bool CArrowSizeEdit::OnWndMsg(Message& message) {
    if (message.id != WM_CHAR)
        return CWnd::OnWndMsg(message);
    const char typed = static_cast<char>(message.wParam);
    std::string text;
    if (std::toupper(static_cast<unsigned char>(typed)) == AutoSizeLetter())
        text = LoadResString(IDS_ARROW_SIZE_AUTO);
    else if (typed >= '1' && typed <= '0' + CLineEndsPage::kLargestShownSize)
        text = std::string(1, typed);
    else
        return true;  // sizes above the largest are refused like any other key
    ::SetWindowTextA(m_hWnd, text.c_str());
    ::SendMessageA(m_hWnd, EM_SETSEL, 0, -1);
    ::SendMessageA(m_hWnd, EM_SCROLLCARET, 0, 0);
    ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), EN_CHANGE),
                   reinterpret_cast<LPARAM>(m_hWnd));
    // True keeps the character from the edit control, which would otherwise type it over the
    // selected text and leave a single letter in place of the automatic size's word.
    return true;
}

// The two special values are tested first and become 0 and -1; a valid size moves up by one, so 2
// shows as 3. Anything else shows as 1, and the stored number stays until another size is chosen.
int CLineEndsPage::ShownArrowSize(std::int32_t attribute) {
    if (attribute == kArrowSizeFollowsPen)
        return 0;
    if (attribute == -1)
        return -1;
    return attribute >= 0 && attribute <= kLargestArrowSize ? attribute + 1 : 1;
}

// Undoes ShownArrowSize: a shown 3 gives 2 again. The -1 of an empty field comes back as -1, and
// WriteAttributes does not set it.
std::int32_t CLineEndsPage::ArrowSizeAttribute(int shown) {
    if (shown == -1)
        return -1;
    if (shown == 0)
        return kArrowSizeFollowsPen;
    return shown >= 1 && shown <= kLargestShownSize ? shown - 1 : 0;
}

CLineEndsPage::CLineEndsPage(CAttributeSet* attributes, CFormatSample* sample, CAttributeApplier* applier,
                             bool lineOptions, bool offPageBox)
    : CFormatPage(kTemplateId, attributes, sample, applier), m_lineOptions(lineOptions), m_offPageBox(offPageBox) {
    const CAttributeSet& set = *attributes;
    const auto size = [&](Attribute id) {
        const auto value = set.Find(id);
        return value ? ShownArrowSize(*value) : -1;
    };
    // There are three results: the stored style when it is a row of the list (0 to 55), row 0 for
    // a number outside that, and -1 when the set holds no style.
    const auto style = [&](Attribute id) {
        const auto value = set.Find(id);
        return value && *value >= 0 && *value < kArrowheadChoices ? *value : (value ? 0 : -1);
    };
    m_values.endStyle = style(Attribute::DestArrowStyle);
    m_values.endSize = size(Attribute::DestArrowSize);
    m_values.endColor = set.GetAttribute(Attribute::DestArrowColor, COLORREF{0});
    m_values.startStyle = style(Attribute::SourceArrowStyle);
    m_values.startSize = size(Attribute::SourceArrowSize);
    m_values.startColor = set.GetAttribute(Attribute::SourceArrowColor, COLORREF{0});
    m_values.crossoverStyle = set.GetAttribute(Attribute::CrossoverStyle, 0);
    const int crossoverSize = set.GetAttribute(Attribute::CrossoverSize, 0);
    // A stored 0 to 2 shows as 1 to 3, while a negative number stays as it is, so -1 still means
    // an empty field. A missing size counts as 0 and shows as 1.
    m_values.crossoverSize = crossoverSize >= 0 ? crossoverSize + 1 : crossoverSize;
    m_values.segmentArrows = set.GetAttribute(Attribute::SegmentArrows, 0) ? 1 : 0;
    m_values.offPage = set.GetAttribute(Attribute::OffPage, 0) ? 1 : 0;
    m_shown = m_values;
}

void CLineEndsPage::WriteAttributes() {
    // Setting only real changes keeps a replaced display value from overwriting the stored one: a
    // style of 70 shows as row 0, and while row 0 stays chosen the attribute is taken from the
    // original set. The same path undoes an earlier write when the person returns to the opening
    // value. `known` is false where the page holds -1, which must not become an attribute.
    const auto write = [&](Attribute id, int value, int shown, bool known) {
        if (known && value != shown)
            GetAttributes().SetAttribute(id, value);
        else
            GetAttributes().TakeAttribute(GetOriginal(), id);
    };
    const Values& v = m_values;
    write(Attribute::DestArrowColor, static_cast<int>(v.endColor), static_cast<int>(m_shown.endColor), true);
    write(Attribute::DestArrowStyle, v.endStyle, m_shown.endStyle, v.endStyle >= 0);
    write(Attribute::DestArrowSize, ArrowSizeAttribute(v.endSize), ArrowSizeAttribute(m_shown.endSize),
          v.endSize != -1);
    write(Attribute::SourceArrowColor, static_cast<int>(v.startColor), static_cast<int>(m_shown.startColor), true);
    write(Attribute::SourceArrowStyle, v.startStyle, m_shown.startStyle, v.startStyle >= 0);
    write(Attribute::SourceArrowSize, ArrowSizeAttribute(v.startSize), ArrowSizeAttribute(m_shown.startSize),
          v.startSize != -1);
    write(Attribute::CrossoverStyle, v.crossoverStyle, m_shown.crossoverStyle, v.crossoverStyle >= 0);
    write(Attribute::CrossoverSize, v.crossoverSize - 1, m_shown.crossoverSize - 1, v.crossoverSize != -1);
    write(Attribute::SegmentArrows, v.segmentArrows, m_shown.segmentArrows, true);
    write(Attribute::OffPage, v.offPage, m_shown.offPage, true);
}

bool CLineEndsPage::OnInitDialog() {
    static constexpr PageImage kSigns[] = {
        {IDC_ENDS_START_PICTURE, 3},           {IDC_ENDS_END_PICTURE, 3},
        {IDC_ENDS_START_SIZE_PICTURE, 12},     {IDC_ENDS_END_SIZE_PICTURE, 12},
        {IDC_ENDS_CROSSOVER_STYLE_PICTURE, 8}, {IDC_ENDS_CROSSOVER_SIZE_PICTURE, 13}};
    m_signs.Attach(*this, IDB_LINE_END_SIGNS, kSigns);
    // The rows carry no text: CB_ADDSTRING gets the row's number in place of a string, which works
    // for owner-drawn lists without CBS_HASSTRINGS. Row order must match the style numbers, since
    // the exchange and the drawing both use the index as the style. The rows go in before
    // CFormatPage::OnInitDialog, so they exist for any exchange it starts.
    for (const int id : {IDC_ENDS_START_STYLE, IDC_ENDS_END_STYLE, IDC_ENDS_CROSSOVER_STYLE}) {
        HWND list = ::GetDlgItem(m_hWnd, id);
        if (!list)
            continue;
        const int count = id == IDC_ENDS_CROSSOVER_STYLE ? kCrossoverChoices : kArrowheadChoices;
        for (int index = 0; index < count; ++index)
            ::SendMessageA(list, CB_ADDSTRING, 0, index);
        ::SendMessageA(list, CB_SETITEMHEIGHT, 0, kItemHeight);
        ::SendMessageA(list, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), kItemHeight);
    }
    CreatePreview();
    // Only a set that itself holds -1 gets here, as the constructor turns a missing crossover
    // style into 0. The arrowhead controls are disabled along with the crossover ones.
    if (m_values.crossoverStyle == -1)
        EnableControls(
            {IDC_ENDS_CROSSOVER_STYLE, IDC_ENDS_CROSSOVER_SIZE, IDC_ENDS_CROSSOVER_SIZE_SPIN, IDC_ENDS_START_STYLE,
             IDC_ENDS_END_STYLE, IDC_ENDS_START_SIZE, IDC_ENDS_END_SIZE, IDC_ENDS_START_COLOR, IDC_ENDS_END_COLOR},
            false);
    if (!m_lineOptions)
        ShowControls({IDC_ENDS_CROSSOVER_SIZE, IDC_ENDS_CROSSOVER_STYLE_PICTURE, IDC_ENDS_CROSSOVER_STYLE_LABEL,
                      IDC_ENDS_CROSSOVER_STYLE, IDC_ENDS_CROSSOVER_SIZE_PICTURE, IDC_ENDS_CROSSOVER_SIZE_LABEL,
                      IDC_ENDS_CROSSOVER_SIZE_SPIN, IDC_ENDS_CROSSOVER_GROUP, IDC_ENDS_SEGMENT_ARROWS},
                     false);
    ShowControls({IDC_ENDS_OFF_PAGE}, m_offPageBox);
    return CFormatPage::OnInitDialog();
}

void CLineEndsPage::DoDataExchange(CDataExchange& dx) {
    // This ties the two fields to the CArrowSizeEdit members; without it their key filter would
    // not run.
    DDX_Control(dx, IDC_ENDS_END_SIZE, m_endSizeEdit);
    DDX_Control(dx, IDC_ENDS_START_SIZE, m_startSizeEdit);
    DDX_Check(dx, IDC_ENDS_OFF_PAGE, m_values.offPage);
    DDX_CBIndex(dx, IDC_ENDS_START_STYLE, m_values.startStyle);
    DDX_CBIndex(dx, IDC_ENDS_END_STYLE, m_values.endStyle);
    DDX_ColorButton(dx, IDC_ENDS_START_COLOR, m_values.startColor);
    DDX_ColorButton(dx, IDC_ENDS_END_COLOR, m_values.endColor);
    DDX_CBIndex(dx, IDC_ENDS_CROSSOVER_STYLE, m_values.crossoverStyle);
    DDX_Check(dx, IDC_ENDS_SEGMENT_ARROWS, m_values.segmentArrows);
    DDX_ArrowSize(dx, IDC_ENDS_END_SIZE, m_values.endSize);
    DDX_ArrowSize(dx, IDC_ENDS_START_SIZE, m_values.startSize);
    if (dx.IsSaving()) {
        char buffer[32]{};
        ::GetDlgItemTextA(m_hWnd, IDC_ENDS_CROSSOVER_SIZE, buffer, sizeof buffer);
        // Unlike the arrowhead sizes, a blank field here is stored as -1, which makes
        // WriteAttributes take the original crossover size.
        if (IsBlankField(buffer)) {
            m_values.crossoverSize = -1;
        } else {
            DDX_Text(dx, IDC_ENDS_CROSSOVER_SIZE, m_values.crossoverSize);
            DDV_MinMaxInt(dx, m_values.crossoverSize, 1, 3);
        }
        WriteAttributes();
        ShowInPreview();
    } else if (m_values.crossoverSize == -1) {
        ::SetDlgItemTextA(m_hWnd, IDC_ENDS_CROSSOVER_SIZE, "");
    } else {
        DDX_Text(dx, IDC_ENDS_CROSSOVER_SIZE, m_values.crossoverSize);
    }
}

// The delta is subtracted, so a negative one enlarges the size: 2 with a delta of -1 becomes 3. A
// step of one in either direction turns an empty field (-1) into 0, the automatic size. `size`
// must be a member of m_values, or UpdateData(false) would not show the new number.
void CLineEndsPage::StepArrowSize(int& size, const SpinStep& step) {
    size = std::clamp(size - step.delta, 0, kLargestShownSize);
    UpdateData(false);
    OnFormatControlChanged();
}

void CLineEndsPage::StepCrossoverSize(const SpinStep& step) {
    const int before = m_values.crossoverSize;
    // This is a reference, so after UpdateData(true) it holds the number now in the field. An
    // empty field goes to 1 whichever way the step points.
    int& size = m_values.crossoverSize;
    if (UpdateData(true)) {
        if (size == -1)
            size = 1;
        else if (!step.Up() && size > 1)
            --size;
        else if (step.Up() && size < 3)
            ++size;
    } else {
        // A typed number outside 1 to 3 fails the range check after DDX_Text has stored it, so
        // `size` holds it here: 0 becomes 1, and 7 becomes 3.
        size = size <= 3 ? 1 : 3;
    }
    if (size != before) {
        SetModified(true);
        UpdateData(false);
        // UpdateData(false) only fills the controls; this second call saves, and so reaches
        // WriteAttributes and the preview with the stepped size.
        UpdateData(true);
    }
}

bool CLineEndsPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The Step methods start exchanges of their own, so a spin message that arrives during an
    // exchange goes to the base class instead of nesting another.
    if (!IsExchangingData()) {
        if (const auto step = ReadSpinStep(lParam, IDC_ENDS_START_SIZE_SPIN)) {
            StepArrowSize(m_values.startSize, *step);
            result = 0;
            return true;
        }
        if (const auto step = ReadSpinStep(lParam, IDC_ENDS_END_SIZE_SPIN)) {
            StepArrowSize(m_values.endSize, *step);
            result = 0;
            return true;
        }
        if (const auto step = ReadSpinStep(lParam, IDC_ENDS_CROSSOVER_SIZE_SPIN)) {
            StepCrossoverSize(*step);
            result = 0;
            return true;
        }
    }
    return CFormatPage::OnNotify(wParam, lParam, result);
}

bool CLineEndsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    const bool colorButton = id == IDC_ENDS_START_COLOR || id == IDC_ENDS_END_COLOR;
    if (colorButton && code == kColorButtonDropDown) {
        OfferSpecialColors(reinterpret_cast<HWND>(lParam), false);
        return true;
    }
    const bool list = id == IDC_ENDS_START_STYLE || id == IDC_ENDS_END_STYLE || id == IDC_ENDS_CROSSOVER_STYLE;
    const bool field = id == IDC_ENDS_START_SIZE || id == IDC_ENDS_END_SIZE || id == IDC_ENDS_CROSSOVER_SIZE;
    if ((list && code == CBN_SELCHANGE) || (colorButton && code == kColorButtonChanged) ||
        (field && code == EN_CHANGE) || (id == IDC_ENDS_SEGMENT_ARROWS && code == BN_CLICKED)) {
        OnFormatControlChanged();
        return true;
    }
    if (id == IDC_ENDS_OFF_PAGE && code == BN_CLICKED) {
        OnFormatControlChanged();
        return true;
    }
    return CFormatPage::OnCommand(wParam, lParam);
}

bool CLineEndsPage::OnWndMsg(Message& message) {
    if (message.id == WM_MEASUREITEM) {
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
        if (item.CtlID == IDC_ENDS_START_STYLE || item.CtlID == IDC_ENDS_END_STYLE ||
            item.CtlID == IDC_ENDS_CROSSOVER_STYLE) {
            item.itemHeight = kItemHeight;
            message.result = TRUE;
            return true;
        }
    }
    if (message.id == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
        if (item.CtlID == IDC_ENDS_START_STYLE || item.CtlID == IDC_ENDS_END_STYLE) {
            DrawArrowheadItem(item);
            message.result = TRUE;
            return true;
        }
        if (item.CtlID == IDC_ENDS_CROSSOVER_STYLE) {
            DrawCrossoverItem(item);
            message.result = TRUE;
            return true;
        }
    }
    return CFormatPage::OnWndMsg(message);
}

void CLineEndsPage::DrawArrowheadItem(const DRAWITEMSTRUCT& item) {
    const COLORREF text = FillItemBackground(item);
    // itemID is unsigned, and the cast turns its "no row" value into -1. Then only the background
    // and, if needed, the focus frame are drawn.
    const int index = static_cast<int>(item.itemID);
    const bool focus = (item.itemState & ODS_FOCUS) != 0;
    if (index < 0 || index >= kArrowheadChoices) {
        if (focus)
            ::DrawFocusRect(item.hDC, &item.rcItem);
        return;
    }
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    const ScopedSelect selectedFont{item.hDC, font ? font : ::GetStockObject(DEFAULT_GUI_FONT)};
    ::SetBkMode(item.hDC, TRANSPARENT);
    // The extent is measured once and kept, after the font is selected, since it depends on the
    // font. "1000:" is wider than the longest label, "55:", and a common width makes the lines of
    // all rows begin at the same x.
    if (m_labelSize.cx == 0) {
        SIZE extent{};
        ::GetTextExtentPoint32A(item.hDC, "1000:", 5, &extent);
        m_labelSize = {extent.cx, extent.cy};
    }
    const std::string label = std::to_string(index) + ":";
    const int height = item.rcItem.bottom - item.rcItem.top;
    ::TextOutA(item.hDC, item.rcItem.left + 4, item.rcItem.top + (height - m_labelSize.cy) / 2, label.c_str(),
               static_cast<int>(label.size()));

    // A short line with the arrowhead at the list's own end, drawn in the item's text colour.
    const Rect area{item.rcItem.left + m_labelSize.cx, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
    if (area.Width() <= 0)
        return;
    const int middle = (area.top + area.bottom) / 2;
    const bool start = item.CtlID == IDC_ENDS_START_STYLE;
    CDrawInfo info{item.hDC};
    // The symbol is drawn in logical units, 15 to a pixel: an area 100 pixels wide is 1500 units,
    // and the inset of 60 units is 4 pixels.
    info.SetLogicalRect({0, 0, area.Width() * 15, height * 15});
    info.SetOutputRect(area);
    // The arrowhead belongs to the last point. For the start list the points run from right to
    // left, 1440 to 60 in an area of 100 pixels, so the head sits at the left; for the end list it
    // sits at the right.
    const Point points[] = {{start ? area.Width() * 15 - 60 : 60, (middle - area.top) * 15},
                            {start ? 60 : area.Width() * 15 - 60, (middle - area.top) * 15}};
    const Ref<CSymbol> line = CreatePolygon(points, false);
    line->SetAttributes(CAttributeSet{{Attribute::LineColor, text},
                                      {Attribute::LineWidth, 0},
                                      {Attribute::DestArrowStyle, index},
                                      {Attribute::DestArrowColor, kWindowTextColor},
                                      {Attribute::DestArrowSize, 2},
                                      {Attribute::SourceArrowStyle, kNoArrow}});
    line->DrawInNativeCoordinateSpace(info);
    if (focus)
        ::DrawFocusRect(item.hDC, &item.rcItem);
}

void CLineEndsPage::DrawCrossoverItem(const DRAWITEMSTRUCT& item) const {
    DrawCrossoverCell(item);
}

void DrawCrossoverCell(const DRAWITEMSTRUCT& item) {
    const Rect full{item.rcItem.left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
    PaintCache cache{full, item.hDC};
    HDC dc = cache.GetDC();
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const COLORREF back = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    const COLORREF text = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    SolidRect(dc, full, back);
    const int style = static_cast<int>(item.itemID);
    if (style >= 0) {
        const GdiPen pen{text, 0};
        const GdiBrush brush{back};
        const ScopedSelect selectedPen{dc, pen.Get()};
        const ScopedSelect selectedBrush{dc, brush.Get()};
        const Rect inner = full.Inflated(-2, -2);
        // In a row from y 0 to 24, cy is 12 and the jump spans 6 to 18; with the margin of 2 the
        // crossing line's pieces run from 2 to 6 and from 18 to 22.
        const int cx = (full.left + full.right) / 2;
        const int cy = (full.top + full.bottom) / 2;
        constexpr int r = 6;
        const auto line = [&](int x1, int y1, int x2, int y2) {
            ::MoveToEx(dc, x1, y1, nullptr);
            ::LineTo(dc, x2, y2);
        };
        line(inner.left, cy, inner.right, cy);  // the line that is crossed
        switch (style) {
        // Arc runs counterclockwise by default, so from the bottom point to the top one it bulges
        // to the right.
        case 1:  // an arc over the crossed line
            line(cx, inner.top, cx, cy - r);
            ::Arc(dc, cx - r, cy - r, cx + r, cy + r, cx, cy + r, cx, cy - r);
            line(cx, cy + r, cx, inner.bottom);
            break;
        case 2:  // a gap
            line(cx, inner.top, cx, cy - r);
            line(cx, cy + r, cx, inner.bottom);
            break;
        case 3:  // a square jump
            line(cx, inner.top, cx, cy - r);
            line(cx, cy - r, cx + r, cy - r);
            line(cx + r, cy - r, cx + r, cy + r);
            line(cx + r, cy + r, cx, cy + r);
            line(cx, cy + r, cx, inner.bottom);
            break;
        case 4:  // a triangular jump
            line(cx, inner.top, cx, cy - r);
            line(cx, cy - r, cx + r, cy);
            line(cx + r, cy, cx, cy + r);
            line(cx, cy + r, cx, inner.bottom);
            break;
        default:  // plain: the lines simply cross
            line(cx, inner.top, cx, inner.bottom);
            break;
        }
    }
    if (item.itemState & ODS_FOCUS) {
        const RECT focus = ToWin32(full);
        ::DrawFocusRect(dc, &focus);
    }
}

}  // namespace ledgrove
