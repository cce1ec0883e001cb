// The subject object, and the browser view that shows its items as pictures with their names: a click selects one,
// a drag carries it out as data.
#include "subject.h"

#include <commctrl.h>
#include <windowsx.h>
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/base/system/window_chain.h"
#include "platform/framework/message.h"

namespace catalogue {
namespace {

// Two windows and one object work together: the host's window procedure is chained to HostProc,
// the view inside it runs ViewProc, and both lead to the CatalogSubject, which holds the items,
// the selection and the style. The view adds only its scroll position, hot item and pending press,
// in a ViewState that lives from WM_NCCREATE to WM_NCDESTROY. Hit testing, scrolling and painting
// work from the same CellLayout, so they agree on where items are. Notify runs the user's code
// inside handlers, and that code may release the subject or destroy the view, so state must be
// fetched again after it.
constexpr char kViewClass[] = "LedgroveCatalogView";
constexpr UINT kEditItemCommand = 1;

/// Asks the user of the catalogue to edit the item; the item may take new data from it.
void EditItem(CatalogSubject& subject, int index) {
    IUnknown* item = subject.GetItem(index);
    if (!item)
        return;
    Notify(ledgrove::CatalogNotification::EditItem, reinterpret_cast<std::intptr_t>(item), 0);
    // GetItem added a reference for its caller, and it is given back only after the user has
    // returned.
    item->Release();
}

/// A length given for a screen of 96 dots an inch, on this screen.
int Scaled(int pixels) {
    // Read once, at the first call, and kept for the life of the process. At 144 dots an inch, 86
    // becomes 129; when no value can be had, 96 leaves lengths as they are.
    static const int dpi = [] {
        const HDC screen = ::GetDC(nullptr);
        const int found = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
        if (screen)
            ::ReleaseDC(nullptr, screen);
        return found > 0 ? found : 96;
    }();
    return ::MulDiv(pixels, dpi, 96);
}

/// The cells of each view style, in pixels.
struct CellLayout {
    int width;
    int height;
    int pictureHeight;
    bool names;
    bool list;
};

CellLayout LayoutOf(ledgrove::CatalogViewStyle style) {
    switch (style) {
    case ledgrove::CatalogViewStyle::Icons:
        return {Scaled(56), Scaled(46), Scaled(38), false, false};
    case ledgrove::CatalogViewStyle::List:
        // The width is 0 because a row is as wide as the window; Columns and CellRect must test
        // the list flag before they use it.
        return {0, Scaled(30), Scaled(24), true, true};
    default:
        return {Scaled(86), Scaled(84), Scaled(48), true, false};
    }
}

/// The drag of an item out of the view.
class DropSource final : public ledgrove::ComObject<IDropSource> {
public:
    STDMETHODIMP QueryContinueDrag(BOOL escape, DWORD keys) override {
        if (escape)
            return DRAGDROP_S_CANCEL;
        // The item drops when the left button comes up, and Escape wins over the button. The drag
        // has to begin with the left button down, or it would drop at once.
        return keys & MK_LBUTTON ? S_OK : DRAGDROP_S_DROP;
    }
    STDMETHODIMP GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

// What the view itself must remember between messages. An index of -1 means no item, both for the
// one under the pointer and for the one pressed.
struct ViewState {
    CatalogSubject* subject;
    int scroll = 0;
    int hot = -1;
    POINT pressed{};
    int pressedItem = -1;
};

// Null before WM_NCCREATE has stored the state and after WM_NCDESTROY has cleared it.
ViewState* StateOf(HWND view) {
    return reinterpret_cast<ViewState*>(::GetWindowLongPtrA(view, GWLP_USERDATA));
}

int Columns(const CellLayout& layout, int width) {
    // At least one column, since callers divide by the result and a window can be narrower than a
    // cell.
    return layout.list ? 1 : std::max(1, width / layout.width);
}

// Cells fill rows from the left, in client coordinates. With cells of 86 by 84 in a window 300
// wide there are 3 columns, so item 4 is in column 1 of row 1 and starts at (86, 84), less the
// scroll position.
RECT CellRect(const CellLayout& layout, int index, int clientWidth, int scroll) {
    const int columns = Columns(layout, clientWidth);
    const int cellWidth = layout.list ? clientWidth : layout.width;
    const int left = (index % columns) * cellWidth;
    const int top = (index / columns) * layout.height - scroll;
    return {left, top, left + cellWidth, top + layout.height};
}

int ContentHeight(const CellLayout& layout, int count, int clientWidth) {
    const int columns = Columns(layout, clientWidth);
    // Rounds the rows up: 7 items in 3 columns make (7 + 2) / 3 = 3 rows, and no items make none.
    return ((count + columns - 1) / columns) * layout.height;
}

int ItemAt(HWND view, POINT at) {
    const ViewState& state = *StateOf(view);
    const CellLayout layout = LayoutOf(state.subject->GetStyle());
    RECT client;
    ::GetClientRect(view, &client);
    const int count = static_cast<int>(state.subject->GetItems().size());
    for (int index = 0; index < count; ++index) {
        const RECT cell = CellRect(layout, index, client.right, state.scroll);
        // PtInRect leaves out the right and bottom edges, so a point on the border between two
        // cells belongs to one of them only.
        if (::PtInRect(&cell, at))
            return index;
    }
    return -1;
}

// Must run after a change to the number of items, the style or the window's size. It pulls the
// scroll position back into range before it shows it, so callers may set any value first.
void UpdateScrollBar(HWND view) {
    ViewState& state = *StateOf(view);
    const CellLayout layout = LayoutOf(state.subject->GetStyle());
    RECT client;
    ::GetClientRect(view, &client);
    const int content = ContentHeight(layout, static_cast<int>(state.subject->GetItems().size()), client.right);
    // The furthest position shows the last row at the bottom: content of 252 in a window 200 high
    // stops at 52. Content shorter than the window stays at 0.
    state.scroll = std::clamp(state.scroll, 0, std::max(0, content - static_cast<int>(client.bottom)));
    SCROLLINFO info{sizeof info,
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    std::max(0, content - 1),
                    static_cast<UINT>(client.bottom),
                    state.scroll,
                    0};
    ::SetScrollInfo(view, SB_VERT, &info, TRUE);
}

/// The picture keeps the shape's proportions inside its part of the cell.
RECT PictureRect(const ShapeSpec& shape, RECT area) {
    ::InflateRect(&area, -4, -3);
    const int width = area.right - area.left, height = area.bottom - area.top;
    // The smaller of the two ratios fits both sides. A cell part of 86 by 48 leaves 78 by 42 after
    // the margins; a shape of 1 by 0.75 then gets a scale of 56 and is drawn 56 by 42, centred
    // across.
    const double scale = std::min(width / shape.width, height / shape.height);
    // No side goes below 4 pixels, so that a very long or flat shape can still be seen.
    const int w = std::max(4, static_cast<int>(shape.width * scale)),
              h = std::max(4, static_cast<int>(shape.height * scale));
    const int left = area.left + (width - w) / 2, top = area.top + (height - h) / 2;
    return {left, top, left + w, top + h};
}

void PaintCell(HDC dc, const CellLayout& layout, const ItemState& item, RECT cell, bool selected, bool hot) {
    RECT frame = cell;
    ::InflateRect(&frame, -2, -2);
    // The selected colours win when an item is both selected and under the pointer.
    if (selected || hot) {
        const HBRUSH back = ::CreateSolidBrush(selected ? RGB(204, 228, 247) : RGB(229, 241, 251));
        ::FillRect(dc, &frame, back);
        ::DeleteObject(back);
        ::FrameRect(dc, &frame, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW));
    }
    RECT pictureArea = cell;
    if (layout.list)
        pictureArea.right = pictureArea.left + Scaled(40);
    else
        pictureArea.bottom = pictureArea.top + layout.pictureHeight;
    const RECT picture = PictureRect(item.shape, pictureArea);
    const HPEN pen = ::CreatePen(PS_SOLID, 1, kShapeLineColor);
    const HBRUSH fill = ::CreateSolidBrush(kShapeFillColor);
    // The old pen and brush must go back before the new ones are deleted, as GDI objects should
    // not be deleted while selected.
    const HGDIOBJ oldPen = ::SelectObject(dc, pen);
    const HGDIOBJ oldBrush = ::SelectObject(dc, fill);
    DrawShape(dc, item.shape, picture);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(fill);
    if (!layout.names)
        return;
    RECT text = cell;
    if (layout.list) {
        text.left = pictureArea.right + 4;
    } else {
        text.top = pictureArea.bottom;
        ::InflateRect(&text, -3, 0);
        text.bottom -= 2;
    }
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    ::DrawTextA(dc, item.shape.name.c_str(), -1, &text,
                layout.list ? DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS
                            : DT_CENTER | DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX);
}

void Paint(HWND view) {
    PAINTSTRUCT paint;
    const HDC screen = ::BeginPaint(view, &paint);
    RECT client;
    ::GetClientRect(view, &client);
    // Drawn into a buffer first, so that scrolling and selecting do not flicker.
    const HDC dc = ::CreateCompatibleDC(screen);
    // Made to match the screen, not the memory context, which starts with a monochrome bitmap and
    // would give a buffer without colour. The size is at least 1 by 1 because a view can be shrunk
    // to nothing.
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, std::max(1L, client.right), std::max(1L, client.bottom));
    const HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));
    const HGDIOBJ oldFont = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    const ViewState& state = *StateOf(view);
    const CellLayout layout = LayoutOf(state.subject->GetStyle());
    const auto& items = state.subject->GetItems();
    const auto& selection = state.subject->GetSelection();
    for (int index = 0; index < static_cast<int>(items.size()); ++index) {
        const RECT cell = CellRect(layout, index, client.right, state.scroll);
        // Cells wholly above or below the window are passed over, so a long subject costs little
        // to paint.
        if (cell.bottom < 0 || cell.top > client.bottom)
            continue;
        const bool selected = std::find(selection.begin(), selection.end(), index) != selection.end();
        PaintCell(dc, layout, *items[index], cell, selected, index == state.hot);
    }
    ::BitBlt(screen, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::EndPaint(view, &paint);
}

