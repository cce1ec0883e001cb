// The context-help library's entry points.
#include "hintcord.h"

#include <exception>
#include <optional>
#include <string>

#include "help_popup.h"
#include "help_texts.h"

namespace hintcord {
namespace {

BOOL g_linkMode = FALSE;

POINT CursorPosition() {
    // Zeroed first, so that a failed call gives the screen's origin and not a random point.
    POINT at{};
    ::GetCursorPos(&at);
    return at;
}

/// Shows the text, or "no help"; answers whether there was a text.
bool Show(HWND owner, const std::optional<std::string>& text, POINT at) {
    // The pop-up comes up in both cases; the result is how the entry points learn whether help was
    // found.
    ShowPopup(owner, text ? *text : NoHelpText(), at);
    return text.has_value();
}

/// The id pair of a WM_HELP or context-menu request: a control's id twice, or a menu's handle with the help id of
/// its item.
const HintcordIdPair* RequestedPair(DWORD_PTR id, UINT command) {
    // For these two commands the number is a pointer to the pair. For any other it is a plain id,
    // which must not be followed as an address. A null pointer also sends the caller down the way
    // for plain ids.
    if (command != HELP_WM_HELP && command != HELP_CONTEXTMENU)
        return nullptr;
    return reinterpret_cast<const HintcordIdPair*>(id);
}

}  // namespace
}  // namespace hintcord

using namespace hintcord;

extern "C" {

DWORD WINAPI GetHintcord(HWND owner, HINSTANCE, DWORD_PTR id, DWORD windowHelpId, UINT* command, HWND window,
                         char* path, UINT pathSize, DWORD, DWORD) {
    // Standard exceptions end here as "no help", since they must not cross the C interface.
    try {
        if (path && pathSize > 0)
            path[0] = '\0';  // no help file: the pop-up is the help
        const UINT request = command ? *command : HELP_CONTEXT;
        switch (request) {
        case HELP_QUIT:
        case HELP_FINDER:
        case HELP_FORCEFILE:
        case HELP_HELPONHELP:
            return 0;
        default:
            break;
        }
        DWORD helpId = static_cast<DWORD>(id);
        std::optional<std::string> text;
        if (const HintcordIdPair* const pair = RequestedPair(id, request)) {
            helpId = pair->second;
            // A plain control id lies below the first base: 2 (IDCANCEL) goes to the button texts,
            // while 0x1E101 goes to the resource library.
            text = helpId < kCommandBase ? FindControlHelpText(static_cast<int>(helpId)) : FindHelpText(helpId);
        } else {
            text = FindHelpText(helpId);
        }
        // The window's own id is tried when the item has no text. `helpId` changes with it, so
        // that the answer names the id whose text is shown.
        if (!text && windowHelpId != 0) {
            helpId = windowHelpId;
            text = FindHelpText(helpId);
        }
        // Without a text the pop-up has still been shown, but the answer is 0 and the command
        // stays as it was.
        if (!Show(window ? window : owner, text, CursorPosition()))
            return 0;
        if (command)
            *command = HELP_CONTEXTPOPUP;
        return helpId;
    } catch (const std::exception&) {
        return 0;
    }
}

BOOL WINAPI Hintcord_HelpForID(HINSTANCE, HWND window, DWORD, DWORD helpId, DWORD) {
    try {
        return Show(window, FindHelpText(helpId), CursorPosition());
    } catch (const std::exception&) {
        return FALSE;
    }
}

BOOL WINAPI Hintcord_HelpInfo(HINSTANCE, DWORD dialogHelpId, const HELPINFO* info, DWORD, DWORD) {
    try {
        if (!info)
            return FALSE;
        std::optional<std::string> text;
        if (info->iContextType == HELPINFO_WINDOW)
            text = FindControlHelpText(info->iCtrlId);
        // The mask takes off any base that the id already has, so 0x81 and 0x20081 both ask for
        // 0x20081.
        if (!text)
            text = FindHelpText(kResourceBase + (dialogHelpId & ~kBaseMask));
        const auto window = static_cast<HWND>(info->hItemHandle);
        // For a menu item the handle is a menu's, which cannot own a window.
        return Show(info->iContextType == HELPINFO_WINDOW ? window : nullptr, text, info->MousePos);
    } catch (const std::exception&) {
        return FALSE;
    }
}

BOOL WINAPI GetHintcordMode() {
    return g_linkMode;
}

void WINAPI SetHintcordMode(BOOL on) {
    // Folds any nonzero value to TRUE, so the getter answers exactly TRUE or FALSE.
    g_linkMode = on ? TRUE : FALSE;
}
}
