// Aligning, spacing and sizing the selected objects.
#include "core/editing/selection/selection_cmd_target.h"

#include <algorithm>

#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/model/undo/transactions.h"
#include "core/text/areas/fit_to_text.h"
#include "core/text/undo/text_area_undo.h"
#include "platform/graphics/geometry/position.h"
#include "resources/editing_ids.h"
#include "resources/shapes_ids.h"

namespace ledgrove {
namespace {

// Moves and resizes the selected objects along one axis or both, each command as a single edit
// under a transaction that records geometry. The commands reduce an object to an Extent on the
// axis in question, work out a reference, a gap or a common size from all of them, and then change
// the objects one by one. The order matters: what is measured from the group has to be known
// before the first object moves. Aligning and spacing leave attached objects out, whereas sizing
// is limited to shapes and text blocks.
enum class Axis { Across, Down };
enum class Mark { Low, Centre, High };

/// An object's bounds along one axis.
struct Extent {
    // 64 bits wide, so that sums and differences of coordinates do not overflow an int.
    std::int64_t low;
    std::int64_t high;

    Extent(const CDiagramObject& object, Axis axis) : Extent{object.GetBounds(), axis} {}
    Extent(const Rect& rect, Axis axis)
        : low{axis == Axis::Across ? rect.left : rect.top}, high{axis == Axis::Across ? rect.right : rect.bottom} {}

