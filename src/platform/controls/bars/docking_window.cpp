// Docking windows: their place in the frame's layout, their caption and edge, dragging to a side or into a floating
// frame, folding, and their saved state.
#include "platform/controls/bars/docking_window.h"

#include <algorithm>
#include <vector>

#include "platform/base/exceptions.h"
#include "platform/controls/painting.h"
#include "platform/framework/application.h"
#include "platform/framework/input_state.h"
#include "platform/framework/message.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

/// The window property of a frame that holds the sides at which its docking windows may dock.
constexpr const char* kDockingSidesProperty = "LedgroveDockingSides";
/// The first child id of docking windows in their frame; each takes the next.
constexpr UINT kFirstDockingWindowId = 0xE840;
constexpr UINT kDockingWindowIds = 0x80;
/// The saved state's form: 2 adds the screen's dots per inch at the save after the position; 1 was saved at 96.
constexpr std::uint16_t kDockingStateVersion = 2;
constexpr std::uint16_t kFirstDockingStateVersion = 1;
/// No screen is larger: a saved rectangle or size beyond it is damage.
constexpr std::int32_t kLargestCoordinate = 32000;

std::vector<CDockingWindow*>& AllWindows() {
    static std::vector<CDockingWindow*> windows;
    return windows;
}

int CaptionHeight() {
    return ScaleToScreen(18);
}
int EdgeWidth() {
    return ScaleToScreen(5);
}
/// The space between the frame and the client inside it.
int Margin() {
    return ScaleToScreen(2);
}
/// How near an edge of the frame a drop must land to dock there.
int DockZone() {
    return ScaleToScreen(24);
}

bool IsSaneSize(std::int32_t value) {
    return value >= 0 && value <= kLargestCoordinate;
}

}  // namespace

// --- The position ---

std::array<std::uint32_t, 9> DockingPosition::ToWords() const {
    const auto word = [](std::int32_t value) { return static_cast<std::uint32_t>(value); };
    return {static_cast<std::uint32_t>(side),
            word(floatRect.left),
            word(floatRect.top),
            word(floatRect.right),
            word(floatRect.bottom),
            word(horizontalSize.cx),
            word(horizontalSize.cy),
            word(verticalSize.cx),
            word(verticalSize.cy)};
}

std::optional<DockingPosition> DockingPosition::FromWords(std::span<const std::uint32_t, 9> words) {
    DockingPosition position;
    position.side = DockSide::Floating;
    for (const DockSide side : {DockSide::Left, DockSide::Top, DockSide::Right, DockSide::Bottom}) {
        if (words[0] & static_cast<std::uint32_t>(side)) {
            position.side = side;
            break;
        }
    }
    const auto value = [&](int index) { return static_cast<std::int32_t>(words[index]); };
    position.floatRect = {value(1), value(2), value(3), value(4)};
    position.horizontalSize = {value(5), value(6)};
    position.verticalSize = {value(7), value(8)};
    const Rect& rect = position.floatRect;
    const bool sane = std::abs(rect.left) <= kLargestCoordinate && std::abs(rect.top) <= kLargestCoordinate &&
                      IsSaneSize(rect.Width()) && IsSaneSize(rect.Height()) && IsSaneSize(value(5)) &&
                      IsSaneSize(value(6)) && IsSaneSize(value(7)) && IsSaneSize(value(8));
    if (!sane)
        return std::nullopt;
    return position;
}

DockingPosition DockingPosition::Scaled(int fromDotsPerInch, int toDotsPerInch) const {
    if (fromDotsPerInch <= 0 || toDotsPerInch <= 0 || fromDotsPerInch == toDotsPerInch)
        return *this;
    const auto scale = [&](std::int32_t pixels) { return MulDiv(pixels, toDotsPerInch, fromDotsPerInch); };
    DockingPosition scaled = *this;
    scaled.floatRect.right = floatRect.left + scale(floatRect.Width());
    scaled.floatRect.bottom = floatRect.top + scale(floatRect.Height());
    scaled.horizontalSize = {scale(horizontalSize.cx), scale(horizontalSize.cy)};
    scaled.verticalSize = {scale(verticalSize.cx), scale(verticalSize.cy)};
    return scaled;
}

// --- The floating frame ---

/// The small frame around a floating docking window: closing it hides the window, a double click on its caption docks
/// the window again, and a move that ends at an edge of the owner frame docks it there.
class CDockingFrame final : public CMiniFrameWnd {
public:
    explicit CDockingFrame(CDockingWindow& window) : m_window(window) {}

