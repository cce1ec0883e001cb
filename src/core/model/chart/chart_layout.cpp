// The layout update that ends every edit, and the lists of what it has to look at.
#include "core/model/chart/chart.h"

#include "core/app/preferences.h"
#include "core/data/legend/legend.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/diagramtypes/lanes/lane_members.h"
#include "core/lines/connections/dependents.h"
#include "core/lines/crossovers/crossovers.h"
#include "core/lines/line.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/chart/chart_data.h"
#include "core/model/events/macro_events.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/transactions.h"
#include "platform/base/scope.h"

#include <algorithm>
#include <utility>

namespace ledgrove {

/// One run of the layout update. Its cost follows the dirty objects and what lies near them.
class ChartLayoutPass {
public:
    explicit ChartLayoutPass(CChart& chart) : m_chart{chart}, m_data{*chart.m_data}, m_lanes{chart.GetDepartments()} {}

    void Run() {
        FitLegends();
        LayOutLanes();
        const CObjectSet returned = LayOutDirtyObjects();
        // A shape in a lane that an edit took away from its host goes back to it only now, after the lanes were fitted
        // to where it had been taken: fitted again, they carry what lies after them back, and that is laid out anew.
        if (HasLaneMember(returned) && RefitLanes()) {
            LayOutDirtyObjects();
        }
        // A line that changed has dropped its hops until now, and they can reach farther than anything else.
        RecomputeCrossovers(m_chart);
        FitLaneLengthAndPages();
    }

    /// For an edit that left nothing dirty: a new text, font or format can still have changed the extent.
    void FollowExtent() {
        FitLegends();
        FitLaneLengthAndPages();
    }

private:
    bool IsOnChart(const CDiagramObject& object) const { return object.GetChart() == &m_chart; }

    /// A legend's size follows the totals and names that it shows, which an edit anywhere can change; an edit that
    /// changes them repaints the legend, so an update that has nothing to do leaves them alone.
    void FitLegends() {
        for (CDiagramObject& legend : m_data.legends) {
            static_cast<CLegend&>(legend).FitToText();
        }
    }

    void LayOutLanes() {
        const CObjectSet added = std::exchange(m_data.addedObjects, {});
        if (m_lanes.IsEnabled()) {
            for (CDiagramObject& object : added) {
                if (IsOnChart(object)) {
                    m_lanes.UpdateShapeDepartments(object);
                }
            }
            m_lanes.FitLanes();
        }
        if (!m_data.dirtyDepartments.IsEmpty()) {
            InvalidateLanesAfterDirtyOne();
        }
        m_lanes.InvalidateMovedObjects();
    }

    /// Ends the update of the dirty objects, re-places what hangs on them and answers the objects that it looked at.
    CObjectSet LayOutDirtyObjects() {
        FinishDirtyObjects();
        CObjectSet attached;
        const bool hostsFirst = UpdateDirtyObjects(m_data.dirtyObjects, attached);
        const int dependents = attached.GetCount();
        CollectLinesInChangedAreas(attached);
        // Ordering again changes nothing unless lines near the changes joined or a cycle was cut.
        if (!hostsFirst || attached.GetCount() != dependents) {
            OrderHostsFirst(attached);
        }
        ReturnToHosts(attached);
        return attached;
    }

    bool HasLaneMember(const CObjectSet& objects) const {
        if (!m_lanes.IsEnabled()) {
            return false;
        }
        for (const CDiagramObject& object : objects) {
            if (IsOnChart(object) && object.IsAttached() && GetLaneOf(object)) {
                return true;
            }
        }
        return false;
    }

    /// Whether fitting the lanes to their shapes once more changed any.
    bool RefitLanes() {
        const auto sizes = [this] {
            std::vector<int> found;
            for (const CDepartment* lane : m_lanes.GetLanes()) {
                found.push_back(lane->GetSize().current);
            }
            return found;
        };
        const std::vector<int> before = sizes();
        m_lanes.FitLanes();
        if (sizes() == before) {
            return false;
        }
        InvalidateLanesAfterDirtyOne();
        m_lanes.InvalidateMovedObjects();
        return true;
    }

    void InvalidateLanesAfterDirtyOne() {
        bool reached = false;
        for (CDepartment* lane : m_lanes.GetLanes()) {
            reached = reached || m_data.dirtyDepartments.Contains(*lane);
            if (reached) {
                m_chart.InvalidateObjectTree(*lane);
            }
        }
    }

    void FinishDirtyObjects() {
        for (CDiagramObject& object : m_data.dirtyObjects) {
            if (IsOnChart(object)) {
                object.EndUpdate();
            }
        }
        for (CDiagramObject& lane : m_data.dirtyDepartments) {
            if (IsOnChart(lane)) {
                lane.EndUpdate();
                m_chart.AddLayerChangedRect(lane.AsDepartment()->GetStrip(), m_lanes.GetLayerIndex());
            }
        }
    }

    /// Lines near a change are routed again, around the obstacles as they are now.
    void CollectLinesInChangedAreas(CObjectSet& attached) {
        for (int index = kMasterLayer; index < m_chart.GetLayerCount(); ++index) {
            CLayer& layer = *m_chart.GetLayer(index);
            for (CDiagramObject* line : layer.FindLinesInChangedAreas()) {
                line->CollectConnected(attached, std::nullopt);
            }
            layer.ClearChangedAreas();
            layer.RebuildObstacles();
        }
    }

