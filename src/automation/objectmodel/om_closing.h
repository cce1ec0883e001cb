// Closing a document or a window through the model while one of the program's events is being delivered.
#pragma once

#include "core/model/events/macro_events.h"
#include "platform/base/com/com_ptr.h"
#include "platform/framework/application.h"

namespace ledgrove {

/// A procedure that closes a document or a window from inside an event would free what the operation in progress
/// still uses: the wrapper's `Close` is called again once the operation is over, and then closes, or fails as any
/// call does whose object has gone. Answers whether the close was put off.
template <class Interface>
bool PutOffCloseDuringEvent(Interface* wrapper) {
    CWinApp* application = CWinApp::Get();
    if (!application || !IsEventBeingDelivered())
        return false;
    application->PostDeferredCall([keep = ComPtr<Interface>{wrapper}] { static_cast<void>(keep->Close()); });
    return true;
}

}  // namespace ledgrove
