// The context-help library: for a command, a dialog, a control or a part of a window, it shows in a pop-up at the
// pointer the prompt that the resource library gives for that id, and answers "no help" where there is none.
//
// Help ids carry the framework's bases: 0x10000 + a command id, 0x20000 + a resource id, 0x40000 + a non-client
// hit-test code. The library loads the resource library from its own folder.
#pragma once

#include <windows.h>

extern "C" {

/// The pair of ids that a WM_HELP request is about: a menu's handle and 0x10000, or a control's id twice.
struct HintcordIdPair {
    DWORD_PTR first;
    DWORD second;
};

/// Decides what help a request shows. `id` is a help id, or for HELP_WM_HELP a pointer to a `HintcordIdPair`.
/// Answers the help context, 0 for no help; writes the help file's path (empty: no file) and may change the command.
__declspec(dllexport) DWORD WINAPI GetHintcord(HWND owner, HINSTANCE instance, DWORD_PTR id, DWORD windowHelpId,
                                               UINT* command, HWND window, char* path, UINT pathSize, DWORD, DWORD);
/// Shows the help of a help id at the pointer, or "no help". `window` owns the pop-up.
__declspec(dllexport) BOOL WINAPI Hintcord_HelpForID(HINSTANCE instance, HWND window, DWORD, DWORD helpId, DWORD);
/// Shows the help of a WM_HELP request in a dialog whose help id is `dialogHelpId`.
__declspec(dllexport) BOOL WINAPI
    Hintcord_HelpInfo(HINSTANCE instance, DWORD dialogHelpId, const HELPINFO* info, DWORD, DWORD);
/// The help link mode: whether help follows links into other help.
__declspec(dllexport) BOOL WINAPI GetHintcordMode();
__declspec(dllexport) void WINAPI SetHintcordMode(BOOL on);
}
