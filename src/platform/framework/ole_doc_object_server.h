// A served document as an active document: a container that hosts whole documents shows it in a view of its own,
// which fills the container's window rather than an item's rectangle.
#pragma once

#include <optional>

#include "platform/base/com/com_ptr.h"
#include "platform/base/scope.h"
#include "platform/graphics/geometry/primitives.h"

#include <docobj.h>

namespace ledgrove {

class COleServerDoc;

/// The document and its one view for a container whose client site is a document site. It is part of the served
/// document: its IUnknown is the document's, which answers for the interfaces listed here while the server exists.
/// A derived class answers for more interfaces through `FindInterface`. No exception leaves a COM method.
class CDocObjectServer : public IOleDocument, public IOleDocumentView, NonCopyable {
public:
    CDocObjectServer(COleServerDoc& owner, IOleDocumentSite& site);
    virtual ~CDocObjectServer();

    /// The interface that the document answers for through this server, or null. The caller adds the reference.
    virtual void* FindInterface(const GUID& id);

    /// The document's verbs that show it ask the container to show its view.
    HRESULT ActivateDocObject();
    /// The object has a new client site that is a document site, or none: the old sites are released, and the view
    /// shows no more.
    void SetDocumentSite(IOleDocumentSite* site);
    bool HasDocumentSite() const { return m_documentSite.Get() != nullptr; }
    /// The view's site while the container has given one.
    IOleInPlaceSite* GetViewSite() const { return m_viewSite.Get(); }
    /// Where the view lies in the site's window, once the container said.
    const std::optional<Rect>& GetViewRect() const { return m_viewRect; }

    STDMETHODIMP QueryInterface(REFIID id, void** result) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IOleDocument
    STDMETHODIMP CreateView(IOleInPlaceSite* site, IStream* state, DWORD reserved, IOleDocumentView** view) override;
    STDMETHODIMP GetDocMiscStatus(DWORD* status) override;
    STDMETHODIMP EnumViews(IEnumOleDocumentViews** views, IOleDocumentView** view) override;

    // IOleDocumentView
    STDMETHODIMP SetInPlaceSite(IOleInPlaceSite* site) override;
    STDMETHODIMP GetInPlaceSite(IOleInPlaceSite** site) override;
    STDMETHODIMP GetDocument(IUnknown** document) override;
    STDMETHODIMP SetRect(LPRECT view) override;
    STDMETHODIMP GetRect(LPRECT view) override;
    /// Scroll bars and a size box apart from the view are not offered: the view keeps its own.
    STDMETHODIMP SetRectComplex(LPRECT, LPRECT, LPRECT, LPRECT) override { return E_NOTIMPL; }
    STDMETHODIMP Show(BOOL show) override;
    STDMETHODIMP UIActivate(BOOL activate) override;
    STDMETHODIMP Open() override;
    STDMETHODIMP CloseView(DWORD reserved) override;
    STDMETHODIMP SaveViewState(IStream* stream) override;
    STDMETHODIMP ApplyViewState(IStream* stream) override;
    /// The document has one view at a time (its misc status says so), so a second view is never made.
    STDMETHODIMP Clone(IOleInPlaceSite*, IOleDocumentView** view) override;

protected:
    COleServerDoc& GetOwner() const { return m_owner; }

private:
    COleServerDoc& m_owner;
    ComPtr<IOleDocumentSite> m_documentSite;
    ComPtr<IOleInPlaceSite> m_viewSite;
    std::optional<Rect> m_viewRect;
};

}  // namespace ledgrove
