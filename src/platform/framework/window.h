// The object over a window handle: creation, subclassing, the message tables, reflection and command routing.
//
// Each window that the program handles has one `CWnd` object, found from its handle through one map. A window made
// by `CreateEx` or taken over by `SubclassWindow` sends its messages to `WindowProc`, which offers them to
// `OnWndMsg`: each class tries its own table (message.h) and then its base class's. What no table takes goes to
// `DefWindowProc`, which is the window's previous procedure for a subclassed window.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/scope.h"
#include "platform/base/system/win32.h"
#include "platform/framework/command_target.h"
#include "platform/framework/message.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CFrameWnd;

/// WM_COMMAND's notification code for a command from a menu, an accelerator or a command bar.
constexpr UINT kCommandFromMenu = 0;
constexpr UINT kCommandFromAccelerator = 1;

/// Sent by the framework to a window: wParam TRUE asks it to update its commands' states (the idle update).
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;
/// Sent to a frame's children to lay out its bars; lParam points to a `SizeParentParams`.
constexpr UINT WM_SIZEPARENT = 0x0361;
/// Asks a window whether it may be disabled while a modal dialog or sheet runs; a non-zero answer keeps it enabled.
constexpr UINT WM_DISABLEMODAL = 0x036C;
/// Context help mode's question to a window: which help id lies at lParam (client point)? 0 for none.
constexpr UINT WM_HELPHITTEST = 0x0366;
/// The status bar's prompt: wParam is the command or string id to show, 0 for the idle prompt.
constexpr UINT WM_SETMESSAGESTRING = 0x0362;

/// What `OnToolHitTest` finds under a point: the tool that a tip is shown for.
struct ToolHit {
    /// The window that owns the tool and is asked for its text.
    HWND window = nullptr;
    /// The tool's number, or the handle of a child window when `idIsWindow`.
    UINT_PTR id = 0;
    bool idIsWindow = false;
    /// Where the tool lies, in the client pixels of `window` (a child window's tool is the whole child).
    Rect rect;
    /// The tip's text; an empty one is asked of `window` by TTN_NEEDTEXT when the tip shows.
    std::string text;
};

class CWnd : public CCmdTarget, NonCopyable {
public:
    CWnd() = default;
    /// Destroys the window if it still exists.
    ~CWnd() override;

    /// The object of a window that this program handles; null for any other window.
    static CWnd* FromHandle(HWND window);

