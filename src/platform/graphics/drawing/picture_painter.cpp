// Resamples a picture, and draws the result through a mask.
#include "platform/graphics/drawing/picture_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/graphics/attributes/color.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

constexpr int kLongestSide = 2048;
constexpr std::uint32_t kColorBits = 0xFFFFFF;
/// Outside the colour bits, so no pixel of a picture has it.
constexpr std::uint32_t kClear = 0xFF000000;

struct Raster {
    Size size;
    std::vector<std::uint32_t> pixels;
};

int CountPixels(double length, double pixelSize) {
    return std::clamp(RoundToCoordinate(length / pixelSize), 1, kLongestSide);
}

/// The blend of the four pixels around a point of the unit square, without those of the colour `key`.
std::uint32_t Sample(std::span<const std::uint32_t> pixels, Size size, PointF at, std::uint32_t key) {
    constexpr double kLeastCover = 0.35;  // low, so that a thin line on clear ground stays unbroken
    if (!(at.x >= 0 && at.x < 1 && at.y >= 0 && at.y < 1))
        return kClear;
    const PointF exact{at.x * size.cx - 0.5, at.y * size.cy - 0.5};
    const Point first = ToPoint({std::floor(exact.x), std::floor(exact.y)});
    std::array<double, 3> channels{};
    double cover = 0;
    for (const Point offset : {Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{1, 1}}) {
        const auto [x, y] = first + offset;
        const std::uint32_t pixel =
            pixels[std::clamp(y, 0, size.cy - 1) * size.cx + std::clamp(x, 0, size.cx - 1)] & kColorBits;
        const double weight = pixel == key ? 0 : (1 - std::abs(exact.x - x)) * (1 - std::abs(exact.y - y));
        cover += weight;
        channels = {channels[0] + weight * GetRValue(pixel), channels[1] + weight * GetGValue(pixel),
                    channels[2] + weight * GetBValue(pixel)};
    }
    const auto mean = [&](std::size_t channel) { return RoundToCoordinate(channels[channel] / cover); };
    return cover < kLeastCover ? kClear : RGB(mean(0), mean(1), mean(2));
}

/// `toSquare` leads from the raster's pixels to the picture's unit square.
Raster Resample(const BitmapCanvas& picture, std::optional<COLORREF> transparent, Size size, const CXForm2D& toSquare) {
    const std::uint32_t key =
        transparent ? RGB(GetBValue(*transparent), GetGValue(*transparent), GetRValue(*transparent)) : kClear;
    const std::span<const std::uint32_t> source = picture.GetPixels();
    Raster raster{size, {}};
    raster.pixels.reserve(static_cast<std::size_t>(size.cx * size.cy));
    for (int y = size.cy - 1; y >= 0; --y) {
        for (int x = 0; x < size.cx; ++x)
            raster.pixels.push_back(
                Sample(source, picture.GetSize(), toSquare.Transform(PointF{x + 0.5, y + 0.5}), key));
    }
    return raster;
}

/// Draws the raster with `clear` for its clear pixels and, when given, `opaque` for all others.
void Blit(HDC dc, const Rect& target, Raster raster, std::uint32_t clear, std::optional<std::uint32_t> opaque,
          DWORD operation) {
    for (std::uint32_t& pixel : raster.pixels)
        pixel = pixel == kClear ? clear : opaque.value_or(pixel);
    const auto [width, height] = raster.size;
    const auto byteCount = static_cast<DWORD>(std::span{raster.pixels}.size_bytes());  // a metafile goes by it
    const BITMAPINFO info{{sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, byteCount, 0, 0, 0, 0}, {}};
    StretchDIBits(dc, target.left, target.top, target.Width(), target.Height(), 0, 0, width, height,
                  raster.pixels.data(), &info, DIB_RGB_COLORS, operation);
}

void ClipToFrame(HDC dc, const CXForm2D& frame) {
    std::vector<POINT> corners;
    for (const Point corner : {Point{0, 0}, Point{1, 0}, Point{1, 1}, Point{0, 1}})
        corners.push_back(ToWin32(frame.Transform(corner)));
    BeginPath(dc);
    Polygon(dc, corners.data(), static_cast<int>(corners.size()));
    EndPath(dc);
    SelectClipPath(dc, RGN_AND);
}

}  // namespace

void PaintResampled(CDrawInfo& info, const CXForm2D& frame, std::optional<COLORREF> transparent,
                    const PictureSource& source) {
    const CXForm2D onDevice = frame.Then(info.GetMapping());
    const std::optional<CXForm2D> toSquare = onDevice.Inverse();
    const Rect target = onDevice.TransformBounds({0, 0, 1, 1});
    if (!toSquare || target.IsEmpty())
        return;

    const double pixel = info.GetPixelSize();
    const BitmapCanvas picture{
        {CountPixels(Length(onDevice.XAxis()), pixel), CountPixels(Length(onDevice.YAxis()), pixel)},
        transparent.value_or(kWhite)};
    source(picture, Rect::FromSize({}, picture.GetSize()));

    const Size size{CountPixels(target.Width(), pixel), CountPixels(target.Height(), pixel)};
    const CXForm2D toDevice{{static_cast<double>(target.Width()) / size.cx, 0},
                            {0, static_cast<double>(target.Height()) / size.cy},
                            ToPointF(target.TopLeft())};
    const Raster raster = Resample(picture, transparent, size, toDevice.Then(*toSquare));

    const HDC dc = info.GetDC();
    const ScopedSaveDC saved{dc};
    SetStretchBltMode(dc, COLORONCOLOR);
    if (info.GetOutputKind() == OutputKind::Print) {
        // A printer cannot combine with what is on the page already: there, clear is the colour of paper.
        ClipToFrame(dc, onDevice);
        Blit(dc, target, raster, kColorBits, std::nullopt, SRCCOPY);
    } else {
        Blit(dc, target, raster, kColorBits, 0, SRCAND);
        Blit(dc, target, raster, 0, std::nullopt, SRCPAINT);
    }
}

}  // namespace ledgrove
