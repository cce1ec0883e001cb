// The protocol of a served document: storage, advises, verbs and the kept picture. Its activation in place and the
// registration of its class have files of their own.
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
    // The size counts the terminator: "abc" takes 4 characters, which is 8 bytes with the
    // platform's 2-byte wchar_t. An empty text still gets a block holding the terminator alone, so
    // a null return means only that the allocation failed, and the callers answer E_OUTOFMEMORY
    // for it.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    auto* copy = static_cast<LPOLESTR>(::CoTaskMemAlloc(bytes));
    if (copy)
        std::memcpy(copy, text.c_str(), bytes);
    return copy;
}

// COM expects a failed query to leave null in the caller's pointer. `result` itself may be null
// here, and then only the reason is returned.
template <class Interface>
HRESULT Refuse(Interface** result, HRESULT reason) {
    if (result)
        *result = nullptr;
    return reason;
}

}  // namespace

COleServerDoc::COleServerDoc() = default;

COleServerDoc::~COleServerDoc() = default;

// Must run once the object is constructed, because the cache takes this object as its outer
// unknown. Until then the advise holders and the cache are null, which is why the methods that use
// them test them first.
void COleServerDoc::Initialise(const CLSID& classId) {
    m_classId = classId;
    ThrowIfFailed(::CreateOleAdviseHolder(m_adviseHolder.Put()));
    ThrowIfFailed(::CreateDataAdviseHolder(m_dataAdviseHolder.Put()));
    // The cache is part of this object: its IViewObject draws what the container keeps.
    ThrowIfFailed(::CreateDataCache(GetUnknown(), classId, IID_IUnknown, m_cache.PutVoid()));
}

// Looks in three places in turn: this object's own interfaces, then those of the active document's
// server, then the cache's. The order matters where an interface exists twice: IPersistStorage
// must come from this object, which passes storage calls on to the cache itself.
STDMETHODIMP COleServerDoc::QueryInterface(REFIID given, void** result) {
    if (!result)
        return E_POINTER;
    const std::optional<GUID> wanted = ReadInterfaceId(given);
    if (!wanted)
        return Refuse(result, E_INVALIDARG);
    const GUID& id = *wanted;
    // Both are bases of two implemented interfaces: IPersist of IPersistStorage and IPersistFile,
    // IOleWindow of the two in-place ones. The query is turned to one fixed derived interface, so
    // the answer is unambiguous.
    if (id == IID_IPersist || id == IID_IOleWindow)
        return ComObject::QueryInterface(id == IID_IPersist ? IID_IPersistStorage : IID_IOleInPlaceObject, result);
    if (SUCCEEDED(ComObject::QueryInterface(id, result)))
        return S_OK;
    if (void* found = m_docObjectServer ? m_docObjectServer->FindInterface(id) : nullptr) {
        *result = found;
        // The found pointer carries no reference yet. It is counted on this object, which owns the
        // server, so a container that holds one of the server's interfaces keeps the whole
        // document alive.
        AddRef();
        return S_OK;
    }
    // Only these interfaces of the cache are given out. As the cache is aggregated, the pointer it
    // returns counts its references on this object.
    const bool isCacheInterface = id == IID_IViewObject || id == IID_IViewObject2 || id == IID_IOleCache ||
                                  id == IID_IOleCache2 || id == IID_IOleCacheControl;
    if (isCacheInterface && m_cache)
        return m_cache->QueryInterface(id, result);
    return Refuse(result, E_NOINTERFACE);
}

void COleServerDoc::EnsureCache() {
    // An interface taken from the aggregated cache holds a reference to this object. Keep it in a
    // local, as here: stored in a member, it would be the object's reference to itself, and the
    // count could never reach zero.
    const auto cache = m_cache.As<IOleCache>();
    if (!cache)
        return;
    // Cache wants a pointer to a FORMATETC that is not const, hence the copy. Asking again for a
    // format that is already cached adds no second entry, so this may run before each update.
    FORMATETC picture = kCachedPicture;
    DWORD connection = 0;
    cache->Cache(&picture, ADVF_PRIMEFIRST, &connection);
}

ComPtr<IDataObject> COleServerDoc::GetItemData() {
    return OnGetItemData(m_linked ? m_linkName : std::string{});
}

