// The Line page's fields, its spin buttons and what it writes into the set.
#include "ui/dialogs/format/line_page.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_button.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

/// The signs beside the line's controls and the filled-line box.
constexpr PagePicture kPictures[] = {{IDC_LINE_COLOR_PICTURE, IDB_LINE_COLOR},
                                     {IDC_LINE_STYLE_PICTURE, IDB_LINE_STYLE},
                                     {IDC_LINE_WIDTH_PICTURE, IDB_LINE_WIDTH},
                                     {IDC_LINE_SECOND_WIDTH_PICTURE, IDB_LINE_WIDTH},
                                     {IDC_LINE_FILLED_PICTURE, IDB_FILLED_LINE}};

// UnitsToPoints divides by this and WriteAttributes multiplies by it. Because it is a whole
// number, a width written as whole points comes back as the same number of points.
constexpr int kUnitsPerPoint = kUnitsPerInch / CDrawInfo::kPointsPerInch;

// Negative input passes through undivided, so -1 keeps its meaning of an empty field. Other widths
// round to the nearest point, and anything under half a point shows as 0, the hairline; the stored
// width stays exact unless the number shown changes.
int UnitsToPoints(std::int32_t units) {
    return units < 0 ? units : static_cast<int>(std::lround(static_cast<double>(units) / kUnitsPerPoint));
}

// Only the first letters are compared, in either case, so "h" is as good as the whole word. If the
// word is missing from the resources, nothing matches.
bool StartsLike(const std::string& text, const std::string& word) {
    return !text.empty() && !word.empty() &&
           std::toupper(static_cast<unsigned char>(text[0])) == std::toupper(static_cast<unsigned char>(word[0]));
}

/// An empty field is -1; the hairline's word, or any text that starts with its letter, is 0.
void ExchangeWidth(CDataExchange& dx, int id, std::string& text, int& width, bool allowWord) {
    // `text` already holds the field's content, since DoDataExchange runs DDX_Text on it first.
    // The word has to be recognised before the numeric DDX_Text below, which reads the field again
    // as a number.
    if (dx.IsSaving()) {
        if (IsBlankField(text)) {
            width = -1;
            return;
        }
        if (allowWord && StartsLike(text, LoadResString(IDS_HAIRLINE))) {
            width = 0;
            return;
        }
        dx.PrepareEditControl(id);
        DDX_Text(dx, id, width);
        DDV_MinMaxInt(dx, width, 0, CLinePage::kMaxWidth);
        return;
    }
    if (width < 0)
        text.clear();
    else if (width == 0 && allowWord)
        text = LoadResString(IDS_HAIRLINE);
    else
        text = std::to_string(width);
    ::SetDlgItemTextA(dx.GetDialog().GetSafeHwnd(), id, text.c_str());
}

std::string FormatRadius(double radius) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", radius);
    return text;
}

}  // namespace

CLinePage::CLinePage(CAttributeSet* attributes, CFormatSample* sample, CAttributeApplier* applier, bool linesOnly)
    : CFormatPage(kTemplateId, attributes, sample, applier), m_linesOnly(linesOnly) {
    const CAttributeSet& set = *attributes;
    m_values.color = set.GetAttribute(Attribute::LineColor, COLORREF{0});
    const int style = set.GetAttribute(Attribute::LineStyle, -1);
    m_values.style = style >= 0 && style < kStyleCount ? style : -1;
    const auto radius = set.Find(Attribute::CornerRadius);
    m_values.radius = radius ? RadiusToInches(*radius) : -1.0;
    m_values.width = UnitsToPoints(set.GetAttribute(Attribute::LineWidth));
    const auto second = set.Find(Attribute::FilledLineWidth);
    // A stored negative width becomes 0 here, so that -1 is left to mean that the set has no
    // second width.
    m_values.secondWidth = second ? std::max(0, UnitsToPoints(*second)) : -1;
    m_values.filled = set.GetAttribute(Attribute::FilledLine, 0) ? 1 : 0;
    m_shown = m_values;
}

