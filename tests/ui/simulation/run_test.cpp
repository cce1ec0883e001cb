// Runs of the process map through the run commands, with branch rules as a script would give them, and the failures
// that end a run.
#include <gmock/gmock.h>

#include <functional>
#include <random>

#include "core/data/fields/field_access.h"
#include "core/data/legend/legend.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/run_path_set.h"
#include "core/data/simulation/runplan_data.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/undo_manager.h"
#include "resources/simulation_ids.h"
#include "samples/charts/sample_charts.h"
#include "support/core/chart_test.h"
#include "support/core/event_log.h"
#include "support/core/recording_ports.h"
#include "support/dialog_driver.h"
#include "support/sandbox.h"
#include "ui/shell/editor_ports.h"
#include "ui/simulation/run_control.h"

namespace ledgrove {
namespace {

// Each test puts entities on a sample chart, runs the document to its end and compares the stops,
// the gathered values, the events and the undo steps with what the chart's paths imply. ProcessRun
// supplies the common ground: its execute handler notes every arrival and then picks the path, and
// a handler that a test adds later can replace that pick. ExecuteRunplan and the run command come
// back only when the run is over, so whatever must happen during a run is arranged beforehand,
// through event handlers, posted commands or expected dialogs. The view ports further down record
// which pages are shown and which areas are repainted meanwhile.
constexpr CommandId kExecuteRunplan = cmd::kExecuteRunplan;
constexpr CommandId kPauseRunplan = cmd::kPauseRunplan;
constexpr CommandId kStepRunplan = cmd::kStepRunplan;
constexpr CommandId kStopRunplan = cmd::kStopRunplan;

// Gives the first object of that text in the iterator's order. It throws instead of returning
// null, so a text that the sample no longer has ends the test at once with its name.
CShape& FindShape(const CChart& chart, std::string_view text) {
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        if (object.AsShape() && object.GetText() == text)
            return *object.AsShape();
    }
    throw std::runtime_error("no shape " + std::string{text});
}

/// The text of the path that leads out of the entity's location, by its index.
std::string PathName(const CDiagramObject& shape, int index) {
    // The path set is a temporary, so the name is returned as a string of its own and not as a
    // reference into the set.
    return CRunPathSet{shape}.FillPath(index).GetName();
}

/// Posted commands reach the chart as a menu's would, while the run pumps the messages.
class CommandWindow {
public:
    explicit CommandWindow(CChart& chart) : m_chart{chart} {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &Procedure;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "RunTestCommands";
        ::RegisterClassA(&windowClass);
        // A message-only window: it receives what is posted to it but is never shown and takes no
        // part in broadcasts.
        m_window = ::CreateWindowExA(0, "RunTestCommands", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     windowClass.hInstance, nullptr);
        ::SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    // The window keeps a plain pointer to this object, so it has to go before the object does. The
    // chart is held by reference and must outlive both.
    ~CommandWindow() { ::DestroyWindow(m_window); }

    // Posting returns at once, and the command runs when the run next pumps messages. An event
    // handler can therefore ask for a pause or a stop without calling into the chart from the
    // middle of a tick.
    void Post(CommandId id) const { ::PostMessageA(m_window, WM_COMMAND, id, 0); }

    /// Called after each command.
    std::function<void(CommandId)> afterCommand;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Null for the messages that arrive while CreateWindowExA is still at work, because the
        // pointer is stored only afterwards. Those go to the default procedure.
        auto* self = reinterpret_cast<CommandWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        if (message != WM_COMMAND || !self)
            return ::DefWindowProcA(window, message, wParam, lParam);
        const auto id = static_cast<CommandId>(LOWORD(wParam));
        self->m_chart.ExecuteCommand(id);
        // Runs after the command has been carried out, so the callback sees the state that the
        // command left behind.
        if (self->afterCommand)
            self->afterCommand(id);
        return 0;
    }

    CChart& m_chart;
    HWND m_window = nullptr;
};

/// The process map, with a rule for its decisions as a script would give it.
class ProcessRun {
public:
    // The handler holds this object's address and is registered before any that a test adds. The
    // tests for a fork and for a bad index build on that: their own SelectPath comes second and
    // wins.
    ProcessRun() {
        samples::BuildOrderPageAlone(document);
        events.On({ObjectEvent::OnExecute}, [this](const EventArguments& arguments, EventReply&) {
            const auto& [entity, tick] = std::get<EntityArguments>(arguments);
            // Noted before the rule is applied, so an arrival counts even where the entity goes no
            // further. The list is kept per entity address and grows over all runs of a test; it
            // is not cleared between them.
            visited[entity].push_back(entity->GetLocation()->GetText());
            ApplyRule(*entity);
        });
    }

