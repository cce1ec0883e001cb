// The entries of a shape library: adding, ordering, retiring, finding and storing them.
#include "core/diagramtypes/shapeclasses/shape_class_list.h"

#include <algorithm>

#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/document/grov_doc.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/objects/object_set.h"
#include "core/model/records/memory_archive.h"
#include "core/model/shapes/shape.h"
#include "core/ports/palette_port.h"
#include "core/ports/port.h"
#include "core/ports/shapes_bar_port.h"
#include "core/ports/view_port.h"

namespace ledgrove {
namespace {

// Keeps the entries of a library in two ordered lists, those in the library and those retired,
// together with the set of classes that point back to it as their owner. AppendEntry brings
// entries in and adopts their classes; RetireClass and RestoreClass move entries between the lists
// as the last use of a class goes and a new one comes; PurgeRetired drops retired entries for
// good. Shapes from elsewhere are bound to the library's classes by GUID. Only the first list is
// written to the file. A library without an owner has no document and claims neither entries nor
// classes.
enum class LibraryRecord : std::uint32_t { StoredValue = 0xC1002, Entries = 0xC1004, End = 0xC1FFF };

constexpr int kShownAfterLoad = 5;

using EntryList = std::vector<Ref<CShapeLibEntry>>;

/// Takes the matching entries out of the list; both parts keep their order.
template <class Predicate>
EntryList Extract(EntryList& entries, Predicate matches) {
    EntryList taken;
    std::erase_if(entries, [&](const Ref<CShapeLibEntry>& entry) {
        if (!matches(*entry))
            return false;
        // The reference is copied before the list drops its own, so no entry dies during the
        // sweep.
        taken.push_back(entry);
        return true;
    });
    return taken;
}

template <class Predicate>
CShapeClass* FindClass(const EntryList& entries, Predicate matches) {
    const auto found =
        std::ranges::find_if(entries, [&](const auto& entry) { return matches(entry->GetShapeClass()); });
    return found != entries.end() ? &(*found)->GetShapeClass() : nullptr;
}

}  // namespace

CShapeClassList::CShapeClassList(CDiagramClass* owner) {
    SetOwner(owner);
}

CShapeClassList::~CShapeClassList() {
    RemoveAll();
}

void CShapeClassList::SetOwner(CDiagramClass* owner) {
    m_owner = owner;
    // Does nothing when the list already has entries or the owner is null.
    AddDefaultEntry();
}

CGrovDoc* CShapeClassList::GetDocument() const {
    return m_owner ? &m_owner->GetDocument() : nullptr;
}

int CShapeClassList::GetShownCount() const {
    return static_cast<int>(std::ranges::count_if(m_entries, [](const auto& entry) { return entry->IsShown(); }));
}

CShapeClassList::Entries::iterator CShapeClassList::Find(const CShapeLibEntry& entry) {
    // Looks for the entry itself by address; an equal entry does not count.
    return std::ranges::find(m_entries, &entry, &Ref<CShapeLibEntry>::Get);
}

void CShapeClassList::Adopt(CShapeClass& shapeClass) {
    // The former library forgets the class first, as Forget also clears the owner that is set
    // next.
    if (shapeClass.m_owner)
        shapeClass.m_owner->Forget(shapeClass);
    shapeClass.m_owner = this;
    m_adopted.insert(&shapeClass);
    if (shapeClass.GetProject().carried) {
        // Settling comes before loading, because LoadProject reads from the document's storage and
        // not from the carried bytes. It needs a document, so a class that carries a project may
        // be adopted only by a library with an owner.
        shapeClass.GetProject().Settle(*GetDocument());
        shapeClass.LoadProject();
    }
}

// Adopt loads only projects that are carried by a copy; classes read from a file carry nothing and
// get theirs here.
void CShapeClassList::LoadProjects() {
    // Each load may tell the class's wrappers, whose code may change the library.
    const std::vector<Ref<CShapeClass>> classes(m_adopted.begin(), m_adopted.end());
    for (const Ref<CShapeClass>& each : classes)
        each->LoadProject();
}

void CShapeClassList::Forget(CShapeClass& shapeClass) {
    // Only the tie between class and library is cut; entries that use the class stay in their
    // lists.
    m_adopted.erase(&shapeClass);
    shapeClass.m_owner = nullptr;
}

// The caller has to go on with the returned entry, which may be an equal one that was already
// held. The entry itself is looked for first, so that it is not answered with an equal one further
// up.
CShapeLibEntry& CShapeClassList::AddEntry(CShapeLibEntry& entry, CompareGuid compareGuid, ExactPoints exactPoints) {
    if (Find(entry) != m_entries.end())
        return entry;
    for (const auto& held : m_entries) {
        if (held->HasSameSettings(entry) &&
            held->GetShapeClass().IsEqual(entry.GetShapeClass(), compareGuid, exactPoints))
            return *held;
    }
    AppendEntry(entry);
    return entry;
}

void CShapeClassList::AppendEntry(CShapeLibEntry& entry) {
    entry.GetShapeClass().EnsureGuid();
    // Added before it leaves the retired list, so that a reference remains throughout when that
    // list held the last one.
    m_entries.emplace_back(&entry);
    std::erase(m_retired, &entry);
    if (m_owner) {
        entry.m_owner = this;
        Adopt(entry.GetShapeClass());
    }
}

void CShapeClassList::AddDefaultEntry() {
    if (!m_owner || !m_entries.empty())
        return;
    const Ref<CShapeLibEntry> entry = MakeDefaultShapeEntry();
    AppendEntry(*entry);
    // Being shown counts as a use, so the default entry stays when the last shape made from it
    // goes.
    entry->SetShown(true);
    SetCurrentShape(std::make_unique<LibraryShapeSource>(entry));
}

bool CShapeClassList::RemoveEntry(CShapeLibEntry& entry) {
    const auto found = Find(entry);
    if (found == m_entries.end())
        return false;
    // Keeps the entry alive for the calls below, as the list may have held the last reference. Its
    // class stays adopted.
    const Ref<CShapeLibEntry> held = *found;
    m_entries.erase(found);
    if (entry.m_owner == this)
        entry.m_owner = nullptr;
    ForgetCurrentShapeOf(entry);
    DropBarCommand(entry);
    return true;
}

void CShapeClassList::RemoveAll() {
    // First, so that no class that dies below calls back into a list that is being emptied.
    for (CShapeClass* shapeClass : std::exchange(m_adopted, {}))
        shapeClass->m_owner = nullptr;
    m_currentShape.reset();
    m_barCommands.clear();
    for (Entries* entries : {&m_entries, &m_retired}) {
        // Each list is emptied before its entries are released, so code that runs as they die
        // finds nothing half removed. An entry that another library has taken over keeps that
        // owner.
        for (const auto& entry : std::exchange(*entries, {})) {
            if (entry->m_owner == this)
                entry->m_owner = nullptr;
        }
    }
}

bool CShapeClassList::CanRemove(const CShapeLibEntry& entry) const {
    // Asks the charts and not the use count, since a shown entry is itself a use and could then
    // never be removed. A library without a document lets any entry go.
    const auto isUnusedOn = [&](CChart& chart) { return entry.GetShapeClass().FindShapes(chart).IsEmpty(); };
    return !GetDocument() || std::ranges::all_of(GetDocument()->GetCharts(), isUnusedOn);
}

bool CShapeClassList::MoveUp(const CShapeLibEntry& entry) {
    const auto found = Find(entry);
    if (found == m_entries.end() || found == m_entries.begin())
        return false;
    std::iter_swap(found, found - 1);
    return true;
}

bool CShapeClassList::MoveDown(const CShapeLibEntry& entry) {
    const auto found = Find(entry);
    if (found == m_entries.end() || m_entries.size() == 1)
        return false;
    if (found + 1 != m_entries.end())
        std::iter_swap(found, found + 1);
    return true;
}

CShapeClass* CShapeClassList::FindClassByGuid(const GUID& guid) const {
    // GetGuid makes a missing GUID on the way, so a search for a zero GUID finds nothing.
    const auto hasGuid = [&](const CShapeClass& shapeClass) { return shapeClass.GetGuid() == guid; };
    CShapeClass* found = FindClass(m_entries, hasGuid);
    // Retired classes are searched too, so that a shape can be bound to one; its use then brings
    // the class back.
    return found ? found : FindClass(m_retired, hasGuid);
}

CShapeClass* CShapeClassList::FindEqualClass(const CShapeClass& shapeClass, CompareGuid compareGuid) const {
    // The class itself goes before an equal one that stands earlier in the list. Retired entries
    // are not considered here.
    if (CShapeClass* itself = FindClass(m_entries, [&](const CShapeClass& held) { return &held == &shapeClass; }))
        return itself;
    return FindClass(m_entries, [&](const CShapeClass& held) { return held.IsEqual(shapeClass, compareGuid); });
}

int CShapeClassList::IndexOfClass(const CShapeClass& shapeClass) const {
    const auto found =
        std::ranges::find(m_entries, &shapeClass, [](const auto& entry) { return &entry->GetShapeClass(); });
    // Entries can share a class, in which case this is the position of the first; -1 means that
    // none has it.
    return found != m_entries.end() ? static_cast<int>(found - m_entries.begin()) : -1;
}

bool CShapeClassList::RetireClass(CShapeClass& shapeClass) {
    if (!shapeClass.IsUnused())
        return false;
    // The project is closed even when no entry moves, as happens if the entries of the class are
    // all shown.
    shapeClass.CloseProject();
    const Entries retired = Extract(m_entries, [&](const CShapeLibEntry& entry) {
        return &entry.GetShapeClass() == &shapeClass && !entry.IsShown();
    });
    m_retired.insert(m_retired.end(), retired.begin(), retired.end());
    // A retired entry is on no bar; restoring it makes its command again.
    for (const auto& entry : retired)
        DropBarCommand(*entry);
    return !retired.empty();
}

void CShapeClassList::RestoreClass(CShapeClass& shapeClass) {
    const Entries restored =
        Extract(m_retired, [&](const CShapeLibEntry& entry) { return &entry.GetShapeClass() == &shapeClass; });
    // Restored entries go to the end of the list, not back to their former places.
    m_entries.insert(m_entries.end(), restored.begin(), restored.end());
    // A class that was not retired has nothing to restore, so its first use does not load its
    // project again.
    if (!restored.empty())
        shapeClass.LoadProject();
}

void CShapeClassList::PurgeRetired(const GUID& guid) {
    // An entry whose class an undo step or a shape still holds may yet have to come back.
    const Entries purged = Extract(m_retired, [&](const CShapeLibEntry& entry) {
        // A count of 1 is the entry's own reference. Two retired entries that share a class hold
        // it twice, so both stay.
        return entry.GetShapeClass().GetGuid() == guid && entry.GetShapeClass().GetRefCount() == 1;
    });
    // The entries are already out of the list and die at the end of this function. Their classes
    // may then call PurgeRetired again, which finds the list in order.
    for (const auto& entry : purged) {
        entry->m_owner = nullptr;
        ForgetCurrentShapeOf(*entry);
    }
}

void CShapeClassList::InitAfterLoad() {
    if (m_entries.empty()) {
        AddDefaultEntry();
        return;
    }
    // Shapes must have taken up their classes by now, or those would be retired as unused. The
    // loop runs over a copy because RetireClass takes entries out of the list.
    for (const auto& entry : Entries{m_entries})
        RetireClass(entry->GetShapeClass());
    // Of eight entries left the first five are shown, of three all three.
    for (int i = 0; i < std::min<int>(kShownAfterLoad, std::ssize(m_entries)); ++i)
        m_entries[i]->SetShown(true);
}

void CShapeClassList::BindShape(CDiagramObject& object) const {
    CShape* shape = object.AsShape();
    const CShapeClass* present = shape ? shape->GetShapeClass() : nullptr;
    // A class that this library owns is left alone. Any other is replaced by the one with the same
    // GUID, or by null when there is none.
    if (present && present->GetOwner() != this)
        shape->SetShapeClass(FindClassByGuid(present->GetGuid()));
}

void CShapeClassList::BindShapes(const CObjectSet& objects) const {
    for (CDiagramObject& object : objects)
        BindShape(object);
}

void CShapeClassList::BindChartShapes(CChart& chart) const {
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers})
        BindShape(object);
}

