// A run of the order process started as a person starts it, with F5 and the start dialog's Enter, watched to its end.
#include <gmock/gmock.h>

#include "core/app/grov_app.h"
#include "core/data/fields/field_access.h"
#include "core/data/legend/legend.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "person.h"
#include "samples/charts/sample_charts.h"
#include "support/core/chart_test.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/palettes/catalog_fixture.h"
#include "ui/palettes/media_catalog_link.h"
#include "ui/shell/editor.h"
#include "ui/view/diagram_view_port.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

TEST(OrderProcessRun, F5RunsTheSimulationToItsEndAndTheLegendTotalsWhatTheEntityGathered) {
    const std::string path = test::TempPath("order-process.gro");
    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    {
        // As installed: the sample's shapes come from the catalogue, which the editor looks up once as it starts.
        test::PrivateMachineKeys machine;
        machine.SetDefault(kMediaCatalogKeys[0], test::CatalogLibraryPath());
        CGrovDoc built;
        ASSERT_TRUE(built.OnNewDocument());
        samples::BuildOrderProcess(built);
        ASSERT_TRUE(built.OnSaveDocument(path, SaveName::Keep));
        ASSERT_TRUE(editor.Start(SW_SHOWNORMAL, {path}));
    }
    const HWND frame = editor.GetMainFrame().GetSafeHwnd();
    test::PumpMessages();
    ASSERT_TRUE(test::BringToFront(frame));
    const std::vector<CGrovDoc*> documents = GetGrovApp().GetOpenDocuments();
    ASSERT_EQ(documents.size(), 1U);
    CGrovDoc& document = *documents.front();
    const std::vector<CDiagramObject*> legends = ObjectsOf(document.GetChart(0), ObjectType::Legend);
    ASSERT_EQ(legends.size(), 1U);
    const CLegend& legend = static_cast<const CLegend&>(*legends.front());
    ASSERT_THAT(legend.GetRows(), testing::ElementsAre(LegendRow{"Time", "75 min"}, LegendRow{"Cost", "$57.00"}))
        << "the steps' own effort";
    test::TakeScreenshot(frame, "order_process_opened");

    // F5 asks how to begin a run without entities; Enter takes the default, an entity at the first shape.
    const test::DialogsLeftToThePerson dialogs;
    bool asked = false;
    const bool ended = test::ActWhilePumping(
        [&] {
            test::PressKeysOf({VK_F5});
            const HWND start = test::WaitForOwnWindowOfClass("#32770");
            asked = start != nullptr;
            if (start)
                test::PressKeysOf({VK_RETURN});
        },
        [&] { return document.GetSimulationData().GetEntityCount() == 1 && !document.GetCurrentRun(); });
    ASSERT_TRUE(asked) << "no start dialog";
    ASSERT_TRUE(ended) << "the run did not end";

    const Ref<CEntity> entity = *document.GetSimulationData().GetEntityList().begin();
    ASSERT_NE(entity->GetLocation(), nullptr);
    // Through the credit check's page and back, to the decision whose two ways leave it without a choice.
    EXPECT_EQ(entity->GetLocation()->GetText(), "Approved?");
    EXPECT_EQ(entity->GetState(), EntityState::Stopped);
    // Entering the order and checking the credit, the only steps with an effort on its way, gave it their own.
    const CFieldAccess fields{document.GetChart(0)};
    for (const auto& [name, gathered] : {std::pair<const char*, std::string>{"Time", "25 min"}, {"Cost", "$18.50"}}) {
        const FieldTemplate* field = fields.FindTemplateByName(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(CFieldAccess::GetValueText(*entity, field->id), gathered) << name;
    }
    EXPECT_THAT(legend.GetRows(), testing::ElementsAre(LegendRow{"Time", "100 min"}, LegendRow{"Cost", "$75.50"}))
        << "the steps' own effort and what the entity gathered";
    // The order page's window, brought forward, shows the entity at rest and the legend's totals.
    const std::vector<CGrovView*> views = GetViewsOfChart(document.GetChart(0));
    ASSERT_FALSE(views.empty());
    ::ShowWindow(frame, SW_MAXIMIZE);
    editor.GetMainFrame().MDIActivate(*views.front()->GetParentFrame());
    views.front()->GetParentFrame()->ShowWindow(SW_MAXIMIZE);
    views.front()->CenterOn(legend.GetBounds().Union(entity->GetLocation()->GetBounds()).Center());
    test::PumpMessages();
    ::RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    test::TakeScreenshot(frame, "order_process_run_ended");
    test::CloseDiscardingChanges(frame);
}

}  // namespace
}  // namespace ledgrove
