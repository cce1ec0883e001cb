// A tool: the tracker that stays on a frame's stack between gestures and decides what a press in a diagram view
// does. The base draws and hit-tests the selection handles, and gives every tool the right button, Escape, Delete
// and Ctrl+wheel.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/objects/object_types.h"
#include "ui/tools/trackers/tracker.h"

namespace ledgrove {

class CBarWnd;
class CDiagramObject;
class CToolManager;

/// What a press on a handle of a selected object hit.
struct HandleHit {
    /// How the handle was drawn: 1 and 2 as the marks of a line's points, 4 the frame band.
    int markerKind = 0;
    /// Device pixels.
    Rect rect;
    /// Logical.
    Point point;
    CDiagramObject* object = nullptr;
    /// A cursor of the resource library below 32512, else a system cursor.
    int cursor = 0;
    /// A resize handle's index, 9 the frame band, 10 and 11 control handles, -1 - n the n-th point of a line.
    int code = 0;
    int index = -1;
};

/// Handle codes beyond the resize handles' indexes.
namespace handle_codes {
constexpr int kFrameBand = 9;
constexpr int kControlHandle = 10;
constexpr int kTextAttach = 11;
}  // namespace handle_codes

/// Cursors of the resource library that the tools show.
namespace tool_cursors {
constexpr int kHorizontalGuide = 3100;
constexpr int kVerticalGuide = 3101;
constexpr int kMove = 3104;
constexpr int kCopy = 3106;
constexpr int kConnect = 3113;
constexpr int kLineStraight = 3118;
constexpr int kLineRightAngle = 3119;
constexpr int kLineCurved = 3120;
constexpr int kLineOther = 3121;
constexpr int kBoneHead = 3122;
constexpr int kNoDrop = 3124;
constexpr int kControlPoint = 479;
constexpr int kLaneSize = 480;
constexpr int kRotate = 3128;
constexpr int kRenumber = 3102;
/// The figure tools, as they draw.
constexpr int kPolygon = 248;
constexpr int kSmoothedPolygon = 3125;
constexpr int kRectangle = 3126;
constexpr int kEllipse = 3127;
/// A figure's points being edited: adding, deleting, curving and moving them, over a point and elsewhere.
constexpr int kAddPoint = 294;
constexpr int kCurve = 295;
constexpr int kCurvePoint = 296;
constexpr int kDeletePoint = 297;
constexpr int kEditFigure = 298;
constexpr int kEditPoint = 299;
}  // namespace tool_cursors

/// The system's own cursors that the tools show as they are.
namespace system_cursors {
constexpr int kArrow = 32512;     // IDC_ARROW
constexpr int kTextBeam = 32513;  // IDC_IBEAM
constexpr int kCross = 32515;     // IDC_CROSS
constexpr int kSizeNWSE = 32642;  // IDC_SIZENWSE
constexpr int kSizeNESW = 32643;  // IDC_SIZENESW
constexpr int kSizeWE = 32644;    // IDC_SIZEWE
constexpr int kSizeNS = 32645;    // IDC_SIZENS
constexpr int kSizeAll = 32646;   // IDC_SIZEALL
constexpr int kNo = 32648;        // IDC_NO
constexpr int kHand = 32649;      // IDC_HAND
}  // namespace system_cursors

/// Sets a cursor: one of the resource library's (a number below 32512), else a system cursor; a cursor that the
/// library lacks shows as the system cursor closest to it. Each cursor is loaded once: a step of a drag sets it, and
/// loading a cursor asks the window system's server each time.
void SetToolCursor(int cursor);

class CTool : public CTracker {
public:
    /// Options 0x701: the tool captures nothing itself, takes its own keys and announces no gestures.
    static constexpr Flags<TrackerOption> kToolOptions{TrackerOption::NoCapture, TrackerOption::OwnKeys,
                                                       TrackerOption::Tool, TrackerOption::NoTrackingMessages};

    /// A tool of the manager's frame, on the manager's tracker stack (`CToolManager::MakeTool`).
    CTool(CToolManager& tools, ToolKind kind);
    ~CTool() override;

    CToolManager& GetToolManager() const { return m_tools; }
    /// The frame window of its manager.
    HWND GetFrame() const;
    virtual ToolKind GetKind() const { return m_kind; }
    /// Whether it stays current after an interruption; otherwise the selector takes over.
    virtual bool StaysActive() const { return false; }
    /// Whether it keeps an in-place text edit going when the editor reports a click outside.
    virtual bool KeepsTextEdit() { return false; }
    /// A gesture tracker that the tool started has ended.
    virtual void OnChildTrackerEnded(CTracker& /*child*/) {}
    /// Cancels the main window's current tracker when it is no tool.
    virtual void CancelChildTracker();
    /// A typed character, before the view's own use of it: true when the tool took it.
    virtual bool OnCharacter(UINT /*character*/) { return false; }
    /// Whether the key goes to the tool before the frames' accelerators can make it a command.
    virtual bool TakesKey(UINT /*virtualKey*/) const { return false; }

