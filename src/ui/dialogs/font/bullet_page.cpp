// The bullets and paragraph page of the Format Font sheet, its bullet picker and its indent field.
#include "ui/dialogs/font/bullet_page.h"

#include <algorithm>
#include <cmath>

#include "core/editing/format/text_format_target.h"
#include "core/text/layout/bullet_figures.h"
#include "core/text/model/rich_text.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/painting.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/dialogs_ids.h"
#include "ui/dialogs/font/font_pages.h"
#include "ui/dialogs/format/format_page.h"

namespace ledgrove {
namespace {

// Edits the alignment, line spacing, bullet and indent of the sheet's font style and tries them
// out on the sample text. The constructor reads the style into m_values and keeps two references:
// m_shown, the values first shown, and m_original, the style as it came. DoDataExchange moves
// values between the controls and m_values, and each save ends in WriteStyle, which writes what
// differs from m_shown and restores the rest from m_original. Handlers that compute a value show
// it with UpdateData(false) and read it back with UpdateData(true), so that it passes the same
// checks as typed input.
constexpr int kGlyphPoints = 10;
constexpr const char* kSymbolFace = "Wingdings";
constexpr int kPointsPerInch = 72;
/// What a spacing converted to a unit falls back on when it comes out too small to read.
constexpr double kLeastLines = 0.1;
constexpr double kFallbackLines = 1.0;
constexpr double kLeastPoints = 1.0;
constexpr double kFallbackPoints = 10.0;

int RowOf(StyleAlign align) {
    return CParagraphStylePage::AlignToRow(align);
}

void FillRows(HWND box, std::initializer_list<UINT> texts) {
    ::SendMessageA(box, CB_RESETCONTENT, 0, 0);
    for (const UINT text : texts)
        ::SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResString(text).c_str()));
}

/// The level of the paragraph at the caret of the target's text, when it has a bullet; else 0.
int CaretIndent(const CTextFormatTarget& target) {
    const CRichText* text = target.GetText();
    if (!text)
        return 0;
    const CRTParagraph& paragraph = text->GetParagraphAt(text->GetInsertionPosition());
    return paragraph.HasBullet() ? paragraph.level : 0;
}

/// The paragraphs of the sample that the alignment and bullet choices change: those of its selection, else all.
TextRange SampleParagraphs(const CRichText& sample) {
    return sample.GetParagraphsOf(sample.GetCopiedRange());
}

/// Aligns the sample's paragraphs by the row of the alignment box; a bulleted paragraph stays at the left.
void AlignSample(CRichText& sample, int row) {
    static constexpr HorizontalAlignment kRows[] = {HorizontalAlignment::Left, HorizontalAlignment::Center,
                                                    HorizontalAlignment::Right};
    // Row -1, no choice, leaves the alignment of the sample as it is.
    if (row < 0 || row >= static_cast<int>(std::size(kRows)))
        return;
    const TextRange paragraphs = SampleParagraphs(sample);
    for (int index = paragraphs.first; index < paragraphs.end; ++index) {
        // Works on a copy, which SetParagraph then puts back at the same index.
        CRTParagraph paragraph = sample.GetParagraphs()[index];
        paragraph.alignment = paragraph.HasBullet() ? HorizontalAlignment::Left : kRows[row];
        sample.SetParagraph(index, paragraph, TextUndo::Skip);
    }
    // One reformat after the loop covers all the changed paragraphs.
    sample.Reformat();
}

/// Gives the sample's paragraphs the bullet of the picker's row, or takes their bullets off for row 0.
void BulletSample(CRichText& sample, int row) {
    const TextRange paragraphs = SampleParagraphs(sample);
    // The old bullets go first. Otherwise a paragraph with another bullet would fail the HasBullet
    // test below and keep it.
    for (int index = paragraphs.first; index < paragraphs.end; ++index)
        sample.RemoveBullet(index);
    if (row > 0) {
        const auto bullet = static_cast<CharCode>(BulletIndexToChar(row));
        for (int index = paragraphs.first; index < paragraphs.end; ++index) {
            if (!sample.GetParagraphs()[index].HasBullet())
                sample.SetBullets(index, BulletKind::Bullet, bullet, 1);
        }
    }
    sample.Reformat();
}

}  // namespace

// The bullet picker.

