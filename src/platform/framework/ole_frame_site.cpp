// The container frame's side of an in-place activation.
#include "platform/framework/ole_frame_site.h"

#include "platform/base/text/strings.h"

namespace ledgrove {

// Keeps the active object that SetActiveObject last received and passes the window's keys,
// activation and size changes on to it; with no object these calls do nothing. Tool space is
// settled in two steps: RequestBorderSpace only answers whether the widths fit, while
// SetBorderSpace stores them and reports them through the callback.
COleFrameSite::COleFrameSite(HWND frame, std::function<void(const BORDERWIDTHS&)> onBorderSpace)
    : m_frame{frame}, m_onBorderSpace{std::move(onBorderSpace)} {}

// IOleInPlaceFrame derives from both of these interfaces, so its one pointer serves for them too;
// other ids go to the base.
void* COleFrameSite::FindInterface(REFIID id) {
    if (id == IID_IOleWindow || id == IID_IOleInPlaceUIWindow)
        return static_cast<IOleInPlaceFrame*>(this);
    return ComObject::FindInterface(id);
}

bool COleFrameSite::TranslateAccelerator(MSG& message) const {
    return m_active && m_active->TranslateAccelerator(&message) == S_OK;
}

void COleFrameSite::OnActivate(bool active) const {
    if (m_active)
        m_active->OnFrameWindowActivate(active);
}

void COleFrameSite::OnResize() const {
    if (!m_active)
        return;
    RECT border{};
    ::GetClientRect(m_frame, &border);
    m_active->ResizeBorder(&border, const_cast<COleFrameSite*>(this), TRUE);
}

STDMETHODIMP COleFrameSite::GetWindow(HWND* window) {
    if (!window)
        return E_POINTER;
    *window = m_frame;
    return S_OK;
}

STDMETHODIMP COleFrameSite::GetBorder(LPRECT border) {
    if (!border)
        return E_POINTER;
    return ::GetClientRect(m_frame, border) ? S_OK : E_FAIL;
}

// Nothing is stored here. The comparison is strict: in a client area 800 wide, 400 at the left and
// 400 at the right are refused.
STDMETHODIMP COleFrameSite::RequestBorderSpace(LPCBORDERWIDTHS widths) {
    if (!widths)
        return S_OK;
    if (!m_onBorderSpace)
        return INPLACE_E_NOTOOLSPACE;
    RECT client{};
    ::GetClientRect(m_frame, &client);
    // The tools may take the room at the sides as long as some of the client area is left.
    const bool fits = widths->left + widths->right < client.right && widths->top + widths->bottom < client.bottom;
    return fits ? S_OK : INPLACE_E_NOTOOLSPACE;
}

// Null counts as four zero widths. Zeros succeed even without a callback, so an object can still
// report that it takes no room after a refusal.
STDMETHODIMP COleFrameSite::SetBorderSpace(LPCBORDERWIDTHS widths) {
    if (!m_onBorderSpace && widths && (widths->left || widths->top || widths->right || widths->bottom))
        return OLE_E_INVALIDRECT;
    m_border = widths ? *widths : BORDERWIDTHS{};
    if (m_onBorderSpace)
        m_onBorderSpace(m_border);
    return S_OK;
}

STDMETHODIMP COleFrameSite::SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR) {
    m_active = object;
    if (!object)
        m_status.clear();
    return S_OK;
}

STDMETHODIMP COleFrameSite::InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS widths) {
    if (widths) {
        for (LONG& width : widths->width)
            width = 0;
    }
    return S_OK;
}

STDMETHODIMP COleFrameSite::SetStatusText(LPCOLESTR text) {
    m_status = text ? ToAnsi(text) : std::string{};
    return S_OK;
}

}  // namespace ledgrove