    CChart& Chart() { return document.GetChart(0); }
    CShape& Shape(std::string_view text) { return FindShape(Chart(), text); }

    /// At a decision the rule takes "Yes" with the odds it gives, by a generator of a fixed seed; elsewhere the
    /// entity takes the first way out, and at a dead end inside a subprocess that way leads back.
    void ApplyRule(CEntity& entity) {
        const CDiagramObject& at = *entity.GetLocation();
        const int count = CRunPathSet{at}.GetCount();
        // Zero and one are treated alike: with a single path there is nothing to decide, and with
        // none index 0 is still asked for, as the way back out of a subprocess.
        if (count < 2) {
            entity.SelectPath(0);
            return;
        }
        const auto odds = yesPercent.find(at.GetText());
        // The remainder lies in 0 to 99, so odds of 70 say yes for 0 to 69, odds of 0 never do and
        // odds of 100 always do. A shape without odds takes "No" and draws no number, which leaves
        // the sequence for the other decisions as it was.
        const bool yes = odds != yesPercent.end() && static_cast<int>(random() % 100) < odds->second;
        // The path is looked up by its name because the order of the paths is no part of the rule.
        // If none has the wanted name, no choice is made here.
        for (int index = 0; index < count; ++index) {
            if (PathName(at, index) == (yes ? "Yes" : "No"))
                entity.SelectPath(index);
        }
    }

    // The shape becomes the entity's home; its location stays null until a run moves it. The
    // caller should keep the returned reference if it wants to look into visited, whose key is the
    // entity's address.
    Ref<CEntity> AddEntityAt(std::string_view text) {
        Ref<CEntity> entity = CreateEntity(Shape(text));
        Chart().GetSimulationData().AddEntity(*entity);
        return entity;
    }

    // Empty both when the chart has no field of that name and when the entity holds no value in
    // it. The tests turn that into -1, so that a missing value cannot pass for a gathered zero.
    std::optional<double> Value(const CEntity& entity, std::string_view field) const {
        const FieldTemplate* found = FindFieldTemplateByName(document.GetChart(0).GetFieldTemplates(), field);
        return found ? CFieldAccess::GetValueNumber(entity, found->id, FieldNumber::Unit) : std::nullopt;
    }

