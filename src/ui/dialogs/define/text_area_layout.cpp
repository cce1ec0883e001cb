// The text-area layout editor's fields, spins, menus and commit, its preview and its page.
#include "ui/dialogs/define/text_area_layout.h"

#include <commctrl.h>
#include <windowsx.h>
#include <algorithm>
#include <array>
#include <cmath>

#include "core/app/messages.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/format/text_format_target.h"
#include "core/model/chart/chart.h"
#include "core/text/editing/formatter.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/number_fields.h"
#include "platform/controls/painting.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/properties_ids.h"
#include "ui/common/context_menus.h"
#include "ui/common/main_menu.h"
#include "ui/dialogs/define/define_shape_sheet.h"
#include "ui/dialogs/define/define_units.h"
#include "ui/dialogs/define/text_area_format_sheet.h"
#include "ui/dialogs/font/font_sheet.h"
#include "ui/dialogs/format/format_page.h"
#include "ui/dialogs/format/format_preview.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {
namespace {

// Edits a working copy of the text areas beside a preview and writes it to the owner when
// committed. Fields pass through DoDataExchange into the copy, which the preview draws and
// hit-tests; a click there comes back as SelectArea. Two lists run parallel to the working areas:
// the owner's index each came from, -1 for a new one, and the font chosen for it. Commit uses them
// to update, remove and add the owner's areas. SelectArea and ChangeMode read the fields first,
// because reading depends on the current area and mode. The page hosts the editor as a child and
// commits on Apply.
enum InsetSide { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };

struct InsetField {
    int edit;
    int spin;
    int unit;
};
// Indexed by InsetSide, like m_insets and the array from InsetsInOrder; reordering one without the
// others would swap sides.
constexpr InsetField kInsetFields[] = {{IDC_AREA_LEFT, IDC_AREA_LEFT_SPIN, IDC_AREA_LEFT_UNIT},
                                       {IDC_AREA_RIGHT, IDC_AREA_RIGHT_SPIN, IDC_AREA_RIGHT_UNIT},
                                       {IDC_AREA_TOP, IDC_AREA_TOP_SPIN, IDC_AREA_TOP_UNIT},
                                       {IDC_AREA_BOTTOM, IDC_AREA_BOTTOM_SPIN, IDC_AREA_BOTTOM_UNIT}};
// These apply to added areas. Area 0, the main one, has no size of its own to edit here and can't
// be deleted, so they are disabled while it is current.
constexpr int kAreaControls[] = {IDC_AREA_SIZE, IDC_AREA_SIZE_SPIN, IDC_AREA_SIZE_UNIT, IDC_AREA_DELETE};

using cmd::kAddTextAreaBottom;
using cmd::kAddTextAreaLeft;
using cmd::kAddTextAreaRight;
using cmd::kAddTextAreaTop;
using cmd::kTextAreaFill;
using cmd::kTextAreaFont;
using cmd::kTextAreaLine;
using cmd::kTextAreaSizeInPercent;
using cmd::kTextAreaSizeInUnits;

/// Between the preview's frame and what it shows, in pixels.
constexpr int kPreviewMargin = 10;

std::array<int, 4> InsetsInOrder(const TextInsets& insets) {
    return {insets.left, insets.right, insets.top, insets.bottom};
}

/// A shown value in relative mode is a percentage of thousandths, kept with its fraction.
double Shown(int stored, LayoutMode mode) {
    return mode == LayoutMode::Relative ? stored / 10.0 : static_cast<double>(stored);
}

// The inverse of Shown. A percentage is rounded to the nearest tenth, so 33.34 becomes 333 and
// shows again as 33.3; rounding also keeps a product just under a whole number from losing a
// tenth. Absolute lengths drop their fraction.
int Stored(double shown, LayoutMode mode) {
    return static_cast<int>(mode == LayoutMode::Relative ? std::lround(shown * 10.0) : std::trunc(shown));
}

}  // namespace

// ---- The preview.

CTextAreaPreviewWnd::CTextAreaPreviewWnd(CTextAreaLayoutDlg& editor, CShapeClass& shapeClass, const CTextAreas& areas,
                                         Size referenceSize)
    : m_editor(editor),
      m_class(shapeClass),
      m_areas(areas),
      m_referenceSize(referenceSize),
      m_outlinePen(GetSafeSysColor(COLOR_WINDOWTEXT), 1, PS_DASH),
      m_currentPen(GetSafeSysColor(COLOR_HIGHLIGHT), 3) {}

