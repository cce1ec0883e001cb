// Takes the coordinates of object records through their own spaces and the open groups onto the page.
#pragma once

#include <vector>

#include "filters/qdw/format/layouts.h"
#include "filters/qdw/format/records.h"

namespace ledgrove::qdw {

/// Counterclockwise about the origin, by tenths of a degree.
Point Rotate(Point point, int rotation);

/// A coordinate space inside another. By default the two are the same.
struct Space {
    Point origin;
    Size size{1, 1};
    Size sizeOutside{1, 1};
    int rotation = 0;
    Point shift;

    /// With its shift and its rotation.
    static Space Of(const ObjectRecord& record);

    /// Along an axis on which the space has no extent, distances are kept.
    Point Stretch(Point point) const;
    /// Without the shift and the rotation.
    Point Place(Point point) const { return Stretch(point) + origin; }
    Point Map(Point point) const { return Place(Rotate(point, rotation) + shift); }
};

class Coordinates {
public:
    /// A group, composite or component is open for as long as this lives.
    class Level {
    public:
        /// Throws CArchiveException when too many are open.
        Level(Coordinates& coordinates, const Space& space);
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
        ~Level() { m_coordinates.m_levels.pop_back(); }

    private:
        Coordinates& m_coordinates;
    };

    static constexpr std::size_t kDeepestNesting = 10;

    /// 0 is ignored.
    void SetFileUnits(int unitsPerInch);
    /// A length in the file's units, in units of which an inch has `unitsPerInch`.
    int Convert(int length, int unitsPerInch = kUnitsPerInch) const;
    Point Convert(Point point) const { return {Convert(point.x), Convert(point.y)}; }

    /// Through the open levels, and into logical units.
    Point ApplyGroupLevels(Point point) const;
    /// The same without the levels' shifts and rotations, which an upright box cannot follow.
    Point PlaceUpright(Point point) const;
    Rect PlaceUpright(const Rect& rect) const;

private:
    int m_fileUnits = kDefaultFileUnits;
    std::vector<Space> m_levels;
};

}  // namespace ledgrove::qdw