void Scroll(HWND view, int to) {
    // The raw value may be out of range: from 20, one line up of 84 gives -64, which
    // UpdateScrollBar turns into 0 before the repaint.
    StateOf(view)->scroll = to;
    UpdateScrollBar(view);
    ::InvalidateRect(view, nullptr, FALSE);
}

void OnVScroll(HWND view, WPARAM code) {
    ViewState& state = *StateOf(view);
    const int line = LayoutOf(state.subject->GetStyle()).height;
    RECT client;
    ::GetClientRect(view, &client);
    // The thumb's position is asked for here because the message itself carries only 16 bits of
    // it, too few for very tall content.
    SCROLLINFO info{sizeof info, SIF_TRACKPOS};
    ::GetScrollInfo(view, SB_VERT, &info);
    switch (LOWORD(code)) {
    case SB_LINEUP:
        Scroll(view, state.scroll - line);
        break;
    case SB_LINEDOWN:
        Scroll(view, state.scroll + line);
        break;
    case SB_PAGEUP:
        Scroll(view, state.scroll - client.bottom);
        break;
    case SB_PAGEDOWN:
        Scroll(view, state.scroll + client.bottom);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        Scroll(view, info.nTrackPos);
        break;
    default:
        break;
    }
}

void StartDrag(ViewState& state, int index) {
    // Adopt takes over the reference that GetItem added, so it is released once when this function
    // ends.
    const ledgrove::ComPtr<IUnknown> item = ledgrove::Ref<IUnknown>::Adopt(state.subject->GetItem(index));
    const ledgrove::ComPtr<IDataObject> data = item.As<IDataObject>();
    if (!data)
        return;
    const auto source = ledgrove::MakeRef<DropSource>();
    DWORD effect = DROPEFFECT_NONE;
    ::DoDragDrop(data.Get(), source.Get(), DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
}

void OnMouseMove(HWND view, LPARAM position, WPARAM keys) {
    ViewState& state = *StateOf(view);
    // The GET_ macros keep the sign; with the capture held, the pointer can be left of or above
    // the view and its coordinates negative.
    const POINT at{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    // The capture may have gone to whoever heard of the pick; the press and the button still make a drag.
    if ((keys & MK_LBUTTON) && state.pressedItem >= 0 &&
        (std::abs(at.x - state.pressed.x) > ::GetSystemMetrics(SM_CXDRAG) ||
         std::abs(at.y - state.pressed.y) > ::GetSystemMetrics(SM_CYDRAG))) {
        const int index = state.pressedItem;
        // Cleared before the drag starts, because DoDragDrop runs its own message loop and a later
        // move must not start a second drag from the same press.
        state.pressedItem = -1;
        if (::GetCapture() == view)
            ::ReleaseCapture();
        StartDrag(state, index);
        // The drag took the pointer away without a word of its leaving: the item is no longer under it.
        if (ViewState* after = ::IsWindow(view) ? StateOf(view) : nullptr) {
            after->hot = -1;
            ::InvalidateRect(view, nullptr, FALSE);
        }
        Notify(ledgrove::CatalogNotification::Status, reinterpret_cast<std::intptr_t>(""), 1);
        return;
    }
    const int hot = ItemAt(view, at);
    if (hot != state.hot) {
        state.hot = hot;
        ::InvalidateRect(view, nullptr, FALSE);
        // The callback gets a pointer into this local string, which is good only during the call.
        const std::string text = hot >= 0 ? state.subject->GetItems()[hot]->shape.name : std::string{};
        Notify(ledgrove::CatalogNotification::Status, reinterpret_cast<std::intptr_t>(text.c_str()), hot >= 0 ? 3 : 1);
        // Windows reports the pointer's leaving once for each request, so it is asked for again
        // whenever the hot item changes. Without it the last item would stay lit after the pointer
        // left.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, view, 0};
        ::TrackMouseEvent(&track);
    }
}

/// The view's handlers, over the state that rides on its window; each answers whether it took the message, and
/// those left go to the system's window procedure.
struct BrowserView {
    ViewState* state = nullptr;

    // The create parameter is the subject that CreateBrowserView passed. The message still goes on
    // to the default procedure, whose answer lets the creation continue.
    bool OnNcCreate(ledgrove::Message& message) {
        auto* created = reinterpret_cast<CREATESTRUCTA*>(message.lParam);
        ::SetWindowLongPtrA(
            message.window, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(new ViewState{static_cast<CatalogSubject*>(created->lpCreateParams)}));
        return false;
    }

    bool OnNcDestroy(ledgrove::Message& message) {
        if (state) {
            // The subject hears of it while the state still points to it. Clearing the window's
            // data afterwards makes StateOf give null for any later message.
            state->subject->OnViewGone();
            delete state;
            ::SetWindowLongPtrA(message.window, GWLP_USERDATA, 0);
        }
        return false;
    }

    bool OnEraseBackground(ledgrove::Message& message) {
        // Claims that the background is erased, as Paint fills the whole window itself; erasing
        // here first would flicker.
        message.result = 1;
        return true;
    }

    bool OnPaint(ledgrove::Message& message) {
        Paint(message.window);
        return true;
    }

    bool OnSize(ledgrove::Message& message) {
        UpdateScrollBar(message.window);
        ::InvalidateRect(message.window, nullptr, FALSE);
        return true;
    }

    bool OnScrollBar(ledgrove::Message& message) {
        OnVScroll(message.window, message.wParam);
        return true;
    }

    bool OnMouseWheel(ledgrove::Message& message) {
        // One notch scrolls one row: a delta of 120 times a row of 84, divided by WHEEL_DELTA, is
        // 84. Multiplying first keeps the small steps of fine wheels.
        Scroll(message.window, state->scroll - GET_WHEEL_DELTA_WPARAM(message.wParam) *
                                                   LayoutOf(state->subject->GetStyle()).height / WHEEL_DELTA);
        return true;
    }

    bool OnLButtonDown(ledgrove::Message& message) {
        const HWND view = message.window;
        ::SetFocus(view);
        const POINT at{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
        const int picked = ItemAt(view, at);
        {
            // The user's subject may go while it hears of the pick.
            const ledgrove::ComPtr<ICatalogSubject> hold{state->subject};
            state->subject->PickItem(picked);
        }
        // Taken after the user has heard of the pick, which may change the tool and with it the capture.
        if (::IsWindow(view) && (state = StateOf(view)) != nullptr) {
            state->pressed = at;
            // A press on empty space stores -1, so that moving on from it starts no drag.
            state->pressedItem = picked;
            ::SetCapture(view);
        }
        return true;
    }

    bool OnLButtonUp(ledgrove::Message& message) {
        // Only the view's own capture is released; another window may have taken it since the
        // press.
        if (::GetCapture() == message.window)
            ::ReleaseCapture();
        state->pressedItem = -1;
        return true;
    }

    bool OnPointerMove(ledgrove::Message& message) {
        OnMouseMove(message.window, message.lParam, message.wParam);
        return true;
    }

    bool OnMouseLeave(ledgrove::Message& message) {
        state->hot = -1;
        ::InvalidateRect(message.window, nullptr, FALSE);
        Notify(ledgrove::CatalogNotification::Status, reinterpret_cast<std::intptr_t>(""), 1);
        return true;
    }

    bool OnContextMenu(ledgrove::Message& message) {
        const HWND view = message.window;
        POINT at{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
        ::ScreenToClient(view, &at);
        const int index = ItemAt(view, at);
        if (index < 0)
            return true;
        const HMENU menu = ::CreatePopupMenu();
        ::AppendMenuA(menu, MF_STRING, kEditItemCommand, "&Properties...");
        POINT screen{at};
        ::ClientToScreen(view, &screen);
        const UINT chosen =
            ::TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, view, nullptr);
        ::DestroyMenu(menu);
        if (chosen == kEditItemCommand)
            EditItem(*state->subject, index);
        return true;
    }

    bool OnSetFocus(ledgrove::Message&) {
        // The record lives on the stack, so a listener must copy what it wants to keep before it
        // returns.
        ledgrove::CatalogFocusRecord record{sizeof record, 0, state->subject};
        Notify(ledgrove::CatalogNotification::SubjectFocused, reinterpret_cast<std::intptr_t>(&record));
        return true;
    }
};

LRESULT CALLBACK ViewProc(HWND view, UINT id, WPARAM wParam, LPARAM lParam) {
    using ledgrove::On;
    static constexpr ledgrove::MessageEntry<BrowserView> kMessages[] = {
        On<WM_NCCREATE, &BrowserView::OnNcCreate>(),
        On<WM_NCDESTROY, &BrowserView::OnNcDestroy>(),
        On<WM_ERASEBKGND, &BrowserView::OnEraseBackground>(),
        On<WM_PAINT, &BrowserView::OnPaint>(),
        On<WM_SIZE, &BrowserView::OnSize>(),
        On<WM_VSCROLL, &BrowserView::OnScrollBar>(),
        On<WM_MOUSEWHEEL, &BrowserView::OnMouseWheel>(),
        On<WM_LBUTTONDOWN, &BrowserView::OnLButtonDown>(),
        On<WM_LBUTTONUP, &BrowserView::OnLButtonUp>(),
        On<WM_MOUSEMOVE, &BrowserView::OnPointerMove>(),
        On<WM_MOUSELEAVE, &BrowserView::OnMouseLeave>(),
        On<WM_CONTEXTMENU, &BrowserView::OnContextMenu>(),
        On<WM_SETFOCUS, &BrowserView::OnSetFocus>(),
    };
    // Built anew for each message, so it holds nothing from one message to the next; what must
    // last belongs in ViewState.
    BrowserView browser{StateOf(view)};
    ledgrove::Message message{.window = view, .id = id, .wParam = wParam, .lParam = lParam};
    if (ledgrove::Dispatch(browser, kMessages, message))
        return message.result;
    return ::DefWindowProcA(view, id, wParam, lParam);
}

/// The host's handlers, over the subject whose view it holds; every message goes on to the host's own procedure.
struct SubjectHost {
    CatalogSubject* subject = nullptr;

    bool OnSize(ledgrove::Message& message) {
        // The host can be sized before its view exists or after it has gone. Otherwise the view is
        // made to fill the host's client area.
        if (subject->GetView())
            ::MoveWindow(subject->GetView(), 0, 0, LOWORD(message.lParam), HIWORD(message.lParam), TRUE);
        return false;
    }

    bool OnClose(ledgrove::Message&) {
        // The listener decides what closing means. Answering true keeps WM_CLOSE from the host's
        // own procedure, which would by default destroy the window.
        subject->OnHostClosed();
        return true;
    }

    bool OnNcDestroy(ledgrove::Message&) {
        subject->OnHostGone();
        return false;
    }
};

LRESULT HostProc(HWND host, UINT id, WPARAM wParam, LPARAM lParam, WNDPROC next, void* data) {
    using ledgrove::On;
    static constexpr ledgrove::MessageEntry<SubjectHost> kMessages[] = {
        On<WM_SIZE, &SubjectHost::OnSize>(),
        On<WM_CLOSE, &SubjectHost::OnClose>(),
        On<WM_NCDESTROY, &SubjectHost::OnNcDestroy>(),
    };
    SubjectHost hosted{static_cast<CatalogSubject*>(data)};
    ledgrove::Message message{.window = host, .id = id, .wParam = wParam, .lParam = lParam};
    if (ledgrove::Dispatch(hosted, kMessages, message))
        return message.result;
    // Messages without a handler, and those whose handler answers false, reach the procedure that
    // the host had before the chaining.
    return ::CallWindowProcA(next, host, id, wParam, lParam);
}

}  // namespace

HWND CreateBrowserView(HWND host, CatalogSubject& subject) {
    // The class is registered at the first view and the result is kept, so later views reuse it,
    // and a failure stays one for all later calls.
    static const ATOM registered = [] {
        WNDCLASSA windowClass{};
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = ViewProc;
        windowClass.hInstance = ::GetModuleHandleA(ledgrove::kMediaCatalogFileName);
        windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kViewClass;
        return ::RegisterClassA(&windowClass);
    }();
    if (!registered)
        return nullptr;
    RECT client;
    ::GetClientRect(host, &client);
    return ::CreateWindowExA(0, kViewClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, 0, 0, client.right,
                             client.bottom, host, nullptr, ::GetModuleHandleA(ledgrove::kMediaCatalogFileName),
                             &subject);
}

CatalogSubject::CatalogSubject(const Collection& collection, const SubjectEntry& subject)
    : m_name{subject.name}, m_collection{collection.name}, m_items{subject.items} {}

// The host is unchained first, or its next message would reach a subject that no longer exists.
// Destroying the view runs OnNcDestroy, which still calls this object, so it must happen while the
// members are alive.
CatalogSubject::~CatalogSubject() {
    if (m_host)
        ledgrove::UnchainWindowProc<HostProc>(m_host);
    if (m_view)
        ::DestroyWindow(m_view);
}

void CatalogSubject::ShowIn(HWND host, const SIZE* requestedSize) {
    if (!host || !::IsWindow(host))
        return;
    // Set before anything is sent to the host, as the destructor and OnHostGone need it to undo
    // the chaining. With no valid host the subject simply has no view.
    m_host = host;
    ledgrove::ChainWindowProc<HostProc>(host, this);
    m_view = CreateBrowserView(host, *this);
    // Comes after the view is made, so that the resulting WM_SIZE stretches the view too. A child
    // window keeps the size its parent gave it.
    if (requestedSize && requestedSize->cx > 0 && requestedSize->cy > 0 &&
        !(::GetWindowLongA(host, GWL_STYLE) & WS_CHILD))
        ::SetWindowPos(host, nullptr, 0, 0, requestedSize->cx, requestedSize->cy, SWP_NOMOVE | SWP_NOZORDER);
}

HRESULT CatalogSubject::GetNames(ledgrove::CatalogNames* names) {
    if (!names)
        return E_POINTER;
    *names = {};
    // The fields were zeroed and one byte is left out of each copy, so a name that is too long is
    // cut and still ends in a zero.
    std::strncpy(names->subject, m_name.c_str(), ledgrove::kCatalogNameLength - 1);
    std::strncpy(names->collection, m_collection.c_str(), ledgrove::kCatalogNameLength - 1);
    return S_OK;
}

IUnknown* CatalogSubject::GetItem(std::int32_t index) {
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    // A new object for each call, over the state in the list; the caller owns the reference and
    // must Release it.
    auto* item = new CatalogItem{m_items[index]};
    item->AddRef();
    return item->GetUnknown();
}

std::int32_t CatalogSubject::GetSelectedIndex(std::int32_t ordinal) {
    return ordinal >= 0 && ordinal < GetSelectionCount() ? m_selection[ordinal] : -1;
}

IUnknown* CatalogSubject::GetSelectedItem(std::int32_t ordinal) {
    const std::int32_t index = GetSelectedIndex(ordinal);
    return index >= 0 ? GetItem(index) : nullptr;
}

HRESULT CatalogSubject::SetViewStyle(std::int32_t, ledgrove::CatalogViewStyle style, std::int32_t) {
    // The range test relies on IconsAndNames being the lowest style and List the highest, so a new
    // style must lie between them or change this line.
    if (style < ledgrove::CatalogViewStyle::IconsAndNames || style > ledgrove::CatalogViewStyle::List)
        return E_INVALIDARG;
    m_style = style;
    if (m_view) {
        // Each style has its own rows and columns, so a position that was valid before can now be
        // past the end.
        UpdateScrollBar(m_view);
        Repaint();
    }
    return S_OK;
}

HRESULT CatalogSubject::ClearSelection() {
    m_selection.clear();
    Repaint();
    return S_OK;
}

HRESULT CatalogSubject::SelectItem(std::int32_t index, std::int32_t select) {
    if (index < 0 || index >= GetItemCount())
        return E_INVALIDARG;
    // Removing first keeps each index in the list at most once. Selecting an item again moves it
    // to the end: 2, 5 becomes 5, 2 after selecting 2.
    std::erase(m_selection, index);
    if (select)
        m_selection.push_back(index);
    Repaint();
    return S_OK;
}

HRESULT CatalogSubject::Refresh() {
    Catalog& catalog = Catalog::Get();
    catalog.Reload();
    if (Collection* collection = catalog.FindCollection(m_collection)) {
        // A subject added by a user keeps its present items, and so does one that is no longer
        // found after the reload.
        if (SubjectEntry* subject = catalog.FindSubject(*collection, m_name); subject && !subject->added)
            m_items = subject->items;
    }
    // The new list may be shorter, and a selected index past its end would be out of bounds for
    // GetItem's callers; with 4 items left, 0 to 3 survive.
    std::erase_if(m_selection, [&](int index) { return index >= GetItemCount(); });
    if (m_view)
        UpdateScrollBar(m_view);
    Repaint();
    return S_OK;
}

std::int32_t CatalogSubject::AddItem(IDataObject* data, const char* name) {
    if (!data)
        return -1;
    auto state = std::make_shared<ItemState>();
    state->shape.name = name ? name : "";
    state->subject = m_name;
    state->collection = m_collection;
    state->added = true;
    const auto item = ledgrove::MakeRef<CatalogItem>(state);
    IEnumFORMATETC* formats = nullptr;
    if (FAILED(data->EnumFormatEtc(DATADIR_GET, &formats)) || !formats)
        return -1;
    FORMATETC format{};
    while (formats->Next(1, &format, nullptr) == S_OK) {
        // The caller of Next owns the target device block and must free it. Setting it to null
        // means that the data is asked for without a device.
        if (format.ptd)
            ::CoTaskMemFree(std::exchange(format.ptd, nullptr));
        STGMEDIUM medium{};
        // With TRUE the item takes over the medium when SetData succeeds; when it fails the medium
        // is still ours and is released here. A format that cannot be fetched is passed over and
        // the rest are still copied.
        if (SUCCEEDED(data->GetData(&format, &medium)) && FAILED(item->SetData(&format, &medium, TRUE)))
            ::ReleaseStgMedium(&medium);
    }
    formats->Release();
    Catalog& catalog = Catalog::Get();
    if (Collection* collection = catalog.FindCollection(m_collection)) {
        // The catalogue's entry and this open subject share the same state, so the item is there
        // when the subject is opened again.
        if (SubjectEntry* subject = catalog.FindSubject(*collection, m_name))
            subject->items.push_back(state);
    }
    m_items.push_back(std::move(state));
    if (m_view)
        UpdateScrollBar(m_view);
    Repaint();
    return GetItemCount() - 1;
}

void CatalogSubject::PickItem(int index) {
    if (index < 0)
        return;
    // A click replaces the whole selection, while SelectItem can build up several. The list is
    // changed before the notification, so a listener that asks for the selection sees the new one.
    m_selection = {index};
    Repaint();
    Notify(ledgrove::CatalogNotification::SelectionChanged,
           reinterpret_cast<std::intptr_t>(static_cast<ICatalogSubject*>(this)));
}

void CatalogSubject::OnHostClosed() {
    // The listener may release the last outside reference; this one keeps the object alive until
    // the call has returned.
    const ledgrove::ComPtr<ICatalogSubject> hold{this};
    Notify(ledgrove::CatalogNotification::SubjectClosed,
           reinterpret_cast<std::intptr_t>(static_cast<ICatalogSubject*>(this)));
}

void CatalogSubject::OnHostGone() {
    ledgrove::UnchainWindowProc<HostProc>(m_host);
    // Tells the destructor that there is no host left to unchain.
    m_host = nullptr;
}

void CatalogSubject::Repaint() const {
    // Only marks the view for painting, so several changes in a row cost one paint. The background
    // is not erased, as Paint covers it all.
    if (m_view)
        ::InvalidateRect(m_view, nullptr, FALSE);
}

}  // namespace catalogue
