// The connect points editor's drawing, mapping, snapping and gestures, and its page.
#include "ui/dialogs/define/connect_points_page.h"

#include <windowsx.h>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/app/messages.h"
#include "core/diagramtypes/shapeclasses/connect_points.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "platform/controls/painting.h"
#include "platform/framework/input_state.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/geometry/position.h"
#include "platform/graphics/symbols/symbol.h"
#include "ui/dialogs/define/define_shape_sheet.h"
#include "ui/dialogs/format/format_preview.h"
#include "ui/tools/trackers/xor_draw.h"

namespace ledgrove {
namespace {

/// Between the frame and the graphic, in pixels.
constexpr int kLayoutMargin = 20;
/// How near a default point draws a point to it: four handle sizes.
constexpr int kDefaultPointReach = 4 * kHandleHalfSize;
/// How near the outline draws a point to it, in the graphic's units.
constexpr int kOutlineReach = kUnitsPerInch / 8;
// Drawn with R2_XORPEN, so the colour on screen depends on what is beneath: over white, yellow
// gives blue.
constexpr COLORREF kBandColor = RGB(255, 255, 0);

/// The side of the frame that an offset from its centre points to; the longer axis decides.
Side SideOfOffset(int dx, int dy) {
    // An offset of (-300, 200) gives Left. Equal lengths count as horizontal, so (300, 300) and
    // even (0, 0) give Right. Since y grows downwards, a negative dy means Top.
    if (std::abs(dx) >= std::abs(dy))
        return dx < 0 ? Side::Left : Side::Right;
    return dy < 0 ? Side::Top : Side::Bottom;
}

}  // namespace

// m_selected runs parallel to m_points, one flag for each point at the same index, and whatever
// changes the length of one must change the other. It takes its size from m_points, so it has to
// stay declared after it in the class: members are initialised in the order of declaration. The
// default points are worked out once, here, and serve only as targets for snapping.
CConPtsEditWnd::CConPtsEditWnd(CConPtsPage* page, CShapeClass& shapeClass)
    : m_page(page),
      m_class(shapeClass),
      m_points(shapeClass.GetConnectPoints()),
      m_defaultPoints(GenerateConnectPoints(shapeClass.GetSymbol())),
      m_snap(shapeClass.GetConnectPointGrid()),
      m_selected(m_points.size(), false) {}

// Clears the selection even when the mode stays the same. It does not touch the mouse capture; a
// gesture is ended through CancelDrag.
void CConPtsEditWnd::SetMode(Mode mode) {
    m_mode = mode;
    ClearSelection();
}

void CConPtsEditWnd::ClearSelection() {
    std::fill(m_selected.begin(), m_selected.end(), false);
    Repaint();
}

// The flags are built anew because the number of points may differ. The page is not told, so the
// caller has to mark it as modified.
void CConPtsEditWnd::SetPoints(std::vector<Point> points) {
    m_points = std::move(points);
    m_selected.assign(m_points.size(), false);
    Repaint();
}

void CConPtsEditWnd::SetSnap(bool snap) {
    m_snap = snap;
    Repaint();
}

int CConPtsEditWnd::GetSelectedCount() const {
    return static_cast<int>(std::count(m_selected.begin(), m_selected.end(), true));
}

// An index outside the list, such as the -1 of HitTest, counts as not selected.
bool CConPtsEditWnd::IsSelected(int index) const {
    return index >= 0 && index < static_cast<int>(m_selected.size()) && m_selected[static_cast<std::size_t>(index)];
}

// Later points move down by one index, so a caller that removes several must go from the end. It
// does not repaint either; that is left to the caller.
void CConPtsEditWnd::RemovePoint(int index) {
    if (index < 0 || index >= static_cast<int>(m_points.size()))
        return;
    m_points.erase(m_points.begin() + index);
    m_selected.erase(m_selected.begin() + index);
}

bool CConPtsEditWnd::HasCapture() const {
    // The capture is the only sign that a gesture is in progress. Without the test of m_hWnd, an
    // editor with no window would match a null capture and seem to be dragging.
    return m_hWnd && InputState::Get().GetCapture() == m_hWnd;
}

int CConPtsEditWnd::CancelDrag() {
    if (!HasCapture())
        return 1;
    // During a gesture the points themselves change only in OnLButtonUp, so giving up the capture
    // leaves them where they were. Select is set afterwards, which ends Add mode too.
    InputState::Get().ReleaseCapture();
    SetMode(Mode::Select);
    return 0;
}

void CConPtsEditWnd::Repaint() {
    // No erasing is asked for, since Paint covers the whole client area from an off-screen picture
    // and erasing first would flicker.
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

Rect CConPtsEditWnd::GetSpace() const {
    // A class without a graphic, or with a flat one, is shown as an empty square.
    const CSymbol* graphic = m_class.GetSymbol();
    const Rect space = graphic ? graphic->GetCoordinateSpace() : kThousandths;
    // The result has a width and height above zero, which the divisions in GetLayout and SnapPoint
    // rely on.
    return space.Width() > 0 && space.Height() > 0 ? space : kThousandths;
}

int CConPtsEditWnd::GetGrid() const {
    const WindowDC screen;
    // An eighth of a logical inch in screen pixels: 12 at 96 dpi, 15 at 120 dpi. The size of the
    // graphic plays no part.
    return ::GetDeviceCaps(screen, LOGPIXELSX) / 8;
}

Rect CConPtsEditWnd::GetLayout() const {
    const Rect client = GetClientRect();
    const Point centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    // Two pixels for the frame plus the margin on each side: a client area of 300 by 200 leaves
    // 256 by 156. A graphic of 512 by 512 units then gets 156 by 156 pixels, with its top left
    // corner at (72, 22).
    const Rect area = client.Inflated(-2 - kLayoutMargin, -2 - kLayoutMargin);
    // A window smaller than its margins gives a negative width here; the floor of 1 keeps the
    // scale positive.
    const double aw = std::max(1, area.Width());
    const double ah = std::max(1, area.Height());
    const Rect space = GetSpace();
    const double sw = space.Width();
    const double sh = space.Height();
    // The largest rectangle of the graphic's proportions that the area holds.
    const double scale = std::min(aw / sw, ah / sh);
    const int w = static_cast<int>(sw * scale);
    const int h = static_cast<int>(sh * scale);
    return Rect::FromSize({centre.x - w / 2, centre.y - h / 2}, {w, h});
}

Point CConPtsEditWnd::ToClient(Point thousandths) const {
    const Rect space = GetSpace();
    // Goes by way of the graphic's own coordinates: thousandths to graphic units, then graphic
    // units to pixels. ToThousandths undoes the two steps in the opposite order, and a change to
    // one needs its mirror in the other.
    const Point inSpace = CPosition2D{space}.MapPoint(kThousandths, thousandths);
    return CPosition2D{GetLayout()}.MapPoint(space, inSpace);
}

Point CConPtsEditWnd::ToThousandths(Point client) const {
    const Rect space = GetSpace();
    // A trip to pixels and back loses detail: where 156 pixels show 1000 thousandths, one pixel
    // stands for more than six of them. Points that have not moved should therefore not be sent
    // through both mappings.
    const Point inSpace = CPosition2D{GetLayout()}.UnMapPoint(space, client);
    return CPosition2D{space}.UnMapPoint(kThousandths, inSpace);
}

int CConPtsEditWnd::HitTest(Point client) const {
    for (int index = 0; index < static_cast<int>(m_points.size()); ++index) {
        const Point at = ToClient(m_points[static_cast<std::size_t>(index)]);
        const Rect box{at.x - kHandleHalfSize, at.y - kHandleHalfSize, at.x + kHandleHalfSize, at.y + kHandleHalfSize};
        if (box.Contains(client))
            return index;
    }
    return -1;
}

// Applies three pulls in turn, each to the result of the one before, so a default point prevails
// over the outline and the outline over the grid. Only the grid depends on m_snap here. Shift is
// the business of the mouse handlers, which then skip the call.
Point CConPtsEditWnd::SnapPoint(Point p) const {
    const int grid = GetGrid();
    // A grid of 1 would change nothing, and 0 would divide by zero.
    if (m_snap && grid > 1) {
        // Rounds to the nearest multiple, counted from the client area's corner: with a grid of
        // 12, 17 becomes 12 and 18 becomes 24.
        p.x = (p.x + grid / 2) / grid * grid;
        p.y = (p.y + grid / 2) / grid * grid;
    }
    // Onto the outline, when it passes within an eighth of an inch in the graphic's units.
    if (const CSymbol* graphic = m_class.GetSymbol()) {
        const Rect space = GetSpace();
        const Point q = CPosition2D{GetLayout()}.UnMapPoint(space, p);
        // The offset from the centre is taken in thousandths of each axis, so that the graphic's
        // proportions do not sway the choice of side. In a space of 2000 by 1000 at the origin,
        // (1500, 100) gives 250 and -400, hence Top; in plain units 500 and -400 would give Right.
        const int dx = ::MulDiv(q.x - space.left, 1000, space.Width()) - 500;
        const int dy = ::MulDiv(q.y - space.top, 1000, space.Height()) - 500;
        const Side side = SideOfOffset(dx, dy);
        const bool horizontal = IsHorizontalSide(side);
        if (const auto edge = graphic->FindEdge(side, horizontal ? q.x : q.y, CPosition2D{space})) {
            // FindEdge supplies the missing coordinate: the outline's y at q.x for a horizontal
            // side, otherwise its x at q.y. When it finds no edge, p stays as the grid left it.
            const Point outline = horizontal ? Point{q.x, *edge} : Point{*edge, q.y};
            if (std::abs(outline.x - q.x) <= kOutlineReach && std::abs(outline.y - q.y) <= kOutlineReach)
                p = CPosition2D{GetLayout()}.MapPoint(space, outline);
        }
    }
    for (const Point point : m_defaultPoints) {
        const Point at = ToClient(point);
        // Each match moves p, and the points after it are measured from there, so the last match
        // decides.
        if (std::abs(p.x - at.x) <= kDefaultPointReach && std::abs(p.y - at.y) <= kDefaultPointReach)
            p = at;
    }
    return p;
}

Rect CConPtsEditWnd::GetBand() const {
    return Rect{std::min(m_anchor.x, m_raw.x), std::min(m_anchor.y, m_raw.y), std::max(m_anchor.x, m_raw.x),
                std::max(m_anchor.y, m_raw.y)};
}

void CConPtsEditWnd::Paint(HDC target) {
    Rect rect = GetClientRect();
    PaintCache cache{rect, target};
    const HDC dc = cache.GetDC();
    DrawPreviewFrame(dc, rect);
    if (const CSymbol* graphic = m_class.GetSymbol()) {
        // The clipping and whatever drawing the graphic changes in the device context are undone
        // before the marks are drawn.
        const int saved = ::SaveDC(dc);
        ::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
        CDrawInfo info{dc};
        info.SetLogicalRect(graphic->GetCoordinateSpace());
        // The same rectangle that ToClient maps into; with any other the marks would not sit on
        // the graphic.
        info.SetOutputRect(GetLayout());
        graphic->Draw(info, {.position = CPosition2D{graphic->GetCoordinateSpace()}});
        ::RestoreDC(dc, saved);
    }
    const CXorDrawDC xor_{dc};
    const bool capture = HasCapture();
    // Has a meaning only in Select mode, where m_anchor is in thousandths and must be mapped
    // before it can be compared with the pixels of m_snapped. The loop tests the mode before using
    // it.
    const Point offset = m_snapped - ToClient(m_anchor);
    for (std::size_t index = 0; index < m_points.size(); ++index) {
        const Point at = ToClient(m_points[index]);
        DrawXorPointMark(xor_, at, m_selected[index]);
        // The selected points follow the pointer while they are moved.
        if (capture && m_mode == Mode::Select && m_selected[index] && offset != Point{})
            DrawXorPointMark(xor_, at + offset, true);
    }
    if (capture && m_mode == Mode::Add)
        DrawXorPointMark(xor_, m_snapped, true);
    if (capture && m_mode == Mode::Band) {
        const GdiPen band{kBandColor};
        const ScopedSelect pen{dc, band.Get()};
        const ScopedRop2 rop{dc, R2_XORPEN};
        const Rect r = GetBand();
        // Polyline does not close a figure by itself, so the first corner is repeated as the fifth
        // point.
        const std::array<POINT, 5> outline{
            {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}}};
        ::Polyline(dc, outline.data(), static_cast<int>(outline.size()));
    }
}

void CConPtsEditWnd::OnLButtonDown(const MouseEvent& mouse) {
    m_raw = m_snapped = m_anchor = mouse.point;
    const int hit = HitTest(mouse.point);
    // Add comes before the hit test's result, so a press on an existing mark adds a point there
    // and does not grab the old one.
    if (m_mode == Mode::Add) {
        InputState::Get().SetCapture(m_hWnd);
        if (!mouse.IsShiftDown())
            m_snapped = SnapPoint(m_snapped);
    } else if (hit >= 0) {
        // From here m_anchor is in thousandths. m_snapped starts at the mark's centre and not at
        // the press, so the offset begins at zero and a plain click moves nothing.
        m_anchor = m_points[static_cast<std::size_t>(hit)];
        m_snapped = ToClient(m_anchor);
        // A press on a selected point keeps the selection, so that the whole group can be dragged;
        // a press on another point makes it the only one selected.
        if (!IsSelected(hit)) {
            std::fill(m_selected.begin(), m_selected.end(), false);
            m_selected[static_cast<std::size_t>(hit)] = true;
        }
        InputState::Get().SetCapture(m_hWnd);
    } else {
        // SetMode also clears the selection, so a band starts from nothing and a click on empty
        // space deselects.
        SetMode(Mode::Band);
        InputState::Get().SetCapture(m_hWnd);
    }
    Repaint();
}

void CConPtsEditWnd::OnMouseMove(const MouseEvent& mouse) {
    if (!HasCapture())
        return;
    // While captured, the mouse can leave the window. The point is held far enough inside for a
    // whole mark to stay visible. The std::max below keeps the upper limit from falling under the
    // lower one in a tiny window, which std::clamp does not allow.
    const Rect inner = GetClientRect().Inflated(-kHandleHalfSize - 2, -kHandleHalfSize - 2);
    const Point point{std::clamp(mouse.point.x, inner.left, std::max(inner.left, inner.right - 1)),
                      std::clamp(mouse.point.y, inner.top, std::max(inner.top, inner.bottom - 1))};
    m_raw = point;
    if (m_mode != Mode::Band)
        m_snapped = mouse.IsShiftDown() ? point : SnapPoint(point);
    Repaint();
}

void CConPtsEditWnd::OnLButtonUp(const MouseEvent& mouse) {
    // A release without the capture belongs to no gesture of this editor, for example after
    // CancelDrag.
    if (!HasCapture())
        return;
    // The mode must survive this call for the switch below. The WM_CAPTURECHANGED that a release
    // brings leads to CancelDrag, which does nothing once the capture is gone.
    InputState::Get().ReleaseCapture();
    switch (m_mode) {
    case Mode::Add:
        // Letting go outside the window adds nothing. The mode stays Add, so that further clicks
        // add further points, and only the newest is selected.
        if (GetClientRect().Contains(mouse.point)) {
            m_points.push_back(ToThousandths(m_snapped));
            m_selected.assign(m_points.size(), false);
            m_selected.back() = true;
            if (m_page)
                m_page->SetModified(true);
        }
        break;
    case Mode::Select: {
        const Point grabbed = ToClient(m_anchor);
        if (m_raw == mouse.point && m_raw == grabbed)
            break;
        const Point offset = m_snapped - grabbed;
        // Leaves before anything is written, so a click neither rounds the stored points nor marks
        // the page as modified.
        if (offset == Point{})
            break;
        for (std::size_t index = 0; index < m_points.size(); ++index) {
            if (!m_selected[index])
                continue;
            // All selected points move by the same number of pixels. With snapping on, each then
            // snaps on its own, so the distances within a group can change.
            Point moved = ToClient(m_points[index]) + offset;
            if (m_snap)
                moved = SnapPoint(moved);
            m_points[index] = ToThousandths(moved);
        }
        if (m_page)
            m_page->SetModified(true);
        break;
    }
    case Mode::Band: {
        m_mode = Mode::Select;
        const Point from = ToThousandths(m_anchor);
        const Point to = ToThousandths(m_raw);
        // Compared in thousandths, the unit of the points. The corners are sorted because the drag
        // may have gone up or to the left. A point is taken when its centre lies in the band, not
        // when its mark merely touches it.
        const Rect band{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y)};
        for (std::size_t index = 0; index < m_points.size(); ++index) {
            if (band.Contains(m_points[index]))
                m_selected[index] = true;
        }
        break;
    }
    }
    Repaint();
}

