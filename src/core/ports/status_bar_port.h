// The port through which the core reaches the main window's message bar.
#pragma once

#include <string_view>

#include "core/ports/port.h"

namespace ledgrove {

/// The default is that of a program without a message bar: nothing shows.
class StatusBarPort {
public:
    virtual ~StatusBarPort() = default;

    /// Shows the text in the main window's message bar at once; an empty text gives the bar its idle prompt again.
    virtual void ShowStatusText(std::string_view) {}
};

}  // namespace ledgrove
