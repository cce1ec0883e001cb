// The sink that turns an object's events into calls of a script's procedures.
#include "automation/scripting/script_events.h"

#include <optional>
#include <vector>

#include "automation/com/script_deadline.h"
#include "platform/base/com/variant.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

/// The interface that the source names as its default events.
GUID FindEventInterface(IUnknown& source) {
    // A source that doesn't offer IProvideClassInfo2 can't name its events and ends in
    // E_NOINTERFACE, which FindSourceEventInfo turns into null and the binding's constructor
    // passes on.
    const ComPtr<IProvideClassInfo2> info = QueryAs<IProvideClassInfo2>(&source);
    if (!info)
        throw COleException{E_NOINTERFACE};
    GUID events{};
    ThrowIfFailed(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events));
    return events;
}

/// The description of the events, found in the type library of the source's class.
ComPtr<ITypeInfo> FindEventTypeInfo(IUnknown& source, const GUID& events) {
    // Not tested for null: both callers run FindEventInterface on the same source first, and that
    // throws when the interface is missing.
    const ComPtr<IProvideClassInfo2> info = QueryAs<IProvideClassInfo2>(&source);
    ComPtr<ITypeInfo> classInfo;
    ThrowIfFailed(info->GetClassInfo(classInfo.Put()));
    ComPtr<ITypeLib> library;
    UINT index = 0;
    // The class description leads to its type library, and the library is then searched by the
    // events' GUID. The result is needed because events arrive as numbers only, and FindTarget
    // gets their names from it.
    ThrowIfFailed(classInfo->GetContainingTypeLib(library.Put(), &index));
    ComPtr<ITypeInfo> eventInfo;
    ThrowIfFailed(library->GetTypeInfoOfGuid(events, eventInfo.Put()));
    return eventInfo;
}

/// Writes a value back through a by-reference argument of the source, in the type that the argument points to.
void StoreThrough(const VARIANT& argument, const VARIANT& value) {
    // Without the by-reference bit the plain type remains: 0x400B, a by-reference VT_BOOL, gives
    // 0x000B.
    const VARTYPE type = argument.vt & ~VT_BYREF;
    Variant converted;
    // A value that can't be converted leaves the source's argument as it was.
    if (FAILED(ChangeVariantType(&converted, const_cast<VARIANT*>(&value), 0, type)))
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
    case VT_BSTR:
        ::SysFreeString(*argument.pbstrVal);
        *argument.pbstrVal = std::exchange(converted.bstrVal, nullptr);
        // The string now belongs to the source. Emptying the variant keeps its destructor from
        // freeing it a second time; the object pointer below is handed over in the same way.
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

// The object that the source calls. The source holds it through the connection point and it holds
// the script's procedures, so Detach has to break that chain when the binding ends.
class ScriptEventBinding::Sink : public ComObject<IDispatch> {
public:
    Sink(const GUID& events, ComPtr<ITypeInfo> eventInfo, IDispatch& procedures, std::string prefix,
         BoundHandlers findBound, FailureHandler onFailure)
        : m_events(events),
          m_eventInfo(std::move(eventInfo)),
          m_procedures(&procedures),
          m_prefix(std::move(prefix)),
          m_findBound(std::move(findBound)),
          m_onFailure(std::move(onFailure)) {}

    /// Lets go of the script, so that no cycle of references outlives the binding.
    void Detach() {
        m_procedures.Reset();
        m_findBound = {};
        m_onFailure = {};
        // The remembered targets hold references to the script's objects too, so dropping
        // `m_procedures` alone would not let go of them.
        m_targetOf.clear();
    }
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
            // Counts each call, also those without a handler and those that come after Detach.
            ++m_delivered;
            // After Detach the source may still hold the sink; such a call succeeds and does
            // nothing.
            if (!m_procedures)
                return S_OK;
            // A copy with its own reference, because the handler may end the binding and Detach
            // then empties the map.
            const Target target = FindTarget(event);
            if (!target.object)
                return S_OK;
            const FailureHandler onFailure = m_onFailure;  // the handler may end the binding
            // Starts only once a handler is found and covers just the call, so looking up the name
            // doesn't use the script's time.
            const ScopedScriptDeadline deadline;
            const HRESULT called = CallTarget(target, parameters, exception);
            // A run past the deadline is reported whatever the call returned.
            // DISP_E_MEMBERNOTFOUND alone is no reason for a report, though the source still
            // receives it as the result.
            if (onFailure && (deadline.HasPassed() || (FAILED(called) && called != DISP_E_MEMBERNOTFOUND)))
                onFailure(target.event, called, deadline.HasPassed());
            return called;
        });
    }

