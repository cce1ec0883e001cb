// The gestures that a diagram view hands its mouse and keys to: trackers, the tools among them, and the stack of
// active trackers that each frame has.
//
// A view converts the point to logical units and calls the current tracker of the main window's stack (the top: the
// frame's current tool, unless a gesture tracker sits above it). A call that answers false has ended the tracker, and
// the view then ends it (CGrovView::EndTracking). A gesture tracker is deleted when it ends; a tool belongs to whoever
// made it, unless its delete-when-finished flag hands it to the stack's owner.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/flags.h"
#include "platform/base/scope.h"
#include "platform/base/system/win32.h"
#include "platform/framework/command_target.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CChart;
class CDrawInfo;
class CGrovView;
class CTrackerStack;

enum class TrackerOption : std::uint16_t {
    /// The tracker is a tool (CTool).
    Tool = 0x200,
};

/// The kinds of tools that the views tell apart.
enum class ToolKind : int { Selector = 0, KeepsTextEdit = 1, Zoom = 5, Other = -1 };

class CTracker : NonCopyable {
public:
    /// `stack` null: the main window's.
    explicit CTracker(Flags<TrackerOption> options, CTrackerStack* stack = nullptr);
    virtual ~CTracker();

    /// The top of the window's stack, where null is the main window; null when it is empty or there is none.
    static CTracker* GetCurrent(HWND frame = nullptr);

    bool IsTool() const { return m_options.Has(TrackerOption::Tool); }
    CTrackerStack* GetStack() const { return m_stack; }
    void Cancel() { m_cancelled = true; }
    bool IsCancelled() const { return m_cancelled; }

    // The protocol. Points are logical unless said otherwise; false when the tracker has ended its gesture.
    // BeginTrack answers false when tracking cannot begin.

    virtual bool BeginTrack(HWND /*view*/, UINT /*keyFlags*/, Point /*logical*/) { return true; }
    virtual bool Track(HWND /*view*/, UINT /*keyFlags*/, Point /*logical*/) { return true; }
    virtual bool EndTrack(HWND /*view*/, UINT /*keyFlags*/, Point /*logical*/) { return true; }
    virtual bool LButtonDblClk(HWND /*view*/, UINT /*keyFlags*/, Point /*logical*/) { return true; }
    virtual bool RButtonDown(HWND /*view*/, UINT /*keyFlags*/, Point /*logical*/) { return true; }
    virtual bool RButtonUp(HWND /*view*/, UINT /*keyFlags*/, Point /*logical*/) { return true; }
    virtual bool RButtonDblClk(HWND /*view*/, UINT /*keyFlags*/, Point /*logical*/) { return true; }
    virtual bool MButtonDown(HWND /*view*/, UINT /*keyFlags*/, Point /*logical*/) { return true; }
    virtual bool MButtonUp(HWND /*view*/, UINT /*keyFlags*/, Point /*logical*/) { return true; }
    /// `screen` is the wheel message's point, in screen pixels.
    virtual bool MouseWheel(HWND /*view*/, UINT /*keyFlags*/, int /*delta*/, Point /*screen*/) { return true; }
    /// `keyData`: the repeat count in the low word, the key message's flags in the high word.
    virtual bool KeyDown(HWND /*view*/, UINT /*virtualKey*/, UINT /*keyData*/) { return true; }
    virtual bool KeyUp(HWND /*view*/, UINT /*virtualKey*/, UINT /*keyData*/) { return true; }
    /// Sets the pointer's shape over the view.
    virtual void SetCursor(HWND /*view*/) {}

    /// Offered each command from the top of the stack down; true when the tracker took it.
    virtual bool OnCmdMsg(const CommandMessage& /*message*/, CGrovView* /*view*/) { return false; }
    /// Draws again the feedback that a repaint of the view wiped out.
    virtual void RestoreFeedback(CDrawInfo& /*info*/) {}
    /// Performs the gesture's edit; skipped when the tracker was cancelled.
    virtual void Finish() {}
    /// Stops tracking: timers, feedback and capture.
    virtual void StopTracking() {}
    virtual void StopAutoScroll() {}
    /// Around a scroll of the view: pauses the gesture and answers its point in client pixels, and takes it back.
    virtual std::optional<Point> SuspendTracking() { return std::nullopt; }
    virtual void ResumeTracking(Point /*client*/) {}
    /// It is on top of its stack again, after the tracker above it ended.
    virtual void OnActivate() {}

private:
    Flags<TrackerOption> m_options;
    CTrackerStack* m_stack;
    bool m_cancelled = false;
};

/// A tracker that stays on the stack between gestures: the selector, the drawing tools, the zoom tool.
class CTool : public CTracker {
public:
    explicit CTool(ToolKind kind, bool deleteWhenFinished = false, CTrackerStack* stack = nullptr)
        : CTracker(TrackerOption::Tool, stack), m_kind(kind), m_deleteWhenFinished(deleteWhenFinished) {}

    ToolKind GetKind() const { return m_kind; }
    bool IsDeletedWhenFinished() const { return m_deleteWhenFinished; }

    /// Whether the tool itself handles Escape during a text edit.
    virtual bool HandlesEscape() const { return false; }
    /// A gesture tracker that the tool started has ended.
    virtual void OnChildTrackerEnded(CTracker& /*child*/) {}
    /// Draws (or removes) the handles of the chart's selected objects.
    virtual void DrawHandles(CChart& /*chart*/, CDrawInfo& /*info*/, bool /*show*/) {}
    /// Shows or removes the handles on a view's window.
    virtual void ShowHandles(HWND /*view*/, bool /*show*/) {}

private:
    ToolKind m_kind;
    bool m_deleteWhenFinished;
};

/// Whether the tool is not null and of that kind.
inline bool IsToolOfKind(const CTracker* tracker, ToolKind kind) {
    const auto* tool = dynamic_cast<const CTool*>(tracker);
    return tool && tool->GetKind() == kind;
}

/// The active trackers of one frame window, the most recent on top. It does not own them.
class CTrackerStack : NonCopyable {
public:
    explicit CTrackerStack(HWND frame);
    ~CTrackerStack();

    /// The stack of a frame window; null when none serves it.
    static CTrackerStack* FromWindow(HWND frame);
    /// The stack of the application's main window.
    static CTrackerStack* FromMainWindow();

    HWND GetFrame() const { return m_frame; }
    CTracker* GetTop() const { return m_trackers.empty() ? nullptr : m_trackers.back(); }
    /// The topmost tracker that is a tool, or null.
    CTool* FindTool() const;
    void Push(CTracker& tracker);
    /// Takes the tracker off, wherever it lies; with `activate`, the new top is activated.
    void Remove(CTracker& tracker, bool activate);
    /// Tells the top that it is on top again.
    void ActivateTop();
    bool RouteCommand(const CommandMessage& message, CGrovView* view) const;

private:
    HWND m_frame;
    std::vector<CTracker*> m_trackers;
};

}  // namespace ledgrove
