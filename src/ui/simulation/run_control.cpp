// The run loop: ticks, the entities' steps, the events of the start and the end, and the messages between ticks.
#include "ui/simulation/run_control.h"

#include <algorithm>
#include <climits>

#include "core/app/messages.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/entity_undo.h"
#include "core/data/simulation/run_path_set.h"
#include "core/data/simulation/runplan_data.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/page/page_layout.h"
#include "core/model/undo/transactions.h"
#include "core/ports/view_port.h"
#include "platform/framework/application.h"
#include "platform/framework/dialog.h"
#include "resources/simulation_ids.h"
#include "ui/common/main_window_messages.h"
#include "ui/simulation/entity_step.h"
#include "ui/tools/trackers/tracker.h"

namespace ledgrove {
namespace {

/// How long a paused run waits for a message before it looks again, in milliseconds.
constexpr DWORD kPausedWait = 250;

/// How the user wants a run without entities to begin.
class CRunplanStartDlg final : public CDialog {
public:
    enum Choice { kAutomaticEntity = 0, kPlaceByHand = 1 };

    CRunplanStartDlg() : CDialog(IDD_RUNPLAN_START) {}

    int GetChoice() const { return m_choice; }

private:
    void DoDataExchange(CDataExchange& dx) override { DDX_Radio(dx, IDC_RUNPLAN_AUTOMATIC, m_choice); }

    int m_choice = kAutomaticEntity;
};

/// The run's own failures carry their code; what else a step throws ends it with the general code.
template <typename Operation>
std::int32_t Guarded(Operation&& operation) {
    // The message is shown here, before the code goes back, so callers just hand a negative result
    // on. CRunplanException is itself a std::exception, so its handler must stay ahead of the
    // general one or its code would be lost.
    try {
        return operation();
    } catch (const CRunplanException& failure) {
        failure.Report();
        return failure.GetCode();
    } catch (const std::exception&) {
        CRunplanException(run_failure::kOther).Report();
        return run_failure::kOther;
    }
}

// An entity's first tick: it goes to its home, is initiated and runs OnExecute there. The result
// is 1 when it goes on, kAtRest when Initiate() answers anything but 1, and the negative code when
// something on the way throws.
std::int32_t InitiateGuarded(CEntity& entity) {
    return Guarded([&] {
        CEntityStep step{entity};
        if (CDiagramObject* home =
                entity.GetChart() ? entity.GetChart()->FindObjectById(entity.GetLocationId()) : nullptr)
            entity.MoveTo(*home);
        entity.SelectPath(std::nullopt);
        if (step.Initiate() != 1) {
            entity.Stop();
            return kAtRest;
        }
        if (CDiagramObject* location = entity.GetLocation()) {
            int accept = 1;
            DispatchEntityEvent(*location, ObjectEvent::OnQueryAcceptEntity, entity, &accept);
        }
        // A negative reply is thrown so that Guarded() reports it like other failures. kAtRest
        // drops the paths but still returns 1 below, so the entity stays running after this tick.
        const std::int32_t result = step.FireEvent(ObjectEvent::OnExecute, 0);
        if (result < 0)
            throw CRunplanException(result);
        if (result == kAtRest)
            step.DropPaths();
        else if (result != 1)
            throw CRunplanException(run_failure::kOther);
        return 1;
    });
}

bool HasEntities(const CRunplanData& data) {
    return data.GetEntityCount() > 0;
}

/// Every object of every chart of the document, in the order in which they are drawn.
template <typename Visit>
bool ForEachObject(const CGrovDoc& document, bool shapesOnly, Visit&& visit) {
    for (const CChart& chart : document.GetCharts()) {
        // Visiting may run handlers that add or delete objects, so the chart is listed in full
        // first, and the references hold the listed objects until their turn. A false from the
        // visitor ends the walk of all charts, not just this one.
        std::vector<CObjectRef> objects;
        for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
            if (!shapesOnly || object.AsShape())
                objects.emplace_back(&object);
        }
        for (const CObjectRef& object : objects) {
            if (!visit(*object))
                return false;
        }
    }
    return true;
}

}  // namespace

unsigned GetRunFailureMessageId(std::int32_t code) {
    switch (code) {
    case run_failure::kHandler:
        return IDS_RUN_FAILED_BY_HANDLER;
    case run_failure::kNoPath:
        return IDS_RUN_NO_SUCH_PATH;
    case run_failure::kHandlerError:
        return IDS_RUN_HANDLER_FAILED;
    case run_failure::kSubprocessCycle:
        return IDS_RUN_SUBPROCESS_CYCLE;
    default:
        return IDS_RUN_FAILED;
    }
}