    CGrovDoc document;
    EditorDocumentPort documentPort;
    // Declared after the port it installs, so it is destroyed first and the port is withdrawn
    // while it still exists. The same order holds wherever a ScopedPort stands below.
    ScopedPort<DocumentPort> installedDocumentPort{documentPort};
    ScriptedUser user{Answer::Ok};
    EventLog events;
    // The standard fixes the sequence of this generator for a given seed, so the routes repeat on
    // each machine. They also depend on the order in which the entities reach their decisions:
    // another entity or an extra draw shifts all later ones.
    std::mt19937 random{20261229};
    std::map<std::string, int> yesPercent{{"Approved?", 70}, {"In stock?", 50}};
    std::map<const CEntity*, std::vector<std::string>> visited;
};

// ProcessRun is a base of its own, so the failure cases can make a fresh one in a loop without a
// fixture. Each test gets a new object and with it the seed from its beginning.
class Runplan : public testing::Test, public ProcessRun {};

// The route when both decisions say yes: ten stops, without "Reorder stock".
const std::vector<std::string> kShipped = {"Order placed", "Enter order",   "Check credit", "Approved?",
                                           "In stock?",    "Pick and pack", "Ship goods",   "Send invoice",
                                           "Pay invoice",  "Order closed"};

// The expected sums are worked out from the route that each entity really took, so this part holds
// for any seed. Only the checks at the end, on single entities and on the set of endings, are tied
// to the seed.
TEST_F(Runplan, EntitiesTakeTheBranchesOfTheRulesAndGatherTheTimeAndCostOfTheirPaths) {
    std::vector<Ref<CEntity>> entities;
    for (int count = 0; count < 6; ++count)
        entities.push_back(AddEntityAt("Order placed"));
    ASSERT_TRUE(Chart().QueryCommand(kExecuteRunplan).IsEnabled());
    ASSERT_TRUE(Chart().ExecuteCommand(kExecuteRunplan));

    EXPECT_EQ(document.GetCurrentRun(), nullptr) << "the run has ended";
    EXPECT_EQ(events.Count({ChartEvent::OnRunStart}), 1);
    EXPECT_EQ(events.Count({ChartEvent::OnRunFinished}), 1);
    EXPECT_EQ(events.Count({ChartEvent::OnRunAbort}), 0);

    // The effort of each step: minutes and cost.
    const std::map<std::string, std::pair<double, double>> effort = {{"Enter order", {10, 6.5}},
                                                                     {"Check credit", {15, 12}},
                                                                     {"Reorder stock", {20, 14}},
                                                                     {"Ship goods", {30, 24.5}}};
    std::set<std::string> ends;
    for (const Ref<CEntity>& entity : entities) {
        const std::vector<std::string>& path = visited[entity.Get()];
        // The decision on the order is the fourth stop, so even a declined entity has five. The
        // assertion also guards the call of back() below.
        ASSERT_GE(path.size(), 5u);
        EXPECT_EQ(entity->GetState(), EntityState::Stopped);
        EXPECT_EQ(entity->GetLocation()->GetText(), path.back()) << "it rests where it last arrived";
        ends.insert(path.back());

        double minutes = 0;
        double cost = 0;
        for (const std::string& step : path) {
            // A step that is not in the table costs nothing, so start, decisions and ends add zero
            // to both sums.
            if (const auto found = effort.find(step); found != effort.end()) {
                minutes += found->second.first;
                cost += found->second.second;
            }
        }
        EXPECT_NEAR(Value(*entity, "Time").value_or(-1), minutes, 1e-6);
        EXPECT_NEAR(Value(*entity, "Cost").value_or(-1), cost, 1e-6);
    }
    // The seed gives each ending.
    EXPECT_THAT(ends, testing::UnorderedElementsAre("Order closed", "Order declined"));
    const std::vector<std::string> reordered = {"Order placed", "Enter order",   "Check credit",  "Approved?",
                                                "In stock?",    "Reorder stock", "Pick and pack", "Ship goods",
                                                "Send invoice", "Pay invoice",   "Order closed"};
    // The first entity draws yes and then no and so passes "Reorder stock"; the third draws yes
    // twice. A change to the seed, the odds or the number of entities means working these lines
    // out again.
    EXPECT_THAT(visited[entities[0].Get()], testing::ElementsAreArray(reordered));
    EXPECT_THAT(visited[entities[2].Get()], testing::ElementsAreArray(kShipped));
    EXPECT_NEAR(Value(*entities[0], "Time").value_or(-1), 75, 1e-6);
    EXPECT_NEAR(Value(*entities[0], "Cost").value_or(-1), 57, 1e-6);
    // 6.50 for entering the order and 12 for the check; nothing after the decision adds to it.
    EXPECT_NEAR(Value(*entities[1], "Cost").value_or(-1), 18.5, 1e-6) << "declined after the credit check";
}

TEST_F(Runplan, AnEntityMovesOneShapeEachTickAndUndoAfterTheRunGivesBackTheDocumentInOneStep) {
    // With both odds at 100 the route does not depend on the generator, which makes the tick
    // numbers below exact.
    yesPercent = {{"Approved?", 100}, {"In stock?", 100}};
    const Ref<CEntity> entity = AddEntityAt("Order placed");
    std::vector<std::int32_t> arrivals;
    events.On({ObjectEvent::OnExecute}, [&](const EventArguments&, EventReply&) {
        // The run control can be asked for here because a run is in progress; outside one, Of has
        // no run to give.
        arrivals.push_back(CRunControl::Of(document)->GetTickCount());
    });
    // Taken after the entity was added, so the text names whatever lies directly beneath the step
    // of the run.
    const std::string undoBefore = document.GetUndoManager().GetUndoText();
    ASSERT_TRUE(ExecuteRunplan(document));
    EXPECT_THAT(visited[entity.Get()], testing::ElementsAreArray(kShipped));
    // The arrival at the start shape already takes the first tick, so the ten stops fall on ticks
    // 1 to 10.
    EXPECT_THAT(arrivals, testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    // 10 + 15 + 30, without the 20 minutes of reordering.
    EXPECT_NEAR(Value(*entity, "Time").value_or(-1), 55, 1e-6);

    EXPECT_THAT(document.GetUndoManager().GetUndoText(), testing::HasSubstr("Run"));
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(document.GetUndoManager().GetUndoText(), undoBefore) << "one step";
    EXPECT_EQ(Value(*entity, "Time"), std::nullopt) << "the data that the run gathered";
    // The entity was there before the run, so undoing the run empties its data but leaves the
    // entity itself.
    EXPECT_EQ(Chart().GetSimulationData().GetEntityCount(), 1);
}

TEST_F(Runplan, AtAForkWithoutAChoiceTheEntityStopsSayingWhyAndUndoTakesBackARunThatWentOnAfterAnEdit) {
    RecordedViews views;
    // "Approved?" has no odds here, so the common rule would take "No". The handler below comes
    // after it and withdraws that choice, which leaves the entity at a fork of two paths with none
    // selected.
    yesPercent = {{"In stock?", 100}};
    events.On({ObjectEvent::OnExecute}, [](const EventArguments& arguments, EventReply&) {
        CEntity& entity = *std::get<EntityArguments>(arguments).entity;
        if (entity.GetLocation()->GetText() == "Approved?")
            entity.SelectPath(std::nullopt);
    });
    const Ref<CEntity> entity = AddEntityAt("Order placed");
    ASSERT_TRUE(ExecuteRunplan(document));
    CShape& fork = Shape("Approved?");
    EXPECT_EQ(entity->GetLocation(), &fork);
    // The end of a route leaves no status text, so one text means one entity stopped for want of a
    // choice.
    ASSERT_EQ(views.statusTexts.size(), 1u) << "only the fork is told";
    EXPECT_THAT(views.statusTexts[0], testing::HasSubstr("\"Approved?\": 2 paths lead on"));
    EXPECT_THAT(views.statusTexts[0], testing::StartsWith(entity->GetName()));

    // The way that is not wanted goes, and the next run takes the entity on past the fork.
    CDiagramObject* declined = nullptr;
    for (int index = 0; index < 2; ++index) {
        // The first line of the path is enough: once it is deleted, the fork has a single path
        // left.
        if (PathName(fork, index) == "No")
            declined = CRunPathSet{fork}.FillPath(index).GetFirstLine();
    }
    ASSERT_NE(declined, nullptr);
    Chart().GetSelection().SelectOnly(*declined);
    ASSERT_TRUE(Chart().ExecuteCommand(cmd::kClear));
    const std::string deleteStep = document.GetUndoManager().GetUndoText();
    // One path needs no choice, so the entity goes on from where the first run left it, although
    // the handler that withdraws choices is still in place.
    ASSERT_TRUE(ExecuteRunplan(document));
    CDiagramObject* const end = entity->GetLocation();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->GetText(), kShipped.back());
    EXPECT_EQ(views.statusTexts.size(), 1u);

    EXPECT_THAT(document.GetUndoManager().GetUndoText(), testing::HasSubstr("Run"));
    ASSERT_TRUE(UndoLastEdit(document));
    // The undo goes back to the state at the start of this run and not to the home shape, with the
    // deletion in between left standing.
    EXPECT_EQ(entity->GetLocation(), &fork) << "where the first run left it";
    EXPECT_EQ(document.GetUndoManager().GetUndoText(), deleteStep);
    ASSERT_TRUE(RedoLastEdit(document));
    EXPECT_EQ(entity->GetLocation(), end);
    // Three steps in reverse order: the second run, the deletion and the first run.
    ASSERT_TRUE(UndoLastEdit(document));
    ASSERT_TRUE(UndoLastEdit(document));
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(entity->GetLocation(), nullptr) << "at its home, as before any run";
}

TEST_F(Runplan, WithoutEntitiesTheStartDialogPutsOneAtTheFirstShapeAndUndoTakesItAway) {
    // Odds of 0 send the entity to "Order declined" whatever the generator gives.
    yesPercent = {{"Approved?", 0}};
    test::DialogDriver driver;
    // The dialog is modal inside ExecuteCommand, so its answer has to be in place before the
    // command is given.
    driver.Expect(IDD_RUNPLAN_START, [](test::DialogAtHand& dialog) {
        EXPECT_TRUE(dialog.IsChecked(IDC_RUNPLAN_AUTOMATIC));
        dialog.Press(IDOK);
    });
    ASSERT_TRUE(Chart().ExecuteCommand(kExecuteRunplan));
    EXPECT_TRUE(driver.AllAnswered());
    ASSERT_EQ(Chart().GetSimulationData().GetEntityCount(), 1);
    const Ref<CEntity> entity = *Chart().GetSimulationData().GetEntityList().begin();
    // The location id still names the shape at which the entity was put, although by now it rests
    // at "Order declined", as the last entry in visited shows.
    EXPECT_EQ(entity->GetLocationId(), Shape("Enter order").GetId()) << "the leftmost shape of the landscape page";
    EXPECT_EQ(visited[entity.Get()].back(), "Order declined");

    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(Chart().GetSimulationData().GetEntityCount(), 0) << "the entity that the run made, in the same step";
}

// The commands follow from one another: the second tick posts the pause, the pause posts a step,
// and the tick that the step causes posts the stop. With the pause taken after tick 2, the step is
// tick 3 and the stop is seen at 3.
TEST_F(Runplan, PauseStepAndStopArriveAsCommandsWhileTheRunGoesOn) {
    // No rule: the entity comes to rest at the first decision, so the commands are posted early.
    events.On({ChartEvent::OnClockTick}, [](const EventArguments&, EventReply&) {});
    yesPercent = {{"Approved?", 100}, {"In stock?", 100}};
    AddEntityAt("Order placed");
    CommandWindow commands{Chart()};
    struct Seen {
        CommandId id;
        std::int32_t tick;
        bool paused;
    };
    std::vector<Seen> seen;
    std::int32_t ticksWhilePaused = 0;
    commands.afterCommand = [&](CommandId id) {
        const CRunControl* run = CRunControl::Of(document);
        ASSERT_NE(run, nullptr);
        // The step is noted when its command returns, before the clock has moved; that is why its
        // tick equals the one of the pause and only the stop shows one more.
        seen.push_back({id, run->GetTickCount(), run->IsPaused()});
        if (id == kPauseRunplan) {
            ticksWhilePaused = run->GetTickCount();
            EXPECT_TRUE(Chart().QueryCommand(kStepRunplan).IsEnabled());
            EXPECT_TRUE(Chart().QueryCommand(kPauseRunplan).GetCheck() == CheckState::Checked);
            commands.Post(kStepRunplan);
        }
    };
    int ticks = 0;
    events.On({ChartEvent::OnClockTick}, [&](const EventArguments&, EventReply&) {
        ++ticks;
        if (ticks == 2)
            commands.Post(kPauseRunplan);
        const CRunControl* run = CRunControl::Of(document);
        // True only in the tick that follows the step command, so the stop is posted from inside
        // the single step.
        if (!seen.empty() && seen.back().id == kStepRunplan)
            commands.Post(kStopRunplan);
        // The third tick is the step itself, which runs while the run is still paused; any later
        // one would mean that the clock went on by itself.
        EXPECT_FALSE(run->IsPaused() && ticks > 3) << "no tick while paused";
    });
    ASSERT_TRUE(Chart().ExecuteCommand(kExecuteRunplan));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].id, kPauseRunplan);
    EXPECT_TRUE(seen[0].paused);
    EXPECT_EQ(seen[1].id, kStepRunplan);
    EXPECT_EQ(seen[1].tick, ticksWhilePaused) << "the clock stands while paused";
    EXPECT_EQ(seen[2].id, kStopRunplan);
    EXPECT_EQ(seen[2].tick, ticksWhilePaused + 1) << "a step is one tick";
    EXPECT_EQ(ticks, ticksWhilePaused + 1);
    // A stop by command counts as a finished run and not as an aborted one.
    EXPECT_EQ(events.Count({ChartEvent::OnRunFinished}), 1);
    EXPECT_FALSE(Chart().QueryCommand(kStopRunplan).IsEnabled()) << "no run any more";
}

