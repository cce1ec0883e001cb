// Dragging a text by its attach handle onto another object ties it there as a label; a line from the text shows
// where it would meet the object. Let go over nothing, a label comes free.
#pragma once

#include "core/model/objects/object_set.h"
#include "ui/tools/trackers/tracker.h"

namespace ledgrove {

class CTextBlock;

class CLabelAttachTracker : public CTracker {
public:
    explicit CLabelAttachTracker(CTextBlock& text);

    CDiagramObject* GetTarget() const { return m_target.Get(); }
    Point GetEndPoint() const { return m_end; }
    void Finish() override;

protected:
    void DrawFeedback() override;
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonUp(CTrackerHost&, UINT, Point) override { return false; }
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;

private:
    /// Where the text would meet the object, near the pointer.
    Point AttachPoint(const CDiagramObject& target, Point pointer) const;

    Ref<CTextBlock> m_text;
    CObjectRef m_target;
    Point m_end;
};

}  // namespace ledgrove
