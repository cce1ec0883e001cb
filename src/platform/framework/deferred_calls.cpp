// The application's deferred calls: work handed over to run once the operation in progress is over, such as a
// report that must not appear in the middle of a failing operation, or a close that must not pull a document from
// under its caller.
#include "platform/framework/application.h"
#include "platform/framework/window.h"

namespace ledgrove {
namespace {

/// Posted to the hidden window: run the deferred calls.
constexpr UINT kRunDeferredCalls = WM_USER + 1;

/// Receives the posted message from whatever loop the thread runs.
class CDeferredCallWindow : public CWnd {
public:
    explicit CDeferredCallWindow(CWinApp& application) : m_application(application) {}

private:
    bool OnWndMsg(Message& message) override {
        static constexpr MessageEntry<CDeferredCallWindow> kMessages[] = {
            On<kRunDeferredCalls, &CDeferredCallWindow::OnRunDeferredCalls>(),
        };
        return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
    }

    LRESULT OnRunDeferredCalls(WPARAM, LPARAM) {
        m_application.RunDeferredCalls();
        return 0;
    }

    CWinApp& m_application;
};

}  // namespace

void CWinApp::PostDeferredCall(std::function<void()> call) {
    m_deferredCalls.push_back(std::move(call));
    if (!m_deferredRunAsked)
        ScheduleDeferredCalls();
}

void CWinApp::ScheduleDeferredCalls() {
    if (m_runDepth > 0) {
        RunWhenIdle([this] { RunDeferredCalls(); });
        m_deferredRunAsked = true;
        return;
    }
    if (!m_deferredCallWindow) {
        auto window = std::make_unique<CDeferredCallWindow>(*this);
        if (!window->CreateEx(0, CWnd::RegisterWindowClass(0), "", 0, Rect{}, HWND_MESSAGE, 0))
            return;  // the calls wait for the next that can be posted
        m_deferredCallWindow = std::move(window);
    }
    m_deferredRunAsked = ::PostMessageA(m_deferredCallWindow->GetSafeHwnd(), kRunDeferredCalls, 0, 0) != FALSE;
}

void CWinApp::OnRunLeft() {
    --m_runDepth;
    if (m_runDepth == 0 && !m_deferredCalls.empty()) {
        m_deferredRunAsked = false;
        ScheduleDeferredCalls();
    }
}

void CWinApp::RunDeferredCalls() {
    m_deferredRunAsked = false;
    for (const std::function<void()>& call : std::exchange(m_deferredCalls, {})) {
        try {
            call();
        } catch (...) {
            ReportCaughtException();
        }
    }
}

}  // namespace ledgrove
