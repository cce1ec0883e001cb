// The port through which a chart's commands reach the dialogs and trackers that edit one object.
#pragma once

#include "core/ports/port.h"
#include "platform/base/win32.h"

#include <optional>

namespace ledgrove {

class CChart;
class CLine;
class COleObject;
class CShape;
class CSnapSheet;

/// The defaults are those of a program without windows: nothing opens.
class ObjectEditorPort {
public:
    virtual ~ObjectEditorPort() = default;

    virtual void ShowShapeProperties(CShape&) {}
    virtual void EditSnapSheetProperties(CSnapSheet&) {}
    virtual void EditTextAreas(CShape&) {}
    virtual void InsertDepartment(CChart&) {}
    /// Lets the mouse drag the line from where the cursor is.
    virtual void DragLine(CLine&) {}
    /// The class that the user wants the object converted to.
    virtual std::optional<CLSID> AskConversion(COleObject&) { return std::nullopt; }
};

}  // namespace ledgrove
