// A small ActiveX control of one of the form control kinds, which diagrams take where the system has no form
// controls. Its state is stored with it, its container is told when it changes, and its code reaches its members
// through IDispatch and hears its events, Click and Change; the library's type library (resource TYPELIB 1)
// describes both. Active in place it is a window of its own over its place in the container, which takes the person's
// input, through a control of the system's where the kind is typed into or scrolled; otherwise the container draws it
// and its primary verb is a click.
#pragma once

#include <objbase.h>
#include <ocidl.h>
#include <olectl.h>

#include "control_state.h"
#include "ledgrove/library_object.h"
#include "platform/base/com/com_ptr.h"

#include <array>
#include <cstddef>
#include <string>

namespace formcontrols {

// {260C63CB-B193-4350-942A-7667B7374F2E}: DFormControlEvents of form_controls.idl.
inline constexpr IID kEventsId{0x260C63CB, 0xB193, 0x4350, {0x94, 0x2A, 0x76, 0x67, 0xB7, 0x37, 0x4F, 0x2E}};
inline constexpr DISPID kClickEvent = 1;
inline constexpr DISPID kChangeEvent = 2;
/// What every kind tells of itself: it comes up in place while it is visible, as a control with a window does. The
/// class's entry says the same, for a container that draws a stored control from its picture before it loads it.
inline constexpr DWORD kMiscStatus = OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST | OLEMISC_INSIDEOUT |
                                     OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;

/// The library's module, for its window class and its type library.
HINSTANCE Module();
/// The class of the windows of controls active in place, registered once.
const wchar_t* WindowClass();

class Control;

/// The control's one connection point, for its events: it lives inside the control, whose count it shares.
class EventPoint final : public IConnectionPoint {
public:
    explicit EventPoint(Control& owner) : m_owner{owner} {}
    EventPoint(const EventPoint&) = delete;
    EventPoint& operator=(const EventPoint&) = delete;

