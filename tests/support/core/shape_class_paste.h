// What a paste does with the classes of copied shapes.
#pragma once

namespace ledgrove {

class CChart;
class CShape;
class CShapeClass;

/// Writes the class of the shape as a copy does and reads it into the target's library as a paste does; answers the
/// class that the pasted shape gets.
CShapeClass* PasteShapeClassOf(CShape& shape, CChart& target);

}  // namespace ledgrove
