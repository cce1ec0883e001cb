// The event relay: an extension project's source of its load and unload events, for any dispatch sink.
#pragma once

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/model_events.h"

namespace ledgrove {

/// `COmEventRelay`, linked to the extension project object: once the project is gone, its own members answer
/// E_UNEXPECTED, and the notifications still reach the sinks.
class COmEventRelay final : public OmClass<COmEventRelay, IOmEventRelayGlue<COmEventRelay>, COmLinkBase,
                                           IOmExtensionEventsSender<COmEventRelay>> {
public:
    /// The extension's code calls the relay's IOmExtensionEvents, which hands each call on to the dispatch sinks. A
    /// sink of the interface itself may connect, and hears nothing.
    static constexpr bool kDispatchSinksOnly = true;

    static const GUID& GetClassId() { return __uuidof(OmEventRelay); }
    /// The point that hears the events: a client that connects where this names receives them.
    static const GUID& GetDefaultSourceId() { return __uuidof(IOmExtensionEventsDisp); }

    ComPtr<IDispatch> GetApplication() const;
    ComPtr<IDispatch> GetParent() const { return GetApplication(); }
};

/// A new relay for the object it relays for, told of that object's end through its cache when it has one; E_FAIL for
/// a model version other than 8.
HRESULT GetOmEventRelay(IOmEventRelay** result, void* relayed, WrapperCache* cache, int version);
inline HRESULT GetOmEventRelay(IOmEventRelay** result, void* relayed, int version) {
    return GetOmEventRelay(result, relayed, nullptr, version);
}

}  // namespace ledgrove
