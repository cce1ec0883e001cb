// Creating, storing, drawing and running an OLE object, and hearing from its server.
#include "platform/framework/ole_client_item.h"

#include <shlwapi.h>

#include "platform/base/com/data_source.h"

#include "platform/base/com/com_object.h"
#include "platform/base/io/compound_check.h"
#include "platform/base/io/storage.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"
#include "platform/framework/document.h"
#include "platform/framework/ole_pictures.h"

namespace ledgrove {
namespace {

// Item 7 is stored as "Embedding 7". `IsItemStorageName` recognises storages by the same prefix,
// so changing it would cut off the items of existing documents.
constexpr std::string_view kStoragePrefix = "Embedding ";
constexpr std::uint32_t kItemFormat = 0x100;

// The values and their 16-bit width are written into archives by `Write`, so they must not be
// renumbered.
enum class Placement : std::uint16_t { InArchive = 0, InOwnStorage = 1 };

std::string StorageName(std::uint32_t itemNumber) {
    return std::string{kStoragePrefix} + IntToText(itemNumber);
}

/// Damage inside the image is the object's failure, not that of the archive around it.
ComPtr<IStorage> OpenObjectImage(ByteSpan image) try {
    ComPtr<IStorage> storage = OpenCompoundImage(image);
    // The pictures are checked before any object is made from the storage, since drawing from the
    // cache relies on them.
    CheckStoredPictures(*storage);
    return storage;
} catch (const CArchiveException&) {
    throw COleException{STG_E_DOCFILECORRUPT};
}

bool IsStaticPictureClass(const CLSID& classId) {
    return classId == CLSID_StaticMetafile || classId == CLSID_StaticDib || classId == CLSID_Picture_EnhMetafile;
}

/// The flags at the start of the stream in which OLE keeps what it knows of an object.
constexpr std::string_view kOleStream = "\1Ole";
constexpr std::uint32_t kLinkFlag = 1;
/// The system's own object for a linked one.
constexpr CLSID kStandardLinkClass{0x00000300, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

bool IsStoredLink(IStorage& storage) {
    const std::optional<Bytes> header = ReadStream(storage, kOleStream);
    // Two 32-bit values are needed, the version and the flags; a shorter stream is treated as no
    // link.
    if (!header || header->size() < 2 * sizeof(std::uint32_t))
        return false;
    ByteReader reader{*header};
    reader.Skip(sizeof(std::uint32_t));
    return (reader.Read<std::uint32_t>() & kLinkFlag) != 0;
}

/// The source moniker that a stored link's OLE stream holds at the reader, which it passes; null when it holds none or
/// the moniker cannot be read.
ComPtr<IMoniker> ReadStoredMoniker(ByteReader& reader) {
    // The moniker's bytes are taken before anything can fail, so the reader stands behind them
    // even when null is returned, and the next moniker can still be read.
    const std::uint32_t size = reader.Read<std::uint32_t>();
    const ByteSpan stored = reader.Take(size);
    if (size == 0)
        return nullptr;
    const ComPtr<IStream> stream =
        ComPtr<IStream>::Adopt(::SHCreateMemStream(stored.data(), static_cast<UINT>(stored.size())));
    if (!stream)
        return nullptr;
    ComPtr<IMoniker> moniker;
    if (FAILED(::OleLoadFromStream(stream.Get(), IID_IMoniker, moniker.PutVoid())))
        return nullptr;
    return moniker;
}

std::optional<std::string> GetDisplayName(IMoniker& moniker) {
    ComPtr<IBindCtx> context;
    LPOLESTR name = nullptr;
    if (FAILED(::CreateBindCtx(0, context.Put())) || FAILED(moniker.GetDisplayName(context.Get(), nullptr, &name)))
        return std::nullopt;
    // The name is copied first, because the moniker's string goes back to the COM task allocator
    // on the next line.
    std::string text = ToAnsi(name);
    ::CoTaskMemFree(name);
    return text;
}

/// The system's link object, or its default handler: neither runs code of the class that the storage names.
HRESULT LoadWithoutOwnCode(IStorage& storage, IOleClientSite& site, void** result) {
    // This follows the contract of OleLoad, an HRESULT and one owned reference in `result`, so
    // that it can serve as the creation step of `CreateWith`. `result` is written only on success.
    CLSID classId{};
    if (const HRESULT read = ::ReadClassStg(&storage, &classId); FAILED(read))
        return read;
    ComPtr<IOleObject> object;
    // A link whose standard object cannot be made falls through to the default handler, as does
    // everything that is not a link.
    if (!IsStoredLink(storage) || FAILED(::CoCreateInstance(kStandardLinkClass, nullptr, CLSCTX_INPROC_SERVER,
                                                            IID_IOleObject, object.PutVoid()))) {
        if (const HRESULT made = ::OleCreateDefaultHandler(classId, nullptr, IID_IOleObject, object.PutVoid());
            FAILED(made))
            return made;
    }
    const auto persistence = object.As<IPersistStorage>();
    if (!persistence)
        return E_NOINTERFACE;
    // The site is set before loading, so the object can reach its container while it loads, and is
    // taken back on failure, so the discarded object does not hold on to it.
    object->SetClientSite(&site);
    if (const HRESULT loaded = persistence->Load(&storage); FAILED(loaded)) {
        object->SetClientSite(nullptr);
        return loaded;
    }
    *result = object.Detach();
    return S_OK;
}

/// The verbs that the registry lists for the class on a container's menu, as "name,menu flags,attributes" under
/// its Verb key, by number.
std::vector<COleClientItem::Verb> ReadRegisteredVerbs(const CLSID& classId) {
    std::vector<COleClientItem::Verb> verbs;
    const RegKey listed = RegKey::OpenForReading(HKEY_CLASSES_ROOT, R"(CLSID\)" + GuidToText(classId) + R"(\Verb)");
    if (!listed)
        return verbs;
    for (const std::string& number : listed.GetSubKeyNames()) {
        const std::string entry = listed.OpenSubKey(number).GetStringValue({});
        const std::size_t comma = entry.find(',');
        // With no first comma the second is npos too, so one test below covers both. In
        // "&Edit,0,2" the commas are at 5 and 7: the name is "&Edit" and the attributes are 2,
        // which is OLEVERBATTRIB_ONCONTAINERMENU.
        const std::size_t secondComma = comma == std::string::npos ? comma : entry.find(',', comma + 1);
        // One to four decimal digits keep std::stol from throwing and leave out negative verbs
        // such as "-1".
        if (number.empty() || !std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; }) ||
            number.size() > 4 || secondComma == std::string::npos)
            continue;
        const long attributes = std::strtol(entry.c_str() + secondComma + 1, nullptr, 10);
        if (attributes & OLEVERBATTRIB_ONCONTAINERMENU)
            verbs.push_back({std::stol(number), entry.substr(0, comma)});
    }
    // Key names come as text, where "10" sorts before "2"; the menu wants them by number.
    std::ranges::sort(verbs, {}, &COleClientItem::Verb::number);
    return verbs;
}

RECTL ToRectL(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

/// What the object holds of its container. The server may keep it after the item has gone.
class COleClientItem::Site : public ComObject<IOleClientSite, IAdviseSink, IOleInPlaceSite> {
public:
    explicit Site(COleClientItem& item) : m_item(&item) {}
    // From here on, calls that need the item fail or are refused, while the site itself lives
    // until its last reference is released.
    void Disconnect() { m_item = nullptr; }

    // IOleInPlaceSite: the item's place in the container's window, from its context.
    STDMETHODIMP GetWindow(HWND* window) override {
        if (!window)
            return E_POINTER;
        const auto context = m_item ? m_item->GetInPlaceContext() : std::nullopt;
        *window = context ? context->window : nullptr;
        return *window ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return S_OK; }
    STDMETHODIMP CanInPlaceActivate() override {
        // An object shown as an icon has no place to be edited in; S_FALSE makes it open in a
        // window of its own.
        return m_item && m_item->m_aspect == DVASPECT_CONTENT && m_item->GetInPlaceContext() ? S_OK : S_FALSE;
    }
    // The item's activation state follows these callbacks, not the calls that ask for activation:
    // Active here, UiActive in `OnUIActivate`, Active again in `OnUIDeactivate` and Loaded in
    // `OnInPlaceDeactivate`.
    STDMETHODIMP OnInPlaceActivate() override {
        return WithItem([](COleClientItem& item) { item.SetState(State::Active); });
    }
    STDMETHODIMP OnUIActivate() override {
        return WithItem([](COleClientItem& item) {
            item.SetState(State::UiActive);
            item.OnActivateUI(true);
        });
    }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** docWindow, LPRECT position,
                                  LPRECT clip, LPOLEINPLACEFRAMEINFO info) override {
        if (!frame || !docWindow || !position || !clip)
            return E_POINTER;
        *frame = nullptr;
        *docWindow = nullptr;
        const auto context = m_item ? m_item->GetInPlaceContext() : std::nullopt;
        if (!context || !context->frame)
            return E_FAIL;
        context->frame.CopyTo(frame);
        // A null document window is a valid answer: it tells the object that the frame is its
        // document window as well.
        if (context->docWindow)
            context->docWindow.CopyTo(docWindow);
        *position = ToWin32(context->position);
        *clip = ToWin32(context->clip);
        if (info) {
            info->fMDIApp = FALSE;
            info->hwndFrame = nullptr;
            context->frame->GetWindow(&info->hwndFrame);
            info->haccel = nullptr;
            info->cAccelEntries = 0;
        }
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override {
        return WithItem([](COleClientItem& item) {
            item.SetState(State::Active);
            item.OnActivateUI(false);
        });
    }
    STDMETHODIMP OnInPlaceDeactivate() override {
        return WithItem([](COleClientItem& item) { item.SetState(State::Loaded); });
    }
    STDMETHODIMP DiscardUndoState() override { return S_OK; }
    STDMETHODIMP DeactivateAndUndo() override {
        return WithItem([](COleClientItem& item) { item.Deactivate(); });
    }
    STDMETHODIMP OnPosRectChange(LPCRECT position) override {
        if (!position)
            return E_POINTER;
        // The object only asks here. Its window takes a new place when `SetItemRects` sends the
        // rectangles back to it.
        return WithItem([&](COleClientItem& item) { item.OnChangeItemPosition(FromWin32(*position)); });
    }

    STDMETHODIMP SaveObject() override {
        return WithItem([](COleClientItem& item) { item.SaveObject(); });
    }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override { return Refuse(moniker, E_NOTIMPL); }
    STDMETHODIMP GetContainer(IOleContainer** container) override { return Refuse(container, E_NOINTERFACE); }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL shown) override {
        return WithItem([&](COleClientItem& item) { item.SetState(shown ? State::Open : State::Loaded); });
    }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) override { Notify(Change::Content); }
    STDMETHODIMP_(void) OnViewChange(DWORD, LONG) override { Notify(Change::Content); }
    STDMETHODIMP_(void) OnRename(IMoniker*) override { Notify(Change::Renamed); }
    STDMETHODIMP_(void) OnSave() override { Notify(Change::Saved); }
    STDMETHODIMP_(void) OnClose() override {
        // The state goes back to Loaded first, so whoever hears of Closed already sees the item as
        // no longer open.
        OnShowWindow(FALSE);
        Notify(Change::Closed);
    }

protected:
    void* FindInterface(REFIID id) override {
        // IOleWindow is a base of IOleInPlaceSite and not an interface of its own in the class's
        // list, so it is answered by hand.
        if (id == IID_IOleWindow)
            return static_cast<IOleInPlaceSite*>(this);
        if (void* own = ComObject::FindInterface(id))
            return own;
        return m_item ? m_item->FindSiteInterface(id) : nullptr;
    }

private:
    template <class Interface>
    static HRESULT Refuse(Interface** result, HRESULT reason) {
        if (result)
            *result = nullptr;
        return reason;
    }