// Each case adds one cause of failure to a fresh chart, then runs a single entity. Whatever the
// cause, the user gets exactly one message, the abort event carries a negative number, and no
// finish event follows.
TEST(RunplanFailures, EndTheRunWithTheirMessageAndAbortEvents) {
    struct Case {
        const char* what;
        std::function<void(ProcessRun&)> arrange;
        unsigned message;
    };
    const Case cases[] = {
        {"an index beyond the paths",
         [](ProcessRun& test) {
             // Index 2 would be a third path, and the start shape where the entity arrives first
             // has fewer. The handler runs after the common rule, so this choice is the one that
             // stands.
             test.events.On({ObjectEvent::OnExecute}, [](const EventArguments& arguments, EventReply&) {
                 std::get<EntityArguments>(arguments).entity->SelectPath(2);
             });
         },
         IDS_RUN_NO_SUCH_PATH},
        {"a handler's failure",
         [](ProcessRun& test) {
             test.events.On({ObjectEvent::OnLeave},
                            [](const EventArguments&, EventReply& reply) { reply.result = run_failure::kHandler; });
         },
         IDS_RUN_FAILED_BY_HANDLER},
        {"default links in a cycle",
         [](ProcessRun& test) {
             CShape& enter = test.Shape("Enter order");
             CShape& credit = test.Shape("Check credit");
             auto link = std::make_unique<CLink>();
             // The link leads to the very page on which its shape stands, so going down into it
             // would enter a page that the entity is already in.
             link->SetChart(test.Chart());
             link->SetDefault(true);
             enter.GetLinks()->Add(std::move(link));
             (void)credit;
         },
         IDS_RUN_SUBPROCESS_CYCLE},
    };
    for (const Case& c : cases) {
        ProcessRun test;
        c.arrange(test);
        test.AddEntityAt("Order placed");
        std::int32_t aborted = 0;
        test.events.On({ChartEvent::OnRunAbort}, [&](const EventArguments& arguments, EventReply&) {
            aborted = std::get<NumberArgument>(arguments).value;
        });
        // A run that fails still counts as carried out: the result is true, and the failure shows
        // only in the message and the events.
        ASSERT_TRUE(ExecuteRunplan(test.document)) << c.what;
        ASSERT_EQ(test.user.messages.size(), 1u) << c.what;
        EXPECT_EQ(test.user.messages[0].id, c.message) << c.what;
        EXPECT_LT(aborted, 0) << c.what;
        EXPECT_EQ(test.events.Count({ChartEvent::OnRunFinished}), 0) << c.what;
    }
}

