// A person who uses the editor at random.
#include "random_person.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include <commctrl.h>

#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/undo_manager.h"
#include "document_checks.h"
#include "person_windows.h"
#include "platform/framework/application.h"
#include "platform/framework/recent_file_list.h"
#include "resources/properties_ids.h"
#include "support/dialog_driver.h"
#include "ui/common/command_table.h"
#include "ui/common/main_menu.h"
#include "ui/palettes/palette_host.h"
#include "ui/palettes/shape_palette.h"
#include "ui/shell/main_frame.h"
#include "ui/spelling/spell_dialog.h"
#include "ui/tools/trackers/tracker.h"
#include "ui/view/drop_target.h"
#include "ui/view/full_screen.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

using random_use::ClassOf;
using random_use::DescribeWindows;
using random_use::IsUsable;
using random_use::KindOf;
using random_use::StackOwnedWindowsAboveOwners;
using random_use::TextOf;
using random_use::UsableControls;

/// Commands that the person leaves alone, because they end the run, write or print outside the test, wait for a
/// person's click elsewhere, run a simulation that only Stop ends, or tie pages to template files, which no step of
/// the history undoes.
constexpr std::array kLeftAlone = {
    // The documents and their files.
    cmd::kNew, cmd::kNewFromTemplate, cmd::kOpen, cmd::kCloseDocument, cmd::kCloseAll, cmd::kSave, cmd::kSaveAs,
    cmd::kSaveAll, cmd::kSaveWorkspace, cmd::kSaveTemplate, cmd::kRevert, cmd::kTemplateSettings, cmd::kExit,
    // What goes out of the editor.
    cmd::kPrint, cmd::kPrintDirect, cmd::kPrintPreview, cmd::kPrintNote, cmd::kSendMail, cmd::kImport, cmd::kExport,
    cmd::kExportSelected, cmd::kSaveAsWebPage,
    // Other programs and help.
    cmd::kRunDrawingProgram, cmd::kContextHelp, cmd::kHelp, cmd::kHelpIndex, cmd::kHelpTopics, cmd::kHelpContents,
    cmd::kUsingHelp,
    // Runs that only Stop ends.
    cmd::kExecuteRunplan, cmd::kStepRunplan, cmd::kRunRunplan};

constexpr int kMenuWaitMs = 30;
constexpr int kTextLength = 6;
/// The person's double-click time, short so that it has run out before each action: a press that follows the one
/// before in less time makes a double-click, and how soon one action follows another depends on the machine's speed.
constexpr UINT kDoubleClickMs = 20;

RandomPerson* t_person = nullptr;
RandomPerson* t_speller = nullptr;

/// The spelling window stands beside the document and waits for its buttons in a loop of its own, which the dialog
/// driver leaves to the person: while a command runs, the person answers it whenever it waits.
class SpellingWatch {
public:
    explicit SpellingWatch(RandomPerson& person)
        : m_outer(std::exchange(t_speller, &person)), m_timer(::SetTimer(nullptr, 0, kMenuWaitMs, &OnTimer)) {}
    ~SpellingWatch() {
        ::KillTimer(nullptr, m_timer);
        t_speller = m_outer;
    }
    SpellingWatch(const SpellingWatch&) = delete;
    SpellingWatch& operator=(const SpellingWatch&) = delete;

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        static bool answering = false;
        const HWND waiting = CSpellDialog::GetWaitingWindow();
        if (!waiting || !t_speller || answering)
            return;
        answering = true;
        test::DialogAtHand dialog{waiting};
        t_speller->AnswerDialog(dialog);
        answering = false;
    }

    RandomPerson* m_outer;
    UINT_PTR m_timer;
};

std::vector<CommandId> CollectCommands() {
    std::set<CommandId> ids;
    for (const CommandDef& record : GetCommandRecords())
        ids.insert(record.id);
    for (const MenuDef& menu : GetMainMenuDefs())
        ids.insert(menu.items.begin(), menu.items.end());
    ids.erase(0);
    for (const CommandId id : kLeftAlone)
        ids.erase(id);
    std::erase_if(ids, [](CommandId id) { return id >= kFirstRecentFileCommand && id < kFirstRecentFileCommand + 16; });
    return {ids.begin(), ids.end()};
}

