// One entity's steps on a small chart: where it comes to rest, which index fails, and which destination it asks again.
#include <gmock/gmock.h>

#include <functional>

#include "core/data/fields/field_access.h"
#include "core/data/fields/field_templates.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/run_path_set.h"
#include "core/data/simulation/runplan_data.h"
#include "core/model/chart/chart.h"
#include "resources/simulation_ids.h"
#include "support/core/chart_test.h"
#include "support/core/event_log.h"
#include "support/core/recording_ports.h"
#include "ui/shell/editor_ports.h"
#include "ui/simulation/run_control.h"

namespace ledgrove {
namespace {

/// A → B; B → D, a dead end, and B → C → E, C with one way out. B's path to C is its second.
class SmallRun {
public:
    // The order of the AddLine calls fixes the path indexes that the tests rely on: the line from
    // B to D is added before the one from B to C, so at B index 0 leads to D and index 1 to C.
    // Swapping the two would turn the meaning of each chosen index around.
    SmallRun() {
        CChart& chart = StartDocument(document);
        a = &AddShape(chart, Rect{0, 0, 1000, 600}, "A");
        b = &AddShape(chart, Rect{2000, 0, 3000, 600}, "B");
        c = &AddShape(chart, Rect{4000, 0, 5000, 600}, "C");
        d = &AddShape(chart, Rect{4000, 2000, 5000, 2600}, "D");
        e = &AddShape(chart, Rect{6000, 0, 7000, 600}, "E");
        AddLine(*a, *b);
        AddLine(*b, *d, Side::Bottom, Side::Left);
        AddLine(*b, *c);
        AddLine(*c, *e);
        // Each executed shape is noted by its text, so visited is the entity's route in order. The
        // handler holds this, so a SmallRun must stay where it was built.
        events.On({ObjectEvent::OnExecute}, [this](const EventArguments& arguments, EventReply&) {
            visited.push_back(std::get<EntityArguments>(arguments).entity->GetLocation()->GetText());
        });
    }

    // The index counts the paths that leave one shape, as SelectPath expects it. The first path
    // that ends at the shape wins, and -1 says that none does.
    int PathTo(const CDiagramObject& from, const CDiagramObject& to) const {
        const CRunPathSet paths{from};
        for (int index = 0; index < paths.GetCount(); ++index) {
            if (paths.FillPath(index).GetDestination() == &to)
                return index;
        }
        return -1;
    }

    /// A handler that selects a path index on arrival at one shape.
    void SelectAt(const CDiagramObject& shape, int index) {
        // The shape is held by reference and compared by address, so it must outlive the run; the
        // index is copied.
        events.On({ObjectEvent::OnExecute}, [&shape, index](const EventArguments& arguments, EventReply&) {
            CEntity& entity = *std::get<EntityArguments>(arguments).entity;
            if (entity.GetLocation() == &shape)
                entity.SelectPath(index);
        });
    }

    // The run is over when this returns, and the returned reference lets a test look at the entity
    // afterwards. The check is an EXPECT because an ASSERT cannot stand in a function that returns
    // a value.
    Ref<CEntity> Run(CDiagramObject& home) {
        Ref<CEntity> entity = CreateEntity(home);
        document.GetSimulationData().AddEntity(*entity);
        EXPECT_TRUE(ExecuteRunplan(document));
        return entity;
    }

