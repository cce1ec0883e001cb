// The inputs that only the editor's windows read. Refusing one is fine; any exception that comes out is a fault.
#pragma once

#include <string>

#include "platform/base/system/win32.h"

namespace ledgrove::fuzz {

/// A settings file, as `settings_file.h` keeps it.
inline constexpr const char* kSettingsExtension = "settings";
/// Clipboard data, as `clipboard_bundle.h` keeps it, dragged onto a diagram window and let go.
inline constexpr const char* kDropExtension = "drop";
/// A file list as the system hands it to the main window when files are let go over it: the header, then the names.
inline constexpr const char* kFileListExtension = "files";

void ExerciseWorkspace(const std::string& path);
void ExerciseSettings(const std::string& path);
void ExerciseDrop(const std::string& path);
void ExerciseFileList(const std::string& path);
/// How many files a file list names, as the frame that it is dropped on counts them: each opens on its own, so an
/// input of several takes the time of as many inputs. At least one, and no more than `kMostListedFiles`.
unsigned CountListedFiles(const std::string& path);
inline constexpr unsigned kMostListedFiles = 16;
/// Pasted into the text of a shape while it is edited, as Paste and each choice of Paste Special there do it.
void PasteIntoText(IDataObject& data);

/// Workspaces of the sample documents in the folder, the settings that the editor leaves, dragged data, and lists of
/// files dropped on the main window; what those name that is not an input lies in the folder beside.
void WriteEditorCorpus(const std::string& folder);

}  // namespace ledgrove::fuzz
