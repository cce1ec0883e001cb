// One way out of a shape: along one or more lines to the next shape.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "core/model/objects/object_types.h"

namespace ledgrove {

class CChart;
class CObjectSet;

/// A place on a path, for stepping along it.
struct PathCursor {
    enum class Kind {
        End,
        Origin,       ///< Where forward steps start.
        Destination,  ///< Where backward steps start.
        Line,
        PastLines,  ///< The next step answers the shape at the far end, and is the last.
    };

    Kind kind = Kind::End;
    std::size_t line = 0;

    bool operator==(const PathCursor&) const = default;
};

/// Holds ids, not objects: a query answers null for an object that has left the chart.
class CRunPath {
public:
    explicit CRunPath(const CChart* chart) : m_chart{chart} {}

    const CChart* GetChart() const { return m_chart; }
    void Reset() { *this = CRunPath{m_chart}; }
    void SetOrigin(const CDiagramObject* origin);
    void SetDestination(const CDiagramObject* destination);
    void AddLine(const CDiagramObject& line, bool atFront = false);
    void SetName(std::string name) { m_name = std::move(name); }

    CDiagramObject* GetOrigin() const { return Find(m_origin); }
    ObjectId GetOriginId() const { return m_origin; }
    CDiagramObject* GetDestination() const { return Find(m_destination); }
    CDiagramObject* GetFirstLine() const { return m_lines.empty() ? nullptr : Find(m_lines.front()); }
    CObjectSet GetLines() const;
    const std::string& GetName() const { return m_name; }
    /// Over the same objects, whatever the names.
    bool Equals(const CRunPath& other) const;

    // Each answers an object and moves the cursor on; null at the end.

    /// From the origin it passes over the lines: an entity goes straight to the destination.
    CDiagramObject* Next(PathCursor& cursor) const;
    /// From the destination: the destination, the lines from last to first, the origin.
    CDiagramObject* Prev(PathCursor& cursor) const;

    /// What forward steps from the origin answer just before `object`.
    CDiagramObject* ObjectBefore(const CDiagramObject& object) const;

private:
    CDiagramObject* Find(ObjectId id) const;

    const CChart* m_chart;
    ObjectId m_origin = kNoObjectId;
    ObjectId m_destination = kNoObjectId;
    std::vector<ObjectId> m_lines;
    std::string m_name;
};

}  // namespace ledgrove