    HWND GetSafeHwnd() const { return m_hWnd; }
    bool IsWindow() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }

    /// Registers a window class of this program whose procedure is the framework's, and answers its name. The same
    /// arguments give the same class.
    static std::string RegisterWindowClass(UINT style, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                           HICON icon = nullptr);
    /// The same under a name of its own, for a class that is known by its name, with `extraBytes` bytes of each
    /// window's own. True when the class is there, registered now or before.
    static bool RegisterNamedWindowClass(const char* name, UINT style, HCURSOR cursor = nullptr,
                                         HBRUSH background = nullptr, int extraBytes = 0);

    /// Creates the window. `className` may be any class, the system's included: the window is subclassed before its
    /// first message, so that WM_NCCREATE and WM_CREATE reach the tables. False when the system fails or WM_CREATE
    /// answers -1; the object is then not attached.
    bool CreateEx(DWORD exStyle, const std::string& className, const std::string& title, DWORD style, const Rect& rect,
                  HWND parent, UINT_PTR idOrMenu, void* createParam = nullptr);
    /// The rectangle for CreateEx that leaves a top-level window's place and size to the system.
    static constexpr Rect kDefaultPlace{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    /// Takes over a window that already exists, such as a dialog's control.
    bool SubclassWindow(HWND window);
    bool SubclassDlgItem(UINT id, CWnd& parent);
    /// Gives the window its previous procedure back, and answers its handle.
    HWND UnsubclassWindow();
    /// Destroys the window; the object lives on unless the window owns it.
    bool DestroyWindow();

    /// From now on the window owns this object, which is deleted after the window's last message (WM_NCDESTROY).
    /// Frames, views and modeless windows that live as long as their window are handed over this way.
    static void HandOverToWindow(std::unique_ptr<CWnd> object);

    /// The message being handled now on this thread (the last one that a window procedure of ours received).
    static const MSG& GetCurrentMessage();

    // Overridables.
    /// Lets a class change the style before CreateEx makes the window.
    virtual bool PreCreateWindow(CREATESTRUCTA& create);
    /// Called when a window is taken over by SubclassWindow, before its first message to the tables.
    virtual void PreSubclassWindow() {}
    /// The window's last message has been handled; the handle is gone.
    virtual void PostNcDestroy() {}
    /// Offered each message of the loop before it is translated and dispatched; true when it was handled here.
    virtual bool PreTranslateMessage(MSG& message);
    /// Gives the message to `OnWndMsg` and the rest to `DefWindowProc`.
    virtual LRESULT WindowProc(UINT id, WPARAM wParam, LPARAM lParam);
    /// The tables of the class and its bases. CWnd's own: WM_COMMAND to `OnCommand`, WM_NOTIFY to `OnNotify`, and
    /// the reflection of children's notifications (message.h) through `OnChildNotify`.
    virtual bool OnWndMsg(Message& message);
    virtual LRESULT DefWindowProc(UINT id, WPARAM wParam, LPARAM lParam);
    /// DefWindowProc with the current message.
    LRESULT Default();

    /// A command (a control's notification, a menu item, an accelerator): commands go to `OnCmdMsg` after their update
    /// test allows them; a control's notification goes first to the control's object (reflection).
    virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
    virtual bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result);
    /// A notification of this control that its parent reflected: the message's id is `Reflected(original id)`.
    /// True when the control handled it, and then the parent does not.
    virtual bool OnChildNotify(Message& reflected);

    /// The help id for context help at a client point; 0 for none. By default the window's own id.
    virtual DWORD OnHelpHitTest(Point client);

    /// Shows tips for the tools that `OnToolHitTest` finds under the pointer, in this window and in its children.
    /// The thread's one tip control follows the mouse messages that reach the window and its children.
    void EnableToolTips(bool enable = true);
    bool AreToolTipsEnabled() const { return m_toolTipsEnabled; }
    /// The tool at a client point and its number, or -1 for none. By default a visible child window under the point,
    /// numbered by its control id, whose text is asked for.
    virtual int OnToolHitTest(Point client, ToolHit& hit) const;
    /// The control id of the tool that a tip control's notification (TTN_NEEDTEXT) is about: the child window's id
    /// for a tool that is a window, else the tool's number.
    static UINT GetToolId(const NMHDR& notification);

    // Convenience over the handle.
    CWnd* GetParent() const;
    /// The frame around this window, or null.
    CFrameWnd* GetParentFrame() const;
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    Rect GetClientRect() const;
    /// In screen pixels.
    Rect GetWindowRect() const;
    Point ClientToScreen(Point client) const;
    Point ScreenToClient(Point screen) const;
    Rect ClientToScreen(const Rect& client) const;
    Rect ScreenToClient(const Rect& screen) const;
    void MoveWindow(const Rect& rect, bool repaint = true);
    void ShowWindow(int command) { ::ShowWindow(m_hWnd, command); }
    bool IsWindowVisible() const { return ::IsWindowVisible(m_hWnd) != FALSE; }
    void EnableWindow(bool enable = true) { ::EnableWindow(m_hWnd, enable); }
    bool IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd) != FALSE; }
    void Invalidate(bool erase = false) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(const Rect& client, bool erase = false);
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    std::string GetWindowText() const;
    void SetWindowText(const std::string& text) { ::SetWindowTextA(m_hWnd, text.c_str()); }
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE)); }
    void ModifyStyle(DWORD remove, DWORD add, UINT swpFlags = 0);
    void SetFont(HFONT font, bool redraw = true) { SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw); }
    LRESULT SendMessage(UINT id, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_hWnd, id, wParam, lParam);
    }
    bool PostMessage(UINT id, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::PostMessageA(m_hWnd, id, wParam, lParam) != FALSE;
    }
    UINT_PTR SetTimer(UINT_PTR id, UINT milliseconds) { return ::SetTimer(m_hWnd, id, milliseconds, nullptr); }
    void KillTimer(UINT_PTR id) { ::KillTimer(m_hWnd, id); }
    void SetFocus() { ::SetFocus(m_hWnd); }
    /// Centres on the owner, or the screen, keeping the window on the screen.
    void CenterWindow(HWND alternateOwner = nullptr);

    /// Sends a message to this window's children, or with `deep` to all its descendants, each before its children.
    void SendMessageToDescendants(UINT id, WPARAM wParam, LPARAM lParam, bool deep = true);

