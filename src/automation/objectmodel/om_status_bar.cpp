// The status bar object reaches the status bar of the editor's main frame, when there is one.
#include "automation/objectmodel/om_status_bar.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_application_window.h"
#include "ui/shell/main_frame.h"

namespace ledgrove {
namespace {

/// The main window when it is the editor's main frame.
CMainFrame* Frame() {
    return dynamic_cast<CMainFrame*>(OmMainWindow());
}

}  // namespace

std::string COmStatusBar::GetText() const {
    CMainFrame* frame = Frame();
    return frame && frame->GetStatusBar().IsWindow() ? frame->GetStatusBar().GetPaneText(0) : std::string{};
}

void COmStatusBar::SetText(const std::string& text) {
    CMainFrame* frame = Frame();
    if (!frame || !frame->GetStatusBar().IsWindow())
        return;
    frame->GetStatusBar().SetPaneText(0, text);
    ::UpdateWindow(frame->GetStatusBar().GetSafeHwnd());
}

bool COmStatusBar::GetVisible() const {
    CMainFrame* frame = Frame();
    return frame && frame->GetStatusBar().IsWindow() && frame->GetStatusBar().IsWindowVisible();
}

void COmStatusBar::SetVisible(bool visible) {
    if (CMainFrame* frame = Frame(); frame && frame->GetStatusBar().IsWindow())
        frame->ShowControlBar(frame->GetStatusBar(), visible, false);
}

ComPtr<IOmApplication> COmStatusBar::GetApplication() const {
    return GetOmApplicationInterface();
}

HRESULT GetOmStatusBar(IOmStatusBar** result, int version) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return CreateOmObject<COmStatusBar>(result);
}

}  // namespace ledgrove