// Leaves the earlier picture in place when the document gives no data or cannot render the
// metafile. Neither case is reported to the caller.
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

// The cache is refreshed before the notice goes out, so a sink that redraws from IViewObject on
// hearing it finds the new picture.
void COleServerDoc::NotifyChanged() {
    UpdateCachedPicture();
    if (m_dataAdviseHolder)
        m_dataAdviseHolder->SendOnDataChange(static_cast<IDataObject*>(this), 0, 0);
}

void COleServerDoc::NotifySaved() {
    NotifyChanged();
    // A container usually answers SaveObject by calling Save on this object, so the content must
    // be ready to be written by now.
    if (m_clientSite)
        m_clientSite->SaveObject();
    if (m_adviseHolder)
        m_adviseHolder->SendOnSave();
}

void COleServerDoc::NotifyClosed() {
    if (!m_shown)
        return;
    // Cleared before anything is called outside, so that a second call arriving during the save or
    // the notices returns at the test above.
    m_shown = false;
    // A linked document's edit goes into its file, from which the links take it.
    if (m_linked && !m_filePath.empty() && IsDocumentModified()) {
        // The modified flag is cleared only after the file is written. If OnSaveFile throws, the
        // document still counts as modified.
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
        // Setting the same site again must change nothing, or it would take down a view that is in
        // use.
        if (site == m_clientSite.Get())
            return S_OK;
        m_clientSite = site;
        // A container that hosts whole documents shows this one as an active document. The server, once made,
        // stays with the object, as a container may still hold its view; it holds only the present site.
        const auto documentSite = QueryAs<IOleDocumentSite>(site);
        if (m_docObjectServer) {
            // The view stands in the former site's window, so it goes down before the server is
            // handed the new site, which is null when the container does not host whole documents.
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
        // The notices below reach the container, which may call Close again from inside them. The
        // inner call answers S_OK and leaves the work to the outer one.
        if (m_closing)
            return S_OK;
        const ScopedValue closing{m_closing, true};
        // Only OLECLOSE_SAVEIFDIRTY on a modified document stores anything. With another option,
        // or an unmodified document, the object closes without SaveObject.
        const bool save = saveOption == OLECLOSE_SAVEIFDIRTY && IsDocumentModified();
        DeactivateInPlace();
        if (m_shown) {
            // With the flag already down, a NotifyClosed raised by hiding the window does nothing.
            // Otherwise it would save the object whatever option the container gave.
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
        // The site passed with the verb comes before the stored one, and either may be null.
        IOleClientSite* const active = site ? site : m_clientSite.Get();
        switch (verb) {
        case OLEIVERB_HIDE:
            DeactivateInPlace();
            if (m_shown) {
                // Here m_shown must still be true, unlike in Close: NotifyClosed clears it itself,
                // and would skip the save and the notices if it were already false.
                OnShowDocument(false);
                NotifyClosed();
            }
            return S_OK;
        case OLEIVERB_OPEN:
        case 1:
            // The document is shown in one place at a time, so the in-place frame goes before the
            // server's own window opens.
            DeactivateInPlace();
            break;
        case OLEIVERB_INPLACEACTIVATE:
        case OLEIVERB_UIACTIVATE:
        case OLEIVERB_PRIMARY:
        case OLEIVERB_SHOW:
            // An active document's container shows it in a view that it makes itself.
            if (!m_shown && IsDocObject())
                return m_docObjectServer->ActivateDocObject();
            // When activation in place fails, the verb decides what follows. If ActivateInPlace
            // gives E_FAIL, OLEIVERB_UIACTIVATE returns E_FAIL, while OLEIVERB_PRIMARY and
            // OLEIVERB_SHOW go on to open a window. A container without an in-place site meets the
            // same split, with E_NOTIMPL. A document already open in its own window skips all this
            // and is shown there again.
            if (const auto site = QueryAs<IOleInPlaceSite>(active); !m_shown && site) {
                if (const HRESULT inPlace = ActivateInPlace(*site, verb != OLEIVERB_INPLACEACTIVATE, false);
                    inPlace == S_OK || verb == OLEIVERB_INPLACEACTIVATE || verb == OLEIVERB_UIACTIVATE)
                    return inPlace;
            } else if (!m_shown && (verb == OLEIVERB_INPLACEACTIVATE || verb == OLEIVERB_UIACTIVATE)) {
                return E_NOTIMPL;
            }
            break;
        default:
            // Negative verbs are OLE's own, positive ones the class's. So an unhandled -6 gives
            // E_NOTIMPL, and 2 gives OLEOBJ_S_INVALIDVERB, which is a success code.
            return verb < 0 ? E_NOTIMPL : OLEOBJ_S_INVALIDVERB;
        }
        // Opening: a window of the server's own.
        if (active)
            active->ShowObject();
        OnShowDocument(true);
        // Opening an open document shows it again but sends no second OnShowWindow(TRUE), so each
        // one is matched by a single OnShowWindow(FALSE) on closing. If OnShowDocument throws, the
        // flag stays false.
        if (!std::exchange(m_shown, true) && active)
            active->OnShowWindow(TRUE);
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::EnumVerbs(IEnumOLEVERB** verbs) {
    // The list comes from the class's registry entries, whereas DoVerb obeys its own switch. A new
    // verb has to be added in both.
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
        // The aspect is tested first, so a size meant for an icon or a thumbnail never reaches the
        // document.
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

// The answer is that no format depends on a target device: `ptd` is null, and the caller may go on
// using the format it passed.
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
    // S_OK means modified and S_FALSE unmodified. Both are success codes, so SUCCEEDED cannot tell
    // them apart.
    return GuardComMethod([&] { return IsDocumentModified() ? S_OK : S_FALSE; });
}

STDMETHODIMP COleServerDoc::InitNew(IStorage* storage) {
    return GuardComMethod([&] {
        if (!storage)
            return E_POINTER;
        if (const auto cache = m_cache.As<IPersistStorage>())
            ThrowIfFailed(cache->InitNew(storage));
        // The new content must exist before its picture is taken below. The storage is kept only
        // once this succeeds, so a throw leaves m_storage as it was.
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
        // No picture is drawn after loading, as the cache has just read the stored one. The
        // modified flag is cleared afterwards, in case reading the content set it.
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
        // Comes before the cache is saved, so that the picture written beside the content shows
        // its present state.
        UpdateCachedPicture();
        OnSaveEmbedding(*storage);
        if (const auto cache = m_cache.As<IPersistStorage>())
            ThrowIfFailed(cache->Save(storage, sameAsLoad));
        // The document stays modified, and `storage` is not kept: both wait for SaveCompleted.
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::SaveCompleted(IStorage* storage) {
    return GuardComMethod([&] {
        if (const auto cache = m_cache.As<IPersistStorage>())
            cache->SaveCompleted(storage);
        // Null means that the present storage stays in use. Otherwise the object moves to the
        // given one, which is also how it gets a storage back after HandsOffStorage.
        if (storage)
            m_storage = storage;
        SetDocumentModified(false);
        if (m_adviseHolder)
            m_adviseHolder->SendOnSave();
        return S_OK;
    });
}

// The cache and this object must both let go, or the container could not replace or move the
// storage. m_storage then stays null until SaveCompleted, InitNew or Load supplies one.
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
        // Reading comes first: if it throws, the document does not become linked and keeps its
        // former path. Once m_linked is set, NotifyClosed writes edits back to this file.
        OnLoadFile(file);
        m_filePath = file;
        m_linked = true;
        SetDocumentModified(false);
        return S_OK;
    });
}

STDMETHODIMP COleServerDoc::Save(LPCOLESTR path, BOOL remember) {
    return GuardComMethod([&] {
        // A null path means the current file; with none either, there is nowhere to save and the
        // call fails.
        const std::string file = path ? ToAnsi(path) : m_filePath;
        if (file.empty())
            return E_INVALIDARG;
        OnSaveFile(file);
        // A path given without `remember` is only a copy. After loading a.doc, Save("b.doc",
        // FALSE) writes b.doc, and a later Save(null) still writes a.doc.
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
    // An embedded document has no file, so it answers S_FALSE with an empty string, which the
    // caller must free like a real path.
    return *path ? (m_filePath.empty() ? S_FALSE : S_OK) : E_OUTOFMEMORY;
}

}  // namespace ledgrove
