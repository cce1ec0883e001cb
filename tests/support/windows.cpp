// A desktop for each test process, input sent as messages, pumping and screenshots.
#include "support/windows.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <span>
#include <utility>

#include <gtest/gtest.h>

#include "platform/framework/application.h"
#include "platform/framework/document.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/images/png_writer.h"
#include "support/desktops.h"
#include "support/sandbox.h"

namespace ledgrove::test {
namespace {

// Null when the live input state is not a FakeInput; SendMouse then leaves the pointer's place
// alone.
FakeInput* InstalledFakeInput() {
    return dynamic_cast<FakeInput*>(&InputState::Get());
}

/// The modifier flags of a mouse message that the fake input's keys give.
UINT HeldKeyFlags() {
    UINT flags = 0;
    if (IsShiftDown())
        flags |= MK_SHIFT;
    if (IsControlDown())
        flags |= MK_CONTROL;
    return flags;
}

// Bits 0-15 hold the repeat count 1 and bits 16-23 the scan code; a release adds bit 30 (was down)
// and bit 31 (going up). With scan code 0x1C a press gives 0x001C0001 and a release 0xC01C0001.
LPARAM KeyData(UINT virtualKey, bool release) {
    const UINT scanCode = ::MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
    LPARAM data = 1 | (static_cast<LPARAM>(scanCode & 0xFF) << 16);
    if (release)
        data |= (1 << 30) | (static_cast<LPARAM>(1) << 31);
    return data;
}

/// The character that a key types, or 0 for a key that types none.
char KeyCharacter(UINT virtualKey) {
    // A letter's key code is its capital in ASCII, so only the unshifted case needs a shift of
    // range: 0x41 becomes 0x61.
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<char>(IsShiftDown() ? virtualKey : virtualKey - 'A' + 'a');
    if ((virtualKey >= '0' && virtualKey <= '9') || virtualKey == VK_SPACE)
        return static_cast<char>(virtualKey);
    switch (virtualKey) {
    case VK_RETURN:
        return '\r';
    case VK_BACK:
        return '\b';
    case VK_TAB:
        return '\t';
    case VK_ESCAPE:
        return '\x1B';
    default:
        return 0;
    }
}

// Empty means success. The text stays until the callback below has run, so UseOwnDesktop also
// fails in a program that never prepared one.
std::string g_desktopFailure = "the program's main() did not prepare a desktop";
/// Set before main() by a program that drives the real pointer; constant-initialised, so it is false until then.
bool g_stayOnDefaultDesktop = false;

/// A program that links these tools moves to a desktop of its own, unless it asked to stay.
const bool kDesktopPrepared =
    (SetDesktopPreparation([] { g_desktopFailure = g_stayOnDefaultDesktop ? std::string{} : MoveToOwnDesktop(); }),
     true);

}  // namespace

void UseOwnDesktop() {
    ASSERT_TRUE(g_desktopFailure.empty()) << g_desktopFailure;
}

// The object may be constructed before or after this file's own globals: the flag needs no
// constructor that could reset it, and it is read only when the preparation runs.
StayOnDefaultDesktop::StayOnDefaultDesktop() {
    g_stayOnDefaultDesktop = true;
}

// The installation is the last member, so it begins after the keys and the pointer are set up and
// ends before they go.
FakeInput::FakeInput() : m_installed(*this) {}

void FakeInput::SetCursorPos(Point screen) {
    m_cursor = screen;
    // A window with the capture gets the move wherever the pointer is.
    const HWND capture = GetCapture();
    const HWND window = capture ? capture : WindowFromPoint(screen);
    // The pointer has moved by now even when no message follows, as over no window or another
    // thread's.
    if (!window || ::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId())
        return;
    POINT client = ToWin32(screen);
    ::ScreenToClient(window, &client);
    UINT flags = HeldKeyFlags();
    // Buttons count as held when the test pressed their virtual keys with Press.
    for (const auto& [key, flag] :
         {std::pair{VK_LBUTTON, MK_LBUTTON}, {VK_RBUTTON, MK_RBUTTON}, {VK_MBUTTON, MK_MBUTTON}}) {
        if (IsKeyDown(key))
            flags |= flag;
    }
    ::PostMessageA(window, WM_MOUSEMOVE, flags, MAKELPARAM(client.x, client.y));
}

void SendMouse(HWND window, UINT message, Point client, UINT flags) {
    flags |= HeldKeyFlags();
    POINT screen{client.x, client.y};
    ::ClientToScreen(window, &screen);
    // Set before the message goes out, so that a handler asking for the pointer finds it at the
    // message's point. SetCursorPos would post a further move.
    if (FakeInput* input = InstalledFakeInput())
        input->SetCursor({screen.x, screen.y});
    if (message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL) {
        // The wheel's messages carry screen pixels; the delta comes in the flags' high word.
        ::SendMessageA(window, message, flags, MAKELPARAM(screen.x, screen.y));
        return;
    }
    ::SendMessageA(window, message, flags, MAKELPARAM(client.x, client.y));
}

void Drag(HWND window, Point from, Point to, UINT flags, int steps) {
    SendMouse(window, WM_LBUTTONDOWN, from, flags | MK_LBUTTON);
    for (int step = 1; step <= steps; ++step) {
        // Multiplying before dividing makes the last step land exactly on `to`: from 0 to 10 in 4
        // steps gives 2, 5, 7, 10.
        const Point at{from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps};
        SendMouse(window, WM_MOUSEMOVE, at, flags | MK_LBUTTON);
    }
    // The button's own flag is left out, since it is already up when the release arrives.
    SendMouse(window, WM_LBUTTONUP, to, flags);
}

// The messages go straight to the window procedure, past the queue and PreTranslateMessage, and
// the fake input's keys stay as they are. PressKeys is the way to reach accelerators.
void SendKey(HWND window, UINT virtualKey) {
    ::SendMessageA(window, WM_KEYDOWN, virtualKey, KeyData(virtualKey, false));
    if (const char character = KeyCharacter(virtualKey))
        ::SendMessageA(window, WM_CHAR, static_cast<unsigned char>(character), KeyData(virtualKey, false));
    ::SendMessageA(window, WM_KEYUP, virtualKey, KeyData(virtualKey, true));
}

// Only WM_CHAR is sent, with no key messages around it. The cast keeps characters above 0x7F from
// being sign-extended: 0xE9 stays 0xE9.
void TypeText(HWND window, const std::string& text) {
    for (const char character : text)
        ::SendMessageA(window, WM_CHAR, static_cast<unsigned char>(character), 1);
}

std::vector<INPUT> KeyStrokes(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (const WORD key : keys)
        inputs.push_back({.type = INPUT_KEYBOARD, .ki = {.wVk = key}});
    // For {VK_CONTROL, 'S'} the order is Control down, S down, S up, Control up, so the modifier
    // covers the whole stroke.
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
        inputs.push_back({.type = INPUT_KEYBOARD, .ki = {.wVk = *key, .dwFlags = KEYEVENTF_KEYUP}});
    return inputs;
}

// Waits at most 20 times 5 ms for a key message to show in the queue, and pumps whether or not one
// came.
void PressKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs = KeyStrokes(keys);
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // The system delivers them to the thread's queue a moment later.
    for (int tries = 0; tries < 20 && !::GetQueueStatus(QS_KEY); ++tries)
        ::Sleep(5);
    PumpMessages();
}

