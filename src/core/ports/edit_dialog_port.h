// The dialogs that commands on a selection open before they work.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/data/textfields/text_field.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/ports/port.h"
#include "platform/base/system/win32.h"

namespace ledgrove {

class CChart;
class CExpressionTextField;
class CGrovDoc;
class CLine;
class COleObject;
class CSelection;
class CShape;
class CShapeClassList;
class CSnapSheet;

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

/// What the Insert Tablex dialog answers: the grid's format, the new sheet's title and the palette of the format.
struct TablexChoice {
    CLSID format{};
    std::string title;
    std::string paletteSubject;
    std::string paletteCollection;
};

/// No answer means that the dialog was cancelled, as it is when there is nobody to ask.
class EditDialogPort {
public:
    virtual ~EditDialogPort() = default;

    virtual std::optional<LayerChoice> AskLayer(CChart&) { return std::nullopt; }
    /// The name of a new layer; the proposal is shown first.
    virtual std::optional<std::string> AskLayerName(CChart&, const std::string& /*proposal*/) { return std::nullopt; }
    virtual std::optional<RotationChoice> AskRotation() { return std::nullopt; }
    /// Lists the shape library of the shape's chart, with the shape's class chosen at first.
    virtual std::unique_ptr<ShapeSource> AskReplacement(CShape&) { return nullptr; }
    /// Edits the number labels of the selected shapes.
    virtual void EditNumberLabels(CSelection&) {}
    /// The class that the user wants the object converted to.
    virtual std::optional<CLSID> AskConversion(COleObject&) { return std::nullopt; }
    /// The field to insert in a text of the document, asked over `parent`.
    virtual std::unique_ptr<CTextField> AskTextField(CGrovDoc&, HWND /*parent*/) { return nullptr; }
    /// The settings panel of an expression field, a hidden child of `parent` that stores the expression typed when it
    /// is sent IDOK; null when there is none.
    virtual HWND CreateExpressionPanel(CExpressionTextField&, HWND /*parent*/, CGrovDoc* /*document*/) {
        return nullptr;
    }
    /// The table format of a new snap sheet, asked over `parent`.
    virtual std::optional<TablexChoice> AskTablex(HWND /*parent*/) { return std::nullopt; }

    // These make their changes themselves.
    virtual void ShowShapeProperties(CShape&) {}
    virtual void EditSnapSheetProperties(CSnapSheet&) {}
    virtual void EditTextAreas(CShape&) {}
    virtual void InsertDepartment(CChart&) {}
    /// Edits the chart's page layout.
    virtual void SetUpPages(CChart&) {}
    /// Asks which kinds of object to select and selects them.
    virtual void SelectObjects(CChart&) {}
    /// Edits all layers of the chart, as one step.
    virtual void ManageLayers(CChart&) {}
    /// Lets the user add, remove, show and hide the entries of a diagram class's library.
    virtual void ShowShapeLibrary(CShapeClassList&) {}
    /// Lets the mouse drag the line from where the cursor is.
    virtual void DragLine(CLine&) {}
};

}  // namespace ledgrove
