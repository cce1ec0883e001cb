// A desktop a test process: slots held by machine-wide mutexes, and one process that keeps the slots' desktops alive.
#include "support/desktops.h"

#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/base/system/win32.h"

namespace ledgrove::test {
namespace {

/// More than the test processes that run at once on one display.
constexpr int kDesktopSlots = 48;
/// The size of the display, since once any desktop of its own exists, every process of the default desktop reports that
/// desktop's size as the screen's, and the size of the screen decides what drawings through metafiles look like.
constexpr const char* kDesktopSize = "1280x1024";
constexpr DWORD kKeeperWait = 10'000;

std::string SlotName(int slot) {
    return "LedgroveTest" + std::to_string(slot);
}

std::string EventName(const char* what, int slot) {
    return std::string{"Global\\LedgroveDesktop"} + what + std::to_string(slot);
}

/// Holds a slot for the life of the process: a mutex that no other process of the display holds.
int TakeDesktopSlot() {
    for (;;) {
        for (int slot = 0; slot < kDesktopSlots; ++slot) {
            const std::string name = "Global\\LedgroveDesktopSlot" + std::to_string(slot);
            HANDLE mutex = ::CreateMutexA(nullptr, FALSE, name.c_str());
            if (!mutex)
                continue;
            const DWORD waited = ::WaitForSingleObject(mutex, 0);
            if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
                return slot;  // the handle stays open, and the mutex held, until the process ends
            ::CloseHandle(mutex);
        }
        ::Sleep(50);
    }
}

/// Wine makes a desktop of the size that the user's registry gives for its name.
void DeclareDesktop(const std::string& name) {
    HKEY desktops = nullptr;
    if (::RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Wine\\Explorer\\Desktops", &desktops) != ERROR_SUCCESS)
        return;
    ::RegSetValueExA(desktops, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(kDesktopSize),
                     static_cast<DWORD>(std::strlen(kDesktopSize) + 1));
    ::RegCloseKey(desktops);
}

HDESK MakeDesktop(const std::string& name) {
    DeclareDesktop(name);
    return ::CreateDesktopA(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
}

/// Asks the keeper, if it runs, to start the slot's desktop, and waits until it has.
void AskKeeper(int slot) {
    HANDLE wanted = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, EventName("Wanted", slot).c_str());
    HANDLE ready = ::OpenEventA(SYNCHRONIZE, FALSE, EventName("Ready", slot).c_str());
    if (wanted && ready) {
        ::SetEvent(wanted);
        ::WaitForSingleObject(ready, kKeeperWait);
    }
    if (wanted)
        ::CloseHandle(wanted);
    if (ready)
        ::CloseHandle(ready);
}

}  // namespace

std::string MoveToOwnDesktop() {
    const int slot = TakeDesktopSlot();
    AskKeeper(slot);
    const std::string name = SlotName(slot);
    HDESK desktop = MakeDesktop(name);
    if (!desktop)
        return "no desktop " + name + ": error " + std::to_string(::GetLastError());
    if (!::SetThreadDesktop(desktop))
        return "the thread keeps its desktop: error " + std::to_string(::GetLastError());
    return {};
}

void HoldDesktops() {
    std::vector<HANDLE> wanted;
    std::vector<HANDLE> ready;
    for (int slot = 0; slot < kDesktopSlots; ++slot) {
        wanted.push_back(::CreateEventA(nullptr, FALSE, FALSE, EventName("Wanted", slot).c_str()));
        ready.push_back(::CreateEventA(nullptr, TRUE, FALSE, EventName("Ready", slot).c_str()));
    }
    // The default desktop first, as before any slot.
    ::GetDesktopWindow();
    std::puts("holding the desktop");
    std::fflush(stdout);
    std::vector<bool> held(kDesktopSlots);
    for (;;) {
        // WaitForMultipleObjects takes at most 64 handles, and there are fewer slots.
        const DWORD woken = ::WaitForMultipleObjects(static_cast<DWORD>(wanted.size()), wanted.data(), FALSE, INFINITE);
        const auto slot = static_cast<int>(woken - WAIT_OBJECT_0);
        if (slot < 0 || slot >= kDesktopSlots || held[static_cast<std::size_t>(slot)])
            continue;
        held[static_cast<std::size_t>(slot)] = true;
        std::thread{[slot, done = ready[static_cast<std::size_t>(slot)]] {
            // The desktop's window, and with it its keeper, exists from here until Wine stops.
            if (HDESK desktop = MakeDesktop(SlotName(slot)); desktop && ::SetThreadDesktop(desktop))
                ::GetDesktopWindow();
            ::SetEvent(done);
            ::Sleep(INFINITE);
        }}.detach();
    }
}

}  // namespace ledgrove::test
