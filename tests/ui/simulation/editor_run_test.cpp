// A run in the whole editor, started from the main window as the Tools menu starts it, and what its windows show.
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
#include "ui/view/diagram_view_port.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

constexpr UINT kExecuteRunplan = cmd::kExecuteRunplan;

class EditorRun : public testing::Test {
protected:
    ~EditorRun() override { test::CloseDiscardingChanges(editor.GetMainFrame().GetSafeHwnd()); }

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
    const std::string path = test::TempPath("order-process-editor-run.gro");
    {
        CGrovDoc built;
        samples::BuildOrderProcess(built);
        ASSERT_TRUE(built.OnSaveDocument(path, SaveName::Keep));
    }
    ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {path}));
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

}  // namespace
}  // namespace ledgrove
