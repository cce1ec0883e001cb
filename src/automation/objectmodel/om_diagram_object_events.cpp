// The diagram object's events: the core's events of the object reach the sinks of its wrapper before the macros and
// scripts hear them; so do the requests and user events that the wrapper raises.
#include "automation/objectmodel/event_info.h"
#include "automation/objectmodel/om_command_bar.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_field_value.h"
#include "automation/objectmodel/om_layer.h"
#include "automation/objectmodel/om_property_list.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/properties/property_lists.h"
#include "core/ports/macro_port.h"
#include "core/ports/port.h"
#include "platform/base/com/variant.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove {
namespace {

/// The wrapper of the layer, or null for none.
ComPtr<IOmLayer> LayerWrapper(CChart* chart, int index) {
    // A negative index or a missing chart never reaches GetLayer; OmLayerOf then gets a null
    // layer, so index -1 asks for no layer at all.
    return OmLayerOf(chart && index >= 0 ? chart->GetLayer(index) : nullptr);
}

/// A click's place, which the core gives in thousandths of the object's frame.
Point ClickPlace(const EventArguments& arguments) {
    // Arguments of another kind give a default Point instead of an error, so the click still
    // reaches the sinks.
    const auto* point = std::get_if<PointArgument>(&arguments);
    return point ? point->point : Point{};
}

}  // namespace

