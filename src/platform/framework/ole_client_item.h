// An embedded, linked or static OLE object as its container holds it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/com/com_ptr.h"
#include "platform/base/io/archive.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CDocument;

/// Where an item may be activated in place: the window that holds it, its rectangle there and the part that shows,
/// and the container's frame (and document window, when it is not the frame) that the object's tools negotiate with.
struct InPlaceContext {
    HWND window = nullptr;
    Rect position;
    Rect clip;
    ComPtr<IOleInPlaceFrame> frame;
    ComPtr<IOleInPlaceUIWindow> docWindow;
};

/// Each item keeps its object's storage in memory. Unless a method says otherwise it throws COleException on failure.
class COleClientItem : NonCopyable {
public:
    enum class State { Empty = 0, Loaded = 1, Open = 2, Active = 3, UiActive = 4 };
    enum class Kind { Link, Embedded, Static };
    enum class Change { Content = 0, Saved = 1, Closed = 2, Renamed = 3, State = 4, Aspect = 5 };

    explicit COleClientItem(CDocument* document);
    virtual ~COleClientItem();

    /// Whether an element of a document's file holds an item. Every save writes these anew.
    static bool IsItemStorageName(std::string_view name);

    CDocument* GetDocument() const { return m_document; }
    void SetDocument(CDocument* document);

    // Each of these replaces the object. After a failure the item is empty.
    void CreateNewItem(const CLSID& classId);
    void CreateFromFile(const std::string& path);
    void CreateLinkFromFile(const std::string& path);
    void CreateFromData(IDataObject& data);
    void CreateLinkFromData(IDataObject& data);
    /// A picture without a server, from the data in that clipboard format, or in any that will do.
    void CreateStaticFromData(IDataObject& data, CLIPFORMAT format = 0);
    /// From the bytes of a compound file that holds an object's storage. The object is drawn from the pictures that
    /// it keeps, by the system's own handler: its class's code is not loaded, nor its program started, until the
    /// object is run or activated.
    void LoadFromImage(ByteSpan image);
    void LoadFromStorage(IStorage& source);

    /// Closes the object without saving it, and leaves the item empty.
    void Release();

    /// Saves the object first.
    Bytes SaveToImage();
    void SaveToStorage(IStorage& target);

    /// See CDocument::KeepItemsIn for where the object's own data goes.
    void Write(CArchive& ar, bool forceFlat);
    void Read(CArchive& ar);

    /// Null while the item is empty.
    IOleObject* GetOleObject() const { return m_object.Get(); }
    State GetItemState() const { return m_state; }
    bool IsInPlaceActive() const { return m_state == State::Active || m_state == State::UiActive; }
    Kind GetKind() const { return m_kind; }
    /// CLSID_NULL while the item is empty.
    CLSID GetClassID() const;
    /// The OLEMISC_ bits for the item's aspect; nothing when the object does not say.
    std::optional<DWORD> GetMiscStatus() const;

    DVASPECT GetDrawAspect() const { return m_aspect; }
    void SetDrawAspect(DVASPECT aspect);
    /// The picture that the icon aspect shows, in place of the one that OLE would find for the class. The picture
    /// stays the caller's. False when the object keeps no pictures of its own.
    bool SetIconicMetafile(HGLOBAL metafilePicture);

    /// In HIMETRIC, for the item's aspect; nothing when the object does not say.
    std::optional<Size> GetExtent() const;
    /// Tells a running object its content's size in HIMETRIC. Answers whether it took it.
    bool SetExtent(Size extent);

    /// `window` is the whole picture when the context records a metafile. Answers whether the object drew.
    bool Draw(HDC dc, const Rect& bounds, const std::optional<Rect>& window = std::nullopt) const;

    /// Whether the system's handler stands in for the object, showing its pictures and keeping its data.
    bool IsDrawnFromCache() const { return m_drawnFromCache; }
    /// What a stored link names as its source, as its display name: the absolute name that the system's link object
    /// binds first, or its relative one. Read from the stored item alone, so that nothing is looked up; nothing for
    /// an item that is no stored link, or whose source cannot be read.
    std::optional<std::string> GetStoredLinkSource() const;
    bool IsRunning() const;
    /// Loads the object's own code when the handler stands in for it, and runs the object.
    void Run();
    struct Verb {
        LONG number;
        /// As the class names it, with its underlined letter.
        std::string name;
    };
    /// The verbs that the object offers on a container's menu, in their order. While the handler stands in for the
    /// object, or where the object lists none, they are those that the registry lists for its class, which runs none
    /// of its code.
    std::vector<Verb> GetMenuVerbs() const;
    /// Runs a verb. `position` is where the item lies in `parent`, which may be null.
    void Activate(LONG verb, HWND parent, const Rect& position = {}, MSG* message = nullptr);
    /// Ends an in-place activation.
    virtual void Deactivate();
    /// Takes down the user interface of an object that is UI-active; it stays active in place.
    void DeactivateUI();
    /// Answers whether the object took back its last in-place change.
    bool ReactivateAndUndo();
    /// The object's window while it is active in place, or null.
    HWND GetInPlaceWindow() const;
    /// Tells an object that is active in place its new rectangle in the container's window.
    void SetItemRects(const Rect& position, const Rect& clip);

protected:
    virtual void OnChange(Change change);
    /// Where the item may be activated in place; nothing (the default) opens it in its server's window instead.
    virtual std::optional<InPlaceContext> GetInPlaceContext() { return std::nullopt; }
    /// The object asks for a new rectangle in the container's window: the container takes it and tells the object.
    virtual void OnChangeItemPosition(const Rect& position) { SetItemRects(position, position); }
    /// The object's user interface came up in place (true) or went down.
    virtual void OnActivateUI(bool /*active*/) {}
    /// A further interface that the site answers the object for, or null. Its IUnknown methods are the site's:
    /// delegate them to `GetSiteUnknown`.
    virtual void* FindSiteInterface(REFIID) { return nullptr; }
    IUnknown* GetSiteUnknown() const;
    virtual void OnCreated() {}

    /// True while the item is written or read, when the server's notices tell of no change by the user.
    bool IsSerializing() const { return m_serializing; }

private:
    class Site;

    /// `create(storage, site, result)` is one of the OleCreate calls.
    template <class Create>
    void CreateWith(ComPtr<IStorage> storage, Create&& create);
    void Connect();
    /// Replaces the system's handler with the object of the item's class, which loads its code.
    void LoadOwnCode();
    void SaveObject();
    void SetState(State state);

    CDocument* m_document = nullptr;
    std::uint32_t m_itemNumber = 0;
    State m_state = State::Empty;
    Kind m_kind = Kind::Embedded;
    DVASPECT m_aspect = DVASPECT_CONTENT;
    bool m_serializing = false;
    bool m_drawnFromCache = false;
    DWORD m_adviseCookie = 0;
    Ref<Site> m_site;
    ComPtr<IStorage> m_storage;
    ComPtr<IOleObject> m_object;
};

}  // namespace ledgrove
