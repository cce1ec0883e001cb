// A text block as the label of another object: how it follows its host, and its leader line.
#include "core/model/objects/text_block.h"

#include <algorithm>

#include "core/lines/connections/connection_list.h"
#include "core/lines/geometry/sides.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/styles/font_style.h"
#include "core/model/undo/transactions.h"
#include "core/text/editing/formatter.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

/// The side by which a text goes on beyond the line's end: the one that it has if that will do, else the nearest.
Anchor ChooseSideAtEnd(const Segment& last, const Rect& frame, Anchor current) {
    // Keeps the side in use as long as the line can enter by it, so that the label does not jump
    // to another side merely because that one is now nearer.
    if (IsEnteredThrough(static_cast<Side>(current), last.GetVector()))
        return current;
    std::optional<Anchor> best;
    const auto distance = [&](Anchor anchor) { return DistanceSquared(GetSidePoint(anchor, frame), last.to); };
    for (const Side side : {Side::Top, Side::Right, Side::Bottom, Side::Left}) {
        // At equal distances the side that comes earlier in the list stays, as only a smaller
        // distance replaces it.
        if (IsEnteredThrough(side, last.GetVector()) && (!best || distance(AnchorOf(side)) < distance(*best)))
            best = AnchorOf(side);
    }
    return best.value_or(current);
}

/// The corner from which a text extends away from the line and onward along it.
struct Corner {
    bool isLeft;
    bool isTop;

    Anchor GetAnchor() const {
        if (isLeft)
            return isTop ? Anchor::TopLeft : Anchor::BottomLeft;
        return isTop ? Anchor::TopRight : Anchor::BottomRight;
    }
};

// On a mainly horizontal line the offset's sign picks above or below and the line's direction
// picks left or right; otherwise the roles are exchanged. A vector of (50, 10) with offset 20
// gives the bottom left corner, so the text stands above the line and goes on to the right. With
// (0, 50) the same offset gives the top left corner.
Corner ChooseCornerBeside(Path path, const PathOffset& place) {
    const Segment segment = SegmentAtDistance(path, place.distance, place.from).ends;
    if (segment.IsMainlyHorizontal())
        return {.isLeft = segment.GetVector().x > 0, .isTop = place.offset < 0};
    return {.isLeft = place.offset >= 0, .isTop = segment.GetVector().y >= 0};
}

/// Undo and Redo give the text the alignment that it had, which an alignment chosen for it since may have replaced.
bool IsReplayed(const CTextBlock& block) {
    const CUndoTransaction* const edit = block.GetChart() ? block.GetChart()->GetOpenTransaction() : nullptr;
    return edit && edit->IsReplay();
}

void Align(CTextBlock& block, StyleAlign horizontal, StyleAlign vertical) {
    if (IsReplayed(block))
        return;
    CFontStyle current;
    block.GetCharFormat(current, 0);
    // SetCharFormat() fits the frame anew, so it is left out when nothing would change.
    if (current.horizontalAlign == horizontal && current.verticalAlign == vertical)
        return;
    CFontStyle style;
    style.horizontalAlign = horizontal;
    style.verticalAlign = vertical;
    block.SetCharFormat(style, 0);
}

}  // namespace

bool CTextBlock::IsAttachKindSupported(AttachKind kind) const {
    return kind == AttachKind::InFrame || kind == AttachKind::AtAnchor || kind == AttachKind::FromCentre;
}

bool CTextBlock::UpdateAttached() {
    // The pair is settled before the base class updates the attachment. The host point is taken
    // after that, because the side of a shape from which the leader leaves depends on where the
    // block then is.
    if (CConnection* const connection = GetHostConnection(); connection && GetChart())
        AdjustAttachment(*connection);
    const bool isAttached = CDiagramObject::UpdateAttached();
    m_lastHostPoint = HasLeaderLine() ? std::optional{GetHostAttachPoint()} : std::nullopt;
    NoteBoundsChanged();
    return isAttached;
}

