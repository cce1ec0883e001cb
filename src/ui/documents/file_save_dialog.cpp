// The save dialog over the system's dialog.
#include "ui/documents/file_save_dialog.h"

#include <algorithm>

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include "core/app/file_types.h"
#include "core/app/messages.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/dialog.h"
#include "platform/framework/window.h"
#include "resources/app_ids.h"
#include "resources/doc_windows_ids.h"
#include "ui/common/file_dialog_folder.h"

namespace ledgrove {
namespace {

// Windows tells subclasses apart by procedure and id together, so installing and removing must
// both use this value.
constexpr UINT_PTR kNameBoxSubclass = 1;
// The least size of the path buffer. DoModal makes it larger when the proposed name needs more.
constexpr std::size_t kNameBuffer = 521;

// The reported length can exceed what is then copied, so the text is cut to the count that
// GetWindowTextA returns. One extra place holds the terminator, and a failure gives an empty
// string.
std::string WindowText(HWND window) {
    std::string text(static_cast<std::size_t>(::GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(
        static_cast<std::size_t>(std::max(::GetWindowTextA(window, text.data(), static_cast<int>(text.size())), 0)));
    return text;
}

// Only spaces count as blanks here. A text of nothing but spaces becomes empty.
std::string WithoutTrailingBlanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return std::string{end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1)};
}

/// The name box: a combo box on newer systems, an edit on older ones.
HWND NameBox(HWND dialog) {
    const HWND combo = ::GetDlgItem(dialog, cmb13);
    return combo ? combo : ::GetDlgItem(dialog, edt1);
}

// Sits on the system's dialog, since that window, not the hook's, receives the name box's
// notifications. The reference data is the CFileSaveDialog that OnInitDialog passed in.
LRESULT CALLBACK ParentSubclass(HWND window, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* dialog = reinterpret_cast<CFileSaveDialog*>(data);
    if (id == WM_COMMAND) {
        const int control = LOWORD(wParam);
        const UINT code = HIWORD(wParam);
        const bool nameChanged = (control == edt1 && code == EN_CHANGE) ||
                                 (control == cmb13 && (code == CBN_EDITCHANGE || code == EN_CHANGE));
        if (nameChanged) {
            // The system's dialog handles the change first, so that OnNameChange has the last word
            // on the OK button and the type list.
            const LRESULT result = ::DefSubclassProc(window, id, wParam, lParam);
            dialog->OnNameChange(WindowText(NameBox(window)));
            return result;
        }
    } else if (id == WM_NCDESTROY) {
        ::RemoveWindowSubclass(window, &ParentSubclass, kNameBoxSubclass);
    }
    return ::DefSubclassProc(window, id, wParam, lParam);
}

// The hook's window is a child of the system's dialog, which is why the common dialog messages go
// to its parent.
UINT_PTR CALLBACK SaveHook(HWND hook, UINT id, WPARAM, LPARAM lParam) {
    if (id == WM_INITDIALOG) {
        // At initialisation lParam is the structure that DoModal filled, and its lCustData carries
        // the dialog object. Later messages lack it, so the pointer moves into the window's user
        // data.
        const auto* options = reinterpret_cast<const OPENFILENAMEA*>(lParam);
        auto* dialog = reinterpret_cast<CFileSaveDialog*>(options->lCustData);
        ::SetWindowLongPtrA(hook, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dialog));
        dialog->OnInitDialog(hook);
        // The system's dialog puts the focus in the name box, where a person types; the check box does not take it.
        return FALSE;
    }
    // Messages can arrive before WM_INITDIALOG, when the user data is still null. They are left to
    // the default handling.
    auto* dialog = reinterpret_cast<CFileSaveDialog*>(::GetWindowLongPtrA(hook, GWLP_USERDATA));
    if (id != WM_NOTIFY || !dialog)
        return FALSE;
    const auto* notice = reinterpret_cast<const OFNOTIFYA*>(lParam);
    const HWND parent = ::GetParent(hook);
    switch (notice->hdr.code) {
    case CDN_FILEOK: {
        // A nonzero message result keeps the system's dialog open. It only counts when the hook
        // itself returns TRUE, as it does below for both outcomes.
        const bool reject = dialog->OnFileNameOK(notice->lpOFN->lpstrFile);
        ::SetWindowLongPtrA(hook, DWLP_MSGRESULT, reject ? 1 : 0);
        return TRUE;
    }
    case CDN_FOLDERCHANGE: {
        std::string folder(MAX_PATH + 1, '\0');
        const auto length =
            ::SendMessageA(parent, CDM_GETFOLDERPATH, folder.size(), reinterpret_cast<LPARAM>(folder.data()));
        // The returned length includes the terminator: for C:\Docs it is 8, and the string is cut
        // to 7. A negative length, which means failure, gives an empty folder.
        folder.resize(length > 0 ? static_cast<std::size_t>(length - 1) : 0);
        dialog->OnFolderChange(folder);
        return FALSE;
    }
    case CDN_TYPECHANGE:
        // The system counts filters from 1 and the request's types from 0 here. An index of 0
        // becomes -1, which TakeDefaultExtension takes as no type.
        dialog->OnTypeChange(static_cast<int>(notice->lpOFN->nFilterIndex) - 1);
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

CFileSaveDialog::CFileSaveDialog(SaveRequest request) : m_request(std::move(request)) {}

// Length is tested before characters, so a name that fails both is reported as TooLong.
CFileSaveDialog::NameCheck CFileSaveDialog::CheckName(std::string_view path, std::string_view defaultExtension) {
    const std::string trimmed = WithoutTrailingBlanks(path);
    const std::string_view name = GetFileNameFromPath(trimmed);
    std::size_t length = trimmed.size();
    if (!defaultExtension.empty() && !HasFileExtension(trimmed, defaultExtension))
        length += defaultExtension.size();
    // With a default extension of five characters that the path lacks, a path of 254 gives 259 and
    // passes, while 255 gives 260 and is too long. The name's own limit is tested without the
    // added extension.
    if (length >= kMaxPath || name.size() >= kMaxName)
        return NameCheck::TooLong;
    // Only the name part is searched, because a full path rightly holds the colon of its drive.
    if (name.find_first_of(kForbiddenCharacters) != std::string_view::npos)
        return NameCheck::Forbidden;
    return NameCheck::Accepted;
}

// Case is ignored, and the first entry wins when two share an extension. A name without an
// extension matches nothing.
std::optional<std::size_t> CFileSaveDialog::MatchTypedExtension(std::string_view name) const {
    const std::string extension{GetExtensionPart(name)};
    if (extension.empty())
        return std::nullopt;
    for (std::size_t position = 0; position < m_request.types.size(); ++position) {
        if (EqualsNoCase(m_request.types[position].extension, extension))
            return position;
    }
    return std::nullopt;
}

// Takes the extension with or without its point, since m_defaultExtension carries one. An empty
// extension is not a template's.
bool CFileSaveDialog::IsTemplateExtension(std::string_view extension) const {
    const std::string bare{extension.starts_with('.') ? extension.substr(1) : extension};
    return !bare.empty() && EqualsNoCase(bare, LoadResString(IDS_DEFAULT_EXT_TEMPLATE));
}

// Keeps the selected type, the default extension and the system's own default extension in step.
// Position 1 gives type 2; a position outside the list, such as the -1 of a list without a
// selection, gives type 0 and an empty extension. Before the window exists nothing is sent, and
// DoModal hands the extension over in the options instead.
void CFileSaveDialog::TakeDefaultExtension(int position) {
    m_selectedType = position + 1;
    if (position < 0 || static_cast<std::size_t>(position) >= m_request.types.size()) {
        m_selectedType = 0;
        m_defaultExtension.clear();
        return;
    }
    const std::string& extension = m_request.types[static_cast<std::size_t>(position)].extension;
    m_defaultExtension = "." + extension;
    if (const HWND parent = GetParentDialog())
        ::SendMessageA(parent, CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(extension.c_str()));
}

std::string CFileSaveDialog::GetNameText() const {
    const HWND parent = GetParentDialog();
    return parent ? WindowText(NameBox(parent)) : std::string{};
}

// The message wants a control id, which differs between the combo box and the edit, so it is read
// from whichever box NameBox finds.
void CFileSaveDialog::SetNameText(const std::string& text) const {
    if (const HWND parent = GetParentDialog())
        ::SendMessageA(parent, CDM_SETCONTROLTEXT, ::GetDlgCtrlID(NameBox(parent)),
                       reinterpret_cast<LPARAM>(text.c_str()));
}

void CFileSaveDialog::FocusNameBox() const {
    if (const HWND parent = GetParentDialog())
        ::SetFocus(NameBox(parent));
}

void CFileSaveDialog::OnInitDialog(HWND hook) {
    // This must come first, because GetParentDialog finds the system's dialog through m_hook.
    m_hook = hook;
    ::CheckDlgButton(hook, IDC_SAVE_AS_TEMPLATE, BST_CHECKED);
    ::EnableWindow(::GetDlgItem(hook, IDC_SAVE_AS_TEMPLATE), IsTemplateExtension(m_defaultExtension));
    if (const HWND parent = GetParentDialog())
        ::SetWindowSubclass(parent, &ParentSubclass, kNameBoxSubclass, reinterpret_cast<DWORD_PTR>(this));
}

bool CFileSaveDialog::OnFileNameOK(const std::string& path) {
    // The tick is recorded now because the check box no longer exists when DoModal builds its
    // result. A rejected name does no harm, as the next attempt records it again.
    m_checkState = m_hook && ::IsDlgButtonChecked(m_hook, IDC_SAVE_AS_TEMPLATE) == BST_CHECKED ? 1 : 0;
    const NameCheck check = CheckName(path, m_defaultExtension);
    if (check == NameCheck::Accepted)
        return false;
    // Only an overlong name brings a message; a forbidden character just returns the focus to the
    // name box.
    if (check == NameCheck::TooLong)
        ShowMessageById(IDS_SAVE_NAME_TOO_LONG, MessageIcon::None);
    FocusNameBox();
    return true;
}

void CFileSaveDialog::OnFolderChange(const std::string& folder) {
    // The question mark is the starting value and cannot be a folder, so the first notification
    // only records where the dialog opened. Later ones for the same folder give the focus back.
    if (m_lastFolder != "?" && folder == m_lastFolder) {
        FocusNameBox();
        return;
    }
    m_lastFolder = folder;
}

void CFileSaveDialog::OnNameChange(const std::string& text) {
    const HWND parent = GetParentDialog();
    if (parent)
        ::EnableWindow(::GetDlgItem(parent, IDOK), !text.empty());
    const HWND types = parent ? ::GetDlgItem(parent, cmb1) : nullptr;
    if (!types || ::SendMessageA(types, CB_GETCOUNT, 0, 0) <= 0) {
        m_selectedType = 0;
        return;
    }
    const int selected = static_cast<int>(::SendMessageA(types, CB_GETCURSEL, 0, 0));
    const std::optional<std::size_t> matched = MatchTypedExtension(text);
    // An extension typed for another entry moves the list: with entry 0 selected and a match at 1,
    // entry 1 is chosen. A list without a selection is left alone.
    if (matched && selected >= 0 && static_cast<int>(*matched) != selected) {
        ::SendMessageA(types, CB_SETCURSEL, *matched, 0);
        // The system's dialog follows its list only through the notifications of a choice made in it.
        for (const WORD code : {CBN_SELCHANGE, CBN_SELENDOK})
            ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(cmb1, code), reinterpret_cast<LPARAM>(types));
        FocusNameBox();
    }
    // The selection is read again because the list may just have moved. Without a match this is
    // simply the type already selected.
    TakeDefaultExtension(static_cast<int>(::SendMessageA(types, CB_GETCURSEL, 0, 0)));
}

// Rewrites the name for the new type first, then takes the default extension, and last enters or
// leaves template mode. The template test reads m_defaultExtension, so it has to follow
// TakeDefaultExtension.
void CFileSaveDialog::OnTypeChange(int position) {
    std::string name = GetNameText();
    const bool nameHasListedType = MatchTypedExtension(name).has_value();
    // Only an extension from the list is replaced. In a name such as report.v2 the ending stays if
    // no type has it.
    if (position >= 0 && static_cast<std::size_t>(position) < m_request.types.size() && nameHasListedType &&
        name.find_first_of(kForbiddenCharacters) == std::string::npos) {
        SetFileExtension(name, m_request.types[static_cast<std::size_t>(position)].extension);
        SetNameText(name);
    }
    TakeDefaultExtension(position);
    const HWND check = m_hook ? ::GetDlgItem(m_hook, IDC_SAVE_AS_TEMPLATE) : nullptr;
    const bool toTemplate = IsTemplateExtension(m_defaultExtension);
    if (!m_templateMode && toTemplate) {
        m_templateMode = true;
        // Saved after the rewriting above, so a listed extension has already become the
        // template's. The box then shows the bare name.
        m_savedName = GetNameText();
        std::string bare = GetFileNameString(m_savedName);
        SetFileExtension(bare, "");
        SetNameText(bare);
        ::EnableWindow(check, TRUE);
    } else if (m_templateMode && !toTemplate) {
        // What returns is the name saved on entry, whatever the box holds now. If it ends in a
        // listed extension, that gives way to the new type's, without the point that
        // m_defaultExtension carries.
        std::string restored = m_savedName;
        if (MatchTypedExtension(restored) && !m_defaultExtension.empty())
            SetFileExtension(restored, m_defaultExtension.substr(1));
        SetNameText(restored);
        m_templateMode = false;
        ::CheckDlgButton(m_hook, IDC_SAVE_AS_TEMPLATE, BST_CHECKED);
        ::EnableWindow(check, FALSE);
    }
}

std::optional<SaveChoice> CFileSaveDialog::DoModal(HWND owner) {
    // The choice of a type at the end also relies on this, since it subtracts one from the list's
    // size.
    if (m_request.types.empty())
        return std::nullopt;
    // The options hold only pointers, so this string, the path buffer, the extension and the start
    // folder must live until the system's dialog returns.
    const std::string filter = MakeFileFilter(m_request);
    std::string path = m_request.proposedName;
    path.resize(std::max(path.size() + 1, kNameBuffer), '\0');
    // The list opens on the type of the name proposed, so that saving it as it stands writes what its name says.
    const int initialType = static_cast<int>(MatchTypedExtension(m_request.proposedName).value_or(0));
    // Has to run before the dialog opens, because OnInitDialog enables the check box by the
    // default extension.
    TakeDefaultExtension(initialType);
    const std::string systemExtension = m_defaultExtension.empty() ? std::string{} : m_defaultExtension.substr(1);
    OPENFILENAMEA options{};
    options.lStructSize = sizeof options;
    options.hwndOwner = owner;
    options.hInstance = GetResourceModule();
    options.lpstrFilter = filter.c_str();
    options.nFilterIndex = static_cast<DWORD>(initialType + 1);
    options.lpstrFile = path.data();
    options.nMaxFile = static_cast<DWORD>(path.size());
    options.lpstrTitle = m_request.title.c_str();
    // A proposed name with a folder opens in that folder; a bare one where the person last chose a file.
    const std::string startFolder = FileDialogStartFolder();
    options.lpstrInitialDir = startFolder.empty() ? nullptr : startFolder.c_str();
    options.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOREADONLYRETURN | OFN_EXPLORER | OFN_ENABLEHOOK |
                    OFN_ENABLESIZING;
    // The check box is the template's: a list without that type has no use for it.
    if (std::ranges::any_of(m_request.types,
                            [](const SaveRequest::Type& type) { return type.type == SaveType::Template; }))
        options.Flags |= OFN_ENABLETEMPLATE;
    options.lpstrDefExt = systemExtension.c_str();
    options.lCustData = reinterpret_cast<LPARAM>(this);
    options.lpfnHook = &SaveHook;
    options.lpTemplateName = MAKEINTRESOURCEA(IDD_SAVE_OPTIONS);
    // Blocks until the dialog closes; the hook and the subclass call back into this object
    // meanwhile.
    const bool chosen = ::GetSaveFileNameA(&options) != FALSE;
    // The window is gone, and clearing the handle makes GetParentDialog return null from here on.
    m_hook = nullptr;
    if (!chosen)
        return std::nullopt;
    // The buffer is padded with terminators, so the string is cut at the first one to leave just
    // the path.
    path.resize(path.find('\0'));
    RememberFileDialogChoice(path);
    // Back to counting from 0: filter 2 is entry 1. An index of 0 falls to the first entry, and
    // one past the end to the last.
    const std::size_t index = options.nFilterIndex > 0 ? options.nFilterIndex - 1 : 0;
    const SaveType type = m_request.types[std::min(index, m_request.types.size() - 1)].type;
    const bool templateName = HasFileType(path, FileType::Template);
    // The last value is true only for a template's file name whose check box was left unticked.
    return SaveChoice{path, type, templateName && m_checkState == 0};
}

std::optional<SaveChoice> RunSaveDialog(const SaveRequest& request) {
    // A save asked from a dialog, such as the macro editor's Save, belongs to that dialog.
    CFileSaveDialog dialog{request};
    return dialog.DoModal(GetModalOwner());
}

std::string MakeFileFilter(const SaveRequest& request) {
    std::string filter;
    // The entries keep the request's order, which is what lets a filter index stand for a position
    // in its types. The terminators are part of the string, so its length matters and not just its
    // text.
    for (const SaveRequest::Type& type : request.types)
        filter += type.description + '\0' + "*." + type.extension + '\0';
    return filter + '\0';
}

}  // namespace ledgrove