CGrovView* ActiveView(CMainFrame& frame) {
    CMDIChildWnd* const child = frame.MDIGetActive();
    return child ? dynamic_cast<CGrovView*>(child->GetActiveView()) : nullptr;
}

/// Whether a point of the window lies outside it or under another window (a tool window, a docked bar).
bool IsOutside(HWND window, Point client) {
    POINT screen{client.x, client.y};
    ::ClientToScreen(window, &screen);
    return ::WindowFromPoint(screen) != window;
}

/// The point that a drag in `steps` steps from `from` to `to` reaches at `step`.
Point StepOf(Point from, Point to, int step, int steps) {
    return {from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
}

/// Lets the time that a person takes between two actions pass: the timers that the last one left (a double-click's,
/// a click's) run out, whatever is waiting is handled, and the command states are brought up to date as when the
/// editor's loop falls idle.
void LetTimePass() {
    ::Sleep(kDoubleClickMs + kDoubleClickMs / 2);
    RandomPerson::HandleWaitingMessages();
    if (CWinApp* const application = CWinApp::Get())
        application->OnIdle(0);
    RandomPerson::HandleWaitingMessages();
}

/// Dialogs that the person closes with Cancel only. Custom Data Fields replaces the document's table of fields with no
/// step, as it is specified to, and the legends take the size of their new rows, so that no page could come back as it
/// was; its Work Time box writes the page's working hours with none either.
constexpr std::array kCancelledOnly = {IDD_FIELD_DEFINITIONS, IDD_WORK_TIME};

/// The buttons that close a box.
constexpr std::array kClosingButtons = {IDOK, IDCANCEL, IDYES, IDNO, IDRETRY, IDABORT, IDIGNORE};

bool IsClosingButton(int id) {
    return std::ranges::find(kClosingButtons, id) != kClosingButtons.end();
}

}  // namespace

SystemPointerShutOut::SystemPointerShutOut()
    : m_hook{::SetWindowsHookExA(WH_MOUSE, &SystemPointerShutOut::OnMouse, nullptr, ::GetCurrentThreadId())} {}

LRESULT CALLBACK SystemPointerShutOut::OnMouse(int code, WPARAM wParam, LPARAM lParam) {
    // The hook sees only the messages of the input queue; those sent or posted to a window pass by it.
    return code >= 0 ? TRUE : ::CallNextHookEx(nullptr, code, wParam, lParam);
}

RandomPerson::RandomPerson(CMainFrame& frame, std::uint32_t seed)
    : m_frame(frame), m_engine(seed), m_commands(CollectCommands()), m_windows(DescribeWindows()) {
    m_input.SetDoubleClickTime(kDoubleClickMs);
}

std::string RandomPerson::Act() {
    LetTimePass();
    // What the last action opened, closed or moved (a document window, a floating bar, a palette) is placed by the
    // window system a moment later, and where it stands decides which points a gesture finds covered.
    if (DescribeWindows() != m_windows)
        m_windows = SettleWindows();
    CGrovView* const view = ActiveView(m_frame);
    m_lastCommand = 0;
    const int roll = Below(100);
    std::string done;
    if (roll < 10)
        done = RunEnabled(cmd::kUndo);
    else if (roll < 14)
        done = RunEnabled(cmd::kRedo);
    else if (roll < 50 || !view)
        done = RunCommand();
    else if (roll < 78)
        done = Gesture(*view);
    else if (roll < 85)
        done = UsePalette(*view);
    else if (roll < 95)
        done = PressKey(::GetFocus() ? ::GetFocus() : view->GetSafeHwnd());
    else
        done = OpenContextMenu(*view);
    for (int key = 0; key < 256; ++key)
        m_input.Release(key);
    return done + BringPointerIn() + LeaveFullScreen();
}

