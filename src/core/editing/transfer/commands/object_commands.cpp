// The chart's commands for one selected object, for connectors and attached texts, and for the whole drawing.
#include "core/diagramtypes/lanes/departments.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/transfer/commands/attach_text.h"
#include "core/editing/transfer/commands/chart_cmd_target.h"
#include "core/editing/transfer/commands/ole_commands.h"
#include "core/lines/commands/connectors.h"
#include "core/lines/commands/tree_layout.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/events/events.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "core/ports/edit_dialog_port.h"
#include "resources/editing_ids.h"

#include <algorithm>

namespace ledgrove {

namespace {

// Carries out menu commands on the selected objects and on the whole drawing, and sets the state
// of their menu items. The handlers and update methods look their target up afresh in the chart's
// selection, so nothing about it is kept from one call to the next. Handlers that change objects
// here open a transaction, leave when Begin refuses, and call End after the last change. The
// others hand the object or chart to a dialog port or to a shared function.
bool IsEditedRightAngle(const CDiagramObject& object) {
    return object.AsLine() && object.AsLine()->GetRoutingStyle() == RoutingStyle::RightAngleEdited;
}

/// Lanes stay, as a shape's place tells which of them it is in.
CObjectSet CollectCentredObjects(const CChart& chart) {
    CObjectSet objects;
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        // Only a snap sheet is held back by a fixed position. Another kind of object with that
        // capability is still collected and moved.
        const bool isFixed = object.AsSnapSheet() && object.HasCapability(Capability::FixedPosition);
        if (!object.HasCapability(Capability::Hidden) && !isFixed && !object.AsDepartment())
            objects.Append(object);
    }
    return objects;
}

}  // namespace

const SelectionFormat& CChartCmdTarget::GetCounts() const {
    return m_chart.GetSelection().GetFormat();
}

// Null for an empty selection and also for one of several objects, so callers must test the
// result.
CDiagramObject* CChartCmdTarget::GetOnlyObject() const {
    return m_chart.GetSelection().GetCount() == 1 ? m_chart.GetSelection().GetFirstObject() : nullptr;
}

CShape* CChartCmdTarget::GetOnlyShape() const {
    return GetOnlyObject() ? GetOnlyObject()->AsShape() : nullptr;
}

COleObject* CChartCmdTarget::GetSelectedOleObject() const {
    // Other kinds of objects don't count here: one OLE object selected together with three shapes
    // is still found, while GetOnlyObject gives null for that selection.
    const CObjectSet objects = m_chart.GetSelection().GetObjectsOfType(ObjectType::OleObject);
    return objects.GetCount() == 1 ? objects.GetAt(0)->AsOleObject() : nullptr;
}

void CChartCmdTarget::OnProperties() {
    // The reference keeps the object alive while the event handler and the dialog run, even if one
    // of them takes it out of the chart.
    const CObjectRef object{GetOnlyObject()};
    if (!object || !QueryObjectEvent(*object, ObjectEvent::OnProperties))
        return;
    if (CSnapSheet* const sheet = object->AsSnapSheet())
        Port<EditDialogPort>::Get().EditSnapSheetProperties(*sheet);
    else if (CShape* const shape = object->AsShape())
        Port<EditDialogPort>::Get().ShowShapeProperties(*shape);
}

void CChartCmdTarget::OnUpdateProperties(CCmdUI& ui) {
    ui.Enable(GetOnlyShape() || (GetOnlyObject() && GetOnlyObject()->AsSnapSheet()));
}

void CChartCmdTarget::OnOleConvert() {
    const Ref<COleObject> object{GetSelectedOleObject()};
    // An empty optional covers both a missing object and a dialog that gave no class.
    // ConvertOleObject opens its own transaction, so none is needed here.
    if (const auto target = object ? Port<EditDialogPort>::Get().AskConversion(*object) : std::nullopt)
        ConvertOleObject(*object, *target);
}

void CChartCmdTarget::OnOleVerb(int verb) {
    if (const Ref<COleObject> object{GetSelectedOleObject()}; object && object->GetItem())
        object->GetItem()->DoVerb(verb, Port<ViewPort>::Get().GetMainWindow());
}

void CChartCmdTarget::OnUpdateOleVerbs(CCmdUI& ui) {
    const COleObject* const object = GetSelectedOleObject();
    const CGrovCntrItem* const item = object ? object->GetItem() : nullptr;
    // A static item is just a picture with no server to carry out a verb. The last test concerns
    // the convert command alone, so the other verbs stay enabled for such a chart item.
    ui.Enable(item && !m_chart.IsProtected() && item->GetKind() != COleClientItem::Kind::Static &&
              !(ui.GetId() == cmd::kOleConvert && item->IsSpcChart()));
}

