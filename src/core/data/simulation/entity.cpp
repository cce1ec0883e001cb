// An entity's life, state and moves.
#include "core/data/simulation/entity.h"

#include "core/data/simulation/runplan_data.h"
#include "core/model/chart/chart.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

/// The tick count would be too coarse: entities that arrive within one tick must still stand in a row.
std::uint64_t TakeArrival() {
    // One count serves all entities, so a greater number means a later arrival, whatever the
    // place. The first number is 1.
    static std::uint64_t arrivals = 0;
    return ++arrivals;
}

}  // namespace

CEntity::CEntity() : CDiagramObject{ObjectType::Entity}, m_arrival{TakeArrival()} {
    SetSize(EntitySize::Medium);
    // A new entity counts as changed in every respect at the moment it is made.
    m_changeTicks.fill(GetTickCount());
}

CEntity::~CEntity() = default;

void CEntity::NoteChange(EntityChange change) {
    m_changeTicks[static_cast<std::size_t>(change)] = GetTickCount();
}

std::uint32_t CEntity::GetChangeTick(EntityChange change) const {
    const auto index = static_cast<std::size_t>(change);
    // A value outside the enumeration answers 0 instead of reading past the array.
    return index < m_changeTicks.size() ? m_changeTicks[index] : 0;
}

void CEntity::SetState(EntityState state) {
    // `exchange` answers the former state, so setting the same state again leaves the tick alone.
    if (std::exchange(m_state, state) != state)
        NoteChange(EntityChange::State);
}

bool CEntity::Run() {
    if (m_state == EntityState::Running)
        return false;
    // Only a paused entity goes on where it was. From any other state its progress has to be
    // initiated anew.
    if (m_state != EntityState::Paused)
        m_progress.initiated = false;
    SetState(EntityState::Running);
    return true;
}

bool CEntity::Stop() {
    if (m_state == EntityState::Stopped)
        return false;
    m_progress.initiated = false;
    SetState(EntityState::Stopped);
    return true;
}

bool CEntity::Pause() {
    // Progress is left as it is, which is what lets `Run` resume. A stopped entity can be paused
    // as well.
    const bool wasPaused = m_state == EntityState::Paused;
    SetState(EntityState::Paused);
    return !wasPaused;
}

std::string CEntity::GetStateText() const {
    switch (m_state) {
    case EntityState::Stopped:
        return LoadResString(IDS_ENTITY_STOPPED);
    case EntityState::Running:
        return LoadResString(IDS_ENTITY_RUNNING);
    case EntityState::Paused:
        return LoadResString(IDS_ENTITY_PAUSED);
    }
    return LoadResString(IDS_ENTITY_STATE_UNKNOWN);
}

void CEntity::SetName(std::string name) {
    CDiagramObject::SetName(std::move(name));
    NoteChange(EntityChange::Name);
}

void CEntity::SetAutoPath(std::optional<int> index, bool automatic) {
    // Clients say -1 for no choice.
    m_progress.selectedPath = index == -1 ? std::nullopt : index;
    m_progress.pathIsAutomatic = automatic;
}

void CEntity::SetLocationId(ObjectId id) {
    // This has to come before the new id is stored, because an entity at home is found by that id.
    // For an entity that has moved elsewhere, the new id changes its home but not its present
    // place.
    const CDiagramObject* left = FindLocation();
    m_locationId = id;
    NoteChange(EntityChange::LocationId);
    UpdatePlace(left);
}

CDiagramObject* CEntity::GetLocation() const {
    return m_location.Get();
}

CDiagramObject* CEntity::FindLocation() const {
    // An entity that has moved is at `m_location`; otherwise it is at home, which is looked up by
    // id and needs a chart. `GetLocation`, by contrast, answers null for an entity at home.
    if (m_location)
        return m_location.Get();
    return GetChart() ? GetChart()->FindObjectById(m_locationId) : nullptr;
}

void CEntity::MoveTo(CDiagramObject& object) {
    // Moving to the present place must not count as an arrival, or the entity would get a new
    // arrival number and lose its place in the order.
    if (m_location != &object)
        Arrive(&object);
}

void CEntity::ReturnHome() {
    Arrive(nullptr);
}

CEntity::RunState CEntity::GetRunState() const {
    return {m_location, m_state, m_progress, m_statistics};
}

void CEntity::SetRunState(RunState state) {
    m_progress = std::move(state.progress);
    m_statistics = std::move(state.statistics);
    // A state without a location stands for an entity at home.
    if (state.location)
        MoveTo(*state.location);
    else if (m_location)
        ReturnHome();
    SetState(state.state);
    // Place and state may both be unchanged while progress or statistics differ, so the entity is
    // laid out and painted again in any case.
    Relayout();
    Invalidate();
}

void CEntity::Arrive(CDiagramObject* location) {
    // The old place has to be found before `m_location` changes, since `UpdatePlace` lays out the
    // entities that stay behind there.
    const CObjectRef left{FindLocation()};
    SetDisplayRect({}, {});
    m_location = location;
    // The new number is taken before `UpdatePlace` sets off the layout, so that the entity already
    // counts as the latest arrival.
    m_arrival = TakeArrival();
    UpdatePlace(left.Get());
}

void CEntity::UpdatePlace(const CDiagramObject* left) {
    // `m_placeId` remembers the id of the last known place, and the exchange yields the former one
    // for `NoteMove`. With home 5, a move to object 9 reports 5 and stores 9, and the return home
    // reports 9 and stores 5.
    const ObjectId from = std::exchange(m_placeId, m_location ? m_location->GetId() : m_locationId);
    if (m_listedIn) {
        m_listedIn->m_entities.NoteMove(*this, from);
        if (left)
            m_listedIn->LayOutEntitiesAt(*left);
    }
    Relayout();
}

Ref<CEntity> CreateEntity(CDiagramObject& location) {
    auto entity = MakeRef<CEntity>();
    // The location must be on a chart. The entity joins that chart first, since ids are looked up
    // there, and has its own id before it is given a place.
    entity->SetChart(*location.GetChart(), false);
    location.GetChart()->AssignObjectId(*entity);
    entity->SetLocationId(location.GetId());
    entity->SetName(LoadResString(IDS_ENTITY_NAME));
    entity->SetStandardSymbol(entity->GetStandardKind());
    return entity;
}

void ClearEntity(CEntity& entity) {
    CRunplanData* data = entity.GetSimulationData();
    if (!data)
        return;
    // The entity is only marked as deleted, while the simulation data is locked. An entity without
    // simulation data is left as it is.
    data->Lock();
    entity.SetDeleted(true);
    data->Unlock();
}

}  // namespace ledgrove
