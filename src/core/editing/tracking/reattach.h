// Tying a dragged object to what its drag found. Each expects an open transaction, and comes before the move itself.
#pragma once

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CChart;
class CLine;
class CShape;
class CTextBlock;
class CTrackSnapContext;

/// Frees the shape of its hosts and, if a line end was found, ties it there (true). A label at that end gives way and
/// leaves the shape its text.
bool AttachShapeToLineEnd(CChart& chart, CShape& shape, const CTrackSnapContext& context);

/// Ties a label to its line again, for where the move by `offset` will take it. False for a text that is no label, and
/// for one in a group, which is left free.
bool ReattachLabel(CChart& chart, CTextBlock& label, const CTrackSnapContext& context, Point offset);

/// Leaves the text where it is, with a leader line to the line near the anchor. Does nothing for one in a group.
void ReattachLabelAtNearestPoint(CTextBlock& label, CLine& line, Point anchor);

/// Frees a Cause and Effect line of its hosts and, if a parent was found, hangs it there (true).
bool RehangBone(CChart& chart, CLine& line, const CTrackSnapContext& context);

}  // namespace ledgrove
