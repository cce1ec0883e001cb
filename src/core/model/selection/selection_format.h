// What the objects of a selection have in common, for format dialogs and the enabling of commands.
#pragma once

#include "core/model/styles/font_style.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CSelection;

/// Groups count through their members. "Free" means attached to no host.
struct SelectionFormat {
    static SelectionFormat PickUp(const CSelection& selection);

    int objects = 0;
    int freeObjects = 0;
    int ungroupedObjects = 0;
    int groups = 0;
    int shapes = 0;
    /// Shapes that keep their aspect ratio.
    int flaggedShapes = 0;
    int numberedShapes = 0;
    int lines = 0;
    int freeLines = 0;
    int textBlocks = 0;
    int freeTextBlocks = 0;
    int legends = 0;
    int oleObjects = 0;
    int snapSheets = 0;
    int departments = 0;
    /// The objects whose font style is merged: shapes, text blocks, legends and departments.
    int textObjects = 0;

    /// By capability.
    int objectsWithText = 0;
    int rotatableObjects = 0;
    int formattableObjects = 0;

    /// Text blocks whose frame is visible, and what their symbols say of themselves.
    int framedTextBlocks = 0;
    int closedFrames = 0;
    /// Lines count too.
    int openFrames = 0;
    int ungroupableFrames = 0;
    int disconnectableFrames = 0;
    /// Closed ones only.
    int combinableFrames = 0;

    /// The largest number of levels among the shapes' numbers.
    int numberDepth = 1;
    Rect bounds;
    CFontStyle fontStyle;
    /// Some object has given its font style.
    bool fontsMerged = false;
    CAttributeSet allAttributes;
    CAttributeSet lineAttributes;
    /// Of the shapes and the framed text blocks.
    CAttributeSet shapeAttributes;
};

}  // namespace ledgrove
