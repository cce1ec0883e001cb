// What the save dialog is asked, and what it answers.
#pragma once

#include <string>
#include <vector>

namespace ledgrove {

enum class SaveType { Current, Version7, Version5, Version3, LegacyDrawing, Template };

struct SaveRequest {
    struct Type {
        SaveType type;
        std::string description;
        /// Without its point.
        std::string extension;
    };

    std::string title;
    std::string proposedName;
    std::vector<Type> types;
};

struct SaveChoice {
    std::string path;
    SaveType type = SaveType::Current;
    /// The dialog's check box: even under a template's name, the document goes on as that file.
    bool keepAsDocument = false;
};

}  // namespace ledgrove