std::string RandomPerson::BringPointerIn() {
    CTracker* const tracker = CTracker::GetCurrent();
    const auto* view = tracker ? dynamic_cast<const CGrovView*>(tracker->GetHost()) : nullptr;
    if (!view || !::IsWindow(view->GetSafeHwnd()) ||
        !tracker->HasState({TrackerState::ScrollDelayRunning, TrackerState::ScrollRepeatRunning}))
        return {};
    // The gesture goes on with the pointer at the window's edge, where the view scrolls for as long as it rests there:
    // a person moves it back in, and how far the view scrolled meanwhile is not left to the machine's speed.
    const HWND window = view->GetSafeHwnd();
    RECT client{};
    ::GetClientRect(window, &client);
    const Rect inner = FromWin32(client).Inflated(-tracker_timers::kAutoScrollMargin - 1);
    POINT cursor = ToWin32(m_input.GetCursorPos());
    ::ScreenToClient(window, &cursor);
    const Point at{std::clamp(static_cast<int>(cursor.x), inner.left, std::max(inner.left, inner.right - 1)),
                   std::clamp(static_cast<int>(cursor.y), inner.top, std::max(inner.top, inner.bottom - 1))};
    test::SendMouse(window, WM_MOUSEMOVE, at);
    return Concat(" then the pointer back in at ", at.x, ", ", at.y);
}

namespace {

/// The view scrolls on the trackers' timers while a gesture holds the pointer at its edge. Those are left to the
/// person, who moves the pointer back in at the end of the action: how many of them came before would depend on how
/// long the machine took over the action and the checks after it.
bool IsAutoScrollTimer(const MSG& message) {
    return message.message == WM_TIMER &&
           (message.wParam == tracker_timers::kAutoScrollDelay || message.wParam == tracker_timers::kAutoScrollRepeat);
}

}  // namespace

void RandomPerson::HandleWaitingMessages() {
    test::PumpMessages(test::SystemInput::Dropped, &IsAutoScrollTimer);
    StackOwnedWindowsAboveOwners();
}

std::string RandomPerson::SettleWindows() {
    // A window system places and stacks a new window from events of its own, a moment after it was made: the editor
    // has settled once its windows stand still for a while.
    constexpr int kStillTurns = 4;
    constexpr int kMostTurns = 100;
    std::string windows = DescribeWindows();
    for (int turn = 0, still = 0; turn < kMostTurns && still < kStillTurns; ++turn) {
        ::Sleep(kDoubleClickMs * 2);
        HandleWaitingMessages();
        std::string now = DescribeWindows();
        still = now == windows ? still + 1 : 0;
        windows = std::move(now);
    }
    return windows;
}

std::string RandomPerson::LeaveFullScreen() {
    CFullScreen* const shown = CFullScreen::Get();
    if (!shown || !shown->GetSafeHwnd())
        return {};
    // The presentation covers the screen: what a person does now goes to it, and ends it. Whether the windows below
    // it lie above or below it a moment later is the window system's affair, not the editor's.
    const HWND window = shown->GetSafeHwnd();
    std::string done = " then in full screen:";
    const Rect client = shown->GetClientRect();
    for (int clicks = Below(3); clicks > 0 && ::IsWindow(window); --clicks) {
        const Point at{Below(std::max(1, client.Width())), Below(std::max(1, client.Height()))};
        test::SendMouse(window, WM_LBUTTONDOWN, at, MK_LBUTTON);
        test::SendMouse(window, WM_LBUTTONUP, at);
        done += Concat(" click at ", at.x, ", ", at.y, ";");
    }
    if (::IsWindow(window))
        test::SendKey(window, VK_ESCAPE);
    HandleWaitingMessages();
    return done + " Escape";
}

std::string RandomPerson::RunCommand() {
    // Most commands are disabled at any one time: look for one that is not.
    for (int attempt = 0; attempt < 40; ++attempt) {
        const CommandId id = m_commands[static_cast<std::size_t>(Below(static_cast<int>(m_commands.size())))];
        if (IsEnabled(id))
            return RunEnabled(id);
    }
    return "no enabled command found";
}

bool RandomPerson::IsEnabled(CommandId id) {
    // A command that nobody handles is shown disabled.
    CCmdUI ui{id};
    return m_frame.OnCmdMsg(CommandMessage::Update(ui)) && ui.IsEnabled();
}

