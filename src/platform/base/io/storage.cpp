// Compound files, their storages and their streams.
#include "platform/base/io/storage.h"

#include "platform/base/exceptions.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "platform/base/io/file_checks.h"
#include "platform/base/io/memory_lock_bytes.h"
#include "platform/base/system/handles.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

// Wraps the system's structured storage calls so that callers get owning pointers and whole byte
// vectors. Creating, copying and listing throw on failure, while opening an element answers null.
// Storages in memory stand on MemoryLockBytes, and StorageToBytes copies a storage into a new one
// of that kind to obtain its bytes. CompactCompoundFile joins these parts: it totals the content
// through ListElements, estimates the waste, and only then rewrites the file from such a copy.
constexpr DWORD kCreate = STGM_CREATE | kStorageReadWrite;
// The storage passed in has depth 0, so storages down to depth 64 are counted and one at 65 ends
// the count.
constexpr int kMaxStorageNesting = 64;
/// A damaged directory can list its elements in a circle.
constexpr std::size_t kMaxElements = 100'000;

ComPtr<IStorage> CreateStorageOn(ILockBytes& bytes) {
    ComPtr<IStorage> storage;
    ThrowIfFailed(::StgCreateDocfileOnILockBytes(&bytes, kCreate, 0, storage.Put()));
    return storage;
}

bool AddContent(IStorage& storage, StorageContent& total, int depth) {
    // Tested on entering each storage, against the totals of the whole tree so far. A false answer
    // passes up through all levels, so partial totals never reach the caller.
    if (depth > kMaxStorageNesting || total.storages + total.streams > kMaxElements)
        return false;
    for (const StorageElement& element : ListElements(storage)) {
        if (!element.isStorage) {
            ++total.streams;
            total.bytes += element.size;
            continue;
        }
        ++total.storages;
        const ComPtr<IStorage> inner = OpenSubStorage(storage, element.name);
        if (!inner || !AddContent(*inner, total, depth + 1))
            return false;
    }
    return true;
}

int WastedPercent(const StorageContent& content, std::uint64_t fileSize) {
    constexpr std::uint64_t kSectorSize = 512;
    constexpr std::uint64_t kFixedSectors = 3;
    // Every element is charged one extra sector. Ten streams with 18944 bytes count as 18944 + 512
    // * 13 = 25600; in a file of 102400 bytes that is 25 percent used and 75 wasted.
    const std::uint64_t used = content.bytes + kSectorSize * (content.storages + content.streams + kFixedSectors);
    // The estimate can exceed the real size; this test then answers 0 rather than a negative
    // number, and also keeps a file size of 0 out of the division.
    return used >= fileSize ? 0 : 100 - static_cast<int>(used * 100 / fileSize);
}

}  // namespace

bool IsCompoundFile(const std::string& path) {
    // A file of another kind gives S_FALSE, which SUCCEEDED would accept, hence the comparison
    // with S_OK.
    return ::StgIsStorageFile(ToWide(path).c_str()) == S_OK;
}

ComPtr<IStorage> OpenStorageFile(const std::string& path, DWORD mode) {
    ComPtr<IStorage> storage;
    ThrowIfFailed(::StgOpenStorage(ToWide(path).c_str(), nullptr, mode, nullptr, 0, storage.Put()));
    return storage;
}

ComPtr<IStorage> CreateStorageFile(const std::string& path, DWORD mode) {
    ComPtr<IStorage> storage;
    ThrowIfFailed(::StgCreateDocfile(ToWide(path).c_str(), mode | STGM_CREATE, 0, storage.Put()));
    return storage;
}

ComPtr<IStorage> CreateMemoryStorage() {
    // The storage holds its own reference to the bytes, so the temporary one may end with the
    // statement.
    return CreateStorageOn(*MakeRef<MemoryLockBytes>());
}

ComPtr<IStorage> OpenMemoryStorage(SharedBytes image) {
    ComPtr<IStorage> storage;
    ThrowIfFailed(::StgOpenStorageOnILockBytes(MakeRef<MemoryLockBytes>(std::move(image)).Get(), nullptr,
                                               kStorageReadWrite, nullptr, 0, storage.Put()));
    return storage;
}

ComPtr<IStorage> OpenMemoryStorage(ByteSpan image) {
    return OpenMemoryStorage(std::make_shared<const Bytes>(ToBytes(image)));
}

Bytes StorageToBytes(IStorage& storage) {
    const ComPtr<MemoryLockBytes> memory = MakeRef<MemoryLockBytes>();
    // The new storage is committed by the copy and released at the end of this statement, before
    // the bytes are taken.
    CopyStorage(storage, *CreateStorageOn(*memory));
    return ToBytes(*memory->Share());
}

void CopyStorage(IStorage& source, IStorage& target) {
    // The zero and the null pointers exclude nothing, so nested storages are copied as well.
    ThrowIfFailed(source.CopyTo(0, nullptr, nullptr, &target));
    ThrowIfFailed(target.Commit(STGC_DEFAULT));
}

