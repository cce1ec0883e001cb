// Finds the paths out of a shape, and keeps their marks.
#include "core/data/simulation/run_path_set.h"

#include <algorithm>
#include <functional>

#include "core/data/simulation/path_name.h"
#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "platform/base/text/resource_strings.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

/// The lines that start on the object and, for a line, the shape at which it ends.
std::vector<const CDiagramObject*> GetNextObjects(const CDiagramObject& object) {
    std::vector<const CDiagramObject*> next;
    // A line counts as a way out only if its source end is attached here; one that ends on the
    // object is passed over.
    for (const CConnection* connection : HostedConnections(object)) {
        if (connection->GetAttached().AsLine() && connection->IsLineEnd(LineEnd::Source))
            next.push_back(&connection->GetAttached());
    }
    // Only a shape is taken as the end. Where a line ends on another line, the path does not go on
    // along that one.
    const CDiagramObject* end = object.AsLine() ? object.AsLine()->GetConnectedObject(LineEnd::Destination) : nullptr;
    if (end && end->AsShape())
        next.push_back(end);
    return next;
}

}  // namespace

// Node 0 is made even when no paths are built, because GetOrigin reads the first node without a
// test.
CRunPathSet::CRunPathSet(const CDiagramObject& origin) : m_chart{origin.GetChart()}, m_nodes{{origin.GetId()}} {
    if (origin.AsShape() && m_chart)
        Build(origin);
}

CRunPathSet::CRunPathSet(const CChart* chart, ObjectId origin) : m_chart{chart}, m_nodes{{origin}} {
    if (const CDiagramObject* found = chart ? chart->FindObjectById(origin) : nullptr; found && found->AsShape())
        Build(*found);
}

void CRunPathSet::Build(const CDiagramObject& origin) {
    struct Step {
        const CDiagramObject* object;
        std::size_t parent;
    };
    // The steps still to take form a stack, each with the node from which it was reached, so that
    // a long chain of lines needs no recursion.
    std::vector<Step> pending;
    const auto expand = [&](const CDiagramObject& object, std::size_t node) {
        auto next = GetNextObjects(object);
        // The ids are sorted downwards because the stack gives back the last one pushed: 7, 5, 3
        // go in, and 3 is followed first.
        std::ranges::sort(next, std::greater{}, &CDiagramObject::GetId);
        for (const CDiagramObject* following : next)
            pending.push_back({following, node});
    };

    // A line has one source, so that it is met once; the set only guards against damaged connections.
    std::unordered_set<const CDiagramObject*> entered;
    for (expand(origin, 0); !pending.empty();) {
        const Step step = pending.back();
        pending.pop_back();
        // A node is added for each arrival, not for each object. Two paths to the same shape have
        // two leaves, each with its own way back through the parents.
        m_nodes.push_back({step.object->GetId(), step.parent});
        if (step.object->AsShape())
            m_paths.push_back({m_nodes.size() - 1});
        else if (entered.insert(step.object).second)
            expand(*step.object, m_nodes.size() - 1);
    }

    // Only lines that lead to a shape are collected, as the climb starts at the leaves. It stops
    // at the first line already in the set, since an earlier climb has added those above it.
    for (const Path& path : m_paths) {
        std::size_t node = m_nodes[path.leaf].parent;
        while (node != 0 && m_linesOnPaths.insert(m_nodes[node].id).second)
            node = m_nodes[node].parent;
    }
}

CDiagramObject* CRunPathSet::GetOrigin() const {
    return m_chart ? m_chart->FindObjectById(m_nodes.front().id) : nullptr;
}

CRunPath CRunPathSet::FillPath(int index) const {
    CRunPath path{m_chart};
    if (!Holds(index))
        return path;
    const CRunPathNode& leaf = m_nodes[m_paths[index].leaf];
    path.SetOrigin(GetOrigin());
    path.SetDestination(m_chart->FindObjectById(leaf.id));
    // The climb goes from the leaf towards node 0, so each line is put at the front to give the
    // order from origin to destination.
    for (std::size_t node = leaf.parent; node != 0; node = m_nodes[node].parent) {
        if (const CDiagramObject* line = m_chart->FindObjectById(m_nodes[node].id))
            path.AddLine(*line, true);
    }
    // The name is sought last, because GetPathName walks the destination and the lines just set. A
    // path without any text is numbered from 1: index 0 gets the number 1.
    const std::string name = GetPathName(path, m_linesOnPaths);
    path.SetName(name.empty() ? FormatResString(IDS_PATH_NUMBER, index + 1) : name);
    return path;
}

std::optional<CRunPath> CRunPathSet::NextPath(Cursor& cursor) const {
    // The cursor is one more than the index, so a cursor of 0 gives -1, which Holds refuses.
    const int index = cursor - 1;
    if (!Holds(index))
        return std::nullopt;
    // With three paths the cursor goes 1, 2, 3 and then 0. The last path is still answered by the
    // call that sets the cursor to 0.
    cursor = cursor < GetCount() ? cursor + 1 : 0;
    return FillPath(index);
}

std::optional<CRunPath> CRunPathSet::NextMarkedPath(Cursor& cursor, PathMark mark) const {
    auto path = NextPath(cursor);
    // The mark decides where the cursor goes next, not which path is answered now. With paths 2
    // and 4 marked, a call at 2 answers path 2, passes over 3 and leaves the cursor at 4.
    while (path && cursor != 0 && !m_paths[cursor - 1].Has(mark))
        cursor = cursor < GetCount() ? cursor + 1 : 0;
    return path;
}

void CRunPathSet::Mark(int index, PathMark mark) {
    // A mark of 0 would mean unmarked, so it is raised to 1.
    if (Holds(index))
        m_paths[index].mark = std::max<PathMark>(mark, 1);
}

void CRunPathSet::Unmark(int index) {
    if (Holds(index))
        m_paths[index].mark = 0;
}

void CRunPathSet::MarkAll(PathMark mark) {
    for (int index = 0; index < GetCount(); ++index)
        Mark(index, mark);
}

void CRunPathSet::UnmarkAll() {
    for (Path& path : m_paths)
        path.mark = 0;
}

int CRunPathSet::CountMarked(PathMark mark) const {
    return static_cast<int>(std::ranges::count_if(m_paths, [&](const Path& path) { return path.Has(mark); }));
}

}  // namespace ledgrove
