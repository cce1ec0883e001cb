// A form control active in place: a window of its own over its place in the container. A kind that is only clicked
// draws itself there and takes the clicks; a kind that is typed into, chosen from or scrolled has the system's control
// of that kind inside the window, whose notices become the control's state and events.
#include "form_control.h"

#include <optional>
#include <utility>

#include "control_look.h"
#include "platform/framework/message.h"
#include "platform/framework/scroll_request.h"
#include "platform/graphics/drawing/gdi.h"

namespace formcontrols {
namespace {

/// How far a combo box's list drops, in pixels.
constexpr int kDropHeight = 150;
// The id that the system's control gets inside the window. Its notices are told apart by window
// handle, not by this id.
constexpr UINT_PTR kChildId = 1;

struct ChildKind {
    const wchar_t* windowClass;
    DWORD style;
};

/// The system's control that does the kind's work, for the kinds that are more than clicked.
std::optional<ChildKind> ChildOf(Kind kind, bool upright) {
    // WS_TABSTOP is for dialog-style keyboard movement. Neither list style below sorts, so that an
    // index in the system's list is the same index in the state's items.
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    switch (kind) {
    case Kind::TextBox:
        return ChildKind{L"EDIT", kChild | WS_BORDER | ES_AUTOHSCROLL};
    case Kind::ListBox:
        return ChildKind{L"LISTBOX", kChild | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT};
    case Kind::ComboBox:
        return ChildKind{L"COMBOBOX", kChild | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL};
    case Kind::ScrollBar:
        // The direction is settled when the window is made and does not turn when the window is
        // resized later.
        return ChildKind{L"SCROLLBAR", kChild | (upright ? SBS_VERT : SBS_HORZ)};
    default:
        return std::nullopt;
    }
}

/// The messages of the system's list box or combo box that empty it, add an item, choose one and tell which is chosen.
struct ListMessages {
    UINT reset;
    UINT add;
    UINT choose;
    UINT chosen;
};

// The list box and the combo box do the same things under different message numbers, so the
// callers choose the set by kind and otherwise share their code. Any kind but the combo box gets
// the list box's set.
const ListMessages& ListMessagesOf(Kind kind) {
    static constexpr ListMessages kListBox{LB_RESETCONTENT, LB_ADDSTRING, LB_SETCURSEL, LB_GETCURSEL};
    static constexpr ListMessages kComboBox{CB_RESETCONTENT, CB_ADDSTRING, CB_SETCURSEL, CB_GETCURSEL};
    return kind == Kind::ComboBox ? kComboBox : kListBox;
}

/// The list shows the state's items, the chosen one chosen.
void ShowItems(HWND list, const ControlState& state) {
    const ListMessages& messages = ListMessagesOf(state.kind);
    ::SendMessageW(list, messages.reset, 0, 0);
    // The items go in after the reset and in the state's order. The choice comes last, since it
    // names an item by index; -1 leaves none chosen.
    for (const std::wstring& item : state.items)
        ::SendMessageW(list, messages.add, 0, reinterpret_cast<LPARAM>(item.c_str()));
    ::SendMessageW(list, messages.choose, static_cast<WPARAM>(state.chosen), 0);
}

/// The kinds that are buttons: a click gives them the focus, and they take keys as the system's buttons do.
bool TakesKeys(Kind kind) {
    return IsClickedOnly(kind) && kind != Kind::Label && kind != Kind::Image;
}

// The buffer has one place more for the terminator that GetWindowTextW writes, and is then cut to
// the number of characters really copied. Text over kLongestText is cut as well, because LoadState
// would refuse it.
std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    if (text.size() > kLongestText)
        text.resize(kLongestText);
    return text;
}

/// The handlers of the control's window. A message that none takes goes to the system's window procedure.
struct ControlWindow {
    // Null before WM_NCCREATE has stored the pointer and after WM_NCDESTROY has cleared it, so the
    // handlers test it before use.
    Control* control = nullptr;

