// The simulation's entities as scripts see them: those of a document or of one object, and one entity with its
// look, data, paths and moves.
#pragma once

#include <cstdint>
#include <string>

#include "automation/dispatch/event_source.h"
#include "core/model/objects/object_types.h"
#include "core/ports/wrapper_link.h"

namespace ledgrove {

class CDiagramObject;
class CEntity;
class CEntityList;
class CGrovDoc;

/// An entity has one wrapper, which it holds while it lives; once the entity is gone the wrapper answers 0, empty
/// texts, false or null and changes nothing.
class CAuto7Entity : public CEventSource, public WrapperLink {
public:
    explicit CAuto7Entity(CEntity* entity = nullptr);

    /// The entity's one wrapper with a reference for the caller, made now when it has none; null for null.
    static ComPtr<IDispatch> GetEntityDispatch(CEntity* entity);
    /// The entity behind a wrapper of this class; null for anything else and once it is gone.
    static CEntity* EntityFromDispatch(IDispatch* object);

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    CEntity* GetEntity() const { return static_cast<CEntity*>(GetOwner()); }

    /// The clock ticks that the entity still waits.
    std::int32_t GetDelay() const;
    void SetDelay(std::int32_t value);
    /// Where it stands; an empty object wrapper when that object is gone.
    ComPtr<IDispatch> GetLocation() const;
    std::string GetName() const;
    void SetName(const std::string& value);
    ComPtr<IDispatch> GetFieldValues() const;
    std::int32_t GetColor() const;
    void SetColor(std::int32_t value);
    /// 1, 2 or 3 for the small, middle and large symbol; 0 for another size. A set of another number changes
    /// nothing.
    std::int32_t GetSize() const;
    void SetSize(std::int32_t value);
    std::int32_t GetBorderColor() const;
    void SetBorderColor(std::int32_t value);
    std::int32_t GetFillColor() const { return GetColor(); }
    void SetFillColor(std::int32_t value) { SetColor(value); }
    /// New path objects over copies of the path it takes now and of the one it took last.
    ComPtr<IDispatch> GetCurrentPath() const;
    ComPtr<IDispatch> GetLastPath() const;
    /// Combines the object's data, or its location's, with its own by each field's method.
    void AccumulateData(IDispatch* object);
    void Stop();
    /// Sets it running, and has the chart's view start the run.
    void Run();
    /// Source 0: the palette shape of that name; 1: the chart's first shape of that name.
    bool SetSymbol(const VARIANT& name, const VARIANT& source);
    /// 0 ellipse, 1 rectangle, 2 diamond, 3 star.
    bool SetStandardSymbol(std::int16_t kind);
    /// Takes the entity out of the simulation.
    void Clear_();
    /// The path, from 1, among those out of its location that it takes next; 0 leaves the choice to the run.
    void SelectPath(std::int16_t number);
    /// Moves the entity to the object given by unique id or wrapper, unless the object refuses it; false for no
    /// object or one that cannot hold entities.
    bool Goto(const VARIANT& target);

protected:
    void OnOwnerGone() noexcept override;

private:
    /// Saved with the document.
    void MarkModified() const;

    bool m_heldByEntity = false;
};

/// The entities of a document, or those that stand at one object; the search goes on where the last one stopped.
class CAuto7EntityCollection : public CEventSource, public WrapperLink {
public:
    /// Of the whole document.
    explicit CAuto7EntityCollection(CGrovDoc* document = nullptr);
    /// Of those at the object.
    explicit CAuto7EntityCollection(CDiagramObject& location);

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    ComPtr<IDispatch> GetApplication() const;
    /// The wrapper of the document's first chart.
    ComPtr<IDispatch> GetChart() const;
    std::int16_t GetCount() const;
    /// 0 or none: the next entity; n: the n-th, from which the next search goes on. Null past the last.
    ComPtr<IDispatch> Item(const VARIANT& index);
    void ResetSearch();

private:
    CGrovDoc* GetEntityDocument() const { return static_cast<CGrovDoc*>(GetOwner()); }
    bool Matches(const CEntity& entity, const CDiagramObject* location) const;
    /// The place in the list of the entity that the search looks at next.
    std::size_t SearchStart(const CEntityList& list) const;
    /// The search goes on after the entity at the place.
    void SearchAfter(const CEntityList& list, std::size_t place);

    ObjectId m_location = kNoObjectId;
    /// The entity that the search looks at next, found again by its id when entities before it have left the list,
    /// and its place then, for when it has left the list itself; no id at the start.
    ObjectId m_next = kNoObjectId;
    std::size_t m_nextPlace = 0;
    /// The search ran past the last entity: it finds nothing more until ResetSearch.
    bool m_searchEnded = false;
};

}  // namespace ledgrove
