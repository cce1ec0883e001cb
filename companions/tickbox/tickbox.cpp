// A small ActiveX control: a box with a caption that a click ticks and unticks. It stands in, in diagrams, for the
// form controls that the system does not have. Its state ("Value", "Caption") is stored with it, its container is
// told when it changes, and its code reaches both through IDispatch and hears its events, Click and Change, which its
// type library (resource TYPELIB 1) names. Active in place it is a window of its own over its place in the container,
// which takes the clicks; otherwise the container draws it and its primary verb is the click.
#include <objbase.h>
#include <ocidl.h>
#include <olectl.h>

#include "ledgrove/library_object.h"
#include "platform/framework/message.h"

#include <iterator>
#include <string>
#include <utility>

namespace tickbox {
namespace {

// {4F2C8A13-6B3D-4E59-A1C7-2D9E5B08F311}
constexpr CLSID kControlClass{0x4F2C8A13, 0x6B3D, 0x4E59, {0xA1, 0xC7, 0x2D, 0x9E, 0x5B, 0x08, 0xF3, 0x11}};
// {260C63CB-B193-4350-942A-7667B7374F2E}: DTickBoxEvents of tickbox.idl.
constexpr IID kEventsId{0x260C63CB, 0xB193, 0x4350, {0x94, 0x2A, 0x76, 0x67, 0xB7, 0x37, 0x4F, 0x2E}};
// Properties and events are numbered apart: 1 means Value when the control is invoked, and Click
// when a listener is.
constexpr DISPID kValue = 1;
constexpr DISPID kCaption = 2;
constexpr DISPID kClickEvent = 1;
constexpr DISPID kChangeEvent = 2;
// Load and Save both open this name, so a control stored under another name can no longer be read.
constexpr wchar_t kStream[] = L"Tick";
constexpr wchar_t kWindowClass[] = L"LedgroveTickBox";

// Set in DllMain when the library is attached. The window class, the window and the lookups of the
// library's own path rely on it.
HINSTANCE g_module = nullptr;
class Control;

/// The control's one connection point, for its events: it lives inside the control, whose count it shares.
class EventPoint final : public IConnectionPoint {
public:
    // The owner is held without a reference. A counted one would be a cycle, since the point is a
    // member of the control and goes with it.
    explicit EventPoint(Control& owner) : m_owner{owner} {}
    ~EventPoint() {
        for (IDispatch*& listener : m_listeners) {
            if (listener)
                listener->Release();
        }
    }
    EventPoint(const EventPoint&) = delete;
    EventPoint& operator=(const EventPoint&) = delete;

    STDMETHODIMP QueryInterface(REFIID id, void** out) override {
        if (!out)
            return E_POINTER;
        *out = id == IID_IUnknown || id == IID_IConnectionPoint ? this : nullptr;
        if (!*out)
            return E_NOINTERFACE;
        // The reference goes to the control through the overrides below, so holding the point
        // keeps the whole control alive.
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP GetConnectionInterface(IID* id) override { return id ? (*id = kEventsId, S_OK) : E_POINTER; }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    STDMETHODIMP Advise(IUnknown* listener, DWORD* cookie) override {
        if (!listener || !cookie)
            return E_POINTER;
        // The listener is asked for the events' own interface first and for plain IDispatch
        // second. Either query brings a reference, which the table keeps until Unadvise or the
        // destructor releases it.
        IDispatch* events = nullptr;
        if (FAILED(listener->QueryInterface(kEventsId, reinterpret_cast<void**>(&events))) &&
            FAILED(listener->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&events))))
            return CONNECT_E_CANNOTCONNECT;
        // A cookie is the listener's place, from 1; an empty place is taken again.
        std::size_t place = 0;
        // With cookies 1, 2 and 3 given out and 2 taken back, the search stops at place 1 and
        // cookie 2 is given out again.
        while (place < std::size(m_listeners) && m_listeners[place])
            ++place;
        // All eight places are taken, so the reference that the query brought has to be given back
        // here.
        if (place == std::size(m_listeners)) {
            events->Release();
            return CONNECT_E_ADVISELIMIT;
        }
        m_listeners[place] = events;
        *cookie = static_cast<DWORD>(place + 1);
        return S_OK;
    }
    STDMETHODIMP Unadvise(DWORD cookie) override {
        // Zero is turned away first, because cookie - 1 would wrap round. The cookies 1 to 8 stand
        // for the places 0 to 7.
        if (cookie == 0 || cookie > std::size(m_listeners) || !m_listeners[cookie - 1])
            return CONNECT_E_NOCONNECTION;
        // The place is emptied before the release, so a call that comes back in during Release
        // finds no stale pointer there.
        std::exchange(m_listeners[cookie - 1], nullptr)->Release();
        return S_OK;
    }
    STDMETHODIMP EnumConnections(IEnumConnections** connections) override {
        if (connections)
            *connections = nullptr;
        return E_NOTIMPL;
    }

