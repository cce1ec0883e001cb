// Registration of the controls' window classes, and the procedure that gives each window its state.
#include "platform/controls/control_class.h"

#include <map>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/bar_combos.h"
#include "platform/controls/color_button.h"
#include "platform/controls/color_well.h"
#include "platform/controls/groove.h"

namespace ledgrove {
namespace {

struct ObjectClass {
    WNDPROC systemProc = nullptr;
    std::function<std::unique_ptr<CWnd>()> make;
};

std::map<std::string, ObjectClass>& ObjectClasses() {
    static std::map<std::string, ObjectClass> classes;
    return classes;
}

/// The first procedure of a window of such a class: it attaches the object, which from then on sees every message
/// and passes on here what it leaves, to go on to the system's procedure.
LRESULT CALLBACK ObjectClassProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    char name[64]{};
    GetClassNameA(window, name, sizeof(name));
    const auto found = ObjectClasses().find(name);
    if (found == ObjectClasses().end())
        return DefWindowProcA(window, id, wParam, lParam);
    if (id == WM_NCCREATE && !CWnd::FromHandle(window)) {
        if (std::unique_ptr<CWnd> object = found->second.make(); object && object->SubclassWindow(window)) {
            CWnd::HandOverToWindow(std::move(object));
            return SendMessageA(window, id, wParam, lParam);
        }
    }
    return CallWindowProcA(found->second.systemProc, window, id, wParam, lParam);
}

}  // namespace

bool RegisterObjectClass(const char* name, const char* systemClass, std::function<std::unique_ptr<CWnd>()> make) {
    if (ObjectClasses().contains(name))
        return true;
    WNDCLASSA info{};
    if (!GetClassInfoA(nullptr, systemClass, &info))
        return false;
    ObjectClass entry{info.lpfnWndProc, std::move(make)};
    info.lpfnWndProc = ObjectClassProc;
    info.hInstance = GetOwnModule();
    info.lpszClassName = name;
    info.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
    if (!RegisterClassA(&info) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return false;
    ObjectClasses().emplace(name, std::move(entry));
    return true;
}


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
