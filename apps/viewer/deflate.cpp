// Compresses a stream of bytes into the zlib format, quickly rather than tightly.
#include "deflate.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace viewer {
namespace {

// Turns bytes into zlib data in one pass. Write copies its input into a sliding window, updating
// the checksum on the way, and Compress then walks the new bytes, asking FindMatch for a repeat
// and recording a literal or a match. Symbols and their counts gather until a block is full or
// Finish is called; EndBlock then builds Huffman codes from the counts and sends codes and symbols
// through PutBits to the sink. WriteRepeated skips the search and works out symbols and checksum
// for a run directly. Writes come first and Finish once, at the end.
constexpr std::size_t kWindow = 32768;  // the farthest back that a repeat may point
// The search hashes four bytes and drops anything shorter, though the format allows three;
// WriteRepeated does use matches of three.
constexpr std::size_t kShortestMatch = 4;
constexpr std::size_t kLongestMatch = 258;
/// A repeat this long is taken without asking the hash for a longer one.
constexpr std::size_t kGoodMatch = 32;
constexpr int kHashBits = 15;
constexpr std::size_t kBlockSymbols = 1 << 16;

// The largest prime below 65536, so both sums fit in 16 bits once reduced.
constexpr std::uint32_t kAdlerModulus = 65521;
/// The most bytes that can be summed before the higher sum may overflow 32 bits.
constexpr std::size_t kAdlerRun = 5552;

constexpr int kEndOfBlock = 256;
constexpr int kFirstLengthSymbol = 257;
// 256 literals, the end of block and 29 length symbols. The count arrays in the class have the
// same sizes as this and the distance symbols.
constexpr int kLiteralSymbols = 286;
constexpr int kDistanceSymbols = 30;
constexpr int kLongestCode = 15;
// These lengths are sent in three bits each, so 7 is the most that fits.
constexpr int kLongestLengthCode = 7;
constexpr int kStoredBlock = 0;
constexpr int kDynamicBlock = 2;
/// A zlib stream's first two bytes: compression method 8 with a window of 32 KiB, and the fastest level.
constexpr std::array<std::uint8_t, 2> kZlibHeader{0x78, 0x01};

// A length is sent as the symbol of the largest base not above it, then the difference in that
// symbol's extra bits. Length 20 has base 19 at index 12, so it is sent as symbol 269 and the
// value 1 in two bits.
constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtraBits{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};

/// The symbols that code the lengths of the other codes: a length itself, or one of these runs.
enum LengthCodeSymbol { kRepeatPrevious = 16, kShortZeroRun = 17, kLongZeroRun = 18, kLengthCodeSymbols = 19 };
// Lengths are sent in this order so that the symbols least likely to be used come last, where
// EndBlock can leave them off.
constexpr std::array<int, kLengthCodeSymbols> kLengthCodeOrder{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                               11, 4,  12, 3, 13, 2, 14, 1, 15};

/// For each match length, the index of its length symbol.
constexpr auto kLengthCodeOf = [] {
    std::array<std::uint8_t, kLongestMatch + 1> codes{};
    // Entries 0 to 2 stay 0 and mean nothing: no match is shorter than three. Searching from the
    // top gives 258 its own symbol, while 257 falls to base 227 with 30 extra.
    for (std::size_t length = 3; length <= kLongestMatch; ++length) {
        int code = static_cast<int>(kLengthBase.size()) - 1;
        while (kLengthBase[code] > static_cast<int>(length))
            --code;
        codes[length] = static_cast<std::uint8_t>(code);
    }
    return codes;
}();

struct DistanceCode {
    int symbol;
    int extraBits;
    std::uint32_t extra;
};

// Above distance 4, each power of two is split into two symbols, chosen by the bit below the top
// one; the bits under that are sent as they are. Distance 10 has offset 9, binary 1001: top is 3,
// the next bit is 0, so it is symbol 6 with two extra bits holding 1. The distance must be at
// least 1, or the subtraction wraps.
DistanceCode CodeOfDistance(std::size_t distance) {
    const auto offset = static_cast<std::uint32_t>(distance - 1);
    if (offset < 4)
        return {static_cast<int>(offset), 0, 0};
    const int top = static_cast<int>(std::bit_width(offset)) - 1;
    const int extraBits = top - 1;
    return {2 * top + static_cast<int>((offset >> extraBits) & 1), extraBits, offset & ((1u << extraBits) - 1)};
}

// Copied with memcpy because the address need not be aligned for a 32-bit read.
std::uint32_t Load32(const std::uint8_t* bytes) {
    std::uint32_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Counts equal bytes, eight at a time while eight remain within the limit, so it reads nothing
// past it. The two ranges may overlap, as they do at distance 1; the bytes are already in the
// window, so the comparison still holds.
std::size_t CommonLength(const std::uint8_t* earlier, const std::uint8_t* here, std::size_t limit) {
    std::size_t length = 0;
    while (length + sizeof(std::uint64_t) <= limit) {
        std::uint64_t before, now;
        std::memcpy(&before, earlier + length, sizeof before);
        std::memcpy(&now, here + length, sizeof now);
        // The lowest set bit lies in the first byte that differs, because the first byte in memory
        // is the lowest of the number on a little-endian machine. A difference first seen at bit
        // 19 means two equal bytes.
        if (const std::uint64_t differ = before ^ now)
            return length + static_cast<std::size_t>(std::countr_zero(differ)) / 8;
        length += sizeof(std::uint64_t);
    }
    while (length < limit && earlier[length] == here[length])
        ++length;
    return length;
}

std::uint32_t ReverseBits(std::uint32_t code, int length) {
    std::uint32_t reversed = 0;
    for (int bit = 0; bit < length; ++bit, code >>= 1)
        reversed = (reversed << 1) | (code & 1);
    return reversed;
}

/// Huffman code lengths of at most `longest` bits for symbols that occur `counts` times. At least two symbols get
/// a code, as some decoders require, even where fewer occur.
std::vector<std::uint8_t> CodeLengths(std::span<const std::uint32_t> counts, int longest) {
    std::vector<std::pair<std::uint32_t, int>> leaves;  // count, symbol
    for (std::size_t symbol = 0; symbol < counts.size(); ++symbol) {
        if (counts[symbol] > 0)
            leaves.emplace_back(counts[symbol], static_cast<int>(symbol));
    }
    // Pads with unused symbols of weight 0. A block without matches has no distances at all, and
    // its distance symbols 0 and 1 then get one bit each.
    for (int symbol = 0; leaves.size() < 2; ++symbol) {
        if (counts[symbol] == 0)
            leaves.emplace_back(0, symbol);
    }
    std::ranges::sort(leaves);

    // The leaves in order of weight and the inner nodes in the order they are made are both sorted, so the two
    // lightest nodes are at the front of one or the other.
    const std::size_t leafCount = leaves.size();
    std::vector<std::uint64_t> weights(2 * leafCount - 1);
    std::vector<std::size_t> parents(2 * leafCount - 1);
    for (std::size_t leaf = 0; leaf < leafCount; ++leaf)
        weights[leaf] = leaves[leaf].first;
    std::size_t nextLeaf = 0, nextInner = leafCount;
    for (std::size_t node = leafCount; node < weights.size(); ++node) {
        for (int child = 0; child < 2; ++child) {
            // An inner node can be taken only once it is complete, hence the test against the node
            // being built. Ties go to the leaf, which keeps the tree shallow. Counts 1, 1, 2, 4
            // make inner nodes of 2, 4 and 8, and depths 3, 3, 2, 1.
            const bool takeLeaf =
                nextLeaf < leafCount && (nextInner == node || weights[nextLeaf] <= weights[nextInner]);
            const std::size_t taken = takeLeaf ? nextLeaf++ : nextInner++;
            weights[node] += weights[taken];
            parents[taken] = node;
        }
    }
    std::vector<int> depths(weights.size());
    std::vector<std::size_t> perLength(longest + 1);
    // A parent has a higher index than its children, so going down from just below the root finds
    // each parent's depth already set. The root keeps depth 0.
    for (std::size_t node = weights.size() - 1; node-- > 0;) {
        depths[node] = depths[parents[node]] + 1;
        if (node < leafCount)
            ++perLength[std::min(depths[node], longest)];
    }

    // Folding the deeper leaves up to `longest` oversubscribes the code; each round moves a leaf from the deepest
    // level onto a shallower one, which takes one unit of room from it.
    std::uint64_t room = 0;
    // Room is counted in codes of the longest length: a shorter code of a given length takes up
    // two to the power of the difference.
    for (int length = 1; length <= longest; ++length)
        room += static_cast<std::uint64_t>(perLength[length]) << (longest - length);
    // Each round drops one deepest leaf and turns a shallower one into two a level further down,
    // so the number of leaves stays the same. With a limit of 3 and depths 1, 2, 3, 4, 4, the
    // folded counts are 1, 1, 3 and take 4 + 2 + 3 = 9 of 8 units; one round leaves 1, 0, 4, which
    // takes exactly 8.
    for (; room > (std::uint64_t{1} << longest); --room) {
        --perLength[longest];
        for (int length = longest - 1; length > 0; --length) {
            if (perLength[length] > 0) {
                --perLength[length];
                perLength[length + 1] += 2;
                break;
            }
        }
    }

    // The leaves are sorted from the lightest, so handing out the longest lengths first gives the
    // rarest symbols the longest codes. Symbols without a leaf keep length 0.
    std::vector<std::uint8_t> lengths(counts.size());
    auto leaf = leaves.begin();
    for (int length = longest; length > 0; --length) {
        for (std::size_t count = 0; count < perLength[length]; ++count)
            lengths[(leaf++)->second] = static_cast<std::uint8_t>(length);
    }
    return lengths;
}

/// The codes of canonical Huffman lengths, with their bits reversed, since the stream sends bits from the lowest.
std::vector<std::uint32_t> Codes(std::span<const std::uint8_t> lengths) {
    std::array<std::uint32_t, kLongestCode + 2> perLength{};
    for (const std::uint8_t length : lengths)
        ++perLength[length];
    // Symbols of length 0 have no code and must not shift the first code of the others.
    perLength[0] = 0;
    std::array<std::uint32_t, kLongestCode + 2> next{};
    // The first code of each length follows the last one of the length before, with a zero bit
    // added. Lengths 1, 3, 3, 3, 3 start at 0 for one bit and 4 for three bits, giving 0, 100,
    // 101, 110 and 111 before reversal.
    for (int length = 1; length <= kLongestCode; ++length)
        next[length] = (next[length - 1] + perLength[length - 1]) << 1;
    std::vector<std::uint32_t> codes(lengths.size());
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        if (const int length = lengths[symbol])
            codes[symbol] = ReverseBits(next[length]++, length);
    }
    return codes;
}

/// The symbols that send the code lengths of a block: each a length, or a run with its extra bits.
struct LengthCodeStep {
    int symbol;
    std::uint32_t extra;
};

// Shortens runs of equal lengths. The lengths of both codes arrive as one list, so a run may cross
// from the literals into the distances.
std::vector<LengthCodeStep> RunsOfLengths(std::span<const std::uint8_t> lengths) {
    std::vector<LengthCodeStep> steps;
    for (std::size_t at = 0; at < lengths.size();) {
        const std::uint8_t length = lengths[at];
        std::size_t run = 1;
        while (at + run < lengths.size() && lengths[at + run] == length)
            ++run;
        at += run;
        if (length == 0) {
            // The long form covers 11 to 138 zeros and the short one 3 to 10. Of 150 zeros, the
            // first step takes 138 with extra 127 and the second the other 12 with extra 1.
            for (; run >= 11; run -= std::min<std::size_t>(run, 138))
                steps.push_back({kLongZeroRun, static_cast<std::uint32_t>(std::min<std::size_t>(run, 138) - 11)});
            if (run >= 3) {
                steps.push_back({kShortZeroRun, static_cast<std::uint32_t>(run - 3)});
                run = 0;
            }
        } else {
            // A repeat copies the length before it, so that length has to be sent once first. Nine
            // lengths of 5 become a 5, a repeat of six with extra 3, and two more plain 5s.
            steps.push_back({length, 0});
            --run;
            for (; run >= 3; run -= std::min<std::size_t>(run, 6))
                steps.push_back({kRepeatPrevious, static_cast<std::uint32_t>(std::min<std::size_t>(run, 6) - 3)});
        }
        for (; run > 0; --run)
            steps.push_back({length, 0});
    }
    return steps;
}

constexpr std::array<int, kLengthCodeSymbols> kLengthCodeExtraBits = [] {
    std::array<int, kLengthCodeSymbols> bits{};
    bits[kRepeatPrevious] = 2;
    bits[kShortZeroRun] = 3;
    bits[kLongZeroRun] = 7;
    return bits;
}();

}  // namespace

