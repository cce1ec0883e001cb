// Connecting sinks, and the enumerators of connections and of connection points.
#include "automation/com/connection_point.h"

#include <memory>

#include "platform/base/exceptions.h"

namespace ledgrove {
namespace {

/// The caller's copy of an enumerated item holds a reference of its own.
CONNECTDATA CopyItem(const CONNECTDATA& item) {
    item.pUnk->AddRef();
    return item;
}

IConnectionPoint* CopyItem(IConnectionPoint* item) {
    item->AddRef();
    return item;
}

/// Walks a snapshot of items, which its clones share.
template <class Enumerator, class Item, class Items>
class SnapshotEnumerator : public ComObject<Enumerator> {
public:
    SnapshotEnumerator(std::shared_ptr<const Items> items, std::size_t next)
        : m_items(std::move(items)), m_next(next) {}

    STDMETHODIMP Next(ULONG wanted, Item* items, ULONG* fetched) override {
        if (!items || (wanted != 1 && !fetched))
            return E_POINTER;
        ULONG count = 0;
        for (; count < wanted && m_next < m_items->size(); ++count, ++m_next)
            items[count] = CopyItem((*m_items)[m_next]);
        if (fetched)
            *fetched = count;
        return count == wanted ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG count) override {
        const std::size_t left = m_items->size() - m_next;
        m_next += std::min<std::size_t>(count, left);
        return count <= left ? S_OK : S_FALSE;
    }
    STDMETHODIMP Reset() override {
        m_next = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(Enumerator** clone) override {
        if (!clone)
            return E_POINTER;
        return GuardComMethod([&] {
            *clone = MakeRef<SnapshotEnumerator>(m_items, m_next).Detach();
            return S_OK;
        });
    }

private:
    std::shared_ptr<const Items> m_items;
    std::size_t m_next;
};

/// The connection data of the enumerator keep references of their own while it lives.
struct Connections {
    std::vector<ComPtr<IUnknown>> held;
    std::vector<CONNECTDATA> data;
    std::size_t size() const { return data.size(); }
    const CONNECTDATA& operator[](std::size_t index) const { return data[index]; }
};

struct Points {
    std::vector<ComPtr<IConnectionPoint>> held;
    std::vector<IConnectionPoint*> data;
    std::size_t size() const { return data.size(); }
    IConnectionPoint* const& operator[](std::size_t index) const { return data[index]; }
};

}  // namespace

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

void CConnectionPoint::DisconnectAll() {
    // Released outside the list: a sink's release may come back here.
    std::vector<ComPtr<IUnknown>> sinks = std::exchange(m_sinks, {});
    sinks.clear();
}

STDMETHODIMP CConnectionPoint::QueryInterface(REFIID id, void** result) {
    if (!result)
        return E_POINTER;
    const std::optional<GUID> wanted = ReadInterfaceId(id);
    *result = nullptr;
    if (!wanted)
        return E_INVALIDARG;
    if (*wanted != IID_IUnknown && *wanted != IID_IConnectionPoint)
        return E_NOINTERFACE;
    *result = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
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
    if (cookie)
        *cookie = 0;
    if (!sink || !cookie)
        return E_POINTER;
    return GuardComMethod([&] {
        // The sink must speak the interface; what is kept is that interface.
        ComPtr<IUnknown> wanted;
        if (FAILED(sink->QueryInterface(m_interfaceId, wanted.PutVoid())) || !wanted)
            return CONNECT_E_CANNOTCONNECT;
        m_sinks.push_back(std::move(wanted));
        *cookie = static_cast<DWORD>(m_sinks.size());
        if (m_onAdvise)
            m_onAdvise(true);
        return S_OK;
    });
}

STDMETHODIMP CConnectionPoint::Unadvise(DWORD cookie) {
    if (cookie == 0 || cookie > m_sinks.size() || !m_sinks[cookie - 1])
        return CONNECT_E_NOCONNECTION;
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
        auto snapshot = std::make_shared<Connections>();
        for (std::size_t i = 0; i < m_sinks.size(); ++i) {
            if (!m_sinks[i])
                continue;
            snapshot->held.push_back(m_sinks[i]);
            snapshot->data.push_back({m_sinks[i].Get(), static_cast<DWORD>(i + 1)});
        }
        *connections =
            MakeRef<SnapshotEnumerator<IEnumConnections, CONNECTDATA, Connections>>(std::move(snapshot), 0).Detach();
        return S_OK;
    });
}

ComPtr<IEnumConnectionPoints> MakeConnectionPointEnumerator(std::vector<ComPtr<IConnectionPoint>> points) {
    auto snapshot = std::make_shared<Points>();
    for (const ComPtr<IConnectionPoint>& point : points)
        snapshot->data.push_back(point.Get());
    snapshot->held = std::move(points);
    return MakeRef<SnapshotEnumerator<IEnumConnectionPoints, IConnectionPoint*, Points>>(std::move(snapshot), 0);
}

HRESULT FindConnectionPoint(std::span<CConnectionPoint* const> points, REFIID id, IConnectionPoint** point) {
    if (!point)
        return E_POINTER;
    *point = nullptr;
    const std::optional<GUID> wanted = ReadInterfaceId(id);
    if (!wanted)
        return E_INVALIDARG;
    for (CConnectionPoint* candidate : points) {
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
    return GuardComMethod([&] {
        *result = MakeConnectionPointEnumerator({points.begin(), points.end()}).Detach();
        return S_OK;
    });
}

}  // namespace ledgrove
