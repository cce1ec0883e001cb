// Where a line end would attach: the connection points of the object under the pointer as small inverted blots, and
// a blinking ring at the point that the end would take; and the frame of the object that a drag snaps to. All of it
// is drawn straight onto the window in inverting modes, so that a second drawing removes it; nothing reaches the
// document.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/model/objects/diagram_object.h"
#include "ui/tools/trackers/feedback.h"

namespace ledgrove {

class CConnectFeedback final : public CScrollSafeFeedback {
public:
    explicit CConnectFeedback(CTrackerHost& view);
    ~CConnectFeedback() override;

    /// Blinks the ring at a logical point.
    void ShowPoint(Point logical);
    void StopBlinking();
    /// Shows the connection points of the object; null shows the current target's again, collected afresh.
    void ShowTargetPoints(CDiagramObject* object);
    void HideTargetPoints();
    /// After a repaint wiped the marks: collects the points afresh, and shows them again if asked.
    void Invalidate(bool showAgain);

    bool IsBlinking() const { return m_blinking; }
    bool AreTargetPointsShown() const { return m_pointsShown; }
    CDiagramObject* GetTarget() const { return m_target.Get(); }
    /// In device pixels.
    const std::vector<Point>& GetTargetPoints() const { return m_points; }
    Point GetRingPoint() const { return m_point; }

    /// Answers 1 when points had been shown.
    int Hide() override;
    void Show(int state) override;

private:
    class CRing;

    void CollectTargetPoints(CDiagramObject& object);
    void DrawTargetPoints() const;

    std::unique_ptr<CRing> m_blink;
    bool m_blinking = false;
    bool m_pointsShown = false;
    bool m_stale = false;
    CObjectRef m_target;
    Point m_point{-1, -1};
    std::vector<Point> m_points;
};

/// The frame of the object that a dragged object snaps to: four bars around its box.
class CSnapTargetFeedback final : public CScrollSafeFeedback {
public:
    explicit CSnapTargetFeedback(CTrackerHost& view);
    ~CSnapTargetFeedback() override;

    void SetTarget(CDiagramObject* object);
    /// Draws the frame again after a repaint.
    void Refresh(CDiagramObject* object);
    CDiagramObject* GetTarget() const { return m_target.Get(); }
    bool IsDrawn() const { return m_drawn; }

    int Hide() override;
    void Show(int state) override;

private:
    void DrawFrame() const;

    CObjectRef m_target;
    Rect m_rect;
    bool m_drawn = false;
};

}  // namespace ledgrove
