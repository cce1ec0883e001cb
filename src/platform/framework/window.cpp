// The map from handles to window objects, the one window procedure, subclassing and reflection.
#include "platform/framework/window.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/framework/application.h"
#include "platform/framework/frame.h"
#include "platform/framework/menu_item_images.h"
#include "platform/framework/tool_tips.h"

namespace ledgrove {

/// The permanent map: each handle that the program handles, and its object.
struct WindowMap {
    // One map serves the whole process, while the pending object and the current message are kept
    // per thread. Attach adds an entry and Detach erases it; the pointers own nothing.
    static std::unordered_map<HWND, CWnd*>& Get() {
        static std::unordered_map<HWND, CWnd*> map;
        return map;
    }

    /// The object that the next window made on this thread is attached to.
    static CWnd*& Pending() {
        // Null while no creation is awaited. It is per thread because the hook that reads it is
        // installed for one thread only.
        thread_local CWnd* pending = nullptr;
        return pending;
    }

    static LRESULT CALLBACK OnCreation(int code, WPARAM wParam, LPARAM lParam) {
        // The exchange below empties the pending slot before Attach runs, so one object takes one
        // window. Controls that the new window makes in its own WM_CREATE find null here and are
        // left alone.
        if (code == HCBT_CREATEWND && Pending()) {
            const auto window = reinterpret_cast<HWND>(wParam);
            // A longer class name is cut to 15 characters, which is still enough for the
            // comparison with "IME".
            char className[16]{};
            ::GetClassNameA(window, className, sizeof className);
            // The system makes the thread's input method window beside the first window; it is not ours.
            if (std::string_view{className} != "IME")
                std::exchange(Pending(), nullptr)->Attach(window);
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

namespace {

MSG& CurrentMessage() {
    thread_local MSG message{};
    return message;
}

/// The notifications that a parent reflects to its child control, and the child they come from.
HWND NotifyingChild(const Message& message) {
    switch (message.id) {
    case WM_COMMAND:
        // Menus and accelerators send a null lParam, so their commands are not reflected.
        return reinterpret_cast<HWND>(message.lParam);
    case WM_NOTIFY:
        return reinterpret_cast<const NMHDR*>(message.lParam)->hwndFrom;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
        // For a menu item hwndItem holds the menu's handle, which names no window.
        return item.CtlType == ODT_MENU ? nullptr : item.hwndItem;
    }
    case WM_MEASUREITEM: {
        const auto& item = *reinterpret_cast<const MEASUREITEMSTRUCT*>(message.lParam);
        // MEASUREITEMSTRUCT carries no window handle, so the control is looked up by its id under
        // the window that received the message.
        return item.CtlType == ODT_MENU ? nullptr : ::GetDlgItem(message.window, static_cast<int>(item.CtlID));
    }
    case WM_COMPAREITEM:
        return reinterpret_cast<const COMPAREITEMSTRUCT*>(message.lParam)->hwndItem;
    case WM_DELETEITEM:
        return reinterpret_cast<const DELETEITEMSTRUCT*>(message.lParam)->hwndItem;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        // A window's own scroll bars send WM_HSCROLL and WM_VSCROLL with a null lParam, which
        // again means no child.
        return reinterpret_cast<HWND>(message.lParam);
    default:
        return nullptr;
    }
}

BOOL CALLBACK AddToList(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

/// The windows below a parent, each before its children, as the system lists them for `EnumChildWindows`. Listing
/// asks the window manager once for each window, and the frame's update of its bars after each edit walks some sixty;
/// so a list is kept until a window of the thread is made or destroyed, one of its windows is no longer where it was
/// listed, or `SetParentWindow` moves a window.
/// The numbers of `CommandUpdateScope`: the one running, and the last one given.
struct CommandUpdates {
    // 0 means that no update is running.
    std::uint64_t current = 0;
    // Only ever counts up, so a result kept under an earlier number cannot match a later update.
    std::uint64_t last = 0;

    static CommandUpdates& Get() {
        thread_local CommandUpdates updates;
        return updates;
    }
    /// What the running update kept ends: the rest of it has a number of its own.
    static void Renumber() {
        CommandUpdates& updates = Get();
        // With update 5 running and 5 the last number given, a window made now moves both to 6. A
        // frame that GetParentFrame kept under 5 is then searched for again.
        if (updates.current != 0)
            updates.current = ++updates.last;
    }
};

// A thread's kept lists, by parent handle. IsInPlace notices a listed window that has left its
// parent, but not a window that has come in. New windows are therefore caught by the hook, and
// moves between parents must go through SetParentWindow, which calls Forget.
class WindowLists {
public:
    static std::vector<HWND> Get(HWND parent) {
        std::vector<Entry>& kept = GetState().lists[parent];
        // An empty list counts as not kept, so a parent without children is enumerated at each
        // call. One window out of place is enough to have the whole list made again.
        if (kept.empty() || !std::ranges::all_of(kept, &Entry::IsInPlace)) {
            std::vector<HWND> descendants;
            ::EnumChildWindows(parent, AddToList, reinterpret_cast<LPARAM>(&descendants));
            kept.clear();
            for (const HWND window : descendants)
                kept.push_back({window, ::GetAncestor(window, GA_PARENT)});
        }
        // The caller gets a copy because it sends messages while it walks the list. A receiver
        // that makes or destroys a window runs Forget, which would clear the kept list in the
        // middle of the loop.
        std::vector<HWND> windows;
        windows.reserve(kept.size());
        for (const Entry& entry : kept)
            windows.push_back(entry.window);
        return windows;
    }

    /// From now on the thread's windows made and destroyed are heard of.
    static void Watch() { GetState(); }

    static void Forget() {
        GetState().lists.clear();
        // The same events can change a window's ancestors, so what the running update has kept
        // ends together with the lists.
        CommandUpdates::Renumber();
    }

private:
    struct Entry {
        HWND window;
        HWND parent;
        /// A destroyed window has no parent.
        bool IsInPlace() const { return ::GetAncestor(window, GA_PARENT) == parent; }
    };

    struct State : NonCopyable {
        State() : hook{::SetWindowsHookExA(WH_CBT, &WindowLists::OnEvent, nullptr, ::GetCurrentThreadId())} {}
        // The hook goes in the destructor's body, before the member lists are destroyed, so no
        // event can reach them afterwards.
        ~State() { ::UnhookWindowsHookEx(hook); }
        std::unordered_map<HWND, std::vector<Entry>> lists;
        HHOOK hook;
    };

    static State& GetState() {
        // The first call on a thread installs the hook, which stays until the thread ends.
        thread_local State state;
        return state;
    }

    static LRESULT CALLBACK OnEvent(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND || code == HCBT_DESTROYWND)
            Forget();
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

/// Children without an object pass the message on to their own children too.
void SendToDescendants(HWND parent, UINT id, WPARAM wParam, LPARAM lParam, bool deep) {
    if (!deep) {
        // The direct children are walked live, without the kept lists.
        for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            ::SendMessageA(child, id, wParam, lParam);
        return;
    }
    // The whole tree, each window before its children. A window destroyed on the way is passed over: the system
    // sends nothing to a handle that names no window.
    for (const HWND child : WindowLists::Get(parent))
        ::SendMessageA(child, id, wParam, lParam);
}

bool RegisterClassOfFramework(const char* name, UINT style, HCURSOR cursor, HBRUSH background, HICON icon,
                              int extraBytes) {
    WNDCLASSA windowClass{};
    windowClass.style = style;
    // The object's procedure takes over when the window is attached; until then, and for a window of the class that
    // has no object, the default one answers.
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.cbWndExtra = extraBytes;
    // CreateEx passes the same module handle, so the class registered here is found when the
    // window is made.
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hCursor = cursor;
    windowClass.hbrBackground = background;
    windowClass.hIcon = icon;
    windowClass.lpszClassName = name;
    // A class that already exists counts as success. It keeps the attributes of its first
    // registration, whatever is passed now.
    return ::RegisterClassA(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

// The former pending object is saved so that hooks can nest. Members are set in the order of their
// declaration, so the new object is already pending when the hook is installed.
WindowCreationHook::WindowCreationHook(CWnd& window)
    : m_window(window),
      m_previousPending(std::exchange(WindowMap::Pending(), &window)),
      m_hook(::SetWindowsHookExA(WH_CBT, WindowMap::OnCreation, nullptr, ::GetCurrentThreadId())) {}

WindowCreationHook::~WindowCreationHook() {
    ::UnhookWindowsHookEx(m_hook);
    // Restored whether or not a window was made: an outer hook still waiting gets its object back,
    // and one already served gets its null back.
    WindowMap::Pending() = m_previousPending;
}

bool WindowCreationHook::IsAttached() const {
    return m_window.GetSafeHwnd() != nullptr;
}

// The derived parts of the object are already gone here, so messages sent during this
// DestroyWindow reach only CWnd's own virtual methods. A class whose WM_DESTROY handler matters
// has to destroy its window earlier.
CWnd::~CWnd() {
    if (m_hWnd && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    // Usually WM_NCDESTROY has detached the object by now. This covers a handle that still stands
    // in the map because its window was already gone or could not be destroyed.
    if (m_hWnd)
        Detach();
}

CWnd* CWnd::FromHandle(HWND window) {
    const auto& map = WindowMap::Get();
    const auto found = map.find(window);
    return found == map.end() ? nullptr : found->second;
}

std::string CWnd::RegisterWindowClass(UINT style, HCURSOR cursor, HBRUSH background, HICON icon) {
    static std::set<std::string> registered;
    char text[96]{};
    // The name spells out all four arguments, so equal arguments give an equal name. With 16-digit
    // pointers it takes at most 68 characters, which fits the buffer.
    std::snprintf(text, sizeof text, "Ledgrove:%x:%p:%p:%p", style, static_cast<void*>(cursor),
                  static_cast<void*>(background), static_cast<void*>(icon));
    std::string name = text;
    // A failed registration is not recorded, so the next call tries again. The name is returned
    // all the same, and the failure shows when CreateEx cannot make the window.
    if (!registered.contains(name) && RegisterClassOfFramework(name.c_str(), style, cursor, background, icon, 0))
        registered.insert(name);
    return name;
}

bool CWnd::RegisterNamedWindowClass(const char* name, UINT style, HCURSOR cursor, HBRUSH background, int extraBytes) {
    return RegisterClassOfFramework(name, style, cursor, background, nullptr, extraBytes);
}

// An override that returns false makes CreateEx give up before any window exists.
bool CWnd::PreCreateWindow(CREATESTRUCTA&) {
    return true;
}

bool CWnd::CreateEx(DWORD exStyle, const std::string& className, const std::string& title, DWORD style,
                    const Rect& rect, HWND parent, UINT_PTR idOrMenu, void* createParam) {
    CREATESTRUCTA create{};
    create.dwExStyle = exStyle;
    create.lpszClass = className.c_str();
    create.lpszName = title.c_str();
    create.style = static_cast<LONG>(style);
    // Only the left edge is tested. In kDefaultPlace all four edges are equal, so Width and Height
    // would give 0; the size therefore has to be passed as CW_USEDEFAULT explicitly.
    const bool systemPlace = rect.left == CW_USEDEFAULT;
    create.x = rect.left;
    create.y = systemPlace ? CW_USEDEFAULT : rect.top;
    create.cx = systemPlace ? CW_USEDEFAULT : rect.Width();
    create.cy = systemPlace ? CW_USEDEFAULT : rect.Height();
    create.hwndParent = parent;
    // The system reads this field as the control id for a child window and as the menu handle for
    // any other.
    create.hMenu = reinterpret_cast<HMENU>(idOrMenu);
    create.hInstance = ::GetModuleHandleA(nullptr);
    create.lpCreateParams = createParam;
    if (!PreCreateWindow(create))
        return false;
    // PreCreateWindow may have pointed these elsewhere.
    const std::string finalClass = create.lpszClass ? create.lpszClass : className;
    const std::string finalTitle = create.lpszName ? create.lpszName : "";
    HWND window = nullptr;
    {
        // The hook lives for this block only, so windows made after the call are not taken for
        // this object.
        const WindowCreationHook hook{*this};
        window = ::CreateWindowExA(create.dwExStyle, finalClass.c_str(), finalTitle.c_str(),
                                   static_cast<DWORD>(create.style), create.x, create.y, create.cx, create.cy,
                                   create.hwndParent, create.hMenu, create.hInstance, create.lpCreateParams);
    }
    // When WM_NCDESTROY reached the object, it is already detached. Otherwise the dead handle is
    // taken out of the map here.
    if (!window && m_hWnd)
        Detach();
    return window != nullptr;
}

void CWnd::Attach(HWND window) {
    m_hWnd = window;
    // Entered before the procedure is replaced, because StandardWindowProc finds the object
    // through the map and gives messages for an unknown handle to the system's default.
    WindowMap::Get()[window] = this;
    const auto previous = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC));
    // If the framework's procedure is already installed, m_previousProc stays null and
    // DefWindowProc uses the system's default. Storing it would make StandardWindowProc call
    // itself without end.
    if (previous != StandardWindowProc) {
        m_previousProc = previous;
        ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StandardWindowProc));
    }
}

// Leaves the window's procedure as it is. A caller that wants the previous one back must restore
// it first, since m_previousProc is cleared here.
void CWnd::Detach() {
    WindowMap::Get().erase(m_hWnd);
    m_hWnd = nullptr;
    m_previousProc = nullptr;
}

bool CWnd::SubclassWindow(HWND window) {
    // Keeps the pairing one to one: an object that has a window takes no second one, and a window
    // that has an object gets no other.
    if (!window || m_hWnd || FromHandle(window) || !::IsWindow(window))
        return false;
    Attach(window);
    // Runs after Attach, so an override can already use the handle.
    PreSubclassWindow();
    return true;
}

bool CWnd::SubclassDlgItem(UINT id, CWnd& parent) {
    // A missing control gives a null handle, which SubclassWindow refuses.
    return SubclassWindow(::GetDlgItem(parent.GetSafeHwnd(), static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow() {
    HWND window = m_hWnd;
    if (!window)
        return nullptr;
    if (m_previousProc)
        ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
    Detach();
    return window;
}

bool CWnd::DestroyWindow() {
    // WM_NCDESTROY is handled inside this call. If the window owned the object, the object is
    // deleted by the time it returns, so callers must not touch it afterwards.
    return m_hWnd && ::DestroyWindow(m_hWnd);
}

void CWnd::HandOverToWindow(std::unique_ptr<CWnd> object) {
    // The reference is taken first because the move empties the pointer. The object then owns
    // itself until StandardWindowProc moves that ownership out at WM_NCDESTROY; an object without
    // a window is deleted when this function returns.
    CWnd& window = *object;
    if (window.IsWindow())
        window.m_ownedBySelf = std::move(object);
}

const MSG& CWnd::GetCurrentMessage() {
    return CurrentMessage();
}

LRESULT CALLBACK CWnd::StandardWindowProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    CWnd* object = FromHandle(window);
    if (!object)
        return ::DefWindowProcA(window, id, wParam, lParam);
    MSG& current = CurrentMessage();
    // The position's halves are cast to short because screens left of or above the primary one
    // have negative coordinates: a low word of 65526 is x = -10.
    const ScopedValue<MSG> previous{current, MSG{window, id, wParam, lParam, static_cast<DWORD>(::GetMessageTime()),
                                                 POINT{static_cast<short>(LOWORD(::GetMessagePos())),
                                                       static_cast<short>(HIWORD(::GetMessagePos()))}}};
    LRESULT result = 0;
    // No exception may leave a window procedure, since the system's own code lies between it and
    // the program's caller.
    try {
        RelayToolTipMessage(window, id, wParam, lParam);
        // The images of the menus that the window owns are drawn alike for every window.
        if (!AnswerMenuItemImage(id, lParam, result))
            result = object->WindowProc(id, wParam, lParam);
    } catch (...) {
        ReportCaughtException();
        // A window whose creation failed is not made.
        result = id == WM_CREATE ? -1 : id == WM_NCCREATE ? FALSE : 0;
    }
    if (id == WM_NCDESTROY)
        ForgetToolTipWindow(window);
    // A handler may have released the window from the object during this message; the object is
    // then left alone. The previous procedure is put back only if nobody has subclassed the window
    // over ours.
    if (id == WM_NCDESTROY && object->m_hWnd == window) {
        // The handle is gone: the object is told, and deleted if the window owned it.
        if (object->m_previousProc &&
            reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC)) == StandardWindowProc)
            ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(object->m_previousProc));
        // Detached first, so that the destructor finds no handle and does not destroy the window a
        // second time.
        object->Detach();
        // Held in a local, the object outlives PostNcDestroy, even one that throws, and is deleted
        // at the end of this block. Nothing after the block may use it.
        std::unique_ptr<CWnd> owned = std::move(object->m_ownedBySelf);
        try {
            object->PostNcDestroy();
        } catch (...) {
            ReportCaughtException();
        }
    }
    return result;
}

bool CWnd::PreTranslateMessage(MSG&) {
    return false;
}

bool CWnd::ReflectToChild(Message& message) {
    HWND child = NotifyingChild(message);
    // WM_CTLCOLORDLG brings a dialog its own handle, which is no child to reflect to.
    if (!child || child == m_hWnd)
        return false;
    CWnd* control = FromHandle(child);
    if (!control)
        return false;
    // The changed id lets a control's table tell its own messages from those its parent reflects.
    // The result is copied back only if the control took the message.
    Message reflected{child, Reflected(message.id), message.wParam, message.lParam, 0};
    if (!control->OnChildNotify(reflected))
        return false;
    message.result = reflected.result;
    return true;
}

LRESULT CWnd::WindowProc(UINT id, WPARAM wParam, LPARAM lParam) {
    Message message{m_hWnd, id, wParam, lParam, 0};
    // The order gives the control the first say, then this window's tables. A handler that sets no
    // result answers 0.
    if (ReflectToChild(message) || OnWndMsg(message))
        return message.result;
    return DefWindowProc(id, wParam, lParam);
}

bool CWnd::OnWndMsg(Message& message) {
    switch (message.id) {
    case WM_COMMAND:
        if (!OnCommand(message.wParam, message.lParam))
            return false;
        message.result = 0;
        return true;
    case WM_NOTIFY: {
        if (OnNotify(message.wParam, message.lParam, message.result))
            return true;
        const UINT code = reinterpret_cast<const NMHDR*>(message.lParam)->code;
        // Asked only after OnNotify has declined. The tip control may send the ANSI or the wide
        // form, so both are accepted.
        if (code != TTN_NEEDTEXTA && code != TTN_NEEDTEXTW)
            return false;
        message.result = 0;
        return AnswerToolTipText(message.lParam);
    }
    case WM_HELPHITTEST:
        message.result = static_cast<LRESULT>(
            OnHelpHitTest({static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))}));
        return true;
    default:
        return false;
    }
}

LRESULT CWnd::DefWindowProc(UINT id, WPARAM wParam, LPARAM lParam) {
    // CallWindowProcA is needed because the stored value may be a special handle of the system
    // instead of a plain function address.
    if (m_previousProc)
        return ::CallWindowProcA(m_previousProc, m_hWnd, id, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, id, wParam, lParam);
}

LRESULT CWnd::Default() {
    // Takes the parameters as they arrived, whatever a handler has done with its own copies.
    const MSG& current = CurrentMessage();
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

bool CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A wParam of 0x00010064, for example, is command 100 with code 1, an accelerator.
    const auto id = static_cast<CommandId>(LOWORD(wParam));
    const UINT code = HIWORD(wParam);
    const bool fromControl = lParam != 0;
    // A control's notification other than a button's click is the parent's own business (its table's entries);
    // menus, accelerators and clicked buttons carry commands.
    if (fromControl && code != BN_CLICKED)
        return false;
    if (!fromControl && code != kCommandFromMenu && code != kCommandFromAccelerator)
        return false;
    if (id == 0)
        return false;
    // The update test runs first, whatever sent the command: a command that some target knows but that is disabled
    // is handled by doing nothing.
    CCmdUI state{id};
    // False here means that no target knows the command; it then goes on to the default procedure.
    if (!OnCmdMsg(CommandMessage::Update(state)))
        return false;
    return !state.IsEnabled() || OnCmdMsg(CommandMessage::Execute(id));
}

bool CWnd::OnNotify(WPARAM, LPARAM, LRESULT&) {
    return false;
}

bool CWnd::OnChildNotify(Message& reflected) {
    return OnWndMsg(reflected);
}

DWORD CWnd::OnHelpHitTest(Point) {
    return static_cast<DWORD>(GetDlgCtrlID());
}

CWnd* CWnd::GetParent() const {
    // For a popup window the system answers with its owner. The result is null if that window has
    // no object.
    return FromHandle(::GetParent(m_hWnd));
}

CFrameWnd* CWnd::GetParentFrame() const {
    const std::uint64_t update = CommandUpdateNumber();
    // Without an update the number is 0, as is a new object's m_parentFrameUpdate, so 0 must never
    // count as a match. A kept null is valid too: it means that no frame was found.
    if (update != 0 && update == m_parentFrameUpdate)
        return m_parentFrame;
    CFrameWnd* found = nullptr;
    // The climb starts at the parent, so a frame does not find itself. Windows without an object
    // are passed over, as the cast of null gives null.
    for (HWND window = ::GetParent(m_hWnd); window && !found; window = ::GetParent(window))
        found = dynamic_cast<CFrameWnd*>(FromHandle(window));
    m_parentFrame = found;
    m_parentFrameUpdate = update;
    return found;
}

Rect CWnd::GetClientRect() const {
    RECT rect{};
    ::GetClientRect(m_hWnd, &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

Rect CWnd::GetWindowRect() const {
    RECT rect{};
    ::GetWindowRect(m_hWnd, &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

Point CWnd::ClientToScreen(Point client) const {
    POINT point{client.x, client.y};
    ::ClientToScreen(m_hWnd, &point);
    return {point.x, point.y};
}

Point CWnd::ScreenToClient(Point screen) const {
    POINT point{screen.x, screen.y};
    ::ScreenToClient(m_hWnd, &point);
    return {point.x, point.y};
}

Rect CWnd::ClientToScreen(const Rect& client) const {
    const Point topLeft = ClientToScreen(client.TopLeft());
    const Point bottomRight = ClientToScreen(client.BottomRight());
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

Rect CWnd::ScreenToClient(const Rect& screen) const {
    const Point topLeft = ScreenToClient(screen.TopLeft());
    const Point bottomRight = ScreenToClient(screen.BottomRight());
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CWnd::MoveWindow(const Rect& rect, bool repaint) {
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

void CWnd::InvalidateRect(const Rect& client, bool erase) {
    const RECT rect{client.left, client.top, client.right, client.bottom};
    ::InvalidateRect(m_hWnd, &rect, erase);
}

std::string CWnd::GetWindowText() const {
    // The extra character is for the terminator. The length asked for can exceed the real one, so
    // the text is then cut to the count actually copied, or to nothing on failure.
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(m_hWnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(m_hWnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

void CWnd::ModifyStyle(DWORD remove, DWORD add, UINT swpFlags) {
    const DWORD style = GetStyle();
    // A bit in both masks ends up set: style 5 with remove 1 and add 3 gives 7.
    const DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return;
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(changed));
    // The system caches frame data, so a change of border or caption shows only after a call with
    // SWP_FRAMECHANGED. With flags of 0 that call is left out.
    if (swpFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | swpFlags);
}

void CWnd::CenterWindow(HWND alternateOwner) {
    HWND owner = alternateOwner;
    if (!owner)
        owner = (GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    RECT area{};
    MONITORINFO monitor{.cbSize = sizeof(MONITORINFO)};
    ::GetMonitorInfoA(::MonitorFromWindow(owner ? owner : m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT work = monitor.rcWork;
    // A child is placed in its parent's client coordinates, so it is centred in the client
    // rectangle. Other windows use screen coordinates, and a hidden or minimized owner gives way
    // to the work area.
    if (GetStyle() & WS_CHILD) {
        ::GetClientRect(owner, &area);
    } else if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner)) {
        ::GetWindowRect(owner, &area);
    } else {
        area = work;
    }
    const Rect window = GetWindowRect();
    // For an area from 100 to 500 and a window 200 wide, this gives (600 - 200) / 2 = 200.
    int x = (area.left + area.right - window.Width()) / 2;
    int y = (area.top + area.bottom - window.Height()) / 2;
    if (!(GetStyle() & WS_CHILD)) {
        // Kept on the screen, its caption first.
        x = std::max<int>(work.left, std::min<int>(x, work.right - window.Width()));
        y = std::max<int>(work.top, std::min<int>(y, work.bottom - window.Height()));
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Rect KeptOnScreen(const Rect& place) {
    const RECT area = ToWin32(place);
    MONITORINFO monitor{.cbSize = sizeof(MONITORINFO)};
    // If the monitor cannot be read, the place is returned unchanged.
    if (!::GetMonitorInfoA(::MonitorFromRect(&area, MONITOR_DEFAULTTONEAREST), &monitor))
        return place;
    const RECT& work = monitor.rcWork;
    // On a work area from 0 to 1920, a window at 1800 and 400 wide moves to 1520. One 2000 wide
    // would get -80, and the outer max brings it back to 0, so the left edge wins when both cannot
    // fit.
    const int x = std::max<int>(work.left, std::min<int>(place.left, work.right - place.Width()));
    const int y = std::max<int>(work.top, std::min<int>(place.top, work.bottom - place.Height()));
    return Rect::FromSize({x, y}, place.GetSize());
}

void CWnd::SendMessageToDescendants(UINT id, WPARAM wParam, LPARAM lParam, bool deep) {
    SendToDescendants(m_hWnd, id, wParam, lParam, deep);
}

HWND SetParentWindow(HWND window, HWND parent) {
    // Called even if SetParent then fails, which costs no more than a fresh listing.
    WindowLists::Forget();
    return ::SetParent(window, parent);
}

CommandUpdateScope::CommandUpdateScope() : m_outermost(CommandUpdates::Get().current == 0) {
    // The thread's hook tells of the windows made and destroyed meanwhile.
    WindowLists::Watch();
    // A nested scope shares the outer one's number, and only the outermost scope ends the update.
    if (m_outermost)
        CommandUpdates::Get().current = ++CommandUpdates::Get().last;
}

CommandUpdateScope::~CommandUpdateScope() {
    if (m_outermost)
        CommandUpdates::Get().current = 0;
}

std::uint64_t CommandUpdateNumber() {
    return CommandUpdates::Get().current;
}

}  // namespace ledgrove
