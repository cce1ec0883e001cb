// The port through which the core reaches the program's help.
#pragma once

#include "core/ports/port.h"
#include "platform/base/system/win32.h"

namespace ledgrove {

/// The default is that of a program without help: none is given.
class HelpPort {
public:
    virtual ~HelpPort() = default;

    /// Shows help for a help context (the id with its base); false when the main window has no help to give.
    virtual bool ShowHelp(DWORD /*helpId*/, UINT /*command*/) { return false; }
};

}  // namespace ledgrove