    bool OnWndMsg(Message& message) override {
        static constexpr MessageEntry<CDockingFrame> kMessages[] = {
            On<WM_CLOSE, &CDockingFrame::OnCloseFrame>(),
            On<WM_NCLBUTTONDBLCLK, &CDockingFrame::OnNcLButtonDblClk>(),
            On<WM_ENTERSIZEMOVE, &CDockingFrame::OnEnterSizeMove>(),
            On<WM_SIZING, &CDockingFrame::OnSizing>(),
            On<WM_WINDOWPOSCHANGED, &CDockingFrame::OnWindowPosChanged>(),
            On<WM_NCACTIVATE, &CDockingFrame::OnNcActivate>(),
            On<WM_EXITSIZEMOVE, &CDockingFrame::OnExitSizeMove>(),
        };
        return Dispatch(*this, kMessages, message) || CMiniFrameWnd::OnWndMsg(message);
    }

private:
    void OnCloseFrame() { m_window.FloatingFrameClosed(); }

    bool OnNcLButtonDblClk(Message& message) {
        if (message.wParam != HTCAPTION)
            return false;
        m_window.Dock(m_window.m_lastDockSide);
        return true;
    }

    // A move and a size are told apart as they begin; each passes the message on.
    bool OnEnterSizeMove(Message&) {
        m_moving = true;
        m_sizing = false;
        return false;
    }
    bool OnSizing(Message&) {
        m_sizing = true;
        return false;
    }
    bool OnWindowPosChanged(Message&) {
        m_window.FloatingFrameMoved();
        return false;
    }

    // Drawn active with the frame that owns it, as a floating bar is.
    LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam) {
        return DefWindowProc(WM_NCACTIVATE, DrawsActiveWithOwner(m_hWnd, wParam, lParam), 0);
    }

    bool OnExitSizeMove(Message&) {
        if (!std::exchange(m_moving, false) || m_sizing)
            return false;
        const DockSide side = m_window.DockSideAt(InputState::Get().GetCursorPos());
        if (side == DockSide::Floating)
            return false;
        // Docking destroys this frame: nothing of it may be used after.
        m_window.Dock(side);
        return true;
    }

    CDockingWindow& m_window;
    bool m_moving = false;
    bool m_sizing = false;
};

// --- The window ---

CDockingWindow::CDockingWindow(CFrameWnd* owner, std::string name) : m_owner(owner), m_name(std::move(name)) {
    m_title = m_name;
    AllWindows().push_back(this);
}

CDockingWindow::~CDockingWindow() {
    std::erase(AllWindows(), this);
    if (IsWindow())
        DestroyWindow();
    m_frame.reset();
}

std::span<CDockingWindow* const> CDockingWindow::GetAll() {
    return AllWindows();
}

void CDockingWindow::EnableWindowDocking(CFrameWnd& frame, DWORD sides) {
    ::SetPropA(frame.GetSafeHwnd(), kDockingSidesProperty,
               reinterpret_cast<HANDLE>(static_cast<UINT_PTR>((sides & kBarSideMask) | 1)));
}

DWORD CDockingWindow::GetDockingSides(const CFrameWnd& frame) {
    return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(::GetPropA(frame.GetSafeHwnd(), kDockingSidesProperty))) &
           kBarSideMask;
}

void CDockingWindow::SetTitle(const std::string& title) {
    m_title = title;
    OnUpdateTitleBar();
}

void CDockingWindow::OnUpdateTitleBar() {
    if (!IsWindow())
        return;
    SetWindowText(m_title);
    if (m_frame && m_frame->IsWindow())
        m_frame->SetWindowText(m_title);
    InvalidateRect(GetCaptionRect());
}

bool CDockingWindow::Create() {
    if (IsWindow())
        return true;
    if (!m_owner || !m_owner->IsWindow())
        return false;
    const DockSide side = m_position.side;
    const bool dockable = side != DockSide::Floating && (GetDockingSides(*m_owner) & static_cast<DWORD>(side));
    const DWORD style = WS_CLIPCHILDREN | (dockable ? static_cast<DWORD>(side) : 0);
    static UINT nextId = 0;
    if (!CControlBar::Create(*m_owner, style, kFirstDockingWindowId + nextId++ % kDockingWindowIds))
        return false;
    ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CControlBar::SetWindowText(m_title);
    m_client = OnCreateWindow();
    InitWindow();
    // A window folded before it was made folds now, as its class folds it.
    if (m_hidden && m_client) {
        m_hidden = false;
        Hide(true);
    }
    if (dockable) {
        m_lastDockSide = side;
        if (m_visible)
            ShowWindow(SW_SHOWNOACTIVATE);
        m_owner->RecalcLayout();
    } else {
        m_position.side = DockSide::Floating;
        Float(m_position.floatRect.TopLeft());
    }
    LayOutClient();
    return true;
}

