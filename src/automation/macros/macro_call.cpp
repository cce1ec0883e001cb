// How the arguments of an object's event of the model become those of its macro procedures.
#include "automation/macros/macro_call.h"

#include <float.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>
#include "automation/macros/macro_event_names.h"
#include "automation/objectmodel/event_info.h"
#include "automation/objectmodel/om_command_bar.h"
#include "automation/objectmodel/om_connector.h"
#include "automation/objectmodel/om_entity.h"
#include "automation/objectmodel/om_field_value.h"
#include "automation/objectmodel/om_layer.h"
#include "automation/objectmodel/om_link_object.h"
#include "automation/objectmodel/om_property_list.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/document/grov_doc.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/events/macro_events.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/properties/property_lists.h"
#include "core/model/scripts/event_handler_table.h"
#include "core/model/shapes/shape.h"
#include "core/ports/port.h"
#include "core/ports/wrapper_port.h"
#include "platform/base/exceptions.h"

namespace ledgrove {
namespace {

/// A new value object of the field that the event names.
ComPtr<IDispatch> FieldValueWrapper(CDiagramObject& object, const EventArguments& arguments) {
    const auto* field = std::get_if<FieldArgument>(&arguments);
    ComPtr<IOmFieldValue> wrapper;
    // Arguments of another kind leave the wrapper null, and the event then carries a null object
    // in this place.
    if (field)
        GetOmFieldValue(&object, static_cast<FieldId>(field->fieldId), kOmModelVersion, wrapper.Put());
    return ComPtr<IDispatch>{wrapper};
}

// Both checks are needed: the arguments may hold another kind, and a LinkArgument may hold a null
// link. Either way the result is a null object.
ComPtr<IDispatch> LinkWrapper(const EventArguments& arguments) {
    const auto* link = std::get_if<LinkArgument>(&arguments);
    ComPtr<IOmShapeLink> wrapper;
    if (link && link->link)
        GetOmShapeLink(link->link, kOmModelVersion, wrapper.Put());
    return ComPtr<IDispatch>{wrapper};
}

// Arguments of another kind are treated like an event without an entity: OmEntityOf is asked with
// null.
ComPtr<IDispatch> EntityWrapper(const EventArguments& arguments) {
    const auto* given = std::get_if<EntityArguments>(&arguments);
    return ComPtr<IDispatch>{OmEntityOf(given ? given->entity : nullptr)};
}

/// A shape hears of the line at its end through the line's own wrapper, with the members of a connector.
ComPtr<IDispatch> ConnectorWrapper(CLine* line) {
    return ComPtr<IDispatch>{OmConnectorOf(line)};
}

}  // namespace

// The port takes a reference, so a null object is answered here and never reaches it.
ComPtr<IDispatch> ObjectWrapper(CDiagramObject* object) {
    return object ? Port<WrapperPort>::Get().GetOmObject(*object) : nullptr;
}

ComPtr<IDispatch> LayerWrapper(CLayer* layer) {
    return ComPtr<IDispatch>{OmLayerOf(layer)};
}

// A missing chart or a negative index becomes a null layer, so callers can pass an object's chart
// and index on without checking them first.
ComPtr<IDispatch> LayerWrapper(CChart* chart, int index) {
    return LayerWrapper(chart && index >= 0 ? chart->GetLayer(index) : nullptr);
}

// The property is wrapped together with the list that it belongs to. Without a PropertyArgument,
// or with a null property in it, the result is null.
ComPtr<IDispatch> PropertyWrapper(const EventArguments& arguments) {
    const auto* changed = std::get_if<PropertyArgument>(&arguments);
    ComPtr<IOmProperty> wrapper;
    if (changed && changed->property)
        GetOmProperty(changed->property, &changed->property->GetList(), kOmModelVersion, wrapper.Put());
    return ComPtr<IDispatch>{wrapper};
}

// Adds exactly two arguments whatever the event brought, so that the procedures' parameter count
// holds. With only the first value set, the call gets that value and then an empty Variant.
void AddUserValues(Call& call, const EventArguments& arguments) {
    const auto* user = Get<UserEventArguments>(arguments);
    for (std::size_t index = 0; index < 2; ++index)
        call.Add(user && user->values[index] ? Variant{*user->values[index]} : Variant{});
}

// The order matters: the name goes in first and the object second, and TakeRequested counts on
// finding the object at position 1. A missing request still adds both, as an empty text and a null
// object.
void AddRequest(Call& call, const RequestObjectArguments* request) {
    call.Add(Variant::FromText(request ? request->name : std::string_view{}));
    call.AddObject(request && request->object ? ComPtr<IDispatch>{*request->object} : nullptr);
}

// Counterpart of AddRequest, for use once the procedures have run. Position 1 is the object,
// counted from 0 after the name; without a request, or a place for its object, nothing is taken.
void TakeRequested(const Call& call, const RequestObjectArguments* request) {
    if (request && request->object)
        call.TakeObject(1, *request->object);
}

// The scope that covers all objects of this one's type. Types other than shape, line and
// department share the general AnyObject scope.
EventScope TypeScopeOf(const CDiagramObject& object) {
    switch (object.GetType()) {
    case ObjectType::Shape:
        return EventScope::AnyShape;
    case ObjectType::Line:
        return EventScope::AnyConnector;
    case ObjectType::Department:
        return EventScope::AnyDepartment;
    default:
        return EventScope::AnyObject;
    }
}

/// The arguments of an object's macro event, as the procedures take them.
Call MakeObjectCall(CDiagramObject& object, ObjectMacroEvent event, const EventArguments& arguments) {
    Call call;
    const auto id = static_cast<std::int32_t>(event);
    // Shared by the group, ungroup and connector disconnect cases; it is null when the event
    // brought no ObjectArgument, and they then pass a null object.
    const auto* other = Get<ObjectArgument>(arguments);
    switch (event) {
    case ObjectMacroEvent::OnContextMenu: {
        // The menu that is about to open, as a command bar whose items the procedures may change.
        const auto* popup = Get<PopupArgument>(arguments);
        // The menu wrapper needs the chart as well as the popup. When either is missing, a null
        // object still fills the argument's place.
        call.AddObject(popup && object.GetChart() ? ComPtr<IDispatch>{WrapContextMenu(*object.GetChart(), popup->menu)}
                                                  : nullptr);
        break;
    }
    case ObjectMacroEvent::OnChangeLayerFinished:
        // The layer that the object is on now.
        call.AddObject(LayerWrapper(object.GetChart(), object.GetLayerIndex()));
        break;
    case ObjectMacroEvent::OnPropertyChange:
        call.AddObject(PropertyWrapper(arguments));
        break;
    case ObjectMacroEvent::OnFieldValueChanged:
        call.AddObject(FieldValueWrapper(object, arguments));
        break;
    case ObjectMacroEvent::ShapeOnLink:
        call.AddObject(LinkWrapper(arguments));
        break;
    // The object comes from the arguments, not from the object that hears the event.
    case ObjectMacroEvent::OnGroupFinished:
        call.AddObject(ObjectWrapper(other ? other->object : nullptr));
        break;
    case ObjectMacroEvent::OnMoveFinished: {
        // The event's own point wins when there is one; otherwise the left and top edges of the
        // object's present bounds stand in. Unlike the click events below, these coordinates are
        // not scaled.
        const auto* point = Get<PointArgument>(arguments);
        const Rect bounds = object.GetBounds();
        call.AddDouble(point ? point->point.x : bounds.left);
        call.AddDouble(point ? point->point.y : bounds.top);
        break;
    }
    case ObjectMacroEvent::OnRotateFinished:
        // The angle is read off the object's present position and converted, so the event's
        // arguments are not consulted.
        call.AddDouble(GetMacroEventDegrees(object.GetPosition().angle));
        break;
    case ObjectMacroEvent::OnSizeFinished: {
        // The size is measured on the object as it stands now; the event's arguments are not used.
        const Rect bounds = object.GetBounds();
        call.AddDouble(bounds.Width());
        call.AddDouble(bounds.Height());
        break;
    }
    case ObjectMacroEvent::OnChangeLayer: {
        // The layer that the object is about to go to.
        const auto* target = Get<NumberArgument>(arguments);
        // The index comes from the event, because the object's own index still names the layer it
        // is leaving. A negative index gives a null layer.
        call.AddObject(target ? LayerWrapper(object.GetChart(), target->value) : nullptr);
        // The flag follows the object, so procedures of this event take the layer first and Cancel
        // second.
        call.AddFlag(FlagKind::Cancel);
        break;
    }
    // Carries the same value object as OnFieldValueChanged, with a Cancel flag after it.
    case ObjectMacroEvent::OnFieldValueChanging:
        call.AddObject(FieldValueWrapper(object, arguments));
        call.AddFlag(FlagKind::Cancel);
        break;
    case ObjectMacroEvent::ShapeOnQueryLink:
        call.AddObject(LinkWrapper(arguments));
        call.AddFlag(FlagKind::Cancel);
        break;
    case ObjectMacroEvent::OnClick:
    case ObjectMacroEvent::OnDoubleClick:
    case ObjectMacroEvent::OnMouseDown: {
        const auto* point = Get<PointArgument>(arguments);
        // Clicks are passed at a thousandth of the event's coordinates: a point at x 2500 reaches
        // the procedures as 2.5. Without a point both are 0.
        call.AddDouble(point ? point->point.x * 0.001 : 0.0);
        call.AddDouble(point ? point->point.y * 0.001 : 0.0);
        // The three events share their arguments but not the meaning of the last one: a mouse
        // press can be marked as handled, a click or double click can be cancelled.
        call.AddFlag(event == ObjectMacroEvent::OnMouseDown ? FlagKind::Handled : FlagKind::Cancel);
        break;
    }
    // These events tell the procedures nothing but that the action is about to happen, so the
    // Cancel flag is their only argument.
    case ObjectMacroEvent::OnQueryDelete:
    case ObjectMacroEvent::OnGroup:
    case ObjectMacroEvent::OnMove:
    case ObjectMacroEvent::OnRotate:
    case ObjectMacroEvent::OnQuerySelect:
    case ObjectMacroEvent::OnSize:
    case ObjectMacroEvent::OnStyleChange:
    case ObjectMacroEvent::OnFontChange:
    case ObjectMacroEvent::OnTextEdit:
    case ObjectMacroEvent::ShapeOnReplace:
        call.AddFlag(FlagKind::Cancel);
        break;
    // Unlike OnGroup, which has the flag alone, this one names an object before the flag.
    case ObjectMacroEvent::OnUngroup:
        call.AddObject(ObjectWrapper(other ? other->object : nullptr));
        call.AddFlag(FlagKind::Cancel);
        break;
    case ObjectMacroEvent::OnRequestObject:
        AddRequest(call, Get<RequestObjectArguments>(arguments));
        break;
    case ObjectMacroEvent::OnTextChange: {
        // The procedures read the new text off the object; they are told the one that was there.
        const auto* change = Get<TextChangeArguments>(arguments);
        const auto* text = Get<TextArgument>(arguments);
        // The previous text is preferred, then the text of a plain TextArgument, and an empty text
        // when the event brought neither.
        call.Add(Variant::FromText(change ? change->previousText : text ? text->text : std::string_view{}));
        break;
    }
    case ObjectMacroEvent::OnUserEvent:
        AddUserValues(call, arguments);
        break;
    case ObjectMacroEvent::ShapeOnHandleMove:
    case ObjectMacroEvent::ShapeOnHandleMoveStart:
    case ObjectMacroEvent::ShapeOnHandleMoveFinished: {
        const auto* handle = Get<HandleArguments>(arguments);
        call.Add(Variant::FromShort(static_cast<std::int16_t>(handle ? handle->number : 0)));
        // The handle's number takes position 0, so x and y stand at 1 and 2. These positions must
        // match the order in which the arguments are added here.
        call.xAt = 1;
        call.yAt = 2;
        // The call keeps pointers to the event's own coordinates, not copies, so the event's
        // arguments must outlive the call's use of them.
        call.x = handle ? handle->x : nullptr;
        call.y = handle ? handle->y : nullptr;
        // The procedures start from the current coordinates; a missing handle or coordinate counts
        // as 0.
        call.AddDouble(call.x ? *call.x : 0.0);
        call.AddDouble(call.y ? *call.y : 0.0);
        break;
    }
    // All four events take the line and then which end it is; the two query events add a Cancel
    // flag.
    case ObjectMacroEvent::ShapeOnConnect:
    case ObjectMacroEvent::ShapeOnDisconnect:
    case ObjectMacroEvent::ShapeOnQueryConnect:
    case ObjectMacroEvent::ShapeOnQueryDisconnect: {
        const auto* end = Get<LineEndArguments>(arguments);
        call.AddObject(ConnectorWrapper(end ? end->line : nullptr));
        const bool query =
            event == ObjectMacroEvent::ShapeOnQueryConnect || event == ObjectMacroEvent::ShapeOnQueryDisconnect;
        // The source end of a line that is being deleted is told as -1.
        const std::int16_t source = !end ? 0 : end->isSource ? (end->lineDeleted ? -1 : 1) : 0;
        // The query events take a Boolean, which folds 1 and -1 into true; the others take the
        // number, so only they can tell a deleted line's source end from an ordinary one. A
        // destination end is false or 0, whether or not the line is being deleted.
        if (query)
            call.Add(Variant::FromBool(source != 0));
        else
            call.Add(Variant::FromShort(source));
        // Only the questions can be refused; a connection already made or undone is merely
        // reported.
        if (query)
            call.AddFlag(FlagKind::Cancel);
        break;
    }
    // The event's number is passed as an integer, 0 when it brought none.
    case ObjectMacroEvent::ShapeOnAbort: {
        const auto* number = Get<NumberArgument>(arguments);
        call.Add(Variant::FromInt(number ? number->value : 0));
        break;
    }
    case ObjectMacroEvent::ShapeOnQueryAcceptEntity:
        // The run takes the entity unless a procedure says otherwise.
        call.AddFlag(FlagKind::Accept, true);
        // Here the flag comes first and the entity second, the reverse of the events with a Cancel
        // flag. Procedures depend on this order.
        call.AddObject(EntityWrapper(arguments));
        break;
    // The entity is the only argument of these four, and there is no flag by which a procedure
    // could stop them.
    case ObjectMacroEvent::ShapeOnClockTick:
    case ObjectMacroEvent::ShapeOnExecute:
    case ObjectMacroEvent::ShapeOnInitiateEntity:
    case ObjectMacroEvent::ShapeOnLeave:
        call.AddObject(EntityWrapper(arguments));
        break;
    case ObjectMacroEvent::ConnectorOnConnect:
    case ObjectMacroEvent::ConnectorOnQueryConnect: {
        const auto* ends = Get<ConnectorEndsArguments>(arguments);
        // Source before destination; an end that is not connected is passed as a null object, so
        // the destination stays second.
        call.AddObject(ObjectWrapper(ends ? ends->source : nullptr));
        call.AddObject(ObjectWrapper(ends ? ends->destination : nullptr));
        if (event == ObjectMacroEvent::ConnectorOnQueryConnect)
            call.AddFlag(FlagKind::Cancel);
        break;
    }
    // Only one object is passed here, where connecting passes both ends.
    case ObjectMacroEvent::ConnectorOnDisconnect:
    case ObjectMacroEvent::ConnectorOnQueryDisconnect:
        call.AddObject(ObjectWrapper(other ? other->object : nullptr));
        if (event == ObjectMacroEvent::ConnectorOnQueryDisconnect)
            call.AddFlag(FlagKind::Cancel);
        break;
    case ObjectMacroEvent::DepartmentOnRename: {
        const auto* text = Get<TextArgument>(arguments);
        // The text is taken from the event rather than read off the department, and is empty when
        // the event brought none.
        call.Add(Variant::FromText(text ? text->text : std::string_view{}));
        break;
    }
    // Events not listed, such as OnCreate or OnSelect, call their procedures without arguments.
    default:
        static_cast<void>(id);
        break;
    }
    return call;
}

/// The macro event that an object event of the model makes, for the object's kind.
std::optional<ObjectMacroEvent> MacroEventOf(const CDiagramObject& object, ObjectEvent event) {
    // Decides the events of a simulation run below, whose macro events exist here only for shapes.
    const bool shape = object.GetType() == ObjectType::Shape;
    switch (event) {
    case ObjectEvent::OnChangeLayerFinished:
        return ObjectMacroEvent::OnChangeLayerFinished;
    case ObjectEvent::OnMoveFinished:
        return ObjectMacroEvent::OnMoveFinished;
    case ObjectEvent::OnRotateFinished:
        return ObjectMacroEvent::OnRotateFinished;
    case ObjectEvent::OnSaveFinished:
        return ObjectMacroEvent::OnSaveFinished;
    case ObjectEvent::OnSizeFinished:
        return ObjectMacroEvent::OnSizeFinished;
    case ObjectEvent::OnUngroupFinished:
        return ObjectMacroEvent::OnUngroupFinished;
    case ObjectEvent::OnChangeLayer:
        return ObjectMacroEvent::OnChangeLayer;
    case ObjectEvent::OnClick:
        return ObjectMacroEvent::OnClick;
    case ObjectEvent::OnQueryDelete:
        return ObjectMacroEvent::OnQueryDelete;
    case ObjectEvent::OnDoubleClick:
        return ObjectMacroEvent::OnDoubleClick;
    case ObjectEvent::OnGroup:
        return ObjectMacroEvent::OnGroup;
    case ObjectEvent::OnMove:
        return ObjectMacroEvent::OnMove;
    // The right button's press becomes the general OnMouseDown, so MakeObjectCall gives it scaled
    // coordinates and a Handled flag.
    case ObjectEvent::OnRightMouseDown:
        return ObjectMacroEvent::OnMouseDown;
    case ObjectEvent::OnRotate:
        return ObjectMacroEvent::OnRotate;
    case ObjectEvent::OnSize:
        return ObjectMacroEvent::OnSize;
    case ObjectEvent::OnCreate:
        return ObjectMacroEvent::OnCreate;
    case ObjectEvent::OnDelete:
        return ObjectMacroEvent::OnDelete;
    case ObjectEvent::OnOpen:
        return ObjectMacroEvent::OnOpen;
    case ObjectEvent::OnSelect:
        return ObjectMacroEvent::OnSelect;
    case ObjectEvent::OnFontChange:
        return ObjectMacroEvent::OnFontChange;
    case ObjectEvent::OnFontChangeFinished:
        return ObjectMacroEvent::OnFontChangeFinished;
    case ObjectEvent::OnTextEdit:
        return ObjectMacroEvent::OnTextEdit;
    case ObjectEvent::OnTextChange:
        return ObjectMacroEvent::OnTextChange;
    // From here on a line or a department gets no macro event: OnStart for a shape gives
    // ShapeOnStart, for a line nullopt.
    case ObjectEvent::OnAbort:
        return shape ? std::optional{ObjectMacroEvent::ShapeOnAbort} : std::nullopt;
    case ObjectEvent::OnFinish:
        return shape ? std::optional{ObjectMacroEvent::ShapeOnFinish} : std::nullopt;
    case ObjectEvent::OnStart:
        return shape ? std::optional{ObjectMacroEvent::ShapeOnStart} : std::nullopt;
    case ObjectEvent::OnQueryAcceptEntity:
        return shape ? std::optional{ObjectMacroEvent::ShapeOnQueryAcceptEntity} : std::nullopt;
    case ObjectEvent::OnClockTick:
        return shape ? std::optional{ObjectMacroEvent::ShapeOnClockTick} : std::nullopt;
    case ObjectEvent::OnExecute:
        return shape ? std::optional{ObjectMacroEvent::ShapeOnExecute} : std::nullopt;
    case ObjectEvent::OnInitiateEntity:
        return shape ? std::optional{ObjectMacroEvent::ShapeOnInitiateEntity} : std::nullopt;
    case ObjectEvent::OnLeave:
        return shape ? std::optional{ObjectMacroEvent::ShapeOnLeave} : std::nullopt;
    // An event without a counterpart gives nullopt, which callers must check before they build a
    // call. Some macro events that MakeObjectCall knows, such as OnPropertyChange and ShapeOnLink,
    // are never answered by this function.
    default:
        return std::nullopt;
    }
}

}  // namespace ledgrove