    /// Draws (or, drawn again, removes) the handles of the chart's selected objects, in selection order. Those that
    /// lie outside the context's clipping are left out.
    void DrawAllHandles(CChart& chart, CDrawInfo& info, bool show);
    /// The same on a window's own context.
    void RedrawHandles(CTrackerHost& host, bool show);
    /// Marks the window's pixels under those handles for repainting, all of the window for an object whose handles
    /// have no bounds.
    void InvalidateHandles(const CTrackerHost& host) const;
    virtual void DrawObjectHandles(CDiagramObject& object, CDrawInfo& info, bool show);
    /// The page area that the points of an object's handles cover; its marks reach a few pixels beyond. None when
    /// the tool draws them elsewhere too.
    virtual std::optional<Rect> GetHandleBounds(const CDiagramObject& object) const;

    /// The handle of a selected object at a logical point, tested in selection order.
    virtual std::optional<HandleHit> HitTestHandles(CTrackerHost& host, Point logical);
    /// One object's handles, control points and frame band.
    static std::optional<HandleHit> HitTestObjectHandles(CTrackerHost& host, CDiagramObject& object, Point logical);

    void Finish() override = 0;

    // The options bar (tool_options_bar.cpp): the tool's sub-tools and the Finished button, for a tool that has them.

    bool HasOptionsBar() const { return m_barTitle != 0; }
    /// Made on first use; null without an options bar or a frame with command bars.
    CBarWnd* GetOptionsBar();
    /// The sub-tools' commands; the Finished button follows them.
    void SetOptionsBarItems(std::vector<CommandId> ids);
    /// Floats the bar, or docks it at the side that the dock state names (the bars' side word, 0x1 floating), at
    /// `rect` (screen pixels) or where the frame's last tool bar was.
    void ShowOptionsBar(std::uint32_t dockState, const std::optional<Rect>& rect);
    /// Keeps its place in the tool manager, and takes the bar away.
    void CloseOptionsBar();
    void CloseOptionsBarOnce();
    std::optional<Rect> GetOptionsBarRect() const;
    /// The commands of its buttons, the Finished button last; none without a bar.
    std::vector<CommandId> GetOptionsBarCommands() const;
    /// The small frame of a floating bar, else the bar's own window; null while it shows nowhere.
    HWND GetOptionsBarWindow() const;
    /// 0x1 when there is no bar.
    std::uint32_t GetOptionsBarDockState() const;

protected:
    /// For a tool with sub-tools: the bar's title (a string id) and its commands.
    void SetOptionsBar(UINT titleId, std::vector<CommandId> items);
    /// The bar's title is this text rather than its title string.
    void SetOptionsBarTitle(std::string title) { m_barTitleText = std::move(title); }
    /// A tool without sub-tools shows no bar any longer; one that is up goes.
    void RemoveOptionsBar();
    /// The command of the bar's last button; Finished (93) unless a tool has its own.
    void SetFinishCommand(CommandId id) { m_finishCommand = id; }

    bool OnRButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnRButtonDblClk(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnKeyDown(CTrackerHost& host, UINT virtualKey, UINT keyData) override;
    void OnCtrlWheel(CTrackerHost& host, int delta, Point screen) override;
    /// On top again after a gesture tracker of its own: the press it started belonged to that one.
    void OnActivate() override { ResetPress(); }

private:
    bool IsOptionsBarAlive() const;

    CToolManager& m_tools;
    ToolKind m_kind;
    UINT m_barTitle = 0;
    std::vector<CommandId> m_barItems;
    std::string m_barTitleText;
    CommandId m_finishCommand = 93;
    /// The frame's bar manager owns it.
    CBarWnd* m_optionsBar = nullptr;
    bool m_barClosed = false;
};

/// Whether the tracker is a tool of that kind.
inline bool IsToolOfKind(const CTracker* tracker, ToolKind kind) {
    const auto* tool = dynamic_cast<const CTool*>(tracker);
    return tool && tool->GetKind() == kind;
}

/// A point that a selected object shows besides its resize handles, and its kind.
struct ControlPoint {
    Point point;
    HandleType kind;
};
std::vector<ControlPoint> GetControlPoints(const CDiagramObject& object);

/// The handle points that a press may hit on an object: the eight resize handles of its position grown by the
/// handle's half-size for shapes, groups and text, else its own; its control points follow.
std::vector<Point> GetHitHandlePoints(const CDiagramObject& object, int halfSizeUnits);
/// Whether the object shows a selection frame with eight resize handles.
bool HasSelectionFrame(const CDiagramObject& object);
/// The point in thousandths of the object's frame, as object events carry it.
Point ToObjectThousandths(const CDiagramObject& object, Point logical);

}  // namespace ledgrove
