// Creates the sibling application's components, which may run in this process or in one of their own.
#pragma once

#include "platform/base/com/com_ptr.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"

namespace ledgrove::qor {

/// Null when the component is not installed.
inline ComPtr<IUnknown> CreateSiblingComponent(const CLSID& classId) {
    // Asking for a server process that nobody has registered can take many seconds to fail.
    DWORD servers = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
    if (RegKey::OpenForReading(HKEY_CLASSES_ROOT, "CLSID\\" + GuidToText(classId)))
        servers |= CLSCTX_LOCAL_SERVER;
    return CreateInstance<IUnknown>(classId, servers);
}

}  // namespace ledgrove::qor
