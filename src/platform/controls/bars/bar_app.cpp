// The host object of the command bars and its options.
#include "platform/controls/bars/bar_app.h"

#include "platform/controls/painting.h"

namespace ledgrove {
namespace {

CTBarApp*& Current() {
    static CTBarApp* app = nullptr;
    return app;
}

}  // namespace

CTBarApp::~CTBarApp() {
    if (Current() == this)
        Current() = nullptr;
}

CTBarApp* CTBarApp::GetCurrent() {
    return Current();
}

void CTBarApp::SetCurrent(CTBarApp* app) {
    Current() = app;
}

void CTBarApp::SetOptions(const Options& options) {
    m_options = options;
}

bool CTBarApp::UsesLargeImages() const {
    return m_options.largeButtons || ScaleToScreen(16) >= 24;
}

}  // namespace ledgrove
