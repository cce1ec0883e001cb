// The port through which the core obtains the automation wrappers that it hands to extensions.
#pragma once

#include "platform/base/com/com_ptr.h"

namespace ledgrove {

class CShape;

/// Without automation no object has a wrapper.
class WrapperPort {
public:
    virtual ~WrapperPort() = default;

    virtual ComPtr<IUnknown> GetShapeWrapper(CShape&) { return {}; }
};

}  // namespace ledgrove
