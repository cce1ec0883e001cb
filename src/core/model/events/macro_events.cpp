// Hands the events of macro projects to the event port, unless they are switched off.
#include "core/model/events/macro_events.h"

#include <variant>

#include "core/model/objects/diagram_object.h"
#include "core/ports/event_port.h"
#include "core/ports/port.h"
#include "core/ports/wrapper_port.h"

namespace ledgrove {
namespace {

// Passes macro events to the wrappers of the object, chart or document concerned and then, unless
// one of them vetoes, to the event port. Two globals steer delivery: a switch that turns events
// off and a count of events nested in one another, each changed through a scoped object. An event
// that is switched off or nested too deeply counts as agreed, so the operation goes on. Object
// events with a macro twin reach the wrappers through TellObjectWrappers, and FireMacroEvent
// leaves the wrappers out for the general ones among them.
bool g_eventsOff = false;
// Includes the deliveries of events.cpp, so a chain of handlers that fire further events comes to
// an end at kMostNestedEvents.
int g_nestedEvents = 0;

// Asked after the wrappers have had their turn, so an event that one of them switched off
// meanwhile does not reach the port.
bool IsAnybodyListening() {
    return !g_eventsOff && Port<EventPort>::IsInstalled();
}

/// The arguments of a document's or chart's event, as its wrapper takes them.
WrapperEvent DescribeForWrapper(const EventArguments& arguments) {
    // Argument kinds without a branch below, such as ObjectArgument or FieldArgument, leave this
    // as it was built.
    WrapperEvent told;
    if (const auto* layer = std::get_if<LayerArguments>(&arguments)) {
        told.layer = layer->layer;
        told.text = layer->name;
    } else if (const auto* text = std::get_if<TextArgument>(&arguments)) {
        told.text = text->text;
    } else if (const auto* number = std::get_if<NumberArgument>(&arguments)) {
        told.number = number->value;
    } else if (const auto* property = std::get_if<PropertyArgument>(&arguments)) {
        told.property = property->property;
    } else if (const auto* point = std::get_if<PointArgument>(&arguments)) {
        told.point = point->point;
    } else if (const auto* popup = std::get_if<PopupArgument>(&arguments)) {
        told.menu = popup->menu;
    } else if (const auto* user = std::get_if<UserEventArguments>(&arguments)) {
        // Points into `arguments` itself, so the WrapperEvent must not outlive them.
        told.user = user;
    } else if (const auto* request = std::get_if<RequestObjectArguments>(&arguments)) {
        told.text = request->name;
        told.object = request->object;
    }
    return told;
}

/// The macro events that an object event raises, with the arguments of the object event.
constexpr std::pair<ObjectEvent, ObjectMacroEvent> kObjectEventTwins[] = {
    {ObjectEvent::OnCreate, ObjectMacroEvent::OnCreate},
    {ObjectEvent::OnDelete, ObjectMacroEvent::OnDelete},
    {ObjectEvent::OnMove, ObjectMacroEvent::OnMove},
    {ObjectEvent::OnMoveFinished, ObjectMacroEvent::OnMoveFinished},
    {ObjectEvent::OnSize, ObjectMacroEvent::OnSize},
    {ObjectEvent::OnSizeFinished, ObjectMacroEvent::OnSizeFinished},
    {ObjectEvent::OnRotate, ObjectMacroEvent::OnRotate},
    {ObjectEvent::OnRotateFinished, ObjectMacroEvent::OnRotateFinished},
    {ObjectEvent::OnStyleChange, ObjectMacroEvent::OnStyleChange},
    {ObjectEvent::OnStyleChangeFinished, ObjectMacroEvent::OnStyleChangeFinished},
    {ObjectEvent::OnTextChange, ObjectMacroEvent::OnTextChange},
    {ObjectEvent::OnFontChange, ObjectMacroEvent::OnFontChange},
    {ObjectEvent::OnFontChangeFinished, ObjectMacroEvent::OnFontChangeFinished},
    {ObjectEvent::OnClick, ObjectMacroEvent::OnClick},
    {ObjectEvent::OnDoubleClick, ObjectMacroEvent::OnDoubleClick},
    {ObjectEvent::OnRightMouseDown, ObjectMacroEvent::OnMouseDown},
    {ObjectEvent::OnSelect, ObjectMacroEvent::OnSelect},
    {ObjectEvent::OnDeselect, ObjectMacroEvent::OnDeselect},
    {ObjectEvent::OnChangeLayer, ObjectMacroEvent::OnChangeLayer},
    {ObjectEvent::OnChangeLayerFinished, ObjectMacroEvent::OnChangeLayerFinished},
    {ObjectEvent::OnTextEdit, ObjectMacroEvent::OnTextEdit},
    {ObjectEvent::OnOpen, ObjectMacroEvent::OnOpen},
    {ObjectEvent::OnSaveFinished, ObjectMacroEvent::OnSaveFinished},
    {ObjectEvent::OnQueryDelete, ObjectMacroEvent::OnQueryDelete},
};

/// The simulation's events of a shape, which its shape wrapper hears.
constexpr std::pair<ObjectEvent, ObjectMacroEvent> kShapeEventTwins[] = {
    {ObjectEvent::OnAbort, ObjectMacroEvent::ShapeOnAbort},
    {ObjectEvent::OnFinish, ObjectMacroEvent::ShapeOnFinish},
    {ObjectEvent::OnStart, ObjectMacroEvent::ShapeOnStart},
    {ObjectEvent::OnQueryAcceptEntity, ObjectMacroEvent::ShapeOnQueryAcceptEntity},
    {ObjectEvent::OnClockTick, ObjectMacroEvent::ShapeOnClockTick},
    {ObjectEvent::OnExecute, ObjectMacroEvent::ShapeOnExecute},
    {ObjectEvent::OnInitiateEntity, ObjectMacroEvent::ShapeOnInitiateEntity},
    {ObjectEvent::OnLeave, ObjectMacroEvent::ShapeOnLeave},
};

}  // namespace

// Remembers the earlier state instead of assuming that events were on. With two nested, the inner
// one restores `true` and the outer one `false`, so events come back when the outer one ends.
ScopedEventsOff::ScopedEventsOff() : m_wasOff{std::exchange(g_eventsOff, true)} {}

ScopedEventsOff::~ScopedEventsOff() {
    g_eventsOff = m_wasOff;
}

// Counts first and judges after: kMostNestedEvents deliveries may be nested, and the next one is
// too deep. That one is counted as well, because the destructor takes one off in either case.
ScopedEventDelivery::ScopedEventDelivery() : m_tooDeep{++g_nestedEvents > kMostNestedEvents} {}

ScopedEventDelivery::~ScopedEventDelivery() {
    --g_nestedEvents;
}

bool IsEventBeingDelivered() {
    return g_nestedEvents > 0;
}

// The switch covers macro events and object wrappers. Deliver in events.cpp does not look at it,
// so the object and chart events handed out there still go to their ports.
bool AreEventsOff() {
    return g_eventsOff;
}

// Returns false when a receiver has cleared `proceed`; `cancelled` is not looked at. With events
// off, nested too deeply or without either port the result is true, so a query then agrees.
bool FireMacroEvent(CDiagramObject& object, ObjectMacroEvent event, const EventArguments& arguments) {
    EventReply reply;
    const ScopedEventDelivery delivery;
    if (g_eventsOff || delivery.IsTooDeep() || (!Port<WrapperPort>::IsInstalled() && !Port<EventPort>::IsInstalled()))
        return reply.proceed;
    // A wrapper's handler may delete the object while the event port still has to be told about
    // it.
    const CObjectRef keepAlive{&object};
    // The object's own wrappers first, unless they hear the event from its object event.
    if (!ObjectEventOf(event))
        Port<WrapperPort>::Get().OnObjectEvent(object, event, arguments, reply);
    if (reply.proceed && IsAnybodyListening())
        Port<EventPort>::Get().OnObjectMacroEvent(object, event, arguments, reply);
    return reply.proceed;
}

// Searches kObjectEventTwins alone. OnMove has a twin there, so FireMacroEvent leaves the wrappers
// to TellObjectWrappers; OnChange has none, so FireMacroEvent tells them itself. The macro events
// of kShapeEventTwins give nothing here either.
std::optional<ObjectEvent> ObjectEventOf(ObjectMacroEvent event) {
    for (const auto& [objectEvent, macroEvent] : kObjectEventTwins)
        if (macroEvent == event)
            return objectEvent;
    return std::nullopt;
}

// A click, double-click or right button that comes without a point raises nothing; for other
// events the arguments do not matter.
bool RaisesMacroEvent(ObjectEvent event, const EventArguments& arguments) {
    const bool pointed =
        event == ObjectEvent::OnClick || event == ObjectEvent::OnDoubleClick || event == ObjectEvent::OnRightMouseDown;
    return !pointed || std::holds_alternative<PointArgument>(arguments);
}

// FireObjectEvent calls this before its ports, and false ends the event there. An event in neither
// table reaches no wrapper and gives true.
bool TellObjectWrappers(CDiagramObject& object, ObjectEvent event, const EventArguments& arguments) {
    EventReply reply;
    const ScopedEventDelivery delivery;
    if (g_eventsOff || delivery.IsTooDeep() || !Port<WrapperPort>::IsInstalled() || !RaisesMacroEvent(event, arguments))
        return reply.proceed;
    // An object event stands at most once in the two tables together, so going on after a match
    // tells nobody twice. A new entry has to keep to that.
    for (const auto& [objectEvent, macroEvent] : kObjectEventTwins)
        if (objectEvent == event) {
            const CObjectRef keepAlive{&object};
            Port<WrapperPort>::Get().OnObjectEvent(object, macroEvent, arguments, reply);
        }
    if (object.IsKindOf(ObjectType::Shape))
        for (const auto& [objectEvent, macroEvent] : kShapeEventTwins)
            if (objectEvent == event) {
                const CObjectRef keepAlive{&object};
                Port<WrapperPort>::Get().OnObjectEvent(object, macroEvent, arguments, reply);
            }
    return reply.proceed;
}

bool FireMacroEvent(CChart& chart, DiagramMacroEvent event, const EventArguments& arguments) {
    EventReply reply;
    const ScopedEventDelivery delivery;
    if (g_eventsOff || delivery.IsTooDeep())
        return reply.proceed;
    WrapperEvent told = DescribeForWrapper(arguments);
    Port<WrapperPort>::Get().OnDiagramEvent(chart, event, told);
    // The wrapper answers in its own structure, so its veto is carried over to the reply that
    // decides whether the event port hears the event.
    reply.proceed = told.proceed;
    // The port gets the full arguments, which hold more than the wrapper's form, for example a
    // layer's `state`.
    if (reply.proceed && IsAnybodyListening())
        Port<EventPort>::Get().OnDiagramMacroEvent(chart, event, arguments, reply);
    return reply.proceed;
}

bool FireMacroEvent(CGrovDoc& document, DocumentMacroEvent event, const EventArguments& arguments) {
    EventReply reply;
    const ScopedEventDelivery delivery;
    if (g_eventsOff || delivery.IsTooDeep())
        return reply.proceed;
    // The document's own wrapper first: once one of its sinks cancels, the macros hear nothing.
    WrapperEvent told = DescribeForWrapper(arguments);
    Port<WrapperPort>::Get().OnDocumentEvent(document, event, told);
    reply.proceed = told.proceed;
    // As for a chart, the wrapper's veto ends the event here, and the caller gets it as false.
    if (reply.proceed && IsAnybodyListening())
        Port<EventPort>::Get().OnDocumentMacroEvent(document, event, arguments, reply);
    return reply.proceed;
}

// Goes straight to the event port, past the wrappers. `flag` is answered in place and keeps the
// caller's value when nobody is listening.
void FireOutputLineEvent(std::uint32_t lineId, std::int16_t& flag) {
    const ScopedEventDelivery delivery;
    if (!delivery.IsTooDeep() && IsAnybodyListening())
        Port<EventPort>::Get().OnOutputLineEvent(lineId, flag);
}

// OnChange has no twin, so wrappers and port both hear it from here. A wrapper's veto keeps it
// from the port but does not reach the caller.
void FireOnChange(CDiagramObject& object) {
    FireMacroEvent(object, ObjectMacroEvent::OnChange);
}

void FireOnSave(CDiagramObject& object) {
    FireMacroEvent(object, ObjectMacroEvent::OnSave);
}

void FireOnClose(CDiagramObject& object) {
    FireMacroEvent(object, ObjectMacroEvent::OnClose);
}

bool FireOnQuerySelect(CDiagramObject& object) {
    return FireMacroEvent(object, ObjectMacroEvent::OnQuerySelect);
}

void FireOnDeselect(CDiagramObject& object) {
    FireMacroEvent(object, ObjectMacroEvent::OnDeselect);
}

// OnMove is the twin of an object event, so the wrappers are not told here; they hear of a move
// through FireObjectEvent.
bool FireOnMove(CDiagramObject& object) {
    return FireMacroEvent(object, ObjectMacroEvent::OnMove);
}

void FireOnMoveFinished(CDiagramObject& object, Point leftTop) {
    FireMacroEvent(object, ObjectMacroEvent::OnMoveFinished, PointArgument{leftTop});
}

bool FireOnStyleChange(CDiagramObject& object) {
    return FireMacroEvent(object, ObjectMacroEvent::OnStyleChange);
}

void FireOnStyleChangeFinished(CDiagramObject& object) {
    FireMacroEvent(object, ObjectMacroEvent::OnStyleChangeFinished);
}

bool FireOnTextEdit(CDiagramObject& object) {
    return FireMacroEvent(object, ObjectMacroEvent::OnTextEdit);
}

// The group is passed once grouping has finished and before ungrouping starts; this query and
// FireOnUngroupFinished carry none.
bool FireOnGroup(CDiagramObject& member) {
    return FireMacroEvent(member, ObjectMacroEvent::OnGroup);
}

void FireOnGroupFinished(CDiagramObject& member, CDiagramObject& group) {
    FireMacroEvent(member, ObjectMacroEvent::OnGroupFinished, ObjectArgument{&group});
}

bool FireOnUngroup(CDiagramObject& member, CDiagramObject& group) {
    return FireMacroEvent(member, ObjectMacroEvent::OnUngroup, ObjectArgument{&group});
}

void FireOnUngroupFinished(CDiagramObject& member) {
    FireMacroEvent(member, ObjectMacroEvent::OnUngroupFinished);
}

// Receivers get the field's id but not the value to come.
bool FireOnFieldValueChanging(CDiagramObject& object, std::int32_t fieldId) {
    return FireMacroEvent(object, ObjectMacroEvent::OnFieldValueChanging, FieldArgument{fieldId});
}

void FireOnFieldValueChanged(CDiagramObject& object, std::int32_t fieldId) {
    FireMacroEvent(object, ObjectMacroEvent::OnFieldValueChanged, FieldArgument{fieldId});
}

void FireOnPropertyChange(CDiagramObject& object, CPropertyValue& property) {
    FireMacroEvent(object, ObjectMacroEvent::OnPropertyChange, PropertyArgument{&property});
}

// Receivers write through the pointers into the caller's `x` and `y`. The answer is dropped, so a
// veto does not take back what they wrote.
void FireShapeOnHandleMoveStart(CDiagramObject& shape, int number, double& x, double& y) {
    FireMacroEvent(shape, ObjectMacroEvent::ShapeOnHandleMoveStart, HandleArguments{number, &x, &y});
}

void FireShapeOnHandleMove(CDiagramObject& shape, int number, double& x, double& y) {
    FireMacroEvent(shape, ObjectMacroEvent::ShapeOnHandleMove, HandleArguments{number, &x, &y});
}

void FireShapeOnHandleMoveFinished(CDiagramObject& shape, int number, double& x, double& y) {
    FireMacroEvent(shape, ObjectMacroEvent::ShapeOnHandleMoveFinished, HandleArguments{number, &x, &y});
}

void FireShapeOnLink(CDiagramObject& shape, CLink& link) {
    FireMacroEvent(shape, ObjectMacroEvent::ShapeOnLink, LinkArgument{&link});
}

bool FireShapeOnQueryLink(CDiagramObject& shape, CLink& link) {
    return FireMacroEvent(shape, ObjectMacroEvent::ShapeOnQueryLink, LinkArgument{&link});
}

bool FireShapeOnReplace(CDiagramObject& shape) {
    return FireMacroEvent(shape, ObjectMacroEvent::ShapeOnReplace);
}

void FireShapeOnDepartmentChange(CDiagramObject& shape) {
    FireMacroEvent(shape, ObjectMacroEvent::ShapeOnDepartmentChange);
}

void FireDepartmentOnRename(CDiagramObject& department, std::string_view name) {
    FireMacroEvent(department, ObjectMacroEvent::DepartmentOnRename, TextArgument{name});
}

void FireDiagramOnLayerAdd(CChart& chart, CLayer& layer) {
    FireMacroEvent(chart, DiagramMacroEvent::OnLayerAdd, LayerArguments{&layer});
}

// Carries the position as a number, so receivers get no layer object, unlike for an added or
// changed layer.
void FireDiagramOnLayerDelete(CChart& chart, int position) {
    FireMacroEvent(chart, DiagramMacroEvent::OnLayerDelete, NumberArgument{position});
}

void FireDiagramOnLayerChange(CChart& chart, std::string_view previousName, CLayer& layer) {
    FireMacroEvent(chart, DiagramMacroEvent::OnLayerChange, LayerArguments{&layer, previousName});
}

void FireDiagramOnRename(CChart& chart, std::string_view previousName) {
    FireMacroEvent(chart, DiagramMacroEvent::OnRename, TextArgument{previousName});
}

void FireDiagramOnPropertyChange(CChart& chart, CPropertyValue& property) {
    FireMacroEvent(chart, DiagramMacroEvent::OnPropertyChange, PropertyArgument{&property});
}

void FireDocumentOnPropertyChange(CGrovDoc& document, CPropertyValue& property) {
    FireMacroEvent(document, DocumentMacroEvent::OnPropertyChange, PropertyArgument{&property});
}

// The answer comes back through `object` alone, since the veto is dropped. The wrapper is asked
// first, and its veto keeps the event port from being asked.
void FireDiagramOnQueryObject(CChart& chart, std::string_view name, IDispatch** object) {
    FireMacroEvent(chart, DiagramMacroEvent::OnRequestObject, RequestObjectArguments{name, object});
}

void FireDocumentOnQueryObject(CGrovDoc& document, std::string_view name, IDispatch** object) {
    FireMacroEvent(document, DocumentMacroEvent::OnRequestObject, RequestObjectArguments{name, object});
}

// Fills the first two of the five values and leaves the other three null, so receivers must test
// before they read one. The pointers lead to the caller's own variants.
void FireDiagramOnUserEvent(CChart& chart, const VARIANT& name, const VARIANT& value) {
    FireMacroEvent(chart, DiagramMacroEvent::OnUserEvent, UserEventArguments{{&name, &value}});
}

void FireDocumentOnUserEvent(CGrovDoc& document, const VARIANT& name, const VARIANT& value) {
    FireMacroEvent(document, DocumentMacroEvent::OnUserEvent, UserEventArguments{{&name, &value}});
}

}  // namespace ledgrove
