// The two blocks through which the program and a spelling engine talk: the control block of every word call and the
// block of the personal dictionary. Both are packed byte fields at fixed offsets, which the engine reads and fills.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ledgrove {

/// A zeroed block of bytes whose fields are read and written only inside the block. A text that does not fit its field,
/// with its terminator, is refused; a text read stops at its field's end.
template <std::size_t Size>
class SpellBlock {
public:
    std::uint8_t* GetData() { return m_bytes.data(); }
    static constexpr std::size_t GetSize() { return Size; }

    void Clear() { m_bytes.fill(0); }

    template <class Value>
    Value Get(std::size_t offset) const {
        Value value{};
        if (offset + sizeof value <= Size)
            std::memcpy(&value, m_bytes.data() + offset, sizeof value);
        return value;
    }
    template <class Value>
    void Set(std::size_t offset, Value value) {
        if (offset + sizeof value <= Size)
            std::memcpy(m_bytes.data() + offset, &value, sizeof value);
    }

    /// False, leaving the field as it was, when the text and its terminator do not fit in `room` bytes.
    bool SetText(std::size_t offset, std::size_t room, std::string_view text) {
        if (offset >= Size || room > Size - offset || text.size() + 1 > room || text.find('\0') != text.npos)
            return false;
        if (!text.empty())
            std::memcpy(m_bytes.data() + offset, text.data(), text.size());
        m_bytes[offset + text.size()] = 0;
        return true;
    }
    /// At most `room` bytes, and never past the block's end.
    std::string GetText(std::size_t offset, std::size_t room) const {
        if (offset >= Size)
            return {};
        const std::size_t limit = std::min(room, Size - offset);
        const auto* begin = reinterpret_cast<const char*>(m_bytes.data() + offset);
        return std::string(begin, ::strnlen(begin, limit));
    }

private:
    std::array<std::uint8_t, Size> m_bytes{};
};

/// The control block of "ICspl", and the fields that both sides use.
namespace spell_control {
inline constexpr std::size_t kSize = 1168;
inline constexpr std::size_t kFunction = 0;             // int32, to the engine
inline constexpr std::size_t kStatus = 4;               // int32, from the engine
inline constexpr std::size_t kLanguage = 8;             // byte
inline constexpr std::size_t kFirstDialects = 9;        // int32 bits, from the engine
inline constexpr std::size_t kSecondDialects = 13;      // int32 bits, from the engine
inline constexpr std::size_t kFirstDialect = 17;        // int32
inline constexpr std::size_t kSecondDialect = 21;       // int32
inline constexpr std::size_t kDictionaryFolder = 25;    // text, ends with a backslash
inline constexpr std::size_t kDictionaryName = 154;     // text
inline constexpr std::size_t kHyphenationFolder = 283;  // text, ends with a backslash
inline constexpr std::size_t kHyphenationName = 412;    // text
inline constexpr std::size_t kPathRoom = 129;           // each of the four texts above
inline constexpr std::size_t kFlagOne = 541;            // int32: 1
inline constexpr std::size_t kFlagZero = 545;           // int32: 0
inline constexpr std::size_t kOpenFailure = 549;        // int16 bits, from the engine
inline constexpr std::size_t kFindings = 551;           // six bytes of bits, from the engine
inline constexpr std::size_t kFindingsSize = 6;
inline constexpr std::size_t kStatusDetails = 557;  // int16 bits
inline constexpr std::size_t kSeparator = 559;      // byte
inline constexpr std::size_t kPreviousWord = 560;   // text
inline constexpr std::size_t kWordRoom = 64;
inline constexpr std::size_t kFlagOneToo = 636;   // int32: 1
inline constexpr std::size_t kBeforeFirst = 645;  // texts around each alternative
inline constexpr std::size_t kBeforeSecond = 734;
inline constexpr std::size_t kAfterFirst = 744;
inline constexpr std::size_t kAfterSecond = 656;
inline constexpr std::size_t kAffixRoom = 9;
inline constexpr std::size_t kAlternativeCount = 803;   // int16: found so far
inline constexpr std::size_t kAlternativesFresh = 805;  // int16: 0 when the alternatives start afresh
inline constexpr std::size_t kAlternatives = 807;       // zero-terminated texts
inline constexpr std::size_t kAlternativesEnd = 1047;
inline constexpr std::size_t kAlternativeOffsets = 1047;  // int16 each, from kAlternatives
inline constexpr std::size_t kMaxAlternatives = (1160 - kAlternativeOffsets) / 2;
inline constexpr std::size_t kBufferSize = 1160;  // int32: 1024

// Function codes.
inline constexpr std::int32_t kOpen = 1;
inline constexpr std::int32_t kClose = 2;
inline constexpr std::int32_t kCheckWord = 3;
inline constexpr std::int32_t kFirstAlternatives = 100;
inline constexpr std::int32_t kMoreAlternatives = 101;
inline constexpr std::int32_t kSecondAlternatives = 102;
inline constexpr std::int32_t kThirdAlternatives = 103;

// Statuses.
inline constexpr std::int32_t kStatusDone = 0;
inline constexpr std::int32_t kStatusFinding = 2;
inline constexpr std::int32_t kStatusFindingNoAlternatives = 3;
inline constexpr std::int32_t kStatusCorrect = 4;
inline constexpr std::int32_t kStatusFailed = 8;
inline constexpr std::int32_t kStatusNoMoreAlternatives = 11;
}  // namespace spell_control

/// The block of "ICpd".
namespace spell_dictionary {
inline constexpr std::size_t kSize = 611;
inline constexpr std::size_t kFunction = 0;  // byte
inline constexpr std::size_t kFileName = 3;  // text
inline constexpr std::size_t kNameRoom = 65;
inline constexpr std::size_t kFolder = 68;  // text, ends with a backslash
inline constexpr std::size_t kFolderRoom = 129;
inline constexpr std::size_t kExists = 197;  // byte: 3 when the file exists, 2 when not
inline constexpr std::size_t kThree = 198;   // byte: 3
inline constexpr std::size_t kFileNameAgain = 199;
inline constexpr std::size_t kFolderAgain = 264;
inline constexpr std::size_t kOpenName = 393;   // text
inline constexpr std::size_t kMarker = 522;     // int16: 95
inline constexpr std::size_t kOptions = 524;    // byte
inline constexpr std::size_t kSeparator = 525;  // byte
inline constexpr std::size_t kWord = 526;       // text
inline constexpr std::size_t kWordRoom = 65;
inline constexpr std::size_t kCleared = 591;  // byte

// Function codes.
inline constexpr std::uint8_t kAdd = 1;
inline constexpr std::uint8_t kOpen = 10;
inline constexpr std::uint8_t kSave = 11;
inline constexpr std::uint8_t kClose = 13;
inline constexpr std::uint8_t kPrepare = 15;
inline constexpr std::uint8_t kRelease = 16;
}  // namespace spell_dictionary

using SpellControlBlock = SpellBlock<spell_control::kSize>;
using SpellDictionaryBlock = SpellBlock<spell_dictionary::kSize>;

/// The engine's two entry points: a word (or the empty text) and the control block; the control block (null while the
/// dictionary is prepared) and the dictionary's block.
using SpellWordEntry = std::int32_t(__stdcall*)(const char* word, std::uint8_t* control);
using SpellDictionaryEntry = std::int32_t(__stdcall*)(std::uint8_t* control, std::uint8_t* dictionary);

}  // namespace ledgrove