    /// Tells every listener, each held during its call: a listener may let go of the control.
    void Fire(DISPID event) {
        // The table has a fixed size and each place is read when its turn comes, so listeners may
        // connect or disconnect during a call. One that connects in a later place still hears this
        // event.
        for (IDispatch* listener : m_listeners) {
            if (!listener)
                continue;
            listener->AddRef();
            // The events carry no arguments, and what a listener returns is ignored, so a failing
            // one does not keep the event from the rest.
            DISPPARAMS none{};
            listener->Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
            listener->Release();
        }
    }

private:
    Control& m_owner;
    IDispatch* m_listeners[8]{};
};

/// Draws the box, ticked or not, with the caption beside it, in the area's height.
void PaintTickBox(HDC dc, const RECT& area, bool ticked, const std::wstring& caption) {
    // The box is a square of the shorter side, and min and abs also take in areas whose edges come
    // in reverse order. An area 100 wide and 20 high gives a box of 20 by 20.
    const int side = std::min(std::abs(area.bottom - area.top), std::abs(area.right - area.left));
    const int top = std::min(area.top, area.bottom);
    const int left = std::min(area.left, area.right);
    RECT box{left, top, left + side, top + side};
    ::FillRect(dc, &box, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::FrameRect(dc, &box, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    if (ticked) {
        // The mark's points are fractions of the side. For a side of 20 at the origin they are (4,
        // 10), (8, 16) and (16, 4).
        const POINT mark[] = {{left + side / 5, top + side / 2},
                              {left + 2 * side / 5, top + 4 * side / 5},
                              {left + 4 * side / 5, top + side / 5}};
        ::Polyline(dc, mark, 3);
    }
    // A quarter of the side is left free between box and caption: with a side of 20 the text
    // starts at 25.
    RECT text{left + side + side / 4, top, std::max(area.left, area.right), top + side};
    // The background between the letters stays as it is. The old mode is put back because the
    // device context may be the container's.
    const int mode = ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    ::SetBkMode(dc, mode);
}

// Declared ahead because Control registers it with the window class, while its body needs the
// whole of Control.
LRESULT CALLBACK TickBoxWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The control itself. Its value and caption are what the drawing, the stream, the window and
// IDispatch all share. A click and a property put both change them and then go through Changed,
// which reports to the container, before any event is fired.
class Control final : public ledgrove::LibraryObject<IOleObject, IPersistStorage, IViewObject, IOleControl, IDispatch,
                                                     IProvideClassInfo2, IConnectionPointContainer, IOleInPlaceObject> {
public:
    Control() = default;
    ~Control() override {
        // The member is cleared before the window goes. WM_NCDESTROY arrives during DestroyWindow,
        // and OnWindowDestroyed then finds no match and makes no call to the site from a control
        // that is being destroyed.
        if (m_window)
            ::DestroyWindow(std::exchange(m_window, nullptr));
        if (m_site)
            m_site->Release();
        if (m_sink)
            m_sink->Release();
    }

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override {
        // The new site is held before the old one is released, so that setting the same site again
        // cannot drop its last reference in between. Null just lets go of the site.
        if (site)
            site->AddRef();
        if (m_site)
            m_site->Release();
        m_site = site;
        return S_OK;
    }
    STDMETHODIMP GetClientSite(IOleClientSite** site) override {
        if (!site)
            return E_POINTER;
        // The assignment is meant: without a site the caller gets null and S_OK, and there is
        // nothing to count.
        if ((*site = m_site))
            m_site->AddRef();
        return S_OK;
    }
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    // The save option plays no part here, since Changed asks the site to save at each change.
    STDMETHODIMP Close(DWORD) override { return InPlaceDeactivate(); }
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    /// The primary verb is a click: the box is ticked or unticked. Shown, the control goes active in place where its
    /// site lets it; hidden, it leaves its place.
    STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, LPCRECT) override {
        switch (verb) {
        case OLEIVERB_PRIMARY:
            Click();
            return S_OK;
        // The rectangle and the parent window that come with the verb are not used:
        // ActivateInPlace asks the site for both.
        case OLEIVERB_SHOW:
        case OLEIVERB_INPLACEACTIVATE:
        case OLEIVERB_UIACTIVATE:
            return ActivateInPlace();
        case OLEIVERB_HIDE:
            return InPlaceDeactivate();
        default:
            return S_OK;
        }
    }
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return OLE_S_USEREG; }
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* id) override { return GetClassID(id); }
    STDMETHODIMP GetUserType(DWORD, LPOLESTR* type) override {
        // As an array its size counts the closing zero: 9 characters, 18 bytes. The copy below
        // takes the zero along, and the caller frees the memory with CoTaskMemFree.
        static constexpr wchar_t kName[] = L"Tick Box";
        if (!type)
            return E_POINTER;
        *type = static_cast<LPOLESTR>(::CoTaskMemAlloc(sizeof kName));
        if (!*type)
            return E_OUTOFMEMORY;
        std::copy(std::begin(kName), std::end(kName), *type);
        return S_OK;
    }
    // The size is kept in memory and Save does not write it, so each new object starts from the
    // default of m_extent.
    STDMETHODIMP SetExtent(DWORD, SIZEL* size) override { return size ? (m_extent = *size, S_OK) : E_POINTER; }
    STDMETHODIMP GetExtent(DWORD, SIZEL* size) override { return size ? (*size = m_extent, S_OK) : E_POINTER; }
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
    // The flags ask the container to set the site before it loads the control, to activate it
    // whenever it is visible, and to have it drawn anew after a resize, as the box's side follows
    // from the area.
    STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override {
        if (!status)
            return E_POINTER;
        *status = OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST | OLEMISC_INSIDEOUT |
                  OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;
        return S_OK;
    }
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IPersistStorage: the value and the caption in one stream.
    STDMETHODIMP GetClassID(CLSID* id) override { return id ? (*id = kControlClass, S_OK) : E_POINTER; }
    STDMETHODIMP IsDirty() override { return m_dirty ? S_OK : S_FALSE; }
    // The members' initial values already make a new control: unticked, with its default caption.
    STDMETHODIMP InitNew(IStorage*) override { return S_OK; }
    STDMETHODIMP Load(IStorage* storage) override {
        IStream* stream = nullptr;
        if (!storage || FAILED(storage->OpenStream(kStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream)))
            return STG_E_FILENOTFOUND;
        // The stream holds a 4-byte value, a 4-byte count of characters and the characters without
        // a closing zero. A ticked box with the caption "Tick Box" takes 4 + 4 + 16 = 24 bytes.
        // Save writes the same order, and the two must change together.
        LONG value = 0;
        ULONG length = 0;
        ULONG read = 0;
        HRESULT result = stream->Read(&value, sizeof value, &read);
        // If the first read falls short, the second is skipped and the count stays below 4, so the
        // next test turns that case away too.
        if (SUCCEEDED(result) && read == sizeof value)
            result = stream->Read(&length, sizeof length, &read);
        // A caption longer than a line of text marks a damaged stream.
        if (SUCCEEDED(result) && read == sizeof length && length <= 1024) {
            // The bound on the length keeps this allocation to about 2 KB. A length of 0 passes as
            // well: nothing is read, and the caption becomes empty.
            std::wstring caption(length, L'\0');
            result = stream->Read(caption.data(), length * sizeof(wchar_t), &read);
            if (SUCCEEDED(result) && read == length * sizeof(wchar_t)) {
                // The members are set once everything has been read, so a load that fails leaves
                // the control as it was.
                m_value = value != 0;
                m_caption = std::move(caption);
                stream->Release();
                return S_OK;
            }
        }
        stream->Release();
        return STG_E_READFAULT;
    }
    STDMETHODIMP Save(IStorage* storage, BOOL) override {
        IStream* stream = nullptr;
        if (!storage ||
            FAILED(storage->CreateStream(kStream, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream)))
            return STG_E_WRITEFAULT;
        // The flag is widened to the 4 bytes that Load expects, whatever size bool has.
        const LONG value = m_value ? 1 : 0;
        const ULONG length = static_cast<ULONG>(m_caption.size());
        HRESULT result = stream->Write(&value, sizeof value, nullptr);
        if (SUCCEEDED(result))
            result = stream->Write(&length, sizeof length, nullptr);
        if (SUCCEEDED(result))
            result = stream->Write(m_caption.data(), length * sizeof(wchar_t), nullptr);
        stream->Release();
        // The mark is cleared after the last write has succeeded. After a failure the control
        // still counts as changed and can be saved again.
        if (SUCCEEDED(result))
            m_dirty = false;
        return result;
    }
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    // There is nothing to let go of: Load and Save release their stream before they return and do
    // not keep the storage.
    STDMETHODIMP HandsOffStorage() override { return S_OK; }

