// Context help: help ids of windows, the frame's entry for help requests, and the help files.
#include "ui/shell/context_help.h"

#include <array>

#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dynamic_command.h"
#include "platform/framework/frame.h"
#include "platform/framework/input_state.h"
#include "resources/shell_ids.h"
#include "ui/common/help_library.h"
#include "ui/extensions/extension_commands.h"
#include "ui/shell/main_frame.h"

namespace ledgrove {
namespace {

// This message serves two questions. HelpHitTest sends it with a client point, to learn what lies
// there; GetWindowHelpId sends it to a frame with lParam 0, to learn the frame's own id.
constexpr UINT kHelpHitTest = 0x366;
/// Help requests that mean "what lies under the pointer": two frame parts and the first pane of a view.
constexpr DWORD kCaptionRequest = 0x20002;
constexpr DWORD kFrameRequest = 0x20007;
constexpr DWORD kFirstPaneRequest = 0xE900;
/// The request for a tour of the program, and the one that always shows in a pop-up.
constexpr DWORD kQuickTourRequest = static_cast<DWORD>(-5);
constexpr DWORD kAlwaysPopupRequest = 0x2EFAB;
/// A non-client request for the pointer's place, and the caption's id that the frame's buttons share.
constexpr DWORD kPointerFrameRequest = 0x5E800;
constexpr DWORD kCaptionHelpId = kNonClientHelpBase + HTCAPTION;
/// A menu's help id: its first item's command id on this base.
constexpr DWORD kMenuBase = 0x170000;

bool g_quickTour = false;

// Looks up the module by the address of this very function, so the answer is the module that holds
// this code, whether program or DLL. The flag leaves the module's reference count alone, so the
// caller has nothing to free.
HINSTANCE Instance() {
    HMODULE self = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(&Instance), &self);
    return self;
}

// A name longer than 64 characters comes back cut, since the array keeps one place for the
// terminator. The array starts as zeros, so a failed call gives an empty string.
std::string ClassName(HWND window) {
    std::array<char, 65> name{};
    ::GetClassNameA(window, name.data(), static_cast<int>(name.size()));
    return name.data();
}

/// Shows the help file's topic only where a file was named: the help library shows its pop-ups itself.
void OpenHelpFile(HWND window, const char* path, UINT command, DWORD_PTR data) {
    if (path[0] != '\0')
        ::WinHelpA(window, path, command, data);
}

}  // namespace

// Windows gives the same number to everyone who registers this string, so windows of other modules
// can answer the message without sharing a header. Changing the text would cut them off.
UINT GetWindowHelpIdMessage() {
    static const UINT message = ::RegisterWindowMessageA("VRN Hintcord: Get Window Help ID");
    return message;
}

std::string GetHelpDirectory() {
    static std::string directory;
    // An empty result is not kept as final: a call made before the main window exists finds
    // nothing, and a later call tries again. Once found, the folder stays for the life of the
    // program.
    if (directory.empty()) {
        if (HWND main = GetMainWindowHandle()) {
            const auto instance = reinterpret_cast<HMODULE>(::GetWindowLongPtrA(main, GWLP_HINSTANCE));
            std::array<char, MAX_PATH> path{};
            std::string file{path.data(), ::GetModuleFileNameA(instance, path.data(), MAX_PATH)};
            // Cuts the file name off after the last backslash or colon: "C:\Apps\prog.exe" leaves
            // "C:\Apps\", and "C:prog.exe" leaves "C:", which then gets its backslash. Without
            // either character, find_last_of gives npos, npos + 1 wraps to 0, and the whole string
            // goes.
            file.erase(file.find_last_of("\\:") + 1);
            if (!file.empty() && file.back() != '\\')
                file += '\\';
            directory = file;
        }
    }
    return directory;
}

void ShowHelpFile(UINT fileNameId, UINT command) {
    const std::string path = GetHelpDirectory() + LoadResString(fileNameId);
    if (::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        ::WinHelpA(GetMainWindowHandle(), path.c_str(), command, 0);
        return;
    }
    HelpLibrary::Get().HelpForId(GetMainWindowHandle(), help_ids::kTemplateBase + IDS_GENERAL_HELP);
}

