// The editor's main window.
#include "ui/shell/main_frame.h"

#include "core/app/file_types.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/editing/commands/command_ids.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_well.h"
#include "platform/controls/control_class.h"
#include "platform/controls/picker_well.h"
#include "platform/framework/application.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/dynamic_command.h"
#include "platform/framework/input_state.h"
#include "resources/doc_windows_ids.h"
#include "resources/objects_ids.h"
#include "resources/shell_ids.h"
#include "ui/bars/command_bars.h"
#include "ui/commands/chart_window_cmd_target.h"
#include "ui/commands/format_wells.h"
#include "ui/common/dialog_base.h"
#include "ui/common/file_dialog_folder.h"
#include "ui/common/help_library.h"
#include "ui/common/main_menu.h"
#include "ui/dialogs/options/options_sheet.h"
#include "ui/documents/send_mail.h"
#include "ui/extensions/ui_services.h"
#include "ui/palettes/gallery_bar.h"
#include "ui/palettes/palette_host.h"
#include "ui/shell/context_help.h"
#include "ui/shell/output_window.h"
#include "ui/shell/tip_of_the_day.h"
#include "ui/shell/workspace.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/tracker.h"
#include "ui/view/note_viewer.h"
#include "ui/view/print_setup.h"

#include <commdlg.h>