void CBulletCombo::DrawItem(const DRAWITEMSTRUCT& item) {
    // An item ID of -1, which Windows sends for an empty selection, turns negative here and draws
    // nothing.
    const int row = static_cast<int>(item.itemID);
    if (row < 0 || row >= kRows)
        return;
    HDC dc = item.hDC;
    const COLORREF text = FillItemBackground(item);
    ::SetTextColor(dc, text);
    ::SetBkMode(dc, TRANSPARENT);
    RECT place = item.rcItem;
    place.left += 2;
    // The glyph's width moves the name to the right. Row 0 stands for no bullet and has only its
    // name.
    if (row > 0)
        place.left += DrawGlyph(dc, place, BulletIndexToChar(row), text);
    const GdiFont font = GetDefaultGUIFont();
    const ScopedSelect selected{dc, font};
    const std::string name = LoadResString(row == 0 ? IDS_BULLET_NONE : IDS_BULLET_ROW);
    ::DrawTextA(dc, name.c_str(), -1, &place, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (item.itemState & ODS_FOCUS) {
        const RECT focus = item.rcItem;
        ::DrawFocusRect(dc, &focus);
    }
}

int CBulletCombo::DrawGlyph(HDC dc, const RECT& row, int bulletChar, COLORREF color) {
    // The font is made at the first draw, when a DC is at hand to give the resolution, and kept
    // for later rows. At 96 dots per inch, 10 points give a height of -13; the minus sign asks for
    // the character height without the internal leading.
    if (!m_glyphFont) {
        const int height = -::MulDiv(kGlyphPoints, ::GetDeviceCaps(dc, LOGPIXELSY), kPointsPerInch);
        m_glyphFont = GdiFont{::CreateFontA(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, OUT_DEFAULT_PRECIS,
                                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, kSymbolFace)};
        const ScopedSelect selected{dc, m_glyphFont};
        // CreateFontA succeeds even when the face is not installed, and GDI then picks another.
        // Only the name of the face actually selected tells whether the bullet characters will
        // show as symbols.
        char face[LF_FACESIZE]{};
        ::GetTextFaceA(dc, LF_FACESIZE, face);
        m_hasSymbolFont = _stricmp(face, kSymbolFace) == 0;
    }
    const ScopedSelect selected{dc, m_glyphFont};
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    // The trailing space is measured with the glyph and makes the gap before the name.
    const std::string glyph{static_cast<char>(bulletChar), ' '};
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, glyph.data(), static_cast<int>(glyph.size()), &extent);
    // Centres the text in the row: with a row of 18 and a text height of 16 it starts 1 pixel
    // down. Text taller than the row starts at its top.
    const int top = row.top + std::max(0, static_cast<int>(row.bottom - row.top - metrics.tmHeight) / 2);
    if (m_hasSymbolFont) {
        ::TextOutA(dc, row.left, top, glyph.data(), static_cast<int>(glyph.size()));
        return extent.cx;
    }
    // Without the symbol font, the outline that texts draw for the bullet.
    const int size = metrics.tmHeight;
    // The figure's points are fractions of the text height, measured from the baseline. With a
    // height of 16, the point (0.5, -0.25) lies 8 pixels to the right and 4 above it.
    const POINT baseline{row.left, top + metrics.tmAscent};
    std::vector<POINT> corners;
    for (const PointF point : GetBulletFigure(static_cast<CharCode>(bulletChar)))
        corners.push_back({baseline.x + static_cast<int>(std::lround(point.x * size)),
                           baseline.y + static_cast<int>(std::lround(point.y * size))});
    const GdiBrush brush{color};
    const GdiPen pen{color, 1};
    const ScopedSelect withBrush{dc, brush};
    const ScopedSelect withPen{dc, pen};
    if (!corners.empty())
        ::Polygon(dc, corners.data(), static_cast<int>(corners.size()));
    // One and a half text heights, so that a gap follows the figure too: 24 pixels for a height of
    // 16.
    return size + size / 2;
}

// Swallows typed characters, so typing does not change the number, while text set by the page and
// all other messages still reach the edit.
bool CSpinOnlyEdit::OnWndMsg(Message& message) {
    if (message.id == WM_CHAR)
        return true;
    return CWnd::OnWndMsg(message);
}

// The page.

double CBulletParagraphPage::ToLines(double points, int lineHeight) {
    if (lineHeight <= 0)
        return kFallbackLines;
    // The cast drops fractions of a point, so 14.9 points convert like 14.
    const int units = ::MulDiv(static_cast<int>(points), kUnitsPerInch, kPointsPerInch);
    const double lines = static_cast<double>(units) / lineHeight;
    // A result of 0.05 lines becomes one full line, not a spacing too small to read.
    return lines < kLeastLines ? kFallbackLines : lines;
}

