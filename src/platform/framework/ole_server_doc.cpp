// The protocol of a served document: storage, advises, verbs, the kept picture and the in-place activation's steps.
#include "platform/framework/ole_server_doc.h"

#include "platform/base/exceptions.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"
#include "platform/framework/ole_in_place_frame.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ledgrove {
namespace {

/// The picture that the container keeps: the old metafile, which every container can draw.
constexpr FORMATETC kCachedPicture{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};

/// A copy that the receiver frees with CoTaskMemFree.
LPOLESTR CopyToTaskMemory(const std::wstring& text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    auto* copy = static_cast<LPOLESTR>(::CoTaskMemAlloc(bytes));
    if (copy)
        std::memcpy(copy, text.c_str(), bytes);
    return copy;
}

template <class Interface>
HRESULT Refuse(Interface** result, HRESULT reason) {
    if (result)
        *result = nullptr;
    return reason;
}

}  // namespace

COleServerDoc::COleServerDoc() = default;

COleServerDoc::~COleServerDoc() = default;

void COleServerDoc::Initialise(const CLSID& classId) {
    m_classId = classId;
    ThrowIfFailed(::CreateOleAdviseHolder(m_adviseHolder.Put()));
    ThrowIfFailed(::CreateDataAdviseHolder(m_dataAdviseHolder.Put()));
    // The cache is part of this object: its IViewObject draws what the container keeps.
    ThrowIfFailed(::CreateDataCache(GetUnknown(), classId, IID_IUnknown, m_cache.PutVoid()));
}

STDMETHODIMP COleServerDoc::QueryInterface(REFIID given, void** result) {
    if (!result)
        return E_POINTER;
    const std::optional<GUID> wanted = ReadInterfaceId(given);
    if (!wanted)
        return Refuse(result, E_INVALIDARG);
    const GUID& id = *wanted;
    if (id == IID_IPersist || id == IID_IOleWindow)
        return ComObject::QueryInterface(id == IID_IPersist ? IID_IPersistStorage : IID_IOleInPlaceObject, result);
    if (SUCCEEDED(ComObject::QueryInterface(id, result)))
        return S_OK;
    if (void* found = m_docObjectServer ? m_docObjectServer->FindInterface(id) : nullptr) {
        *result = found;
        AddRef();
        return S_OK;
    }
    const bool isCacheInterface = id == IID_IViewObject || id == IID_IViewObject2 || id == IID_IOleCache ||
                                  id == IID_IOleCache2 || id == IID_IOleCacheControl;
    if (isCacheInterface && m_cache)
        return m_cache->QueryInterface(id, result);
    return Refuse(result, E_NOINTERFACE);
}

void COleServerDoc::EnsureCache() {
    const auto cache = m_cache.As<IOleCache>();
    if (!cache)
        return;
    FORMATETC picture = kCachedPicture;
    DWORD connection = 0;
    cache->Cache(&picture, ADVF_PRIMEFIRST, &connection);
}

ComPtr<IDataObject> COleServerDoc::GetItemData() {
    return OnGetItemData(m_linked ? m_linkName : std::string{});
}

void COleServerDoc::UpdateCachedPicture() {
    const auto cache = m_cache.As<IOleCache>();
    if (!cache)
        return;
    EnsureCache();
    const ComPtr<IDataObject> data = GetItemData();
    FORMATETC format = kCachedPicture;
    STGMEDIUM medium{};
    if (!data || FAILED(data->GetData(&format, &medium)))
        return;
    // The cache takes the medium when it accepts it.
    if (FAILED(cache->SetData(&format, &medium, TRUE)))
        ::ReleaseStgMedium(&medium);
}

void COleServerDoc::NotifyChanged() {
    UpdateCachedPicture();
    if (m_dataAdviseHolder)
        m_dataAdviseHolder->SendOnDataChange(static_cast<IDataObject*>(this), 0, 0);
}

void COleServerDoc::NotifySaved() {
    NotifyChanged();
    if (m_clientSite)
        m_clientSite->SaveObject();
    if (m_adviseHolder)
        m_adviseHolder->SendOnSave();
}

void COleServerDoc::NotifyClosed() {
    if (!m_shown)
        return;
    m_shown = false;
    // A linked document's edit goes into its file, from which the links take it.
    if (m_linked && !m_filePath.empty() && IsDocumentModified()) {
        OnSaveFile(m_filePath);
        SetDocumentModified(false);
    }
    NotifySaved();
    if (m_clientSite)
        m_clientSite->OnShowWindow(FALSE);
}

