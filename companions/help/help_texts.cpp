// What help says for a help id: the prompt that the resource library gives for it.
#include "help_texts.h"

#include <array>
#include <span>
#include <string_view>

namespace hintcord {
namespace {

/// The resource library, loaded as data from this library's own folder.
HMODULE Resources() {
    // The lambda runs once, on the first call, and the static keeps its result. A load that failed
    // therefore stays null for the life of the process, and LoadPrompt then answers nothing for
    // every id.
    static const HMODULE module = [] {
        // The address of a function in this library leads to the module that holds it, so the
        // folder is the library's and not that of the program that loaded it. The flag for the
        // unchanged count means that no FreeLibrary is owed for this handle.
        HMODULE self = nullptr;
        ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             reinterpret_cast<LPCSTR>(&Resources), &self);
        std::array<char, MAX_PATH> path{};
        // The call fills the buffer before the string is built, and its returned length leaves out
        // the buffer's trailing zeros.
        std::string folder{path.data(), ::GetModuleFileNameA(self, path.data(), MAX_PATH)};
        // The last separator stays, so "C:\Apps\Help\X.DLL" becomes "C:\Apps\Help\" and the file
        // name can be added directly.
        folder.erase(folder.find_last_of("\\/:") + 1);
        return ::LoadLibraryExA((folder + "RUVOZID.DLL").c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    }();
    return module;
}

/// The first line of a string resource: a command's prompt. Nothing for a missing or empty one.
std::optional<std::string> LoadPrompt(UINT id) {
    // An id of 0 is what FindHelpText passes on when a help id is a bare base, such as 0x20000.
    if (!Resources() || id == 0)
        return std::nullopt;
    std::array<char, 1024> text{};
    // The length excludes the terminator, and a text that is too long is cut to the buffer.
    const int length = ::LoadStringA(Resources(), id, text.data(), static_cast<int>(text.size()));
    if (length <= 0)
        return std::nullopt;
    std::string_view prompt{text.data(), static_cast<std::size_t>(length)};
    // Without a line break `find` answers npos and the whole text is the prompt; a text that
    // begins with one leaves nothing.
    prompt = prompt.substr(0, prompt.find('\n'));
    if (prompt.empty())
        return std::nullopt;
    return std::string{prompt};
}

struct NamedText {
    DWORD code;
    const char* text;
};

// The parts of a window frame, by hit-test code.
constexpr NamedText kNonClientTexts[] = {
    {HTCAPTION, "The title bar. Drag it to move the window; double-click it to maximize or restore the window."},
    {HTSYSMENU, "The window's control menu: it moves, sizes and closes the window."},
    {HTMENU, "The menu bar: its menus hold the program's commands."},
    {HTHSCROLL, "The horizontal scroll bar: it moves the view across."},
    {HTVSCROLL, "The vertical scroll bar: it moves the view up and down."},
    {HTMINBUTTON, "Minimizes the window."},
    {HTMAXBUTTON, "Maximizes the window, or restores it."},
    {HTLEFT, "The window's border. Drag it to size the window."},
    {HTRIGHT, "The window's border. Drag it to size the window."},
    {HTTOP, "The window's border. Drag it to size the window."},
    {HTBOTTOM, "The window's border. Drag it to size the window."},
    {HTTOPLEFT, "The window's corner. Drag it to size the window."},
    {HTTOPRIGHT, "The window's corner. Drag it to size the window."},
    {HTBOTTOMLEFT, "The window's corner. Drag it to size the window."},
    {HTBOTTOMRIGHT, "The window's corner. Drag it to size the window."},
    {HTCLOSE, "Closes the window."},
};

// The buttons that every dialog has.
constexpr NamedText kStandardButtonTexts[] = {
    {IDOK, "Closes the dialog box and applies its settings."},
    {IDCANCEL, "Closes the dialog box without applying its settings."},
    {IDHELP, "Shows help for the dialog box."},
};

// The first entry with the code wins, and its literal is copied into the answer.
std::optional<std::string> FindIn(std::span<const NamedText> texts, DWORD code) {
    for (const NamedText& entry : texts) {
        if (entry.code == code)
            return entry.text;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FindHelpText(DWORD helpId) {
    // The high word chooses the source and the low word is looked up there: 0x40002 is base
    // 0x40000 with code 2, HTCAPTION, the title bar.
    const DWORD id = helpId & ~kBaseMask;
    switch (helpId & kBaseMask) {
    case kCommandBase:
    case kResourceBase:
        return LoadPrompt(id);
    case kNonClientBase:
        return FindIn(kNonClientTexts, id);
    default:
        return std::nullopt;
    }
}

// A negative id such as -1 becomes a very large DWORD here, which matches no entry.
std::optional<std::string> FindControlHelpText(int controlId) {
    return FindIn(kStandardButtonTexts, static_cast<DWORD>(controlId));
}

std::string NoHelpText() {
    return "No help is available for this item.";
}

}  // namespace hintcord
