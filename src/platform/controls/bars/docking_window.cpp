// Docking windows: their place in the frame's layout, the layout of their caption and edge, docking, floating and
// folding, and their saved state. Their painting and their input have files of their own.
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

// The list is a function-local static, made at its first use. A docking window that is itself a
// global registers here from its constructor, so the list is complete before that window is and is
// destroyed after it.
std::vector<CDockingWindow*>& AllWindows() {
    static std::vector<CDockingWindow*> windows;
    return windows;
}

// Both ends pass: an empty size of 0 is accepted, and so is 32000 itself.
bool IsSaneSize(std::int32_t value) {
    return value >= 0 && value <= kLargestCoordinate;
}

}  // namespace

using namespace docking_measures;

// --- The position ---

std::array<std::uint32_t, 9> DockingPosition::ToWords() const {
    // Coordinates can be negative on a screen left of or above the primary one. The cast keeps
    // their bits, so -8 becomes 0xFFFFFFF8 and `FromWords` turns it back into -8.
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
    // With several side bits set the first in this order wins, so left and top together give left.
    // Bits that name none of the four sides are ignored, and the position then stays floating.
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
    // The corner may be negative, down to -32000, but the width and height may not, which also
    // refuses a rectangle whose right lies left of its left. Right and bottom have no limit of
    // their own: left 31000 with a width of 2000 passes.
    const bool sane = std::abs(rect.left) <= kLargestCoordinate && std::abs(rect.top) <= kLargestCoordinate &&
                      IsSaneSize(rect.Width()) && IsSaneSize(rect.Height()) && IsSaneSize(value(5)) &&
                      IsSaneSize(value(6)) && IsSaneSize(value(7)) && IsSaneSize(value(8));
    if (!sane)
        return std::nullopt;
    return position;
}

DockingPosition DockingPosition::Scaled(int fromDotsPerInch, int toDotsPerInch) const {
    // A resolution of zero or less, as a damaged saved value could give, leaves the pixels as they
    // are; `MulDiv` would answer -1 for a zero divisor, and that would end up as a size.
    if (fromDotsPerInch <= 0 || toDotsPerInch <= 0 || fromDotsPerInch == toDotsPerInch)
        return *this;
    const auto scale = [&](std::int32_t pixels) { return MulDiv(pixels, toDotsPerInch, fromDotsPerInch); };
    DockingPosition scaled = *this;
    // From 96 to 144 the default rectangle 100, 100, 400, 300 becomes 100, 100, 550, 400, and the
    // horizontal size 500 by 150 becomes 750 by 225. `MulDiv` rounds to the nearest pixel.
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
        // A handler that answers true ends the message here, and false hands it to the base class.
        // The handlers that dock the window answer true afterwards, because the frame object may
        // be gone by then and the base class call would run on it.
        return Dispatch(*this, kMessages, message) || CMiniFrameWnd::OnWndMsg(message);
    }

private:
    void OnCloseFrame() { m_window.FloatingFrameClosed(); }

    bool OnNcLButtonDblClk(Message& message) {
        if (message.wParam != HTCAPTION)
            return false;
        // The last side starts as the bottom, so a window that was never docked goes there. When
        // the owner does not allow the side, `Dock` returns without a change and the window keeps
        // floating.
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
        // Windows sends WM_SIZING during a resize and not during a move, so a loop that ends with
        // `m_sizing` still false was a move. Without this test, resizing the frame with the cursor
        // near an edge of the owner would dock it.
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
    // The window leaves the list first, so code that runs while it is being destroyed no longer
    // finds it in `GetAll`. Derived parts are already gone here: virtual calls made during
    // `DestroyWindow` reach this class's versions, not the overrides. The floating frame goes
    // last, after the window inside it.
    std::erase(AllWindows(), this);
    if (IsWindow())
        DestroyWindow();
    m_frame.reset();
}

