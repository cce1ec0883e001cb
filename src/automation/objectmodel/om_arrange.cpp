// The selection's arrange commands, its bounds and the moves that change them.
#include <algorithm>
#include <array>
#include <utility>

#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_group.h"
#include "automation/objectmodel/om_selection.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/page/page_layout.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "platform/graphics/geometry/position.h"
#include "platform/graphics/geometry/xform.h"
#include "resources/editing_ids.h"

namespace ledgrove {
namespace {

// Arranges, moves and measures the members of a selection that lie on its chart. A numbered
// arrange method looks its command up in a table and runs it on the selection, or on a temporary
// one when some members are off the chart, whose changes are then carried back. Setting an edge or
// a centre measures the bounds and shifts the members by the difference in one undo transaction.
// The two limits here start the search for the bounds, so that the first member's edges take their
// place.
constexpr std::int32_t kNoLeast = 2147483647;
constexpr std::int32_t kNoGreatest = -2147483647;

/// The command at `how` in the method's table; IDE_OM_BAD_VALUE outside it.
template <std::size_t N>
CommandId CommandAt(const std::array<CommandId, N>& table, std::int32_t how) {
    // The table's own length is the accepted range, so kFlip takes 0 and 1. The sign is tested
    // before the cast, which would turn a negative number into a huge index.
    if (how < 0 || static_cast<std::size_t>(how) >= N)
        ThrowOmError(IDE_OM_BAD_VALUE);
    return table[static_cast<std::size_t>(how)];
}

// In this table and those below, the position is the number that callers pass, so reordering
// entries changes what existing calls do: 3 aligns tops here.
constexpr std::array kAlign{cmd::kAlignLeft, cmd::kAlignCenter, cmd::kAlignRight,
                            cmd::kAlignTop,  cmd::kAlignMiddle, cmd::kAlignBottom};
constexpr std::array kSpaceEvenly{cmd::kSpaceEvenlyAcrossCenters, cmd::kSpaceEvenlyDownCenters,
                                  cmd::kSpaceEvenlyAcrossEdges, cmd::kSpaceEvenlyDownEdges};
constexpr std::array kMakeSameSize{cmd::kMakeSameWidth, cmd::kMakeSameHeight, cmd::kMakeSameSizeBoth,
                                   cmd::kMakeSameSizeFitToText};
constexpr std::array kMoveOneLayer{cmd::kMoveForwardOneLayer, cmd::kMoveBackOneLayer};
constexpr std::array kZOrder{cmd::kBringForward, cmd::kBringToFront, cmd::kSendBackward, cmd::kSendToBack};
constexpr std::array kCombine{cmd::kConnectOpen, cmd::kConnectClosed, cmd::kDisconnect, cmd::kIntersect,
                              cmd::kSlice,       cmd::kJoin,          cmd::kOutline};
constexpr std::array kRotate90{cmd::kRotateLeft, cmd::kRotateRight};
constexpr std::array kFlip{cmd::kFlipHorizontal, cmd::kFlipVertical};

// The difference is taken in 64 bits, where it cannot overflow. The half is cut towards the start:
// from 0 to 5 gives 2, and from 5 to 0 gives 3.
std::int32_t Halfway(std::int32_t from, std::int32_t to) {
    return Saturate(std::int64_t{from} + (std::int64_t{to} - from) / 2);
}

}  // namespace

// Calls act exactly once, with a selection whose members are all on the chart. When the real
// selection already is such a one, act works on it directly and nothing has to be carried back.
void COmSelection::OnItsChart(const std::function<void(CSelection&)>& act) {
    CSelection& selection = Native();
    const auto onItsChart = [&](const CDiagramObject& object) { return object.GetChart() == &selection.GetChart(); };
    if (std::ranges::all_of(selection.GetObjects(), onItsChart) &&
        std::ranges::all_of(selection.GetSelectedGroups(), onItsChart)) {
        act(selection);
        return;
    }
    // A stand-alone selection of the members that are on the chart, as quiet as the real one; act
    // never sees the others.
    CSelection present{selection.GetChart()};
    present.SetQuiet(selection.IsQuiet());
    for (CDiagramObject& group : selection.GetSelectedGroups()) {
        if (onItsChart(group))
            present.AddGroup(*group.AsGroup());
    }
    present.AddSet(MembersOnItsChart(selection));
    // Copies, not references: they keep the membership from before act, to be compared with the
    // live sets afterwards.
    const CObjectSet groups = present.GetSelectedGroups();
    const CObjectSet objects = present.GetObjects();
    act(present);
    // What the command took out or put in, this selection does too; the members off the chart stay, for the history.
    for (const auto& [before, after] :
         {std::pair{&groups, &present.GetSelectedGroups()}, std::pair{&objects, &present.GetObjects()}}) {
        for (CDiagramObject& object : *before) {
            if (!after->Contains(object))
                selection.Remove(object);
        }
        // An object that act added, such as a newly made one, is new in the live set and joins the
        // real selection. The loop walks a copy of that set.
        for (CDiagramObject& object : CObjectSet{*after}) {
            if (!before->Contains(object))
                selection.Add(object);
        }
    }
}

void COmSelection::Run(CommandId command) {
    OnItsChart([&](CSelection& members) { members.ExecuteCommand(command); });
}

void COmSelection::DoAlign(std::int32_t how) {
    Run(CommandAt(kAlign, how));
}

void COmSelection::DoSpaceEvenly(std::int32_t how) {
    Run(CommandAt(kSpaceEvenly, how));
}

// Only members on the chart count, so two selected objects of which one is off the chart fail
// before anything runs. The new group is found through the first member, which is held across the
// command because the command may change the selection.
ComPtr<IOmGroup> COmSelection::Group() {
    const CObjectSet members = MembersOnItsChart(Native());
    if (members.GetCount() < 2)
        ThrowOmError(IDE_OM_GROUP_FAILED);
    const CObjectRef first{members.GetAt(0)};
    Run(cmd::kGroup);
    ComPtr<IOmGroup> group;
    ThrowIfFailed(GetOmGroup(first->GetGroup(), kOmModelVersion, group.Put()));
    return group;
}

void COmSelection::DoMakeSameSize(std::int32_t how) {
    Run(CommandAt(kMakeSameSize, how));
}

void COmSelection::DoMoveOneLayer(std::int32_t direction) {
    Run(CommandAt(kMoveOneLayer, direction));
}

void COmSelection::DoZOrder(std::int32_t how) {
    Run(CommandAt(kZOrder, how));
}

void COmSelection::DoCombine(std::int32_t how) {
    Run(CommandAt(kCombine, how));
}

void COmSelection::DoRotate90(std::int32_t direction) {
    Run(CommandAt(kRotate90, direction));
}

void COmSelection::DoFlip(std::int32_t how) {
    Run(CommandAt(kFlip, how));
}

void COmSelection::DoSnapToGrid() {
    Run(cmd::kSnapObjectsToGrid);
}

// The smallest rectangle around the members' normalized frames: frames from 10 to 30 and from 50
// to 80 across give left 10 and right 80. With no member on the chart the start limits come back,
// left greater than right, so callers must not take the result for a real rectangle.
Rect COmSelection::GetBounds() const {
    Rect bounds{kNoLeast, kNoLeast, kNoGreatest, kNoGreatest};
    for (CDiagramObject& object : MembersOnItsChart(Native())) {
        const CPosition2D frame = object.GetNormalizedPosition();
        bounds.left = std::min(bounds.left, frame.x);
        bounds.top = std::min(bounds.top, frame.y);
        bounds.right = std::max(bounds.right, SaturatedSum(frame.x, frame.width));
        bounds.bottom = std::max(bounds.bottom, SaturatedSum(frame.y, frame.height));
    }
    return bounds;
}

std::int32_t COmSelection::GetLeft() const {
    return GetBounds().left;
}

std::int32_t COmSelection::GetTop() const {
    return GetBounds().top;
}

std::int32_t COmSelection::GetRight() const {
    return GetBounds().right;
}

std::int32_t COmSelection::GetBottom() const {
    return GetBounds().bottom;
}

std::int32_t COmSelection::GetCenterX() const {
    const Rect bounds = GetBounds();
    // With the bounds from 10 to 80 this is 45. The inverted bounds of no members give 0.
    return Halfway(bounds.left, bounds.right);
}

std::int32_t COmSelection::GetCenterY() const {
    const Rect bounds = GetBounds();
    return Halfway(bounds.top, bounds.bottom);
}

std::int32_t COmSelection::GetWidth() const {
    const Rect bounds = GetBounds();
    return SaturatedDifference(bounds.right, bounds.left);
}

std::int32_t COmSelection::GetHeight() const {
    const Rect bounds = GetBounds();
    return SaturatedDifference(bounds.bottom, bounds.top);
}

// Shifts each member on the chart by the same distance, so their places relative to one another
// stay unless a coordinate reaches its limit. A transaction that does not begin leaves them where
// they are.
void COmSelection::MoveBy(std::int32_t dx, std::int32_t dy) {
    CSelection& selection = Native();
    // The objects' places are recorded, so that Undo takes the move back.
    CObjectTransaction edit{selection.GetChart(), IDS_UNDO_MOVE, MembersOnItsChart(selection), Record::Geometry};
    if (!edit.Begin())
        return;
    for (CDiagramObject& object : CObjectSet{edit.GetObjects()}) {
        CPosition2D position = object.GetPosition();
        // Within the coordinates, as an object's own move: a member moved beyond them with the others would be cut
        // off where it lies from its lane's corner, and come back elsewhere.
        position.x = RoundToCoordinate(static_cast<double>(position.x) + dx);
        // The sum is made in double, since adding two 32-bit integers could overflow before the
        // rounding limits the result.
        position.y = RoundToCoordinate(static_cast<double>(position.y) + dy);
        object.SetPosition(position, PositionChange::Placement);
    }
    edit.End();
}

// Moves the whole selection and resizes nothing: with the left edge at 10, asking for 25 moves the
// members by 15, and the right edge goes along. The other edge and centre setters work the same
// way.
void COmSelection::SetLeft(std::int32_t left) {
    MoveBy(SaturatedDifference(left, GetLeft()), 0);
}

void COmSelection::SetTop(std::int32_t top) {
    MoveBy(0, SaturatedDifference(top, GetTop()));
}

void COmSelection::SetRight(std::int32_t right) {
    MoveBy(SaturatedDifference(right, GetRight()), 0);
}

void COmSelection::SetBottom(std::int32_t bottom) {
    MoveBy(0, SaturatedDifference(bottom, GetBottom()));
}

void COmSelection::SetCenterX(std::int32_t x) {
    MoveBy(SaturatedDifference(x, GetCenterX()), 0);
}

void COmSelection::SetCenterY(std::int32_t y) {
    MoveBy(0, SaturatedDifference(y, GetCenterY()));
}

void COmSelection::DoRotate(std::int32_t angle) {
    CSelection& selection = Native();
    // Taken once, before the first member turns. Measured again inside the loop, the centre would
    // shift with each turned member and they would not rotate as one.
    const Point center{GetCenterX(), GetCenterY()};
    CObjectTransaction edit{selection.GetChart(), IDS_UNDO_ROTATE, MembersOnItsChart(selection), Record::Geometry};
    if (!edit.Begin())
        return;
    for (CDiagramObject& object : CObjectSet{edit.GetObjects()}) {
        CPosition2D position = object.GetPosition();
        position.Rotate(center, angle);
        object.SetPosition(position, PositionChange::Adjust);
    }
    edit.End();
}

void COmSelection::DoMoveToLayer(std::int32_t layer) {
    CSelection& selection = Native();
    // Callers count layers from 1 and the command target from 0: on a chart of three layers 1 to 3
    // are accepted, and 3 is passed on as 2. The check comes first, so a bad number opens no
    // transaction.
    if (layer < 1 || layer > selection.GetChart().GetLayerCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    OnItsChart([&](CSelection& members) {
        CObjectTransaction edit{members.GetChart(), IDS_UNDO_MOVE_TO_LAYER, members.GetObjects()};
        if (!edit.Begin())
            return;
        members.GetCmdTarget().MoveObjectsToLayer(layer - 1);
        edit.End();
    });
}

void COmSelection::DoCenterOnPage(std::int32_t column, std::int32_t row) {
    const CPageLayout& layout = Native().GetChart().GetPageLayout();
    // Columns and rows count from 1 here, while the page reference below counts from 0.
    if (column < 1 || column > layout.GetSetup().pagesAcross || row < 1 || row > layout.GetSetup().pagesDown)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    const Rect page = CPageRef{&layout, column - 1, row - 1}.GetPageRect();
    // The centre of the members' common bounds goes to the page's centre, not each member's own: a
    // page from 0 to 800 and a selection centred on 150 give a move of 400 - 150 = 250.
    MoveBy(SaturatedDifference(Halfway(page.left, page.right), GetCenterX()),
           SaturatedDifference(Halfway(page.top, page.bottom), GetCenterY()));
}

void COmSelection::DoConvertToShape() {
    const CShape* shape = nullptr;
    OnItsChart([&](CSelection& members) { shape = members.ConvertToShape(); });
    // Tested only after the helper returns, so that what the conversion did to a temporary
    // selection has reached the real one before the error is thrown.
    if (!shape)
        ThrowOmError(IDE_OM_MAKE_SHAPE_FAILED);
}

}  // namespace ledgrove
