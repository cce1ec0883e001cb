// The base of every dispatch class that fires events: its own connection-point container with an event point and a
// property-notification point, its class information, and a guard against firing one event twice at once.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "automation/com/connection_point.h"
#include "automation/dispatch/dispatch_target.h"

namespace ledgrove {

/// One argument of an event, in the form that the sinks receive it. A text is 8-bit and reaches them as a BSTR; a
/// float reaches them as VT_R8; a flag by reference is a 32-bit integer that the sinks read and write as a
/// VARIANT_BOOL (see InvokeEventSink).
class EventArgument {
public:
    struct Flag {
        std::int32_t* value;
    };

    EventArgument(std::int16_t value) : m_value(value) {}
    EventArgument(std::int32_t value) : m_value(value) {}
    EventArgument(float value) : m_value(static_cast<double>(value)) {}
    EventArgument(double value) : m_value(value) {}
    EventArgument(bool value) : m_value(value) {}
    EventArgument(std::string_view text) : m_value(text) {}
    EventArgument(const std::string& text) : m_value(std::string_view{text}) {}
    EventArgument(const char* text) : m_value(std::string_view{text ? text : ""}) {}
    EventArgument(IDispatch* object) : m_value(object) {}
    /// Passed as its bytes stand: no reference is added, nothing is copied deeply.
    EventArgument(const VARIANT& value) : m_value(value) {}
    /// By reference: the sinks may write into these.
    EventArgument(Flag flag) : m_value(flag) {}
    EventArgument(std::int32_t* value) : m_value(value) {}
    EventArgument(double* value) : m_value(value) {}
    EventArgument(VARIANT* value) : m_value(value) {}

    /// The argument for one sink: a text is a new BSTR, which the caller clears.
    VARIANT Pack() const;
    /// Whether `Pack` makes a new BSTR; a VARIANT given as its bytes stays its lender's, even when it holds one.
    bool IsPackedAsNewText() const { return std::holds_alternative<std::string_view>(m_value); }

private:
    std::variant<std::int16_t, std::int32_t, double, bool, std::string_view, IDispatch*, VARIANT, Flag, std::int32_t*,
                 double*, VARIANT*>
        m_value;
};

/// Calls one sink with the arguments, first argument first; what the sink answers or raises is not looked at, and
/// results come back only through by-reference arguments and argument objects. Throws only when the arguments
/// cannot be packed (CMemoryException).
void InvokeEventSink(IDispatch* sink, DISPID dispid, WORD flags, std::span<const EventArgument> arguments);

class CEventSource : public CDispatchTarget, public IConnectionPointContainer, public IProvideClassInfo2 {
public:
    /// Every constructor of a derived class calls it. The interfaces are those of the class's dispatch interface and
    /// of its events; either may be null.
    void SetInterfaceIDs(const IID* dispatchId, const IID* eventId);

    /// Fires one event to every connected sink, in the order they connected. A firing of an event that is being
    /// fired on this object already is dropped: afterwards `WasDelivered` is false, which the caller counts as
    /// cancelled. An exception from packing the arguments ends the pass and reaches the caller.
    void FireEvent(DISPID dispid, std::initializer_list<EventArgument> arguments = {});
    /// Whether the last `FireEvent` ran its pass.
    bool WasDelivered() const { return m_delivered; }
    /// Whether some event of this object is being fired.
    bool IsFiring() const { return !m_firing.empty(); }

    /// The class of the object, for its class information; by default the class that its table names.
    virtual CLSID GetClassID() const;
    /// Whether the owner of the object is closing; no by default.
    virtual bool IsOwnerClosing() const { return false; }

    STDMETHODIMP QueryInterface(REFIID id, void** result) override {
        return CDispatchTarget::QueryInterface(id, result);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return CDispatchTarget::AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return CDispatchTarget::Release(); }

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID id, IConnectionPoint** point) override;

    STDMETHODIMP GetClassInfo(ITypeInfo** info) override;
    STDMETHODIMP GetGUID(DWORD kind, GUID* id) override;

protected:
    CEventSource();
    ~CEventSource() override;

    void* FindInterface(const GUID& id) override;
    /// A sink has connected (true) or disconnected (false) on the event point.
    virtual void OnEventAdvise(bool /*advise*/) {}

private:
    const IID* m_dispatchId = nullptr;
    const IID* m_eventId = nullptr;
    /// The events being fired now, innermost last.
    std::vector<DISPID> m_firing;
    bool m_delivered = false;
    CConnectionPoint m_eventPoint;
    CConnectionPoint m_propertyPoint;
};

}  // namespace ledgrove