void CDockingWindow::MaybeCreate() {
    if (!IsWindow())
        Create();
}

CMiniFrameWnd* CDockingWindow::GetFloatingFrame() const {
    return m_frame.get();
}

void CDockingWindow::SetVisibleState(bool visible) {
    m_visible = visible;
    if (visible)
        MaybeCreate();
    if (!IsWindow())
        return;
    if (IsFloating() && m_frame) {
        ShowWindow(visible ? SW_SHOWNOACTIVATE : SW_HIDE);
        if (visible)
            RaiseOwnedWindow(m_frame->GetSafeHwnd());
        else
            m_frame->ShowWindow(SW_HIDE);
    } else if (m_owner) {
        m_owner->ShowControlBar(*this, visible);
    }
}

void CDockingWindow::FloatingFrameClosed() {
    SetVisibleState(false);
}

void CDockingWindow::FloatingFrameMoved() {
    if (m_frame && m_frame->IsWindow() && !m_hidden && !::IsIconic(m_frame->GetSafeHwnd()))
        m_position.floatRect = m_frame->GetWindowRect();
}

DockingPosition CDockingWindow::GetPositionInfo() const {
    return m_position;
}

void CDockingWindow::SetPositionInfo(const DockingPosition& position) {
    const DockSide was = m_position.side;
    m_position = position;
    if (!IsWindow())
        return;
    if (position.side == DockSide::Floating) {
        m_position.side = was;
        Float(position.floatRect.TopLeft());
        if (m_frame)
            m_frame->MoveWindow(Rect::FromSize(position.floatRect.TopLeft(), m_hidden
                                                                                 ? m_frame->GetWindowRect().GetSize()
                                                                                 : position.floatRect.GetSize()));
    } else {
        m_position.side = was;
        Dock(position.side);
    }
    RequestLayout();
}

void CDockingWindow::Dock(DockSide side) {
    if (side == DockSide::Floating || !IsDockSide(static_cast<std::uint32_t>(side)))
        return;
    if (!IsWindow() || !m_owner || !(GetDockingSides(*m_owner) & static_cast<DWORD>(side))) {
        if (!IsWindow())
            m_position.side = side;
        return;
    }
    m_position.side = side;
    m_lastDockSide = side;
    ModifyStyle(kBarSideMask, static_cast<DWORD>(side));
    if (m_frame) {
        ShowWindow(SW_HIDE);
        SetParentWindow(m_hWnd, m_owner->GetSafeHwnd());
        ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        const std::unique_ptr<CDockingFrame> frame = std::move(m_frame);
        frame->DestroyWindow();
    }
    if (m_visible)
        ShowWindow(SW_SHOWNOACTIVATE);
    m_owner->RecalcLayout();
    LayOutClient();
    Invalidate();
}

void CDockingWindow::Float(Point screenTopLeft) {
    if (!IsWindow() || !m_owner) {
        m_position.floatRect = Rect::FromSize(screenTopLeft, m_position.floatRect.GetSize());
        m_position.side = DockSide::Floating;
        return;
    }
    const bool wasDocked = !m_frame;
    m_position.side = DockSide::Floating;
    // Let go near the screen's edge, the window stays whole on the screen.
    m_position.floatRect = KeptOnScreen(Rect::FromSize(screenTopLeft, m_position.floatRect.GetSize()));
    if (!m_frame) {
        auto frame = std::make_unique<CDockingFrame>(*this);
        if (!frame->Create(m_title, WS_THICKFRAME, m_position.floatRect, *m_owner))
            return;
        m_frame = std::move(frame);
        MarkOwnerActiveFrame(m_frame->GetSafeHwnd());
        ModifyStyle(kBarSideMask, 0);
        SetParentWindow(m_hWnd, m_frame->GetSafeHwnd());
        ShowWindow(SW_SHOWNOACTIVATE);
    } else {
        m_frame->MoveWindow(m_position.floatRect);
    }
    m_frame->RecalcLayout();
    LayOutClient();
    if (m_visible) {
        RaiseOwnedWindow(m_frame->GetSafeHwnd());
        DrawAsOwner(m_frame->GetSafeHwnd());
    }
    if (wasDocked)
        m_owner->RecalcLayout();
}

