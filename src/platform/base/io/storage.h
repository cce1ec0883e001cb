// Compound files: storages, and their streams read and written whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/com/com_ptr.h"
#include "platform/base/io/bytes.h"

namespace ledgrove {

constexpr DWORD kStorageRead = STGM_READ | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kStorageReadWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

// Unless it says otherwise, a function here throws COleException or CFileException when it fails.

bool IsCompoundFile(const std::string& path);
ComPtr<IStorage> OpenStorageFile(const std::string& path, DWORD mode);
/// Replaces a file of that name.
ComPtr<IStorage> CreateStorageFile(const std::string& path, DWORD mode = kStorageReadWrite);

/// An empty storage that lives in memory.
ComPtr<IStorage> CreateMemoryStorage();
/// A storage in memory over the bytes of a compound file, which it copies when it first changes them.
ComPtr<IStorage> OpenMemoryStorage(SharedBytes image);
/// A storage in memory over a copy of a compound file's bytes.
ComPtr<IStorage> OpenMemoryStorage(ByteSpan image);
/// The bytes of a compound file that holds a copy of the storage.
Bytes StorageToBytes(IStorage& storage);
/// Copies all elements and the class id, and commits the target.
void CopyStorage(IStorage& source, IStorage& target);

/// Null when there is no such element or it cannot be opened.
ComPtr<IStorage> OpenSubStorage(IStorage& parent, std::string_view name, DWORD mode = kStorageRead);
ComPtr<IStream> OpenStream(IStorage& parent, std::string_view name, DWORD mode = kStorageRead);
/// Replace an element of that name.
ComPtr<IStorage> CreateSubStorage(IStorage& parent, std::string_view name);
ComPtr<IStream> CreateStream(IStorage& parent, std::string_view name);
/// Answers whether there was such an element and it is gone.
bool RemoveElement(IStorage& parent, std::string_view name);

/// A stream in memory over a copy of the bytes, positioned at its start.
ComPtr<IStream> CreateMemoryStream(ByteSpan bytes = {});
/// The whole stream, from its start.
Bytes ReadStream(IStream& stream);
/// Nothing when there is no such stream.
std::optional<Bytes> ReadStream(IStorage& parent, std::string_view name);
void WriteStream(IStorage& parent, std::string_view name, ByteSpan bytes);

struct StorageElement {
    std::string name;
    bool isStorage = false;
    std::uint64_t size = 0;
};
std::vector<StorageElement> ListElements(IStorage& storage);

struct StorageContent {
    std::uint64_t bytes = 0;
    std::uint64_t storages = 0;
    std::uint64_t streams = 0;
};
/// Totals over the whole tree; nothing when a part of it cannot be opened.
std::optional<StorageContent> GetStorageContentSize(IStorage& storage);

/// Rewrites a closed compound file of which more than `thresholdPercent` is unused. Never throws: on any failure the
/// file stays as it was.
void CompactCompoundFile(const std::string& path, int thresholdPercent);

}  // namespace ledgrove