namespace ledgrove {
namespace {

// Runs the application's main window: it builds the menu and the helper objects that the views
// share, routes messages and commands, and takes it all down at the end. Create loads the frame
// and then makes the helpers in order, since some use earlier ones; OnDestroy saves the layout and
// releases them. Commands meet help mode and the format wells in OnCommand, while OnFrameCmdMsg
// offers them to palettes, run-time commands and tools before its own table. Two states change
// this flow: the tracking depth holds back command updates, and help mode turns clicks and
// commands into questions.
constexpr CStatusBar::Pane kStatusPanes[] = {
    {0, 0},
    {IDS_INDICATOR_CAPS, 40},
    {IDS_INDICATOR_NUM, 40},
};

/// The index of the bar's Window pop-up in the menu bar.
int FindMenuBar(CommandId barId) {
    // The result is a position, not an identifier, because GetSubMenu takes one. It holds as long
    // as the menu has its pop-ups in the order of these definitions.
    const auto menus = GetMainMenuDefs();
    for (std::size_t index = 0; index < menus.size(); ++index) {
        if (menus[index].barId == barId)
            return static_cast<int>(index);
    }
    // GetSubMenu gives null for this position, so an unknown bar leaves the frame without a Window
    // menu instead of with the wrong one.
    return -1;
}

/// The filter of the open dialog: each template's kind of file, then every file.
std::string OpenFilter() {
    // The dialog wants pairs of text and pattern, each part ended by a null character, and one
    // more null after the last pair. The string's own terminator, which c_str() includes, supplies
    // that last one.
    std::string filter;
    if (CWinApp* application = CWinApp::Get()) {
        for (CDocTemplate* docTemplate : application->GetDocTemplates()) {
            const std::string name = docTemplate->GetDocString(CDocTemplate::DocString::FilterName);
            const std::string extension = docTemplate->GetDocString(CDocTemplate::DocString::FilterExtension);
            // A template without a filter name or extension is left out: an empty part would put
            // two nulls together, which the dialog reads as the end of the list.
            if (name.empty() || extension.empty())
                continue;
            // The template's extension brings its own dot, unlike the workspace's below. A name
            // "Chart" with the extension ".abc" gives "Chart\0*.abc\0". The nulls are added as
            // single characters, since a literal "\0" would count as an empty string and add
            // nothing.
            filter += name + '\0' + '*' + extension + '\0';
        }
    }
    filter += LoadResString(IDS_WORKSPACE_TYPE) + '\0' + "*." + GetFileTypeExtension(FileType::Workspace) + '\0';
    filter += LoadResString(IDS_ALL_FILES_FILTER) + '\0' + "*.*" + '\0';
    return filter;
}

}  // namespace

CMainFrame* GetMainFrame() {
    CWinApp* application = CWinApp::Get();
    // The cast also gives null when the main window is missing or is of another class, so callers
    // have one test to make.
    return application ? dynamic_cast<CMainFrame*>(application->GetMainWnd()) : nullptr;
}

// The constructor and destructor are defined here and not in the header, because the header only
// declares some of the classes that the unique pointers hold, and deleting them needs the full
// types.
CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

// Each step relies on the ones before it: the helpers need the window's handle, the tool manager
// needs the tracker stack, and the bars need the menu and accelerators that OnCreateClient
// prepares. A failure of the frame or of the status bar ends the work early with false, before any
// helper exists.
bool CMainFrame::Create() {
    if (!LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, nullptr))
        return false;
    if (!m_statusBar.Create(*this, kStatusPanes))
        return false;
    m_statusBar.SetIdleText(LoadResString(frame_ids::kIdlePrompt));
    SetMessageText(0U);
    m_trackerStack = std::make_unique<CTrackerStack>();
    m_activeViewTracker = std::make_unique<CActiveViewTracker>(m_hWnd);
    // The manager is given a reference to the tracker stack, so the stack has to be made first and
    // released last; OnDestroy keeps to that order.
    m_tools = std::make_unique<CToolManager>(*m_trackerStack, m_hWnd, false);
    m_tools->SetTool(nullptr);
    m_commandBars = std::make_unique<CFrameCommandBars>(m_hWnd);
    m_commandBars->GetManager().SetAccelerators(m_accelerators);
    m_commandBars->RestoreBarState();
    // The menu shows as the first of the bars, not as the window's own menu.
    m_commandBars->AttachMenu(m_menu.get());
    CDockingWindow::EnableWindowDocking(*this);
    // The output window comes back when it showed as the last run ended.
    if (auto output = std::make_unique<COutputWindow>(*this);
        output->RestoreVisibleState() && output->GetVisibleState()) {
        // The frame keeps the object only when the saved state says visible. Otherwise the local
        // pointer deletes it at the end of the statement, and GetOutputWindow makes a new one on
        // demand.
        m_outputWindow = std::move(output);
        m_outputWindow->MaybeCreate();
    }
    // The palettes' bar shows at the first start, and afterwards as the last run left it.
    m_galleryBar = std::make_unique<CGalleryBar>(*this);
    if (!m_galleryBar->RestoreVisibleState())
        m_galleryBar->SetVisibleState(true);
    m_galleryBar->MaybeCreate();
    m_paletteHost = std::make_unique<CShapePaletteHost>(m_hWnd);
    DragAcceptFiles();
    // The layout is computed once the bars and docking windows are in place, so that the client
    // area takes the room they leave.
    RecalcLayout();
    return true;
}

bool CMainFrame::OnCreateClient(const CREATESTRUCTA& create, CCreateContext* context) {
    // The menu bar comes from the command vocabulary, each item with its shortcut.
    m_menu = BuildMainMenu(m_accelerators);
    // This comes before the menu is handed to the bars in Create, so they get it without the
    // command that cannot work here.
    RemoveUnavailableMailCommand(m_menu.get());
    // The menu bar, a command bar, shows it; the window has none of its own.
    SetMenuInWindow(false);
    m_windowMenu = ::GetSubMenu(m_menu.get(), FindMenuBar(kWindowMenuBar));
    return CMDIFrameWnd::OnCreateClient(create, context);
}

void CMainFrame::OnIdleUpdateCmdUI() {
    // Skipped updates are not lost: OnTrackingEnded calls this method again when the outermost
    // gesture ends.
    if (IsTracking())
        return;
    CMDIFrameWnd::OnIdleUpdateCmdUI();
    // The note viewer follows the selection of the active chart.
    if (CNoteViewer* viewer = GetNoteViewer(); viewer && viewer->IsWindowVisible())
        viewer->Refresh();
}

