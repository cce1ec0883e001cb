// Exchanges graphics. What is saved is a duplicate, because edits change a graphic in place.
#include "core/model/undo/symbol_undo.h"

#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/document/grov_doc.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/object_update.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

Ref<CSymbol> DuplicateOf(const CSymbol* symbol) {
    return symbol ? symbol->Duplicate() : nullptr;
}

CSymbol* GetOwnSymbol(const CDiagramObject& object) {
    const CShape* shape = object.AsShape();
    return shape ? shape->GetOwnSymbol() : object.GetSymbol();
}

}  // namespace

CSymbolUndo::CSymbolUndo(CDiagramObject& object) : m_object{&object}, m_saved{DuplicateOf(GetOwnSymbol(object))} {}

CSymbolUndo::~CSymbolUndo() = default;

void CSymbolUndo::Exchange() {
    UpdateObject(*m_object, [&] {
        Ref<CSymbol> restored = std::exchange(m_saved, DuplicateOf(GetOwnSymbol(*m_object)));
        if (CShape* shape = m_object->AsShape()) {
            shape->SetSymbol(std::move(restored));
        } else if (CTextBlock* block = m_object->AsTextBlock()) {
            block->SetSymbol(std::move(restored));
        }
    });
}

CClassSymbolUndo::CClassSymbolUndo(CShapeClass& shapeClass, CGrovDoc& document)
    : m_class{&shapeClass}, m_document{document}, m_saved{DuplicateOf(shapeClass.GetSymbol())} {}

CClassSymbolUndo::~CClassSymbolUndo() = default;

void CClassSymbolUndo::Exchange() {
    CObjectSet shapes;
    for (CChart& chart : m_document.GetCharts())
        shapes.AddAll(m_class->FindShapes(chart));
    for (CDiagramObject& shape : shapes)
        shape.GetChart()->InvalidateObjectTree(shape);
    m_class->SetSymbol(std::exchange(m_saved, DuplicateOf(m_class->GetSymbol())));
    for (CDiagramObject& shape : shapes)
        shape.GetChart()->InvalidateObjectAndChildren(shape);
}

}  // namespace ledgrove
