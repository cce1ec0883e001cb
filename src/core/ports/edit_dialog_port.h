// The dialogs that commands on a selection open before they work.
#pragma once

#include <memory>
#include <optional>

#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/ports/port.h"

namespace ledgrove {

class CChart;
class CSelection;
class CShape;

/// What the Move To Layer dialog answers.
struct LayerChoice {
    int layer = 0;
    bool makeCurrent = true;
};

/// What the Rotate By Angle dialog answers.
struct RotationChoice {
    double degrees = 0;
    bool clockwise = true;
};

/// No answer means that the dialog was cancelled, as it is when there is nobody to ask.
class EditDialogPort {
public:
    virtual ~EditDialogPort() = default;

    virtual std::optional<LayerChoice> AskLayer(CChart&) { return std::nullopt; }
    virtual std::optional<RotationChoice> AskRotation() { return std::nullopt; }
    /// Lists the shape library of the shape's chart, with the shape's class chosen at first.
    virtual std::unique_ptr<ShapeSource> AskReplacement(CShape&) { return nullptr; }
    /// Edits the number labels of the selected shapes.
    virtual void EditNumberLabels(CSelection&) {}
};

}  // namespace ledgrove
