// The two small records that describe a shape on the clipboard without its being read.
#pragma once

#include "platform/base/io/bytes.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ledgrove {

struct CShapeClipInfo {
    static constexpr std::size_t kMaxFormats = 8;

    /// Nothing for a record whose header or texts do not lie inside the block.
    static std::optional<CShapeClipInfo> Parse(ByteSpan record);
    /// A damaged record changes nothing, and answers false.
    bool ParseGuidInfo(ByteSpan record);

    /// The clip info record. It keeps at most `kMaxFormats` formats, and cuts texts that its offsets could not pass.
    Bytes Build() const;
    Bytes BuildGuidInfo() const;

    /// The three names of the shape.
    std::array<std::string, 3> texts;
    /// Those in which the shape is offered.
    std::vector<CLIPFORMAT> formats;

    /// Of the shape's class, in registry form.
    std::string guidText;
    /// When the class's script was last changed.
    std::int32_t scriptTime = 0;
};

/// Both records, as far as the data has them. Nothing without a sound clip info record.
std::optional<CShapeClipInfo> ReadClipInfo(IDataObject& data);

}  // namespace ledgrove
