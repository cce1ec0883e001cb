// Feedback beside a tracker's own: markers that blink, and feedback that must leave the window while it scrolls and
// come back afterwards. Both are registered process-wide so that a tracker can hide them around a scroll.
#pragma once

#include <vector>

#include "platform/base/scope.h"
#include "platform/base/system/win32.h"
#include "ui/tools/trackers/tracker_host.h"

namespace ledgrove {

class CDrawInfo;

/// A marker drawn in phases: prepare, show, hide, and end a showing period.
enum class BlinkPhase : int { Prepare = 0, Show = 1, Hide = 2, End = 3 };

/// Blinks a marker at an interval. The marker is described by a block of data of a fixed size.
class CBlinkingFeedback : NonCopyable {
public:
    CBlinkingFeedback(CTrackerHost& view, UINT interval, std::size_t dataSize);
    /// Owners stop the blinking first.
    virtual ~CBlinkingFeedback() = default;

    /// Shows the marker at once and blinks it; null data keeps the buffer. The marker already blinking goes on.
    void Start(const void* data);
    void Stop();
    /// Hides the marker when it is shown, and ends the showing period.
    void EndShowing();

    bool IsActive() const { return m_active; }
    bool IsDrawn() const { return m_drawn; }
    CTrackerHost& GetView() const { return m_view; }
    UINT GetInterval() const { return m_interval; }
    UINT_PTR GetTimerId() const { return m_timerId; }
    const std::vector<std::byte>& GetData() const { return m_data; }

protected:
    virtual void DrawPhase(CTrackerHost& view, BlinkPhase phase, const void* data) = 0;
    /// Whether the new data describes the marker that already blinks.
    virtual bool IsSameData(const void* /*current*/, const void* /*data*/) const { return false; }

private:
    friend class CBlinkTimerList;

    void Tick();

    CTrackerHost& m_view;
    UINT m_interval;
    UINT_PTR m_timerId = 0;
    bool m_active = false;
    bool m_drawn = false;
    std::vector<std::byte> m_data;
};

/// The blinking feedback that runs, each with a timer of its own. Ids start at 400 and are not reused while any runs.
class CBlinkTimerList {
public:
    static constexpr UINT_PTR kFirstTimerId = 400;

    static bool Register(CBlinkingFeedback& feedback);
    static void Unregister(CBlinkingFeedback& feedback);
    static CBlinkingFeedback* FindByTimer(UINT_PTR id);
    /// Around a scroll: every marker is hidden; the next tick shows it again.
    static void EndAllShowing();

private:
    static void OnTimer(CTrackerHost& view, UINT_PTR id);
};

/// Feedback that leaves the window while it scrolls. Registered for its whole life.
class CScrollSafeFeedback : NonCopyable {
public:
    explicit CScrollSafeFeedback(CTrackerHost& view);
    virtual ~CScrollSafeFeedback();

    CTrackerHost& GetView() const { return m_view; }

protected:
    /// Takes the feedback off the window, and answers what `Show` needs to put it back.
    virtual int Hide() = 0;
    virtual void Show(int state) = 0;

private:
    friend class CScrollSafeFeedbackList;

    int m_savedState = 0;
    CTrackerHost& m_view;
};

class CScrollSafeFeedbackList {
public:
    static void HideAll();
    static void ShowAll();
};

/// The draw info of the main window's current tracker, with which feedback maps logical points; null without one.
CDrawInfo* GetDrawInfoOfCurrentTracker();

}  // namespace ledgrove
