// The rubber band: the outline rectangle dragged out from empty space, which selects the objects that lie wholly
// inside it. Other tools derive their band trackers from it.
#pragma once

#include "ui/tools/trackers/tracker.h"

namespace ledgrove {

class CSelectorTool;

class CSelectBandTracker : public CTracker {
public:
    /// Escape does not end a band; the view's cancel command does.
    explicit CSelectBandTracker(CSelectorTool* owner);

    /// As dragged, not normalised.
    const Rect& GetBand() const { return m_band; }
    void Finish() override;

protected:
    Rect GetTrackRect() const override { return m_band; }
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonUp(CTrackerHost&, UINT, Point) override { return false; }
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;

private:
    CSelectorTool* m_owner;
    Rect m_band;
};

}  // namespace ledgrove