    // Returns false so that the system's procedure sees the message too; the size, focus and
    // destroy handlers do the same.
    bool OnCreate(ledgrove::Message& message) {
        if (control)
            control->OnWindowCreated(message.window);
        return false;
    }

    // Says that the background is done without drawing it: OnPaint fills the whole area itself,
    // and erasing first would make it flicker.
    bool OnEraseBackground(ledgrove::Message& message) {
        message.result = 1;
        return true;
    }

    // Fills the background, lets the control draw over it, and lays the focus frame on top, so the
    // order matters. The frame appears where FocusPlace gives a place for it.
    bool OnPaint(ledgrove::Message& message) {
        PAINTSTRUCT paint{};
        const HDC dc = ::BeginPaint(message.window, &paint);
        RECT area{};
        ::GetClientRect(message.window, &area);
        {
            const ledgrove::GdiBrush background{::GetSysColor(COLOR_WINDOW)};
            ::FillRect(dc, &area, background.Get());
            if (control)
                control->Paint(dc, area);
        }
        if (control && ::GetFocus() == message.window) {
            if (const std::optional<RECT> place = FocusPlace(dc, area, control->GetState()))
                ::DrawFocusRect(dc, &*place);
        }
        ::EndPaint(message.window, &paint);
        return true;
    }

    // Captures the mouse so that the release arrives here even when the pointer has left the
    // window. OnLeftButtonUp goes by that capture, so a press that began elsewhere is no click.
    // Labels and images are clicked as well but do not take the focus.
    bool OnLeftButtonDown(ledgrove::Message& message) {
        if (control && IsClickedOnly(control->GetState().kind))
            ::SetCapture(message.window);
        if (control && TakesKeys(control->GetState().kind))
            ::SetFocus(message.window);
        return true;
    }

    /// As a button does, Space let go clicks it; a spin button counts with the arrow keys.
    bool OnKeyDown(ledgrove::Message& message) {
        if (!control || !TakesKeys(control->GetState().kind))
            return false;
        int step = 0;
        if (control->GetState().kind == Kind::SpinButton) {
            if (message.wParam == VK_UP || message.wParam == VK_RIGHT)
                step = 1;
            else if (message.wParam == VK_DOWN || message.wParam == VK_LEFT)
                step = -1;
        }
        // Keys that count nothing go on to the system's procedure. Space is among them here, as
        // its click waits for OnKeyUp.
        if (step == 0)
            return false;
        // Click goes on using its members after it has told the container and the listeners, so a
        // reference is needed until it returns.
        const auto alive = Hold();
        control->Click(step);
        return true;
    }

    // A spin button is left out because Space gives it no direction to count in.
    bool OnKeyUp(ledgrove::Message& message) {
        if (!control || !TakesKeys(control->GetState().kind) || message.wParam != VK_SPACE ||
            control->GetState().kind == Kind::SpinButton)
            return false;
        const auto alive = Hold();
        control->Click(0);
        return true;
    }

    // Without DLGC_WANTARROWS a dialog-style message loop would use the arrow keys to move between
    // controls, and OnKeyDown would not see them.
    bool OnGetDialogCode(ledgrove::Message& message) {
        message.result = control && control->GetState().kind == Kind::SpinButton ? DLGC_WANTARROWS : 0;
        return true;
    }

    /// The focus shows as the system's dotted frame.
    bool OnFocus(ledgrove::Message& message) {
        ::InvalidateRect(message.window, nullptr, TRUE);
        return false;
    }

