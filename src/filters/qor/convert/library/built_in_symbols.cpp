// The outlines of the built-in Qor figures, most of them in thousandths of their frame.
#include "filters/qor/convert/library/built_in_symbols.h"

#include "platform/graphics/geometry/poly_points.h"
#include "platform/graphics/geometry/position.h"
#include "platform/graphics/symbols/symbol.h"

#include <map>

namespace ledgrove::qor {
namespace {

// Builds the symbol for a code: straight-sided figures come from a table of corner points, curved
// ones are composed in a switch, and a code found in neither, such as 0 or 28, gives a rectangle.
// Most figures span 0 to 1000, but polygon 1 spans 2000 and the tape 100, so a coordinate has to
// be read against its own figure. Only the table is kept between calls.
enum class CurvedSymbol { RoundedRectangle = 2, Ellipse = 3, Display = 8, StoredData = 10, Tape = 12, Delay = 19 };

constexpr int kModerateRounding = -1;

// The table is built at the first call and then kept, so the reference stays valid. Codes 9 and 22
// share one outline.
const std::map<int, std::vector<Point>>& GetPolygons() {
    static const std::vector<Point> offPage{{0, 0}, {1000, 0}, {1000, 750}, {500, 1000}, {0, 750}};
    static const std::map<int, std::vector<Point>> polygons{
        {1, {{1000, 0}, {2000, 1000}, {1000, 2000}, {0, 1000}}},
        {4, {{0, 500}, {250, 0}, {750, 0}, {1000, 500}, {750, 1000}, {250, 1000}}},
        {5, {{250, 0}, {1000, 0}, {750, 1000}, {0, 1000}}},
        {6, {{0, 0}, {1000, 0}, {750, 1000}, {250, 1000}}},
        {7, {{0, 250}, {1000, 0}, {1000, 1000}, {0, 1000}}},
        {9, offPage},
        {11, {{0, 0}, {1000, 0}, {1000, 750}, {500, 1000}, {0, 1000}}},
        {13, {{0, 250}, {250, 0}, {750, 0}, {1000, 250}, {1000, 750}, {750, 1000}, {250, 1000}, {0, 750}}},
        {14, {{0, 0}, {1000, 500}, {0, 1000}}},
        {15, {{0, 500}, {0, 1000}, {1000, 1000}}},
        {16, {{500, 0}, {1000, 1000}, {0, 1000}}},
        {17, {{0, 0}, {1000, 0}, {500, 1000}}},
        {18, {{0, 250}, {666, 250}, {666, 0}, {1000, 500}, {666, 1000}, {666, 750}, {0, 750}}},
        {20, {{0, 0}, {750, 0}, {1000, 500}, {750, 1000}, {0, 1000}}},
        {21, {{0, 500}, {250, 0}, {1000, 0}, {1000, 1000}, {250, 1000}}},
        {22, offPage},
        {23, {{0, 250}, {500, 0}, {1000, 250}, {1000, 1000}, {0, 1000}}},
        {24, {{0, 0}, {1000, 0}, {750, 500}, {1000, 1000}, {0, 1000}}},
        {25, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {250, 500}}},
        {26, {{0, 0}, {1000, 0}, {1000, 1000}, {500, 750}, {0, 1000}}},
        {27, {{0, 0}, {500, 250}, {1000, 0}, {1000, 1000}, {0, 1000}}},
    };
    return polygons;
}

/// Straight through `before`, round half of the ellipse in `box`, and straight through `after` back to the start.
Ref<CSymbol> MakeFigureWithArc(const std::vector<Point>& before, const Rect& box, const std::vector<Point>& after) {
    // `before` must not be empty, and its last point has to lie on the edge of the box, halfway
    // across.
    const Point arcStart = before.back();
    CDevice device;
    device.MoveTo(before.front());
    device.PolylineTo(std::span{before}.subspan(1));
    // The arc ends straight above or below its start: for the delay figure it starts at (750,
    // 1000) in a box 1000 high and ends at (750, 0). The formula counts on a box whose top is 0.
    device.ArcTo(box, arcStart, {arcStart.x, box.bottom - arcStart.y});
    device.PolylineTo(after);
    device.CloseFigure();
    return CreatePolyShape(device.GetPath().ToPolyGeometry());
}

}  // namespace

Ref<CSymbol> MakeBuiltInSymbol(int code) {
    if (const auto polygon = GetPolygons().find(code); polygon != GetPolygons().end())
        return CreatePolygon(polygon->second, true);

    // An enum class has int beneath it, so the cast is defined even for a code without an
    // enumerator, which matches no case and reaches the rectangle below.
    switch (static_cast<CurvedSymbol>(code)) {
    case CurvedSymbol::RoundedRectangle:
        return CreateRectangle(kThousandths, kModerateRounding);
    case CurvedSymbol::Ellipse:
        return CreateEllipse(kThousandths);
    case CurvedSymbol::Display:
        return MakeFigureWithArc({{125, 0}, {0, 500}, {125, 1000}, {875, 1000}}, {750, 0, 1000, 1000}, {{125, 0}});
    case CurvedSymbol::StoredData:
        return MakeFigureWithArc({{1000, 0}, {125, 0}}, {0, 0, 250, 1000}, {{1000, 1000}, {875, 500}, {1000, 0}});
    case CurvedSymbol::Tape:
        // A circle with a foot line from its lowest point to the right-hand corner of its frame.
        return CreateGroup(
            {CreateEllipse({0, 0, 100, 100}), CreatePolygon(std::array{Point{50, 100}, Point{100, 100}}, true)});
    case CurvedSymbol::Delay:
        return MakeFigureWithArc({{0, 0}, {0, 1000}, {750, 1000}}, {500, 0, 1000, 1000}, {{0, 0}});
    }
    return CreateRectangle(kThousandths);
}

}  // namespace ledgrove::qor
