// Walks the header and the records of a 16-bit metafile.
#include "filters/older/metafile/metafile_player.h"

#include "filters/older/metafile/record_player.h"
#include "platform/base/exceptions.h"

namespace ledgrove {
namespace {

// Plays a whole metafile from memory. PlayMetaFileScaled takes off the placeable header if there
// is one, reads the size and the object count from the standard header, and lets PlayRecords pass
// the records one by one to a single RecordPlayer. The archive exception and a failed allocation
// are turned into results here. By then the player has been destroyed, and with it the saved state
// of the context.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableBoxOffset = 6;
constexpr std::size_t kPlaceableHeaderSize = 22;

constexpr std::size_t kMetafileSizeOffset = 6;
constexpr std::size_t kMetafileHeaderSize = 18;
constexpr std::size_t kRecordHeaderWords = 3;

/// Answers the bits after the placeable header, which gives the first window.
ByteSpan TakePlaceableHeader(ByteSpan bits, MetaPlacement& placement) {
    ByteReader in{bits};
    if (in.Read<std::uint32_t>() != kPlaceableKey)
        return bits;
    in.SeekTo(kPlaceableBoxOffset);
    // The braces matter: they fix the order of the four reads from left to right, which the
    // arguments of a plain call would not.
    const Rect box{in.Read<std::int16_t>(), in.Read<std::int16_t>(), in.Read<std::int16_t>(), in.Read<std::int16_t>()};
    placement.windowOrigin = box.TopLeft();
    placement.windowExtent = box.GetSize();
    in.SeekTo(kPlaceableHeaderSize);
    return in.Take(in.BytesLeft());
}

/// The last record of a metafile only marks its end, and is not played.
PlayResult PlayRecords(RecordPlayer& player, ByteReader& in, std::uint64_t end) {
    while (!player.HasEnded() && in.GetPosition() < end) {
        const std::uint64_t words = in.Read<std::uint32_t>();
        const auto function = in.Read<WORD>();
        if (words == 0 || function == 0)
            break;
        // The size of a record counts its own header, so 5 words leave 2 words of parameters. The
        // subtraction is signed, so that a size of 2 gives -1 for CheckCount and not a huge count.
        const auto parameterWords = static_cast<std::int64_t>(words) - std::int64_t{kRecordHeaderWords};
        const ByteSpan parameters = in.Take(in.CheckCount(parameterWords, sizeof(WORD)) * sizeof(WORD));
        if (in.GetPosition() < end && !player.Play(function, parameters))
            return PlayResult::Stopped;
    }
    return PlayResult::Played;
}

}  // namespace

PlayResult PlayMetaFileScaled(HDC dc, ByteSpan bits, Flags<PlayOption> options, Rect& destination, Size naturalSize,
                              TurnCode turn) try {
    // This comes before the test for empty bits, so the caller gets the fitted rectangle even when
    // nothing is played.
    if (options.Has(PlayOption::KeepAspect))
        destination = FitRectToAspect(naturalSize, destination);
    if (bits.empty())
        return PlayResult::NoBits;

    MetaPlacement placement{destination, turn};
    ByteReader in{TakePlaceableHeader(bits, placement)};
    // The size counts words from the start of the standard header, which is also where this reader
    // starts. The object count follows it directly and is read next.
    const std::uint64_t words = in.SeekTo(kMetafileSizeOffset).Read<std::uint32_t>();
    RecordPlayer player{dc, options, placement, in.Read<std::uint16_t>()};
    return PlayRecords(player, in.SeekTo(kMetafileHeaderSize), words * sizeof(WORD));
} catch (const CArchiveException&) {
    return PlayResult::Stopped;
} catch (const std::bad_alloc&) {
    return PlayResult::NoMemory;
}

}  // namespace ledgrove
