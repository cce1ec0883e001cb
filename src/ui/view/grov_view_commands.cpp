// The diagram view's own commands: zoom, paste, legends, guidelines, the master layer, snap sheets, Escape and the
// commands that the view keeps disabled.
#include <cmath>
#include <string>

#include "core/app/messages.h"
#include "core/app/preferences.h"
#include "core/data/legend/legend.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/transfer/paste.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/bar_combos.h"
#include "platform/framework/frame.h"
#include "platform/framework/ole_client_item.h"
#include "platform/framework/splitter.h"
#include "resources/view_ids.h"
#include "ui/tools/format_painter_tool.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/tracker.h"
#include "ui/view/full_screen.h"
#include "ui/view/grov_view.h"
#include "ui/view/print_commands.h"
#include "ui/view/print_preview.h"
#include "ui/view/zoom_dialog.h"
#include "ui/view/zoom_window.h"

namespace ledgrove {

// Carries out the commands that reach the diagram view and keeps their menu items and buttons up
// to date. DispatchOwnCommand, at the end, pairs command ids with a handler and, for many, an
// update handler that enables, checks or relabels the command. Zoom handlers first set a
// percentage or a mode and then call OnZoomChanged, which does the work common to every zoom
// change; those that set a percentage go through SetZoomPercent. Handlers that work on the chart
// fetch it anew and do nothing without one. A text edit runs between EnterTextMode and
// LeaveTextMode, so whatever ends or fails to start one must also leave the mode.
int CGrovView::ToZoomPercent(double zoom) {
    // A zoom set from a whole percentage may lie a rounding error below it (29 % is 0.28999...): that error is not a
    // fraction of a percent to drop.
    return static_cast<int>(std::trunc(zoom * 100 + 1e-6));
}

// The fraction is dropped, and the zoom steps start from this number: a fitted zoom of 0.667 reads
// as 66, so Zoom In goes to 132 and not to 133.
int CGrovView::GetZoomPercent() const {
    return ToZoomPercent(GetZoom());
}

// 150 becomes a factor of 1.5. There is no clamping here; OnZoomIn and OnZoomOut keep to the
// limits before they call.
void CGrovView::SetZoomPercent(int percent) {
    SetZoom(percent * 0.01, true);
    OnZoomChanged();
}

bool CGrovView::IsSplit() const {
    const CWnd* parent = GetParent();
    // A view that sits directly in a frame has no splitter around it, so there are no sibling
    // panes to look for.
    if (!parent || dynamic_cast<const CFrameWnd*>(parent))
        return false;
    // A splitter's panes other than the first are the view's siblings with pane ids.
    for (HWND child = ::GetWindow(parent->GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // As an unsigned number, a negative control id such as -1 becomes huge and falls beyond
        // the upper bound below.
        const auto id = static_cast<UINT>(::GetDlgCtrlID(child));
        // Both ends of the id range count. The view itself is left out, and a hidden pane does not
        // make the window split.
        if (child != m_hWnd && id >= frame_ids::kFirstPane && id <= frame_ids::kFirstPane + 0x11 &&
            ::IsWindowVisible(child)) {
            return true;
        }
    }
    return false;
}

// Zoom.

void CGrovView::OnZoomToFit() {
    // A mode is set here rather than a number; OnUpdateZoomToFit reads it back for the check mark.
    SetZoomMode(ZoomMode::Fit);
    OnZoomChanged();
}

void CGrovView::OnZoomFitWidth() {
    SetZoomMode(ZoomMode::FitWidth);
    OnZoomChanged();
}

void CGrovView::OnZoomActualSize() {
    SetZoomPercent(100);
}

void CGrovView::OnZoom() {
    // Owned by the top-level window: a dialog that a child window owns is never activated.
    CZoomDlg dialog{CWnd::FromHandle(::GetAncestor(m_hWnd, GA_ROOT))};
    dialog.SetPercent(GetZoomPercent());
    // Any answer but OK leaves both the mode and the zoom as they were.
    if (dialog.DoModal() != IDOK)
        return;
    // The chosen percentage replaces a fitted zoom, so the view leaves Fit or FitWidth before the
    // number is set.
    SetZoomMode(ZoomMode::Fixed);
    SetZoomPercent(dialog.GetPercent());
}

void CGrovView::OnZoomIn() {
    const int percent = GetZoomPercent();
    // At the limit nothing is set, so the zoom is not remembered a second time. Below it the zoom
    // doubles up to the limit: 150, 300, 400.
    if (percent == kMaxZoomPercent)
        return;
    SetZoomPercent(std::min(2 * percent, kMaxZoomPercent));
}

void CGrovView::OnZoomOut() {
    const int percent = GetZoomPercent();
    if (percent == kMinZoomPercent)
        return;
    // The halving is in whole numbers and stops at the minimum: 25 gives 12, then 6 is raised to
    // 10. Zooming in again need not lead back, as 12 doubles to 24.
    SetZoomPercent(std::max(percent / 2, kMinZoomPercent));
}

void CGrovView::OnPreviousZoom() {
    // The command can arrive without its update handler having disabled it, so the history is
    // checked here too.
    if (!CanPopZoomHistory())
        return;
    PopZoomHistory();
    OnZoomChanged();
    Invalidate();
}

void CGrovView::OnUpdateInPlace(CCmdUI& ui) {
    ui.Enable(!IsEmbeddedWithoutItem());
}

void CGrovView::OnUpdateZoomToFit(CCmdUI& ui) {
    // Fitting is offered only while the view is the single visible pane. The check mark follows
    // the mode even when the command is disabled.
    ui.Enable(!IsEmbeddedWithoutItem() && !IsSplit());
    ui.SetCheck(GetZoomMode() == ZoomMode::Fit);
}

void CGrovView::OnUpdateZoomSplit(CCmdUI& ui) {
    // This variant of the fit command looks at the split alone, not at embedding.
    ui.Enable(!IsSplit());
}

void CGrovView::OnUpdateZoomFitWidth(CCmdUI& ui) {
    ui.Enable(!IsEmbeddedWithoutItem() && !IsSplit());
    ui.SetCheck(GetZoomMode() == ZoomMode::FitWidth);
}

void CGrovView::OnUpdatePreviousZoom(CCmdUI& ui) {
    ui.Enable(CanPopZoomHistory() && !IsEmbeddedWithoutItem());
}

void CGrovView::OnUpdateZoomControl(CCmdUI& ui) {
    ui.Enable(!IsEmbeddedWithoutItem());
    // The zoom box shows the text; a menu item of this id has none of its own.
    ui.SetText(std::to_string(GetZoomPercent()) + "%");
}

bool CGrovView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->idFrom != view_commands::kZoomControl)
        return CDrawingView::OnNotify(wParam, lParam, result);
    // The cast to ZoomBoxNotification belongs to this code alone; other notifications are read
    // only through their common header.
    if (header->code == kZoomBoxChanged) {
        SetZoomPercent(reinterpret_cast<const ZoomBoxNotification*>(lParam)->percent);
        // Using the zoom box took the focus from an open text edit; it goes back so that typing
        // continues in the text.
        if (IsTextEditActive())
            FocusTextEditor();
    } else if (header->code == kZoomBoxError) {
        ShowMessageById(IDS_BAD_ZOOM_PERCENT, MessageIcon::Warning);
    }
    // Every notification of the zoom box counts as handled, even one with a code not treated
    // above.
    result = 0;
    return true;
}

