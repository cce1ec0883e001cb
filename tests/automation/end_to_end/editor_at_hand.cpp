#include "editor_at_hand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/base/system/registry.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/dialog_boxes.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/endtoend/person.h"

namespace ledgrove::test {
namespace {

/// Fewer pixels of a colour than this are not a shape's fill but the edge of something else.
constexpr int kLeastPixels = 40;

/// The pixel value that a window's picture holds for the colour.
std::uint32_t PixelOf(COLORREF colour) {
    return (static_cast<std::uint32_t>(GetRValue(colour)) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

HWND TopLevelOf(HWND window) {
    return ::GetAncestor(window, GA_ROOT);
}

/// The view's client area as it shows, pixel by pixel. The pixels of another program's child window come through the
/// context of its top-level window: a context of the child itself gives only its background here.
std::vector<std::uint32_t> ShownPixels(HWND view, Size size) {
    const HWND top = TopLevelOf(view);
    RECT frame{};
    ::GetWindowRect(top, &frame);
    POINT origin{0, 0};
    ::ClientToScreen(view, &origin);
    const BitmapCanvas canvas{size};
    const HDC source = ::GetWindowDC(top);
    ::BitBlt(canvas, 0, 0, size.cx, size.cy, source, origin.x - frame.left, origin.y - frame.top, SRCCOPY);
    ::ReleaseDC(top, source);
    const std::span<const std::uint32_t> pixels = canvas.GetPixels();
    return {pixels.begin(), pixels.end()};
}

/// Keys sent at once after the focus moved to another window can lose their modifiers here: once the window system has
/// moved its focus, Wine sets the keys down to those that the window system knows to be down, and keys that came
/// through the system's input are not among them. A person's keys come later than that.
constexpr DWORD kPauseAfterFocusMs = 300;

/// The main window in front, and the pause of a person who looks at it before pressing keys.
bool FrontForKeys(HWND frame) {
    if (!BringToFront(frame))
        return false;
    ::Sleep(kPauseAfterFocusMs);
    return true;
}

}  // namespace

void WriteEditorSetting(const char* name, DWORD value) {
    InUserRegistry([&] {
        const RegKey settings =
            RegKey::OpenForWriting(HKEY_CURRENT_USER, "Software\\Varnholt\\Ledgrove\\8.0\\Settings");
        settings.SetNumValue(name, static_cast<int>(value));
    });
}

HWND WaitForMainWindow(const ProgramRun& run) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (found = ::FindWindowExA(nullptr, nullptr, nullptr, nullptr); found;
                 found = ::FindWindowExA(nullptr, found, nullptr, nullptr)) {
                char text[300]{};
                ::GetWindowTextA(found, text, sizeof text);
                const std::string_view title{text};
                if (run.Owns(found) && ::IsWindowVisible(found) &&
                    (title.starts_with("Ledgrove - ") || title.ends_with(" - Ledgrove")))
                    return true;
            }
            return false;
        },
        ProgramRun::kPatienceMs);
    return found;
}

HWND FindDiagramView(HWND frame) {
    const HWND client = ::FindWindowExA(frame, nullptr, "MDIClient", nullptr);
    const HWND child = client ? reinterpret_cast<HWND>(::SendMessageA(client, WM_MDIGETACTIVE, 0, 0)) : nullptr;
    if (!child)
        return nullptr;
    // The view is the largest of the document window's panes: the rulers, the tabs and the scroll bars are narrow.
    struct Largest {
        HWND window = nullptr;
        long area = 0;
    } largest;
    ::EnumChildWindows(
        child,
        [](HWND window, LPARAM found) -> BOOL {
            RECT rect{};
            if (!::IsWindowVisible(window) || !::GetClientRect(window, &rect))
                return TRUE;
            auto& best = *reinterpret_cast<Largest*>(found);
            const long area = static_cast<long>(rect.right) * rect.bottom;
            if (area > best.area)
                best = {window, area};
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&largest));
    return largest.window;
}

