// Registration of the controls' window classes, the procedure that gives each window its object, and the table of
// the controls that paint themselves.
#include "platform/controls/control_class.h"

#include <map>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/bar_combos.h"
#include "platform/controls/color_button.h"
#include "platform/controls/color_well.h"
#include "platform/controls/groove.h"
#include "platform/controls/painting.h"

namespace ledgrove {
namespace {

// Window classes are registered under one shared procedure, and a map from class name to system
// procedure and factory tells that procedure what to do for each window. At WM_NCCREATE it makes
// the object, attaches it, hands it over to the window and sends the message again, so that the
// object sees it too. A class must be registered here before its first window is created.
// `CPaintedControl` then gives such objects their shared answers to painting, focus and dialog-key
// messages.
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
    // A class name can have at most 63 characters: a longer one is cut off here and not found in
    // the map.
    char name[64]{};
    GetClassNameA(window, name, sizeof(name));
    const auto found = ObjectClasses().find(name);
    if (found == ObjectClasses().end())
        return DefWindowProcA(window, id, wParam, lParam);
    // The message sent again below comes back here through the object. `FromHandle` then finds
    // that object, so no second one is made and the message goes on to the system's procedure.
    if (id == WM_NCCREATE && !CWnd::FromHandle(window)) {
        std::unique_ptr<CWnd> object;
        try {
            object = found->second.make();
        } catch (...) {
            // No exception crosses a window procedure; the window is then not made.
            return FALSE;
        }
        // Ownership passes to the window only once the object is attached. If the factory returns
        // null or attaching fails, the object is freed here and the window goes on without one.
        if (object && object->SubclassWindow(window)) {
            CWnd::HandOverToWindow(std::move(object));
            return ::SendMessageA(window, id, wParam, lParam);
        }
    }
    return CallWindowProcA(found->second.systemProc, window, id, wParam, lParam);
}

}  // namespace

bool RegisterObjectClass(const char* name, const char* systemClass, std::function<std::unique_ptr<CWnd>()> make) {
    if (ObjectClasses().contains(name))
        return true;
    WNDCLASSA info{};
    // Starting from the system class's own data keeps its extra window bytes and styles, which its
    // procedure relies on.
    if (!GetClassInfoA(nullptr, systemClass, &info))
        return false;
    // The system's procedure must be saved before the next line overwrites it.
    ObjectClass entry{info.lpfnWndProc, std::move(make)};
    info.lpfnWndProc = ObjectClassProc;
    info.hInstance = GetOwnModule();
    info.lpszClassName = name;
    info.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
    if (!RegisterClassA(&info) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return false;
    // The entry is added only after the system accepts the class, so a failed registration can be
    // tried again.
    ObjectClasses().emplace(name, std::move(entry));
    return true;
}

bool RegisterControl(const char* name, std::function<std::unique_ptr<CWnd>()> make) {
    if (ObjectClasses().contains(name))
        return true;
    WNDCLASSA info{};
    info.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
    info.lpfnWndProc = ObjectClassProc;
    info.hInstance = GetOwnModule();
    info.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A system colour is given as its index plus one, since 0 would mean no brush: COLOR_BTNFACE
    // is 15, so 16 is stored.
    info.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    info.lpszClassName = name;
    if (!RegisterClassA(&info) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return false;
    ObjectClasses().emplace(name, ObjectClass{DefWindowProcA, std::move(make)});
    return true;
}

void RegisterControlClasses() {
    RegisterGrooveClass();
    RegisterColorWellClass();
    RegisterColorButtonClass();
    CZoomCombo::Register();
}

// The call returns only after the receiver has handled the command. The id goes in the low word
// and the code in the high word: id 100 with code 2 gives 0x00020064.
void CPaintedControl::NotifyParent(UINT code) const {
    const HWND parent = m_notify ? m_notify : ::GetParent(m_hWnd);
    if (parent)
        ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
}

bool CPaintedControl::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CPaintedControl> kMessages[] = {
        On<WM_PAINT, &CPaintedControl::OnPaint>(),
        On<WM_ERASEBKGND, &CPaintedControl::OnEraseBackground>(),
        On<WM_SETFOCUS, &CPaintedControl::OnRepaintAndPassOn>(),
        On<WM_KILLFOCUS, &CPaintedControl::OnRepaintAndPassOn>(),
        On<WM_ENABLE, &CPaintedControl::OnRepaintAndPassOn>(),
        On<WM_GETDLGCODE, &CPaintedControl::OnGetDialogCode>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

void CPaintedControl::OnPaint() {
    PaintWindow(m_hWnd, [this](HDC dc) { Paint(dc); });
}

// TRUE tells the system that the background is dealt with, which avoids flicker before `Paint`.
// For a control that does not cover its client, false lets the class brush erase it.
bool CPaintedControl::OnEraseBackground(Message& message) {
    if (!CoversClient())
        return false;
    message.result = TRUE;
    return true;
}

// Returning false lets the default handling of the focus or enable message still run.
bool CPaintedControl::OnRepaintAndPassOn(Message&) {
    Invalidate();
    return false;
}

bool CPaintedControl::OnGetDialogCode(Message& message) {
    message.result = GetDialogCodes();
    return message.result != 0;
}

}  // namespace ledgrove
