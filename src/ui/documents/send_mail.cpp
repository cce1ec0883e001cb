// Sending a document by mail.
#include "ui/documents/send_mail.h"

#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "platform/base/paths/paths.h"
#include "platform/framework/application.h"

namespace ledgrove {
namespace {

using SendDocuments = ULONG(WINAPI*)(ULONG_PTR, LPSTR, LPSTR, LPSTR, ULONG);

/// The submenu that holds the command, and the command's position in it.
std::pair<HMENU, int> FindCommand(HMENU menu, UINT id) {
    for (int index = 0, count = ::GetMenuItemCount(menu); index < count; ++index) {
        if (::GetMenuItemID(menu, index) == id)
            return {menu, index};
        if (const HMENU sub = ::GetSubMenu(menu, index)) {
            if (const auto found = FindCommand(sub, id); found.first)
                return found;
        }
    }
    return {nullptr, -1};
}

/// A missing position counts as a separator, so that no separator is left at an end.
bool IsSeparator(HMENU menu, int position) {
    const UINT state = ::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION);
    return state == static_cast<UINT>(-1) || (state & MF_SEPARATOR) != 0;
}

}  // namespace

bool IsMailAvailable() {
    static const bool available = ::GetProfileIntA("MAIL", "MAPIX", 0) != 0;
    return available;
}

void RemoveUnavailableMailCommand(HMENU menu) {
    if (IsMailAvailable() || !menu)
        return;
    const auto [holder, position] = FindCommand(menu, cmd::kSendMail);
    if (!holder)
        return;
    ::RemoveMenu(holder, static_cast<UINT>(position), MF_BYPOSITION);
    // Two separators meet, or one is left at an end: one of them goes.
    if (IsSeparator(holder, position - 1) && IsSeparator(holder, position)) {
        const int doomed = position > 0 ? position - 1 : position;
        if (::GetMenuState(holder, static_cast<UINT>(doomed), MF_BYPOSITION) != static_cast<UINT>(-1))
            ::RemoveMenu(holder, static_cast<UINT>(doomed), MF_BYPOSITION);
    }
}

bool SendDocumentByMail(CGrovDoc& document) {
    const HMODULE mapi = ::LoadLibraryA("MAPI32.DLL");
    const auto send =
        mapi ? reinterpret_cast<SendDocuments>(reinterpret_cast<void*>(::GetProcAddress(mapi, "MAPISendDocuments")))
             : nullptr;
    bool sent = false;
    if (send) {
        char folder[MAX_PATH]{};
        ::GetTempPathA(MAX_PATH, folder);
        std::string name = document.GetTitle().empty() ? "Diagram" : document.GetTitle();
        AddFileExtension(name, "gro");
        const std::string copy = JoinPath(folder, name);
        if (document.OnSaveDocument(copy, SaveName::Keep)) {
            CWinApp* application = CWinApp::Get();
            CWnd* main = application ? application->GetMainWnd() : nullptr;
            std::string paths = copy;
            std::string names = name;
            std::string delimiter = ";";
            sent = send(reinterpret_cast<ULONG_PTR>(main ? main->GetSafeHwnd() : nullptr), delimiter.data(),
                        paths.data(), names.data(), 0) == 0;
            ::DeleteFileA(copy.c_str());
            // The mail program may have disabled the main window while it ran.
            if (main)
                main->EnableWindow(TRUE);
        }
    }
    if (mapi)
        ::FreeLibrary(mapi);
    return sent;
}

}  // namespace ledgrove
