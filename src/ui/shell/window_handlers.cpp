// Message handlers that several window classes share.
#include "ui/shell/window_handlers.h"

#include "core/app/grov_app.h"
#include "ui/shell/context_help.h"

namespace ledgrove {

void ShowDialogHelp(DWORD dialogHelpId) {
    GetGrovApp().WinHelp(help_ids::kTemplateBase + dialogHelpId, HELP_CONTEXT);
}

void CSelfDeletingWnd::PostNcDestroy() {
    CWnd::PostNcDestroy();
    delete this;
}

LRESULT ForwardToDefault(CWnd& window) {
    return window.Default();
}

}  // namespace ledgrove
