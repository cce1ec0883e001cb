// Frames: the main window with its menu, bars and status bar, the MDI main frame and its child frames, and the small
// frames that float bars and palettes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/system/handles.h"
#include "platform/base/system/win32.h"
#include "platform/framework/window.h"

#include <shellapi.h>

namespace ledgrove {

/// Shows a window that a frame owns at the top of the windows without activating it. A window system that keeps an
/// order of its own, in which the frame came above it, takes the order again even when the window is first already.
void RaiseOwnedWindow(HWND window);

class CControlBar;
class CDocTemplate;
class CDocument;
class CView;

/// What a frame needs to make its view: the document it shows and the view's class.
struct CCreateContext {
    CDocument* currentDocument = nullptr;
    CDocTemplate* currentTemplate = nullptr;
    /// Makes a new view object; empty when the frame is to have no view.
    std::function<std::unique_ptr<CView>()> newView;
    /// The frame that was active, whose view may be copied.
    CFrameWnd* currentFrame = nullptr;
};

/// Command and string ids that every frame knows.
namespace frame_ids {
/// The first view pane of a frame (and of a splitter: 0xE900 + 16 × row + column).
constexpr UINT kFirstPane = 0xE900;
constexpr UINT kMdiClient = 0xE900 + 0xFF;
/// The idle prompt of the status bar ("Ready").
constexpr UINT kIdlePrompt = 0xE001;
/// The title of a new document whose template names no kind of document.
constexpr UINT kUntitled = 0xE003;
/// The first child frame's id in the MDI window list; the system numbers the others after it.
constexpr UINT kFirstMdiChild = 0xFF00;
}  // namespace frame_ids

/// What a frame puts away while it shows a print preview, and puts back afterwards.
struct CPrintPreviewState {
    /// The frame's menu; null when it had none.
    HMENU menu = nullptr;
    HACCEL accelerators = nullptr;
    /// The bars that were shown.
    std::vector<HWND> shownBars;
};

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    /// Creates the frame with the menu, the accelerators, the icon and the title of the resource `resourceId`; the
    /// title is the first line of that string. A context makes the frame's view.
    virtual bool LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context);

    /// Null when the frame shows no view.
    CView* GetActiveView() const { return m_activeView; }
    /// Tells the old view it is no longer active and the new one that it is; either may be null.
    void SetActiveView(CView* view, bool notify = true);
    /// The active view's document, or the document that the frame was made for.
    virtual CDocument* GetActiveDocument();
    /// The frame whose view is active: for an MDI frame its active child, else the frame itself.
    virtual CFrameWnd* GetActiveFrame() { return this; }

    /// Lays out the bars (WM_SIZEPARENT, in the order of the child windows) and gives the rest to the view.
    virtual void RecalcLayout(bool notify = true);
    /// The bar with that child id, or null.
    CControlBar* GetControlBar(UINT id) const;
    void ShowControlBar(CControlBar& bar, bool show, bool delay = false);
    /// Makes the view of the context as the child `id` of `parent` at `rect`; a splitter makes its panes so.
    static CView* CreateViewIn(CWnd& parent, CCreateContext& context, UINT id, const Rect& rect);

    /// Routes a command: the active view (and through it its document), then the frame's own tables, then the
    /// application.
    bool OnCmdMsg(const CommandMessage& message) override;
    /// A notification that no handler of the frame takes goes to the active view, as a command does.
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    /// Sets the states of the menu's items through the command route, as WM_INITMENUPOPUP does.
    void UpdateMenuCommands(HMENU menu);
    /// Called with each popup of a frame's menus before its commands' states are updated, so that a menu whose items
    /// change at run time can be rebuilt. One for the process; null removes it.
    static void SetPopupMenuBuilder(void (*builder)(HMENU popup));
    static auto GetPopupMenuBuilder() -> void (*)(HMENU popup);
    /// Called first with each highlighted menu entry (as WM_MENUSELECT gives it); when it answers true, the frame
    /// shows no prompt of its own. One for the process; null removes it.
    static void SetMenuSelectHook(bool (*hook)(UINT item, UINT flags, HMENU menu));
    /// The idle update of the bars: sends WM_IDLEUPDATECMDUI to every bar, in a `CommandUpdateScope`.
    virtual void OnIdleUpdateCmdUI();

    /// The text of the prompt pane: `id`'s prompt (the first line of its string), or the idle prompt for 0.
    virtual void SetMessageText(UINT id);
    void SetMessageText(const std::string& text);
    /// Puts the document's title (and the window number of an MDI child) into the caption.
    virtual void OnUpdateFrameTitle(bool addToTitle);
    /// The title that the caption shows beside the document's; in a main frame, the application's name.
    void SetTitle(std::string title) { m_title = std::move(title); }

    /// The accelerators that PreTranslateMessage applies; null for none.
    void SetAccelerators(HACCEL accelerators) { m_accelerators = accelerators; }
    HACCEL GetAccelerators() const { return m_accelerators; }

    /// Enters or leaves the print preview. Entering hides the bars that show, and takes the menu and the accelerators
    /// off the frame into `state`; leaving puts them back. An override adds its own steps after these.
    virtual void OnSetPreviewMode(bool preview, CPrintPreviewState& state);
    bool PreTranslateMessage(MSG& message) override;
    bool OnWndMsg(Message& message) override;

    /// Whether the frame may close: asks the documents to save. A main frame asks for every document.
    virtual bool CanClose();
    /// Shows the frame and brings it to the front (an MDI child is activated in its main frame).
    virtual void ActivateFrame(int show = -1);
    /// Destroys the frame the way its kind must be destroyed (an MDI child through its client).
    virtual void DestroyFrame() { DestroyWindow(); }
    /// Files dropped on the frame open as documents of the application.
    void DragAcceptFiles(bool accept = true) { ::DragAcceptFiles(m_hWnd, accept); }

    /// WM_CREATE makes the client (OnCreateClient) before the tables see it; a table's handler of WM_CREATE runs
    /// after that, and the bars are laid out once it returns. WM_DESTROY detaches the menu, which the frame owns.
    LRESULT WindowProc(UINT id, WPARAM wParam, LPARAM lParam) override;

    /// The frame's window class: double clicks, the arrow, the icon of the resource.
    static std::string GetWindowClass(HICON icon = nullptr);

