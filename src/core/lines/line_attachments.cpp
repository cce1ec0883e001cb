// What hangs on a line: the places that it offers, and the texts attached there.
#include "core/lines/line.h"

#include "core/data/links/record_labels.h"
#include "core/lines/connections/connection_list.h"
#include "core/lines/geometry/sides.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/text_block.h"

namespace ledgrove {
namespace {

/// The text touches the end with the side that faces along the line, and so lies beyond the end.
CAttachPair PairAtEnd(Path path, LineEnd end) {
    // Turns places on a line into points, and keeps what is attached there in place when the route
    // changes. The line stores no list of its texts: each query walks its connections and picks
    // them by the kind of their host point. AttachText builds a pair of attach points, one on the
    // line and one on the text, and hands it to the chart's connection list. A place on a segment
    // carries a segment place and an overall position along the line, and
    // RefreshSegmentAttachments uses one to mend the other.
    const Side side = ChooseSidesFromOffset(-GetEndSegment(path, end).GetVector()).leave;
    // At an end where the line runs to the right, this is the text's left side, so the text lies
    // to the right of the end.
    return {CAttachPoint::AtLineEnd(end), CAttachPoint::AtAnchor(AnchorOf(side))};
}

CAttachPair PairForText(Path path, int place, const PathOffset& beside) {
    const CAttachPoint centre = CAttachPoint::AtAnchor(Anchor::Centre);
    switch (place) {
    case kTextBesideLine:
        return {CAttachPoint::BesideLine(beside), centre};
    case kTextAtSource:
        return PairAtEnd(path, LineEnd::Source);
    case kTextAtDestination:
        return PairAtEnd(path, LineEnd::Destination);
    default:
        const int wanted = place == kTextOnFirstSegment ? 1 : place;
        // Segments count from 1, so kTextOnLastSegment, which is 0, is never found and falls
        // through to the count, as does a number that is too high. On a path of three segments, 2
        // stays 2, while 0 and 7 both give 3.
        const int number = HasSegment(path, wanted) ? wanted : CountSegments(path);
        const Segment segment = GetSegment(path, number);
        return {GetSegmentAttachPoint(path, number, MiddleOf(segment.from, segment.to)), centre};
    }
}

}  // namespace

bool CLine::IsAttachKindSupported(AttachKind kind) const {
    return kind == AttachKind::OnSegment || kind == AttachKind::AtLineEnd || kind == AttachKind::BesideLine ||
           kind == AttachKind::NearLine;
}

std::optional<Point> CLine::GetAttachPosition(const CAttachPoint& point) const {
    switch (point.GetKind()) {
    case AttachKind::OnSegment:
        // A route laid out anew can have fewer segments than the place was made for.
        if (!HasSegment(GetPolyline(), point.GetSegmentPlace().segment))
            return std::nullopt;
        return PointAtPlace(GetPolyline(), point.GetSegmentPlace());
    case AttachKind::AtLineEnd:
        if (point.GetLineEnd() != LineEnd::Source && point.GetLineEnd() != LineEnd::Destination)
            return std::nullopt;
        return GetEndPoint(point.GetLineEnd());
    case AttachKind::BesideLine:
        return GetPointAtDistance(point.GetPathOffset());
    case AttachKind::NearLine:
        // The frame point only says where to look: it is mapped into the line's present frame and
        // then drawn to the nearest point of the path, so the place follows the line when it is
        // reshaped.
        if (const auto nearest = GetNearestPoint(GetPosition().MapPoint(kThousandths, point.GetFramePoint())))
            return nearest->point + point.GetOffset();
        return std::nullopt;
    default:
        return CDiagramObject::GetAttachPosition(point);
    }
}

void CLine::GetAttachPoint(CAttachPair& pair, const CDiagramObject& attached) const {
    // Other kinds keep the host point they came with. A place on a segment is chosen again from
    // where the attached object's own point now lies, and stays unchanged when no such point is
    // found.
    if (pair.host.GetKind() != AttachKind::OnSegment)
        return;
    const std::optional<Point> point = attached.GetAttachPosition(pair.attached);
    if (const std::optional<NearestPoint> nearest = point ? GetNearestPoint(*point) : std::nullopt)
        pair.host = GetSegmentAttachPoint(GetPolyline(), nearest->segment, nearest->point);
}

/// Finds a new place for whatever rests on a segment that is gone. Undo and Redo give back the route and the places on
/// it each as it was recorded, in either order: a line calculated in between may lack the segment of a place that has
/// come back before its route, which keeps it.
void CLine::RefreshSegmentAttachments() {
    const Path path = GetPolyline();
    if (IsEmpty())
        return;
    const bool replaying = IsReplaying();
    for (CConnection* connection : GetConnections()) {
        const CAttachPoint& point = connection->GetHostPoint();
        // The list also holds the connections of the line's own ends, where another object is the
        // host.
        if (&connection->GetHost() != this || point.GetKind() != AttachKind::OnSegment)
            continue;
        SegmentPlace place = point.GetSegmentPlace();
        int overall = point.GetOverallPosition();
        if (!HasSegment(path, place.segment) && replaying)
            continue;
        if (!HasSegment(path, place.segment))
            place = SegmentFromPosition(path, overall);
        else if (overall < 1 || overall > kEndPosition)
            overall = AttachedPositionFromSegment(path, place);
        // Needs the line to be on a chart; Recalc and AttachText both test for that before they
        // call.
        GetChart()->GetConnections().SetPair(*connection,
                                             {CAttachPoint::OnSegment(place, overall), connection->GetAttachedPoint()});
    }
}

std::vector<CTextBlock*> CLine::GetAttachedTexts() const {
    std::vector<CTextBlock*> texts;
    for (const CConnection* connection : GetConnections()) {
        const AttachKind kind = connection->GetHostPoint().GetKind();
        CTextBlock* const text = connection->GetAttached().AsTextBlock();
        // No test of the host is needed: in the connections of the line's own ends the attached
        // object is a line, not a text. Texts at the line's ends are left to GetEndText.
        if (text && (kind == AttachKind::OnSegment || kind == AttachKind::BesideLine))
            texts.push_back(text);
    }
    return texts;
}

CTextBlock* CLine::GetAttachedText(int index) const {
    const std::vector<CTextBlock*> texts = GetAttachedTexts();
    return index >= 0 && index < std::ssize(texts) ? texts[index] : nullptr;
}

std::optional<std::string> CLine::GetAttachedTextString(int index) const {
    const CTextBlock* const text = GetAttachedText(index);
    // No text and an empty text stay distinct: only the first gives nothing.
    return text ? std::optional{text->GetText()} : std::nullopt;
}

CTextBlock* CLine::GetEndText(LineEnd end) const {
    for (const CConnection* connection : GetConnections()) {
        const CAttachPoint& point = connection->GetHostPoint();
        CTextBlock* const text = connection->GetAttached().AsTextBlock();
        // With several texts at the same end, the first in connection order is the answer.
        if (text && point.GetKind() == AttachKind::AtLineEnd && point.GetLineEnd() == end)
            return text;
    }
    return nullptr;
}

std::optional<std::string> CLine::GetLabelText() const {
    const CTextBlock* const label = GetRecordLabel(*this);
    return label ? std::optional{label->GetText()} : std::nullopt;
}

void CLine::SetLabelFromSource(std::optional<std::string_view> recordName) {
    if (recordName)
        AddRecordLabel(*this, *recordName);
    else if (const CShape* const source = GetRecordShapeOfLine(*this))
        AddRecordLabel(*this, GetFirstUnusedRecordName(*source));
}

bool CLine::AttachText(CTextBlock& text, int place, int distance, int offset) {
    // A line that is not on a chart yet borrows that of the text.
    CChart* const chart = GetChart() ? GetChart() : text.GetChart();
    if (!chart)
        return false;
    text.DetachFromHosts();
    chart->GetConnections().Connect(*this, text, PairForText(GetPolyline(), place, {distance, offset}));
    // With a borrowed chart the refresh has to wait, as it works through the line's own. SetChart
    // flags the line, and Recalc then catches up.
    if (GetChart())
        RefreshSegmentAttachments();
    return true;
}

}  // namespace ledgrove
