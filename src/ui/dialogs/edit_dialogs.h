// The editor's answers to the commands on a selection that ask the user first.
#pragma once

#include "core/ports/edit_dialog_port.h"

namespace ledgrove {

class EditorEditDialogs : public EditDialogPort {
public:
    /// The Move To Layer dialog over the main window.
    std::optional<LayerChoice> AskLayer(CChart& chart) override;
    /// The layer name dialog over the main window; it refuses a name that a layer carries.
    std::optional<std::string> AskLayerName(CChart& chart, const std::string& proposal) override;
    /// The Page Setup sheet on the chart's own layout.
    void SetUpPages(CChart& chart) override;
    /// The Layer Manager over the main window.
    void ManageLayers(CChart& chart) override;
    /// The Select dialog over the main window; OK selects.
    void SelectObjects(CChart& chart) override;
    /// The Rotate By Angle dialog over the main window.
    std::optional<RotationChoice> AskRotation() override;
    /// The Replace Shape dialog over the main window, on the shape's class and its chart's library.
    std::unique_ptr<ShapeSource> AskReplacement(CShape& shape) override;
    /// The Shape Library dialog over the main window.
    void ShowShapeLibrary(CShapeClassList& library) override;
    /// The set-up of the first lanes while the chart has none, else the insertion of lanes by name.
    void InsertDepartment(CChart& chart) override;
    /// A click in the active view puts a new point into the line.
    void DragLine(CLine& line) override;
    /// The label dialog on the selected shapes.
    void EditNumberLabels(CSelection& selection) override;
    /// The text-area layout dialog over the shape; its OK is one undo step.
    void EditTextAreas(CShape& shape) override;
    /// The modeless Shape Properties sheet, for the shape's chart.
    void ShowShapeProperties(CShape& shape) override;
    /// The snap sheet's properties over the main window.
    void EditSnapSheetProperties(CSnapSheet& sheet) override;
    /// The system's Convert dialog for the object's item, over the main window: the class to convert it to.
    std::optional<CLSID> AskConversion(COleObject& object) override;
    /// The Insert Field dialog, with the fields that the active extensions offer.
    std::unique_ptr<CTextField> AskTextField(CGrovDoc& document, HWND parent) override;
    /// The expression field's panel of the Insert Field dialog.
    HWND CreateExpressionPanel(CExpressionTextField& field, HWND parent, CGrovDoc* document) override;
    /// The Insert Tablex dialog; nothing when no format was chosen.
    std::optional<TablexChoice> AskTablex(HWND parent) override;
};

}  // namespace ledgrove
