// The program's own message box: the system's look, with other labels, two more buttons for the yes/no families, and
// a check box with which the user asks not to see the message again.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/framework/dialog.h"

namespace ledgrove {

/// The `options` of the box.
namespace message_box_options {
/// The "don't show this message again" check box.
constexpr UINT kCheckBox = 1;
/// Button 16 after Yes, and button 17 after No, in the yes/no families.
constexpr UINT kYesToAll = 2;
constexpr UINT kNoToAll = 4;
}  // namespace message_box_options

/// The ids of the two further buttons and of the box's items.
constexpr int kYesToAllButton = 16;
constexpr int kNoToAllButton = 17;
constexpr int kMessageIconItem = 32;
constexpr int kMessageGrooveItem = 33;
constexpr int kMessageCheckBoxItem = 1025;

class CVrnMessageBox : public CDialog {
public:
    CVrnMessageBox();

    /// Replaces the default label of a button by a string of the resource library.
    void SetButtonText(int buttonId, UINT stringId);
    /// Lays the box out in dialog units of the system's message font and makes its template; the type takes the
    /// system's MB_ values. A modal run with that template and parent follows.
    void BuildTemplate(CWnd* parent, const std::string& text, const std::string& caption, UINT type, UINT options);
    /// The id of the button that closed the box; IDCANCEL when none did, -1 without a template.
    INT_PTR DoModal() override;
    /// A window without an object of ours, such as a dialog of the system's, that the box belongs to in place of the
    /// parent.
    void SetOwnerWindow(HWND owner) { m_owner = owner; }

    bool IsChecked() const { return m_checked != 0; }
    int GetDefaultButton() const { return m_defaultButton; }
    /// The buttons from left to right, as BuildTemplate chose them.
    const std::vector<int>& GetButtons() const { return m_buttons; }

protected:
    HWND PreModal() override;
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnHelp() override;
    void OnHelpInfo(const HELPINFO& request) override;

private:
    std::string GetButtonLabel(int buttonId) const;

    HICON m_icon = nullptr;
    HWND m_owner = nullptr;
    std::map<int, UINT> m_buttonLabels;
    UINT m_type = 0;
    int m_checked = 0;
    int m_pressed = IDCANCEL;
    int m_defaultButton = IDOK;
    bool m_hasCheckBox = false;
    std::vector<int> m_buttons;
};

/// A message of the resource library, with the main window as parent and the application's name as caption; IDCANCEL
/// without showing anything when the string is missing. `checked`, when given, receives the check box's state.
int VrnMessageBox(UINT stringId, UINT type, UINT options = 0, bool* checked = nullptr);
/// The same for a text already made. The message id is the caller's, for the suppressed messages. An empty caption is
/// the application's name.
int VrnMessageBoxText(const std::string& text, std::uint32_t messageId, UINT type, UINT options = 0,
                      bool* checked = nullptr, const std::string& caption = {});
int VrnMessageBoxEx(CWnd* parent, const std::string& text, std::uint32_t messageId, const std::string& caption,
                    UINT type, UINT options = 0, bool* checked = nullptr);

/// The pattern of every message that the user may silence: a suppressed message answers `usualAnswer` without showing
/// anything; otherwise the box shows with its check box, and a checked box suppresses the message from then on.
int ShowSuppressibleMessage(std::uint32_t messageId, const std::string& text, UINT type, int usualAnswer,
                            const std::string& caption = {});

}  // namespace ledgrove
