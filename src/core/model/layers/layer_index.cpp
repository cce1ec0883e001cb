// Finds the objects and the routing obstacles of one layer by place.
#include "core/model/layers/layer_index.h"

#include "core/model/objects/diagram_object.h"
#include "platform/base/keyed_sort.h"
#include "platform/base/scope.h"

#include <algorithm>
#include <ranges>

namespace ledgrove {

namespace {

/// No two members of a layer share a place.
void SortBottomFirst(std::vector<CDiagramObject*>& objects) {
    // With distinct keys, repeated pointers to one object end up side by side, which the `unique`
    // in `FindObjects` relies on.
    SortByKey(objects, [](const CDiagramObject* object) { return object->GetListOrder(); });
}

}  // namespace

void LayerIndex::Add(CDiagramObject& object) {
    // The lookup makes an empty slot for a new object; an object that is added again keeps its
    // entry and what is indexed for it.
    std::unique_ptr<Entry>& entry = m_entries[&object];
    if (!entry)
        entry = std::make_unique<Entry>();
    entry->object = &object;
    NoteChanged(*entry);
}

// Takes the object out of each index under the box stored in its entry, not its present bounds,
// which may have changed since it was indexed.
void LayerIndex::Remove(CDiagramObject& object) {
    Entry* const entry = Find(&object);
    if (entry && entry->drawnIndexed) {
        m_drawn.Remove(&object, entry->drawn);
    }
    m_overhanging.Remove(&object);
    if (entry && entry->obstaclesIndexed) {
        m_obstacles.Remove(entry, ObstacleHull(*entry));
    }
    // Comes last, because the entry holds the keys used above and `m_obstacles` points to it. The
    // work lists may still name the object; `Find` then returns null for it.
    m_entries.erase(&object);
}

void LayerIndex::NoteChanged(CDiagramObject& object) {
    // Throws `std::out_of_range` for an object that was not added.
    NoteChanged(*m_entries.at(&object));
}

void LayerIndex::NoteChanged(Entry& entry) {
    // The flag tells that the object is listed already, so ten changes between two queries cost
    // one measurement.
    if (!std::exchange(entry.boundsStale, true)) {
        m_staleBounds.push_back(entry.object);
    }
    if (!std::exchange(entry.obstaclesStale, true)) {
        m_staleObstacles.push_back(entry.object);
    }
}

LayerIndex::Entry* LayerIndex::Find(const CDiagramObject* object) {
    const auto found = m_entries.find(object);
    return found != m_entries.end() ? found->second.get() : nullptr;
}

Rect LayerIndex::ObstacleHull(const Entry& entry) {
    // Derived from the stored obstacles, so it must be computed before they are overwritten.
    // Obstacles from 0 to 10 and from 20 to 30 give a hull from 0 to 30.
    Rect hull = entry.firstObstacle;
    if (entry.moreObstacles) {
        for (const Rect& obstacle : *entry.moreObstacles) {
            hull = hull.Hull(obstacle);
        }
    }
    return hull.Normalized();
}

// Brings the indexes of bounds up to date before a query. A query made while an object is being
// measured returns at once and gets its answer from what is indexed so far.
void LayerIndex::Refresh() {
    // A line works out its bounds when it is asked for them, and may query the layer to do so.
    if (m_refreshing) {
        return;
    }
    const ScopedValue refreshing{m_refreshing, true};
    m_drawn.Reserve(m_staleBounds.size());
    // Takes from the end instead of iterating, since measuring one object may note others and so
    // make the list grow.
    while (!m_staleBounds.empty()) {
        Entry* const entry = Find(m_staleBounds.back());
        m_staleBounds.pop_back();
        // An object that was removed and added again can be listed twice; the first turn clears
        // the flag and the second is skipped.
        if (entry && entry->boundsStale) {
            Measure(*entry);
        }
    }
}

void LayerIndex::Measure(Entry& entry) {
    CDiagramObject& object = *entry.object;
    const Rect drawn = object.GetDrawBounds().Normalized();
    // Everything by which `FindObjects` can find the object: draw bounds, bounds and field
    // indicator.
    Rect reach = drawn.Hull(object.GetBounds());
    if (const Rect indicator = object.GetIndicatorRect(); !indicator.IsEmpty()) {
        reach = reach.Hull(indicator);
    }
    // Cleared after the object was asked for its bounds, so a change it notes about itself
    // meanwhile does not list it again.
    entry.boundsStale = false;
    // An object whose draw bounds are the same as before keeps its place in the index.
    if (!entry.drawnIndexed || entry.drawn != drawn) {
        if (entry.drawnIndexed) {
            m_drawn.Remove(&object, entry.drawn);
        }
        m_drawn.Insert(&object, drawn);
        entry.drawn = drawn;
        entry.drawnIndexed = true;
    }
    // With draw bounds from 0 to 100 and an indicator that ends at 110, the reach is 0 to 110 and
    // the object is kept here as well. Once nothing sticks out, it is taken out again.
    if (reach == drawn) {
        m_overhanging.Remove(&object);
    } else {
        m_overhanging.Set(&object, reach);
    }
}

std::vector<CDiagramObject*> LayerIndex::FindObjects(const Rect& area) {
    Refresh();
    constexpr std::size_t kUsualAnswer = 16;
    std::vector<CDiagramObject*> found;
    found.reserve(kUsualAnswer);
    const auto take = [&](CDiagramObject* object) { found.push_back(object); };
    m_drawn.Visit(area, take);
    m_overhanging.Visit(area, take);
    SortBottomFirst(found);
    // An object that overhangs can be found through both indexes.
    found.erase(std::ranges::unique(found).begin(), found.end());
    return found;
}

std::vector<CDiagramObject*> LayerIndex::FindDrawnObjects(const Rect& area) {
    Refresh();
    std::vector<CDiagramObject*> found;
    m_drawn.VisitWithBounds(area, [&](CDiagramObject* object, const Rect& bounds) {
        // Leaves out what merely touches: an area from 0 to 10 does not take bounds from 10 to 20,
        // but it takes a vertical line at 5.
        if (Overlaps(bounds, area)) {
            found.push_back(object);
        }
    });
    SortBottomFirst(found);
    return found;
}

std::vector<CDiagramObject*> LayerIndex::FindLines(std::span<const Rect> areas) {
    Refresh();
    std::vector<CDiagramObject*> lines;
    const auto take = [&](const Rect& area, CDiagramObject* object) {
        // Tests the line's own bounds, as its draw bounds or indicator may reach an area that the
        // line itself does not.
        if (object->IsKindOf(ObjectType::Line) && Overlaps(area, object->GetBounds())) {
            lines.push_back(object);
        }
    };
    for (const Rect& area : areas) {
        m_drawn.Visit(area, [&](CDiagramObject* object) { take(area, object); });
        m_overhanging.Visit(area, [&](CDiagramObject* object) { take(area, object); });
    }
    // Sorting by pointer brings together a line found for several areas or in both indexes, so the
    // z-order is worked out once for each line.
    std::ranges::sort(lines);
    lines.erase(std::ranges::unique(lines).begin(), lines.end());
    SortBottomFirst(lines);
    return lines;
}

Size LayerIndex::GetExtent() {
    Refresh();
    const Rect bounds = m_drawn.GetBounds().value_or(Rect{});
    // An empty layer gives 0 by 0, and so does one whose objects all end left of and above the
    // origin.
    return {std::max(bounds.right, 0), std::max(bounds.bottom, 0)};
}

void LayerIndex::UpdateObstacles(int margin) {
    m_obstacles.Reserve(m_staleObstacles.size());
    for (const CDiagramObject* object : std::exchange(m_staleObstacles, {})) {
        Entry* const entry = Find(object);
        // Skips objects that have left and second listings of the same object.
        if (!entry || !std::exchange(entry->obstaclesStale, false)) {
            continue;
        }
        // The key under which the entry is indexed now; it must be taken before the obstacles
        // below replace the ones it comes from.
        const std::optional<Rect> former = entry->obstaclesIndexed ? std::optional{ObstacleHull(*entry)} : std::nullopt;
        // One buffer serves every object, so its memory is used again.
        std::vector<Rect>& obstacles = m_measuredObstacles;
        obstacles.clear();
        object->AddRouteObstacles(obstacles);
        std::optional<Rect> hull;
        for (Rect& obstacle : obstacles) {
            // Grows each side: with a margin of 8, an obstacle from 0 to 10 becomes -8 to 18.
            obstacle = obstacle.Inflated(margin);
            // The first obstacle is joined with itself, which starts the hull without an empty
            // rectangle at the origin.
            hull = hull.value_or(obstacle).Hull(obstacle);
        }
        if (hull) {
            entry->firstObstacle = obstacles.front();
            if (obstacles.size() == 1) {
                entry->moreObstacles.reset();
            } else if (entry->moreObstacles) {
                entry->moreObstacles->assign(obstacles.begin() + 1, obstacles.end());
            } else {
                entry->moreObstacles = std::make_unique<std::vector<Rect>>(obstacles.begin() + 1, obstacles.end());
            }
            // The index holds a pointer to the entry, so obstacles that change within the same
            // hull need no new insertion. An entry not indexed before has no `former` and is
            // always inserted.
            if (const Rect kept = hull->Normalized(); kept != former) {
                if (former) {
                    m_obstacles.Remove(entry, *former);
                }
                m_obstacles.Insert(entry, kept);
            }
            entry->obstaclesIndexed = true;
        } else {
            // `firstObstacle` may keep its old value, since it counts only while
            // `obstaclesIndexed` is set.
            entry->moreObstacles.reset();
            if (former) {
                m_obstacles.Remove(entry, *former);
            }
            entry->obstaclesIndexed = false;
        }
    }
}

void LayerIndex::FindObstacles(const Rect& area, std::vector<Rect>& found, bool inZOrder) const {
    const auto add = [&](const Entry* entry) {
        // The index matches the hull, so each obstacle is tested by itself. With obstacles from 0
        // to 10 and 90 to 100, an area from 40 to 50 meets the hull but neither obstacle.
        if (entry->firstObstacle.Touches(area)) {
            found.push_back(entry->firstObstacle);
        }
        if (entry->moreObstacles) {
            std::ranges::copy_if(*entry->moreObstacles, std::back_inserter(found),
                                 [&](const Rect& obstacle) { return obstacle.Touches(area); });
        }
    };
    // The route search asks this at every step of every connector, in no order: it gets what the index visits.
    if (!inZOrder) {
        m_obstacles.Visit(area, add);
        return;
    }
    std::vector<const Entry*> entries = m_obstacles.Query(area);
    // Obstacles of one object stay together, in the order the object gave them.
    SortByKey(entries, [](const Entry* entry) { return entry->object->GetListOrder(); });
    std::ranges::for_each(entries, add);
}

void LayerIndex::NoteCrossingsStale(CDiagramObject& line) {
    // A line without an entry is ignored, and one that is already waiting is not listed again.
    if (Entry* const entry = Find(&line); entry && !std::exchange(entry->crossingsStale, true)) {
        m_staleCrossings.push_back(&line);
    }
}

std::vector<CDiagramObject*> LayerIndex::TakeStaleCrossings() {
    std::vector<CDiagramObject*> lines;
    for (const CDiagramObject* line : std::exchange(m_staleCrossings, {})) {
        // Lines that left the layer after asking drop out here, without their pointers being
        // followed.
        if (Entry* const entry = Find(line); entry && std::exchange(entry->crossingsStale, false)) {
            lines.push_back(entry->object);
        }
    }
    SortBottomFirst(lines);
    std::ranges::reverse(lines);
    return lines;
}

}  // namespace ledgrove
