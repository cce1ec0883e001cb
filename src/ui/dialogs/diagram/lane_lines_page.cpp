// The lane lines page's line selector, kinds, width field and what it stores into the sheet's sets.
#include "ui/dialogs/diagram/lane_lines_page.h"

#include <commctrl.h>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_button.h"
#include "platform/controls/number_fields.h"
#include "platform/graphics/drawing/draw_info.h"
#include "ui/dialogs/format/line_page.h"

namespace ledgrove {
namespace {

/// The controls of the pictures beside the kinds of line and the line controls, and their bitmaps.
constexpr PagePicture kPictures[] = {
    {IDC_LANE_LINE_NONE_PICTURE, IDB_LANE_LINE_NONE},   {IDC_LANE_LINE_THIN_PICTURE, IDB_LANE_LINE_THIN},
    {IDC_LANE_LINE_THICK_PICTURE, IDB_LANE_LINE_THICK}, {IDC_LANE_LINE_COLOR_PICTURE, IDB_LINE_COLOR},
    {IDC_LANE_LINE_STYLE_PICTURE, IDB_LINE_STYLE},      {IDC_LANE_LINE_WIDTH_PICTURE, IDB_LINE_WIDTH}};

// The position in this table is the line's number: the same 0 to 2 index the sheet's attribute
// sets, m_loaded and the rows of the line list.
constexpr UINT kLineNames[] = {IDS_LANE_LINE_HEADER, IDS_LANE_LINE_HEADER_DIVIDER, IDS_LANE_LINE_LANE_DIVIDER};
// Indexed by the number of a Kind. CheckRadioButton clears the whole range from the first to the
// last of these, so their control numbers must stay in one run.
constexpr int kLineKindRadios[] = {IDC_LANE_LINE_NONE, IDC_LANE_LINE_THIN, IDC_LANE_LINE_THICK};

}  // namespace

CLaneLinesPage::CLaneLinesPage(CProcessPropSheet& sheet)
    : CPropertyPageGrovEx(kTemplateId), m_sheet(sheet), m_sample(sheet) {
    RegisterColorButtonClass();
    for (int line = 0; line < 3; ++line)
        m_loaded[static_cast<std::size_t>(line)] = ReadLine(sheet.GetAttributes(line));
    m_values = m_loaded[0];
}

CLaneLinesPage::~CLaneLinesPage() = default;

CLaneLinesPage::Values CLaneLinesPage::ReadLine(const CAttributeSet& set) {
    Values values;
    values.color = set.GetAttribute(Attribute::LineColor, COLORREF{0});
    const int style = set.GetAttribute(Attribute::LineStyle, 0);
    // A style without a row in the list becomes -1, and so does kNoLineStyle, which is -2.
    values.style = style >= 0 && style < CLinePage::kStyleCount ? style : -1;
    const auto width = set.Find(Attribute::LineWidth);
    values.width = width ? std::max(0, CDrawInfo::LPtoPointSize(*width)) : -1;
    // The kind is taken from the style as stored, because values.style has already turned the -2
    // of "no line" into -1. A style of -2 with 3 points is None, style 0 with 3 points is Thick,
    // and style 0 with 0 points or no width is Thin.
    values.kind = style == kNoLineStyle ? Kind::None : values.width >= 1 ? Kind::Thick : Kind::Thin;
    return values;
}

// Writes to the set of m_current and compares with m_loaded, so both have to belong to the line
// whose values are in m_values. SelectLine renews them together; storing does not renew m_loaded.
void CLaneLinesPage::StoreLine() {
    CAttributeSet& set = m_sheet.GetAttributes(m_current);
    const Values& loaded = m_loaded[static_cast<std::size_t>(m_current)];
    if (m_values.color != loaded.color)
        set.SetAttribute(Attribute::LineColor, static_cast<std::int32_t>(m_values.color));
    // "No line" is held in the style alone. The width in the set is left as it is, and so is the
    // one in m_values.
    if (m_values.kind == Kind::None) {
        if (loaded.kind != Kind::None)
            set.SetAttribute(Attribute::LineStyle, kNoLineStyle);
        return;
    }
    // The width decides between thin and thick: 0 typed for a thick line makes it thin, and 3
    // makes a thin one thick. An empty field, -1, matches neither branch and keeps the kind.
    if (m_values.width >= 1 && m_values.kind != Kind::Thick) {
        m_values.kind = Kind::Thick;
        ShowKind();
    } else if (m_values.width == 0 && m_values.kind != Kind::Thin) {
        m_values.kind = Kind::Thin;
        ShowKind();
    }
    // The kind is compared as well as the width: a line loaded as None with 3 points and now shown
    // as Thick with 3 points has its width written although the number is the same. An empty field
    // writes nothing.
    if (m_values.width >= 0 && (m_values.width != loaded.width || m_values.kind != loaded.kind))
        set.SetAttribute(Attribute::LineWidth, CDrawInfo::PointSizetoLP(m_values.width));
    // A line shown again after "no line" takes a style, even the one it had.
    if (m_values.style >= 0 && (m_values.style != loaded.style || loaded.kind == Kind::None))
        set.SetAttribute(Attribute::LineStyle, m_values.style);
}

void CLaneLinesPage::SelectLine(int line) {
    if (line < 0 || line > 2)
        return;
    // This stores the typed values through DoDataExchange and StoreLine, which write to the set of
    // m_current, so it has to come before m_current changes. Choosing the line already shown skips
    // it and reads that line again from its set.
    if (line != m_current && m_hWnd)
        UpdateData(true);
    m_current = line;
    m_values = ReadLine(m_sheet.GetAttributes(line));
    // The line as it is now becomes the state that StoreLine compares with.
    m_loaded[static_cast<std::size_t>(line)] = m_values;
    if (m_hWnd) {
        UpdateData(false);
        ShowKind();
    }
}

bool CLaneLinesPage::OnInitDialog() {
    // Both lists get their rows before the base class sets up the page, since a combo box can only
    // select a row that it already has.
    FillLineStyleList(::GetDlgItem(m_hWnd, IDC_LINE_STYLE));
    HWND lines = ::GetDlgItem(m_hWnd, IDC_LANE_LINE_CHOICE);
    for (const UINT name : kLineNames)
        ::SendMessageA(lines, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResString(name).c_str()));
    CPropertyPageGrovEx::OnInitDialog();
    m_preview = std::make_unique<CFormatPreviewCtrl>(&m_sample);
    m_preview->SubclassDlgItem(IDC_FORMAT_PREVIEW, *this);
    ::SetDlgItemTextA(m_hWnd, IDC_LINE_GROUP_LABEL, LoadResString(IDS_LINE_GROUP).c_str());
    m_pictures.Attach(*this, kPictures);
    ShowKind();
    if (HWND radio = ::GetDlgItem(m_hWnd, kLineKindRadios[static_cast<int>(m_values.kind)]))
        ::SetFocus(radio);
    // The focus was set by hand above; returning false from a dialog's initialisation keeps it
    // there instead of moving it to the first control.
    return false;
}

