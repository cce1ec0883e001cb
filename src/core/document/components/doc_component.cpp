// One document component: its object, its storage and its page layouts.
#include "core/document/components/doc_component.h"

#include "core/document/named_classes.h"
#include "core/model/events/macro_events.h"
#include "core/ports/event_port.h"
#include "core/ports/macro_port.h"
#include "core/ports/port.h"
#include "core/ports/wrapper_port.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/strings.h"

namespace ledgrove {

// Carries a component between its COM object and its storage. A new one goes through CreateStorage
// and CreateObject before InitObject, which uses what both have made; a stored one goes through
// Load. Save writes to the present storage or to a pending one in another file, and SaveCompleted
// then settles which of them the component goes on with. Events go to the component's own wrapper
// first, and to the event port after that.
CDocComponent::CDocComponent(CGrovDoc& document, std::string name, std::int32_t number)
    : m_document{document}, m_name{std::move(name)}, m_number{number} {}

CDocComponent::~CDocComponent() = default;

std::string CDocComponent::GetStorageName() const {
    // Built from the number and not the name, so a rename leaves the storage where it is: number 7
    // is in DocComponent7.
    return std::string{kStoragePrefix} + IntToText(m_number);
}

ComPtr<IComponentDefinition> CDocComponent::GetDefinition() const {
    ComPtr<IUnknown> definition;
    if (m_object)
        m_object->GetDefinition(definition.Put());
    return definition.As<IComponentDefinition>();
}

CPageLayout& CDocComponent::GetPageLayout(const CLSID& viewClass) {
    // The lookup adds an empty slot for a view class not seen before, and the reference lets the
    // new layout go straight into it.
    std::unique_ptr<CPageLayout>& layout = m_pageLayouts[GuidToText(viewClass)];
    if (!layout)
        layout = std::make_unique<CPageLayout>(m_document, *this, viewClass);
    return *layout;
}

CPageLayout& CDocComponent::GetDefaultPageLayout() {
    CLSID viewClass{};
    if (const ComPtr<IComponentDefinition> definition = GetDefinition())
        definition->GetDefaultViewClass(&viewClass);
    return GetPageLayout(viewClass);
}

IDispatch* CDocComponent::GetAutomationObject() {
    // A null answer is not remembered, so the next call asks the port again.
    if (!m_automation)
        m_automation = Port<WrapperPort>::Get().MakeComponentWrapper(*this);
    return m_automation.Get();
}

void CDocComponent::Fire(ComponentMacroEvent event, std::string_view previousName) {
    if (AreEventsOff())
        return;
    // A sink may remove the component: the wrapper outlives the call, and then nobody else hears the event.
    if (const ComPtr<IDispatch> kept = m_automation;
        kept && !Port<WrapperPort>::Get().OnComponentEvent(*this, *kept.Get(), event, previousName))
        return;
    // Reached when the wrapper lets the event pass or none has been made; firing does not make
    // one.
    Port<EventPort>::Get().OnComponentMacroEvent(*this, event, previousName);
}

void CDocComponent::CreateObject(const CLSID& classId) {
    ComPtr<IDocComponent> object;
    ThrowIfFailed(
        ::CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IDocComponent), object.PutVoid()));
    ThrowIfFailed(object->QueryInterface(IID_IPersistStorage, m_persist.PutVoid()));
    // The member is set only once the object is known to offer IPersistStorage.
    m_object = std::move(object);
    m_object->SetDocument(Port<WrapperPort>::Get().GetOmDocument(m_document).Get());
    m_object->SetName(ToWide(m_name).c_str());
}

void CDocComponent::CreateStorage(const CLSID& classId, IStorage& root) {
    m_storage = CreateSubStorage(root, GetStorageName());
    m_classId = classId;
    // Load reads this class back to know which object to make.
    ThrowIfFailed(m_storage->SetClass(classId));
}

void CDocComponent::InitObject(IStorage* source) {
    ThrowIfFailed(source ? m_object->InitFromCopy(source, m_storage.Get()) : m_persist->InitNew(m_storage.Get()));
}

void CDocComponent::Load(IStorage& root) {
    // A component whose class was refused, or that has only a storage so far, keeps that storage
    // open, and a later Load goes on with it.
    if (!m_storage)
        m_storage = OpenSubStorage(root, GetStorageName(), kStorageReadWrite);
    if (!m_storage)
        throw COleException{STG_E_FILENOTFOUND};
    ThrowIfFailed(::ReadClassStg(m_storage.Get(), &m_classId));
    // Refused, it stays a storage without an object, which a save copies as it is.
    if (!MayCreateNamedObject(&m_document, m_classId))
        return;

    // An object that failed to load must never be saved over its data.
    ScopeExit dropObject{[this] {
        m_object.Reset();
        m_persist.Reset();
    }};
    CreateObject(m_classId);
    ThrowIfFailed(m_persist->Load(m_storage.Get()));
    // Until here a throw drops the object, and a later save to another file then copies the stored
    // data instead of asking the object.
    dropObject.Dismiss();
}

void CDocComponent::Save(IStorage& root, bool sameAsLoad) {
    if (!m_storage)
        return;
    // The old storage stays in m_storage meanwhile, as CopyStorage may have to read from it.
    if (!sameAsLoad)
        m_pendingStorage = CreateSubStorage(root, GetStorageName());
    IStorage& target = sameAsLoad ? *m_storage : *m_pendingStorage;
    // An object writes itself when the target is another storage or when it has changes. Without
    // an object the stored data is copied to another storage; in the same storage there is nothing
    // to write.
    if (m_persist && (!sameAsLoad || m_persist->IsDirty() == S_OK))
        ThrowIfFailed(::OleSave(m_persist.Get(), &target, sameAsLoad));
    else if (!sameAsLoad)
        CopyStorage(*m_storage, target);
    ThrowIfFailed(target.Commit(STGC_ONLYIFCURRENT));
}

void CDocComponent::SaveCompleted(bool switchStorage) {
    // Dropping the pending storage first means that the object is given null below and goes on
    // with the storage it has, as after a save in place.
    if (!switchStorage)
        m_pendingStorage.Reset();
    if (m_persist)
        m_persist->SaveCompleted(m_pendingStorage.Get());
    // The old storage is let go only after the object has been given the new one.
    if (m_pendingStorage)
        m_storage = std::exchange(m_pendingStorage, nullptr);
}

void CDocComponent::Rename(std::string name) {
    // The new name is in place before anyone is told, so those who ask the component get it; the
    // old one travels with the event. The event comes last, since a handler may remove the
    // component.
    const std::string previous = std::exchange(m_name, std::move(name));
    if (m_object)
        m_object->SetName(ToWide(m_name).c_str());
    Port<MacroPort>::Get().RenameComponentItem(*this);
    Fire(ComponentMacroEvent::OnRename, previous);
}

}  // namespace ledgrove
