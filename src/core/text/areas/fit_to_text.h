// Sizing shapes, text blocks and lane headers from the text they hold.
#pragma once

#include <cstdint>

namespace ledgrove {

class CDepartment;
class CDiagramObject;
class CShape;

/// Automation passes these numbers.
enum class FitMode : std::int32_t {
    Auto = -1,  ///< A shape is scaled in proportion; a text block that follows its text hugs it.
    Height = 0,
    WidthAndHeight = 3,  ///< Wide enough that no paragraph wraps.
};

/// A shape is always fitted as an undo step; other objects only when `undoable`.
void FitObjectToText(CDiagramObject& object, FitMode mode, bool undoable);

/// After an edit of its text, grows the shape until each area holds its text, or shrinks it back toward its nominal
/// size. Answers whether the frame changed.
bool FitShapeToTextAreas(CShape& shape);

/// After an edit of its name, makes the lane's header large enough for the names of all lanes. Answers whether the
/// frame changed.
bool FitDepartmentHeader(CDepartment& department);

/// The size of the object that an area's text needs, margins and insets included; 0 for an area without characters.
[[nodiscard]] int NeededTextHeight(CDiagramObject& object, int area);
[[nodiscard]] int NeededTextWidth(CDiagramObject& object, int area);

}  // namespace ledgrove
