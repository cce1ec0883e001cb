// The progress dialog object: every member reaches the one progress dialog, made and shown when there is none.
#include "automation/objectmodel/om_progress_dialog.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "ui/shell/percent_gauge.h"

namespace ledgrove {
namespace {

// The standard Windows id of a dialog's Cancel button, by which GetCancelEnabled finds it.
constexpr int kCancelButton = IDCANCEL;

// Each member fetches the dialog anew through here, so no reference to it is kept between calls.
CPercentGaugeDlg& Gauge() {
    return CPercentGaugeDlg::GetInstance();
}

}  // namespace

bool COmProgressDialog::GetVisible() const {
    CPercentGaugeDlg& gauge = Gauge();
    // IsWindow comes first, so visibility is asked only of a dialog that has a window; without one
    // the answer is false.
    return gauge.IsWindow() && gauge.IsWindowVisible();
}

void COmProgressDialog::SetVisible(bool visible) {
    CPercentGaugeDlg& gauge = Gauge();
    // The reset runs on hiding as well as on showing, so a script that hides the dialog and brings
    // it back has to set the position again.
    gauge.SetPos(0);
    gauge.Show(visible);
}

bool COmProgressDialog::GetCancelEnabled() const {
    HWND button = Gauge().GetDlgItem(kCancelButton);
    // A missing button counts as disabled; the null test keeps IsWindowEnabled from being asked
    // about no window.
    return button && ::IsWindowEnabled(button);
}

void COmProgressDialog::SetCancelEnabled(bool enabled) {
    Gauge().EnableCancel(enabled);
}

std::int16_t COmProgressDialog::GetPosition() const {
    CPercentGaugeDlg& gauge = Gauge();
    PumpPendingMessages();
    // The property is 16 bits wide, so the position is narrowed here: 100 stays 100, but a value
    // above 32767 would not survive.
    return static_cast<std::int16_t>(gauge.GetPos());
}

void COmProgressDialog::SetPosition(std::int16_t position) {
    Gauge().SetPos(position);
}

std::string COmProgressDialog::GetCaption() const {
    return Gauge().GetCaption();
}

void COmProgressDialog::SetCaption(const std::string& caption) {
    Gauge().SetCaption(caption.c_str());
}

std::string COmProgressDialog::GetText1() const {
    return Gauge().GetText1();
}

void COmProgressDialog::SetText1(const std::string& text) {
    Gauge().SetText1(text.c_str());
}

std::string COmProgressDialog::GetText2() const {
    return Gauge().GetText2();
}

void COmProgressDialog::SetText2(const std::string& text) {
    Gauge().SetText2(text.c_str());
}

bool COmProgressDialog::GetCancelled() const {
    return Gauge().IsCancelled();
}

ComPtr<IOmApplication> COmProgressDialog::GetApplication() const {
    return GetOmApplicationInterface();
}

HRESULT GetOmProgressDialog(IOmProgressDialog** result, int version) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return CreateOmObject<COmProgressDialog>(result);
}

}  // namespace ledgrove