bool CMainFrame::OnWndMsg(Message& message) {
    using namespace main_window_messages;
    static constexpr MessageEntry<CMainFrame> kMessages[] = {
        On<kTrackingStarted, &CMainFrame::OnTrackingStarted>(),
        On<kTrackingEnded, &CMainFrame::OnTrackingEnded>(),
        On<kAskToolTips, &CMainFrame::OnAskToolTips>(),
        On<kRefreshCommandUI, &CMainFrame::OnRefreshCommandUI>(),
        On<WM_DESTROY, &CMainFrame::OnDestroy>(),
        On<WM_ERASEBKGND, &CMainFrame::OnEraseBackground>(),
        On<WM_CONTEXTMENU, &CMainFrame::OnContextMenu>(),
    };
    // Help mode sees the message before the table and the base class do, so that a click becomes a
    // question. What its handlers turn down goes on along the normal way.
    if (m_helpMode && OnHelpModeMessage(message))
        return true;
    // While another program, or a modal loop that tells nothing, had the keyboard, the lock keys may have changed.
    if (message.id == WM_ACTIVATE || message.id == WM_ACTIVATEAPP || message.id == WM_ENABLE)
        ForgetLockKeys();
    // The base class gets whatever the table has no entry for, and also what a handler declined by
    // returning false.
    return Dispatch(*this, kMessages, message) || CMDIFrameWnd::OnWndMsg(message);
}

// Handles a command in three steps: help mode explains it, a format well applies the user's
// choice, and anything else goes to the base class for normal routing.
bool CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // The context help command is let through so that choosing it again can switch the mode off in
    // OnContextHelp. Identifiers from kFirstMdiChild upwards stand for child windows and not for
    // commands with a help topic, so they pass as well.
    if (m_helpMode && id != cmd::kContextHelp && id < frame_ids::kFirstMdiChild) {
        // In help mode a command is explained, not run.
        ExitHelpMode();
        // Help mode has ended by now, so the capture is free again and the pointer is back to
        // normal before the help opens.
        InPlaceFrameWinHelp(help_ids::kCommandBase + id, HELP_CONTEXT);
        return true;
    }
    // A cell picked in a picker well of the format toolbar.
    if (const auto well = reinterpret_cast<HWND>(lParam);
        well && HIWORD(wParam) == kColorWellChosen && IsFormatWell(static_cast<CommandId>(id)) &&
        OnFormatWellChosen(static_cast<CommandId>(id), static_cast<int>(::SendMessageA(well, kWellGetChoice, 0, 0)))) {
        // Both kinds of well send the same notification code. IsFormatWell picks out the picker
        // wells, whose choice is an index; a notification not taken here is tried as a colour
        // next. Menu items and accelerators have a null lParam and skip both tests.
        return true;
    }
    // A colour picked in a well of the format toolbar.
    if (const auto well = reinterpret_cast<HWND>(lParam);
        well && HIWORD(wParam) == kColorWellChosen &&
        OnFormatColorChosen(static_cast<CommandId>(id),
                            static_cast<COLORREF>(::SendMessageA(well, kWellGetColor, 0, 0)))) {
        return true;
    }
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

bool CMainFrame::PreTranslateMessage(MSG& message) {
    // Escape is caught before any translation, so it ends help mode whichever window has the focus
    // and does not reach that window.
    if (m_helpMode && message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
        ExitHelpMode();
        return true;
    }
    // The menu bar is a command bar, so it has to be offered the keys that open menus itself. It
    // sees messages for this frame and its descendants; those of other top-level windows, such as
    // dialogs, pass by it.
    if (CTMenu* menuBar = m_commandBars ? m_commandBars->GetMenuBar() : nullptr;
        menuBar && (message.hwnd == m_hWnd || ::IsChild(m_hWnd, message.hwnd)) && menuBar->PreTranslateMessage(message))
        return true;
    return CMDIFrameWnd::PreTranslateMessage(message);
}

