// The graphic and the connect points, which both forms of shape definition store alike.
#pragma once

#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "platform/base/io/archive.h"

namespace ledgrove {
class CMemoryArchive;
}

namespace ledgrove::older {

/// The bits of a 16-bit metafile that draws the class in its nominal size.
Bytes RecordOldGraphic(const CShapeClass& shapeClass);
/// The figures of such a metafile; null when it is damaged.
Ref<CSymbol> CreateOldGraphic(ByteSpan bits, Size size);

/// Writes the first hundred.
void WriteConnectPoints(CMemoryArchive& ar, std::span<const Point> points);
std::vector<Point> ReadConnectPoints(CArchive& ar);

}  // namespace ledgrove::older
