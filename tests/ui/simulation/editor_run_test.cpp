// A run in the whole editor, started from the main window as the Tools menu starts it, and what its windows show.
#include <functional>

#include <gmock/gmock.h>

#include "core/app/grov_app.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "resources/simulation_ids.h"
#include "samples/charts/sample_charts.h"
#include "support/core/event_log.h"
#include "support/dialog_driver.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/shell/editor.h"
#include "ui/shell/main_frame.h"
#include "ui/simulation/run_control.h"
#include "ui/view/diagram_view_port.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

constexpr UINT kExecuteRunplan = cmd::kExecuteRunplan;

class EditorRun : public testing::Test {
protected:
    ~EditorRun() override { test::CloseDiscardingChanges(editor.GetMainFrame().GetSafeHwnd()); }

    /// Writes the order process into the file `name` of the test's folder and starts the editor on it.
    bool StartOnOrderProcess(const char* name) {
        const std::string path = test::TempPath(name);
        {
            CGrovDoc built;
            samples::BuildOrderProcess(built);
            if (!built.OnSaveDocument(path, SaveName::Keep))
                return false;
        }
        return editor.Start(SW_SHOWNORMAL, {path});
    }

    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
};

/// What the view shows at the middle of a rectangle of its chart, once it has painted.
COLORREF ColourAt(CGrovView& view, const Rect& logical) {
    view.CenterOn(logical.Center());
    ::UpdateWindow(view.GetSafeHwnd());
    const Point client = view.LogicalToClient(logical.Center());
    HDC dc = ::GetDC(view.GetSafeHwnd());
    const COLORREF colour = ::GetPixel(dc, client.x, client.y);
    ::ReleaseDC(view.GetSafeHwnd(), dc);
    return colour;
}

TEST_F(EditorRun, TheEntityStaysDrawnWhereItCameToRestUntilUndoTakesItAway) {
    ASSERT_TRUE(StartOnOrderProcess("order-process-editor-run.gro"));
    test::PumpMessages();
    EventLog events;
    std::vector<std::string> visited;
    events.On({ObjectEvent::OnExecute}, [&](const EventArguments& arguments, EventReply&) {
        visited.push_back(std::get<EntityArguments>(arguments).entity->GetLocation()->GetText());
    });
    test::DialogDriver driver;
    driver.Expect(IDD_RUNPLAN_START, [](test::DialogAtHand& dialog) { dialog.Press(IDOK); });
    editor.GetMainFrame().SendMessage(WM_COMMAND, kExecuteRunplan, 0);
    test::PumpMessages();
    EXPECT_TRUE(driver.AllAnswered());

    const std::vector<CGrovDoc*> documents = GetGrovApp().GetOpenDocuments();
    ASSERT_EQ(documents.size(), 1u);
    CGrovDoc& document = *documents.front();
    ASSERT_EQ(document.GetSimulationData().GetEntityCount(), 1);
    const Ref<CEntity> entity = *document.GetSimulationData().GetEntityList().begin();
    // Down into the credit check behind "Enter order", back, and on to the first decision.
    EXPECT_THAT(visited,
                testing::ElementsAre("Enter order", "Order entered", "Known customer?", "Review payment history",
                                     "Set credit limit", "Decision made", "Check credit", "Approved?"));
    ASSERT_NE(entity->GetLocation(), nullptr);
    EXPECT_EQ(entity->GetLocation()->GetText(), "Approved?");
    EXPECT_EQ(document.GetCurrentRun(), nullptr);

    const std::vector<CGrovView*> views = GetViewsOfChart(document.GetChart(0));
    ASSERT_FALSE(views.empty());
    CGrovView& view = *views.front();
    editor.GetMainFrame().MDIActivate(*view.GetParentFrame());
    test::PumpMessages();
    const Rect place = entity->GetDisplayRect();
    ASSERT_FALSE(place.IsEmpty());
    view.Invalidate();
    EXPECT_EQ(ColourAt(view, place), entity->GetFillColor()) << "the stopped entity is drawn where it rests";
    test::TakeScreenshot(editor.GetMainFrame().GetSafeHwnd(), "simulation_run_ended");

    editor.GetMainFrame().SendMessage(WM_COMMAND, cmd::kUndo, 0);
    test::PumpMessages();
    EXPECT_EQ(document.GetSimulationData().GetEntityCount(), 0) << "the run made the entity";
    EXPECT_NE(ColourAt(view, place), entity->GetFillColor()) << "nothing is left of it";
}

/// A window among the main window's children that counts the idle updates of the command states that reach it, and
/// calls `onTimer` at each tick of its timer.
class IdleUpdateCounter {
public:
    explicit IdleUpdateCounter(HWND parent) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &Procedure;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "IdleUpdateCounter";
        ::RegisterClassA(&windowClass);
        m_window = ::CreateWindowExA(0, "IdleUpdateCounter", "", WS_CHILD, 0, 0, 1, 1, parent, nullptr,
                                     windowClass.hInstance, nullptr);
        ::SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ::SetTimer(m_window, 1, 60, nullptr);
    }
    ~IdleUpdateCounter() { ::DestroyWindow(m_window); }

    int updates = 0;
    std::function<void()> onTimer;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<IdleUpdateCounter*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self && message == WM_IDLEUPDATECMDUI)
            ++self->updates;
        if (self && message == WM_TIMER && self->onTimer)
            self->onTimer();
        return ::DefWindowProcA(window, message, wParam, lParam);
    }

    HWND m_window = nullptr;
};

TEST_F(EditorRun, WhileARunStandsStillTheMainWindowsCommandsFollowWhatThePersonDoes) {
    // The main window held its command states for the whole run, paused or not: a shape selected while the run stood
    // still after a step left Cut greyed, and a window opened meanwhile showed no layer tabs.
    ASSERT_TRUE(StartOnOrderProcess("order-process-paused-run.gro"));
    test::PumpMessages();
    const HWND main = editor.GetMainFrame().GetSafeHwnd();
    IdleUpdateCounter counter{main};
    int ticksPaused = 0;
    int updatesAtFirstPausedTick = -1;
    int updatesAtLastPausedTick = -1;
    counter.onTimer = [&] {
        const std::vector<CGrovDoc*> documents = GetGrovApp().GetOpenDocuments();
        const CRunControl* run = documents.empty() ? nullptr : CRunControl::Of(*documents.front());
        if (!run || !run->IsPaused())
            return;
        ++ticksPaused;
        if (ticksPaused == 1)
            updatesAtFirstPausedTick = counter.updates;
        if (ticksPaused == 4) {
            updatesAtLastPausedTick = counter.updates;
            ::PostMessageA(main, WM_COMMAND, cmd::kStopRunplan, 0);
        }
    };
    test::DialogDriver driver;
    driver.Expect(IDD_RUNPLAN_START, [](test::DialogAtHand& dialog) { dialog.Press(IDOK); });
    // A step begins the run, takes one tick and leaves the clock standing.
    editor.GetMainFrame().SendMessage(WM_COMMAND, cmd::kStepRunplan, 0);
    test::PumpMessages();
    EXPECT_TRUE(driver.AllAnswered());
    ASSERT_GE(ticksPaused, 4);
    EXPECT_GT(updatesAtLastPausedTick, updatesAtFirstPausedTick) << "the commands were updated while the run stood";
    EXPECT_FALSE(editor.GetMainFrame().IsTracking()) << "the run's end ends the hold";
}

}  // namespace
}  // namespace ledgrove
