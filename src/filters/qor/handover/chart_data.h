// The sibling application's component that keeps the data of a process chart.
#pragma once

#include <cstdint>

#include "platform/base/system/win32.h"

namespace ledgrove::qor {

constexpr CLSID kChartDataClassId{0x3b7e51c4, 0x92d6, 0x4a0f, {0x8c, 0x25, 0x61, 0xf0, 0x4d, 0xb9, 0x37, 0xa1}};

/// Outside code implements it, so the order of the methods is fixed.
struct IQorChartData : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetChartIndex(std::int16_t index) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOptions(int bit3, int bit2, int bit5, int bit6, int reserved, int bit0,
                                                 int bit4, int bit1) = 0;
    /// The values are valid during the call only.
    virtual HRESULT STDMETHODCALLTYPE SetValues(const std::int32_t* values, std::uint32_t count) = 0;

protected:
    ~IQorChartData() = default;
};

}  // namespace ledgrove::qor

__CRT_UUID_DECL(ledgrove::qor::IQorChartData, 0x3b7e51c5, 0x92d6, 0x4a0f, 0x8c, 0x25, 0x61, 0xf0, 0x4d, 0xb9, 0x37,
                0xa1)
