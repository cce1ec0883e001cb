// The components of one document, their table in its file, and their interface for extensions.
#include "core/document/components/doc_components.h"

#include <algorithm>

#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/model/undo/undo_manager.h"
#include "core/ports/document_port.h"
#include "core/ports/macro_port.h"
#include "platform/base/com/com_object.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/strings.h"

#include <algorithm>
#include <utility>

namespace ledgrove {
namespace {

// Owns the components of a document and keeps a table of their numbers and names in a stream
// beside their storages. The table is read once, by Load or by the first Create, whichever comes
// first; Load then makes the objects. Create undoes its storage if a step fails, and Remove tells
// the windows, macros and handlers before it destroys the component and deletes its storage.
// Extensions reach the same methods through ListInterface. A Save is finished by SaveCompleted,
// which decides on the storages.
constexpr std::string_view kInfoStream = "DocComponentsInfo";
constexpr std::size_t kReservedSize = 4;
/// A number and an empty name.
constexpr std::size_t kSmallestEntrySize = 5;
constexpr std::string_view kDigits = "0123456789";

// Throws on null, so it is called inside the guarded lambdas of the interface methods.
std::string NameFrom(LPCOLESTR name) {
    if (!name)
        throw COleException{E_POINTER};
    return ToAnsi(name);
}

}  // namespace

// An extension may hold this object longer than the list exists. The list's destructor clears the
// pointer through Disconnect, and later calls then fail with CO_E_OBJNOTCONNECTED instead of
// reaching a list that is gone.
class CDocComponents::ListInterface final : public ComObject<IDocComponentList> {
public:
    explicit ListInterface(CDocComponents& components) : m_components{&components} {}
    void Disconnect() { m_components = nullptr; }

    STDMETHODIMP AddComponent(REFCLSID classId, LPCOLESTR name, IDocComponent** component) override {
        return Answer(component, [&] { return ObjectOf(Components().Add(classId, NameFrom(name))); });
    }
    STDMETHODIMP GetComponent(REFCLSID classId, LPCOLESTR name, IDocComponent** component) override {
        return Answer(component, [&] { return ObjectOf(Components().Require(classId, NameFrom(name))); });
    }
    STDMETHODIMP GetComponentCount(REFCLSID classId, LONG* count) override {
        return Answer(count, [&] { return static_cast<LONG>(Components().GetOfClass(classId).size()); });
    }
    STDMETHODIMP GetComponentName(REFCLSID classId, LONG index, BSTR* name) override {
        return Answer(name, [&] {
            const std::vector<CDocComponent*> ofClass = Components().GetOfClass(classId);
            // The index counts within the class and not the whole list: with two components of the
            // class, 0 and 1 are valid and 2 fails. A removal moves the later ones down.
            if (index < 0 || index >= std::ssize(ofClass))
                throw COleException{E_FAIL};
            return ::SysAllocString(ToWide(ofClass[static_cast<std::size_t>(index)]->GetName()).c_str());
        });
    }
    STDMETHODIMP RemoveComponent(REFCLSID classId, LPCOLESTR name) override {
        return GuardComMethod([&] {
            Components().Remove(classId, NameFrom(name));
            return S_OK;
        });
    }
    STDMETHODIMP RenameComponent(REFCLSID classId, LPCOLESTR oldName, LPCOLESTR newName) override {
        return GuardComMethod([&] {
            Components().Rename(classId, NameFrom(oldName), NameFrom(newName));
            return S_OK;
        });
    }

private:
    template <class T, class Compute>
    static HRESULT Answer(T* result, Compute&& compute) {
        // Checked before any work, so that AddComponent with nowhere to put its answer creates
        // nothing. The result is cleared next, and a call that fails leaves null or zero in it.
        if (!result)
            return E_POINTER;
        *result = {};
        return GuardComMethod([&] {
            *result = compute();
            return S_OK;
        });
    }

    /// With a reference for the caller.
    static IDocComponent* ObjectOf(const CDocComponent& component) {
        // A component without an object is counted and named like the others, but cannot be handed
        // out.
        if (!component.GetComponentObject())
            throw COleException{E_FAIL};
        return ComPtr<IDocComponent>{component.GetComponentObject()}.Detach();
    }

    CDocComponents& Components() const {
        if (!m_components)
            throw COleException{CO_E_OBJNOTCONNECTED};
        return *m_components;
    }

