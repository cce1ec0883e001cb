// The record stream of the older drawing format: a length, an id, and a body that is usually run-length coded.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/exceptions.h"
#include "platform/base/io/bytes.h"

namespace ledgrove::qdw {

enum class RecordId : std::uint8_t {
    None = 0,  ///< Also stands for the end of the data.
    Background = 1,
    Producer = 3,
    ObjectNote = 4,
    Layer = 5,
    Points = 6,
    Object = 7,
    Settings = 10,
    PageOptions = 16,
    LayerVisible = 17,
    ObjectMark = 18,
    Title = 19,
    MonoBitmap = 20,
    Font = 21,
    LayerName = 23,
    ViewOptions = 24,
    Units = 25,
    PageSize = 27,
    LayerLocked = 29,
    Gradient = 30,
    Text = 31,
    BitmapBand = 32,
    Revision = 33,
    Paragraph = 34,
    ColorTable = 35,  ///< After a text, the older form of `TextExtension`.
    TextExtension = 36,
    PageArrangement = 49,
    Connections = 50,
    Component = 51,
    ComponentChunk = 52,
    TextFrameFlags = 54,
    LayerPrintable = 56,
    GroupConnections = 58,
    Group = 60,
    OleObject = 61,
    OleLink = 62,
    OleChunk = 63,
    Page = 67,
    UnplacedObject = 70,
    Resolution = 71,
    ComponentPicture = 97,
    Effect = 100,
    End = 254,
    Header = 255,
};

inline constexpr std::uint8_t kCurrentVersion = 2;
/// Those of a file that names none.
inline constexpr int kDefaultFileUnits = 480;
inline constexpr std::size_t kLongestBody = 32767;

/// A copy reads on by itself, which is how a reader looks ahead.
class RecordReader {
public:
    /// Nothing unless the bytes, which must outlive the reader, begin with a header of version 1 or later.
    static std::optional<RecordReader> Open(ByteSpan bytes);

    /// `None` at the end record, at the end of the data, and at a record that is cut short.
    RecordId Peek() const { return m_id; }
    bool AtEnd() const { return m_id == RecordId::None; }
    /// At the end, whether the data ended, or a record was cut short, before an end record.
    bool EndedEarly() const { return m_endedEarly; }
    std::size_t GetLength() const { return m_length; }
    /// Where the next record begins in the bytes.
    std::size_t GetPosition() const { return m_start; }

    /// The next record's body, with zeros up to `leastSize`.
    Bytes Read(std::size_t leastSize = 0);
    void Skip() { MoveTo(m_end); }
    std::optional<Bytes> ReadIf(RecordId id, std::size_t leastSize = 0);

private:
    explicit RecordReader(ByteSpan bytes) : m_bytes{bytes} {}

    void MoveTo(std::size_t position);
    /// Where the body ends, or nothing when it is cut short.
    std::optional<std::size_t> DecodeBody(Bytes* decoded) const;

    ByteSpan m_bytes;
    std::uint8_t m_version = 1;
    RecordId m_id = RecordId::None;
    std::size_t m_length = 0;  ///< Decoded.
    std::size_t m_start = 0;
    std::size_t m_body = 0;
    std::size_t m_end = 0;
    bool m_endedEarly = false;
};

/// The content does not fit the format's 16-bit lengths.
class TooLargeException : public CException {
public:
    TooLargeException() : CException{"too large for the older drawing format"} {}
};

/// In the current version. Throws TooLargeException for a body beyond `kLongestBody`.
void WriteRecord(ByteSink& out, RecordId id, ByteSpan body = {});

/// The values side by side, each in its own width.
template <Scalar... Values>
Bytes Pack(Values... values) {
    ByteWriter out;
    (out.Write<Values>(values), ...);
    return out.TakeBytes();
}

}  // namespace ledgrove::qdw