// Two parts of one byte each, 1 and 3, have sums (2, 2) and (4, 4), low first. Joined, the low sum
// is 2 + 4 - 1 = 5 and the high one 2 + 4 + 1 * 1 = 7, as for both bytes in one run.
std::uint32_t JoinChecksums(std::uint32_t first, std::uint32_t second, std::uint64_t secondLength) {
    // The second run's sums began at 1 and 0; begun at the first's, its lower sum gains the first's lower sum less
    // 1, and its higher sum that much again for each of its bytes.
    const std::uint64_t length = secondLength % kAdlerModulus;
    const std::uint64_t firstLow = first & 0xFFFF, firstHigh = first >> 16;
    const std::uint64_t secondLow = second & 0xFFFF, secondHigh = second >> 16;
    // The modulus is added before the 1 is taken away, so the unsigned sum cannot drop below zero.
    const std::uint64_t low = (firstLow + secondLow + kAdlerModulus - 1) % kAdlerModulus;
    const std::uint64_t high =
        (firstHigh + secondHigh + length * ((firstLow + kAdlerModulus - 1) % kAdlerModulus)) % kAdlerModulus;
    return static_cast<std::uint32_t>(high << 16 | low);
}

// The window holds three times the reach of a match, so that a slide, which keeps one third, frees
// two thirds and is seldom needed. Middle and last parts begin without the header, since they are
// joined to a stream that has it.
Deflater::Deflater(Sink sink, StreamPart part)
    : m_sink{std::move(sink)}, m_part{part}, m_window(3 * kWindow), m_seen(std::size_t{1} << kHashBits) {
    m_symbols.reserve(kBlockSymbols);
    m_out.reserve(kPieceBytes + 8);
    if (part == StreamPart::Whole || part == StreamPart::First)
        m_out.assign(kZlibHeader.begin(), kZlibHeader.end());
}

