// The bilinear warp and its stored form.
#include "platform/graphics/symbols/form_fit.h"

#include "platform/base/io/archive.h"

namespace ledgrove {

PointF CFormFit::Warp(PointF point) const {
    // Blends along the top and bottom edges by x, then between them by y. The corners run
    // clockwise, so the bottom edge goes from 3 to 2; (0.5, 0.5) yields the mean of all four.
    const auto corner = [&](std::size_t i) { return PointF{values[2 * i], values[2 * i + 1]}; };
    return Lerp(Lerp(corner(0), corner(1), point.x), Lerp(corner(3), corner(2), point.x), point.y);
}

void CFormFit::Write(CArchive& ar) const {
    ar.WriteElements<double>(values);
}

CFormFit CFormFit::Read(CArchive& ar) {
    CFormFit fit;
    for (double& value : fit.values)
        value = ReadStoredReal(ar);
    return fit;
}

}  // namespace ledgrove