// Gives whole points. A line height of 0, which the page passes when it has no sample, comes out
// as 0 and so becomes 10 points.
double CBulletParagraphPage::ToPoints(double lines, int lineHeight) {
    // The product is rounded: 200 units times 1.15 lines falls just short of 230 in binary.
    const double points = ::MulDiv(static_cast<int>(std::lround(lineHeight * lines)), kPointsPerInch, kUnitsPerInch);
    return points < kLeastPoints ? kFallbackPoints : points;
}

CBulletParagraphPage::CBulletParagraphPage(CFormatFontDlg& sheet)
    : CPropertyPageGrovEx(kTemplateId), m_sheet{sheet}, m_original{sheet.GetStyle()} {
    const CFontStyle& style = sheet.GetStyle();
    m_values.alignment = RowOf(style.paragraphAlign);
    // The paragraph alignment comes first; the horizontal alignment is used only when that gives
    // no row.
    if (m_values.alignment < 0)
        m_values.alignment = RowOf(style.horizontalAlign);
    // 0 is lines and 1 is points, as in the rows of the unit box; -1 means that the style does not
    // settle the unit.
    m_values.unit = style.spacingMode == OnOff::Off ? 0 : style.spacingMode == OnOff::On ? 1 : -1;
    // The style holds lines in hundredths, so 115 is 1.15 lines, but points as they are. Without a
    // unit the number has no meaning and is not read.
    if (style.spacing >= 0 && m_values.unit >= 0)
        m_values.spacing = m_values.unit == 0 ? style.spacing * 0.01 : style.spacing;
    m_values.bullet = BulletCharToIndex(style.bulletChar);
    // A negative bullet size means that the style gives none, and the level at the caret is shown
    // instead.
    m_values.indent = style.bulletSize >= 0 ? style.bulletSize : CaretIndent(sheet.GetTarget());
    // From here on, a difference from m_shown is what WriteStyle counts as a change by the user.
    m_shown = m_values;
}

// Works from m_shown and m_original each time, not from the last written style. A value changed
// and then set back therefore restores the original setting, and one left alone keeps its
// original, even if it was unset.
void CBulletParagraphPage::WriteStyle() {
    CFontStyle& style = m_sheet.GetStyle();
    const Values& v = m_values;
    style.paragraphAlign =
        v.alignment != m_shown.alignment ? CParagraphStylePage::RowToAlign(v.alignment) : m_original.paragraphAlign;
    // A unit of -1 never counts as a change.
    const bool unitChanged = v.unit != m_shown.unit && v.unit >= 0;
    style.spacingMode = unitChanged ? ToOnOff(v.unit == 1) : m_original.spacingMode;
    if ((unitChanged || v.spacing != m_shown.spacing) && v.spacing >= 0 && v.unit >= 0) {
        // Rounded: 1.15 lines times 100 falls just short of 115 in binary.
        style.spacing = static_cast<int>(std::lround(v.unit == 0 ? v.spacing * 100.0 : v.spacing));
        // The number and its unit are written together, since 12 would mean 12 points in one and
        // 0.12 lines in the other.
        style.spacingMode = ToOnOff(v.unit == 1);
    } else {
        // Also taken when the spacing field is blank, as its value is then -1.
        style.spacing = m_original.spacing;
    }
    if (v.bullet != m_shown.bullet)
        style.bulletChar = v.bullet == 0 ? kNoBullet : v.bullet > 0 ? BulletIndexToChar(v.bullet) : kUnsetValue;
    else
        style.bulletChar = m_original.bulletChar;
    style.bulletSize = v.indent != m_shown.indent && v.indent >= 0 ? v.indent : m_original.bulletSize;
}

bool CBulletParagraphPage::OnInitDialog() {
    CPropertyPageGrovEx::OnInitDialog();
    m_picker.SubclassDlgItem(IDC_BULLET_PICKER, *this);
    // The list needs one entry for each row, but the text is only a filler; CBulletCombo::DrawItem
    // paints the rows.
    for (int row = 0; row < CBulletCombo::kRows; ++row)
        m_picker.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(" "));
    FillRows(::GetDlgItem(m_hWnd, IDC_SPACING_UNIT), {IDS_LINE_TAB, IDS_SPACING_POINTS});
    FillRows(::GetDlgItem(m_hWnd, IDC_PARAGRAPH_ALIGN), {IDS_ALIGN_LEFT, IDS_ALIGN_CENTER, IDS_ALIGN_RIGHT});
    m_indentField.SubclassDlgItem(IDC_BULLET_INDENT, *this);
    // Until now DoDataExchange only binds the preview control. The flag must fall after the lists
    // are filled, or selecting a row in an empty list would fail, and before UpdateData(false),
    // which shows the values.
    m_initialising = false;
    UpdateData(false);
    return true;
}