TEST_F(Runplan, AFailingEndHandlerEndsTheWalkOfItsPageAndTheRunEndsAsAborted) {
    // Close to the end of the route, so the entity gets through its last stops and the failure
    // comes only from the handlers that hear of the finish.
    AddEntityAt("Send invoice");
    int finished = 0;
    events.On({ObjectEvent::OnFinish}, [&](const EventArguments&, EventReply& reply) {
        ++finished;
        reply.result = run_failure::kHandler;
    });
    ASSERT_TRUE(ExecuteRunplan(document));
    EXPECT_EQ(finished, 1) << "the first failure ends the walk of the page";
    EXPECT_EQ(events.Count({ChartEvent::OnRunAbort}), 1);
    EXPECT_EQ(events.Count({ChartEvent::OnRunFinished}), 0);
    EXPECT_EQ(user.messages.size(), 1u);
}

TEST_F(Runplan, ADiagramWithoutAWayOutSaysSoAndRunsNothing) {
    // A document of its own beside the fixture's, whose user port still receives the messages.
    CGrovDoc empty;
    CChart& chart = StartDocument(empty);
    AddShape(chart, Rect{0, 0, 500, 500}, "Alone");
    test::DialogDriver driver;
    driver.Expect(IDD_RUNPLAN_START, [](test::DialogAtHand& dialog) { dialog.Press(IDOK); });
    user.messages.clear();
    // The command counts as handled although nothing ran; the message is the only sign of it.
    ASSERT_TRUE(chart.ExecuteCommand(kExecuteRunplan));
    ASSERT_FALSE(user.messages.empty());
    EXPECT_EQ(user.messages.back().id, IDS_RUN_NO_START);
    // Confirming the dialog must not leave an entity behind when there is no shape to start from.
    EXPECT_EQ(chart.GetSimulationData().GetEntityCount(), 0);
}

}  // namespace
}  // namespace ledgrove

