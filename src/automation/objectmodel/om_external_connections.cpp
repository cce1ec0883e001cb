// The first strong connection takes one lock on the module, and the last one gives it back.
#include "automation/objectmodel/om_external_connections.h"

namespace ledgrove {
namespace {

LONG g_moduleLocks = 0;

}  // namespace

STDMETHODIMP_(DWORD) OmExternalConnections::AddConnection(DWORD type, DWORD) {
    if (type != EXTCONN_STRONG)
        return 1;
    if (m_strong == 0)
        ::InterlockedIncrement(&g_moduleLocks);
    return ++m_strong;
}

STDMETHODIMP_(DWORD) OmExternalConnections::ReleaseConnection(DWORD type, DWORD, BOOL) {
    if (type != EXTCONN_STRONG || m_strong == 0)
        return 0;
    if (--m_strong == 0)
        ::InterlockedDecrement(&g_moduleLocks);
    return m_strong;
}

LONG GetOmModuleLocks() {
    return ::InterlockedCompareExchange(&g_moduleLocks, 0, 0);
}

}  // namespace ledgrove
