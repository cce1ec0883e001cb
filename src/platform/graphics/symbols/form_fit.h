// The warp that fits a symbol into a cell that is not a rectangle.
#pragma once

#include <array>

#include "platform/graphics/geometry/xform.h"

namespace ledgrove {

/// Where the symbol's corners go, clockwise from the top-left one: x and y of each, as fractions of the frame.
struct CFormFit {
    std::array<double, 8> values{0, 0, 1, 0, 1, 1, 0, 1};

    friend bool operator==(const CFormFit&, const CFormFit&) = default;

    bool IsDefault() const { return *this == CFormFit{}; }
    void Reset() { *this = {}; }
    /// Moves a point of the unit square.
    PointF Warp(PointF point) const;

    void Write(CArchive& ar) const;
    static CFormFit Read(CArchive& ar);
};

}  // namespace ledgrove