    // IViewObject: a box, ticked or not, and the caption beside it.
    STDMETHODIMP Draw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                      BOOL(CALLBACK*)(ULONG_PTR), ULONG_PTR) override {
        if (!dc || !bounds)
            return E_INVALIDARG;
        PaintTickBox(dc, RECT{bounds->left, bounds->top, bounds->right, bounds->bottom}, m_value, m_caption);
        return S_OK;
    }
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override { return E_NOTIMPL; }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD, DWORD, IAdviseSink* sink) override {
        // As with the site, the new sink is held before the old one is released. There is one sink
        // at a time, and its aspect and flags are not kept, since Changed reports the content
        // aspect in any case.
        if (sink)
            sink->AddRef();
        if (m_sink)
            m_sink->Release();
        m_sink = sink;
        return S_OK;
    }
    STDMETHODIMP GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }

    // IOleControl
    STDMETHODIMP GetControlInfo(CONTROLINFO* info) override {
        if (!info)
            return E_POINTER;
        info->hAccel = nullptr;
        info->cAccel = 0;
        info->dwFlags = 0;
        return S_OK;
    }
    STDMETHODIMP OnMnemonic(MSG*) override { return E_NOTIMPL; }
    STDMETHODIMP OnAmbientPropertyChange(DISPID) override { return S_OK; }
    STDMETHODIMP FreezeEvents(BOOL) override { return S_OK; }

    // IDispatch: "Value" and "Caption".
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return count ? (*count = 0, S_OK) : E_POINTER; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        // Further names would be those of arguments, and neither property has any.
        if (count != 1 || !names || !ids)
            return E_INVALIDARG;
        // The comparison ignores case and does not depend on the locale, so "value" and "VALUE"
        // find the same property.
        if (::CompareStringOrdinal(names[0], -1, L"Value", -1, TRUE) == CSTR_EQUAL)
            return *ids = kValue, S_OK;
        if (::CompareStringOrdinal(names[0], -1, L"Caption", -1, TRUE) == CSTR_EQUAL)
            return *ids = kCaption, S_OK;
        *ids = DISPID_UNKNOWN;
        return DISP_E_UNKNOWNNAME;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO*,
                        UINT*) override {
        if (id != kValue && id != kCaption)
            return DISP_E_MEMBERNOTFOUND;
        if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
            if (!parameters || parameters->cArgs != 1)
                return DISP_E_BADPARAMCOUNT;
            VARIANT value;
            ::VariantInit(&value);
            // The argument is converted into a variant of its own, so the caller's stays untouched
            // and other types will do: the number 1 ticks the box, and the number 5 makes the
            // caption "5".
            if (FAILED(::VariantChangeType(&value, &parameters->rgvarg[0], 0, id == kValue ? VT_BOOL : VT_BSTR)))
                return DISP_E_TYPEMISMATCH;
            // Kept to tell a real change of the value. Putting the same value again, or a caption,
            // marks the control as changed but fires no Change event.
            const bool wasTicked = m_value;
            // A null BSTR is a valid empty string, but assign may not be given a null pointer,
            // hence the replacement.
            if (id == kValue)
                m_value = value.boolVal != VARIANT_FALSE;
            else
                m_caption.assign(value.bstrVal ? value.bstrVal : L"");
            ::VariantClear(&value);
            // By now the member is set and the variant cleared, because the sink, the site and the
            // listeners may call back in and read the property.
            Changed();
            if (m_value != wasTicked)
                Fire(kChangeEvent);
            return S_OK;
        }
        // What is not a put is answered as a read. A caller that wants no result has nothing to
        // receive.
        if (!result)
            return S_OK;
        ::VariantInit(result);
        if (id == kValue) {
            result->vt = VT_BOOL;
            result->boolVal = m_value ? VARIANT_TRUE : VARIANT_FALSE;
        } else {
            result->vt = VT_BSTR;
            // The string is a copy that belongs to the caller, who frees it by clearing the
            // variant.
            result->bstrVal = ::SysAllocStringLen(m_caption.data(), static_cast<UINT>(m_caption.size()));
        }
        return S_OK;
    }

    // IProvideClassInfo2: the class and its events, from the library's own type library.
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override {
        if (!info)
            return E_POINTER;
        *info = nullptr;
        wchar_t path[MAX_PATH];
        const DWORD length = ::GetModuleFileNameW(g_module, path, MAX_PATH);
        // A length of MAX_PATH means that the path was cut off, so it cannot be used.
        if (length == 0 || length >= MAX_PATH)
            return E_FAIL;
        ITypeLib* library = nullptr;
        // The library is loaded from this module's own file, and REGKIND_NONE keeps the call from
        // entering it in the registry.
        HRESULT result = ::LoadTypeLibEx(path, REGKIND_NONE, &library);
        if (SUCCEEDED(result)) {
            result = library->GetTypeInfoOfGuid(kControlClass, info);
            library->Release();
        }
        return result;
    }
    // The id given here is the one that FindConnectionPoint takes, so a container can go from the
    // class to its events without knowing them beforehand.
    STDMETHODIMP GetGUID(DWORD kind, GUID* id) override {
        if (!id)
            return E_POINTER;
        if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
            return E_INVALIDARG;
        *id = kEventsId;
        return S_OK;
    }

    // IOleInPlaceObject: the window over the control's place.
    STDMETHODIMP GetWindow(HWND* window) override {
        if (!window)
            return E_POINTER;
        *window = m_window;
        return m_window ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override {
        // A second call finds no window and does nothing. Otherwise the member is cleared before
        // the window goes, so that OnWindowDestroyed stays silent and the site is told once,
        // below.
        if (!m_window)
            return S_OK;
        ::DestroyWindow(std::exchange(m_window, nullptr));
        TellSiteDeactivated();
        return S_OK;
    }
    STDMETHODIMP UIDeactivate() override { return S_OK; }
    STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT) override {
        if (!position)
            return E_POINTER;
        // Without a window the place need not be remembered, since ActivateInPlace asks the site
        // for it each time.
        if (m_window)
            ::MoveWindow(m_window, position->left, position->top, position->right - position->left,
                         position->bottom - position->top, TRUE);
        return S_OK;
    }
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }

    /// A click on the control's window, or its primary verb.
    void Click() {
        // The value turns first and the events come last, so a listener that reads Value during
        // Click already gets the new state. A click turns the value each time, so Change follows
        // without a comparison.
        m_value = !m_value;
        Changed();
        if (m_window)
            ::InvalidateRect(m_window, nullptr, TRUE);
        Fire(kClickEvent);
        Fire(kChangeEvent);
    }
    void Paint(HDC dc, const RECT& area) const { PaintTickBox(dc, area, m_value, m_caption); }
    /// Its window can go with the container's window, which is its parent: the activation ends with it.
    void OnWindowDestroyed(HWND window) {
        // There is no match when InPlaceDeactivate or the destructor has already cleared the
        // member, nor when creation fails before the member is set. Those paths deal with the site
        // themselves.
        if (window != m_window)
            return;
        // Cleared before the site is told, so that a site which answers with InPlaceDeactivate
        // finds nothing left to do.
        m_window = nullptr;
        TellSiteDeactivated();
    }

    // IConnectionPointContainer: one point, for the events.
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override {
        if (points)
            *points = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP FindConnectionPoint(REFIID id, IConnectionPoint** point) override {
        if (!point)
            return E_POINTER;
        *point = nullptr;
        if (id != kEventsId)
            return CONNECT_E_NOCONNECTION;
        *point = &m_point;
        // The point has no count of its own, so the caller's reference is taken on the control.
        AddRef();
        return S_OK;
    }

private:
    // These three ids name bases of interfaces in the class's list. Each needs a cast to the one
    // derived interface, because a void pointer must already point at the right function table.
    void* Extra(REFIID id) override {
        if (id == IID_IPersist)
            return static_cast<IPersistStorage*>(this);
        if (id == IID_IProvideClassInfo)
            return static_cast<IProvideClassInfo2*>(this);
        if (id == IID_IOleWindow)
            return static_cast<IOleInPlaceObject*>(this);
        return nullptr;
    }

    /// The site as an in-place site, with a reference; null when it is none.
    IOleInPlaceSite* InPlaceSite() const {
        IOleInPlaceSite* site = nullptr;
        if (m_site)
            m_site->QueryInterface(IID_IOleInPlaceSite, reinterpret_cast<void**>(&site));
        return site;
    }

    void TellSiteDeactivated() const {
        if (IOleInPlaceSite* site = InPlaceSite()) {
            site->OnInPlaceDeactivate();
            site->Release();
        }
    }

    /// As a control does: where the site lets it, its window goes over the place that the site gives.
    HRESULT ActivateInPlace() {
        // Already active, as when a container shows the control and then activates it: the window
        // stays and the site is not told twice.
        if (m_window)
            return S_OK;
        IOleInPlaceSite* site = InPlaceSite();
        if (!site)
            return E_NOTIMPL;
        HWND parent = nullptr;
        // The comparison is with S_OK itself, because S_FALSE, the site's way of refusing, would
        // pass as a success.
        HRESULT result = site->CanInPlaceActivate() == S_OK ? site->GetWindow(&parent) : E_FAIL;
        if (SUCCEEDED(result))
            result = site->OnInPlaceActivate();
        if (SUCCEEDED(result)) {
            IOleInPlaceFrame* frame = nullptr;
            IOleInPlaceUIWindow* document = nullptr;
            RECT position{};
            RECT clip{};
            // The caller has to fill in the structure's size before the call.
            OLEINPLACEFRAMEINFO info{sizeof info, FALSE, nullptr, nullptr, 0};
            result = site->GetWindowContext(&frame, &document, &position, &clip, &info);
            // The frame and the document window come along with the rectangles but are not used,
            // so their references go back at once, whether or not the call succeeded.
            if (frame)
                frame->Release();
            if (document)
                document->Release();
            // The last argument hands the control to the window procedure, which stores it at
            // WM_NCCREATE. A place from (10, 20) to (110, 44) gives a window of 100 by 24.
            if (SUCCEEDED(result) && RegisterWindowClass())
                m_window = ::CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE, position.left, position.top,
                                             position.right - position.left, position.bottom - position.top, parent,
                                             nullptr, g_module, this);
            // The site has already been told of the activation, so whichever later step failed, it
            // must hear that the activation is over.
            if (!m_window) {
                site->OnInPlaceDeactivate();
                result = E_FAIL;
            }
        }
        site->Release();
        return result;
    }

    static bool RegisterWindowClass() {
        // The class is shared by all controls of the module. The first one registers it, and later
        // ones find it here, since registering it twice would fail.
        WNDCLASSW known{};
        if (::GetClassInfoW(g_module, kWindowClass, &known))
            return true;
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &TickBoxWindowProc;
        windowClass.hInstance = g_module;
        windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kWindowClass;
        return ::RegisterClassW(&windowClass) != 0;
    }

    void Fire(DISPID event) {
        // A listener may release the last outside reference. Without this one the control, and the
        // point inside it, would be gone in the middle of the loop.
        AddRef();
        m_point.Fire(event);
        Release();
    }

    /// The container draws it again and keeps the change.
    void Changed() {
        // The mark is set before the site is asked to save, because a successful Save clears it;
        // set afterwards, it would leave a stored control marked as changed.
        m_dirty = true;
        if (m_sink)
            m_sink->OnViewChange(DVASPECT_CONTENT, -1);
        if (m_site)
            m_site->SaveObject();
    }

    IOleClientSite* m_site = nullptr;
    IAdviseSink* m_sink = nullptr;
    // Not null exactly while the control is active in place; the other methods take it as the sign
    // of that state.
    HWND m_window = nullptr;
    EventPoint m_point{*this};
    // In hundredths of a millimetre, as OLE measures extents: 30 mm by 6 mm.
    SIZEL m_extent{3000, 600};
    bool m_value = false;
    bool m_dirty = false;
    std::wstring m_caption = L"Tick Box";
};