std::string RandomPerson::RunEnabled(CommandId id) {
    if (!IsEnabled(id))
        return Concat("command ", id, " is disabled");
    const CommandDef* const record = FindCommandRecord(id);
    const std::string name = record ? std::string{record->name} : std::to_string(id);
    m_lastCommand = id;
    const SpellingWatch spelling{*this};
    m_frame.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0));
    return Concat("command ", id, " (", name, ")");
}

Point RandomPerson::AnyPoint(CGrovView& view) {
    // A person presses the view only where it shows: a point under a tool window that stands over it would go to that
    // window, and the editor, which asks the window system what lies under the pointer, would follow the moment at
    // which the window system stacked the two.
    constexpr int kTries = 8;
    Point at = PickPoint(view);
    for (int attempt = 1; attempt < kTries && IsOutside(view.GetSafeHwnd(), at); ++attempt)
        at = PickPoint(view);
    return at;
}

Point RandomPerson::PickPoint(CGrovView& view) {
    const Rect client = view.GetClientRect();
    CChart* const chart = view.GetChart();
    if (chart && chart->GetObjectCount() > 0 && !OneIn(4)) {
        // About an object that shows in the window: on it, on its edge or just beside it.
        const Rect shown = view.ClientToLogical(client);
        std::vector<CDiagramObject*> objects;
        for (CDiagramObject& object : chart->GetAllObjects().GetObjects()) {
            if (object.GetBounds().Inflated(1).Intersects(shown))
                objects.push_back(&object);
        }
        if (!objects.empty()) {
            const Rect bounds = objects[static_cast<std::size_t>(Below(static_cast<int>(objects.size())))]->GetBounds();
            const Point logical{bounds.left - bounds.Width() / 4 + Below(std::max(1, bounds.Width() * 3 / 2)),
                                bounds.top - bounds.Height() / 4 + Below(std::max(1, bounds.Height() * 3 / 2))};
            // An object at the window's edge is pressed where the window shows it: beyond the edge lies another
            // window (a second view of the page, a tool window), and which of them is on top there is the window
            // system's affair, which the editor asks when the pointer leaves the view.
            const Point at = view.LogicalToClient(logical);
            return {std::clamp(at.x, client.left, std::max(client.left, client.right - 1)),
                    std::clamp(at.y, client.top, std::max(client.top, client.bottom - 1))};
        }
    }
    return {client.left + Below(std::max(1, client.Width())), client.top + Below(std::max(1, client.Height()))};
}

void RandomPerson::HoldModifiers() {
    if (OneIn(5))
        m_input.Press(VK_SHIFT);
    if (OneIn(6))
        m_input.Press(VK_CONTROL);
}

std::string RandomPerson::Gesture(CGrovView& view) {
    const HWND window = view.GetSafeHwnd();
    HoldModifiers();
    const Point at = AnyPoint(view);
    const std::string held =
        Concat(m_input.IsKeyDown(VK_SHIFT) ? " with Shift" : "", m_input.IsKeyDown(VK_CONTROL) ? " with Ctrl" : "");
    const std::string where = Concat("at ", at.x, ", ", at.y, held);
    switch (Below(6)) {
    case 0:
        test::SendMouse(window, WM_LBUTTONDOWN, at, MK_LBUTTON);
        test::SendMouse(window, WM_LBUTTONUP, at);
        return "click " + where;
    case 1:
        test::SendMouse(window, WM_LBUTTONDOWN, at, MK_LBUTTON);
        test::SendMouse(window, WM_LBUTTONUP, at);
        test::SendMouse(window, WM_LBUTTONDBLCLK, at, MK_LBUTTON);
        test::SendMouse(window, WM_LBUTTONUP, at);
        return "double-click " + where;
    case 2:
    case 3: {
        const Point aimed = OneIn(2) ? AnyPoint(view) : at + Point{Below(121) - 60, Below(121) - 60};
        const int steps = 1 + Below(8);
        // A drag that leaves the window becomes the system's drag and drop, which follows the real pointer and
        // buttons, not the person's: the drag starts in the window and ends at its last step that stays there.
        const Rect client = view.GetClientRect();
        const Point from{std::clamp(at.x, client.left, std::max(client.left, client.right - 1)),
                         std::clamp(at.y, client.top, std::max(client.top, client.bottom - 1))};
        int kept = 0;
        while (kept < steps && !IsOutside(window, StepOf(from, aimed, kept + 1, steps)))
            ++kept;
        const Point to = kept > 0 ? StepOf(from, aimed, kept, steps) : from;
        test::SendMouse(window, WM_LBUTTONDOWN, from, MK_LBUTTON);
        for (int step = 1; step <= kept; ++step)
            test::SendMouse(window, WM_MOUSEMOVE, StepOf(from, aimed, step, steps), MK_LBUTTON);
        test::SendMouse(window, WM_LBUTTONUP, to);
        return Concat("drag at ", from.x, ", ", from.y, held, " to ", to.x, ", ", to.y, " in ", kept, " steps",
                      kept < steps ? Concat(" (aimed at ", aimed.x, ", ", aimed.y, ")") : std::string{});
    }
    case 4: {
        const int notches = OneIn(2) ? 1 : -1;
        test::SendMouse(window, WM_MOUSEWHEEL, at, static_cast<UINT>(MAKEWPARAM(0, notches * WHEEL_DELTA)));
        return Concat("wheel ", notches, " ", where);
    }
    default:
        test::SendMouse(window, WM_MOUSEMOVE, at);
        return "move " + where;
    }
}