ShapeSource* CShapeClassList::GetCurrentShape() {
    if (!m_currentShape && !m_entries.empty()) {
        ShapeSource* palette = Port<PalettePort>::Get().GetCurrentPaletteShape();
        // The palette's shape is cloned without its project, so the current shape is then not an
        // entry of this list. Without a palette shape it is the first entry; an empty list with
        // nothing set gives null.
        m_currentShape = std::make_unique<LibraryShapeSource>(
            palette ? palette->GetShapeDefinition().Clone(GetDocument(), NewGuid::No, WithProject::No)
                    : m_entries.front());
    }
    return m_currentShape.get();
}

void CShapeClassList::SetCurrentShape(std::unique_ptr<ShapeSource> source) {
    m_currentShape = std::move(source);
}

void CShapeClassList::ClearCurrentShape() {
    m_currentShape.reset();
}

void CShapeClassList::ForgetCurrentShapeOf(const CShapeLibEntry& entry) {
    if (m_currentShape && &m_currentShape->GetShapeDefinition() == &entry)
        ClearCurrentShape();
}

CDynamicCommand* CShapeClassList::FindBarCommand(const CShapeLibEntry* entry) const {
    const auto found = std::ranges::find(m_barCommands, entry, &BarCommand::entry);
    return entry && found != m_barCommands.end() ? found->command.Get() : nullptr;
}