namespace ledgrove {
namespace {

// False runs the process as built in memory, true after saving it and reading it back, so the link
// between the pages has to survive the file as well.
class RunplanSubprocess : public testing::TestWithParam<bool> {};

TEST_P(RunplanSubprocess, AnEntityGoesDownIntoTheLinkedPageAndComesBackToGoOn) {
    CGrovDoc document;
    if (GetParam()) {
        // Lives only in this block, so by the time of the run nothing is left but what was read
        // from the file.
        CGrovDoc built;
        samples::BuildOrderProcess(built);
        const std::string path = test::TempPath("order-process-run.gro");
        ASSERT_TRUE(built.OnSaveDocument(path, SaveName::Keep));
        ASSERT_TRUE(document.OnOpenDocument(path));
    } else {
        samples::BuildOrderProcess(document);
    }
    EditorDocumentPort documentPort;
    const ScopedPort<DocumentPort> installedDocumentPort{documentPort};
    ScriptedUser user{Answer::Ok};
    EventLog events;
    std::vector<std::string> visited;
    events.On({ObjectEvent::OnExecute}, [&](const EventArguments& arguments, EventReply&) {
        CEntity& entity = *std::get<EntityArguments>(arguments).entity;
        const CDiagramObject& at = *entity.GetLocation();
        visited.push_back(at.GetText());
        const int count = CRunPathSet{at}.GetCount();
        // The first path is chosen beforehand, which also serves for the way back at the end of
        // the subprocess. The loop replaces it only where there are several paths and one is named
        // "Yes".
        entity.SelectPath(0);
        for (int index = 0; count > 1 && index < count; ++index) {
            if (PathName(at, index) == "Yes")
                entity.SelectPath(index);
        }
    });
    const Ref<CEntity> entity = CreateEntity(FindShape(document.GetChart(0), "Order placed"));
    // Here the entity is added to the data of the document, while AddEntityAt uses that of the
    // chart.
    document.GetSimulationData().AddEntity(*entity);
    ASSERT_TRUE(ExecuteRunplan(document));
    // "Check credit" carries the link: its own arrival is noted only after the five stops of the
    // linked page, from "Order entered" to "Decision made".
    EXPECT_THAT(visited, testing::ElementsAre("Order placed", "Enter order", "Order entered", "Known customer?",
                                              "Review payment history", "Set credit limit", "Decision made",
                                              "Check credit", "Approved?", "In stock?", "Pick and pack", "Ship goods",
                                              "Send invoice", "Pay invoice", "Order closed"));
    EXPECT_TRUE(user.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(BuiltAndRead, RunplanSubprocess, testing::Bool());

}  // namespace
}  // namespace ledgrove

namespace ledgrove {
namespace {

/// The pages that the run brings to the front, as the windows that show them would.
class ShownPages final : public ViewPort {
public:
    // The result tells the run that the page was shown, though there is no window behind it.
    bool ShowChart(CChart& chart, bool activateExisting) override {
        shown.emplace_back(chart.GetName(), activateExisting);
        return true;
    }

