// What one entity does in a run: the events at its location, the choice of its path, its moves, and its descent into
// subprocesses behind links and the return from them.
#pragma once

#include <cstdint>

#include "core/model/events/event_ids.h"

namespace ledgrove {

class CDiagramObject;
class CEntity;
class CRunPath;

/// Answers of the steps: a negative value is a failure code, `kAtRest` tells the run to stop the entity, any other
/// value lets it go on.
constexpr std::int32_t kAtRest = 2;

/// Fires an entity event at an object and applies what the event does unless a handler cancels it: the tick lowers
/// the delay, the initiation empties the entity's data, the arrival gathers the object's data and answers whether
/// the entity still runs. The accept flag, where the event has one, is cleared when a handler refuses the entity.
std::int32_t DispatchEntityEvent(CDiagramObject& object, ObjectEvent event, CEntity& entity, int* accept = nullptr,
                                 std::int32_t argument = 0);

/// The steps of one entity. Each throws CRunplanException where it fails.
class CEntityStep {
public:
    explicit CEntityStep(CEntity& entity) : m_entity{entity} {}

    /// At the entity's location; OnExecute first takes it into the subprocesses behind the location's default links.
    std::int32_t FireEvent(ObjectEvent event, std::int32_t argument);
    bool DescendSubprocess();
    std::int32_t Initiate();
    /// Answers the delay left.
    std::int32_t ClockTick(std::int32_t argument);
    void ChoosePath();
    std::int32_t QueryAcceptNext(int* accept);
    std::int32_t QueryAccept(int* accept, CDiagramObject* object);
    std::int32_t Advance();
    std::int32_t Goto(CDiagramObject* object);
    void DropPaths();
    const CRunPath* GetCurrentPath();
    const CRunPath* GetLastPath();
    void ClearLocation();

private:
    /// OnExecute at the place that the entity has just reached; an answer of rest, or a handler that stopped the
    /// entity, leaves it at rest there.
    std::int32_t ExecuteHere();
    /// Stops the entity where it is, without a path, and answers that it rests.
    std::int32_t ComeToRest();
    void ReturnFromSubprocess();
    void TakePath(int index, bool step);
    /// Tells the person when the entity stands at a fork with no path chosen.
    void SayWhyNoPath() const;

    CEntity& m_entity;
};

}  // namespace ledgrove