    template <class Action>
    HRESULT WithItem(Action&& action) {
        return GuardComMethod([&] {
            // The object is missing while one is being created and once `Release` has taken it
            // out. Calls the server makes then are refused instead of reaching a half-built item.
            if (!m_item || !m_item->m_object)
                return E_UNEXPECTED;
            action(*m_item);
            return S_OK;
        });
    }

    void Notify(Change change) {
        WithItem([&](COleClientItem& item) { item.OnChange(change); });
    }

    // Not owned; null once the item's destructor has called `Disconnect`.
    COleClientItem* m_item;
};

COleClientItem::COleClientItem(CDocument* document) : m_site(MakeRef<Site>(*this)) {
    SetDocument(document);
}

COleClientItem::~COleClientItem() {
    // The site is cut off first, because closing the object in `Release` can call back into it
    // while the item is being destroyed.
    m_site->Disconnect();
    Release();
    SetDocument(nullptr);
}

bool COleClientItem::IsItemStorageName(std::string_view name) {
    return name.starts_with(kStoragePrefix);
}

void COleClientItem::SetDocument(CDocument* document) {
    if (document == m_document)
        return;
    if (m_document)
        std::erase(m_document->m_items, this);
    m_document = document;
    if (!document)
        return;
    document->m_items.push_back(this);
    // Each document hands out its own numbers, so an item that moves gets a new one and its
    // storage name cannot clash with those of its new neighbours.
    m_itemNumber = document->m_nextItemNumber++;
}

