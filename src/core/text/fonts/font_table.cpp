// The fonts of one document, and their records.
#include "core/text/fonts/font_table.h"

#include "core/text/fonts/font_cache.h"
#include "core/text/fonts/screen_font_list.h"
#include "platform/base/io/record_archive.h"

#include <limits>

namespace ledgrove {
namespace {

// Keeps a document's fonts in a map from number to entry, and stores them as a header, an entries
// and an end record. FindOrAdd hands out a new number only when Find has no match. Entries copy
// the points per inch and point to the table's cache, so a change of units has to rebuild them.
// Removing fonts leaves m_lastNumber as it is, so that a number still held by a text does not soon
// name another font; Compact restarts it and returns the map for renumbering.
enum class FontRecord : std::uint32_t { Header = 0x1100, Entries = 0x1200, End = 0x1FFF };

constexpr std::uint32_t kTableFormVersion = 1;
/// A number, and a description of the first version with an empty face.
constexpr std::size_t kSmallestStoredEntry = 25;
constexpr int kMostPointsPerInch = 10000;

constexpr int kSingleByteMode = 1;
constexpr int kDoubleByteMode = 2;

CFontDesc MakeDefaultFont() {
    CFontDesc font{.face = {}, .size = PointsToSize(10), .rotation = 0, .vertical = 0};
    for (const char* face : {"Arial", "Helvetica", "Helv"}) {
        // The face is set before the test, so Helv stays when none of the three is installed.
        font.face = face;
        if (GetScreenFonts().FindFont(face)) {
            break;
        }
    }
    return font;
}

// 0, negative values and values above 10000 give 72, which keeps the divisor in
// CFontDesc::GetLogFont above 0.
int CheckPointsPerInch(int pointsPerInch) {
    return pointsPerInch > 0 && pointsPerInch <= kMostPointsPerInch ? pointsPerInch : kDefaultPointsPerInch;
}

}  // namespace

// MakeEntry uses m_cache and m_pointsPerInch, so the class must declare both before m_lastResort:
// members are initialised in the order of declaration.
CFontTable::CFontTable()
    : m_cache(std::make_unique<FontCache>()),
      m_pointsPerInch(CheckPointsPerInch(GetScreenFonts().GetPointsPerInch())),
      m_characterMode(GetScreenFonts().IsDoubleByteSystem() ? kDoubleByteMode : kSingleByteMode),
      m_lastResort(MakeEntry(MakeDefaultFont())) {
    // The table is empty and m_lastNumber is -1, so this font gets number 0.
    FindOrAdd(m_lastResort.GetDesc());
}

CFontTable::~CFontTable() = default;

CFontEntry CFontTable::MakeEntry(const CFontDesc& desc) const {
    return {desc, m_pointsPerInch, *m_cache};
}

FontNumber CFontTable::TakeNextNumber() {
    // Only a damaged file can run the counter out; the gaps that it leaves are used then.
    do {
        m_lastNumber = m_lastNumber < std::numeric_limits<FontNumber>::max() ? m_lastNumber + 1 : 0;
    } while (HasFont(m_lastNumber));
    return m_lastNumber;
}

std::optional<FontNumber> CFontTable::Find(const CFontDesc& desc) const {
    for (const auto& [number, entry] : m_entries) {
        if (entry.GetDesc().Matches(desc)) {
            return number;
        }
    }
    return std::nullopt;
}

FontNumber CFontTable::FindOrAdd(const CFontDesc& desc) {
    if (const std::optional<FontNumber> found = Find(desc)) {
        return *found;
    }
    return m_entries.emplace(TakeNextNumber(), MakeEntry(desc)).first->first;
}

FontNumber CFontTable::AddSymbolFont(int points) {
    // Rotation and vertical stay kAny, so a plain Wingdings font of this size is reused whatever
    // its direction.
    return FindOrAdd({.face = "Wingdings", .size = PointsToSize(points)});
}

void CFontTable::SetEntry(FontNumber number, const CFontDesc& desc) {
    m_entries.insert_or_assign(number, MakeEntry(desc));
    m_lastNumber = std::max(m_lastNumber, number);
}

void CFontTable::RemoveAll() {
    m_entries.clear();
}

// The pointer leads into m_entries, and RemoveAll, RemoveUnused and Compact can end its life.
const CFontDesc* CFontTable::GetFontDesc(FontNumber number) const {
    const auto found = m_entries.find(number);
    return found != m_entries.end() ? &found->second.GetDesc() : nullptr;
}

const CFontEntry& CFontTable::GetEntry(FontNumber number) const {
    for (const FontNumber wanted : {number, kDefaultFontNumber}) {
        if (const auto found = m_entries.find(wanted); found != m_entries.end()) {
            return found->second;
        }
    }
    return m_lastResort;
}

void CFontTable::ValidateFonts() {
    for (auto& [number, entry] : m_entries) {
        entry = MakeEntry(entry.GetDesc());
    }
}

CFontIndexMap CFontTable::Merge(const CFontTable& other) {
    CFontIndexMap map;
    for (const auto& [number, entry] : other.m_entries) {
        // Descriptions are passed on, not entries, so that a new font is measured with this
        // table's units and cache. Two fonts of the other table can land on one number here.
        map.Set(number, FindOrAdd(entry.GetDesc()));
    }
    return map;
}

void CFontTable::RemoveUnused(const FontNumberSet& used) {
    std::erase_if(m_entries, [&](const auto& entry) { return !used.contains(entry.first); });
}

CFontIndexMap CFontTable::Compact(const FontNumberSet& used) {
    RemoveUnused(used);
    CFontIndexMap map;
    m_lastNumber = kDefaultFontNumber;
    for (auto& [number, entry] : std::exchange(m_entries, {})) {
        // Used numbers 0, 3 and 7 become 0, 1 and 2. Without 0 in use, 3 and 7 still become 1 and
        // 2, and GetEntry answers m_lastResort for 0.
        const FontNumber renumbered = number == kDefaultFontNumber ? number : ++m_lastNumber;
        map.Set(number, renumbered);
        m_entries.emplace(renumbered, std::move(entry));
    }
    return map;
}

void CFontTable::SetUnits(int pointsPerInch, int characterMode) {
    m_pointsPerInch = CheckPointsPerInch(pointsPerInch);
    m_characterMode = characterMode;
    ValidateFonts();
}

void CFontTable::Write(CArchiveEx& ar) const {
    ar.WriteRecord(FontRecord::Header, [&] {
        ar.Write<std::uint32_t>(kTableFormVersion);
        ar.Write<std::int32_t>(m_lastNumber);
        ar.Write<std::int32_t>(m_pointsPerInch);
        ar.Write<std::int32_t>(m_characterMode);
    });
    ar.WriteRecord(FontRecord::Entries, [&] {
        ar.Write<std::uint32_t>(static_cast<std::uint32_t>(m_entries.size()));
        for (const auto& [number, entry] : m_entries) {
            ar.Write<std::int32_t>(number);
            entry.GetDesc().Write(ar);
        }
    });
    ar.WriteRecord(FontRecord::End);
}

void CFontTable::Read(CArchiveEx& ar) {
    ar.ReadRecords(FontRecord::End, [&](FontRecord id) {
        switch (id) {
        case FontRecord::Header: {
            ar.Skip(sizeof kTableFormVersion);
            m_lastNumber = std::max(m_lastNumber, ar.Read<std::int32_t>());
            // Read in a statement of its own, since the order in which arguments are evaluated is
            // not fixed.
            const int pointsPerInch = ar.Read<std::int32_t>();
            SetUnits(pointsPerInch, ar.Read<std::int32_t>());
            return true;
        }
        case FontRecord::Entries:
            for (std::size_t left = ar.ReadCheckedCount(kSmallestStoredEntry); left > 0; --left) {
                const FontNumber number = ar.Read<std::int32_t>();
                // The two records may come in either order, because SetUnits rebuilds the entries
                // that are already there.
                SetEntry(number, CFontDesc::Read(ar));
            }
            return true;
        default:
            return false;
        }
    });
}

}  // namespace ledgrove