ComPtr<IStorage> OpenSubStorage(IStorage& parent, std::string_view name, DWORD mode) {
    ComPtr<IStorage> storage;
    // The result code is dropped: after a failure the pointer is still null, and that is all the
    // caller learns.
    parent.OpenStorage(ToWide(name).c_str(), nullptr, mode, nullptr, 0, storage.Put());
    return storage;
}

ComPtr<IStream> OpenStream(IStorage& parent, std::string_view name, DWORD mode) {
    ComPtr<IStream> stream;
    parent.OpenStream(ToWide(name).c_str(), nullptr, mode, 0, stream.Put());
    return stream;
}

ComPtr<IStorage> CreateSubStorage(IStorage& parent, std::string_view name) {
    ComPtr<IStorage> storage;
    ThrowIfFailed(parent.CreateStorage(ToWide(name).c_str(), kCreate, 0, 0, storage.Put()));
    return storage;
}

ComPtr<IStream> CreateStream(IStorage& parent, std::string_view name) {
    ComPtr<IStream> stream;
    ThrowIfFailed(parent.CreateStream(ToWide(name).c_str(), kCreate, 0, 0, stream.Put()));
    return stream;
}

bool RemoveElement(IStorage& parent, std::string_view name) {
    return SUCCEEDED(parent.DestroyElement(ToWide(name).c_str()));
}

ComPtr<IStream> CreateMemoryStream(ByteSpan bytes) {
    ComPtr<IStream> stream;
    // With no handle given the system allocates the memory, and TRUE frees it with the last
    // reference to the stream.
    ThrowIfFailed(::CreateStreamOnHGlobal(nullptr, TRUE, stream.Put()));
    CStreamFile file{stream};
    file.Write(bytes);
    // Writing leaves the position behind the last byte, where a reader would find nothing.
    file.SeekToBegin();
    return stream;
}

Bytes ReadStream(IStream& stream) {
    // The length is the file's word, so beyond the first chunk memory grows with what really comes. The first is large,
    // since growing copies what came before.
    constexpr std::size_t kFirstChunkSize = 32 << 20;
    // A stream of 40 MiB is read in steps of 32, 4 and 4 MiB.
    constexpr std::size_t kChunkSize = 4 << 20;
    CStreamFile file{&stream};
    file.SeekToBegin();
    const std::size_t length = file.GetLength();
    Bytes bytes;
    while (bytes.size() < length) {
        const std::size_t start = bytes.size();
        bytes.resize(start + std::min(start == 0 ? kFirstChunkSize : kChunkSize, length - start));
        // A stream shorter than its stated length throws, so zeros from the resize never pass for
        // data.
        if (start + file.Read(std::span{bytes}.subspan(start)) != bytes.size())
            throw CFileException{CFileException::Cause::EndOfFile};
    }
    return bytes;
}

std::optional<Bytes> ReadStream(IStorage& parent, std::string_view name) {
    const ComPtr<IStream> stream = OpenStream(parent, name);
    // An empty stream gives an empty vector, which differs from nothing; a failure while reading
    // still throws.
    return stream ? std::optional{ReadStream(*stream)} : std::nullopt;
}

void WriteStream(IStorage& parent, std::string_view name, ByteSpan bytes) {
    CStreamFile{CreateStream(parent, name)}.Write(bytes);
}

std::vector<StorageElement> ListElements(IStorage& storage) {
    ComPtr<IEnumSTATSTG> listing;
    ThrowIfFailed(storage.EnumElements(0, nullptr, 0, listing.Put()));
    std::vector<StorageElement> elements;
    for (STATSTG status{}; listing->Next(1, &status, nullptr) == S_OK;) {
        // The enumerator allocates each name for the caller, so it gets an owner before anything
        // below can throw.
        const TaskMemory<wchar_t> name{status.pwcsName};
        // Exactly kMaxElements entries are accepted; one more is taken for a damaged directory.
        if (elements.size() == kMaxElements)
            throw COleException{STG_E_DOCFILECORRUPT};
        elements.push_back({name ? ToAnsi(name.get()) : "", status.type == STGTY_STORAGE, status.cbSize.QuadPart});
    }
    return elements;
}

std::optional<StorageContent> GetStorageContentSize(IStorage& storage) {
    StorageContent total;
    return AddContent(storage, total, 0) ? std::optional{total} : std::nullopt;
}

void CompactCompoundFile(const std::string& path, int thresholdPercent) {
    if (!CanOpenFileExclusively(path) || !IsCompoundFile(path))
        return;
    const std::uint64_t fileSize = GetFileSizeByName(path);
    try {
        ComPtr<IStorage> original = OpenStorageFile(path, kStorageReadWrite);
        const auto content = GetStorageContentSize(*original);
        // Waste equal to the threshold leaves the file alone: at 20, a file with 20 percent unused
        // stays and one with 21 is rewritten.
        if (!content || WastedPercent(*content, fileSize) <= thresholdPercent)
            return;
        const Bytes compacted = StorageToBytes(*original);
        // The file is open for exclusive use, so it must be released before it can be replaced. By
        // now `compacted` holds the whole content.
        original.Reset();
        WriteFileAtomically(path, compacted);
    } catch (const std::exception&) {
        // Compaction only saves space, and the file is as it was.
    }
}

}  // namespace ledgrove
