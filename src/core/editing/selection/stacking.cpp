// Where the selected objects stand in the drawing order, and on which layer.
#include "core/editing/selection/selection_cmd_target.h"

#include <algorithm>
#include <ranges>

#include "core/app/messages.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/lines/line.h"
#include "core/model/events/events.h"
#include "core/model/layers/layer_undo.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/lane_undo.h"
#include "core/model/undo/object_update.h"
#include "core/ports/edit_dialog_port.h"
#include "resources/editing_ids.h"

namespace ledgrove {
namespace {

/// A place in the drawing order: on a layer, just behind an object or else in front of all.
struct StackPlace {
    int layer;
    CObjectRef following;

    // The next object in the list is the one drawn just in front, so an object at the front of its
    // layer gives a null follower. Read it before the object moves, as it describes the present
    // place.
    static StackPlace Of(const CDiagramObject& object) { return {object.GetLayerIndex(), object.GetNext()}; }
};

/// The object never leaves the chart, so it keeps its connections, its group and its selection.
void PutInStack(CDiagramObject& object, const StackPlace& place) {
    const CChart* const chart = object.GetChart();
    // An object without a chart, and a layer that the chart does not have, both end as null here
    // and leave the stack untouched.
    CLayer* const layer = chart ? chart->GetLayer(place.layer) : nullptr;
    if (!layer || place.following == &object)
        return;
    // A saved place can be out of date by the time undo uses it. If the follower has since gone to
    // another layer, it is no longer in this layer's list, and the object goes to the front
    // instead.
    CDiagramObject* const following =
        place.following && place.following->GetOwnerList() == layer ? place.following.Get() : nullptr;
    // Between the removal and the insertion the object is in no list, so this reference holds on
    // to it.
    const CObjectRef keepAlive{&object};
    UpdateObject(object, [&] {
        if (CLine* const line = object.AsLine())
            line->RequestCrossings();
        // The object leaves its old list before it enters the new one. The same two steps serve a
        // move within one layer and a move between layers.
        object.GetOwnerList()->Remove(object);
        layer->InsertBefore(object, following);
    });
}

// One exchange serves both undo and redo, because it saves the place that it is about to leave. If
// the object lay on layer 0 behind B and was moved to the front of layer 1, undo restores {0, B}
// and keeps {1, null} for redo.
class CStackPlaceUndo final : public CExchangeUndo {
public:
    explicit CStackPlaceUndo(CDiagramObject& object) : m_object{&object}, m_saved{StackPlace::Of(object)} {}

private:
    // Both arguments are evaluated before PutInStack runs, so the present place is read while the
    // object still stands there.
    void Exchange() override { PutInStack(*m_object, std::exchange(m_saved, StackPlace::Of(*m_object))); }

