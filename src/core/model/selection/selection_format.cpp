// What the objects of a selection have in common, for format dialogs and the enabling of commands.
#include "core/model/selection/selection_format.h"

#include "core/model/numbering/shape_number.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "platform/graphics/symbols/symbol.h"

#include <algorithm>

namespace ledgrove {

namespace {

void AddFont(SelectionFormat& format, const CDiagramObject& object) {
    CFontStyle style;
    object.GetCharFormat(style, 0);
    ++format.textObjects;
    // An object without text says nothing, and must not leave everything unset by coming first.
    if (format.fontsMerged) {
        format.fontStyle.Combine(style);
    } else if (!style.IsUnset()) {
        format.fontStyle = style;
        format.fontsMerged = true;
    }
}

void AddAttributes(SelectionFormat& format, const CDiagramObject& object, CAttributeSet* ofItsKind = nullptr) {
    CAttributeSet attributes;
    object.GetAttributes(attributes);
    format.allAttributes.PickUpFrom(attributes);
    if (ofItsKind) {
        ofItsKind->PickUpFrom(attributes);
    }
}

void AddShape(SelectionFormat& format, const CShape& shape) {
    ++format.shapes;
    format.flaggedShapes += shape.HasOption(ObjectOption::KeepAspectRatio);
    format.numberedShapes += shape.IsNumberShown();
    format.numberDepth = std::max(format.numberDepth, shape.GetNumberFormat().GetLevelCount());
    AddFont(format, shape);
    AddAttributes(format, shape, &format.shapeAttributes);
}

void AddTextBlock(SelectionFormat& format, const CTextBlock& block) {
    ++format.textBlocks;
    format.freeTextBlocks += !block.IsAttached();
    AddFont(format, block);
    if (!block.HasVisibleFrame()) {
        return;
    }
    const CSymbol& frame = *block.GetSymbol();
    ++format.framedTextBlocks;
    ++(frame.IsClosed() ? format.closedFrames : format.openFrames);
    format.ungroupableFrames += frame.QuerySymbol(SymbolQuery::CanUngroup);
    format.disconnectableFrames += frame.QuerySymbol(SymbolQuery::CanDisconnect);
    format.combinableFrames += frame.IsClosed() && frame.QuerySymbol(SymbolQuery::CanCombine);
    AddAttributes(format, block, &format.shapeAttributes);
}

void AddByKind(SelectionFormat& format, const CDiagramObject& object) {
    switch (object.GetType()) {
    case ObjectType::Shape:
        AddShape(format, *object.AsShape());
        break;
    case ObjectType::TextBlock:
        AddTextBlock(format, *object.AsTextBlock());
        break;
    case ObjectType::Line:
        ++format.lines;
        ++format.openFrames;
        format.freeLines += !object.IsAttached();
        AddAttributes(format, object, &format.lineAttributes);
        break;
    case ObjectType::Legend:
    case ObjectType::Department:
        ++(object.IsKindOf(ObjectType::Legend) ? format.legends : format.departments);
        AddFont(format, object);
        AddAttributes(format, object);
        break;
    case ObjectType::OleObject:
        ++format.oleObjects;
        break;
    case ObjectType::SnapSheet:
        ++format.snapSheets;
        break;
    default:
        break;
    }
}

}  // namespace

SelectionFormat SelectionFormat::PickUp(const CSelection& selection) {
    SelectionFormat format;
    format.bounds = selection.GetObjects().GetBounds(BoundsOption::NoMargin);
    format.groups = selection.GetSelectedGroups().GetCount();
    for (const CDiagramObject& object : selection.GetObjects()) {
        ++format.objects;
        format.freeObjects += !object.IsAttached();
        format.ungroupedObjects += !object.GetGroup();
        format.objectsWithText += object.HasCapability(Capability::HasText);
        format.rotatableObjects += object.HasCapability(Capability::Rotatable);
        format.formattableObjects += object.HasCapability(Capability::Formattable);
        AddByKind(format, object);
    }
    return format;
}

}  // namespace ledgrove