// Hands one core event to the sink method that matches it. Sinks that get &cancel can refuse
// through it, and the outcome is folded into the reply after the switch. Cases that need a certain
// kind of argument mostly skip the sink when the arguments hold something else.
void COmObject::SendEvent(ObjectMacroEvent event, const EventArguments& arguments, EventReply& reply) {
    // A handler may release the last reference to the wrapper, or delete the object.
    const ComPtr<IOmObject> keepAlive{this};
    // The wrapper can outlive its object, so this test has to come before Native() is used. The
    // reply then stays as the caller set it.
    if (IsOwnerGone())
        return;
    CDiagramObject& object = Native();
    // A script that cannot write its Cancel back cancels through the event's argument object.
    const ScopedOmEvent firing;
    // One flag serves all cases. A sink that has no Cancel parameter, or a handler that writes
    // nothing, leaves it at VARIANT_FALSE.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    // The frame is copied before a handler runs, so the move, rotate and size cases pass on the
    // values the object had when the event arrived.
    const CPosition2D frame = object.GetNormalizedPosition();
    switch (event) {
    case ObjectMacroEvent::OnChangeLayerFinished:
        // The change is done, so the layer is read from the object itself. OnChangeLayer below
        // takes the layer from the arguments, as the object has not moved to it yet.
        OnChangeLayerFinished(LayerWrapper(object.GetChart(), object.GetLayerIndex()).Get());
        break;
    case ObjectMacroEvent::OnGroupFinished:
        if (const auto* group = std::get_if<ObjectArgument>(&arguments))
            OnGroupFinished(OmObjectOf(group->object).Get());
        break;
    case ObjectMacroEvent::OnMoveFinished:
        OnMoveFinished(frame.x, frame.y);
        break;
    case ObjectMacroEvent::OnRotateFinished:
        OnRotateFinished(static_cast<double>(GetMacroEventDegrees(frame.angle)));
        break;
    case ObjectMacroEvent::OnSaveFinished:
        OnSaveFinished();
        break;
    case ObjectMacroEvent::OnSizeFinished:
        OnSizeFinished(frame.width, frame.height);
        break;
    case ObjectMacroEvent::OnUngroupFinished:
        OnUngroupFinished();
        break;
    case ObjectMacroEvent::OnChangeLayer:
        // The value is the index of the layer the object would go to; a negative one reaches the
        // sink as no layer.
        if (const auto* target = std::get_if<NumberArgument>(&arguments))
            OnChangeLayer(LayerWrapper(object.GetChart(), target->value).Get(), &cancel);
        break;
    case ObjectMacroEvent::OnClick: {
        const Point place = ClickPlace(arguments);
        // Sinks get fractions of the frame, not thousandths: a core x of 250 arrives as 0.25. The
        // divisor is a double so that the fraction is kept.
        OnClick(place.x / 1000.0, place.y / 1000.0, &cancel);
        break;
    }
    case ObjectMacroEvent::OnQueryDelete:
        OnQueryDelete(&cancel);
        break;
    case ObjectMacroEvent::OnDoubleClick: {
        const Point place = ClickPlace(arguments);
        OnDoubleClick(place.x / 1000.0, place.y / 1000.0, &cancel);
        break;
    }
    case ObjectMacroEvent::OnGroup:
        OnGroup(&cancel);
        break;
    case ObjectMacroEvent::OnMove:
        OnMove(&cancel);
        break;
    case ObjectMacroEvent::OnMouseDown: {
        const Point place = ClickPlace(arguments);
        // The sink's name differs from the event's here: the core's OnMouseDown arrives as
        // OnRightMouseDown. Keep the pair when cases are reordered.
        OnRightMouseDown(place.x / 1000.0, place.y / 1000.0, &cancel);
        break;
    }
    case ObjectMacroEvent::OnRotate:
        OnRotate(&cancel);
        break;
    case ObjectMacroEvent::OnSave:
        OnSave();
        break;
    case ObjectMacroEvent::OnQuerySelect:
        OnQuerySelect(&cancel);
        break;
    case ObjectMacroEvent::OnSize:
        OnSize(&cancel);
        break;
    case ObjectMacroEvent::OnUngroup:
        if (const auto* group = std::get_if<ObjectArgument>(&arguments))
            OnUngroup(OmObjectOf(group->object).Get(), &cancel);
        break;
    case ObjectMacroEvent::OnClose:
        OnClose();
        break;
    case ObjectMacroEvent::OnCreate:
        OnCreate();
        break;
    case ObjectMacroEvent::OnDelete:
        OnDelete();
        break;
    case ObjectMacroEvent::OnDeselect:
        OnDeselect();
        break;
    case ObjectMacroEvent::OnOpen:
        OnOpen();
        break;
    case ObjectMacroEvent::OnPropertyChange:
        // A null property, or one for which no wrapper can be made, ends the event without calling
        // the sink. The ComPtr holds the wrapper until the handlers return.
        if (const auto* changed = std::get_if<PropertyArgument>(&arguments); changed && changed->property) {
            ComPtr<IOmProperty> property;
            if (SUCCEEDED(
                    GetOmProperty(changed->property, &changed->property->GetList(), kOmModelVersion, property.Put())))
                OnPropertyChange(property.Get());
        }
        break;
    case ObjectMacroEvent::OnSelect:
        OnSelect();
        break;
    case ObjectMacroEvent::OnContextMenu: {
        const auto* popup = std::get_if<PopupArgument>(&arguments);
        // Without a popup argument or a chart the bar is null, and the sink is called all the
        // same, so handlers can meet a null bar.
        const ComPtr<IOmCommandBar> bar =
            popup && object.GetChart() ? WrapContextMenu(*object.GetChart(), popup->menu) : nullptr;
        OnContextMenu(bar.Get());
        break;
    }
    case ObjectMacroEvent::OnChange:
        OnChange();
        break;
    case ObjectMacroEvent::OnStyleChange:
        OnStyleChange(&cancel);
        break;
    case ObjectMacroEvent::OnStyleChangeFinished:
        OnStyleChangeFinished();
        break;
    case ObjectMacroEvent::OnFontChange:
        OnFontChange(&cancel);
        break;
    case ObjectMacroEvent::OnFontChangeFinished:
        OnFontChangeFinished();
        break;
    case ObjectMacroEvent::OnTextEdit:
        OnTextEdit(&cancel);
        break;
    case ObjectMacroEvent::OnTextChange:
        // The sinks get the text from before the change. The BSTR belongs to this block and is
        // freed after they return, so a handler that wants to keep it must copy it.
        if (const auto* change = std::get_if<TextChangeArguments>(&arguments)) {
            const UniqueBstr before = MakeBstr(change->previousText);
            OnTextChange(before.get());
        }
        break;
    case ObjectMacroEvent::OnFieldValueChanged:
    case ObjectMacroEvent::OnFieldValueChanging: {
        // A new value object of the field that changes.
        ComPtr<IOmFieldValue> value;
        // Without a FieldArgument the value stays null, yet the sink below is still called.
        if (const auto* field = std::get_if<FieldArgument>(&arguments))
            GetOmFieldValue(&object, static_cast<FieldId>(field->fieldId), kOmModelVersion, value.Put());
        // Both events share the value object, but only OnFieldValueChanging passes &cancel: a
        // change already made has nothing left to refuse.
        if (event == ObjectMacroEvent::OnFieldValueChanged)
            OnFieldValueChanged(value.Get());
        else
            OnFieldValueChanging(value.Get(), &cancel);
        break;
    }
    case ObjectMacroEvent::OnRequestObject:
        // The pointer in the request is the caller's own result slot, so an object that a handler
        // stores there goes straight back to the caller, as in AsType.
        if (const auto* request = std::get_if<RequestObjectArguments>(&arguments); request && request->object) {
            const UniqueBstr name = MakeBstr(request->name);
            OnQueryAsType(name.get(), request->object);
        }
        break;
    case ObjectMacroEvent::OnUserEvent:
        // Both values are needed: the first names the event and the second is its payload.
        if (const auto* user = std::get_if<UserEventArguments>(&arguments);
            user && user->values[0] && user->values[1]) {
            // The sinks get a copy: what a handler writes into it does not reach the caller.
            Variant copy{*user->values[1]};
            // Only a BSTR can be handed on as the name; a first value of any other type gives the
            // sink null. UserEvent makes its name from text.
            OnUserEvent(user->values[0]->vt == VT_BSTR ? user->values[0]->bstrVal : nullptr, &copy);
        }
        break;
    default:
        // The others belong to the wrappers of a kind.
        break;
    }
    // The flag and the argument object count alike, and any flag value other than VARIANT_FALSE
    // cancels. The reply is written only to refuse, so a refusal already in it is not undone by
    // sinks that let the event pass.
    if (cancel != VARIANT_FALSE || firing.IsCancelled()) {
        reply.proceed = false;
        reply.cancelled = true;
    }
}