/// The handlers of the control's window while it is active in place: it paints the control, and a click of the left
/// button, let go over it, ticks or unticks it. A message that none takes goes to the system's window procedure.
struct TickBoxWindow {
    // Null until WM_NCCREATE has stored the control and again after WM_NCDESTROY, so the handlers
    // test it. The structure is made anew for each message and can keep nothing between two of
    // them.
    Control* control = nullptr;

    bool OnEraseBackground(ledgrove::Message& message) {
        // Reports the background as erased. OnPaint fills the whole area itself, and erasing it
        // first would make it flicker.
        message.result = 1;
        return true;
    }

    bool OnPaint(ledgrove::Message& message) {
        PAINTSTRUCT paint{};
        const HDC dc = ::BeginPaint(message.window, &paint);
        RECT area{};
        ::GetClientRect(message.window, &area);
        ::FillRect(dc, &area, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        const HGDIOBJ font = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
        if (control)
            control->Paint(dc, area);
        ::SelectObject(dc, font);
        ::EndPaint(message.window, &paint);
        return true;
    }

    // The capture brings the button's release to this window even when the pointer has left it.
    bool OnLeftButtonDown(ledgrove::Message& message) {
        ::SetCapture(message.window);
        return true;
    }

    /// As a check box does: the click counts where the button is let go over the control.
    bool OnLeftButtonUp(ledgrove::Message& message) {
        // Without the capture the press did not begin here, or the capture was lost meanwhile, so
        // the release is no click.
        if (::GetCapture() != message.window)
            return true;
        ::ReleaseCapture();
        RECT area{};
        ::GetClientRect(message.window, &area);
        // With the capture the pointer may be left of or above the window. The casts keep the
        // sign: 0xFFFB becomes -5, not 65531.
        const POINT at{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
        if (control && ::PtInRect(&area, at)) {
            // The click may end in the control's code, which may end its activation or let go of the control.
            control->AddRef();
            control->Click();
            control->Release();
        }
        return true;
    }

    bool OnNcDestroy(ledgrove::Message& message) {
        ::SetWindowLongPtrW(message.window, GWLP_USERDATA, 0);
        // The stored pointer is already zero, so messages sent while the site is being told no
        // longer reach the control.
        if (control)
            control->OnWindowDestroyed(message.window);
        // Not taken, so that the system's procedure still does its own part of the destruction.
        return false;
    }
};

LRESULT CALLBACK TickBoxWindowProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    using ledgrove::On;
    static constexpr ledgrove::MessageEntry<TickBoxWindow> kMessages[] = {
        On<WM_ERASEBKGND, &TickBoxWindow::OnEraseBackground>(), On<WM_PAINT, &TickBoxWindow::OnPaint>(),
        On<WM_LBUTTONDOWN, &TickBoxWindow::OnLeftButtonDown>(), On<WM_LBUTTONUP, &TickBoxWindow::OnLeftButtonUp>(),
        On<WM_NCDESTROY, &TickBoxWindow::OnNcDestroy>(),
    };
    // The creation parameter is the control itself, stored as it was passed, without a reference.
    // No handler takes this message, so it goes on to DefWindowProcW, whose answer lets the
    // creation continue.
    if (id == WM_NCCREATE)
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    TickBoxWindow handlers{reinterpret_cast<Control*>(::GetWindowLongPtrW(window, GWLP_USERDATA))};
    ledgrove::Message message{.window = window, .id = id, .wParam = wParam, .lParam = lParam};
    if (ledgrove::Dispatch(handlers, kMessages, message))
        return message.result;
    return ::DefWindowProcW(window, id, wParam, lParam);
}

// Defined down here, as are the two methods that follow, because Control must be complete before
// its members can be called.
ULONG EventPoint::AddRef() {
    return m_owner.AddRef();
}

ULONG EventPoint::Release() {
    return m_owner.Release();
}

HRESULT EventPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
    if (!container)
        return E_POINTER;
    *container = &m_owner;
    m_owner.AddRef();
    return S_OK;
}

