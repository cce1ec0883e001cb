// Finding a chart's objects: by id, under a point, or all that a search has to visit.
#include "core/model/chart/chart.h"

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/page/page_layout.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"

#include <algorithm>
#include <ranges>
#include <tuple>
#include <unordered_map>

namespace ledgrove {

namespace {

/// No object is hit farther outside its boxes than this: lines have a tolerance, and small shapes a least size.
constexpr int kHitReach = kUnitsPerInch / 4;

// Editable takes the layers that the chart lets the user edit, which can include the master layer.
// Visible takes the layers that are shown, locked or not, but leaves the master layer out.
enum class HitLayers { Editable, Visible };

/// What the point may hit on those layers, in the order of a backward walk.
std::vector<CDiagramObject*> FindHitCandidates(const CChart& chart, Point point, CDiagramObject* also = nullptr,
                                               HitLayers layers = HitLayers::Editable) {
    // The point becomes an empty rectangle that grows by a quarter inch to each side. This only
    // gathers candidates: callers must still ask each object's own HitTest.
    const Rect area = Rect{point.x, point.y, point.x, point.y}.Inflated(kHitReach, kHitReach);
    std::vector<CDiagramObject*> candidates;
    for (int index = chart.GetLayerCount() - 1; index >= kMasterLayer; --index) {
        const CLayer& layer = *chart.GetLayer(index);
        if (layers == HitLayers::Editable ? !chart.IsLayerEditable(layer)
                                          : index == kMasterLayer || !layer.IsVisible()) {
            continue;
        }
        if (chart.IsDepartmentLayer(index)) {
            // Lanes go ahead of their layer's objects and are not narrowed down by the area, so
            // each of them is a candidate wherever the point lies.
            const std::vector<CDepartment*>& lanes = chart.GetDepartments().GetLanes();
            candidates.insert(candidates.end(), lanes.begin(), lanes.end());
        }
        std::vector<CDiagramObject*> found = layer.FindObjects(area);
        // HitTestNext needs its start object in the list even when the point is out of its reach,
        // or the walk would have no place to go on from. It is added only when its own layer is
        // walked, and by list order, which the binary search expects `found` to follow.
        if (also && also->GetOwnerList() == &layer && std::ranges::find(found, also) == found.end()) {
            found.insert(std::ranges::lower_bound(found, also->GetListOrder(), {}, &CDiagramObject::GetListOrder),
                         also);
        }
        candidates.insert(candidates.end(), found.rbegin(), found.rend());
    }
    return candidates;
}

/// The page, the row of one inch, and the left edge.
using ReadingPlace = std::tuple<int, int, int>;

// Tops at 2.1 and 2.9 inches both fall in row 2, so the left edge decides between them, while a
// top at 3.0 inches starts row 3. An object without a chart counts as lying on page 0.
ReadingPlace GetReadingPlace(const CDiagramObject& object) {
    const Rect bounds = object.GetBounds();
    const CChart* const chart = object.GetChart();
    const int page = chart ? chart->GetPageLayout().PageFromPoint({bounds.left, bounds.top}).GetPageIndex() : 0;
    return {page, bounds.top / kUnitsPerInch, bounds.left};
}

// Places are worked out once per object, as the sort compares each of them many times. Backward
// order swaps the operands rather than negating the result: equal places then still come out as
// neither before the other, which a sort requires.
void SortInReadingOrder(CObjectSet& objects, CollectOrder order) {
    std::unordered_map<const CDiagramObject*, ReadingPlace> places;
    for (const CDiagramObject& object : objects) {
        places[&object] = GetReadingPlace(object);
    }
    objects.Sort([&](const CDiagramObject& a, const CDiagramObject& b) {
        return order == CollectOrder::Reading ? places[&a] < places[&b] : places[&b] < places[&a];
    });
}

}  // namespace

// Returns -1, 0 or 1. Zero means the same page, row and left edge, not the same object.
int CompareReadingOrder(const CDiagramObject& a, const CDiagramObject& b) {
    const auto order = GetReadingPlace(a) <=> GetReadingPlace(b);
    return (order > 0) - (order < 0);
}

int CompareShapeNumbers(const CShape& a, const CShape& b) {
    if (CountersEqual(a.GetNumberValue(), b.GetNumberValue())) {
        return 0;
    }
    return CountersLess(a.GetNumberValue(), b.GetNumberValue()) ? -1 : 1;
}

CDiagramObject* CChart::FindObjectById(std::uint32_t id) const {
    // Groups and objects of the master layer are in the id map too, but are reported as not found.
    CDiagramObject* const object = LookUp(m_idMap, id);
    const bool isExcluded = object && (object->AsGroup() || object->GetOwnerList() == &GetMasterLayer());
    return isExcluded ? nullptr : object;
}

int CChart::GetObjectCount() const {
    int count = m_departments->IsEnabled() ? m_departments->GetCount() : 0;
    for (const auto& layer : m_layers) {
        count += layer->GetCount();
    }
    return count;
}

// Walks from the top down and returns a selected object at once, provided it is hit more closely
// than all hits before it. Otherwise the first hit wins, even if a lower one is nearer.
CDiagramObject* CChart::HitTest(Point point, ObjectType filter) const {
    CDiagramObject* topmost = nullptr;
    std::optional<int> nearest;
    for (CDiagramObject* object : FindHitCandidates(*this, point)) {
        if (!object->IsKindOf(filter)) {
            continue;
        }
        const HitResult hit = object->HitTest(point);
        // With A hit at distance 5 above a selected B at 3, B is returned. Were B also at 5, it
        // would be passed over and A returned.
        if (!hit.IsHit() || (nearest && hit.distance >= *nearest)) {
            continue;
        }
        if (object->IsSelected()) {
            return object;
        }
        nearest = hit.distance;
        topmost = topmost ? topmost : object;
    }
    return topmost;
}

CDiagramObject* CChart::HitTestVisible(Point point) const {
    const std::vector<CDiagramObject*> candidates = FindHitCandidates(*this, point, nullptr, HitLayers::Visible);
    const auto found = std::ranges::find_if(candidates, [&](const CDiagramObject* object) {
        // Only the body or the label counts here; a hit that reports neither lets the search go on
        // to the object below.
        const Flags<Hit> hit = object->HitTest(point).code;
        return hit.Has(Hit::OnBody) || hit.Has(Hit::OnLabel);
    });
    return found != candidates.end() ? *found : nullptr;
}

// Steps through the objects under a point, one per call, when each result is passed in as the next
// start.
CDiagramObject* CChart::HitTestNext(CDiagramObject* start, Point point) const {
    std::vector<CDiagramObject*> candidates = FindHitCandidates(*this, point, start);
    if (const auto at = std::ranges::find(candidates, start); at != candidates.end()) {
        // From A, B, C with start B this makes C, A, B: the start comes last and is found again
        // only if nothing else is hit. A null start leaves the order alone, so the first hit is
        // returned.
        std::ranges::rotate(candidates, std::next(at));
    }
    const auto hit = std::ranges::find_if(candidates, [&](auto* object) { return object->HitTest(point).IsHit(); });
    return hit != candidates.end() ? *hit : start;
}

CollectedObjects CChart::CollectObjects(CollectScope scope, const std::function<bool(const CDiagramObject&)>& accepts,
                                        CollectOrder order, const CObjectSet* excluded) const {
    CollectedObjects result;
    const auto take = [&](auto&& objects) {
        for (CDiagramObject& object : objects) {
            if (!(excluded && excluded->Contains(object)) && accepts(object)) {
                result.objects.Append(object);
            }
        }
    };
    // An empty selection makes SelectionOrAll fall back to all layers, whereas Selection then
    // gives an empty result. The caller can tell the two sources apart by `fromSelection`.
    result.fromSelection =
        scope == CollectScope::Selection || (scope == CollectScope::SelectionOrAll && !GetSelection().IsEmpty());
    if (result.fromSelection) {
        take(GetSelection().GetObjects());
    } else {
        const bool withMaster = scope == CollectScope::AllWithMaster;
        take(CObjectIterator{*this, withMaster ? IteratorKind::MasterAndLayers : IteratorKind::AllLayers});
    }
    if (order != CollectOrder::None) {
        SortInReadingOrder(result.objects, order);
    }
    return result;
}

}  // namespace ledgrove
