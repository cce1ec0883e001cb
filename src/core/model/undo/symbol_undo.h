// Undo actions for the graphic of a shape, a text block or a shape class.
#pragma once

#include "core/model/objects/diagram_object.h"
#include "core/model/undo/undo_action.h"

namespace ledgrove {

class CShapeClass;

/// A duplicate of a text block's frame symbol or of a shape's own graphic; null where there is none.
[[nodiscard]] Ref<CSymbol> SaveOwnSymbol(const CDiagramObject& object);
void RestoreOwnSymbol(CDiagramObject& object, Ref<CSymbol> symbol);

/// The graphic of a shape or the frame symbol of a text block. A shape that showed its class's graphic does so again.
class CSymbolUndo final : public CExchangeUndo {
public:
    explicit CSymbolUndo(CDiagramObject& object);
    ~CSymbolUndo() override;

    /// The object's graphic is still equal to the one saved.
    [[nodiscard]] bool ChangedNothing() const override;

private:
    void Exchange() override;

    CObjectRef m_object;
    Ref<CSymbol> m_saved;
};

using CTextBlockSymbolUndo = CSymbolUndo;

/// The graphic of a shape class, which all its shapes in the document follow.
class CClassSymbolUndo final : public CExchangeUndo {
public:
    CClassSymbolUndo(CShapeClass& shapeClass, CGrovDoc& document);
    ~CClassSymbolUndo() override;

    [[nodiscard]] bool ChangedNothing() const override;

private:
    void Exchange() override;

    Ref<CShapeClass> m_class;
    CGrovDoc& m_document;
    Ref<CSymbol> m_saved;
};

}  // namespace ledgrove
