// The frame around a diagram's view while the diagram is edited in place in a container's window: it brings the
// command bars, the palettes, the output window and the tools onto the container's frame, and answers the commands
// that the editor's main frame would otherwise answer.
#pragma once

#include <memory>
#include <string>

#include "core/document/windows/active_view_tracker.h"
#include "platform/base/com/com_object.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/framework/command_target.h"
#include "platform/framework/ole_in_place_frame.h"
#include "ui/bars/command_bars_frame.h"
#include "ui/common/main_window_messages.h"
#include "ui/tools/tool_manager.h"
#include "ui/view/note_viewer.h"

namespace ledgrove {

class CFrameCommandBars;
class CGalleryBar;
class CGrovServerDoc;
class CInPlaceFrame;
class COutputWindow;
class CShapePaletteHost;
class CTrackerStack;

/// The messages that the editor's windows send whichever frame hosts them, beside `main_window_messages`. Each value
/// that carries a function or an object must be one that this process issued: others are ignored.
namespace host_frame_messages {
/// Registered message "Delayed Action": wParam a function issued by `PostDelayedAction`, lParam its argument.
UINT GetDelayedActionMessage();
}  // namespace host_frame_messages

using DelayedAction = void (*)(LPARAM);
/// Posts `action` to run later on the frame's thread with `argument`. False when nothing was posted.
bool PostDelayedAction(HWND frame, DelayedAction action, LPARAM argument);
/// Makes a window class name acceptable to `main_window_messages::kFindWindow`, and answers the value that stands for
/// it there.
WPARAM IssueWindowClass(const std::string& className);

/// The commands that the in-place frame answers in place of the main frame.
class CInPlaceCommandTarget final : public CCmdTarget {
public:
    explicit CInPlaceCommandTarget(CInPlaceFrame& frame) : m_frame{frame} {}

    CToolManager* GetToolManager() const;
    HWND GetHostFrame() const;

    bool OnCmdMsg(const CommandMessage& message) override;

private:
    void OnZoomWindow();
    void OnUpdateZoomWindow(CCmdUI& ui);
    void OnHelpContents();
    void OnHelpTopic(CommandId id);
    void OnWebLink(CommandId id);
    void OnHelpIndex(CommandId id);
    void OnSelectorTool();
    void OnUpdateSelectorTool(CCmdUI& ui);
    void OnResetTool(CommandId id);
    void OnUpdateResetTool(CCmdUI& ui);
    void OnRenumberTool();
    void OnZoomTool();
    void OnUpdateToolKind(CCmdUI& ui);
    void OnPreviousTool();
    void OnPostSelector();
    void OnUpdateNeedsDiagramView(CCmdUI& ui);
    void OnOutputWindow();
    void OnUpdateOutputWindow(CCmdUI& ui);
    void OnGalleryBar();
    void OnUpdateGalleryBar(CCmdUI& ui);

    bool HasDocument() const;

    CInPlaceFrame& m_frame;
};

/// The in-place frame's own drop target: a drag over the frame's border, beside its view, drops nothing, so that it
/// never reaches the container's window beneath.
class CFrameDropTarget final : public ComObject<IDropTarget> {
public:
    STDMETHODIMP DragEnter(IDataObject* data, DWORD keys, POINTL screen, DWORD* effect) override;
    STDMETHODIMP DragOver(DWORD keys, POINTL screen, DWORD* effect) override;
    STDMETHODIMP DragLeave() override { return S_OK; }
    STDMETHODIMP Drop(IDataObject* data, DWORD keys, POINTL screen, DWORD* effect) override;
};

class CInPlaceFrame final : public COleIPFrameWnd,
                            public CToolFrame,
                            public CActiveViewFrame,
                            public CCommandBarsFrame,
                            public CNoteViewerFrame {
public:
    explicit CInPlaceFrame(CGrovServerDoc& server);
    ~CInPlaceFrame() override;

    CGrovServerDoc& GetServerDoc() const { return m_serverDoc; }
    /// The bars that it keeps on the container's frame; null in a frame of this program, which keeps its own.
    CFrameCommandBars* GetCommandBars() const override { return m_commandBars.get(); }
    CToolManager& GetToolManager() const { return *m_tools; }
    CToolManager* GetTools() const override { return m_tools.get(); }
    CActiveViewTracker* GetActiveViews() const override { return m_activeViews.get(); }
    CTrackerStack& GetTrackerStack() const { return *m_trackers; }
    CShapePaletteHost& GetShapePaletteHost();
    CGalleryBar* GetGalleryBar() const { return m_galleryBar.get(); }
    COutputWindow* GetOutputWindow() const { return m_outputWindow.get(); }
    /// Makes the output window on the container's frame when there is none yet.
    COutputWindow* EnsureOutputWindow();
    /// Selects no tool and forgets the remembered one.
    void SelectNoTool();

    /// The bars come up on the container's frame `frame`; the docking windows only when that frame is one of this
    /// program's frames.
    bool OnCreateControlBars(HWND frame);
    void DestroyControlBars() override;
    void ShowControlBars(bool show) override;

    bool OnCmdMsg(const CommandMessage& message) override;
    void WinHelp(DWORD_PTR data, UINT command);
    bool OnWndMsg(Message& message) override;

protected:
    BORDERWIDTHS GetBorderSpace() const override;
    void LayOutControlBars(const Rect& free) override;
    LRESULT OnResizeChild(const Rect& rect) override;

private:
    LRESULT OnDelayedAction(WPARAM function, LPARAM argument);
    LRESULT OnFindWindow(WPARAM mode, LPARAM className);
    LRESULT OnSetTool(WPARAM kind, LPARAM);
    LRESULT OnRefreshCommandUI(WPARAM, LPARAM);
    LRESULT OnAskToolTips(WPARAM, LPARAM);
    bool OnHelp(Message& message);
    void OfferPressToTracker(const Message& message);
    /// A gesture of the container's view starts or ends: the frame takes the notice and does nothing with it.
    LRESULT OnTrackingNotice(WPARAM, LPARAM);
    /// A press in the frame or its children goes to the current tracker first, and then on.
    bool OnPressNotice(Message& message);
    /// The command states' timer; other timers pass on.
    bool OnTimer(Message& message);
    void OnDestroy();

    CGrovServerDoc& m_serverDoc;
    std::unique_ptr<CTrackerStack> m_trackers;
    std::unique_ptr<CToolManager> m_tools;
    std::unique_ptr<CInPlaceCommandTarget> m_commandTarget;
    std::unique_ptr<CActiveViewTracker> m_activeViews;
    std::unique_ptr<CFrameCommandBars> m_commandBars;
    std::unique_ptr<CShapePaletteHost> m_paletteHost;
    std::unique_ptr<CGalleryBar> m_galleryBar;
    std::unique_ptr<COutputWindow> m_outputWindow;
    /// Where the bars lay out on the container's frame, and the room that they took from it.
    Rect m_barsFree;
    Rect m_barsLeft;
};

}  // namespace ledgrove
