// The bytes of an object descriptor.
#include "core/editing/transfer/formats/object_descriptor.h"

#include "core/editing/transfer/formats/clip_formats.h"
#include "platform/base/com/data_source.h"

namespace ledgrove {

namespace {

constexpr std::uint32_t kDescriptorSize = 52;

}  // namespace

std::optional<ObjectDescriptor> ObjectDescriptor::Of(IDataObject& data) {
    const std::optional<Bytes> block = GetGlobalData(data, SystemClipFormats::Get().objectDescriptor);
    if (!block || block->size() < kDescriptorSize)
        return std::nullopt;
    ByteReader reader{*block};
    reader.Skip(sizeof kDescriptorSize);
    ObjectDescriptor descriptor;
    descriptor.classId = reader.ReadGuid();
    descriptor.aspect = reader.Read<std::uint32_t>() == DVASPECT_ICON ? DVASPECT_ICON : DVASPECT_CONTENT;
    descriptor.extent = {reader.Read<std::int32_t>(), reader.Read<std::int32_t>()};
    descriptor.dragOffset = {reader.Read<std::int32_t>(), reader.Read<std::int32_t>()};
    descriptor.miscStatus = reader.Read<std::uint32_t>();
    return descriptor;
}

Bytes ObjectDescriptor::Build() const {
    ByteWriter block;
    block.Write<std::uint32_t>(kDescriptorSize);
    block.WriteGuid(classId);
    block.Write<std::uint32_t>(aspect);
    block.Write<std::int32_t>(extent.cx);
    block.Write<std::int32_t>(extent.cy);
    block.Write<std::int32_t>(dragOffset.x);
    block.Write<std::int32_t>(dragOffset.y);
    block.Write<std::uint32_t>(miscStatus);
    block.WriteZeros(kDescriptorSize - block.GetSize());  // the offsets of two names that it does not give
    return block.TakeBytes();
}

}  // namespace ledgrove
