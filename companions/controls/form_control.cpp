// A form control as an embedded object: its site, verbs, stored state, picture, class information and events.
#include "form_control.h"

#include <algorithm>
#include <exception>
#include <span>
#include <utility>
#include <vector>

#include "control_look.h"
#include "platform/base/com/type_info.h"
#include "platform/base/system/handles.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

namespace formcontrols {
namespace {

/// The stream in which a container's picture cache finds the first picture of an object.
constexpr wchar_t kPictureStream[] = L"\2OlePres000";
/// The fields of the head of a picture there that hold no value of the picture's own.
constexpr DWORD kFormatByNumber = 0xFFFFFFFF;     // a standard clipboard format, given by its number, follows
constexpr DWORD kNoTargetDevice = sizeof(DWORD);  // a target device of nothing but its own size
constexpr DWORD kAllOfTheObject = 0xFFFFFFFF;
constexpr DWORD kNoAdviceFlags = 0;
constexpr DWORD kReserved = 0;
/// The picture is of the screen's pixels, at most so many on a side.
constexpr int kPixelsPerInch = 96;
constexpr int kLargestPictureSide = 2048;

// MulDiv rounds to the nearest: a check box of 3000 by 600 becomes 113 by 23 pixels. The lower
// bound also covers an extent of zero and the -1 that MulDiv gives on overflow.
int PicturePixels(LONG hundredthsOfMillimetre) {
    return std::clamp(::MulDiv(hundredthsOfMillimetre, kPixelsPerInch, ledgrove::CDrawInfo::kHimetricPerInch), 1,
                      kLargestPictureSide);
}

/// The description of the kind's class in the library's own type library.
HRESULT ClassInfoOf(Kind kind, ITypeInfo** info) {
    *info = nullptr;
    wchar_t path[MAX_PATH];
    // A path that does not fit comes back cut off with the full buffer size as its length, so that
    // counts as failure too.
    const DWORD length = ::GetModuleFileNameW(Module(), path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return E_FAIL;
    ledgrove::ComPtr<ITypeLib> library;
    // REGKIND_NONE loads the library without writing anything to the registry.
    const HRESULT result = ::LoadTypeLibEx(path, REGKIND_NONE, library.Put());
    return FAILED(result) ? result : library->GetTypeInfoOfGuid(ledgrove::StandInControlClass(kind), info);
}

}  // namespace

// Answers for its own two interfaces and does not pass other requests on to the control, which is
// a separate object to its callers.
STDMETHODIMP EventPoint::QueryInterface(REFIID id, void** out) {
    if (!out)
        return E_POINTER;
    *out = id == IID_IUnknown || id == IID_IConnectionPoint ? this : nullptr;
    if (!*out)
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

// The point has no count of its own. Its references count on the control, so whoever holds the
// point keeps the control alive as well.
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

// The cookie is the listener's place plus one, so the first gets 1 and 0 never stands for a
// connection. When no place is free the listener is refused.
STDMETHODIMP EventPoint::Advise(IUnknown* listener, DWORD* cookie) {
    if (!listener || !cookie)
        return E_POINTER;
    ledgrove::ComPtr<IDispatch> events;
    // The events' own interface is asked for first. A plain IDispatch will do as well, because
    // events are sent through Invoke alone.
    if (FAILED(listener->QueryInterface(kEventsId, events.PutVoid())) &&
        FAILED(listener->QueryInterface(IID_IDispatch, events.PutVoid())))
        return CONNECT_E_CANNOTCONNECT;
    // An empty place is taken again.
    const auto place = std::ranges::find_if(m_listeners, [](const auto& taken) { return !taken; });
    if (place == m_listeners.end())
        return CONNECT_E_ADVISELIMIT;
    *place = std::move(events);
    *cookie = static_cast<DWORD>(place - m_listeners.begin() + 1);
    return S_OK;
}

STDMETHODIMP EventPoint::Unadvise(DWORD cookie) {
    // Zero is ruled out first, since one less would run far past the end of the places.
    if (cookie == 0 || cookie > m_listeners.size() || !m_listeners[cookie - 1])
        return CONNECT_E_NOCONNECTION;
    // The place is emptied and not removed, so the cookies of the other listeners keep their
    // meaning.
    m_listeners[cookie - 1].Reset();
    return S_OK;
}

void EventPoint::Fire(DISPID event) {
    for (const ledgrove::ComPtr<IDispatch>& listener : m_listeners) {
        // A listener may disconnect during its own call, which empties its place; this copy holds
        // it until Invoke has returned.
        const ledgrove::ComPtr<IDispatch> held = listener;
        if (!held)
            continue;
        DISPPARAMS none{};
        // The events carry no arguments, and a listener that fails does not keep the others from
        // hearing.
        held->Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
    }
}

Control::Control(Kind kind) : m_extent{DefaultExtent(kind)}, m_state{ControlState::New(kind)} {}

// The handle is cleared before the window is destroyed, so OnWindowDestroyed finds no match and
// does not call the site from a control that is going away.
Control::~Control() {
    if (m_window)
        ::DestroyWindow(std::exchange(m_window, nullptr));
}

// The site kept here is the one that activation, deactivation and saving go to; DoVerb does not
// use the site it is passed.
STDMETHODIMP Control::SetClientSite(IOleClientSite* site) {
    m_site = ledgrove::ComPtr<IOleClientSite>{site};
    return S_OK;
}

STDMETHODIMP Control::GetClientSite(IOleClientSite** site) {
    if (!site)
        return E_POINTER;
    m_site.CopyTo(site);
    return S_OK;
}

// The kinds that are typed into, chosen from or scrolled do nothing on the primary verb and still
// report success, as does any verb not listed.
STDMETHODIMP Control::DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, LPCRECT) {
    switch (verb) {
    case OLEIVERB_PRIMARY:
        // A spin button's primary verb counts up, as its first arrow does.
        if (IsClickedOnly(m_state.kind))
            Click(1);
        return S_OK;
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

// The name is copied into memory from CoTaskMemAlloc, which the caller frees, as COM expects of a
// returned string.
STDMETHODIMP Control::GetUserType(DWORD, LPOLESTR* type) {
    if (!type)
        return E_POINTER;
    const std::wstring name = KindName(m_state.kind);
    *type = static_cast<LPOLESTR>(::CoTaskMemAlloc((name.size() + 1) * sizeof(wchar_t)));
    if (!*type)
        return E_OUTOFMEMORY;
    // One character more than the name, so that the terminator goes along.
    std::copy(name.c_str(), name.c_str() + name.size() + 1, *type);
    return S_OK;
}

STDMETHODIMP Control::GetMiscStatus(DWORD, DWORD* status) {
    if (!status)
        return E_POINTER;
    *status = kMiscStatus;
    return S_OK;
}

STDMETHODIMP Control::GetClassID(CLSID* id) {
    return id ? (*id = ledgrove::StandInControlClass(m_state.kind), S_OK) : E_POINTER;
}

// Reads the bytes into a new state first, and the present state gives way only to a whole one;
// after a failed read the control is as it was. The kind comes from the control, not from the
// storage.
STDMETHODIMP Control::Load(IStorage* storage) {
    ledgrove::ComPtr<IStream> stream;
    if (!storage ||
        FAILED(storage->OpenStream(kStateStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Put())))
        return STG_E_FILENOTFOUND;
    STATSTG facts{};
    HRESULT result = stream->Stat(&facts, STATFLAG_NONAME);
    std::optional<ControlState> state;
    // The size is checked before the memory is taken, so a damaged stream cannot ask for more than
    // kLargestState.
    if (SUCCEEDED(result) && facts.cbSize.QuadPart <= kLargestState) {
        std::vector<BYTE> bytes(static_cast<std::size_t>(facts.cbSize.QuadPart));
        ULONG read = 0;
        result = stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
        // Fewer bytes than the stream announced count as damage.
        if (SUCCEEDED(result) && read == bytes.size())
            state = LoadState(m_state.kind, bytes);
    }
    if (!state)
        return STG_E_READFAULT;
    m_state = std::move(*state);
    // The picture object is rebuilt from the new bytes, and then a window that is already open
    // shows the new state.
    MakePictureFromState();
    ShowStateInChild();
    return S_OK;
}

// Writes two streams, the state and a picture of it. The control counts as saved when both have
// succeeded. STGM_CREATE replaces a stream left by an earlier save.
STDMETHODIMP Control::Save(IStorage* storage, BOOL) {
    ledgrove::ComPtr<IStream> stream;
    if (!storage || FAILED(storage->CreateStream(kStateStream, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                                 stream.Put())))
        return STG_E_WRITEFAULT;
    const std::vector<BYTE> bytes = SaveState(m_state);
    HRESULT result = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    if (SUCCEEDED(result))
        result = SavePicture(*storage);
    if (SUCCEEDED(result))
        m_dirty = false;
    return result;
}

HRESULT Control::SavePicture(IStorage& storage) const {
    // A container that opens a document without running the code of the objects in it draws them from the picture
    // that they stored, in the form of its picture cache: a head, then a device-independent bitmap.
    const int width = PicturePixels(m_extent.cx);
    const int height = PicturePixels(m_extent.cy);
    std::vector<BYTE> picture;
    try {
        const ledgrove::BitmapCanvas canvas{{width, height}, ::GetSysColor(COLOR_WINDOW)};
        PaintWithPicture(canvas, RECT{0, 0, width, height});
        ::GdiFlush();
        // The rows from the bottom up, as every reader of such a bitmap takes them.
        const BITMAPINFOHEADER info{sizeof info, width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        const auto* header = reinterpret_cast<const BYTE*>(&info);
        picture.assign(header, header + sizeof info);
        // GDI may hold back drawing, so the pixels are read after the flush above.
        const std::span<std::uint32_t> pixels = canvas.GetPixels();
        // The canvas has its top row first and the bitmap its bottom row first, so a picture 23
        // rows high begins with row 22.
        for (int row = height - 1; row >= 0; --row) {
            const auto* bits = reinterpret_cast<const BYTE*>(pixels.data() + static_cast<std::size_t>(row) * width);
            // At four bytes a pixel each row is already a multiple of four bytes, as the format
            // demands, and needs no filling. A picture of 113 by 23 takes 40 + 23 * 452 = 10436
            // bytes, header included.
            picture.insert(picture.end(), bits, bits + width * sizeof(std::uint32_t));
        }
    } catch (const std::exception&) {
        // Caught here so that no exception leaves through a COM call; Save hands the error code
        // on.
        return E_OUTOFMEMORY;
    }
    // Ten words in the order that the picture cache reads them. The extent stays in hundredths of
    // a millimetre although the bitmap is in pixels, and the last word is the length of what
    // follows.
    const DWORD fields[] = {kFormatByNumber,
                            CF_DIB,
                            kNoTargetDevice,
                            DVASPECT_CONTENT,
                            kAllOfTheObject,
                            kNoAdviceFlags,
                            kReserved,
                            static_cast<DWORD>(m_extent.cx),
                            static_cast<DWORD>(m_extent.cy),
                            static_cast<DWORD>(picture.size())};
    ledgrove::ComPtr<IStream> stream;
    if (FAILED(
            storage.CreateStream(kPictureStream, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.Put())))
        return STG_E_WRITEFAULT;
    HRESULT result = stream->Write(fields, sizeof fields, nullptr);
    if (SUCCEEDED(result))
        result = stream->Write(picture.data(), static_cast<ULONG>(picture.size()), nullptr);
    return result;
}

// Draws the whole control whatever aspect is asked for; of the arguments, the device context and
// the bounds are used.
STDMETHODIMP Control::Draw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                           BOOL(CALLBACK*)(ULONG_PTR), ULONG_PTR) {
    if (!dc || !bounds)
        return E_INVALIDARG;
    PaintWithPicture(dc, RECT{bounds->left, bounds->top, bounds->right, bounds->bottom});
    return S_OK;
}

// Shared by the window, Draw and the stored picture, so the three look alike. The picture lies
// over the control's own drawing.
void Control::PaintWithPicture(HDC dc, const RECT& area) const {
    PaintControl(dc, area, m_state);
    if (m_picture)
        PaintPicture(dc, area, *m_picture);
}

// Keeps the picture twice: as an object to draw and as bytes to save. Both are replaced together,
// and on the error returns both stay as they were. Null removes them.
HRESULT Control::SetPicture(IPicture* picture) {
    if (!picture) {
        m_picture = nullptr;
        m_state.picture.clear();
        return S_OK;
    }
    const ledgrove::ComPtr<IPersistStream> persist = ledgrove::QueryAs<IPersistStream>(picture);
    ledgrove::ComPtr<IStream> stream;
    if (!persist || FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, stream.Put())) ||
        FAILED(persist->Save(stream.Get(), TRUE)))
        return CTL_E_INVALIDPICTURE;
    STATSTG facts{};
    HGLOBAL memory = nullptr;
    // The same limit that LoadState sets, so a picture taken in here can be loaded again.
    if (FAILED(stream->Stat(&facts, STATFLAG_NONAME)) || facts.cbSize.QuadPart > kLargestPicture ||
        FAILED(::GetHGlobalFromStream(stream.Get(), &memory)))
        return CTL_E_INVALIDPICTURE;
    const ledgrove::LockedGlobal locked{memory};
    const auto size = static_cast<std::size_t>(facts.cbSize.QuadPart);
    if (locked.GetBytes().size() < size)
        return E_OUTOFMEMORY;
    // The memory block may be larger than what was written to it, so the length comes from the
    // stream and not from the block.
    const std::span<const BYTE> bytes = locked.GetBytes().first(size);
    m_state.picture.assign(bytes.begin(), bytes.end());
    m_picture = picture;
    return S_OK;
}

// The way back from SetPicture. When the bytes will not load as a picture they are dropped, so the
// next save does not carry them on.
void Control::MakePictureFromState() {
    m_picture = nullptr;
    if (m_state.picture.empty())
        return;
    ledgrove::ComPtr<IStream> stream;
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, stream.Put())) ||
        FAILED(stream->Write(m_state.picture.data(), static_cast<ULONG>(m_state.picture.size()), nullptr)))
        return;
    const LARGE_INTEGER start{};
    // Writing has left the position at the end; without going back the loader would find nothing
    // to read.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    // A picture that does not load again is none.
    if (FAILED(::OleLoadPicture(stream.Get(), static_cast<LONG>(m_state.picture.size()), FALSE, IID_IPicture,
                                m_picture.PutVoid())))
        m_state.picture.clear();
}

