// A document as an object that another program embeds or links, shows by its picture, opens or activates in place.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/base/com/com_object.h"
#include "platform/base/io/bytes.h"
#include "platform/framework/ole_doc_object_server.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class COleIPFrameWnd;

/// The object that one container holds. A derived class gives the document's data, picture and windows; this one
/// speaks the protocol: storage, advises, verbs, the picture cache kept in the container's storage, and the steps of
/// an in-place activation. No exception leaves a COM method.
class COleServerDoc : public ComObject<IOleObject, IDataObject, IPersistStorage, IPersistFile, IOleInPlaceObject,
                                       IOleInPlaceActiveObject> {
public:
    /// The pictures that the container keeps, so that it draws the object while no server runs.
    void Initialise(const CLSID& classId);

    /// Tells the container that the content changed: the kept picture is drawn again and the views are told.
    void NotifyChanged();
    /// The user saved the object in the server's window: the container stores it.
    void NotifySaved();
    /// The server's own window of the object closes: the container stores the object and takes its picture.
    void NotifyClosed();

    bool IsInPlaceActive() const { return m_inPlace.has_value(); }
    /// Whether the container hosts the document whole, as an active document in a view of its own: its client site
    /// is a document site.
    bool IsDocObject() const { return m_docObjectServer && m_docObjectServer->HasDocumentSite(); }
    /// Whether the in-place frame is now that view, rather than an item's frame.
    bool IsShownAsDocument() const { return m_inPlace && m_inPlace->asDocument; }
    bool IsUIActive() const { return m_inPlace && m_inPlace->uiActive; }
    /// While the object is active in place: the container's main frame and its document window (null when the frame
    /// is the document window).
    IOleInPlaceFrame* GetContainerFrame() const { return m_inPlace ? m_inPlace->frame.Get() : nullptr; }
    IOleInPlaceUIWindow* GetContainerDocWindow() const { return m_inPlace ? m_inPlace->docWindow.Get() : nullptr; }
    IOleInPlaceSite* GetInPlaceSite() const { return m_inPlace ? m_inPlace->site.Get() : nullptr; }
    COleIPFrameWnd* GetInPlaceFrame() const { return m_inPlace ? m_inPlace->frameWnd : nullptr; }
    IOleClientSite* GetClientSite() const { return m_clientSite.Get(); }
    /// Whether the container holds a link to the document's file rather than the document itself.
    bool IsLinked() const { return m_linked; }
    /// The file of a linked document; empty for an embedded one.
    const std::string& GetFilePath() const { return m_filePath; }
    /// The container's name and the name of its document, from SetHostNames.
    const std::string& GetContainerName() const { return m_containerName; }

    /// Moves the in-place frame to a new position in the container's window, and asks the container for it.
    void RequestPositionChange(const Rect& position);

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) override;
    STDMETHODIMP SetHostNames(LPCOLESTR container, LPCOLESTR document) override;
    STDMETHODIMP Close(DWORD saveOption) override;
    STDMETHODIMP SetMoniker(DWORD which, IMoniker* moniker) override;
    STDMETHODIMP GetMoniker(DWORD assign, DWORD which, IMoniker** moniker) override;
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject** data) override;
    STDMETHODIMP DoVerb(LONG verb, MSG* message, IOleClientSite* site, LONG, HWND parent, LPCRECT position) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override;
    STDMETHODIMP Update() override;
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* classId) override;
    STDMETHODIMP GetUserType(DWORD form, LPOLESTR* type) override;
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP Advise(IAdviseSink* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** advises) override;
    STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IDataObject: the pictures and the document's own formats, rendered on request.
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override;
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* cookie) override;
    STDMETHODIMP DUnadvise(DWORD cookie) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** advises) override;

    // IPersistStorage
    STDMETHODIMP GetClassID(CLSID* classId) override;
    STDMETHODIMP IsDirty() override;
    STDMETHODIMP InitNew(IStorage* storage) override;
    STDMETHODIMP Load(IStorage* storage) override;
    STDMETHODIMP Save(IStorage* storage, BOOL sameAsLoad) override;
    STDMETHODIMP SaveCompleted(IStorage* storage) override;
    STDMETHODIMP HandsOffStorage() override;

    // IPersistFile: the document as the file that a link to it names.
    STDMETHODIMP Load(LPCOLESTR path, DWORD mode) override;
    STDMETHODIMP Save(LPCOLESTR path, BOOL remember) override;
    STDMETHODIMP SaveCompleted(LPCOLESTR path) override;
    STDMETHODIMP GetCurFile(LPOLESTR* path) override;

    // IOleWindow, for both in-place interfaces
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return S_OK; }

    // IOleInPlaceObject
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override;
    STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) override;
    STDMETHODIMP ReactivateAndUndo() override;

    // IOleInPlaceActiveObject
    STDMETHODIMP TranslateAccelerator(MSG* message) override;
    STDMETHODIMP OnFrameWindowActivate(BOOL activate) override;
    STDMETHODIMP OnDocWindowActivate(BOOL activate) override;
    STDMETHODIMP ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL isFrame) override;
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

    STDMETHODIMP QueryInterface(REFIID id, void** result) override;

