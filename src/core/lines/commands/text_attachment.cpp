// The commands that tie a text block to a line as its label, and free it again.
#include "core/lines/commands/text_attachment.h"

#include <algorithm>
#include <limits>

#include "core/lines/connections/connection_list.h"
#include "core/lines/geometry/sides.h"
#include "core/lines/line.h"
#include "core/lines/line_queries.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "resources/lines_ids.h"

namespace ledgrove {
namespace {

// Compares the places by how far the text would have to move and keeps the shortest. The ends are
// tried first and only a strictly shorter distance replaces the best, so an end wins a tie against
// a point along the line.
TextAttachPlace FindPlaceOnLine(Path path, const Rect& rect) {
    TextAttachPlace best;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    // Distance and offset run from the text's own anchor to the target. An anchor at (0, 10) and a
    // target at (5, 10) give a squared distance of 25 and a move of (5, 0).
    const auto consider = [&](const CAttachPoint& hostPoint, Point target, Anchor anchor) {
        const Point own = GetSidePoint(anchor, rect);
        if (const std::int64_t distance = DistanceSquared(own, target); distance < bestDistance) {
            best = {{hostPoint, CAttachPoint::AtAnchor(anchor)}, target - own};
            bestDistance = distance;
        }
    };

    for (const LineEnd end : kLineEnds) {
        const Segment last = GetEndSegment(path, end);
        // An end is offered only those sides of the text through which its last segment, in its
        // own direction, would enter.
        for (const Side side : {Side::Left, Side::Right, Side::Top, Side::Bottom}) {
            if (IsEnteredThrough(side, last.GetVector()))
                consider(CAttachPoint::AtLineEnd(end), last.to, AnchorOf(side));
        }
    }
    // Away from the ends, the text's centre is put on the line at the point nearest to it.
    if (const std::optional<NearestPoint> nearest = FindNearestPoint(path, rect.Center()))
        consider(GetSegmentAttachPoint(path, nearest->segment, nearest->point), nearest->point, Anchor::Centre);
    return best;
}

// Describes the rectangle from both ends and keeps the description with the smaller sum of
// distance and offset: 30 + 10 from the source beats 50 + 5 from the destination. The source wins
// a tie. The sum is taken in 64 bits so that it cannot overflow, and the place's own offset stays
// zero.
TextAttachPlace FindPlaceBesideLine(Path path, const Rect& rect) {
    const auto reach = [](const PathOffset& place) { return std::int64_t{place.distance} + place.offset; };
    const PathOffset nearer = std::ranges::min(OffsetOfRect(path, rect, LineEnd::Source),
                                               OffsetOfRect(path, rect, LineEnd::Destination), {}, reach);
    return {{CAttachPoint::BesideLine(nearer), CAttachPoint::AtAnchor(Anchor::Centre)}};
}

CTextBlock* FindSelectedText(const CChart& chart) {
    CDiagramObject* const text = chart.GetSelection().FindFirstOfType(ObjectType::TextBlock);
    return text ? text->AsTextBlock() : nullptr;
}

CLine* FindSelectedLine(const CChart& chart) {
    CDiagramObject* const line = chart.GetSelection().FindFirstOfType(ObjectType::Line);
    return line ? line->AsLine() : nullptr;
}

// Accepts null, which is what FindSelectedText gives when no text is selected. The size is tested
// before front(), which must not be called on an empty list.
bool HangsOnLineAlone(const CTextBlock* text) {
    return text && text->GetConnections().size() == 1 &&
           text->GetConnections().front()->GetHost().IsKindOf(ObjectType::Line);
}

}  // namespace

TextAttachPlace CalcTextAttachPlace(const CLine& line, const Rect& rect) {
    return line.IntersectsRect(rect) ? FindPlaceOnLine(line.GetPolyline(), rect)
                                     : FindPlaceBesideLine(line.GetPolyline(), rect);
}

// The place must have been worked out for the text where it stands now, since its offset is
// relative. The text moves before it is connected, so that the two points of the pair already
// meet.
bool AttachTextAtPlace(CChart& chart, CTextBlock& text, CLine& line, const TextAttachPlace& place) {
    text.DetachFromHosts();
    if (line.GetGroup())
        return false;
    text.Offset(place.offset.x, place.offset.y);
    chart.GetConnections().Connect(line, text, place.pair);
    return true;
}

void AttachTextToLine(CChart& chart, CTextBlock& text, CLine& line) {
    // Worked out before the transaction begins, which changes nothing: if Begin refuses, text and
    // line stay as they were.
    const TextAttachPlace place = CalcTextAttachPlace(line, text.GetBounds());
    CObjectTransaction edit{chart, IDS_UNDO_ATTACH_TEXT, CObjectSet{text}, Record::Geometry};
    if (!edit.Begin())
        return;
    AttachTextAtPlace(chart, text, line, place);
    line.Redraw();
    edit.End();
}

bool CanAttachTextToLine(const CChart& chart) {
    const CTextBlock* const text = FindSelectedText(chart);
    const int count = chart.GetSelection().GetCount();
    if (!text || count > 2)
        return false;
    // With a line selected too, the text's present connections do not matter, because attaching
    // detaches it first.
    if (count == 2)
        return FindSelectedLine(chart) != nullptr;
    const Rect bounds = text->GetBounds();
    const auto crossesText = [&](const CLine* line) { return line->IntersectsRect(bounds).has_value(); };
    // FindLinesIn supplies the candidates for the text's bounds, and each must then really cross
    // them.
    return text->GetConnections().empty() && std::ranges::any_of(FindLinesIn(chart, bounds), crossesText);
}

void AttachSelectedTextToLine(CChart& chart) {
    CTextBlock* const text = FindSelectedText(chart);
    const int count = chart.GetSelection().GetCount();
    if (!text || count > 2)
        return;
    // A text selected alone goes to the line found near its centre; if there is none, nothing
    // happens and no transaction is opened.
    if (CLine* const line = count == 2 ? FindSelectedLine(chart) : FindLineNearPoint(chart, text->GetBounds().Center()))
        AttachTextToLine(chart, *text, *line);
}

bool CanDetachTextFromLine(const CChart& chart) {
    return chart.GetSelection().GetCount() == 1 && HangsOnLineAlone(FindSelectedText(chart));
}

void DetachSelectedTextFromLine(CChart& chart) {
    CTextBlock* const text = FindSelectedText(chart);
    // Tested before the transaction, so a call with nothing to detach opens none. As the text has
    // just one host, DetachFromHosts frees it from that line and nothing else.
    if (!HangsOnLineAlone(text))
        return;
    CChartTransaction edit{chart, IDS_UNDO_DETACH_TEXT};
    if (!edit.Begin())
        return;
    text->DetachFromHosts();
    edit.End();
}

}  // namespace ledgrove