CPosition2D CTextAreaPreviewWnd::GetFrame() const {
    // A frame without area is shown as a square inch.
    const Size size =
        m_referenceSize.cx > 0 && m_referenceSize.cy > 0 ? m_referenceSize : Size{kUnitsPerInch, kUnitsPerInch};
    return CPosition2D{0, 0, size.cx, size.cy};
}

// Answers the logical bounds to show and the centred pixel rectangle they map to. Paint and
// HitTest both use this pair, so a click lands on the area drawn beneath it.
std::pair<Rect, Rect> CTextAreaPreviewWnd::GetLayout() const {
    const Rect client = GetClientRect();
    const Point centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    const Rect area = client.Inflated(-2 - kPreviewMargin, -2 - kPreviewMargin);
    const CPosition2D frame = GetFrame();
    const CTextAreaRef owner{m_class, nullptr, frame};
    Rect logical = frame.GetRect();
    // Negative insets reach beyond the frame; the preview shrinks so that both fit.
    for (int index = 0; index < m_areas.GetCount(); ++index)
        logical = logical.Union(m_areas.GetAreaRect(owner, index));
    logical = logical.Union(m_areas.GetInnerFrame(owner).GetRectBounds());
    // The smaller ratio fits both directions without distortion. With 176 by 126 pixels for a 1000
    // by 500 extent the ratios are 0.176 and 0.252, so the output is 176 by 88. The floors of 1
    // avoid a division by zero and a negative scale in a tiny window.
    const double scale = std::min(static_cast<double>(std::max(1, area.Width())) / std::max(1, logical.Width()),
                                  static_cast<double>(std::max(1, area.Height())) / std::max(1, logical.Height()));
    const int w = static_cast<int>(logical.Width() * scale);
    const int h = static_cast<int>(logical.Height() * scale);
    return {logical, Rect::FromSize({centre.x - w / 2, centre.y - h / 2}, {w, h})};
}

std::optional<int> CTextAreaPreviewWnd::HitTest(Point client) const {
    const auto [logical, output] = GetLayout();
    // A very flat or narrow extent can scale down to zero pixels; there is then nothing to map the
    // point back through, and the click hits no area.
    if (output.Width() <= 0 || output.Height() <= 0)
        return std::nullopt;
    const Point point = CPosition2D{output}.UnMapPoint(logical, client);
    const CTextAreaRef owner{m_class, nullptr, GetFrame()};
    return m_areas.HitTest(owner, point);
}

void CTextAreaPreviewWnd::Paint(HDC target) const {
    Rect rect = GetClientRect();
    PaintCache cache{rect, target};
    const HDC dc = cache.GetDC();
    DrawPreviewFrame(dc, rect);
    const auto [logical, output] = GetLayout();
    if (output.Width() <= 0 || output.Height() <= 0)
        return;
    // The clip rectangle and background mode set below are undone by the matching RestoreDC, which
    // is why the early return for an empty output comes before this save.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    CDrawInfo info{dc};
    info.SetLogicalRect(logical);
    info.SetOutputRect(output);
    const CPosition2D frame = GetFrame();
    if (const CSymbol* graphic = m_class.GetSymbol())
        graphic->Draw(info, {.position = frame});
    const CTextAreaRef owner{m_class, nullptr, frame};
    m_areas.Draw(owner, info);
    const ScopedSelect pen{dc, m_outlinePen.Get()};
    // The dashes leave the graphic's own outline showing between them.
    ::SetBkMode(dc, TRANSPARENT);
    for (int index = 0; index < m_areas.GetCount(); ++index) {
        const Rect r = info.LPtoDP(m_areas.GetAreaRect(owner, index));
        // Polyline doesn't close a figure, so the first corner is repeated as the fifth point.
        const std::array<POINT, 5> outline{
            {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}}};
        ::Polyline(dc, outline.data(), static_cast<int>(outline.size()));
        // The current area's thick outline goes over its dashed one. Areas are outlined in index
        // order, so a later area's dashes can still cross it.
        if (index == m_editor.GetCurrentArea()) {
            const ScopedSelect current{dc, m_currentPen.Get()};
            ::Polyline(dc, outline.data(), static_cast<int>(outline.size()));
        }
    }
    ::RestoreDC(dc, saved);
}

bool CTextAreaPreviewWnd::OnWndMsg(Message& message) {
    if (AnswerSelfPaint(m_hWnd, message, [this](HDC dc) { Paint(dc); }))
        return true;
    // A static control can let mouse input through to the window beneath it; answering HTCLIENT
    // brings the button press to this window for the hit test.
    if (message.id == WM_NCHITTEST) {
        message.result = HTCLIENT;
        return true;
    }
    if (message.id == WM_LBUTTONDOWN) {
        if (const auto hit = HitTest({GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)}))
            m_editor.SelectArea(*hit);
        return true;
    }
    return CWnd::OnWndMsg(message);
}

