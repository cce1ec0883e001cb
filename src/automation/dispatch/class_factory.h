// The application object's class object: what outside programs create "TAMGrov.Application" through.
#pragma once

#include <functional>

#include "platform/base/scope.h"
#include "platform/framework/ole_server_doc.h"

namespace ledgrove {

/// Each creation makes an application object for outside programs (`CAutoApp` with `forClients`).
ComPtr<COleObjectFactory> MakeAutoAppFactory();

/// While it lives, this program's class object serves every creation of the application object on the machine: one
/// class object for many creations, so that each reaches the one running program.
class ScopedAutoAppClassObject : NonCopyable {
public:
    ScopedAutoAppClassObject();
    ~ScopedAutoAppClassObject();

    bool IsRegistered() const { return m_registered; }

private:
    ComPtr<COleObjectFactory> m_factory;
    bool m_registered = false;
};

/// The application objects held by outside programs keep the program serving them. Each one counts from its making
/// to its end.
void LockAutoAppServer();
void UnlockAutoAppServer();
/// How many application objects outside programs hold.
int GetAutoAppServerLocks();
/// Called when the last of them ends; a program that COM started for them ends then. Null forgets it.
void SetLastAutoAppHandler(std::function<void()> handler);
/// A script showed the program's window to the person ("Visible", "Activate"): from then on the person decides when
/// it ends.
void SetAutoAppUserControl();
bool HasAutoAppUserControl();

}  // namespace ledgrove
