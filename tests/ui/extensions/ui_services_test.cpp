// The UI services that an extension is given: the colour of a chart, a bar that docks only where the extension
// lets it, a docking window of its own, and the model's objects for what it makes.
#include <gmock/gmock.h>

#include "core/model/chart/chart.h"
#include "core/ports/wrapper_port.h"
#include "ledgrove/extension.h"
#include "platform/base/com/com_object.h"
#include "platform/base/text/strings.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/controls/bars/docking_window.h"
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
    // Matching is by pointer identity alone: just the very IUnknown held in `wrapper` is known,
    // and while `chart` is null even that one gives nullopt. A test therefore has to set both
    // fields before it calls the service.
    std::optional<NativeObject> FindNative(IUnknown* object) override {
        if (object != wrapper || !chart)
            return std::nullopt;
        return NativeObject{.chart = chart};
    }
    IUnknown* wrapper = nullptr;
    CChart* chart = nullptr;
};

// An Owner also fills in wherever a test needs some COM object: as the chart's wrapper and as the
// model's answer. In those roles its address and its reference count matter, not its one method.
class Owner final : public ComObject<IGrovExtensionOwner> {
public:
    STDMETHODIMP GetExtensionGuid(GUID* extension) override {
        *extension = GUID{0x5A1E5, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}};
        return S_OK;
    }
};

/// Stands for the object model's bars and windows: every answer is one object, and what it was asked for is kept.
class BarsAndWindows final : public WrapperPort {
public:
    // Both arguments are overwritten at each call, so a request for a menu also replaces the bar
    // noted before it.
    ComPtr<IDispatch> GetOmCommandBar(CBarWnd* bar, HMENU menu) override {
        askedBar = bar;
        askedMenu = menu;
        return Answer();
    }
    ComPtr<IDispatch> GetOmDockingWindow(CWnd& window) override {
        askedWindow = &window;
        return Answer();
    }
    /// Only its IUnknown part is ever called.
    IDispatch* GetAnswer() const { return reinterpret_cast<IDispatch*>(answer->GetUnknown()); }

    CBarWnd* askedBar = nullptr;
    HMENU askedMenu = nullptr;
    CWnd* askedWindow = nullptr;

private:
    ComPtr<IDispatch> Answer() const { return ComPtr<IDispatch>{GetAnswer()}; }

    // Held for the port's whole life, so that GetAnswer() is a valid pointer to compare with after
    // a test has released the reference it was handed.
    Ref<Owner> answer = MakeRef<Owner>();
};

class UIServices : public testing::Test {
protected:
    UIServices() { test::UseOwnDesktop(); }
    // The body runs before `editor` is destroyed, so the frame is still there to be closed. A port
    // installed by the test body has gone out of scope by then.
    ~UIServices() override { test::CloseDiscardingChanges(editor.GetMainFrame().GetSafeHwnd()); }

    void Start() {
        ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {}));
        test::PumpMessages();
    }
    // Needs Start() first, as it relies on an active child frame. The answer is null when that
    // frame's view is not a CGrovView.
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
    // The last argument may be null when the old colour is not wanted. The new colour is then read
    // from the chart itself, which shows that it reached the chart behind the wrapper.
    EXPECT_EQ(services.SetChartColor(asDispatch, RGB(0, 0, 200), nullptr), S_OK);
    EXPECT_EQ(model.chart->GetSettings().nodeColor, RGB(0, 0, 200));
    EXPECT_EQ(services.SetChartColor(nullptr, RGB(0, 0, 0), &previous), E_NOINTERFACE);
}

