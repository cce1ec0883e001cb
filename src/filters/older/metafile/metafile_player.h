// Plays a 16-bit metafile record by record, so that it can be scaled, turned, and drawn without its colours or texts.
#pragma once

#include "filters/older/metafile/meta_placement.h"
#include "platform/base/flags.h"

namespace ledgrove {

enum class PlayOption : std::uint32_t {
    NoColors = 0x01,  ///< Draws with the caller's pen and brush, and frames in place of bitmaps.
    KeepAspect = 0x02,
    NoText = 0x04,
    NoBitmaps = 0x08,
    ThinPens = 0x20,
};

enum class PlayResult : std::int16_t {
    Played = 0,
    NoBits = 1,
    Stopped = 2,  ///< At a record that is unknown or damaged.
    NoMemory = 3,
};

/// Unless the context is itself a metafile, it is left as it was found. With `KeepAspect`, `destination` becomes the
/// part of itself that has the proportions of the natural size.
PlayResult PlayMetaFileScaled(HDC dc, ByteSpan bits, Flags<PlayOption> options, Rect& destination,
                              Size naturalSize = {}, TurnCode turn = TurnCode::None);

}  // namespace ledgrove
