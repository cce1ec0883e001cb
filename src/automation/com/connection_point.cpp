// Connecting sinks, and the enumerators of connections and of connection points.
#include "automation/com/connection_point.h"

#include "automation/com/enumerator.h"
#include "automation/com/query_interface.h"
#include "platform/base/exceptions.h"

namespace ledgrove {

/// A connection as the enumerator keeps it: it holds the sink while the enumerator lives, and the caller's copy holds
/// a reference of its own.
struct HeldConnection {
    ComPtr<IUnknown> sink;
    // The cookie that Advise answered, so a caller can hand it from the enumeration to Unadvise.
    DWORD cookie;
};

template <>
struct EnumeratorItem<IEnumConnections> {
    using Item = CONNECTDATA;
    using Stored = HeldConnection;
    // The reference added here belongs to whoever receives the item, and Clear gives back the same
    // one. The sink is not checked for null: EnumConnections leaves empty places out of the list.
    static HRESULT CopyOut(CONNECTDATA* to, const HeldConnection& from) {
        from.sink->AddRef();
        *to = {from.sink.Get(), from.cookie};
        return S_OK;
    }
    static void Clear(CONNECTDATA* item) { item->pUnk->Release(); }
};

template <>
struct EnumeratorItem<IEnumConnectionPoints> {
    using Item = IConnectionPoint*;
    using Stored = ComPtr<IConnectionPoint>;
    // Pairs with Clear in the same way. A null pointer in the list would crash here, so whoever
    // calls MakeConnectionPointEnumerator must pass none.
    static HRESULT CopyOut(IConnectionPoint** to, const ComPtr<IConnectionPoint>& from) {
        from->AddRef();
        *to = from.Get();
        return S_OK;
    }
    static void Clear(IConnectionPoint** item) { (*item)->Release(); }
};

// The container is kept as a plain reference without AddRef: a counted one, held by a part of the
// container, would keep the container alive for ever.
CConnectionPoint::CConnectionPoint(IConnectionPointContainer& container, const GUID& interfaceId,
                                   std::function<void(bool advise)> onAdvise)
    : m_container(container), m_interfaceId(interfaceId), m_onAdvise(std::move(onAdvise)) {}

CConnectionPoint::~CConnectionPoint() {
    DisconnectAll();
}

std::vector<ComPtr<IUnknown>> CConnectionPoint::GetConnections() const {
    std::vector<ComPtr<IUnknown>> connected;
    for (const ComPtr<IUnknown>& sink : m_sinks) {
        if (sink)
            connected.push_back(sink);
    }
    return connected;
}

// The places go as well as the sinks, so the next Advise answers cookie 1 again. `m_onAdvise` is
// not told of these disconnections.
void CConnectionPoint::DisconnectAll() {
    // Released outside the list: a sink's release may come back here.
    std::vector<ComPtr<IUnknown>> sinks = std::exchange(m_sinks, {});
    sinks.clear();
}

STDMETHODIMP CConnectionPoint::QueryInterface(REFIID id, void** result) {
    return AnswerInterface(id, result, [this](const GUID& wanted) -> void* {
        // Only the point's own interfaces are answered, though its references count on the
        // container. The container's interfaces are reached through GetConnectionPointContainer.
        return wanted == IID_IUnknown || wanted == IID_IConnectionPoint ? static_cast<IConnectionPoint*>(this)
                                                                        : nullptr;
    });
}

STDMETHODIMP CConnectionPoint::GetConnectionInterface(IID* id) {
    if (!id)
        return E_POINTER;
    *id = m_interfaceId;
    return S_OK;
}

STDMETHODIMP CConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
    if (!container)
        return E_POINTER;
    m_container.AddRef();
    *container = &m_container;
    return S_OK;
}

STDMETHODIMP CConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    // The cookie is cleared before any check, so a failed call leaves 0, which is never a
    // connection's cookie.
    if (cookie)
        *cookie = 0;
    if (!sink || !cookie)
        return E_POINTER;
    return GuardComMethod([&] {
        // The sink must speak the interface; what is kept is that interface.
        ComPtr<IUnknown> wanted;
        // The pointer kept must be the one for `m_interfaceId`, not the caller's IUnknown:
        // ForEachSink casts it straight to its sink type.
        if (FAILED(sink->QueryInterface(m_interfaceId, wanted.PutVoid())) || !wanted)
            return CONNECT_E_CANNOTCONNECT;
        // A new sink goes to the end even when an earlier place is empty. With three places, the
        // second one empty, it becomes the fourth and gets cookie 4; filling the gap would give a
        // cookie out twice.
        m_sinks.push_back(std::move(wanted));
        *cookie = static_cast<DWORD>(m_sinks.size());
        if (m_onAdvise)
            m_onAdvise(true);
        return S_OK;
    });
}

STDMETHODIMP CConnectionPoint::Unadvise(DWORD cookie) {
    // Cookie 0 must be refused before the subtraction, which would wrap round. A second Unadvise
    // with the same cookie finds the place empty and fails.
    if (cookie == 0 || cookie > m_sinks.size() || !m_sinks[cookie - 1])
        return CONNECT_E_NOCONNECTION;
    // The place is emptied first, so a call that comes back during the callback no longer finds
    // the sink. The local reference lets go of it only on return, after `m_onAdvise` has run.
    const ComPtr<IUnknown> sink = std::exchange(m_sinks[cookie - 1], nullptr);
    return GuardComMethod([&] {
        if (m_onAdvise)
            m_onAdvise(false);
        return S_OK;
    });
}

STDMETHODIMP CConnectionPoint::EnumConnections(IEnumConnections** connections) {
    if (!connections)
        return E_POINTER;
    *connections = nullptr;
    return GuardComMethod([&] {
        std::vector<HeldConnection> snapshot;
        // The cookie comes from the place in `m_sinks`, not in the snapshot: with the second of
        // three places empty, the two entries carry cookies 1 and 3.
        for (std::size_t i = 0; i < m_sinks.size(); ++i) {
            if (m_sinks[i])
                snapshot.push_back({m_sinks[i], static_cast<DWORD>(i + 1)});
        }
        *connections = SnapshotEnumerator<IEnumConnections>::Make(std::move(snapshot)).Detach();
        return S_OK;
    });
}

ComPtr<IEnumConnectionPoints> MakeConnectionPointEnumerator(std::vector<ComPtr<IConnectionPoint>> points) {
    return SnapshotEnumerator<IEnumConnectionPoints>::Make(std::move(points));
}

HRESULT FindConnectionPoint(std::span<CConnectionPoint* const> points, REFIID id, IConnectionPoint** point) {
    if (!point)
        return E_POINTER;
    *point = nullptr;
    const std::optional<GUID> wanted = ReadInterfaceId(id);
    if (!wanted)
        return E_INVALIDARG;
    for (CConnectionPoint* candidate : points) {
        // A point whose interface has not been set holds GUID_NULL and matches only that. Of two
        // points with the same interface the first one wins.
        if (candidate->GetInterfaceId() == *wanted) {
            candidate->AddRef();
            *point = candidate;
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

HRESULT EnumConnectionPoints(std::span<CConnectionPoint* const> points, IEnumConnectionPoints** result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    // The list takes a reference on each point, which counts on the container, so a living
    // enumerator over at least one point keeps the container alive too.
    return GuardComMethod([&] {
        *result = MakeConnectionPointEnumerator({points.begin(), points.end()}).Detach();
        return S_OK;
    });
}

}  // namespace ledgrove
