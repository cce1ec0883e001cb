// The selector, the default tool of every frame: a press decides what the gesture is (a handle drag, a move, a
// Shift-click, a rubber band, a guideline drag or a click into text), and its release may start editing text.
#pragma once

#include "core/model/objects/diagram_object.h"
#include "core/model/objects/object_types.h"
#include "ui/tools/tool.h"
#include "ui/tools/tool_manager.h"

namespace ledgrove {

class CDiagramObject;
class CLine;
class CSelection;

class CSelectorTool : public CTool {
public:
    /// The double-click timer on the view window.
    static constexpr UINT_PTR kDoubleClickTimer = 32768;

    explicit CSelectorTool(CToolManager& tools);
    ~CSelectorTool() override;

    ToolKind GetKind() const override { return m_kind; }
    bool StaysActive() const override { return true; }
    bool KeepsTextEdit() override;
    void OnChildTrackerEnded(CTracker& child) override;
    void CancelChildTracker() override;
    std::optional<HandleHit> HitTestHandles(CTrackerHost& host, Point logical) override;
    void Finish() override {}

    /// Clears the modes, then switches one on: plain clears the sticky flag, the others set it from `sticky`.
    void SetMode(SelectorMode mode, bool sticky);
    void ToggleShapeMode();
    void ToggleLineMode();
    void ToggleTextMode();
    /// Drops text mode and its edit; keeps shape and line mode.
    void ClearModes();
    /// Sets the mode that matches the main window's tool manager's previous kind.
    void RestoreManagerMode();
    void OnHostGone(const CTrackerHost& host) override;
    /// The next child tracker's end restores the manager's previous mode.
    void RequestModeRestore() { m_restoreMode = true; }
    void SetSticky(bool sticky) { m_sticky = sticky; }
    bool IsSticky() const { return m_sticky; }
    bool IsPressed() const { return m_pressed; }

    bool OnCmdMsg(const CommandMessage& message) override;

protected:
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonUp(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonDblClk(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnSetCursor(CTrackerHost& host) override;
    bool OnKeyDown(CTrackerHost& host, UINT virtualKey, UINT keyData) override;
    bool OnKeyUp(CTrackerHost& host, UINT virtualKey, UINT keyData) override;
    bool OnCancel() override;

private:
    enum ModeBit : unsigned { kShapeBit = 0x1, kLineBit = 0x2, kTextBit = 0x4 };

    void PlainPress(CTrackerHost& host, UINT keyFlags, Point logical);
    void TextPress(CTrackerHost& host, UINT keyFlags, Point logical);
    /// Starts a gesture tracker at the press; the view ends it when its start answers false.
    void StartChild(CTracker* tracker, CTrackerHost& host, UINT keyFlags, Point logical);
    CTracker* CreateHandleTracker(const HandleHit& hit, CTrackerHost& host);
    void StartDoubleClickTimer(CTrackerHost& host);
    void KillDoubleClickTimer();
    void ClearAll();
    void AfterToggle();
    void UpdateModeBar();
    static void DoubleClickTimeOut(CTrackerHost& host, UINT_PTR id);

    void OnSelectorTool();
    void OnUpdateSelectorTool(CCmdUI& ui);

    // The text commands (selector_text_commands.cpp), on the first selected object and the text area last pressed.

    CDiagramObject* GetTextCommandObject() const;
    void OnUpdateRotateText(CCmdUI& ui);
    void RotateText(bool backwards);
    void OnRotateTextRight();
    void OnRotateTextLeft();
    void OnInsertField();
    void OnUpdateInsertField(CCmdUI& ui);

    ToolKind m_kind = ToolKind::Selector;
    unsigned m_modes = 0;
    bool m_pressed = false;
    bool m_sticky = false;
    bool m_restoreMode = false;
    /// The press started a new text, whose typing keeps text mode on.
    bool m_keepTextMode = false;
    bool m_doubleClickArmed = true;
    CTrackerHost* m_timerView = nullptr;
    bool m_altThrough = false;
    int m_textArea = 0;
    /// A selected object with text that the press left to the release, or to a drag.
    CObjectRef m_pressObject;
};

/// The topmost object of the window's chart whose body or label lies under the point, fixed objects left out; null
/// when none.
CDiagramObject* SelectorObjectAt(CTrackerHost& host, Point logical, Flags<Hit>* hit = nullptr);
/// The first selected object with text whose outline misses the point by less than two handle sizes.
CDiagramObject* SelectedTextObjectNearFrame(CTrackerHost& host, Point logical);

/// The object whose outline a move of the selection follows when `object` is pressed or first: a selected label's
/// selected host, or the outermost selected bone of a chain of selected bones.
CDiagramObject& MoveLeader(CDiagramObject& object, const CChart& chart);

/// The trackers that a press on a selected object starts.
CTracker* CreateMoveTracker(CDiagramObject& object, CTrackerHost& host);
CTracker* CreateResizeTracker(CDiagramObject& object, int handle, CTrackerHost& host);
/// For a press on a point of a line: `code` is minus the point's number, counted from 1.
CTracker* CreateLineHandleTracker(CLine& line, int code, CTrackerHost& host);

}  // namespace ledgrove
