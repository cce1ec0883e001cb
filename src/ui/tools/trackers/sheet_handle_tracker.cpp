// The handle moves by the pointer's travel on its own axis; the grid's state before the move is the undo step.
#include "ui/tools/trackers/sheet_handle_tracker.h"

#include "core/editing/tracking/sheet_snap.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/grid_control.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_action.h"
#include "platform/base/io/bytes.h"
#include "resources/editing_ids.h"

namespace ledgrove {
namespace {

/// Gives the grid back the rows and columns that it had, in either direction of the history.
class CGridStateUndo final : public CExchangeUndo {
public:
    // The state is saved here, in the constructor, so the action has to be recorded before the
    // grid is changed.
    explicit CGridStateUndo(CSnapSheet& sheet) : m_sheet(&sheet), m_state(Save(sheet)) {}

private:
    static Bytes Save(const CSnapSheet& sheet) {
        ByteWriter out;
        if (const GridControl* control = sheet.GetControl())
            control->Save(out);
        return out.TakeBytes();
    }

    void Exchange() override {
        GridControl* control = m_sheet->GetControl();
        if (!control)
            return;
        // The present state is saved before the load overwrites it and kept afterwards, so undo
        // and redo are the same swap, run in turn.
        Bytes present = Save(*m_sheet);
        m_sheet->Redraw();
        ByteReader in{m_state};
        control->Load(in);
        m_state = std::move(present);
        m_sheet->Recalc();
        m_sheet->Redraw();
    }

    Ref<CSnapSheet> m_sheet;
    Bytes m_state;
};

}  // namespace

CSheetHandleTracker::CSheetHandleTracker(CSnapSheet& sheet, int handle)
    : CTracker({}, ClickMode::Immediate), m_sheet(&sheet), m_handle(handle) {
    if (const GridControl* control = sheet.GetControl()) {
        for (const GridHandle& grip : control->GetHandles()) {
            m_handlePoints.push_back(grip.point);
            m_moves.emplace_back(grip.movesHorizontally, grip.movesVertically);
        }
    }
    // An index past the last handle becomes -1, and so does every index from 0 up when the sheet
    // has no control, as the list is then empty. The other methods test only for a negative index.
    if (m_handle >= static_cast<int>(m_handlePoints.size()))
        m_handle = -1;
    if (m_handle >= 0)
        m_newPoint = m_handlePoints[static_cast<std::size_t>(m_handle)];
}

bool CSheetHandleTracker::OnLButtonDown(CTrackerHost&, UINT, Point logical) {
    m_press = logical;
    return true;
}

bool CSheetHandleTracker::OnTrack(CTrackerHost&, UINT, Point logical) {
    if (m_handle < 0)
        return true;
    const auto index = static_cast<std::size_t>(m_handle);
    const auto [across, down] = m_moves[index];
    if (!across && !down)
        return true;
    // StopTracking draws the shown line once more at `m_newPoint`, so it has to run before that
    // point changes.
    StopTracking();
    const Point travel = logical - m_press;
    // The travel is counted from the press and added to the handle's first place, never to its
    // last one, so steps do not add up. With a press at (100, 50) and the pointer at (130, 90), a
    // handle at (98, 0) that moves only across goes to (128, 0).
    m_newPoint = m_handlePoints[index] + Point{across ? travel.x : 0, down ? travel.y : 0};
    DrawFeedback();
    ToggleFeedbackShown();
    return true;
}

void CSheetHandleTracker::DrawFeedback() {
    CDrawInfo& info = GetDrawInfo();
    const GridControl* control = m_sheet->GetControl();
    if (!info.GetDC() || !control || m_handle < 0)
        return;
    control->DrawHandleFeedback(info, static_cast<std::size_t>(m_handle), m_newPoint);
}

bool CSheetHandleTracker::OnLButtonDblClk(CTrackerHost&, UINT, Point) {
    StopTracking();
    return false;
}

void CSheetHandleTracker::Finish() {
    CChart* chart = m_sheet->GetChart();
    GridControl* control = m_sheet->GetControl();
    // A handle released where it started returns before the transaction begins, and so leaves no
    // undo step.
    if (!chart || !control || m_handle < 0 || m_newPoint == m_handlePoints[static_cast<std::size_t>(m_handle)])
        return;
    CObjectSet objects;
    objects.Append(*m_sheet);
    CObjectTransaction edit{*chart, IDS_UNDO_SHEET_HANDLE, objects, Record::Geometry};
    if (!edit.Begin())
        return;
    // Recorded after Begin, to belong to this step, and before SetHandlePoint, to hold the old
    // rows and columns.
    chart->GetUndoManager().Record<CGridStateUndo>(*m_sheet);
    m_sheet->Redraw();
    control->SetHandlePoint(static_cast<std::size_t>(m_handle), m_newPoint);
    m_sheet->Recalc();
    ReplaceCarried(*m_sheet);
    m_sheet->Redraw();
    edit.End();
}

}  // namespace ledgrove
