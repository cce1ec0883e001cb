// The Application's count of strong external connections: the first keeps the library locked, the last lets it go.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

/// A part of the Application's class (see `OmClass`): its IExternalConnection. Ordinary wrapper references lock
/// nothing; only the strong connections of outside clients do.
class OmExternalConnections : public IExternalConnection {
public:
    /// The new count of strong connections; 1, changing nothing, for a weak one.
    STDMETHODIMP_(DWORD) AddConnection(DWORD type, DWORD reserved) override;
    /// The new count of strong connections; 0, changing nothing, for a weak one. Whether the last release closes
    /// is not looked at.
    STDMETHODIMP_(DWORD) ReleaseConnection(DWORD type, DWORD reserved, BOOL lastReleaseCloses) override;

    void* FindOwnInterface(const GUID& id) {
        return id == IID_IExternalConnection ? static_cast<IExternalConnection*>(this) : nullptr;
    }

protected:
    OmExternalConnections() = default;
    ~OmExternalConnections() = default;

private:
    DWORD m_strong = 0;
};

/// The locks on the library that outside clients hold: while there is one, the library and its host stay.
LONG GetOmModuleLocks();

}  // namespace ledgrove
