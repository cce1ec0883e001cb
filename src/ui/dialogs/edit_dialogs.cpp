// The dialogs that the commands on a selection open, run over the main window.
#include "ui/dialogs/edit_dialogs.h"

#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/shapes/shape.h"
#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "resources/editing_ids.h"
#include "ui/dialogs/define/define_shape_sheet.h"
#include "ui/dialogs/fields/expression_field_dialog.h"
#include "ui/dialogs/fields/insert_field_dialog.h"
#include "ui/dialogs/labels/label_dialogs.h"
#include "ui/dialogs/lanes/department_dialogs.h"
#include "ui/dialogs/layer_dialogs.h"
#include "ui/dialogs/layer_manager.h"
#include "ui/dialogs/page_setup.h"
#include "ui/dialogs/properties/shape_properties_sheet.h"
#include "ui/dialogs/rotate_dialog.h"
#include "ui/dialogs/select_dialog.h"
#include "ui/dialogs/snap_sheets/insert_tablex_dialog.h"
#include "ui/dialogs/snap_sheets/snap_sheet_properties.h"
#include "ui/palettes/replace_shape_dialog.h"
#include "ui/palettes/shape_library_dialog.h"
#include "ui/tools/trackers/line_point_trackers.h"
#include "ui/view/grov_view.h"

#include <oledlg.h>

