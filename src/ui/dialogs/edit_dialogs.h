// The editor's answers to the commands on a selection that ask the user first.
#pragma once

#include "core/ports/edit_dialog_port.h"

namespace ledgrove {

class EditorEditDialogs : public EditDialogPort {
public:
    /// The Move To Layer dialog over the main window.
    std::optional<LayerChoice> AskLayer(CChart& chart) override;
    /// The Rotate By Angle dialog over the main window.
    std::optional<RotationChoice> AskRotation() override;
};

}  // namespace ledgrove