protected:
    /// The frame's own commands, asked after the active view and before the application: override this rather than
    /// OnCmdMsg to keep that order.
    virtual bool OnFrameCmdMsg(const CommandMessage&) { return false; }
    /// Makes the view of the context as the pane kFirstPane.
    virtual bool OnCreateClient(const CREATESTRUCTA& create, CCreateContext* context);
    CView* CreateView(CCreateContext& context, UINT id = frame_ids::kFirstPane);

    void OnClose();
    void OnSize();
    void OnSetFocus();
    LRESULT OnInitMenuPopup(WPARAM menu, LPARAM);
    LRESULT OnMenuSelect(WPARAM, LPARAM);
    LRESULT OnSetMessageString(WPARAM id, LPARAM text);
    LRESULT OnDropFiles(WPARAM drop, LPARAM);

private:
    /// Around the tables' handling (WindowProc): the client before WM_CREATE and the layout after it, the menu let go
    /// at WM_DESTROY and WM_NCDESTROY and, at the main frame's end, the program's.
    bool CreateAround(Message& message);
    bool DetachMenu(Message& message);

protected:
    /// The first line of the resource's string: the application's name in a main frame.
    std::string m_title;
    /// The context of the frame being made, read by OnCreateClient.
    CCreateContext* m_creating = nullptr;
    CView* m_activeView = nullptr;
    HACCEL m_accelerators = nullptr;
    /// The string id of the prompt shown now, so that a menu's move does not repaint the same text.
    UINT m_shownPrompt = 0;
    /// The title that OnUpdateFrameTitle gave the caption last.
    std::string m_shownTitle;
    UniqueHandle<HMENU, ::DestroyMenu> m_menu;
    bool m_inRecalcLayout = false;
};

