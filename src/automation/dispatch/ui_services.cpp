// The application object's user-interface services.
#include <array>

#include "automation/dispatch/application.h"
#include "automation/dispatch/coercion.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "resources/shell_ids.h"
#include "ui/common/help_library.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/percent_gauge.h"
#include "ui/simulation/entity_manager.h"
#include "ui/tools/trackers/tracker.h"
#include "ui/view/note_viewer.h"
#include "ui/view/zoom_window.h"

namespace ledgrove {
namespace {

/// The sixteen basic colours, WHITE first, as 0x00BBGGRR.
constexpr std::array<std::int32_t, 16> kBasicColors{
    0xFFFFFF, 0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00,
    0xC0C0C0, 0x00007F, 0x007F00, 0x7F0000, 0x007F7F, 0x7F007F, 0x7F7F00, 0x7F7F7F,
};
enum class Basic {
    White,
    Black,
    Red,
    Green,
    Blue,
    Yellow,
    Magenta,
    Cyan,
    Gray,
    DarkRed,
    DarkGreen,
    DarkBlue,
    DarkYellow,
    DarkMagenta,
    DarkCyan,
    DarkGray
};

std::int32_t ColorOf(Basic color) {
    return kBasicColors[static_cast<std::size_t>(color)];
}
/// The special value of the automatic colour: the window's text colour.
constexpr std::int32_t kAutomaticColor = 0x11000000;

/// How many times "Hourglass" was turned on and not yet off.
int g_hourglassCount = 0;

HWND ServicesMainWindow() {
    CWinApp* application = CWinApp::Get();
    CWnd* window = application ? application->GetMainWnd() : nullptr;
    return window ? window->GetSafeHwnd() : nullptr;
}

/// The main window when it is the editor's main frame.
CMainFrame* EditorMainFrame() {
    CWinApp* application = CWinApp::Get();
    return application ? dynamic_cast<CMainFrame*>(application->GetMainWnd()) : nullptr;
}

/// The main frame's status bar, once it has its window.
CStatusBar* StatusBarOf(CMainFrame* frame) {
    return frame && frame->GetStatusBar().GetSafeHwnd() ? &frame->GetStatusBar() : nullptr;
}

std::int32_t HandleValue(HWND window) {
    return HandleToLong(window);
}

bool IsKeyHeldDown(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

}  // namespace

bool CAutoApp::GetHourglass() const {
    return ::GetCursor() == ::LoadCursorA(nullptr, IDC_WAIT);
}

void CAutoApp::SetHourglass(bool on) {
    if (on) {
        ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
        ++g_hourglassCount;
        return;
    }
    if (g_hourglassCount > 0 && --g_hourglassCount > 0) {
        // Still on for an earlier caller: the cursor is shown again as it is.
        ::ShowCursor(FALSE);
        ::ShowCursor(TRUE);
    }
}

bool CAutoApp::GetNoteViewerVisible() const {
    return CNoteViewer::IsVisible();
}

void CAutoApp::SetNoteViewerVisible(bool visible) {
    if (visible == CNoteViewer::IsVisible())
        return;
    if (visible)
        CNoteViewer::Show();
    else
        CNoteViewer::Hide();
}

std::int32_t CAutoApp::GetNoteViewerWindowHandle() const {
    CNoteViewer* viewer = ServicesMainWindow() ? NoteViewerOf(ServicesMainWindow()) : nullptr;
    return viewer ? HandleValue(viewer->GetSafeHwnd()) : 0;
}

std::int16_t CAutoApp::GetPercentGaugeValue() const {
    PumpPendingMessages();
    return static_cast<std::int16_t>(CPercentGaugeDlg::GetInstance().GetPos());
}

void CAutoApp::SetPercentGaugeValue(std::int16_t value) {
    CPercentGaugeDlg::GetInstance().SetPos(value);
}

std::string CAutoApp::GetStatusBar() const {
    CStatusBar* bar = StatusBarOf(EditorMainFrame());
    return bar && bar->GetPaneCount() > 0 ? bar->GetPaneText(0) : std::string{};
}

std::int32_t CAutoApp::GetWHITE() const {
    return ColorOf(Basic::White);
}
std::int32_t CAutoApp::GetBLACK() const {
    return ColorOf(Basic::Black);
}
std::int32_t CAutoApp::GetRED() const {
    return ColorOf(Basic::Red);
}
std::int32_t CAutoApp::GetGREEN() const {
    return ColorOf(Basic::Green);
}
std::int32_t CAutoApp::GetBLUE() const {
    return ColorOf(Basic::Blue);
}
std::int32_t CAutoApp::GetYELLOW() const {
    return ColorOf(Basic::Yellow);
}
std::int32_t CAutoApp::GetMAGENTA() const {
    return ColorOf(Basic::Magenta);
}
std::int32_t CAutoApp::GetCYAN() const {
    return ColorOf(Basic::Cyan);
}
std::int32_t CAutoApp::GetGRAY() const {
    return ColorOf(Basic::Gray);
}
std::int32_t CAutoApp::GetDK_RED() const {
    return ColorOf(Basic::DarkRed);
}
std::int32_t CAutoApp::GetDK_GREEN() const {
    return ColorOf(Basic::DarkGreen);
}
std::int32_t CAutoApp::GetDK_BLUE() const {
    return ColorOf(Basic::DarkBlue);
}
std::int32_t CAutoApp::GetDK_YELLOW() const {
    return ColorOf(Basic::DarkYellow);
}
std::int32_t CAutoApp::GetDK_MAGENTA() const {
    return ColorOf(Basic::DarkMagenta);
}
std::int32_t CAutoApp::GetDK_CYAN() const {
    return ColorOf(Basic::DarkCyan);
}
std::int32_t CAutoApp::GetDK_GRAY() const {
    return ColorOf(Basic::DarkGray);
}
std::int32_t CAutoApp::GetAutomaticColor() const {
    return kAutomaticColor;
}

bool CAutoApp::GetStatusBarVisible() const {
    CStatusBar* bar = StatusBarOf(EditorMainFrame());
    return bar && (bar->GetStyle() & WS_VISIBLE) != 0;
}

void CAutoApp::SetStatusBarVisible(bool visible) {
    CMainFrame* frame = EditorMainFrame();
    if (CStatusBar* bar = StatusBarOf(frame))
        frame->ShowControlBar(*bar, visible, false);
}

bool CAutoApp::GetZoomWindowVisible() const {
    return IsZoomWindowVisible();
}

void CAutoApp::SetZoomWindowVisible(bool visible) {
    if (visible != IsZoomWindowVisible() && ServicesMainWindow())
        ToggleZoomWindow();
}

std::int32_t CAutoApp::BasicColor(std::int16_t index) const {
    return index >= 0 && index < static_cast<std::int16_t>(kBasicColors.size()) ? kBasicColors[index]
                                                                                : ColorOf(Basic::White);
}

std::int32_t CAutoApp::MakeRGB(std::int16_t red, std::int16_t green, std::int16_t blue) const {
    return (red & 0xFF) + (green & 0xFF) * 0x100 + (blue & 0xFF) * 0x10000;
}

void CAutoApp::Help(const VARIANT& file, const VARIANT& topic) {
    const std::string path = AutoVariantToString(file, {});
    const std::string keyword = AutoVariantPeekString(topic);
    const std::int32_t number = AutoVariantPeekLong(topic);
    CWinApp* application = CWinApp::Get();
    UINT command = HELP_CONTEXT;
    ULONG_PTR data = number == kMissingLong ? 0 : static_cast<ULONG_PTR>(number);
    if (keyword.empty() && number == kMissingLong) {
        command = HELP_CONTENTS;
        data = 0;
    } else if (!keyword.empty()) {
        command = HELP_KEY;
        data = reinterpret_cast<ULONG_PTR>(keyword.c_str());
    }
    if (path.empty() && application && command != HELP_KEY)
        application->WinHelp(static_cast<DWORD>(data), command);
    else
        ::WinHelpA(ServicesMainWindow(), path.empty() ? nullptr : path.c_str(), command, data);
}

void CAutoApp::Hint(const std::string& text) {
    if (HWND window = ServicesMainWindow())
        ::SendMessageA(window, WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::int32_t CAutoApp::MsgBox(const std::string& text, const VARIANT& type, const VARIANT& title) {
    const auto flags = static_cast<UINT>(static_cast<std::uint16_t>(AutoVariantToShort(type, 0)));
    const std::string caption = AutoVariantToString(title, LoadResString(IDS_APP_TITLE));
    // A gesture in progress would hold the mouse against the box: it is cancelled first.
    if (CTrackerStack* trackers = CTrackerStack::FromMainWindow()) {
        CTracker* top = trackers->GetTop();
        if (top && !top->GetOptions().Has(TrackerOption::Tool) && !top->IsCancelled())
            top->Cancel();
    }
    ++m_messageBoxDepth;
    // The system's narrow box cannot take a text or title of 64 KiB or more, and a script may give one: the wide box
    // takes any.
    const int pressed = ::MessageBoxW(ServicesMainWindow(), ToWide(text).c_str(), ToWide(caption).c_str(), flags);
    --m_messageBoxDepth;
    return pressed;
}

void CAutoApp::PercentGauge(const VARIANT& caption, const VARIANT& text1, const VARIANT& text2) {
    CPercentGaugeDlg& gauge = CPercentGaugeDlg::Open();
    gauge.SetCaption(AutoVariantToString(caption, {}).c_str());
    gauge.SetText1(AutoVariantToString(text1, {}).c_str());
    gauge.SetText2(AutoVariantToString(text2, {}).c_str());
    gauge.SetPos(0);
    gauge.Show(true);
    gauge.EnableCancel(m_gaugeCancelEnabled);
}

void CAutoApp::HidePercentGauge() {
    CPercentGaugeDlg::GetInstance().Show(false);
}

bool CAutoApp::PercentGaugeCancelled() {
    CPercentGaugeDlg* gauge = CPercentGaugeDlg::FindInstance();
    return gauge && gauge->IsCancelled();
}

void CAutoApp::SetPercentGaugeCancelEnabled(bool enabled) {
    m_gaugeCancelEnabled = enabled;
    CPercentGaugeDlg::GetInstance().EnableCancel(enabled);
}

bool CAutoApp::GetEntityManagerVisible() const {
    CEntityManagerDlg* manager = ServicesMainWindow() ? CEntityManagerDlg::FindForFrame(ServicesMainWindow()) : nullptr;
    return manager && manager->IsWindowVisible();
}

void CAutoApp::SetEntityManagerVisible(bool visible) {
    HWND main = ServicesMainWindow();
    if (!main)
        return;
    if (visible) {
        if (CEntityManagerDlg* manager = CEntityManagerDlg::FindOrCreate(main))
            manager->ShowWindow(SW_SHOW);
    } else if (CEntityManagerDlg* manager = CEntityManagerDlg::FindForFrame(main)) {
        manager->DestroyWindow();
    }
}

std::int32_t CAutoApp::GetEntityManagerWindowHandle() const {
    CEntityManagerDlg* manager = ServicesMainWindow() ? CEntityManagerDlg::FindOrCreate(ServicesMainWindow()) : nullptr;
    return manager ? HandleValue(manager->GetSafeHwnd()) : 0;
}

bool CAutoApp::GetControlKeyDown() const {
    return IsKeyHeldDown(VK_CONTROL);
}

bool CAutoApp::GetAltKeyDown() const {
    return IsKeyHeldDown(VK_MENU);
}

bool CAutoApp::GetShiftKeyDown() const {
    return IsKeyHeldDown(VK_SHIFT);
}

std::int32_t CAutoApp::GetHintcordMode() const {
    return HelpLibrary::Get().GetMode();
}

void CAutoApp::SetHintcordMode(std::int32_t mode) {
    HelpLibrary::Get().SetMode(mode);
}

}  // namespace ledgrove