// IOleObject

STDMETHODIMP COleServerDoc::SetClientSite(IOleClientSite* site) {
    return GuardComMethod([&] {
        if (site == m_clientSite.Get())
            return S_OK;
        m_clientSite = site;
        // A container that hosts whole documents shows this one as an active document. The server, once made,
        // stays with the object, as a container may still hold its view; it holds only the present site.
        const auto documentSite = QueryAs<IOleDocumentSite>(site);
        if (m_docObjectServer) {
            if (IsShownAsDocument())
                DeactivateInPlace();
            m_docObjectServer->SetDocumentSite(documentSite.Get());
        } else if (documentSite) {
            m_docObjectServer = GetDocObjectServer(*documentSite);
        }
        return S_OK;
    });
}

std::unique_ptr<CDocObjectServer> COleServerDoc::GetDocObjectServer(IOleDocumentSite& site) {
    return std::make_unique<CDocObjectServer>(*this, site);
}

STDMETHODIMP COleServerDoc::GetClientSite(IOleClientSite** site) {
    if (!site)
        return E_POINTER;
    m_clientSite.CopyTo(site);
    return S_OK;
}

STDMETHODIMP COleServerDoc::SetHostNames(LPCOLESTR container, LPCOLESTR) {
    m_containerName = container ? ToAnsi(container) : std::string{};
    return S_OK;
}

