// A container's frame as the objects that are active in place in it see it: its window, the room at its sides that
// their tools may take, and the active object that its keys go to.
#pragma once

#include <functional>

#include "platform/base/com/com_object.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class COleFrameSite final : public ComObject<IOleInPlaceFrame> {
public:
    /// `onBorderSpace` hears of the room that the active object's tools take at each side of the frame's client area;
    /// without it the frame gives them none.
    COleFrameSite(HWND frame, std::function<void(const BORDERWIDTHS&)> onBorderSpace);

    HWND GetFrame() const { return m_frame; }
    /// The object whose user interface is active in the frame; null when none is.
    IOleInPlaceActiveObject* GetActiveObject() const { return m_active.Get(); }
    /// The room that the active object's tools take now.
    const BORDERWIDTHS& GetBorderSpace() const { return m_border; }
    /// The last text that the object showed in the frame's status line.
    const std::string& GetStatusText() const { return m_status; }
    /// Gives a key to the active object first; true when it used it.
    bool TranslateAccelerator(MSG& message) const;
    /// Tells the active object that the frame was activated or deactivated.
    void OnActivate(bool active) const;
    /// Tells the active object that the frame changed its size.
    void OnResize() const;

    // IOleWindow
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return S_OK; }
    // IOleInPlaceUIWindow
    STDMETHODIMP GetBorder(LPRECT border) override;
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS widths) override;
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS widths) override;
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR name) override;
    // IOleInPlaceFrame: the object's tools are its command bars, so no menus are merged.
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS widths) override;
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return S_OK; }
    STDMETHODIMP SetStatusText(LPCOLESTR text) override;
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

protected:
    void* FindInterface(REFIID id) override;

private:
    HWND m_frame;
    std::function<void(const BORDERWIDTHS&)> m_onBorderSpace;
    ComPtr<IOleInPlaceActiveObject> m_active;
    BORDERWIDTHS m_border{};
    std::string m_status;
};

}  // namespace ledgrove