// The span looks straight into the list, so constructing or destroying a docking window
// invalidates it. Code that may do either while iterating needs a copy.
std::span<CDockingWindow* const> CDockingWindow::GetAll() {
    return AllWindows();
}

// The added 1 keeps the stored handle non-zero even when no side is allowed; `GetDockingSides`
// masks the value again when it reads it.
void CDockingWindow::EnableWindowDocking(CFrameWnd& frame, DWORD sides) {
    ::SetPropA(frame.GetSafeHwnd(), kDockingSidesProperty,
               reinterpret_cast<HANDLE>(static_cast<UINT_PTR>((sides & kBarSideMask) | 1)));
}

DWORD CDockingWindow::GetDockingSides(const CFrameWnd& frame) {
    // A frame without the property gives a null handle and so no sides, which makes `Create` float
    // its windows and `Dock` refuse every side.
    return static_cast<DWORD>(reinterpret_cast<UINT_PTR>(::GetPropA(frame.GetSafeHwnd(), kDockingSidesProperty))) &
           kBarSideMask;
}

void CDockingWindow::SetTitle(const std::string& title) {
    m_title = title;
    OnUpdateTitleBar();
}

void CDockingWindow::OnUpdateTitleBar() {
    // Without a window the title is just kept in `m_title`: `Create` sets it on the window and
    // `Float` passes it to the frame it makes.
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
    // The owner must allow the saved side now, whatever it allowed when the position was set.
    // `Dock` records a side unchecked while there is no window, so this is where such a side is
    // tested.
    const bool dockable = side != DockSide::Floating && (GetDockingSides(*m_owner) & static_cast<DWORD>(side));
    const DWORD style = WS_CLIPCHILDREN | (dockable ? static_cast<DWORD>(side) : 0);
    // The counter is shared by the docking windows of all frames and advances with each attempt to
    // make one. Ids repeat after 128 of them: the 129th takes 0xE840 again.
    static UINT nextId = 0;
    if (!CControlBar::Create(*m_owner, style, kFirstDockingWindowId + nextId++ % kDockingWindowIds))
        return false;
    ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    CControlBar::SetWindowText(m_title);
    m_client = OnCreateWindow();
    InitWindow();
    // A window folded before it was made folds now, as its class folds it.
    if (m_hidden && m_client) {
        // `Hide` returns at once when the state does not change, so the flag is cleared first to
        // make the call do its work. Without a client the flag stays set and `DockedThickness`
        // still gives the folded size.
        m_hidden = false;
        Hide(true);
    }
    if (dockable) {
        m_lastDockSide = side;
        if (m_visible)
            ShowWindow(SW_SHOWNOACTIVATE);
        m_owner->RecalcLayout();
    } else {
        // A side that the owner does not allow is given up here, so the window floats at its saved
        // rectangle and later saves itself as floating.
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
    // The state is set before the window is made, because `Create` and `Float` read it to decide
    // whether to show or raise the window.
    m_visible = visible;
    if (visible)
        MaybeCreate();
    if (!IsWindow())
        return;
    // A floating window is shown or hidden together with its frame; hiding the inner window alone
    // would leave an empty frame on the screen. A docked one goes through its owner.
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
    // A folded frame is only as high as its caption, and recording that would lose the height to
    // unfold to. A minimized frame's rectangle is not its place either.
    if (m_frame && m_frame->IsWindow() && !m_hidden && !::IsIconic(m_frame->GetSafeHwnd()))
        m_position.floatRect = m_frame->GetWindowRect();
}

DockingPosition CDockingWindow::GetPositionInfo() const {
    return m_position;
}

void CDockingWindow::SetPositionInfo(const DockingPosition& position) {
    // The old side is put back before `Dock` or `Float` runs, and they set the new one themselves.
    // If `Dock` refuses the side, `m_position.side` still tells where the window really is, while
    // the new sizes are kept.
    const DockSide was = m_position.side;
    m_position = position;
    if (!IsWindow())
        return;
    if (position.side == DockSide::Floating) {
        m_position.side = was;
        // `Float` takes just the corner, so the move after it sets the size. A folded frame keeps
        // the size it has, because the height in the position is the one it unfolds to.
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
        // Before the window is made the side is only noted, and `Create` docks there later. An
        // existing window whose owner does not allow the side stays as it is.
        if (!IsWindow())
            m_position.side = side;
        return;
    }
    m_position.side = side;
    m_lastDockSide = side;
    ModifyStyle(kBarSideMask, static_cast<DWORD>(side));
    if (m_frame) {
        ShowWindow(SW_HIDE);
        // The window must leave the frame before the frame is destroyed, since Windows destroys
        // child windows along with their parent.
        SetParentWindow(m_hWnd, m_owner->GetSafeHwnd());
        ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // Ownership moves to a local first, so `m_frame` is already null while the frame is being
        // destroyed. Messages sent during that time then find no frame in `FloatingFrameMoved` or
        // `RequestLayout`. The frame object itself is deleted at the end of this block.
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
        // Without a window the place is just recorded, keeping the current floating size, and
        // `Create` floats the window there.
        m_position.floatRect = Rect::FromSize(screenTopLeft, m_position.floatRect.GetSize());
        m_position.side = DockSide::Floating;
        return;
    }
    // This is read before a frame is made, since `m_frame` is set below. The owner needs a new
    // layout only when the window leaves one of its sides, not when a floating window moves.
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
    // The flag must change before the frame is moved. While folding, `FloatingFrameMoved` then
    // ignores the small height and `floatRect` keeps the full one; while unfolding, it records the
    // restored rectangle.
    m_hidden = hide;
    if (m_client)
        ::ShowWindow(m_client, hide ? SW_HIDE : SW_SHOWNOACTIVATE);
    if (m_frame && m_frame->IsWindow()) {
        // A floating window folds to the caption of its frame.
        const Rect place = m_frame->GetWindowRect();
        const Rect client = m_frame->GetClientRect();
        // What is left without the client area is the caption and borders: a frame 300 high with a
        // client 270 high folds to 30. Its corner and width stay as they are, even if it was moved
        // while folded.
        const int folded = place.Height() - client.Height();
        m_frame->MoveWindow(
            Rect::FromSize(place.TopLeft(), {place.Width(), hide ? folded : m_position.floatRect.Height()}));
    }
    RequestLayout();
    if (IsWindow())
        Invalidate();
}

Size CDockingWindow::GetHideSize() const {
    // On an unscaled screen this is 18 + 5 + 2 * 2 = 27 pixels. Both dimensions are given because
    // the side decides which one counts as the thickness.
    const int folded = CaptionHeight() + EdgeWidth() + 2 * Margin();
    return {folded, folded};
}

Size CDockingWindow::GetFoldedSizeAround(Size client) const {
    // The qualified call bypasses overrides, so an override of `GetHideSize` can call this method
    // without recursing endlessly.
    const Size folded = CDockingWindow::GetHideSize();
    if (IsHorizontalSide(m_position.side))
        return {folded.cx, folded.cy + Margin() + client.cy};
    // At the left or right the client's width takes the place of the caption's, with a lower
    // limit. Unscaled, a client 30 wide gives 27 - 18 + 30 = 39, while one 5 wide gives 14 and is
    // raised to 5 + 4 + 12 = 21.
    return {std::max(folded.cx - CaptionHeight() + client.cx, EdgeWidth() + 2 * Margin() + ScaleToScreen(12)),
            folded.cy};
}

bool CDockingWindow::IsFoldedUpright() const {
    return m_hidden && !IsFloating() && !IsHorizontalSide(m_position.side);
}

int CDockingWindow::DockedThickness() const {
    if (m_hidden)
        return IsHorizontalSide(m_position.side) ? GetHideSize().cy : GetHideSize().cx;
    // Each orientation keeps its own size, so moving a window from the left to the top and back
    // restores the width it had at the left.
    return IsHorizontalSide(m_position.side) ? m_position.horizontalSize.cy : m_position.verticalSize.cx;
}

Size CDockingWindow::CalcFixedLayout(bool, bool horizontal) {
    const int thickness = DockedThickness();
    // Only the thickness comes from the window; the length along the side is a fixed large value,
    // not the length held in the position.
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
    // The strip lies on the side away from the frame's border. Docked at the left in a client area
    // of 200 by 500, an unscaled edge covers 195, 0, 200, 500.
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
    // The edge is cut off the client area first, so the caption never overlaps it. With the edge
    // at 195 to 200, the caption of that left-docked window is 2, 2, 193, 20.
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
        // The button is centred in the narrow caption. For an unscaled window folded to 27 pixels
        // at the left, the caption is 2, 2, 20, 36 and the button 4, 4, 18, 18. The size never
        // falls below 1, so the rectangle does not turn inside out.
        const int size = std::max(1, std::min(caption.Width(), CaptionHeight()) - 2 * Margin());
        return Rect::FromSize({caption.left + (caption.Width() - size) / 2, caption.top + Margin()}, {size, size});
    }
    // A caption 18 high gives a button of 14; with the caption's right at 193, the button covers
    // 177, 4, 191, 18.
    const int size = caption.Height() - 2 * Margin();
    return Rect::FromSize({caption.right - Margin() - size, caption.top + Margin()}, {size, size});
}

