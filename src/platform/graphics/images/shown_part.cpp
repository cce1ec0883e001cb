// Draws the part of a figure that a device shows, for figures that reach far beyond it.
#include "platform/graphics/images/shown_part.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/graphics/drawing/gdi_helpers.h"

namespace ledgrove {
namespace {

/// While it lasts, the context's logical units are its device's.
class ScopedDeviceUnits {
public:
    explicit ScopedDeviceUnits(HDC dc) : m_saved{dc} {
        SetGraphicsMode(dc, GM_ADVANCED);
        ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
        SetMapMode(dc, MM_TEXT);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SetViewportOrgEx(dc, 0, 0, nullptr);
    }

private:
    ScopedSaveDC m_saved;
};

/// What the device shows, in its units, widened by `margin` on each side; nothing when it shows nothing.
std::optional<Rect> GetShownArea(HDC dc, int margin) {
    const ScopedDeviceUnits device{dc};
    RECT shown{};
    if (GetClipBox(dc, &shown) <= NULLREGION)
        return std::nullopt;
    return FromWin32(shown).Inflated(margin);
}

std::vector<POINT> ToWin32Points(std::span<const PointF> points) {
    std::vector<POINT> converted;
    converted.reserve(points.size());
    for (const PointF point : points)
        converted.push_back(ToWin32(ToPoint(point)));
    return converted;
}

/// Past the edge, so that no cut shows.
constexpr int kMargin = 2;

/// The context's pen as lines given in device units need it, and its width there.
struct DevicePen {
    /// As wide there, with its dashes as long; null for a pen that has the same width at every scale, which draws
    /// as it is.
    GdiPen made;
    DWORD width = 1;
};

DevicePen MakeDevicePen(HDC dc, double scale) {
    const auto onDevice = [&](double width) {
        return static_cast<DWORD>(std::clamp(std::llround(width * scale), 1LL, std::int64_t{kLargestDirectFigure}));
    };
    const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    if (GetObjectType(pen) != OBJ_EXTPEN) {
        LOGPEN simple{};
        GetObjectA(pen, sizeof simple, &simple);
        if (simple.lopnWidth.x <= 1)
            return {};
        const DWORD width = onDevice(simple.lopnWidth.x);
        return {GdiPen{CreatePen(static_cast<int>(simple.lopnStyle), static_cast<int>(width), simple.lopnColor)},
                width};
    }
    std::vector<std::uint8_t> bytes(std::max<int>(GetObjectA(pen, 0, nullptr), sizeof(EXTLOGPEN)));
    GetObjectA(pen, static_cast<int>(bytes.size()), bytes.data());
    EXTLOGPEN extended;
    std::memcpy(&extended, bytes.data(), sizeof extended);
    if ((extended.elpPenStyle & PS_TYPE_MASK) == PS_COSMETIC)
        return {};
    std::vector<DWORD> dashes(std::min<std::size_t>(
        extended.elpNumEntries, (bytes.size() - offsetof(EXTLOGPEN, elpStyleEntry)) / sizeof(DWORD)));
    std::memcpy(dashes.data(), bytes.data() + offsetof(EXTLOGPEN, elpStyleEntry), dashes.size() * sizeof(DWORD));
    for (DWORD& dash : dashes)
        dash = onDevice(dash);
    // The handle of a pattern is the system's own, and its colour stands in for it.
    const UINT style = extended.elpBrushStyle;
    const bool plain = style == BS_SOLID || style == BS_HATCHED || style == BS_NULL;
    const LOGBRUSH brush{plain ? extended.elpBrushStyle : BS_SOLID, extended.elpColor, plain ? extended.elpHatch : 0};
    const DWORD width = onDevice(extended.elpWidth);
    return {GdiPen{ExtCreatePen(extended.elpPenStyle, width, &brush, static_cast<DWORD>(dashes.size()),
                                dashes.empty() ? nullptr : dashes.data())},
            width};
}

/// The part of the line from `from` to `to` that lies within `area`, as the fractions of the way at which it starts
/// and ends.
std::optional<std::pair<double, double>> FindPartWithin(PointF from, PointF to, const Rect& area) {
    const PointF way = to - from;
    double start = 0;
    double end = 1;
    for (const auto& [towards, room] : {std::pair{-way.x, from.x - area.left},
                                        {way.x, area.right - from.x},
                                        {-way.y, from.y - area.top},
                                        {way.y, area.bottom - from.y}}) {
        if (towards == 0) {
            if (room < 0)
                return std::nullopt;
            continue;
        }
        const double at = room / towards;
        if (towards < 0)
            start = std::max(start, at);
        else
            end = std::min(end, at);
        if (start > end)
            return std::nullopt;
    }
    return std::pair{start, end};
}

/// The runs of a figure's outline that lie within `area`; the whole figure when all of it does.
FlatFigures CutOutline(const FlatFigure& figure, const Rect& area) {
    const std::size_t count = figure.GetSegmentCount();
    std::vector<std::optional<std::pair<double, double>>> parts;
    for (std::size_t side = 0; side < count; ++side)
        parts.push_back(FindPartWithin(figure.At(side), figure.At(side + 1), area));
    // Where one side does not lead on into the next, a run ends: the outline is walked from the first such place.
    const auto leadsOn = [&](std::size_t side) {
        if (!figure.closed && side + 1 == count)
            return false;
        const auto& part = parts[side];
        const auto& next = parts[(side + 1) % count];
        return part && part->second == 1 && next && next->first == 0;
    };
    std::size_t first = 0;
    while (first < count && leadsOn(first))
        ++first;
    if (first == count)
        return {figure};
    FlatFigures runs;
    FlatFigure run;
    for (std::size_t step = 1; step <= count; ++step) {
        const std::size_t side = (first + step) % count;
        if (const auto& part = parts[side]) {
            const PointF from = figure.At(side);
            const PointF way = figure.At(side + 1) - from;
            if (run.points.empty())
                run.points.push_back(from + way * part->first);
            run.points.push_back(from + way * part->second);
        }
        if (!leadsOn(side) && !run.points.empty())
            runs.push_back(std::exchange(run, {}));
    }
    return runs;
}

}  // namespace

void FillShownPart(HDC dc, FlatFigures figures) {
    const std::optional<Rect> area = GetShownArea(dc, kMargin);
    if (!area)
        return;
    std::vector<POINT> points;
    std::vector<INT> counts;
    for (FlatFigure& figure : figures) {
        ClipFigure(figure, {-1, 0}, -1.0 * area->left);
        ClipFigure(figure, {0, -1}, -1.0 * area->top);
        ClipFigure(figure, {1, 0}, area->right);
        ClipFigure(figure, {0, 1}, area->bottom);
        // One that is left with no area adds nothing, and GDI would draw none of the others.
        if (figure.points.size() < 3)
            continue;
        const std::vector<POINT> corners = ToWin32Points(figure.points);
        points.insert(points.end(), corners.begin(), corners.end());
        counts.push_back(static_cast<INT>(figure.points.size()));
    }
    if (counts.empty())
        return;
    const ScopedDeviceUnits device{dc};
    const ScopedSelect noPen{dc, GetStockObject(NULL_PEN)};
    PolyPolygon(dc, points.data(), counts.data(), static_cast<int>(counts.size()));
}

void OutlineShownPart(HDC dc, const FlatFigures& figures, double scale) {
    const DevicePen devicePen = MakeDevicePen(dc, scale);
    FLOAT miter = 1;
    GetMiterLimit(dc, &miter);
    // A join reaches at most the miter limit's share of the width beyond its corner, a cap less than the width.
    const double reach = std::min<double>(devicePen.width * std::max(1.0F, miter), kLargestDirectFigure);
    const std::optional<Rect> area = GetShownArea(dc, kMargin + static_cast<int>(reach));
    if (!area)
        return;
    const ScopedDeviceUnits device{dc};
    const ScopedSelect pen{dc, devicePen.made ? devicePen.made.Get() : GetCurrentObject(dc, OBJ_PEN)};
    const ScopedSelect hollow{dc, GetStockObject(NULL_BRUSH)};
    for (const FlatFigure& figure : figures) {
        if (figure.points.size() < 2)
            continue;
        for (const FlatFigure& run : CutOutline(figure, area.value())) {
            const std::vector<POINT> points = ToWin32Points(run.points);
            (run.closed ? Polygon : Polyline)(dc, points.data(), static_cast<int>(points.size()));
        }
    }
}

FlatFigures TakeFlatDevicePath(HDC dc) {
    FlattenPath(dc);
    std::vector<POINT> points;
    std::vector<BYTE> types;
    {
        const ScopedDeviceUnits device{dc};
        const int count = std::max(GetPath(dc, nullptr, nullptr, 0), 0);
        points.resize(count);
        types.resize(count);
        GetPath(dc, points.data(), types.data(), count);
    }
    AbortPath(dc);
    FlatFigures figures;
    for (std::size_t at = 0; at < points.size(); ++at) {
        if ((types[at] & ~PT_CLOSEFIGURE) == PT_MOVETO || figures.empty())
            figures.emplace_back();
        figures.back().points.push_back(ToPointF(FromWin32(points[at])));
        if (types[at] & PT_CLOSEFIGURE)
            figures.back().closed = true;
    }
    return figures;
}

}  // namespace ledgrove
