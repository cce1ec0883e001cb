// Giving a shape another definition from a shape library.
#pragma once

namespace ledgrove {

class CShape;
class ShapeSource;

/// The shape keeps its place, size, texts and connections, and its attributes unless the definition has its own. It
/// must be on a chart, in an open transaction.
void ReplaceShapeDefinition(CShape& shape, ShapeSource& source);

}  // namespace ledgrove
