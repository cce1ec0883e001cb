// Message handlers that several window classes share, each written once.
#pragma once

#include "platform/framework/window.h"

namespace ledgrove {

/// The Help command of a dialog: the application's help for the dialog's help id (its template's id) among the
/// resources' help contexts.
void ShowDialogHelp(DWORD dialogHelpId);

/// A window whose object is made on the heap and deleted once its window is gone, after the framework has let go of
/// it. Nothing may keep a pointer to it past then.
class CSelfDeletingWnd : public CWnd {
protected:
    void PostNcDestroy() override;
};

/// Hands the message being handled to the window's default processing and answers what that answers.
LRESULT ForwardToDefault(CWnd& window);

}  // namespace ledgrove
