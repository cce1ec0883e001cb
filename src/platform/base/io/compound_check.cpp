// Checks the structure of a compound file before the system sees it.
#include "platform/base/io/compound_check.h"

#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/strings.h"

#include <algorithm>
#include <array>

namespace ledgrove {
namespace {

using SectorId = std::uint32_t;
using Chain = std::vector<SectorId>;

// The signature takes the first eight bytes of the image, and IsCompoundImage compares nothing
// else.
constexpr std::array<std::uint8_t, 8> kSignature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
// Ends a chain in either table. A chain that starts with it is empty, so Take then returns no
// sectors.
constexpr SectorId kEndOfChain = 0xFFFFFFFE;
// Stands for an absent sibling or child, which CheckDirectory drops before it tests the index.
constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;
constexpr std::size_t kMiniSectorShift = 6;
/// Shorter streams lie in the root entry's stream, in mini sectors.
constexpr std::size_t kMiniStreamLimit = 4096;
// Counts nesting only: siblings share a depth, and a child lies one deeper. An entry at depth 64
// passes, one at 65 does not.
constexpr int kDeepestStorage = 64;

// Offsets in the file's header.
constexpr std::size_t kSectorShiftAt = 30;
constexpr std::size_t kTableSectorCountAt = 44;
constexpr std::size_t kMiniStreamLimitAt = 56;
constexpr std::size_t kTableSectorsAt = 76;
constexpr std::size_t kTableSectorsInHeader = 109;

// A directory entry, and offsets in it.
constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kNameSize = 64;
constexpr std::size_t kStartSectorAt = 116;
enum class EntryType : std::uint8_t { Storage = 1, Stream = 2, Root = 5 };

// Every broken rule of the structure ends here, so callers see the same archive exception
// whichever test failed.
void Require(bool holds) {
    if (!holds)
        ThrowArchiveException(CArchiveException::Cause::EndOfFile);
}

/// Hands out the chains of an allocation table, each sector at most once.
class AllocationTable {
public:
    AllocationTable() = default;
    // Keeps no more ids than there are sectors, even if the table's last sector has room for more:
    // with 10 sectors and 128 ids, m_next holds 10. Take then refuses any id from 10 up.
    AllocationTable(ByteSpan table, std::size_t sectorCount)
        : m_next{ByteReader{table}.ReadArray<SectorId>(std::min(sectorCount, table.size() / sizeof(SectorId)))},
          m_taken(m_next.size()) {}

    Chain Take(SectorId first) {
        Chain chain;
        for (SectorId sector = first; sector != kEndOfChain; sector = m_next[sector]) {
            // The bound is tested before either vector is indexed. The marks outlast the call, so
            // both a loop within a chain and a sector shared by two chains fail: with links 0 to 1
            // to end, Take(0) gives {0, 1}, and a later Take(1) throws.
            Require(sector < m_next.size() && !m_taken[sector]);
            m_taken[sector] = true;
            chain.push_back(sector);
        }
        return chain;
    }

private:
    Chain m_next;
    std::vector<bool> m_taken;
};

class StructureCheck {
public:
    explicit StructureCheck(ByteSpan image) : m_image{image} {}

    // The order matters: the sector size comes before any sector is read, the main table before
    // the chains that it links, and the mini table's bytes before the directory, whose root entry
    // needs them.
    void Run() {
        ByteReader header{m_image};
        const auto shift = header.SeekTo(kSectorShiftAt).Read<std::uint16_t>();
        // Sectors are thus 512 or 4096 bytes long, and mini sectors 64.
        Require((shift == 9 || shift == 12) && header.Read<std::uint16_t>() == kMiniSectorShift);
        m_sectorSize = std::size_t{1} << shift;
        Require(m_image.size() > m_sectorSize);
        // The header fills the first sector's place, and a partial sector at the end does not
        // count: 2600 bytes in sectors of 512 give 5 - 1 = 4. The test above keeps the subtraction
        // from wrapping.
        m_sectorCount = m_image.size() / m_sectorSize - 1;

        const auto tableSectorCount = header.SeekTo(kTableSectorCountAt).Read<std::uint32_t>();
        const auto directoryStart = header.Read<SectorId>();
        Require(header.SeekTo(kMiniStreamLimitAt).Read<std::uint32_t>() == kMiniStreamLimit);
        const auto miniTableStart = header.Read<SectorId>();
        header.Skip(sizeof(std::uint32_t));
        const auto extensionStart = header.Read<SectorId>();
        const auto extensionCount = header.Read<std::uint32_t>();

        // The joined bytes last only for this statement; the table keeps its own copy of the ids.
        m_table = {Join(ListTableSectors(tableSectorCount, extensionStart, extensionCount)), m_sectorCount};
        // Held in a member because the mini table can be built only once the root entry tells how
        // many mini sectors there are.
        m_miniTableBytes = Join(m_table.Take(miniTableStart));
        CheckDirectory(Join(m_table.Take(directoryStart)));
    }

private:
    ByteSpan Sector(SectorId sector) const {
        Require(sector < m_sectorCount);
        // Sector 0 follows the header, hence the one added: with sectors of 512 bytes it starts at
        // 512.
        return m_image.subspan((sector + std::size_t{1}) * m_sectorSize, m_sectorSize);
    }

    Bytes Join(const Chain& chain) const {
        ByteWriter joined;
        for (const SectorId sector : chain)
            joined.WriteBytes(Sector(sector));
        return joined.TakeBytes();
    }