void CloseDiscardingChanges(HWND frame) {
    if (::IsWindow(frame)) {
        // Must come before WM_CLOSE, which is handled inside SendMessageA: a question asked there
        // would hold up the test.
        for (CDocument* document : CWinApp::GetDocuments())
            document->SetModifiedFlag(false);
        ::SendMessageA(frame, WM_CLOSE, 0, 0);
    }
    PumpMessages();
}

void PumpMessages(SystemInput input, bool (*dropped)(const MSG&)) {
    MSG message{};
    for (;;) {
        // Repeated before each message is taken, because handling the previous one may have
        // brought new system input.
        while (input == SystemInput::Dropped && ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) {
        }
        if (!::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            return;
        // PeekMessageA has removed the quit, so it is posted again with its exit code. Going on
        // with the loop instead would fetch it again without end.
        if (message.message == WM_QUIT) {
            // Left for the loop that waits for it.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        if (dropped && dropped(message))
            continue;
        // As in the application's own loop, a message that PreTranslateMessage takes is neither
        // translated nor dispatched. Without an application object each message goes straight to
        // its window.
        CWinApp* application = CWinApp::Get();
        if (application && application->PreTranslateMessage(message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

std::string MenuEntryText(HMENU menu, int position) {
    // Zeroed, so an entry without text gives an empty string; longer texts are cut at 255
    // characters.
    std::array<char, 256> text{};
    ::GetMenuStringA(menu, static_cast<UINT>(position), text.data(), static_cast<int>(text.size()), MF_BYPOSITION);
    return text.data();
}

std::vector<std::uint32_t> ClientPixels(HWND window) {
    RECT client{};
    ::GetClientRect(window, &client);
    const BitmapCanvas canvas{{client.right, client.bottom}};
    const HDC source = ::GetDC(window);
    ::BitBlt(canvas, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY);
    ::ReleaseDC(window, source);
    const std::span<const std::uint32_t> pixels = canvas.GetPixels();
    // Copied out, as the canvas and its pixels end with this function.
    return {pixels.begin(), pixels.end()};
}

std::string ScreenshotFolder() {
    char program[MAX_PATH]{};
    ::GetModuleFileNameA(nullptr, program, MAX_PATH);
    // The programs are in build/PRESET/bin; the pictures go beside that folder.
    return (std::filesystem::path{program}.parent_path().parent_path() / "screenshots").string() + "\\";
}

std::string TakeScreenshot(HWND window, const std::string& name) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The whole window with its frame and caption, unlike ClientPixels. The redraw above paints
    // only what was already waiting to be painted, as it invalidates nothing.
    RECT rect{};
    ::GetWindowRect(window, &rect);
    BitmapCanvas canvas{{rect.right - rect.left, rect.bottom - rect.top}};
    // The window's own context: the screen's would give what was there before.
    HDC source = ::GetWindowDC(window);
    ::BitBlt(canvas, 0, 0, rect.right - rect.left, rect.bottom - rect.top, source, 0, 0, SRCCOPY);
    ::ReleaseDC(window, source);
    const std::string folder = ScreenshotFolder();
    std::filesystem::create_directories(folder);
    const std::string path = folder + name + ".png";
    const std::vector<std::uint8_t> png = EncodePng(canvas);
    // The temporary stream is closed at the end of the statement, so the file is written out
    // before its path is returned. A picture of the same name is replaced.
    std::ofstream{path, std::ios::binary}.write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
    return path;
}

}  // namespace ledgrove::test