// Bytes enter the window before they are compressed, since the search reads them there. A match
// cannot run past the end of one call's bytes, so many tiny writes compress worse than one large
// one.
void Deflater::Write(std::span<const std::uint8_t> bytes) {
    m_length += bytes.size();
    while (!bytes.empty()) {
        if (m_filled == m_window.size())
            Slide();
        const std::size_t count = std::min(bytes.size(), m_window.size() - m_filled);
        const std::size_t from = m_filled;
        AddToWindow(bytes.data(), count);
        Compress(from, m_filled);
        bytes = bytes.subspan(count);
    }
}

void Deflater::WriteRepeated(std::uint8_t byte, std::size_t count) {
    if (count == 0)
        return;
    m_length += count;
    const std::uint64_t n = count;
    // The higher sum gains the old lower sum n times and the byte n(n+1)/2 times. The even factor
    // is halved before it is reduced, because halving a remainder would give a wrong result. Three
    // bytes of 2 after sums of 1 and 0 add 3 * 1 + 6 * 2 = 15.
    const std::uint64_t triangle = n % 2 == 0 ? (n / 2 % kAdlerModulus) * ((n + 1) % kAdlerModulus)
                                              : (n % kAdlerModulus) * ((n + 1) / 2 % kAdlerModulus);
    m_adlerHigh = static_cast<std::uint32_t>(
        (m_adlerHigh + n % kAdlerModulus * m_adlerLow + triangle % kAdlerModulus * byte) % kAdlerModulus);
    // Set after the higher sum, which needs the old value.
    m_adlerLow = static_cast<std::uint32_t>((m_adlerLow + n % kAdlerModulus * byte) % kAdlerModulus);

    std::size_t left = count;
    // A match at distance 1 copies the byte before it, so that byte must already be the right one.
    // For 600 bytes after a different one, this sends a literal and then matches of 258, 258 and
    // 83.
    if (m_filled == 0 || m_window[m_filled - 1] != byte) {
        AddLiteral(byte);
        --left;
    }
    for (; left >= 3; left -= std::min(left, kLongestMatch))
        AddMatch(std::min(left, kLongestMatch), 1);
    for (; left > 0; --left)
        AddLiteral(byte);
    m_lastDistance = 1;

    // Only the last window of the run can be pointed back to.
    if (count > kWindow) {
        // The start moves past everything dropped, so that it plus the filled part still equals
        // the stream's position and the positions in the hash table stay right.
        m_start += m_filled + (count - kWindow);
        m_filled = 0;
        count = kWindow;
    }
    while (count > 0) {
        if (m_filled == m_window.size())
            Slide();
        const std::size_t part = std::min(count, m_window.size() - m_filled);
        std::memset(m_window.data() + m_filled, byte, part);
        m_filled += part;
        count -= part;
    }
}