// ---- The editor.

CTextAreaLayoutDlg::CTextAreaLayoutDlg(CShapeClass& shapeClass, CTextAreaRef& textAreas, CChart& chart,
                                       Size referenceSize, CWnd* parent)
    : CDlgEx(kTemplateId, parent),
      m_class(shapeClass),
      m_ref(textAreas),
      m_chart(chart),
      m_referenceSize(referenceSize) {}

// The window is destroyed in the destructor's body, while the preview and the working areas it
// uses are still alive; members go only afterwards.
CTextAreaLayoutDlg::~CTextAreaLayoutDlg() {
    if (m_hWnd)
        DestroyWindow();
}

// Makes the working copy on first use, so it is there for Commit even when no window was created.
// Without owner areas it starts from a default CTextAreas. From then on m_origins and m_fonts must
// keep one entry per working area: three owner areas give origins 0, 1, 2, and deleting the second
// and adding one gives 0, 2, -1.
CTextAreas& CTextAreaLayoutDlg::GetWorkingAreas() {
    if (!m_working) {
        const CTextAreas* owner = m_ref.GetTextAreas();
        m_working = std::make_unique<CTextAreas>(owner ? *owner : CTextAreas{});
        m_origins.clear();
        for (int index = 0; index < m_working->GetCount(); ++index)
            m_origins.push_back(index);
        m_fonts.assign(m_origins.size(), std::nullopt);
    }
    return *m_working;
}

// The class's layout has no mode of its own, so its insets decide whether the fields show
// percentages or lengths.
LayoutMode CTextAreaLayoutDlg::GetLayoutMode() const {
    if (m_mode == Mode::OfClass)
        return m_class.GetTextAreas().GetInsets().mode;
    return m_mode == Mode::Relative ? LayoutMode::Relative : LayoutMode::Absolute;
}

// Null means that no font was chosen for this area since the last commit, or that the index is out
// of range.
const CFontStyle* CTextAreaLayoutDlg::GetPendingFont(int index) const {
    if (index < 0 || index >= static_cast<int>(m_fonts.size()) || !m_fonts[static_cast<std::size_t>(index)])
        return nullptr;
    return &*m_fonts[static_cast<std::size_t>(index)];
}

void CTextAreaLayoutDlg::LoadClassInsets() {
    const TextInsets& insets = m_class.GetTextAreas().GetInsets();
    const std::array<int, 4> values = InsetsInOrder(insets);
    for (std::size_t side = 0; side < values.size(); ++side)
        m_insets[side] = Shown(values[side], insets.mode);
}

bool CTextAreaLayoutDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    const HWND modes = GetDlgItem(IDC_AREA_MODE);
    for (const UINT id : {IDS_LAYOUT_ABSOLUTE, IDS_LAYOUT_RELATIVE})
        ::SendMessageA(modes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResString(id).c_str()));
    // The selected index is cast straight to Mode, so the entries must be added in the order of
    // its values. Within the page the last entry is left out.
    if (!m_page)
        ::SendMessageA(modes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResString(IDS_LAYOUT_OF_CLASS).c_str()));
    CTextAreas& working = GetWorkingAreas();
    const TextInsets& insets = working.GetInsets();
    m_mode = insets.mode == LayoutMode::Relative ? Mode::Relative : Mode::Absolute;
    const std::array<int, 4> values = InsetsInOrder(insets);
    for (std::size_t side = 0; side < values.size(); ++side)
        m_insets[side] = Shown(values[side], insets.mode);
    // The areas as a whole must match the class's, not just the insets. The inset values loaded
    // above then hold for this mode too, since equal areas share them.
    if (!m_page && m_class.GetTextAreas().IsEqual(working))
        m_mode = Mode::OfClass;
    ::SendMessageA(modes, CB_SETCURSEL, static_cast<int>(m_mode), 0);
    // The preview keeps a reference to the working areas, so edits need only a repaint to show up.
    m_preview = std::make_unique<CTextAreaPreviewWnd>(*this, m_class, working, m_referenceSize);
    m_preview->SubclassDlgItem(IDC_DEFINE_PREVIEW, *this);
    UpdateData(false);
    ShowUnits();
    EnableAreaControls();
    ::SetFocus(GetDlgItem(IDC_AREA_LEFT));
    // False tells the dialog manager to leave the focus where it was just set.
    return false;
}

