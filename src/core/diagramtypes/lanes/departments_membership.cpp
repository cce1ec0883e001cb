// Which lanes a shape or a text block belongs to, and what becomes of them when a lane is deleted.
#include "core/diagramtypes/lanes/departments.h"

#include "core/app/messages.h"
#include "core/diagramtypes/lanes/department_undo.h"
#include "core/diagramtypes/lanes/lane_members.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/text_block.h"
#include "resources/lanes_ids.h"

#include <algorithm>

namespace ledgrove {

namespace {

/// How far inside its lane a shape lands that may not leave it.
constexpr int kReturnInset = kUnitsPerInch / 10;

// The flag alone does not prove that a second lane is set, so FindSpanningShapes also checks
// GetSecondDepartment.
bool Spans(const CShape& shape) {
    return shape.GetLaneFlags().Has(LaneFlag::Stretched);
}

bool UserWantsSecondLane() {
    // A suppressed question counts as No, so the shape then goes back to the lane it came from.
    if (Port<UserPort>::Get().IsMessageSuppressed(IDS_ADD_SHAPE_TO_DEPARTMENT)) {
        return false;
    }
    return ShowMessage({.text = LoadResString(IDS_ADD_SHAPE_TO_DEPARTMENT),
                        .id = IDS_ADD_SHAPE_TO_DEPARTMENT,
                        .icon = MessageIcon::Question,
                        .buttons = MessageButtons::YesNo,
                        .suppressible = true}) == Answer::Yes;
}

/// The block stays where it is on the page.
void MoveToLane(CTextBlock& block, CDepartment* lane) {
    if (block.GetDepartment() != lane) {
        // Read before the lane changes: the stored position is relative to the lane, so the page
        // position has to be taken under the old lane and written back under the new one.
        const CPosition2D position = block.GetPosition();
        BeginLaneChange(block);
        block.SetDepartment(lane);
        block.SetPosition(position, PositionChange::Adjust);
    }
}

/// Gives the shape its lanes, which may be the same one, and its place on the page.
void MoveToLanes(CShape& shape, CDepartment* first, CDepartment* last, const CPosition2D& position) {
    // Passing the same lane twice, or null twice, means no span. The second lane and the Stretched
    // flag are then cleared together, so that they cannot disagree.
    const bool spans = last != first;
    const Flags<LaneFlag> flags =
        Flags<LaneFlag>{}.Set(LaneFlag::InLane, first != nullptr).Set(LaneFlag::Stretched, spans);
    // Same lanes, flags and position leave the shape untouched, without even a BeginLaneChange.
    if (shape.GetDepartment() == first && shape.GetSecondDepartment() == (spans ? last : nullptr) &&
        shape.GetLaneFlags() == flags && shape.GetPosition() == position) {
        return;
    }
    BeginLaneChange(shape);
    shape.SetDepartment(first);
    shape.SetSecondDepartment(spans ? last : nullptr);
    shape.SetLaneFlags(flags);
    // Comes after SetDepartment, because the position is stored relative to the first lane.
    shape.SetPosition(position, PositionChange::Adjust);
    if (spans) {
        // The corner that the shape's frame reaches, as its visible position takes it back: a turned shape's bounds
        // reach further.
        shape.SetSecondDepartmentOffset(position.GetNormalized().GetRect().BottomRight() -
                                        last->GetHeaderBox().TopLeft());
    }
}

}  // namespace

// LaneMembers lists a spanning shape under both the lane where it starts and the lane where it
// ends. Taking it only from its starting lane keeps it from appearing twice in the result.
std::vector<CShape*> CDepartments::FindSpanningShapes() const {
    std::vector<CShape*> shapes;
    for (const CDepartment* lane : GetLanes()) {
        for (CDiagramObject* object : m_members->GetObjects(*lane)) {
            CShape* const shape = object->AsShape();
            if (shape && shape->GetDepartment() == lane && Spans(*shape) && shape->GetSecondDepartment()) {
                shapes.push_back(shape);
            }
        }
    }
    return shapes;
}

CDepartment* CDepartments::LaneAt(Point point) const {
    return DepartmentAt(point, DepartmentKind::Lane);
}

CDepartment* CDepartments::DepartmentAt(Point point, DepartmentKind kind) const {
    const std::vector<CDepartment*>& ofKind = GetDepartmentsOfKind(kind);
    // Needs the departments sorted by offset. With lanes at 0, 100 and 250, a point at 120 finds
    // 250 as the first greater offset and steps back to the lane at 100. A point at exactly 100
    // belongs to the lane that begins there.
    const auto after = std::ranges::upper_bound(ofKind, Across(point), {}, &CDepartment::m_offset);
    if (after == ofKind.begin()) {
        return nullptr;
    }
    CDepartment* const found = *std::prev(after);
    // The far edge counts as inside, so a point on the last lane's end still hits that lane. A
    // point beyond it hits none.
    return Across(point) <= GetOffset(*found) + found->GetSize().current ? found : nullptr;
}

// What sticks out before the lanes belongs to the first one.
CDepartment* CDepartments::LaneAtOrLast(Point point) const {
    CDepartment* const lane = LaneAt(point);
    return lane ? lane : Across(point) < 0 ? GetFirstLane() : GetLastLane();
}

// Pushes a position that overlaps the strips before the lanes back behind them, and changes it
// only when the result is true. False means that the shape lies entirely before the page's zero
// edge, and the caller then refuses the move.
bool CDepartments::ClampIntoLanes(CPosition2D& position) const {
    const bool hasStartStrip = m_enabled && !HasHeadersAtEndOnly() && !m_layout.headers.Has(LaneHeader::Hidden);
    const Point start =
        MakePoint(hasStartStrip ? m_layout.headerWidth : 0, IsHorizontal() ? GetSecondStripExtent() : 0);
    const Rect bounds = position.GetRectBounds();
    if ((bounds.left < start.x && bounds.right <= 0) || (bounds.top < start.y && bounds.bottom <= 0)) {
        return false;
    }
    // The far header needs no clamp: the lanes grow with their shapes, and it stays beyond them.
    const auto wayIn = [](int edge, int limit) { return edge < limit ? SaturatedDifference(limit + 1, edge) : 0; };
    // A clamped edge ends one unit past the limit: with a limit of 300, a left edge at 250 moves
    // by 51 to 301. An edge at exactly 300 stays.
    position.Translate(wayIn(bounds.left, start.x), wayIn(bounds.top, start.y));
    return true;
}

bool CDepartments::IsClearOfHeader(const Rect& rect) const {
    const CDepartment* const lane = LaneAtOrLast(rect.TopLeft());
    // Just the lane at the rectangle's top left corner is tested, and only with headers at the
    // start. Without such a header or without a lane the answer is true.
    return !m_layout.headers.Has(LaneHeader::AtStart) || !lane || !lane->GetHeaderBox().Intersects(rect);
}

// False comes only from a shape that ClampIntoLanes refuses. Text blocks are never refused: a free
// block outside the lanes simply gets no lane, because LaneAt is used here and not LaneAtOrLast.
bool CDepartments::UpdateShapeDepartments(CDiagramObject& object, bool interactive) {
    // Master items stand on the page, whatever the lanes do.
    if (!m_chart || object.GetChart() != m_chart || object.GetLayerIndex() == kMasterLayer) {
        return true;
    }
    if (CShape* const shape = object.AsShape()) {
        return UpdateShape(*shape, interactive);
    }
    // An attached text follows its host, not a lane.
    if (CTextBlock* const block = object.AsTextBlock()) {
        MoveToLane(*block, m_enabled && !block->IsAttached() ? LaneAt(block->GetPosition().TopLeft()) : nullptr);
    }
    return true;
}

bool CDepartments::UpdateShape(CShape& shape, bool interactive) {
    CPosition2D position = shape.GetPosition();
    if (!m_enabled || !GetFirstLane()) {
        // With the lanes switched off, a shape is still assigned to the first lane if there is
        // one, and its position is not clamped.
        MoveToLanes(shape, GetFirstLane(), GetFirstLane(), position);
        return true;
    }
    if (!ClampIntoLanes(position)) {
        return false;
    }
    // Taken from the clamped position, not from the shape, which has not been moved yet.
    const Point corner = position.GetRectBounds().TopLeft();
    CDepartment* const current = shape.GetDepartment();
    CDepartment* first = LaneAtOrLast(corner);
    bool spans = Spans(shape);
    // The question comes up only when a user's edit takes the start of a single-lane shape out of
    // a lane that still exists. Other callers get the new lane without being asked.
    if (interactive && current && IndexOf(*current) && first != current && !spans) {
        const bool isBeyondLength = LaneAt(corner) && Along(corner) > m_layout.length;
        spans = !isBeyondLength && UserWantsSecondLane();
        if (!spans) {
            first = current;
            // Moves across the lanes only. With the current lane at 1000 and the corner at 1340,
            // the shift is 1000 + kReturnInset - 1340, which puts the corner just inside the lane.
            // Past the length of the lanes the shift is zero: the shape keeps both its lane and
            // its place.
            const Point back = MakePoint(0, isBeyondLength ? 0 : GetOffset(*current) + kReturnInset - Across(corner));
            position.Translate(back.x, back.y);
        }
    }
    // The last lane is looked up after any shift above. If it turns out to be the first lane as
    // well, MoveToLanes drops the span, so a stretched shape that has shrunk into one lane becomes
    // an ordinary one.
    MoveToLanes(shape, first, spans ? LaneAtOrLast(position.GetRectBounds().BottomRight()) : first, position);
    return true;
}

// Looks through the later lanes first, then backwards from the deleted one, so the nearest usable
// neighbour wins. For a shape over A, B and C, deleting A gives B, and deleting C also gives B.
// Lanes that are being deleted too, or whose name the shape carries, are passed over.
CDepartment* CDepartments::FindReplacementLane(const CShape& shape, const CDepartment& lane,
                                               const CObjectSet& beingDeleted) const {
    const std::vector<CDepartment*> spanned = shape.GetSpannedDepartments();
    const auto isUsable = [&](const CDepartment* other) {
        return other != &lane && !shape.HasDepartmentName(other->GetName()) && !beingDeleted.Contains(*other);
    };
    const auto at = std::ranges::find(spanned, &lane);
    if (const auto later = std::find_if(at, spanned.end(), isUsable); later != spanned.end()) {
        return *later;
    }
    const auto earlier = std::find_if(std::make_reverse_iterator(at), spanned.rend(), isUsable);
    return earlier != spanned.rend() ? *earlier : nullptr;
}

// Returns false, with the shape unchanged, when it starts in the lane and has no other lane to go
// to. A shape that merely ends here can always stay, if need be in its first lane alone.
bool CDepartments::MoveOutOfLane(CShape& shape, const CDepartment& lane, const CObjectSet& beingDeleted) {
    CDepartment* const replacement = Spans(shape) ? FindReplacementLane(shape, lane, beingDeleted) : nullptr;
    const bool startsHere = shape.GetDepartment() == &lane;
    if (startsHere && !replacement) {
        return false;
    }
    BeginLaneChange(shape);
    LaneMembership membership = LaneMembership::Of(shape);
    (startsHere ? membership.first : membership.second) = replacement;
    // A shape from A to C that loses A while B is being deleted as well gets C as its first lane.
    // Both ends are then the same, so the span and its skipped lanes have to go.
    if (!membership.second || membership.second == membership.first) {
        membership.second = nullptr;
        membership.flags.Clear(LaneFlag::Stretched);
        membership.skippedLanes.clear();
    }
    membership.ApplyTo(shape);
    return true;
}

// The result holds what cannot outlive the lane: shapes that MoveOutOfLane could not place, and
// free text blocks. Attached text only loses its lane, as it follows its host.
CObjectSet CDepartments::CollectLaneContents(CDepartment& lane, const CObjectSet& beingDeleted) {
    CObjectSet contents;
    // GetObjects returns a vector of its own, so lane changes inside the loop do not disturb the
    // iteration.
    for (CDiagramObject* object : m_members->GetObjects(lane)) {
        if (CShape* const shape = object->AsShape()) {
            if (!MoveOutOfLane(*shape, lane, beingDeleted)) {
                contents.Append(*shape);
            }
        } else if (object->IsAttached()) {
            MoveToLane(*object->AsTextBlock(), nullptr);
        } else {
            contents.Append(*object);
        }
    }
    // Shapes that pass over the lane without starting or ending in it are not among its members,
    // yet may still carry its name.
    for (CShape* shape : FindSpanningShapes()) {
        if (shape->HasDepartmentName(lane.GetName())) {
            BeginLaneChange(*shape);
            shape->RemoveDepartmentName(lane.GetName());
        }
    }
    return contents;
}

void CDepartments::ReleaseObjects(const CDepartment& lane) {
    for (CDiagramObject* object : m_members->GetObjects(lane)) {
        if (CShape* const shape = object->AsShape()) {
            MoveToLanes(*shape, nullptr, nullptr, shape->GetPosition());
        } else {
            // Anything in a lane that is not a shape is a text block, since GetLaneOf yields a
            // lane for these two kinds only.
            MoveToLane(*object->AsTextBlock(), nullptr);
        }
        m_chart->QueueAddedObject(*object);
    }
}

}  // namespace ledgrove