    /// Undo and Redo give a line the route that it had. Routing it again could give another, because a route depends on
    /// the lines that were routed before it; that is needed only where a veto has left a host elsewhere.
    bool IsRestoredLine(const CDiagramObject& object) const {
        const CLine* const line = object.AsLine();
        const CUndoTransaction* const edit = m_chart.GetOpenTransaction();
        return line && edit && edit->IsReplay() && line->EndsAtHosts();
    }

    void ReturnToHosts(const CObjectSet& attached) {
        CUndoManager& undo = m_chart.GetUndoManager();
        for (CDiagramObject& object : attached) {
            if (object.IsAttached() && !IsRestoredLine(object)) {
                m_chart.InvalidateObjectTree(object);
                undo.Record<CObjectUndo>(object);
                object.UpdateAttached();
                m_chart.InvalidateObjectAndChildren(object);
                object.EndUpdate();
            }
            object.SetWalkMark(WalkMark::None);
        }
    }

    void FitLaneLength() {
        if (m_lanes.IsEnabled()) {
            const Size extent = m_chart.GetExtent(false);
            m_lanes.SetLaneLength(SaturatedSum(m_lanes.Along({extent.cx, extent.cy}), m_lanes.GetLayout().endMargin));
        }
    }

    /// The lanes' length and the pages follow the drawing's extent. Lines that the new pages part or join again change
    /// that extent, and both follow it once more, so that the step ends as Undo and Redo of it lay it out, with the
    /// lines as they were recorded. Each round moves the pages, which settle within a few.
    void FitLaneLengthAndPages() {
        constexpr int kMostRounds = 4;
        for (int round = 0; round < kMostRounds; ++round) {
            FitLaneLength();
            if (!FitPages()) {
                return;
            }
        }
    }

    /// Whether lines followed new pages.
    bool FitPages() {
        if (!m_chart.GetPageLayout().UpdateFromOwner()) {
            return false;
        }
        const bool followed = FollowPages();
        m_chart.NotifyPagesChanged();
        return followed;
    }

    /// Pages fitted to a new extent can part the ends of lines that nothing touched, or join them again. On Undo and
    /// Redo the lines come back as they were recorded. Whether any line changed.
    bool FollowPages() {
        const CUndoTransaction* const edit = m_chart.GetOpenTransaction();
        if (edit && edit->IsReplay())
            return false;
        CObjectSet attached;
        for (CLine* line : m_chart.GetOffPageConnectors().FollowPages())
            line->CollectConnected(attached, std::nullopt);
        if (attached.IsEmpty())
            return false;
        OrderHostsFirst(attached);
        ReturnToHosts(attached);
        RecomputeCrossovers(m_chart);
        return true;
    }

    CChart& m_chart;
    CChartData& m_data;
    CDepartments& m_lanes;
};

void CChart::UpdateLayout(bool force) {
    CChartData& data = *m_data;
    const bool isDirty = !data.dirtyObjects.IsEmpty() || !data.dirtyDepartments.IsEmpty();
    if ((force || isDirty) && !data.layingOut) {
        const ScopedValue layingOut{data.layingOut, true};
        ChartLayoutPass{*this}.Run();
        // What the handlers change stays dirty for the next update.
        data.dirtyDepartments.RemoveAll();
        for (CDiagramObject& object : std::exchange(data.dirtyObjects, {})) {
            if (object.GetChart() == this) {
                FireOnChange(object);
            }
        }
    } else if (!data.layingOut && !data.invalidRects.empty()) {
        const ScopedValue layingOut{data.layingOut, true};
        ChartLayoutPass{*this}.FollowExtent();
    }
    data.selection.MarkFormatStale();
    data.allObjects.MarkFormatStale();
}

void CChart::AddLayerChangedRect(const Rect& rect, int layerIndex) {
    if (CLayer* const layer = GetLayer(layerIndex)) {
        const Size spacing = GetLineSpacing();
        layer->AddChangedArea(rect.Inflated(spacing.cx, spacing.cy));
    }
}

void CChart::MarkDirty(CDiagramObject& object) {
    (object.IsKindOf(ObjectType::Department) ? m_data->dirtyDepartments : m_data->dirtyObjects).AddUnique(object);
    object.NoteBoundsChanged();
}

void CChart::MarkTreeDirty(CDiagramObject& object) {
    MarkDirty(object);
    CObjectSet members;
    object.GetMembers(members);
    for (CDiagramObject& member : members) {
        MarkDirty(member);
    }
}

void CChart::InvalidateObjectTree(CDiagramObject& object) {
    object.BeginUpdate();
    MarkTreeDirty(object);
}

void CChart::InvalidateObjectAndChildren(CDiagramObject& object) {
    object.Recalc();
    MarkTreeDirty(object);
}

void CChart::QueueAddedObject(CDiagramObject& object) {
    m_data->addedObjects.AddUnique(object);
}

Size CChart::GetExtent(bool withDepartments) const {
    Size extent{};
    const auto reach = [&](int right, int bottom) {
        extent = {std::max(extent.cx, right), std::max(extent.cy, bottom)};
    };
    for (const auto& layer : m_layers) {
        const Size layerExtent = layer->GetExtent();
        reach(layerExtent.cx, layerExtent.cy);
    }
    if (withDepartments && m_departments->IsEnabled()) {
        const Rect area = m_departments->GetArea();
        reach(area.right, area.bottom);
    }
    return extent;
}

bool CChart::IsPlacementAllowed(const Rect& bounds) const {
    return !m_departments->IsEnabled() || m_departments->IsClearOfHeader(bounds);
}

}  // namespace ledgrove