// Climbs from the window through its parents until something can answer: a dialog by its own help
// id, a frame by kHelpHitTest, another window by the registered message. Dialogs and frames are
// tested first, so they end the climb without being sent that message.
DWORD GetWindowHelpId(HWND window) {
    DWORD result = 0;
    bool descended = false;
    while (window && ::IsWindow(window)) {
        CWnd* object = CWnd::FromHandle(window);
        if (auto* dialog = dynamic_cast<CDialog*>(object))
            return dialog->GetHelpId();
        if (auto* frame = dynamic_cast<CFrameWnd*>(object)) {
            if (dynamic_cast<CMiniFrameWnd*>(frame)) {
                // A floating bar's frame stands for the bar inside it.
                window = ::GetWindow(window, GW_CHILD);
                // Remembers that the walk went down. Climbing from the bar would lead back to the
                // mini frame, and from there down to the same bar without end.
                descended = true;
                if (!window)
                    return result;
                continue;
            }
            // A frame that answers no resource's help id, as a document's window answers its own number, has none.
            const auto answer = static_cast<DWORD>(::SendMessageA(window, kHelpHitTest, 0, 0));
            // Takes the base off again: an answer of 0x20080 gives 0x80, while a small number such
            // as 5 lies below the base and gives 0.
            return answer >= help_ids::kTemplateBase ? answer - help_ids::kTemplateBase : 0;
        }
        if (result == 0) {
            DWORD answer = 0;
            // Both the return value and the filled DWORD must be nonzero. A window that claims an
            // answer but leaves 0 counts as silent, and the climb goes on to its parent.
            if (::SendMessageA(window, GetWindowHelpIdMessage(), 0, reinterpret_cast<LPARAM>(&answer)) && answer)
                return answer;
        }
        if (::GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) {
            if (descended)
                return result;
            window = ::GetParent(window);
            continue;
        }
        return ClassName(window) == kCatalogueWindowClass ? kCatalogueWindowHelpId : result;
    }
    return result;
}

DWORD HelpHitTest(HWND window, Point screen) {
    while (window) {
        // Worked out anew for each window, because client coordinates change with the window
        // asked. The casts to short keep the sign of a point left of or above the client area.
        POINT client{screen.x, screen.y};
        ::ScreenToClient(window, &client);
        const auto answer = static_cast<DWORD>(::SendMessageA(
            window, kHelpHitTest, 0, MAKELPARAM(static_cast<short>(client.x), static_cast<short>(client.y))));
        if (answer != 0)
            return answer;
        // Stops at a window that is not a child. For a pop-up, GetParent would give the owner,
        // which does not contain the point in the same sense.
        if (!(::GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD))
            break;
        window = ::GetParent(window);
    }
    return static_cast<DWORD>(-1);
}

bool GetHelpTargetUnderCursor(DWORD& helpId, HWND* windowOut) {
    // Where the message being handled was sent from; a message without a place uses the pointer's.
    const POINT sent = CWnd::GetCurrentMessage().pt;
    // The point (0, 0) counts as no place, so a message sent from that very corner of the screen
    // also uses the pointer's position.
    const Point screen = sent.x != 0 || sent.y != 0 ? Point{sent.x, sent.y} : InputState::Get().GetCursorPos();
    return GetHelpTargetAt(screen, helpId, windowOut);
}

