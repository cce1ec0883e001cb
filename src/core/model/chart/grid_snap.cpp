// The spacings of the grid units.
#include "core/model/chart/grid_snap.h"

#include <array>

#include "core/app/preferences.h"

namespace ledgrove {
namespace {

/// In logical units over `scale`: a centimetre is no whole number of them.
struct GridSpacing {
    std::int64_t step;
    std::int64_t scale;

    [[nodiscard]] int Snap(int value) const { return Saturate((value * scale + step / 2) / step * step / scale); }
};

constexpr std::int64_t kFine = 1000;
constexpr std::int64_t kCentimetre = kUnitsPerInch * kFine * 100 / 254;

constexpr std::array<GridSpacing, 6> kSpacings{{
    {kUnitsPerInch / 8, 1},
    {kUnitsPerInch / 12, 1},
    {kUnitsPerInch / 16, 1},
    {kCentimetre / 2, kFine},
    {kCentimetre / 5, kFine},
    {kCentimetre / 10, kFine},
}};

}  // namespace

Point SnapToGrid(std::int32_t unit, Point point) {
    if (!GetPreferences().snapToGrid || unit < 0 || unit >= std::ssize(kSpacings))
        return point;
    return {kSpacings[unit].Snap(point.x), kSpacings[unit].Snap(point.y)};
}

}  // namespace ledgrove
