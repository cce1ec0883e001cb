// The port through which the model gets the automation wrappers that it has to hand to outside objects.
#pragma once

#include "platform/base/com/com_ptr.h"

#include <optional>

namespace ledgrove {

class CChart;
class CDiagramObject;
class CGrovDoc;
class CShape;

/// The model object that a wrapper stands for; the most specific of the three is set with those that hold it.
struct NativeObject {
    CGrovDoc* document = nullptr;
    CChart* chart = nullptr;
    CDiagramObject* object = nullptr;
};

/// A wrapper is made on first request. Without an object model there are none.
class WrapperPort {
public:
    virtual ~WrapperPort() = default;

    virtual ComPtr<IDispatch> GetOmApplication() { return nullptr; }
    /// What a wrapper handed out stands for; nothing for an object that is no wrapper, or whose object is gone.
    virtual std::optional<NativeObject> FindNative(IUnknown*) { return std::nullopt; }

    virtual ComPtr<IDispatch> GetOmDocument(CGrovDoc&) { return nullptr; }
    virtual ComPtr<IDispatch> GetOmDiagram(CChart&) { return nullptr; }
    virtual ComPtr<IDispatch> GetOmObject(CDiagramObject&) { return nullptr; }
    virtual ComPtr<IUnknown> GetShapeWrapper(CShape&) { return {}; }
};

}  // namespace ledgrove
