// The groove's window class: it only paints.
#include "platform/controls/groove.h"

#include "platform/controls/control_class.h"
#include "platform/controls/painting.h"

namespace ledgrove {
namespace {

class CGroove final : public CPaintedControl {
public:
    bool OnWndMsg(Message& message) override {
        static constexpr MessageEntry<CGroove> kMessages[] = {
            On<WM_NCHITTEST, &CGroove::OnNcHitTest>(),
        };
        return Dispatch(*this, kMessages, message) || CPaintedControl::OnWndMsg(message);
    }

private:
    void Paint(HDC dc) const override { DrawGroove(dc, GetClientRect()); }
    /// Its line alone is drawn on the background that the class erases.
    bool CoversClient() const override { return false; }

    // Clicks go through to the window below, as they do for a static line.
    LRESULT OnNcHitTest(WPARAM, LPARAM) { return HTTRANSPARENT; }
};

}  // namespace

void RegisterGrooveClass() {
    RegisterControl(kGrooveClass, [] { return std::make_unique<CGroove>(); });
}

}  // namespace ledgrove
