// The entity collection and entity wrapper of the dispatch model.
#include "automation/dispatch/entities.h"

#include <algorithm>

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "automation/dispatch/field_values.h"
#include "automation/dispatch/object.h"
#include "automation/dispatch/paths.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/entity_list.h"
#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "ui/simulation/entity_step.h"
#include "ui/view/diagram_view_port.h"
#include "ui/view/grov_view.h"

namespace ledgrove {

// CAuto7Entity

const DispatchTable& CAuto7Entity::ClassDispatchTable() {
    return dispatch_tables::IAuto7Entity<CAuto7Entity>();
}

CAuto7Entity::CAuto7Entity(CEntity* entity) {
    SetInterfaceIDs(&__uuidof(IAuto7Entity), &__uuidof(IAuto7EntityEvents));
    // A null entity has no cache to offer, so the wrapper is linked to nothing and its members
    // fall back to their empty results.
    Link(entity, entity ? &entity->GetWrapperCache() : nullptr);
}

// Looks for a wrapper that the entity already has before making one, so that repeated requests
// give a script the same object and its event connections stay on it.
ComPtr<IDispatch> CAuto7Entity::GetEntityDispatch(CEntity* entity) {
    if (!entity)
        return nullptr;
    const WrapperCache& cache = entity->GetWrapperCache();
    for (std::size_t i = 0; i < cache.GetCount(); ++i) {
        auto* wrapper = dynamic_cast<CAuto7Entity*>(cache.GetAt(i));
        // The cache can hold wrappers of other classes, hence both the cast and the owner test.
        if (wrapper && wrapper->GetOwner() == entity)
            return wrapper->Share();
    }
    // The count starts at 0: the local reference makes it 1, the entity's own 2 and the shared one
    // 3. When the local goes on return, 2 remain, one for the entity and one for the caller.
    const Ref<CAuto7Entity> wrapper = MakeRef<CAuto7Entity>(entity);
    // The entity's own reference, given back when it dies.
    wrapper->AddRef();
    // Tells OnOwnerGone that there is a reference to give back; a wrapper made in another way has
    // none, and releasing it there would take a caller's.
    wrapper->m_heldByEntity = true;
    return wrapper->Share();
}

CEntity* CAuto7Entity::EntityFromDispatch(IDispatch* object) {
    const auto* wrapper = CDispatchTarget::FromDispatch<CAuto7Entity>(object);
    return wrapper ? wrapper->GetEntity() : nullptr;
}

void CAuto7Entity::OnOwnerGone() noexcept {
    if (m_heldByEntity) {
        // Cleared before the release, so that a second notice cannot give the same reference back
        // twice.
        m_heldByEntity = false;
        // The last thing done here: this may be the last reference.
        Release();
    }
}

void CAuto7Entity::MarkModified() const {
    if (CEntity* entity = GetEntity(); entity && entity->GetChart())
        entity->GetChart()->SetModifiedFlag();
}

std::int32_t CAuto7Entity::GetDelay() const {
    const CEntity* entity = GetEntity();
    return entity ? entity->GetDelay() : 0;
}

void CAuto7Entity::SetDelay(std::int32_t value) {
    if (CEntity* entity = GetEntity())
        entity->SetDelay(value);
}

ComPtr<IDispatch> CAuto7Entity::GetLocation() const {
    const CEntity* entity = GetEntity();
    if (!entity)
        return nullptr;
    CDiagramObject* location = entity->FindLocation();
    // An entity that stands nowhere yields an empty object wrapper for its chart; null is left for
    // a wrapper whose entity is gone.
    return location ? CAutoObject::GetObjectDispatch(location) : CAutoObject::NewEmpty(entity->GetChart());
}

std::string CAuto7Entity::GetName() const {
    const CEntity* entity = GetEntity();
    return entity ? entity->GetName() : std::string{};
}

void CAuto7Entity::SetName(const std::string& value) {
    if (CEntity* entity = GetEntity()) {
        entity->SetName(value);
        MarkModified();
    }
}

ComPtr<IDispatch> CAuto7Entity::GetFieldValues() const {
    CEntity* entity = GetEntity();
    if (!entity)
        return nullptr;
    // Share takes the caller's reference before the temporary from MakeRef drops its own at the
    // end of the statement; without it the new object would die here.
    return MakeRef<CAutoFieldValues>(CAutoObject::GetObjectDispatch(entity).Get())->Share();
}

std::int32_t CAuto7Entity::GetColor() const {
    const CEntity* entity = GetEntity();
    // A COLORREF keeps red in the lowest byte: red 255, green 128, blue 0 is 0x000080FF, which the
    // caller sees as 33023. A result of 0 is black as well as a missing entity.
    return entity ? static_cast<std::int32_t>(entity->GetFillColor()) : 0;
}

void CAuto7Entity::SetColor(std::int32_t value) {
    if (CEntity* entity = GetEntity()) {
        entity->SetFillColor(static_cast<COLORREF>(value));
        MarkModified();
    }
}

std::int32_t CAuto7Entity::GetSize() const {
    const CEntity* entity = GetEntity();
    return entity ? static_cast<std::int32_t>(entity->GetSize()) : 0;
}

void CAuto7Entity::SetSize(std::int32_t value) {
    CEntity* entity = GetEntity();
    if (!entity)
        return;
    // The range is checked before the cast, so a number outside Small to Large never becomes an
    // EntitySize and the old size stays.
    if (value >= static_cast<std::int32_t>(EntitySize::Small) && value <= static_cast<std::int32_t>(EntitySize::Large))
        entity->SetSize(static_cast<EntitySize>(value));
    MarkModified();
}

std::int32_t CAuto7Entity::GetBorderColor() const {
    const CEntity* entity = GetEntity();
    return entity ? static_cast<std::int32_t>(entity->GetBorderColor()) : 0;
}

void CAuto7Entity::SetBorderColor(std::int32_t value) {
    if (CEntity* entity = GetEntity()) {
        entity->SetBorderColor(static_cast<COLORREF>(value));
        MarkModified();
    }
}

ComPtr<IDispatch> CAuto7Entity::GetCurrentPath() const {
    CEntity* entity = GetEntity();
    if (!entity)
        return nullptr;
    const CRunPath* path = CEntityStep{*entity}.GetCurrentPath();
    // The path is copied into the optional, so the wrapper does not hold the step's pointer; no
    // path becomes an empty optional, and the caller still gets what Make builds from it.
    return CAuto7Path::Make(path ? std::optional{*path} : std::nullopt);
}

ComPtr<IDispatch> CAuto7Entity::GetLastPath() const {
    CEntity* entity = GetEntity();
    if (!entity)
        return nullptr;
    const CRunPath* path = CEntityStep{*entity}.GetLastPath();
    return CAuto7Path::Make(path ? std::optional{*path} : std::nullopt);
}

void CAuto7Entity::AccumulateData(IDispatch* object) {
    if (CEntity* entity = GetEntity())
        entity->AccumulateData(AutoObjectFromDispatch(object));
}

void CAuto7Entity::Stop() {
    if (CEntity* entity = GetEntity())
        entity->Stop();
}

void CAuto7Entity::Run() {
    CEntity* entity = GetEntity();
    if (!entity)
        return;
    entity->Run();
    // The run starts, or goes on, on the next pass of the message loop.
    CChart* chart = entity->GetChart();
    const std::vector<CGrovView*> views = chart ? GetViewsOfChart(*chart) : std::vector<CGrovView*>{};
    // Posting returns at once, so the script's call ends before the command is handled. The
    // command goes to the first view alone, as one run needs one command; a chart without a view
    // gets none. A zero high word and a zero last argument give it the form of a menu command.
    if (!views.empty())
        ::PostMessageA(views.front()->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(cmd::kRunRunplan, 0), 0);
}

bool CAuto7Entity::SetSymbol(const VARIANT& name, const VARIANT& source) {
    CEntity* entity = GetEntity();
    // A source that is left out counts as 0. Values other than 0 and 1 are refused before the
    // entity is touched, and 1 reaches SetSymbolByName as true.
    const std::int16_t from = AutoVariantToShort(source, 0);
    if (!entity || (from != 0 && from != 1))
        return false;
    const bool changed = entity->SetSymbolByName(AutoVariantToString(name, {}), from == 1);
    if (changed)
        MarkModified();
    return changed;
}

bool CAuto7Entity::SetStandardSymbol(std::int16_t kind) {
    CEntity* entity = GetEntity();
    // Star is the upper bound of the accepted numbers, so a kind added after it in the enumeration
    // is refused until this test is changed.
    if (!entity || kind < 0 || kind > static_cast<std::int16_t>(StandardSymbol::Star))
        return false;
    const bool changed = entity->SetStandardSymbol(static_cast<StandardSymbol>(kind));
    if (changed)
        MarkModified();
    return changed;
}

void CAuto7Entity::Clear_() {
    // Through the entity's own document, whichever made the latest entity.
    if (CEntity* entity = GetEntity())
        ClearEntity(*entity);
}

void CAuto7Entity::SelectPath(std::int16_t number) {
    // Callers count paths from 1 and the entity from 0: 3 selects index 2. Zero or a negative
    // number passes no index at all.
    if (CEntity* entity = GetEntity())
        entity->SelectPath(number > 0 ? std::optional<int>{number - 1} : std::nullopt);
}

bool CAuto7Entity::Goto(const VARIANT& target) {
    CEntity* entity = GetEntity();
    CChart* chart = entity ? entity->GetChart() : nullptr;
    if (!chart)
        return false;
    CDiagramObject* object = nullptr;
    // The target may be an object or an object's ID. The object form is tried first, and the ID is
    // read only when the argument holds no object.
    if (IDispatch* given = AutoVariantToDispatch(target)) {
        object = AutoObjectFromDispatch(given);
    } else if (const std::int32_t id = AutoVariantPeekLong(target); id != kMissingLong) {
        // The search covers all layers and stops at the first object with that ID; an unknown ID
        // leaves the object null and is refused below.
        for (CDiagramObject& candidate : CObjectIterator{*chart, IteratorKind::AllLayers}) {
            if (static_cast<std::int32_t>(candidate.GetId()) == id) {
                object = &candidate;
                break;
            }
        }
    }
    // Entities stand at shapes only.
    if (!object || !object->IsKindOf(ObjectType::Shape))
        return false;
    // Both references last until the return, so the entity and the shape outlive whatever the step
    // does to them, and the Stop at the end still has a valid entity.
    const Ref<CEntity> keep{entity};
    const CObjectRef keepTarget{object};
    CEntityStep step{*entity};
    // Starts as accepted, so the move goes ahead unless the query clears it.
    int accepted = 1;
    std::int32_t result = step.QueryAccept(&accepted, object);
    if (result < 0)
        return false;
    // The move is skipped when the query already reports the entity at rest or the target
    // declines. Coming to rest in either the query or the move leads to the Stop below.
    if (result != kAtRest && accepted)
        result = step.Goto(object);
    if (result == kAtRest)
        entity->Stop();
    // True says that the target was valid and the query did not fail, not that the entity moved: a
    // declined target also ends here.
    return true;
}

// CAuto7EntityCollection

const DispatchTable& CAuto7EntityCollection::ClassDispatchTable() {
    return dispatch_tables::IAuto7EntityCollection<CAuto7EntityCollection>();
}

CAuto7EntityCollection::CAuto7EntityCollection(CGrovDoc* document) {
    SetInterfaceIDs(&__uuidof(IAuto7EntityCollection), &__uuidof(IAuto7EntityCollectionEvents));
    Link(document, document ? &document->GetWrapperCache() : nullptr);
}

CAuto7EntityCollection::CAuto7EntityCollection(CDiagramObject& location)
    : CAuto7EntityCollection(location.GetChart() ? &location.GetChart()->GetDocument() : nullptr) {
    // The ID is kept rather than a pointer, and GetCount and Item look the shape up afresh on each
    // call, so the collection holds no pointer to a shape that may be deleted.
    m_location = location.GetId();
}

bool CAuto7EntityCollection::Matches(const CEntity& entity, const CDiagramObject* location) const {
    if (entity.IsDeleted())
        return false;
    // Without a location the whole document's entities match, and the pointer passed in is not
    // looked at.
    return m_location == kNoObjectId || entity.FindLocation() == location;
}

ComPtr<IDispatch> CAuto7EntityCollection::GetApplication() const {
    return GetApplicationDispatch();
}

// A document may have several charts; the first one stands for the collection, and a document with
// none gives null.
ComPtr<IDispatch> CAuto7EntityCollection::GetChart() const {
    CGrovDoc* document = GetEntityDocument();
    CChart* chart = document && document->GetChartCount() > 0 ? &document->GetChart(0) : nullptr;
    return chart ? GetAutoChart(*chart) : nullptr;
}

std::int16_t CAuto7EntityCollection::GetCount() const {
    CGrovDoc* document = GetEntityDocument();
    if (!document)
        return 0;
    CRunplanData& data = document->GetSimulationData();
    const ScopedEntityWalk walk{data};
    const CDiagramObject* location = m_location == kNoObjectId ? nullptr : document->FindObjectById(m_location);
    std::int16_t count = 0;
    for (const Ref<CEntity>& entity : data.GetEntityList()) {
        if (Matches(*entity, location))
            ++count;
    }
    return count;
}

void CAuto7EntityCollection::ResetSearch() {
    // The three fields change together: no ID means that the search starts at the front, whatever
    // the place says.
    m_next = kNoObjectId;
    m_nextPlace = 0;
    m_searchEnded = false;
}

// Finds where the search resumes although the list may have changed since the last call. If the
// remembered entity was at 3 and the one at 0 was removed, it is found by its ID at 2.
std::size_t CAuto7EntityCollection::SearchStart(const CEntityList& list) const {
    if (m_next == kNoObjectId)
        return 0;
    const auto count = static_cast<std::size_t>(list.GetCount());
    if (m_nextPlace < count && list.begin()[static_cast<std::ptrdiff_t>(m_nextPlace)]->GetId() == m_next)
        return m_nextPlace;
    const auto found =
        std::ranges::find_if(list, [&](const Ref<CEntity>& entity) { return entity->GetId() == m_next; });
    if (found != list.end())
        return static_cast<std::size_t>(found - list.begin());
    // It has left the list: the search goes on with what followed it.
    return std::min(m_nextPlace, count);
}

void CAuto7EntityCollection::SearchAfter(const CEntityList& list, std::size_t place) {
    // With three entities, place 2 is the last: 2 + 1 reaches the count and there is no next
    // entity to remember.
    if (place + 1 >= static_cast<std::size_t>(list.GetCount())) {
        m_searchEnded = true;
        return;
    }
    m_nextPlace = place + 1;
    // The next entity is remembered, not the one just returned, so a script may delete what it was
    // given and still carry on.
    m_next = list.begin()[static_cast<std::ptrdiff_t>(m_nextPlace)]->GetId();
}

// A positive index returns that match counted from the front, while a missing index or 0 returns
// the next match, as in a loop that runs until null. Item(2) followed by Item(0) therefore gives
// the second and then the third match.
ComPtr<IDispatch> CAuto7EntityCollection::Item(const VARIANT& index) {
    CGrovDoc* document = GetEntityDocument();
    if (!document)
        return nullptr;
    std::int32_t wanted = AutoVariantPeekLong(index);
    if (wanted == kMissingLong)
        wanted = 0;
    if (wanted < 0)
        return nullptr;
    // Numbered access restarts the search, which makes the count begin at the front and also lifts
    // an ended search.
    if (wanted > 0)
        ResetSearch();
    if (m_searchEnded)
        return nullptr;
    CRunplanData& data = document->GetSimulationData();
    const ScopedEntityWalk walk{data};
    const CDiagramObject* location = m_location == kNoObjectId ? nullptr : document->FindObjectById(m_location);
    const CEntityList& list = data.GetEntityList();
    std::int32_t counted = 0;
    for (std::size_t place = SearchStart(list); place < static_cast<std::size_t>(list.GetCount()); ++place) {
        CEntity& entity = *list.begin()[static_cast<std::ptrdiff_t>(place)];
        // The order of the tests matters: the counter rises only for entities that match, and not
        // at all when the next one is wanted.
        if (!Matches(entity, location) || (wanted > 0 && ++counted != wanted))
            continue;
        SearchAfter(list, place);
        return CAuto7Entity::GetEntityDispatch(&entity);
    }
    // An index beyond the last match ends the search too, so asking for the next one gives null
    // until the search is reset.
    m_searchEnded = true;
    return nullptr;
}

}  // namespace ledgrove
