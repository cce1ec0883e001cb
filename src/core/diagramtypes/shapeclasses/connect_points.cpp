// Finding where a graphic meets its centre lines, by drawing it and looking at the pixels.
#include "core/diagramtypes/shapeclasses/connect_points.h"

#include <optional>

#include "platform/graphics/attributes/color.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

/// One pixel is a thousandth of the frame.
constexpr int kFrame = 1000;
constexpr int kMiddle = kFrame / 2;

/// Not white, so that a white fill or picture counts as covering.
constexpr COLORREF kUntouched = RGB(1, 254, 253);

std::optional<Point> FirstCovered(const BitmapCanvas& canvas, Point from, Point step) {
    for (int i = 0; i <= kFrame; ++i, from += step) {
        if (canvas.GetPixel(from) != kUntouched)
            return from;
    }
    return std::nullopt;
}

}  // namespace

std::vector<Point> GenerateConnectPoints(const CSymbol* graphic) {
    if (!graphic)
        return {};
    const BitmapCanvas canvas{{kFrame + 1, kFrame + 1}, kUntouched};
    {
        const CAttributeSet hairline{{Attribute::LineWidth, 0}};
        CDrawInfo info{canvas};
        graphic->Draw(info, {.position = CPosition2D{kThousandths}, .attributes = &hairline});
    }

    struct Scan {
        Point from;
        Point step;
    };
    constexpr Scan kScans[] = {
        {{kFrame, kMiddle}, {-1, 0}}, {{0, kMiddle}, {1, 0}}, {{kMiddle, 0}, {0, 1}}, {{kMiddle, kFrame}, {0, -1}}};
    std::vector<Point> points;
    for (const Scan& scan : kScans) {
        if (const auto point = FirstCovered(canvas, scan.from, scan.step))
            points.push_back(*point);
    }
    return points;
}

}  // namespace ledgrove
