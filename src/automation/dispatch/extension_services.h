// What the application's extension services add to the editor: the Add-Ons menu, rebuilt from the add-ons that
// programs installed each time it opens.
#pragma once

#include "platform/base/scope.h"
#include "platform/base/system/win32.h"

namespace ledgrove {

/// A popup that holds only the Add-Ons placeholder, or that was the Add-Ons menu before, gets the add-ons' items, or
/// the placeholder, disabled, when there are none. Any other popup stays as it is.
void RebuildAddOnsMenu(HMENU popup);

/// While it lives, every frame's popups pass through RebuildAddOnsMenu; at its end the add-ons and the outside
/// command handlers go.
class ScopedAddOnsMenu : NonCopyable {
public:
    ScopedAddOnsMenu();
    ~ScopedAddOnsMenu();
};

}  // namespace ledgrove