    /// The header lists the first ones. Each extension sector lists more, and ends with the next extension. The header
    /// also counts the extension sectors, and the system reads as many as it says, each once.
    Chain ListTableSectors(std::size_t count, SectorId extension, std::size_t extensionCount) const {
        // Bounds both the loop below and the size of the list by the real length of the image,
        // whatever the header claims.
        Require(count <= m_sectorCount && extensionCount <= m_sectorCount);
        Chain sectors = ByteReader{m_image}.SeekTo(kTableSectorsAt).ReadArray<SectorId>(kTableSectorsInHeader);
        std::vector<bool> read(m_sectorCount);
        for (std::size_t place = 0; place < extensionCount; ++place) {
            Require(extension < m_sectorCount && !read[extension]);
            read[extension] = true;
            const Chain more = ByteReader{Sector(extension)}.ReadArray<SectorId>(m_sectorSize / sizeof(SectorId));
            // The last id is the link to the next extension. A sector of 512 bytes holds 128 ids,
            // so it adds 127 table sectors.
            sectors.insert(sectors.end(), more.begin(), more.end() - 1);
            extension = more.back();
        }
        // One such extension gives 109 + 127 = 236 places. A count of 200 fits, and the 36 places
        // left over are cut off; a count of 237 throws.
        Require(sectors.size() >= count);
        sectors.resize(count);
        return sectors;
    }

    // Walks the tree with a stack of its own, so a damaged file cannot exhaust the call stack.
    // Entry 0 is handled first, and an empty directory fails at it.
    void CheckDirectory(ByteSpan directory) {
        struct Pending {
            std::uint32_t index;
            int depth;
        };
        std::vector<bool> seen(directory.size() / kEntrySize);
        for (std::vector<Pending> pending{{0, 0}}; !pending.empty();) {
            const auto [index, depth] = pending.back();
            pending.pop_back();
            if (index == kNoEntry)
                continue;
            // An entry reached twice throws, which ends loops among siblings and children alike.
            Require(index < seen.size() && !seen[index] && depth <= kDeepestStorage);
            seen[index] = true;

            ByteReader entry{directory.subspan(index * kEntrySize, kEntrySize)};
            // The name needs a terminating zero within its 32 characters.
            Require(std::ranges::count(entry.ReadArray<char16_t>(kNameSize / sizeof(char16_t)), 0) > 0);
            Require(entry.Read<std::uint16_t>() <= kNameSize);
            const auto type = entry.Read<EntryType>();
            Require(index == 0 ? type == EntryType::Root : type == EntryType::Storage || type == EntryType::Stream);
            entry.Skip(1);                      // the colour of the node
            for (const int deeper : {0, 0, 1})  // the left and right siblings, and the first child
                pending.push_back({entry.Read<std::uint32_t>(), depth + deeper});
            const auto start = entry.SeekTo(kStartSectorAt).Read<SectorId>();
            CheckData(type, start, entry.Read<std::uint32_t>());
        }
    }

    // Relies on the root entry coming first: until then m_miniTable is empty, and a short stream
    // with any data would be refused. The same holds when the root's own size is 0.
    void CheckData(EntryType type, SectorId start, std::uint64_t size) {
        if (type == EntryType::Storage || size == 0)
            return;
        if (type == EntryType::Stream && size < kMiniStreamLimit) {
            // A stream of 100 bytes needs two mini sectors: one gives 64 bytes, two give 128.
            Require(m_miniTable.Take(start).size() << kMiniSectorShift >= size);
            return;
        }
        const std::size_t allocated = m_table.Take(start).size() * m_sectorSize;
        Require(allocated >= size);
        if (type == EntryType::Root)
            m_miniTable = {m_miniTableBytes, allocated >> kMiniSectorShift};
    }

    ByteSpan m_image;
    std::size_t m_sectorSize = 0;
    std::size_t m_sectorCount = 0;
    AllocationTable m_table;
    Bytes m_miniTableBytes;
    AllocationTable m_miniTable;
};

}  // namespace

bool IsCompoundImage(ByteSpan image) {
    // The length is tested first, since taking eight bytes from a shorter span is undefined.
    return image.size() >= kSignature.size() && std::ranges::equal(image.first(kSignature.size()), kSignature);
}

void CheckCompoundImage(ByteSpan image) {
    Require(IsCompoundImage(image));
    StructureCheck{image}.Run();
}

ComPtr<IStorage> OpenCompoundImage(ByteSpan image) {
    CheckCompoundImage(image);
    return OpenMemoryStorage(image);
}

ComPtr<IStorage> OpenCompoundImage(SharedBytes image) {
    CheckCompoundImage(*image);
    return OpenMemoryStorage(std::move(image));
}

// The try block spans the whole body, so a CException from reading or checking becomes an empty
// answer.
std::optional<CLSID> GetFileClass(const std::string& path) try {
    CLSID classId{};
    if (IsCompoundFile(path)) {
        const ComPtr<IStorage> storage = OpenCompoundImage(ReadWholeFile(path));
        return SUCCEEDED(::ReadClassStg(storage.Get(), &classId)) ? std::optional{classId} : std::nullopt;
    }
    // The names' associations tell the class of any other file.
    return SUCCEEDED(::GetClassFile(ToWide(path).c_str(), &classId)) ? std::optional{classId} : std::nullopt;
} catch (const CException&) {
    return std::nullopt;
}

}  // namespace ledgrove
