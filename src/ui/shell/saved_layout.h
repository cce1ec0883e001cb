// The saved window layout given back to the diagram frame that opens its document.
#pragma once

namespace ledgrove {

class CSplitChildFrame;
struct DiagramFrame;

/// Shows the record's chart, when the document still has it, splits the frame as the record says and gives each pane
/// its origin and zoom.
void RestoreDiagramFrame(CSplitChildFrame& frame, const DiagramFrame& record);

}  // namespace ledgrove
