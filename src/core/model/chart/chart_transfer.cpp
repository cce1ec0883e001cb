// The records that carry some of a chart's objects elsewhere, and duplicating objects through them.
#include "core/model/chart/chart.h"

#include "core/data/fields/field_passes.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/lines/connections/connection_list.h"
#include "core/model/chart/transfer_context.h"
#include "core/model/objects/group.h"
#include "core/model/records/memory_archive.h"
#include "core/model/records/object_record.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/transactions.h"
#include "platform/base/io/file.h"
#include "platform/graphics/geometry/xform.h"
#include "resources/chart_ids.h"

namespace ledgrove {

namespace {

// Shapes are gathered first because their count precedes the entries, and because the record is
// left out when no shape lies in a lane. Each entry holds the shape's present id, by which
// PlaceObjects later finds the copy.
void WriteLaneNames(CMemoryArchive& ar, const CObjectSet& objects) {
    std::vector<const CShape*> shapes;
    for (const CDiagramObject& object : objects) {
        if (const CShape* const shape = object.AsShape(); shape && shape->GetLaneFlags().Has(LaneFlag::InLane)) {
            shapes.push_back(shape);
        }
    }
    if (shapes.empty()) {
        return;
    }
    ar.WriteRecord(ChartRecord::ShapeLaneNames, [&] {
        ar.WriteCount(shapes.size());
        for (const CShape* shape : shapes) {
            std::string names;
            for (const std::string& name : shape->GetActiveDepartmentNames()) {
                // The terminator follows the last name as well: SplitLaneNames drops whatever has
                // none after it.
                names.append(name).append(kLaneNameTerminator);
            }
            ar.Write<ObjectId>(shape->GetId());
            ar.WriteString(names);
        }
    });
}

/// Within one document the fonts, fields and property names need no merging.
void CopyThroughRecords(CChart& chart, const CObjectSet& objects, CTransferReadContext& copies) {
    CMemFile file;
    CMemoryArchive out{file, ArchiveMode::Store, &chart.GetDocument()};
    // The copy mark makes WriteObjects add the lane names at its end.
    out.SetCopy();
    chart.WriteObjects(out, objects, true);
    out.WriteRecord(ChartRecord::End);

    file.SeekTo(0);
    // WriteObjects set the work time only for its own run, so reading needs it set again.
    const ScopedWorkTime workTime{GetWorkTime(chart)};
    CMemoryArchive in{file, ArchiveMode::Load, &chart.GetDocument()};
    in.SetCopy();
    in.SetChart(&chart);
    in.ReadRecords(ChartRecord::End, [&](ChartRecord id) { return copies.ReadObjectsRecord(in, id); });
    in.DoPostReadCleanup();
}

}  // namespace

// Writes plain objects first, then groups, lanes, connections, the lane layout and the lane names.
// The reader appends objects in the order in which they arrive.
void CChart::WriteObjects(CMemoryArchive& ar, const CObjectSet& objects, bool withConnections) {
    const ScopedWorkTime workTime{GetWorkTime(*this)};
    const auto write = [&](ChartRecord id, const CDiagramObject& object) {
        ar.WriteRecord(id, [&] { WriteObjectRecord(object, ar); });
    };
    CObjectSet groups;
    for (CDiagramObject& object : objects) {
        // A group is written even if only one of its members is in the set, and just once however
        // many of them are.
        if (CGroup* const group = object.IsKindOf(ObjectType::Group) ? object.AsGroup() : object.GetGroup()) {
            groups.AddUnique(*group);
        }
        if (!object.IsKindOf(ObjectType::Group) && !object.IsKindOf(ObjectType::Department)) {
            write(ChartRecord::Object, object);
        }
    }
    for (const CDiagramObject& group : groups) {
        write(ChartRecord::Group, group);
    }
    bool hasLanes = false;
    // Lanes follow the chart's display order, not that of the set, because PlaceLanes adds them in
    // the order in which they were read.
    for (const DepartmentKind kind : {DepartmentKind::Lane, DepartmentKind::Second}) {
        for (const CDepartment* lane : m_departments->GetDepartmentsOfKind(kind)) {
            if (objects.Contains(*lane)) {
                write(ChartRecord::Object, *lane);
                hasLanes = true;
            }
        }
    }
    if (withConnections) {
        ar.WriteRecord(ChartRecord::Connections, [&] { GetConnections().WriteSubset(ar, objects); });
    }
    // The layout goes along only with lanes; PlaceLanes takes it over when the target chart has no
    // departments yet.
    if (hasLanes) {
        ar.WriteRecord(ChartRecord::Departments, [&] { m_departments->Write(ar); });
    }
    if (ar.IsCopy()) {
        WriteLaneNames(ar, objects);
    }
}

// On return `objects` holds the copies instead of the originals; if the transaction does not
// begin, it stays unchanged. With `ownTransaction` false the caller must have one open, as
// PlaceObjects expects.
void CChart::DuplicateObjects(CObjectSet& objects, Size offset, bool ownTransaction) {
    std::optional<CChartTransaction> edit;
    if (ownTransaction && !edit.emplace(*this, IDS_UNDO_DUPLICATE).Begin()) {
        return;
    }
    CTransferReadContext copies;
    // The originals may lie in another chart, and that of the first one writes them all, so a set
    // should not mix charts. An empty set falls back to this chart and stays empty.
    CChart* const source = objects.IsEmpty() ? nullptr : objects.GetAt(0)->GetChart();
    CopyThroughRecords(source ? *source : *this, objects.CopyExpanded(), copies);
    copies.PlaceObjects(*this);
    objects = copies.objects;
    for (CDiagramObject& copy : objects) {
        // The offset is applied to the members themselves, not to their group, and copied lanes
        // keep the place that the departments give them.
        if (copy.GetChart() != this || copy.IsKindOf(ObjectType::Group) || copy.IsKindOf(ObjectType::Department)) {
            continue;
        }
        CPosition2D position = copy.GetPosition();
        // Within the coordinates, as an object's own move: a copy put beyond them would be cut off where it lies from
        // its lane's corner, and come back elsewhere when its step is redone.
        position.x = RoundToCoordinate(static_cast<double>(position.x) + offset.cx);
        position.y = RoundToCoordinate(static_cast<double>(position.y) + offset.cy);
        // Recorded ahead of SetPosition, while the copy still lies where PlaceObjects put it;
        // afterwards the undo step would meet the moved position.
        GetUndoManager().Record<CObjectUndo>(copy);
        copy.SetPosition(position, PositionChange::Placement);
        InvalidateObjectAndChildren(copy);
    }
    if (edit) {
        edit->End();
    }
}

}  // namespace ledgrove