void Deflater::Finish() {
    // Only the part that ends the stream may mark its block as the last; a decoder would stop
    // there and ignore the parts after it.
    const bool last = m_part == StreamPart::Whole || m_part == StreamPart::Last;
    EndBlock(last);
    if (!last) {
        // An empty stored block: its length of 0 and that length's complement begin on a byte of their own.
        PutBits(0, 1);
        PutBits(kStoredBlock, 2);
        AlignToByte();
        m_out.insert(m_out.end(), {0x00, 0x00, 0xFF, 0xFF});
    }
    AlignToByte();
    if (m_part == StreamPart::Whole) {
        // The zlib format puts the checksum's highest byte first, unlike the bits of the blocks.
        const std::uint32_t adler = Checksum();
        for (int shift = 24; shift >= 0; shift -= 8)
            m_out.push_back(static_cast<std::uint8_t>(adler >> shift));
    }
    Flush();
}

void Deflater::AddToWindow(const std::uint8_t* bytes, std::size_t count) {
    std::memcpy(m_window.data() + m_filled, bytes, count);
    m_filled += count;
    // Sixteen bytes at a time add their sum to the lower sum, and to the higher one each byte as often as it would
    // have been added one byte at a time.
    constexpr std::size_t kGroup = 16;
    // Runs that divide evenly into groups leave the loop for single bytes with work only at the
    // end of the input.
    static_assert(kAdlerRun % kGroup == 0 && kGroup == 2 * sizeof(std::uint64_t));
    std::uint32_t low = m_adlerLow, high = m_adlerHigh;
    while (count > 0) {
        const std::size_t run = std::min(count, kAdlerRun);
        const std::uint8_t* const end = bytes + run;
        for (; end - bytes >= static_cast<std::ptrdiff_t>(kGroup); bytes += kGroup) {
            // Most of a filtered picture is zeros, which add nothing of their own.
            std::uint64_t halves[2];
            std::memcpy(halves, bytes, sizeof halves);
            if ((halves[0] | halves[1]) == 0) {
                high += kGroup * low;
                continue;
            }
            std::uint32_t sum = 0, weighted = 0;
            for (std::size_t index = 0; index < kGroup; ++index) {
                sum += bytes[index];
                weighted += static_cast<std::uint32_t>(kGroup - index) * bytes[index];
            }
            // The higher sum goes first, as it needs the lower sum from before the group. The
            // first byte counts sixteen times and the last once.
            high += kGroup * low + weighted;
            low += sum;
        }
        for (; bytes != end; ++bytes) {
            low += *bytes;
            high += low;
        }
        low %= kAdlerModulus;
        high %= kAdlerModulus;
        count -= run;
    }
    m_adlerLow = low;
    m_adlerHigh = high;
}

