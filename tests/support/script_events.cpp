// The sink that turns an object's events into calls of a script's procedures.
#include "support/script_events.h"

#include <optional>
#include <vector>

#include "platform/base/com/variant.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/strings.h"

namespace ledgrove::test {
namespace {

/// The interface that the source names as its default events.
GUID FindEventInterface(IUnknown& source) {
    const ComPtr<IProvideClassInfo2> info = QueryAs<IProvideClassInfo2>(&source);
    if (!info)
        throw COleException{E_NOINTERFACE};
    GUID events{};
    ThrowIfFailed(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events));
    return events;
}

/// The description of the events, found in the type library of the source's class.
ComPtr<ITypeInfo> FindEventTypeInfo(IUnknown& source, const GUID& events) {
    // FindEventInterface must have run on the same source first: it throws when IProvideClassInfo2
    // is absent, and info is used here unchecked. The way leads from the class to its type library
    // and from there to the events by their GUID, so both must be described in one library.
    const ComPtr<IProvideClassInfo2> info = QueryAs<IProvideClassInfo2>(&source);
    ComPtr<ITypeInfo> classInfo;
    ThrowIfFailed(info->GetClassInfo(classInfo.Put()));
    ComPtr<ITypeLib> library;
    UINT index = 0;
    ThrowIfFailed(classInfo->GetContainingTypeLib(library.Put(), &index));
    ComPtr<ITypeInfo> eventInfo;
    ThrowIfFailed(library->GetTypeInfoOfGuid(events, eventInfo.Put()));
    return eventInfo;
}

/// Writes a value back through a by-reference argument of the source, in the type that the argument points to.
void StoreThrough(const VARIANT& argument, const VARIANT& value) {
    // An argument of VT_BYREF | VT_I4 leaves VT_I4, the type to convert to and to pick the pointer
    // by.
    const VARTYPE type = argument.vt & ~VT_BYREF;
    Variant converted;
    // A value that does not convert, such as the text abc for a VT_I4, leaves the source's
    // variable as it was.
    if (FAILED(::VariantChangeType(&converted, const_cast<VARIANT*>(&value), 0, type)))
        return;
    switch (type) {
    case VT_UI1:
        *argument.pbVal = converted.bVal;
        break;
    case VT_I2:
        *argument.piVal = converted.iVal;
        break;
    case VT_I4:
        *argument.plVal = converted.lVal;
        break;
    case VT_R4:
        *argument.pfltVal = converted.fltVal;
        break;
    case VT_R8:
        *argument.pdblVal = converted.dblVal;
        break;
    case VT_DATE:
        *argument.pdate = converted.date;
        break;
    case VT_CY:
        *argument.pcyVal = converted.cyVal;
        break;
    case VT_BOOL:
        *argument.pboolVal = converted.boolVal;
        break;
    // The variable owns its string: the old one is freed and the new one moves in. The emptied
    // variant keeps no claim on it.
    case VT_BSTR:
        ::SysFreeString(*argument.pbstrVal);
        *argument.pbstrVal = std::exchange(converted.bstrVal, nullptr);
        converted.vt = VT_EMPTY;
        break;
    case VT_DISPATCH:
        if (*argument.ppdispVal)
            (*argument.ppdispVal)->Release();
        *argument.ppdispVal = std::exchange(converted.pdispVal, nullptr);
        converted.vt = VT_EMPTY;
        break;
    default:
        break;  // no event of ours passes other types by reference
    }
}

}  // namespace

// The source holds a reference to this object from Advise on, so it may outlive the binding; after
// Detach it still takes events but calls nothing.
class ScriptEventBinding::Sink : public ComObject<IDispatch> {
public:
    Sink(const GUID& events, ComPtr<ITypeInfo> eventInfo, IDispatch& procedures, std::string prefix)
        : m_events(events), m_eventInfo(std::move(eventInfo)), m_procedures(&procedures), m_prefix(std::move(prefix)) {}

    /// Lets go of the script, so that no cycle of references outlives the binding.
    void Detach() { m_procedures.Reset(); }
    int GetDeliveredCount() const { return m_delivered; }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info)
            *info = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

    STDMETHODIMP Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO* exception,
                        UINT*) override {
        return GuardComMethod([&] {
            ++m_delivered;
            const std::optional<DISPID> procedure = FindProcedure(event);
            if (!procedure || !m_procedures)
                return S_OK;
            return CallProcedure(*procedure, parameters, exception);
        });
    }