std::optional<Point> FindColourOnScreen(HWND view, COLORREF colour) {
    RECT client{};
    ::GetClientRect(view, &client);
    const std::vector<std::uint32_t> pixels = ShownPixels(view, {client.right, client.bottom});
    const std::uint32_t wanted = PixelOf(colour);
    long long sumX = 0;
    long long sumY = 0;
    int count = 0;
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            if ((pixels[static_cast<std::size_t>(y) * client.right + x] & 0xFFFFFF) == wanted) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    if (count < kLeastPixels)
        return std::nullopt;
    return OnScreen(view, {static_cast<int>(sumX / count), static_cast<int>(sumY / count)});
}

bool DragColour(HWND view, COLORREF colour, Point offset) {
    if (!BringToFront(TopLevelOf(view)))
        return false;
    const std::optional<Point> from = FindColourOnScreen(view, colour);
    if (!from)
        return false;
    DragAlong(*from, *from + offset);
    return true;
}

bool WaitUntilColourMoved(HWND view, COLORREF colour, Point from, Point offset, DWORD patienceMs) {
    const long long wanted = static_cast<long long>(offset.x) * offset.x + static_cast<long long>(offset.y) * offset.y;
    return WaitUntil(
        [&] {
            const std::optional<Point> now = FindColourOnScreen(view, colour);
            if (!now)
                return false;
            // How far it went along the offset, against half of the offset's length, both squared and doubled.
            const long long along =
                static_cast<long long>(now->x - from.x) * offset.x + static_cast<long long>(now->y - from.y) * offset.y;
            return 2 * along >= wanted;
        },
        patienceMs);
}

std::uint64_t LastWritten(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

bool SaveWithKeys(HWND frame, const std::string& path) {
    const std::uint64_t before = LastWritten(path);
    if (!FrontForKeys(frame))
        return false;
    PressKeysOf({VK_CONTROL, 'S'});
    return WaitUntil([&] { return LastWritten(path) != before; }, 20'000);
}

bool CloseWithKeys(const ProgramRun& run, HWND frame) {
    if (!FrontForKeys(frame))
        return false;
    PressKeysOf({VK_MENU, VK_F4});
    run.WaitForExitCode(30'000);
    return run.HasEnded();
}

HWND WaitForEditorDialog(const ProgramRun& run, const char* caption, DWORD patienceMs) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            found = nullptr;
            for (HWND window = ::FindWindowExA(nullptr, nullptr, "#32770", caption); window && !found;
                 window = ::FindWindowExA(nullptr, window, "#32770", caption)) {
                if (run.Owns(window) && ::IsWindowVisible(window))
                    found = window;
            }
            return found && ::GetForegroundWindow() == found;
        },
        patienceMs);
    return found;
}

