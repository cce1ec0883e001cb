// The periodic handlers that programs register with the Application: one timer of one second for all of them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/com/com_ptr.h"
#include "platform/base/scope.h"
#include "platform/base/system/win32.h"

namespace ledgrove {

/// One registration: its handler is called every `interval` ticks.
struct CTimerHandlerEntry {
    std::int32_t cookie = 0;
    std::int32_t ticks = 0;
    std::int16_t interval = 0;
    /// While above 0 the handler is not called; nothing in the model pauses one.
    int pauseCount = 0;
    /// Taken out of the registry, perhaps during a tick that still holds it.
    bool removed = false;
    ComPtr<IUnknown> handler;
};

/// The registry, made on first use, owns a thread timer of 1000 ms that runs as long as the registry exists; the
/// first call of a handler comes after its whole interval.
class CTimerHandlerRegistry : NonCopyable {
public:
    static constexpr UINT kPeriod = 1000;

    CTimerHandlerRegistry();
    ~CTimerHandlerRegistry();

    /// The cookie that names the registration; never 0, never one given before.
    std::int32_t Add(IUnknown* handler, std::int16_t interval);
    /// A cookie that names no registration is ignored.
    void Remove(std::int32_t cookie);
    std::size_t GetCount() const { return m_entries.size(); }

    /// One tick: each registration counts it, and those whose interval is full call their handler's OnTimer. The
    /// tick walks the registrations as they stood when it began: a handler may remove registrations, its own too,
    /// and those removed are not called again; one added during the tick counts from the next.
    void Tick();

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);

    std::vector<std::shared_ptr<CTimerHandlerEntry>> m_entries;
    std::int32_t m_lastCookie = 0;
    UINT_PTR m_timer = 0;
};

CTimerHandlerRegistry& GetTimerHandlerRegistry();

}  // namespace ledgrove
