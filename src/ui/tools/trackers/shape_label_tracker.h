// Dragging a label of a shape: its outline follows the pointer, and the release moves the label by that much in one
// undo step, along the shape's own axes.
#pragma once

#include "core/model/objects/diagram_object.h"
#include "platform/graphics/geometry/position.h"
#include "ui/tools/trackers/tracker.h"

namespace ledgrove {

class CShape;
class CShapeLabel;

class CShapeLabelTracker final : public CTracker {
public:
    CShapeLabelTracker(CShape& host, int labelIndex);

    Size GetOffset() const { return m_offset; }
    void Finish() override;

protected:
    void DrawFeedback() override;
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonUp(CTrackerHost&, UINT, Point) override { return false; }
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;

private:
    CShapeLabel* GetLabel() const;

    CObjectRef m_host;
    int m_index;
    CPosition2D m_placed;
    Size m_offset{};
};

/// A tracker when the point lies on one of the shape's shown labels, else null.
CTracker* StartShapeLabelDrag(CShape& shape, Point logical);

}  // namespace ledgrove