// Needs at least one window of bytes filled. Moving the start by what was dropped keeps stream
// positions, and so the hash table, valid without touching its entries.
void Deflater::Slide() {
    const std::size_t dropped = m_filled - kWindow;
    std::memmove(m_window.data(), m_window.data() + dropped, kWindow);
    m_start += dropped;
    m_filled = kWindow;
}

// Takes the match found at each place at once, without checking whether the next place has a
// longer one. The last three bytes or fewer go out as literals, because the hash reads four.
void Deflater::Compress(std::size_t from, std::size_t end) {
    std::size_t at = from;
    while (at + kShortestMatch <= end) {
        const Match match = FindMatch(at, end);
        if (match.length >= kShortestMatch) {
            AddMatch(match.length, match.distance);
            m_lastDistance = match.distance;
            at += match.length;
        } else {
            AddLiteral(m_window[at++]);
        }
    }
    while (at < end)
        AddLiteral(m_window[at++]);
}

Deflater::Match Deflater::FindMatch(std::size_t at, std::size_t end) {
    // Distances stop at the window's first byte or at the format's reach, whichever is nearer.
    const std::size_t history = std::min(kWindow, at);
    const std::size_t limit = std::min(kLongestMatch, end - at);
    const std::uint8_t* here = m_window.data() + at;
    Match best;
    const auto consider = [&](std::uint64_t distance) {
        if (distance == 0 || distance > history)
            return;
        const std::size_t length = CommonLength(here - distance, here, limit);
        // Only a strictly longer match replaces the best, so on a tie the earlier candidate,
        // usually the last distance, is kept and its symbol grows more frequent.
        if (length > best.length)
            best = {length, static_cast<std::size_t>(distance)};
    };
    // A filtered picture repeats mostly at the last distance again, or a byte.
    consider(m_lastDistance);
    if (best.length < limit && m_lastDistance != 1)
        consider(1);

    const std::uint32_t hash = (Load32(here) * 2654435761u) >> (32 - kHashBits);
    const std::uint64_t position = m_start + at;
    const std::uint64_t seen = m_seen[hash];
    // Stored one higher so that 0 can mean empty. The entry is replaced even when a match is
    // already good enough. A collision or an outdated entry does no harm, since the distance is
    // checked and the bytes are compared.
    m_seen[hash] = position + 1;
    if (best.length < kGoodMatch && seen != 0)
        consider(position + 1 - seen);
    return best;
}

