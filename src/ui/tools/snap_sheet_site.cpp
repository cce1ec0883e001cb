// The site's reports: a change is a transaction; the grid's undo units and the removal of objects are recorded in it.
#include "ui/tools/snap_sheet_site.h"

#include "core/editing/tracking/sheet_snap.h"
#include "core/lines/connections/connection.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/undo_action.h"
#include "core/model/undo/undo_manager.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "resources/embedded_ids.h"
#include "ui/tools/tool_manager.h"

namespace ledgrove {
namespace {

/// A change of the grid, which the grid takes back and makes again itself.
class CControlUndoAction final : public CUndoAction {
public:
    CControlUndoAction(CSnapSheet& sheet, ComPtr<IGridUndoUnit> unit) : m_sheet(&sheet), m_unit(std::move(unit)) {}

    void Undo() override { Apply(&IGridUndoUnit::Undo); }
    void Redo() override { Apply(&IGridUndoUnit::Redo); }

private:
    // Undo and Redo differ only in the unit's method, passed here as a member pointer. The sheet
    // is redrawn before and after the step, and Recalc comes before the second redraw so that it
    // follows the new values.
    void Apply(HRESULT (STDMETHODCALLTYPE IGridUndoUnit::*step)()) {
        m_sheet->Redraw();
        (m_unit.Get()->*step)();
        m_sheet->Recalc();
        m_sheet->Redraw();
    }

    // Declared before the unit because members are destroyed in reverse order: the unit is
    // released while this use is still held.
    GridLibraryUse m_use;
    Ref<CSnapSheet> m_sheet;
    ComPtr<IGridUndoUnit> m_unit;
};

}  // namespace

CSnapSheetSite::CSnapSheetSite(CSnapSheetTool* tool, CSnapSheet& sheet, HWND window)
    : m_sheet(&sheet), m_window(window), m_tool(tool) {}

CSnapSheetSite::~CSnapSheetSite() = default;

// An empty set returns early and leaves the selection as it was; a deletion clears the whole
// selection.
void CSnapSheetSite::DeleteFromChart(CObjectSet& objects) {
    CChart* chart = GetChart();
    if (!chart || objects.IsEmpty())
        return;
    chart->DeleteObjects(objects);
    chart->GetSelection().DeselectAll();
}

STDMETHODIMP CSnapSheetSite::OnExit() {
    // With a tool attached, the main window is told synchronously, and the waiting set below is
    // not looked at.
    if (m_tool) {
        if (const HWND main = Port<ViewPort>::Get().GetMainWindow())
            ::SendMessageA(main, WM_COMMAND, tool_commands::kFinished, 0);
        return S_OK;
    }
    // Objects gathered by DeleteObjects without a tool go here, in a transaction of their own. The
    // set is dropped afterwards, so a second call finds nothing to delete.
    if (m_pending && GetChart()) {
        CChartTransaction edit{*GetChart(), IDS_UNDO_SNAP_SHEET_EDIT};
        if (edit.Begin()) {
            DeleteFromChart(*m_pending);
            edit.End();
        }
    }
    m_pending.reset();
    return S_OK;
}

STDMETHODIMP CSnapSheetSite::BeginChange() {
    CChart* chart = GetChart();
    if (!chart || m_transaction)
        return S_FALSE;
    // Held locally until Begin succeeds, so a non-null m_transaction means one that has begun,
    // which EndChange relies on.
    auto transaction = std::make_unique<CChartTransaction>(*chart, IDS_UNDO_SNAP_SHEET_EDIT);
    if (!transaction->Begin())
        return S_FALSE;
    m_transaction = std::move(transaction);
    chart->InvalidateObjectAndChildren(*m_sheet);
    return S_OK;
}

STDMETHODIMP CSnapSheetSite::OnNotify(std::int32_t kind, IGridUndoUnit* unit) {
    CChart* chart = GetChart();
    if (!chart)
        return S_FALSE;
    if (kind == kGridNotifyUndoUnit && unit) {
        if (CUndoManager& undo = chart->GetUndoManager(); undo.IsRecording())
            undo.Record<CControlUndoAction>(*m_sheet, ComPtr<IGridUndoUnit>{unit});
        m_sheet->Recalc();
    } else if (kind == kGridNotifyDeleteSelection && !chart->IsProtected()) {
        // The edited sheet is taken out so that it survives. With the sheet and two shapes
        // selected, the two shapes go; with the sheet alone, nothing is deleted, yet the flag is
        // still set.
        CObjectSet selected{chart->GetSelection()};
        selected.Remove(*m_sheet);
        DeleteFromChart(selected);
        m_selectionDeleted = true;
    }
    return S_OK;
}

STDMETHODIMP CSnapSheetSite::EndChange() {
    if (!m_transaction)
        return S_FALSE;
    CChart* chart = GetChart();
    if (chart) {
        // The objects in cells that moved or changed size follow them.
        ReplaceCarried(*m_sheet);
        chart->InvalidateObjectAndChildren(*m_sheet);
    }
    // Ended even when the chart is gone. With a chart, the carried objects are placed first, so
    // their moves fall inside the transaction.
    m_transaction->End();
    m_transaction.reset();
    return S_OK;
}

STDMETHODIMP CSnapSheetSite::DeleteObjects(IGridCellSet* cells) {
    if (!cells || !GetChart())
        return E_POINTER;
    CObjectSet removed;
    m_sheet->CollectSnapped([&](const GridAnchor& anchor) { return cells->Contains(anchor.GetInterface()) != FALSE; },
                            removed);
    if (m_tool) {
        DeleteFromChart(removed);
    } else {
        if (!m_pending)
            m_pending = std::make_unique<CObjectSet>();
        // The set grows over several calls until OnExit, and an object met twice is held once.
        for (CDiagramObject& object : removed)
            m_pending->AddUnique(object);
    }
    return S_OK;
}

}  // namespace ledgrove
