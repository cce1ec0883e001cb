// A shape class's identity and uses, its comparison, its copies and its records.
#include "core/diagramtypes/shapeclasses/shape_class.h"

#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/document/grov_doc.h"
#include "core/model/events/macro_events.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/objects/object_set.h"
#include "core/model/records/memory_archive.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_action.h"
#include "core/model/undo/undo_manager.h"
#include "core/ports/macro_port.h"
#include "core/ports/port.h"
#include "core/ports/wrapper_port.h"
#include "core/text/areas/text_areas.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "platform/graphics/geometry/point_list.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Keeps a shape class's identity, use count, script project and stored form. Write puts the class
// out as tagged records and Read takes them by id; CopyTo is the same pair run through a memory
// file, and Clone adds a fresh GUID to that. The use count drives the library: the first use
// restores the class there and the end of the last one retires it, with an undo action to replay
// either. The owner is a plain pointer that the library sets, and without it a class neither loads
// a project nor is retired.
enum class ClassRecord : std::uint32_t {
    Symbol = 0xC0001,
    // Read into the same member as Guid; Write puts out Guid alone.
    OldGuid = 0xC0003,
    Flags = 0xC0005,
    ConnectPoints = 0xC0008,
    Size = 0xC0009,
    ControlId = 0xC000B,
    Name = 0xC000C,
    StoredValue = 0xC000D,
    HasProject = 0xC000E,
    TextAreas = 0xC000F,
    // Holds a date as a double, which reading converts; Write stores the time as an integer under
    // ScriptTime.
    OldScriptTime = 0xC0010,
    Guid = 0xC0011,
    CodeText = 0xC0012,
    StorageName = 0xC0013,
    ConnectPointGrid = 0xC0014,
    ScriptTime = 0xC0015,
    // Not a record but the upper end of the ids that Read takes as the class's own, 0xC0000 to
    // 0xC0FFF. A new id has to lie within them.
    LastOfFamily = 0xC0FFF,
    End = 0xCFFFF,
};

/// Recorded when a class loses its last use.
class CShapeClassRetireAction final : public CUndoAction {
public:
    explicit CShapeClassRetireAction(CShapeClass& shapeClass) : m_class{&shapeClass} {}

    // The owner is looked up at each step, because the library may have let go of the class since
    // the action was recorded.
    void Undo() override {
        if (CShapeClassList* library = m_class->GetOwner())
            library->RestoreClass(*m_class);
    }
    void Redo() override {
        if (CShapeClassList* library = m_class->GetOwner())
            library->RetireClass(*m_class);
    }

private:
    // Keeps the class alive for undo. The extra reference also makes PurgeRetired leave its
    // retired entry alone.
    Ref<CShapeClass> m_class;
};

// Two missing symbols are equal; one missing and one present are not.
bool AreEqual(const CSymbol* a, const CSymbol* b) {
    return a == b || (a && b && a->IsEqual(*b));
}

}  // namespace

// Made once and later only assigned to, so GetTextAreas can dereference it without a check.
CShapeClass::CShapeClass() : m_textAreas{std::make_unique<CTextAreas>()} {}

CShapeClass::~CShapeClass() {
    // The project is closed while the owner is still known. Forget then clears m_owner, which is
    // why the pointer is held in a local for the purge.
    CloseProject();
    if (CShapeClassList* library = m_owner) {
        library->Forget(*this);
        library->PurgeRetired(m_guid);
    }
}

const GUID& CShapeClass::GetGuid() const {
    EnsureGuid();
    return m_guid;
}

void CShapeClass::EnsureGuid() const {
    // A zero GUID means that none has been made yet. The member is mutable, so that a const class
    // can get its identity on request.
    if (m_guid == GUID{})
        ThrowIfFailed(CoCreateGuid(&m_guid));
}

void CShapeClass::MakeNewGuid() {
    ThrowIfFailed(CoCreateGuid(&m_guid));
}

void CShapeClass::SetSymbol(Ref<CSymbol> symbol) {
    m_symbol = std::move(symbol);
}

void CShapeClass::SetTextAreas(const CTextAreas& areas) {
    *m_textAreas = areas;
}

void CShapeClass::SetName(std::string name) {
    m_name = std::move(name);
    Port<MacroPort>::Get().RenameShapeProject(*this);
}

// Does nothing before the class is in a library whose document has a root storage, so Adopt has to
// set the owner first.
void CShapeClass::LoadProject() {
    const CGrovDoc* document = GetOwnerDocument();
    if (!HasProject() || !document || !document->GetRootStorage())
        return;
    Port<MacroPort>::Get().LoadShapeProject(*this, *document->GetRootStorage());
    // Told only when the class ends with a project, read or rebuilt from its code text.
    if (HasProject() && !AreEventsOff())
        Port<WrapperPort>::Get().OnShapeClassScriptLoaded(*this);
}

