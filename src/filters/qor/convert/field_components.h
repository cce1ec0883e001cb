// The sibling application's components that supply the texts of its labels. Each is also an IFieldComponent.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove::qor {

inline constexpr CLSID kDataFieldClass{0x8E2D71B0, 0x35C4, 0x4A9F, {0x9B, 0x16, 0x70, 0xE3, 0x4D, 0xA8, 0x52, 0x01}};
inline constexpr CLSID kStandardFieldClass{
    0x8E2D71B0, 0x35C4, 0x4A9F, {0x9B, 0x16, 0x70, 0xE3, 0x4D, 0xA8, 0x52, 0x02}};

struct IQorDataField : IUnknown {
    /// Either text may be null.
    virtual HRESULT STDMETHODCALLTYPE SetField(LPCOLESTR firstText, LPCOLESTR secondText, LONG value, SHORT firstOption,
                                               SHORT secondOption) = 0;

protected:
    ~IQorDataField() = default;
};

struct IQorStandardField : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetField(LONG id) = 0;

protected:
    ~IQorStandardField() = default;
};

}  // namespace ledgrove::qor

__CRT_UUID_DECL(ledgrove::qor::IQorDataField, 0x8e2d71b0, 0x35c4, 0x4a9f, 0x9b, 0x16, 0x70, 0xe3, 0x4d, 0xa8, 0x52,
                0x11)
__CRT_UUID_DECL(ledgrove::qor::IQorStandardField, 0x8e2d71b0, 0x35c4, 0x4a9f, 0x9b, 0x16, 0x70, 0xe3, 0x4d, 0xa8, 0x52,
                0x12)
