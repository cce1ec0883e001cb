// Compresses a stream of bytes into the zlib format, quickly rather than tightly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace viewer {

/// Where the bytes of one compressor lie in the stream, when parts of it are compressed apart and joined. A part
/// points back to nothing before it and ends on a whole byte, so that the next part may follow it as it stands.
enum class StreamPart {
    Whole,   ///< the stream's header, its blocks and its checksum
    First,   ///< the header and blocks, ended by an empty stored block
    Middle,  ///< blocks, ended by an empty stored block
    Last,    ///< blocks, the last of them marked so; the checksum of the whole is the caller's
};

/// The checksum of two runs of bytes one after the other, from the checksum of each and the second's length.
std::uint32_t JoinChecksums(std::uint32_t first, std::uint32_t second, std::uint64_t secondLength);

/// Finds repeats with one guess from a hash of four bytes and a few likely distances, and codes each block of
/// symbols with Huffman codes made for it. Bytes go out through the sink in pieces of about `kPieceBytes`.
class Deflater {
public:
    using Sink = std::function<void(std::span<const std::uint8_t>)>;
    static constexpr std::size_t kPieceBytes = 1 << 16;

    explicit Deflater(Sink sink, StreamPart part = StreamPart::Whole);
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void Write(std::span<const std::uint8_t> bytes);
    /// The same as writing `count` copies of `byte`, at a cost that does not grow with the count.
    void WriteRepeated(std::uint8_t byte, std::size_t count);
    /// Ends the stream, or this part of it; nothing may be written after it.
    void Finish();

    /// The stream's checksum of the bytes written so far.
    std::uint32_t Checksum() const { return m_adlerHigh << 16 | m_adlerLow; }
    /// How many bytes were written.
    std::uint64_t Length() const { return m_length; }

private:
    struct Match {
        std::size_t length = 0;
        std::size_t distance = 0;
    };

    void Compress(std::size_t from, std::size_t end);
    Match FindMatch(std::size_t at, std::size_t end);
    void AddToWindow(const std::uint8_t* bytes, std::size_t count);
    void Slide();
    void AddLiteral(std::uint8_t byte);
    void AddMatch(std::size_t length, std::size_t distance);
    void EndBlock(bool last);
    void PutBits(std::uint32_t bits, int count);
    void AlignToByte();
    void Flush();

    Sink m_sink;
    StreamPart m_part;
    std::uint64_t m_length = 0;
    /// The last `kWindow` bytes that were compressed, then those still to compress. `m_start` is the stream's
    /// position of its first byte.
    std::vector<std::uint8_t> m_window;
    std::size_t m_filled = 0;
    std::uint64_t m_start = 0;
    /// For each hash of four bytes, the stream's position after the last place where they were seen, or 0.
    std::vector<std::uint64_t> m_seen;
    std::size_t m_lastDistance = 1;

    /// The block's symbols: a literal byte, or a length in the low half and a distance in the high half.
    std::vector<std::uint32_t> m_symbols;
    std::array<std::uint32_t, 286> m_literalCounts{};
    std::array<std::uint32_t, 30> m_distanceCounts{};

    std::uint32_t m_adlerLow = 1;
    std::uint32_t m_adlerHigh = 0;
    std::uint64_t m_bits = 0;
    int m_bitCount = 0;
    std::vector<std::uint8_t> m_out;
};

}  // namespace viewer
