// The groove's window class: it only paints.
#include "platform/controls/groove.h"

#include "platform/controls/control_class.h"
#include "platform/controls/painting.h"

namespace ledgrove {
namespace {

class CGroove final : public ControlState {
public:
    using ControlState::ControlState;

    bool OnMessage(UINT id, WPARAM, LPARAM, LRESULT& result) override {
        switch (id) {
        case WM_PAINT:
            PaintWindow(GetHwnd(), [this](HDC dc) {
                RECT client{};
                GetClientRect(GetHwnd(), &client);
                DrawGroove(dc, FromWin32(client));
            });
            return true;
        case WM_NCHITTEST:
            // Clicks go through to the window below, as they do for a static line.
            result = HTTRANSPARENT;
            return true;
        default:
            return false;
        }
    }
};

}  // namespace

void RegisterGrooveClass() {
    RegisterControl(kGrooveClass, ControlProc<CGroove>);
}

}  // namespace ledgrove
