// Turns the windows that were open on a Qor document into a saved window layout.
#pragma once

#include "core/document/windows/window_layout.h"
#include "filters/qor/file/document.h"

namespace ledgrove::qor {

inline constexpr CLSID kActivityViewClass{0x8E2D71B0, 0x35C4, 0x4A9F, {0x9B, 0x16, 0x70, 0xE3, 0x4D, 0xA8, 0x52, 0x21}};
inline constexpr CLSID kSetupViewClass{0x8E2D71B0, 0x35C4, 0x4A9F, {0x9B, 0x16, 0x70, 0xE3, 0x4D, 0xA8, 0x52, 0x22}};
inline constexpr CLSID kReportViewClass{0x8E2D71B0, 0x35C4, 0x4A9F, {0x9B, 0x16, 0x70, 0xE3, 0x4D, 0xA8, 0x52, 0x23}};

/// The layout has a place for every window of the document. The active window takes the last, and those of windows
/// that cannot be shown stay empty.
class WindowLayoutBuilder {
public:
    WindowLayoutBuilder(const QorDocEntry& document, bool hasComponents);

    /// `targetId` is the sequence number of the chart made from a process chart, else the number of the component that
    /// shows the chart. The lengths in the records are converted in place, as the components expect them.
    void QorImportWindows(const QorChartEntry& chart, std::uint32_t targetId);
    const CWindowLayout& GetLayout() const { return m_layout; }

private:
    const QorHeap& m_heap;
    bool m_hasComponents;
    CWindowLayout m_layout;
    std::size_t m_next = 0;
};

}  // namespace ledgrove::qor
