// The save dialog: the system's dialog with a check box of its own for templates, a check of the chosen name, a type
// that follows the extension typed, and the focus back in the name box when the folder stays the same.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/document/save_request.h"
#include "platform/base/system/win32.h"

namespace ledgrove {

class CFileSaveDialog {
public:
    /// Names longer than the system takes.
    static constexpr std::size_t kMaxPath = 260;
    static constexpr std::size_t kMaxName = 256;
    /// The characters that no file name holds.
    static constexpr std::string_view kForbiddenCharacters = "\"/:*?<>|";

    explicit CFileSaveDialog(SaveRequest request);

    /// Runs the system's dialog owned by the window; nothing when it was cancelled.
    std::optional<SaveChoice> DoModal(HWND owner);

    enum class NameCheck { Accepted, TooLong, Forbidden };
    /// The path's trailing blanks do not count; the default extension (with its point) counts when the path lacks it.
    static NameCheck CheckName(std::string_view path, std::string_view defaultExtension);
    /// The position in the list of the type whose extension the name has.
    std::optional<std::size_t> MatchTypedExtension(std::string_view name) const;

    // The dialog's notifications, open to tests.

    void OnInitDialog(HWND hook);
    /// True rejects the name.
    bool OnFileNameOK(const std::string& path);
    void OnFolderChange(const std::string& folder);
    void OnNameChange(const std::string& text);
    void OnTypeChange(int position);

    /// With its point; empty when no type is selected.
    const std::string& GetDefaultExtension() const { return m_defaultExtension; }
    bool IsTemplateMode() const { return m_templateMode; }
    /// 1 when the check box was ticked as the dialog closed.
    int GetCheckState() const { return m_checkState; }
    /// From 1; 0 when no type is selected.
    int GetSelectedType() const { return m_selectedType; }

private:
    HWND GetParentDialog() const { return m_hook ? ::GetParent(m_hook) : nullptr; }
    void TakeDefaultExtension(int position);
    bool IsTemplateExtension(std::string_view extension) const;
    void SetNameText(const std::string& text) const;
    std::string GetNameText() const;
    void FocusNameBox() const;

    SaveRequest m_request;
    std::string m_defaultExtension;
    bool m_templateMode = false;
    std::string m_savedName;
    int m_checkState = 1;
    int m_selectedType = 1;
    std::string m_lastFolder = "?";
    HWND m_hook = nullptr;
};

/// The editor's save dialog for the request; nothing when cancelled.
std::optional<SaveChoice> RunSaveDialog(const SaveRequest& request);

/// The filter of a file dialog for the types, each "description\0*.extension\0", the whole closed by a further '\0'.
std::string MakeFileFilter(const SaveRequest& request);

}  // namespace ledgrove