void CTextAreaLayoutDlg::ShowUnits() const {
    const std::string unit = GetLayoutMode() == LayoutMode::Relative ? std::string{"%"} : UnitName();
    for (const InsetField& field : kInsetFields)
        ::SetDlgItemTextA(m_hWnd, field.unit, unit.c_str());
    // The size unit follows the current area's own size mode, which is independent of the inset
    // mode: insets can be in percent while the area's size is a length.
    const CTextArea* area = m_working ? m_working->GetAt(m_current) : nullptr;
    const bool percent = area && m_current > 0 && area->GetSizeMode() == LayoutMode::Relative;
    ::SetDlgItemTextA(m_hWnd, IDC_AREA_SIZE_UNIT, percent ? "%" : UnitName().c_str());
}

void CTextAreaLayoutDlg::EnableAreaControls() const {
    for (const int id : kAreaControls)
        ::EnableWindow(GetDlgItem(id), m_current > 0);
}

void CTextAreaLayoutDlg::Repaint() const {
    if (m_preview && m_preview->GetSafeHwnd())
        ::InvalidateRect(m_preview->GetSafeHwnd(), nullptr, FALSE);
}

void CTextAreaLayoutDlg::MarkModified() const {
    if (m_page)
        m_page->SetModified(true);
}

// Moves the insets and the current area's size between controls and working copy. Loading leaves
// the working copy alone; saving writes all four insets and then the size. The mode and m_current
// at the time of the call decide how the text is read, so callers change those only after saving
// the old fields.
void CTextAreaLayoutDlg::DoDataExchange(CDataExchange& dx) {
    CTextAreas& working = GetWorkingAreas();
    const LayoutMode mode = GetLayoutMode();
    const bool metric = IsMetricUnit();
    for (std::size_t side = 0; side < m_insets.size(); ++side) {
        const int id = kInsetFields[side].edit;
        if (mode == LayoutMode::Relative) {
            DDX_TextLocale(dx, id, m_insets[side]);
            DDV_MinMaxDoubleLocale(dx, id, m_insets[side], -300.0, 300.0);
        } else {
            // The measurement field works on whole units, so a fraction left by a change from
            // percent is dropped here, on loading as well as saving.
            std::int32_t length = static_cast<std::int32_t>(std::trunc(m_insets[side]));
            DDX_Measurement(dx, id, length, metric);
            DDV_MinMaxMeasurement(dx, id, length, -10 * kUnitsPerInch, 10 * kUnitsPerInch, metric);
            m_insets[side] = length;
        }
    }
    CTextArea* area = m_current > 0 ? working.GetAt(m_current) : nullptr;
    if (!dx.IsSaving()) {
        if (!area) {
            ::SetDlgItemTextA(m_hWnd, IDC_AREA_SIZE, "");
        } else if (area->GetSizeMode() == LayoutMode::Absolute) {
            std::int32_t size = area->GetSize();
            DDX_Measurement(dx, IDC_AREA_SIZE, size, metric);
        } else {
            double percent = area->GetSize() / 10.0;
            DDX_TextLocale(dx, IDC_AREA_SIZE, percent);
        }
        return;
    }
    TextInsets insets;
    insets.left = Stored(m_insets[kLeft], mode);
    insets.right = Stored(m_insets[kRight], mode);
    insets.top = Stored(m_insets[kTop], mode);
    insets.bottom = Stored(m_insets[kBottom], mode);
    insets.mode = mode;
    working.SetInsets(insets);
    if (!area)
        return;
    int size = 0;
    if (area->GetSizeMode() == LayoutMode::Absolute) {
        DDX_Measurement(dx, IDC_AREA_SIZE, size, metric);
    } else {
        double percent = 0;
        DDX_TextLocale(dx, IDC_AREA_SIZE, percent);
        size = static_cast<int>(std::lround(percent * 10.0));
    }
    // The second argument is the minimum size: in the working copy a typed size becomes the
    // minimum too. Commit keeps the owner's own minimum instead.
    area->SetSize(size, size);
}

void CTextAreaLayoutDlg::SelectArea(int index) {
    // Saves the size field into the area that is still current. Once m_current has moved, the same
    // text would be written to the newly chosen area. A field that doesn't validate keeps the old
    // selection.
    if (!UpdateData(true))
        return;
    if (index < 0 || index >= GetWorkingAreas().GetCount())
        return;
    m_current = index;
    EnableAreaControls();
    UpdateData(false);
    ShowUnits();
    Repaint();
}

