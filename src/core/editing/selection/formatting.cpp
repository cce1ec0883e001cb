// Giving the selected objects a font or attributes, and showing their numbers.
#include "core/editing/selection/selection_cmd_target.h"

#include "core/model/labels/shape_label_list.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "resources/editing_ids.h"
#include "resources/objects_ids.h"
#include "resources/shapes_ids.h"

namespace ledgrove {
namespace {

// Applies a font, attributes or number display to the selected objects, each as one edit under a
// transaction whose label names the change. The objects to change are gathered when the
// transaction is built, and the edit then loops over them.
UndoLabel GetFormatLabel(ObjectType kind) {
    switch (kind) {
    case ObjectType::Shape:
        return IDS_UNDO_FORMAT;
    case ObjectType::Line:
        return IDS_UNDO_FORMAT_LINE;
    case ObjectType::Department:
        return IDS_UNDO_FORMAT_DEPARTMENT;
    default:
        return IDS_UNDO_FORMAT_OBJECT;
    }
}

}  // namespace

void CSelectionCmdTarget::ApplyFontStyle(const CFontStyle& style) {
    constexpr int kDefaultArea = -1;
    CFontTransaction edit{m_chart, IDS_UNDO_FONT, GetObjects()};
    RunEdit(edit, [&] {
        for (CDiagramObject& object : edit.GetObjects())
            object.SetCharFormat(style, kDefaultArea);
    });
}

void CSelectionCmdTarget::ApplyAttributes(const CAttributeSet& attributes, ObjectType kind) {
    CFormatTransaction edit{m_chart, GetFormatLabel(kind), GetObjects()};
    RunEdit(edit, [&] {
        for (CDiagramObject& object : edit.GetObjects()) {
            // The transaction covers the whole selection, but objects of another kind pass through
            // unchanged.
            if (object.IsKindOf(kind))
                object.SetAttributes(attributes);
        }
    });
}

void CSelectionCmdTarget::SetShapeNumbersShown(bool shown) {
    // Shapes already in the wanted state are left out: with 5 selected and 2 showing their
    // numbers, showing them touches 3.
    const CObjectSet shapes = GetObjects(
        [&](const CDiagramObject& object) { return object.AsShape() && object.AsShape()->IsNumberShown() != shown; });
    RunEdit(CObjectTransaction{m_chart, IDS_SHAPE_NUMBER_NAME, shapes}, [&] {
        for (CDiagramObject& shape : shapes)
            shape.AsShape()->SetNumberShown(shown, RecordUndo::Yes);
    });
}

}  // namespace ledgrove
