// The port through which the model gets the automation wrappers that it has to hand to outside objects.
#pragma once

#include "platform/base/com/com_ptr.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
class CGrovDoc;
class CShape;

/// A wrapper is made on first request. Without an object model there are none.
class WrapperPort {
public:
    virtual ~WrapperPort() = default;

    virtual ComPtr<IDispatch> GetOmDocument(CGrovDoc&) { return nullptr; }
    virtual ComPtr<IDispatch> GetOmDiagram(CChart&) { return nullptr; }
    virtual ComPtr<IDispatch> GetOmObject(CDiagramObject&) { return nullptr; }
    virtual ComPtr<IUnknown> GetShapeWrapper(CShape&) { return {}; }
};

}  // namespace ledgrove
