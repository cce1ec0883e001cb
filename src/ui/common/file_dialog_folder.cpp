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
    return chosen.empty() ? GetPreferences().lastChartDir : chosen;
}

void RememberFileDialogChoice(const std::string& path) {
    if (path.find_first_of("\\:") != std::string::npos)
        LastChosenFolder() = FolderOfPath(path);
}

}  // namespace ledgrove