// Converts the shown insets so that the layout looks the same in the new mode, or takes over the
// class's insets. Moving from the class's layout to one in the same mode keeps the numbers as they
// are.
void CTextAreaLayoutDlg::ChangeMode(Mode mode) {
    if (!UpdateData(true))
        return;
    const LayoutMode before = GetLayoutMode();
    // Percentages refer to the class's size, not to the preview's reference size; the floor of 1
    // keeps the division defined for an empty class.
    const Size size = m_class.GetSize();
    const double w = std::max(1, size.cx);
    const double h = std::max(1, size.cy);
    switch (mode) {
    case Mode::Absolute:
        if (before == LayoutMode::Relative) {
            // On a class 2000 units wide, a left inset of 10 percent becomes 10 * 0.01 * 2000 =
            // 200 units; the other branch turns 200 * 100 / 2000 back into 10.
            m_insets[kLeft] *= 0.01 * w;
            m_insets[kRight] *= 0.01 * w;
            m_insets[kTop] *= 0.01 * h;
            m_insets[kBottom] *= 0.01 * h;
        }
        break;
    case Mode::Relative:
        if (before == LayoutMode::Absolute) {
            m_insets[kLeft] = m_insets[kLeft] * 100 / w;
            m_insets[kRight] = m_insets[kRight] * 100 / w;
            m_insets[kTop] = m_insets[kTop] * 100 / h;
            m_insets[kBottom] = m_insets[kBottom] * 100 / h;
        }
        break;
    case Mode::OfClass:
        LoadClassInsets();
        break;
    }
    // The mode changes only after the conversion, which needs the old one, and before the
    // exchange, which reads and checks the fields by the new one.
    m_mode = mode;
    ::SendMessageA(GetDlgItem(IDC_AREA_MODE), CB_SETCURSEL, static_cast<int>(m_mode), 0);
    ShowUnits();
    UpdateData(false);
    // Loading the fields left the working areas untouched; saving them straight back stores the
    // converted insets and their mode, which the repaint then shows.
    UpdateData(true);
    MarkModified();
    Repaint();
}

// A negative delta raises the value: a delta of -1 takes a relative inset from 10 to 10.5 percent.
// Steps keep absolute insets within 3 inches either way, a narrower range than the 10 inches the
// field accepts.
bool CTextAreaLayoutDlg::OnInsetSpin(int side, int delta) {
    MarkModified();
    if (!UpdateData(true))
        return true;
    double& value = m_insets[static_cast<std::size_t>(side)];
    if (GetLayoutMode() == LayoutMode::Absolute) {
        value =
            std::clamp(value - delta * static_cast<double>(LengthStep()), -3.0 * kUnitsPerInch, 3.0 * kUnitsPerInch);
    } else {
        value = std::clamp(value - 0.5 * delta, -300.0, 300.0);
    }
    UpdateData(false);
    // The new value reaches the working areas through this save; the load before it puts the value
    // into the field that is read.
    UpdateData(true);
    Repaint();
    if (m_mode == Mode::OfClass) {
        // An edit leaves the class's layout for a layout of the shape's own, in the same mode.
        m_mode = GetLayoutMode() == LayoutMode::Relative ? Mode::Relative : Mode::Absolute;
        ::SendMessageA(GetDlgItem(IDC_AREA_MODE), CB_SETCURSEL, static_cast<int>(m_mode), 0);
        ShowUnits();
    }
    return true;
}

void CTextAreaLayoutDlg::OnAreaSizeSpin(int delta) {
    if (!UpdateData(true))
        return;
    CTextArea* area = GetWorkingAreas().GetAt(m_current);
    if (!area || m_current == 0)
        return;
    // Works on stored values, where 10 is one percent: a relative size of 250 with a delta of -1
    // becomes 260, shown as 26 percent. A relative size stops at 0 and has no upper limit here,
    // while an absolute one stays between an eighth of an inch and 10 inches.
    int value = area->GetSize();
    if (area->GetSizeMode() == LayoutMode::Absolute)
        value = std::clamp(value - delta * LengthStep(), kUnitsPerInch / 8, 10 * kUnitsPerInch);
    else
        value = std::max(0, value - 10 * delta);
    area->SetSize(value, value);
    UpdateData(false);
    Repaint();
}

void CTextAreaLayoutDlg::SetAreaSizeMode(LayoutMode mode) {
    // The typed size is saved under the old size mode first; after the switch the same text would
    // be read in the wrong unit.
    if (!UpdateData(true) || m_current == 0)
        return;
    GetWorkingAreas().SetAreaSizeMode(m_ref, m_current, mode);
    ShowUnits();
    UpdateData(false);
    MarkModified();
    Repaint();
}

void CTextAreaLayoutDlg::AddArea(TextAreaSide side) {
    CTextAreas& working = GetWorkingAreas();
    if (!working.AddArea(side, kUnitsPerInch / 4))
        return;
    // The parallel lists grow right after the working areas do, before SelectArea runs. The new
    // area is expected at the end, and -1 marks it as having no counterpart in the owner.
    m_origins.push_back(-1);
    m_fonts.emplace_back();
    SelectArea(working.GetCount() - 1);
    MarkModified();
    Repaint();
}

