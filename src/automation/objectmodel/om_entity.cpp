// The entity wrappers of the dual model.
#include "automation/objectmodel/om_entity.h"

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_department.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_document.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_field_value.h"
#include "automation/objectmodel/om_link.h"
#include "automation/objectmodel/om_path.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_variants.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/entity_undo.h"
#include "core/data/simulation/run_path.h"
#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "platform/base/com/variant.h"
#include "resources/simulation_ids.h"
#include "ui/simulation/entity_step.h"
#include "ui/simulation/run_control.h"
#include "ui/view/diagram_view_port.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

/// The entities that are not deleted, in the order of the list.
std::vector<Ref<CEntity>> ListedEntities(CGrovDoc& document) {
    CRunplanData& data = document.GetSimulationData();
    const ScopedEntityWalk walk{data};
    std::vector<Ref<CEntity>> entities;
    for (const Ref<CEntity>& entity : data.GetEntityList())
        if (!entity->IsDeleted())
            entities.push_back(entity);
    return entities;
}

ComPtr<IOmEntity> EntityWrapper(CEntity& entity) {
    ComPtr<IOmEntity> wrapper;
    ThrowIfFailed(GetOmEntity(&entity, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

ComPtr<IOmSimPath> PathWrapper(const CRunPath* path, HRESULT none) {
    if (!path)
        ThrowOmError(none);
    ComPtr<IOmSimPath> wrapper;
    ThrowIfFailed(GetOmSimPath(std::make_unique<CRunPath>(*path), kOmModelVersion, wrapper.Put()));
    return wrapper;
}

}  // namespace

// COmEntities

std::int32_t COmEntities::GetCount() const {
    return static_cast<std::int16_t>(ListedEntities(Native()).size());
}

ComPtr<IOmEntity> COmEntities::GetItem(const VARIANT& index) const {
    std::int32_t position = 0;
    const std::vector<Ref<CEntity>> entities = ListedEntities(Native());
    if (!VariantToLong(index, position) || position < 1 || position > static_cast<std::int32_t>(entities.size()))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return EntityWrapper(*entities[static_cast<std::size_t>(position - 1)]);
}

ComPtr<IUnknown> COmEntities::GetNewEnum() const {
    return MakeObjectEnumerator(ListedEntities(Native()),
                                [&](const Ref<CEntity>& entity) { return EntityWrapper(*entity); });
}

ComPtr<IOmApplication> COmEntities::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDocument> COmEntities::GetParent() const {
    ComPtr<IOmDocument> document;
    ThrowIfFailed(GetOmDocument(&Native(), kOmModelVersion, document.Put()));
    return document;
}

ComPtr<IOmEntity> COmEntities::Add(const std::string& name, const VARIANT& location) {
    CGrovDoc& document = Native();
    IUnknown* given = location.vt == VT_DISPATCH || location.vt == VT_UNKNOWN ? location.punkVal : nullptr;
    CDiagramObject* place = DiagramObjectBehind(given);
    // An entity stands at a shape of this document.
    if (place && (!place->IsKindOf(ObjectType::Shape) || place->GetDocument() != &document))
        place = nullptr;
    if (!place)
        place = FindRunplanStart(document);
    if (!place || !place->GetChart())
        ThrowOmError(IDE_OM_NO_START_SHAPE);
    const Ref<CEntity> entity = CreateEntity(*place);
    if (!name.empty())
        entity->SetName(name);
    document.GetSimulationData().AddEntity(*entity);
    // A run that is going on takes the new entity along from its next tick.
    if (const CRunControl* run = CRunControl::Of(document); run && run->IsRunning())
        entity->Run();
    return EntityWrapper(*entity);
}

// COmEntity

void COmEntity::MarkModified() const {
    if (CChart* chart = Native().GetChart())
        chart->SetModifiedFlag();
}

void COmEntity::DoAccumulateData(IDispatch* object) {
    CDiagramObject* from = DiagramObjectBehind(object);
    if (!from)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    const Ref<CEntity> keep{&Native()};
    keep->AccumulateData(from);
}

void COmEntity::DoStop() {
    Native().Stop();
}

void COmEntity::DoRun() {
    CEntity& entity = Native();
    entity.Run();
    CChart* chart = entity.GetChart();
    const std::vector<CGrovView*> views = chart ? GetViewsOfChart(*chart) : std::vector<CGrovView*>{};
    if (views.empty())
        ThrowOmError(IDE_OM_ENTITY_DIAGRAM_NO_VIEW);
    // The run starts, or goes on, once the message loop reaches the command.
    ::PostMessageA(views.front()->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(cmd::kRunRunplan, 0), 0);
}

bool COmEntity::SetSymbol(const std::string& name, std::int32_t source) {
    if (source != 0 && source != 1)
        ThrowOmError(IDE_OM_BAD_VALUE);
    const bool changed = Native().SetSymbolByName(name, source == 0);
    if (changed)
        MarkModified();
    return changed;
}

bool COmEntity::SetStandardSymbol(std::int32_t kind) {
    if (kind < static_cast<std::int32_t>(StandardSymbol::Ellipse) ||
        kind > static_cast<std::int32_t>(StandardSymbol::Star))
        return false;
    const bool changed = Native().SetStandardSymbol(static_cast<StandardSymbol>(kind));
    if (changed)
        MarkModified();
    return changed;
}

void COmEntity::DoDelete() {
    CEntity& entity = Native();
    CChart* chart = entity.GetChart();
    // An entity of no diagram, or of a protected one, is told by the code alone.
    if (!chart || chart->IsProtected() || !entity.GetSimulationData())
        ThrowOmResultOnly(E_FAIL);
    const Ref<CEntity> keep{&entity};
    CRunplanData& data = *entity.GetSimulationData();
    const ScopedEntityWalk walk{data};
    CChartTransaction edit{*chart, IDS_UNDO_DELETE_ENTITIES};
    if (!edit.Begin())
        return;
    CEntityTransaction removal{*chart, IDS_UNDO_DELETE_ENTITIES, EntityEdit::Delete, entity};
    if (removal.Begin()) {
        ClearEntity(entity);
        removal.End();
    }
    edit.End();
}

void COmEntity::DoSelectPath(std::int16_t path) {
    Native().SelectPath(path > 0 ? std::optional<int>{path - 1} : std::nullopt);
}

bool COmEntity::Goto(IDispatch* object) {
    CDiagramObject* target = DiagramObjectBehind(object);
    CEntity& entity = Native();
    if (!target || !entity.GetChart() || target->GetChart() != entity.GetChart())
        return false;
    const Ref<CEntity> keep{&entity};
    const CObjectRef keepTarget{target};
    CEntityStep step{entity};
    int accepted = 1;
    std::int32_t result = step.QueryAccept(&accepted, target);
    // A refused offer moves nothing, and says so.
    if (result < 0 || (!accepted && result != kAtRest))
        return false;
    if (result != kAtRest)
        result = step.Goto(target);
    if (result == kAtRest)
        entity.Stop();
    return true;
}

std::int32_t COmEntity::GetDelay() const {
    return Native().GetDelay();
}

void COmEntity::SetDelay(std::int32_t ticks) {
    if (ticks < 0)
        ThrowOmError(IDE_OM_NEGATIVE_DELAY);
    Native().SetDelay(ticks);
}

ComPtr<IOmShape> COmEntity::GetLocation() const {
    CDiagramObject* location = Native().FindLocation();
    CShape* shape = location ? location->AsShape() : nullptr;
    if (!shape)
        ThrowOmError(IDE_OM_LOCATION_NOT_SHAPE);
    ComPtr<IOmShape> wrapper;
    ThrowIfFailed(GetOmShape(shape, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

std::string COmEntity::GetName() const {
    return Native().GetName();
}

void COmEntity::SetName(const std::string& name) {
    Native().SetName(name);
    MarkModified();
}

std::int32_t COmEntity::GetFillColor() const {
    return static_cast<std::int32_t>(Native().GetFillColor());
}

void COmEntity::SetFillColor(std::int32_t colour) {
    Native().SetFillColor(static_cast<COLORREF>(colour));
    MarkModified();
}

std::int32_t COmEntity::GetSize() const {
    return static_cast<std::int32_t>(Native().GetSize());
}

void COmEntity::SetSize(std::int32_t size) {
    if (size < static_cast<std::int32_t>(EntitySize::Small) || size > static_cast<std::int32_t>(EntitySize::Large))
        ThrowOmError(IDE_OM_BAD_ENTITY_SPEED);
    Native().SetSize(static_cast<EntitySize>(size));
    MarkModified();
}

std::int32_t COmEntity::GetBorderColor() const {
    return static_cast<std::int32_t>(Native().GetBorderColor());
}

void COmEntity::SetBorderColor(std::int32_t colour) {
    Native().SetBorderColor(static_cast<COLORREF>(colour));
    MarkModified();
}

ComPtr<IOmSimPath> COmEntity::GetCurrentPath() const {
    return PathWrapper(CEntityStep{Native()}.GetCurrentPath(), IDE_OM_NO_CURRENT_PATH);
}

ComPtr<IOmSimPath> COmEntity::GetLastPath() const {
    return PathWrapper(CEntityStep{Native()}.GetLastPath(), IDE_OM_NO_NEXT_PATH);
}

ComPtr<IOmApplication> COmEntity::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmDiagram> COmEntity::GetDiagram() const {
    ComPtr<IOmDiagram> diagram;
    ThrowIfFailed(GetOmDiagram(Native().GetChart(), kOmModelVersion, diagram.Put()));
    return diagram;
}

ComPtr<IOmFieldValues> COmEntity::GetFieldValues() const {
    ComPtr<IOmFieldValues> values;
    ThrowIfFailed(GetOmFieldValues(&Native(), kOmModelVersion, values.Put()));
    return values;
}

HRESULT GetOmEntities(CGrovDoc* document, int version, IOmEntities** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    return MakeOm<COmEntities>(result, {document, document ? &document->GetWrapperCache() : nullptr});
}

HRESULT GetOmEntity(CEntity* entity, int version, IOmEntity** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); FAILED(checked))
        return checked;
    return GetCachedOm<COmEntity>(result, {entity, entity ? &entity->GetWrapperCache() : nullptr});
}

ComPtr<IOmEntity> OmEntityOf(CEntity* entity) {
    ComPtr<IOmEntity> wrapper;
    if (entity)
        GetOmEntity(entity, kOmModelVersion, wrapper.Put());
    return wrapper;
}

}  // namespace ledgrove