STDMETHODIMP COleServerDoc::Close(DWORD saveOption) {
    return GuardComMethod([&] {
        if (m_closing)
            return S_OK;
        const ScopedValue closing{m_closing, true};
        const bool save = saveOption == OLECLOSE_SAVEIFDIRTY && IsDocumentModified();
        DeactivateInPlace();
        if (m_shown) {
            m_shown = false;
            OnShowDocument(false);
            if (m_clientSite)
                m_clientSite->OnShowWindow(FALSE);
        }
        if (save) {
            NotifyChanged();
            if (m_clientSite)
                m_clientSite->SaveObject();
        }
        if (m_adviseHolder)
            m_adviseHolder->SendOnClose();
        OnCloseDocument();
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::SetMoniker(DWORD, IMoniker*) {
    return S_OK;
}

STDMETHODIMP COleServerDoc::GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) {
    if (!moniker)
        return E_POINTER;
    *moniker = nullptr;
    return m_clientSite ? m_clientSite->GetMoniker(assign, which, moniker) : E_UNEXPECTED;
}

STDMETHODIMP COleServerDoc::GetClipboardData(DWORD, IDataObject** data) {
    return GuardComMethod([&] {
        if (!data)
            return E_POINTER;
        GetItemData().CopyTo(data);
        return *data ? S_OK : E_OUTOFMEMORY;
    });
}

STDMETHODIMP COleServerDoc::DoVerb(LONG verb, MSG*, IOleClientSite* site, LONG, HWND, LPCRECT) {
    return GuardComMethod([&]() -> HRESULT {
        IOleClientSite* const active = site ? site : m_clientSite.Get();
        switch (verb) {
        case OLEIVERB_HIDE:
            DeactivateInPlace();
            if (m_shown) {
                OnShowDocument(false);
                NotifyClosed();
            }
            return S_OK;
        case OLEIVERB_OPEN:
        case 1:
            DeactivateInPlace();
            break;
        case OLEIVERB_INPLACEACTIVATE:
        case OLEIVERB_UIACTIVATE:
        case OLEIVERB_PRIMARY:
        case OLEIVERB_SHOW:
            // An active document's container shows it in a view that it makes itself.
            if (!m_shown && IsDocObject())
                return m_docObjectServer->ActivateDocObject();
            if (const auto site = QueryAs<IOleInPlaceSite>(active); !m_shown && site) {
                if (const HRESULT inPlace = ActivateInPlace(*site, verb != OLEIVERB_INPLACEACTIVATE, false);
                    inPlace == S_OK || verb == OLEIVERB_INPLACEACTIVATE || verb == OLEIVERB_UIACTIVATE)
                    return inPlace;
            } else if (!m_shown && (verb == OLEIVERB_INPLACEACTIVATE || verb == OLEIVERB_UIACTIVATE)) {
                return E_NOTIMPL;
            }
            break;
        default:
            return verb < 0 ? E_NOTIMPL : OLEOBJ_S_INVALIDVERB;
        }
        // Opening: a window of the server's own.
        if (active)
            active->ShowObject();
        OnShowDocument(true);
        if (!std::exchange(m_shown, true) && active)
            active->OnShowWindow(TRUE);
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::EnumVerbs(IEnumOLEVERB** verbs) {
    return ::OleRegEnumVerbs(m_classId, verbs);
}

STDMETHODIMP COleServerDoc::Update() {
    return GuardComMethod([&] {
        UpdateCachedPicture();
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::GetUserClassID(CLSID* classId) {
    return GetClassID(classId);
}

STDMETHODIMP COleServerDoc::GetUserType(DWORD form, LPOLESTR* type) {
    return GuardComMethod([&] {
        if (!type)
            return E_POINTER;
        *type = CopyToTaskMemory(ToWide(GetUserTypeName(form)));
        return *type ? S_OK : E_OUTOFMEMORY;
    });
}

STDMETHODIMP COleServerDoc::SetExtent(DWORD aspect, SIZEL* size) {
    return GuardComMethod([&] {
        if (!size)
            return E_POINTER;
        if (aspect != DVASPECT_CONTENT || !OnSetExtent({size->cx, size->cy}))
            return E_FAIL;
        NotifyChanged();
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::GetExtent(DWORD aspect, SIZEL* size) {
    return GuardComMethod([&] {
        if (!size)
            return E_POINTER;
        if (aspect != DVASPECT_CONTENT)
            return E_INVALIDARG;
        const Size extent = OnGetExtent();
        *size = {extent.cx, extent.cy};
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::Advise(IAdviseSink* sink, DWORD* cookie) {
    return m_adviseHolder ? m_adviseHolder->Advise(sink, cookie) : E_OUTOFMEMORY;
}

STDMETHODIMP COleServerDoc::Unadvise(DWORD cookie) {
    return m_adviseHolder ? m_adviseHolder->Unadvise(cookie) : E_FAIL;
}

STDMETHODIMP COleServerDoc::EnumAdvise(IEnumSTATDATA** advises) {
    return m_adviseHolder ? m_adviseHolder->EnumAdvise(advises) : E_FAIL;
}

STDMETHODIMP COleServerDoc::GetMiscStatus(DWORD aspect, DWORD* status) {
    if (!status)
        return E_POINTER;
    // The class's entries say it first; without them the document's own answer holds.
    if (SUCCEEDED(::OleRegGetMiscStatus(m_classId, aspect, status)))
        return S_OK;
    *status = aspect == DVASPECT_CONTENT ? GetDefaultMiscStatus() : 0;
    return S_OK;
}

// IDataObject

STDMETHODIMP COleServerDoc::GetData(FORMATETC* format, STGMEDIUM* medium) {
    return GuardComMethod([&] {
        const ComPtr<IDataObject> data = GetItemData();
        return data ? data->GetData(format, medium) : E_OUTOFMEMORY;
    });
}

STDMETHODIMP COleServerDoc::QueryGetData(FORMATETC* format) {
    return GuardComMethod([&] {
        const ComPtr<IDataObject> data = GetItemData();
        return data ? data->QueryGetData(format) : E_OUTOFMEMORY;
    });
}

STDMETHODIMP COleServerDoc::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
    if (out)
        out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP COleServerDoc::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
    return GuardComMethod([&] {
        const ComPtr<IDataObject> data = GetItemData();
        return data ? data->EnumFormatEtc(direction, formats) : E_OUTOFMEMORY;
    });
}

STDMETHODIMP COleServerDoc::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* cookie) {
    if (!m_dataAdviseHolder)
        return E_OUTOFMEMORY;
    return m_dataAdviseHolder->Advise(static_cast<IDataObject*>(this), format, flags, sink, cookie);
}

STDMETHODIMP COleServerDoc::DUnadvise(DWORD cookie) {
    return m_dataAdviseHolder ? m_dataAdviseHolder->Unadvise(cookie) : OLE_E_NOCONNECTION;
}

STDMETHODIMP COleServerDoc::EnumDAdvise(IEnumSTATDATA** advises) {
    return m_dataAdviseHolder ? m_dataAdviseHolder->EnumAdvise(advises) : E_FAIL;
}

// IPersistStorage

STDMETHODIMP COleServerDoc::GetClassID(CLSID* classId) {
    if (!classId)
        return E_POINTER;
    *classId = m_classId;
    return S_OK;
}

STDMETHODIMP COleServerDoc::IsDirty() {
    return GuardComMethod([&] { return IsDocumentModified() ? S_OK : S_FALSE; });
}

STDMETHODIMP COleServerDoc::InitNew(IStorage* storage) {
    return GuardComMethod([&] {
        if (!storage)
            return E_POINTER;
        if (const auto cache = m_cache.As<IPersistStorage>())
            ThrowIfFailed(cache->InitNew(storage));
        OnInitNew();
        m_storage = storage;
        UpdateCachedPicture();
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::Load(IStorage* storage) {
    return GuardComMethod([&] {
        if (!storage)
            return E_POINTER;
        if (const auto cache = m_cache.As<IPersistStorage>())
            ThrowIfFailed(cache->Load(storage));
        OnLoadEmbedding(*storage);
        SetDocumentModified(false);
        m_storage = storage;
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::Save(IStorage* storage, BOOL sameAsLoad) {
    return GuardComMethod([&] {
        if (!storage)
            return E_POINTER;
        UpdateCachedPicture();
        OnSaveEmbedding(*storage);
        if (const auto cache = m_cache.As<IPersistStorage>())
            ThrowIfFailed(cache->Save(storage, sameAsLoad));
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::SaveCompleted(IStorage* storage) {
    return GuardComMethod([&] {
        if (const auto cache = m_cache.As<IPersistStorage>())
            cache->SaveCompleted(storage);
        if (storage)
            m_storage = storage;
        SetDocumentModified(false);
        if (m_adviseHolder)
            m_adviseHolder->SendOnSave();
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::HandsOffStorage() {
    if (const auto cache = m_cache.As<IPersistStorage>())
        cache->HandsOffStorage();
    m_storage.Reset();
    return S_OK;
}

// IPersistFile

STDMETHODIMP COleServerDoc::Load(LPCOLESTR path, DWORD) {
    return GuardComMethod([&] {
        if (!path)
            return E_POINTER;
        const std::string file = ToAnsi(path);
        OnLoadFile(file);
        m_filePath = file;
        m_linked = true;
        SetDocumentModified(false);
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::Save(LPCOLESTR path, BOOL remember) {
    return GuardComMethod([&] {
        const std::string file = path ? ToAnsi(path) : m_filePath;
        if (file.empty())
            return E_INVALIDARG;
        OnSaveFile(file);
        if (remember || !path)
            m_filePath = file;
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::SaveCompleted(LPCOLESTR) {
    return S_OK;
}

STDMETHODIMP COleServerDoc::GetCurFile(LPOLESTR* path) {
    if (!path)
        return E_POINTER;
    *path = CopyToTaskMemory(ToWide(m_filePath));
    return *path ? (m_filePath.empty() ? S_FALSE : S_OK) : E_OUTOFMEMORY;
}

// In place

HRESULT COleServerDoc::ActivateInPlace(IOleInPlaceSite& site, bool uiActivate, bool asDocument) {
    if (m_inPlace) {
        if (uiActivate && !m_inPlace->uiActive)
            ActivateUI();
        return S_OK;
    }
    if (site.CanInPlaceActivate() != S_OK)
        return E_NOTIMPL;
    ThrowIfFailed(site.OnInPlaceActivate());
    InPlaceState state{ComPtr<IOleInPlaceSite>{&site}};
    state.asDocument = asDocument;
    OLEINPLACEFRAMEINFO frameInfo{sizeof frameInfo};
    RECT position{};
    RECT clip{};
    if (FAILED(site.GetWindow(&state.containerWindow)) ||
        FAILED(site.GetWindowContext(state.frame.Put(), state.docWindow.Put(), &position, &clip, &frameInfo)) ||
        !state.frame) {
        site.OnInPlaceDeactivate();
        return E_FAIL;
    }
    state.frameWnd = OnCreateInPlaceFrame(state.containerWindow);
    if (!state.frameWnd) {
        site.OnInPlaceDeactivate();
        return E_OUTOFMEMORY;
    }
    state.frameWnd->SetServer(this);
    m_inPlace = std::move(state);
    // A view's rectangle, once the container gave one, holds over the item's place that the site tells.
    if (asDocument && m_docObjectServer && m_docObjectServer->GetViewRect())
        position = ToWin32(*m_docObjectServer->GetViewRect());
    SetObjectRects(&position, &clip);
    ::ShowWindow(m_inPlace->frameWnd->GetSafeHwnd(), SW_SHOWNA);
    if (m_clientSite)
        m_clientSite->ShowObject();
    if (uiActivate)
        ActivateUI();
    return S_OK;
}

void COleServerDoc::ActivateUI() {
    InPlaceState& state = *m_inPlace;
    state.site->OnUIActivate();
    const std::wstring name = ToWide(GetUserTypeName(USERCLASSTYPE_SHORT));
    state.frame->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), name.c_str());
    if (state.docWindow)
        state.docWindow->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), name.c_str());
    state.uiActive = true;
    HWND containerFrame = nullptr;
    state.frame->GetWindow(&containerFrame);
    state.frameWnd->SetContainerFrame(state.frame.Get(), containerFrame);
    OnCreateControlBars(containerFrame);
    state.frameWnd->NegotiateBorderSpace();
    ::SetFocus(state.frameWnd->GetSafeHwnd());
}

void COleServerDoc::DeactivateUI() {
    if (!m_inPlace || !m_inPlace->uiActive)
        return;
    InPlaceState& state = *m_inPlace;
    state.uiActive = false;
    OnDeactivateUI(false);
    state.frameWnd->DestroyControlBars();
    state.frame->SetActiveObject(nullptr, nullptr);
    if (state.docWindow)
        state.docWindow->SetActiveObject(nullptr, nullptr);
    state.frame->SetBorderSpace(nullptr);
    state.site->OnUIDeactivate(FALSE);
}

void COleServerDoc::DeactivateInPlace() {
    if (!m_inPlace)
        return;
    DeactivateUI();
    const ComPtr<IOleInPlaceSite> site = m_inPlace->site;
    COleIPFrameWnd* const frame = std::exchange(m_inPlace, std::nullopt)->frameWnd;
    frame->SetServer(nullptr);
    frame->DestroyWindow();
    NotifyChanged();
    site->OnInPlaceDeactivate();
}

void COleServerDoc::RequestPositionChange(const Rect& position) {
    if (!m_inPlace)
        return;
    const RECT wanted = ToWin32(position);
    // The container answers with SetObjectRects, which moves the frame.
    m_inPlace->site->OnPosRectChange(&wanted);
}

STDMETHODIMP COleServerDoc::GetWindow(HWND* window) {
    if (!window)
        return E_POINTER;
    *window = m_inPlace ? m_inPlace->frameWnd->GetSafeHwnd() : nullptr;
    return *window ? S_OK : E_FAIL;
}

STDMETHODIMP COleServerDoc::InPlaceDeactivate() {
    return GuardComMethod([&] {
        DeactivateInPlace();
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::UIDeactivate() {
    return GuardComMethod([&] {
        DeactivateUI();
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::SetObjectRects(LPCRECT position, LPCRECT clip) {
    return GuardComMethod([&] {
        if (!position || !m_inPlace)
            return position ? E_UNEXPECTED : E_POINTER;
        const Rect where = FromWin32(*position);
        if (m_inPlace->asDocument) {
            MoveDocumentView(where);
            return S_OK;
        }
        const Rect shown = clip ? FromWin32(*clip) : where;
        m_inPlace->frameWnd->MoveToItemRect(where, shown);
        OnSetItemRects(where, shown);
        return S_OK;
    });
}

void COleServerDoc::MoveDocumentView(const Rect& view) {
    if (m_inPlace && m_inPlace->asDocument)
        m_inPlace->frameWnd->MoveToViewRect(view);
}

void COleServerDoc::ShowDocumentView(bool show) {
    if (!m_inPlace)
        return;
    if (!show)
        DeactivateUI();
    ::ShowWindow(m_inPlace->frameWnd->GetSafeHwnd(), show ? SW_SHOWNA : SW_HIDE);
}

STDMETHODIMP COleServerDoc::ReactivateAndUndo() {
    return GuardComMethod([&] { return OnReactivateAndUndo() ? S_OK : INPLACE_E_NOTUNDOABLE; });
}

STDMETHODIMP COleServerDoc::TranslateAccelerator(MSG* message) {
    return GuardComMethod([&] { return message && OnTranslateAccelerator(*message) ? S_OK : S_FALSE; });
}

STDMETHODIMP COleServerDoc::OnFrameWindowActivate(BOOL activate) {
    return GuardComMethod([&] {
        if (OnFrameWindowActivate(activate != FALSE) && m_inPlace && m_inPlace->frameWnd)
            m_inPlace->frameWnd->ShowControlBars(activate != FALSE);
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::OnDocWindowActivate(BOOL activate) {
    return GuardComMethod([&] {
        OnDocWindowActivate(activate != FALSE);
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL isFrame) {
    return GuardComMethod([&] {
        if (isFrame && m_inPlace && m_inPlace->frameWnd)
            m_inPlace->frameWnd->NegotiateBorderSpace();
        return S_OK;
    });
}

// The factory

COleObjectFactory::~COleObjectFactory() {
    Revoke();
}

bool COleObjectFactory::Register(DWORD context, DWORD flags) {
    Revoke();
    return SUCCEEDED(::CoRegisterClassObject(m_classId, GetUnknown(), context, flags, &m_cookie));
}

void COleObjectFactory::Revoke() {
    if (m_cookie != 0)
        ::CoRevokeClassObject(std::exchange(m_cookie, 0));
}

STDMETHODIMP COleObjectFactory::CreateInstance(IUnknown* outer, REFIID id, void** result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    return GuardComMethod([&] {
        const ComPtr<IUnknown> made = m_maker();
        if (!made)
            return E_OUTOFMEMORY;
        ++m_made;
        return made->QueryInterface(id, result);
    });
}

// The registry

namespace {

/// The class's entries, by their keys below a root of classes.
std::vector<ClassEntry> EntriesOf(const ServerRegistration& registration) {
    const std::string classKey = "CLSID\\" + GuidToText(registration.classId);
    std::vector<ClassEntry> entries{
        {classKey, "", registration.userType},
        {classKey + "\\ProgID", "", registration.progId},
        {classKey + "\\AuxUserType\\2", "", registration.shortName},
        {classKey + "\\AuxUserType\\3", "", registration.userType},
        {classKey + "\\MiscStatus", "", IntToText(static_cast<int>(registration.miscStatus))},
        {classKey + "\\Verb\\0", "", "&Edit,0,2"},
        {classKey + "\\Verb\\1", "", "&Open,0,2"},
        {classKey + "\\Insertable", "", ""},
        {registration.progId, "", registration.userType},
        {registration.progId + "\\CLSID", "", GuidToText(registration.classId)},
        {registration.progId + "\\Insertable", "", ""},
    };
    if (!registration.iconPath.empty())
        entries.push_back(
            {classKey + "\\DefaultIcon", "", registration.iconPath + "," + IntToText(registration.iconIndex)});
    if (!registration.localServer.empty())
        entries.push_back({classKey + "\\LocalServer32", "", registration.localServer + " /Embedding"});
    if (!registration.inprocServer.empty()) {
        entries.push_back({classKey + "\\InprocServer32", "", registration.inprocServer});
        entries.push_back({classKey + "\\InprocServer32", "ThreadingModel", "Apartment"});
    }
    return entries;
}

constexpr const char* kClasses = "Software\\Classes\\";

bool Write(HKEY root, std::span<const ClassEntry> entries) {
    return std::ranges::all_of(entries, [&](const ClassEntry& entry) {
        return RegKey::OpenForWriting(root, kClasses + entry.key).SetStringValue(entry.name, entry.value);
    });
}

/// Whether the machine's classes hold every entry as given.
bool MachineHolds(std::span<const ClassEntry> entries) {
    return std::ranges::all_of(entries, [](const ClassEntry& entry) {
        const RegKey key = RegKey::OpenForReading(HKEY_LOCAL_MACHINE, kClasses + entry.key);
        return key && key.GetStringValue(entry.name, "\n") == entry.value;
    });
}

/// Wine's COM finds classes among the machine's alone, which are this user's own: a prefix is one user's machine.
bool ComReadsOnlyMachineClasses() {
    const HMODULE system = ::GetModuleHandleA("ntdll.dll");
    return system && ::GetProcAddress(system, "wine_get_version");
}

}  // namespace

bool EnterClassEntries(std::span<const ClassEntry> entries, ClassScope scope) {
    return Write(HKEY_CURRENT_USER, entries) &&
           (scope == ClassScope::User || !ComReadsOnlyMachineClasses() || Write(HKEY_LOCAL_MACHINE, entries));
}

bool RegisterServer(const ServerRegistration& registration, ClassScope scope) {
    return EnterClassEntries(EntriesOf(registration), scope);
}

void UnregisterServer(const ServerRegistration& registration) {
    const std::string classKey = kClasses + ("CLSID\\" + GuidToText(registration.classId));
    const std::string progIdKey = kClasses + registration.progId;
    ::RegDeleteTreeA(HKEY_CURRENT_USER, classKey.c_str());
    ::RegDeleteTreeA(HKEY_CURRENT_USER, progIdKey.c_str());
    // The machine's entries go only while they name these servers.
    if (ComReadsOnlyMachineClasses() && MachineHolds(EntriesOf(registration))) {
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, classKey.c_str());
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, progIdKey.c_str());
    }
}

}  // namespace ledgrove