std::optional<std::string> COleClientItem::GetStoredLinkSource() const try {
    if (!m_storage || !IsStoredLink(*m_storage))
        return std::nullopt;
    // The stream: version, flags, update option, a reserved field, a reserved moniker, then the source's relative
    // and absolute monikers, each after its size.
    const std::optional<Bytes> header = ReadStream(*m_storage, kOleStream);
    // The stream is known to exist: `IsStoredLink` has just read it.
    ByteReader reader{*header};
    reader.Skip(4 * sizeof(std::uint32_t));
    // This passes the reserved moniker by its size. When it is empty, the relative moniker's size
    // begins at byte 16 + 4 = 20.
    reader.Skip(reader.Read<std::uint32_t>());
    const ComPtr<IMoniker> relative = ReadStoredMoniker(reader);
    const ComPtr<IMoniker> absolute = ReadStoredMoniker(reader);
    // Both have to be read in the order of the stream, but the absolute moniker is preferred
    // because it names the source without regard to where the document lies.
    if (absolute)
        return GetDisplayName(*absolute);
    return relative ? GetDisplayName(*relative) : std::nullopt;
} catch (const CException&) {
    // A stream that ends early names no source.
    return std::nullopt;
}

// --- Creating and releasing ---

template <class Create>
void COleClientItem::CreateWith(ComPtr<IStorage> storage, Create&& create) {
    // The old object goes before the new one is made, so a failed creation leaves the item empty.
    // The by-value `storage` keeps its own reference, which matters when the caller passes the
    // very storage that `Release` drops.
    Release();
    ComPtr<IOleObject> object;
    ThrowIfFailed(create(storage.Get(), static_cast<IOleClientSite*>(m_site.Get()), object.PutVoid()));
    // The members are set only after creation has succeeded, and `Connect` and `OnCreated` rely on
    // them.
    m_storage = std::move(storage);
    m_object = std::move(object);
    Connect();
    OnCreated();
}

