// Reading the settings and anchors of an older snap sheet.
#include "core/model/embedded/legacy_sheet_data.h"

#include "platform/base/flags.h"
#include "platform/base/io/record_archive.h"

namespace ledgrove {
namespace {

enum class SettingsRecord : std::uint32_t {
    Family = 0x100000,
    FirstSetting = 0x100001,
    LastSetting = 0x10000C,
    Unused = 0x10000D,
    Entries = 0x10000E,
    End = 0x100FFF,
};

enum class AnchorRecord : std::uint32_t {
    First = 0x200000,
    Wide = 0x200001,
    Pair = 0x200002,
    Last = 0x200003,
    End = 0x200FFF
};

template <Scalar T, std::size_t N>
void ReadEach(ByteSource& in, std::array<T, N>& values) {
    for (T& value : values)
        value = in.Read<T>();
}

std::vector<CLegacySheetData::Entry> ReadEntries(ByteSource& in) {
    constexpr std::size_t kSmallestEntry = 17;
    std::vector<CLegacySheetData::Entry> entries(in.ReadCheckedCount(kSmallestEntry));
    for (auto& entry : entries) {
        entry.text = in.ReadString();
        ReadEach(in, entry.values);
    }
    return entries;
}

}  // namespace

void CLegacySheetData::ReadSettings(CArchiveEx& ar) {
    using enum SettingsRecord;
    settings = {};
    entries.clear();
    const auto read = [&](SettingsRecord id) {
        if (id >= FirstSetting && id <= LastSetting) {
            settings[ToUnderlying(id) - ToUnderlying(FirstSetting)] = ar.Read<std::int32_t>();
        } else if (id == Entries) {
            entries = ReadEntries(ar);
        }
        return id >= FirstSetting && id <= Entries;
    };
    ar.ReadRecords(End, read, [](std::uint32_t id) { return id >= ToUnderlying(Family) && id < ToUnderlying(End); });
}

void CLegacySheetData::ReadAnchor(CArchiveEx& ar) {
    Anchor& anchor = anchors[ar.Read<std::int32_t>()];
    ar.ReadRecords(AnchorRecord::End, [&](AnchorRecord id) {
        switch (id) {
        case AnchorRecord::First:
            anchor.first = ar.Read<std::int32_t>();
            return true;
        case AnchorRecord::Wide:
            ReadEach(ar, anchor.wide);
            return true;
        case AnchorRecord::Pair:
            ReadEach(ar, anchor.pair);
            return true;
        case AnchorRecord::Last:
            anchor.last = ar.Read<std::int32_t>();
            return true;
        default:
            return false;
        }
    });
}

}  // namespace ledgrove
