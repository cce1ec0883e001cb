// Looking into a document's file, and tampering with it.
#pragma once

#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "platform/base/io/storage.h"
#include "support/core/document_fixture.h"

#include <functional>

namespace ledgrove {

inline ComPtr<IStorage> Peek(const std::string& path) {
    return OpenMemoryStorage(ReadWholeFile(path));
}

inline std::vector<std::string> ElementNames(IStorage& storage) {
    std::vector<std::string> names;
    for (const StorageElement& element : ListElements(storage))
        names.push_back(element.name);
    return names;
}

inline void Tamper(const std::string& path, const std::function<void(IStorage&)>& change) {
    const ComPtr<IStorage> storage = Peek(path);
    change(*storage);
    WriteFileAtomically(path, StorageToBytes(*storage));
}

/// The ids of the records that follow each other in the bytes.
inline std::vector<std::uint32_t> RecordIds(ByteSpan bytes) {
    std::vector<std::uint32_t> ids;
    for (ByteReader reader{bytes}; !reader.AtEnd(); reader.Skip(reader.Read<std::uint32_t>()))
        ids.push_back(reader.Read<std::uint32_t>());
    return ids;
}

}  // namespace ledgrove
