// Set operations on the areas that outlines enclose.
#pragma once

#include <span>
#include <vector>

#include "platform/graphics/geometry/geometry.h"

/// The outlines may be curved, concave and self-crossing: each encloses what the even-odd rule fills, with open figures
/// taken as closed. The results are polygons.
namespace ledgrove::BooleanGeometry {

enum class Holes { Keep, Fill };

CPolyGeometry Union(std::span<const CPolyGeometry> areas, Holes holes = Holes::Keep);
CPolyGeometry Intersect(std::span<const CPolyGeometry> areas);
CPolyGeometry Intersect(const CPolyGeometry& first, const CPolyGeometry& second);

/// The pieces into which the line `cutter` parts the areas and the open figures of `geometry`; the geometry itself
/// when it parts nothing.
std::vector<CPolyGeometry> Slice(const CPolyGeometry& geometry, const CPolyGeometry& cutter);

}  // namespace ledgrove::BooleanGeometry