void COleClientItem::Connect() {
    const CLSID classId = GetClassID();
    const bool isPicture = IsStaticPictureClass(classId);
    // The link interface is asked for before the class counts, so a link is a Link whatever class
    // it reports.
    m_kind = m_object.As<IOleLink>() ? Kind::Link : isPicture ? Kind::Static : Kind::Embedded;
    m_state = State::Loaded;
    // There are two subscriptions: this one brings renaming, saving and closing, and the view's
    // below brings changes of the picture. `Release` ends both.
    m_object->Advise(m_site.Get(), &m_adviseCookie);
    if (const auto view = m_object.As<IViewObject>())
        view->SetAdvise(m_aspect, 0, m_site.Get());
    m_object->SetHostNames(L"Ledgrove", ToWide(m_document ? m_document->GetTitle() : "").c_str());
    ::OleSetContainedObject(m_object.Get(), TRUE);
}

void COleClientItem::CreateNewItem(const CLSID& classId) {
    // The creating methods each start from an empty storage in memory. OLERENDER_DRAW has OLE
    // cache a picture, so the object can be drawn without running its server.
    CreateWith(CreateMemoryStorage(), [&](IStorage* storage, IOleClientSite* site, void** result) {
        return ::OleCreate(classId, IID_IOleObject, OLERENDER_DRAW, nullptr, site, storage, result);
    });
}