// Keeps one sink, so a new one takes the place of the last; the aspect and the flags are not
// looked at.
STDMETHODIMP Control::SetAdvise(DWORD, DWORD, IAdviseSink* sink) {
    m_sink = ledgrove::ComPtr<IAdviseSink>{sink};
    return S_OK;
}

// Reports no accelerator keys and no special treatment of Enter or Escape.
STDMETHODIMP Control::GetControlInfo(CONTROLINFO* info) {
    if (!info)
        return E_POINTER;
    info->hAccel = nullptr;
    info->cAccel = 0;
    info->dwFlags = 0;
    return S_OK;
}

STDMETHODIMP Control::GetClassInfo(ITypeInfo** info) {
    return info ? ClassInfoOf(m_state.kind, info) : E_POINTER;
}

// There is one description, at index 0. It is worked out from the class's description on each
// call.
STDMETHODIMP Control::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (!info)
        return E_POINTER;
    *info = nullptr;
    if (index != 0)
        return DISP_E_BADINDEX;
    // The members are the class's default interface, the one that is not its events.
    ledgrove::ComPtr<ITypeInfo> type;
    if (const HRESULT result = ClassInfoOf(m_state.kind, type.Put()); FAILED(result))
        return result;
    return ledgrove::FindImplementedType(*type, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE, IMPLTYPEFLAG_FDEFAULT,
                                         info);
}

