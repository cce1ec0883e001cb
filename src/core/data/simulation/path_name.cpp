// Decides, from where a line's labels stand among its junctions, which of them speaks for a path.
#include "core/data/simulation/path_name.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/objects/text_block.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

/// From 0 to kEndPosition, with every segment counting the same.
std::optional<int> GetPositionOnLine(const CLine& line, const CAttachPoint& point) {
    // A connection at a line end has no segment place, so it maps straight to one of the two
    // extremes.
    if (point.GetKind() == AttachKind::AtLineEnd)
        return point.GetLineEnd() == LineEnd::Source ? 0 : kEndPosition;
    if (point.GetKind() != AttachKind::OnSegment)
        return std::nullopt;
    // Segments are numbered from 1, and a polyline of n points has n - 1 of them. Halfway along
    // segment 2 of 3, the sum is one and a half times kEndPosition, and a third of that is half of
    // kEndPosition. The sum is made in 64 bits so that many segments cannot overflow it, and a
    // line without segments answers 0.
    const std::int64_t segments = std::ssize(line.GetPolyline()) - 1;
    const SegmentPlace place = point.GetSegmentPlace();
    const std::int64_t along = (std::int64_t{place.segment} - 1) * kEndPosition + place.position;
    return segments > 0 ? static_cast<int>(std::clamp<std::int64_t>(along / segments, 0, kEndPosition)) : 0;
}

/// Where the other object touches the line.
std::optional<int> GetJunction(const CLine& line, const CDiagramObject& other) {
    // A line that ends at the object meets it at the far end, whatever its list of connections
    // says.
    if (line.EndsAt(other))
        return kEndPosition;
    for (const CConnection* connection : line.GetConnections()) {
        // The line may be the host or the attached side of the connection, and the point to read
        // is the one on the line's own side.
        if (&connection->GetAttached() == &other)
            return GetPositionOnLine(line, connection->GetHostPoint());
        if (&connection->GetHost() == &other)
            return GetPositionOnLine(line, connection->GetAttachedPoint());
    }
    return std::nullopt;
}

const CLine* FindFirstJoinedLine(const CLine& line) {
    for (const CConnection* connection : line.GetConnections()) {
        const CDiagramObject& other =
            &connection->GetHost() == &line ? connection->GetAttached() : connection->GetHost();
        if (&other != &line && other.AsLine())
            return other.AsLine();
    }
    return nullptr;
}

/// Whether the label speaks for the way on to `next`, and not for the way into another path's line.
bool ClassifyLabel(const CLine& line, const CTextBlock& label, const CDiagramObject& next, const CLine& other) {
    const auto labelAt = GetJunction(line, label);
    const auto otherAt = GetJunction(line, other);
    const auto nextAt = GetJunction(line, next);
    // Without all three places there is nothing to compare, and the label is accepted.
    if (!labelAt || !otherAt || !nextAt)
        return true;
    // The label counts when it lies between the other line and `next`. With the other line at 30,
    // the label at 50 and `next` at 100 it does; with the other line at 70 it does not, because
    // both then lie beyond the label.
    return *otherAt < *labelAt ? *nextAt > *labelAt : *nextAt < *labelAt && !other.EndsAt(line);
}

std::string FindLabelText(const CLine& line, const CDiagramObject& next,
                          const std::unordered_set<ObjectId>& linesOnPaths) {
    std::vector<CTextBlock*> labels = line.GetAttachedTexts();
    const CLine* other = FindFirstJoinedLine(line);
    // The joined line competes for the labels only if it is on a path from the same origin and is
    // not itself the next step of this one.
    const bool contested = other && other != &next && linesOnPaths.contains(other->GetId());
    if (contested) {
        // The label farthest from `next` is tried first: with `next` at 100, a label at 20
        // (distance 80) comes before one at 90 (distance 10). A label without a known place gets
        // distance 0 and comes last, and equal distances keep their order.
        const int nextAt = GetJunction(line, next).value_or(0);
        std::ranges::stable_sort(labels, std::greater{}, [&](const CTextBlock* label) {
            return std::abs(GetJunction(line, *label).value_or(nextAt) - nextAt);
        });
    }
    for (const CTextBlock* label : labels) {
        if (std::string text = label->GetText();
            !text.empty() && (!contested || ClassifyLabel(line, *label, next, *other)))
            return text;
    }
    return {};
}

}  // namespace

std::string GetPathName(const CRunPath& path, const std::unordered_set<ObjectId>& linesOnPaths) {
    PathCursor cursor{PathCursor::Kind::Destination};
    const CDiagramObject* destination = path.Prev(cursor);
    if (!destination)
        return {};
    const CDiagramObject* next = destination;
    // The first backward step has already answered the destination, so this walk meets the lines
    // from last to first. It stops at the origin, which is no line, or at a line that is no longer
    // found.
    for (const CDiagramObject* object; (object = path.Prev(cursor)) && object->AsLine(); next = object) {
        if (std::string name = FindLabelText(*object->AsLine(), *next, linesOnPaths); !name.empty())
            return name;
    }
    // A line break of the two characters \r\n becomes one space, since \n is dropped first and \r
    // is then replaced.
    const std::string text = ReplaceChar(ReplaceChar(destination->GetText(), '\n', ""), '\r', " ");
    return text.empty() ? destination->GetName() : text;
}

}  // namespace ledgrove
