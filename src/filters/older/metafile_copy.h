// A picture of the clipboard's metafile form, recorded anew through the engine's own player.
#pragma once

#include "platform/base/io/bytes.h"
#include "platform/graphics/geometry/primitives.h"

#include <optional>

namespace ledgrove {

/// The bits of an anisotropic copy whose window is the picture's extent, without the picture's texts. Nothing, and
/// the picture is better kept as it is, when the extent is empty or a record of the picture cannot be played.
std::optional<Bytes> RecordMetafileAgain(ByteSpan bits, Size extent);

}  // namespace ledgrove
