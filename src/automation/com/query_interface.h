// QueryInterface of the objects of both models, over each class's own lookup of its interfaces.
#pragma once

#include "platform/base/com/com_object.h"

namespace ledgrove {

/// QueryInterface over a lookup that answers an object's interface for an id, or null when it has none: the interface
/// with a reference added; E_NOINTERFACE, E_INVALIDARG for an id that cannot be read, E_POINTER without a result.
template <class Find>
HRESULT AnswerInterface(REFIID id, void** result, Find&& find) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    const std::optional<GUID> wanted = ReadInterfaceId(id);
    if (!wanted)
        return E_INVALIDARG;
    void* found = find(*wanted);
    if (!found)
        return E_NOINTERFACE;
    static_cast<IUnknown*>(found)->AddRef();
    *result = found;
    return S_OK;
}

}  // namespace ledgrove