bool CMainFrame::OnHelpModeMessage(const Message& message) {
    static constexpr MessageEntry<CMainFrame> kHelpModeMessages[] = {
        On<WM_LBUTTONDOWN, &CMainFrame::OnHelpModeClick>(),
        On<WM_RBUTTONDOWN, &CMainFrame::OnHelpModeClick>(),
        On<WM_MOUSEMOVE, &CMainFrame::OnHelpModeMove>(),
        On<WM_CAPTURECHANGED, &CMainFrame::OnHelpModeCaptureChanged>(),
    };
    // Dispatch wants a message it may change. Working on a copy keeps the caller's message intact
    // for the normal handling that follows when help mode declines it.
    Message offered = message;
    return Dispatch(*this, kHelpModeMessages, offered);
}

bool CMainFrame::OnHelpModeClick(Message& message) {
    // The click asks for help on what lies under the pointer.
    const Point screen = ClientToScreen(MouseEvent::From(message).point);
    // Only the left button opens a menu. The right button on a title asks for help on the menu bar
    // itself, like a click anywhere else.
    if (const auto title = message.id == WM_LBUTTONDOWN ? MenuTitleAt(screen) : std::nullopt) {
        // A click on the menu bar opens the menu, still in help mode: the command chosen is explained.
        m_helpModeInMenu = true;
        // The menu's loop needs the mouse. Releasing it sends WM_CAPTURECHANGED at once, and the
        // flag must be set by then, or OnHelpModeCaptureChanged would end the mode before the menu
        // opens.
        InputState::Get().ReleaseCapture();
        m_commandBars->GetMenuBar()->TrackPopup(*title, false);
        m_helpModeInMenu = false;
        // A command chosen from the menu may already have ended the mode through OnCommand. The
        // capture is taken back only when the question is still open, as after a menu closed
        // without a choice.
        if (m_helpMode)
            InputState::Get().SetCapture(m_hWnd);
        return true;
    }
    // The mode ends before the target is looked up, so a click on something without help ends it
    // too, with nothing shown.
    ExitHelpMode();
    DWORD helpId = 0;
    // An identifier of -1 is treated as "no topic", the same as when no target is found.
    if (GetHelpTargetAt(screen, helpId, nullptr) && helpId != static_cast<DWORD>(-1))
        InPlaceFrameWinHelp(helpId, HELP_CONTEXT);
    return true;
}

void CMainFrame::OnHelpModeMove() {
    ::SetCursor(::LoadCursorA(nullptr, IDC_HELP));
}

bool CMainFrame::OnHelpModeCaptureChanged(Message& message) {
    // A null window in lParam means that nobody took the capture, and it ends the mode as well:
    // without the capture, clicks would go to other windows and the question could not be asked.
    if (reinterpret_cast<HWND>(message.lParam) != m_hWnd && !m_helpModeInMenu)
        ExitHelpMode();
    // The message is reported as not handled, so the rest of the window procedure still sees it.
    return false;
}

std::optional<int> CMainFrame::MenuTitleAt(Point screen) const {
    CTMenu* menuBar = m_commandBars ? m_commandBars->GetMenuBar() : nullptr;
    const HWND bar = menuBar ? menuBar->GetBar().GetHwnd() : nullptr;
    // Comparing the topmost window at the point, and not just the bar's rectangle, leaves out a
    // title that another window covers.
    if (!bar || InputState::Get().WindowFromPoint(screen) != bar)
        return std::nullopt;
    POINT client{screen.x, screen.y};
    ::ScreenToClient(bar, &client);
    return menuBar->GetBar().HitTest({client.x, client.y});
}

// The point is ignored: whatever the position, the frame itself answers with the general topic.
DWORD CMainFrame::OnHelpHitTest(Point) {
    return help_ids::kTemplateBase + IDS_GENERAL_HELP;
}

void CMainFrame::EnterHelpMode() {
    m_helpMode = true;
    SetMessageText(static_cast<UINT>(IDS_HELP_MODE_PROMPT));
    // Every click of the mouse comes here until the question is asked.
    InputState::Get().SetCapture(m_hWnd);
    ::SetCursor(::LoadCursorA(nullptr, IDC_HELP));
}

