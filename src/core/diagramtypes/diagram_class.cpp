// Diagram classes, their streams, and the list that a document keeps of them.
#include "core/diagramtypes/diagram_class.h"

#include <tuple>

#include "core/app/messages.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/document/grov_doc.h"
#include "core/document/storage/project_storages.h"
#include "core/model/records/memory_archive.h"
#include "core/ports/macro_port.h"
#include "platform/base/io/compound_check.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/strings.h"
#include "resources/document_ids.h"

#include <algorithm>

namespace ledgrove {
namespace {

// These values are stored in the class stream as record ids, so a changed or reused value would
// make existing documents unreadable in that part.
enum class ClassRecord : std::uint32_t {
    Name = 0x42C000,
    TypeGuid = 0x42C001,
    ShapeLibrary = 0x42C002,
    EventHandlers = 0x42C003,
    TemplateNumber = 0x42C004,
    TemplateFile = 0x42C005,
    TemplateStorageName = 0x42C006,
    OwnGuid = 0x42C007,
    End = 0x42CFFF,
};

std::string TemplateName(std::int32_t number) {
    return std::string{kTemplateProjectPrefix} + IntToText(number);
}

// SaveAll and LoadAll number the streams from 0 by position in the list; transfers use index 0
// alone.
std::string StreamName(int index) {
    return std::string{CDiagramClassList::kStreamPrefix} + IntToText(index);
}

/// Null when the file cannot be read or holds no template project.
ComPtr<IStorage> OpenTemplateFile(const std::string& path) try {
    // The storage is opened on bytes read into memory beforehand, not on the path itself.
    ComPtr<IStorage> file = OpenCompoundImage(ReadWholeFile(path));
    const bool hasProject = std::ranges::any_of(ListElements(*file), [](const StorageElement& element) {
        return element.isStorage && StartsWithNoCase(element.name, kTemplateProjectPrefix);
    });
    return hasProject ? file : nullptr;
} catch (const CException&) {
    // A file that fails to open is treated like one without a project, so the caller has a single
    // case to handle.
    return nullptr;
}

}  // namespace

// The name starts as the document's plural type name because GetName falls back on it when the
// type is not registered. m_owner must stay the first member, since GetDocument already needs it
// for that.
CDiagramClass::CDiagramClass(CDiagramClassList& owner, const GUID& typeGuid)
    : m_owner{owner},
      m_typeGuid{typeGuid},
      m_name{GetDocument().GetDiagramTypePluralName()},
      m_eventHandlers{std::make_unique<CEventHandlerTable>()},
      m_shapeClasses{std::make_unique<CShapeClassList>()} {
    // A fresh identity, which ReadRecords replaces when the stream holds one.
    ThrowIfFailed(::CoCreateGuid(&m_guid));
    m_name = GetName();
    m_shapeClasses->SetOwner(this);
}

// Defined here because the header only declares the types behind the unique_ptr members, and
// deleting them needs the complete types.
CDiagramClass::~CDiagramClass() = default;

CGrovDoc& CDiagramClass::GetDocument() const {
    return m_owner.GetDocument();
}

const CDiagramType* CDiagramClass::GetDiagramType() const {
    return FindDiagramType(m_typeGuid);
}

std::string CDiagramClass::GetName() const {
    const CDiagramType* type = GetDiagramType();
    return type ? type->pluralName : m_name;
}

// Not const, because asking can change the class: the number is taken once and then kept.
// GetTemplateName, Save and FindByTemplateNumber all come through here.
std::int32_t CDiagramClass::GetTemplateNumber() {
    if (!m_templateNumber)
        m_templateNumber = m_owner.TakeTemplateNumber();
    return *m_templateNumber;
}

std::string CDiagramClass::GetTemplateName() {
    return TemplateName(GetTemplateNumber());
}

void CDiagramClass::SetTemplateFile(const std::string& path, std::string_view storageName) {
    m_templateStorageName = storageName;
    m_templateFile.SetPath(path, GetDocument().GetPathName());
    m_templateFile.Refresh();
}

// The tests run in this order on purpose: the file time is asked for only once the option is on
// and the path is known to be local.
void CDiagramClass::CheckTemplateFile() {
    // The path comes from the file being opened: one on another machine is not looked at unasked.
    if (!GetDocument().GetOptions().templateUpdateCheck || !CFileRef::IsLocalPath(m_templateFile.GetPath()) ||
        m_templateFile.IsUnchanged(m_templateFile.GetFileTime()))
        return;
    // Any other answer leaves the file reference as it was, so the next check asks again while the
    // file still differs.
    if (ShowMessageById(IDS_UPDATE_FROM_TEMPLATE, MessageIcon::Question, MessageButtons::YesNo) == Answer::Yes)
        ReloadTemplateProject();
}

void CDiagramClass::ReloadTemplateProject() {
    const ComPtr<IStorage> file = OpenTemplateFile(m_templateFile.GetPath());
    // Without a recorded storage name, the project numbered 0 in the template file is meant.
    const std::string name = m_templateStorageName.empty() ? TemplateName(0) : m_templateStorageName;
    // The class's project gives way only to one that the file holds: a file without the recorded storage keeps it.
    if (FAILED(GetDocument().LoadVbaProject()) || !file || !OpenSubStorage(*file, name))
        return;
    // The old project is closed before the copy takes over its storage name.
    Port<MacroPort>::Get().CloseTemplateProject(*this);
    TakeTemplateProject(*file, name);
    // Comes only after the checks, so a reload that was turned down does not mark the file as
    // seen.
    m_templateFile.Refresh();
}

void CDiagramClass::TakeTemplateProject(IStorage& source, std::string_view name) {
    // Creating the root storage first is what allows the pointer to be dereferenced below.
    if (!GetDocument().CreateTemporaryRootStorage() || !OpenSubStorage(source, name))
        return;
    IStorage& root = *GetDocument().GetRootStorage();
    // The copy is renamed to this class's own number: a project stored under 0 in the source may
    // be stored under 5 here.
    CopySubStorage(source, name, root, GetTemplateName());
    Port<MacroPort>::Get().LoadTemplateProject(*this, root);
}

// The records are collected in memory first, so an exception while writing them leaves the storage
// untouched.
void CDiagramClass::Save(int index, IStorage& storage) {
    CMemFile file;
    CMemoryArchive ar{file, ArchiveMode::Store, &GetDocument()};
    WriteRecords(ar);
    WriteStream(storage, StreamName(index), file.GetBytes());
}

// Two kinds of failure: a missing stream throws, while a damaged record only makes the answer
// false and leaves the class with what was read up to then.
bool CDiagramClass::Load(int index, IStorage& storage) {
    std::optional<Bytes> bytes = ReadStream(storage, StreamName(index));
    if (!bytes)
        ThrowArchiveException(CArchiveException::Cause::BadSchema);
    CMemFile file{std::move(*bytes)};
    CMemoryArchive ar{file, ArchiveMode::Load, &GetDocument()};
    ReadRecords(ar);
    ar.DoPostReadCleanup();
    return ar.GetBadRecordCount() == 0;
}

void CDiagramClass::WriteRecords(CMemoryArchive& ar) {
    // Stores the current name of the type, which a reader falls back on where that type is not
    // registered.
    ar.WriteStringRecord(ClassRecord::Name, GetName());
    ar.WriteRecord(ClassRecord::TypeGuid, [&] { ar.WriteGuid(m_typeGuid); });
    ar.WriteRecord(ClassRecord::OwnGuid, [&] { ar.WriteGuid(m_guid); });
    ar.WriteRecord(ClassRecord::ShapeLibrary, [&] { m_shapeClasses->Write(ar); });
    ar.WriteRecord(ClassRecord::EventHandlers, [&] { m_eventHandlers->Write(ar); });
    // Takes a number if the class has none yet, so a saved class carries one. AddCopyWithType
    // depends on this to find the project again.
    ar.WriteValueRecord<std::int32_t>(ClassRecord::TemplateNumber, GetTemplateNumber());
    ar.WriteRecord(ClassRecord::TemplateFile, [&] { m_templateFile.Write(ar); });
    ar.WriteStringRecord(ClassRecord::TemplateStorageName, m_templateStorageName);
    ar.WriteRecord(ClassRecord::End);
}

// Records are matched by id, so their order in the stream is free; a member whose record is absent
// keeps the value it had.
void CDiagramClass::ReadRecords(CMemoryArchive& ar) {
    const auto read = [&](ClassRecord id) {
        switch (id) {
        case ClassRecord::Name:
            m_name = ar.ReadString();
            return true;
        case ClassRecord::TypeGuid:
            m_typeGuid = ar.ReadGuid();
            return true;
        case ClassRecord::OwnGuid:
            m_guid = ar.ReadGuid();
            return true;
        case ClassRecord::ShapeLibrary:
            m_shapeClasses->RemoveAll();
            m_shapeClasses->Read(ar);
            return true;
        case ClassRecord::EventHandlers:
            m_eventHandlers->Read(ar);
            return true;
        case ClassRecord::TemplateNumber: {
            const auto number = ar.Read<std::int32_t>();
            // A negative number stands for none, and GetTemplateNumber then takes a new one.
            m_templateNumber = number < 0 ? std::nullopt : std::optional{number};
            return true;
        }
        case ClassRecord::TemplateFile:
            m_templateFile.Read(ar);
            return true;
        case ClassRecord::TemplateStorageName:
            m_templateStorageName = ar.ReadString();
            return true;
        default:
            return false;
        }
    };
    ar.ReadRecords(ClassRecord::End, read, [](std::uint32_t) { return false; });
}

CDiagramClassList::CDiagramClassList(CGrovDoc& document) : m_document{document} {}

CDiagramClassList::~CDiagramClassList() = default;

// The reference stays good when the vector grows, since the vector holds only the counted
// pointers.
CDiagramClass& CDiagramClassList::AddDiagramClass(const GUID& typeGuid) {
    return *m_classes.emplace_back(MakeRef<CDiagramClass>(*this, typeGuid));
}

CDiagramClass& CDiagramClassList::FindOrAddDiagramClass(const GUID& typeGuid) {
    if (CDiagramClass* found = FindByTypeGuid(typeGuid))
        return *found;
    CDiagramClass& added = AddDiagramClass(typeGuid);
    // A document without a root storage gets the class alone, without a macro project.
    if (IStorage* root = m_document.GetRootStorage())
        Port<MacroPort>::Get().CreateTemplateProject(added, *root);
    return added;
}

// The source may belong to another document. It is saved first, which settles its template number;
// its project then goes into the transfer under the name that AddFromTransfer derives from that
// number.
CDiagramClass& CDiagramClassList::AddCopyWithType(CDiagramClass& source, const GUID& typeGuid) {
    const ComPtr<IStorage> transfer = CreateMemoryStorage();
    source.Save(0, *transfer);
    Port<MacroPort>::Get().CloseTemplateProject(source);
    if (IStorage* root = source.GetDocument().GetRootStorage())
        CopySubStorage(*root, source.GetTemplateName(), *transfer, source.GetTemplateName());
    CDiagramClass& copy = AddFromTransfer(*transfer);
    // Set last, because loading has just given the copy the type of its source.
    copy.m_typeGuid = typeGuid;
    return copy;
}

CDiagramClass& CDiagramClassList::AddFromTransfer(IStorage& transfer) {
    const auto added = MakeRef<CDiagramClass>(*this, GUID{});
    // A transfer's class is taken as far as it reads: no file of the person's is being read.
    std::ignore = added->Load(0, transfer);
    // Added only after loading, so that a transfer without the class stream throws and leaves the
    // list as it was.
    m_classes.push_back(added);
    // The stored number says where the project lies in the transfer, but may already be in use
    // here. It is cleared before the copy, so that TakeTemplateProject draws a free one: stored as
    // 3, the project may arrive as 7.
    if (const std::optional<std::int32_t> storedNumber = std::exchange(added->m_templateNumber, std::nullopt))
        added->TakeTemplateProject(transfer, TemplateName(*storedNumber));
    return *added;
}

// Answers the first match in order of creation, or null. The pointer is not counted, so it holds
// only while the class is kept by someone.
CDiagramClass* CDiagramClassList::FindIf(const std::function<bool(CDiagramClass&)>& matches) const {
    const auto found = std::ranges::find_if(m_classes, [&](const auto& each) { return matches(*each); });
    return found == m_classes.end() ? nullptr : found->Get();
}

CDiagramClass* CDiagramClassList::FindByGuid(const GUID& guid) const {
    return FindIf([&](const CDiagramClass& each) { return each.GetGuid() == guid; });
}

CDiagramClass* CDiagramClassList::FindByTypeGuid(const GUID& typeGuid) const {
    return FindIf([&](const CDiagramClass& each) { return each.GetTypeGuid() == typeGuid; });
}

// The search itself gives a number to each class it passes that has none.
CDiagramClass* CDiagramClassList::FindByTemplateNumber(std::int32_t number) const {
    return FindIf([&](CDiagramClass& each) { return each.GetTemplateNumber() == number; });
}

std::int32_t CDiagramClassList::TakeTemplateNumber() {
    // The counter comes from the file, so it may name a number that is in use.
    for (;;) {
        // The mask keeps the number from 0 to INT32_MAX when the counter runs over, as a negative
        // one would be read back as none.
        const auto number = static_cast<std::int32_t>(m_nextTemplateNumber++ & INT32_MAX);
        // Compares the member and not GetTemplateNumber, which would call this method again for
        // the class that is waiting for its number. With the counter at 4 and 4 in use, 5 is
        // returned and the counter stands at 6.
        if (!FindIf([&](const CDiagramClass& each) { return each.m_templateNumber == number; }))
            return number;
    }
}

void CDiagramClassList::SaveAll(IStorage& storage) const {
    for (int index = 0; const Ref<CDiagramClass>& each : m_classes)
        each->Save(index++, storage);
}

// Streams are counted and then read as 0 to count - 1, so their numbering must have no gap: Load
// throws at a missing index.
void CDiagramClassList::LoadAll(IStorage& storage) {
    const auto count = std::ranges::count_if(ListElements(storage), [](const StorageElement& element) {
        return !element.isStorage && element.name.starts_with(kStreamPrefix);
    });
    m_classes.clear();
    for (int index = 0; index < count; ++index) {
        // What a damaged record kept from being read is lost at the next save, as in a chart's stream.
        if (!AddDiagramClass().Load(index, storage))
            m_document.NoteReadDamage();
    }
    // A second pass, so that the stored numbers of all classes are known before any project loads
    // and a newly taken number cannot clash with one of them.
    for (const Ref<CDiagramClass>& each : m_classes) {
        Port<MacroPort>::Get().LoadTemplateProject(*each, storage);
        each->GetShapeClassList().LoadProjects();
    }
    // The list is never left empty, because new charts take its first class.
    if (m_classes.empty())
        AddDiagramClass();
}

// Each class asks for itself, so one call can put several questions.
void CDiagramClassList::CheckTemplateFiles() const {
    for (const Ref<CDiagramClass>& each : m_classes)
        each->CheckTemplateFile();
}

}  // namespace ledgrove