ComPtr<IDispatch> COmObject::AsType(const std::string& typeName) {
    // The wrapper's sinks, then the macro projects; while events are switched off nobody is asked.
    const ComPtr<IOmObject> keepAlive{this};
    ComPtr<IDispatch> found;
    // The address of the empty pointer travels inside the arguments, and SendEvent passes it to
    // OnQueryAsType. A handler must therefore fill it before this call returns, since the next
    // line reads it.
    FireMacroEvent(Native(), ObjectMacroEvent::OnRequestObject, RequestObjectArguments{typeName, found.Put()});
    if (!found)
        ThrowOmError(IDE_OM_NO_OBJECT_FROM_HANDLER);
    return found;
}

// Sends the number as text, so 7 arrives as the name "7". The arguments hold only the addresses of
// the name and the value, and both must live until FireMacroEvent returns.
void COmObject::UserEvent(std::int32_t number, const VARIANT& value) {
    const ComPtr<IOmObject> keepAlive{this};
    const Variant name = Variant::FromText(std::to_string(number));
    FireMacroEvent(Native(), ObjectMacroEvent::OnUserEvent, UserEventArguments{{&name, &value}});
}

bool COmObject::GetIsVbaConnected() const {
    return Port<MacroPort>::Get().IsObjectItemConnected(Native());
}

void COmObject::DoConnectVba() {
    Port<MacroPort>::Get().ConnectObjectItem(Native());
}

// Hands back the port's result as it is, so a failure is the caller's to handle and is not thrown
// here.
HRESULT COmObject::DoDisconnectVba() {
    return Port<MacroPort>::Get().CloseObjectItem(Native());
}

// The way in for code that holds the core object and not its wrapper. When FindOmWrapper fails
// there are no sinks to call, and the reply is left untouched.
void SendOmObjectEvent(CDiagramObject& object, ObjectMacroEvent event, const EventArguments& arguments,
                       EventReply& reply) {
    ComPtr<IOmObject> wrapper;
    if (FAILED(FindOmWrapper(object.GetWrapperCache(), __uuidof(IOmObject), reinterpret_cast<void**>(wrapper.Put()),
                             &object)))
        return;
    // The cast is unchecked: whatever the object's cache yields for IOmObject has to be a
    // COmObject. The local ComPtr keeps it alive during the call.
    static_cast<COmObject&>(*wrapper.Get()).SendEvent(event, arguments, reply);
}

}  // namespace ledgrove