TEST_F(UIServices, AnExtensionsBarDocksOnlyAtTheSidesThatItAllows) {
    Start();
    const Ref<Owner> owner = MakeRef<Owner>();
    using namespace extension_dock;
    // kStartRight says where the bar begins, the kMayDock flags where it may be dragged to. The
    // final null asks for no object back, and this test installs no WrapperPort.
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
    // Mouse messages carry client pixels of the window they are sent to, so the target is turned
    // from the frame's pixels into the screen's and then the bar's. With the bar's client origin
    // at (600, 80) in the frame, (200, 5) becomes (-400, -75).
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
    // GetWindowRect answers screen pixels, and a RECT is mapped as two points, its opposite
    // corners, hence the count of 2. With the frame's client origin at (100, 50) on the screen, a
    // bar at (100, 80, 400, 106) comes out as (0, 30, 300, 56).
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
            // The highest row wins, and within one row the bar whose right edge lies furthest
            // right. Of bars with row 1 ending at 700, row 2 at 150 and row 2 at 320, the third is
            // answered.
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
    // The frame is narrowed until 4 pixels of its client area are left to the right of the new
    // bar. With an outer width of 816, a client width of 800 and the bar ending at 500, the new
    // width is 816 - 300 + 4 = 520, which leaves a client width of 504.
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

TEST_F(UIServices, AnExtensionsBarAndMenuAreHandedBackAsTheModelsCommandBars) {
    Start();
    // Installed after Start(), so requests made while the editor comes up are not noted here.
    BarsAndWindows model;
    const ScopedPort<WrapperPort> installed{model};
    const Ref<Owner> owner = MakeRef<Owner>();
    IDispatch* bar = nullptr;
    ASSERT_EQ(GetUIServicesInterface().CreateCommandBar(owner->GetUnknown(), 0, L"Handed", 0, extension_dock::kStartTop,
                                                        0, 0, &bar),
              S_OK);
    EXPECT_EQ(bar, model.GetAnswer());
    EXPECT_EQ(model.askedBar, editor.GetMainFrame().GetCommandBars()->FindBarByName("Handed"));
    // Without this the comparison above would also hold if both sides were null.
    EXPECT_NE(model.askedBar, nullptr);
    if (bar)
        bar->Release();

    const HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING, 1, "First");
    IDispatch* menuBar = nullptr;
    ASSERT_EQ(GetUIServicesInterface().AttachMenu(owner->GetUnknown(), 0, L"Handed", menu, &menuBar), S_OK);
    EXPECT_EQ(menuBar, model.GetAnswer());
    EXPECT_EQ(model.askedMenu, menu);
    // The bar noted for the first request was not null, so null here shows that the menu's request
    // came without a bar and replaced it.
    EXPECT_EQ(model.askedBar, nullptr);
    if (menuBar)
        menuBar->Release();
}

TEST_F(UIServices, AnExtensionsDockingWindowStartsHiddenAtTheSideOfItsFlagsAndIsHandedBackAsTheModelsObject) {
    Start();
    BarsAndWindows model;
    const ScopedPort<WrapperPort> installed{model};
    // One identifier serves each round of the loop, and each round still makes a window of its
    // own: three of them are counted at the end.
    constexpr GUID kWindow{0xD0C4, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    struct Case {
        DWORD flags;
        DockSide side;
        Rect floating;
    };
    using namespace extension_dock;
    // The floating place depends on the side: 50 wide and 300 high for a window that starts at the
    // right, 300 wide and 50 high for one at the bottom or with no start flag, which begins
    // floating.
    for (const Case& each : {Case{kStartRight, DockSide::Right, {100, 100, 150, 400}},
                             Case{kStartBottom, DockSide::Bottom, {100, 100, 400, 150}},
                             Case{0, DockSide::Floating, {100, 100, 400, 150}}}) {
        SCOPED_TRACE(each.flags);
        IDispatch* made = nullptr;
        ASSERT_EQ(GetUIServicesInterface().CreateDockingWindow(&kWindow, L"Notes", each.flags, &made), S_OK);
        EXPECT_EQ(made, model.GetAnswer());
        if (made)
            made->Release();
        auto* window = dynamic_cast<CDockingWindow*>(model.askedWindow);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->IsWindow());
        EXPECT_EQ(window->GetTitle(), "Notes");
        EXPECT_EQ(window->GetName(), GuidToText(kWindow));
        EXPECT_EQ(window->GetOwnerFrame(), &editor.GetMainFrame());
        const DockingPosition position = window->GetPositionInfo();
        EXPECT_EQ(position.side, each.side);
        EXPECT_EQ(position.floatRect, each.floating);
        EXPECT_EQ(position.horizontalSize, (Size{500, 150}));
        EXPECT_EQ(position.verticalSize, (Size{150, 500}));
        EXPECT_FALSE(window->GetVisibleState());
        EXPECT_FALSE(::IsWindowVisible(window->GetSafeHwnd()));

        // The extension shows it through the object.
        window->SetVisibleState(true);
        test::PumpMessages();
        EXPECT_TRUE(::IsWindowVisible(window->GetSafeHwnd()));
        EXPECT_EQ(window->IsFloating(), each.side == DockSide::Floating);
    }
    // They go with their frame.
    const std::size_t withThem = CDockingWindow::GetAll().size();
    DestroyExtensionDockingWindows(editor.GetMainFrame());
    EXPECT_EQ(CDockingWindow::GetAll().size(), withThem - 3);
    EXPECT_EQ(GetUIServicesInterface().CreateDockingWindow(&kWindow, nullptr, kStartLeft, nullptr), S_OK)
        << "the object is not asked for";
}

}  // namespace
}  // namespace ledgrove