Rect CDockingWindow::GetHideButtonRect() const {
    const Rect close = GetCloseButtonRect();
    if (close.IsEmpty() || !HasHideState())
        return {};
    // The place is derived from the close button, so the two stay aligned. Upright it lies one
    // button and a margin lower, from 4, 4, 18, 18 to 4, 20, 18, 34; otherwise the same distance
    // to the left.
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
        // The caption already starts beyond the edge of a window docked at the bottom, so just the
        // top, left and right need the edge taken into account. In the 200 by 500 example the
        // client gets 2, 22, 193, 498.
        place = {caption.left, caption.bottom + margin, caption.right,
                 (m_position.side == DockSide::Top ? edge.top : place.bottom) - margin};
        if (m_position.side == DockSide::Left)
            place.right = edge.left - margin;
        else if (m_position.side == DockSide::Right)
            place.left = edge.right + margin;
    }
    // A window thinner than its caption, edge and margins would give a negative width or height
    // here; the client then gets an empty area instead.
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
    // The free area is copied before it is emptied, since the window takes the copy. Emptying it
    // leaves nothing for whatever is laid out after this window.
    const Rect place = layout.free;
    layout.free.bottom = layout.free.top;
    MoveInLayout(layout, place);
    return 0;
}

// --- The saved state ---

bool CDockingWindow::SaveVisibleState(const std::string& section) const {
    CWinApp* application = CWinApp::Get();
    if (!application || m_name.empty())
        return false;
    ByteWriter sink;
    // `RestoreVisibleState` reads these fields in the same order and widths: 2 bytes of version, 1
    // and 1 for the flags, 36 for the position and 2 for the resolution. The client's part comes
    // last because its length is up to the derived class.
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
    // What is read goes into locals until all of it has been read, so a short or damaged value
    // leaves this window's position and flags untouched.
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
        // The position is tested first, so a bad one returns before the client's part is read and
        // applied.
        if (!position || !RestoreChildWindowState(source))
            return false;
        position = position->Scaled(savedDotsPerInch, CDrawInfo::ScreenLogPixelsY());
    } catch (const CException&) {
        return false;
    }
    // The position comes before folding, so that `Hide` works at the restored side and with the
    // restored floating height.
    SetPositionInfo(*position);
    Hide(hidden);
    // A window not made yet only notes the state; `SetVisibleState` would make it at once when the
    // saved state is visible.
    if (IsWindow())
        SetVisibleState(visible);
    else
        m_visible = visible;
    return true;
}

}  // namespace ledgrove