double CLinePage::RadiusToInches(std::int32_t units) {
    double radius = static_cast<double>(units) / kUnitsPerInch;
    const double twentieths = 20 * radius;
    const double whole = std::trunc(twentieths);
    if (twentieths - whole < 0.1)
        radius = whole / 20;
    else if (twentieths - whole > 0.9)
        radius = (whole + 1) / 20;
    const double thousandths = 1000 * radius;
    const double kept = std::trunc(thousandths);
    return thousandths - kept < 0.5 ? kept / 1000 : (kept + 1) / 1000;
}

void CLinePage::WriteAttributes() {
    // m_shown holds what the page displayed at the start, already rounded. Comparing with it,
    // instead of converting everything back, keeps a rounded width or radius from replacing the
    // exact stored one.
    const auto write = [&](Attribute id, bool changed, std::int32_t value) {
        if (changed)
            GetAttributes().SetAttribute(id, value);
        else
            GetAttributes().TakeAttribute(GetOriginal(), id);
    };
    write(Attribute::LineColor, m_values.color != m_shown.color, static_cast<std::int32_t>(m_values.color));
    write(Attribute::FilledLineWidth, m_values.secondWidth >= 0 && m_values.secondWidth != m_shown.secondWidth,
          m_values.secondWidth * kUnitsPerPoint);
    write(Attribute::LineWidth, m_values.width >= 0 && m_values.width != m_shown.width,
          m_values.width * kUnitsPerPoint);
    write(Attribute::FilledLine, m_values.filled != m_shown.filled, m_values.filled);

    // A style that the person chose is written even when the objects' widths differ (an empty width field).
    const bool styleChanged = m_values.style >= 0 && m_values.style != m_shown.style;
    write(Attribute::LineStyle, styleChanged, m_values.style);
    // The groups follow the width just read: a hairline without filling hides the second width's
    // controls. With an empty width, or 0 on a filled line, neither group is touched.
    if (m_values.width == 0 && !m_values.filled) {
        ShowLineGroup(true);
        ShowFilledGroup(false);
    } else if (m_values.width >= 1) {
        ShowLineGroup(true);
    }
    // The radius is compared in inches, as shown, and an emptied field (-1.0) takes the original.
    // The cast drops any fraction of a unit.
    write(Attribute::CornerRadius, m_values.radius >= 0 && m_values.radius != m_shown.radius,
          static_cast<std::int32_t>(kUnitsPerInch * m_values.radius));
    write(Attribute::FilledLineStyle, styleChanged, m_values.style);
}

void CLinePage::UpdateGroupLabel() {
    // WriteAttributes reaches this and both Show methods, so the window checks let it run before
    // the page has a window.
    if (!m_hWnd)
        return;
    ::SetDlgItemTextA(m_hWnd, IDC_LINE_GROUP_LABEL,
                      LoadResString(m_values.filled ? IDS_FILLED_LINE_GROUP : IDS_LINE_GROUP).c_str());
}

void CLinePage::ShowFilledGroup(bool show) {
    if (!m_hWnd)
        return;
    UpdateGroupLabel();
    // `show` does not govern the check box and its picture: they are hidden whenever the page is
    // not for lines only, and this method does not bring them back.
    if (!m_linesOnly)
        ShowControls({IDC_LINE_FILLED, IDC_LINE_FILLED_PICTURE}, false);
    ShowControls({IDC_LINE_FILLED_LABEL, IDC_LINE_SECOND_WIDTH_PICTURE, IDC_LINE_SECOND_WIDTH,
                  IDC_LINE_SECOND_WIDTH_LABEL, IDC_LINE_SECOND_WIDTH_SPIN},
                 show);
}

void CLinePage::ShowLineGroup(bool show) {
    if (!m_hWnd)
        return;
    UpdateGroupLabel();
    ShowControls({IDC_LINE_GROUP_LABEL, IDC_LINE_COLOR_PICTURE, IDC_LINE_COLOR, IDC_LINE_COLOR_LABEL,
                  IDC_LINE_STYLE_PICTURE, IDC_LINE_STYLE_LABEL, IDC_LINE_STYLE},
                 show);
}

