// The entities of a document's simulation in the dual model: the collection, and one entity.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CEntity;
class CGrovDoc;

/// `COmEntities`, linked to the document, new on every request: the entities of its simulation that are not deleted,
/// in the order of its list.
class COmEntities final : public OmClass<COmEntities, IOmEntitiesGlue<COmEntities>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmEntities); }

    std::int32_t GetCount() const;
    /// By position from 1; IDE_OM_ITEM_NOT_FOUND otherwise.
    ComPtr<IOmEntity> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDocument> GetParent() const;
    /// A new entity at the shape, or else at the start of the document's first diagram, which takes part in a run
    /// that is going on; an empty name keeps the default one. IDE_OM_NO_START_SHAPE when there is no place for it.
    /// The location may be left out, or be nothing or null. Not undoable.
    ComPtr<IOmEntity> Add(const std::string& name, const VARIANT& location);

private:
    CGrovDoc& Native() const { return *static_cast<CGrovDoc*>(GetOwnerObject()); }
};

/// `COmEntity`, linked to its entity, one wrapper an entity.
class COmEntity final : public OmClass<COmEntity, IOmEntityGlue<COmEntity>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmEntity); }

    /// Combines the object's values into the entity's by each field's method, each an undoable edit with the field's
    /// events; IDE_OM_BAD_ARGUMENT for what is no object of the model.
    void DoAccumulateData(IDispatch* object);
    void DoStop();
    /// Runs the entity, and the simulation of its diagram in the first view that shows it once the messages are
    /// handled; IDE_OM_ENTITY_DIAGRAM_NO_VIEW when no view shows it, the entity running all the same.
    void DoRun();
    /// From the chart (0) or the palette (1), by the shape's name; IDE_OM_BAD_VALUE for another source.
    bool SetSymbol(const std::string& name, std::int32_t source);
    /// 0 ellipse, 1 rectangle, 2 diamond, 3 star; false for another kind.
    bool SetStandardSymbol(std::int32_t kind);
    /// One undo step; E_FAIL on a protected diagram or one of no document.
    void DoDelete();
    /// From 1; 0 for none.
    void DoSelectPath(std::int16_t path);
    /// Offers the entity to the object, which moves it there, stops it where it is or refuses it: false when refused
    /// or given no object of its diagram.
    bool Goto(IDispatch* object);
    std::int32_t GetDelay() const;
    /// IDE_OM_NEGATIVE_DELAY for a negative delay.
    void SetDelay(std::int32_t ticks);
    /// IDE_OM_LOCATION_NOT_SHAPE when the entity stands at no shape.
    ComPtr<IOmShape> GetLocation() const;
    std::string GetName() const;
    void SetName(const std::string& name);
    std::int32_t GetFillColor() const;
    void SetFillColor(std::int32_t colour);
    /// 1 small, 2 medium, 3 large, 0 another size.
    std::int32_t GetSize() const;
    /// IDE_OM_BAD_ENTITY_SPEED outside 1-3.
    void SetSize(std::int32_t size);
    std::int32_t GetBorderColor() const;
    void SetBorderColor(std::int32_t colour);
    /// IDE_OM_NO_CURRENT_PATH when it is on no path.
    ComPtr<IOmSimPath> GetCurrentPath() const;
    /// IDE_OM_NO_NEXT_PATH when it took none.
    ComPtr<IOmSimPath> GetLastPath() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDiagram> GetDiagram() const;
    ComPtr<IOmFieldValues> GetFieldValues() const;

private:
    CEntity& Native() const { return *static_cast<CEntity*>(GetOwnerObject()); }
    void MarkModified() const;
};

HRESULT GetOmEntities(CGrovDoc* document, int version, IOmEntities** result);
HRESULT GetOmEntity(CEntity* entity, int version, IOmEntity** result);
/// The wrapper for an event's argument and the like: null for no entity, or when none can be made.
ComPtr<IOmEntity> OmEntityOf(CEntity* entity);

}  // namespace ledgrove