    CDocComponents* m_components;
};

CDocComponents::CDocComponents(CGrovDoc& document) : m_document{document} {}

CDocComponents::~CDocComponents() {
    if (m_listInterface)
        m_listInterface->Disconnect();
}

ComPtr<IDocComponentList> CDocComponents::GetListInterface() {
    if (!m_listInterface)
        m_listInterface = MakeRef<ListInterface>(*this);
    return ComPtr<IDocComponentList>{m_listInterface.Get()};
}

std::vector<CDocComponent*> CDocComponents::GetOfClass(const CLSID& classId) const {
    std::vector<CDocComponent*> ofClass;
    for (const auto& component : m_components) {
        if (component->GetClassId() == classId)
            ofClass.push_back(component.get());
    }
    return ofClass;
}

// Names are unique only within a class: components of two classes may share one.
CDocComponent* CDocComponents::Find(const CLSID& classId, std::string_view name) const {
    const std::vector<CDocComponent*> ofClass = GetOfClass(classId);
    const auto found = std::ranges::find(ofClass, name, &CDocComponent::m_name);
    return found == ofClass.end() ? nullptr : *found;
}

CDocComponent* CDocComponents::FindByObject(const IDocComponent& object) const {
    const auto found = std::ranges::find(m_components, &object, &CDocComponent::GetComponentObject);
    return found == m_components.end() ? nullptr : found->get();
}

CDocComponent& CDocComponents::Require(const CLSID& classId, std::string_view name) const {
    CDocComponent* found = Find(classId, name);
    if (!found)
        throw COleException{E_FAIL};
    return *found;
}

// Goes one above the highest number in use and does not fill gaps. For the base "Plan2" with
// "Plan1", "Plan7" and "Planner" taken, the stem is "Plan", "Planner" is passed over as its rest
// is not digits, and the result is "Plan8". With nothing taken it is "Plan1".
std::string MakeNumberedName(std::string_view base, const std::vector<std::string>& taken) {
    // For a base of digits only, find_last_not_of gives npos, and adding 1 wraps that to 0, so the
    // stem is empty.
    const std::string stem{base.substr(0, base.find_last_not_of(kDigits) + 1)};
    std::int64_t highest = 0;
    for (const std::string& name : taken) {
        if (name.starts_with(stem) && name.find_first_not_of(kDigits, stem.size()) == std::string::npos)
            highest = std::max<std::int64_t>(highest, TextToInt(name.substr(stem.size())));
    }
    return stem + IntToText(highest + 1);
}

std::string CDocComponents::MakeUniqueName(std::string_view base, const CLSID& classId) const {
    std::vector<std::string> taken;
    for (const CDocComponent* component : GetOfClass(classId))
        taken.push_back(component->m_name);
    return MakeNumberedName(base, taken);
}

CDocComponent& CDocComponents::Create(const CLSID& classId, std::string name,
                                      const std::function<void(CDocComponent&)>& fill) {
    IStorage* root = m_document.GetRootStorage();
    // The table must be in the list before the checks below, or a name or number that the file
    // already uses could be given out again.
    if (root)
        ReadInfo(*root);
    // The counter has 64 bits, so after the number 2147483647 it stands at 2147483648 and is
    // refused here, before the cast below could overflow.
    if (!root || Find(classId, name) || m_nextNumber > INT32_MAX)
        throw COleException{E_FAIL};

    auto component =
        std::make_unique<CDocComponent>(m_document, std::move(name), static_cast<std::int32_t>(m_nextNumber++));
    // The storage name is copied into the guard because the component is destroyed first, which
    // releases its hold on the storage before that is deleted. The number stays used up.
    ScopeExit removeStorage{[&, storageName = component->GetStorageName()] {
        component.reset();
        RemoveElement(*root, storageName);
    }};
    component->CreateStorage(classId, *root);
    // Runs under the guard: when it throws, the component and its storage go and the list is
    // unchanged.
    fill(*component);
    removeStorage.Dismiss();

    m_document.SetModifiedFlag();
    Port<DocumentPort>::Get().OnComponentAdded(*component);
    return *m_components.emplace_back(std::move(component));
}

CDocComponent& CDocComponents::Add(const CLSID& classId, std::string name, IStorage* source) {
    // InitObject needs the object made one line earlier. The macro item is there before OnCreate
    // fires.
    return Create(classId, std::move(name), [&](CDocComponent& component) {
        component.CreateObject(classId);
        component.InitObject(source);
        Port<MacroPort>::Get().AddComponentItem(component);
        component.Fire(ComponentMacroEvent::OnCreate);
    });
}

// Makes a storage marked with its class but no object. Load makes the object later, as it does for
// any component without one.
CDocComponent& CDocComponents::AddStorage(const CLSID& classId, std::string name) {
    return Create(classId, std::move(name), [](CDocComponent&) {});
}

void CDocComponents::Remove(const CLSID& classId, std::string_view name) {
    Remove(Require(classId, name));
}

void CDocComponents::Remove(CDocComponent& component) {
    // Only addresses are compared, so nothing of the component is read before it is known to be in
    // this list.
    if (std::ranges::none_of(m_components, [&](const auto& each) { return each.get() == &component; }))
        throw COleException{E_FAIL};
    // Copied now, as the last call needs it when the component no longer exists.
    const CLSID removedClass = component.GetClassId();
    // A handler of the removal's own event may ask for it again.
    if (std::exchange(component.m_removing, true))
        throw COleException{E_FAIL};
    Port<DocumentPort>::Get().CloseComponentWindows(component);
    // The whole undo list goes, not just what concerns this component, so a removal cannot be
    // undone, nor can anything before it.
    m_document.GetUndoManager().RemoveAll();
    CActiveViewTracker::ForgetComponent(component);
    component.Fire(ComponentMacroEvent::OnRemove);
    Port<MacroPort>::Get().RemoveComponentItem(component);
    // Closed only after the OnRemove handlers have run, which still find the object open.
    if (IDocComponent* object = component.GetComponentObject())
        object->Close();

    // The name outlives the component, which has to be destroyed first so that its hold on the
    // storage is released before the storage is deleted.
    const std::string storageName = component.GetStorageName();
    std::erase_if(m_components, [&](const auto& each) { return each.get() == &component; });
    if (IStorage* root = m_document.GetRootStorage())
        RemoveElement(*root, storageName);
    m_document.SetModifiedFlag();
    Port<DocumentPort>::Get().OnComponentRemoved(m_document, removedClass);
}

void CDocComponents::Rename(const CLSID& classId, std::string_view oldName, std::string newName) {
    Rename(Require(classId, oldName), std::move(newName));
}

void CDocComponents::Rename(CDocComponent& component, std::string newName) {
    // Must come before the search, which would find the component itself and fail. An unchanged
    // name fires no event and does not mark the document as modified.
    if (newName == component.GetName())
        return;
    if (Find(component.GetClassId(), newName))
        throw COleException{E_FAIL};
    component.Rename(std::move(newName));
    m_document.SetModifiedFlag();
    Port<DocumentPort>::Get().OnComponentRenamed(component);
}

void CDocComponents::RemoveAll() {
    // Each component is forgotten by the view tracker while it still exists, and then destroyed,
    // from the last to the first. No events fire and the storages stay in the file.
    for (; !m_components.empty(); m_components.pop_back())
        CActiveViewTracker::ForgetComponent(*m_components.back());
}

void CDocComponents::ReadInfo(IStorage& root) {
    // Entries are appended, so reading the table twice would list every component twice.
    if (std::exchange(m_infoRead, true))
        return;
    const std::optional<Bytes> table = ReadStream(root, kInfoStream);
    if (!table)
        return;
    ByteReader reader{*table};
    reader.Skip(kReservedSize);
    for (std::size_t left = reader.ReadCheckedCount<std::uint32_t>(kSmallestEntrySize); left > 0; --left) {
        // Read in a statement of its own, because the order in which call arguments are evaluated
        // is not fixed, and the number is stored before the name.
        const auto number = reader.Read<std::int32_t>();
        // Keeps the counter above every number read: 5 and then 2 leave it at 6 or more. Widening
        // before the addition keeps the largest 32-bit number from overflowing.
        m_nextNumber = std::max(m_nextNumber, std::int64_t{number} + 1);
        m_components.push_back(std::make_unique<CDocComponent>(m_document, reader.ReadString(), number));
    }
}

bool CDocComponents::Load(IStorage& root) {
    ReadInfo(root);
    bool complete = true;
    // By index, here and below: a component's code may add others.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        try {
            // Components that already have an object are passed over, so those made before this
            // call are not loaded again.
            if (!m_components[i]->GetComponentObject())
                m_components[i]->Load(root);
        } catch (const CException&) {
            // One failure does not stop the others. A refused class does not count as one, since
            // the component's Load then returns without throwing.
            complete = false;
        }
    }
    // A second pass, so that an object hears that the document is loaded only after a load of all
    // the others has been tried.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        if (IDocComponent* object = m_components[i]->GetComponentObject())
            object->OnDocumentLoaded();
    }
    return complete;
}

void CDocComponents::Save(IStorage& root, bool sameAsLoad) {
    m_infoRead = true;  // the table about to be written is this list, and must not be read back into it
    ByteWriter table;
    // The layout must match ReadInfo: the reserved bytes, a 32-bit count, then a 32-bit number and
    // a name for each component.
    table.WriteZeros(kReservedSize);
    table.Write<std::uint32_t>(static_cast<std::uint32_t>(m_components.size()));
    for (const auto& component : m_components) {
        table.Write<std::int32_t>(component->GetNumber());
        table.WriteString(component->m_name);
        component->Save(root, sameAsLoad);
    }
    // Written last: if a component's save throws, the table in the file is not touched.
    WriteStream(root, kInfoStream, table.GetBytes());
}

// Has to follow Save. Until then a component saved to another file holds both its old storage and
// the pending one.
void CDocComponents::SaveCompleted(bool switchStorages) {
    for (const auto& component : m_components)
        component->SaveCompleted(switchStorages);
}

void CDocComponents::FireForAll(ComponentMacroEvent event) {
    for (std::size_t i = 0; i < m_components.size(); ++i)
        m_components[i]->Fire(event);
}

}  // namespace ledgrove
