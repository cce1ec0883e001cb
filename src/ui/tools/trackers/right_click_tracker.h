// A press of the right button that no one else took: it selects the object under it, and its release asks the view
// for its context menu.
#pragma once

#include "ui/tools/trackers/tracker.h"

namespace ledgrove {

class CRightClickTracker : public CTracker {
public:
    /// Without `select` the press selects nothing.
    explicit CRightClickTracker(bool select);

protected:
    bool OnRButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnRButtonUp(CTrackerHost& host, UINT keyFlags, Point logical) override;
    void Finish() override;

private:
    bool m_select;
    Point m_release;
};

}  // namespace ledgrove
