// The chart's layer commands and those of a layer tab's menu, the view switches, and the numbering, link, data and
// script commands.
#include "ui/commands/chart_window_cmd_target.h"

#include "core/app/messages.h"
#include "core/app/preferences.h"
#include "core/data/database/db_settings.h"
#include "core/data/fields/field_templates.h"
#include "core/data/fields/linked_fields.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "core/model/labels/label_undo.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/layers/layer.h"
#include "core/model/layers/layer_undo.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "core/ports/edit_dialog_port.h"
#include "core/ports/port.h"
#include "core/ports/script_edit_port.h"
#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "resources/chart_ids.h"
#include "resources/layers_ids.h"
#include "resources/shapes_ids.h"
#include "resources/splitters_ids.h"
#include "ui/commands/font_commands.h"
#include "ui/commands/node_style.h"
#include "ui/dialogs/auto_renumber_dialog.h"
#include "ui/dialogs/labels/label_dialogs.h"
#include "ui/dialogs/links/link_dialog.h"
#include "ui/simulation/runplan_commands.h"
#include "ui/spelling/spell_dialog.h"
#include "ui/splitter/tab_bar.h"
#include "ui/tools/next_number_ctrl.h"
#include "ui/tools/snap_sheet_tool.h"
#include "ui/tools/tool_manager.h"
#include "ui/view/diagram_view_port.h"
#include "ui/view/grov_view.h"

