// Plugs the layers together when the host first needs the library.
#pragma once

namespace ledgrove {

/// Starts the application and installs the ports. Only the first call does anything.
void StartLibrary();

}  // namespace ledgrove
