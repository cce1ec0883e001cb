// The bytes of an object descriptor.
#include "core/editing/transfer/formats/object_descriptor.h"

#include "core/editing/transfer/formats/clip_formats.h"
#include "platform/base/com/data_source.h"
#include "platform/base/text/strings.h"

namespace ledgrove {

namespace {

/// The fixed part; the names follow it as wide strings, each found by its offset from the block's start.
constexpr std::uint32_t kDescriptorSize = 52;

/// A name that runs past the block, or has no end, is no name.
std::string ReadName(ByteSpan block, std::uint32_t offset) {
    // Offset 0 stands for a name that is not given, and anything else below 52 would point into
    // the fixed part.
    if (offset < kDescriptorSize || offset >= block.size())
        return {};
    std::wstring name;
    // The condition keeps both bytes of a unit inside the block, so an odd byte at the end is
    // ignored. The low byte comes first: 0x41 0x00 is the letter A.
    for (std::size_t at = offset; at + 1 < block.size(); at += 2) {
        const auto unit = static_cast<wchar_t>(block[at] | block[at + 1] << 8);
        if (unit == 0)
            return ToAnsi(name);
        name.push_back(unit);
    }
    return {};
}

void WriteName(ByteWriter& block, const std::string& name) {
    // The terminator written after the units is counted in the offset that Build works out for the
    // second name.
    for (const wchar_t unit : ToWide(name))
        block.Write<std::uint16_t>(static_cast<std::uint16_t>(unit));
    block.Write<std::uint16_t>(0);
}

}  // namespace

std::optional<ObjectDescriptor> ObjectDescriptor::Of(IDataObject& data) {
    const std::optional<Bytes> block = GetGlobalData(data, SystemClipFormats::Get().objectDescriptor);
    if (!block || block->size() < kDescriptorSize)
        return std::nullopt;
    ByteReader reader{*block};
    // This steps over the four bytes of the size field, not over 52. Its value is not used, and
    // bounds are taken from the real length of the block.
    reader.Skip(sizeof kDescriptorSize);
    ObjectDescriptor descriptor;
    descriptor.classId = reader.ReadGuid();
    // Every aspect other than the icon is taken as content.
    descriptor.aspect = reader.Read<std::uint32_t>() == DVASPECT_ICON ? DVASPECT_ICON : DVASPECT_CONTENT;
    // Braces guarantee that the reads run from left to right, so the width is read before the
    // height. As arguments in parentheses they could run in either order.
    descriptor.extent = {reader.Read<std::int32_t>(), reader.Read<std::int32_t>()};
    descriptor.dragOffset = {reader.Read<std::int32_t>(), reader.Read<std::int32_t>()};
    descriptor.miscStatus = reader.Read<std::uint32_t>();
    // The fixed part ends with two offsets, first that of the type name and then that of the
    // source.
    descriptor.typeName = ReadName(*block, reader.Read<std::uint32_t>());
    descriptor.source = ReadName(*block, reader.Read<std::uint32_t>());
    return descriptor;
}

Bytes ObjectDescriptor::Build() const {
    ByteWriter block;
    // The fields must keep the order in which Of reads them. They add up to 4 + 16 + 4 + 8 + 8 + 4
    // + 4 + 4 = 52 bytes.
    block.Write<std::uint32_t>(kDescriptorSize);
    block.WriteGuid(classId);
    block.Write<std::uint32_t>(aspect);
    block.Write<std::int32_t>(extent.cx);
    block.Write<std::int32_t>(extent.cy);
    block.Write<std::int32_t>(dragOffset.x);
    block.Write<std::int32_t>(dragOffset.y);
    block.Write<std::uint32_t>(miscStatus);
    // A name that is not given has the offset 0.
    const std::uint32_t typeNameAt = typeName.empty() ? 0 : kDescriptorSize;
    // Two bytes for each unit and for the terminator. The type name "Doc" takes 2 * (3 + 1) = 8
    // bytes, which puts the source at 60; without a type name the source begins at 52.
    const auto typeNameSize = static_cast<std::uint32_t>(typeName.empty() ? 0 : 2 * (ToWide(typeName).size() + 1));
    block.Write<std::uint32_t>(typeNameAt);
    block.Write<std::uint32_t>(source.empty() ? 0 : kDescriptorSize + typeNameSize);
    // The type name has to be written first, because the source's offset was worked out with it in
    // front.
    if (!typeName.empty())
        WriteName(block, typeName);
    if (!source.empty())
        WriteName(block, source);
    return block.TakeBytes();
}

}  // namespace ledgrove
