// Adds, removes, draws and stores the entities of a document.
#include "core/data/simulation/runplan_data.h"

#include <unordered_set>

#include "core/data/fields/field_value_list.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/entity_undo.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/records/memory_archive.h"
#include "core/model/scripts/event_script.h"

namespace ledgrove {
namespace {

// These numbers are written into stored documents, so a changed value would no longer match the
// records already saved.
enum class RunplanRecord : std::uint32_t {
    Entity = 0xC000000,
    EventScript = 0xC000001,
    Settings = 0xC000002,
    End = 0xC000FFF,
};

/// Records of an event script's family may stand among those of the simulation.
bool IsSkippable(std::uint32_t id) {
    // The low 12 bits number the records within a family: 0xA000005 shifted by 12 gives 0xA000 and
    // matches, while 0xC000001 gives 0xC000 and does not.
    constexpr std::uint32_t kScriptFamily = 0xA000;
    return id >> 12 == kScriptFamily;
}

/// The chart's totals count the data that the entity has gathered.
void RefreshTotalsOf(const CEntity& entity) {
    // The entity must have a chart here; both callers test for one first.
    if (HasFieldValues(entity.GetFieldValues()))
        entity.GetChart()->RefreshLegends();
}

}  // namespace

CRunplanData::CRunplanData(CGrovDoc& document) : m_document{document} {}

// An entity can outlive this list, for example through the reference in an undo action, so its
// pointer back to the list is cleared.
CRunplanData::~CRunplanData() {
    for (const Ref<CEntity>& entity : m_entities)
        entity->m_listedIn = nullptr;
}

void CRunplanData::AddEntity(CEntity& entity) {
    // An entity stands in one list at a time. Adding it again, here or to the run data of another
    // document, does nothing.
    if (entity.m_listedIn)
        return;
    entity.m_listedIn = this;
    m_entities.Add(entity);
    // While a document is read, an entity may have no chart yet. Its registration is then left to
    // ReattachEntities.
    if (CChart* chart = entity.GetChart()) {
        chart->RegisterEntity(entity);
        RefreshTotalsOf(entity);
    }
    entity.Relayout();
}

void CRunplanData::RemoveEntity(CEntity& entity) {
    if (entity.m_listedIn != this)
        return;
    // The list may hold the last reference, and the entity is still used after it has been taken
    // out.
    const Ref<CEntity> keepAlive{&entity};
    // The place is looked up while the entity is still listed and on its chart, for the layout of
    // the others at the end.
    const CDiagramObject* location = entity.FindLocation();
    entity.m_listedIn = nullptr;
    m_entities.Remove(entity);
    CChart* chart = entity.GetChart();
    if (chart)
        chart->UnregisterEntity(entity);
    // Out of the list first: a view that repaints its place at once draws the others only.
    entity.SetDisplayRect({}, {});
    if (chart) {
        RefreshTotalsOf(entity);
        entity.RemoveFromChart(true);
    }
    // The entities that stay behind at the place are arranged anew without this one.
    if (location)
        LayOutEntitiesAt(*location);
}

void CRunplanData::RemoveEntitiesIf(const std::function<bool(const CEntity&)>& condition, bool undoable) {
    // The entities are gathered first, because RemoveEntity changes the list that this loop walks.
    // The references keep them alive until the second loop is done.
    std::vector<Ref<CEntity>> leaving;
    for (const Ref<CEntity>& entity : m_entities) {
        if (condition(*entity))
            leaving.push_back(entity);
    }
    // From the last to the first, so that undo brings them back in their order.
    for (const Ref<CEntity>& entity : leaving | std::views::reverse) {
        // The record is made before the removal, while the entity still has the chart that the
        // action must refer to. An entity without a chart is removed without a record.
        if (undoable && entity->GetChart())
            m_document.GetUndoManager().Record<CEntityListAction>(*entity->GetChart(), *entity, EntityEdit::Delete);
        RemoveEntity(*entity);
    }
}

void CRunplanData::RemoveEntitiesOf(const CDiagramObject& home) {
    RemoveEntitiesIf([&](const CEntity& entity) { return entity.GetLocationId() == home.GetId(); }, true);
}

void CRunplanData::RemoveEntitiesOfChart(const CChart& chart) {
    // Nothing is recorded for undo: the action would keep a reference to a chart that may be about
    // to be destroyed.
    RemoveEntitiesIf([&](const CEntity& entity) { return entity.GetChart() == &chart; }, false);
    // An entity of another chart may have gone down into this one, and its paths may refer to it.
    for (const Ref<CEntity>& entity : m_entities) {
        if (entity->GetLocation() && entity->GetLocation()->GetChart() == &chart)
            entity->ReturnHome();
        // A path keeps a plain pointer to its chart, so both paths are dropped before that pointer
        // can dangle.
        for (auto* path : {&entity->m_progress.currentPath, &entity->m_progress.lastPath}) {
            if (*path && (*path)->GetChart() == &chart)
                path->reset();
        }
    }
}

void CRunplanData::ReattachEntities() {
    for (const Ref<CEntity>& entity : m_entities) {
        const CDiagramObject* home = m_document.FindObjectById(entity->GetLocationId());
        // An entity that already has a chart is passed over, so that a second call does not
        // register it twice.
        if (home && home->GetChart() && !entity->GetChart()) {
            entity->SetChart(*home->GetChart(), false);
            home->GetChart()->RegisterEntity(*entity);
        }
    }
    LayOutAllEntities();
}

void CRunplanData::Unlock() {
    // Locks nest: with two walks going on, the count goes from 2 to 1 and nothing happens, and
    // only the step to 0 removes the marked entities. An unlock without a lock is ignored.
    if (m_busyCount > 0 && --m_busyCount == 0)
        PurgeDeleted();
}

void CRunplanData::PurgeDeleted() {
    RemoveEntitiesIf(&CEntity::IsDeleted, false);
}

void CRunplanData::SetEntitiesShown(bool shown) {
    // A byte read from a document, such as 5, is kept until this call replaces it by 1 or 0.
    m_entitiesShown = shown ? 1 : 0;
    LayOutAllEntities();
}

void CRunplanData::LayOutEntitiesAt(const CDiagramObject& location) const {
    CEntity::LayOut(m_entities.GetEntitiesAt(location.GetId()), location);
}

void CRunplanData::LayOutAllEntities() const {
    std::unordered_set<const CDiagramObject*> done;
    for (const Ref<CEntity>& entity : m_entities) {
        // One call lays out all entities at a place, so three entities on one shape cause a single
        // layout. Those without a location are passed over.
        if (const CDiagramObject* location = entity->FindLocation(); location && done.insert(location).second)
            LayOutEntitiesAt(*location);
    }
}

void CRunplanData::DrawEntitiesOfChart(const CChart& chart, CDrawInfo& drawInfo) const {
    if (!AreEntitiesShown())
        return;
    for (const Ref<CEntity>& entity : m_entities) {
        // The chart of the location decides, not the entity's own: an entity that has gone down
        // into another chart is drawn there.
        if (const CDiagramObject* location = entity->FindLocation(); location && location->GetChart() == &chart)
            entity->Draw(drawInfo);
    }
}

CEventScript* CRunplanData::GetEventScripts() const {
    return m_eventScript.Get();
}

void CRunplanData::SetEventScripts(Ref<CEventScript> script) {
    m_eventScript = std::move(script);
}

void CRunplanData::SetLogFile(std::unique_ptr<CFile> file) {
    m_logFile = std::move(file);
}

void CRunplanData::Serialize(CMemoryArchive& ar) {
    if (ar.IsStoring())
        Write(ar);
    else
        Read(ar);
}

void CRunplanData::Write(CMemoryArchive& ar) const {
    if (m_eventScript)
        ar.WriteRecord(RunplanRecord::EventScript, [&] { m_eventScript->Write(ar); });
    for (const Ref<CEntity>& entity : m_entities)
        ar.WriteRecord(RunplanRecord::Entity, [&] { entity->Serialize(ar); });
    // The fields carry no tags, so Read must take them in this same order and width. The shown
    // flag stands between the two stored flags.
    ar.WriteRecord(RunplanRecord::Settings, [&] {
        ar.WriteString(m_stored.text);
        ar.Write<std::uint8_t>(m_stored.firstFlag);
        ar.Write<std::uint8_t>(m_entitiesShown);
        ar.Write<std::uint8_t>(m_stored.secondFlag);
        ar.Write<std::int32_t>(m_stored.value);
    });
    // This closing record is the one that Read passes to ReadRecords as the end.
    ar.WriteRecord(RunplanRecord::End);
}

void CRunplanData::Read(CMemoryArchive& ar) {
    const auto readRecord = [&](RunplanRecord id) {
        switch (id) {
        case RunplanRecord::Entity: {
            // The entity is filled before it is added, so that AddEntity registers and lays out
            // one that has its data.
            const auto entity = MakeRef<CEntity>();
            entity->Serialize(ar);
            AddEntity(*entity);
            return true;
        }
        case RunplanRecord::EventScript:
            m_eventScript = NewDocumentEventScript(m_document);
            m_eventScript->Read(ar);
            return true;
        case RunplanRecord::Settings:
            m_stored.text = ar.ReadString();
            m_stored.firstFlag = ar.Read<std::uint8_t>();
            m_entitiesShown = ar.Read<std::uint8_t>();
            m_stored.secondFlag = ar.Read<std::uint8_t>();
            m_stored.value = ar.Read<std::int32_t>();
            return true;
        // False reports an id that is not handled here; IsSkippable is passed along to tell which
        // foreign ids may occur.
        default:
            return false;
        }
    };
    ar.ReadRecords(RunplanRecord::End, readRecord, IsSkippable);
}

}  // namespace ledgrove