// The kind is not part of DoDataExchange, so whoever changes it has to call this to bring the
// radio buttons and controls in line. Without a window it does nothing, which lets StoreLine call
// it at any time.
void CLaneLinesPage::ShowKind() {
    if (!m_hWnd)
        return;
    ::CheckRadioButton(m_hWnd, IDC_LANE_LINE_NONE, IDC_LANE_LINE_THICK,
                       kLineKindRadios[static_cast<int>(m_values.kind)]);
    const bool visible = m_values.kind != Kind::None;
    for (const int id : {IDC_LINE_GROUP_LABEL, IDC_LANE_LINE_COLOR_PICTURE, IDC_LINE_COLOR_LABEL, IDC_LINE_COLOR,
                         IDC_LANE_LINE_STYLE_PICTURE, IDC_LANE_LINE_STYLE_LABEL, IDC_LINE_STYLE,
                         IDC_LANE_LINE_WIDTH_PICTURE, IDC_LANE_LINE_WIDTH_LABEL, IDC_LINE_WIDTH, IDC_LINE_WIDTH_SPIN}) {
        if (HWND control = ::GetDlgItem(m_hWnd, id))
            ::ShowWindow(control, visible ? SW_SHOW : SW_HIDE);
    }
    // A thin line still shows its width of 0, but the field and its arrows take input only for a
    // thick one.
    for (const int id : {IDC_LINE_WIDTH, IDC_LINE_WIDTH_SPIN}) {
        if (HWND control = ::GetDlgItem(m_hWnd, id))
            ::EnableWindow(control, m_values.kind == Kind::Thick);
    }
}

void CLaneLinesPage::DoDataExchange(CDataExchange& dx) {
    // Saving reads the list into m_current, and StoreLine below writes to that line. The list must
    // therefore still show the line whose values are in the other controls.
    DDX_CBIndex(dx, IDC_LANE_LINE_CHOICE, m_current);
    DDX_ComboBtn(dx, IDC_LINE_COLOR, m_values.color);
    // A style without a row keeps its value: the list reads -1 then.
    DDX_CBIndex(dx, IDC_LINE_STYLE, m_values.style);
    if (dx.IsSaving()) {
        // The field is read as text first, so that an empty one counts as "no width" (-1) and is
        // not refused as a number.
        DDX_Text(dx, IDC_LINE_WIDTH, m_widthText);
        if (IsBlankField(m_widthText)) {
            m_values.width = -1;
        } else {
            dx.PrepareEditControl(IDC_LINE_WIDTH);
            // The number is in m_values.width before its range is checked. A typed 9 is refused
            // but stays there, which is how StepWidth can tell it from other errors; StoreLine is
            // not reached then.
            DDX_Text(dx, IDC_LINE_WIDTH, m_values.width);
            DDV_MinMaxInt(dx, m_values.width, 0, kMaxWidth);
        }
        StoreLine();
        if (m_preview && m_preview->GetSafeHwnd())
            ::InvalidateRect(m_preview->GetSafeHwnd(), nullptr, TRUE);
    } else {
        m_widthText = m_values.width < 0 ? std::string{} : std::to_string(m_values.width);
        DDX_Text(dx, IDC_LINE_WIDTH, m_widthText);
    }
}

