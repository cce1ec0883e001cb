// All the paths out of one shape.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "core/data/simulation/run_path.h"

namespace ledgrove {

/// Paths follow lines from source to destination, through every line that branches off, and end at the first shape.
/// They stand depth first, in the order of the objects' ids. Building one looks only at the connections on the way.
class CRunPathSet {
public:
    /// 0 is no mark; as an argument it stands for any mark.
    using PathMark = std::uint32_t;
    /// The number of a path, from 1; 0 ends an enumeration.
    using Cursor = std::uint16_t;

    /// Only a shape has paths.
    explicit CRunPathSet(const CDiagramObject& origin);
    /// For the origin that the id names in the chart: without paths where it names no shape there.
    CRunPathSet(const CChart* chart, ObjectId origin);

    int GetCount() const { return static_cast<int>(m_paths.size()); }
    bool HasPaths() const { return !m_paths.empty(); }
    CDiagramObject* GetOrigin() const;

    /// With its name. Empty for an index outside the set.
    CRunPath FillPath(int index) const;
    /// Each answers the path at the cursor, and moves the cursor to the next one, or the next one with that mark.
    std::optional<CRunPath> NextPath(Cursor& cursor) const;
    std::optional<CRunPath> NextMarkedPath(Cursor& cursor, PathMark mark = 0) const;

    // An index outside the set is ignored.
    bool IsMarked(int index) const { return Holds(index) && m_paths[index].mark != 0; }
    void Mark(int index, PathMark mark = 1);
    void Unmark(int index);
    void MarkAll(PathMark mark = 1);
    void UnmarkAll();
    int CountMarked(PathMark mark = 0) const;

private:
    /// The origin, a line, or the shape at which a path ends.
    struct CRunPathNode {
        ObjectId id = kNoObjectId;
        std::size_t parent = 0;  ///< Node 0 is the origin.
    };

    struct Path {
        std::size_t leaf = 0;
        PathMark mark = 0;

        bool Has(PathMark wanted) const { return wanted == 0 ? mark != 0 : mark == wanted; }
    };

    bool Holds(int index) const { return index >= 0 && index < GetCount(); }
    void Build(const CDiagramObject& origin);

    const CChart* m_chart;
    std::vector<CRunPathNode> m_nodes;
    std::vector<Path> m_paths;
    std::unordered_set<ObjectId> m_linesOnPaths;
};

}  // namespace ledgrove