    STDMETHODIMP QueryInterface(REFIID id, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP GetConnectionInterface(IID* id) override { return id ? (*id = kEventsId, S_OK) : E_POINTER; }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    STDMETHODIMP Advise(IUnknown* listener, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** connections) override {
        if (connections)
            *connections = nullptr;
        return E_NOTIMPL;
    }

    /// Tells every listener, each held during its call: a listener may let go of the control.
    void Fire(DISPID event);

private:
    static constexpr std::size_t kMostListeners = 8;

    Control& m_owner;
    /// A listener's cookie is its place, from 1.
    std::array<ledgrove::ComPtr<IDispatch>, kMostListeners> m_listeners;
};

class Control final : public ledgrove::LibraryObject<IOleObject, IPersistStorage, IViewObject, IOleControl, IDispatch,
                                                     IProvideClassInfo2, IConnectionPointContainer, IOleInPlaceObject> {
public:
    explicit Control(Kind kind);
    ~Control() override;

    // IOleObject (form_control.cpp)
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) override;
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD) override { return InPlaceDeactivate(); }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    /// The primary verb is a click of the kinds that are only clicked. Shown, the control goes active in place where
    /// its site lets it; hidden, it leaves its place.
    STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, LPCRECT) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return OLE_S_USEREG; }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* id) override { return GetClassID(id); }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR* type) override;
    STDMETHODIMP SetExtent(DWORD, SIZEL* size) override { return size ? (m_extent = *size, S_OK) : E_POINTER; }
    STDMETHODIMP GetExtent(DWORD, SIZEL* size) override { return size ? (*size = m_extent, S_OK) : E_POINTER; }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IPersistStorage: the state in one stream (form_control.cpp).
    STDMETHODIMP GetClassID(CLSID* id) override;
    STDMETHODIMP IsDirty() override { return m_dirty ? S_OK : S_FALSE; }
    STDMETHODIMP InitNew(IStorage*) override { return S_OK; }
    STDMETHODIMP Load(IStorage* storage) override;
    STDMETHODIMP Save(IStorage* storage, BOOL) override;
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    STDMETHODIMP HandsOffStorage() override { return S_OK; }

    // IViewObject: the kind's look (control_look.cpp).
    STDMETHODIMP Draw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                      BOOL(CALLBACK*)(ULONG_PTR), ULONG_PTR) override;
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override { return E_NOTIMPL; }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD, DWORD, IAdviseSink* sink) override;
    STDMETHODIMP GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }

    // IOleControl
    STDMETHODIMP GetControlInfo(CONTROLINFO* info) override;
    STDMETHODIMP OnMnemonic(MSG*) override { return E_NOTIMPL; }
    STDMETHODIMP OnAmbientPropertyChange(DISPID) override { return S_OK; }
    STDMETHODIMP FreezeEvents(BOOL) override { return S_OK; }

    // IDispatch: the kind's members (control_members.cpp).
    /// Its type information is its kind's members, from the library's own type library.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return count ? (*count = 1, S_OK) : E_POINTER; }
    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO*,
                        UINT*) override;

    // IProvideClassInfo2: the class and its events, from the library's own type library.
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override;
    STDMETHODIMP GetGUID(DWORD kind, GUID* id) override;

    // IOleInPlaceObject: the window over the control's place (control_window.cpp).
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override { return S_OK; }
    STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT) override;
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }

    // IConnectionPointContainer: one point, for the events.
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override {
        if (points)
            *points = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP FindConnectionPoint(REFIID id, IConnectionPoint** point) override;

    // What the window of the control active in place hands on (control_window.cpp).

    /// A click of a kind that is only clicked; a spin button counts by the step of the arrow clicked.
    void Click(int spinStep);
    void Paint(HDC dc, const RECT& area) const;
    /// The window is made: the system's control of the kind goes inside it.
    void OnWindowCreated(HWND window);
    void OnWindowSized(int width, int height);
    /// A notice of the system's control inside the window.
    void OnChildCommand(HWND child, WORD notice);
    void OnChildScroll(HWND child, WORD request);
    /// Its window can go with the container's window, which is its parent: the activation ends with it.
    void OnWindowDestroyed(HWND window);

    [[nodiscard]] const ControlState& GetState() const { return m_state; }

private:
    void* Extra(REFIID id) override;

    /// The site as an in-place site; null when it is none.
    ledgrove::ComPtr<IOleInPlaceSite> InPlaceSite() const;
    void TellSiteDeactivated() const;
    /// As a control does: where the site lets it, its window goes over the place that the site gives.
    HRESULT ActivateInPlace();

    /// The system's control inside the window shows the state again, without telling of it as of the person's input.
    void ShowStateInChild();

    /// An image's picture: the state keeps its bytes, the control the picture made from them.
    HRESULT SetPicture(IPicture* picture);
    void MakePictureFromState();
    HRESULT PutPicture(const VARIANT& value);
    void PaintWithPicture(HDC dc, const RECT& area) const;

    /// Its look as it stands, beside its state, for a container that draws it without running it.
    HRESULT SavePicture(IStorage& storage) const;

    HRESULT GetMember(DISPID id, VARIANT* result) const;
    HRESULT PutMember(DISPID id, const VARIANT& value);
    HRESULT CallMember(DISPID id, DISPPARAMS& parameters);

    void Fire(DISPID event);
    /// The container draws it again and keeps the change.
    void Changed();
    /// What the person did changed the state: it is kept, and Change is told.
    void ChangedByThePerson();

    ledgrove::ComPtr<IOleClientSite> m_site;
    ledgrove::ComPtr<IAdviseSink> m_sink;
    HWND m_window = nullptr;
    /// The system's control inside the window, for the kinds that are typed into, chosen from or scrolled.
    HWND m_child = nullptr;
    /// Set while the child is shown the state, whose notices are then no input of the person's.
    bool m_showing = false;
    EventPoint m_point{*this};
    SIZEL m_extent;
    ControlState m_state;
    ledgrove::ComPtr<IPicture> m_picture;
    bool m_dirty = false;
};

}  // namespace formcontrols
