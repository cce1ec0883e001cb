// A connection point of an event source: the sinks connected for one interface, in the order they connected.
#pragma once

#include <functional>
#include <vector>

#include <ocidl.h>
#include <olectl.h>

#include "platform/base/com/com_object.h"

namespace ledgrove {

/// Its container is the object that holds it: the point counts its references on the container, which must outlive
/// every reference to the point, and answers the container for `GetConnectionPointContainer`.
///
/// A cookie is the connection's place plus one; a disconnected sink leaves its place empty, so later cookies stay
/// what they were.
class CConnectionPoint final : public IConnectionPoint, NonCopyable {
public:
    /// `onAdvise` hears each connection (true) and disconnection (false) once it is made.
    CConnectionPoint(IConnectionPointContainer& container, const GUID& interfaceId,
                     std::function<void(bool advise)> onAdvise = {});
    ~CConnectionPoint();

    /// The interface is GUID_NULL until one is set.
    void SetInterfaceId(const GUID& id) { m_interfaceId = id; }
    const GUID& GetInterfaceId() const { return m_interfaceId; }

    /// The sinks connected now, each with a reference, in the order they connected: what firing walks, so that a sink
    /// that disconnects or connects others while it is called changes nothing of the pass.
    std::vector<ComPtr<IUnknown>> GetConnections() const;
    /// Lets go of every sink.
    void DisconnectAll();

    STDMETHODIMP QueryInterface(REFIID id, void** result) override;
    STDMETHODIMP_(ULONG) AddRef() override { return m_container.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_container.Release(); }

    STDMETHODIMP GetConnectionInterface(IID* id) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

private:
    IConnectionPointContainer& m_container;
    GUID m_interfaceId;
    std::function<void(bool)> m_onAdvise;
    std::vector<ComPtr<IUnknown>> m_sinks;
};

/// Enumerates a container's connection points, each with a reference.
ComPtr<IEnumConnectionPoints> MakeConnectionPointEnumerator(std::vector<ComPtr<IConnectionPoint>> points);

}  // namespace ledgrove