std::string RandomPerson::PressKey(HWND window) {
    static constexpr std::array<UINT, 14> kKeys = {VK_DELETE, VK_BACK, VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_ESCAPE,
                                                   VK_RETURN, VK_TAB,  VK_HOME, VK_END,   VK_F2, 'A',     '7'};
    if (OneIn(3)) {
        std::string text;
        for (int index = 0; index < 1 + Below(kTextLength); ++index)
            text += "aZ 9.,"[Below(6)];
        test::TypeText(window, text);
        return Concat("typed \"", text, "\" into ", KindOf(window));
    }
    HoldModifiers();
    const UINT key = kKeys[static_cast<std::size_t>(Below(static_cast<int>(kKeys.size())))];
    test::SendKey(window, key);
    return Concat("key ", key, m_input.IsKeyDown(VK_SHIFT) ? " with Shift" : "",
                  m_input.IsKeyDown(VK_CONTROL) ? " with Ctrl" : "", " in ", KindOf(window));
}

std::string RandomPerson::OpenContextMenu(CGrovView& view) {
    const HWND window = view.GetSafeHwnd();
    const Point at = AnyPoint(view);
    m_menuChoice = 0;
    t_person = this;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, kMenuWaitMs, &RandomPerson::OnMenuTimer);
    test::SendMouse(window, WM_RBUTTONDOWN, at, MK_RBUTTON);
    test::SendMouse(window, WM_RBUTTONUP, at);
    ::KillTimer(nullptr, timer);
    t_person = nullptr;
    // The menu may have been closed before the timer came; one left open is closed now.
    ::EndMenu();
    if (m_menuChoice == 0)
        return Concat("context menu at ", at.x, ", ", at.y, ", closed");
    const CommandId chosen = m_menuChoice;
    m_menuChoice = 0;
    if (IsEnabled(chosen)) {
        m_lastCommand = chosen;
        const SpellingWatch spelling{*this};
        view.SendMessage(WM_COMMAND, MAKEWPARAM(chosen, 0));
    }
    return Concat("context menu at ", at.x, ", ", at.y, ": command ", chosen);
}

std::string RandomPerson::UsePalette(CGrovView& view) {
    std::vector<const CShapePalette*> stocked;
    if (const CShapePaletteHost* const host = m_frame.GetPaletteHost()) {
        for (const Ref<CShapePalette>& palette : host->GetPalettes()) {
            if (palette->GetItemCount() > 0)
                stocked.push_back(palette.Get());
        }
    }
    if (stocked.empty())
        return Gesture(view);
    const std::size_t chosen = static_cast<std::size_t>(Below(static_cast<int>(stocked.size())));
    const CShapePalette& palette = *stocked[chosen];
    const HWND browser = ::GetWindow(palette.GetWindowHandle(), GW_CHILD);
    if (OneIn(3) && browser && ::IsWindowVisible(browser)) {
        // A click anywhere in the palette: on a shape it makes the shape that the next press on the page places.
        RECT client{};
        ::GetClientRect(browser, &client);
        const Point at{Below(std::max(1, static_cast<int>(client.right))),
                       Below(std::max(1, static_cast<int>(client.bottom)))};
        test::SendMouse(browser, WM_LBUTTONDOWN, at, MK_LBUTTON);
        test::SendMouse(browser, WM_LBUTTONUP, at);
        return Concat("click in palette ", chosen, " at ", at.x, ", ", at.y);
    }
    return DragPaletteItem(view, palette, Below(palette.GetItemCount()));
}