/// The main frame of documents in windows of their own inside it.
class CMDIFrameWnd : public CFrameWnd {
public:
    bool LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) override;

    HWND GetMDIClient() const { return m_mdiClient; }
    /// The active child frame, or null.
    class CMDIChildWnd* MDIGetActive() const;
    void MDIActivate(CWnd& child);
    void MDICascade() { ::SendMessageA(m_mdiClient, WM_MDICASCADE, 0, 0); }
    void MDITile(bool vertical) {
        ::SendMessageA(m_mdiClient, WM_MDITILE, vertical ? MDITILE_VERTICAL : MDITILE_HORIZONTAL, 0);
    }
    void MDIIconArrange() { ::SendMessageA(m_mdiClient, WM_MDIICONARRANGE, 0, 0); }
    /// The menu to which the system adds the list of child windows; null for none.
    void SetWindowMenu(HMENU popup);
    /// Whether the frame's menu is the window's own menu bar; false when a bar of the frame shows it instead.
    bool IsMenuInWindow() const { return m_menuInWindow; }
    void SetMenuInWindow(bool inWindow) { m_menuInWindow = inWindow; }

    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    /// While a child is maximized the system shows the child's caption after the frame's, in brackets: the frame's
    /// own title then leaves the document out, as that caption names it already.
    void OnUpdateFrameTitle(bool addToTitle) override;
    /// Whether the active child is maximized.
    bool IsChildMaximized() const;
    bool OnCmdMsg(const CommandMessage& message) override;
    bool PreTranslateMessage(MSG& message) override;
    LRESULT DefWindowProc(UINT id, WPARAM wParam, LPARAM lParam) override;
    void RecalcLayout(bool notify = true) override;
    bool OnWndMsg(Message& message) override;

protected:
    bool OnCreateClient(const CREATESTRUCTA& create, CCreateContext* context) override;

    friend class CMDIChildWnd;
    HWND m_mdiClient = nullptr;
    /// The active child as found during the command update that `m_activeUpdate` numbers: each command of every bar
    /// asks for it as it is routed.
    mutable CMDIChildWnd* m_active = nullptr;
    mutable std::uint64_t m_activeUpdate = 0;
    HMENU m_windowMenu = nullptr;
    bool m_menuInWindow = true;
};

/// A document's frame inside the MDI main frame. Its caption is the document's title, with ":n" when the document has
/// more than one frame.
class CMDIChildWnd : public CFrameWnd {
public:
    bool LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) override;

    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIDestroy();
    /// 0 while the document has one frame.
    int GetWindowNumber() const { return m_windowNumber; }
    void SetWindowNumber(int number) { m_windowNumber = number; }

    void OnUpdateFrameTitle(bool addToTitle) override;
    bool PreTranslateMessage(MSG& message) override;
    LRESULT DefWindowProc(UINT id, WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;
    bool CanClose() override;
    /// Shows the child (maximized when the active one is, or was when this one was made) and activates it.
    void ActivateFrame(int show = -1) override;
    void DestroyFrame() override;

protected:
    /// The child was activated or deactivated: the active view and the frame's menu follow.
    virtual void OnMDIActivate(bool activate, CWnd* activated, CWnd* deactivated);

    int m_windowNumber = 0;

private:
    /// The active child was maximized when this one was made: this one is made maximized, and shown so.
    bool m_madeBesideMaximized = false;
    /// The child was maximized while hidden, and the client has not been told: it still takes the child that was
    /// maximized before for its maximized one.
    bool m_maximizedWhileHidden = false;

    /// Gives the client the maximized size that the child took while hidden, once it shows.
    void TellClientOfMaximizedSize();
};

/// A frame with a small caption that floats above the main frame: floating bars and palettes.
class CMiniFrameWnd : public CFrameWnd {
public:
    bool Create(const std::string& title, DWORD style, const Rect& rect, CWnd& owner, UINT id = 0);
    bool OnWndMsg(Message& message) override;
};

}  // namespace ledgrove