void COleClientItem::CreateFromFile(const std::string& path) {
    CreateWith(CreateMemoryStorage(), [&](IStorage* storage, IOleClientSite* site, void** result) {
        // OLE works out the class from the file; the class parameter is reserved and has to be
        // CLSID_NULL.
        return ::OleCreateFromFile(CLSID_NULL, ToWide(path).c_str(), IID_IOleObject, OLERENDER_DRAW, nullptr, site,
                                   storage, result);
    });
}

void COleClientItem::CreateLinkFromFile(const std::string& path) {
    CreateWith(CreateMemoryStorage(), [&](IStorage* storage, IOleClientSite* site, void** result) {
        return ::OleCreateLinkToFile(ToWide(path).c_str(), IID_IOleObject, OLERENDER_DRAW, nullptr, site, storage,
                                     result);
    });
}

void COleClientItem::CreateFromData(IDataObject& data) {
    CreateWith(CreateMemoryStorage(), [&](IStorage* storage, IOleClientSite* site, void** result) {
        return ::OleCreateFromData(&data, IID_IOleObject, OLERENDER_DRAW, nullptr, site, storage, result);
    });
}

void COleClientItem::CreateLinkFromData(IDataObject& data) {
    CreateWith(CreateMemoryStorage(), [&](IStorage* storage, IOleClientSite* site, void** result) {
        return ::OleCreateLinkFromData(&data, IID_IOleObject, OLERENDER_DRAW, nullptr, site, storage, result);
    });
}

void COleClientItem::CreateStaticFromData(IDataObject& data, CLIPFORMAT format) {
    const auto mediumOf = [](CLIPFORMAT picture) -> TYMED {
        switch (picture) {
        case CF_METAFILEPICT:
            return TYMED_MFPICT;
        case CF_ENHMETAFILE:
            return TYMED_ENHMF;
        case CF_BITMAP:
            return TYMED_GDI;
        default:
            return TYMED_HGLOBAL;
        }
    };
    // Not every OLE renders a picture of its own choice: it is asked for the first that the data has.
    if (format == 0) {
        // Metafiles come before bitmaps because they scale without loss. With both CF_DIB and
        // CF_BITMAP on offer, CF_DIB is taken.
        for (const CLIPFORMAT picture : {CF_ENHMETAFILE, CF_METAFILEPICT, CF_DIB, CF_BITMAP}) {
            if (HasData(data, picture, mediumOf(picture))) {
                format = picture;
                break;
            }
        }
    }
    FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, static_cast<DWORD>(mediumOf(format))};
    // The object is made from what `CheckPicture` returns, not from the caller's data. If no
    // format was found, `format` is still 0, and the call below leaves the choice to OLE without
    // passing `wanted`.
    const ComPtr<IDataObject> picture = CheckPicture(data, format);
    CreateWith(CreateMemoryStorage(), [&](IStorage* storage, IOleClientSite* site, void** result) {
        return ::OleCreateStaticFromData(picture.Get(), IID_IOleObject, format ? OLERENDER_FORMAT : OLERENDER_DRAW,
                                         format ? &wanted : nullptr, site, storage, result);
    });
}

void COleClientItem::LoadFromImage(ByteSpan image) {
    ComPtr<IStorage> storage = OpenObjectImage(image);
    // If the class cannot be read it stays null, which is no picture class, so the object takes
    // the path without its own code.
    CLSID classId{};
    ::ReadClassStg(storage.Get(), &classId);
    // A static picture is drawn by the system's own code.
    if (IsStaticPictureClass(classId)) {
        CreateWith(std::move(storage), [](IStorage* from, IOleClientSite* site, void** result) {
            return ::OleLoad(from, IID_IOleObject, site, result);
        });
        return;
    }
    CreateWith(std::move(storage), [](IStorage* from, IOleClientSite* site, void** result) {
        return LoadWithoutOwnCode(*from, *site, result);
    });
    // This must follow `CreateWith`, whose `Release` clears the flag. While it is set,
    // `LoadOwnCode` still has work to do before the object can run.
    m_drawnFromCache = true;
}

