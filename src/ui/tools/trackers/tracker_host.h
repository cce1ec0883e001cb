// What a tracker sees of the view that it tracks in: the chart, the mapping between logical units and the view's
// pixels, the frame's stack, the view's context to draw feedback on, the mouse capture, timers and scrolling. The
// diagram view is the host; a tracker holds it for the gesture and never sees the window behind it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
class CDrawInfo;
class CGrovSrvrItem;
class CRecordTipWnd;
class CTracker;
class CTrackerHost;
class CTrackerStack;
class TrackedView;
enum class ObjectType : std::int32_t;

/// Middle-button scrolling while a tracker runs, made by the host and held by the tracker.
class CTrackerGrip {
public:
    virtual ~CTrackerGrip() = default;
    /// On every mouse move.
    virtual void Update() = 0;
    /// The cursor of the current direction.
    virtual void SetCursor() const = 0;
};

/// A mouse move waiting for the view.
struct PointerMove {
    UINT keyFlags = 0;
    Point client;
};

/// A timer's step, called with the host whose timer it was.
using TrackerTimerCall = void (*)(CTrackerHost& host, UINT_PTR id);

class CTrackerHost {
public:
    // The chart and the mapping.

    /// The chart shown; null while there is none.
    virtual CChart* GetChart() const = 0;
    virtual Point ToClient(Point logical) const = 0;
    virtual Point ToLogical(Point client) const = 0;
    virtual Point ScreenToView(Point screen) const = 0;
    virtual Point ViewToScreen(Point client) const = 0;
    /// The view's client area, in pixels.
    virtual Rect GetViewArea() const = 0;
    /// The logical rectangle that the view shows.
    virtual Rect GetShownRect() const = 0;
    /// The handle's half-size in logical units.
    int HandleUnits() const;
    /// The topmost object of the kind under the point, or null.
    virtual CDiagramObject* HitTestObject(Point logical, ObjectType kind) const = 0;

    // The frame.

    /// The stack of the frame that serves the view; null when none does.
    virtual CTrackerStack* GetTrackerStack() const = 0;
    /// Ends a tracker that reported the end of its gesture outside an entry point; null does nothing.
    virtual void EndTracking(CTracker* tracker) = 0;
    /// Another view under the screen point, or null; with `sameParent`, only a pane beside this one.
    virtual CTrackerHost* OtherViewAt(Point screen, bool sameParent) const = 0;

    // Drawing.

    /// The view's own context, to draw feedback on; `ReleaseTrackingDC` gives it back.
    virtual HDC GetTrackingDC() = 0;
    virtual void ReleaseTrackingDC(HDC dc) = 0;
    /// Sets the mapping and the options of the view on draw info.
    virtual void PrepareDrawInfo(CDrawInfo& info) const = 0;
    /// Marks the client pixels to be painted again; null marks the whole view.
    virtual void InvalidatePixels(const Rect* client, bool erase) const = 0;

    // Input.

    virtual void CaptureMouse() = 0;
    virtual bool HoldsMouse() const = 0;
    /// Lets the mouse go when the view holds it.
    virtual void ReleaseMouse() = 0;
    /// Takes every mouse move waiting in the queue and answers the newest of those meant for the view.
    virtual std::optional<PointerMove> TakeNewestMove() = 0;
    /// Posts a mouse message to the view, as though the pointer had done it at the client point.
    virtual void PostMouse(UINT message, UINT keyFlags, Point client) = 0;
    /// Starts one of the timers of `tracker_timers` on the view, which calls `call` when it fires; false when the
    /// system has no timer left.
    virtual bool StartTimer(UINT_PTR id, UINT milliseconds, TrackerTimerCall call) = 0;
    virtual void StopTimer(UINT_PTR id) = 0;

    // Scrolling and zoom.

    /// Scrolls one line along the axis, back (up or left) or forth.
    virtual void ScrollLine(bool vertical, bool back) = 0;
    /// Middle-button scrolling from where the pointer is now; with `capture`, the view holds the mouse meanwhile.
    virtual std::unique_ptr<CTrackerGrip> MakeScrollGrip(bool capture) = 0;
    /// Zooms so that the rectangle fills the view; it becomes what the view shows.
    virtual void ZoomToRect(Rect& rect, bool remember, int marginPixels) = 0;
    virtual void ZoomByWheel(int delta, Point client) = 0;
    /// What every change of the zoom is followed by.
    virtual void OnZoomChanged() = 0;
    virtual void ShowContextMenu(Point logical, bool fromSelection) = 0;
    /// Whether the view itself lies under the screen point.
    virtual bool ShowsAt(Point screen) const = 0;
    /// Drags the data out of the view in the system's loop; `returned` tells whether it came back and was let go
    /// here.
    virtual DWORD DragDataOut(IDataObject& data, bool& returned) = 0;
    /// Drags the item's objects out of the view; `grab` is the point of the objects that the pointer holds.
    virtual DWORD DragItemOut(CGrovSrvrItem& item, Point grab) = 0;
    /// Makes the tip a child window of the view.
    virtual bool CreateRecordTip(CRecordTipWnd& tip) = 0;
    /// A double-click on the object: it does what it does when opened in the view.
    virtual void LaunchObject(CDiagramObject& object, unsigned keys, Point logical) = 0;
    /// While set, the rulers' band shows what `ShowRulerSpan` gives instead of the selection.
    virtual void SetRulersTracking(bool tracking) = 0;
    /// The band over the rulers covers the rectangle's extent (logical units).
    virtual void ShowRulerSpan(const Rect& logical) = 0;

protected:
    ~CTrackerHost() = default;
};

/// The host that a frame's active view is, or null: for what reaches that view outside a gesture.
CTrackerHost* HostOfView(const TrackedView* view);

/// The host's context for as long as it lives.
class [[nodiscard]] HostDC {
public:
    explicit HostDC(CTrackerHost& host) : m_host(host), m_dc(host.GetTrackingDC()) {}
    ~HostDC() {
        if (m_dc)
            m_host.ReleaseTrackingDC(m_dc);
    }
    HostDC(const HostDC&) = delete;
    HostDC& operator=(const HostDC&) = delete;
    operator HDC() const { return m_dc; }

private:
    CTrackerHost& m_host;
    HDC m_dc;
};

/// The host whose rulers a gesture tracks, let go when the gesture ends or turns to another host.
class CRulersTracking {
public:
    CRulersTracking() = default;
    CRulersTracking(const CRulersTracking&) = delete;
    CRulersTracking& operator=(const CRulersTracking&) = delete;
    ~CRulersTracking() { Stop(); }

    void Start(CTrackerHost& host) {
        if (m_host == &host)
            return;
        Stop();
        host.SetRulersTracking(true);
        m_host = &host;
    }
    void Stop() {
        if (m_host)
            m_host->SetRulersTracking(false);
        m_host = nullptr;
    }
    /// A host that is gone is not told of the end.
    void OnHostGone(const CTrackerHost& host) {
        if (m_host == &host)
            m_host = nullptr;
    }
    bool Tracks(const CTrackerHost& host) const { return m_host == &host; }

private:
    CTrackerHost* m_host = nullptr;
};

}  // namespace ledgrove
