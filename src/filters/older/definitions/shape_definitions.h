// Shape classes as older documents define them: in a list before the objects, or with every shape.
#pragma once

#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/model/shapes/shape.h"
#include "core/ports/filter_port.h"

#include <unordered_map>

namespace ledgrove::older {

// The list of versions 2 to 4.

struct ShapeDefinition {
    Ref<CShapeClass> shapeClass;
    /// Where the graphic lies, in thousandths of an item's frame.
    Rect graphicRect;
    OldNumberPlacement numberPlacement;
};

/// The definitions of the file being read; a table of its archive.
struct ShapeDefinitions {
    /// Four 16-bit values. From version 3 on an item names only the first, the class number, and the others are 0.
    std::unordered_map<std::uint64_t, ShapeDefinition> byKey;
};

using ClassNumbers = std::unordered_map<const CShapeClass*, std::uint16_t>;

/// Answers the number under which each class was written.
ClassNumbers WriteOldLibrary(CMemoryArchive& ar, const CShapeClassList& library);
/// Adds the classes to the library, and fills the archive's `ShapeDefinitions`.
void ReadOldLibrary(CMemoryArchive& ar, CShapeClassList& library);

// The records of versions 5 and 6.

void WriteVersion6Class(CMemoryArchive& ar, const CShape& shape);
Version6Class ReadVersion6Class(CMemoryArchive& ar);

/// Lists the class under its name, and answers it or the equal one that the library had.
CShapeClass& AdoptClass(CShapeClassList& library, CShapeClass& shapeClass);

}  // namespace ledgrove::older