void CBulletParagraphPage::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, IDC_FONT_PREVIEW, m_sample);
    if (m_initialising)
        return;
    // Kept because this very exchange may change the unit while the spacing field still holds a
    // number in the old one.
    const int unitBefore = m_values.unit;
    DDX_CBIndex(dx, IDC_SPACING_UNIT, m_values.unit);
    DDX_CBIndex(dx, IDC_PARAGRAPH_ALIGN, m_values.alignment);
    DDX_CBIndex(dx, IDC_BULLET_PICKER, m_values.bullet);
    if (!dx.IsSaving()) {
        if (m_values.spacing < 0) {
            ::SetDlgItemTextA(m_hWnd, IDC_SPACING_VALUE, "");
        } else {
            // Shows two decimals, so 1.1667 lines appear as 1.17, and the next save reads back the
            // rounded number.
            double shown = std::round(m_values.spacing * 100.0) / 100.0;
            DDX_Text(dx, IDC_SPACING_VALUE, shown, 15);
        }
        m_indentText = m_values.indent < 0 ? std::string{} : std::to_string(m_values.indent);
        DDX_Text(dx, IDC_BULLET_INDENT, m_indentText);
        return;
    }
    DDX_Text(dx, IDC_SPACING_VALUE, m_spacingText);
    if (IsBlankField(m_spacingText)) {
        // A blank field is kept as -1, which WriteStyle does not write to the style.
        m_values.spacing = -1.0;
    } else {
        DDX_Text(dx, IDC_SPACING_VALUE, m_values.spacing, 15);
        // The range is checked only when the unit stayed the same. After a switch from points to
        // lines, 12 is still points and must not be measured against kMaxLines;
        // OnSpacingUnitChange converts it and exchanges again.
        if (m_values.unit == unitBefore && m_values.unit >= 0)
            DDV_MinMaxDouble(dx, m_values.spacing, 0.0, m_values.unit == 0 ? kMaxLines : kMaxPoints);
    }
    DDX_Text(dx, IDC_BULLET_INDENT, m_indentText);
    // A bullet needs an indent of at least 1, so a blank field with a bullet chosen reads as 0 and
    // becomes 1. A blank field without a bullet leaves the indent as it was.
    if (!IsBlankField(m_indentText) || m_values.bullet > 0) {
        const int typed = IsBlankField(m_indentText) ? 0 : std::atoi(m_indentText.c_str());
        m_values.indent = std::clamp(typed, m_values.bullet > 0 ? 1 : 0, kMaxIndent);
        m_indentText = std::to_string(m_values.indent);
        ::SetDlgItemTextA(m_hWnd, IDC_BULLET_INDENT, m_indentText.c_str());
    }
    // The style is written before the refresh, so that the sample and the sheet are updated after
    // it is current.
    WriteStyle();
    RefreshSample();
}

void CBulletParagraphPage::Changed() {
    MarkFontSheetChanged(*this, m_sheet);
}

void CBulletParagraphPage::RefreshSample() {
    m_sample.Refresh();
    m_sheet.SetChanged();
}

void CBulletParagraphPage::OnSpacingUnitChange() {
    Changed();
    const Values before = m_values;
    // A failed exchange ends the handler before any conversion. When the unit did not change, the
    // exchange has already done all the work.
    if (!UpdateData(true) || m_values.unit == before.unit)
        return;
    const CRichText* sample = GetFontSample();
    const int lineHeight = sample ? sample->GetMaxLineHeight() : 0;
    // Converts only when the old unit was known and the field held a number; otherwise the number
    // stays as it is.
    if (before.unit >= 0 && m_values.spacing >= 0) {
        m_values.spacing =
            m_values.unit == 0 ? ToLines(m_values.spacing, lineHeight) : ToPoints(m_values.spacing, lineHeight);
    }
    // Shows the converted number and reads it back. The unit is now the same before and after the
    // exchange, so the range check skipped the first time takes place.
    UpdateData(false);
    UpdateData(true);
}

