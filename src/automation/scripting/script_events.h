// Delivers an object's events to a script's procedures by name: neither engine binds `Sub Item_Event` to a named
// item's events by itself, so the host connects a sink of its own to the object's event source.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <ocidl.h>

#include "platform/base/com/com_object.h"

namespace ledgrove {

/// The description of the events of an object that tells its default event interface through IProvideClassInfo2;
/// null when it tells none.
[[nodiscard]] ComPtr<ITypeInfo> FindSourceEventInfo(IUnknown& source);

/// While it lives, each event of the source calls the handler that `findBound` gives for the event's name, or else
/// the procedure `prefix_EventName` of the namespace, when the namespace has one; an event without either is
/// answered as handled. By-reference arguments reach the
/// procedure as VT_VARIANT|VT_BYREF, the only form through which VBScript writes back, and what it wrote is copied
/// back into the source's argument in the source's type.
class ScriptEventBinding : NonCopyable {
public:
    /// The source tells its event interface through IProvideClassInfo2, and the events' names through the type
    /// information of that interface (IProvideClassInfo). Throws COleException when either fails or the source
    /// refuses the connection.
    using BoundHandlers = std::function<ComPtr<IDispatch>(std::string_view event)>;
    /// A handler failed (a member the handler lacks is no failure), or ran past its time.
    using FailureHandler = std::function<void(std::string_view event, HRESULT result, bool timedOut)>;

    /// Each handler's call runs against the script deadline.
    ScriptEventBinding(IUnknown& source, IDispatch& procedures, std::string prefix, BoundHandlers findBound = {},
                       FailureHandler onFailure = {});
    ~ScriptEventBinding();

    /// The events delivered so far, with or without a procedure.
    int GetDeliveredCount() const;

private:
    class Sink;

    ComPtr<IConnectionPoint> m_point;
    Ref<Sink> m_sink;
    DWORD m_cookie = 0;
};

}  // namespace ledgrove