private:
    void* FindInterface(REFIID id) override {
        // A source asks for its own event interface when it is advised. That is a dispatch
        // interface, called through IDispatch::Invoke, so the IDispatch pointer serves.
        if (id == m_events)
            return static_cast<IDispatch*>(this);
        return ComObject::FindInterface(id);
    }

    /// The procedure for an event, looked up once per event.
    std::optional<DISPID> FindProcedure(DISPID event) {
        // A miss is remembered as well: a procedure that the script defines after the first such
        // event is not found any more.
        if (const auto known = m_procedureOf.find(event); known != m_procedureOf.end())
            return known->second;
        std::optional<DISPID> found;
        BSTR name = nullptr;
        UINT count = 0;
        if (SUCCEEDED(m_eventInfo->GetNames(event, &name, 1, &count)) && count == 1) {
            const UniqueBstr owned{name};
            // With the prefix Grid, the event Click is looked up as Grid_Click. GetIDsOfNames
            // takes a pointer to writable text, hence the named string.
            std::wstring wanted = ToWide(m_prefix) + L"_" + std::wstring{name, ::SysStringLen(name)};
            LPOLESTR names[] = {wanted.data()};
            DISPID id = DISPID_UNKNOWN;
            if (m_procedures && SUCCEEDED(m_procedures->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
                found = id;
        }
        m_procedureOf.emplace(event, found);
        return found;
    }

    HRESULT CallProcedure(DISPID procedure, DISPPARAMS* parameters, EXCEPINFO* exception) {
        const UINT count = parameters ? parameters->cArgs : 0;
        // The source's arguments, last first as IDispatch has them; by-reference ones through a value of our own.
        std::vector<Variant> values(count);
        std::vector<VARIANT> passed(count);
        for (UINT i = 0; i < count; ++i) {
            const VARIANT& argument = parameters->rgvarg[i];
            // A VT_BYREF | VT_I4 is copied into a Variant and goes to the script as a reference to
            // that, so that the script can assign any type. A reference to a VARIANT already
            // allows this and is passed on as it is.
            if ((argument.vt & VT_BYREF) && (argument.vt & VT_TYPEMASK) != VT_VARIANT) {
                ThrowIfFailed(::VariantCopyInd(&values[i], const_cast<VARIANT*>(&argument)));
                passed[i].vt = VT_VARIANT | VT_BYREF;
                passed[i].pvarVal = &values[i];
            } else {
                passed[i] = argument;
            }
        }
        DISPPARAMS call{passed.data(), nullptr, count, 0};
        Variant result;
        const ComPtr<IDispatch> procedures = m_procedures;  // the procedure may end the binding
        const HRESULT called = procedures->Invoke(procedure, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &call,
                                                  &result, exception, nullptr);
        // Only arguments that went through values are written back, whether or not the call
        // succeeded. The pointer comparison tells them from the source's own VARIANT references.
        for (UINT i = 0; i < count; ++i) {
            if (passed[i].vt == (VT_VARIANT | VT_BYREF) && passed[i].pvarVal == &values[i])
                StoreThrough(parameters->rgvarg[i], values[i]);
        }
        return called;
    }

    GUID m_events;
    ComPtr<ITypeInfo> m_eventInfo;
    ComPtr<IDispatch> m_procedures;
    std::string m_prefix;
    // An empty entry marks an event that was looked up in vain.
    std::map<DISPID, std::optional<DISPID>> m_procedureOf;
    int m_delivered = 0;
};

// A failure throws, and the destructor does not run then, so it can rely on a point and a cookie.
// FindEventInterface comes first because it checks the source.
ScriptEventBinding::ScriptEventBinding(IUnknown& source, IDispatch& procedures, std::string prefix) {
    const GUID events = FindEventInterface(source);
    m_sink = MakeRef<Sink>(events, FindEventTypeInfo(source, events), procedures, std::move(prefix));
    const ComPtr<IConnectionPointContainer> container = QueryAs<IConnectionPointContainer>(&source);
    if (!container)
        throw COleException{E_NOINTERFACE};
    ThrowIfFailed(container->FindConnectionPoint(events, m_point.Put()));
    ThrowIfFailed(m_point->Advise(m_sink->GetUnknown(), &m_cookie));
}

ScriptEventBinding::~ScriptEventBinding() {
    // Events stop before the script is let go; Detach matters in case the source still holds the
    // sink.
    m_point->Unadvise(m_cookie);
    m_sink->Detach();
}

int ScriptEventBinding::GetDeliveredCount() const {
    return m_sink->GetDeliveredCount();
}

}  // namespace ledgrove::test
