// Writes GIF87a images with one colour table.
#pragma once

#include <functional>
#include <string>

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

struct GifImage {
    Size size;
    /// 2, 4, … 256 entries.
    std::span<const RGBQUAD> colors;
    /// The colour index of a pixel; rows count from the top.
    std::function<std::uint8_t(int x, int y)> getPixel;
    bool interlaced = false;
    std::uint8_t background = 0;
};

bool FitsGif(Size size);

/// Throws CArchiveException for a size that the format cannot hold.
void WriteGif87(ByteSink& out, const GifImage& image);

/// The pixels of a device bitmap as 256 colours, read a band of rows of about 4096 bytes at a time.
class CGifDibSource {
public:
    /// The bitmap must be compatible with the drawing context and be selected into none.
    CGifDibSource(Size size, HDC dc, HBITMAP bitmap);

    /// Rows count from the top.
    std::uint8_t GetPixel(int x, int y);

private:
    void ReadBand(int lastRow);

    Size m_size;
    HDC m_dc;
    HBITMAP m_bitmap;
    int m_stride;
    int m_rowsPerBand;
    Bytes m_band;
    /// Rows of the bitmap, which are stored from the bottom; -1 while no band is read.
    int m_firstRow = -1;
    int m_lastRow = -1;
};

// These answer whether the file was written. A file that was there stays as it was when they fail.

/// In the 256 colours in which the system delivers the bitmap.
bool WriteBitmapAsGif(HDC dc, HBITMAP bitmap, Size size, const std::string& path);
/// Dithered to the sweeping palette. The pixels are 0x00RRGGBB, row after row from the top.
bool SaveDibAsGif(std::span<const std::uint32_t> pixels, Size size, const std::string& path);

}  // namespace ledgrove