namespace ledgrove {

// Returns nothing unless the user presses OK. The dialog object outlives its window here, so both
// answers can still be read from it once DoModal has returned.
std::optional<LayerChoice> EditorEditDialogs::AskLayer(CChart& chart) {
    CMoveToLayerDlg dialog{&chart, nullptr};
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return LayerChoice{dialog.GetLayerIndex(), dialog.GetMakeCurrent()};
}

// `proposal` is handed to the dialog as its starting name, and the name comes back as the dialog
// holds it after OK. Any other way out gives nothing, which a caller can tell apart from an empty
// string.
std::optional<std::string> EditorEditDialogs::AskLayerName(CChart& chart, const std::string& proposal) {
    CLayerNameDlg dialog{&chart, {}, nullptr, proposal};
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return dialog.GetName();
}

void EditorEditDialogs::SetUpPages(CChart& chart) {
    DoPageSetup(chart);
}

void EditorEditDialogs::ManageLayers(CChart& chart) {
    CLayerManagerDlg dialog{&chart, nullptr};
    dialog.DoModal();
}

// The result of DoModal is dropped, since the dialog works on the chart itself and there is no
// answer to hand back.
void EditorEditDialogs::SelectObjects(CChart& chart) {
    CSelectDlg dialog{chart};
    dialog.DoModal();
}

std::optional<RotationChoice> EditorEditDialogs::AskRotation() {
    CRotateByAngleDlg dialog;
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    return RotationChoice{dialog.GetAngle(), dialog.GetDirection()};
}

// Null stands for both "cannot ask" and "nothing chosen", so a caller needs just one test before
// it replaces the shape.
std::unique_ptr<ShapeSource> EditorEditDialogs::AskReplacement(CShape& shape) {
    CShapeClass* shapeClass = shape.GetShapeClass();
    // The dialog takes the class and the chart's class list by reference and address, so a shape
    // that lacks either is turned away before it is built.
    if (!shapeClass || !shape.GetChart())
        return nullptr;
    CReplaceShapeDlg dialog{*shapeClass, &shape.GetChart()->GetShapeClassList(), LoadResString(IDS_UNDO_REPLACE_SHAPE)};
    // OK with no entry chosen counts as a cancel, so the source below is never built around a null
    // entry.
    if (dialog.DoModal() != IDOK || !dialog.GetChosenEntry())
        return nullptr;
    return std::make_unique<LibraryShapeSource>(Ref<CShapeLibEntry>{dialog.GetChosenEntry()});
}

void EditorEditDialogs::ShowShapeLibrary(CShapeClassList& library) {
    CShapeLibraryDlg dialog{library};
    dialog.DoModal();
}

void EditorEditDialogs::EditTextAreas(CShape& shape) {
    DoShapeTextAreaLayout(shape);
}

void EditorEditDialogs::InsertDepartment(CChart& chart) {
    InsertDepartments(chart);
}

// Returns at once: it starts the tracker on the current view's host, and the point is placed by
// later mouse input. Without a tracker for the main window, or without a host for its current
// view, nothing happens.
void EditorEditDialogs::DragLine(CLine& line) {
    const CActiveViewTracker* views = ActiveViewsOf(Port<ViewPort>::Get().GetMainWindow());
    if (CTrackerHost* host = views ? HostOfView(views->GetCurrent().view) : nullptr)
        BeginInsertLinePoint(line, *host);
}

void EditorEditDialogs::ShowShapeProperties(CShape& shape) {
    if (shape.GetChart())
        ShowShapePropertiesSheet(*shape.GetChart());
}

void EditorEditDialogs::EditNumberLabels(CSelection& selection) {
    EditShapeLabels(selection);
}

// Fills the system dialog from the object's item and returns the class picked. An object without
// an item, a cancel, a failure of the dialog and a choice that changes nothing all give an empty
// result.
std::optional<CLSID> EditorEditDialogs::AskConversion(COleObject& object) {
    const CGrovCntrItem* item = object.GetItem();
    if (!item)
        return std::nullopt;
    OLEUICONVERTA dialog{};
    // The structure starts zeroed and must carry its own size, since OleUIConvertA checks cbStruct
    // and fails if it does not match.
    dialog.cbStruct = sizeof dialog;
    // Only a conversion: the object is made anew of the chosen class, and keeps how it is shown.
    dialog.dwFlags = CF_SELECTCONVERTTO | CF_DISABLEACTIVATEAS | CF_HIDECHANGEICON;
    dialog.hWndOwner = Port<ViewPort>::Get().GetMainWindow();
    dialog.clsid = item->GetClassID();
    dialog.dvAspect = item->GetDrawAspect();
    dialog.fIsLinkedObject = item->GetKind() == COleClientItem::Kind::Link;
    // The flags are read back because the dialog writes the user's choice into them. The class
    // chosen must also differ from the present one and not be null: picking the class the object
    // already has, for instance, returns nothing, so no pointless conversion is run.
    if (::OleUIConvertA(&dialog) != OLEUI_OK || (dialog.dwFlags & CF_SELECTCONVERTTO) == 0 ||
        ::IsEqualCLSID(dialog.clsidNew, dialog.clsid) || ::IsEqualCLSID(dialog.clsidNew, CLSID_NULL))
        return std::nullopt;
    return dialog.clsidNew;
}

void EditorEditDialogs::EditSnapSheetProperties(CSnapSheet& sheet) {
    // The qualification is needed: inside this method the bare name finds the member, which takes
    // one argument, and hides the free function with two.
    ledgrove::EditSnapSheetProperties(sheet, nullptr);
}

std::unique_ptr<CTextField> EditorEditDialogs::AskTextField(CGrovDoc& document, HWND parent) {
    return RunInsertFieldDialog(&document, parent);
}

// Hands back a bare window handle and no object to delete, as the panel lives and dies with its
// window.
HWND EditorEditDialogs::CreateExpressionPanel(CExpressionTextField& field, HWND parent, CGrovDoc* document) {
    return CExpressionFieldDlg::CreatePanel(field, parent, document);
}

std::optional<TablexChoice> EditorEditDialogs::AskTablex(HWND parent) {
    CInsertTablexDlg dialog{CWnd::FromHandle(parent)};
    // `chosen` is tested besides OK, so the four values below are copied only when the dialog
    // reports a real choice.
    if (dialog.DoModal() != IDOK || !dialog.chosen)
        return std::nullopt;
    return TablexChoice{.format = dialog.format,
                        .title = dialog.title,
                        .paletteSubject = dialog.paletteSubject,
                        .paletteCollection = dialog.paletteCollection};
}

}  // namespace ledgrove