void CMainFrame::ExitHelpMode() {
    if (!m_helpMode)
        return;
    // The flag is cleared before the capture is released. The WM_CAPTURECHANGED that the release
    // sends then no longer reaches the help mode handlers, and this method is not entered a second
    // time.
    m_helpMode = false;
    // Another window may have the capture by now, as when its loss is what ended the mode; that
    // window's capture is left alone.
    if (InputState::Get().GetCapture() == m_hWnd)
        InputState::Get().ReleaseCapture();
    SetMessageText(0U);
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
}

bool CMainFrame::OnFrameCmdMsg(const CommandMessage& message) {
    using Self = CMainFrame;
    // An entry with an update handler is greyed or checked by it. Undo and Redo have no action
    // here: the entries only grey the items when no earlier receiver has answered, and so give
    // them their "nothing to undo" texts.
    static constexpr CommandEntry<Self> kCommands[] = {
        {cmd::kNew, &Self::OnFileNew},
        {cmd::kOpen, &Self::OnFileOpen},
        {cmd::kSaveAll, &Self::OnFileSaveAll, &Self::OnUpdateFileSaveAll},
        {cmd::kSaveWorkspace, &Self::OnFileSaveWorkspace, &Self::OnUpdateNeedsDocument},
        {cmd::kCloseAll, &Self::OnFileCloseAll, &Self::OnUpdateNeedsDocument},
        {cmd::kPrintSetup, &Self::OnFilePrintSetup},
        {cmd::kExit, &Self::OnAppExit},
        {cmd::kOptions, &Self::OnToolsOptions},
        {cmd::kNewWindow, &Self::OnWindowNew, &Self::OnUpdateNeedsChild},
        {cmd::kCascade, &Self::OnWindowCascade, &Self::OnUpdateNeedsChild},
        {cmd::kTileHorizontally, &Self::OnWindowTileHorizontally, &Self::OnUpdateNeedsChild},
        {cmd::kTileHorizontallyToo, &Self::OnWindowTileHorizontally, &Self::OnUpdateNeedsChild},
        {cmd::kTileVertically, &Self::OnWindowTileVertically, &Self::OnUpdateNeedsChild},
        {cmd::kArrangeIcons, &Self::OnWindowArrangeIcons, &Self::OnUpdateNeedsChild},
        {cmd::kStatusBar, &Self::OnViewStatusBar, &Self::OnUpdateViewStatusBar},
        {cmd::kOutputWindow, &Self::OnViewOutputWindow, &Self::OnUpdateViewOutputWindow},
        {cmd::kViewNote, &Self::OnViewNote, &Self::OnUpdateViewNote},
        {cmd::kHelp, &Self::OnHelp},
        {cmd::kContextHelp, &Self::OnContextHelp},
        {cmd::kHelpContents, &Self::OnHelpContents},
        {cmd::kHelpIndex, &Self::OnHelpIndex},
        {cmd::kHelpTopics, &Self::OnHelpContents},
        {cmd::kUsingHelp, &Self::OnUsingHelp},
        {cmd::kTipOfTheDay, &Self::OnTipOfTheDay},
        {cmd::kAbout, &Self::OnAbout},
        {cmd::kUndo, nullptr, &Self::OnUpdateNothingToUndo},
        {cmd::kRedo, nullptr, &Self::OnUpdateNothingToRedo},
        {main_window_commands::kFullScreenClosed, &Self::OnFullScreenClosed},
    };
    // The indicators are no commands: they only show a state.
    if (message.GetId() == IDS_INDICATOR_CAPS || message.GetId() == IDS_INDICATOR_NUM) {
        if (CCmdUI* ui = message.GetUpdate())
            OnUpdateIndicator(*ui);
        // An indicator's identifier is claimed only for an update request. As a command it is
        // reported as not handled.
        return message.GetUpdate() != nullptr;
    }
    // The palettes see every command first.
    if (m_paletteHost && m_paletteHost->OnCmdMsg(message))
        return true;
    // The commands that the program makes as it runs, such as those of the diagram types.
    if (CCommandGroup::GetDefault().OnCmdMsg(message))
        return true;
    // The tools come before the frame's own table, so a tool can answer an identifier that the
    // table also has. The command bars are asked last.
    if (m_tools && m_tools->OnCmdMsg(message))
        return true;
    return Dispatch(*this, std::span{kCommands}, message) || (m_commandBars && m_commandBars->OnCmdMsg(message));
}

