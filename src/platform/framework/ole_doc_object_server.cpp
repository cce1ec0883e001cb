// The active document's view: its site, its rectangle, showing and activating it, and its state kept by the
// container.
#include "platform/framework/ole_doc_object_server.h"

#include "platform/base/com/com_object.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/bytes.h"
#include "platform/framework/ole_server_doc.h"

namespace ledgrove {
namespace {

/// A view state that a container hands back is read no further than this.
constexpr std::uint32_t kLongestViewState = 64 * 1024;

template <class Interface>
HRESULT RefuseView(Interface** result, HRESULT reason) {
    if (result)
        *result = nullptr;
    return reason;
}

/// Reads exactly `size` bytes of the stream; false when it has fewer.
bool ReadExactly(IStream& stream, void* into, ULONG size) {
    ULONG read = 0;
    return SUCCEEDED(stream.Read(into, size, &read)) && read == size;
}

}  // namespace

CDocObjectServer::CDocObjectServer(COleServerDoc& owner, IOleDocumentSite& site)
    : m_owner{owner}, m_documentSite{&site} {}

CDocObjectServer::~CDocObjectServer() = default;

void* CDocObjectServer::FindInterface(const GUID& id) {
    if (id == IID_IOleDocument)
        return static_cast<IOleDocument*>(this);
    if (id == IID_IOleDocumentView)
        return static_cast<IOleDocumentView*>(this);
    return nullptr;
}

STDMETHODIMP CDocObjectServer::QueryInterface(REFIID id, void** result) {
    return m_owner.QueryInterface(id, result);
}

STDMETHODIMP_(ULONG) CDocObjectServer::AddRef() {
    return m_owner.AddRef();
}

STDMETHODIMP_(ULONG) CDocObjectServer::Release() {
    return m_owner.Release();
}

HRESULT CDocObjectServer::ActivateDocObject() {
    // The container gives the view its site and rectangle, and shows it. The view goes with the request: a container
    // that holds the object through the system's handler of a server in another program may not reach the document's
    // own interfaces through it.
    return m_documentSite ? m_documentSite->ActivateMe(static_cast<IOleDocumentView*>(this)) : E_UNEXPECTED;
}

void CDocObjectServer::SetDocumentSite(IOleDocumentSite* site) {
    m_documentSite = site;
    m_viewSite.Reset();
    m_viewRect.reset();
}

// IOleDocument

STDMETHODIMP CDocObjectServer::CreateView(IOleInPlaceSite* site, IStream* state, DWORD reserved,
                                          IOleDocumentView** view) {
    return GuardComMethod([&] {
        if (!view)
            return E_POINTER;
        *view = nullptr;
        if (reserved != 0)
            return E_INVALIDARG;
        // One view at a time: another is made only once the container closed the first.
        if (m_viewSite && site != m_viewSite.Get())
            return E_FAIL;
        if (site)
            ThrowIfFailed(SetInPlaceSite(site));
        if (state)
            ThrowIfFailed(ApplyViewState(state));
        *view = static_cast<IOleDocumentView*>(this);
        AddRef();
        return S_OK;
    });
}

STDMETHODIMP CDocObjectServer::GetDocMiscStatus(DWORD* status) {
    if (!status)
        return E_POINTER;
    // One view, whose scroll bars are its own; it can be opened in the server's window and saved to a file.
    *status = 0;
    return S_OK;
}

STDMETHODIMP CDocObjectServer::EnumViews(IEnumOleDocumentViews** views, IOleDocumentView** view) {
    if (!views || !view)
        return E_POINTER;
    // A document of one view answers it alone, without an enumerator.
    *views = nullptr;
    *view = static_cast<IOleDocumentView*>(this);
    AddRef();
    return S_OK;
}

// IOleDocumentView

STDMETHODIMP CDocObjectServer::SetInPlaceSite(IOleInPlaceSite* site) {
    return GuardComMethod([&] {
        if (site == m_viewSite.Get())
            return S_OK;
        // A view that moves to another site, or loses it, leaves the old one first.
        if (m_viewSite)
            m_owner.DeactivateInPlace();
        m_viewSite = site;
        return S_OK;
    });
}

STDMETHODIMP CDocObjectServer::GetInPlaceSite(IOleInPlaceSite** site) {
    if (!site)
        return E_POINTER;
    m_viewSite.CopyTo(site);
    return S_OK;
}

STDMETHODIMP CDocObjectServer::GetDocument(IUnknown** document) {
    if (!document)
        return E_POINTER;
    *document = m_owner.GetUnknown();
    (*document)->AddRef();
    return S_OK;
}

STDMETHODIMP CDocObjectServer::SetRect(LPRECT view) {
    return GuardComMethod([&] {
        if (!view)
            return E_POINTER;
        m_viewRect = FromWin32(*view);
        m_owner.MoveDocumentView(*m_viewRect);
        return S_OK;
    });
}

STDMETHODIMP CDocObjectServer::GetRect(LPRECT view) {
    if (!view)
        return E_POINTER;
    if (!m_viewRect)
        return E_UNEXPECTED;
    *view = ToWin32(*m_viewRect);
    return S_OK;
}

STDMETHODIMP CDocObjectServer::Show(BOOL show) {
    return GuardComMethod([&]() -> HRESULT {
        if (!show) {
            m_owner.ShowDocumentView(false);
            return S_OK;
        }
        if (!m_viewSite)
            return E_UNEXPECTED;
        if (const HRESULT active = m_owner.ActivateInPlace(*m_viewSite, false, true); FAILED(active))
            return active;
        m_owner.ShowDocumentView(true);
        return S_OK;
    });
}

STDMETHODIMP CDocObjectServer::UIActivate(BOOL activate) {
    return GuardComMethod([&]() -> HRESULT {
        if (!activate) {
            m_owner.DeactivateUI();
            return S_OK;
        }
        if (!m_viewSite)
            return E_UNEXPECTED;
        return m_owner.ActivateInPlace(*m_viewSite, true, true);
    });
}

STDMETHODIMP CDocObjectServer::Open() {
    return GuardComMethod([&] {
        // The document leaves the container's window for a window of the server's own.
        IOleClientSite* site = m_owner.GetClientSite();
        return m_owner.DoVerb(OLEIVERB_OPEN, nullptr, site, 0, nullptr, nullptr);
    });
}

STDMETHODIMP CDocObjectServer::CloseView(DWORD) {
    return GuardComMethod([&] {
        ThrowIfFailed(Show(FALSE));
        ThrowIfFailed(SetInPlaceSite(nullptr));
        m_viewRect.reset();
        return S_OK;
    });
}

STDMETHODIMP CDocObjectServer::SaveViewState(IStream* stream) {
    return GuardComMethod([&] {
        if (!stream)
            return E_POINTER;
        // A length, then the document's own form, so that the container may keep other data after it.
        const Bytes state = m_owner.OnSaveViewState();
        const auto size = static_cast<std::uint32_t>(state.size());
        ThrowIfFailed(stream->Write(&size, sizeof size, nullptr));
        if (size > 0)
            ThrowIfFailed(stream->Write(state.data(), size, nullptr));
        return S_OK;
    });
}

STDMETHODIMP CDocObjectServer::ApplyViewState(IStream* stream) {
    return GuardComMethod([&] {
        if (!stream)
            return E_POINTER;
        std::uint32_t size = 0;
        if (!ReadExactly(*stream, &size, sizeof size) || size > kLongestViewState)
            return E_INVALIDARG;
        Bytes state(size);
        if (size > 0 && !ReadExactly(*stream, state.data(), size))
            return E_INVALIDARG;
        m_owner.OnApplyViewState(state);
        return S_OK;
    });
}

STDMETHODIMP CDocObjectServer::Clone(IOleInPlaceSite*, IOleDocumentView** view) {
    return RefuseView(view, view ? E_NOTIMPL : E_POINTER);
}

}  // namespace ledgrove