protected:
    COleServerDoc();
    ~COleServerDoc() override;

    // What the document gives. Each may throw; the method that called it answers the failure.

    virtual CLSID GetDocumentClassId() const = 0;
    /// The names of the class for GetUserType: the full one, the short one and the program's.
    virtual std::string GetUserTypeName(DWORD form) const = 0;
    /// The OLEMISC_ bits of the content when the class's entries give none.
    virtual DWORD GetDefaultMiscStatus() const { return 0; }
    virtual void OnInitNew() = 0;
    virtual void OnLoadEmbedding(IStorage& storage) = 0;
    virtual void OnSaveEmbedding(IStorage& storage) = 0;
    /// The document of a file that a container links to, and its save there.
    virtual void OnLoadFile(const std::string& path) = 0;
    virtual void OnSaveFile(const std::string& path) = 0;
    virtual bool IsDocumentModified() const = 0;
    virtual void SetDocumentModified(bool modified) = 0;
    /// The content's size in HIMETRIC.
    virtual Size OnGetExtent() = 0;
    /// The container gives the content a size in HIMETRIC; false when the document keeps its own.
    virtual bool OnSetExtent(Size) { return false; }
    /// The data of the whole document, with its picture as CF_METAFILEPICT and CF_ENHMETAFILE; `linkName` names the
    /// part that a link stands for, empty for the whole.
    virtual ComPtr<IDataObject> OnGetItemData(const std::string& linkName) = 0;
    /// Shows the document for editing in a window of its own (true), or hides that window (false).
    virtual void OnShowDocument(bool show) = 0;
    /// The frame that holds the document's view inside the container's window `parent`.
    virtual COleIPFrameWnd* OnCreateInPlaceFrame(HWND parent) = 0;
    /// The container has given its frame: the command bars and tools come up on it.
    virtual void OnCreateControlBars(HWND containerFrame) = 0;
    /// After the in-place frame moved to `position` in the container's window (pixels).
    virtual void OnSetItemRects(const Rect& /*position*/, const Rect& /*clip*/) {}
    /// The in-place tools go down; `undoable` when the container may undo the edit.
    virtual void OnDeactivateUI(bool /*undoable*/) {}
    /// Undoes the last in-place edit; false when there was none.
    virtual bool OnReactivateAndUndo() { return false; }
    /// The container's main frame is activated or deactivated: false keeps the in-place tools as they are.
    virtual bool OnFrameWindowActivate(bool /*activate*/) { return true; }
    /// The container's document window is activated or deactivated.
    virtual void OnDocWindowActivate(bool /*activate*/) {}
    /// The keys of the document's shortcuts while it is active in place; true when one was used.
    virtual bool OnTranslateAccelerator(MSG&) { return false; }
    /// The last reference is gone, or the container closed the object: the document's windows go.
    virtual void OnCloseDocument() {}

    /// The server of the document and its view for a container whose client site is a document site; it answers
    /// for interfaces of this object while the object lives.
    virtual std::unique_ptr<CDocObjectServer> GetDocObjectServer(IOleDocumentSite& site);
    /// What an active document's container keeps of the view (what it shows, and how), and gives back later.
    virtual Bytes OnSaveViewState() { return {}; }
    virtual void OnApplyViewState(ByteSpan) {}

    /// Ends the in-place activation: the tools first, then the frame.
    void DeactivateInPlace();

