// Most changes keep the size, since the lengths of nested records would give any other away at once.
#include "fuzz/mutator.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/base/exceptions.h"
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
    if (Below(kOneCutIn) == 0) {
        bytes.resize(Below(bytes.size()));
        m_cutShort = true;
    }
}

Bytes Mutator::MutateFile(Bytes file) {
    constexpr std::size_t kOneOuterChangeIn = 10;
    if (!AsText(file).starts_with(kCompoundSignature) || Below(kOneOuterChangeIn) == 0) {
        Mutate(file);
        return file;
    }
    const ComPtr<IStorage> root = OpenMemoryStorage(file);
    std::vector<StreamPlace> streams;
    std::vector<std::string> path;
    ListStreams(*root, path, streams);
    if (streams.empty()) {
        Mutate(file);
        return file;
    }
    // Of two streams picked at random, the larger has more to find.
    const StreamPlace& first = streams[Below(streams.size())];
    const StreamPlace& second = streams[Below(streams.size())];
    const StreamPlace& picked = first.size >= second.size ? first : second;
    // Only the storages that lead to it are open while it changes: this system's storages do not always find a stream
    // again while storages of the same names elsewhere in the file are open too.
    std::vector<ComPtr<IStorage>> chain{root};
    for (const std::string& name : picked.storages) {
        ComPtr<IStorage> inner = OpenSubStorage(*chain.back(), name, kStorageReadWrite);
        if (!inner)
            throw CException{"a listed storage does not open again: " + name};
        chain.push_back(std::move(inner));
    }
    std::optional<Bytes> bytes = ReadStream(*chain.back(), picked.name);
    if (!bytes)
        throw CException{"a listed stream does not open again: " + picked.name};
    // A stream that holds a compound file of its own, as a copied component does, is opened in turn.
    const bool cutBefore = m_cutShort;
    WriteStream(*chain.back(), picked.name, MutateFile(std::move(*bytes)));
    // A name that starts with a control character is the system's, as the class and format that OLE keeps for an
    // embedded object: no reader of ours reads it, so nobody can tell that it was cut short.
    if (!picked.name.empty() && static_cast<unsigned char>(picked.name.front()) < ' ')
        m_cutShort = cutBefore;
    while (chain.size() > 1) {
        ThrowIfFailed(chain.back()->Commit(STGC_DEFAULT));
        chain.pop_back();
    }
    return StorageToBytes(*root);
}

void Mutator::ListStreams(IStorage& storage, std::vector<std::string>& path, std::vector<StreamPlace>& streams) {
    constexpr std::size_t kDeepest = 4;
    for (const StorageElement& element : ListElements(storage)) {
        if (!element.isStorage) {
            streams.push_back({path, element.name, element.size});
        } else if (path.size() < kDeepest) {
            if (const ComPtr<IStorage> inner = OpenSubStorage(storage, element.name)) {
                path.push_back(element.name);
                ListStreams(*inner, path, streams);
                path.pop_back();
            }
        }
    }
}

}  // namespace ledgrove::fuzz
