// The snap-sheet tool: current while a snap sheet's grid is edited in place. It hands the grid its site, draws the
// edit's frame and the grid's handles, sends presses to the handle tracker or to the grid's cell selection, and keeps
// the commands that must not run during the edit disabled.
#pragma once

#include "core/model/embedded/snap_sheet.h"
#include "ui/tools/tool.h"
#include "ui/tools/trackers/band_tracker.h"

namespace ledgrove {

class CToolManager;

class CSnapSheetSite;

/// The snap sheet that an edit in place is for: the selected one, or the one that carries the selected shape.
CSnapSheet* FindEditableSnapSheet(const CChart& chart);

class CSnapSheetTool : public CTool {
public:
    /// Starts the edit of the chart's editable snap sheet that the view shows; the grid edits in the view's window,
    /// else in the frame.
    CSnapSheetTool(CToolManager& tools, CTrackerHost& view, HWND viewWindow);
    ~CSnapSheetTool() override;

    CSnapSheet* GetSheet() const { return m_sheet.Get(); }
    bool StaysActive() const override { return true; }

    void DrawObjectHandles(CDiagramObject& object, CDrawInfo& info, bool show) override;
    std::optional<HandleHit> HitTestHandles(CTrackerHost& host, Point logical) override;
    void Finish() override;
    bool OnCmdMsg(const CommandMessage& message) override;
    bool OnCharacter(UINT character) override;
    /// The keys of typing in a cell, and Delete, without Ctrl.
    bool TakesKey(UINT virtualKey) const override;

protected:
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonDblClk(CTrackerHost&, UINT, Point) override { return true; }
    bool OnRButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnSetCursor(CTrackerHost& host) override;
    bool OnKeyDown(CTrackerHost& host, UINT virtualKey, UINT keyData) override;
    void OnHostGone(const CTrackerHost& host) override;

private:
    std::vector<GridHandle> GetHandles() const;
    /// The sheet with its frame and marks, in the edit's window.
    void InvalidateEditArea() const;
    /// What was typed in a cell becomes a change; the caret goes.
    void EndTyping();

    /// The view of the edit, until it goes.
    CTrackerHost* m_view = nullptr;
    /// The window that the sheet's grid edits in.
    HWND m_window = nullptr;
    Ref<CSnapSheet> m_sheet;
    Ref<CSnapSheetSite> m_site;
    ComPtr<IGridEdit> m_edit;
    bool m_finished = false;
};

/// A press outside the handles: a click selects the cell under it, a band the cells that it touches.
class CSnapSheetBandTracker : public CSelectBandTracker {
public:
    CSnapSheetBandTracker(CSnapSheet& sheet, ComPtr<IGridEdit> edit);
    void Finish() override;

private:
    Ref<CSnapSheet> m_sheet;
    ComPtr<IGridEdit> m_edit;
};

}  // namespace ledgrove
