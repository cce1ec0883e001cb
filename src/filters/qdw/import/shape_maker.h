// Makes shapes of imported figures, with one shape class for all that look alike.
#pragma once

#include <unordered_map>

#include "filters/qdw/import/figures.h"

namespace ledgrove {
class CChart;
class CShape;
class CShapeClass;
class CShapeClassList;
}  // namespace ledgrove

namespace ledgrove::qdw {

class ShapeMaker {
public:
    ShapeMaker();
    ~ShapeMaker();

    /// Adds the shape to the chart's edit layer. The figure's symbol is used up.
    Ref<CShape> MakeShapeFromSymbol(CChart& chart, const Figure& figure);

private:
    /// The converted classes of one library, by a hash of their symbols.
    using ClassIndex = std::unordered_multimap<std::size_t, Ref<CShapeClass>>;

    ClassIndex& GetIndex(const CShapeClassList& library);
    Ref<CShapeClass> FindOrAddClass(CShapeClassList& library, const Ref<CSymbol>& symbol);

    std::unordered_map<const CShapeClassList*, ClassIndex> m_indexes;
};

}  // namespace ledgrove::qdw
