// Records a metafile picture again with the player, so that its records are those the player writes.
#include "filters/older/metafile_copy.h"

#include "filters/older/metafile/metafile_player.h"

namespace ledgrove {

// Plays the given metafile bits into a recorder held in memory whose window is `extent`, then
// closes it and copies the new bits out. Empty bits, a zero or negative extent, or a recorder that
// cannot be opened or closed give nothing.
std::optional<Bytes> RecordMetafileAgain(ByteSpan bits, Size extent) {
    if (bits.empty() || extent.cx <= 0 || extent.cy <= 0)
        return std::nullopt;
    const HDC recorder = ::CreateMetaFileA(nullptr);
    if (!recorder)
        return std::nullopt;
    ::SetMapMode(recorder, MM_ANISOTROPIC);
    ::SetWindowOrgEx(recorder, 0, 0, nullptr);
    ::SetWindowExtEx(recorder, extent.cx, extent.cy, nullptr);
    Rect destination = Rect::FromSize({}, extent);
    const PlayResult played = PlayMetaFileScaled(recorder, bits, PlayOption::NoText, destination);
    const HMETAFILE recorded = ::CloseMetaFile(recorder);
    if (!recorded)
        return std::nullopt;
    std::optional<Bytes> result;
    // The call without a buffer answers the size, which the second call then fills. A recording
    // that did not play through is still closed and deleted.
    if (const UINT size = ::GetMetaFileBitsEx(recorded, 0, nullptr); played == PlayResult::Played && size > 0) {
        result.emplace(size);
        ::GetMetaFileBitsEx(recorded, size, result->data());
    }
    ::DeleteMetaFile(recorded);
    return result;
}

}  // namespace ledgrove
