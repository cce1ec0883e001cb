// Dialog boxes as a window hook meets them.
#include "support/dialog_boxes.h"

namespace ledgrove::test {

// Answers a hook's questions about a box from what the system knows of the window: its process,
// class, owner and child labels.
bool IsOwnDialogBox(HWND window) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    return process == ::GetCurrentProcessId() && ::GetClassLongPtrA(window, GCW_ATOM) == LOWORD(WC_DIALOG);
}

bool IsModeless(HWND box) {
    HWND owner = ::GetWindow(box, GW_OWNER);
    return owner && ::IsWindowEnabled(owner);
}

std::string DialogBoxText(HWND box) {
    std::string text;
    // Each label found is where the next search starts; null begins at the first child.
    for (HWND label = nullptr; (label = ::FindWindowExA(box, label, "Static", nullptr));) {
        char part[1024]{};
        ::GetWindowTextA(label, part, sizeof part);
        text += part;
    }
    return text;
}

}  // namespace ledgrove::test
