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

// Two graphics are compared by content. If either is missing, they are equal only when both are:
// null against a graphic gives false.
bool EqualGraphics(const CSymbol* saved, const CSymbol* current) {
    return saved && current ? current->IsEqual(*saved) : saved == current;
}

// For a shape this is its own graphic only. Null means that it has none, and restoring that null
// is what lets the shape show its class's graphic again.
const CSymbol* OwnSymbolOf(const CDiagramObject& object) {
    const CShape* shape = object.AsShape();
    return shape ? shape->GetOwnSymbol() : object.GetSymbol();
}

}  // namespace

Ref<CSymbol> SaveOwnSymbol(const CDiagramObject& object) {
    return DuplicateOf(OwnSymbolOf(object));
}

// Takes over `symbol` without duplicating it, so callers must pass one that nobody else edits.
// Objects of other kinds are left unchanged.
void RestoreOwnSymbol(CDiagramObject& object, Ref<CSymbol> symbol) {
    if (CShape* shape = object.AsShape()) {
        shape->SetSymbol(std::move(symbol));
    } else if (CTextBlock* block = object.AsTextBlock()) {
        block->SetSymbol(std::move(symbol));
    }
}

CSymbolUndo::CSymbolUndo(CDiagramObject& object) : m_object{&object}, m_saved{SaveOwnSymbol(object)} {}

CSymbolUndo::~CSymbolUndo() = default;

bool CSymbolUndo::ChangedNothing() const {
    return m_object && EqualGraphics(m_saved.Get(), OwnSymbolOf(*m_object));
}

void CSymbolUndo::Exchange() {
    // The current graphic is duplicated into m_saved before the old one is set. The old one needs
    // no new duplicate, as m_saved gives it up here.
    UpdateObject(*m_object, [&] { RestoreOwnSymbol(*m_object, std::exchange(m_saved, SaveOwnSymbol(*m_object))); });
}

CClassSymbolUndo::CClassSymbolUndo(CShapeClass& shapeClass, CGrovDoc& document)
    : m_class{&shapeClass}, m_document{document}, m_saved{DuplicateOf(shapeClass.GetSymbol())} {}

CClassSymbolUndo::~CClassSymbolUndo() = default;

bool CClassSymbolUndo::ChangedNothing() const {
    return EqualGraphics(m_saved.Get(), m_class->GetSymbol());
}

// Gathers the class's shapes from each chart of the document first, so that the same set is
// invalidated before and after the graphic changes.
void CClassSymbolUndo::Exchange() {
    CObjectSet shapes;
    for (CChart& chart : m_document.GetCharts())
        shapes.AddAll(m_class->FindShapes(chart));
    for (CDiagramObject& shape : shapes)
        shape.GetChart()->InvalidateObjectTree(shape);
    // Sets the graphic once, on the class; the shapes themselves are only invalidated.
    m_class->SetSymbol(std::exchange(m_saved, DuplicateOf(m_class->GetSymbol())));
    for (CDiagramObject& shape : shapes)
        shape.GetChart()->InvalidateObjectAndChildren(shape);
}

}  // namespace ledgrove