CDynamicCommand* CShapeClassList::AddBarCommand(CShapeLibEntry& entry) {
    if (CDynamicCommand* existing = FindBarCommand(&entry))
        return existing;
    // A retired entry gets no command, in keeping with RetireClass, which drops the one it had.
    if (Find(entry) == m_entries.end())
        return nullptr;
    Ref<CDynamicCommand> command = Port<ShapesBarPort>::Get().MakeShapeBarCommand(entry);
    // Nothing is noted when the port makes no command, so the next call tries again.
    if (!command)
        return nullptr;
    m_barCommands.push_back({&entry, command});
    return command.Get();
}

void CShapeClassList::DropBarCommand(const CShapeLibEntry& entry) {
    // The command leaves its group, and so every bar, as it goes.
    std::erase_if(m_barCommands, [&](const BarCommand& each) { return each.entry == &entry; });
}

bool CShapeClassList::UsesProjectStorageName(std::string_view name) const {
    return std::ranges::any_of(m_adopted, [&](const CShapeClass* shapeClass) {
        // A copy that still carries its project has the storage name of its source and is yet to
        // be settled, so its name does not count as taken.
        const ShapeClassProject& project = shapeClass->GetProject();
        return project.exists && !project.carried && project.GetStorageName() == name;
    });
}