void CDockingWindow::Hide(bool hide) {
    if (m_hidden == hide)
        return;
    m_hidden = hide;
    if (m_client)
        ::ShowWindow(m_client, hide ? SW_HIDE : SW_SHOWNOACTIVATE);
    if (m_frame && m_frame->IsWindow()) {
        // A floating window folds to the caption of its frame.
        const Rect place = m_frame->GetWindowRect();
        const Rect client = m_frame->GetClientRect();
        const int folded = place.Height() - client.Height();
        m_frame->MoveWindow(
            Rect::FromSize(place.TopLeft(), {place.Width(), hide ? folded : m_position.floatRect.Height()}));
    }
    RequestLayout();
    if (IsWindow())
        Invalidate();
}

Size CDockingWindow::GetHideSize() const {
    const int folded = CaptionHeight() + EdgeWidth() + 2 * Margin();
    return {folded, folded};
}

Size CDockingWindow::GetFoldedSizeAround(Size client) const {
    const Size folded = CDockingWindow::GetHideSize();
    if (IsHorizontalSide(m_position.side))
        return {folded.cx, folded.cy + Margin() + client.cy};
    return {std::max(folded.cx - CaptionHeight() + client.cx, EdgeWidth() + 2 * Margin() + ScaleToScreen(12)),
            folded.cy};
}

bool CDockingWindow::IsFoldedUpright() const {
    return m_hidden && !IsFloating() && !IsHorizontalSide(m_position.side);
}

int CDockingWindow::DockedThickness() const {
    if (m_hidden)
        return IsHorizontalSide(m_position.side) ? GetHideSize().cy : GetHideSize().cx;
    return IsHorizontalSide(m_position.side) ? m_position.horizontalSize.cy : m_position.verticalSize.cx;
}

Size CDockingWindow::CalcFixedLayout(bool, bool horizontal) {
    const int thickness = DockedThickness();
    return horizontal ? Size{32767, thickness} : Size{thickness, 32767};
}

void CDockingWindow::RequestLayout() const {
    if (!IsWindow())
        return;
    if (m_frame && m_frame->IsWindow())
        m_frame->RecalcLayout();
    else if (m_owner)
        m_owner->RecalcLayout();
}

// --- Layout of the inside ---

Rect CDockingWindow::GetSizingEdgeRect() const {
    if (!IsWindow() || IsFloating())
        return {};
    const Rect client = GetClientRect();
    const int edge = EdgeWidth();
    switch (m_position.side) {
    case DockSide::Top:
        return {client.left, client.bottom - edge, client.right, client.bottom};
    case DockSide::Bottom:
        return {client.left, client.top, client.right, client.top + edge};
    case DockSide::Left:
        return {client.right - edge, client.top, client.right, client.bottom};
    case DockSide::Right:
        return {client.left, client.top, client.left + edge, client.bottom};
    case DockSide::Floating:
        break;
    }
    return {};
}

Rect CDockingWindow::GetCaptionRect() const {
    if (!IsWindow() || IsFloating())
        return {};
    Rect body = GetClientRect();
    const Rect edge = GetSizingEdgeRect();
    switch (m_position.side) {
    case DockSide::Top:
        body.bottom = edge.top;
        break;
    case DockSide::Bottom:
        body.top = edge.bottom;
        break;
    case DockSide::Left:
        body.right = edge.left;
        break;
    case DockSide::Right:
        body.left = edge.right;
        break;
    case DockSide::Floating:
        break;
    }
    const int margin = Margin();
    // Folded upright, the caption holds its two buttons one above the other.
    const int height = IsFoldedUpright() ? 2 * CaptionHeight() - margin : CaptionHeight();
    return {body.left + margin, body.top + margin, body.right - margin, body.top + margin + height};
}

Rect CDockingWindow::GetCloseButtonRect() const {
    const Rect caption = GetCaptionRect();
    if (caption.IsEmpty())
        return {};
    if (IsFoldedUpright()) {
        const int size = std::max(1, std::min(caption.Width(), CaptionHeight()) - 2 * Margin());
        return Rect::FromSize({caption.left + (caption.Width() - size) / 2, caption.top + Margin()}, {size, size});
    }
    const int size = caption.Height() - 2 * Margin();
    return Rect::FromSize({caption.right - Margin() - size, caption.top + Margin()}, {size, size});
}

