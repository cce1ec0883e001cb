// The label drag's feedback and its end.
#include "ui/tools/trackers/shape_label_tracker.h"

#include "core/model/labels/shape_label_list.h"
#include "core/model/shapes/shape.h"
#include "platform/graphics/drawing/draw_info.h"

namespace ledgrove {

// Drags an outline of the label while the label itself stays put until Finish moves it by the
// whole offset. The press stores the label's position, OnTrack measures the offset from the press,
// and DrawFeedback adds the two. The label is kept as an index and looked up through GetLabel at
// each use, which answers null once the shape, its list or that index is gone.
CShapeLabelTracker::CShapeLabelTracker(CShape& host, int labelIndex)
    : CTracker({TrackerOption::EscapeCancels, TrackerOption::AutoScroll}, ClickMode::DistanceAndTime),
      m_host{&host},
      m_index{labelIndex} {}

CShapeLabel* CShapeLabelTracker::GetLabel() const {
    const CShape* shape = m_host ? m_host->AsShape() : nullptr;
    CShapeLabelList* labels = shape ? shape->FindNumberTextItems() : nullptr;
    return labels && m_index >= 0 && m_index < labels->GetCount() ? &labels->GetAt(m_index) : nullptr;
}

bool CShapeLabelTracker::OnLButtonDown(CTrackerHost&, UINT, Point logical) {
    if (const CShapeLabel* label = GetLabel())
        m_placed = label->GetPosition();
    m_offset = {};
    SetTrackStart(logical);
    return true;
}

bool CShapeLabelTracker::OnTrack(CTrackerHost&, UINT, Point logical) {
    // Movement that does not yet count as a drag leaves the offset at zero.
    if (!IsDragging())
        return true;
    StopTracking();
    // The whole way from the press, not a step: pressed at (100, 100), now at (130, 90), gives
    // (30, -10).
    m_offset = {logical.x - GetStartPoint().x, logical.y - GetStartPoint().y};
    DrawFeedback();
    ToggleFeedbackShown();
    return true;
}

void CShapeLabelTracker::DrawFeedback() {
    CDrawInfo& info = GetDrawInfo();
    const HDC dc = info.GetDC();
    if (!dc)
        return;
    CPosition2D moved = m_placed;
    moved.Translate(m_offset.cx, m_offset.cy);
    const auto corners = moved.GetOutline();
    POINT outline[5];
    // Runs one past the last corner, and the remainder brings index 4 back to corner 0, closing
    // the outline.
    for (std::size_t index = 0; index <= corners.size(); ++index) {
        const Point device = info.LPtoDP(corners[index % corners.size()]);
        outline[index] = {device.x, device.y};
    }
    ::Polyline(dc, outline, 5);
}

void CShapeLabelTracker::Finish() {
    if (!IsDragging() || m_offset == Size{})
        return;
    if (CShapeLabel* label = GetLabel())
        label->MoveBy(m_offset);
}

CTracker* StartShapeLabelDrag(CShape& shape, Point logical) {
    const CShapeLabelList* labels = shape.FindNumberTextItems();
    const auto index = labels ? labels->HitTest(logical) : std::nullopt;
    return index ? MakeGesture<CShapeLabelTracker>(shape, *index) : nullptr;
}

}  // namespace ledgrove
