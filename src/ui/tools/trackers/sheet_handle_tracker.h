// Dragging one handle of the grid inside a snap sheet, a line between its rows or columns, while the sheet is edited
// in place. The line follows the pointer along the one axis that it moves on, and the release sets it, as one step.
#pragma once

#include <vector>

#include "core/model/objects/object_types.h"
#include "ui/tools/trackers/tracker.h"

namespace ledgrove {

class CSnapSheet;

class CSheetHandleTracker : public CTracker {
public:
    /// A negative index drags nothing.
    CSheetHandleTracker(CSnapSheet& sheet, int handle);

    Point GetNewPoint() const { return m_newPoint; }
    void Finish() override;

protected:
    void DrawFeedback() override;
    bool OnLButtonDown(CTrackerHost&, UINT, Point logical) override;
    bool OnLButtonUp(CTrackerHost&, UINT, Point) override { return false; }
    bool OnLButtonDblClk(CTrackerHost&, UINT, Point) override;
    bool OnTrack(CTrackerHost&, UINT, Point logical) override;

private:
    Ref<CSnapSheet> m_sheet;
    std::vector<Point> m_handlePoints;
    std::vector<std::pair<bool, bool>> m_moves;
    int m_handle;
    Point m_press;
    Point m_newPoint;
};

}  // namespace ledgrove