void CTextAreaLayoutDlg::DeleteArea() {
    if (m_current <= 0)
        return;
    if (ShowMessageById(IDS_DELETE_TEXT_AREA, MessageIcon::Question, MessageButtons::YesNoCancel) != Answer::Yes)
        return;
    const auto index = static_cast<std::size_t>(m_current);
    // The same index leaves both lists and the working areas. With origins 0, 1, 2 and area 1
    // deleted, 0 and 2 remain, and Commit removes the owner's area 1 because no origin names it.
    m_fonts.erase(m_fonts.begin() + m_current);
    m_origins.erase(m_origins.begin() + m_current);
    GetWorkingAreas().RemoveAt(m_current);
    // The selection falls back to the main area before the fields are loaded again, since the old
    // index now names another area or none.
    m_current = 0;
    (void)index;
    EnableAreaControls();
    UpdateData(false);
    ShowUnits();
    Repaint();
    MarkModified();
}

void CTextAreaLayoutDlg::FormatArea(UINT command) {
    if (!UpdateData(true))
        return;
    if (command == kTextAreaFill || command == kTextAreaLine) {
        // An Apply in the sheet writes at once and its Cancel keeps that, so what counts is whether the area changed.
        const CTextArea* area = GetWorkingAreas().GetAt(m_current);
        const CAttributeSet before = area ? area->GetAttributes() : CAttributeSet{};
        DoTextAreaFormatSheet(GetWorkingAreas(), m_current, this, command == kTextAreaFill ? 0 : 1);
        if (area && area->GetAttributes() != before)
            MarkModified();
        Repaint();
        return;
    }
    // Fill and line work on the main area as well, but a font can be chosen only for an added one;
    // the menu greys the command to match.
    if (command != kTextAreaFont || m_current == 0)
        return;
    // The sheet starts from the font chosen earlier, else from the area's text, else from the shapes' default; the
    // owner's text takes it only at the commit.
    std::optional<CFontStyle>& pending = m_fonts[static_cast<std::size_t>(m_current)];
    CFontStyle edited;
    if (pending) {
        // A new area has origin -1 and so no text in the owner to read a font from; it starts with
        // the chart's default for shapes.
        edited = *pending;
    } else if (const int origin = m_origins[static_cast<std::size_t>(m_current)];
               origin >= 0 && m_ref.GetTextArea(origin)) {
        CRTFormatter{*m_ref.GetTextArea(origin)}.GetFontStyle(edited);
    } else {
        edited = m_chart.GetDefaultFontStyle(DefaultFont::Shape);
    }
    CTextFormatTarget target{&m_chart, m_chart.GetDocument(), edited};
    DoFormatFontSheet(target, static_cast<int>(FontSheetPage::Font), true, true);
    // Closing the sheet without a change leaves the entry empty, so Commit passes a null font for
    // this area.
    if (!target.GetChanges().IsUnset()) {
        pending = edited;
        MarkModified();
    }
}

