// Dialogs from resource templates: modal, modeless and child, with the exchange of data between controls and members.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/dialog_template.h"
#include "platform/framework/window.h"

namespace ledgrove {

/// Help ids of windows and templates are the id plus these bases, as the help library expects them.
namespace help_ids {
constexpr DWORD kCommandBase = 0x10000;
constexpr DWORD kTemplateBase = 0x20000;
constexpr DWORD kControlBase = 0x30000;
constexpr DWORD kMessageBase = 0x40000;
/// The Help button of dialogs and sheets.
constexpr UINT kHelpButton = 9;
/// The Help command.
constexpr UINT kHelpCommand = 57670;
}  // namespace help_ids

/// The window property in which a dialog made from a template resource carries that template's id, whatever help id it
/// takes.
inline constexpr char kDialogTemplateProperty[] = "LedgroveDialogTemplate";

/// The prompts of the checks, string resources of the resource library.
namespace prompt_ids {
constexpr UINT kParseInteger = 61713;
constexpr UINT kParseReal = 61714;
constexpr UINT kOutOfRange = 61715;
constexpr UINT kTextTooLong = 61716;
}  // namespace prompt_ids

/// One run of `DoDataExchange`: to the controls (`saveAndValidate` false) or from them. A failed check shows its
/// prompt, puts the focus on the control, selects its text and throws CUserException, which ends the run.
class CDataExchange {
public:
    CDataExchange(CWnd& dialog, bool saveAndValidate) : m_dialog(dialog), m_saveAndValidate(saveAndValidate) {}

    bool IsSaving() const { return m_saveAndValidate; }
    CWnd& GetDialog() const { return m_dialog; }
    /// Remembers the control that the exchange is at, for `Fail`; answers its handle.
    HWND PrepareControl(int id);
    HWND PrepareEditControl(int id);
    /// The control that the last exchange prepared, for the checks that follow it; null before the first.
    HWND GetLastControl() const { return m_lastControl; }
    /// Shows the prompt (a string id; 0 for none), focuses the last prepared control and throws CUserException.
    [[noreturn]] void Fail(UINT promptId = 0, const std::string& text = {});

private:
    CWnd& m_dialog;
    bool m_saveAndValidate;
    HWND m_lastControl = nullptr;
    bool m_lastIsEdit = false;
};

// The exchanges. Each reads the control into the value when saving, and writes the value into it otherwise.
void DDX_Text(CDataExchange& dx, int id, std::string& value);
/// A number that does not read shows prompt 61713 (an integer) and fails.
void DDX_Text(CDataExchange& dx, int id, int& value);
void DDX_Text(CDataExchange& dx, int id, unsigned& value);
/// Prompt 61714 (a number) when the text does not read.
void DDX_Text(CDataExchange& dx, int id, double& value, int precision = 6);
void DDX_Check(CDataExchange& dx, int id, int& value);
/// The group begins at `id`, a radio button with WS_GROUP; -1 when none is checked.
void DDX_Radio(CDataExchange& dx, int id, int& value);
/// Checks `chosen` among the radio buttons `group` and clears the others. Unlike the system's CheckRadioButton it
/// needs no run of consecutive ids.
void CheckRadioGroup(HWND dialog, std::initializer_list<int> group, int chosen);
/// -1 when nothing is selected.
void DDX_CBIndex(CDataExchange& dx, int id, int& index);
void DDX_CBString(CDataExchange& dx, int id, std::string& value);
void DDX_LBIndex(CDataExchange& dx, int id, int& index);
/// Subclasses the control into `control` the first time it runs.
void DDX_Control(CDataExchange& dx, int id, CWnd& control);
/// Limits an edit control's text when loading; prompt 61716 when a saved text is longer.
void DDV_MaxChars(CDataExchange& dx, const std::string& value, int maxChars);
// The checks run only when saving, after the value was stored. Prompt 61715 ("Enter a number between %1 and %2.")
// when the value is out of range.
void DDV_MinMaxInt(CDataExchange& dx, int value, int minimum, int maximum);
void DDV_MinMaxUInt(CDataExchange& dx, unsigned value, unsigned minimum, unsigned maximum);
void DDV_MinMaxDouble(CDataExchange& dx, double value, double minimum, double maximum);

/// The window that a modal dialog or sheet given no parent belongs to: the main window's last active pop-up when that
/// is a dialog (one running modally, say), else the main window; null without one. Owned by the main window instead, a
/// dialog opened from another dialog would hand the activation and the input back to the main window as it closes.
HWND GetModalOwner();

/// Where item `id` of `dialog` lies, in the dialog's client pixels, as a placeholder in a template gives the place of
/// a control made at run time; empty when the dialog has no such item.
Rect DialogItemPlace(HWND dialog, UINT id);

/// While it lives, the window at the top of a modal run's owner's chain of owners is disabled too, when that is another
/// window: a dialog owned by a modeless one holds the main window as well. Enabled again only when this disabled it.
class TopOwnerDisabled {
public:
    explicit TopOwnerDisabled(HWND owner);
    ~TopOwnerDisabled();
    TopOwnerDisabled(const TopOwnerDisabled&) = delete;
    TopOwnerDisabled& operator=(const TopOwnerDisabled&) = delete;

private:
    HWND m_top = nullptr;
};

class CDialog : public CWnd {
public:
    /// `templateId` is a dialog resource of the resource library; the help id is kTemplateBase + templateId.
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    /// A dialog from a template in memory (DLGTEMPLATE and its items), which the dialog keeps a copy of.
    CDialog(std::vector<std::uint8_t> memoryTemplate, CWnd* parent);
    ~CDialog() override;

