// Finds the objects and the routing obstacles of one layer by place.
#pragma once

#include "platform/graphics/geometry/primitives.h"
#include "platform/graphics/geometry/spatial_index.h"

#include <memory>
#include <span>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

namespace ledgrove {

class CDiagramObject;

/// Whether the rectangles share more than an edge. Unlike `Rect::Intersects`, it holds for a horizontal or vertical
/// line, whose box has no area.
constexpr bool Overlaps(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

/// An edit only notes which objects changed; they are measured at the next query. All answers come in z-order.
class LayerIndex {
public:
    void Add(CDiagramObject& object);
    void Remove(CDiagramObject& object);
    void NoteChanged(CDiagramObject& object);

    std::vector<CDiagramObject*> FindObjects(const Rect& area);
    std::vector<CDiagramObject*> FindDrawnObjects(const Rect& area);
    /// The lines that `FindObjects` gives for one of the areas and whose bounds overlap that area, each once.
    std::vector<CDiagramObject*> FindLines(std::span<const Rect> areas);
    Size GetExtent();

    void UpdateObstacles(int margin);
    /// Without `inZOrder`, in the index's own order.
    void FindObstacles(const Rect& area, std::vector<Rect>& found, bool inZOrder) const;

    void NoteCrossingsStale(CDiagramObject& line);
    std::vector<CDiagramObject*> TakeStaleCrossings();

private:
    struct Entry {
        CDiagramObject* object = nullptr;
        /// While `obstaclesIndexed`. It lies in the entry, where the route search finds it at once: most objects have
        /// one obstacle at most. The entry is kept in the obstacles' index under the hull of its obstacles.
        Rect firstObstacle;
        /// Null for the most, which have one obstacle at most.
        std::unique_ptr<std::vector<Rect>> moreObstacles;
        /// What the object is kept under in the index of draw bounds, while `drawnIndexed`.
        Rect drawn;
        bool drawnIndexed = false;
        bool obstaclesIndexed = false;
        bool boundsStale = false;
        bool obstaclesStale = false;
        bool crossingsStale = false;
    };

    /// May name objects that have left the layer since; those are looked up, never followed.
    using WorkList = std::vector<const CDiagramObject*>;

    Entry* Find(const CDiagramObject* object);
    /// What the entry is kept under in the obstacles' index, while it is there.
    static Rect ObstacleHull(const Entry& entry);
    void Refresh();
    void NoteChanged(Entry& entry);
    void Measure(Entry& entry);

    /// Open addressing, so that a lookup reads one run of slots; the entries keep their places for the obstacles'
    /// index.
    boost::unordered_flat_map<const CDiagramObject*, std::unique_ptr<Entry>> m_entries;
    /// Every object under its draw bounds, which its entry keeps.
    BareSpatialIndex<CDiagramObject> m_drawn;
    /// The few objects whose bounds or field indicator reach beyond their draw bounds.
    SpatialIndex<CDiagramObject> m_overhanging;
    BareSpatialIndex<const Entry> m_obstacles;
    WorkList m_staleBounds;
    WorkList m_staleObstacles;
    WorkList m_staleCrossings;
    /// Room for an object's obstacles as they are measured.
    std::vector<Rect> m_measuredObstacles;
    bool m_refreshing = false;
};

}  // namespace ledgrove
