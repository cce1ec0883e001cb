// The paper sizes that page setup offers, with the codes by which printers know them.
#pragma once

#include "platform/graphics/geometry/primitives.h"

#include <optional>
#include <span>
#include <vector>

namespace ledgrove {

struct PaperSizeEntry {
    /// Of the paper's name.
    unsigned stringId = 0;
    /// In logical units, as the paper lies in portrait.
    Size size;
    /// One of the `DMPAPER_` values.
    int code = 0;
};

class CPaperSizeList {
public:
    /// The list in the resource library.
    static const CPaperSizeList& Get();

    std::span<const PaperSizeEntry> GetEntries() const { return m_entries; }
    const PaperSizeEntry* FindByCode(int code) const;
    /// The first entry whose width and height each differ by no more than the tolerance.
    const PaperSizeEntry* FindBySize(Size size, int tolerance = 0) const;

private:
    CPaperSizeList();

    std::vector<PaperSizeEntry> m_entries;
};

}  // namespace ledgrove
