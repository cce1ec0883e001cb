// The descriptions of the dual interfaces.
#include "automation/com/dual_dispatch.h"

namespace ledgrove {

// Released at unload, a description would call the system under the loader lock: it is kept until the process ends.
ITypeInfo* LoadDualTypeInfo(int library, const GUID& id) {
    ITypeInfo* info = nullptr;
    return SUCCEEDED(GetEmbeddedTypeInfo(library, id, &info)) ? info : nullptr;
}

}  // namespace ledgrove