protected:
    /// A class's message table (message.h) beside its command tables (command_target.h), under the one name.
    using CCmdTarget::Dispatch;
    template <class Window>
    static bool Dispatch(Window& window, std::span<const MessageEntry<std::type_identity_t<Window>>> table,
                         Message& message) {
        return ledgrove::Dispatch(window, table, message);
    }

    HWND m_hWnd = nullptr;

private:
    friend struct WindowMap;
    friend class WindowCreationHook;
    static LRESULT CALLBACK StandardWindowProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam);
    void Attach(HWND window);
    void Detach();
    /// Offers a control's notification to the control's object first; true when it took it.
    bool ReflectToChild(Message& message);

    WNDPROC m_previousProc = nullptr;
    std::unique_ptr<CWnd> m_ownedBySelf;
    bool m_toolTipsEnabled = false;
    /// The frame around this window, as found during the command update that `m_parentFrameUpdate` numbers.
    mutable CFrameWnd* m_parentFrame = nullptr;
    mutable std::uint64_t m_parentFrameUpdate = 0;
};

/// `SetParent`, as the program moves its windows: the lists of descendants that `SendMessageToDescendants` keeps
/// are made afresh.
HWND SetParentWindow(HWND window, HWND parent);

/// While it lives, the thread brings its commands' states up to date: every command of every bar is routed through
/// the frames and views, which ask each time for the same ancestors and the same active window. No update of a
/// command moves a window or activates another, so what is found once may be kept until the update ends; a window
/// made, destroyed or moved under another parent meanwhile ends what was kept.
class [[nodiscard]] CommandUpdateScope : NonCopyable {
public:
    CommandUpdateScope();
    ~CommandUpdateScope();

private:
    bool m_outermost;
};

/// While a `CommandUpdateScope` lives, a number that no other update of the thread has (and that changes when what
/// was kept ends); 0 otherwise.
std::uint64_t CommandUpdateNumber();

/// A top-level window's place moved, as little as it takes, into the work area of the screen nearest to it: its right
/// and bottom edges inside when it fits, its left and top edges (and so its caption) inside in any case.
Rect KeptOnScreen(const Rect& place);

/// While it lives, the next window that this thread makes is attached to `window` and subclassed before its first
/// message, as CreateEx does it. For windows that the system makes on the program's behalf: dialogs, MDI children.
class [[nodiscard]] WindowCreationHook : NonCopyable {
public:
    explicit WindowCreationHook(CWnd& window);
    ~WindowCreationHook();

    /// Whether the window was made and attached.
    bool IsAttached() const;

private:
    CWnd& m_window;
    CWnd* m_previousPending;
    HHOOK m_hook;
};

/// A frame's bars take their places in turn by WM_SIZEPARENT: each takes a side of `free` and shrinks it.
struct SizeParentParams {
    /// What is left for the view, in the frame's client pixels.
    Rect free;
    /// Whether the bars are to be moved or only measured.
    bool layOut = true;
    /// Collects the moves so that they happen in one step (null when only measuring).
    HDWP deferred = nullptr;
};

}  // namespace ledgrove