class Factory final : public ledgrove::LibraryObject<IClassFactory> {
public:
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** out) override {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* made = new Control;
        // The query takes the caller's reference, and the maker's is then dropped. If the
        // interface is not there, that release ends the new control.
        const HRESULT result = made->QueryInterface(id, out);
        made->Release();
        return result;
    }
    STDMETHODIMP LockServer(BOOL lock) override {
        // Locks go into the same count that DllCanUnloadNow reads, so one number decides whether
        // the library may go.
        lock ? ++ledgrove::LiveLibraryObjects() : --ledgrove::LiveLibraryObjects();
        return S_OK;
    }
};

std::wstring ClassKey() {
    // The text of an id takes 38 characters with its braces, and a closing zero.
    wchar_t text[64];
    ::StringFromGUID2(kControlClass, text, 64);
    return std::wstring{L"CLSID\\"} + text;
}

bool SetValue(const std::wstring& path, const wchar_t* name, const std::wstring& value) {
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr))
        return false;
    // The size is in bytes and includes the closing zero: "Apartment" takes (9 + 1) * 2 = 20. A
    // null name sets the key's default value.
    const LONG written = ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
    return written == ERROR_SUCCESS;
}

}  // namespace
}  // namespace tickbox

using namespace tickbox;

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        ::DisableThreadLibraryCalls(module);
    } else if (reason == DLL_PROCESS_DETACH) {
        // A library's window classes outlive it unless it takes them back.
        ::UnregisterClassW(kWindowClass, module);
    }
    return TRUE;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID id, REFIID wanted, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (id != kControlClass)
        return CLASS_E_CLASSNOTAVAILABLE;
    // As in CreateInstance, the query's reference is the caller's, and a failed query ends the
    // factory with this release.
    auto* factory = new Factory;
    const HRESULT result = factory->QueryInterface(wanted, out);
    factory->Release();
    return result;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    return ledgrove::LiveLibraryObjects() == 0 ? S_OK : S_FALSE;
}

/// Enters the control in the class root, where COM finds it, as a control.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer() {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(g_module, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return SELFREG_E_CLASS;
    const std::wstring key = ClassKey();
    // The first value that cannot be written ends the registration. "Apartment" makes COM keep an
    // object's calls on the thread of its apartment, on which the control relies, as its members
    // have no locks.
    if (!SetValue(key, nullptr, L"Tick Box") || !SetValue(key + L"\\InprocServer32", nullptr, path) ||
        !SetValue(key + L"\\InprocServer32", L"ThreadingModel", L"Apartment") ||
        !SetValue(key + L"\\Control", nullptr, L""))
        return SELFREG_E_CLASS;
    return S_OK;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllUnregisterServer() {
    ::RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey().c_str());
    // The outcome of the deletion is not passed on, so a control that is not registered counts as
    // removed.
    return S_OK;
}