    /// As a button does: the click counts where the button is let go over the control.
    bool OnLeftButtonUp(ledgrove::Message& message) {
        // No capture means that the press did not start here, or that something else has taken the
        // mouse since.
        if (::GetCapture() != message.window)
            return true;
        ::ReleaseCapture();
        RECT area{};
        ::GetClientRect(message.window, &area);
        // While the mouse is captured the point can lie left of or above the window, so each half
        // is read as signed: 65533 is really -3.
        const POINT at{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
        if (control && ::PtInRect(&area, at)) {
            // The click may run the control's code, which may end its activation.
            const auto alive = Hold();
            control->Click(SpinStep(area, at));
        }
        return true;
    }

    bool OnSize(ledgrove::Message& message) {
        if (control)
            control->OnWindowSized(LOWORD(message.lParam), HIWORD(message.lParam));
        return false;
    }

    // The high half of wParam is the notice and lParam is the window that sends it.
    bool OnCommand(ledgrove::Message& message) {
        return TellFromChild(message,
                             [&](Control& to, HWND child) { to.OnChildCommand(child, HIWORD(message.wParam)); });
    }

    // Serves both WM_HSCROLL and WM_VSCROLL, since a scroll bar control sends the one or the other
    // by its direction. The low half of wParam is the request.
    bool OnScroll(ledgrove::Message& message) {
        return TellFromChild(message,
                             [&](Control& to, HWND child) { to.OnChildScroll(child, LOWORD(message.wParam)); });
    }

    /// Hands the control a notice of the system's control inside it.
    template <class Tell>
    bool TellFromChild(const ledgrove::Message& message, Tell tell) {
        // lParam is zero when the message comes from a menu, an accelerator or a window's own
        // scroll bar rather than from a control.
        if (control && message.lParam) {
            const auto alive = Hold();
            tell(*control, reinterpret_cast<HWND>(message.lParam));
        }
        return true;
    }

    /// A reference that keeps the control alive while it answers the person: the answer may run its code, which may
    /// let go of it.
    [[nodiscard]] ledgrove::ComPtr<IOleObject> Hold() const { return ledgrove::ComPtr<IOleObject>{control}; }

    // The last message of the window. The stored pointer is cleared before the control is told,
    // because the control may let go of things in answer and later calls must not reach it through
    // this window.
    bool OnNcDestroy(ledgrove::Message& message) {
        ::SetWindowLongPtrW(message.window, GWLP_USERDATA, 0);
        if (control)
            control->OnWindowDestroyed(message.window);
        return false;
    }
};

// Serves all windows of the class. The control's pointer travels in the creation parameter and is
// kept in the window's user data, and a short-lived ControlWindow is made around it for each
// message. A message that has no entry, or whose handler returns false, ends in DefWindowProcW.
LRESULT CALLBACK ControlWindowProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    using ledgrove::On;
    static constexpr ledgrove::MessageEntry<ControlWindow> kMessages[] = {
        On<WM_CREATE, &ControlWindow::OnCreate>(),
        On<WM_ERASEBKGND, &ControlWindow::OnEraseBackground>(),
        On<WM_PAINT, &ControlWindow::OnPaint>(),
        On<WM_LBUTTONDOWN, &ControlWindow::OnLeftButtonDown>(),
        On<WM_LBUTTONUP, &ControlWindow::OnLeftButtonUp>(),
        On<WM_KEYDOWN, &ControlWindow::OnKeyDown>(),
        On<WM_KEYUP, &ControlWindow::OnKeyUp>(),
        On<WM_GETDLGCODE, &ControlWindow::OnGetDialogCode>(),
        On<WM_SETFOCUS, &ControlWindow::OnFocus>(),
        On<WM_KILLFOCUS, &ControlWindow::OnFocus>(),
        On<WM_SIZE, &ControlWindow::OnSize>(),
        On<WM_COMMAND, &ControlWindow::OnCommand>(),
        On<WM_HSCROLL, &ControlWindow::OnScroll>(),
        On<WM_VSCROLL, &ControlWindow::OnScroll>(),
        On<WM_NCDESTROY, &ControlWindow::OnNcDestroy>(),
    };
    // WM_NCCREATE comes before WM_CREATE, so OnCreate already finds the control.
    if (id == WM_NCCREATE)
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    ControlWindow handlers{reinterpret_cast<Control*>(::GetWindowLongPtrW(window, GWLP_USERDATA))};
    ledgrove::Message message{.window = window, .id = id, .wParam = wParam, .lParam = lParam};
    if (ledgrove::Dispatch(handlers, kMessages, message))
        return message.result;
    return ::DefWindowProcW(window, id, wParam, lParam);
}

// Registers the class at the first activation and finds it there at later ones. It is given no
// background brush, as OnPaint fills the area.
bool RegisterWindowClass() {
    WNDCLASSW known{};
    if (::GetClassInfoW(Module(), WindowClass(), &known))
        return true;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &ControlWindowProc;
    windowClass.hInstance = Module();
    windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = WindowClass();
    return ::RegisterClassW(&windowClass) != 0;
}

}  // namespace

