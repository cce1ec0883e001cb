// Where the editor's file dialogs open when the name that they offer names no folder: in the folder of the file last
// chosen in one of them, and before any in the folder of the person's diagrams, not wherever the program started.
#pragma once

#include <string>

namespace ledgrove {

/// Empty when neither is known, or when it is too long to be a folder; a dialog then opens where the system puts it.
std::string FileDialogStartFolder();
/// The folder as a file dialog may be given it to start in: empty when it is too long to be a folder.
std::string AsFileDialogFolder(const std::string& folder);
/// Remembers the folder of a file that the person chose in a file dialog.
void RememberFileDialogChoice(const std::string& path);

}  // namespace ledgrove
