// The owner of a text-area reference, kept alive by an undo action.
#pragma once

#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/model/objects/diagram_object.h"
#include "core/text/areas/text_area_ref.h"

namespace ledgrove {

class HeldTextOwner {
public:
    explicit HeldTextOwner(const CTextAreaRef& ref)
        : m_owner(ref.GetOwner()),
          m_document(ref.GetDocument()),
          m_object(ref.GetObject()),
          m_shapeClass(ref.GetShapeClass()) {}

    CTextAreaRef MakeRef() const { return {m_owner, m_document}; }

private:
    CTextAreaRef::Owner m_owner;
    CGrovDoc* m_document;
    CObjectRef m_object;
    Ref<CShapeClass> m_shapeClass;
};

}  // namespace ledgrove
