// The zoom tool: the view zooms into the rectangle that a drag outlines. It stays current until another tool is
// picked.
#pragma once

#include "ui/tools/tool.h"
#include "ui/tools/trackers/band_tracker.h"

namespace ledgrove {

class CToolManager;

class CZoomTool final : public CTool {
public:
    explicit CZoomTool(CToolManager& tools);

    void Finish() override {}

protected:
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonDblClk(CTrackerHost&, UINT, Point) override { return true; }
    bool OnSetCursor(CTrackerHost& host) override;
};

/// The band of the zoom tool.
class CRubberBandTracker final : public CSelectBandTracker {
public:
    CRubberBandTracker() : CSelectBandTracker(nullptr) {}

    void Finish() override;
};

}  // namespace ledgrove
