// What a document keeps for running its charts as a simulation: the entities, its event script and a log file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/data/simulation/entity_list.h"

namespace ledgrove {

class CChart;
class CDrawInfo;
class CEventScript;
class CFile;
class CGrovDoc;
class CMemoryArchive;

class CRunplanData {
public:
    explicit CRunplanData(CGrovDoc& document);
    CRunplanData(const CRunplanData&) = delete;
    CRunplanData& operator=(const CRunplanData&) = delete;
    ~CRunplanData();

    CGrovDoc& GetDocument() const { return m_document; }

    // Entities

    const CEntityList& GetEntityList() const { return m_entities; }
    int GetEntityCount() const { return m_entities.GetCount(); }
    void AddEntity(CEntity& entity);
    /// The entity also leaves its chart.
    void RemoveEntity(CEntity& entity);
    /// The object is leaving its chart, and the entities whose home it is go too. Undo brings them back with it.
    void RemoveEntitiesOf(const CDiagramObject& home);
    /// The chart is being emptied or destroyed.
    void RemoveEntitiesOfChart(const CChart& chart);
    /// After a document was read: binds each entity to the chart that holds its home, and lays it out.
    void ReattachEntities();

    /// While locked, entities that are marked as deleted stay in the list, so that a walk over it can go on.
    void Lock() { ++m_busyCount; }
    void Unlock();

    bool AreEntitiesShown() const { return m_entitiesShown != 0; }
    void SetEntitiesShown(bool shown);
    /// Draws those that stand on the chart, in the order of the list.
    void DrawEntitiesOfChart(const CChart& chart, CDrawInfo& drawInfo) const;

    // Scripts

    /// The document's own event script, or null.
    CEventScript* GetEventScripts() const;
    void SetEventScripts(Ref<CEventScript> script);
    CFile* GetLogFile() const { return m_logFile.get(); }
    /// Closes the one before.
    void SetLogFile(std::unique_ptr<CFile> file);

    void Serialize(CMemoryArchive& ar);

private:
    friend class CEntity;

    /// Saved and restored, and otherwise without meaning.
    struct StoredSettings {
        std::string text;
        std::uint8_t firstFlag = 0;
        std::uint8_t secondFlag = 0;
        std::int32_t value = 0;
    };

    void PurgeDeleted();
    void RemoveEntitiesIf(const std::function<bool(const CEntity&)>& condition, bool undoable);
    void LayOutEntitiesAt(const CDiagramObject& location) const;
    void LayOutAllEntities() const;
    void Write(CMemoryArchive& ar) const;
    void Read(CMemoryArchive& ar);

    CGrovDoc& m_document;
    CEntityList m_entities;
    Ref<CEventScript> m_eventScript;
    std::unique_ptr<CFile> m_logFile;
    StoredSettings m_stored;
    /// Any byte but 0 shows them; the byte read is written back as it was.
    std::uint8_t m_entitiesShown = 1;
    int m_busyCount = 0;
};

/// Holds the run data's list still while a walk over it goes on: an entity marked deleted meanwhile stays in it.
class ScopedEntityWalk {
public:
    explicit ScopedEntityWalk(CRunplanData& data) : m_data{data} { m_data.Lock(); }
    ScopedEntityWalk(const ScopedEntityWalk&) = delete;
    ScopedEntityWalk& operator=(const ScopedEntityWalk&) = delete;
    ~ScopedEntityWalk() { m_data.Unlock(); }

private:
    CRunplanData& m_data;
};

}  // namespace ledgrove
