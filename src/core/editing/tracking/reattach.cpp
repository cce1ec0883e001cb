// Tying a dragged object to what its drag found.
#include "core/editing/tracking/reattach.h"

#include "core/editing/tracking/snap_context.h"
#include "core/lines/connections/connection_list.h"
#include "core/model/chart/chart.h"
#include "core/model/events/connector_events.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/model/rich_text.h"
#include "core/text/undo/text_area_undo.h"

namespace ledgrove {
namespace {

// Hands the label's text to the shape and then removes the label. The text is cloned while the
// label still has it, and the shape's old text is recorded before it is replaced. A label without
// text leaves the shape's text area null.
void TakeOverLabel(CChart& chart, CShape& shape, CTextBlock& label) {
    const CRichText* const text = label.GetTextArea(0);
    chart.GetUndoManager().Record<CTextAreaUndo>(shape, 0);
    shape.SetTextArea(text ? text->Clone() : nullptr, 0);
    // The label's area is invalidated while it is still in the chart.
    chart.InvalidateObjectTree(label);
    chart.RemoveObject(label);
}

/// The leader line starts at the point of the line nearest to the anchor, and reaches to the label's centre.
CAttachPair MakeLeaderPair(const CLine& line, Point anchor, Point centre) {
    // The point is kept in thousandths of the line's frame: an anchor in the middle of the frame
    // becomes (500, 500).
    const Point inFrame = line.GetNormalizedPosition().UnMapPoint(kThousandths, anchor);
    // The second argument is the way from anchor to label: from (100, 100) to a centre at (160,
    // 130) it is (60, 30).
    return {CAttachPoint::NearLine(inFrame, centre - anchor), CAttachPoint::AtAnchor(Anchor::None)};
}

}  // namespace

bool AttachShapeToLineEnd(CChart& chart, CShape& shape, const CTrackSnapContext& context) {
    // The shape is freed before the search result is looked at, so it ends up without hosts even
    // when false is returned.
    shape.DetachFromHosts();
    const auto* const found = context.Find<LineEndAttachment>();
    if (!found)
        return false;
    // The line is the host and the shape hangs on it. The pair names the line's end first and then
    // the shape's own connect point.
    chart.GetConnections().Connect(*found->line, shape,
                                   {CAttachPoint::AtLineEnd(found->end), CAttachPoint::InFrame(found->connectPoint)});
    if (CTextBlock* const label = found->line->GetEndText(found->end))
        TakeOverLabel(chart, shape, *label);
    return true;
}

bool ReattachLabel(CChart& chart, CTextBlock& label, const CTrackSnapContext& context, Point offset) {
    const auto* const found = context.Find<LabelAttachment>();
    if (!found)
        return false;
    // The label has not moved yet, so the offset is added by hand: a centre at (200, 100) moved by
    // (50, 0) counts as (250, 100).
    const Point centre = label.GetPosition().GetCenterPt() + offset;
    // The pair is worked out before the label is detached, because a leader line's anchor is read
    // from its present host.
    const CAttachPair pair =
        label.HasLeaderLine() ? MakeLeaderPair(*found->line, label.GetHostAttachPoint(), centre) : found->place.pair;
    label.DetachFromHosts();
    // The group is tested after detaching, which is how a grouped label ends up free.
    if (label.GetGroup())
        return false;
    chart.GetConnections().Connect(*found->line, label, pair);
    label.Recalc();
    return true;
}

void ReattachLabelAtNearestPoint(CTextBlock& label, CLine& line, Point anchor) {
    if (label.GetGroup())
        return;
    // The leader's offset is taken from where it will meet the line, or the text would jump by the distance between.
    const Point onLine = line.GetNearestPoint(anchor).value_or(NearestPoint{anchor}).point;
    // The old tie goes only after the nearest point is known; the text itself is not moved, so its
    // centre can be read afterwards.
    label.DetachFromHosts();
    line.GetChart()->GetConnections().Connect(line, label,
                                              MakeLeaderPair(line, onLine, label.GetPosition().GetCenterPt()));
}

bool RehangBone(CChart& chart, CLine& line, const CTrackSnapContext& context) {
    const auto* const found = context.Find<BoneAttachment>();
    if (!AsBone(&line))
        return found != nullptr;
    CDiagramObject* const parent = found ? found->parent.Get() : nullptr;
    // The new ends are named in advance, no source and `parent` or nothing as destination, so the
    // handlers can judge them before the work in the callback is done.
    const bool rehung = ChangeLineEnds(
        line, nullptr, parent,
        [&] {
            line.DetachFromHosts();
            if (found) {
                const CAttachPoint onParent = GetSegmentAttachPoint(found->parent->GetPolyline(), 1, found->point);
                chart.GetConnections().Connect(*found->parent, line,
                                               {onParent, CAttachPoint::AtLineEnd(LineEnd::Destination)});
            }
        },
        EndObjectEvents::Yes);
    // Freeing a bone without finding a parent also gives false, as does a refusal by the handlers.
    return rehung && found != nullptr;
}

}  // namespace ledgrove