bool CLinePage::OnInitDialog() {
    // The rows go in first, so that the list has them for any exchange that the base class starts.
    FillLineStyleList(::GetDlgItem(m_hWnd, IDC_LINE_STYLE));
    CFormatPage::OnInitDialog();
    m_pictures.Attach(*this, kPictures);
    CreatePreview();
    ShowFilledGroup(m_linesOnly);
    // This runs after ShowFilledGroup, because it can overrule it: on a page for lines only, a
    // hairline without filling hides the second width's controls again.
    WriteAttributes();
    ShowInPreview();
    return false;
}

void CLinePage::DoDataExchange(CDataExchange& dx) {
    // The texts are exchanged before the numbers. When saving, ExchangeWidth and the radius test
    // below need them fresh; when showing, this puts the old texts in the fields, and the later
    // steps overwrite them with texts made from m_values.
    DDX_Text(dx, IDC_LINE_SECOND_WIDTH, m_secondWidthText);
    DDX_Text(dx, IDC_LINE_WIDTH, m_widthText);
    DDX_Text(dx, IDC_LINE_RADIUS, m_radiusText);
    DDX_ColorButton(dx, IDC_LINE_COLOR, m_values.color);
    DDX_CBIndex(dx, IDC_LINE_STYLE, m_values.style);
    DDX_Check(dx, IDC_LINE_FILLED, m_values.filled);
    ExchangeWidth(dx, IDC_LINE_SECOND_WIDTH, m_secondWidthText, m_values.secondWidth, false);
    ExchangeWidth(dx, IDC_LINE_WIDTH, m_widthText, m_values.width, true);
    if (dx.IsSaving()) {
        if (IsBlankField(m_radiusText)) {
            m_values.radius = -1.0;
        } else {
            dx.PrepareEditControl(IDC_LINE_RADIUS);
            DDX_Text(dx, IDC_LINE_RADIUS, m_values.radius);
            DDV_MinMaxDouble(dx, m_values.radius, 0.0, kMaxRadius);
        }
        WriteAttributes();
        ShowInPreview();
    } else {
        m_radiusText = m_values.radius >= 0 ? FormatRadius(m_values.radius) : std::string{};
        ::SetDlgItemTextA(m_hWnd, IDC_LINE_RADIUS, m_radiusText.c_str());
    }
}

// A filled line cannot be stepped below 1, any other stops at 0, the hairline. `width` must refer
// to a member of m_values, as UpdateData(true) refreshes it from the field before the step. An
// empty field goes to the minimum in either direction. If the read fails, a number above kMaxWidth
// becomes kMaxWidth and anything else the minimum.
void CLinePage::StepWidth(int& width, const SpinStep& step) {
    const int minimum = m_values.filled ? 1 : 0;
    const int before = width;
    if (UpdateData(true)) {
        if (width < 0)
            width = minimum;
        else if (step.Up() && width < kMaxWidth)
            ++width;
        else if (!step.Up() && width > minimum)
            --width;
    } else {
        width = width > kMaxWidth ? kMaxWidth : minimum;
    }
    if (width != before) {
        SetModified(true);
        UpdateData(false);
        UpdateData(true);
    }
}

void CLinePage::StepRadius(const SpinStep& step) {
    const double before = m_values.radius;
    if (UpdateData(true)) {
        // An empty field is -1.0, so it is raised to 0 before the step: the first step up gives
        // exactly one kRadiusStep, and a step down gives 0.
        if (step.Up())
            m_values.radius = std::max(0.0, m_values.radius) + kRadiusStep;
        else
            m_values.radius = m_values.radius > kRadiusStep ? m_values.radius - kRadiusStep : 0.0;
        // Rounding to thousandths keeps binary fractions from piling up over many steps and
        // showing as stray digits.
        m_values.radius = std::round(m_values.radius * 1000) / 1000;
    } else {
        m_values.radius = 0.0;
    }
    if (m_values.radius != before) {
        SetModified(true);
        UpdateData(false);
        UpdateData(true);
    }
}