void CChartCmdTarget::OnInsertDepartment() {
    Port<EditDialogPort>::Get().InsertDepartment(m_chart);
}

void CChartCmdTarget::OnUpdateInsertDepartment(CCmdUI& ui) {
    ui.Enable(!m_chart.IsProtected() && !m_chart.IsMasterLayerCurrent());
}

void CChartCmdTarget::OnLayerManager() {
    // The manager's changes are one step, which marks the document changed; OK with nothing changed leaves it as it
    // was.
    Port<EditDialogPort>::Get().ManageLayers(m_chart);
}

void CChartCmdTarget::OnUpdateLayerManager(CCmdUI& ui) {
    // Stricter than adding a layer: the manager is also greyed while all layers are edited
    // together.
    ui.Enable(!m_chart.IsProtected() && !m_chart.IsMasterLayerCurrent() && !m_chart.GetEditAllLayers());
}

void CChartCmdTarget::OnPageSetup() {
    Port<EditDialogPort>::Get().SetUpPages(m_chart);
}

void CChartCmdTarget::OnAddLayer() {
    // The handlers are asked before the name, so that a layer that they refuse is never named.
    m_chart.AddLayer({}, [&](LayerProperties& properties) {
        auto name = Port<EditDialogPort>::Get().AskLayerName(m_chart, properties.name);
        if (name)
            properties.name = std::move(*name);
        // Moving the string out leaves the optional engaged, so this is still true after a name
        // was taken. It is false only when the dialog gave none.
        return name.has_value();
    });
}

void CChartCmdTarget::OnUpdateAddLayer(CCmdUI& ui) {
    ui.Enable(!m_chart.IsProtected() && !m_chart.IsMasterLayerCurrent());
}

void CChartCmdTarget::OnToggleSecondDepartment() {
    CShape* const shape = GetOnlyShape();
    if (!shape)
        return;
    CObjectTransaction edit{m_chart, kNoUndoLabel, CObjectSet{*shape}, Record::Geometry};
    if (!edit.Begin())
        return;
    // The present flag is negated: a stretched shape is set back, and one that isn't stretched
    // becomes so.
    shape->SetUseSecondDepartment(!shape->GetLaneFlags().Has(LaneFlag::Stretched), true);
    edit.End();
}

void CChartCmdTarget::OnUpdateSecondDepartment(CCmdUI& ui) {
    const CShape* const shape = GetOnlyShape();
    ui.Enable(shape && !m_chart.IsProtected() && m_chart.GetDepartments().IsEnabled());
    // The check mark doesn't depend on the enabling above, so a stretched shape in a protected
    // chart is greyed but still ticked.
    ui.SetCheck(shape && shape->GetLaneFlags().Has(LaneFlag::Stretched));
}

void CChartCmdTarget::OnArrangeTree() {
    CChartTransaction edit{m_chart, kNoUndoLabel};
    // The shape is tested first, so that Begin isn't called when there is nothing to arrange.
    if (!GetOnlyShape() || !edit.Begin())
        return;
    ArrangeTree(*GetOnlyShape());
    edit.End();
}

void CChartCmdTarget::OnUpdateArrangeTree(CCmdUI& ui) {
    ui.Enable(GetOnlyShape() && !m_chart.IsProtected());
}

void CChartCmdTarget::OnCenterDrawing() {
    const CObjectSet objects = CollectCentredObjects(m_chart);
    const Rect bounds = objects.GetBounds(BoundsOption::NoMargin);
    const Size page = m_chart.GetPageSize();
    // One shift serves all objects, which keeps their places relative to each other. With a page
    // of 1000 by 800 and bounds of 400 by 200 at (100, 50), the centred corner is (300, 300) and
    // the shift is (200, 250). Bounds wider than the page give a negative corner, so the drawing
    // sticks out equally at both sides.
    const Point way = Point{(page.cx - bounds.Width()) / 2, (page.cy - bounds.Height()) / 2} - bounds.TopLeft();

    CObjectSet moved;
    for (CDiagramObject& object : objects) {
        // A handler can refuse the move, or take the object out of the chart while it is asked.
        // Both kinds are left out, though the shift still comes from the bounds of all collected
        // objects.
        if (QueryObjectEvent(object, ObjectEvent::OnMove) && object.GetChart())
            moved.Append(object);
    }
    CObjectTransaction edit{m_chart, IDS_UNDO_ALIGN, moved, Record::Geometry};
    // When no object is left to move, Begin isn't reached.
    if (moved.IsEmpty() || !edit.Begin())
        return;
    for (CDiagramObject& object : moved) {
        CPosition2D position = object.GetPosition();
        position.Translate(way.x, way.y);
        object.SetPosition(position, PositionChange::Adjust);
        FireObjectEvent(object, ObjectEvent::OnMoveFinished);
    }
    edit.End();
}