void COleClientItem::LoadOwnCode() {
    if (!m_drawnFromCache)
        return;
    // This reference keeps the storage alive across both attempts, since each `CreateWith`
    // releases the item's own.
    const ComPtr<IStorage> storage = m_storage;
    try {
        CreateWith(storage, [](IStorage* from, IOleClientSite* site, void** result) {
            return ::OleLoad(from, IID_IOleObject, site, result);
        });
    } catch (const COleException&) {
        // Without its code the object is still its pictures and its data.
        CreateWith(storage, [](IStorage* from, IOleClientSite* site, void** result) {
            return LoadWithoutOwnCode(*from, *site, result);
        });
        // The flag is set again so that a later attempt tries the object's code once more; the
        // rethrow tells `Run` and `Activate` that this one failed.
        m_drawnFromCache = true;
        throw;
    }
}

void COleClientItem::LoadFromStorage(IStorage& source) {
    // Going through bytes gives the item a copy of its own and the same checks as an image from an
    // archive, and leaves `source` free.
    LoadFromImage(StorageToBytes(source));
}

void COleClientItem::Release() {
    // Once the object is taken out, the site passes on no more notices.
    if (const ComPtr<IOleObject> object = std::exchange(m_object, nullptr)) {
        if (const auto view = object.As<IViewObject>())
            view->SetAdvise(m_aspect, 0, nullptr);
        if (m_adviseCookie != 0)
            object->Unadvise(std::exchange(m_adviseCookie, 0));
        // Unsaved changes are dropped here; a caller that wants them must call `SaveObject` first.
        // The storage is let go only after the object that works on it has closed.
        object->Close(OLECLOSE_NOSAVE);
        object->SetClientSite(nullptr);
    }
    m_storage.Reset();
    // Assigned directly instead of through `SetState`, so emptying the item announces no change of
    // state.
    m_state = State::Empty;
    m_drawnFromCache = false;
}

// --- Storing ---

void COleClientItem::SaveObject() {
    const auto persistent = m_object.As<IPersistStorage>();
    if (!persistent)
        throw COleException{OLE_E_BLANK};
    // Saving makes the object send notices of its own; while this is set, `OnChange` does not take
    // them for an edit of the document.
    const ScopedValue serializing{m_serializing, true};
    // A new object may call itself unchanged although nothing has been written yet, so an empty
    // storage is saved regardless.
    const bool isStored = !ListElements(*m_storage).empty();
    if (isStored && persistent->IsDirty() == S_FALSE)
        return;
    const HRESULT saved = ::OleSave(persistent.Get(), m_storage.Get(), TRUE);
    // SaveCompleted is due after a failed save as well, because the object may not write to its
    // storage until it comes. That is why the error is thrown only afterwards.
    persistent->SaveCompleted(nullptr);
    ThrowIfFailed(saved);
}

Bytes COleClientItem::SaveToImage() {
    SaveObject();
    return StorageToBytes(*m_storage);
}

void COleClientItem::SaveToStorage(IStorage& target) {
    SaveObject();
    CopyStorage(*m_storage, target);
}

void COleClientItem::Write(CArchive& ar, bool forceFlat) {
    // An item goes into a storage of its own only if it has an object, the document has a
    // container open and the caller does not insist on the archive. An empty item becomes an empty
    // array.
    IStorage* const container = m_document && m_object && !forceFlat ? m_document->m_itemContainer : nullptr;
    ar.Write<std::uint32_t>(kItemFormat);
    ar.Write<std::uint32_t>(m_aspect);
    ar.Write<Placement>(container ? Placement::InOwnStorage : Placement::InArchive);
    if (container) {
        ar.Write<std::uint32_t>(m_itemNumber);
        SaveToStorage(*CreateSubStorage(*container, StorageName(m_itemNumber)));
    } else {
        ar.WriteArray<std::uint8_t>(m_object ? SaveToImage() : Bytes{});
    }
}

