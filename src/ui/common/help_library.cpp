// The context-help library, loaded on first use from the library's own folder.
#include "ui/common/help_library.h"

#include "platform/base/text/resource_strings.h"

namespace ledgrove {
namespace {

template <class Function>
Function Find(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(module, name))) : nullptr;
}

}  // namespace

HelpLibrary& HelpLibrary::Get() {
    static HelpLibrary library;
    return library;
}

HelpLibrary::HelpLibrary()
    // From our own folder only, so that no copy elsewhere on the search path runs in its place.
    : m_module(::LoadLibraryExA((GetOwnFolder() + kFileName).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
    m_getHintcord = Find<GetHintcordFunction>(m_module.get(), "GetHintcord");
    m_helpForId = Find<HelpForIdFunction>(m_module.get(), "Hintcord_HelpForID");
    m_helpInfo = Find<HelpInfoFunction>(m_module.get(), "Hintcord_HelpInfo");
    m_getMode = Find<decltype(m_getMode)>(m_module.get(), "GetHintcordMode");
    m_setMode = Find<decltype(m_setMode)>(m_module.get(), "SetHintcordMode");
}

std::int32_t HelpLibrary::GetMode() const {
    return m_getMode ? m_getMode() : 0;
}

void HelpLibrary::SetMode(std::int32_t mode) {
    if (m_setMode)
        m_setMode(mode != 0 ? TRUE : FALSE);
}

DWORD HelpLibrary::GetHintcord(HWND owner, HINSTANCE instance, DWORD_PTR id, DWORD windowHelpId, UINT* command,
                               HWND window, char* path, std::size_t pathSize) {
    if (pathSize > 0)
        path[0] = '\0';
    if (!m_getHintcord)
        return 0;
    return m_getHintcord(owner, instance, id, windowHelpId, command, window, path, static_cast<UINT>(pathSize), 0, 0);
}

bool HelpLibrary::HelpForId(HWND window, DWORD helpId) {
    return m_helpForId && m_helpForId(::GetModuleHandleA(nullptr), window, 0, helpId, 0) != FALSE;
}

bool HelpLibrary::HelpInfo(DWORD dialogHelpId, const HELPINFO& info) {
    return m_helpInfo && m_helpInfo(::GetModuleHandleA(nullptr), dialogHelpId, &info, 0, 0) != FALSE;
}

}  // namespace ledgrove
