// Converting the swimlanes of version 7, which were a snap sheet and ordinary shapes as headers, into departments.
#include "core/diagramtypes/lanes/older_swimlanes.h"

#include "core/data/simulation/runplan_data.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/lines/connections/connection_list.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/properties/property_lists.h"
#include "core/model/scripts/event_script.h"
#include "core/model/shapes/shape.h"
#include "core/model/styles/font_style.h"
#include "platform/graphics/drawing/draw_info.h"

namespace ledgrove {

namespace {

// Rebuilds older swimlanes as departments in steps that depend on each other. ReadOlderFormat
// creates the lanes, AssignShapesToOldLanes then finds them by number for the shapes, and
// ConvertSwimlaneHeaderShapes copies the look of header shapes to the lanes they were assigned to
// before removing those shapes. A separate step cuts the wizard's lines out of the event script.
constexpr std::string_view kSwimlaneList = "VRNGrov.Swimlane";
constexpr std::string_view kWizardLines =
    "\t\tset events = Application.CreateObject(\"VRNGrov.SwimlaneWizard\")\r\n"
    "\t\tevents.LoadEventHandler(me)\r\n";

// Null if the shape lacks the lists, the swimlane list or the property. The result points into the
// property itself, so it must not be used after the list has been removed.
const VARIANT* FindSwimlaneProperty(const CShape& shape, std::string_view name) {
    const CPropertyLists* const lists = shape.FindPropertyLists();
    const CPropertyList* const list = lists ? lists->FindList(kSwimlaneList) : nullptr;
    const CPropertyValue* const property = list ? list->FindProperty(name) : nullptr;
    return property ? &property->GetValue() : nullptr;
}

/// A lane may have several header shapes; one of them shows its name.
bool NamesItsLane(const CShape& header) {
    const VARIANT* const value = FindSwimlaneProperty(header, "DepartmentHeader");
    VARIANT number{};
    // The conversion also accepts a number stored as text, such as "1". A boolean true does not
    // count, because it converts to -1.
    return value && SUCCEEDED(VariantChangeType(&number, const_cast<VARIANT*>(value), 0, VT_I4)) && number.lVal == 1;
}

void TakeLookOfHeader(CDepartment& lane, const CShape& header) {
    CAttributeSet attributes;
    header.GetAttributes(attributes);
    lane.SetAttributes(attributes);
    CFontStyle style;
    header.GetCharFormat(style, 0);
    // Turns the angle into whole quarter turns: a header turned by one quarter gives 1, by three
    // quarters 3.
    style.rotation = StyleRotation{NormalizeAngle(header.GetPosition().angle) / kQuarterTurn};
    lane.InitDefaultText(0);
    lane.SetCharFormat(style, 0);
}

void AssignShape(CShape& shape, const OlderSwimlanes::Membership& membership, const CDepartments& departments) {
    // Stored lane numbers count from 1, so number 1 is index 0. The saturating subtraction keeps
    // the smallest possible number from overflowing, and both lookups are checked for null.
    const auto laneNumbered = [&](std::int32_t number) { return departments.GetAt(SaturatedDifference(number, 1)); };
    CDepartment* const first = laneNumbered(membership.firstLane);
    if (!first) {
        return;
    }
    // The page position is read before the lane is set and written back at the end, so the shape
    // stays in place while its stored position becomes relative to the lane.
    const CPosition2D position = shape.GetPosition();
    shape.SetDepartment(first);
    CDepartment* const second = laneNumbered(membership.secondLane);
    // Header shapes never span. A missing second lane leaves the shape in its first one.
    if (membership.spans && second && !IsSwimlaneHeaderShape(shape)) {
        shape.SetUseSecondDepartment(true, false);
        shape.SetSecondDepartment(second);
        shape.SetSecondDepartmentOffset(membership.secondOffset);
    }
    shape.SetPosition(position, PositionChange::Adjust);
}

}  // namespace

bool CDepartments::ReadOlderFormat(const OlderSwimlanes& swimlanes) {
    RemoveAllDepartments();
    LaneLayout layout = m_layout;
    layout.orientation = swimlanes.vertical ? LaneOrientation::Vertical : LaneOrientation::Horizontal;
    layout.laneMargin = CDrawInfo::OlderUnitstoLP(swimlanes.laneMargin);
    layout.headerWidth = CDrawInfo::OlderUnitstoLP(swimlanes.headerWidth);
    layout.pageHeaders = swimlanes.pageHeaders;
    SetLayout(layout);
    m_defaultLaneSize = CDrawInfo::OlderUnitstoLP(swimlanes.defaultLaneSize);

    CAttributeSet lines = swimlanes.attributes;
    // The older attributes serve only as line formats here, so any fill they bring is taken out
    // first.
    lines.SetAttribute(Attribute::FillKind, FillKind::None);
    SetHeaderFormat(lines);
    SetHeaderDividerFormat(lines);
    SetLaneDividerFormat(lines);

    // The shapes already stand where they belong, so switching on must not move them.
    if (!swimlanes.lanes.empty()) {
        SwitchOnAsTheyAre();
    }
    // The order of appending matters: AssignShape later finds the lanes by their number in this
    // sequence.
    for (const OlderSwimlanes::Lane& older : swimlanes.lanes) {
        CDepartment& lane = AppendDepartment(older.name);
        lane.SetSize({CDrawInfo::OlderUnitstoLP(older.size), CDrawInfo::OlderUnitstoLP(older.size)});
        lane.SetFlag(ObjectFlag::LayoutPending);
    }
    SettleAfterRead();
    return m_enabled;
}

// Membership was stored as a carried connection to an anchor of a host that is not among the
// objects read. A connection whose host is found is an ordinary one and is left alone. The anchor
// key leads to the lanes; shapes with an unknown key get none.
void AssignShapesToOldLanes(CChart& chart, std::span<const StoredConnection> connections, const ObjectIdMap& objects,
                            const OlderSwimlanes& swimlanes) {
    for (const StoredConnection& connection : connections) {
        CDiagramObject* const attached = LookUp(objects, connection.attachedId);
        const CAttachPoint& place = connection.pair.host;
        if (place.GetKind() != AttachKind::Carried || !attached || !attached->AsShape() ||
            LookUp(objects, connection.hostId)) {
            continue;
        }
        if (const auto found = swimlanes.memberships.find(place.GetAnchorKey()); found != swimlanes.memberships.end()) {
            AssignShape(*attached->AsShape(), found->second, chart.GetDepartments());
        }
    }
}

// The flag may be stored as a boolean or as a reference to one. A null reference, another type or
// a missing property all mean that the shape is no header.
bool IsSwimlaneHeaderShape(const CShape& shape) {
    const VARIANT* const value = FindSwimlaneProperty(shape, "IsHeader");
    if (value && value->vt == (VT_BOOL | VT_BYREF)) {
        return value->pboolVal && *value->pboolVal != VARIANT_FALSE;
    }
    return value && value->vt == VT_BOOL && value->boolVal != VARIANT_FALSE;
}

void ConvertSwimlaneHeaderShapes(CChart& chart) {
    CObjectSet headers;
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        CShape* const shape = object.AsShape();
        if (!shape || !shape->FindPropertyLists()) {
            continue;
        }
        if (IsSwimlaneHeaderShape(*shape)) {
            // Only collected here and removed after the loop, so that the iterator does not run
            // over a chart that is losing objects.
            headers.Append(*shape);
            if (shape->GetDepartment() && NamesItsLane(*shape)) {
                TakeLookOfHeader(*shape->GetDepartment(), *shape);
            }
        }
        // Comes last, since both header tests read this list. It is removed from ordinary shapes
        // too.
        shape->GetPropertyLists().RemoveList(kSwimlaneList);
    }
    // Part of reading a file, so neither an undo step nor a command that a script could veto.
    for (CDiagramObject& header : headers) {
        chart.RemoveObject(header);
    }
}

void RemoveSwimlaneWizardScript(CGrovDoc& document) {
    CEventScript* const script = document.GetSimulationData().GetEventScripts();
    if (!script) {
        return;
    }
    CScriptItem& item = script->GetItem();
    std::string text = item.GetScriptText();
    // The lines must match exactly, tabs and line ends included, and only the first occurrence is
    // cut. Without a match the script is not written back; with one, its engine and handler ids
    // are passed on unchanged.
    if (const std::size_t at = text.find(kWizardLines); at != std::string::npos) {
        text.erase(at, kWizardLines.size());
        item.Set(item.GetEngine(), std::move(text), item.GetHandlerIds());
    }
}

}  // namespace ledgrove
