// The placeholder tells the debugger's output when it goes.
#include "automation/objectmodel/blank_object.h"

namespace ledgrove {

COmBlankObject::~COmBlankObject() {
    ::OutputDebugStringA("Delete BlankObject\n");
}

HRESULT GetOmBlankObject(IOmBlankObject** result) {
    return CreateOmObject<COmBlankObject>(result);
}

}  // namespace ledgrove