Rect CDockingWindow::GetHideButtonRect() const {
    const Rect close = GetCloseButtonRect();
    if (close.IsEmpty() || !HasHideState())
        return {};
    if (IsFoldedUpright())
        return close.Translated({0, close.Height() + Margin()});
    return close.Translated({-(close.Width() + Margin()), 0});
}

void CDockingWindow::LayOutClient() {
    if (!IsWindow() || !m_client)
        return;
    Rect place = GetClientRect();
    if (!IsFloating()) {
        const Rect caption = GetCaptionRect();
        const Rect edge = GetSizingEdgeRect();
        const int margin = Margin();
        place = {caption.left, caption.bottom + margin, caption.right,
                 (m_position.side == DockSide::Top ? edge.top : place.bottom) - margin};
        if (m_position.side == DockSide::Left)
            place.right = edge.left - margin;
        else if (m_position.side == DockSide::Right)
            place.left = edge.right + margin;
    }
    if (place.right < place.left)
        place.right = place.left;
    if (place.bottom < place.top)
        place.bottom = place.top;
    ::MoveWindow(m_client, place.left, place.top, place.Width(), place.Height(), TRUE);
}

void CDockingWindow::OnSize() {
    LayOutClient();
    Invalidate();
}

LRESULT CDockingWindow::OnSizeParent(WPARAM, LPARAM sizeParentParams) {
    // In its floating frame the window takes the whole client area.
    auto& layout = *reinterpret_cast<SizeParentParams*>(sizeParentParams);
    const Rect place = layout.free;
    layout.free.bottom = layout.free.top;
    MoveInLayout(layout, place);
    return 0;
}

// --- Painting ---

namespace {

void DrawCross(HDC dc, const Rect& box, COLORREF color) {
    const GdiPen pen{color, std::max(1, ScaleToScreen(1))};
    const ScopedSelect selected{dc, pen};
    const int inset = box.Width() / 4;
    const Rect glyph = box.Inflated(-inset, -inset);
    ::MoveToEx(dc, glyph.left, glyph.top, nullptr);
    ::LineTo(dc, glyph.right, glyph.bottom);
    ::MoveToEx(dc, glyph.right - 1, glyph.top, nullptr);
    ::LineTo(dc, glyph.left - 1, glyph.bottom);
}

/// A chevron that points towards the side that the window folds to, or away from it to unfold.
void DrawChevron(HDC dc, const Rect& box, DockSide towards, COLORREF color) {
    const Point middle = box.Center();
    const int half = std::max(2, box.Width() / 4);
    for (int row = 0; row < half; ++row) {
        switch (towards) {
        case DockSide::Bottom: {
            const int y = middle.y + half / 2 - row;
            SolidRect(dc, {middle.x - row, y, middle.x + row + 1, y + 1}, color);
            break;
        }
        case DockSide::Left: {
            const int x = middle.x - half / 2 + row;
            SolidRect(dc, {x, middle.y - row, x + 1, middle.y + row + 1}, color);
            break;
        }
        case DockSide::Right: {
            const int x = middle.x + half / 2 - row;
            SolidRect(dc, {x, middle.y - row, x + 1, middle.y + row + 1}, color);
            break;
        }
        default: {
            const int y = middle.y - half / 2 + row;
            SolidRect(dc, {middle.x - row, y, middle.x + row + 1, y + 1}, color);
            break;
        }
        }
    }
}

DockSide Opposite(DockSide side) {
    switch (side) {
    case DockSide::Left:
        return DockSide::Right;
    case DockSide::Right:
        return DockSide::Left;
    case DockSide::Bottom:
        return DockSide::Top;
    default:
        return DockSide::Bottom;
    }
}

}  // namespace