    // Members go in reverse order, so the document, declared first, outlives the installed port,
    // the event log and the rest.
    CGrovDoc document;
    EditorDocumentPort documentPort;
    ScopedPort<DocumentPort> installedDocumentPort{documentPort};
    ScriptedUser user{Answer::Ok};
    EventLog events;
    std::vector<std::string> visited;
    // Plain pointers, so that a table of cases can name a shape by pointer to member before there
    // is a run.
    CShape* a = nullptr;
    CShape* b = nullptr;
    CShape* c = nullptr;
    CShape* d = nullptr;
    CShape* e = nullptr;
};

TEST(EntityStep, ComesToRestFailsOrGoesOnAsItsIndexAndItsLocationSay) {
    // Each case builds its own chart, so home and rest say which member to look at rather than
    // which shape. An empty message means that the user must be told nothing.
    struct Case {
        const char* what;
        std::function<void(SmallRun&)> arrange;
        CShape* SmallRun::*home;
        std::vector<std::string> visited;
        CShape* SmallRun::*rest;
        std::optional<unsigned> message;
    };
    // In the third case index 1 at B leads to C. The choice is still 1 there, but C has the single
    // path 0, so the entity stays at C with a message. Index 2 fails at B itself, whose paths are
    // 0 and 1. With -1 the entity still takes A's only way out, while -2 keeps it at A without a
    // message.
    const Case cases[] = {
        {"a dead end with nothing to return to",
         [](SmallRun& run) { run.SelectAt(*run.b, 0); },
         &SmallRun::a,
         {"A", "B", "D"},
         &SmallRun::d,
         {}},
        {"one way out is taken without a choice, and two ways out without a choice stop it",
         [](SmallRun&) {},
         &SmallRun::a,
         {"A", "B"},
         &SmallRun::b,
         {}},
        {"an index chosen at one shape still holds at the next",
         [](SmallRun& run) { run.SelectAt(*run.b, 1); },
         &SmallRun::a,
         {"A", "B", "C"},
         &SmallRun::c,
         IDS_RUN_NO_SUCH_PATH},
        {"an index beyond the paths",
         [](SmallRun& run) { run.SelectAt(*run.b, 2); },
         &SmallRun::a,
         {"A", "B"},
         &SmallRun::b,
         IDS_RUN_NO_SUCH_PATH},
        {"-1 is no choice",
         [](SmallRun& run) { run.SelectAt(*run.a, -1); },
         &SmallRun::a,
         {"A", "B"},
         &SmallRun::b,
         {}},
        {"another negative index chooses nothing",
         [](SmallRun& run) { run.SelectAt(*run.a, -2); },
         &SmallRun::a,
         {"A"},
         &SmallRun::a,
         {}},
    };
    for (const Case& c : cases) {
        // A new run for each case keeps the handlers and the route of one case out of the next.
        SmallRun run;
        ASSERT_EQ(run.PathTo(*run.b, *run.c), 1) << "the chart's paths are as the cases assume";
        c.arrange(run);
        int leftDeadEnd = 0;
        // The location still reads D while the entity is leaving it, which is how the handler
        // tells this leave from those at A and B.
        run.events.On({ObjectEvent::OnLeave}, [&](const EventArguments& arguments, EventReply&) {
            if (std::get<EntityArguments>(arguments).entity->GetLocation() == run.d)
                ++leftDeadEnd;
        });
        // The pointer to member yields the run's shape pointer, which is then dereferenced for the
        // home.
        const Ref<CEntity> entity = run.Run(*(run.*c.home));
        EXPECT_THAT(run.visited, testing::ElementsAreArray(c.visited)) << c.what;
        EXPECT_EQ(entity->GetLocation(), run.*c.rest) << c.what;
        EXPECT_EQ(entity->GetState(), EntityState::Stopped) << c.what;
        if (c.message) {
            ASSERT_EQ(run.user.messages.size(), 1u) << c.what;
            EXPECT_EQ(run.user.messages[0].id, *c.message) << c.what;
        } else {
            EXPECT_TRUE(run.user.messages.empty()) << c.what;
        }
        // Only the first case rests at D. Index 0, chosen at B, must be gone by then, unlike the
        // index that still holds at C in the third case.
        if (c.rest == &SmallRun::d) {
            EXPECT_GE(leftDeadEnd, 1) << "it leaves the dead end before it rests there";
            EXPECT_EQ(entity->GetSelectedPath(), std::nullopt);
        }
    }
}

// The entity goes from A to B, and the handler refuses until its fourth question. The tick of each
// question shows that a refusal delays the move by one tick and does not end the run.
TEST(EntityStep, ADestinationThatRefusesIsAskedAgainInEveryTick) {
    SmallRun run;
    std::vector<std::int32_t> asked;
    run.events.On({ObjectEvent::OnQueryAcceptEntity}, [&](const EventArguments& arguments, EventReply& reply) {
        const CEntity& entity = *std::get<EntityArguments>(arguments).entity;
        // Both the question about the home and those about B come while the entity is at A. Later
        // ones are left out.
        if (entity.GetLocation() != run.a)
            return;
        asked.push_back(CRunControl::Of(run.document)->GetTickCount());
        // The size already includes this question. Those in ticks 1, 2 and 3 are refused; the
        // first has no effect, the next two hold the entity at A, and the fourth lets it go to B.
        if (asked.size() <= 3)
            reply.proceed = false;  // The first question, at the start, is only a notice.
    });
    const Ref<CEntity> entity = run.Run(*run.a);
    EXPECT_THAT(asked, testing::ElementsAre(1, 2, 3, 4)) << "its home at the start, then B in each tick";
    EXPECT_THAT(run.visited, testing::ElementsAre("A", "B"));
    EXPECT_EQ(entity->GetLocation(), run.b);
}

TEST(EntityStep, EachRunCountsAfreshEvenWhereAHandlerGivesTheEntityAValueFirst) {
    SmallRun run;
    // The field counts the objects that the entity executes, so a run that visits A and B gives 2.
    const FieldId visits = AddFieldTemplate(run.document.GetFieldTemplates(),
                                            {"Visits", FieldType::NumberWhole, AccumulationMethod::ObjectCount});
    // The handler sets the value at the first shape, before that shape is counted: 0 at A, then 1
    // for A and 2 for B. Were A counted first, the 0 would wipe it out and the run would end at 1.
    run.events.On({ObjectEvent::OnExecute}, [&](const EventArguments& arguments, EventReply&) {
        CEntity& entity = *std::get<EntityArguments>(arguments).entity;
        if (entity.GetLocation() == run.a)
            CFieldAccess{*entity.GetChart()}.SetValue(entity, visits, "0");
    });
    const Ref<CEntity> entity = run.Run(*run.a);
    EXPECT_EQ(CFieldAccess::GetValueNumber(*entity, visits, FieldNumber::Base), 2) << "A and B";
    // The same entity runs again without being added again. The route grows to four entries
    // because the log is not cleared between runs, while the field ends at 2 once more.
    EXPECT_TRUE(ExecuteRunplan(run.document));
    EXPECT_THAT(run.visited, testing::ElementsAre("A", "B", "A", "B"));
    EXPECT_EQ(CFieldAccess::GetValueNumber(*entity, visits, FieldNumber::Base), 2)
        << "the second run's count starts again at its initiation";
}

}  // namespace
}  // namespace ledgrove
