// Fills and strokes outlines with nothing but polygons and polylines, which every kind of context draws alike.
#pragma once

#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/symbols/outline.h"

namespace ledgrove {

class CDrawInfo;

/// Fills the closed figures, strokes all, and puts the line's arrowheads on the open ones.
void PaintOutline(CDrawInfo& info, const Outline& outline, const CFillBundle& fill, const CLineBundle& line);

/// The area that PaintOutline touches.
std::optional<Rect> MeasureOutline(const Outline& outline, const CLineBundle& line);

}  // namespace ledgrove
