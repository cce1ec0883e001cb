// The subject chooser: the catalogue's subjects in a list, and a search box whose words make a subject of the shapes
// found.
#include "chooser.h"

#include <algorithm>
#include <vector>

#include "catalog.h"
#include "platform/base/com/media_catalog.h"
#include "platform/framework/message.h"

namespace catalogue {
namespace {

// Lets the user pick a subject in a modal dialog whose template is built in memory, and gives back
// the names picked, or nothing on cancel. ChooseSubject lays out the controls and owns the state;
// the dialog procedure finds that state through the window and passes messages to Chooser. List
// rows carry indexes into the state's choices, so Fill renews both together. A search adds its
// result to the process-wide catalogue and then refills the list, so the result outlives the
// dialog.
enum class Control : WORD { Button = 0x80, Edit = 0x81, Static = 0x82, ListBox = 0x83 };

/// A dialog template in memory, in dialog units.
class TemplateBuilder {
public:
    // Windows reads the template as a packed run of fields, so the order of the calls is the
    // format. The position stays 0, 0 because CentreOnOwner moves the dialog later.
    TemplateBuilder(const char* title, short cx, short cy) {
        Dword(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
        Dword(0);
        // Remembers where the control count stands, so that each Add can raise it.
        m_countAt = m_words.size();
        Word(0);
        for (const short value : {short{0}, short{0}, cx, cy})
            Word(static_cast<WORD>(value));
        Word(0);  // no menu
        Word(0);  // the dialog class
        Text(title);
        // DS_SETFONT promises this point size and the typeface after it; the two must come and go
        // with the flag.
        Word(8);
        Text("MS Shell Dlg");
    }

    void Add(Control control, WORD id, DWORD style, short x, short y, short cx, short cy, const char* title) {
        // Each control must start on a 4-byte boundary, so an odd number of words is evened out
        // with a zero.
        if (m_words.size() % 2)
            Word(0);
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        for (const short value : {x, y, cx, cy})
            Word(static_cast<WORD>(value));
        Word(id);
        // 0xFFFF says that the next word is the number of a built-in window class, not the start
        // of a class name.
        Word(0xFFFF);
        Word(static_cast<WORD>(control));
        Text(title);
        // The length of the creation data, of which there is none.
        Word(0);
        ++m_words[m_countAt];
    }

    // The pointer holds only until the next Add, which may move the words.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    void Word(WORD value) { m_words.push_back(value); }
    void Dword(DWORD value) {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    // Widens each byte to one 16-bit character, which suits the ASCII texts used here.
    void Text(const char* text) {
        for (; *text; ++text)
            Word(static_cast<unsigned char>(*text));
        Word(0);
    }

    std::vector<WORD> m_words;
    std::size_t m_countAt = 0;
};

struct ChooserState {
    std::vector<Choice> choices;
    Choice start;
    // Set by OnOk alone, so it stays empty after a cancel.
    std::optional<Choice> chosen;
};

// Selects the first choice that matches without regard to case; an empty subject takes the
// collection's first, and no match falls back to the top row.
void Fill(HWND dialog, ChooserState& state, const Choice& select) {
    const HWND list = ::GetDlgItem(dialog, kList);
    ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
    state.choices.clear();
    for (const Collection& collection : Catalog::Get().GetCollections()) {
        for (const SubjectEntry& subject : collection.subjects) {
            const std::string text = subject.name + "  (" + collection.name + ")";
            const auto at = ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            ::SendMessageA(list, LB_SETITEMDATA, at, static_cast<LPARAM>(state.choices.size()));
            // Names are kept, not pointers, because a search can move the catalogue's subjects in
            // memory.
            state.choices.push_back({collection.name, subject.name});
        }
    }
    for (std::size_t index = 0; index < state.choices.size(); ++index) {
        if (_stricmp(state.choices[index].collection.c_str(), select.collection.c_str()) == 0 &&
            (select.subject.empty() || _stricmp(state.choices[index].subject.c_str(), select.subject.c_str()) == 0)) {
            // The row is found by its item data, so the selection doesn't rely on rows and choices
            // having the same order.
            const auto count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
            for (LRESULT row = 0; row < count; ++row) {
                if (static_cast<std::size_t>(::SendMessageA(list, LB_GETITEMDATA, row, 0)) == index)
                    ::SendMessageA(list, LB_SETCURSEL, row, 0);
            }
            return;
        }
    }
    ::SendMessageA(list, LB_SETCURSEL, 0, 0);
}

void OnFind(HWND dialog, ChooserState& state) {
    char text[ledgrove::kCatalogNameLength]{};
    ::GetDlgItemTextA(dialog, kFindText, text, sizeof text);
    if (!*text)
        return;
    const SubjectEntry& found = Catalog::Get().SearchWords(text);
    // The name must be that of the collection SearchWords fills, or the new subject would not be
    // selected.
    Fill(dialog, state, {"Search", found.name});
    ::SetFocus(::GetDlgItem(dialog, kList));
}

bool OnOk(HWND dialog, ChooserState& state) {
    const HWND list = ::GetDlgItem(dialog, kList);
    const auto row = ::SendMessageA(list, LB_GETCURSEL, 0, 0);
    if (row == LB_ERR)
        return false;
    const auto index = static_cast<std::size_t>(::SendMessageA(list, LB_GETITEMDATA, row, 0));
    // A failed LB_GETITEMDATA gives -1, which becomes a huge index and is caught here too.
    if (index >= state.choices.size())
        return false;
    state.chosen = state.choices[index];
    return true;
}

/// Over the middle of its owner, as the editor's own dialogs open, inside the screen's work area.
void CentreOnOwner(HWND dialog) {
    const HWND owner = ::GetWindow(dialog, GW_OWNER);
    RECT area{}, own{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    if (!owner || !::GetWindowRect(owner, &own))
        own = area;
    RECT rect{};
    ::GetWindowRect(dialog, &rect);
    const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
    // With a work area of 0 to 1920, an owner from 1700 to 2100 and a width of 340, the centred
    // 1730 is held back to 1580. The inner max keeps the upper bound from falling below the lower,
    // which clamp requires; a dialog that is too wide starts at the area's left edge.
    const LONG left =
        std::clamp((own.left + own.right - width) / 2, area.left, std::max(area.left, area.right - width));
    const LONG top =
        std::clamp((own.top + own.bottom - height) / 2, area.top, std::max(area.top, area.bottom - height));
    ::SetWindowPos(dialog, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

/// The dialog's handlers, over the state that rides on its window; each answers whether it took the message.
struct Chooser {
    ChooserState* state = nullptr;

    bool OnInitDialog(ledgrove::Message& message) {
        ::SetWindowLongPtrA(message.window, DWLP_USER, message.lParam);
        // This Chooser was made before the window held the pointer; those for later messages read
        // it from there.
        state = reinterpret_cast<ChooserState*>(message.lParam);
        CentreOnOwner(message.window);
        Fill(message.window, *state, state->start);
        // TRUE lets Windows set the focus to the first tab stop, the list.
        return true;
    }

    bool OnCommand(ledgrove::Message& message) {
        const HWND dialog = message.window;
        const WPARAM wParam = message.wParam;
        switch (LOWORD(wParam)) {
        case kFind:
            OnFind(dialog, *state);
            return true;
        case kFindText:
            // While the box has words, Enter finds rather than closes.
            if (HIWORD(wParam) == EN_CHANGE)
                ::SendMessageA(dialog, DM_SETDEFID,
                               ::GetWindowTextLengthA(::GetDlgItem(dialog, kFindText)) ? kFind : IDOK, 0);
            return true;
        case kList:
            if (HIWORD(wParam) == LBN_DBLCLK && OnOk(dialog, *state))
                ::EndDialog(dialog, IDOK);
            return true;
        case IDOK:
            // Without a selected row the dialog stays open.
            if (OnOk(dialog, *state))
                ::EndDialog(dialog, IDOK);
            return true;
        case IDCANCEL:
            ::EndDialog(dialog, IDCANCEL);
            return true;
        default:
            return false;
        }
    }
};

INT_PTR CALLBACK ChooserProc(HWND dialog, UINT id, WPARAM wParam, LPARAM lParam) {
    using ledgrove::On;
    static constexpr ledgrove::MessageEntry<Chooser> kMessages[] = {
        On<WM_INITDIALOG, &Chooser::OnInitDialog>(),
        On<WM_COMMAND, &Chooser::OnCommand>(),
    };
    // Made anew for each message, so anything that must last belongs in ChooserState.
    Chooser chooser{reinterpret_cast<ChooserState*>(::GetWindowLongPtrA(dialog, DWLP_USER))};
    ledgrove::Message message{.window = dialog, .id = id, .wParam = wParam, .lParam = lParam};
    return ledgrove::Dispatch(chooser, kMessages, message) ? TRUE : FALSE;
}

}  // namespace

std::optional<Choice> ChooseSubject(HWND owner, std::int32_t flags, const std::string& collection,
                                    const std::string& subject) {
    const bool search = flags & ledgrove::catalog_request_flags::kSearch;
    TemplateBuilder dialog{"Open Shape Palette", 226, 176};
    // The order of these calls is the tab order, and a label's mnemonic leads to the control after
    // it, so each label comes just before its control.
    dialog.Add(Control::Static, 0xFFFF, SS_LEFT, 7, 7, 200, 9, "&Shape palettes:");
    dialog.Add(Control::ListBox, kList, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 18,
               212, 108, "");
    // Without the flag the find controls don't exist, and their commands never arrive.
    if (search) {
        dialog.Add(Control::Static, 0xFFFF, SS_LEFT, 7, 134, 50, 9, "&Find shapes:");
        dialog.Add(Control::Edit, kFindText, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 58, 132, 114, 13, "");
        dialog.Add(Control::Button, kFind, BS_PUSHBUTTON | WS_TABSTOP, 176, 131, 43, 14, "F&ind");
    }
    dialog.Add(Control::Button, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 115, 155, 50, 14, "OK");
    dialog.Add(Control::Button, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 169, 155, 50, 14, "Cancel");
    // Can live on the stack because the dialog call returns only after the dialog has closed.
    ChooserState state{.start = {collection, subject}};
    const INT_PTR result = ::DialogBoxIndirectParamA(::GetModuleHandleA(ledgrove::kMediaCatalogFileName), dialog.Get(),
                                                     owner, ChooserProc, reinterpret_cast<LPARAM>(&state));
    // A dialog that could not be created also ends up here without a choice.
    return result == IDOK ? state.chosen : std::nullopt;
}

}  // namespace catalogue
