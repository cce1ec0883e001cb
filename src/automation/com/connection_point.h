// A connection point of an event source: the sinks connected for one interface, in the order they connected.
#pragma once

#include <functional>
#include <span>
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

    /// The places, empty ones included.
    std::size_t GetCount() const { return m_sinks.size(); }
    /// The sink at a place, as the point's interface; null for an empty place or one past the end.
    IUnknown* GetAt(std::size_t index) const { return index < m_sinks.size() ? m_sinks[index].Get() : nullptr; }
    /// Calls `call(Sink*)` for the places there were when it began, each sink held for its call: one connected
    /// meanwhile is left out, one disconnected before its turn is passed over.
    template <class Sink, class Call>
    void ForEachSink(Call&& call) const {
        const std::size_t count = m_sinks.size();
        for (std::size_t index = 0; index < count; ++index)
            if (const ComPtr<IUnknown> sink{GetAt(index)})
                call(static_cast<Sink*>(sink.Get()));
    }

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

/// IConnectionPointContainer's two methods for an object whose points are these, in this order.
HRESULT FindConnectionPoint(std::span<CConnectionPoint* const> points, REFIID id, IConnectionPoint** point);
HRESULT EnumConnectionPoints(std::span<CConnectionPoint* const> points, IEnumConnectionPoints** result);

}  // namespace ledgrove
