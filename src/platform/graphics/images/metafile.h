// A metafile from outside, checked and ready to play.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <span>

#include "platform/base/io/bytes.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

class Metafile {
public:
    /// From an old, a placeable or an enhanced metafile; null unless its records fit together.
    static std::shared_ptr<const Metafile> FromBytes(ByteSpan bytes);

    /// An old metafile, or a placeable one, as an old metafile of only the records that are safe to play; nothing
    /// unless its records fit together.
    static std::optional<Bytes> CheckOldBits(ByteSpan bytes);

    Metafile(ByteSpan bytes, GdiEnhMetafile handle, Size size)
        : m_bytes{ToBytes(bytes)}, m_handle{std::move(handle)}, m_size{size} {}

    /// As they were given.
    ByteSpan GetBytes() const { return m_bytes; }
    /// Always enhanced, and with only the records that are safe to play.
    HENHMETAFILE GetHandle() const { return m_handle; }
    /// In logical units; an inch square when the file does not say.
    Size GetSize() const { return m_size; }

    /// Stretches the picture over a rectangle of the context.
    void Draw(HDC dc, const Rect& target) const;

    /// Of the records that `numbers` names, counting from 0 in the order of the bytes as given (an old metafile's
    /// header is no record, an enhanced one's is record 0), those that draw an outline. Each is answered by its place
    /// among the records that do, counted from 0.
    std::set<int> FindOutlines(std::span<const std::int32_t> numbers) const;
    /// Whether an enhanced record draws an outline: a polygon, an ellipse, a rectangle with or without round corners,
    /// an arc or a pie.
    static bool IsOutlineRecord(DWORD type);

private:
    Bytes m_bytes;
    GdiEnhMetafile m_handle;
    Size m_size;
};

}  // namespace ledgrove