// Editing.

void CGrovView::OnCancelEdit() {
    // An open text edit comes first and ends the command, so a tracker under way is left alone
    // until the next Escape.
    if (IsTextEditActive()) {
        EndTextEdit();
        LeaveTextMode();
        return;
    }
    if (CTracker* tracker = CTracker::GetCurrent(GetTrackerStack())) {
        // The gesture is called off first; only then is the tracker ended, and it is not touched
        // afterwards.
        tracker->Cancel();
        EndTracking(tracker);
    }
}

void CGrovView::OnCloseInPlaceItem() {
    // Without an active item, or with one that has no OLE object, nothing happens. A changed
    // object is saved on closing, without asking the user.
    if (COleClientItem* item = FindInPlaceItem(GetDocument()))
        if (IOleObject* object = item->GetOleObject())
            object->Close(OLECLOSE_SAVEIFDIRTY);
}

void CGrovView::OnPaste() {
    if (CChart* chart = GetChart())
        PasteData(*chart);
}

void CGrovView::OnInsertLegend() {
    CChart* chart = GetChart();
    if (!chart)
        return;
    // A new object is an edit like any other: Undo takes it away, and the document is marked changed.
    CObjectTransaction edit{*chart, IDS_UNDO_INSERT_LEGEND};
    // If the transaction cannot start, no legend has been made yet and there is nothing to clean
    // up.
    if (!edit.Begin())
        return;
    const auto legend = MakeRef<CLegend>();
    chart->AddObject(*legend);
    // AddObject reports nothing here; a legend that has a chart afterwards was accepted. Otherwise
    // it is neither recorded nor placed.
    if (legend->GetChart()) {
        // The transaction has to know the new object for Undo to cover it.
        edit.GetObjects().AddUnique(*legend);
        // Called without a size, GetInsertRect gives a one inch square in the centre of the
        // visible part.
        legend->SetPosition(CPosition2D{GetInsertRect()}, PositionChange::Placement);
        legend->Redraw();
    }
    // Reached whether or not the legend was accepted, so each successful Begin has its End.
    edit.End();
}

