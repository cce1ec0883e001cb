// The timer handlers: a thread timer, whose callback the thread's message loop runs between messages.
#include "automation/objectmodel/om_timer_handlers.h"

#include "automation/objectmodel/model_idl.h"

namespace ledgrove {
namespace {

/// The id the timer asks for; a timer without a window is given one of the system's own.
constexpr UINT_PTR kRequestedTimerId = 0x201;

}  // namespace

CTimerHandlerRegistry::CTimerHandlerRegistry()
    : m_timer(::SetTimer(nullptr, kRequestedTimerId, kPeriod, &CTimerHandlerRegistry::OnTimer)) {}

CTimerHandlerRegistry::~CTimerHandlerRegistry() {
    if (m_timer)
        ::KillTimer(nullptr, m_timer);
}

std::int32_t CTimerHandlerRegistry::Add(IUnknown* handler, std::int16_t interval) {
    auto entry = std::make_shared<CTimerHandlerEntry>();
    entry->cookie = ++m_lastCookie;
    entry->interval = interval;
    entry->handler = ComPtr<IUnknown>{handler};
    m_entries.push_back(std::move(entry));
    return m_lastCookie;
}

void CTimerHandlerRegistry::Remove(std::int32_t cookie) {
    std::erase_if(m_entries, [cookie](const auto& entry) {
        if (entry->cookie != cookie)
            return false;
        entry->removed = true;
        return true;
    });
}

void CTimerHandlerRegistry::Tick() {
    // Each entry is held while its handler runs, which may remove it or others.
    const std::vector<std::shared_ptr<CTimerHandlerEntry>> entries = m_entries;
    for (const std::shared_ptr<CTimerHandlerEntry>& entry : entries) {
        if (entry->removed)
            continue;
        ++entry->ticks;
        if (entry->ticks < entry->interval || entry->pauseCount != 0 || entry->interval == 0)
            continue;
        entry->ticks = 0;
        if (const auto handler = entry->handler.As<IOmTimerHandler>())
            handler->OnTimer();
    }
}

void CALLBACK CTimerHandlerRegistry::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    GetTimerHandlerRegistry().Tick();
}

CTimerHandlerRegistry& GetTimerHandlerRegistry() {
    static CTimerHandlerRegistry registry;
    return registry;
}

}  // namespace ledgrove
