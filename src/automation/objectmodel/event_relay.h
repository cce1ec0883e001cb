// The event relay: an extension project's source of its load and unload events, for any dispatch sink.
#pragma once

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/model_events.h"

namespace ledgrove {

/// `COmEventRelay`, linked to the extension project object without a cache: the project's destruction does not reach
/// it, and it keeps its link until it is released.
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

/// A new relay for the object it relays for; E_FAIL for a model version other than 8.
HRESULT GetOmEventRelay(IOmEventRelay** result, void* relayed, int version);

}  // namespace ledgrove