void CShapeClass::CloseProject() {
    if (!HasProject())
        return;
    // The code is fetched before the host lets go of the project; if it has none to give, the
    // earlier text stays. HasProject remains true, so LoadProject can bring the project back.
    if (auto code = Port<MacroPort>::Get().GetShapeProjectCode(*this))
        m_project.codeText = std::move(*code);
    Port<MacroPort>::Get().CloseShapeProject(*this);
}

void CShapeClass::CarryProjectOf(const CShapeClass& source, WithProject withProject) {
    // Empty bytes are not the same as nothing carried: with WithProject::No the optional is still
    // set, and Adopt therefore settles and loads the copy's project.
    if (source.HasProject())
        m_project.carried = withProject == WithProject::Yes ? source.PackProject() : Bytes{};
}

Bytes CShapeClass::PackProject() const {
    if (m_project.carried)
        return *m_project.carried;
    // The live project holds what was changed since the document's file was written.
    const ComPtr<IStorage> packed = CreateMemoryStorage();
    bool written = false;
    {
        // The inner block releases this storage before the outer one is committed and turned into
        // bytes.
        const ComPtr<IStorage> storage = CreateSubStorage(*packed, m_project.GetStorageName());
        written = Port<MacroPort>::Get().SaveShapeProject(*this, *storage);
    }
    if (!written)
        return m_project.Pack(GetOwnerDocument());
    ThrowIfFailed(packed->Commit(STGC_DEFAULT));
    return StorageToBytes(*packed);
}

void CShapeClass::NotifyChanged() {
    if (m_changeCallback)
        m_changeCallback(*this);
}

CGrovDoc* CShapeClass::GetOwnerDocument() const {
    return m_owner ? m_owner->GetDocument() : nullptr;
}

void CShapeClass::AddUse() {
    // A shape that redo puts back must find its class in the library again, or it could not be saved.
    if (++m_useCount == 1 && m_owner)
        m_owner->RestoreClass(*this);
}

void CShapeClass::ReleaseUse() {
    // With two shapes of the class, the count goes from 2 to 1 and nothing happens; the second
    // release brings it to 0. RetireClass refuses a class in use, so the count has to drop before
    // the call.
    if (--m_useCount != 0)
        return;
    if (const CGrovDoc* document = GetOwnerDocument()) {
        document->GetUndoManager().Record<CShapeClassRetireAction>(*this);
        m_owner->RetireClass(*this);
    }
}

CObjectSet CShapeClass::FindShapes(CChart& chart) const {
    CObjectSet shapes;
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers}) {
        // Compared by address: shapes of an equal class, or of a copy with the same GUID, are not
        // found.
        if (const CShape* shape = object.AsShape(); shape && shape->GetShapeClass() == this)
            shapes.Append(object);
    }
    return shapes;
}

bool CShapeClass::IsEqual(const CShapeClass& other, CompareGuid compareGuid, ExactPoints exactPoints) const {
    if (this == &other)
        return true;
    // Without exact points only their number counts, so two classes with four points each pass
    // wherever those points lie.
    const bool samePoints = exactPoints == ExactPoints::Yes ? m_connectPoints == other.m_connectPoints
                                                            : m_connectPoints.size() == other.m_connectPoints.size();
    // The name, the connect point grid and the stored value are left out of the comparison.
    if (!samePoints || m_flags != other.m_flags || m_oldOrientation != other.m_oldOrientation ||
        m_size != other.m_size || !m_textAreas->IsEqual(*other.m_textAreas) ||
        !AreEqual(GetSymbol(), other.GetSymbol()))
        return false;
    if (compareGuid == CompareGuid::Yes)
        return m_guid == other.m_guid;
    // The code itself is not compared. The same GUID and script time stand for the same project,
    // and a class with a project never equals one without.
    if (HasProject() && other.HasProject())
        return m_guid == other.m_guid && m_project.scriptTime == other.m_project.scriptTime;
    return HasProject() == other.HasProject();
}

void CShapeClass::CopyTo(CGrovDoc* document, CShapeClass& target, WithProject withProject) const {
    CMemFile file;
    CMemoryArchive out{file, ArchiveMode::Store, document};
    Write(out);
    // The old project is closed while m_project still describes it. Symbol and project are then
    // cleared because Write leaves out the symbol and code text records when there is nothing to
    // store, and the old values would survive the reading.
    target.CloseProject();
    target.m_symbol = nullptr;
    target.m_project = {};
    file.SeekToBegin();
    CMemoryArchive in{file, ArchiveMode::Load, document};
    target.Read(in);

    // Has to come before Adopt, which settles and loads the project only if it finds something
    // carried.
    target.CarryProjectOf(*this, withProject);
    if (target.m_owner)
        target.m_owner->Adopt(target);
}