    std::vector<std::pair<std::string, bool>> shown;

private:
    // The last member, so the port is installed once the list exists and withdrawn before the list
    // goes.
    ScopedPort<ViewPort> m_installed{*this};
};

TEST(RunplanWithoutRules, AnEntityGoesDownAndBackAndOnUntilTwoWaysOutLeaveItWithoutAChoice) {
    CGrovDoc document;
    samples::BuildOrderProcess(document);
    EditorDocumentPort documentPort;
    const ScopedPort<DocumentPort> installedDocumentPort{documentPort};
    ScriptedUser user{Answer::Ok};
    ShownPages pages;
    EventLog events;
    std::vector<std::string> visited;
    // This handler only records and selects nothing, so every move comes from what the run does by
    // itself.
    events.On({ObjectEvent::OnExecute}, [&](const EventArguments& arguments, EventReply&) {
        visited.push_back(std::get<EntityArguments>(arguments).entity->GetLocation()->GetText());
    });
    const Ref<CEntity> entity = CreateEntity(FindShape(document.GetChart(0), "Enter order"));
    document.GetSimulationData().AddEntity(*entity);
    ASSERT_TRUE(ExecuteRunplan(document));
    // The descent happens on the arrival at the linked shape, before its own handlers hear of it.
    EXPECT_THAT(visited,
                testing::ElementsAre("Enter order", "Order entered", "Known customer?", "Review payment history",
                                     "Set credit limit", "Decision made", "Check credit", "Approved?"));
    EXPECT_EQ(entity->GetLocation()->GetText(), "Approved?") << "the return took the one way without a choice";
    // Both pages stand in windows of their own: the one the entity is on again comes to the front, where the person
    // sees it stop.
    EXPECT_THAT(pages.shown, testing::ElementsAre(std::pair{document.GetChart(1).GetName(), true},
                                                  std::pair{document.GetChart(0).GetName(), true}));
}

}  // namespace
}  // namespace ledgrove

namespace ledgrove {
namespace {

/// What the views are asked to repaint while the run goes on.
class RepaintLog final : public ViewPort {
public:
    explicit RepaintLog(const CGrovDoc& document) : m_document{document} {}

    void Repaint(CChart&, const std::optional<Rect>& rect) override {
        // A repaint without a rectangle means the whole view. It is noted as a square of 1,048,576
        // units a side, far wider than a shape, so the width check in the test catches it.
        Note(rect.value_or(Rect{0, 0, 1 << 20, 1 << 20}));
    }
    void RepaintRects(CChart&, std::span<const Rect> rects) override {
        for (const Rect& rect : rects)
            Note(rect);
    }

    std::vector<Rect> duringRun;

private:
    void Note(const Rect& rect) {
        // Repaints from setting up the chart or from later edits are left out; only those made
        // while the document has a current run count.
        if (m_document.GetCurrentRun())
            duringRun.push_back(rect);
    }

