// The bytes of the clip info record and of the GUID info record.
#include "core/editing/transfer/formats/clip_info.h"

#include "core/editing/transfer/formats/clip_formats.h"
#include "platform/base/com/data_source.h"

#include <algorithm>

namespace ledgrove {

namespace {

// Two bytes of count, two unused, eight formats of four bytes, three text offsets of two bytes and
// two more unused: 4 + 32 + 6 + 2 = 44.
constexpr std::size_t kClipInfoHeaderSize = 44;
// The text's offset takes the first two bytes, and the script time fills the four from byte 8 to
// the end of the header.
constexpr std::size_t kGuidInfoHeaderSize = 12;
constexpr std::size_t kScriptTimeOffset = 8;
/// Two texts of this length still leave the third within reach of a 16-bit offset.
constexpr std::size_t kLongestClipText = 32000;

std::optional<std::string> TextAt(ByteSpan record, std::size_t offset, std::size_t headerSize) {
    const std::string_view all = AsText(record);
    // An offset beyond the record finds no zero either, so one test covers both that and a text
    // without an end. An offset that points at a zero gives an empty text, which is valid.
    const std::size_t end = all.find('\0', offset);
    if (offset < headerSize || end == all.npos)
        return std::nullopt;
    return std::string{all.substr(offset, end - offset)};
}

}  // namespace

std::optional<CShapeClipInfo> CShapeClipInfo::Parse(ByteSpan record) {
    if (record.size() < kClipInfoHeaderSize)
        return std::nullopt;
    CShapeClipInfo info;
    ByteReader header{record};
    const std::size_t count = header.Read<std::uint16_t>();
    header.Skip(sizeof(std::uint16_t));
    // All eight slots are read whatever the count says, because the text offsets follow the last
    // one. A count above eight acts as eight.
    for (std::size_t slot = 0; slot < kMaxFormats; ++slot) {
        const auto format = static_cast<CLIPFORMAT>(header.Read<std::uint32_t>());
        if (slot < count)
            info.formats.push_back(format);
    }
    for (std::string& text : info.texts) {
        const std::optional<std::string> found = TextAt(record, header.Read<std::uint16_t>(), kClipInfoHeaderSize);
        // One bad text rejects the whole record.
        if (!found)
            return std::nullopt;
        text = *found;
    }
    return info;
}

Bytes CShapeClipInfo::Build() const {
    ByteWriter record;
    ByteWriter tail;
    record.Write<std::uint16_t>(static_cast<std::uint16_t>(std::min(formats.size(), kMaxFormats)));
    record.WriteZeros(sizeof(std::uint16_t));
    for (std::size_t slot = 0; slot < kMaxFormats; ++slot)
        record.Write<std::uint32_t>(slot < formats.size() ? formats[slot] : 0);
    for (const std::string_view text : texts) {
        // Offsets count from the start of the record. The texts "Box", "" and "A" get 44, 48 and
        // 49, since each terminator takes a byte too.
        record.Write<std::uint16_t>(static_cast<std::uint16_t>(kClipInfoHeaderSize + tail.GetSize()));
        // After two texts of full length the third begins at 44 + 2 * 32001 = 64046, which still
        // fits into 16 bits.
        tail.WriteTerminatedString(text.substr(0, kLongestClipText));
    }
    // These two bytes bring the header to its 44, where the first text offset points.
    record.WriteZeros(sizeof(std::uint16_t));
    record.WriteBytes(tail.GetBytes());
    return record.TakeBytes();
}

bool CShapeClipInfo::ParseGuidInfo(ByteSpan record) {
    if (record.size() < kGuidInfoHeaderSize)
        return false;
    ByteReader header{record};
    const std::optional<std::string> text = TextAt(record, header.Read<std::uint16_t>(), kGuidInfoHeaderSize);
    if (!text)
        return false;
    // Nothing is assigned before the text is found, so a failure leaves both members as they were.
    guidText = *text;
    scriptTime = header.SeekTo(kScriptTimeOffset).Read<std::int32_t>();
    return true;
}

Bytes CShapeClipInfo::BuildGuidInfo() const {
    ByteWriter record;
    record.Write<std::uint16_t>(kGuidInfoHeaderSize);
    // Two bytes are written so far, so six zeros lead up to the script time at byte 8.
    record.WriteZeros(kScriptTimeOffset - record.GetSize());
    record.Write<std::int32_t>(scriptTime);
    record.WriteTerminatedString(guidText);
    return record.TakeBytes();
}

std::optional<CShapeClipInfo> ReadClipInfo(IDataObject& data) {
    const CShapeClipFormats& formats = CShapeClipFormats::Get();
    // A missing format becomes an empty block, which Parse rejects for its size.
    std::optional<CShapeClipInfo> info = CShapeClipInfo::Parse(GetGlobalData(data, formats.clipInfo).value_or(Bytes{}));
    // The GUID record is optional: when it is missing or damaged, its members keep their defaults
    // and the clip info is still returned.
    if (info)
        info->ParseGuidInfo(GetGlobalData(data, formats.guidInfo).value_or(Bytes{}));
    return info;
}

}  // namespace ledgrove
