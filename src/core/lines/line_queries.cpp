// Finds the lines of a chart that stand in some relation to a place or an object.
#include "core/lines/line_queries.h"

#include <algorithm>

#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"

namespace ledgrove {
namespace {

// Finds lines by area, by their ends, by nearness and by the way Cause and Effect branches hang on
// each other. Candidates are gathered first, possibly twice, and then sorted by layer and place in
// the list. Sorting also puts repeated pointers side by side, which the removal of duplicates
// depends on. The branch queries share FindBranches for one level of branching and AddBranches for
// order and filter.
void SortInDrawingOrder(std::vector<CLine*>& lines) {
    std::ranges::sort(lines, {}, [](const CLine* line) {
        return std::pair{line->GetLayerIndex(), line->GetListOrder()};
    });
    lines.erase(std::ranges::unique(lines).begin(), lines.end());
}

std::vector<CLine*> FindBranches(const CDiagramObject& object) {
    std::vector<CLine*> branches;
    for (const CConnection* connection : HostedConnections(object)) {
        CLine* const line = connection->GetAttached().AsLine();
        // A line of another style, or one that is attached here without ending on the object, is
        // no branch.
        if (line && line->GetRoutingStyle() == RoutingStyle::CauseAndEffect && line->EndsAt(object))
            branches.push_back(line);
    }
    return branches;
}

// Takes the list by value because sorting reorders it. AddUnique lets a caller gather the branches
// of several objects in one set.
void AddBranches(std::vector<CLine*> lines, CObjectSet& branches, BranchFilter filter) {
    SortInDrawingOrder(lines);
    for (CLine* line : lines) {
        if (filter == BranchFilter::All || !line->IsSelected())
            branches.AddUnique(*line);
    }
}

}  // namespace

std::vector<CLine*> FindLinesIn(const CChart& chart, const Rect& area) {
    std::vector<CLine*> lines;
    // The count starts at the master layer, so lines placed there are found too.
    for (int index = kMasterLayer; index < chart.GetLayerCount(); ++index) {
        for (CDiagramObject* object : chart.GetLayer(index)->FindObjects(area)) {
            if (CLine* const line = object->AsLine())
                lines.push_back(line);
        }
    }
    return lines;
}

std::vector<CLine*> FindLinesAtEnds(const CChart& chart, std::span<const CLineEndInfo> ends) {
    std::vector<CLine*> lines;
    for (const CLineEndInfo& end : ends) {
        // The area is a single point, and the test is on bounds. A line that merely passes over
        // the point, or whose box covers it, is therefore returned as well; callers must check the
        // ends themselves.
        std::ranges::copy(FindLinesIn(chart, Rect::FromCorners(end.point, end.point)), std::back_inserter(lines));
        if (!end.object)
            continue;
        // Those that have yet to follow their host are not where their ends are.
        for (const CConnection* connection : HostedConnections(*end.object)) {
            if (CLine* const line = connection->GetAttached().AsLine())
                lines.push_back(line);
        }
    }
    // A line found both by place and through its host is in the list twice until this step.
    SortInDrawingOrder(lines);
    return lines;
}

CLine* FindLineNearPoint(const CChart& chart, Point point) {
    CLine* best = nullptr;
    std::int64_t bestDistance = 0;
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        CLine* const line = object.AsLine();
        const std::optional<NearestPoint> nearest = line ? line->GetNearestPoint(point) : std::nullopt;
        // Until a first line is found, bestDistance means nothing, hence the test of best. On a
        // tie the line met first stays. Squared distances order the same way as distances, so no
        // root is taken.
        if (nearest && (!best || nearest->distanceSquared < bestDistance)) {
            best = line;
            bestDistance = nearest->distanceSquared;
        }
    }
    return best;
}

void CollectBranchLines(const CDiagramObject& object, CObjectSet& branches, BranchFilter filter) {
    AddBranches(FindBranches(object), branches, filter);
}

// Goes two levels down from the object at the line's destination. If A and B end on a spine and T
// ends on B, a call with A adds T, but neither A nor B. A line without a host there adds nothing.
void CollectSubBranchLines(const CLine& line, CObjectSet& branches, BranchFilter filter) {
    const CDiagramObject* const spine = line.GetConnectedObject(LineEnd::Destination);
    if (!spine)
        return;
    std::vector<CLine*> lines;
    for (const CLine* branch : FindBranches(*spine))
        std::ranges::copy(FindBranches(*branch), std::back_inserter(lines));
    AddBranches(std::move(lines), branches, filter);
}

}  // namespace ledgrove