namespace ledgrove {

namespace {

/// The commands of this target that the routing also knows by their ids.
namespace ids {
using cmd::kExport;
using cmd::kExportSelected;
using cmd::kViewHiddenLines;
using cmd::kViewPageBreaks;
inline constexpr CommandId kInputReport = cmd::kInputReport;
inline constexpr CommandId kOutputReport = cmd::kOutputReport;
inline constexpr CommandId kMetricsReport = cmd::kMetricsReport;
inline constexpr CommandId kManyShapesCommand = cmd::kManyShapesCommand;
inline constexpr CommandId kNeverCommand = cmd::kNeverCommand;
inline constexpr CommandId kAlwaysCommand = cmd::kAlwaysCommand;
inline constexpr CommandId kAlignMenu = cmd::kAlignMenu;
inline constexpr CommandId kOrderMenu = cmd::kOrderMenu;
using cmd::kEditSnapSheet;
using cmd::kMakeSameSizeMenu;
using cmd::kSpaceEvenlyMenu;
inline constexpr CommandId kEntityDialog = cmd::kEntityDialog;
using cmd::kRenumberToolbar;
inline constexpr CommandId kFollowPendingLink = cmd::kFollowPendingLink;
inline constexpr CommandId kUpdateDataFromDatabase = 33242;
using cmd::kChartScriptEditor;
using cmd::kUpdateFields;
inline constexpr CommandId kToggleSwitch33158 = 33158;
}  // namespace ids

/// The check mark of command 33158, which has no other effect.
bool g_switch33158 = false;

/// A report that is enabled while the document has custom data.
bool HasFieldTemplates(const CChart& chart) {
    return !chart.GetFieldTemplates().IsEmpty();
}

// Stops at the first object that passes. The test is a plain function pointer, so only a lambda
// without captures can be given.
bool AnyObjectOfChart(const CChart& chart, IteratorKind kind, bool (*test)(const CDiagramObject&)) {
    // The temporary iterator lives until the loop ends, because the range-based for keeps hold of
    // it.
    for (const CDiagramObject& object : CObjectIterator{chart, kind}) {
        if (test(object))
            return true;
    }
    return false;
}

}  // namespace

// Tries the groups from left to right and stops at the first that returns true, so an id found in
// two groups belongs to the earlier one. The run plan and font targets are built afresh for each
// message that gets that far, and are given nothing but the chart.
bool CChartWindowCmdTarget::OnCmdMsg(const CommandMessage& message) {
    return CRunplanCmdTarget{m_chart}.OnCmdMsg(message) || OnChartCmdMsg(message) || OnFormatCmdMsg(message) ||
           OnStyleCmdMsg(message) || CFontSheetCmdTarget{m_chart}.OnCmdMsg(message);
}

// Its false result lets OnCmdMsg go on to the format, style and font commands, so an id added to
// this table is kept from those later groups once Dispatch reports it as handled.
bool CChartWindowCmdTarget::OnChartCmdMsg(const CommandMessage& message) {
    using Self = CChartWindowCmdTarget;
    // Each row pairs an id with the method that runs it and, where given, the method that sets its
    // enabled state and check mark. OnNothing is an empty body: such a row gives the id a handler
    // without any effect. A null handler marks a row that has nothing to run here.
    static constexpr CommandEntry<Self> kCommands[] = {
        // Layers.
        {cmd::kEditAllLayers, &Self::OnEditAllLayers, &Self::OnUpdateEditAllLayers},
        {ID_LAYER_DELETE, &Self::OnDeleteLayer, &Self::OnUpdateDeleteLayer},
        {ID_LAYER_RENAME, &Self::OnRenameLayer, &Self::OnUpdateRenameLayer},
        {ID_LAYER_VISIBLE, &Self::OnToggleLayerVisible, &Self::OnUpdateLayerVisible},
        {ID_LAYER_PRINTABLE, &Self::OnToggleLayerPrintable, &Self::OnUpdateLayerPrintable},
        {ID_LAYER_LOCKED, &Self::OnToggleLayerLocked, &Self::OnUpdateLayerLocked},
        // The view switches, the chart's dialogs, the tools and the reports.
        {cmd::kShowNodes, &Self::OnShowNodes, &Self::OnUpdateShowNodes},
        {ids::kViewHiddenLines, &Self::OnViewHiddenLines, &Self::OnUpdateViewHiddenLines},
        {ids::kViewPageBreaks, &Self::OnViewPageBreaks, &Self::OnUpdateViewPageBreaks},
        {cmd::kFormatDiagram, &Self::OnFormatDiagram},
        {ids::kEditSnapSheet, &Self::OnEditSnapSheet, &Self::OnUpdateEditSnapSheet},
        {ids::kExport, &Self::OnNothing, &Self::OnUpdateLeftForLater},
        {ids::kExportSelected, &Self::OnNothing, &Self::OnUpdateExportSelected},
        {ids::kInputReport, &Self::OnNothing, &Self::OnUpdateReports},
        {ids::kOutputReport, &Self::OnNothing, &Self::OnUpdateReports},
        {ids::kMetricsReport, &Self::OnNothing, &Self::OnUpdateReports},
        {ids::kManyShapesCommand, &Self::OnNothing, &Self::OnUpdateManyShapes},
        {ids::kNeverCommand, &Self::OnNothing, &Self::OnUpdateLeftForLater},
        {ids::kAlwaysCommand, &Self::OnNothing},
        {cmd::kInsertOleObject, nullptr},
        {cmd::kInsertTablex, nullptr, &Self::OnUpdateUnlessProtected},
        {ids::kAlignMenu, nullptr},
        {ids::kOrderMenu, nullptr},
        {ids::kMakeSameSizeMenu, nullptr},
        {ids::kSpaceEvenlyMenu, nullptr},
        // The simulation: its runs are the run commands' (ui/simulation/).
        {ids::kEntityDialog, &Self::OnNothing},
        {cmd::kInsertEntity, &Self::OnNothing, &Self::OnUpdateInsertEntity},
        // Numbering.
        {cmd::kShowAllShapeNumbers, &Self::OnShowAllShapeNumbers, &Self::OnUpdateShowAllShapeNumbers},
        {cmd::kHideAllShapeNumbers, &Self::OnHideAllShapeNumbers, &Self::OnUpdateHideAllShapeNumbers},
        {cmd::kDefaultNumberFormat, &Self::OnDefaultNumberFormat, &Self::OnUpdateUnlessProtected},
        {cmd::kAutoRenumber, &Self::OnAutoRenumber, &Self::OnUpdateUnlessProtected},
        {kNextShapeNumber, nullptr, &Self::OnUpdateNextShapeNumber},
        {ids::kRenumberToolbar, nullptr},
        {cmd::kShapeFields, &Self::OnShapeFields, &Self::OnUpdateShapeFields},
        // Links, data and scripts.
        {cmd::kLink, &Self::OnLink, &Self::OnUpdateLink},
        {cmd::kSpelling, &Self::OnSpelling, &Self::OnUpdateSpelling},
        {ids::kFollowPendingLink, nullptr, &Self::OnUpdateLeftForLater},
        {cmd::kUpdateFromLinkedDiagrams, &Self::OnUpdateFromLinkedDiagrams, &Self::OnUpdateUpdateFromLinkedDiagrams},
        {ids::kUpdateDataFromDatabase, &Self::OnUpdateDataFromDatabase, &Self::OnUpdateUpdateDataFromDatabase},
        {ids::kUpdateFields, &Self::OnUpdateFields},
        {cmd::kVbScriptEditor, &Self::OnObjectScriptEditor, &Self::OnUpdateObjectScriptEditor},
        {ids::kChartScriptEditor, &Self::OnChartScriptEditor, &Self::OnUpdateChartScriptEditor},
        {ids::kToggleSwitch33158, &Self::OnToggleSwitch33158, &Self::OnUpdateToggleSwitch33158},
    };
    return Dispatch(*this, std::span{kCommands}, message);
}

// Hands out a reference rather than a copy, so read the counts at once and ask again after the
// selection has changed.
const SelectionFormat& CChartWindowCmdTarget::GetCounts() const {
    return m_chart.GetSelection().GetFormat();
}

// Shared by the rows whose only condition is an unprotected chart, such as the default number
// format and the renumbering.
void CChartWindowCmdTarget::OnUpdateUnlessProtected(CCmdUI& ui) {
    ui.Enable(!m_chart.IsProtected());
}

void CChartWindowCmdTarget::OnUpdateLeftForLater(CCmdUI& ui) {
    ui.Enable(false);
}

// --- Snap sheets ---

void CChartWindowCmdTarget::OnEditSnapSheet() {
    // The sheet, the tools and the views are all looked up before anything changes, so a missing
    // one ends the command with the selection as it was.
    CSnapSheet* sheet = FindEditableSnapSheet(m_chart);
    CToolManager* tools = MainWindowTools();
    const std::vector<CGrovView*> views = GetViewsOfChart(m_chart);
    // The event comes last in the chain: the chart is asked only when the edit could really start,
    // and a refusal leaves the selection alone.
    if (!sheet || !tools || views.empty() ||
        !QueryChartEvent(m_chart, ChartEvent::OnQueryEditSnapSheet, ObjectArgument{sheet}))
        return;
    m_chart.GetSelection().SelectOnly(*sheet);
    // The emptiness test above makes front() valid. The tool starts in the first view of the
    // chart, whichever view the command came from.
    CGrovView& view = *views.front();
    tools->UseTool<CSnapSheetTool>(view, view.GetSafeHwnd());
}

void CChartWindowCmdTarget::OnUpdateEditSnapSheet(CCmdUI& ui) {
    // Uses the same lookup as the command, so the item is enabled only while there is a sheet that
    // OnEditSnapSheet would find.
    ui.Enable(!m_chart.IsProtected() && FindEditableSnapSheet(m_chart));
}

// --- Layers ---

int CChartWindowCmdTarget::GetContextLayer() const {
    // The index belongs to the tab bar class and not to this chart, so it is checked against the
    // chart's own layers. With 3 layers, 2 is passed on, while 3 or a negative index gives -1.
    const int index = CTabBar::GetContextTabIndex();
    return index >= 0 && index < m_chart.GetLayerCount() ? index : -1;
}

bool CChartWindowCmdTarget::IsEditingLayers() const {
    // While the master layer is current this is false, which disables the layer commands whose
    // update methods ask it.
    return !m_chart.IsMasterLayerCurrent();
}

void CChartWindowCmdTarget::OnEditAllLayers() {
    // The switch changes only within a transaction: when Begin fails, the method returns before it
    // touches the chart. Compare OnViewPageBreaks, which goes on without one.
    CChartTransaction edit{m_chart, kNoUndoLabel};
    if (!edit.Begin())
        return;
    // Recorded before the flag is flipped, so that the undo action is built while the chart still
    // has its old setting.
    m_chart.GetUndoManager().Record<CEditAllLayersUndo>(m_chart);
    m_chart.SetEditAllLayers(!m_chart.GetEditAllLayers());
    m_chart.RefreshAfterLayerChange();
    edit.End();
}

void CChartWindowCmdTarget::OnUpdateEditAllLayers(CCmdUI& ui) {
    ui.Enable(IsEditingLayers());
    ui.SetCheck(m_chart.GetEditAllLayers());
}

// Works on the layer whose tab opened the menu, which need not be the current one. Two checks can
// stop it before the chart changes: no layer to fall back on, and an answer other than OK.
void CChartWindowCmdTarget::OnDeleteLayer() {
    const int layer = GetContextLayer();
    if (layer < 0)
        return;
    // Deleting needs another layer that can take over. Without one the user gets a warning and the
    // layer stays.
    if (!m_chart.FindFallbackLayer(layer)) {
        ShowMessage({.text = LoadResString(IDS_NO_OTHER_CURRENT_LAYER),
                     .id = IDS_NO_OTHER_CURRENT_LAYER,
                     .icon = MessageIcon::Warning});
        return;
    }
    // A layer without a first object is empty and goes without a question, since the && then skips
    // the message. The result of GetLayer is used unchecked here because GetContextLayer has
    // already checked the index.
    if (m_chart.GetLayer(layer)->GetHead() &&
        ShowMessage({.text = LoadResString(IDS_DELETE_LAYER_OBJECTS),
                     .id = IDS_DELETE_LAYER_OBJECTS,
                     .icon = MessageIcon::Question,
                     .buttons = MessageButtons::OkCancel,
                     .caption = LoadResString(IDS_DELETE_LAYER_CAPTION)}) != Answer::Ok) {
        return;
    }
    m_chart.DeleteLayer(layer);
}

void CChartWindowCmdTarget::OnUpdateDeleteLayer(CCmdUI& ui) {
    // Counts the layers but does not look for a fallback layer, so the command can be enabled and
    // still end in the warning of OnDeleteLayer.
    ui.Enable(IsEditingLayers() && GetContextLayer() >= 0 && m_chart.GetLayerCount() > 1);
}

void CChartWindowCmdTarget::OnRenameLayer() {
    // GetContextLayer may give -1 here; the null test below is what stops the command then.
    CLayer* const layer = m_chart.GetLayer(GetContextLayer());
    if (!layer)
        return;
    // A copy, not a reference: the old name is still needed for the comparison and the event after
    // the layer has got its new one.
    const std::string previous = layer->GetName();
    const std::optional<std::string> name = Port<EditDialogPort>::Get().AskLayerName(m_chart, previous);
    // No name means that the dialog gave none. An unchanged name ends here too, so it causes
    // neither a change nor an event.
    if (!name || *name == previous)
        return;
    // The name is read back from the layer afterwards, so the event is fired only if the change
    // took hold. Renaming "Layer 1" to "Walls" fires it with "Layer 1" as the previous name; if
    // the layer is still called "Layer 1", nothing is fired.
    m_chart.SetLayerName(layer->GetLayerIndex(), *name);
    if (layer->GetName() != previous)
        FireDiagramOnLayerChange(m_chart, previous, *layer);
}

void CChartWindowCmdTarget::OnUpdateRenameLayer(CCmdUI& ui) {
    ui.Enable(IsEditingLayers() && GetContextLayer() >= 0);
}

void CChartWindowCmdTarget::OnToggleLayerVisible() {
    // Reads the flag as it is now and sets its opposite through the chart, by the layer's index.
    // The printable and locked switches work the same way.
    if (const CLayer* layer = m_chart.GetLayer(GetContextLayer()))
        m_chart.SetLayerVisible(layer->GetLayerIndex(), !layer->IsVisible());
}

void CChartWindowCmdTarget::OnUpdateLayerVisible(CCmdUI& ui) {
    const int layer = GetContextLayer();
    // The current layer is left out, so the tab's menu cannot hide the layer that is being worked
    // on.
    ui.Enable(IsEditingLayers() && layer >= 0 && layer != m_chart.GetCurrentLayerIndex());
    // The index test must come first: it keeps GetLayer from being asked for layer -1 and its
    // result from being used.
    ui.SetCheck(layer >= 0 && m_chart.GetLayer(layer)->IsVisible());
}

void CChartWindowCmdTarget::OnToggleLayerPrintable() {
    if (const CLayer* layer = m_chart.GetLayer(GetContextLayer()))
        m_chart.SetLayerPrintable(layer->GetLayerIndex(), !layer->IsPrintable());
}

void CChartWindowCmdTarget::OnUpdateLayerPrintable(CCmdUI& ui) {
    const int layer = GetContextLayer();
    // Unlike the visible and locked switches, this one is also enabled for the current layer.
    ui.Enable(IsEditingLayers() && layer >= 0);
    ui.SetCheck(layer >= 0 && m_chart.GetLayer(layer)->IsPrintable());
}

void CChartWindowCmdTarget::OnToggleLayerLocked() {
    if (const CLayer* layer = m_chart.GetLayer(GetContextLayer()))
        m_chart.SetLayerLocked(layer->GetLayerIndex(), !layer->IsLocked());
}

void CChartWindowCmdTarget::OnUpdateLayerLocked(CCmdUI& ui) {
    const int layer = GetContextLayer();
    // As with visibility, the current layer cannot be switched here, though its check mark still
    // shows its state.
    ui.Enable(IsEditingLayers() && layer >= 0 && layer != m_chart.GetCurrentLayerIndex());
    ui.SetCheck(layer >= 0 && m_chart.GetLayer(layer)->IsLocked());
}

// --- The view switches and the reports ---

void CChartWindowCmdTarget::OnShowNodes() {
    // Switching the nodes on gives circles, whatever style was shown before they were switched
    // off.
    ChangeNodeStyle(m_chart, m_chart.GetSettings().ShowsNodes() ? NodeStyle::None : NodeStyle::Circle,
                    IDS_UNDO_SHOW_NODES);
}

void CChartWindowCmdTarget::OnUpdateShowNodes(CCmdUI& ui) {
    ui.SetCheck(m_chart.GetSettings().ShowsNodes());
}

void CChartWindowCmdTarget::OnViewHiddenLines() {
    // The switch is a preference and not part of the chart, so it is saved with the preferences
    // and makes no undo step.
    CPreferences& preferences = GetPreferences();
    preferences.viewHiddenLines = !preferences.viewHiddenLines;
    preferences.Save();
    m_chart.GetDocument().UpdateAllViews(nullptr, ToHint(ViewUpdate::Repaint));
}

void CChartWindowCmdTarget::OnUpdateViewHiddenLines(CCmdUI& ui) {
    ui.SetCheck(GetPreferences().viewHiddenLines);
}

namespace {

/// Undo shows or hides the page breaks as they were before the switch, Redo as it left them, and each repaints the
/// views, which draw the breaks across the whole page.
class CPageBreaksUndo final : public CUndoAction {
public:
    // Only the state before the switch is kept, as the other one is its opposite: with shownBefore
    // true, Undo shows the breaks and Redo hides them. The chart is held by reference and must
    // outlive the action.
    CPageBreaksUndo(CChart& chart, bool shownBefore) : m_chart{chart}, m_shownBefore{shownBefore} {}
    void Undo() override { Show(m_chart, m_shownBefore); }
    void Redo() override { Show(m_chart, !m_shownBefore); }