void COleClientItem::Read(CArchive& ar) {
    // Loading also makes the object send notices, and opening a document must not mark it as
    // modified.
    const ScopedValue serializing{m_serializing, true};
    Release();
    if (ar.Read<std::uint32_t>() != kItemFormat)
        ThrowArchiveException(CArchiveException::Cause::BadSchema);
    // Any stored value other than the icon aspect is read as content. It is set before loading,
    // because `Connect` subscribes to the view of this aspect.
    m_aspect = ar.Read<std::uint32_t>() == DVASPECT_ICON ? DVASPECT_ICON : DVASPECT_CONTENT;
    if (ar.Read<Placement>() == Placement::InArchive) {
        if (const Bytes image = ar.ReadArray<std::uint8_t>(); !image.empty())
            LoadFromImage(image);
        return;
    }
    // The name comes from the stored number, not from `m_itemNumber`, which this document gave the
    // item anew when it was attached.
    const std::string name = StorageName(ar.Read<std::uint32_t>());
    IStorage* const container = m_document ? m_document->m_itemContainer : nullptr;
    const ComPtr<IStorage> storage = container ? OpenSubStorage(*container, name) : nullptr;
    if (!storage)
        throw COleException{STG_E_FILENOTFOUND};
    LoadFromStorage(*storage);
}

// --- Asking and telling the object ---

CLSID COleClientItem::GetClassID() const {
    CLSID classId = CLSID_NULL;
    return m_object && SUCCEEDED(m_object->GetUserClassID(&classId)) ? classId : CLSID_NULL;
}

std::optional<DWORD> COleClientItem::GetMiscStatus() const {
    DWORD status = 0;
    return m_object && SUCCEEDED(m_object->GetMiscStatus(m_aspect, &status)) ? std::optional{status} : std::nullopt;
}

void COleClientItem::SetDrawAspect(DVASPECT aspect) {
    // The aspect is kept even without an object, so that the next one created is connected with
    // it.
    if (std::exchange(m_aspect, aspect) == aspect || !m_object)
        return;
    // A view holds one advise connection at a time, so this one replaces that of the former
    // aspect.
    if (const auto view = m_object.As<IViewObject>())
        view->SetAdvise(m_aspect, 0, m_site.Get());
    OnChange(Change::Aspect);
}

bool COleClientItem::SetIconicMetafile(HGLOBAL metafilePicture) {
    const auto cache = m_object.As<IOleCache>();
    FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_ICON, -1, TYMED_MFPICT};
    DWORD connection = 0;
    // ADVF_NODATA makes a cache entry without asking the server for a picture; the picture is
    // supplied through SetData below.
    if (!cache || FAILED(cache->Cache(&format, ADVF_NODATA, &connection)))
        return false;
    STGMEDIUM picture{};
    picture.tymed = TYMED_MFPICT;
    picture.hMetaFilePict = metafilePicture;
    // FALSE leaves the metafile handle with the caller, who still has to free it.
    return SUCCEEDED(cache->SetData(&format, &picture, FALSE));
}

std::optional<Size> COleClientItem::GetExtent() const {
    SIZEL extent{};
    if (!m_object || m_object->GetExtent(m_aspect, &extent) != S_OK)
        return std::nullopt;
    return FromWin32(extent);
}

bool COleClientItem::SetExtent(Size extent) {
    SIZEL size = ToWin32(extent);
    return m_object && SUCCEEDED(m_object->SetExtent(DVASPECT_CONTENT, &size));
}

bool COleClientItem::Draw(HDC dc, const Rect& bounds, const std::optional<Rect>& window) const {
    const auto view = m_object.As<IViewObject>();
    const RECTL area = ToRectL(bounds);
    const RECTL picture = ToRectL(window.value_or(Rect{}));
    // `window` matters when drawing into a metafile, where the object needs the extent of the
    // surrounding picture; otherwise null is passed.
    return view && SUCCEEDED(view->Draw(m_aspect, -1, nullptr, nullptr, nullptr, dc, &area, window ? &picture : nullptr,
                                        nullptr, 0));
}

bool COleClientItem::IsRunning() const {
    return m_object && ::OleIsRunning(m_object.Get());
}

void COleClientItem::Run() {
    // An object drawn from its cache has no code to run yet. If loading it fails, the exception
    // leaves before OleRun.
    LoadOwnCode();
    ThrowIfFailed(m_object ? ::OleRun(m_object.Get()) : OLE_E_BLANK);
}

