// Frames, encodes and decodes records.
#include "filters/qdw/format/records.h"

#include <algorithm>

namespace ledgrove::qdw {
namespace {

/// As a length: a wider one follows. In a body: a count and a value follow.
constexpr std::uint8_t kEscape = 255;
// The count of a run is a single byte; 300 equal bytes become runs of 255 and 45.
constexpr std::size_t kLongestRun = 255;
// A coded run takes three bytes, so coding two equal ones would make them longer.
constexpr std::size_t kShortestRun = 3;

// Both bounds belong to the raw range. Reader and writer both ask here, so a change affects files
// already written.
bool IsCoded(RecordId id) {
    constexpr RecordId kFirstRaw{96};
    constexpr RecordId kLastRaw{160};
    return id < kFirstRaw || id > kLastRaw;
}

void EncodeRunLength(ByteSink& out, ByteSpan body) {
    while (!body.empty()) {
        const std::uint8_t value = body.front();
        std::size_t run = 1;
        while (body.size() >= kShortestRun && run < std::min(body.size(), kLongestRun) && body[run] == value)
            ++run;
        // A byte of 255 is coded even when it stands alone, as 255 1 255, or it would be read as
        // the start of a run. Four sevens become 255 4 7.
        if (run >= kShortestRun || value == kEscape) {
            out.WriteBytes(Pack(kEscape, static_cast<std::uint8_t>(run), value));
        } else {
            out.Write<std::uint8_t>(value);
            // Two equal bytes may have been counted, but only one was written.
            run = 1;
        }
        body = body.subspan(run);
    }
}

}  // namespace

std::optional<RecordReader> RecordReader::Open(ByteSpan bytes) {
    RecordReader reader{bytes};
    reader.MoveTo(0);
    if (reader.Peek() != RecordId::Header || reader.m_length == 0 || bytes[reader.m_body] == 0)
        return std::nullopt;
    // Set before Skip, because the version decides how the next record's length and body are read.
    reader.m_version = bytes[reader.m_body];
    reader.Skip();
    return reader;
}

void RecordReader::MoveTo(std::size_t position) {
    // If nothing can be read here, the end stays equal to the start, and Skip no longer moves the
    // reader.
    m_start = m_body = m_end = position;
    m_id = RecordId::None;
    m_length = 0;
    // Until an end record says otherwise.
    m_endedEarly = true;
    ByteReader in{m_bytes.subspan(position)};
    if (in.AtEnd())
        return;
    const std::uint8_t shortLength = in.Read<std::uint8_t>();
    const std::size_t wideSize = shortLength != kEscape ? 0 : m_version < kCurrentVersion ? 4 : 2;
    // At least one byte has to remain after the wide length, for the id.
    if (in.BytesLeft() <= wideSize)
        return;
    m_length = wideSize == 0 ? shortLength : ByteReader{in.Take(wideSize)}.Read<std::uint16_t>();
    m_id = in.Read<RecordId>();
    m_body = position + in.GetPosition();

    // A pass that stores nothing, just to find the end: a coded body's stored size is not known
    // from its length.
    const auto end = DecodeBody(nullptr);
    if (end && m_id != RecordId::End && m_id != RecordId::None) {
        m_end = *end;
        m_endedEarly = false;
    } else {
        // The format's own end, or a record of id 0, which some writers end with; data past it, which is more than
        // padding, was not read.
        m_endedEarly = !end || std::any_of(m_bytes.begin() + static_cast<std::ptrdiff_t>(*end), m_bytes.end(),
                                           [](std::uint8_t byte) { return byte != 0; });
        m_id = RecordId::None;
        m_length = 0;
    }
}

std::optional<std::size_t> RecordReader::DecodeBody(Bytes* decoded) const {
    const bool coded = m_version >= kCurrentVersion && IsCoded(m_id);
    std::size_t position = m_body;
    // Counts decoded bytes. With a length of 5, the bytes 255 4 7 9 give four sevens and a nine.
    for (std::size_t wanted = m_length; wanted > 0;) {
        const bool isRun = coded && position < m_bytes.size() && m_bytes[position] == kEscape;
        const std::size_t size = isRun ? 3 : 1;
        if (m_bytes.size() - position < size)
            return std::nullopt;
        // A run that goes beyond the record's length is cut to what is still wanted.
        const std::size_t count = isRun ? std::min<std::size_t>(m_bytes[position + 1], wanted) : 1;
        position += size;
        wanted -= count;
        // The value is the last byte consumed, for a run as for a single byte.
        if (decoded)
            decoded->insert(decoded->end(), count, m_bytes[position - 1]);
    }
    return position;
}

Bytes RecordReader::Read(std::size_t leastSize) {
    Bytes body;
    body.reserve(std::max(m_length, leastSize));
    DecodeBody(&body);
    // Only ever lengthens the body; one longer than `leastSize` is kept whole.
    body.resize(std::max(body.size(), leastSize));
    Skip();
    return body;
}

// On another id the reader stays where it is, so optional records can be tried in turn.
std::optional<Bytes> RecordReader::ReadIf(RecordId id, std::size_t leastSize) {
    return m_id == id ? std::optional{Read(leastSize)} : std::nullopt;
}

void WriteRecord(ByteSink& out, RecordId id, ByteSpan body) {
    // Checked before the first byte goes out, so a refused record leaves nothing behind.
    if (body.size() > kLongestBody)
        throw TooLargeException{};
    // Lengths up to 254 fit in this byte. From 255 on it holds the escape and two bytes follow:
    // 300 is written as 255, then 300. It is the length before coding.
    out.Write<std::uint8_t>(static_cast<std::uint8_t>(std::min<std::size_t>(body.size(), kEscape)));
    if (body.size() >= kEscape)
        out.Write<std::uint16_t>(static_cast<std::uint16_t>(body.size()));
    out.Write<RecordId>(id);
    if (IsCoded(id))
        EncodeRunLength(out, body);
    else
        out.WriteBytes(body);
}

}  // namespace ledgrove::qdw
