// Finds or adds the class of each imported figure.
#include "filters/qdw/import/shape_maker.h"

#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "platform/base/io/archive.h"
#include "platform/base/text/resource_strings.h"
#include "resources/chart_ids.h"

namespace ledgrove::qdw {
namespace {

/// Of what equal symbols have exactly in common, whatever rounding their transforms have suffered.
std::size_t HashSymbol(const CSymbol& symbol) {
    // The symbol's parts are written to memory in a fixed order and the bytes are hashed. The
    // transform stays out, so that a slight difference in it cannot part symbols that IsEqual
    // would accept.
    CMemFile file;
    CArchive ar{file, ArchiveMode::Store};
    ar.Write<SymbolType>(symbol.GetType());
    WriteRect(ar, symbol.GetCoordinateSpace());
    symbol.GetAttributes().Write(ar);
    symbol.GetNativeGeometry().Write(ar);
    return std::hash<std::string_view>{}(AsText(file.GetBytes()));
}

}  // namespace

ShapeMaker::ShapeMaker() = default;

// Defined here because the header only declares CShapeClass, and destroying the references in the
// indexes may need the whole type.
ShapeMaker::~ShapeMaker() = default;

ShapeMaker::ClassIndex& ShapeMaker::GetIndex(const CShapeClassList& library) {
    const auto [index, isNew] = m_indexes.try_emplace(&library);
    // Each library is searched once, at its first use. Classes that already carry the converted
    // name and a symbol are indexed too, so an earlier import's classes can serve again.
    if (isNew) {
        const std::string name = LoadResString(IDS_CONVERTED_SHAPE_NAME);
        for (const Ref<CShapeLibEntry>& entry : library.GetEntries()) {
            if (CShapeClass& known = entry->GetShapeClass(); known.GetName() == name && known.GetSymbol())
                index->second.emplace(HashSymbol(*known.GetSymbol()), &known);
        }
    }
    return index->second;
}

Ref<CShapeClass> ShapeMaker::FindOrAddClass(CShapeClassList& library, const Ref<CSymbol>& symbol) {
    ClassIndex& index = GetIndex(library);
    const std::size_t hash = HashSymbol(*symbol);
    // Different symbols may share a hash, so IsEqual decides among those found.
    for (auto [known, end] = index.equal_range(hash); known != end; ++known) {
        if (known->second->GetSymbol()->IsEqual(*symbol))
            return known->second;
    }
    const auto shapeClass = MakeRef<CShapeClass>();
    shapeClass->SetName(LoadResString(IDS_CONVERTED_SHAPE_NAME));
    shapeClass->SetSymbol(symbol);
    shapeClass->SetSize(symbol->GetCoordinateSpace().GetSize());
    shapeClass->SetFlag(ShapeClassFlag::UsesDefaultFormat, false);
    const auto entry = MakeRef<CShapeLibEntry>(shapeClass);
    entry->SetName(shapeClass->GetName());
    library.AppendEntry(*entry);
    // The new class goes into the index as well as the library, as the library is not searched
    // again and the next equal figure must find it here.
    return index.emplace(hash, shapeClass)->second;
}

Ref<CShape> ShapeMaker::MakeShapeFromSymbol(CChart& chart, const Figure& figure) {
    const Rect place = figure.symbol->GetCoordinateSpace();
    // The symbol moves to the origin before a class is sought, because the hash includes its
    // coordinate space; otherwise equal figures in two places would get two classes. A box of 100
    // x 50 at 300, 200 becomes one at 0, 0.
    figure.symbol->ApplyTransform(CXForm2D{}.Translate(-place.left, -place.top));
    figure.symbol->SetCoordinateSpace(Rect::FromSize({}, place.GetSize()));

    const auto shape = MakeRef<CShape>();
    shape->SetShapeClass(FindOrAddClass(chart.GetShapeClassList(), figure.symbol).Get());
    shape->SetUseDefaultAttributes(false);
    // The place saved above and the angle go to the shape, so the class stays free of both.
    shape->SetPosition(CPosition2D{place, figure.angle}, PositionChange::Placement);
    chart.AddObject(*shape);
    shape->InitDefaultText(0);
    return shape;
}

}  // namespace ledgrove::qdw