bool GetHelpTargetAt(Point screen, DWORD& helpId, HWND* windowOut) {
    HWND window = InputState::Get().WindowFromPoint(screen);
    DWORD process = 0;
    // The comma expression fills in the process before comparing it. On false, neither helpId nor
    // windowOut has been written, so a caller must set its own default.
    if (!window || (::GetWindowThreadProcessId(window, &process), process != ::GetCurrentProcessId()))
        return false;
    const auto code = static_cast<DWORD>(::SendMessageA(
        window, WM_NCHITTEST, 0, MAKELPARAM(static_cast<short>(screen.x), static_cast<short>(screen.y))));
    // The client area is asked in detail, and the frame's parts are numbered by their code:
    // HTCAPTION (2) gives 0x40002. HTERROR and HTTRANSPARENT are negative, become huge as DWORDs,
    // and so end as -1 rather than as an id.
    if (code == HTCLIENT)
        helpId = HelpHitTest(window, screen);
    else
        helpId = code <= HTHELP ? kNonClientHelpBase + code : static_cast<DWORD>(-1);
    if (windowOut)
        *windowOut = window;
    return true;
}

void InPlaceFrameWinHelp(DWORD_PTR data, UINT command) {
    HelpLibrary& library = HelpLibrary::Get();
    const HINSTANCE instance = Instance();
    std::array<char, MAX_PATH> path{};

    // 1. The command follows the kind of id.
    auto id = static_cast<DWORD>(data);
    // HELP_CONTEXT survives for resource ids, 0x20000 to 0x2FFFF; other ids become pop-ups. The
    // two special requests below must come after this test: the tour's id lies outside the range
    // and needs HELP_CONTEXT back, and the pop-up's id lies inside it and would otherwise keep
    // HELP_CONTEXT.
    if (command == HELP_CONTEXT && (id < help_ids::kTemplateBase || id > help_ids::kTemplateBase + 0xFFFF))
        command = HELP_CONTEXTPOPUP;
    if (id == kQuickTourRequest) {
        command = HELP_CONTEXT;
        g_quickTour = true;
    }
    if (id == kAlwaysPopupRequest)
        command = HELP_CONTEXTPOPUP;

    // 2. Requests about what lies under the pointer.
    const auto* info =
        (command == HELP_WM_HELP || command == HELP_CONTEXTMENU) ? reinterpret_cast<const HELPINFO*>(data) : nullptr;
    // With HELP_WM_HELP and HELP_CONTEXTMENU, data is a pointer to a HELPINFO and the id has to be
    // read from it; with other commands data is the id itself.
    const DWORD asked = info ? static_cast<DWORD>(info->iCtrlId) : id;
    bool pointerRequest = false;
    if (asked == kCaptionRequest || asked == kFrameRequest || asked == kFirstPaneRequest) {
        DWORD target = 0;
        if (!GetHelpTargetUnderCursor(target, nullptr))
            target = 0;
        // From here on the target replaces the request. Data no longer points to a HELPINFO, so
        // info is cleared too, and steps 3 and 4 are passed over in favour of step 5.
        id = target;
        data = target;
        command = HELP_CONTEXT;
        info = nullptr;
        pointerRequest = true;
    }

    if (!pointerRequest && command == HELP_WM_HELP && info) {
        // 3. F1 on a menu item or a control.
        HintcordIdPair pair{};
        DWORD windowHelpId = 0;
        HWND window = nullptr;
        if (info->iContextType == HELPINFO_MENUITEM) {
            pair = {reinterpret_cast<DWORD_PTR>(info->hItemHandle), help_ids::kCommandBase};
            window = GetMainWindowHandle();
        } else {
            window = static_cast<HWND>(info->hItemHandle);
            // A label without an id hands the question to the control after it.
            while (window && ::GetDlgCtrlID(window) == 0xFFFF)
                window = ::GetWindow(window, GW_HWNDNEXT);
            if (!window)
                return;
            const auto control = static_cast<DWORD>(::GetDlgCtrlID(window));
            pair = {control, control};
            // The climb starts at the control itself and normally ends at the dialog around it,
            // which gives the library the window as well as the control's number.
            windowHelpId = GetWindowHelpId(window);
        }
        UINT request = command;
        const DWORD result = library.GetHintcord(nullptr, instance, reinterpret_cast<DWORD_PTR>(&pair), windowHelpId,
                                                 &request, window, path.data(), path.size());
        if (result == 0)
            return;
        // The library's answer takes the second place, beside the control's id. WinHelp reads ids
        // in such pairs when the request is HELP_WM_HELP.
        pair.second = result;
        OpenHelpFile(window, path.data(), request, reinterpret_cast<DWORD_PTR>(&pair));
        return;
    }

    if (!pointerRequest && command == HELP_CONTEXTMENU && info) {
        // 4. A context menu's help: its command, or its first item's.
        DWORD menuId = static_cast<DWORD>(-1);
        if (info->iCtrlId != 0) {
            menuId = help_ids::kCommandBase + static_cast<DWORD>(info->iCtrlId);
        } else if (const auto menu = static_cast<HMENU>(info->hItemHandle); ::IsMenu(menu)) {
            for (int index = 0; index < ::GetMenuItemCount(menu); ++index) {
                const UINT item = ::GetMenuItemID(menu, index);
                // GetMenuItemID gives -1 for an item that opens a submenu, so the search moves on.
                // If the first item opens a submenu and the second is command 0x64, the menu's id
                // is 0x170064. When no item qualifies, menuId stays -1.
                if (item != static_cast<UINT>(-1)) {
                    menuId = kMenuBase + item;
                    break;
                }
            }
        }
        UINT request = HELP_CONTEXTPOPUP;
        const DWORD result = library.GetHintcord(nullptr, instance, menuId, 0, &request, GetMainWindowHandle(),
                                                 path.data(), path.size());
        if (result != 0)
            OpenHelpFile(GetMainWindowHandle(), path.data(), request, result);
        return;
    }

    // 5. Any other request.
    DWORD windowHelpId = 0;
    // Step 1 already did this for ids that came in directly. It is needed again for pointer
    // requests, which set HELP_CONTEXT and may have found a command's id.
    if (id >= help_ids::kCommandBase && id <= help_ids::kCommandBase + 0xFFFF && command == HELP_CONTEXT)
        command = HELP_CONTEXTPOPUP;
    if (id >= help_ids::kCommandBase && id <= help_ids::kCommandBase + 0xFFFF &&
        GetExtensionBarRegistry().Contains(id - help_ids::kCommandBase)) {
        // An extension explains its own commands.
        if (CDynamicCommand* extension = CCommandGroup::GetDefault().Lookup(id - help_ids::kCommandBase))
            extension->ShowHelp();
        return;
    }
    if ((id >= kNonClientHelpBase && id <= kNonClientHelpBase + 0xFFFF) || id == kPointerFrameRequest) {
        HWND window = InputState::Get().WindowFromPoint(InputState::Get().GetCursorPos());
        if (id == kPointerFrameRequest)
            id = kCaptionHelpId;
        windowHelpId = GetWindowHelpId(window);
        // Folds the frame's parts from HTSYSMENU (3) to HTHELP (21) into the caption: the close
        // button, 0x40014, becomes 0x40002. The window's help id was taken before and does not
        // depend on this.
        if (id >= kNonClientHelpBase + 3 && id <= kNonClientHelpBase + 21)
            id = kCaptionHelpId;
    }
    // Passed by address, so the command used below is the one that stands here after the call, not
    // necessarily the one asked for.
    UINT request = command;
    const DWORD result = library.GetHintcord(GetMainWindowHandle(), instance, id, windowHelpId, &request, nullptr,
                                             path.data(), path.size());
    std::string file = path.data();
    // The test for an empty path matters: OpenHelpFile takes an empty path to mean that no file
    // was named, and the suffix alone would hide that.
    if (g_quickTour && !file.empty())
        file += ">quicktou";
    // A result of 0 normally means there is no topic to open. These four commands need no topic
    // number, so they go through without one.
    if (result != 0 || request == HELP_FINDER || request == HELP_FORCEFILE || request == HELP_HELPONHELP ||
        request == HELP_QUIT) {
        OpenHelpFile(GetMainWindowHandle(), file.c_str(), request, result);
    }
}

}  // namespace ledgrove
