// Objects that were read for an existing document, with all that they bring along, until they are placed in a chart.
#include "core/model/chart/transfer_context.h"

#include "core/diagramtypes/lanes/department_undo.h"
#include "core/lines/connections/connection_list.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/events/connector_events.h"
#include "core/model/objects/group.h"
#include "core/model/records/memory_archive.h"
#include "core/model/records/object_record.h"
#include "core/text/fonts/font_table.h"

#include <algorithm>
#include <map>
#include <optional>
#include <ranges>

namespace ledgrove {

namespace {

/// How far inside a lane a shape is put that is brought into it by name.
constexpr int kLaneInset = kUnitsPerInch / 8;

std::vector<std::string> SplitLaneNames(std::string_view text) {
    std::vector<std::string> names;
    for (auto end = text.find(kLaneNameTerminator); end != text.npos; end = text.find(kLaneNameTerminator)) {
        names.emplace_back(text.substr(0, end));
        text.remove_prefix(end + kLaneNameTerminator.size());
    }
    return names;
}

/// They come in display order: the lanes after those that the chart has, so that the chart's own stay where they
/// are, and the departments of the second kind above the chart's own.
void PlaceLanes(CChart& chart, const CObjectSet& objects, const CDepartments* layout) {
    std::vector<CDiagramObject*> lanes;
    for (CDiagramObject& object : objects) {
        if (object.IsKindOf(ObjectType::Department)) {
            lanes.push_back(&object);
        }
    }
    CDepartments& departments = chart.GetDepartments();
    if (layout && !lanes.empty() && departments.IsEmpty()) {
        departments.CopyFrom(*layout);
    }
    // The list's head is the last lane shown.
    for (CDiagramObject* lane : lanes) {
        if (lane->AsDepartment()->GetKind() == DepartmentKind::Lane) {
            departments.AddDepartmentAt(*lane->AsDepartment(), nullptr);
            chart.InsertObject(*lane);
        }
    }
    for (CDiagramObject* lane : lanes | std::views::reverse) {
        if (lane->AsDepartment()->GetKind() != DepartmentKind::Lane) {
            chart.InsertObject(*lane);
        }
    }
    if (!lanes.empty()) {
        departments.SetEnabled(departments.GetLaneCount() > 0);
    }
}

/// Where the chart's own lanes lie across, by name, the first of each name.
std::map<std::string, int, std::less<>> GetLaneOffsets(const CDepartments& departments) {
    std::map<std::string, int, std::less<>> offsets;
    for (const CDepartment* lane : departments.GetLanes()) {
        offsets.try_emplace(lane->GetName(), departments.GetOffset(*lane));
    }
    return offsets;
}

/// Pasted lanes come after the chart's own. When the chart has a lane of the first pasted lane's name, the copy was
/// most likely made of that lane: everything pasted moves across by the way from that lane to the new one, so that
/// the shapes lie in the new lanes as they lay in the old, and what lay beside them stays beside them.
void FollowPastedLanes(CChart& chart, const CObjectSet& objects,
                       const std::map<std::string, int, std::less<>>& before) {
    const CDepartments& departments = chart.GetDepartments();
    std::optional<int> way;
    for (const CDiagramObject& object : objects) {
        const CDepartment* const lane = object.AsDepartment();
        if (!lane || lane->GetKind() != DepartmentKind::Lane) {
            continue;
        }
        if (const auto resident = before.find(lane->GetName()); resident != before.end()) {
            way = SaturatedDifference(departments.GetOffset(*lane), resident->second);
        }
        break;
    }
    if (!way || *way == 0) {
        return;
    }
    const Point shift = departments.MakePoint(0, *way);
    for (CDiagramObject& object : objects) {
        if (object.AsDepartment() || object.AsGroup() || object.GetChart() != &chart) {
            continue;
        }
        CPosition2D position = object.GetPosition();
        position.Translate(shift.x, shift.y);
        object.SetPosition(position, PositionChange::Placement);
    }
}

/// Moves and stretches the shape until it starts in the first of the named lanes and ends in the last.
void MoveIntoNamedLanes(CShape& shape, const std::vector<std::string>& names, const CDepartments& departments) {
    std::vector<int> indexes;
    for (const std::string& name : names) {
        if (const CDepartment* const lane = departments.FindByName(name)) {
            indexes.push_back(*departments.IndexOf(*lane));
        }
    }
    if (indexes.empty()) {
        return;
    }
    const auto [first, last] = std::ranges::minmax(indexes);
    const auto wayInto = [&](int index, Point corner) {
        const CDepartment& lane = *departments.GetAt(index);
        const int way = SaturatedDifference(departments.GetOffset(lane) + kLaneInset, departments.Across(corner));
        return departments.MakePoint(0, departments.LaneAt(corner) == &lane ? 0 : way);
    };
    CPosition2D position = shape.GetPosition();
    const Point shift = wayInto(first, position.GetRectBounds().TopLeft());
    position.Translate(shift.x, shift.y);
    if (last != first) {
        const Rect rect = position.GetNormalized().GetRect();
        const Point end = rect.BottomRight() + wayInto(last, rect.BottomRight());
        position.SetNormalized(CPosition2D{Rect::FromCorners(rect.TopLeft(), end), position.angle});
        shape.SetUseSecondDepartment(true, false);
    }
    shape.SetPosition(position, PositionChange::Placement);
}

bool IsLineEnd(const StoredConnection& connection, const ObjectIdMap& objects) {
    const CDiagramObject* const attached = LookUp(objects, connection.attachedId);
    const CAttachPoint& point = connection.pair.attached;
    return attached && attached->AsLine() && point.GetKind() == AttachKind::AtLineEnd &&
           (point.GetLineEnd() == LineEnd::Source || point.GetLineEnd() == LineEnd::Destination);
}

/// The ends of the lines come last, and their handlers are asked as for a new line.
void ConnectLineEnds(CChart& chart, const CObjectSet& objects, std::span<const StoredConnection> ends,
                     const ObjectIdMap& byFormerId) {
    std::unordered_map<const CDiagramObject*, std::vector<StoredConnection>> byLine;
    for (const StoredConnection& end : ends) {
        byLine[LookUp(byFormerId, end.attachedId)].push_back(end);
    }
    const auto onChart = [&](std::uint32_t id) {
        CDiagramObject* const object = LookUp(byFormerId, id);
        return object && object->GetChart() == &chart ? object : nullptr;
    };
    for (CDiagramObject& object : objects) {
        const auto found = byLine.find(&object);
        if (found == byLine.end() || object.GetChart() != &chart)
            continue;
        std::array<CDiagramObject*, 2> hosts{};
        for (const StoredConnection& end : found->second) {
            hosts[ToUnderlying(end.pair.attached.GetLineEnd())] = onChart(end.hostId);
        }
        std::ignore = ChangeLineEnds(*object.AsLine(), hosts[0], hosts[1], [&] {
            for (const StoredConnection& end : found->second) {
                chart.GetConnections().AddUnresolved(end);
            }
            chart.GetConnections().FixupAfterRead(onChart);
        });
    }
}

}  // namespace

CTransferReadContext::CTransferReadContext() = default;
CTransferReadContext::~CTransferReadContext() = default;

bool CTransferReadContext::ReadObjectsRecord(CMemoryArchive& ar, ChartRecord id) {
    switch (id) {
    case ChartRecord::Object:
    case ChartRecord::Group:
        if (const CObjectRef object = ReadObjectRecord(ar)) {
            objects.Append(*object);
        }
        return true;
    case ChartRecord::Connections:
        std::ranges::copy(ReadConnections(ar), std::back_inserter(connections));
        return true;
    case ChartRecord::Departments:
        departments = std::make_unique<CDepartments>(nullptr);
        departments->Read(ar);
        return true;
    case ChartRecord::ShapeLaneNames:
        for (std::size_t count = ar.ReadCount(sizeof(ObjectId)); count > 0; --count) {
            const auto shapeId = ar.Read<ObjectId>();
            laneNames[shapeId] = SplitLaneNames(ar.ReadString());
        }
        return true;
    default:
        return false;
    }
}

void CTransferReadContext::PlaceObjects(CChart& chart) {
    ObjectIdMap byFormerId;
    for (CDiagramObject& object : objects) {
        byFormerId[object.GetId()] = &object;
        chart.AssignObjectId(object);
        if (CShape* const shape = object.AsShape()) {
            shape->SetDepartment(nullptr);
        }
    }
    chart.GetShapeClassList().BindShapes(objects);
    const std::map<std::string, int, std::less<>> laneOffsets = GetLaneOffsets(chart.GetDepartments());
    PlaceLanes(chart, objects, departments.get());
    for (CDiagramObject& object : objects) {
        if (!object.IsKindOf(ObjectType::Department)) {
            chart.InsertObject(object);
        }
    }
    FollowPastedLanes(chart, objects, laneOffsets);

    std::vector<StoredConnection> lineEnds;
    for (const StoredConnection& connection : std::exchange(connections, {})) {
        if (IsLineEnd(connection, byFormerId)) {
            lineEnds.push_back(connection);
        } else {
            chart.GetConnections().AddUnresolved(connection);
        }
    }
    chart.GetConnections().FixupAfterRead([&](ObjectId id) { return LookUp(byFormerId, id); });
    for (const auto& [formerId, names] : laneNames) {
        CDiagramObject* const object = LookUp(byFormerId, formerId);
        if (object && object->AsShape() && chart.GetDepartments().IsEnabled()) {
            MoveIntoNamedLanes(*object->AsShape(), names, chart.GetDepartments());
        }
    }
    for (CDiagramObject& object : objects) {
        if (CGroup* const group = object.AsGroup()) {
            group->ResolveMembers(byFormerId);
        }
        chart.GetDepartments().UpdateShapeDepartments(object);
    }
    for (CDiagramObject& object : objects) {
        chart.InvalidateObjectAndChildren(object);
        chart.FireObjectAdded(object);
    }
    ConnectLineEnds(chart, objects, lineEnds, byFormerId);
}

}  // namespace ledgrove
