// The spacings of the grid units.
#include "core/model/guides/grid_snap.h"

#include <array>

#include "core/app/preferences.h"

namespace ledgrove {
namespace {

struct GridUnit {
    bool isMetric;
    int divisions;  ///< Of an inch or a centimetre.
};

// A unit is an index into this table, so the order of the rows is fixed: 0 is 1/8 inch and 5 is
// 1/10 centimetre.
constexpr std::array<GridUnit, 6> kGridUnits{{{false, 8}, {false, 12}, {false, 16}, {true, 2}, {true, 5}, {true, 10}}};

constexpr int kHundredthsOfCentimetrePerInch = 254;

bool IsGridUnit(std::int32_t unit) {
    return unit >= 0 && unit < std::ssize(kGridUnits);
}

/// In logical units over `scale`: a centimetre is no whole number of them.
struct GridSpacing {
    std::int64_t step = 1;
    std::int64_t scale = 1;

    [[nodiscard]] int Snap(std::int64_t value, int origin) const {
        return Saturate(((value - origin) * scale + step / 2) / step * step / scale + origin);
    }
};

GridSpacing GetGridSpacing(std::int32_t unit) {
    constexpr int kFine = 1000;
    if (!IsGridUnit(unit))
        return {};
    const int scale = kGridUnits[unit].isMetric ? kFine : 1;
    return {GridStepsToUnits(unit, scale), scale};
}

}  // namespace

Point SnapToGrid(std::int32_t unit, Point point, Flags<GridSnapOption> options, Point origin) {
    if (!GetPreferences().snapToGrid)
        return point;
    GridSpacing spacing = GetGridSpacing(unit);
    if (options.Has(GridSnapOption::EverySecondLine))
        spacing.step *= 2;
    return {options.Has(GridSnapOption::KeepX) ? point.x : spacing.Snap(point.x, origin.x),
            options.Has(GridSnapOption::KeepY) ? point.y : spacing.Snap(point.y, origin.y)};
}

Point GetGridSnapOffset(std::int32_t unit, const Rect& rect, Flags<GridSnapOption> options, Point origin) {
    // Zero on an axis that the options keep, and on both while snapping is off, because the centre
    // then comes back unchanged.
    return SnapToGrid(unit, rect.Center(), options, origin) - rect.Center();
}

int GridStepsToUnits(std::int32_t unit, int steps) {
    if (!IsGridUnit(unit))
        return 1;
    const auto [isMetric, divisions] = kGridUnits[unit];
    // Multiplying by the steps before dividing by the divisions keeps whole lengths exact: eight
    // steps of unit 0 make one inch.
    const std::int64_t whole = isMetric ? ::MulDiv(steps, kUnitsPerInch * 100, kHundredthsOfCentimetrePerInch)
                                        : std::int64_t{steps} * kUnitsPerInch;
    return Saturate(whole / divisions);
}

}  // namespace ledgrove