LRESULT CMainFrame::OnTrackingStarted(WPARAM, LPARAM) {
    // A depth is counted because gestures can nest. With two started, the count goes 1, 2, 1, 0,
    // and the updates resume at the last step, not at the first end.
    ++m_trackingDepth;
    return 0;
}

LRESULT CMainFrame::OnTrackingEnded(WPARAM, LPARAM) {
    // An end without a start is ignored; a count below zero would swallow the next start and leave
    // updates running during its gesture.
    if (m_trackingDepth > 0 && --m_trackingDepth == 0)
        OnIdleUpdateCmdUI();
    return 0;
}

LRESULT CMainFrame::OnAskToolTips(WPARAM, LPARAM) {
    CWinApp* application = CWinApp::Get();
    // Tips are on when the setting is absent, and also when there is no application to ask.
    return application ? application->GetProfileInt("CommandBars", "ToolTips", 1) : 1;
}

LRESULT CMainFrame::OnContextMenu(WPARAM window, LPARAM point) {
    // The frame's own client shows only where the rows of bars leave room: there the bars' menu opens, as on a bar.
    if (reinterpret_cast<HWND>(window) != m_hWnd || !m_commandBars)
        return ::DefWindowProcA(m_hWnd, WM_CONTEXTMENU, window, point);
    if (CTBarApp* app = CTBarApp::GetCurrent())
        app->ShowBarsMenu(m_hWnd, PointFromLParam(point));
    return 0;
}

LRESULT CMainFrame::OnEraseBackground(WPARAM dc, LPARAM) {
    // What the view and the bars leave of the client is the rest of a row of bars: the face colour, as theirs.
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    ::FillRect(reinterpret_cast<HDC>(dc), &client, ::GetSysColorBrush(COLOR_BTNFACE));
    // TRUE says that the background is done, so the system does not erase it again.
    return TRUE;
}

LRESULT CMainFrame::OnRefreshCommandUI(WPARAM, LPARAM) {
    OnIdleUpdateCmdUI();
    return 0;
}

void CMainFrame::OnDestroy() {
    // The teardown runs while the window's handle still exists, and state is saved before the
    // object that knows it is released. The tools go before the tracker stack that they refer to.
    // Resetting the pointers also makes the getters return null from here on.
    DestroyExtensionDockingWindows(*this);
    if (m_outputWindow) {
        m_outputWindow->SaveVisibleState();
        m_outputWindow.reset();
    }
    m_paletteHost.reset();
    if (m_galleryBar) {
        m_galleryBar->SaveVisibleState();
        m_galleryBar.reset();
    }
    m_tools.reset();
    // The layout comes back as it was left at the next start.
    if (m_commandBars) {
        m_commandBars->SaveBarState();
        m_commandBars.reset();
    }
    m_activeViewTracker.reset();
    m_trackerStack.reset();
    // The message goes on to the default handling last, after the helpers that were built on this
    // window are gone.
    Default();
}

void CMainFrame::RestorePalettes() {
    if (m_paletteHost)
        m_paletteHost->RestoreWorkspace();
}

void CMainFrame::OnFileNew() {
    CWinApp* application = CWinApp::Get();
    if (!application || application->GetDocTemplates().empty())
        return;
    // A new document comes from the first registered template; no path means an untitled one.
    application->GetDocTemplates().front()->OpenDocumentFile(std::nullopt);
}

