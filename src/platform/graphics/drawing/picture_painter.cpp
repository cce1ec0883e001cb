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

/// The pixels of the picture drawn upright at `whole` pixels that the canvas holds: those from `offset` on.
struct SourcePart {
    std::span<const std::uint32_t> pixels;
    Size size;
    Size whole;
    Point offset;
};

/// The blend of the four pixels around a point of the unit square, without those of the colour `key`.
std::uint32_t Sample(const SourcePart& source, PointF at, std::uint32_t key) {
    constexpr double kLeastCover = 0.35;  // low, so that a thin line on clear ground stays unbroken
    if (!(at.x >= 0 && at.x < 1 && at.y >= 0 && at.y < 1))
        return kClear;
    const PointF exact{at.x * source.whole.cx - 0.5, at.y * source.whole.cy - 0.5};
    const Point first = ToPoint({std::floor(exact.x), std::floor(exact.y)});
    std::array<double, 3> channels{};
    double cover = 0;
    for (const Point offset : {Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{1, 1}}) {
        const auto [x, y] = first + offset;
        const int column = std::clamp(std::clamp(x, 0, source.whole.cx - 1) - source.offset.x, 0, source.size.cx - 1);
        const int row = std::clamp(std::clamp(y, 0, source.whole.cy - 1) - source.offset.y, 0, source.size.cy - 1);
        const std::uint32_t pixel = source.pixels[static_cast<std::size_t>(row) * source.size.cx + column] & kColorBits;
        const double weight = pixel == key ? 0 : (1 - std::abs(exact.x - x)) * (1 - std::abs(exact.y - y));
        cover += weight;
        channels = {channels[0] + weight * GetRValue(pixel), channels[1] + weight * GetGValue(pixel),
                    channels[2] + weight * GetBValue(pixel)};
    }
    const auto mean = [&](std::size_t channel) { return RoundToCoordinate(channels[channel] / cover); };
    return cover < kLeastCover ? kClear : RGB(mean(0), mean(1), mean(2));
}

/// `toSquare` leads from the raster's pixels to the picture's unit square.
Raster Resample(const SourcePart& source, std::optional<COLORREF> transparent, Size size, const CXForm2D& toSquare) {
    const std::uint32_t key =
        transparent ? RGB(GetBValue(*transparent), GetGValue(*transparent), GetRValue(*transparent)) : kClear;
    Raster raster{size, {}};
    raster.pixels.reserve(static_cast<std::size_t>(size.cx) * size.cy);
    for (int y = size.cy - 1; y >= 0; --y) {
        for (int x = 0; x < size.cx; ++x)
            raster.pixels.push_back(Sample(source, toSquare.Transform(PointF{x + 0.5, y + 0.5}), key));
    }
    return raster;
}

/// Where the context shows anything of `target`: all of it in a metafile, which keeps what lies outside its clipping
/// too; elsewhere, paper as well as a window, the part inside the clipping, or nothing.
std::optional<Rect> GetShownPart(CDrawInfo& info, const Rect& target) {
    const HDC dc = info.GetDC();
    const DWORD kind = ::GetObjectType(dc);
    if (info.GetOutputKind() == OutputKind::Metafile || kind == OBJ_METADC || kind == OBJ_ENHMETADC)
        return target;
    RECT clip{};
    const int region = ::GetClipBox(dc, &clip);
    if (region == ERROR)
        return target;
    const Rect shown = target.Intersection(FromWin32(clip));
    if (region == NULLREGION || shown.IsEmpty())
        return std::nullopt;
    return shown;
}

/// The pixels of the upright picture of `whole` pixels that the device's `shown` part samples, with two more on each
/// side for the blend; empty when the part shows none of the picture.
Rect GetSourcePart(const CXForm2D& toSquare, const Rect& shown, Size whole) {
    double left = 1;
    double top = 1;
    double right = 0;
    double bottom = 0;
    for (const Point corner :
         {shown.TopLeft(), Point{shown.right, shown.top}, shown.BottomRight(), Point{shown.left, shown.bottom}}) {
        const PointF at = toSquare.Transform(ToPointF(corner));
        left = std::min(left, at.x);
        top = std::min(top, at.y);
        right = std::max(right, at.x);
        bottom = std::max(bottom, at.y);
    }
    constexpr int kMargin = 2;
    const auto first = [](double at, int length) {
        return std::clamp(static_cast<int>(std::floor(std::max(at, 0.0) * length)) - kMargin, 0, length);
    };
    const auto last = [](double at, int length) {
        return std::clamp(static_cast<int>(std::ceil(std::min(at, 1.0) * length)) + kMargin, 0, length);
    };
    return {first(left, whole.cx), first(top, whole.cy), last(right, whole.cx), last(bottom, whole.cy)};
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
    // A picture far larger than the window would cost every paint what all of it costs: only what is shown is
    // drawn and resampled. A part of the device's own pixels is sampled at them, as the whole is where it fits.
    const std::optional<Rect> shown = GetShownPart(info, target);
    if (!shown)
        return;

    const double pixel = info.GetPixelSize();
    const Size whole{CountPixels(Length(onDevice.XAxis()), pixel), CountPixels(Length(onDevice.YAxis()), pixel)};
    const Rect part = *shown == target ? Rect::FromSize({}, whole) : GetSourcePart(*toSquare, *shown, whole);
    if (part.IsEmpty())
        return;
    const BitmapCanvas picture{part.GetSize(), transparent.value_or(kWhite)};
    source(picture, Rect::FromSize({-part.left, -part.top}, whole));

    const Size size{CountPixels(shown->Width(), pixel), CountPixels(shown->Height(), pixel)};
    const CXForm2D toDevice{{static_cast<double>(shown->Width()) / size.cx, 0},
                            {0, static_cast<double>(shown->Height()) / size.cy},
                            ToPointF(shown->TopLeft())};
    const SourcePart pixels{picture.GetPixels(), picture.GetSize(), whole, part.TopLeft()};
    const Raster raster = Resample(pixels, transparent, size, toDevice.Then(*toSquare));

    const HDC dc = info.GetDC();
    const ScopedSaveDC saved{dc};
    SetStretchBltMode(dc, COLORONCOLOR);
    if (info.GetOutputKind() == OutputKind::Print) {
        // A printer cannot combine with what is on the page already: there, clear is the colour of paper.
        ClipToFrame(dc, onDevice);
        Blit(dc, *shown, raster, kColorBits, std::nullopt, SRCCOPY);
    } else {
        Blit(dc, *shown, raster, kColorBits, 0, SRCAND);
        Blit(dc, *shown, raster, 0, std::nullopt, SRCPAINT);
    }
}

}  // namespace ledgrove