void Deflater::AddLiteral(std::uint8_t byte) {
    m_symbols.push_back(byte);
    ++m_literalCounts[byte];
    if (m_symbols.size() == kBlockSymbols)
        EndBlock(false);
}

void Deflater::AddMatch(std::size_t length, std::size_t distance) {
    // A distance is at least 1, so a match is at least 65536 and cannot be mistaken for a literal.
    // Length 10 at distance 2 is stored as 0x2000A.
    m_symbols.push_back(static_cast<std::uint32_t>(length | distance << 16));
    ++m_literalCounts[kFirstLengthSymbol + kLengthCodeOf[length]];
    ++m_distanceCounts[CodeOfDistance(distance).symbol];
    if (m_symbols.size() == kBlockSymbols)
        EndBlock(false);
}

// Sends the gathered symbols as one block with its own codes. The window, the hash table and the
// pending bits carry on, so the next block can still point back into this one.
void Deflater::EndBlock(bool last) {
    // The end symbol is not among the stored symbols but is sent too, so it must be counted to get
    // a code.
    ++m_literalCounts[kEndOfBlock];
    const std::vector<std::uint8_t> literalLengths = CodeLengths(m_literalCounts, kLongestCode);
    const std::vector<std::uint8_t> distanceLengths = CodeLengths(m_distanceCounts, kLongestCode);
    const std::vector<std::uint32_t> literalCodes = Codes(literalLengths);
    const std::vector<std::uint32_t> distanceCodes = Codes(distanceLengths);

    // Unused symbols at the end are left off, but never below 257 and 1, the amounts subtracted
    // when the header sends these counts.
    std::size_t literalsSent = kLiteralSymbols, distancesSent = kDistanceSymbols;
    while (literalsSent > kFirstLengthSymbol && literalLengths[literalsSent - 1] == 0)
        --literalsSent;
    while (distancesSent > 1 && distanceLengths[distancesSent - 1] == 0)
        --distancesSent;
    std::vector<std::uint8_t> allLengths(literalLengths.begin(), literalLengths.begin() + literalsSent);
    allLengths.insert(allLengths.end(), distanceLengths.begin(), distanceLengths.begin() + distancesSent);
    const std::vector<LengthCodeStep> steps = RunsOfLengths(allLengths);
    std::array<std::uint32_t, kLengthCodeSymbols> stepCounts{};
    for (const LengthCodeStep& step : steps)
        ++stepCounts[step.symbol];
    const std::vector<std::uint8_t> stepLengths = CodeLengths(stepCounts, kLongestLengthCode);
    const std::vector<std::uint32_t> stepCodes = Codes(stepLengths);
    std::size_t stepLengthsSent = kLengthCodeSymbols;
    while (stepLengthsSent > 4 && stepLengths[kLengthCodeOrder[stepLengthsSent - 1]] == 0)
        --stepLengthsSent;

    PutBits(last ? 1 : 0, 1);
    PutBits(kDynamicBlock, 2);
    PutBits(static_cast<std::uint32_t>(literalsSent - kFirstLengthSymbol), 5);
    PutBits(static_cast<std::uint32_t>(distancesSent - 1), 5);
    PutBits(static_cast<std::uint32_t>(stepLengthsSent - 4), 4);
    for (std::size_t index = 0; index < stepLengthsSent; ++index)
        PutBits(stepLengths[kLengthCodeOrder[index]], 3);
    // A plain length has no extra bits, and a count of 0 adds nothing to the stream.
    for (const LengthCodeStep& step : steps) {
        PutBits(stepCodes[step.symbol], stepLengths[step.symbol]);
        PutBits(step.extra, kLengthCodeExtraBits[step.symbol]);
    }

    // A match goes out as length symbol, length extra, distance symbol, distance extra, which is
    // the order a decoder reads them in.
    for (const std::uint32_t symbol : m_symbols) {
        if (symbol < 256) {
            PutBits(literalCodes[symbol], literalLengths[symbol]);
            continue;
        }
        const std::size_t length = symbol & 0xFFFF;
        const int lengthCode = kLengthCodeOf[length];
        PutBits(literalCodes[kFirstLengthSymbol + lengthCode], literalLengths[kFirstLengthSymbol + lengthCode]);
        PutBits(static_cast<std::uint32_t>(length - kLengthBase[lengthCode]), kLengthExtraBits[lengthCode]);
        const DistanceCode distance = CodeOfDistance(symbol >> 16);
        PutBits(distanceCodes[distance.symbol], distanceLengths[distance.symbol]);
        PutBits(distance.extra, distance.extraBits);
    }
    PutBits(literalCodes[kEndOfBlock], literalLengths[kEndOfBlock]);

    m_symbols.clear();
    m_literalCounts.fill(0);
    m_distanceCounts.fill(0);
}

// Fewer than 32 bits are pending on entry, so up to 32 more fit in the 64. The value must have no
// bits set above its count, as they would spill into what follows.
void Deflater::PutBits(std::uint32_t bits, int count) {
    m_bits |= static_cast<std::uint64_t>(bits) << m_bitCount;
    m_bitCount += count;
    if (m_bitCount < 32)
        return;
    for (int byte = 0; byte < 4; ++byte, m_bits >>= 8)
        m_out.push_back(static_cast<std::uint8_t>(m_bits));
    m_bitCount -= 32;
    if (m_out.size() >= kPieceBytes)
        Flush();
}

// Sends the pending bits, filling the last byte with zeros. Eleven bits make two bytes and leave
// the count at -5, so it is set back to 0 afterwards.
void Deflater::AlignToByte() {
    for (; m_bitCount > 0; m_bitCount -= 8, m_bits >>= 8)
        m_out.push_back(static_cast<std::uint8_t>(m_bits));
    m_bitCount = 0;
    m_bits = 0;
}

// The sink sees the buffer itself, which is cleared and filled again after the call, so a sink
// that keeps the bytes must copy them.
void Deflater::Flush() {
    if (!m_out.empty())
        m_sink(m_out);
    m_out.clear();
}

}  // namespace viewer
