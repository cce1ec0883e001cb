// The UI services that an extension is given: the colour of a chart, and a bar that docks only where the extension
// lets it.
#include <gmock/gmock.h>

#include "core/model/chart/chart.h"
#include "core/ports/wrapper_port.h"
#include "ledgrove/extension.h"
#include "platform/base/com/com_object.h"
#include "platform/controls/bars/bar_window.h"
#include "support/windows.h"
#include "ui/bars/command_bars.h"
#include "ui/extensions/ui_services.h"
#include "ui/shell/editor.h"
#include "ui/shell/main_frame.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

/// Stands for the object model: one object is the wrapper of the chart.
class OneDiagram final : public WrapperPort {
public:
    std::optional<NativeObject> FindNative(IUnknown* object) override {
        if (object != wrapper || !chart)
            return std::nullopt;
        return NativeObject{.chart = chart};
    }
    IUnknown* wrapper = nullptr;
    CChart* chart = nullptr;
};

class Owner final : public ComObject<IGrovExtensionOwner> {
public:
    STDMETHODIMP GetExtensionGuid(GUID* extension) override {
        *extension = GUID{0x5A1E5, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}};
        return S_OK;
    }
};

class UIServices : public testing::Test {
protected:
    UIServices() { test::UseOwnDesktop(); }
    ~UIServices() override { test::CloseDiscardingChanges(editor.GetMainFrame().GetSafeHwnd()); }

    void Start() {
        ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
        test::PumpMessages();
    }
    CChart* ActiveChart() {
        auto* view = dynamic_cast<CGrovView*>(editor.GetMainFrame().MDIGetActive()->GetActiveView());
        return view ? view->GetChart() : nullptr;
    }

    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
};

TEST_F(UIServices, AChartsColourIsReplacedAndTheOldOneAnswered) {
    Start();
    OneDiagram model;
    const ScopedPort<WrapperPort> installed{model};
    const Ref<Owner> diagram = MakeRef<Owner>();
    model.wrapper = diagram->GetUnknown();
    model.chart = ActiveChart();
    ASSERT_NE(model.chart, nullptr);
    auto* asDispatch = reinterpret_cast<IDispatch*>(diagram->GetUnknown());
    IGrovUIServices& services = GetUIServicesInterface();
    COLORREF previous = 0;
    EXPECT_EQ(services.SetChartColor(asDispatch, RGB(200, 0, 0), &previous), S_OK);
    EXPECT_EQ(previous, kWindowTextColor) << "a new chart has the automatic colour";
    EXPECT_EQ(services.SetChartColor(asDispatch, RGB(0, 0, 200), nullptr), S_OK);
    EXPECT_EQ(model.chart->GetSettings().nodeColor, RGB(0, 0, 200));
    EXPECT_EQ(services.SetChartColor(nullptr, RGB(0, 0, 0), &previous), E_NOINTERFACE);
}

TEST_F(UIServices, AnExtensionsBarDocksOnlyAtTheSidesThatItAllows) {
    Start();
    const Ref<Owner> owner = MakeRef<Owner>();
    using namespace extension_dock;
    ASSERT_EQ(GetUIServicesInterface().CreateCommandBar(owner->GetUnknown(), 0, L"Ends", 0,
                                                        kStartRight | kMayDockLeft | kMayDockRight, 0, 0, nullptr),
              S_OK);
    CFrameCommandBars* bars = editor.GetMainFrame().GetCommandBars();
    ASSERT_NE(bars, nullptr);
    CBarWnd* bar = bars->FindBarByName("Ends");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetDockingSide(), DockSide::Right);
    test::PumpMessages();

    // Its gripper dragged to the top of the frame: the top is not allowed, so the bar floats there.
    const HWND frame = editor.GetMainFrame().GetSafeHwnd();
    POINT top{200, 5};
    ::ClientToScreen(frame, &top);
    ::ScreenToClient(bar->GetHwnd(), &top);
    test::SendMouse(bar->GetHwnd(), WM_LBUTTONDOWN, {3, 3}, MK_LBUTTON);
    test::SendMouse(bar->GetHwnd(), WM_MOUSEMOVE, {top.x, top.y}, MK_LBUTTON);
    test::SendMouse(bar->GetHwnd(), WM_LBUTTONUP, {top.x, top.y});
    test::PumpMessages();
    EXPECT_TRUE(bar->IsFloating());
}

/// A bar's window in its frame's client pixels.
Rect PlaceInFrame(const CBarWnd& bar, HWND frame) {
    RECT place{};
    ::GetWindowRect(bar.GetHwnd(), &place);
    ::MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&place), 2);
    return {place.left, place.top, place.right, place.bottom};
}

TEST_F(UIServices, AnExtensionsBarComesUpBesideTheLastBarAtTheTopWhenItFitsThereElseInARowOfItsOwn) {
    Start();
    test::PumpMessages();
    const HWND frame = editor.GetMainFrame().GetSafeHwnd();
    CFrameCommandBars& bars = *editor.GetMainFrame().GetCommandBars();
    // The bar that ends the last row of the top.
    const auto lastAtTop = [&] {
        const CBarWnd* last = nullptr;
        for (const auto& each : bars.GetBars()) {
            if (each->GetDockingSide() != DockSide::Top || !each->IsUp() || each->IsMenuBar())
                continue;
            if (!last || each->GetDockRow() > last->GetDockRow() ||
                (each->GetDockRow() == last->GetDockRow() &&
                 PlaceInFrame(*each, frame).right > PlaceInFrame(*last, frame).right))
                last = each.get();
        }
        return last;
    };
    const CBarWnd* before = lastAtTop();
    ASSERT_NE(before, nullptr);
    const int row = before->GetDockRow();
    const Rect beforePlace = PlaceInFrame(*before, frame);

    const Ref<Owner> owner = MakeRef<Owner>();
    using namespace extension_dock;
    ASSERT_EQ(GetUIServicesInterface().CreateCommandBar(owner->GetUnknown(), 0, L"Beside", 0, kStartTop | kMayDockTop,
                                                        0, 0, nullptr),
              S_OK);
    test::PumpMessages();
    CBarWnd* beside = bars.FindBarByName("Beside");
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(beside->GetDockRow(), row);
    const Rect besidePlace = PlaceInFrame(*beside, frame);
    EXPECT_EQ(besidePlace.top, beforePlace.top) << "in the same line as the last bar";
    EXPECT_GE(besidePlace.left, beforePlace.right);
    EXPECT_EQ(PlaceInFrame(*before, frame), beforePlace) << "the bars already there stay where they were";

    // With no room left beside it, the next one takes a row of its own below.
    RECT client{};
    ::GetClientRect(frame, &client);
    RECT outer{};
    ::GetWindowRect(frame, &outer);
    ::SetWindowPos(frame, nullptr, 0, 0, (outer.right - outer.left) - (client.right - besidePlace.right) + 4,
                   outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    test::PumpMessages();
    ASSERT_EQ(GetUIServicesInterface().CreateCommandBar(owner->GetUnknown(), 0, L"Below", 0, kStartTop | kMayDockTop, 0,
                                                        0, nullptr),
              S_OK);
    test::PumpMessages();
    CBarWnd* below = bars.FindBarByName("Below");
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->GetDockRow(), row + 1);
    EXPECT_GE(PlaceInFrame(*below, frame).top, PlaceInFrame(*beside, frame).bottom);
}

}  // namespace
}  // namespace ledgrove