std::string RandomPerson::DragPaletteItem(CGrovView& view, const CShapePalette& palette, int item) {
    const std::unique_ptr<CShapeDataObject> data = palette.CreateItemData(item);
    if (!data || !data->HasData())
        return Concat("palette item ", item, " has no data");
    // The system's drag and drop follows the real pointer: the person's drag reaches the view's drop target at the
    // points that it passes, with the keys that it holds.
    HoldModifiers();
    const DWORD keys =
        MK_LBUTTON | (m_input.IsKeyDown(VK_SHIFT) ? MK_SHIFT : 0) | (m_input.IsKeyDown(VK_CONTROL) ? MK_CONTROL : 0);
    const auto target = MakeRef<CViewDropTarget>(view);
    const auto screen = [&view](Point client) {
        POINT point = ToWin32(client);
        ::ClientToScreen(view.GetSafeHwnd(), &point);
        return POINTL{point.x, point.y};
    };
    const Point from = AnyPoint(view);
    const Point to = OneIn(2) ? AnyPoint(view) : from + Point{Below(121) - 60, Below(121) - 60};
    const int steps = Below(5);
    std::string done = Concat("palette item ", item, " (", data->GetName(), ") dragged in at ", from.x, ", ", from.y,
                              (keys & MK_SHIFT) ? " with Shift" : "", (keys & MK_CONTROL) ? " with Ctrl" : "");
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->DragEnter(data->GetDataObject(), keys, screen(from), &effect);
    for (int step = 1; step <= steps; ++step) {
        effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        target->DragOver(keys, screen(StepOf(from, to, step, steps)), &effect);
    }
    const Point last = steps > 0 ? to : from;
    if (OneIn(8)) {
        target->DragLeave();
        return done + Concat(", taken away from ", last.x, ", ", last.y);
    }
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target->Drop(data->GetDataObject(), keys & ~static_cast<DWORD>(MK_LBUTTON), screen(last), &effect);
    return done + Concat(", let go at ", last.x, ", ", last.y, " in ", steps, " steps");
}

// Under load the timer may come before the menu has opened: it comes again until the menu is there.
void CALLBACK RandomPerson::OnMenuTimer(HWND, UINT, UINT_PTR id, DWORD) {
    RandomPerson* const person = t_person;
    const HWND popup = ::FindWindowA("#32768", nullptr);
    if (!person || !popup || !::IsWindowVisible(popup))
        return;
    ::KillTimer(nullptr, id);
    const auto menu = reinterpret_cast<HMENU>(::SendMessageA(popup, MN_GETHMENU, 0, 0));
    std::vector<CommandId> items;
    for (int index = 0; menu && index < ::GetMenuItemCount(menu); ++index) {
        const UINT state = ::GetMenuState(menu, static_cast<UINT>(index), MF_BYPOSITION);
        const UINT itemId = ::GetMenuItemID(menu, index);
        if (itemId != 0 && itemId != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)))
            items.push_back(static_cast<CommandId>(itemId));
    }
    if (!items.empty() && person->Below(3) != 0) {
        const CommandId chosen = items[static_cast<std::size_t>(person->Below(static_cast<int>(items.size())))];
        if (std::ranges::find(kLeftAlone, chosen) == kLeftAlone.end())
            person->m_menuChoice = chosen;
    }
    ::EndMenu();
}