    CObjectRef m_object;
    StackPlace m_saved;
};

// The undo record reads the old place from the object itself, so it has to be made before the
// move. The object must be on a chart and in a list, which IsStacked ensures for the callers.
void MoveInStack(CDiagramObject& object, const StackPlace& place) {
    object.GetChart()->GetUndoManager().Record<CStackPlaceUndo>(object);
    PutInStack(object, place);
}

/// Departments are not stacked: they lie behind the objects of their layer. Nor is what lies in no layer's list: an
/// entity of a simulation run, which the run draws over the chart.
bool IsStacked(const CDiagramObject& object) {
    return object.GetChart() && object.GetOwnerList() && !object.IsKindOf(ObjectType::Department) &&
           !object.IsKindOf(ObjectType::Group);
}

// Pairs compare by layer first, and by place in the list only within one layer: (0, 9) comes
// before (1, 2).
std::pair<int, std::int64_t> GetDepth(const CDiagramObject& object) {
    return {object.GetLayerIndex(), object.GetListOrder()};
}

/// The object that it is to lie just behind. It does not pass one of `others`, which have had their turn.
CDiagramObject* FindNewFollower(CDiagramObject& object, Stacking stacking, const CObjectSet& others) {
    CDiagramObject* const next = object.GetNext();
    CDiagramObject* const previous = object.GetPrev();
    switch (stacking) {
    case Stacking::ToFront:
        return nullptr;
    case Stacking::ToBack:
        // If the object is already the head, it gets itself as follower, and PutInStack then does
        // nothing.
        return object.GetOwnerList()->GetHead();
    case Stacking::Forward:
        // In the order A B C, moving A forward skips B and returns C, which gives B A C. With no
        // next object, or a selected one, the present follower is returned and the object stays
        // put.
        return next && !others.Contains(*next) ? next->GetNext() : next;
    case Stacking::Backward:
        // In the order A B C, moving C backward returns B, which gives A C B. At the back, or in
        // front of a selected object, the present follower keeps the place as it is.
        return previous && !others.Contains(*previous) ? previous : next;
    }
    return next;
}

// A wish, not yet a checked one: the target may be no layer of the chart until MoveToLayers has
// sorted such moves out.
struct LayerMove {
    CObjectRef object;
    int target;
};

bool QueryLayerMove(const LayerMove& move) {
    return QueryObjectEvent(*move.object, ObjectEvent::OnChangeLayer, NumberArgument{move.target});
}

bool IsLayerOf(const CChart& chart, int index) {
    return index >= 0 && index < chart.GetLayerCount();
}

/// All departments lie on one layer, which the first of them decides.
void MoveDepartments(CChart& chart, std::span<const LayerMove> moves) {
    const auto move = std::ranges::find_if(moves, [](const LayerMove& any) { return any.object->AsDepartment(); });
    if (move == moves.end())
        return;
    // The record takes the departments' layer as it is now, so it must come before the new index
    // is set.
    chart.GetUndoManager().Record<CDepartmentLayerUndo>(chart.GetDepartments());
    chart.GetDepartments().SetLayerIndex(move->target);
    chart.InvalidateRect(kDrawingBounds);
}

/// Each object stays as near as it can to where it was: in front on a lower layer, at the back on a higher one.
void MoveToLayers(CChart& chart, std::vector<LayerMove> moves) {
    // Event handlers have run since the moves were listed, so an object may have left its chart by
    // now. Such moves go first, before the steps below read the object's layer or list.
    std::erase_if(moves,
                  [&](const LayerMove& move) { return !move.object->GetChart() || !IsLayerOf(chart, move.target); });
    // This has to precede the next filter, which takes the departments out of the list.
    MoveDepartments(chart, moves);
    std::erase_if(moves, [](const LayerMove& move) { return !IsStacked(*move.object); });
    std::ranges::sort(moves, {}, [](const LayerMove& move) { return GetDepth(*move.object); });
    // Going from back to front, each object lands in front of the one before it, so the moved
    // objects keep their order: A, then B, ends with B in front of A.
    for (const auto& [object, target] : moves) {
        if (target < object->GetLayerIndex())
            MoveInStack(*object, {target, nullptr});
    }
    // Upward moves run from front to back, each going behind the current head. With X on the
    // target layer, B gives B X and then A gives A B X, so the order holds here too. Objects
    // already moved down now stand on their target and are passed over.
    for (const auto& [object, target] : moves | std::views::reverse) {
        if (target > object->GetLayerIndex())
            MoveInStack(*object, {target, chart.GetLayer(target)->GetHead()});
    }
}

void AnnounceLayerMoves(std::span<const LayerMove> moves) {
    for (const LayerMove& move : moves)
        FireObjectEvent(*move.object, ObjectEvent::OnChangeLayerFinished);
}

void SwitchCurrentLayer(CChart& chart, int layer) {
    chart.GetUndoManager().Record<CLayerUndo>(chart, chart.GetCurrentLayerIndex(), layer);
    chart.SetCurrentLayerIndex(layer);
}

}  // namespace

// The range test comes first, so that GetLayer is not asked for an index outside the chart.
bool TakesObjects(const CChart& chart, int layer) {
    return IsLayerOf(chart, layer) && chart.GetLayer(layer)->IsVisible() && !chart.GetLayer(layer)->IsLocked();
}

void CSelectionCmdTarget::Restack(Stacking stacking) {
    // The value of the Stacking enumerator picks the label, so this order must match that of the
    // enumeration.
    constexpr UndoLabel kLabels[] = {IDS_UNDO_BRING_TO_FRONT, IDS_UNDO_SEND_TO_BACK, IDS_UNDO_BRING_FORWARD,
                                     IDS_UNDO_SEND_BACKWARD};
    CObjectSet objects = GetObjects(IsStacked);
    // Whoever moves first must not upset the order of the rest. With A and B selected in A B C,
    // bringing to front gives B C A and then C A B. Sending to back needs the opposite order: with
    // B and C selected, C A B and then B C A.
    const bool bottomFirst = stacking == Stacking::ToFront || stacking == Stacking::Backward;
    objects.Sort([&](const auto& a, const auto& b) {
        return bottomFirst ? GetDepth(a) < GetDepth(b) : GetDepth(b) < GetDepth(a);
    });
    RunEdit(CChartTransaction{m_chart, kLabels[ToUnderlying(stacking)]}, [&] {
        // The follower is looked up anew for each object, since the earlier moves have already
        // changed its neighbours.
        for (CDiagramObject& object : objects)
            MoveInStack(object, {object.GetLayerIndex(), FindNewFollower(object, stacking, objects)});
    });
}

void CSelectionCmdTarget::MoveOneLayer(LayerStep step) {
    if (m_chart.IsMasterLayerCurrent())
        return;
    const bool back = step == LayerStep::Back;
    const CObjectSet objects = GetObjects();
    RunEdit(
        CObjectTransaction{m_chart, back ? UndoLabel{IDS_UNDO_BACK_ONE_LAYER} : IDS_UNDO_FORWARD_ONE_LAYER, objects},
        [&] {
            // One veto holds for all the later objects, though they are still asked.
            bool proceed = true;
            std::vector<LayerMove> allowed;
            for (CDiagramObject& object : objects) {
                const LayerMove move{&object, object.GetLayerIndex() + ToUnderlying(step)};
                // The query stands to the left of the &&, as short-circuiting would otherwise skip
                // it after the first veto.
                proceed = QueryLayerMove(move) && proceed;
                if (proceed && move.target >= 0)
                    allowed.push_back(move);
            }
            // The list is copied because only the moves themselves are narrowed; the announcement
            // below goes to everyone in `allowed`.
            std::vector<LayerMove> possible = allowed;
            if (!back)
                std::erase_if(possible, [&](const LayerMove& move) { return !TakesObjects(m_chart, move.target); });
            MoveToLayers(m_chart, std::move(possible));
            AnnounceLayerMoves(allowed);

            // The current layer goes along by the same step, but stays where it is after a veto or
            // when the neighbouring layer is absent or hidden.
            const int current = m_chart.GetCurrentLayerIndex() + ToUnderlying(step);
            if (proceed && IsLayerOf(m_chart, current) && m_chart.GetLayer(current)->IsVisible())
                SwitchCurrentLayer(m_chart, current);
        });
}

void CSelectionCmdTarget::MoveSelectionToLayer(const LayerChoice& choice) {
    if (!TakesObjects(m_chart, choice.layer)) {
        if (!m_selection.IsQuiet())
            ShowMessageById(IDS_LAYER_TAKES_NO_OBJECTS);
        return;
    }
    // The outer transaction encloses both calls, each of which opens an edit of its own.
    RunEdit(CChartTransaction{m_chart, IDS_UNDO_MOVE_TO_LAYER}, [&] {
        MoveObjectsToLayer(choice.layer);
        if (choice.makeCurrent)
            MakeLayerCurrent(choice.layer);
    });
}

void CSelectionCmdTarget::MoveObjectsToLayer(int layer) {
    if (!IsLayerOf(m_chart, layer))
        return;
    // Objects already on the layer are left out, so their handlers are neither asked nor told.
    const CObjectSet objects = GetObjects([&](const auto& object) { return object.GetLayerIndex() != layer; });
    RunEdit(CObjectTransaction{m_chart, IDS_UNDO_MOVE_TO_LAYER, objects}, [&] {
        std::vector<LayerMove> moves;
        for (CDiagramObject& object : objects) {
            // Here a veto counts for its own object alone, unlike in MoveOneLayer, where it also
            // holds back the later ones.
            if (const LayerMove move{&object, layer}; QueryLayerMove(move))
                moves.push_back(move);
        }
        // The moves are passed as a copy, since MoveToLayers filters and sorts its list and the
        // announcement still needs them.
        MoveToLayers(m_chart, moves);
        AnnounceLayerMoves(moves);
    });
}

void CSelectionCmdTarget::MakeLayerCurrent(int layer) {
    if (!IsLayerOf(m_chart, layer) || m_chart.IsMasterLayerCurrent() || layer == m_chart.GetCurrentLayerIndex())
        return;
    RunEdit(CChartTransaction{m_chart, IDS_UNDO_MOVE_TO_LAYER}, [&] {
        // When only the current layer is edited, the views must hear of the change while the old
        // layer is still current.
        if (!m_chart.GetEditAllLayers())
            m_chart.UpdateAllViews(ViewHint::BeforeChange);
        SwitchCurrentLayer(m_chart, layer);
    });
}

}  // namespace ledgrove
