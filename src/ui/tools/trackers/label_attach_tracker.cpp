// The tether follows the pointer to the object under it; the release ties or frees the text in one undo step.
#include "ui/tools/trackers/label_attach_tracker.h"

#include "core/editing/transfer/commands/attach_text.h"
#include "core/lines/geometry/sides.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "resources/editing_ids.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {

CLabelAttachTracker::CLabelAttachTracker(CTextBlock& text)
    : CTracker({TrackerOption::EscapeCancels, TrackerOption::AutoScroll}, ClickMode::DistanceAndTime), m_text(&text) {}

bool CLabelAttachTracker::OnLButtonDown(CTrackerHost&, UINT, Point logical) {
    // The tether starts at the text's centre wherever the handle was pressed, so the start point
    // is replaced here.
    SetTrackStart(m_text->GetPosition().GetCenterPt());
    m_end = logical;
    return true;
}

// The entering side is chosen from the bounds of the two objects. A shape offers a connect point
// near the pointer on that side, or else the side's middle. A line gives its nearest point, or the
// pointer itself if it has none. Other objects use the middle of the side.
Point CLabelAttachTracker::AttachPoint(const CDiagramObject& target, Point pointer) const {
    const ConnectionSides sides = ChooseConnectionSides(m_text->GetBounds(), target.GetBounds());
    if (const CShape* shape = target.AsShape()) {
        if (const auto point = shape->FindConnectPoint(pointer, sides.enter))
            return point->page;
        return target.GetPosition().MiddleOfSide(sides.enter);
    }
    if (const CLine* line = target.AsLine()) {
        if (const auto nearest = line->GetNearestPoint(pointer))
            return nearest->point;
        return pointer;
    }
    return target.GetPosition().MiddleOfSide(sides.enter);
}

bool CLabelAttachTracker::OnTrack(CTrackerHost& host, UINT, Point logical) {
    if (!IsDragging())
        return true;
    StopTracking();
    CDiagramObject* target = host.HitTestObject(logical, ObjectType::Any);
    // The text may lie under the pointer itself, and it cannot be its own host.
    if (target == m_text.Get())
        target = nullptr;
    m_target = target;
    // The kind decides only where the tether ends: on the object for these three, at the pointer
    // for the rest. m_target keeps the object that was hit in either case.
    const bool attachable = target && (target->IsKindOf(ObjectType::Shape) || target->IsKindOf(ObjectType::TextBlock) ||
                                       target->IsKindOf(ObjectType::Line));
    m_end = attachable ? AttachPoint(*target, logical) : logical;
    DrawFeedback();
    ToggleFeedbackShown();
    return true;
}

void CLabelAttachTracker::DrawFeedback() {
    CDrawInfo& info = GetDrawInfo();
    const HDC dc = info.GetDC();
    if (!dc)
        return;
    const Point from = info.LPtoDP(GetStartPoint());
    const Point to = info.LPtoDP(m_end);
    ::MoveToEx(dc, from.x, from.y, nullptr);
    ::LineTo(dc, to.x, to.y);
}

void CLabelAttachTracker::Finish() {
    CChart* chart = GetChart();
    CTextBlock& text = *m_text;
    if (!chart)
        return;
    CChartSelection& selection = chart->GetSelection();
    // A click without a drag adds the text to the selection and opens no undo step.
    if (!IsDragging()) {
        selection.Add(text);
        return;
    }
    chart->UpdateAllViews(ViewHint::BeforeChange);
    selection.SelectOnly(text);
    chart->UpdateAllViews(ViewHint::AfterChange);
    CDiagramObject* target = m_target.Get();
    // The target belongs to the step along with the text, since tying them can affect both.
    CObjectSet objects{text};
    if (target)
        objects.Append(*target);
    CObjectTransaction edit{*chart, IDS_UNDO_OPEN_OR_CLOSE, objects, Record::Geometry};
    if (!edit.Begin())
        return;
    if (target) {
        // The text is repainted at its old place before attaching can move it.
        text.Redraw();
        AttachTextToHost(*target, text, m_end);
    } else if (text.IsAttached()) {
        text.Redraw();  // while its bounds still hold the leader line
        text.DetachFromHosts();
    }
    // A text that was not attached and is let go over nothing arrives here unchanged.
    edit.End();
}

}  // namespace ledgrove