private:
    friend class CDocObjectServer;

    struct InPlaceState {
        ComPtr<IOleInPlaceSite> site;
        ComPtr<IOleInPlaceFrame> frame;
        ComPtr<IOleInPlaceUIWindow> docWindow;
        COleIPFrameWnd* frameWnd = nullptr;
        HWND containerWindow = nullptr;
        bool uiActive = false;
        /// The frame is an active document's view.
        bool asDocument = false;
    };

    HRESULT ActivateInPlace(IOleInPlaceSite& site, bool uiActivate, bool asDocument);
    /// The active document's view moves to `view` in its site's window, or is shown or hidden there.
    void MoveDocumentView(const Rect& view);
    void ShowDocumentView(bool show);
    void ActivateUI();
    void DeactivateUI();
    /// Records the picture again into the kept cache, and answers whether it took it.
    void UpdateCachedPicture();
    void EnsureCache();
    ComPtr<IDataObject> GetItemData();

    CLSID m_classId{};
    ComPtr<IUnknown> m_cache;
    ComPtr<IOleAdviseHolder> m_adviseHolder;
    ComPtr<IDataAdviseHolder> m_dataAdviseHolder;
    ComPtr<IOleClientSite> m_clientSite;
    ComPtr<IStorage> m_storage;
    std::optional<InPlaceState> m_inPlace;
    std::unique_ptr<CDocObjectServer> m_docObjectServer;
    std::string m_containerName;
    std::string m_linkName;
    std::string m_filePath;
    bool m_linked = false;
    bool m_shown = false;
    bool m_closing = false;
};

/// Makes a class of server objects available to other programs and to this one.
class COleObjectFactory final : public ComObject<IClassFactory> {
public:
    using Maker = std::function<ComPtr<IUnknown>()>;
    COleObjectFactory(const CLSID& classId, Maker maker) : m_classId{classId}, m_maker{std::move(maker)} {}
    ~COleObjectFactory() override;

    /// Answers whether the class is registered in the process's class table: CLSCTX_LOCAL_SERVER makes it the class
    /// of a program started for its objects.
    bool Register(DWORD context, DWORD flags = REGCLS_MULTIPLEUSE);
    void Revoke();
    const CLSID& GetClassId() const { return m_classId; }
    /// The objects made so far.
    int GetObjectCount() const { return m_made; }

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** result) override;
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    CLSID m_classId;
    Maker m_maker;
    DWORD m_cookie = 0;
    int m_made = 0;
};

/// A value of a class's registry entries, by its key below a root of classes.
struct ClassEntry {
    std::string key;
    std::string name;
    std::string value;
};
/// Where a class is entered: under HKEY_CURRENT_USER\Software\Classes, for the user; and with UserAndWineMachine, under
/// Wine, whose COM reads the machine's classes alone (a prefix is one user's machine), under
/// HKEY_LOCAL_MACHINE\Software\Classes as well.
enum class ClassScope { User, UserAndWineMachine };
/// Answers whether every value was written.
bool EnterClassEntries(std::span<const ClassEntry> entries, ClassScope scope);

/// What a class of documents enters (EnterClassEntries).
struct ServerRegistration {
    CLSID classId{};
    std::string progId;
    std::string userType;
    std::string shortName;
    /// A program that is started with "/Embedding", a library that is loaded; either may be empty.
    std::string localServer;
    std::string inprocServer;
    std::string iconPath;
    int iconIndex = 0;
    DWORD miscStatus = 0;
};
/// Answers whether every key was written.
bool RegisterServer(const ServerRegistration& registration, ClassScope scope = ClassScope::User);
/// Removes the class's keys and its program id; the machine's only while they name these servers.
void UnregisterServer(const ServerRegistration& registration);

}  // namespace ledgrove