STDMETHODIMP Control::GetGUID(DWORD kind, GUID* id) {
    if (!id)
        return E_POINTER;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
        return E_INVALIDARG;
    *id = kEventsId;
    return S_OK;
}

STDMETHODIMP Control::FindConnectionPoint(REFIID id, IConnectionPoint** point) {
    if (!point)
        return E_POINTER;
    *point = nullptr;
    if (id != kEventsId)
        return CONNECT_E_NOCONNECTION;
    *point = &m_point;
    // A reference on the control serves for the point too, since the point's own count goes there.
    AddRef();
    return S_OK;
}

// IPersist, IProvideClassInfo and IOleWindow are bases of the interfaces named in the casts, and
// each cast says through which one the pointer is taken. No reference is added here.
void* Control::Extra(REFIID id) {
    if (id == IID_IPersist)
        return static_cast<IPersistStorage*>(this);
    if (id == IID_IProvideClassInfo)
        return static_cast<IProvideClassInfo2*>(this);
    if (id == IID_IOleWindow)
        return static_cast<IOleInPlaceObject*>(this);
    return nullptr;
}

void Control::Fire(DISPID event) {
    // A listener may let go of the control.
    const ledgrove::ComPtr<IOleObject> alive{this};
    m_point.Fire(event);
}

// Marked before the site is asked to save, because the site may call Save at once, and that clears
// the mark again. The sink hears of the new look before that.
void Control::Changed() {
    m_dirty = true;
    if (m_sink)
        m_sink->OnViewChange(DVASPECT_CONTENT, -1);
    if (m_site)
        m_site->SaveObject();
}

void Control::ChangedByThePerson() {
    // The state is saved before the event goes out, so whatever a listener does comes after the
    // person's change has been handed to the container.
    Changed();
    Fire(kChangeEvent);
}

}  // namespace formcontrols
