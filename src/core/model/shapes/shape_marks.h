// The small things that are drawn over a shape: its link and note indicators, and an extension's caption.
#pragma once

namespace ledgrove {

class CDrawInfo;
class CShape;
struct ShapeCaption;

/// The indicator text, unless the number label stands in its place and shows it, and then the link marker.
void DrawIndicators(const CShape& shape, CDrawInfo& info);

void DrawCaption(const CShape& shape, CDrawInfo& info, const ShapeCaption& caption);

}  // namespace ledgrove
