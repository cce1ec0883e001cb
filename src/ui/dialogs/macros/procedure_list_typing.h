// The macro editor's Procedure list: letters typed while it is down move its highlight, as the system's lists do.
#pragma once

#include <windows.h>

namespace ledgrove {

/// Subclasses the dropped list of the combo box: letters typed while it is down move its highlight to the first row,
/// from the one highlighted, that starts with them, and the list stays down until Enter or a click chooses.
void TypeAheadInDroppedList(HWND list, HWND combo);

}  // namespace ledgrove
