// The application object's class object, and the count of the objects that outside programs hold.
#include "automation/dispatch/class_factory.h"

#include "automation/dispatch/application.h"
#include "automation/dispatch/registration.h"

namespace ledgrove {
namespace {

// Keeps three pieces of process-wide state: the lock count, the handler for its end, and the
// user-control flag. The factory makes application objects, while LockAutoAppServer and
// UnlockAutoAppServer move the count. The unlock that brings it from 1 to 0 runs the handler
// inside that call, so a handler has to be set before then.
int& Locks() {
    static int locks = 0;
    return locks;
}

bool g_userControl = false;

std::function<void()>& LastHandler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

ComPtr<COleObjectFactory> MakeAutoAppFactory() {
    return MakeRef<COleObjectFactory>(GetAutoAppClassId(), [] {
        const Ref<CAutoApp> made = MakeRef<CAutoApp>(true);
        return ComPtr<IUnknown>{made->Share().Get()};
    });
}

ScopedAutoAppClassObject::ScopedAutoAppClassObject() : m_factory{MakeAutoAppFactory()} {
    m_registered = m_factory->Register(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE);
}

ScopedAutoAppClassObject::~ScopedAutoAppClassObject() {
    m_factory->Revoke();
}

void LockAutoAppServer() {
    ++Locks();
}

void UnlockAutoAppServer() {
    // The first test keeps an unmatched unlock from taking the count below zero or running the
    // handler again.
    if (Locks() > 0 && --Locks() == 0 && LastHandler())
        LastHandler()();
}

int GetAutoAppServerLocks() {
    return Locks();
}

void SetLastAutoAppHandler(std::function<void()> handler) {
    LastHandler() = std::move(handler);
}

void SetAutoAppUserControl() {
    g_userControl = true;
}

bool HasAutoAppUserControl() {
    return g_userControl;
}

}  // namespace ledgrove