void CGrovView::OnEditText() {
    CChart* chart = GetChart();
    CTracker* tracker = CTracker::GetCurrent(GetTrackerStack());
    // A gesture under way blocks the command, but a tracker that is merely the current tool does
    // not.
    if (!chart || (tracker && !tracker->IsTool()))
        return;
    // The mode must be on before the edit starts, and is taken back if no edit could begin.
    EnterTextMode();
    if (!BeginTextEdit(*chart, TextEditOptions{.selectAll = true}))
        LeaveTextMode();
}

void CGrovView::OnUpdateEditText(CCmdUI& ui) {
    const CChart* chart = GetChart();
    const CDiagramObject* first = chart ? chart->GetSelection().GetFirstObject() : nullptr;
    // Only the first selected object decides. Unless it is a text block, the command keeps its
    // usual label.
    if (!first || !first->AsTextBlock())
        return;
    const CRichText* text = first->GetTextArea(0);
    // A missing text and an empty one are treated alike: the command then offers to add text.
    if (!text || text->IsEmpty())
        ui.SetText(LoadResString(IDS_ADD_TEXT));
}

// What the view shows.

void CGrovView::OnViewGuidelines() {
    if (CChart* chart = GetChart()) {
        // The switch is stored in the chart's settings, so it belongs to the chart and not to this
        // view.
        chart->GetSettings().guidelinesOn = !chart->GetGuidelinesOn();
        Invalidate();
    }
}

void CGrovView::OnUpdateViewGuidelines(CCmdUI& ui) {
    const CChart* chart = GetChart();
    ui.SetCheck(chart && chart->GetGuidelinesOn());
}

void CGrovView::OnEditMasterLayer() {
    CChart* chart = GetChart();
    if (!chart)
        return;
    // This is the state to switch to, the opposite of the present one; the chart and the view's
    // page mode must both get the same value.
    const bool editing = !chart->IsMasterLayerCurrent();
    chart->SetMasterLayerCurrent(editing);
    SetPageMode(editing);
    Invalidate();
    chart->RefreshAfterLayerChange();
    // The view passes itself as the sender, having invalidated its own window above; the hint asks
    // for a repaint of the others.
    if (CGrovDoc* document = GetGrovDocument())
        document->UpdateAllViews(this, ToHint(ViewUpdate::Repaint));
    RefreshCommandUI();
}

void CGrovView::OnUpdateEditMasterLayer(CCmdUI& ui) {
    ui.SetCheck(IsMasterEditing());
}

void CGrovView::OnToggleSnapSheets() {
    CPreferences& preferences = GetPreferences();
    preferences.showSnapSheets = !preferences.showSnapSheets;
    // The setting is a preference of the whole program, so the views of all documents are
    // repainted, not just this one's.
    UpdateViewsOfAllDocuments(ViewUpdate::Repaint);
}

void CGrovView::OnUpdateToggleSnapSheets(CCmdUI& ui) {
    ui.SetCheck(GetPreferences().showSnapSheets);
}

void CGrovView::OnFullScreen() {
    if (CChart* chart = GetChart())
        ShowFullScreen(*chart);
}

void CGrovView::OnToggleZoomWindow() {
    ToggleZoomWindow();
}

void CGrovView::OnUpdateToggleZoomWindow(CCmdUI& ui) {
    ui.SetCheck(IsZoomWindowVisible());
}

void CGrovView::OnPrintPreview() {
    if (!CGrovPrintPreviewView::Start(*this))
        ShowMessageById(IDS_PREVIEW_FAILED);
}

void CGrovView::OnFormatPainter() {
    CChart* chart = GetChart();
    CToolManager* tools = GetToolManager();
    if (chart && tools)
        tools->UseTool<CFormatPainterTool>(*chart);
}

void CGrovView::OnUpdateFormatPainter(CCmdUI& ui) {
    // It paints the format of what is selected.
    const CChart* chart = GetChart();
    // Without a chart or a selection there is no format to pick up.
    ui.Enable(chart && !chart->GetSelection().IsEmpty());
}

void CGrovView::OnUpdateDisabled(CCmdUI& ui) {
    ui.Enable(false);
}

// Gives a command id a handler where there is nothing to do; the zoom box, for one, does its work
// through OnNotify.
void CGrovView::OnNothing() {}

void CGrovView::OnNothingInRange(CommandId) {}

// Splitting.

