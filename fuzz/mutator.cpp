// Most changes keep the size, since the lengths of nested records would give any other away at once.
#include "fuzz/mutator.h"

#include <algorithm>
#include <cstring>

#include "platform/base/io/storage.h"

namespace ledgrove::fuzz {
namespace {

constexpr std::string_view kCompoundSignature = "\xD0\xCF\x11\xE0";
constexpr std::int32_t kAwkwardValues[] = {
    0,         1,      2,      -1,      -2,      7,         0x7F,      0x80,      0xFF,        0x100,   1000,
    INT16_MAX, 0x8000, 0xFFFF, 0x10000, 144'000, INT16_MIN, INT32_MAX, INT32_MIN, 0x4000'0000, 1 << 24, -1'000'000};

}  // namespace

void Mutator::MutateOnce(Bytes& bytes) {
    constexpr std::size_t kLongestCopy = 64;
    const std::size_t at = Below(bytes.size());
    const auto overwrite = [&](const void* source, std::size_t count) {
        std::memmove(&bytes[at], source, std::min(count, bytes.size() - at));
    };
    const std::int32_t awkward = kAwkwardValues[Below(std::size(kAwkwardValues))];
    const std::size_t from = Below(bytes.size());

    switch (Below(8)) {
    case 0:
        bytes[at] ^= 1 << Below(8);
        break;
    case 1:
        bytes[at] += Below(2) == 0 ? 1 : -1;
        break;
    case 2:
        bytes[at] = static_cast<std::uint8_t>(m_random());
        break;
    case 3:
        overwrite(&awkward, sizeof(std::int16_t));
        break;
    case 4:
        overwrite(&bytes[from], std::min(Below(kLongestCopy), bytes.size() - from));
        break;
    case 5:
        bytes[at] = static_cast<std::uint8_t>(awkward);
        break;
    default:
        overwrite(&awkward, sizeof awkward);
    }
}

void Mutator::Mutate(Bytes& bytes) {
    constexpr std::size_t kMostChanges = 6;
    constexpr std::size_t kOneCutIn = 30;
    if (bytes.empty())
        return;
    for (std::size_t changes = 1 + Below(kMostChanges); changes > 0; --changes)
        MutateOnce(bytes);
    if (Below(kOneCutIn) == 0)
        bytes.resize(Below(bytes.size()));
}

Bytes Mutator::MutateFile(Bytes file) {
    constexpr std::size_t kOneOuterChangeIn = 10;
    if (!AsText(file).starts_with(kCompoundSignature) || Below(kOneOuterChangeIn) == 0) {
        Mutate(file);
        return file;
    }
    const ComPtr<IStorage> storage = OpenMemoryStorage(file);
    std::vector<StorageElement> streams = ListElements(*storage);
    std::erase_if(streams, [](const StorageElement& element) { return element.isStorage; });
    // Of two streams picked at random, the larger has more to find.
    const std::string name =
        std::ranges::max(streams[Below(streams.size())], streams[Below(streams.size())], {}, &StorageElement::size)
            .name;
    Bytes stream = ReadStream(*storage, name).value();
    Mutate(stream);
    WriteStream(*storage, name, stream);
    return StorageToBytes(*storage);
}

}  // namespace ledgrove::fuzz