void CDockingWindow::DoPaint(HDC dc) {
    const Rect client = GetClientRect();
    SolidRect(dc, client, GetSafeSysColor(COLOR_BTNFACE));
    if (IsFloating())
        return;
    const Rect edge = GetSizingEdgeRect();
    // The edge towards the view is a raised ridge, as a splitter's.
    if (IsHorizontalSide(m_position.side)) {
        SolidRect(dc, {edge.left, edge.top, edge.right, edge.top + 1}, GetSafeSysColor(COLOR_BTNHIGHLIGHT));
        SolidRect(dc, {edge.left, edge.bottom - 1, edge.right, edge.bottom}, GetSafeSysColor(COLOR_BTNSHADOW));
    } else {
        SolidRect(dc, {edge.left, edge.top, edge.left + 1, edge.bottom}, GetSafeSysColor(COLOR_BTNHIGHLIGHT));
        SolidRect(dc, {edge.right - 1, edge.top, edge.right, edge.bottom}, GetSafeSysColor(COLOR_BTNSHADOW));
    }
    const Rect caption = GetCaptionRect();
    const bool active = m_client && ::IsChild(m_hWnd, ::GetFocus());
    SolidRect(dc, caption, GetSafeSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    const COLORREF textColor = GetSafeSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    const Rect close = GetCloseButtonRect();
    const Rect hide = GetHideButtonRect();
    for (const Rect& button : {close, hide}) {
        if (button.IsEmpty())
            continue;
        DrawButtonUp(dc, button);
    }
    DrawCross(dc, close, GetSafeSysColor(COLOR_BTNTEXT));
    if (!hide.IsEmpty()) {
        const DockSide foldsTo = m_position.side == DockSide::Floating ? DockSide::Top : m_position.side;
        DrawChevron(dc, hide, m_hidden ? Opposite(foldsTo) : foldsTo, GetSafeSysColor(COLOR_BTNTEXT));
    }
    // Folded upright, the caption has no room for the title.
    if (IsFoldedUpright())
        return;
    const GdiFont font = GetDefaultGUIFont();
    const ScopedSelect selectedFont{dc, font};
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, textColor);
    RECT text = ToWin32(caption);
    text.left += ScaleToScreen(4);
    text.right = (hide.IsEmpty() ? close.left : hide.left) - Margin();
    ::DrawTextA(dc, m_title.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

// --- Input ---

DockSide CDockingWindow::DockSideAt(Point screen) const {
    if (!m_owner || !m_owner->IsWindow())
        return DockSide::Floating;
    const DWORD sides = GetDockingSides(*m_owner);
    Rect area = m_owner->GetClientRect();
    const Point origin = m_owner->ClientToScreen(Point{0, 0});
    area = area.Translated(origin);
    const int zone = DockZone();
    if (!area.Inflated(zone).Contains(screen))
        return DockSide::Floating;
    struct Candidate {
        DockSide side;
        int distance;
    };
    const Candidate candidates[] = {{DockSide::Left, std::abs(screen.x - area.left)},
                                    {DockSide::Top, std::abs(screen.y - area.top)},
                                    {DockSide::Right, std::abs(screen.x - area.right)},
                                    {DockSide::Bottom, std::abs(screen.y - area.bottom)}};
    const Candidate* best = nullptr;
    for (const Candidate& candidate : candidates) {
        if (candidate.distance <= zone && (sides & static_cast<DWORD>(candidate.side)) &&
            (!best || candidate.distance < best->distance))
            best = &candidate;
    }
    return best ? best->side : DockSide::Floating;
}

Rect CDockingWindow::DropRect(Point screen) const {
    const DockSide side = DockSideAt(screen);
    if (side == DockSide::Floating) {
        const Point topLeft{screen.x - m_grabOffset.x, screen.y - m_grabOffset.y};
        return Rect::FromSize(topLeft, m_position.floatRect.GetSize());
    }
    Rect area = m_owner->GetClientRect();
    const Point origin = m_owner->ClientToScreen(Point{0, 0});
    area = area.Translated(origin);
    switch (side) {
    case DockSide::Top:
        area.bottom = area.top + m_position.horizontalSize.cy;
        break;
    case DockSide::Bottom:
        area.top = area.bottom - m_position.horizontalSize.cy;
        break;
    case DockSide::Left:
        area.right = area.left + m_position.verticalSize.cx;
        break;
    case DockSide::Right:
        area.left = area.right - m_position.verticalSize.cx;
        break;
    case DockSide::Floating:
        break;
    }
    return area;
}

void CDockingWindow::DrawDragFrame(const Rect& screen) const {
    // Exclusive-or feedback on the screen: drawn twice, it leaves nothing.
    const HDC dc = ::GetDC(nullptr);
    const int width = ScaleToScreen(3);
    const HBRUSH brush = ::GetSysColorBrush(COLOR_GRAYTEXT);
    const HGDIOBJ previous = ::SelectObject(dc, brush);
    ::PatBlt(dc, screen.left, screen.top, screen.Width(), width, PATINVERT);
    ::PatBlt(dc, screen.left, screen.bottom - width, screen.Width(), width, PATINVERT);
    ::PatBlt(dc, screen.left, screen.top + width, width, screen.Height() - 2 * width, PATINVERT);
    ::PatBlt(dc, screen.right - width, screen.top + width, width, screen.Height() - 2 * width, PATINVERT);
    ::SelectObject(dc, previous);
    ::ReleaseDC(nullptr, dc);
}

void CDockingWindow::OnLButtonDown(const MouseEvent& mouse) {
    if (IsFloating())
        return;
    const Point screen = ClientToScreen(mouse.point);
    if (GetSizingEdgeRect().Contains(mouse.point) && !m_hidden) {
        m_drag = Drag::Size;
        m_startThickness = DockedThickness();
    } else if (GetCloseButtonRect().Contains(mouse.point) || GetHideButtonRect().Contains(mouse.point)) {
        m_drag = Drag::None;
        m_dragStart = mouse.point;
        InputState::Get().SetCapture(m_hWnd);
        return;
    } else if (GetCaptionRect().Contains(mouse.point)) {
        m_drag = Drag::Pending;
        const Rect window = GetWindowRect();
        m_grabOffset = {screen.x - window.left, screen.y - window.top};
        m_grabOffset.x = std::min(m_grabOffset.x, m_position.floatRect.Width() / 2);
    } else {
        return;
    }
    m_dragStart = screen;
    InputState::Get().SetCapture(m_hWnd);
}

void CDockingWindow::OnMouseMove(const MouseEvent& mouse) {
    if (m_drag == Drag::None || InputState::Get().GetCapture() != m_hWnd)
        return;
    const Point screen = ClientToScreen(mouse.point);
    if (m_drag == Drag::Size) {
        int delta = 0;
        switch (m_position.side) {
        case DockSide::Top:
            delta = screen.y - m_dragStart.y;
            break;
        case DockSide::Bottom:
            delta = m_dragStart.y - screen.y;
            break;
        case DockSide::Left:
            delta = screen.x - m_dragStart.x;
            break;
        case DockSide::Right:
            delta = m_dragStart.x - screen.x;
            break;
        case DockSide::Floating:
            break;
        }
        const Rect frameClient = m_owner->GetClientRect();
        const bool horizontal = IsHorizontalSide(m_position.side);
        const int least = horizontal ? GetHideSize().cy : GetHideSize().cx;
        const int most = std::max(least, (horizontal ? frameClient.Height() : frameClient.Width()) - ScaleToScreen(40));
        const int thickness = std::clamp(m_startThickness + delta, least, most);
        (IsHorizontalSide(m_position.side) ? m_position.horizontalSize.cy : m_position.verticalSize.cx) = thickness;
        RequestLayout();
        return;
    }
    if (m_drag == Drag::Pending) {
        if (std::abs(screen.x - m_dragStart.x) < ::GetSystemMetrics(SM_CXDRAG) &&
            std::abs(screen.y - m_dragStart.y) < ::GetSystemMetrics(SM_CYDRAG))
            return;
        m_drag = Drag::Move;
    }
    const Rect next = DropRect(screen);
    if (m_dragFrame != next) {
        if (m_dragFrame)
            DrawDragFrame(*m_dragFrame);
        DrawDragFrame(next);
        m_dragFrame = next;
    }
}

void CDockingWindow::OnLButtonUp(const MouseEvent& mouse) {
    if (InputState::Get().GetCapture() != m_hWnd)
        return;
    const Drag drag = m_drag;
    const Point screen = ClientToScreen(mouse.point);
    const Point pressed = m_dragStart;
    EndDrag();
    if (drag == Drag::Move) {
        const DockSide side = DockSideAt(screen);
        if (side == DockSide::Floating)
            Float({screen.x - m_grabOffset.x, screen.y - m_grabOffset.y});
        else if (side != m_position.side)
            Dock(side);
    } else if (drag == Drag::None) {
        if (GetCloseButtonRect().Contains(pressed) && GetCloseButtonRect().Contains(mouse.point))
            SetVisibleState(false);
        else if (GetHideButtonRect().Contains(pressed) && GetHideButtonRect().Contains(mouse.point))
            Hide(!m_hidden);
    }
}

void CDockingWindow::OnLButtonDblClk(const MouseEvent& mouse) {
    if (!IsFloating() && GetCaptionRect().Contains(mouse.point) && !GetCloseButtonRect().Contains(mouse.point) &&
        !GetHideButtonRect().Contains(mouse.point))
        Float(m_position.floatRect.TopLeft());
}

void CDockingWindow::EndDrag() {
    if (m_dragFrame)
        DrawDragFrame(*std::exchange(m_dragFrame, std::nullopt));
    m_drag = Drag::None;
    if (InputState::Get().GetCapture() == m_hWnd)
        InputState::Get().ReleaseCapture();
}

LRESULT CDockingWindow::OnSetCursor(WPARAM, LPARAM details) {
    if (LOWORD(details) == HTCLIENT && !m_hidden) {
        const Point client = ScreenToClient(InputState::Get().GetCursorPos());
        if (GetSizingEdgeRect().Contains(client)) {
            ::SetCursor(::LoadCursorA(nullptr, IsHorizontalSide(m_position.side) ? IDC_SIZENS : IDC_SIZEWE));
            return TRUE;
        }
    }
    return Default();
}

bool CDockingWindow::OnWndMsg(Message& message) {
    if (message.id == WM_SIZEPARENT && IsFloating()) {
        message.result = OnSizeParent(message.wParam, message.lParam);
        return true;
    }
    if (message.id == WM_CAPTURECHANGED && m_drag != Drag::None && reinterpret_cast<HWND>(message.lParam) != m_hWnd)
        EndDrag();
    static constexpr MessageEntry<CDockingWindow> kMessages[] = {
        On<WM_LBUTTONDOWN, &CDockingWindow::OnLButtonDown>(), On<WM_LBUTTONDBLCLK, &CDockingWindow::OnLButtonDblClk>(),
        On<WM_MOUSEMOVE, &CDockingWindow::OnMouseMove>(),     On<WM_LBUTTONUP, &CDockingWindow::OnLButtonUp>(),
        On<WM_SETCURSOR, &CDockingWindow::OnSetCursor>(),     On<WM_SIZE, &CDockingWindow::OnSize>(),
    };
    return Dispatch(*this, kMessages, message) || CControlBar::OnWndMsg(message);
}

// --- The saved state ---

bool CDockingWindow::SaveVisibleState(const std::string& section) const {
    CWinApp* application = CWinApp::Get();
    if (!application || m_name.empty())
        return false;
    ByteWriter sink;
    sink.Write<std::uint16_t>(kDockingStateVersion);
    sink.Write<std::uint8_t>(m_visible ? 1 : 0);
    sink.Write<std::uint8_t>(m_hidden ? 1 : 0);
    for (const std::uint32_t word : GetPositionInfo().ToWords())
        sink.Write<std::uint32_t>(word);
    sink.Write<std::uint16_t>(static_cast<std::uint16_t>(CDrawInfo::ScreenLogPixelsY()));
    SaveChildWindowState(sink);
    const Bytes state = sink.TakeBytes();
    return application->WriteProfileBinary(section, m_name, state);
}

bool CDockingWindow::RestoreVisibleState(const std::string& section) {
    CWinApp* application = CWinApp::Get();
    if (!application || m_name.empty())
        return false;
    const std::optional<Bytes> state = application->GetProfileBinary(section, m_name);
    if (!state)
        return false;
    bool visible = false;
    bool hidden = false;
    std::optional<DockingPosition> position;
    try {
        ByteReader source{*state};
        const std::uint16_t version = source.Read<std::uint16_t>();
        if (version != kDockingStateVersion && version != kFirstDockingStateVersion)
            return false;
        visible = source.Read<std::uint8_t>() != 0;
        hidden = source.Read<std::uint8_t>() != 0;
        std::array<std::uint32_t, 9> words{};
        for (std::uint32_t& word : words)
            word = source.Read<std::uint32_t>();
        position = DockingPosition::FromWords(words);
        // The sizes were pixels of the screen that saved them: they keep their size in inches on this one.
        const int savedDotsPerInch =
            version == kFirstDockingStateVersion ? kUnscaledDotsPerInch : source.Read<std::uint16_t>();
        if (!position || !RestoreChildWindowState(source))
            return false;
        position = position->Scaled(savedDotsPerInch, CDrawInfo::ScreenLogPixelsY());
    } catch (const CException&) {
        return false;
    }
    SetPositionInfo(*position);
    Hide(hidden);
    if (IsWindow())
        SetVisibleState(visible);
    else
        m_visible = visible;
    return true;
}

}  // namespace ledgrove