namespace {

/// The Window menu's second "Tile Horizontally", which splits a diagram window's panes.
using cmd::kTileHorizontallyToo;

/// The splitter that fills the view's frame, or null.
CSplitterWnd* GetFrameSplitter(const CWnd& view) {
    const CFrameWnd* frame = view.GetParentFrame();
    if (!frame)
        return nullptr;
    // The splitter is looked up under the first pane's id in the frame. If another kind of window
    // has that id, such as a view without a splitter, the cast yields null.
    return dynamic_cast<CSplitterWnd*>(CWnd::FromHandle(frame->GetDlgItem(static_cast<int>(frame_ids::kFirstPane))));
}

}  // namespace

void CGrovView::OnSplitWindow() {
    if (CSplitterWnd* splitter = GetFrameSplitter(*this))
        splitter->DoKeyboardSplit();
}

void CGrovView::OnUpdateSplitWindow(CCmdUI& ui) {
    const CSplitterWnd* splitter = GetFrameSplitter(*this);
    // Disabled while the splitter is already being dragged, so that a keyboard split cannot start
    // in the middle of it.
    ui.Enable(splitter && !splitter->IsTracking());
}

bool CGrovView::DispatchOwnCommand(const CommandMessage& message) {
    using namespace view_commands;
    using View = CGrovView;
    // The third member is optional. Ids that share a handler can differ in when they are enabled:
    // four run OnZoomToFit, under three different update handlers.
    static constexpr CommandEntry<View> kCommands[] = {
        {kZoomToFit, &View::OnZoomToFit, &View::OnUpdateZoomToFit},
        {kZoomToFitToo, &View::OnZoomToFit, &View::OnUpdateZoomToFit},
        {kZoomToFitUnsplit, &View::OnZoomToFit, &View::OnUpdateZoomSplit},
        {kZoomToFitInPlace, &View::OnZoomToFit, &View::OnUpdateInPlace},
        {kZoomActualSize, &View::OnZoomActualSize, &View::OnUpdateInPlace},
        {kZoomFitWidth, &View::OnZoomFitWidth, &View::OnUpdateZoomFitWidth},
        {kZoom, &View::OnZoom, &View::OnUpdateInPlace},
        {kZoomIn, &View::OnZoomIn, &View::OnUpdateInPlace},
        {kZoomOut, &View::OnZoomOut, &View::OnUpdateInPlace},
        {kPreviousZoom, &View::OnPreviousZoom, &View::OnUpdatePreviousZoom},
        {kZoomControl, &View::OnNothing, &View::OnUpdateZoomControl},
        {kCancelEdit, &View::OnCancelEdit},
        {kCloseInPlaceItem, &View::OnCloseInPlaceItem},
        {kPaste, &View::OnPaste},
        {kPasteSpecial, &View::OnPasteSpecial, &View::OnUpdatePasteSpecial},
        {kInsertOleObject, &View::OnInsertOLEObject},
        {kInsertServerObject, &View::OnInsertServerObject},
        {kInsertTablex, &View::OnInsertTablex},
        {kFormatPainter, &View::OnFormatPainter, &View::OnUpdateFormatPainter},
        {kInsertLegend, &View::OnInsertLegend},
        {kImport, &View::OnNothing, &View::OnUpdateDisabled},
        {kInsertSpcChart, &View::OnInsertSPCChart, &View::OnUpdateInsertSPCChart},
        {kInsertImage, &View::OnInsertImageObject, &View::OnUpdateInsertImageObject},
        {kEditText, &View::OnEditText, &View::OnUpdateEditText},
        {kViewGuidelines, &View::OnViewGuidelines, &View::OnUpdateViewGuidelines},
        {kEditMasterLayer, &View::OnEditMasterLayer, &View::OnUpdateEditMasterLayer},
        {kToggleSnapSheets, &View::OnToggleSnapSheets, &View::OnUpdateToggleSnapSheets},
        {kFullScreen, &View::OnFullScreen},
        {kTileHorizontallyToo, &View::OnSplitWindow, &View::OnUpdateSplitWindow},
        {kPrintPreview, &View::OnPrintPreview},
        {kZoomWindow, &View::OnToggleZoomWindow, &View::OnUpdateToggleZoomWindow},
        {kEmpty, &View::OnNothing},
    };
    static constexpr CommandRangeEntry<View> kRanges[] = {
        // Reserved for an annotation extension, which this program does not attach.
        {kFirstAnnotation, kLastAnnotation, &View::OnNothingInRange},
    };
    // Single ids are tried first, then the ranges, then Find and Replace; the first that handles
    // the message ends the search.
    return Dispatch(*this, kCommands, message) || Dispatch(*this, kRanges, message) || DispatchSearchCommand(message);
}

}  // namespace ledgrove