bool CConPtsEditWnd::OnWndMsg(Message& message) {
    if (AnswerSelfPaint(m_hWnd, message, [this](HDC dc) { Paint(dc); }))
        return true;
    static constexpr MessageEntry<CConPtsEditWnd> kMessages[] = {
        On<WM_NCHITTEST, &CConPtsEditWnd::OnNcHitTest>(),    On<WM_LBUTTONDOWN, &CConPtsEditWnd::OnLButtonDown>(),
        On<WM_MOUSEMOVE, &CConPtsEditWnd::OnMouseMove>(),    On<WM_LBUTTONUP, &CConPtsEditWnd::OnLButtonUp>(),
        On<WM_CANCELMODE, &CConPtsEditWnd::OnLoseCapture>(), On<WM_CAPTURECHANGED, &CConPtsEditWnd::OnLoseCapture>(),
        On<WM_SETCURSOR, &CConPtsEditWnd::OnSetCursor>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

LRESULT CConPtsEditWnd::OnNcHitTest(WPARAM, LPARAM) {
    // A static control answers HTTRANSPARENT by default, which sends the mouse to the window
    // beneath; this answer makes the editor receive it whatever kind of control it subclasses.
    return HTCLIENT;
}

bool CConPtsEditWnd::OnLoseCapture(Message& message) {
    // For WM_CAPTURECHANGED, lParam is the window that gains the capture. When that is the editor
    // itself, the drag goes on.
    if (message.id == WM_CANCELMODE || reinterpret_cast<HWND>(message.lParam) != m_hWnd)
        CancelDrag();
    return false;
}

LRESULT CConPtsEditWnd::OnSetCursor(WPARAM, LPARAM) {
    LPCSTR cursor = IDC_ARROW;
    if (m_mode == Mode::Add) {
        cursor = IDC_CROSS;
    } else {
        // WM_SETCURSOR carries no position, so the pointer is asked for and brought from screen to
        // client coordinates.
        POINT at = ToWin32(InputState::Get().GetCursorPos());
        ::ScreenToClient(m_hWnd, &at);
        if (HitTest({at.x, at.y}) >= 0)
            cursor = IDC_SIZEALL;
    }
    ::SetCursor(::LoadCursorA(nullptr, cursor));
    // TRUE ends the handling of the message; otherwise the default handling could set another
    // cursor over this one.
    return TRUE;
}

// The page.

CConPtsPage::CConPtsPage(CShapeClass* shapeClass) : CPropertyPageGrovEx(kTemplateId), m_class(shapeClass) {}

CConPtsPage::~CConPtsPage() = default;

bool CConPtsPage::OnInitDialog() {
    CPropertyPageGrovEx::OnInitDialog();
    if (!m_class) {
        if (const CShapeProjectDlg* sheet = CShapeProjectDlg::Of(*this))
            m_class = &sheet->GetShapeClass();
    }
    // Without a class there is no editor, and the page's methods test for that before they use it.
    if (m_class) {
        m_editor = std::make_unique<CConPtsEditWnd>(this, *m_class);
        m_editor->SubclassDlgItem(IDC_DEFINE_PREVIEW, *this);
    }
    UpdateButtons();
    return true;
}

void CConPtsPage::UpdateButtons() const {
    if (!m_editor)
        return;
    // Band shows as Select, since it lasts only for one drag.
    const bool adding = m_editor->GetMode() == CConPtsEditWnd::Mode::Add;
    ::CheckDlgButton(m_hWnd, IDC_POINTS_SNAP, m_editor->GetSnap() ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_POINTS_ADD, adding ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_POINTS_SELECT, adding ? BST_UNCHECKED : BST_CHECKED);
}

void CConPtsPage::OnDeleteConnectPoint() {
    if (!m_editor || m_editor->GetSelectedCount() == 0)
        return;
    if (ShowMessageById(IDS_DELETE_CONNECT_POINTS, MessageIcon::Question, MessageButtons::YesNoCancel) != Answer::Yes)
        return;
    // Runs backwards because RemovePoint shifts the later points down. With 1 and 2 selected,
    // removing 1 first would put the old 2 at index 1, and a forward loop would pass it by.
    for (int index = static_cast<int>(m_editor->GetPoints().size()) - 1; index >= 0; --index) {
        if (m_editor->IsSelected(index))
            m_editor->RemovePoint(index);
    }
    ::InvalidateRect(m_editor->GetSafeHwnd(), nullptr, FALSE);
    SetModified(true);
}

void CConPtsPage::OnGenerateDefaultConnectPoints() {
    if (!m_editor || !m_class)
        return;
    if (ShowMessageById(IDS_GENERATE_CONNECT_POINTS, MessageIcon::Question, MessageButtons::YesNoCancel) != Answer::Yes)
        return;
    // Replaces every point in the editor, those placed by hand included. The class keeps its own
    // until OnApply.
    m_editor->SetPoints(GenerateConnectPoints(m_class->GetSymbol()));
    // The points differ from the class's now, so that Apply writes them.
    SetModified(true);
}

bool CConPtsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED || !m_editor)
        return CPropertyPageGrovEx::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_POINTS_ADD:
        m_editor->SetMode(CConPtsEditWnd::Mode::Add);
        UpdateButtons();
        return true;
    case IDC_POINTS_DELETE:
        OnDeleteConnectPoint();
        return true;
    case IDC_POINTS_GENERATE:
        OnGenerateDefaultConnectPoints();
        return true;
    case IDC_POINTS_SELECT:
        m_editor->SetMode(CConPtsEditWnd::Mode::Select);
        UpdateButtons();
        return true;
    case IDC_POINTS_SNAP:
        // Toggles the editor's own state, and UpdateButtons then sets the check mark from it.
        // Unlike the Add and Select modes, snapping is stored in the class on Apply, so it marks
        // the page as modified.
        m_editor->SetSnap(!m_editor->GetSnap());
        UpdateButtons();
        SetModified(true);
        return true;
    default:
        return CPropertyPageGrovEx::OnCommand(wParam, lParam);
    }
}

bool CConPtsPage::PreTranslateMessage(MSG& message) {
    if (message.message == WM_KEYDOWN && m_editor) {
        // Caught before the sheet sees the key, as Escape would otherwise close it in the middle
        // of a drag. With no gesture to end, Escape goes on as usual.
        if (message.wParam == VK_ESCAPE && m_editor->CancelDrag() == 0)
            return true;
        if (message.wParam == VK_DELETE)
            OnDeleteConnectPoint();
    }
    return CPropertyPageGrovEx::PreTranslateMessage(message);
}

bool CConPtsPage::OnApply() {
    if (m_editor && m_class) {
        m_class->SetConnectPoints(m_editor->GetPoints());
        m_class->SetConnectPointGrid(m_editor->GetSnap());
    }
    // Follows the writes, so that whatever the notice sets off finds the class already changed.
    if (const CShapeProjectDlg* sheet = CShapeProjectDlg::Of(*this))
        sheet->NotifyApplied();
    return true;
}

}  // namespace ledgrove
