// A device-independent bitmap whose header, colours and pixels are known to fit together.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class Dib {
public:
    /// From a header, a colour table and pixels in one block, as on the clipboard. Nothing for a damaged one.
    static std::optional<Dib> FromPacked(std::span<const std::uint8_t> packed);
    /// From a header with its colour table, and pixels that lie elsewhere.
    static std::optional<Dib> FromParts(std::span<const std::uint8_t> info, std::span<const std::uint8_t> bits);
    /// From the contents of a .bmp file.
    static std::optional<Dib> FromFile(std::span<const std::uint8_t> file);
    /// A 24-bit copy of a bitmap that is selected into no context.
    static std::optional<Dib> FromBitmap(HBITMAP bitmap);

    friend bool operator==(const Dib&, const Dib&) = default;

    /// Always with a BITMAPINFOHEADER, whichever header it came with.
    std::span<const std::uint8_t> GetPacked() const { return m_packed; }
    const BITMAPINFO& GetInfo() const { return *reinterpret_cast<const BITMAPINFO*>(m_packed.data()); }
    const BITMAPINFOHEADER& GetHeader() const { return GetInfo().bmiHeader; }
    std::span<const std::uint8_t> GetBits() const { return GetPacked().subspan(m_bitsOffset); }
    /// In pixels; both positive.
    Size GetSize() const;
    /// The contents of a .bmp file.
    std::vector<std::uint8_t> ToFile() const;

    /// Stretches the image over a rectangle of the context.
    void Draw(HDC dc, const Rect& target) const;

private:
    Dib() = default;
    /// Without `bits`, the pixels follow the colours in `info`.
    static std::optional<Dib> Assemble(std::span<const std::uint8_t> info,
                                       std::optional<std::span<const std::uint8_t>> bits);

    std::vector<std::uint8_t> m_packed;
    std::size_t m_bitsOffset = 0;
};

}  // namespace ledgrove
