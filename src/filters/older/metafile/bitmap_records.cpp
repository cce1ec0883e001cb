// The records of a metafile that carry bitmaps.
#include "filters/older/metafile/record_player.h"
#include "platform/base/exceptions.h"
#include "platform/graphics/images/dib.h"

namespace ledgrove {
namespace {

/// Between the header and the bits of a pattern brush's bitmap.
constexpr std::size_t kPatternReservedSize = 22;

Dib ReadPackedDib(ByteReader& in) {
    std::optional<Dib> image = Dib::FromPacked(in.Take(in.BytesLeft()));
    if (!image)
        ThrowArchiveException();
    return std::move(*image);
}

/// The device-dependent bitmap of 16-bit Windows, whose rows are whole words.
GdiBitmap ReadDeviceBitmap(ByteReader& in, std::size_t reservedSize) {
    constexpr std::int64_t kBitsPerWord = 16;
    in.Skip(sizeof(WORD));
    const int width = in.Read<WORD>();
    const int height = in.Read<WORD>();
    in.Skip(sizeof(WORD));
    const int planes = in.Read<std::uint8_t>();
    const int depth = in.Read<std::uint8_t>();
    in.Skip(reservedSize);
    const bool isSound = planes == 1 && (depth == 1 || depth == 4 || (depth % 8 == 0 && depth > 0 && depth <= 32));
    if (!isSound || width == 0 || height == 0)
        ThrowArchiveException();
    const std::int64_t words = (std::int64_t{width} * depth + kBitsPerWord - 1) / kBitsPerWord * height;
    const ByteSpan bits = in.Take(in.CheckCount(words, sizeof(WORD)) * sizeof(WORD));
    return GdiBitmap{CreateBitmap(width, height, planes, depth, bits.data())};
}

}  // namespace

HBRUSH RecordPlayer::CreatePatternedBrush(WORD function) {
    if (function == META_CREATEPATTERNBRUSH)
        return CreatePatternBrush(ReadDeviceBitmap(m_in, kPatternReservedSize));
    m_in.Skip(2 * sizeof(WORD));  // the style, and the use of the colours
    return CreateDIBPatternBrushPt(ReadPackedDib(m_in).GetPacked().data(), DIB_RGB_COLORS);
}

Rect RecordPlayer::ReadBand() {
    const Point extent = ReadYX();
    const Size size = m_placement.ScaleSize({extent.x, extent.y});
    return m_seams.Close(Rect::FromSize(ReadMappedYX(), {std::max(size.cx, 1), std::max(size.cy, 1)}));
}

bool RecordPlayer::PlayBitmap(WORD function) {
    const bool wanted = !Has(PlayOption::NoBitmaps);
    switch (function) {
    case META_PATBLT:
        if (const auto operation = m_in.Read<std::uint32_t>(); wanted) {
            const Rect band = ReadBand();
            PatBlt(m_dc, band.left, band.top, band.Width(), band.Height(), operation);
        }
        return true;
    case META_BITBLT:
    case META_STRETCHBLT:
    case META_DIBBITBLT:
    case META_DIBSTRETCHBLT:
    case META_STRETCHDIB:
        if (wanted)
            PlayTransfer(function);
        return true;
    case META_SETDIBTODEV:
        if (wanted)
            PlayDibToDevice();
        return true;
    default:
        return false;
    }
}

void RecordPlayer::PlayTransfer(WORD function) {
    // The high byte of a function's number counts the words of its record without a bitmap.
    const bool hasSource = m_in.BytesLeft() != HIBYTE(function) * sizeof(WORD);
    const bool stretches = function != META_BITBLT && function != META_DIBBITBLT;
    const auto operation = m_in.Read<std::uint32_t>();
    if (function == META_STRETCHDIB)
        m_in.Skip(sizeof(WORD));  // the use of the colours
    Point extent = stretches ? ReadYX() : Point{};
    const Point corner = ReadYX();
    if (!hasSource)
        m_in.Skip(sizeof(WORD));
    if (const std::size_t position = m_in.GetPosition(); !stretches) {
        extent = ReadYX();
        m_in.SeekTo(position);
    }
    const Rect band = ReadBand();

    if (Has(PlayOption::NoColors)) {
        Rectangle(m_dc, band.left, band.top, band.right, band.bottom);
        return;
    }
    SetStretchBltMode(m_dc, COLORONCOLOR);
    if (!hasSource) {
        PatBlt(m_dc, band.left, band.top, band.Width(), band.Height(), operation);
    } else if (function == META_BITBLT || function == META_STRETCHBLT) {
        const GdiBitmap bitmap = ReadDeviceBitmap(m_in, 0);
        const MemoryDC source;
        const ScopedSelect selected{source, bitmap};
        StretchBlt(m_dc, band.left, band.top, band.Width(), band.Height(), source, corner.x, corner.y, extent.x,
                   extent.y, operation);
    } else {
        const Dib image = ReadPackedDib(m_in);
        StretchDIBits(m_dc, band.left, band.top, band.Width(), band.Height(), corner.x, corner.y, extent.x, extent.y,
                      image.GetBits().data(), &image.GetInfo(), DIB_RGB_COLORS, operation);
    }
}

void RecordPlayer::PlayDibToDevice() {
    m_in.Skip(sizeof(WORD));  // the use of the colours
    const int lineCount = m_in.Read<WORD>();
    const int firstLine = m_in.Read<WORD>();
    const Point corner = ReadYX();
    const Point extent = ReadYX();
    const Point place = ReadMappedYX();
    const Dib image = ReadPackedDib(m_in);
    if (lineCount > image.GetSize().cy)
        ThrowArchiveException();
    SetDIBitsToDevice(m_dc, place.x, place.y, extent.x, extent.y, corner.x, corner.y, firstLine, lineCount,
                      image.GetBits().data(), &image.GetInfo(), DIB_RGB_COLORS);
}

}  // namespace ledgrove