Ref<CShapeClass> CShapeClass::Clone(CGrovDoc* document, WithProject withProject) const {
    const auto copy = MakeRef<CShapeClass>();
    CopyTo(document, *copy, withProject);
    // CopyTo has brought the source's GUID along, and this replaces it. The copy has no owner yet,
    // so a carried project waits until a library adopts it.
    copy->MakeNewGuid();
    return copy;
}

void CShapeClass::Write(CMemoryArchive& ar) const {
    if (m_symbol)
        ar.WriteRecord(ClassRecord::Symbol, [&] { m_symbol->Write(ar); });
    ar.WriteRecord(ClassRecord::Guid, [&] { ar.WriteGuid(m_guid); });
    ar.WriteValueRecord<std::uint32_t>(ClassRecord::Flags, m_flags.ToBits());
    ar.WriteValueRecord<std::int32_t>(ClassRecord::ControlId, m_project.controlId);
    ar.WriteStringRecord(ClassRecord::Name, m_name);
    ar.WriteRecord(ClassRecord::TextAreas, [&] { m_textAreas->Write(ar); });
    ar.WriteRecord(ClassRecord::ConnectPoints, [&] { WritePoints(ar, m_connectPoints); });
    ar.WriteValueRecord<std::uint8_t>(ClassRecord::ConnectPointGrid, m_connectPointGrid);
    ar.WriteRecord(ClassRecord::Size, [&] { WriteSize(ar, m_size); });
    ar.WriteValueRecord<std::uint32_t>(ClassRecord::StoredValue, m_storedValue);
    ar.WriteValueRecord<std::uint32_t>(ClassRecord::HasProject, HasProject());
    ar.WriteValueRecord<std::int32_t>(ClassRecord::ScriptTime, m_project.scriptTime);
    if (HasProject()) {
        // Without a live project, the text that was read is all there is of the user's code.
        const std::string code = Port<MacroPort>::Get().GetShapeProjectCode(*this).value_or(m_project.codeText);
        if (!code.empty())
            ar.WriteStringRecord(ClassRecord::CodeText, code);
    }
    ar.WriteStringRecord(ClassRecord::StorageName, m_project.GetStorageName());
    ar.WriteRecord(ClassRecord::End);
}

void CShapeClass::Read(CMemoryArchive& ar) {
    // The end record lies outside the family.
    const auto isOfFamily = [](std::uint32_t id) { return (id | 0xFFF) == ToUnderlying(ClassRecord::LastOfFamily); };
    ar.ReadRecords(
        ClassRecord::End, [&](ClassRecord) { return ReadRecord(ar); }, isOfFamily);
}

bool CShapeClass::ReadRecord(CMemoryArchive& ar) {
    // Each case sets its member directly, so a member whose record is absent keeps the value it
    // had.
    switch (ar.RecID<ClassRecord>()) {
    case ClassRecord::Symbol:
        m_symbol = CSymbol::Read(ar);
        return true;
    case ClassRecord::Guid:
    case ClassRecord::OldGuid:
        m_guid = ar.ReadGuid();
        return true;
    case ClassRecord::Flags:
        m_flags = Flags<ShapeClassFlag>::FromBits(ar.Read<std::uint32_t>());
        return true;
    case ClassRecord::ControlId:
        m_project.controlId = ar.Read<std::int32_t>();
        return true;
    case ClassRecord::Name:
        m_name = ar.ReadString();
        return true;
    case ClassRecord::TextAreas:
        m_textAreas->Read(ar);
        return true;
    case ClassRecord::ConnectPoints:
        m_connectPoints = ReadPoints(ar);
        return true;
    case ClassRecord::ConnectPointGrid:
        m_connectPointGrid = ar.Read<std::uint8_t>() != 0;
        return true;
    case ClassRecord::Size:
        m_size = ReadSize(ar);
        return true;
    case ClassRecord::StoredValue:
        m_storedValue = ar.Read<std::uint32_t>();
        return true;
    case ClassRecord::HasProject:
        m_project.exists = ar.Read<std::uint32_t>() != 0;
        return true;
    case ClassRecord::ScriptTime:
        m_project.scriptTime = ar.Read<std::int32_t>();
        return true;
    case ClassRecord::OldScriptTime:
        m_project.scriptTime = ShapeClassProject::TimeFromDate(ar.Read<double>());
        return true;
    case ClassRecord::CodeText:
        m_project.codeText = ar.ReadString();
        return true;
    case ClassRecord::StorageName:
        m_project.storageName = ar.ReadString();
        return true;
    default:
        return false;
    }
}

}  // namespace ledgrove
