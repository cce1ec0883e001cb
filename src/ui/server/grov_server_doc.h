// A diagram as an object of another program: embedded or linked there, drawn from its picture, opened in a window of
// its own or edited in place in the container's window.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/framework/ole_server_doc.h"

namespace ledgrove {

class CFrameWnd;
class CGrovDoc;
class CGrovView;
class CInPlaceFrame;

/// The server side of one served document: the framework's protocol with the document's extent, picture, zoom,
/// Undo and tools. The document is its own, made for the object.
class CGrovServerDoc final : public COleServerDoc {
public:
    /// A new object of the class; the document is empty until the container initialises or loads it.
    static ComPtr<IUnknown> Create(const CLSID& classId);

    CGrovDoc& GetDocument() const { return *m_document; }
    /// The first view of the document, in place or in its own window; null when none shows it.
    CGrovView* GetFirstView() const;
    /// The in-place frame while the document is active in place.
    CInPlaceFrame* GetInPlaceFrameWnd() const;
    /// The window of its own while the document is open in it.
    CFrameWnd* GetOpenFrame() const { return m_openFrame; }
    /// The document changed: the container's picture follows.
    void OnDocumentChanged();
    /// The resize bar gave the frame a new position rectangle in the container's window.
    void OnResizeFrame(const Rect& position);
    /// Shows or hides the tools that the in-place frame put on the container's frame.
    void OnShowControlBars(HWND frame, bool show);
    /// The window of its own is closing: the container takes the edit.
    void OnOpenFrameClosed();

    STDMETHODIMP DoVerb(LONG verb, MSG* message, IOleClientSite* site, LONG index, HWND parent,
                        LPCRECT position) override;

protected:
    CLSID GetDocumentClassId() const override { return m_classId; }
    std::string GetUserTypeName(DWORD form) const override;
    DWORD GetDefaultMiscStatus() const override;
    void OnInitNew() override;
    void OnLoadEmbedding(IStorage& storage) override;
    void OnSaveEmbedding(IStorage& storage) override;
    void OnLoadFile(const std::string& path) override;
    void OnSaveFile(const std::string& path) override;
    bool IsDocumentModified() const override;
    void SetDocumentModified(bool modified) override;
    Size OnGetExtent() override;
    ComPtr<IDataObject> OnGetItemData(const std::string& linkName) override;
    void OnShowDocument(bool show) override;
    COleIPFrameWnd* OnCreateInPlaceFrame(HWND parent) override;
    void OnCreateControlBars(HWND containerFrame) override;
    void OnSetItemRects(const Rect& position, const Rect& clip) override;
    void OnDeactivateUI(bool undoable) override;
    bool OnReactivateAndUndo() override;
    bool OnFrameWindowActivate(bool activate) override;
    bool OnTranslateAccelerator(MSG& message) override;
    void OnCloseDocument() override;
    /// The active document's server answers for printing too.
    std::unique_ptr<CDocObjectServer> GetDocObjectServer(IOleDocumentSite& site) override;
    /// The view's page, zoom and scroll position.
    Bytes OnSaveViewState() override;
    void OnApplyViewState(ByteSpan state) override;

private:
    explicit CGrovServerDoc(const CLSID& classId);
    ~CGrovServerDoc() override;
    /// The links of the document are offered for update the first time that its views show.
    void OnShowViews(bool visible);

    /// What the first position rectangle of an in-place activation found: the rectangle in the container's
    /// pixels and the extent in HIMETRIC. Every resize of the activation is scaled from these.
    struct Activation {
        Rect position;
        Rect extent;
    };

    CLSID m_classId;
    std::unique_ptr<CGrovDoc> m_document;
    std::optional<Activation> m_activation;
    CFrameWnd* m_openFrame = nullptr;
    bool m_linksNeedUpdate = true;
    /// A view state that the container gave before the view was made.
    std::optional<Bytes> m_pendingViewState;
};

/// How many documents this process serves now.
std::size_t CountServedDocuments();
/// Called when the last served document of the process goes, as a program started to serve a container ends then.
void SetLastServedDocumentHandler(std::function<void()> handler);

/// The served document whose in-place frame or window of its own holds `window`, or null.
CGrovServerDoc* FindServerDocument(HWND window);

}  // namespace ledgrove