std::vector<COleClientItem::Verb> COleClientItem::GetMenuVerbs() const {
    ComPtr<IEnumOLEVERB> listed;
    // An object drawn from its cache is not asked, so a menu can be built without loading its
    // code.
    const HRESULT found = m_drawnFromCache || !m_object ? OLE_S_USEREG : m_object->EnumVerbs(listed.Put());
    // An object that lists none of its own leaves it to the registry.
    if (found != S_OK || !listed)
        return ReadRegisteredVerbs(GetClassID());
    std::vector<Verb> verbs;
    OLEVERB verb{};
    // Each name is allocated for the caller and is freed in every round, also for verbs that are
    // left out.
    while (listed->Next(1, &verb, nullptr) == S_OK) {
        // The verbs below zero are the container's own, such as Show and Hide.
        if (verb.lpszVerbName && verb.lVerb >= 0 && (verb.grfAttribs & OLEVERBATTRIB_ONCONTAINERMENU))
            verbs.push_back({verb.lVerb, ToAnsi(verb.lpszVerbName)});
        ::CoTaskMemFree(verb.lpszVerbName);
    }
    return verbs;
}

void COleClientItem::Activate(LONG verb, HWND parent, const Rect& position, MSG* message) {
    // This comes first because it may replace `m_object`. The new state arrives through the site's
    // callbacks while the verb runs.
    LoadOwnCode();
    const RECT area = ToWin32(position);
    ThrowIfFailed(m_object ? m_object->DoVerb(verb, message, m_site.Get(), -1, parent, &area) : OLE_E_BLANK);
}

void COleClientItem::Deactivate() {
    if (!IsInPlaceActive())
        return;
    // The system's handler of an object that runs in a program of its own does not pass on its in-place interface;
    // the verb that hides the object ends its activation there.
    if (const auto inPlace = m_object.As<IOleInPlaceObject>())
        inPlace->InPlaceDeactivate();
    else if (m_object)
        m_object->DoVerb(OLEIVERB_HIDE, nullptr, m_site.Get(), -1, nullptr, nullptr);
}

void COleClientItem::DeactivateUI() {
    // Only the menus and tools are given up: the object stays active in place, and the site's
    // `OnUIDeactivate` moves the state from UiActive to Active.
    if (m_state != State::UiActive)
        return;
    if (const auto inPlace = m_object.As<IOleInPlaceObject>())
        inPlace->UIDeactivate();
}

bool COleClientItem::ReactivateAndUndo() {
    const auto inPlace = m_object.As<IOleInPlaceObject>();
    return inPlace && SUCCEEDED(inPlace->ReactivateAndUndo());
}

IUnknown* COleClientItem::GetSiteUnknown() const {
    return m_site->GetUnknown();
}

HWND COleClientItem::GetInPlaceWindow() const {
    HWND window = nullptr;
    if (const auto inPlace = m_object.As<IOleInPlaceObject>(); inPlace && IsInPlaceActive())
        inPlace->GetWindow(&window);
    return window;
}

void COleClientItem::SetItemRects(const Rect& position, const Rect& clip) {
    const auto inPlace = m_object.As<IOleInPlaceObject>();
    if (!inPlace || !IsInPlaceActive())
        return;
    // The first rectangle is the whole object, the second the part of it that may show, so a
    // half-scrolled object keeps its size.
    const RECT where = ToWin32(position);
    const RECT shown = ToWin32(clip);
    inPlace->SetObjectRects(&where, &shown);
}

void COleClientItem::SetState(State state) {
    // Only a real change is announced: when `OnClose` reports Loaded for an item that is Loaded
    // already, nothing is sent.
    if (std::exchange(m_state, state) != state)
        OnChange(Change::State);
}

void COleClientItem::OnChange(Change change) {
    // Changes of state, aspect or name and the closing of the server leave the document
    // unmodified, as does anything heard while the item is being read or saved.
    if (m_document && !m_serializing && (change == Change::Content || change == Change::Saved))
        m_document->SetModifiedFlag();
}

}  // namespace ledgrove
