// The port through which the core reaches the Shapes bar, whose buttons are the shapes of a document's libraries.
#pragma once

#include "core/ports/port.h"
#include "platform/base/ref.h"
#include "platform/framework/dynamic_command.h"

namespace ledgrove {

class CGrovDoc;
class CShapeClassList;
class CShapeLibEntry;

/// The defaults are those of a program without windows: no bar, so no buttons.
class ShapesBarPort {
public:
    virtual ~ShapesBarPort() = default;

    /// The entries of a shape library of the document have changed, and with them the buttons of the Shapes bar.
    virtual void UpdateShapeClassImages(CGrovDoc&) {}
    /// The Shapes bar command of a library entry, whose button shows a picture of the shape; null without a window.
    virtual Ref<CDynamicCommand> MakeShapeBarCommand(CShapeLibEntry&) { return nullptr; }
    /// The update of the Shapes command: a bar item that it comes from gets the buttons of the library's shown entries,
    /// and the main window's Shapes bar those of the others.
    virtual void UpdateShapesButtons(CCmdUI&, CShapeClassList&) {}
};

}  // namespace ledgrove
