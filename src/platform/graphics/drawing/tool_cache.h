// The pens, brushes and fonts of one pass of drawing, each made once.
#pragma once

#include <array>
#include <bit>
#include <map>
#include <optional>
#include <tuple>

#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

/// Keeps the tools that were asked for last: a gradient alone may ask for hundreds, and GDI handles are few.
template <class Key, class Tool>
class RecentTools {
public:
    template <class Maker>
    const Tool& Get(const Key& key, Maker make) {
        if (const auto found = m_recent.find(key); found != m_recent.end())
            return found->second;
        auto older = m_older.extract(key);
        if (m_recent.size() >= kGenerationSize)
            m_older = std::exchange(m_recent, {});
        return older ? m_recent.insert(std::move(older)).position->second : m_recent.emplace(key, make()).first->second;
    }

private:
    static constexpr std::size_t kGenerationSize = 256;

    std::map<Key, Tool> m_recent;
    std::map<Key, Tool> m_older;
};

class ToolCache {
public:
    using FontKey = std::array<unsigned char, sizeof(LOGFONTA)>;

    RecentTools<std::tuple<COLORREF, int, int>, GdiPen> pens;
    RecentTools<COLORREF, GdiBrush> brushes;
    RecentTools<std::tuple<std::int32_t, COLORREF, COLORREF>, GdiBrush> patternBrushes;
    std::map<FontKey, GdiFont> fonts;
    std::optional<double> pixelSize;
    std::optional<bool> pixelForPixel;
    /// The window's colour and its text's.
    std::array<std::optional<COLORREF>, 2> systemColors;
};

}  // namespace ledgrove