    // Static so that the command itself can use it: the first switch, Undo and Redo all set the
    // flag and repaint in the same way.
    static void Show(CChart& chart, bool shown) {
        chart.GetOffPageConnectors().SetShowPageBreaks(shown);
        chart.GetDocument().UpdateAllViews(nullptr, ToHint(ViewUpdate::Repaint));
    }

private:
    CChart& m_chart;
    bool m_shownBefore;
};

}  // namespace

// The page breaks switch even when no transaction could begin; there is then just no undo step.
// Record and End both depend on the same flag, so End is called only after a Begin that worked.
void CChartWindowCmdTarget::OnViewPageBreaks() {
    CChartTransaction edit{m_chart, IDS_UNDO_PAGE_BREAKS};
    const bool recorded = edit.Begin();
    // Must be read before Show changes it, because both the undo action and the new state are
    // derived from it.
    const bool shown = m_chart.GetOffPageConnectors().GetOptions().showPageBreaks;
    if (recorded)
        m_chart.GetUndoManager().Record<CPageBreaksUndo>(m_chart, shown);
    CPageBreaksUndo::Show(m_chart, !shown);
    if (recorded)
        edit.End();
}

void CChartWindowCmdTarget::OnUpdateViewPageBreaks(CCmdUI& ui) {
    ui.SetCheck(m_chart.GetOffPageConnectors().GetOptions().showPageBreaks);
}

void CChartWindowCmdTarget::OnUpdateExportSelected(CCmdUI& ui) {
    ui.Enable(!m_chart.GetSelection().IsEmpty());
}

void CChartWindowCmdTarget::OnUpdateReports(CCmdUI& ui) {
    ui.Enable(HasFieldTemplates(m_chart));
}

void CChartWindowCmdTarget::OnUpdateManyShapes(CCmdUI& ui) {
    // One selected shape is not enough, two are. Other selected objects do not count.
    ui.Enable(GetCounts().shapes > 1);
}

// --- Numbering, links, data and scripts ---

void CChartWindowCmdTarget::OnUpdateInsertEntity(CCmdUI& ui) {
    // One shape on the layers is enough. The lambda captures nothing, as AnyObjectOfChart
    // requires.
    const bool hasShape = AnyObjectOfChart(m_chart, IteratorKind::AllLayers,
                                           [](const CDiagramObject& o) { return o.AsShape() != nullptr; });
    // While the master layer is current the command stays disabled, even if the layers hold
    // shapes.
    ui.Enable(!m_chart.IsMasterLayerCurrent() && hasShape);
}

namespace {

/// The shapes' numbers and the page's default number label change in one step, so that Undo gives back both.
template <typename Change>
void ChangeAllShapeNumbers(CChart& chart, CommandId command, Change change) {
    // This transaction encloses both the command for the objects and the change of the default
    // label. If it cannot begin, both changes are still made, but the default label's old state is
    // not recorded.
    CChartTransaction edit{chart, IDS_SHAPE_NUMBER_NAME};
    const bool recorded = edit.Begin();
    chart.GetAllObjects().ExecuteCommand(command);
    CShapeLabelList& defaults = chart.GetNumberTextItems();
    // Has to come before the change, so that the old state of the default label is what gets
    // recorded.
    if (recorded)
        RecordLabelListChange(edit.GetUndoManager(), defaults);
    change(defaults);
    if (recorded)
        edit.End();
}

}  // namespace

void CChartWindowCmdTarget::OnShowAllShapeNumbers() {
    // RecordUndo::No, because ChangeAllShapeNumbers has already recorded the label list; recording
    // here too would store the same change twice.
    ChangeAllShapeNumbers(m_chart, cmd::kShowShapeNumber,
                          [](CShapeLabelList& defaults) { defaults.ShowNumber(RecordUndo::No); });
}

void CChartWindowCmdTarget::OnUpdateShowAllShapeNumbers(CCmdUI& ui) {
    // Asks the command target of all the chart's objects about the same command that the handler
    // runs on them, so the selection plays no part.
    ui.Enable(m_chart.GetAllObjects().GetCmdTarget().QueryCommand(cmd::kShowShapeNumber).IsEnabled());
}

void CChartWindowCmdTarget::OnHideAllShapeNumbers() {
    ChangeAllShapeNumbers(m_chart, cmd::kHideShapeNumber,
                          [](CShapeLabelList& defaults) { defaults.HideNumber(true, RecordUndo::No); });
}

void CChartWindowCmdTarget::OnUpdateHideAllShapeNumbers(CCmdUI& ui) {
    CSelectionCmdTarget all = m_chart.GetAllObjects().GetCmdTarget();
    // Both queries must agree: the objects must accept the number format command as well as the
    // hiding itself.
    ui.Enable(all.QueryCommand(cmd::kNumberFormat).IsEnabled() && all.QueryCommand(cmd::kHideShapeNumber).IsEnabled());
}

void CChartWindowCmdTarget::OnAutoRenumber() {
    // Protection is tested here as well as in the update method, so a call that reaches the
    // handler directly does not renumber a protected chart.
    if (!m_chart.IsProtected())
        RunAutoRenumber(m_chart);
}

void CChartWindowCmdTarget::OnUpdateNextShapeNumber(CCmdUI& ui) {
    UpdateNextNumberBox(ui, &m_chart);
}

void CChartWindowCmdTarget::OnShapeFields() {
    EditShapeLabels(m_chart.GetSelection());
}

void CChartWindowCmdTarget::OnUpdateShapeFields(CCmdUI& ui) {
    // One shape anywhere in the selection is enough; a selection of other objects alone leaves the
    // command disabled.
    ui.Enable(!m_chart.IsProtected() && m_chart.GetSelection().FindFirstOfType(ObjectType::Shape) != nullptr);
}

void CChartWindowCmdTarget::OnDefaultNumberFormat() {
    DoChartNumberFormatDialog(m_chart, nullptr, true);
}

void CChartWindowCmdTarget::OnSpelling() {
    CheckSpelling(m_chart.GetDocument());
}

void CChartWindowCmdTarget::OnUpdateSpelling(CCmdUI& ui) {
    ui.Enable(IsSpellingAvailable());
}

void CChartWindowCmdTarget::OnLink() {
    OnLinkCommand(m_chart);
}

void CChartWindowCmdTarget::OnUpdateLink(CCmdUI& ui) {
    ui.Enable(!m_chart.IsProtected() && m_chart.GetSelection().FindFirstOfType(ObjectType::Shape) != nullptr);
}

void CChartWindowCmdTarget::OnObjectScriptEditor() {
    // The same condition as in the update method: exactly one selected object. With none or
    // several the handler does nothing, so the editor is never opened for an arbitrary first
    // object.
    if (CDiagramObject* object = m_chart.GetSelection().GetFirstObject();
        object && m_chart.GetSelection().GetCount() == 1)
        Port<ScriptEditPort>::Get().EditObjectScript(*object);
}

void CChartWindowCmdTarget::OnUpdateObjectScriptEditor(CCmdUI& ui) {
    ui.Enable(Port<ScriptEditPort>::Get().CanEditScripts() && m_chart.GetSelection().GetCount() == 1);
}

void CChartWindowCmdTarget::OnChartScriptEditor() {
    Port<ScriptEditPort>::Get().EditChartScript(m_chart);
}

void CChartWindowCmdTarget::OnUpdateChartScriptEditor(CCmdUI& ui) {
    ui.Enable(Port<ScriptEditPort>::Get().CanEditScripts());
}

void CChartWindowCmdTarget::OnUpdateFromLinkedDiagrams() {
    UpdateFromLinkedDiagrams(m_chart);
}

void CChartWindowCmdTarget::OnUpdateUpdateFromLinkedDiagrams(CCmdUI& ui) {
    // The walk ends at the first object with links. It uses another iterator kind than the entity
    // command does, so the two may cover different objects.
    ui.Enable(AnyObjectOfChart(m_chart, IteratorKind::MasterAndLayers,
                               [](const CDiagramObject& object) { return object.HasLinks(); }));
}

void CChartWindowCmdTarget::OnUpdateDataFromDatabase() {
    m_chart.GetDocument().UpdateDataFromDatabase(false);
}

void CChartWindowCmdTarget::OnUpdateUpdateDataFromDatabase(CCmdUI& ui) {
    // Enabled exactly when the update can run: an ODBC source, and a link that is switched on and names its keys.
    CGrovDoc& document = m_chart.GetDocument();
    // Settings and link may both be absent, so each is tested in the condition before its members
    // are read; keep that order. An enabled link with an empty list of key columns still leaves
    // the command disabled.
    const auto& settings = document.GetDbSettings();
    const auto& link = document.GetDbLink();
    ui.Enable(!m_chart.IsProtected() && settings && settings->kind == DbKind::Odbc && link && link->enabled &&
              !link->keyColumns.empty());
}

void CChartWindowCmdTarget::OnUpdateFields() {
    // Goes through a set built from the selection instead of the selection itself. The set is a
    // temporary that lives until the loop ends.
    for (CDiagramObject& object : CObjectSet{m_chart.GetSelection()}) {
        object.UpdateFields(std::nullopt);
    }
}

void CChartWindowCmdTarget::OnToggleSwitch33158() {
    // One flag for the whole program: every chart shows the same check mark. It is kept in memory
    // only and starts unchecked.
    g_switch33158 = !g_switch33158;
}

void CChartWindowCmdTarget::OnUpdateToggleSwitch33158(CCmdUI& ui) {
    ui.SetCheck(g_switch33158);
}

}  // namespace ledgrove
