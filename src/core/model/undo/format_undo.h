// Undo actions for the attributes of objects. They fire the style change events, whose answers do not count.
#pragma once

#include "core/lines/line_extra.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/undo/undo_action.h"
#include "platform/graphics/attributes/attribute_set.h"

namespace ledgrove {

/// The attributes and the graphic of a shape or a text block, and the line that joins a text block to its host.
class CShapeFormatUndo final : public CExchangeUndo {
public:
    explicit CShapeFormatUndo(CDiagramObject& object);
    ~CShapeFormatUndo() override;

    [[nodiscard]] bool ChangedNothing() const override;

private:
    struct State {
        CAttributeSet shown;
        CAttributeSet own;  ///< Of a shape: those that it sets itself, over its graphic's.
        Ref<CSymbol> symbol;
        CAttributeSet leader;  ///< Of a text block.
    };

    [[nodiscard]] State Capture() const;
    void Exchange() override;

    CObjectRef m_object;
    State m_saved;
};

/// The attributes of an object whose looks lie in nothing else.
class CAttributesUndo final : public CExchangeUndo {
public:
    explicit CAttributesUndo(CDiagramObject& object);

    [[nodiscard]] bool ChangedNothing() const override;

private:
    void Exchange() override;

    CObjectRef m_object;
    CAttributeSet m_saved;
};

/// The whole format of a line, with the parts that its attributes do not show at present.
class CLineFormatUndo final : public CExchangeUndo {
public:
    explicit CLineFormatUndo(CLine& line);
    ~CLineFormatUndo() override;

    [[nodiscard]] bool ChangedNothing() const override;

private:
    void Exchange() override;

    Ref<CLine> m_line;
    CAttributeSet m_attributes;
    CLineExtra m_format;
};

/// The fills of a department's header and lane.
class CDepartmentFormatUndo final : public CExchangeUndo {
public:
    explicit CDepartmentFormatUndo(CDepartment& department);
    ~CDepartmentFormatUndo() override;

    [[nodiscard]] bool ChangedNothing() const override;

private:
    void Exchange() override;

    Ref<CDepartment> m_department;
    CAttributeSet m_header;
    CAttributeSet m_lane;
};

}  // namespace ledgrove
