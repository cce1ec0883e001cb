// Registration of the controls' window classes, and the procedure that gives each window its state.
#include "platform/controls/control_class.h"

#include "platform/base/text/resource_strings.h"
#include "platform/controls/bar_combos.h"
#include "platform/controls/color_button.h"
#include "platform/controls/color_well.h"
#include "platform/controls/groove.h"

namespace ledgrove {

bool RegisterControl(const char* name, WNDPROC proc, const char* base, WNDPROC* baseProc, int extraBytes) {
    const HINSTANCE instance = GetOwnModule();
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof(existing);
    WNDCLASSEXA info{};
    info.cbSize = sizeof(info);
    if (base && GetClassInfoExA(nullptr, base, &info)) {
        if (baseProc)
            *baseProc = info.lpfnWndProc;
        info.cbWndExtra += extraBytes;
    } else {
        info.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        info.hCursor = LoadCursor(nullptr, IDC_ARROW);
        info.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        info.cbWndExtra = extraBytes;
    }
    if (GetClassInfoExA(instance, name, &existing))
        return true;
    info.style |= CS_GLOBALCLASS;
    info.lpfnWndProc = proc;
    info.hInstance = instance;
    info.lpszClassName = name;
    info.lpszMenuName = nullptr;
    return RegisterClassExA(&info) != 0;
}

void RegisterControlClasses() {
    RegisterGrooveClass();
    RegisterColorWellClass();
    RegisterColorButtonClass();
    CZoomCombo::Register();
}

void ControlState::NotifyParent(UINT code) const {
    const HWND parent = m_notify ? m_notify : GetParent(m_window);
    if (parent)
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(m_window), code), reinterpret_cast<LPARAM>(m_window));
}

namespace detail {

LRESULT RunControlProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam,
                       std::unique_ptr<ControlState> (*make)(HWND)) {
    auto* state = reinterpret_cast<ControlState*>(GetWindowLongPtrA(window, 0));
    if (id == WM_NCCREATE && !state) {
        try {
            state = make(window).release();
        } catch (...) {
            return FALSE;
        }
        SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(state));
    }
    LRESULT result = 0;
    bool handled = false;
    if (state) {
        try {
            handled = state->OnMessage(id, wParam, lParam, result);
        } catch (...) {
            // No exception crosses a window procedure; the message is then left to the system.
            handled = false;
        }
    }
    if (!handled)
        result = DefWindowProcA(window, id, wParam, lParam);
    if (id == WM_NCDESTROY && state) {
        SetWindowLongPtrA(window, 0, 0);
        const std::unique_ptr<ControlState> owned{state};
    }
    return result;
}

}  // namespace detail

}  // namespace ledgrove
