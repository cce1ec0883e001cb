// The folder of the last file chosen in a file dialog, for the next one.
#include "ui/common/file_dialog_folder.h"

#include "core/app/preferences.h"
#include "ui/common/window_helpers.h"

namespace ledgrove {
namespace {

std::string& LastChosenFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

std::string FileDialogStartFolder() {
    const std::string& chosen = LastChosenFolder();
    return AsFileDialogFolder(chosen.empty() ? GetPreferences().lastChartDir : chosen);
}

std::string AsFileDialogFolder(const std::string& folder) {
    // The system's file dialogs copy the folder into a path of MAX_PATH characters: a longer one, which a folder
    // setting may hold as a program set it, names no folder that they could open, and they are not given it.
    return folder.size() < MAX_PATH ? folder : std::string{};
}

void RememberFileDialogChoice(const std::string& path) {
    if (path.find_first_of("\\:") != std::string::npos)
        LastChosenFolder() = FolderOfPath(path);
}

}  // namespace ledgrove
