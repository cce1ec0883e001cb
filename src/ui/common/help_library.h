// The context-help library, loaded on first use from the library's own folder.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base/system/handles.h"
#include "platform/base/system/win32.h"

namespace ledgrove {

/// The pair of ids that a WM_HELP request is about: a menu's handle and the help id of its item, or a control's id
/// twice.
struct HintcordIdPair {
    DWORD_PTR first;
    DWORD second;
};

class HelpLibrary : NonCopyable {
public:
    static HelpLibrary& Get();

    /// The library's name, as the help code loads it.
    static constexpr char kFileName[] = "HINTCORD2.dll";

    /// The help context of a request (0: none, and the library has said so), with the help file's path; for
    /// HELP_WM_HELP and HELP_CONTEXTMENU `id` is the address of a `HintcordIdPair`.
    DWORD GetHintcord(HWND owner, HINSTANCE instance, DWORD_PTR id, DWORD windowHelpId, UINT* command, HWND window,
                      char* path, std::size_t pathSize);
    /// Shows the help of the help id at the pointer; false when there is none (the pop-up says so).
    bool HelpForId(HWND window, DWORD helpId);
    /// The help of a dialog's WM_HELP request.
    bool HelpInfo(DWORD dialogHelpId, const HELPINFO& info);

    bool IsLoaded() const { return m_module != nullptr; }
    /// The library's mode switch, which scripts read and set; 0 without the library.
    std::int32_t GetMode() const;
    void SetMode(std::int32_t mode);

private:
    HelpLibrary();

    using GetHintcordFunction = DWORD(WINAPI*)(HWND, HINSTANCE, DWORD_PTR, DWORD, UINT*, HWND, char*, UINT, DWORD,
                                               DWORD);
    using HelpForIdFunction = BOOL(WINAPI*)(HINSTANCE, HWND, DWORD, DWORD, DWORD);
    using HelpInfoFunction = BOOL(WINAPI*)(HINSTANCE, DWORD, const HELPINFO*, DWORD, DWORD);

    LibraryHandle m_module;
    GetHintcordFunction m_getHintcord = nullptr;
    HelpForIdFunction m_helpForId = nullptr;
    HelpInfoFunction m_helpInfo = nullptr;
    BOOL(WINAPI* m_getMode)() = nullptr;
    void(WINAPI* m_setMode)(BOOL) = nullptr;
};

}  // namespace ledgrove
