// Sending a document by mail, where the system offers it: a copy of the document goes to the mail program.
#pragma once

#include <windows.h>

namespace ledgrove {

class CGrovDoc;

/// Read once per process from the system's profile.
bool IsMailAvailable();
/// Saves a copy into a temporary file and hands it to the mail system. False when nothing was sent.
bool SendDocumentByMail(CGrovDoc& document);
/// Without mail, the menu loses its Send item and one of the separators around it.
void RemoveUnavailableMailCommand(HMENU menu);

}  // namespace ledgrove
