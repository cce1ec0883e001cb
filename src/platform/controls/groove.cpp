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
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            const HDC dc = BeginPaint(GetHwnd(), &paint);
            RECT client{};
            GetClientRect(GetHwnd(), &client);
            DrawGroove(dc, FromWin32(client));
            EndPaint(GetHwnd(), &paint);
            return true;
        }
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