void CBulletParagraphPage::OnBulletChange() {
    const int before = m_values.bullet;
    if (!UpdateData(true) || m_values.bullet == before)
        return;
    Changed();
    // The bullets must change before the alignment, because AlignSample holds bulleted paragraphs
    // at the left.
    if (CRichText* sample = GetFontSample()) {
        BulletSample(*sample, m_values.bullet);
        // A paragraph that lost its bullet takes the alignment chosen here again, as the text will on OK.
        if (m_values.alignment != m_shown.alignment)
            AlignSample(*sample, m_values.alignment);
    }
    // Without a bullet the indent falls to 0; the exchange below shows it and writes it to the
    // style.
    if (m_values.bullet == 0)
        m_values.indent = 0;
    UpdateData(false);
    UpdateData(true);
}

void CBulletParagraphPage::OnAlignmentChange() {
    const int before = m_values.alignment;
    if (!UpdateData(true) || m_values.alignment == before)
        return;
    Changed();
    if (CRichText* sample = GetFontSample())
        AlignSample(*sample, m_values.alignment);
    // The exchange above refreshed the sample before its paragraphs were aligned, so it is
    // refreshed again.
    RefreshSample();
}

bool CBulletParagraphPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Filling the controls raises the same notifications as the user does. Handling them here
    // would mark the sheet as changed and start an exchange within an exchange.
    if (m_initialising || IsExchangingData())
        return CPropertyPageGrovEx::OnCommand(wParam, lParam);
    if (code == CBN_SELCHANGE && id == IDC_SPACING_UNIT) {
        OnSpacingUnitChange();
        return true;
    }
    if (code == CBN_SELCHANGE && id == IDC_BULLET_PICKER) {
        OnBulletChange();
        return true;
    }
    if (code == CBN_SELCHANGE && id == IDC_PARAGRAPH_ALIGN) {
        OnAlignmentChange();
        return true;
    }
    if (code == EN_CHANGE && id == IDC_SPACING_VALUE) {
        // The value is checked when the page is left or applied, not at every digit.
        Changed();
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

bool CBulletParagraphPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (IsExchangingData())
        return CPropertyPageGrovEx::OnNotify(wParam, lParam, result);
    if (const auto step = ReadSpinStep(lParam, IDC_SPACING_SPIN)) {
        Changed();
        if (UpdateData(true)) {
            // Both choices test for points, so an undecided unit gets the step and limit of lines,
            // in keeping with the lines set just below.
            const double unitStep = m_values.unit == 1 ? 1.0 : kLineStep;
            const double limit = m_values.unit == 1 ? kMaxPoints : kMaxLines;
            if (m_values.unit < 0)
                m_values.unit = 0;
            // The delta is subtracted, so a step of -1 raises 12 points to 13. A blank field, held
            // as -1, counts from 0.
            m_values.spacing = std::clamp(std::max(m_values.spacing, 0.0) - step->delta * unitStep, 0.0, limit);
            UpdateData(false);
            UpdateData(true);
        }
        result = 0;
        return true;
    }
    if (const auto step = ReadSpinStep(lParam, IDC_BULLET_INDENT_SPIN)) {
        Changed();
        if (UpdateData(true)) {
            // Counts from 0 when the indent is unset. If a bullet is chosen, a step down to 0 is
            // lifted to 1 again when the value is read back.
            m_values.indent = std::clamp(std::max(m_values.indent, 0) - step->delta, 0, kMaxIndent);
            UpdateData(false);
            UpdateData(true);
        }
        result = 0;
        return true;
    }
    return CPropertyPageGrovEx::OnNotify(wParam, lParam, result);
}

bool CBulletParagraphPage::OnWndMsg(Message& message) {
    // Windows sends the drawing messages of an owner-drawn control to its parent, so the page
    // passes them on to the picker.
    if (message.id == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
        if (item.CtlID == IDC_BULLET_PICKER) {
            m_picker.DrawItem(item);
            message.result = TRUE;
            return true;
        }
    }
    // For a combo box with rows of fixed height this message comes before WM_INITDIALOG, when
    // m_picker is not attached yet, so the height is answered without it.
    if (message.id == WM_MEASUREITEM) {
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(message.lParam);
        if (item.CtlID == IDC_BULLET_PICKER) {
            item.itemHeight = static_cast<UINT>(ScaleToScreen(18));
            message.result = TRUE;
            return true;
        }
    }
    return CPropertyPageGrovEx::OnWndMsg(message);
}

}  // namespace ledgrove
