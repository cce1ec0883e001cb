// The event relay: an extension project's source of its load and unload events, for any dispatch sink.
#pragma once

#include <array>

#include "automation/com/connection_point.h"
#include "automation/com/dual_dispatch.h"
#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

/// The relay's own handling of the extension's notifications: it implements IOmExtensionEvents, and hands each call
/// on to the dispatch sinks of its second connection point only. The first point takes sinks of the interface
/// itself, which the relay never calls.
template <class Derived>
class OmExtensionNotifications : public IOmExtensionEvents, public IConnectionPointContainer {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return Dispatch::GetTypeInfoCount(count); }
    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override { return Dispatch::GetTypeInfo(index, info); }
    STDMETHODIMP GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        return Dispatch::GetIDsOfNames(id, names, count, ids);
    }
    STDMETHODIMP Invoke(DISPID member, REFIID id, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override {
        return Dispatch::Invoke(static_cast<IOmExtensionEvents*>(this), member, id, flags, params, result, exception,
                                argumentError);
    }

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override {
        return ledgrove::EnumConnectionPoints(GetPoints(), points);
    }
    STDMETHODIMP FindConnectionPoint(REFIID id, IConnectionPoint** point) override {
        return ledgrove::FindConnectionPoint(GetPoints(), id, point);
    }

    STDMETHODIMP OnLoad() override { return Send(kOnLoad); }
    STDMETHODIMP OnUnload() override { return Send(kOnUnload); }

    void* FindOwnInterface(const GUID& id) {
        if (id == IID_IConnectionPointContainer)
            return static_cast<IConnectionPointContainer*>(this);
        return id == __uuidof(IOmExtensionEvents) ? static_cast<IOmExtensionEvents*>(this) : nullptr;
    }

protected:
    OmExtensionNotifications() = default;
    ~OmExtensionNotifications() = default;

private:
    using Dispatch = DualDispatch<IOmExtensionEvents, static_cast<int>(TypeLibrary::Model)>;
    static constexpr DISPID kOnLoad = 1;
    static constexpr DISPID kOnUnload = 2;

    /// Each dispatch sink there was when it began, as a method without arguments; what they answer is not looked at.
    HRESULT Send(DISPID event) {
        m_dispatchSinks.ForEachSink<IDispatch>([event](IDispatch* sink) {
            DISPPARAMS none{};
            sink->Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
        });
        return S_OK;
    }

    std::array<CConnectionPoint*, 2> GetPoints() { return {&m_interfaceSinks, &m_dispatchSinks}; }

    CConnectionPoint m_interfaceSinks{*this, __uuidof(IOmExtensionEvents)};
    CConnectionPoint m_dispatchSinks{*this, __uuidof(IOmExtensionEventsDisp)};
};

/// `COmEventRelay`, linked to the extension project object without a cache: the project's destruction does not reach
/// it, and it keeps its link until it is released.
class COmEventRelay final : public OmClass<COmEventRelay, IOmEventRelayGlue<COmEventRelay>, COmLinkBase,
                                           OmExtensionNotifications<COmEventRelay>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmEventRelay); }
    /// The point that hears the events: a client that connects where this names receives them.
    static const GUID& GetDefaultSourceId() { return __uuidof(IOmExtensionEventsDisp); }

    ComPtr<IDispatch> GetApplication() const;
    ComPtr<IDispatch> GetParent() const { return GetApplication(); }
};

/// A new relay for the object it relays for; E_FAIL for a model version other than 8.
HRESULT GetOmEventRelay(IOmEventRelay** result, void* relayed, int version);

}  // namespace ledgrove
