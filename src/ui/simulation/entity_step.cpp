// An entity's steps along the paths of its chart.
#include "ui/simulation/entity_step.h"

#include <algorithm>
#include <ranges>

#include "core/data/fields/field_access.h"
#include "core/data/fields/field_value_list.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/run_path_set.h"
#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/snap_sheet_names.h"
#include "core/model/events/events.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/shapes/shape.h"
#include "core/ports/status_bar_port.h"
#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "resources/simulation_ids.h"
#include "ui/simulation/run_control.h"

namespace ledgrove {
namespace {

// Must be neither negative, which ThrowIfFailed takes as a failure, nor equal to kAtRest.
constexpr std::int32_t kStillRunning = 1;

// The state is read after the handlers have run, so a handler that stops the entity turns the
// answer into rest. A paused entity counts as still running and keeps its paths.
std::int32_t AnswerOfArrival(const CEntity& entity) {
    switch (entity.GetState()) {
    case EntityState::Stopped:
        return kAtRest;
    case EntityState::Running:
    case EntityState::Paused:
        return kStillRunning;
    }
    return run_failure::kOther;
}

// Lets kAtRest and other non-negative answers through; callers have to test for rest themselves.
void ThrowIfFailed(std::int32_t result) {
    if (result < 0)
        throw CRunplanException(result);
}

/// The first shape of the chart, in the order in which its objects are iterated.
CDiagramObject* FindFirstShape(const CChart& chart) {
    for (CDiagramObject& object : CObjectIterator{chart, LayerMode::All, true}) {
        if (object.AsShape())
            return &object;
    }
    return nullptr;
}

/// Through the field access, so that undo brings the values back.
void EmptyFieldValues(CEntity& entity) {
    const FieldValueList* values = entity.GetFieldValues();
    if (!values || !entity.GetChart())
        return;
    // The ids are gathered first, so that the list of values is not being walked while SetValue
    // writes to the same entity.
    std::vector<FieldId> ids;
    for (const FieldEntry& entry : values->entries) {
        if (!entry.IsFree())
            ids.push_back(entry.id);
    }
    CFieldAccess access{*entity.GetChart()};
    for (const FieldId id : ids)
        access.SetValue(entity, id, {});
}

// Null when the entity has no simulation data or its document has no run; callers must test it.
CRunControl* RunOf(const CEntity& entity) {
    const CRunplanData* data = entity.GetSimulationData();
    return data ? CRunControl::Of(data->GetDocument()) : nullptr;
}

}  // namespace

std::int32_t DispatchEntityEvent(CDiagramObject& object, ObjectEvent event, CEntity& entity, int* accept,
                                 std::int32_t argument) {
    // A handler may release the entity, which is still used after the event returns.
    const Ref<CEntity> keepAlive{&entity};
    const EventReply reply = FireObjectEvent(object, event, EntityArguments{&entity, argument});
    if (reply.result < 0)
        return reply.result;
    switch (event) {
    case ObjectEvent::OnExecute:
        // Cancelling skips only the gathering of data. The answer still comes from the entity's
        // state, so a handler can cancel and stop the entity at once.
        if (!reply.cancelled)
            entity.AccumulateData(&object);
        return AnswerOfArrival(entity);
    case ObjectEvent::OnClockTick:
        if (!reply.cancelled)
            entity.SetDelay(entity.GetDelay() - argument);
        return reply.result;
    case ObjectEvent::OnInitiateEntity:
        if (reply.cancelled)
            return reply.result;
        EmptyFieldValues(entity);
        return kStillRunning;
    case ObjectEvent::OnQueryAcceptEntity:
        // Reached only when the event succeeded; after a failure the caller's flag is left as it
        // was.
        if (accept)
            *accept = reply.proceed ? 1 : 0;
        return reply.result;
    default:
        return reply.result;
    }
}

// Each descent moves the entity, so the call repeats at the new location. If A links to B and B to
// C, and both accept, OnExecute fires at C, not at A or B on the way down. Without a location the
// answer is 0.
std::int32_t CEntityStep::FireEvent(ObjectEvent event, std::int32_t argument) {
    if (event == ObjectEvent::OnExecute && DescendSubprocess())
        return FireEvent(event, argument);
    CDiagramObject* location = m_entity.GetLocation();
    return location ? DispatchEntityEvent(*location, event, m_entity, nullptr, argument) : 0;
}

// Answers false with the entity unmoved when there is no link, no target or the target refuses it;
// OnExecute then fires at the location itself. On success the location is on the return stack and
// the entity stands on the target.
bool CEntityStep::DescendSubprocess() {
    const CObjectRef location{m_entity.GetLocation()};
    const CLinkArray* links = location ? location->GetLinks() : nullptr;
    CLink* link = links ? links->GetDefaultLink() : nullptr;
    if (!link || !location->GetChart())
        return false;

    CDiagramObject* target = nullptr;
    // A named snap sheet is looked up in the location's own chart. Otherwise the link's chart id
    // is resolved in the document of the run, and the first shape of that chart is the entry.
    if (!link->GetSnapSheetName().empty()) {
        target = location->GetChart()->GetSnapSheetData().FindShapeBySnapSheet(link->GetSnapSheetName());
    } else if (const CRunplanData* data = m_entity.GetSimulationData()) {
        if (const CChart* chart = data->GetDocument().GetChartById(link->GetChartId()))
            target = FindFirstShape(*chart);
    }
    if (!target)
        return false;
    // Links that lead back into a subprocess the entity is in would take it down for ever.
    auto& stack = m_entity.GetProgress().returnStack;
    // With A on the stack and the entity at B, a link from B back to A is refused here, as is a
    // link from a shape to itself.
    if (target == location.Get() ||
        std::ranges::any_of(stack, [&](const CObjectRef& object) { return object == location || object == target; }))
        throw CRunplanException(run_failure::kSubprocessCycle);

    // The target is asked before the stack or the location changes, so a refusal needs nothing
    // undone.
    int accept = 1;
    ThrowIfFailed(DispatchEntityEvent(*target, ObjectEvent::OnQueryAcceptEntity, m_entity, &accept));
    if (!accept)
        return false;
    stack.push_back(location);
    m_entity.MoveTo(*target);
    link->Execute(true);
    m_entity.SelectPath(0);
    ChoosePath();
    return true;
}

// Old delay, statistics, return stack and path choice are cleared before the event, so handlers
// start from a fresh entity and what they set is kept. The entity becomes Running only after the
// event succeeded; a failure throws before that.
std::int32_t CEntityStep::Initiate() {
    EntityProgress& progress = m_entity.GetProgress();
    progress.delay = 1;
    m_entity.ClearStatistics();
    progress.returnStack.clear();
    m_entity.SetAutoPath(std::nullopt, false);
    const std::int32_t result = FireEvent(ObjectEvent::OnInitiateEntity, 0);
    ThrowIfFailed(result);
    m_entity.SetState(EntityState::Running);
    progress.initiated = true;
    m_entity.Relayout();
    return result;
}

// The delay is read back from the entity, not computed here, so a cancelled tick answers the
// unchanged delay. From a delay of 1, an uncancelled tick of 1 answers 0.
std::int32_t CEntityStep::ClockTick(std::int32_t argument) {
    if (!m_entity.GetLocation())
        return 0;
    ThrowIfFailed(FireEvent(ObjectEvent::OnClockTick, argument));
    return m_entity.GetDelay();
}

// Needs a location and an index below its path count; ChoosePath checks both. The former path is
// kept as the last one before the new one replaces it. With step the cursor is moved once past the
// origin, without it the cursor stays there.
void CEntityStep::TakePath(int index, bool step) {
    EntityProgress& progress = m_entity.GetProgress();
    CDiagramObject* location = m_entity.GetLocation();
    progress.lastPath = std::move(progress.currentPath);
    progress.currentPath = CRunPathSet{*location}.FillPath(index);
    progress.cursor = {PathCursor::Kind::Origin};
    if (!progress.currentPath->GetOrigin()) {
        progress.cursor = {};
        if (!step)
            progress.selectedPath.reset();
    } else if (step) {
        progress.currentPath->Next(progress.cursor);
    }
}

// Settles the path at the present location, and is called before every look at or move along it.
// It is more than a lookup: at a dead end it fires OnLeave and can bring the entity back out of a
// subprocess.
void CEntityStep::ChoosePath() {
    EntityProgress& progress = m_entity.GetProgress();
    CDiagramObject* location = m_entity.GetLocation();
    if (!location)
        return;
    if (!progress.selectedPath) {
        // A single way out needs no decision and is taken, marked as automatic. With several, the
        // choice stays open.
        if (CRunPathSet{*location}.GetCount() == 1) {
            m_entity.SetAutoPath(0, true);
            TakePath(0, false);
        }
        return;
    }
    const int index = *progress.selectedPath;
    // No index that a client could mean.
    if (index < 0)
        return;
    // At a dead end inside a subprocess the entity goes back to the shape it came from. On the
    // outermost level the choice is cleared and the run can end there.
    const int count = CRunPathSet{*location}.GetCount();
    if (count == 0) {
        FireEvent(ObjectEvent::OnLeave, 0);
        if (!progress.returnStack.empty()) {
            ReturnFromSubprocess();
            return;
        }
        progress.selectedPath.reset();
        if (progress.lastPath)
            DropPaths();
        return;
    }
    if (index >= count)
        throw CRunplanException(run_failure::kNoPath);
    // An automatic choice holds only where there is one path. If index 0 was set at a shape with
    // one exit and the next has three, the choice is dropped so that the entity does not silently
    // follow the first.
    if (count >= 2 && progress.pathIsAutomatic) {
        progress.lastPath.reset();
        progress.selectedPath.reset();
        return;
    }
    TakePath(index, true);
}

// Resumes at the shape whose link led down. If that shape is a dead end too, the closing
// ChoosePath comes back here for the next level, until the stack is empty or a path is found.
void CEntityStep::ReturnFromSubprocess() {
    EntityProgress& progress = m_entity.GetProgress();
    m_entity.SetAutoPath(0, true);
    const CObjectRef origin = progress.returnStack.back();
    // Popped before the events fire, so that the cycle check in DescendSubprocess no longer counts
    // the subprocess just left.
    progress.returnStack.pop_back();
    if (!origin || !origin->GetChart())
        return;
    m_entity.MoveTo(*origin);
    // Dispatched directly and not through FireEvent, which would take the entity down the same
    // link again.
    DispatchEntityEvent(*origin, ObjectEvent::OnExecute, m_entity);
    ClockTick(1);
    ChoosePath();
    // The page it came back to comes to the front again, as the page of the subprocess did on the way down.
    origin->GetChart()->ShowInView(true);
}

// Asks the next object on the path whether it lets the entity in, without moving the entity.
// Missing paths answer rest here, whereas Advance throws for them.
std::int32_t CEntityStep::QueryAcceptNext(int* accept) {
    if (!accept)
        return 0;
    ChoosePath();
    EntityProgress& progress = m_entity.GetProgress();
    if (!progress.currentPath || progress.cursor.kind == PathCursor::Kind::End) {
        SayWhyNoPath();
        return kAtRest;
    }
    // The look ahead uses a copy of the cursor. It is stored only after a refusal, to step past
    // the object that refused; after an acceptance the step is left to Advance.
    PathCursor stepped = progress.cursor;
    CDiagramObject* next = progress.currentPath->Next(stepped);
    if (!next) {
        *accept = 0;
        return ComeToRest();
    }
    const std::int32_t result = DispatchEntityEvent(*next, ObjectEvent::OnQueryAcceptEntity, m_entity, accept);
    if (*accept == 0)
        progress.cursor = stepped;
    return result;
}

void CEntityStep::SayWhyNoPath() const {
    // A dead end is where a run ends by itself. At a fork a path that was chosen would have been taken: the person has
    // to know that the choice is missing.
    const CDiagramObject* location = m_entity.GetLocation();
    // The count is 0 without a location, so the message below reads the location only when there
    // is one.
    const int count = location ? CRunPathSet{*location}.GetCount() : 0;
    if (count >= 2)
        Port<StatusBarPort>::Get().ShowStatusText(
            FormatResString(IDS_RUN_NO_CHOICE, m_entity.GetName(), location->GetText(), count));
}

// Asks one given object without choosing a path. A null object refuses and brings the entity to
// rest.
std::int32_t CEntityStep::QueryAccept(int* accept, CDiagramObject* object) {
    if (!accept)
        return 0;
    if (!object) {
        *accept = 0;
        return ComeToRest();
    }
    return DispatchEntityEvent(*object, ObjectEvent::OnQueryAcceptEntity, m_entity, accept);
}

// Leaves the old shape, moves, then executes at the new one. A failing OnLeave throws before the
// move, so the entity stays where it was.
std::int32_t CEntityStep::Advance() {
    ChoosePath();
    EntityProgress& progress = m_entity.GetProgress();
    if (!progress.currentPath || progress.cursor.kind == PathCursor::Kind::End)
        throw CRunplanException(run_failure::kNoPath);
    CDiagramObject* next = progress.currentPath->Next(progress.cursor);
    if (!next)
        return ComeToRest();
    // Held because the OnLeave handlers run before the object is used and could delete it.
    const CObjectRef keepNext{next};
    ThrowIfFailed(FireEvent(ObjectEvent::OnLeave, 0));
    m_entity.MoveTo(*next);
    m_entity.Relayout();
    CRunControl* run = RunOf(m_entity);
    // Handling waiting messages lets the user stop the run between two steps, so IsRunning is
    // tested only afterwards. If the run has ended, the entity has moved but OnExecute does not
    // fire.
    if (run)
        run->PumpMessages();
    if (!run || !run->IsRunning())
        return kAtRest;
    return ExecuteHere();
}

// Jumps to any object without asking whether it accepts the entity, and selects path 0 there. A
// null object means rest.
std::int32_t CEntityStep::Goto(CDiagramObject* object) {
    if (!object)
        return ComeToRest();
    const CObjectRef keepAlive{object};
    ThrowIfFailed(FireEvent(ObjectEvent::OnLeave, 0));
    m_entity.MoveTo(*object);
    m_entity.SelectPath(0);
    ChoosePath();
    m_entity.Relayout();
    return ExecuteHere();
}

std::int32_t CEntityStep::ExecuteHere() {
    const std::int32_t result = FireEvent(ObjectEvent::OnExecute, 0);
    ThrowIfFailed(result);
    // The state is tested as well, because the entity may be stopped while the event's answer is
    // not rest. The event's own answer is returned either way.
    if (result == kAtRest || m_entity.GetState() == EntityState::Stopped)
        ComeToRest();
    return result;
}

std::int32_t CEntityStep::ComeToRest() {
    m_entity.SetState(EntityState::Stopped);
    DropPaths();
    return kAtRest;
}

// Clears the current and the last path only; the selected index, the cursor and the return stack
// stay.
void CEntityStep::DropPaths() {
    m_entity.GetProgress().currentPath.reset();
    m_entity.GetProgress().lastPath.reset();
}

// Can move the entity or fire events, since ChoosePath runs first. The pointer leads into the
// entity's progress and holds only until the path is next replaced or dropped.
const CRunPath* CEntityStep::GetCurrentPath() {
    ChoosePath();
    const auto& path = m_entity.GetProgress().currentPath;
    return path ? &*path : nullptr;
}

const CRunPath* CEntityStep::GetLastPath() {
    ChoosePath();
    const auto& path = m_entity.GetProgress().lastPath;
    return path ? &*path : nullptr;
}

void CEntityStep::ClearLocation() {
    m_entity.ReturnHome();
}

}  // namespace ledgrove
