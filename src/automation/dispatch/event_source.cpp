// Firing events to the sinks of a dispatch object, and its connection points and class information.
#include "automation/dispatch/event_source.h"

#include <algorithm>

#include "automation/com/type_library.h"
#include "platform/base/exceptions.h"
#include "platform/base/scope.h"

namespace ledgrove {
namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

VARIANT EventArgument::Pack() const {
    VARIANT packed{};
    std::visit(Overloaded{
                   [&](std::int16_t value) {
                       packed.vt = VT_I2;
                       packed.iVal = value;
                   },
                   [&](std::int32_t value) {
                       packed.vt = VT_I4;
                       packed.lVal = value;
                   },
                   [&](double value) {
                       packed.vt = VT_R8;
                       packed.dblVal = value;
                   },
                   [&](bool value) {
                       packed.vt = VT_BOOL;
                       packed.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
                   },
                   [&](std::string_view text) {
                       packed.bstrVal = MakeBstr(text).release();
                       packed.vt = VT_BSTR;
                   },
                   [&](IDispatch* object) {
                       packed.vt = VT_DISPATCH;
                       packed.pdispVal = object;
                   },
                   [&](const VARIANT& value) { packed = value; },
                   [&](Flag flag) {
                       if (!flag.value) {
                           packed.vt = VT_BOOL;
                           packed.boolVal = VARIANT_FALSE;
                           return;
                       }
                       // The sink reads a proper VARIANT_BOOL through the pointer, and what it writes lands in the
                       // integer's low 16 bits.
                       *flag.value = *flag.value ? 0x0000FFFF : 0;
                       packed.vt = VT_BOOL | VT_BYREF;
                       packed.pboolVal = reinterpret_cast<VARIANT_BOOL*>(flag.value);
                   },
                   [&](std::int32_t* value) {
                       packed.vt = VT_I4 | VT_BYREF;
                       packed.plVal = reinterpret_cast<LONG*>(value);
                   },
                   [&](double* value) {
                       packed.vt = VT_R8 | VT_BYREF;
                       packed.pdblVal = value;
                   },
                   [&](VARIANT* value) {
                       packed.vt = VT_VARIANT | VT_BYREF;
                       packed.pvarVal = value;
                   },
               },
               m_value);
    return packed;
}

void InvokeEventSink(IDispatch* sink, DISPID dispid, WORD flags, std::span<const EventArgument> arguments) {
    if (!sink)
        return;
    // IDispatch takes the arguments last first. Only the texts made here are ours to clear: a VARIANT given as its
    // bytes is lent by the caller, who clears it, and goes to the next sink as it is.
    std::vector<VARIANT> packed(arguments.size());
    const ScopeExit clearTexts{[&] {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            if (arguments[i].IsPackedAsNewText())
                ::SysFreeString(packed[arguments.size() - 1 - i].bstrVal);
        }
    }};
    for (std::size_t i = 0; i < arguments.size(); ++i)
        packed[arguments.size() - 1 - i] = arguments[i].Pack();
    DISPID putName = DISPID_PROPERTYPUT;
    const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
    DISPPARAMS call{packed.data(), put ? &putName : nullptr, static_cast<UINT>(packed.size()), put ? 1u : 0u};
    Variant result;
    EXCEPINFO exception{};
    UINT argumentError = 0;
    sink->Invoke(dispid, IID_NULL, 0, flags, &call, put ? nullptr : result.Put(), &exception, &argumentError);
    ::SysFreeString(exception.bstrSource);
    ::SysFreeString(exception.bstrDescription);
    ::SysFreeString(exception.bstrHelpFile);
}

CEventSource::CEventSource()
    : m_eventPoint(*this, GUID_NULL, [this](bool advise) { OnEventAdvise(advise); }),
      m_propertyPoint(*this, IID_IPropertyNotifySink) {}

CEventSource::~CEventSource() {
    m_firing.clear();
    m_eventPoint.DisconnectAll();
    m_propertyPoint.DisconnectAll();
}

void CEventSource::SetInterfaceIDs(const IID* dispatchId, const IID* eventId) {
    m_dispatchId = dispatchId;
    m_eventId = eventId;
    m_eventPoint.SetInterfaceId(eventId ? *eventId : GUID_NULL);
}

void CEventSource::FireEvent(DISPID dispid, std::initializer_list<EventArgument> arguments) {
    m_delivered = false;
    if (std::ranges::find(m_firing, dispid) != m_firing.end())
        return;
    // A handler may disconnect its sink or let go of the last reference to this object.
    const ComPtr<IDispatch> alive{GetDispatch()};
    m_firing.push_back(dispid);
    const ScopeExit done{[&] {
        m_firing.pop_back();
        m_delivered = true;
    }};
    for (const ComPtr<IUnknown>& connected : m_eventPoint.GetConnections()) {
        const ComPtr<IDispatch> sink = connected.As<IDispatch>();
        InvokeEventSink(sink.Get(), dispid, DISPATCH_METHOD, {arguments.begin(), arguments.size()});
    }
}

CLSID CEventSource::GetClassID() const {
    const DispatchTable& table = GetDispatchTable();
    return table.classId ? *table.classId : GUID_NULL;
}

void* CEventSource::FindInterface(const GUID& id) {
    if (id == IID_IConnectionPointContainer)
        return static_cast<IConnectionPointContainer*>(this);
    if (id == IID_IProvideClassInfo || id == IID_IProvideClassInfo2)
        return static_cast<IProvideClassInfo2*>(this);
    if (m_dispatchId && id == *m_dispatchId)
        return static_cast<IDispatch*>(this);
    return CDispatchTarget::FindInterface(id);
}

STDMETHODIMP CEventSource::EnumConnectionPoints(IEnumConnectionPoints** points) {
    if (!points)
        return E_POINTER;
    *points = nullptr;
    return GuardComMethod([&] {
        std::vector<ComPtr<IConnectionPoint>> all{&m_propertyPoint};
        if (m_eventId)
            all.emplace_back(&m_eventPoint);
        *points = MakeConnectionPointEnumerator(std::move(all)).Detach();
        return S_OK;
    });
}

STDMETHODIMP CEventSource::FindConnectionPoint(REFIID id, IConnectionPoint** point) {
    if (!point)
        return E_POINTER;
    *point = nullptr;
    const std::optional<GUID> wanted = ReadInterfaceId(id);
    if (!wanted)
        return E_INVALIDARG;
    CConnectionPoint* found = nullptr;
    if (*wanted == IID_IPropertyNotifySink)
        found = &m_propertyPoint;
    else if (m_eventId && *wanted == *m_eventId)
        found = &m_eventPoint;
    if (!found)
        return CONNECT_E_NOCONNECTION;
    found->AddRef();
    *point = found;
    return S_OK;
}

STDMETHODIMP CEventSource::GetClassInfo(ITypeInfo** info) {
    if (!info)
        return E_POINTER;
    *info = nullptr;
    return GuardComMethod([&] { return GetEmbeddedTypeInfo(GetDispatchTable().typeLibrary, GetClassID(), info); });
}

STDMETHODIMP CEventSource::GetGUID(DWORD kind, GUID* id) {
    if (!id)
        return E_POINTER;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
        *id = GUID_NULL;
        return E_INVALIDARG;
    }
    *id = m_eventId ? *m_eventId : GUID_NULL;
    return S_OK;
}

}  // namespace ledgrove