private:
    /// What an event calls: a procedure of the namespace, or a bound handler's own value.
    struct Target {
        // Null when nothing handles the event. A bound handler keeps DISPID_VALUE and is called
        // through its default member; a procedure has its own id.
        ComPtr<IDispatch> object;
        DISPID id = DISPID_VALUE;
        std::string event;
    };

    void* FindInterface(REFIID id) override {
        // A source may ask the sink for its event interface by that very GUID. Calls on it go
        // through Invoke, so the IDispatch pointer serves for it.
        if (id == m_events)
            return static_cast<IDispatch*>(this);
        return ComObject::FindInterface(id);
    }

    /// The handler of an event, looked up once per event.
    Target FindTarget(DISPID event) {
        // Events without a handler are remembered as well, so a frequent one costs a single
        // lookup. A procedure added later under that name is therefore not seen by this binding.
        if (const auto known = m_targetOf.find(event); known != m_targetOf.end())
            return known->second;
        Target found;
        BSTR name = nullptr;
        UINT count = 0;
        if (SUCCEEDED(m_eventInfo->GetNames(event, &name, 1, &count)) && count == 1) {
            const UniqueBstr owned{name};
            const std::wstring eventName{name, ::SysStringLen(name)};
            found.event = ToAnsi(eventName);
            // A bound handler comes first; the procedure is looked for only when there is none.
            if (m_findBound)
                found.object = m_findBound(found.event);
            if (!found.object) {
                // With the prefix "Box" and the event "Click" the procedure wanted is "Box_Click".
                std::wstring wanted = ToWide(m_prefix) + L"_" + eventName;
                LPOLESTR names[] = {wanted.data()};
                DISPID id = DISPID_UNKNOWN;
                if (SUCCEEDED(m_procedures->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) {
                    found.object = m_procedures;
                    found.id = id;
                }
            }
        }
        m_targetOf.emplace(event, found);
        return found;
    }

    static HRESULT CallTarget(const Target& target, DISPPARAMS* parameters, EXCEPINFO* exception) {
        const UINT count = parameters ? parameters->cArgs : 0;
        // The source's arguments, last first as IDispatch has them; by-reference ones through a value of our own.
        std::vector<Variant> values(count);
        // Plain VARIANTs, not the owning type: they borrow the source's strings and objects and
        // must not free them. Both vectors have their full size from the start, so the pointers
        // into `values` stay valid.
        std::vector<VARIANT> passed(count);
        for (UINT i = 0; i < count; ++i) {
            const VARIANT& argument = parameters->rgvarg[i];
            // For example, 0x400B, a by-reference VT_BOOL, is copied into `values` and passed as
            // 0x400C, a by-reference VARIANT, which the script can assign any type to. An argument
            // that already is a by-reference VARIANT goes on as it is, and the script writes
            // straight into it.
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
        const ComPtr<IDispatch> object = target.object;  // the handler may end the binding
        const HRESULT called = object->Invoke(target.id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &call, &result,
                                              exception, nullptr);
        // Only arguments that went through `values` are written back; the pointer comparison
        // leaves out the source's own VARIANTs. It happens before the result is returned, whether
        // or not the call succeeded.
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
    BoundHandlers m_findBound;
    FailureHandler m_onFailure;
    std::map<DISPID, Target> m_targetOf;
    int m_delivered = 0;
};

// A way to ask whether a source has events that can be described, without connecting to it: a
// COleException becomes null.
ComPtr<ITypeInfo> FindSourceEventInfo(IUnknown& source) {
    try {
        return FindEventTypeInfo(source, FindEventInterface(source));
    } catch (const COleException&) {
        return nullptr;
    }
}

ScriptEventBinding::ScriptEventBinding(IUnknown& source, IDispatch& procedures, std::string prefix,
                                       BoundHandlers findBound, FailureHandler onFailure) {
    const GUID events = FindEventInterface(source);
    // The description is found before the sink is connected, so even an event raised during Advise
    // can be named.
    m_sink = MakeRef<Sink>(events, FindEventTypeInfo(source, events), procedures, std::move(prefix),
                           std::move(findBound), std::move(onFailure));
    const ComPtr<IConnectionPointContainer> container = QueryAs<IConnectionPointContainer>(&source);
    if (!container)
        throw COleException{E_NOINTERFACE};
    ThrowIfFailed(container->FindConnectionPoint(events, m_point.Put()));
    // If this or an earlier step throws, the destructor doesn't run, so Unadvise is never called
    // with a cookie that was not given.
    ThrowIfFailed(m_point->Advise(m_sink->GetUnknown(), &m_cookie));
}

ScriptEventBinding::~ScriptEventBinding() {
    // The source is disconnected first, while the sink is still whole; only then does the sink let
    // go of the script.
    m_point->Unadvise(m_cookie);
    m_sink->Detach();
}

int ScriptEventBinding::GetDeliveredCount() const {
    return m_sink->GetDeliveredCount();
}

}  // namespace ledgrove
