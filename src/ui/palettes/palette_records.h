// The records of the saved palette layout: the host's, and inside each of its palette records one palette's.
#pragma once

#include <cstdint>

namespace ledgrove::palette_records {

/// Where the layout is kept: a value of the application's settings.
constexpr const char* kSection = "Workspace";
constexpr const char* kValue = "Palette";

/// The records of the host in the layout.
enum class HostRecord : std::uint32_t {
    Visible = 0x28000,
    Palette = 0x28001,
    Unused = 0x28003,
    End = 0x28FFF,
};

/// The records of one palette in the layout.
enum class PaletteRecord : std::uint32_t {
    Collection = 0x29000,
    Subject = 0x29001,
    ViewSize = 0x29002,
    ViewStyle = 0x29003,
    End = 0x29FFF,
};

}  // namespace ledgrove::palette_records
