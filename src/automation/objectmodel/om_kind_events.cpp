// The events of a shape and of a connector line, which the wrapper of the kind sends to its own sinks.
#include "automation/objectmodel/event_info.h"
#include "automation/objectmodel/om_connector.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_entity.h"
#include "automation/objectmodel/om_link_object.h"
#include "automation/objectmodel/om_shape.h"
#include "core/lines/line.h"
#include "core/model/shapes/shape.h"

namespace ledgrove {
namespace {

/// Sends through the sender of a wrapper that a handler may release meanwhile; a cancel clears `proceed`.
template <class Send>
void SendCancellable(IUnknown& wrapper, EventReply& reply, Send&& send) {
    const ComPtr<IUnknown> keepAlive{&wrapper};
    // A script that cannot write its Cancel back cancels through the event's argument object.
    const ScopedOmEvent firing;
    // False to begin with, so a handler that leaves it alone lets the action go on.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    send(&cancel);
    // Any value but zero cancels, so a handler that writes 1 is heard although VARIANT_TRUE is -1.
    // The reply is only ever turned to cancelled here and never back, so a refusal that is already
    // in it stands.
    if (cancel != VARIANT_FALSE || firing.IsCancelled()) {
        reply.proceed = false;
        reply.cancelled = true;
    }
}

/// The wrapper of the entity that a simulation's event names; null for none.
ComPtr<IOmEntity> EntityOf(const EventArguments& arguments) {
    // Arguments of another kind give a null pointer here and count as no entity.
    const auto* given = std::get_if<EntityArguments>(&arguments);
    return OmEntityOf(given ? given->entity : nullptr);
}

}  // namespace

// Picks the event's arguments out of the variant and calls the matching event method. Arguments of
// the wrong kind come out as null, and the events that cannot do without them are then not sent.
// For the Query events and OnReplace the cancel flag goes along, and SendCancellable turns it into
// the reply.
void COmShape::SendEvent(ObjectMacroEvent event, const EventArguments& arguments, EventReply& reply) {
    // A client can hold the wrapper longer than the shape lives; such a wrapper sends nothing.
    if (IsOwnerGone())
        return;
    SendCancellable(*static_cast<IOmShape*>(this), reply, [&](VARIANT_BOOL* cancel) {
        const auto* end = std::get_if<LineEndArguments>(&arguments);
        const auto* handle = std::get_if<HandleArguments>(&arguments);
        // Null for events that concern no line, which the connect and disconnect cases test before
        // they send.
        const ComPtr<IOmConnector> connector = OmConnectorOf(end ? end->line : nullptr);
        // 1 the line's source end, 0 its destination; -1 the source end of a line that is being deleted.
        const auto sourceEnd = static_cast<SHORT>(!end || !end->isSource ? 0 : end->lineDeleted ? -1 : 1);
        // The query events take a plain truth value, so 1 and -1 both become VARIANT_TRUE.
        const VARIANT_BOOL isSource = sourceEnd != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        switch (event) {
        case ObjectMacroEvent::ShapeOnHandleMove:
            if (handle)
                OnHandleMove(static_cast<SHORT>(handle->number), handle->x, handle->y);
            break;
        case ObjectMacroEvent::ShapeOnHandleMoveStart:
            if (handle)
                OnHandleMoveStart(static_cast<SHORT>(handle->number), handle->x, handle->y);
            break;
        case ObjectMacroEvent::ShapeOnHandleMoveFinished:
            if (handle)
                OnHandleMoveFinished(static_cast<SHORT>(handle->number), handle->x, handle->y);
            break;
        case ObjectMacroEvent::ShapeOnConnect:
            if (connector)
                OnConnect(connector.Get(), sourceEnd);
            break;
        case ObjectMacroEvent::ShapeOnDisconnect:
            if (connector)
                OnDisconnect(connector.Get(), sourceEnd);
            break;
        case ObjectMacroEvent::ShapeOnQueryConnect:
            if (connector)
                OnQueryConnect(connector.Get(), isSource, cancel);
            break;
        case ObjectMacroEvent::ShapeOnQueryDisconnect:
            if (connector)
                OnQueryDisconnect(connector.Get(), isSource, cancel);
            break;
        case ObjectMacroEvent::ShapeOnReplace:
            OnReplace(cancel);
            break;
        case ObjectMacroEvent::ShapeOnDepartmentChange:
            OnDepartmentChange();
            break;
        case ObjectMacroEvent::ShapeOnAbort: {
            const auto* code = std::get_if<NumberArgument>(&arguments);
            // The event is sent even without a code, which then reads as 0.
            OnAbort(code ? code->value : 0);
            break;
        }
        case ObjectMacroEvent::ShapeOnFinish:
            OnFinish();
            break;
        case ObjectMacroEvent::ShapeOnStart:
            OnStart();
            break;
        case ObjectMacroEvent::ShapeOnQueryAcceptEntity: {
            // Any value but True left in it refuses the entity, which then does not come.
            VARIANT_BOOL accept = VARIANT_TRUE;
            // The temporary wrapper lives until the call returns, which is as long as the handler
            // needs the pointer; a handler that keeps the entity must add its own reference. The
            // same holds for the entity events below.
            OnQueryAcceptEntity(&accept, EntityOf(arguments).Get());
            // The test is stricter than the one for a cancel: VARIANT_TRUE is -1, so a handler
            // that writes 1 refuses the entity. The refusal then travels as an ordinary cancel
            // into the reply.
            if (accept != VARIANT_TRUE)
                *cancel = VARIANT_TRUE;
            break;
        }
        case ObjectMacroEvent::ShapeOnClockTick:
            OnClockTick(EntityOf(arguments).Get());
            break;
        case ObjectMacroEvent::ShapeOnExecute:
            OnExecute(EntityOf(arguments).Get());
            break;
        case ObjectMacroEvent::ShapeOnInitiateEntity:
            OnInitiateEntity(EntityOf(arguments).Get());
            break;
        case ObjectMacroEvent::ShapeOnLeave:
            OnLeave(EntityOf(arguments).Get());
            break;
        // Both events need the same wrapper of the link. If it cannot be made, neither is sent,
        // and a query then ends without a cancel. Only OnQueryLink can refuse.
        case ObjectMacroEvent::ShapeOnLink:
        case ObjectMacroEvent::ShapeOnQueryLink: {
            const auto* link = std::get_if<LinkArgument>(&arguments);
            ComPtr<IOmShapeLink> wrapper;
            if (!link || !link->link || FAILED(GetOmShapeLink(link->link, kOmModelVersion, wrapper.Put())))
                break;
            if (event == ObjectMacroEvent::ShapeOnLink)
                OnLink(wrapper.Get());
            else
                OnQueryLink(wrapper.Get(), cancel);
            break;
        }
        // Events that are not a shape's own are ignored and leave the cancel flag false.
        default:
            break;
        }
    });
}

// Works as the shape's does. The connect events name the objects at both ends and the disconnect
// events only the one object in their argument, so the two pairs read different kinds of
// arguments.
void COmConnector::SendEvent(ObjectMacroEvent event, const EventArguments& arguments, EventReply& reply) {
    if (IsOwnerGone())
        return;
    SendCancellable(*static_cast<IOmConnector*>(this), reply, [&](VARIANT_BOOL* cancel) {
        const auto* ends = std::get_if<ConnectorEndsArguments>(&arguments);
        const auto* left = std::get_if<ObjectArgument>(&arguments);
        switch (event) {
        case ObjectMacroEvent::ConnectorOnConnect:
            // Arguments of another kind skip the event, and for a query that means no cancel.
            if (ends)
                OnConnect(OmObjectOf(ends->source).Get(), OmObjectOf(ends->destination).Get());
            break;
        case ObjectMacroEvent::ConnectorOnQueryConnect:
            if (ends)
                OnQueryConnect(OmObjectOf(ends->source).Get(), OmObjectOf(ends->destination).Get(), cancel);
            break;
        case ObjectMacroEvent::ConnectorOnDisconnect:
            if (left)
                OnDisconnect(OmObjectOf(left->object).Get());
            break;
        case ObjectMacroEvent::ConnectorOnQueryDisconnect:
            if (left)
                OnQueryDisconnect(OmObjectOf(left->object).Get(), cancel);
            break;
        default:
            break;
        }
    });
}

// Without a wrapper there is nobody to tell, and the reply stays as the caller set it. The cast
// relies on every IOmShape found for a shape being a COmShape.
void SendOmShapeEvent(CShape& shape, ObjectMacroEvent event, const EventArguments& arguments, EventReply& reply) {
    ComPtr<IOmShape> wrapper;
    if (SUCCEEDED(FindOmWrapper(shape.GetWrapperCache(), __uuidof(IOmShape), reinterpret_cast<void**>(wrapper.Put()),
                                &shape)))
        static_cast<COmShape&>(*wrapper.Get()).SendEvent(event, arguments, reply);
}

// The same for a line: no wrapper means no event and an unchanged reply, and the cast relies on an
// IOmConnector of a line being a COmConnector.
void SendOmConnectorEvent(CLine& line, ObjectMacroEvent event, const EventArguments& arguments, EventReply& reply) {
    ComPtr<IOmConnector> wrapper;
    if (SUCCEEDED(FindOmWrapper(line.GetWrapperCache(), __uuidof(IOmConnector), reinterpret_cast<void**>(wrapper.Put()),
                                &line)))
        static_cast<COmConnector&>(*wrapper.Get()).SendEvent(event, arguments, reply);
}

}  // namespace ledgrove