const wchar_t* WindowClass() {
    return L"LedgroveFormControl";
}

// Gives a null window together with E_FAIL while the control is not active in place.
STDMETHODIMP Control::GetWindow(HWND* window) {
    if (!window)
        return E_POINTER;
    *window = m_window;
    return m_window ? S_OK : E_FAIL;
}

// Takes m_window away before destroying it. WM_NCDESTROY then reaches OnWindowDestroyed with a
// window that no longer matches, and the site is told once, from here. Calling it while inactive
// does nothing.
STDMETHODIMP Control::InPlaceDeactivate() {
    if (!m_window)
        return S_OK;
    ::DestroyWindow(std::exchange(m_window, nullptr));
    m_child = nullptr;
    TellSiteDeactivated();
    return S_OK;
}

// Moving the window sends WM_SIZE, through which OnWindowSized fits the system's control to the
// new size. The clip rectangle is not used.
STDMETHODIMP Control::SetObjectRects(LPCRECT position, LPCRECT) {
    if (!position)
        return E_POINTER;
    if (m_window)
        ::MoveWindow(m_window, position->left, position->top, position->right - position->left,
                     position->bottom - position->top, TRUE);
    return S_OK;
}

ledgrove::ComPtr<IOleInPlaceSite> Control::InPlaceSite() const {
    return m_site.As<IOleInPlaceSite>();
}

void Control::TellSiteDeactivated() const {
    if (const ledgrove::ComPtr<IOleInPlaceSite> site = InPlaceSite())
        site->OnInPlaceDeactivate();
}

// Asks the site in the order that in-place activation requires: whether it agrees, its window, the
// notice of activation, then the place. Being active already counts as success. After the notice,
// a failure has to be taken back with OnInPlaceDeactivate, or the site would go on believing that
// the control is active.
HRESULT Control::ActivateInPlace() {
    if (m_window)
        return S_OK;
    const ledgrove::ComPtr<IOleInPlaceSite> site = InPlaceSite();
    if (!site)
        return E_NOTIMPL;
    HWND parent = nullptr;
    // Compared with S_OK itself, because a site refuses with S_FALSE, which SUCCEEDED would let
    // through.
    HRESULT result = site->CanInPlaceActivate() == S_OK ? site->GetWindow(&parent) : E_FAIL;
    if (SUCCEEDED(result))
        result = site->OnInPlaceActivate();
    if (SUCCEEDED(result)) {
        // GetWindowContext has to be given places for the frame and the document window; the
        // control uses neither afterwards.
        ledgrove::ComPtr<IOleInPlaceFrame> frame;
        ledgrove::ComPtr<IOleInPlaceUIWindow> document;
        RECT position{};
        RECT clip{};
        OLEINPLACEFRAMEINFO info{sizeof info, FALSE, nullptr, nullptr, 0};
        result = site->GetWindowContext(frame.Put(), document.Put(), &position, &clip, &info);
        if (SUCCEEDED(result) && RegisterWindowClass())
            m_window =
                ::CreateWindowExW(0, WindowClass(), L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                  position.left, position.top, position.right - position.left,
                                  position.bottom - position.top, parent, nullptr, Module(), this);
        // The child may have been made during WM_CREATE and have gone with a window whose creation
        // then failed, so its handle is dropped too.
        if (!m_window) {
            m_child = nullptr;
            site->OnInPlaceDeactivate();
            result = E_FAIL;
        }
    }
    return result;
}