    const CGrovDoc& m_document;
    ScopedPort<ViewPort> m_installed{*this};
};

TEST_F(Runplan, TheViewsRepaintOnlyAroundTheEntitiesWhileTheRunGoesOn) {
    yesPercent = {{"Approved?", 100}, {"In stock?", 100}};
    AddEntityAt("Order placed");
    RepaintLog repaints{document};
    ASSERT_TRUE(ExecuteRunplan(document));
    // The route has ten stops, so fewer repaints would mean that some moves were not painted.
    ASSERT_GE(repaints.duringRun.size(), 10u) << "each move is painted as it happens";
    // An entity, or the shape whose entity data it took: never the page.
    const Rect shape = Shape("Enter order").GetBounds().Inflated(Shape("Enter order").GetBounds().Height() / 10);
    // Or the legend, whose totals follow the data.
    const std::vector<CDiagramObject*> legends = ObjectsOf(document.GetChart(0), ObjectType::Legend);
    ASSERT_EQ(legends.size(), 1u);
    // Measured after the run, when the totals have widened the legend as far as they will; the
    // bounds from before could be too narrow for the later repaints.
    const Rect legend = legends[0]->GetDrawBounds().Inflated(kUnitsPerInch / 10);
    for (const Rect& rect : repaints.duringRun) {
        if (legend.Contains(rect))
            continue;
        EXPECT_LE(rect.Width(), shape.Width());
        // The lanes grow to hold a legend that the totals widen: a narrow strip as tall as the lanes, beyond it.
        if (rect.left < legend.left) {
            EXPECT_LE(rect.Height(), shape.Height());
        }
    }
}

// The legend adds what the entities have gathered to the effort that the shapes carry themselves,
// so each expected total is 75 minutes and $57 plus the share of the two entities.
TEST_F(Runplan, TheLegendCountsWhatTheEntitiesGatherTickByTickUntilUndoTakesItAway) {
    CLegend* legend = nullptr;
    for (CDiagramObject& object : CObjectIterator{Chart(), IteratorKind::AllLayers}) {
        if (object.IsKindOf(ObjectType::Legend))
            legend = static_cast<CLegend*>(&object);
    }
    ASSERT_NE(legend, nullptr) << "the sample has one";
    const std::vector<LegendRow> before = legend->GetRows();
    // The shapes' own effort: 75 minutes and 57.
    ASSERT_THAT(before, testing::ElementsAre(LegendRow{"Time", "75 min"}, LegendRow{"Cost", "$57.00"}));

    // The first takes the reorder branch and the second is declined (the seed); both start at the first tick.
    AddEntityAt("Order placed");
    AddEntityAt("Order placed");
    std::vector<std::vector<LegendRow>> atTick;
    // The rows are read as a tick begins, so atTick[n] shows what n ticks have gathered.
    events.On({ChartEvent::OnClockTick},
              [&](const EventArguments&, EventReply&) { atTick.push_back(legend->GetRows()); });
    RepaintLog repaints{document};
    ASSERT_TRUE(ExecuteRunplan(document));

    // What a tick gathers is in the totals that the next tick begins with.
    ASSERT_GE(atTick.size(), 12u);
    EXPECT_EQ(atTick[1], before) << "after one tick both stand at the start";
    // 75 + 2 x 10 minutes and 57 + 2 x 6.50 dollars.
    EXPECT_THAT(atTick[2], testing::ElementsAre(LegendRow{"Time", "95 min"}, LegendRow{"Cost", "$70.00"}))
        << "after two ticks both have entered their orders";
    // Two credit checks more: 95 + 2 x 15 minutes and 70 + 2 x 12 dollars.
    EXPECT_THAT(atTick[3], testing::ElementsAre(LegendRow{"Time", "125 min"}, LegendRow{"Cost", "$94.00"}))
        << "and checked the credit";
    const std::vector<LegendRow> after = legend->GetRows();
    EXPECT_THAT(after, testing::ElementsAre(LegendRow{"Time", "175 min"}, LegendRow{"Cost", "$132.50"}))
        << "75 and 57 of the first, 25 and 18.50 of the second";
    EXPECT_TRUE(std::ranges::any_of(repaints.duringRun, [&](const Rect& rect) {
        return rect.Contains(legend->GetBounds());
    })) << "the legend is repainted as its totals change";

    // An entity that goes takes its share with it.
    const Ref<CEntity> declined = *std::next(Chart().GetSimulationData().GetEntityList().begin());
    Chart().GetSimulationData().RemoveEntity(*declined);
    // 175 - 25 minutes and 132.50 - 18.50 dollars.
    EXPECT_THAT(legend->GetRows(), testing::ElementsAre(LegendRow{"Time", "150 min"}, LegendRow{"Cost", "$114.00"}));

    // One undo is enough to bring back the shapes' own totals, although an entity was removed
    // after the run.
    ASSERT_TRUE(UndoLastEdit(document));
    EXPECT_EQ(legend->GetRows(), before) << "Undo takes back what the entities gathered";
}

}  // namespace
}  // namespace ledgrove