    /// Runs the dialog modally and answers the id of the button that ended it, or -1 when it could not be made. The
    /// steps are open to subclasses that must change one: `PreModal`, `CreateModal`, `RunModalLoop`, `PostModal`.
    virtual INT_PTR DoModal();
    /// Makes a modeless dialog, or a child dialog when the template has WS_CHILD. Null takes the parent given at
    /// construction.
    bool Create(CWnd* parent = nullptr);
    /// Ends a modal run with this result; a modeless dialog is hidden.
    void EndDialog(INT_PTR result);
    /// The result of the last modal run.
    INT_PTR GetResult() const { return m_result; }

    /// Moves data between the controls and the members; false when a check failed.
    bool UpdateData(bool saveAndValidate = true);
    /// While it runs, the controls' change notifications do not reach the handlers.
    bool IsExchangingData() const { return m_exchanging > 0; }

    UINT GetTemplateId() const { return m_templateId; }
    DWORD GetHelpId() const { return m_helpId; }
    void SetHelpId(DWORD helpId) { m_helpId = helpId; }
    CWnd* GetParentWnd() const { return m_parent; }

    /// While the data is exchanged, the controls' notifications (WM_COMMAND from a control, WM_NOTIFY) reach no
    /// handler: handlers of changes read the controls, which are half loaded then.
    LRESULT WindowProc(UINT id, WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;
    /// The dialog keys (Tab, Enter, Escape, accelerators of labels) for the dialog's own windows.
    bool PreTranslateMessage(MSG& message) override;

protected:
    /// WM_INITDIALOG: by default loads the controls (UpdateData(false)). True lets the system set the focus.
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange&) {}
    /// OK: saves the data and ends the dialog with IDOK when that succeeds.
    virtual void OnOK();
    virtual void OnCancel();
    /// The Help button (ids 9 and 57670): help for the dialog, kTemplateBase + the help id.
    virtual void OnHelp();
    /// F1 (WM_HELP): help for the control that the request names, within the dialog's help id (no base added).
    virtual void OnHelpInfo(const HELPINFO& request);

    /// The owner that a modal run disables, found before the dialog is made: the top-level window of the parent given,
    /// else `GetModalOwner`.
    virtual HWND PreModal();
    /// Makes the dialog, hidden, from the template; false when the system fails.
    virtual bool CreateModal(HWND parent);
    /// Pumps messages until `EndDialog`, showing the dialog when the queue first runs dry; answers the result.
    virtual INT_PTR RunModalLoop();
    virtual void PostModal();
    /// The template that the dialog is made from: the one in memory, else the resource's; empty when there is none.
    DialogTemplate GetTemplate() const;

    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

    UINT m_templateId = 0;
    DialogTemplate m_memoryTemplate;
    DWORD m_helpId = 0;
    CWnd* m_parent = nullptr;

    /// Makes the dialog window from a template; the dialog procedure attaches this object at WM_INITDIALOG.
    bool CreateFromTemplate(const DialogTemplate& dialogTemplate, HWND parent);

private:
    friend struct DialogProcedure;
    LRESULT OnInitDialogMessage(WPARAM, LPARAM);
    LRESULT OnHelpMessage(WPARAM, LPARAM request);
    /// Forgets the template, and passes the message on.
    bool OnNcDestroy(Message& message);
    INT_PTR m_result = -1;
    bool m_modal = false;
    bool m_ended = false;
    int m_exchanging = 0;
};

/// Loads a dialog template into memory, so that it may be changed before it is made; empty when the module has none.
/// Without a module, from the resource library.
std::vector<std::uint8_t> LoadDialogTemplate(UINT templateId, HMODULE module = nullptr);

}  // namespace ledgrove
