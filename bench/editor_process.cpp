// The editor started as a program of its own on the benchmark chart, timed by the processor time that it and the Wine
// server take until it falls idle.
#include "bench/editor_process.h"

#include <chrono>
#include <optional>
#include <vector>

#include "bench/measure.h"
#include "core/app/grov_app.h"
#include "platform/base/exceptions.h"
#include "platform/base/system/handles.h"
#include "platform/base/text/resource_strings.h"

namespace ledgrove::bench {
namespace {

using Clock = std::chrono::steady_clock;

/// A person sees an editor that has taken no processor time for this long as done.
constexpr std::chrono::milliseconds kIdle{300};
constexpr std::chrono::milliseconds kPoll{10};
constexpr std::chrono::seconds kPatience{60};
constexpr DWORD kCloseTimeoutMilliseconds = 30'000;

/// The editor's settings, moved aside for as long as this lives and put back at its end; the benchmark's editors
/// start with none.
class SettingsSetAside : NonCopyable {
public:
    SettingsSetAside() {
        HKEY key = nullptr;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, m_key.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
            return;
        const UniqueHandle<HKEY, RegCloseKey> settings{key};
        HKEY saved = nullptr;
        if (::RegCreateKeyA(HKEY_CURRENT_USER, m_saved.c_str(), &saved) != ERROR_SUCCESS)
            throw CException{"cannot set the editor's settings aside"};
        const UniqueHandle<HKEY, RegCloseKey> copy{saved};
        if (::RegCopyTreeA(settings.get(), nullptr, copy.get()) != ERROR_SUCCESS)
            throw CException{"cannot set the editor's settings aside"};
        m_had = true;
        Clear();
    }
    ~SettingsSetAside() {
        Clear();
        if (!m_had)
            return;
        HKEY saved = nullptr;
        HKEY key = nullptr;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, m_saved.c_str(), 0, KEY_READ, &saved) != ERROR_SUCCESS)
            return;
        const UniqueHandle<HKEY, RegCloseKey> copy{saved};
        if (::RegCreateKeyA(HKEY_CURRENT_USER, m_key.c_str(), &key) == ERROR_SUCCESS) {
            const UniqueHandle<HKEY, RegCloseKey> settings{key};
            if (::RegCopyTreeA(copy.get(), nullptr, settings.get()) == ERROR_SUCCESS) {
                ::RegDeleteTreeA(HKEY_CURRENT_USER, m_saved.c_str());
                ::RegDeleteKeyA(HKEY_CURRENT_USER, m_saved.c_str());
            }
        }
    }

    /// What an editor of a round left behind.
    void Clear() const {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, m_key.c_str());
        ::RegDeleteKeyA(HKEY_CURRENT_USER, m_key.c_str());
    }

private:
    static std::string EditorKey() {
        std::string key = GetGrovApp().GetProfileSectionKey({});
        while (!key.empty() && key.back() == '\\')
            key.pop_back();
        return key;
    }

    std::string m_key = EditorKey();
    std::string m_saved = m_key + " (set aside by the benchmark)";
    bool m_had = false;
};

/// Asks the editor's main window to close, as a person does, and waits for its end.
void Close(const PROCESS_INFORMATION& started) {
    struct Search {
        DWORD process;
        std::vector<HWND> windows;
    } search{started.dwProcessId, {}};
    ::EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& found = *reinterpret_cast<Search*>(parameter);
            DWORD process = 0;
            ::GetWindowThreadProcessId(window, &process);
            if (process == found.process && ::IsWindowVisible(window) && !::GetWindow(window, GW_OWNER))
                found.windows.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    for (const HWND window : search.windows)
        ::PostMessageA(window, WM_CLOSE, 0, 0);
    if (::WaitForSingleObject(started.hProcess, kCloseTimeoutMilliseconds) != WAIT_OBJECT_0) {
        ::TerminateProcess(started.hProcess, 1);
        throw CException{"the editor did not close"};
    }
}

/// The editor's process as the machine knows it, once it has started.
UnixProcessTimes FindEditor(int lastBefore, const PROCESS_INFORMATION& started) {
    const Clock::time_point begun = Clock::now();
    for (;;) {
        // Process ids wrap round; the prefix has one editor.
        const int after = Clock::now() - begun < kPatience / 2 ? lastBefore : 0;
        if (const std::optional<int> pid = FindWineProcess(after, "ledgrove-edit.exe"))
            return UnixProcessTimes{*pid};
        if (::WaitForSingleObject(started.hProcess, static_cast<DWORD>(kPoll.count())) == WAIT_OBJECT_0)
            throw CException{"the editor ended as it started"};
        if (Clock::now() - begun > kPatience)
            throw CException{"cannot find the editor's process"};
    }
}

/// One start: the processor time of the editor and of the server until the editor has been idle for `kIdle`.
double StartOnce(const std::string& commandLine, const UnixProcessTimes& server) {
    const int lastBefore = LastUnixProcessId();
    const double serverBefore = server.Milliseconds();
    STARTUPINFOA start{.cb = sizeof start};
    start.dwFlags = STARTF_USESHOWWINDOW;
    start.wShowWindow = SW_SHOWNORMAL;
    const StartedProcess process = StartProcess(commandLine, start);
    const PROCESS_INFORMATION& started = process.info;
    const Clock::time_point begun = Clock::now();
    // Looking for the process asks the server to open files of `/proc`, which is not the editor's work.
    const double serverBeforeSearch = server.Milliseconds();
    const UnixProcessTimes times = FindEditor(lastBefore, started);
    const double search = server.Milliseconds() - serverBeforeSearch;
    double editor = times.Milliseconds();
    Clock::time_point changed = Clock::now();
    for (;;) {
        if (::WaitForSingleObject(started.hProcess, static_cast<DWORD>(kPoll.count())) == WAIT_OBJECT_0)
            throw CException{"the editor ended as it opened the file"};
        const double now = times.Milliseconds();
        if (now != editor) {
            editor = now;
            changed = Clock::now();
        } else if (Clock::now() - changed >= kIdle) {
            break;
        }
        if (Clock::now() - begun > kPatience)
            throw CException{"the editor did not fall idle"};
    }
    const double total = editor + server.Milliseconds() - serverBefore - search;
    Close(started);
    return total;
}

}  // namespace

double MeasureEditorStart(const std::string& path, int rounds) {
    const SettingsSetAside settings;
    const std::string commandLine = '"' + GetOwnFolder() + "ledgrove-edit.exe\" \"" + path + '"';
    const UnixProcessTimes server = WineServerTimes();
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        times.push_back(StartOnce(commandLine, server));
        settings.Clear();
    }
    return Median(std::move(times));
}

}  // namespace ledgrove::bench