std::string DescribeShownDialog(const ProgramRun& run) {
    // A report that the last gesture left waits for the editor's next idle moment: give it that moment.
    const HWND shown = run.WaitForWindowOfClass("#32770", 1'000);
    std::string texts;
    for (HWND control = shown ? ::GetWindow(shown, GW_CHILD) : nullptr; control;
         control = ::GetWindow(control, GW_HWNDNEXT))
        texts += WholeText(control) + "\n";
    return texts;
}

std::string WholeText(HWND control) {
    DWORD_PTR length = 0;
    ::SendMessageTimeoutA(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5'000, &length);
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutA(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                          5'000, &copied);
    text.resize(copied);
    return text;
}

void ClickControl(HWND dialog, int id) {
    ClickAt(MiddleOf(::GetDlgItem(dialog, id)));
}

bool ChooseRowWithKeys(HWND control, const std::string& text, bool combo) {
    const auto row = static_cast<int>(::SendMessageA(control, combo ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT,
                                                     static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())));
    if (row < 0)
        return false;
    ClickAt(MiddleOf(control));
    if (combo) {
        // The click opened the list; a second closes it again with the focus kept.
        ClickAt(MiddleOf(control));
    }
    const UINT current = combo ? CB_GETCURSEL : LB_GETCURSEL;
    for (int step = 0; step < 200; ++step) {
        const auto at = static_cast<int>(::SendMessageA(control, current, 0, 0));
        if (at == row)
            return true;
        PressKeysOf({static_cast<WORD>(at < row ? VK_DOWN : VK_UP)});
        WaitUntil([&] { return static_cast<int>(::SendMessageA(control, current, 0, 0)) != at; }, 2'000);
    }
    return false;
}

bool ChooseRowWithPointer(HWND combo, const std::string& text) {
    const auto row = static_cast<int>(
        ::SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str())));
    if (row < 0)
        return false;
    ClickAt(MiddleOf(combo));
    // The list that drops down is a window of the combo box's thread.
    const DWORD thread = ::GetWindowThreadProcessId(combo, nullptr);
    HWND list = nullptr;
    WaitUntil(
        [&] {
            for (list = ::FindWindowExA(nullptr, nullptr, "ComboLBox", nullptr); list;
                 list = ::FindWindowExA(nullptr, list, "ComboLBox", nullptr)) {
                if (::GetWindowThreadProcessId(list, nullptr) == thread && ::IsWindowVisible(list))
                    return true;
            }
            return false;
        },
        5'000);
    if (!list)
        return false;
    const auto height = static_cast<int>(::SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    RECT client{};
    ::GetClientRect(list, &client);
    // The list drops down scrolled to the chosen row. A row out of view comes into it with clicks on the scroll
    // bar's upper or lower arrow, one row each.
    const auto topRow = [&] { return static_cast<int>(::SendMessageA(list, LB_GETTOPINDEX, 0, 0)); };
    const int rows = height > 0 ? static_cast<int>(client.bottom) / height : 0;
    for (int clicks = 0; rows > 0 && (row < topRow() || row >= topRow() + rows) && clicks < 200; ++clicks) {
        RECT frame{};
        ::GetWindowRect(list, &frame);
        const int arrow = ::GetSystemMetrics(SM_CXVSCROLL);
        const int before = topRow();
        const int x = frame.right - arrow / 2 - 1;
        ClickAt(row < before ? Point{x, frame.top + arrow / 2 + 1} : Point{x, frame.bottom - arrow / 2 - 1});
        if (!WaitUntil([&] { return topRow() != before; }, 2'000))
            break;
    }
    const int top = topRow();
    const int y = (row - top) * height + height / 2;
    if (height <= 0 || row < top || y >= client.bottom) {
        PressKeysOf({VK_ESCAPE});
        return false;
    }
    ClickAt(OnScreen(list, {client.right / 2, y}));
    return WaitUntil([&] { return static_cast<int>(::SendMessageA(combo, CB_GETCURSEL, 0, 0)) == row; }, 5'000);
}

std::string AnswerConsent(const ProgramRun& run, int button, const std::string& picture) {
    const HWND question = run.WaitForWindowOfClass("#32770");
    if (!question)
        return {};
    const std::string asked = DialogBoxText(question);
    Shot(question, picture);
    ClickControl(question, button);
    WaitUntil([&] { return !::IsWindow(question); });
    return asked;
}

HWND OpenMacroEditorFromMenu(const ProgramRun& run, HWND frame) {
    if (!FrontForKeys(frame))
        return nullptr;
    PressKeysOf({VK_MENU, 'T'});
    if (!run.WaitForWindowOfClass("#32768", 10'000))
        return nullptr;
    // "Visual &Basic Editor" of the Tools menu.
    PressKeysOf({'B'});
    return WaitForEditorDialog(run, "Macro Editor");
}

void Shot(HWND window, const std::string& name) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    TakeScreenshot(window, "scripted_task_" + name);
}

}  // namespace ledgrove::test
