// Attaching a text to a host, and detaching it.
#include "core/editing/transfer/commands/attach_text.h"

#include "core/editing/tracking/reattach.h"
#include "core/lines/commands/text_attachment.h"
#include "core/lines/connections/connection_list.h"
#include "core/lines/geometry/sides.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"

namespace ledgrove {

namespace {

// Ties a text block to a host through the chart's connection list, or as a label when the host is
// a line, and undoes that tie. The selection commands pick the pair, open a transaction and leave
// the work to AttachTextToHost or DetachFromHosts. Wherever a line and its label are concerned,
// they hand over to the separate line commands first. The Can functions repeat those choices
// without changing anything.
CAttachPair MakeLeaderPair(const CDiagramObject& host, Anchor side, Point textCorner) {
    // The host's end stores the text's corner relative to the host's centre: a centre at (500,
    // 300) and a corner at (700, 250) give (200, -50).
    return {CAttachPoint::FromCentre(side, textCorner - host.GetBounds().Center()), CAttachPoint::InFrame({})};
}

}  // namespace

TextAndHost PickTextAndHost(const CChart& chart) {
    const CChartSelection& selection = chart.GetSelection();
    CDiagramObject* text = selection.GetAnchor();
    // The anchor may be no text block, or may no longer be among the selected objects, so both are
    // checked.
    if (!text || !text->AsTextBlock() || !selection.GetObjects().Contains(*text))
        text = selection.FindFirstOfType(ObjectType::TextBlock);
    if (!text)
        return {};
    // If the text is the first object, the host is the second; otherwise the first object is the
    // host and cannot be the text itself.
    return {text->AsTextBlock(), selection.GetAt(selection.GetFirstObject() == text ? 1 : 0)};
}

bool AttachTextToHost(CDiagramObject& host, CTextBlock& text, std::optional<Point> point) {
    if (&host == &text || IsHostOf(host, text))
        return false;
    // Read before any connection is made and set again afterwards, so the text stays where it was
    // whatever the attaching does to it.
    const CPosition2D position = text.GetPosition();
    const Anchor side = AnchorOf(ChooseConnectionSides(host.GetBounds(), text.GetBounds()).leave);
    if (CLine* const line = host.AsLine()) {
        ReattachLabelAtNearestPoint(text, *line, point.value_or(GetSidePoint(side, host.GetBounds())));
    } else {
        // Earlier ties go first, so that the text ends up with this host alone.
        text.DetachFromHosts();
        host.GetChart()->GetConnections().Connect(host, text, MakeLeaderPair(host, side, {position.x, position.y}));
    }
    text.SetPosition(position, PositionChange::Adjust);
    host.Redraw();
    text.Redraw();
    return true;
}

void ReattachMovedLabels(CDiagramObject& text, Point offset) {
    // Computed once, before the loop, so that several connections do not add the offset several
    // times.
    CPosition2D moved = text.GetPosition();
    moved.Translate(offset.x, offset.y);
    for (CConnection* connection : HostConnections(text)) {
        // Other kinds of attachment are left alone, and a text that has no connection of this kind
        // does not move at all.
        if (connection->GetHostPoint().GetKind() != AttachKind::FromCentre)
            continue;
        const Anchor side = connection->GetHostPoint().GetAnchor();
        // The side of the host is kept, but the stored distance from its centre must be renewed,
        // or it would still describe the old place.
        text.GetChart()->GetConnections().SetPair(*connection,
                                                  MakeLeaderPair(connection->GetHost(), side, {moved.x, moved.y}));
        text.SetPosition(moved, PositionChange::Adjust);
    }
}

bool CanAttachText(const CChart& chart) {
    return CanAttachTextToLine(chart) || (chart.GetSelection().GetCount() == 2 && PickTextAndHost(chart).host);
}

void AttachSelectedText(CChart& chart) {
    if (CanAttachTextToLine(chart))
        return AttachSelectedTextToLine(chart);
    const auto [text, host] = PickTextAndHost(chart);
    // Decided before the transaction opens, so that a refused pair starts no edit. It also means
    // that the call below has nothing left to refuse.
    if (!host || IsHostOf(*host, *text))
        return;
    CObjectTransaction edit{chart, kNoUndoLabel, CObjectSet{*text}, Record::Geometry};
    if (!edit.Begin())
        return;
    AttachTextToHost(*host, *text);
    edit.End();
}

bool CanDetachText(const CChart& chart) {
    // Only the text matters here; detaching needs no selected host.
    const CTextBlock* const text = PickTextAndHost(chart).text;
    return CanDetachTextFromLine(chart) || (text && text->IsAttached());
}

void DetachSelectedText(CChart& chart) {
    if (CanDetachTextFromLine(chart))
        return DetachSelectedTextFromLine(chart);
    CTextBlock* const text = PickTextAndHost(chart).text;
    if (!text || !text->IsAttached())
        return;
    CObjectTransaction edit{chart, kNoUndoLabel, CObjectSet{*text}, Record::Geometry};
    if (!edit.Begin())
        return;
    text->Redraw();  // while its bounds still hold the leader line
    text->DetachFromHosts();
    edit.End();
}

}  // namespace ledgrove