void CLaneLinesPage::Changed() {
    SetModified(true);
    UpdateData(true);
}

// Fills in what the new kind needs: thin gets width 0, thick at least 1, and a line that was
// hidden or has an unlisted style may get style 0. None changes neither, so going from 3 points to
// None and back to Thick gives 3 points again.
void CLaneLinesPage::SetKind(Kind kind) {
    const Kind before = m_values.kind;
    if (kind == Kind::Thin) {
        if (before == Kind::None || m_values.style < 0)
            m_values.style = 0;
        m_values.width = 0;
    } else if (kind == Kind::Thick) {
        if (before == Kind::None && m_values.style < 0)
            m_values.style = 0;
        if (m_values.width <= 0)
            m_values.width = 1;
    }
    m_values.kind = kind;
    // The new width has to be in the field before Changed reads it back. With the old 0 still
    // there, StoreLine would turn a newly chosen Thick into Thin again.
    UpdateData(false);
    ShowKind();
    Changed();
}

void CLaneLinesPage::StepWidth(const SpinStep& step) {
    const int before = m_values.width;
    // The step starts from what is typed. If that is refused, the width goes to the nearer limit,
    // so 9 becomes 5 and anything not above 5 becomes 0; an empty field also becomes 0. In these
    // cases the click does no more than that.
    if (!UpdateData(true)) {
        m_values.width = m_values.width > kMaxWidth ? kMaxWidth : 0;
    } else if (m_values.width < 0) {
        m_values.width = 0;
    } else if (step.Up() && m_values.width < kMaxWidth) {
        ++m_values.width;
    } else if (!step.Up() && m_values.width > 0) {
        --m_values.width;
    }
    if (m_values.width != before) {
        SetModified(true);
        UpdateData(false);
        // Reading the new number back stores it. A step from 1 down to 0 makes StoreLine switch
        // the line to Thin, which also disables the field and its arrows.
        UpdateData(true);
    }
}

bool CLaneLinesPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Filling the width field during an exchange raises EN_CHANGE. Handling it then would read the
    // controls back while only some of them are filled.
    if (IsExchangingData())
        return CPropertyPageGrovEx::OnCommand(wParam, lParam);
    for (int kind = 0; kind < 3; ++kind) {
        if (id == kLineKindRadios[kind] && code == BN_CLICKED) {
            SetKind(static_cast<Kind>(kind));
            return true;
        }
    }
    if (id == IDC_LANE_LINE_CHOICE && code == CBN_SELCHANGE) {
        const int chosen = static_cast<int>(::SendDlgItemMessageA(m_hWnd, id, CB_GETCURSEL, 0, 0));
        // The choice is the current line again while the typed values go into it.
        ::SendDlgItemMessageA(m_hWnd, id, CB_SETCURSEL, static_cast<WPARAM>(m_current), 0);
        SelectLine(chosen);
        return true;
    }
    if (id == IDC_LINE_COLOR && code == kColorButtonDropDown) {
        OfferSpecialColors(reinterpret_cast<HWND>(lParam), true);
        return true;
    }
    if ((id == IDC_LINE_COLOR && code == kColorButtonChanged) || (id == IDC_LINE_STYLE && code == CBN_SELCHANGE) ||
        (id == IDC_LINE_WIDTH && code == EN_CHANGE)) {
        Changed();
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

bool CLaneLinesPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!IsExchangingData()) {
        if (const auto step = ReadSpinStep(lParam, IDC_LINE_WIDTH_SPIN)) {
            StepWidth(*step);
            result = 0;
            return true;
        }
    }
    return CPropertyPageGrovEx::OnNotify(wParam, lParam, result);
}

bool CLaneLinesPage::OnWndMsg(Message& message) {
    return DrawLineStyleList(message) || CPropertyPageGrovEx::OnWndMsg(message);
}

bool CLaneLinesPage::OnApply() {
    m_sheet.Apply();
    return CPropertyPageGrovEx::OnApply();
}

}  // namespace ledgrove
