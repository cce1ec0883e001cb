// The class under which other programs find the documents that they embed or link.
#pragma once

namespace ledgrove {

/// Enters the document class for this user. OLE then shows and stores an embedded or linked copy by its own handler,
/// from the picture that it keeps, without running a program of ours. False when the registry refused an entry.
bool RegisterServerClass();

}  // namespace ledgrove