    std::int64_t GetLength() const { return high - low; }
    // The centre is rounded toward zero: 10 to 25 gives 17.
    std::int64_t At(Mark mark) const { return mark == Mark::Low ? low : mark == Mark::High ? high : (low + high) / 2; }
};

bool IsFree(const CDiagramObject& object) {
    return !object.IsAttached();
}

bool IsSizable(const CDiagramObject& object) {
    return object.IsKindOf(ObjectType::Shape) || object.IsKindOf(ObjectType::TextBlock);
}

void Shift(CDiagramObject& object, Point offset) {
    CPosition2D position = object.GetPosition();
    position.Translate(offset.x, offset.y);
    object.SetPosition(position, PositionChange::Adjust);
}

// Saturate brings the 64-bit distance back into the range of a coordinate. The finished event goes
// out even when the distance is 0.
void ShiftAndAnnounce(CDiagramObject& object, Axis axis, std::int64_t distance) {
    Shift(object, axis == Axis::Across ? Point{Saturate(distance), 0} : Point{0, Saturate(distance)});
    FireObjectEvent(object, ObjectEvent::OnMoveFinished);
}

// Where toPage is set, the mark is taken from the page instead of from the objects.
struct AlignRule {
    Axis axis;
    Mark mark;
    bool toPage = false;
};

/// By `Alignment`.
constexpr AlignRule kAlignRules[] = {
    {Axis::Down, Mark::High},           {Axis::Across, Mark::Centre},     {Axis::Down, Mark::Low},
    {Axis::Across, Mark::Centre, true}, {Axis::Across, Mark::Low},        {Axis::Down, Mark::Centre},
    {Axis::Across, Mark::High},         {Axis::Down, Mark::Centre, true},
};

/// The outermost edge, or the mean of the centres.
std::int64_t FindAlignReference(const CObjectSet& objects, const AlignRule& rule) {
    if (rule.mark != Mark::Centre)
        return Extent{objects.GetBounds(BoundsOption::NoMargin), rule.axis}.At(rule.mark);
    std::int64_t sum = 0;
    for (const CDiagramObject& object : objects)
        sum += Extent{object, rule.axis}.At(Mark::Centre);
    // Centres at 10, 20 and 60 give 30. The set must not be empty, which Align checks first.
    return sum / objects.GetCount();
}

/// Of two or more objects in their order along the axis.
std::int64_t FindEvenGap(const CObjectSet& objects, Axis axis, Mark mark) {
    // Only the two ends and the lengths in between count. With edges, objects at 0–10, 30–50 and
    // 90–100 leave 100 - 40 = 60 of room, so a gap of 30. Overlapping objects can make the gap
    // negative.
    const Extent first{*objects.GetAt(0), axis};
    const Extent last{*objects.GetAt(objects.GetCount() - 1), axis};
    std::int64_t room = last.At(Mark::Centre) - first.At(Mark::Centre);
    if (mark != Mark::Centre) {
        room = last.high - first.low;
        for (const CDiagramObject& object : objects)
            room -= Extent{object, axis}.GetLength();
    }
    // The division drops the remainder, so the last object can move by a few units: 61 of room
    // over two gaps still gives 30.
    return room / (objects.GetCount() - 1);
}

/// The sizes are those seen on the page: a frame keeps its mirroring, and one that lies on its side swaps the two.
void ResizeAboutCentre(CDiagramObject& object, std::optional<int> width, std::optional<int> height) {
    CPosition2D position = object.GetPosition();
    const Point centre = position.GetCenterPt();
    // True for a quarter turn and for three quarters. Swapping the optionals also swaps which side
    // is left alone: a request for page width alone then sets the frame's height.
    if (NormalizeAngle(position.angle) % kHalfTurn == kQuarterTurn)
        std::swap(width, height);
    // A negative size marks a mirrored frame, so -40 asked to become 60 becomes -60.
    if (width)
        position.width = position.width < 0 ? -*width : *width;
    if (height)
        position.height = position.height < 0 ? -*height : *height;
    // The new size has shifted the centre, so the frame is moved back by the difference.
    const Point back = centre - position.GetCenterPt();
    position.Translate(back.x, back.y);
    // Or the object would return to its former size when its text is next laid out.
    object.SetNominalSize({position.width, position.height});
    object.SetPosition(position, PositionChange::Adjust);
}

}  // namespace

void CSelectionCmdTarget::Align(Alignment alignment) {
    const CObjectSet objects = GetObjects(IsFree);
    const auto ruleIndex = static_cast<std::size_t>(alignment);
    // The index has to be checked before the table is read, and FindAlignReference divides by the
    // number of objects.
    if (objects.IsEmpty() || ruleIndex >= std::size(kAlignRules))
        return;
    const AlignRule& rule = kAlignRules[ruleIndex];
    // Fixed before the first move; recomputed in the loop, it would drift as the objects shift.
    const std::int64_t reference = rule.toPage
                                       ? Extent{Rect::FromSize({}, m_chart.GetPageSize()), rule.axis}.At(rule.mark)
                                       : FindAlignReference(objects, rule);
    RunEdit(CObjectTransaction{m_chart, IDS_UNDO_ALIGN, GetObjects(), Record::Geometry}, [&] {
        for (CDiagramObject& object : objects)
            ShiftAndAnnounce(object, rule.axis, reference - Extent{object, rule.axis}.At(rule.mark));
    });
}

void CSelectionCmdTarget::SpaceEvenly(Spacing spacing, std::optional<int> gap) {
    CObjectSet objects = GetObjects(IsFree);
    // A single object has no gap, and FindEvenGap would divide by zero.
    if (objects.GetCount() < 2)
        return;
    const Axis axis = spacing == Spacing::AcrossEdges || spacing == Spacing::AcrossCenters ? Axis::Across : Axis::Down;
    const bool byEdges = spacing == Spacing::AcrossEdges || spacing == Spacing::DownEdges;
    // Each gap runs from the trailing mark of one object to the leading mark of the next.
    const Mark leading = byEdges ? Mark::Low : Mark::Centre;
    const Mark trailing = byEdges ? Mark::High : Mark::Centre;
    // FindEvenGap takes the set's first and last objects for the ends, and the loop below walks
    // from neighbour to neighbour, so the order of selection must not matter.
    objects.Sort([&](const auto& a, const auto& b) {
        return Extent{a, axis}.At(leading) < Extent{b, axis}.At(leading);
    });
    // A gap that the caller gives is used as it is, and the last object then need not stay where
    // it was.
    const std::int64_t step = gap ? *gap : FindEvenGap(objects, axis, leading);

    RunEdit(CObjectTransaction{m_chart, IDS_UNDO_SPACE_EVENLY, GetObjects(), Record::Geometry}, [&] {
        std::int64_t reached = Extent{*objects.GetAt(0), axis}.At(trailing);
        for (int index = 1; index < objects.GetCount(); ++index) {
            CDiagramObject& object = *objects.GetAt(index);
            const Extent extent{object, axis};
            // The first object stays. In the example of FindEvenGap, reached is 10, the second
            // object moves 10 + 30 - 30 = 10 and reached becomes 60; the third moves 60 + 30 - 90
            // = 0. The extent was read before the move, hence the added distance.
            const std::int64_t distance = reached + step - extent.At(leading);
            reached = extent.At(trailing) + distance;
            ShiftAndAnnounce(object, axis, distance);
        }
    });
}

void CSelectionCmdTarget::MakeSameSize(SameSize which) {
    const CObjectSet objects = GetObjects();
    RunEdit(CObjectTransaction{m_chart, IDS_UNDO_SAME_SIZE, objects, Record::Geometry}, [&] {
        // Needs a pass of its own: the common size is known only once every object has been fitted
        // and measured. An object whose handler refuses the fit still counts with its present
        // bounds.
        Size largest;
        for (CDiagramObject& object : GetObjects(IsSizable)) {
            if (which == SameSize::FitToText && QueryObjectEvent(object, ObjectEvent::OnSize))
                FitObjectToText(object, FitMode::Auto, true);
            const Rect bounds = object.GetBounds();
            largest = {std::max(largest.cx, bounds.Width()), std::max(largest.cy, bounds.Height())};
        }
        // An empty optional leaves that side alone. Objects of 40 by 10 and 30 by 20 give 40 by
        // 20, a size that neither had; with Width they become 40 by 10 and 40 by 20.
        const auto width = which == SameSize::Height ? std::nullopt : std::optional{largest.cx};
        const auto height = which == SameSize::Width ? std::nullopt : std::optional{largest.cy};
        for (CDiagramObject& object : objects) {
            if (QueryObjectEvent(object, ObjectEvent::OnSize) && IsSizable(object)) {
                ResizeAboutCentre(object, width, height);
                FireObjectEvent(object, ObjectEvent::OnSizeFinished);
            }
        }
    });
}

void CSelectionCmdTarget::FitToText() {
    if (m_selection.GetFormat().objectsWithText == 0)
        return;
    RunEdit(CObjectTransaction{m_chart, IDS_UNDO_FIT_TO_TEXT, GetObjects(), Record::Geometry}, [&] {
        for (CDiagramObject& object : GetObjects([](const auto& any) { return any.HasTextArea(0); })) {
            // The transaction records geometry only, so the text area gets its own undo record,
            // before the fit.
            m_chart.GetUndoManager().Record<CTextAreaUndo>(object, 0);
            FitObjectToText(object, FitMode::Auto, false);
            object.SetFlag(ObjectFlag::LayoutPending);
            FireObjectEvent(object, ObjectEvent::OnSizeFinished);
        }
    });
}

void CSelectionCmdTarget::SnapObjectsToGrid() {
    const CObjectSet objects = GetObjects();
    RunEdit(CObjectTransaction{m_chart, IDS_UNDO_MOVE, objects, Record::Geometry}, [&] {
        for (CDiagramObject& object : objects) {
            // The centre is what lands on the grid, not a corner. Shift is used alone, so no
            // finished event is raised here.
            const Point centre = object.GetPosition().GetCenterPt();
            Shift(object, SnapToGrid(m_chart.GetGrid(), centre) - centre);
        }
    });
}

}  // namespace ledgrove