// Opens the menu under its button and returns without a choice: the chosen command arrives at this
// dialog as WM_COMMAND and is handled in OnCommand.
void CTextAreaLayoutDlg::ShowMenu(unsigned menuId, int button) {
    const auto items = GetContextMenuDef(menuId);
    if (!items)
        return;
    const auto menu = BuildPopupMenu(*items);
    if (!menu)
        return;
    if (menuId == context_menu::kTextAreaPlacement && m_current == 0)
        ::EnableMenuItem(menu.get(), kTextAreaFont, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
    RECT rect{};
    ::GetWindowRect(GetDlgItem(button), &rect);
    ::TrackPopupMenuEx(menu.get(), TPM_LEFTALIGN | TPM_TOPALIGN, rect.left, rect.bottom, m_hWnd, nullptr);
}

bool CTextAreaLayoutDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Filling a control from DoDataExchange can send notifications of its own; handling them here
    // would start a second exchange inside the first.
    if (IsExchangingData())
        return CDlgEx::OnCommand(wParam, lParam);
    if (code == CBN_SELCHANGE && id == IDC_AREA_MODE) {
        ChangeMode(static_cast<Mode>(::SendMessageA(GetDlgItem(IDC_AREA_MODE), CB_GETCURSEL, 0, 0)));
        return true;
    }
    // Typed text is stored when its field loses the focus, so it is in the working copy before a
    // button that was clicked next acts on it.
    if (code == EN_KILLFOCUS) {
        if (id == IDC_AREA_SIZE ||
            std::ranges::any_of(kInsetFields, [&](const InsetField& f) { return f.edit == static_cast<int>(id); })) {
            UpdateData(true);
            MarkModified();
            Repaint();
            return true;
        }
        return CDlgEx::OnCommand(wParam, lParam);
    }
    // Menu commands come with code 0 and no control; the buttons with BN_CLICKED.
    if (code != BN_CLICKED)
        return CDlgEx::OnCommand(wParam, lParam);
    switch (id) {
    case IDC_AREA_ADD:
        ShowMenu(context_menu::kTextAreaAlignment, IDC_AREA_ADD);
        return true;
    case IDC_AREA_FORMAT:
        ShowMenu(context_menu::kTextAreaPlacement, IDC_AREA_FORMAT);
        return true;
    case IDC_AREA_SIZE_UNIT:
        ShowMenu(context_menu::kTextAreaFit, IDC_AREA_SIZE_UNIT);
        return true;
    case IDC_AREA_DELETE:
        // Only a press of the button: Escape sends IDCANCEL, which goes to the host.
        if (lParam)
            DeleteArea();
        return true;
    case kAddTextAreaLeft:
        AddArea(TextAreaSide::Left);
        return true;
    case kAddTextAreaRight:
        AddArea(TextAreaSide::Right);
        return true;
    case kAddTextAreaTop:
        AddArea(TextAreaSide::Top);
        return true;
    case kAddTextAreaBottom:
        AddArea(TextAreaSide::Bottom);
        return true;
    case kTextAreaFont:
    case kTextAreaFill:
    case kTextAreaLine:
        FormatArea(id);
        return true;
    case kTextAreaSizeInUnits:
    case kTextAreaSizeInPercent:
        SetAreaSizeMode(id == kTextAreaSizeInPercent ? LayoutMode::Relative : LayoutMode::Absolute);
        return true;
    default:
        return CDlgEx::OnCommand(wParam, lParam);
    }
}

bool CTextAreaLayoutDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!IsExchangingData()) {
        for (int side = 0; side < 4; ++side) {
            if (const auto step = ReadSpinStep(lParam, kInsetFields[side].spin)) {
                OnInsetSpin(side, step->delta);
                // Zero lets the up-down control go on with its own position change; the value that
                // counts is the one in the working areas.
                result = 0;
                return true;
            }
        }
        if (const auto step = ReadSpinStep(lParam, IDC_AREA_SIZE_SPIN)) {
            OnAreaSizeSpin(step->delta);
            result = 0;
            return true;
        }
    }
    return CDlgEx::OnNotify(wParam, lParam, result);
}

// Enter and Escape belong to the window that hosts this child, so both are passed to the root
// window instead of ending the editor alone. This relies on the editor not being the root itself.
void CTextAreaLayoutDlg::OnOK() {
    ::SendMessageA(::GetAncestor(m_hWnd, GA_ROOT), WM_COMMAND, IDOK, 0);
}

void CTextAreaLayoutDlg::OnCancel() {
    ::SendMessageA(::GetAncestor(m_hWnd, GA_ROOT), WM_COMMAND, IDCANCEL, 0);
}