void CMainFrame::OnFileOpen() {
    // The buffer starts full of nulls, so the dialog opens with an empty file name. The filter and
    // folder strings are named variables because the structure just points into them while the
    // dialog runs.
    std::string path(MAX_PATH, '\0');
    const std::string filter = OpenFilter();
    const std::string folder = FileDialogStartFolder();
    OPENFILENAMEA dialog{.lStructSize = sizeof dialog,
                         .hwndOwner = m_hWnd,
                         .lpstrFilter = filter.c_str(),
                         .nFilterIndex = 1,
                         .lpstrFile = path.data(),
                         .nMaxFile = static_cast<DWORD>(path.size()),
                         .lpstrInitialDir = folder.empty() ? nullptr : folder.c_str(),
                         .Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER};
    // False covers both a cancel and a failure, such as a path too long for the buffer. Neither
    // changes the remembered folder.
    if (!::GetOpenFileNameA(&dialog))
        return;
    // The string still has MAX_PATH characters; cutting it at the first null leaves the chosen
    // path alone.
    path.resize(path.find('\0'));
    RememberFileDialogChoice(path);
    if (CWinApp* application = CWinApp::Get())
        application->OpenDocumentFile(path);
}

void CMainFrame::OnFileSaveWorkspace() {
    OnSaveWorkspace();
}

void CMainFrame::OnFileSaveAll() {
    for (CDocument* document : CWinApp::GetDocuments()) {
        auto* diagram = dynamic_cast<CGrovDoc*>(document);
        // A save that returns false stops the whole run, so one cancelled prompt does not lead to
        // a prompt for the next document. Documents without a template are passed over.
        if (diagram && diagram->GetDocTemplate() && diagram->IsModified() && !diagram->DoFileSave())
            return;
    }
}

void CMainFrame::OnUpdateFileSaveAll(CCmdUI& ui) {
    bool modified = false;
    for (CDocument* document : CWinApp::GetDocuments())
        modified = modified || (document->GetDocTemplate() && document->IsModified());
    ui.Enable(modified);
}

void CMainFrame::OnFileCloseAll() {
    CWinApp* application = CWinApp::Get();
    // Nothing is closed unless SaveAllModified agrees, so a refusal there leaves every document
    // open.
    if (application && application->SaveAllModified())
        application->CloseAllDocuments(false);
}

void CMainFrame::OnUpdateNeedsDocument(CCmdUI& ui) {
    bool any = false;
    // A document without a template does not count, so the commands stay grey when no other kind
    // is open.
    for (CDocument* document : CWinApp::GetDocuments())
        any = any || document->GetDocTemplate();
    ui.Enable(any);
}

void CMainFrame::OnUpdateNothingToUndo(CCmdUI& ui) {
    ui.Enable(false);
    ui.SetText(LoadResString(IDS_CANNOT_UNDO));
}

void CMainFrame::OnUpdateNothingToRedo(CCmdUI& ui) {
    ui.Enable(false);
    ui.SetText(LoadResString(IDS_CANNOT_REDO));
}

void CMainFrame::OnAppExit() {
    // The message is posted, not sent, so the command that asked for the exit has returned before
    // the window begins to close.
    PostMessage(WM_CLOSE);
}

void CMainFrame::OnToolsOptions() {
    DoOptionsDialog(OptionsPage::Grid);
}

void CMainFrame::OnWindowNew() {
    CMDIChildWnd* active = MDIGetActive();
    CDocument* document = active ? active->GetActiveDocument() : nullptr;
    CDocTemplate* docTemplate = document ? document->GetDocTemplate() : nullptr;
    if (!docTemplate)
        return;
    // The second window shows the same document object, not a copy. The active child is passed as
    // the frame to model it on, and the new frame gets its first update only once it exists.
    if (CFrameWnd* frame = docTemplate->CreateNewFrame(*document, active))
        docTemplate->InitialUpdateFrame(*frame, *document);
}

void CMainFrame::OnWindowCascade() {
    MDICascade();
}

void CMainFrame::OnWindowTileHorizontally() {
    MDITile(false);
}

void CMainFrame::OnWindowTileVertically() {
    MDITile(true);
}