/// Chooses the point of the frame that suits the host line as it now runs, and aligns the text toward it.
void CTextBlock::AdjustAttachment(CConnection& connection) {
    const CLine* const line = connection.GetHost().AsLine();
    CAttachPair pair = connection.GetPair();
    if (!line || pair.attached.GetKind() != AttachKind::AtAnchor)
        return;

    switch (pair.host.GetKind()) {
    case AttachKind::AtLineEnd:
        pair.attached = CAttachPoint::AtAnchor(ChooseSideAtEnd(
            GetEndSegment(line->GetPolyline(), pair.host.GetLineEnd()), GetBounds(), pair.attached.GetAnchor()));
        [[fallthrough]];
    case AttachKind::OnSegment:
        Align(*this, StyleAlign::Center, StyleAlign::Center);
        break;
    case AttachKind::BesideLine: {
        // The text is aligned to the corner by which it hangs: TopLeft gives Start and Start,
        // BottomRight gives End and End. When the text changes its length, the edges at the line
        // can then stay while the others move.
        const Corner corner = ChooseCornerBeside(line->GetPolyline(), pair.host.GetPathOffset());
        pair.attached = CAttachPoint::AtAnchor(corner.GetAnchor());
        Align(*this, corner.isLeft ? StyleAlign::Start : StyleAlign::End,
              corner.isTop ? StyleAlign::Start : StyleAlign::End);
        break;
    }
    // The new offset runs from the point on the line to the label's centre: with the point at
    // (100, 100) and the centre at (130, 80) it becomes (30, -20).
    case AttachKind::NearLine:
        // A selected label is the one being moved: it stays, and its offset changes.
        if (IsSelected())
            pair.host =
                CAttachPoint::NearLine(pair.host.GetFramePoint(), GetPosition().GetCenterPt() - GetHostAttachPoint());
        break;
    default:
        break;
    }
    // The pair is a copy, so the points chosen above reach the connection only here.
    GetChart()->GetConnections().SetPair(connection, pair);
}

void CTextBlock::OnConnectionAdded(CConnection& connection) {
    if (&connection == GetLeaderConnection()) {
        m_lastHostPoint = GetHostAttachPoint();
        NoteBoundsChanged();
        Redraw();
    }
}

void CTextBlock::OnConnectionRemoved(CConnection& connection) {
    if (&connection == GetLeaderConnection()) {
        // The redraw comes before the reset, while GetDrawBounds() still takes in the last host
        // point; afterwards the leader's far end could be left on the screen.
        Redraw();
        m_lastHostPoint.reset();
        NoteBoundsChanged();
    }
}

CConnection* CTextBlock::GetLeaderConnection() const {
    // A connection in which this block is the host does not count, even if it has a leader line:
    // that line belongs to the label at its other end.
    const auto found = std::ranges::find_if(GetConnections(), [&](const CConnection* connection) {
        return &connection->GetAttached() == this && connection->GetHostPoint().HasLeaderLine();
    });
    return found == GetConnections().end() ? nullptr : *found;
}

CDiagramObject* CTextBlock::GetLabelHost() const {
    const CConnection* const connection = GetLeaderConnection();
    return connection ? &connection->GetHost() : nullptr;
}

Point CTextBlock::GetHostAttachPoint() const {
    const CConnection* const connection = GetLeaderConnection();
    if (!connection)
        return GetPosition().TopLeft();
    const CDiagramObject& host = connection->GetHost();
    const CAttachPoint& hostPoint = connection->GetHostPoint();
    CAttachPoint start = CAttachPoint::AtAnchor(hostPoint.GetAnchor());
    // NearLine is asked for without its offset, to get the point on the line and not the label's
    // own place. For a shape, the stored anchor gives way to a side chosen from the two
    // rectangles, so the leader can change sides when either object moves.
    if (hostPoint.GetKind() == AttachKind::NearLine)
        start = CAttachPoint::NearLine(hostPoint.GetFramePoint(), {});
    else if (host.IsKindOf(ObjectType::Shape))
        start = CAttachPoint::AtAnchor(AnchorOf(ChooseConnectionSides(host.GetBounds(), GetBounds()).leave));
    // A host that gives no position for the point is met at its centre.
    return host.GetAttachPosition(start).value_or(host.GetBounds().Center());
}

Point CTextBlock::GetLeaderEnd() const {
    const CDiagramObject* const host = GetLabelHost();
    if (!host)
        return GetPosition().TopLeft();
    // With the block named first, this is the side by which the line leaves the block;
    // GetHostAttachPoint() names the host first and gets the host's side.
    return GetSidePoint(AnchorOf(ChooseConnectionSides(GetBounds(), host->GetBounds()).leave), GetBounds());
}

Ref<CSymbol> CTextBlock::MakeLeaderSymbol() const {
    // Built anew on each call from the present ends, so there is no kept symbol to bring up to
    // date after a move.
    Ref<CSymbol> leader = CreatePolygon(std::array{GetLeaderEnd(), GetHostAttachPoint()}, false);
    leader->SetAttributes(m_leaderAttributes);
    return leader;
}

}  // namespace ledgrove
