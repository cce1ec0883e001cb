// The editor's main window: the frame of the documents' windows, with the menus of the command vocabulary, the
// accelerators, the status bar with the commands' prompts, and the messages that the editing code sends it.
#pragma once

#include "ui/common/resource_dialogs.h"

#include <memory>
#include <optional>

#include "core/document/windows/active_view_tracker.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/frame.h"
#include "ui/bars/command_bars_frame.h"
#include "ui/common/main_window_messages.h"
#include "ui/dialogs/properties/shape_properties_frame.h"
#include "ui/palettes/gallery_frame.h"
#include "ui/tools/tool_manager.h"
#include "ui/view/note_viewer.h"

namespace ledgrove {

class CGalleryBar;
class COutputWindow;
class CShapePaletteHost;
class CTrackerStack;

/// The commands that the editing code sends the main window.
namespace main_window_commands {
/// The current tool has finished: the selector takes over.
constexpr UINT kFinished = 93;
/// The full-screen presentation has closed.
constexpr UINT kFullScreenClosed = 2000;
}  // namespace main_window_commands

class CMainFrame;
class CFrameCommandBars;

/// The application's main frame; null before it is made and once it is gone.
CMainFrame* GetMainFrame();

class CMainFrame final : public CMDIFrameWnd,
                         public CToolFrame,
                         public CActiveViewFrame,
                         public CCommandBarsFrame,
                         public CNoteViewerFrame,
                         public CShapePropertiesFrame,
                         public CGalleryFrame {
public:
    CMainFrame();
    ~CMainFrame() override;

    /// Null before the window is made and once it is gone.
    CToolManager* GetTools() const override { return m_tools.get(); }
    CActiveViewTracker* GetActiveViews() const override { return m_activeViewTracker.get(); }

    /// Makes the window, hidden, with its menu, accelerators and status bar; it accepts dropped files.
    bool Create();

    CStatusBar& GetStatusBar() { return m_statusBar; }
    /// The frame's output window, made when there is none yet; hidden until it is shown.
    COutputWindow& GetOutputWindow();
    /// Null before the window is made.
    CFrameCommandBars* GetCommandBars() const override { return m_commandBars.get(); }
    /// The bar of the shape palettes, and their host; null before the window is made.
    CGalleryBar* GetGalleryBar() const override { return m_galleryBar.get(); }
    CShapePaletteHost* GetPaletteHost() const { return m_paletteHost.get(); }
    /// Opens the palettes that were open when the editor last closed, or the default ones.
    void RestorePalettes();
    /// The menu that the menu bar shows: the frame's, built from the command vocabulary.
    HMENU GetMainMenu() const { return m_menu.get(); }
    /// Between the start and the end of a mouse gesture.
    bool IsTracking() const { return m_trackingDepth > 0; }
    /// While on, the next click on a command or a window asks for its help instead.
    bool IsInHelpMode() const { return m_helpMode; }
    void EnterHelpMode();
    void ExitHelpMode();

    /// The bars' states are left alone while a gesture runs, so that nothing but the gesture repaints.
    void OnIdleUpdateCmdUI() override;
    bool OnWndMsg(Message& message) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG& message) override;
    DWORD OnHelpHitTest(Point client) override;

protected:
    bool OnCreateClient(const CREATESTRUCTA& create, CCreateContext* context) override;
    bool OnFrameCmdMsg(const CommandMessage& message) override;

private:
    /// A message while help mode is on; true when it was the question.
    bool OnHelpModeMessage(const Message& message);
    /// A press in help mode asks for help on what lies under it; one on the menu bar opens the menu.
    bool OnHelpModeClick(Message& message);
    void OnHelpModeMove();
    /// Losing the capture to another window ends help mode; the message goes on.
    bool OnHelpModeCaptureChanged(Message& message);
    /// The menu bar's title at a screen point, if any.
    std::optional<int> MenuTitleAt(Point screen) const;
    LRESULT OnTrackingStarted(WPARAM, LPARAM);
    LRESULT OnTrackingEnded(WPARAM, LPARAM);
    LRESULT OnAskToolTips(WPARAM, LPARAM);
    LRESULT OnRefreshCommandUI(WPARAM, LPARAM);
    LRESULT OnEraseBackground(WPARAM dc, LPARAM);
    LRESULT OnContextMenu(WPARAM window, LPARAM point);
    void OnDestroy();

    void OnFileNew();
    void OnFileOpen();
    void OnFileSaveAll();
    void OnFileSaveWorkspace();
    void OnUpdateFileSaveAll(CCmdUI& ui);
    void OnFileCloseAll();
    void OnUpdateNeedsDocument(CCmdUI& ui);
    /// Without a document that answers them, Undo and Redo say that there is nothing to undo or redo, where the menu
    /// kept the last document's step.
    void OnUpdateNothingToUndo(CCmdUI& ui);
    void OnUpdateNothingToRedo(CCmdUI& ui);
    void OnAppExit();
    void OnToolsOptions();
    void OnWindowNew();
    void OnWindowCascade();
    void OnWindowTileHorizontally();
    void OnWindowTileVertically();
    void OnWindowArrangeIcons();
    void OnUpdateNeedsChild(CCmdUI& ui);
    void OnViewOutputWindow();
    void OnViewNote();
    void OnUpdateViewNote(CCmdUI& ui);
    void OnUpdateViewOutputWindow(CCmdUI& ui);
    void OnViewStatusBar();
    void OnUpdateViewStatusBar(CCmdUI& ui);
    void OnHelp();
    void OnContextHelp();
    void OnHelpContents();
    void OnHelpIndex();
    void OnUsingHelp();
    void OnAbout();
    void OnTipOfTheDay();
    void OnFilePrintSetup();
    void OnFullScreenClosed();
    void OnUpdateIndicator(CCmdUI& ui);

    CStatusBar m_statusBar;
    // The objects that serve the views of this frame: the trackers of their gestures, which view is active, and the
    // current tool, which starts the gestures.
    std::unique_ptr<CTrackerStack> m_trackerStack;
    /// The toolbars, docked around the client and floating, with their saved layout.
    std::unique_ptr<CFrameCommandBars> m_commandBars;
    std::unique_ptr<CActiveViewTracker> m_activeViewTracker;
    std::unique_ptr<CToolManager> m_tools;
    std::unique_ptr<COutputWindow> m_outputWindow;
    std::unique_ptr<CGalleryBar> m_galleryBar;
    std::unique_ptr<CShapePaletteHost> m_paletteHost;
    int m_trackingDepth = 0;
    bool m_helpMode = false;
    /// While help mode lends the pointer to the menu bar's loop: losing it then does not end the mode.
    bool m_helpModeInMenu = false;
};

}  // namespace ledgrove