void CMainFrame::OnWindowArrangeIcons() {
    MDIIconArrange();
}

void CMainFrame::OnUpdateNeedsChild(CCmdUI& ui) {
    ui.Enable(MDIGetActive() != nullptr);
}

COutputWindow& CMainFrame::GetOutputWindow() {
    if (!m_outputWindow)
        m_outputWindow = std::make_unique<COutputWindow>(*this);
    // This also covers an object that exists without a window, so the caller gets one it can show
    // or write to.
    m_outputWindow->MaybeCreate();
    return *m_outputWindow;
}

void CMainFrame::OnViewNote() {
    if (CNoteViewer::IsVisible())
        CNoteViewer::Hide();
    else
        CNoteViewer::Show();
}

void CMainFrame::OnUpdateViewNote(CCmdUI& ui) {
    ui.SetCheck(CNoteViewer::IsVisible());
}

void CMainFrame::OnViewOutputWindow() {
    COutputWindow& output = GetOutputWindow();
    // An output window just made here is not visible yet, so the first use of the command shows
    // it.
    output.SetVisibleState(!output.IsVisible());
}

void CMainFrame::OnUpdateViewOutputWindow(CCmdUI& ui) {
    // The pointer is tested directly: GetOutputWindow would create the window merely to draw a
    // check mark.
    ui.SetCheck(m_outputWindow && m_outputWindow->IsVisible());
}

void CMainFrame::OnViewStatusBar() {
    ShowControlBar(m_statusBar, !m_statusBar.IsWindowVisible());
}

void CMainFrame::OnUpdateViewStatusBar(CCmdUI& ui) {
    // The handle is tested first, because an update can be asked for before the bar has a window.
    ui.SetCheck(m_statusBar.IsWindow() && m_statusBar.IsWindowVisible());
}

void CMainFrame::OnHelp() {
    // F1: help on the window that has the focus, or on the program.
    DWORD helpId = GetWindowHelpId(::GetFocus());
    if (helpId == 0)
        helpId = help_ids::kTemplateBase + IDS_GENERAL_HELP;
    // The focus may be on no window or on one without a topic; both come out as 0 and lead to the
    // general topic.
    InPlaceFrameWinHelp(helpId, HELP_CONTEXT);
}

void CMainFrame::OnContextHelp() {
    if (m_helpMode)
        ExitHelpMode();
    else
        EnterHelpMode();
}

void CMainFrame::OnHelpContents() {
    ShowHelpFile(IDS_HELP_FILE, HELP_CONTENTS);
}

void CMainFrame::OnHelpIndex() {
    // The index has a help file of its own, opened at its contents page, which is why the command
    // matches the one above.
    ShowHelpFile(IDS_HELP_CONTENTS_FILE, HELP_CONTENTS);
}

void CMainFrame::OnUsingHelp() {
    // The command's own help topic, as the in-place frame shows it.
    InPlaceFrameWinHelp(help_ids::kCommandBase + cmd::kUsingHelp, HELP_CONTEXT);
}

void CMainFrame::OnAbout() {
    CDlgEx about{IDD_ABOUT, this};
    about.DoModal();
}

void CMainFrame::OnFilePrintSetup() {
    RunPrintSetup(m_hWnd);
}

void CMainFrame::OnTipOfTheDay() {
    CTipOfTheDayDlg tips{this};
    tips.DoModal();
}

void CMainFrame::OnFullScreenClosed() {
    // The frame is brought forward first, and the command states are then refreshed at once
    // instead of at the next idle time.
    ActivateFrame();
    OnIdleUpdateCmdUI();
}

void CMainFrame::OnUpdateIndicator(CCmdUI& ui) {
    const LockKeys keys = GetLockKeys();
    // For an indicator, enabled means lit. The key states come from a cache that OnWndMsg clears
    // when the activation changes, because a key pressed elsewhere goes unseen.
    ui.Enable(ui.GetId() == IDS_INDICATOR_CAPS ? keys.caps : keys.num);
}

}  // namespace ledgrove