// Carries the working areas over to the owner in three passes: update the areas that were kept,
// remove those that were dropped, then append the new ones. False means that a field didn't
// validate; a change that can't begin counts as success and writes nothing.
bool CTextAreaLayoutDlg::Commit() {
    if (m_hWnd && !UpdateData(true))
        return false;
    CTextAreas& working = GetWorkingAreas();
    if (!m_ref.BeginChange(IDS_UNDO_TEXT_AREAS))
        return true;
    // Whether an object follows its class is decided by comparing all of the areas, not by the
    // mode in the combo box: the class's insets with an extra area still make a layout of its own.
    if (m_ref.GetObject())
        m_ref.SetUseDefinitionAreas(m_class.GetTextAreas().IsEqual(working));
    CTextAreas* target = m_ref.GetTextAreas();
    // Without areas to write to, the change is still closed, to pair with BeginChange.
    if (!target) {
        m_ref.CommitChange();
        return true;
    }
    target->SetInsetMode(m_ref, working.GetInsets().mode);
    // Comes after the mode switch so that the working insets are the values that remain.
    target->SetInsets(working.GetInsets());
    // Taken before areas are removed or added, since the origins are indexes into the owner's
    // areas as they stand now.
    const int ownerCount = target->GetCount();
    // The owner's areas that are kept take their working area's layout.
    std::vector<bool> kept(static_cast<std::size_t>(ownerCount), false);
    for (std::size_t index = 0; index < m_origins.size(); ++index) {
        const int origin = m_origins[index];
        if (origin < 0 || origin >= ownerCount)
            continue;
        kept[static_cast<std::size_t>(origin)] = true;
        const CTextArea& from = *working.GetAt(static_cast<int>(index));
        // Recorded ahead of the setters below, while the area still has its old layout; a font
        // chosen for it goes along.
        m_ref.RecordLayoutUndo(origin, m_fonts[index] ? &*m_fonts[index] : nullptr);
        CTextArea& to = *target->GetAt(origin);
        to.SetSize(from.GetSize(), to.GetMinimumSize());
        to.SetMargin(from.GetMargin());
        to.SetAttributes(from.GetAttributes());
        to.SetSizeMode(from.GetSizeMode());
    }
    // Runs downward so that a removal doesn't shift the indexes still to be checked. With 0 and 2
    // kept out of four areas, 3 goes first and then 1; going upward, removing 1 would move 3 into
    // place 2. Area 0 is left out of the loop and so stays.
    for (int origin = ownerCount - 1; origin > 0; --origin) {
        if (!kept[static_cast<std::size_t>(origin)]) {
            m_ref.RecordAreaRemoved(origin);
            target->RemoveAt(origin);
        }
    }
    for (std::size_t index = 0; index < m_origins.size(); ++index) {
        if (m_origins[index] >= 0)
            continue;
        const CTextArea& from = *working.GetAt(static_cast<int>(index));
        m_ref.RecordAreaAdded(m_fonts[index] ? &*m_fonts[index] : nullptr);
        if (CTextArea* added = target->AddArea(from.GetSide(), from.GetSize(), from.GetMargin())) {
            added->SetSizeMode(from.GetSizeMode());
            added->SetAttributes(from.GetAttributes());
        }
    }
    // The owner now has the kept areas in their order followed by the new ones, matching the
    // working copy, so origins 0, 2, -1 become 0, 1, 2. A second Apply then updates the added area
    // instead of adding it again.
    for (std::size_t index = 0; index < m_origins.size(); ++index)
        m_origins[index] = static_cast<int>(index);
    // The chosen fonts were handed over with the undo records; clearing them keeps the next commit
    // from applying them once more.
    std::fill(m_fonts.begin(), m_fonts.end(), std::nullopt);
    m_ref.CommitChange();
    return true;
}

// ---- The page.

CTextAreaLayoutPage::CTextAreaLayoutPage(CShapeClass& shapeClass, CTextAreaRef& textAreas, CChart& chart,
                                         Size referenceSize)
    : CPropertyPageGrovEx(kTemplateId),
      m_class(shapeClass),
      m_ref(textAreas),
      m_chart(chart),
      m_referenceSize(referenceSize) {}

CTextAreaLayoutPage::~CTextAreaLayoutPage() = default;

// Passes the background colour messages to the host, so the embedded editor is painted with the
// host's brush. The WS_CHILD test matters because GetParent answers the owner for a popup window,
// which should keep its own colours.
bool CTextAreaLayoutDlg::OnWndMsg(Message& message) {
    const bool background =
        message.id == WM_CTLCOLORDLG || message.id == WM_CTLCOLORSTATIC || message.id == WM_CTLCOLORBTN;
    HWND host = ::GetParent(m_hWnd);
    if (!background || !host || !(::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_CHILD))
        return CDlgEx::OnWndMsg(message);
    message.result = ::SendMessageA(host, message.id, message.wParam, message.lParam);
    return true;
}

bool CTextAreaLayoutPage::OnInitDialog() {
    CPropertyPageGrovEx::OnInitDialog();
    m_editor = std::make_unique<CTextAreaLayoutDlg>(m_class, m_ref, m_chart, m_referenceSize, this);
    // Must come before Create: OnInitDialog looks at the page to decide which layout modes to
    // offer.
    m_editor->SetInPage(this);
    if (m_editor->Create(this)) {
        ::SetWindowPos(m_editor->GetSafeHwnd(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ::ShowWindow(m_editor->GetSafeHwnd(), SW_SHOW);
        ::SetFocus(m_editor->GetDlgItem(IDC_AREA_LEFT));
    }
    return false;
}

bool CTextAreaLayoutPage::OnApply() {
    // A field that doesn't validate refuses the apply, and the sheet is then not notified. Without
    // an editor there is nothing to commit and the apply succeeds.
    if (m_editor && !m_editor->Commit())
        return false;
    if (const CShapeProjectDlg* sheet = CShapeProjectDlg::Of(*this))
        sheet->NotifyApplied();
    return true;
}

}  // namespace ledgrove