bool CLinePage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (IsExchangingData())
        return CFormatPage::OnNotify(wParam, lParam, result);
    if (const auto step = ReadSpinStep(lParam, IDC_LINE_WIDTH_SPIN)) {
        StepWidth(m_values.width, *step);
        OnFormatControlChanged();
        result = 0;
        return true;
    }
    if (const auto step = ReadSpinStep(lParam, IDC_LINE_SECOND_WIDTH_SPIN)) {
        StepWidth(m_values.secondWidth, *step);
        result = 0;
        return true;
    }
    if (const auto step = ReadSpinStep(lParam, IDC_LINE_RADIUS_SPIN)) {
        StepRadius(*step);
        OnFormatControlChanged();
        result = 0;
        return true;
    }
    return CFormatPage::OnNotify(wParam, lParam, result);
}

bool CLinePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_LINE_FILLED && code == BN_CLICKED) {
        OnFormatControlChanged();
        // Reads the box into m_values.filled, which the next line uses for the second width's
        // controls and, through UpdateGroupLabel, for the group's caption.
        UpdateData(true);
        ShowFilledGroup(m_values.filled != 0);
        SetModified(true);
        return true;
    }
    if (id == IDC_LINE_COLOR && code == kColorButtonDropDown) {
        OfferSpecialColors(reinterpret_cast<HWND>(lParam), true);
        OnFormatControlChanged();
        return true;
    }
    if ((id == IDC_LINE_COLOR && code == kColorButtonChanged) || (id == IDC_LINE_STYLE && code == CBN_SELCHANGE) ||
        ((id == IDC_LINE_WIDTH || id == IDC_LINE_SECOND_WIDTH || id == IDC_LINE_RADIUS) && code == EN_CHANGE)) {
        OnFormatControlChanged();
        return true;
    }
    return CFormatPage::OnCommand(wParam, lParam);
}

bool CLinePage::OnWndMsg(Message& message) {
    return DrawLineStyleList(message) || CFormatPage::OnWndMsg(message);
}

// False means that the message is not for this list, and the caller passes it on, as OnWndMsg
// does. The control's id alone decides, so the list must be called IDC_LINE_STYLE.
bool DrawLineStyleList(Message& message) {
    if (message.id != WM_DRAWITEM)
        return false;
    const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
    if (item.CtlID != IDC_LINE_STYLE)
        return false;
    DrawLineStyleItem(item);
    message.result = TRUE;
    return true;
}

void FillLineStyleList(HWND list) {
    if (!list)
        return;
    // The number stands where a string would go, so the list must be owner-drawn and without
    // CBS_HASSTRINGS. Row n is style n.
    for (int style = 0; style < CLinePage::kStyleCount; ++style)
        ::SendMessageA(list, CB_ADDSTRING, 0, style);
    ::SendMessageA(list, CB_SETITEMHEIGHT, 0, 14);
}

void DrawLineStyleItem(const DRAWITEMSTRUCT& item) {
    const COLORREF text = FillItemBackground(item);
    if (static_cast<int>(item.itemID) >= 0) {
        // The order is that of the style numbers. If kStyleCount grew without a new entry here,
        // the added style would be 0, which is PS_SOLID.
        constexpr int kGdiStyles[CLinePage::kStyleCount] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
        const int middle = (item.rcItem.top + item.rcItem.bottom) / 2;
        // The width has to stay at 1, since GDI draws dashed pens of this kind solid when they are
        // wider. The remainder keeps the index inside the table.
        const GdiPen pen{text, 1, kGdiStyles[item.itemID % CLinePage::kStyleCount]};
        const ScopedSelect selected{item.hDC, pen.Get()};
        ::SetBkMode(item.hDC, TRANSPARENT);
        ::MoveToEx(item.hDC, item.rcItem.left + 4, middle, nullptr);
        ::LineTo(item.hDC, item.rcItem.right - 4, middle);
    }
    if (item.itemState & ODS_FOCUS)
        ::DrawFocusRect(item.hDC, &item.rcItem);
}

}  // namespace ledgrove
