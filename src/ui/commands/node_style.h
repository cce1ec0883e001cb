// The style of the nodes that a page's lines show where they branch apart, saved with the page.
#pragma once

#include "core/model/chart/chart_settings.h"
#include "core/model/undo/undo_manager.h"

namespace ledgrove {

class CChart;

/// Gives the page the node style as an edit that Undo takes back, named by the label, and repaints its views. Show
/// Nodes and the Format Diagram sheet both set it: each step puts back the style that it replaced. The style that the
/// page has already makes no step.
void ChangeNodeStyle(CChart& chart, NodeStyle style, UndoLabel label);

}  // namespace ledgrove
