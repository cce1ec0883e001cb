// A frame with a diagram view and its tracker stack, and a press on the shape followed by timed moves.
#include "bench/drag.h"

#include <memory>

#include "bench/measure.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/model/chart/chart.h"
#include "core/ports/port.h"
#include "platform/framework/window.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/tracker.h"
#include "ui/view/diagram_view_port.h"
#include "ui/view/grov_view.h"

namespace ledgrove::bench {
namespace {

class BenchViewPort final : public DiagramViewPort {
public:
    HWND GetMainWindow() override { return mainWindow; }
    HWND mainWindow = nullptr;
};

void Pump() {
    MSG message{};
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
}

}  // namespace

double MeasureDragMove(CChart& chart, CDiagramObject& shape, int rounds) {
    BenchViewPort port;
    const ScopedPort<ViewPort> installed{port};
    CWnd frame;
    frame.CreateEx(0, CWnd::RegisterWindowClass(0), "Drag", WS_OVERLAPPEDWINDOW, Rect{0, 0, 1000, 800}, nullptr, 0);
    // Shown, as the editor's window is: a drag that leaves the window under the pointer becomes a drag between windows.
    frame.ShowWindow(SW_SHOWNOACTIVATE);
    port.mainWindow = frame.GetSafeHwnd();
    CTrackerStack trackers{frame.GetSafeHwnd()};
    CActiveViewTracker activeViews{frame.GetSafeHwnd()};
    CToolManager tools{frame.GetSafeHwnd(), false};

    auto owned = std::make_unique<CGrovView>();
    CGrovView& view = *owned;
    view.CreateEx(0, CWnd::RegisterWindowClass(CS_DBLCLKS), "", WS_CHILD | WS_VISIBLE, frame.GetClientRect(),
                  frame.GetSafeHwnd(), 1);
    CWnd::HandOverToWindow(std::move(owned));
    chart.GetDocument().AddView(view);
    view.OnInitialUpdate();
    view.SetZoom(1.0, false);
    view.CenterOn(shape.GetBounds().Center());
    activeViews.SetActiveView(&view);
    tools.SetTool(nullptr);
    Pump();

    const Point press = view.LogicalToClient(shape.GetBounds().Center());
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x + 20, press.y + 20));
    int step = 0;
    const double median = MedianMilliseconds(rounds, [&] {
        // Back and forth over a few inches, so that every move lands somewhere new.
        ++step;
        const int offset = 20 + 7 * (step % 40);
        view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(press.x + offset, press.y + offset / 2));
    });
    view.SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y));
    Pump();
    frame.DestroyWindow();
    Pump();
    return median;
}

}  // namespace ledgrove::bench
