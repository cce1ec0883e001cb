// A served document activated in place: its steps in the container's window, its user interface, and the rectangles and
// windows that the container gives it.
#include "platform/framework/ole_server_doc.h"

#include "platform/base/exceptions.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"
#include "platform/framework/ole_in_place_frame.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ledgrove {

// Moves a served document between three states: not in place, in place, and in place with its user
// interface shown. ActivateInPlace collects what the site gives into an InPlaceState and stores it
// in m_inPlace only once the frame window exists; ActivateUI then adds the active object, the
// control bars and the border space. DeactivateUI and DeactivateInPlace lead back, the second
// calling the first. The container's calls for rectangles, activation and borders act on the same
// m_inPlace, and an empty one means not in place.
HRESULT COleServerDoc::ActivateInPlace(IOleInPlaceSite& site, bool uiActivate, bool asDocument) {
    if (m_inPlace) {
        // A repeated call can add the user interface but not remove it: uiActivate false leaves an
        // active one as it is.
        if (uiActivate && !m_inPlace->uiActive)
            ActivateUI();
        return S_OK;
    }
    if (site.CanInPlaceActivate() != S_OK)
        return E_NOTIMPL;
    // From here the site takes the object for in place, so both failure returns below answer this
    // call with OnInPlaceDeactivate.
    ThrowIfFailed(site.OnInPlaceActivate());
    InPlaceState state{ComPtr<IOleInPlaceSite>{&site}};
    state.asDocument = asDocument;
    OLEINPLACEFRAMEINFO frameInfo{sizeof frameInfo};
    RECT position{};
    RECT clip{};
    // The container's frame is required; its document window may be null, which is why later uses
    // of docWindow test it first.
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
    // Must come before SetObjectRects, which gives E_UNEXPECTED while m_inPlace is empty. `state`
    // is moved from and not used after this.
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

// Needs m_inPlace to hold a state and does not check it; ActivateInPlace calls this only after
// finding or storing one.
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
    // Cleared before the calls out, so that a call back into this method from a handler or the
    // container returns at the test above.
    state.uiActive = false;
    OnDeactivateUI(false);
    state.frameWnd->DestroyControlBars();
    state.frame->SetActiveObject(nullptr, nullptr);
    if (state.docWindow)
        state.docWindow->SetActiveObject(nullptr, nullptr);
    // A null rectangle tells the container that the object wants no border space, so that it can
    // bring back its own tools.
    state.frame->SetBorderSpace(nullptr);
    // FALSE says that the object keeps no undo state for a later ReactivateAndUndo.
    state.site->OnUIDeactivate(FALSE);
}

void COleServerDoc::DeactivateInPlace() {
    if (!m_inPlace)
        return;
    // The user interface goes first, while m_inPlace still holds the frame and site that
    // DeactivateUI works with.
    DeactivateUI();
    // A reference of its own, since the next line empties the state and the site is still needed
    // for the last call.
    const ComPtr<IOleInPlaceSite> site = m_inPlace->site;
    // Emptied before the window is destroyed: whatever calls in during the destruction finds the
    // document not in place, and GetWindow, for one, answers E_FAIL.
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
        // A null position gives E_POINTER in either state; a valid one gives E_UNEXPECTED when not
        // in place.
        if (!position || !m_inPlace)
            return position ? E_UNEXPECTED : E_POINTER;
        const Rect where = FromWin32(*position);
        // A document view takes only the position: the clip rectangle is dropped and
        // OnSetItemRects is not called.
        if (m_inPlace->asDocument) {
            MoveDocumentView(where);
            return S_OK;
        }
        // Without a clip rectangle the whole item counts as shown.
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
    // Hiding drops the user interface but keeps m_inPlace, so showing again needs no new
    // activation. It does not bring the user interface back, though; that takes ActivateInPlace
    // with uiActivate.
    if (!show)
        DeactivateUI();
    ::ShowWindow(m_inPlace->frameWnd->GetSafeHwnd(), show ? SW_SHOWNA : SW_HIDE);
}

STDMETHODIMP COleServerDoc::ReactivateAndUndo() {
    return GuardComMethod([&] { return OnReactivateAndUndo() ? S_OK : INPLACE_E_NOTUNDOABLE; });
}

STDMETHODIMP COleServerDoc::TranslateAccelerator(MSG* message) {
    // A null message counts as not handled, and S_FALSE leaves the key to the container.
    return GuardComMethod([&] { return message && OnTranslateAccelerator(*message) ? S_OK : S_FALSE; });
}

STDMETHODIMP COleServerDoc::OnFrameWindowActivate(BOOL activate) {
    return GuardComMethod([&] {
        // The comparison yields a bool and so picks the handler overload; passing the BOOL itself
        // would call this COM method again without end. A false answer from the handler leaves the
        // control bars as they are.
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
        // Only the frame's border matters here, as the bars' space is negotiated with the frame
        // alone. The rectangle passed in is not used.
        if (isFrame && m_inPlace && m_inPlace->frameWnd)
            m_inPlace->frameWnd->NegotiateBorderSpace();
        return S_OK;
    });
}

}  // namespace ledgrove
