// The base of the program's dialogs: templates from the resource library, the main window as the parent of a dialog
// that names none, and context help from the help library for the dialog and its controls.
#pragma once

#include "platform/framework/dialog.h"

namespace ledgrove {

class CDlgEx : public CDialog {
public:
    /// A null parent makes the main window the parent.
    explicit CDlgEx(UINT templateId, CWnd* parent = nullptr);

    /// Makes the dialog modeless from the template, with the parent given, else the one of the construction, else the
    /// main window. False when the template is missing or the system fails.
    bool Create(CWnd* parent = nullptr);

protected:
    /// The Help button: help on the dialog as a whole.
    void OnHelp() override;
    /// F1: help on the control that the request names, within the dialog's help id.
    void OnHelpInfo(const HELPINFO& request) override;
};

}  // namespace ledgrove
