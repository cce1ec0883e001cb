/*
 * Builds gestures as lists of INPUT records, feeds them to the system through SendInputs, and
 * polls for the outcome with WaitUntil. ActWhilePumping lets both run on a second thread while the
 * calling thread handles its messages. The sleeps in SendInputs and WaitUntil pump nothing, so on
 * the thread that owns the awaited window they would hold up the change they wait for.
 */
#include "person.h"

#include <atomic>
#include <string_view>
#include <thread>
#include <vector>

#include "support/windows.h"
#include "ui/view/grov_view.h"

namespace ledgrove::test {
namespace {

/// Takes the activation of a dialog before the guard against unexpected boxes sees it.
LRESULT CALLBACK LeaveDialogsShown(int code, WPARAM window, LPARAM details) {
    char windowClass[16]{};
    // The hook installed last is called first, so returning 0 without CallNextHookEx allows the
    // activation and keeps it from earlier hooks. Longer class names are cut to 15 characters and
    // cannot match.
    if (code == HCBT_ACTIVATE && ::GetClassNameA(reinterpret_cast<HWND>(window), windowClass, sizeof windowClass) &&
        std::string_view{windowClass} == "#32770")
        return 0;
    return ::CallNextHookEx(nullptr, code, window, details);
}

}  // namespace

DialogsLeftToThePerson::DialogsLeftToThePerson()
    : m_hook(::SetWindowsHookExA(WH_CBT, LeaveDialogsShown, nullptr, ::GetCurrentThreadId())) {}

DialogsLeftToThePerson::~DialogsLeftToThePerson() {
    ::UnhookWindowsHookEx(m_hook);
}

Point OnScreen(HWND window, Point client) {
    POINT point = ToWin32(client);
    ::ClientToScreen(window, &point);
    return FromWin32(point);
}

Point OnScreen(const CGrovView& view, Point logical) {
    return OnScreen(view.GetSafeHwnd(), view.LogicalToClient(logical));
}

void SendInputs(const std::vector<INPUT>& inputs) {
    for (INPUT input : inputs) {
        ::SendInput(1, &input, sizeof(INPUT));
        ::Sleep(15);
    }
}

INPUT PointerInput(Point screen, DWORD flags) {
    // Absolute positions run from 0 to 65535 across the screen.
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT input{.type = INPUT_MOUSE};
    // Rounded up, so that scaling back with truncation gives the same pixel: at width 1920, x =
    // 100 becomes 3414, which maps back to 100, where 3413 would map to 99.
    input.mi.dx = static_cast<LONG>((static_cast<long long>(screen.x) * 65536 + width - 1) / width);
    input.mi.dy = static_cast<LONG>((static_cast<long long>(screen.y) * 65536 + height - 1) / height);
    // Each button event carries its position too. Without MOUSEEVENTF_VIRTUALDESK the range spans
    // the primary monitor, the one measured above.
    input.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

void PressKeysOf(std::initializer_list<WORD> keys) {
    SendInputs(KeyStrokes(keys));
}

void TypeCharacters(const std::string& text) {
    std::vector<INPUT> inputs;
    for (const char character : text) {
        // By way of unsigned char, so that 0xE9 becomes 0x00E9 and not 0xFFE9. Each byte is sent
        // as one UTF-16 unit, which suits ASCII and Latin-1 text.
        const auto unit = static_cast<WORD>(static_cast<unsigned char>(character));
        inputs.push_back({.type = INPUT_KEYBOARD, .ki = {.wScan = unit, .dwFlags = KEYEVENTF_UNICODE}});
        inputs.push_back(
            {.type = INPUT_KEYBOARD, .ki = {.wScan = unit, .dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP}});
    }
    SendInputs(inputs);
}

void ClickAt(Point screen) {
    SendInputs({PointerInput(screen, 0), PointerInput(screen, MOUSEEVENTF_LEFTDOWN),
                PointerInput(screen, MOUSEEVENTF_LEFTUP)});
}

void DragAlong(Point from, Point to, int steps) {
    std::vector<INPUT> inputs{PointerInput(from), PointerInput(from, MOUSEEVENTF_LEFTDOWN)};
    // Multiplying before dividing makes the last step land exactly on `to`: a distance of 100 in 8
    // steps gives 12, 25, 37 and so on up to 100.
    for (int step = 1; step <= steps; ++step)
        inputs.push_back(PointerInput(from + Point{(to.x - from.x) * step / steps, (to.y - from.y) * step / steps}));
    inputs.push_back(PointerInput(to, MOUSEEVENTF_LEFTUP));
    SendInputs(inputs);
}

bool DragAlongUntil(Point from, Point to, const std::function<bool()>& taken, int steps, DWORD patienceMs) {
    std::vector<INPUT> inputs{PointerInput(from), PointerInput(from, MOUSEEVENTF_LEFTDOWN)};
    for (int step = 1; step <= steps; ++step)
        inputs.push_back(PointerInput(from + Point{(to.x - from.x) * step / steps, (to.y - from.y) * step / steps}));
    SendInputs(inputs);
    // A busy system may report an earlier place of the pointer after its last move: the resting pointer is told
    // again until the system has it there and has taken it.
    const auto rests = [&] {
        POINT now{};
        return ::GetCursorPos(&now) && FromWin32(now) == to && taken();
    };
    bool reached = false;
    // `rests` is asked before the clock, so `reached` holds a fresh answer even when the time has
    // run out. Each round waits up to 250 ms before it repeats the move.
    for (const DWORD start = ::GetTickCount(); !(reached = rests()) && ::GetTickCount() - start < patienceMs;) {
        WaitUntil(rests, 250);
        SendInputs({PointerInput(to)});
    }
    // Also sent when the time ran out, or the button would stay down for whatever comes next.
    SendInputs({PointerInput(to, MOUSEEVENTF_LEFTUP)});
    return reached;
}

Point MiddleOf(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

bool WaitUntil(const std::function<bool()>& condition, DWORD patienceMs) {
    for (const DWORD start = ::GetTickCount(); ::GetTickCount() - start < patienceMs; ::Sleep(20)) {
        if (condition())
            return true;
    }
    // One last look after the time is over; with a patience of 0 this is the only one.
    return condition();
}

bool ActWhilePumping(const std::function<void()>& person, const std::function<bool()>& done, DWORD patienceMs) {
    std::atomic<bool> over = false;
    // Joined however this ends, also when a condition throws.
    std::jthread acting([&] {
        person();
        over = true;
    });
    const DWORD start = ::GetTickCount();
    // The person's part is always waited for, however long it takes; the patience, counted from
    // the start, limits only the wait for `done` after it. `done` is not asked before `over` is
    // set.
    while (!over || (!done() && ::GetTickCount() - start < patienceMs)) {
        PumpMessages();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    acting.join();
    // Handles what the last inputs left in the queue before `done` gives the final answer.
    PumpMessages();
    return done();
}

HWND WaitForOwnWindowOfClass(const char* windowClass, DWORD patienceMs) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window = ::FindWindowExA(nullptr, nullptr, windowClass, nullptr); window && !found;
                 window = ::FindWindowExA(nullptr, window, windowClass, nullptr)) {
                DWORD process = 0;
                ::GetWindowThreadProcessId(window, &process);
                // Other programs have windows of common classes such as "#32770" too, so the
                // process decides.
                if (process == ::GetCurrentProcessId() && ::IsWindowVisible(window))
                    found = window;
            }
            return found != nullptr;
        },
        patienceMs);
    return found;
}

bool BringToFront(HWND window) {
    ::SetForegroundWindow(window);
    return WaitUntil([&] { return ::GetForegroundWindow() == window; }, 5'000);
}

std::string TextOf(HWND window) {
    // Zeroed, so that a window that does not answer in time gives an empty text; longer texts are
    // cut to 511 characters.
    char text[512]{};
    ::SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5'000,
                          nullptr);
    return text;
}

}  // namespace ledgrove::test
