// Reshaping a Cause and Effect line, a bone, by its tail while its head stays on the line it hangs on. The tail takes
// the slant of a sibling bone when it comes near one; otherwise it keeps to the grid and to steps of fifteen degrees.
// Other selected bones of the same slant follow in proportion.
#pragma once

#include "core/lines/line.h"
#include "core/model/objects/object_types.h"
#include "ui/tools/trackers/tracker.h"

namespace ledgrove {

class CLine;

class CBoneTailTracker : public CTracker {
public:
    explicit CBoneTailTracker(CLine& line);

    Point GetTail() const { return m_tail; }
    void Finish() override;

protected:
    void DrawFeedback() override;
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonUp(CTrackerHost&, UINT, Point) override { return false; }

private:
    Point SnapTail(Point point, UINT keyFlags) const;
    /// Maps the first segment of another selected bone of the same slant as the old one onto the new one.
    void FollowInProportion(CLine& other, Point oldTail, Point oldHead) const;

    Ref<CLine> m_line;
    /// The line on which the bone hangs; null when it hangs free.
    CObjectRef m_parent;
    Point m_tail;
    Point m_head;
};

}  // namespace ledgrove