void CRunplanException::Report() const {
    ShowMessageById(m_messageId, MessageIcon::Stop);
}

CRunControl::CRunControl(CGrovDoc& document) : m_document{document} {}

CRunControl::~CRunControl() = default;

CRunControl* CRunControl::Of(const CGrovDoc& document) {
    // The only kind of run there is.
    return static_cast<CRunControl*>(document.GetCurrentRun());
}

EntityRefs CRunControl::TakeList(std::span<const Ref<CEntity>> entities) const {
    // The result is a copy, so handlers that add or remove entities do not disturb a walk through
    // it. An empty argument means all entities of the data, and gives none before Run() has set
    // m_data.
    if (!entities.empty())
        return {entities.begin(), entities.end()};
    EntityRefs all;
    if (m_data) {
        for (const Ref<CEntity>& entity : m_data->GetEntityList())
            all.push_back(entity);
    }
    return all;
}

void CRunControl::SendToMainWindow(unsigned message) const {
    if (const HWND window = Port<ViewPort>::Get().GetMainWindow())
        ::SendMessageA(window, message, 0, 0);
}

// Also called during a run, for instance by a command handled in PumpMessages(). m_running is then
// true, so the call just sets entities running and returns, and the loop further up the call stack
// takes them along.
bool CRunControl::Run(CRunplanData& data, std::span<const Ref<CEntity>> entities) {
    m_data = &data;
    EntityRefs list = TakeList(entities);
    if (list.empty()) {
        CDiagramObject* start = FindRunplanStart(m_document);
        if (!start) {
            ShowMessageById(IDS_RUN_NO_START, MessageIcon::Warning);
            Stop();
            return FireRunEnd() == 0;
        }
        const Ref<CEntity> first = CreateEntity(*start);
        if (CChart* chart = first->GetChart())
            m_document.GetUndoManager().Record<CEntityListAction>(*chart, *first, EntityEdit::Insert);
        data.AddEntity(*first);
        list = TakeList({});
    }

    data.Lock();
    for (const Ref<CEntity>& entity : list) {
        // An entity whose location has gone from the document has nowhere to start and keeps the
        // state it has.
        if (!entity->IsDeleted() && m_document.FindObjectById(entity->GetLocationId()))
            entity->Run();
    }
    data.Unlock();

    if (!m_running) {
        if (!FireRunStart()) {
            FireRunEnd();
        } else {
            m_running = true;
            SendToMainWindow(main_window_messages::kTrackingStarted);
            RunLoop();
            SendToMainWindow(main_window_messages::kTrackingEnded);
        }
    }
    return !m_stopRequested;
}