// Runs inside CreateWindowExW, before m_window is set, which is why it works with the window that
// it is given. The kinds that draw themselves have no child and leave at once.
void Control::OnWindowCreated(HWND window) {
    RECT area{};
    ::GetClientRect(window, &area);
    const std::optional<ChildKind> child = ChildOf(m_state.kind, area.bottom > area.right);
    if (!child)
        return;
    // The height of a combo box takes in its dropped list: a place 26 pixels high asks for 176.
    const int height = m_state.kind == Kind::ComboBox ? area.bottom + kDropHeight : area.bottom;
    m_child = ::CreateWindowExW(0, child->windowClass, L"", child->style, 0, 0, area.right, height, window,
                                reinterpret_cast<HMENU>(kChildId), Module(), nullptr);
    if (!m_child)
        return;
    ::SendMessageW(m_child, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    // Keeps what is typed or pasted within the length that LoadState accepts.
    if (m_state.kind == Kind::TextBox)
        ::SendMessageW(m_child, EM_LIMITTEXT, kLongestText, 0);
    else if (m_state.kind == Kind::ComboBox)
        ::SendMessageW(m_child, CB_LIMITTEXT, kLongestText, 0);
    ShowStateInChild();
}

// Adds the same drop height as at creation; without it a resized combo box would lose the room for
// its list.
void Control::OnWindowSized(int width, int height) {
    if (m_child)
        ::MoveWindow(m_child, 0, 0, width, m_state.kind == Kind::ComboBox ? height + kDropHeight : height, TRUE);
}

// Does its work when the window goes without the control having asked, for instance along with the
// container's window. When the control destroys it itself, m_window is already null and nothing is
// told twice.
void Control::OnWindowDestroyed(HWND window) {
    if (window != m_window)
        return;
    m_window = nullptr;
    m_child = nullptr;
    TellSiteDeactivated();
}

void Control::ShowStateInChild() {
    if (!m_child)
        return;
    // Setting the text of an edit control sends EN_CHANGE back through OnCommand before the call
    // returns. While this flag is set, OnChildCommand and OnChildScroll drop notices, so that
    // showing the state is not taken for something the person did.
    m_showing = true;
    switch (m_state.kind) {
    case Kind::TextBox:
        // Text that already stands there is left alone, since setting it again would put the caret
        // back at the start.
        if (WindowText(m_child) != m_state.caption)
            ::SetWindowTextW(m_child, m_state.caption.c_str());
        break;
    case Kind::ListBox:
        ShowItems(m_child, m_state);
        break;
    case Kind::ComboBox:
        // The items come first: choosing one in a combo box also writes its text into the edit
        // field, and the caption set afterwards has the last word, even when it names no item.
        ShowItems(m_child, m_state);
        ::SetWindowTextW(m_child, m_state.caption.c_str());
        break;
    case Kind::ScrollBar: {
        // The system's scroll bar wants its lower end first, while the state may hold the range
        // backwards.
        SCROLLINFO info{sizeof info,
                        SIF_RANGE | SIF_POS,
                        std::min(m_state.minimum, m_state.maximum),
                        std::max(m_state.minimum, m_state.maximum),
                        0,
                        m_state.number,
                        0};
        ::SetScrollInfo(m_child, SB_CTL, &info, TRUE);
        break;
    }
    default:
        break;
    }
    m_showing = false;
}

void Control::OnChildCommand(HWND child, WORD notice) {
    if (child != m_child || m_showing)
        return;
    switch (m_state.kind) {
    case Kind::TextBox:
        if (notice == EN_CHANGE) {
            std::wstring text = WindowText(child);
            // A notice without a real difference causes neither a save nor an event.
            if (text != m_state.caption) {
                m_state.caption = std::move(text);
                ChangedByThePerson();
            }
        }
        break;
    case Kind::ListBox:
    case Kind::ComboBox:
        // For a list box, "no choice" comes back as -1 and stays -1. Both kinds then fire the
        // click before the change.
        if (notice == LBN_SELCHANGE || notice == CBN_SELCHANGE) {
            const auto chosen =
                static_cast<std::int32_t>(::SendMessageW(child, ListMessagesOf(m_state.kind).chosen, 0, 0));
            m_state.chosen = chosen >= 0 && chosen < static_cast<std::int32_t>(m_state.items.size()) ? chosen : -1;
            // At this notice the edit field still shows the old text, so the caption is taken from
            // the item and not from the window.
            if (m_state.kind == Kind::ComboBox && m_state.chosen >= 0)
                m_state.caption = m_state.items[m_state.chosen];
            Changed();
            Fire(kClickEvent);
            Fire(kChangeEvent);
        } else if (m_state.kind == Kind::ComboBox && notice == CBN_EDITCHANGE) {
            // The test of the kind above matters, because the number of CBN_EDITCHANGE is also
            // that of a list box's LBN_KILLFOCUS. Typing text equal to an item chooses that item;
            // any other text leaves none chosen.
            m_state.caption = WindowText(child);
            m_state.chosen = m_state.FindItem(m_state.caption);
            ChangedByThePerson();
        }
        break;
    default:
        break;
    }
}

void Control::OnChildScroll(HWND child, WORD request) {
    if (child != m_child || m_showing || m_state.kind != Kind::ScrollBar)
        return;
    // The position under a dragged thumb is asked for here because the message itself carries just
    // 16 bits of it.
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(child, SB_CTL, &info);
    const std::int64_t low = std::min(m_state.minimum, m_state.maximum);
    const std::int64_t high = std::max(m_state.minimum, m_state.maximum);
    // A page is a tenth of the range but at least 1: 10 for 0 to 100, and 1 for 0 to 5. The span
    // is reckoned in 64 bits, since the distance between two 32-bit ends may not fit into 32.
    const std::int64_t page = std::max<std::int64_t>((high - low) / 10, 1);
    const std::optional<std::int64_t> target =
        ledgrove::ScrollRequestTarget(request, m_state.number, info.nTrackPos, {1, page, low, high});
    if (!target)
        return;
    // The system's scroll bar does not move its own thumb, so the new number is shown in it before
    // anyone is told. A request that ends at the same number does nothing.
    if (m_state.SetNumber(*target)) {
        ShowStateInChild();
        ChangedByThePerson();
    }
}

// The one place where a click takes effect, whether it comes from the mouse, a key or the primary
// verb. The state, the save and the redraw are done before the events, so a listener finds the new
// state. The step matters to a spin button alone.
void Control::Click(int spinStep) {
    bool changed = false;
    switch (m_state.kind) {
    case Kind::CheckBox:
    case Kind::ToggleButton:
        m_state.ticked = !m_state.ticked;
        changed = true;
        break;
    case Kind::OptionButton:
        // A click turns an option button on and never off, so a second click fires the click event
        // without the change event.
        changed = !std::exchange(m_state.ticked, true);
        break;
    case Kind::SpinButton:
        // Widened before adding, so a number at the top of the 32-bit range does not overflow. At
        // the end of the range nothing changes: 100 + 1 stays 100 in the default range.
        changed = m_state.SetNumber(static_cast<std::int64_t>(m_state.number) + spinStep);
        break;
    default:
        break;
    }
    if (changed) {
        Changed();
        if (m_window)
            ::InvalidateRect(m_window, nullptr, TRUE);
    }
    Fire(kClickEvent);
    if (changed)
        Fire(kChangeEvent);
}

void Control::Paint(HDC dc, const RECT& area) const {
    // The system's control inside the window draws the kind; what of the window it leaves is background.
    if (!m_child)
        PaintWithPicture(dc, area);
}

}  // namespace formcontrols