void RandomPerson::PressButton(test::DialogAtHand& dialog, int id) {
    const HWND box = dialog.GetHwnd();
    RandomPerson* const outer = std::exchange(t_person, this);
    const CommandId outerChoice = std::exchange(m_menuChoice, 0);
    const UINT_PTR timer = ::SetTimer(nullptr, 0, kMenuWaitMs, &RandomPerson::OnMenuTimer);
    dialog.Press(id);
    ::KillTimer(nullptr, timer);
    t_person = outer;
    const CommandId chosen = std::exchange(m_menuChoice, outerChoice);
    if (chosen != 0 && ::IsWindow(box))
        ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

void RandomPerson::TweakControl(test::DialogAtHand& dialog) {
    const std::vector<HWND> controls = UsableControls(dialog.GetHwnd());
    if (controls.empty())
        return;
    const HWND control = controls[static_cast<std::size_t>(Below(static_cast<int>(controls.size())))];
    const int id = ::GetDlgCtrlID(control);
    const std::string kind = ClassOf(control);
    if (kind == "Button") {
        const LONG_PTR type = ::GetWindowLongPtrA(control, GWL_STYLE) & BS_TYPEMASK;
        const bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
        // Help would open the help window, which no dialog closes.
        if (IsClosingButton(id) || id == IDHELP || TextOf(control).find("Help") != std::string::npos)
            return;
        // A button that opens a further dialog, but not without end.
        if (push && m_dialogDepth > 2)
            return;
        PressButton(dialog, id);
        KeepEveryStep();
    } else if (kind == "ComboBox" || kind == "ListBox") {
        const UINT count = kind == "ComboBox" ? CB_GETCOUNT : LB_GETCOUNT;
        const auto items = static_cast<int>(::SendMessageA(control, count, 0, 0));
        if (items > 0)
            dialog.Select(id, Below(items));
    } else if (kind == "Edit") {
        dialog.SetText(id, OneIn(2) ? std::to_string(Below(200)) : std::string{"x"}.append(Below(3), 'y'));
    }
}

void RandomPerson::AnswerDialog(test::DialogAtHand& dialog) {
    const HWND box = dialog.GetHwnd();
    ++m_dialogDepth;
    const bool sheet = test::DialogDriver::IsSheet(box);
    if (sheet && OneIn(2)) {
        const int pages = TabCtrl_GetItemCount(PropSheet_GetTabControl(box));
        if (pages > 1)
            dialog.SelectPage(Below(pages));
    }
    for (int tweak = Below(4); tweak > 0 && ::IsWindow(box) && ::IsWindowVisible(box); --tweak)
        TweakControl(dialog);
    const bool cancelOnly = std::ranges::find(kCancelledOnly, dialog.GetTemplateId()) != kCancelledOnly.end();
    if (::IsWindow(box) && ::IsWindowVisible(box) && !cancelOnly) {
        if (sheet) {
            if (OneIn(3))
                dialog.PressSheetButton(PSBTN_APPLYNOW);
            dialog.PressSheetButton(OneIn(2) ? PSBTN_OK : PSBTN_CANCEL);
        } else {
            std::vector<int> buttons;
            for (const int id : kClosingButtons) {
                if (HWND button = ::GetDlgItem(box, id); button && IsUsable(button))
                    buttons.push_back(id);
            }
            if (!buttons.empty())
                PressButton(dialog, buttons[static_cast<std::size_t>(Below(static_cast<int>(buttons.size())))]);
        }
    }
    // What refused the answer (a value out of range, say) is cancelled.
    if (::IsWindow(box) && ::IsWindowVisible(box)) {
        if (sheet)
            dialog.PressSheetButton(PSBTN_CANCEL);
        else
            ::SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    --m_dialogDepth;
}

void RandomPerson::KeepEveryStep() {
    if (GetUndoLevels() != kUnlimitedUndoLevels)
        SetUndoLevels(kUnlimitedUndoLevels);
}

void RandomPerson::CloseModelessWindows() {
    const DWORD thread = ::GetCurrentThreadId();
    std::vector<HWND> boxes;
    ::EnumThreadWindows(
        thread,
        [](HWND window, LPARAM found) CALLBACK -> BOOL {
            if (ClassOf(window) == "#32770" && ::IsWindowVisible(window))
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&boxes));
    for (const HWND box : boxes) {
        if (::IsWindow(box))
            ::SendMessageA(box, WM_CLOSE, 0, 0);
    }
    HandleWaitingMessages();
}

}  // namespace ledgrove
