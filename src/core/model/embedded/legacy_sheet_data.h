// The settings of a snap sheet of the older class: read and kept, but neither used nor written back.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ledgrove {

class CArchiveEx;

struct CLegacySheetData {
    struct Entry {
        std::string text;
        std::array<std::int32_t, 4> values{};
    };

    struct Anchor {
        std::int32_t first = 0;
        std::array<std::int64_t, 2> wide{};
        std::array<std::int32_t, 2> pair{};
        std::int32_t last = 0;
    };

    void ReadSettings(CArchiveEx& ar);
    void ReadAnchor(CArchiveEx& ar);

    std::array<std::int32_t, 12> settings{};
    std::vector<Entry> entries;
    std::map<std::int32_t, Anchor> anchors;
};

}  // namespace ledgrove
