// The interface by which an object stored in a property learns about its owners and is copied.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

enum class BindState : long {
    Removed = 0,    ///< The owning object left its chart.
    Restored = 1,   ///< It is on a chart again.
    Destroyed = 2,  ///< It will not come back.
};

/// Outside code implements it, so the order of the methods is fixed.
struct IPropertyListObject : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE Reserved() = 0;
    virtual HRESULT STDMETHODCALLTYPE OnBindState(BindState state) = 0;
    /// These stand in for `IPersistStream`'s when the object travels in a copy.
    virtual HRESULT STDMETHODCALLTYPE SaveCopy(IStream* stream, BOOL clearDirty, BOOL forLibrary) = 0;
    virtual HRESULT STDMETHODCALLTYPE LoadCopy(IStream* stream) = 0;
    /// After a paste, a drop or a read from a library. A failure removes the property.
    virtual HRESULT STDMETHODCALLTYPE Revalidate(long reserved) = 0;
    /// The automation wrappers of the owners; each may be null.
    virtual HRESULT STDMETHODCALLTYPE SetOwners(IDispatch* document, IDispatch* diagram, IDispatch* object) = 0;

protected:
    ~IPropertyListObject() = default;
};

}  // namespace ledgrove

__CRT_UUID_DECL(ledgrove::IPropertyListObject, 0x6f1d3c52, 0x8a47, 0x4be9, 0x9d, 0x31, 0x5c, 0xe2, 0x70, 0xa8, 0x14,
                0xb6)
