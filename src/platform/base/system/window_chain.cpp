// The process's table of chained window procedures.
#include "platform/base/system/window_chain.h"

#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace ledgrove::detail {
namespace {

struct Link {
    WNDPROC next = nullptr;
    /// Null once the procedure was taken out while another stood before it.
    void* data = nullptr;
};

using LinkKey = std::pair<HWND, WNDPROC>;

struct Links {
    std::mutex lock;
    std::map<LinkKey, Link> links;
};

Links& GetLinks() {
    static Links links;
    return links;
}

}  // namespace

bool ChainWindow(HWND window, WNDPROC entry, void* data) {
    DWORD process = 0;
    if (!window || !::GetWindowThreadProcessId(window, &process) || process != ::GetCurrentProcessId())
        return false;
    Links& table = GetLinks();
    {
        const std::scoped_lock held{table.lock};
        if (const auto found = table.links.find({window, entry}); found != table.links.end()) {
            found->second.data = data;
            return true;
        }
        table.links[{window, entry}] = {reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC)), data};
    }
    if (::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry)))
        return true;
    const std::scoped_lock held{table.lock};
    table.links.erase({window, entry});
    return false;
}

void UnchainWindow(HWND window, WNDPROC entry) {
    Links& table = GetLinks();
    std::optional<WNDPROC> restore;
    {
        const std::scoped_lock held{table.lock};
        const auto found = table.links.find({window, entry});
        if (found == table.links.end())
            return;
        if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC)) != entry) {
            found->second.data = nullptr;
            return;
        }
        restore = found->second.next;
        table.links.erase(found);
    }
    ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*restore));
}

LRESULT CallChained(HWND window, UINT id, WPARAM wParam, LPARAM lParam, ChainedWindowProc proc, WNDPROC entry) {
    Links& table = GetLinks();
    Link link;
    {
        const std::scoped_lock held{table.lock};
        const auto found = table.links.find({window, entry});
        if (found == table.links.end())
            return ::DefWindowProcA(window, id, wParam, lParam);
        link = found->second;
        if (id == WM_NCDESTROY)
            table.links.erase(found);
    }
    if (!link.data)
        return ::CallWindowProcA(link.next, window, id, wParam, lParam);
    return proc(window, id, wParam, lParam, link.next, link.data);
}

}  // namespace ledgrove::detail
