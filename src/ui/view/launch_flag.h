// The word that each diagram view shares with the chart server through named shared memory: set right before a chart
// of the chart wizard is put in or an embedded chart is activated, it tells the server that this program started it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/system/handles.h"

namespace ledgrove {

inline constexpr char kLaunchFlagName[] = "TAMLaunchedQB";

class LaunchFlag : NonCopyable {
public:
    /// Creates the block, or opens it when another view or program made it; a new one holds 0.
    LaunchFlag();

    [[nodiscard]] bool IsMapped() const { return m_word != nullptr; }
    /// Nothing when the block could not be mapped.
    void Set() const;

private:
    struct Unmap {
        void operator()(std::uint32_t* word) const noexcept { ::UnmapViewOfFile(word); }
    };

    KernelHandle m_mapping;
    std::unique_ptr<std::uint32_t, Unmap> m_word;
};

}  // namespace ledgrove