void CShapeClassList::Write(CMemoryArchive& ar) const {
    ar.WriteRecord(LibraryRecord::Entries, [&] {
        ar.Write<std::uint32_t>(static_cast<std::uint32_t>(m_entries.size()));
        for (const auto& entry : m_entries)
            entry->Write(ar);
    });
    ar.WriteValueRecord<std::uint32_t>(LibraryRecord::StoredValue, m_storedValue);
    ar.WriteRecord(LibraryRecord::End);
}

void CShapeClassList::Read(CMemoryArchive& ar) {
    RemoveAll();
    ar.ReadFamily(LibraryRecord::End, [&](LibraryRecord id) {
        if (id == LibraryRecord::StoredValue) {
            m_storedValue = ar.Read<std::uint32_t>();
            return true;
        }
        if (id != LibraryRecord::Entries)
            return false;
        // Stops at the count or at the end of the data, whichever comes first: a count of 10 over
        // data for 3 entries gives 3.
        for (auto count = ar.Read<std::uint32_t>(); count > 0 && ar.BytesLeft() > 0; --count) {
            const auto entry = MakeRef<CShapeLibEntry>();
            entry->Read(ar);
            // Entries that shared a class were each written with a copy of it.
            CShapeClass* shared = FindClassByGuid(entry->GetShapeClass().GetGuid());
            // Done before appending, so that the spare copy of the class is never adopted. If the
            // two differ in spite of the same GUID, the entry keeps its own.
            if (shared && shared->IsEqual(entry->GetShapeClass(), CompareGuid::Yes))
                entry->SetShapeClass(*shared);
            AppendEntry(*entry);
        }
        return true;
    });
    // Data without entries still leaves a library with a default one, provided that it has an
    // owner.
    AddDefaultEntry();
}

}  // namespace ledgrove