void CRunControl::RunLoop() {
    m_running = true;
    bool standing = false;
    while (m_running && !m_stopRequested) {
        // A single step lets the paused entities take one tick; the first tick of a run begun by a step is one too.
        const bool stepping = std::exchange(m_stepRequested, false);
        if (stepping)
            SetPausedRunning();
        bool refresh = false;
        if (IsPaused()) {
            // The clock stands still until a command goes on with the run.
            ::MsgWaitForMultipleObjectsEx(0, nullptr, kPausedWait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            MSG waiting;
            // The exchange gives false on the first turn of a pause, so that turn refreshes. Later
            // turns do so when a message waits; a wait that times out after 250 ms refreshes
            // nothing. The message stays in the queue for PumpMessages().
            refresh = !std::exchange(standing, true) || ::PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
        } else {
            standing = false;
            // m_singleStep is read first so that it is cleared even when a step was asked for as
            // well. A run begun by StepRunplan() does tick 1, pauses, and reaches the waiting
            // branch on the next turn.
            const bool pauseAfter = std::exchange(m_singleStep, false) || stepping;
            if (!Step())
                break;
            if (pauseAfter)
                PauseRunning();
        }
        PumpMessages();
        // The main window holds its command states while a run goes on. While it stands still the person works in
        // the editor: once it comes to stand, and after what they did, the main window is told as at a pause, so that
        // its buttons and the layer tabs of a window opened meanwhile follow.
        if (refresh) {
            SendToMainWindow(main_window_messages::kTrackingEnded);
            SendToMainWindow(main_window_messages::kTrackingStarted);
        }
    }
    // A false from Step() leaves m_running set. This clears it and stops the entities that are
    // left before the end events fire.
    Stop();
    FireRunEnd();
}

bool CRunControl::Step() {
    ++m_tickCount;
    if (!m_data || !HasEntities(*m_data))
        return false;

    const EventReply tick = FireDocumentEvent(m_document, ChartEvent::OnClockTick, NumberArgument{m_tickCount});
    if (tick.result < 0) {
        m_lastResult = tick.result;
        CRunplanException(tick.result).Report();
        return false;
    }

    bool active = false;
    // A snapshot: an entity that a handler adds during this walk takes its first step on the next
    // tick.
    const EntityRefs entities = TakeList({});
    m_data->Lock();
    for (const Ref<CEntity>& entity : entities) {
        // A handler can call Stop() in the middle of the tick, which ends the walk here. A
        // requested stop is looked at after the loop, so the other entities still finish the tick.
        if (!m_running)
            break;
        if (entity->IsDeleted() || !entity->GetSimulationData())
            continue;
        if (entity->GetState() == EntityState::Paused) {
            // A handler of the clock tick can pause the entities after RunLoop() has asked
            // IsPaused(); counting them as active keeps the run from ending then.
            active = true;
            continue;
        }
        if (entity->GetState() != EntityState::Running)
            continue;
        // Set before the step, so an entity that comes to rest now still counts. If the last one
        // stops in tick 5, the run ends in tick 6, after OnClockTick has fired and no active
        // entity is found.
        active = true;
        const std::int32_t result = StepEntity(*entity);
        if (result < 0) {
            m_lastResult = result;
            // No scope object undoes Lock(), so a way out of the walk must call Unlock() itself.
            m_data->Unlock();
            return false;
        }
        if (result == kAtRest)
            entity->Stop();
    }
    m_data->Unlock();
    return active && !m_stopRequested;
}

std::int32_t CRunControl::StepEntity(CEntity& entity) {
    // The first tick does no more than initiate; clock and moves come from the second tick on.
    if (!entity.GetProgress().initiated)
        return InitiateGuarded(entity);
    std::int32_t result = Guarded([&] {
        CEntityStep{entity}.ClockTick(1);
        return 0;
    });
    if (result < 0)
        return result;
    if (entity.GetDelay() > 0)
        return result;
    // A refusal leaves the entity running where it is, so the next place is asked again on a
    // following tick.
    int accept = 1;
    result = Guarded([&] { return CEntityStep{entity}.QueryAcceptNext(&accept); });
    if (result < 0 || result == kAtRest || !accept)
        return result;
    return Guarded([&] {
        // Cleared first to tell whether the move sets a delay of its own. If it sets 5, the 5
        // stays; if it sets none, the 0 becomes 1, so a completed move leaves a delay of at least
        // 1.
        entity.SetDelay(0);
        const std::int32_t advanced = CEntityStep{entity}.Advance();
        if (entity.GetDelay() <= 0)
            entity.SetDelay(1);
        return advanced;
    });
}

void CRunControl::RepaintChanges() const {
    // The run's transaction keeps what changed until it ends; the moves are to be seen as they happen.
    for (CChart& chart : m_document.GetCharts())
        chart.RepaintInvalidRects();
}

bool CRunControl::PumpMessages() {
    RepaintChanges();
    CWinApp* app = CWinApp::Get();
    MSG message;
    // Peeked without removal, so that the application's PumpMessage() can fetch it. Commands
    // dispatched here come back to this run through Stop(), Pause(), StepOnce() or Run() while
    // RunLoop() is on the stack, so those set states and flags and must not loop.
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        if (app) {
            if (!app->PumpMessage()) {
                m_running = false;
                break;
            }
        } else {
            ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
            // The quit message is posted anew, so that the message loop outside the run gets it
            // too.
            if (message.message == WM_QUIT) {
                m_running = false;
                ::PostQuitMessage(static_cast<int>(message.wParam));
                break;
            }
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }
    if (app) {
        for (long count = 0; app->OnIdle(count); ++count) {
        }
    }
    return !m_stopRequested;
}

bool CRunControl::Stop(std::span<const Ref<CEntity>> entities) {
    // A list of a few entities ends the whole run as well: with this flag cleared RunLoop() leaves
    // and calls Stop() for all of them.
    m_running = false;
    if (!m_data)
        return false;
    const EntityRefs list = TakeList(entities);
    m_data->Lock();
    for (const Ref<CEntity>& entity : list)
        entity->Stop();
    m_data->Unlock();
    return true;
}

// One command both pauses and goes on. With one entity Running and one Paused, the first is paused
// and the second stays so; the next call finds none Running and sets both going. Run() starts no
// second loop for that, as m_running is true.
bool CRunControl::Pause(std::span<const Ref<CEntity>> entities) {
    if (!m_running || !m_data)
        return false;
    const EntityRefs list = TakeList(entities);
    EntityRefs paused;
    bool anyRunning = false;
    m_data->Lock();
    for (const Ref<CEntity>& entity : list) {
        if (entity->GetState() == EntityState::Running) {
            entity->Pause();
            anyRunning = true;
        } else if (entity->GetState() == EntityState::Paused) {
            paused.push_back(entity);
        }
    }
    m_data->Unlock();
    if (!anyRunning && !paused.empty())
        Run(*m_data, paused);
    SendToMainWindow(main_window_messages::kTrackingEnded);
    SendToMainWindow(main_window_messages::kTrackingStarted);
    return true;
}

void CRunControl::StepOnce() {
    // Just a flag, taken up on the next turn of RunLoop(), since this may be called from inside a
    // tick. Asked for while entities still run, it pauses them after the coming tick.
    if (m_running && m_data)
        m_stepRequested = true;
}

void CRunControl::SetPausedRunning() {
    const EntityRefs all = TakeList({});
    for (const Ref<CEntity>& entity : all) {
        if (entity->GetState() == EntityState::Paused)
            entity->Run();
    }
}

void CRunControl::PauseRunning() {
    const EntityRefs all = TakeList({});
    for (const Ref<CEntity>& entity : all) {
        if (entity->GetState() == EntityState::Running)
            entity->Pause();
    }
}

// One Running entity keeps the clock going, whatever the others do. With none Running and none
// Paused the answer is false too, so that Step() is reached and finds the run at its end.
bool CRunControl::IsPaused() const {
    if (!m_running || !m_data)
        return false;
    bool paused = false;
    for (const Ref<CEntity>& entity : m_data->GetEntityList()) {
        if (entity->GetState() == EntityState::Running)
            return false;
        paused = paused || entity->GetState() == EntityState::Paused;
    }
    return paused;
}

bool CRunControl::FireRunStart() {
    m_tickCount = 0;
    m_lastResult = 0;
    const bool started = ForEachObject(m_document, true, [](CDiagramObject& shape) {
        const EventReply reply = FireObjectEvent(shape, ObjectEvent::OnStart);
        if (reply.result >= 0)
            return true;
        CRunplanException(reply.result).Report();
        return false;
    });
    if (!started)
        return false;
    const EventReply reply = FireDocumentEvent(m_document, ChartEvent::OnRunStart);
    if (reply.result < 0) {
        CRunplanException(reply.result).Report();
        return false;
    }
    return true;
}

std::int32_t CRunControl::FireRunEnd() {
    // A requested stop fires no end events.
    if (m_stopRequested)
        return 0;
    const ObjectEvent event = m_lastResult < 0 ? ObjectEvent::OnAbort : ObjectEvent::OnFinish;
    bool failed = false;
    // A failing handler ends the walk of its page; the other pages still hear of the end. Only the first is reported.
    const CChart* endedPage = nullptr;
    ForEachObject(m_document, false, [&](CDiagramObject& object) {
        // The walk goes chart by chart, so remembering the last page that failed is enough.
        if (endedPage && object.GetChart() == endedPage)
            return true;
        const EventReply reply = FireObjectEvent(object, event, NumberArgument{m_lastResult});
        if (reply.result < 0) {
            if (!failed)
                CRunplanException(reply.result).Report();
            failed = true;
            endedPage = object.GetChart();
        }
        return true;
    });
    // A failure among the end handlers changes the document's event too: with m_lastResult 0 the
    // objects have heard OnFinish, yet the document hears OnRunAbort, with 0 as its argument.
    const ChartEvent end = m_lastResult < 0 || failed ? ChartEvent::OnRunAbort : ChartEvent::OnRunFinished;
    const EventReply reply = FireDocumentEvent(m_document, end, NumberArgument{m_lastResult});
    if (reply.result < 0 && !failed)
        CRunplanException(reply.result).Report();
    if (m_data) {
        const EntityRefs all = TakeList({});
        m_data->Lock();
        for (const Ref<CEntity>& entity : all)
            entity->Stop();
        m_data->Unlock();
    }
    return m_lastResult;
}

bool ExecuteRunplan(CGrovDoc& document, std::span<const Ref<CEntity>> entities, bool pauseAfterFirstTick) {
    CRunplanData& data = document.GetSimulationData();
    // The loop of the run in progress is already on the call stack and does the work, so the
    // dialog, the transaction and pauseAfterFirstTick play no part.
    if (CRunControl* run = CRunControl::Of(document)) {
        run->Run(data, entities);
        return true;
    }

    // A gesture in progress ends; the tool stays.
    if (CTrackerStack* stack = CTrackerStack::FromMainWindow()) {
        if (CTracker* top = stack->GetTop(); top && !top->IsTool()) {
            const std::unique_ptr<CTracker> gesture = stack->Take(*top, true);
            top->Cancel();
        }
    }

    if (!HasEntities(data)) {
        CRunplanStartDlg start;
        if (start.DoModal() != IDOK)
            return false;
        if (start.GetChoice() == CRunplanStartDlg::kPlaceByHand)
            return true;
    }

    // The whole run, with the entity that it may make and the data that its entities gather, is one step of undo.
    CUndoTransaction transaction{document, IDS_UNDO_RUN};
    if (!transaction.Begin())
        return true;
    // A run starts its entities again at their homes and takes them on: undo brings each back to where it stood.
    for (const Ref<CEntity>& entity : data.GetEntityList())
        document.GetUndoManager().Record<CEntityRunAction>(*entity);
    // The run is a local object and Run() returns when it is over, so the document must forget the
    // pointer before the object goes. Meanwhile commands find the run through that pointer,
    // because Run() handles messages itself.
    CRunControl run{document};
    run.SetPauseAfterFirstTick(pauseAfterFirstTick);
    document.SetCurrentRun(&run);
    run.Run(data, entities);
    document.SetCurrentRun(nullptr);
    transaction.End();
    return true;
}

bool StopRunplan(CGrovDoc& document, std::span<const Ref<CEntity>> entities) {
    CRunControl* run = CRunControl::Of(document);
    return run && run->Stop(entities);
}

bool PauseRunplan(CGrovDoc& document, std::span<const Ref<CEntity>> entities) {
    CRunControl* run = CRunControl::Of(document);
    // IsRunning() is still false while the start events fire, so a pause asked for by an OnStart
    // handler is refused.
    return run && run->IsRunning() && run->Pause(entities);
}

bool StepRunplan(CGrovDoc& document) {
    if (CRunControl* run = CRunControl::Of(document)) {
        run->StepOnce();
        return true;
    }
    return ExecuteRunplan(document, {}, true);
}

CDiagramObject* FindStartObject(const CChart& chart) {
    CDiagramObject* topmost = nullptr;
    CDiagramObject* leftmost = nullptr;
    Rect all;
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        if (!object.AsShape() || !CRunPathSet{object}.HasPaths())
            continue;
        const Rect bounds = object.GetDrawBounds();
        if (!topmost || bounds.top < topmost->GetDrawBounds().top)
            topmost = &object;
        if (!leftmost || bounds.left < leftmost->GetDrawBounds().left)
            leftmost = &object;
        all = all.Union(bounds);
    }
    if (!topmost || topmost == leftmost)
        return topmost;
    if (!chart.GetPageLayout().IsLandscape()) {
        // On an upright page the topmost shape wins if its left edge lies left of the middle of
        // all candidates. With candidates from 0 to 1000 the middle is 500: a topmost shape at 300
        // is taken, one at 700 gives way to the leftmost.
        const int middle = all.left + (all.right - all.left) / 2;
        return topmost->GetDrawBounds().left < middle ? topmost : leftmost;
    }
    // On a landscape page the axes change places: the leftmost shape wins if its top edge lies
    // above the middle height.
    const int middle = all.top + (all.bottom - all.top) / 2;
    return leftmost->GetDrawBounds().top < middle ? leftmost : topmost;
}

CDiagramObject* FindRunplanStart(const CGrovDoc& document) {
    return document.GetChartCount() > 0 ? FindStartObject(document.GetChart(0)) : nullptr;
}

}  // namespace ledgrove