void CChartCmdTarget::OnUpdateCenterDrawing(CCmdUI& ui) {
    ui.Enable(m_chart.GetObjectCount() > 0);
}

void CChartCmdTarget::OnConnectShapes() {
    ConnectSelectedShapes(m_chart);
}

void CChartCmdTarget::OnUpdateConnectShapes(CCmdUI& ui) {
    // Equal counts mean that nothing but shapes is selected. Three shapes and a line give 3 and 4,
    // which greys the command.
    ui.Enable(!m_chart.IsProtected() && GetCounts().shapes > 1 && GetCounts().shapes == GetCounts().objects);
}

void CChartCmdTarget::OnEditTextAreas() {
    if (CDiagramObject* const shape = m_chart.GetSelection().FindFirstOfType(ObjectType::Shape))
        Port<EditDialogPort>::Get().EditTextAreas(*shape->AsShape());
}

void CChartCmdTarget::OnUpdateEditTextAreas(CCmdUI& ui) {
    // Other objects may be selected beside the one shape, which is why the handler searches by
    // type and doesn't ask for the only object.
    ui.Enable(GetCounts().shapes == 1);
}

void CChartCmdTarget::OnDragLine() {
    if (CLine* const line = GetOnlyObject() ? GetOnlyObject()->AsLine() : nullptr)
        Port<EditDialogPort>::Get().DragLine(*line);
}

void CChartCmdTarget::OnUpdateDragLine(CCmdUI& ui) {
    const CLine* const line = GetOnlyObject() ? GetOnlyObject()->AsLine() : nullptr;
    // This range relies on the order of the RoutingStyle enumerators. A style inserted between
    // these two becomes draggable, and one placed outside them doesn't.
    ui.Enable(line && !m_chart.IsProtected() && line->GetRoutingStyle() >= RoutingStyle::Direct &&
              line->GetRoutingStyle() <= RoutingStyle::CurvedEdited);
}

void CChartCmdTarget::OnResetEditedLines() {
    // Lines are picked out of a mixed selection, so other selected objects are neither recorded
    // nor changed.
    const CObjectSet lines = m_chart.GetSelection().GetObjectsOfType(ObjectType::Line);
    CObjectTransaction edit{m_chart, kNoUndoLabel, lines, Record::Geometry};
    if (!edit.Begin())
        return;
    for (CDiagramObject& line : lines) {
        if (IsEditedRightAngle(line))
            line.AsLine()->SetRoutingStyle(RoutingStyle::RightAngle);
        // Done for each selected line, also for those whose style was left alone.
        line.UpdateAttached();
    }
    edit.End();
}

void CChartCmdTarget::OnUpdateResetEditedLines(CCmdUI& ui) {
    // One edited line in the selection is enough. The predicate is false for objects that aren't
    // lines, so a mixed selection does no harm.
    ui.Enable(!m_chart.IsProtected() && std::ranges::any_of(m_chart.GetSelection().GetObjects(), IsEditedRightAngle));
}

void CChartCmdTarget::OnAttachText() {
    // The two hints enclose the change, and both are sent even when no text gets attached.
    m_chart.UpdateAllViews(ViewHint::BeforeChange);
    AttachSelectedText(m_chart);
    m_chart.UpdateAllViews(ViewHint::AfterChange);
}

void CChartCmdTarget::OnUpdateAttachTextToShape(CCmdUI& ui) {
    // Needs exactly one text and one shape, whereas OnUpdateAttachText leaves the choice of
    // fitting selections to CanAttachText.
    ui.Enable(!m_chart.IsProtected() && GetCounts().textBlocks == 1 && GetCounts().shapes == 1);
}

void CChartCmdTarget::OnUpdateAttachText(CCmdUI& ui) {
    ui.Enable(!m_chart.IsProtected() && CanAttachText(m_chart));
}

void CChartCmdTarget::OnDetachText() {
    m_chart.UpdateAllViews(ViewHint::BeforeChange);
    DetachSelectedText(m_chart);
    m_chart.UpdateAllViews(ViewHint::AfterChange);
}

void CChartCmdTarget::OnUpdateDetachText(CCmdUI& ui) {
    ui.Enable(!m_chart.IsProtected() && CanDetachText(m_chart));
}

}  // namespace ledgrove
