// What each object and chart event hands the receivers of its row, argument by argument.
#include "automation/scripting/event_rows.h"

#include <string>
#include <string_view>
#include <utility>

#include "automation/dispatch/dispatch_dispatch.h"
#include "automation/dispatch/preferences.h"
#include "core/document/grov_doc.h"
#include "core/model/objects/diagram_object.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove::event_rows {

// The rows fire an object's events by the core's numbers, which must be those of the dispatch model's interface.
static_assert(dispatch_tables::EventIds<IAutoObjectEvents>::NumberedAs<ObjectEvent>(),
              "the core numbers an object's events otherwise than the dispatch model's IAutoObjectEvents");

namespace {

// The view owns no characters, so use it only while the event's arguments live. An event without a
// text argument reads the same as one with an empty text.
std::string_view TextOf(const EventArguments& arguments) {
    const TextArgument* text = Get<TextArgument>(arguments);
    return text ? text->text : std::string_view{};
}

// Tries a plain number, then an entity's tick, then a menu's number, and falls back to `otherwise`
// only when the event carries none of them. A number that is present and 0 is returned as 0, even
// where `otherwise` is 1.
std::int32_t NumberOf(const EventArguments& arguments, std::int32_t otherwise = 0) {
    if (const NumberArgument* number = Get<NumberArgument>(arguments))
        return number->value;
    if (const EntityArguments* entity = Get<EntityArguments>(arguments))
        return entity->tick;
    if (const MenuArguments* menu = Get<MenuArguments>(arguments))
        return menu->number;
    return otherwise;
}

/// The script menu item that a menu event is about, or else its menu; null for none.
IDispatch* MenuOf(const EventArguments& arguments) {
    const MenuArguments* menu = Get<MenuArguments>(arguments);
    return menu ? (menu->item ? menu->item : menu->menu) : nullptr;
}

/// A user event hands its five values on as they came, preset to cancel: it goes no further than this row.
void FireUserEvent(RowFiring& row, std::int32_t id, const EventArguments& arguments) {
    // The five values leave no place for a Cancel argument, so the preset is what the pass finds
    // in the row afterwards. At object level it copies that into reply.cancelled and stops before
    // the macros and the chart.
    row.SetCancel(true);
    const UserEventArguments* user = Get<UserEventArguments>(arguments);
    // Stands in for each value that is missing, so the handler gets five arguments whatever came.
    // The lambda returns references, so this local has to outlive the call to Fire.
    const VARIANT empty{};
    const auto valueAt = [&](std::size_t index) -> const VARIANT& {
        return user && user->values[index] ? *user->values[index] : empty;
    };
    row.Fire(id, {valueAt(0), valueAt(1), valueAt(2), valueAt(3), valueAt(4)});
}

/// The object's centre, size or angle in the user's unit, as its finished events tell them.
/// An object far out on the page has edges whose sum, or difference, does not fit the units' integer.
std::pair<double, double> CentreOf(const CDiagramObject& object) {
    const Point centre = object.GetBounds().Center();
    return {CAutoObject::ToUserUnits(centre.x), CAutoObject::ToUserUnits(centre.y)};
}

// Both the object's row and the chart's row take their numbers from here, so the two receivers are
// told the same size for one event.
std::pair<double, double> SizeOf(const CDiagramObject& object) {
    const Rect bounds = object.GetBounds();
    return {CAutoObject::ToUserUnits(bounds.Width()), CAutoObject::ToUserUnits(bounds.Height())};
}

/// The text that a field's value object shows now; a field's change tells it with why it changed (always an edit
/// here).
std::string FormattedValueOf(IDispatch* field) {
    // No field, or a dispatch object that is not recognised as a field value, gives an empty text,
    // and the event is still fired.
    const auto* value = field ? CDispatchTarget::FromDispatch<CAutoFieldValue>(field) : nullptr;
    return value ? value->GetFormattedValue() : std::string{};
}

}  // namespace

// Fires one object event on the wrapper's sinks and takes their answers into the reply. The result
// steers CEventPass::OnObjectEvent: after true it copies the row's cancel into reply.cancelled and
// goes on to the macros and the chart unless that is set; after false it stops, with the reply as
// this function left it. A case that returns false must therefore fill in reply.cancelled itself.
bool FireObjectRow(CDiagramObject& object, ObjectEvent event, const EventArguments& arguments, RowFiring& row,
                   Wrappers& wrappers, EventReply& reply) {
    const auto id = static_cast<std::int32_t>(event);
    switch (event) {
    case ObjectEvent::OnMove:
    case ObjectEvent::OnSize:
    case ObjectEvent::OnRotate:
    case ObjectEvent::OnStyleChange:
    case ObjectEvent::OnFontChange:
    case ObjectEvent::OnTextEdit:
    case ObjectEvent::OnProperties:
    case ObjectEvent::OnGroup:
        // These events also answer through the reply that FireBefore is given, but the pass
        // afterwards overwrites reply.cancelled with the row's own cancel.
        row.FireBefore(id, reply);
        return true;
    case ObjectEvent::OnMoveFinished: {
        // The handler is told the centre as it is now, read from the object and not from the
        // event's arguments.
        const auto [x, y] = CentreOf(object);
        row.Fire(id, {x, y});
        return true;
    }
    case ObjectEvent::OnSizeFinished: {
        const auto [width, height] = SizeOf(object);
        row.Fire(id, {width, height});
        return true;
    }
    case ObjectEvent::OnRotateFinished:
        // The division comes before the cast, so for an integer angle the last digit is dropped:
        // 455 is told as 45.0.
        row.Fire(id, {static_cast<double>(object.GetPosition().angle / 10)});
        return true;
    case ObjectEvent::OnShear:
    case ObjectEvent::OnShearFinished:
    // Silent here, OnQueryDelete still goes on to the chart's row, where the default case fires it
    // with the object alone. The two shear events are silent there as well.
    case ObjectEvent::OnQueryDelete:
        return true;  // nothing is fired on the wrapper
    case ObjectEvent::OnTextChange: {
        const TextChangeArguments* change = Get<TextChangeArguments>(arguments);
        row.Fire(id, {change ? change->text : "", change ? change->previousText : ""});
        return true;
    }
    case ObjectEvent::OnLineAttach:
    case ObjectEvent::OnLineDeattach: {
        const LineEndArguments* end = Get<LineEndArguments>(arguments);
        IDispatch* line = wrappers.Object(end ? reinterpret_cast<CDiagramObject*>(end->line) : nullptr);
        // True for the destination end. It is False for the source end and also when the event
        // came without its arguments.
        const bool destination = end && !end->isSource;
        // Detaching tells one value more, whether the end is free, so the two events cannot share
        // one argument list.
        if (event == ObjectEvent::OnLineAttach)
            row.Fire(id, {line, destination});
        else
            row.Fire(id, {line, destination, end && end->isFree});
        return true;
    }
    case ObjectEvent::OnLink: {
        CGrovDoc* document = object.GetDocument();
        row.Fire(id, {document ? wrappers.Chart(*document) : nullptr});
        return true;
    }
    case ObjectEvent::OnLinkClear:
        row.Fire(id, {TextOf(arguments)});
        return true;
    case ObjectEvent::OnClick:
    case ObjectEvent::OnDoubleClick:
    case ObjectEvent::OnRightMouseDown:
    case ObjectEvent::OnRightDoubleClick:
        // Cancel goes out as an object that the handler can write to, not as a plain value; the
        // pass reads it back from the row once the handlers are done.
        row.Fire(id, {row.Cancel()});
        return true;
    case ObjectEvent::OnSelect:
        // An event without a number counts as a selection; only an explicit 0 is told as False.
        row.Fire(id, {NumberOf(arguments, 1) != 0});
        return true;
    case ObjectEvent::OnFieldValueChanged: {
        IDispatch* field = wrappers.FieldValue(object, arguments);
        row.Fire(id, {field, FormattedValueOf(field), std::int16_t{0}});
        return true;
    }
    case ObjectEvent::OnFieldValueChanging:
        // It has no entry in the object's table: scripts cannot name it.
        return true;
    case ObjectEvent::OnExecute:
        row.Fire(id, {wrappers.Entity(arguments), row.Cancel()});
        // The run reads the entity's state; the chart hears of it only as its own event 1024.
        reply.cancelled = row.IsCancelled();
        // False makes the pass skip its own copying of the cancel, which is why the reply was
        // filled in just above, and keeps the event from the macros.
        return false;
    case ObjectEvent::OnClockTick:
        // One EntityArguments supplies both the entity and, through NumberOf, the tick.
        row.Fire(id, {wrappers.Entity(arguments), NumberOf(arguments), row.Cancel()});
        return true;
    case ObjectEvent::OnAbort:
        row.Fire(id, {NumberOf(arguments)});
        return true;
    case ObjectEvent::OnInitiateEntity:
        // Set ahead of the handlers, so the 1 stands whatever they do, even if firing ends in an
        // exception.
        reply.result = 1;
        row.Fire(id, {wrappers.Entity(arguments), row.Cancel()});
        return true;
    case ObjectEvent::OnQueryAcceptEntity:
        // The Value starts as the answer so far, so a handler that leaves it alone changes
        // nothing. It can be read back only after Fire, and it is separate from Cancel: a handler
        // may refuse the entity without cancelling the event.
        row.Fire(id, {wrappers.Entity(arguments), row.Value(reply.proceed), row.Cancel()});
        reply.proceed = row.GetValue().GetBool();
        return true;
    case ObjectEvent::OnLeave:
        row.Fire(id, {wrappers.Entity(arguments), row.Cancel()});
        return true;
    case ObjectEvent::OnChangeLayer: {
        IDispatch* value = row.Value(reply.proceed);
        // The core counts layers from 0 and handlers count from 1: index 0 is told as 1. An event
        // without a number is also told as 1.
        row.Fire(id, {NumberOf(arguments) + 1, value, row.Cancel()});
        reply.proceed = row.GetValue().GetBool();
        return true;
    }
    case ObjectEvent::OnChangeLayerFinished:
        // The change is over, so the number comes from the object itself: index 2 is told as 3.
        row.Fire(id, {object.GetLayerIndex() + 1});
        return true;
    case ObjectEvent::OnContextMenu:
        row.Fire(id, {MenuOf(arguments), NumberOf(arguments), row.Cancel()});
        return true;
    case ObjectEvent::OnMenuSelect:
    case ObjectEvent::OnMenuCommand:
        row.Fire(id, {MenuOf(arguments), row.Cancel()});
        return true;
    case ObjectEvent::OnUserEvent:
        // Preset to cancel: a user event never reaches the chart.
        FireUserEvent(row, id, arguments);
        return true;
    case ObjectEvent::OnQueryIsA:
        // The Value starts empty and not as reply.proceed, so the handler does not see the answer
        // so far, and the line below replaces that answer.
        row.Fire(id, {TextOf(arguments), row.EmptyValue(), row.Cancel()});
        reply.proceed = row.GetValue().GetBool();
        return true;
    case ObjectEvent::OnQueryTypeName: {
        IDispatch* value = row.EmptyValue();
        // Starting from an empty string lets the test after Fire tell an untouched Value from a
        // name that was given.
        row.GetValue().SetString("");
        row.Fire(id, {value});
        // A name given here sets the cancel, which the pass copies into reply.cancelled, so
        // neither the macros nor the chart are asked after it. An empty name leaves the question
        // open for them.
        if (!row.GetValue().GetString().empty())
            row.SetCancel(true);
        return true;
    }
    case ObjectEvent::OnQueryAsType: {
        Variant answer;
        row.Fire(id, {TextOf(arguments), answer.Put(), row.Cancel()});
        return true;
    }
    case ObjectEvent::OnEditPoints:
        // There is no Cancel among the arguments, so a handler refuses through the Value alone.
        row.Fire(id, {row.Value(reply.proceed)});
        reply.proceed = row.GetValue().GetBool();
        return true;
    default:
        // The events without arguments.
        row.Fire(id);
        return true;
    }
}

// Fires one chart-level event on the chart wrapper's sinks. An id above 1000 is an object event,
// told with the object's wrapper in front of its other arguments; a lower id is the chart's own.
// An object event that has no object was already mapped by DispatchChartEvent, so a click arrives
// here as 29 and not in the upper range. Nothing is returned: the caller copies the row's cancel
// into reply.cancelled afterwards, so a case sets only the reply's other fields.
void FireChartRow(CGrovDoc& document, std::int32_t id, CDiagramObject* object, IDispatch* objectDispatch,
                  const EventArguments& arguments, RowFiring& row, Wrappers& wrappers, EventReply& reply) {
    // The comparison is strict: 1024 becomes object event 24, while 1000 itself names no object
    // event and falls through to the chart's switch.
    if (id > kObjectEventBase) {
        const auto event = static_cast<ObjectEvent>(id - kObjectEventBase);
        switch (event) {
        case ObjectEvent::OnShear:
        case ObjectEvent::OnShearFinished:
        case ObjectEvent::OnUserEvent:
            return;
        case ObjectEvent::OnStart:
        case ObjectEvent::OnFinish:
        case ObjectEvent::OnAbort:
            // The sinks are not told of these three. The cancel set here still reaches the caller,
            // which reads the row whether or not anything was fired.
            row.SetCancel(true);
            return;
        case ObjectEvent::OnMoveFinished:
            // The chart is tested as well as the object, because the pass also brings objects that
            // have no chart of their own, under their document's current chart; for those nothing
            // is fired.
            if (object && object->GetChart()) {
                const auto [x, y] = CentreOf(*object);
                row.Fire(id, {objectDispatch, x, y});
            }
            return;
        case ObjectEvent::OnSizeFinished:
            if (object && object->GetChart()) {
                const auto [width, height] = SizeOf(*object);
                row.Fire(id, {objectDispatch, width, height});
            }
            return;
        case ObjectEvent::OnRotateFinished:
            // With no object the angle is told as 0.0. Otherwise it is worked out as in the
            // object's row, so both receivers hear the same number.
            row.Fire(id, {objectDispatch, object ? static_cast<double>(object->GetPosition().angle / 10) : 0.0});
            return;
        case ObjectEvent::OnLink: {
            CGrovDoc* linked = object ? object->GetDocument() : nullptr;
            row.Fire(id, {objectDispatch, linked ? wrappers.Chart(*linked) : nullptr});
            return;
        }
        case ObjectEvent::OnLinkClear:
            row.Fire(id, {objectDispatch, TextOf(arguments)});
            return;
        case ObjectEvent::OnFieldValueChanged: {
            // The field's value is looked up through its object, so without one both the field and
            // its text are told as empty.
            IDispatch* field = object ? wrappers.FieldValue(*object, arguments) : nullptr;
            row.Fire(id, {objectDispatch, field, FormattedValueOf(field), std::int16_t{0}});
            return;
        }
        case ObjectEvent::OnContextMenu:
            row.Fire(id, {objectDispatch, MenuOf(arguments), NumberOf(arguments), row.Cancel()});
            return;
        case ObjectEvent::OnMenuSelect:
        case ObjectEvent::OnMenuCommand:
            row.Fire(id, {objectDispatch, MenuOf(arguments), row.Cancel()});
            return;
        case ObjectEvent::OnMove:
        case ObjectEvent::OnSize:
        case ObjectEvent::OnRotate:
        case ObjectEvent::OnStyleChange:
        case ObjectEvent::OnFontChange:
        case ObjectEvent::OnTextEdit:
        case ObjectEvent::OnProperties:
            row.FireBefore(id, reply, objectDispatch);
            return;
        case ObjectEvent::OnGroup:
            row.FireBefore(id, reply, objectDispatch);
            return;
        case ObjectEvent::OnTextChange: {
            const TextChangeArguments* change = Get<TextChangeArguments>(arguments);
            row.Fire(id, {objectDispatch, change ? change->text : "", change ? change->previousText : ""});
            return;
        }
        case ObjectEvent::OnClick:
        case ObjectEvent::OnDoubleClick:
        case ObjectEvent::OnRightMouseDown:
        case ObjectEvent::OnRightDoubleClick:
            row.Fire(id, {objectDispatch, row.Cancel()});
            return;
        // The object's own pass never brings OnExecute this far, since its row ends that pass; it
        // comes only when the chart-level event is dispatched for itself.
        case ObjectEvent::OnExecute:
        case ObjectEvent::OnLeave:
            row.Fire(id, {objectDispatch, wrappers.Entity(arguments), row.Cancel()});
            return;
        case ObjectEvent::OnClockTick:
            row.Fire(id, {objectDispatch, wrappers.Entity(arguments), NumberOf(arguments), row.Cancel()});
            return;
        case ObjectEvent::OnInitiateEntity:
            row.Fire(id, {objectDispatch, wrappers.Entity(arguments), row.Cancel()});
            // The object's row sets the same result before its handlers run; here it follows them,
            // and it does not depend on their answer.
            reply.result = 1;
            return;
        case ObjectEvent::OnQueryAcceptEntity:
            // Unlike in the object's row, the Value starts as True and not as reply.proceed, so
            // the chart's handlers are not shown an earlier answer.
            row.Fire(id, {objectDispatch, wrappers.Entity(arguments), row.Value(true), row.Cancel()});
            reply.proceed = row.GetValue().GetBool();
            reply.result = 0;
            return;
        case ObjectEvent::OnChangeLayer: {
            // The Value is preset with the answer so far, which after an object's pass includes
            // what its own handlers decided.
            IDispatch* value = row.Value(reply.proceed);
            row.Fire(id, {objectDispatch, NumberOf(arguments) + 1, value, row.Cancel()});
            reply.proceed = row.GetValue().GetBool();
            return;
        }
        case ObjectEvent::OnChangeLayerFinished:
            // 0 means that there is no object, and cannot be taken for the first layer, whose
            // index 0 is told as 1.
            row.Fire(id, {objectDispatch, object ? object->GetLayerIndex() + 1 : 0});
            return;
        case ObjectEvent::OnSelect:
            row.Fire(id, {objectDispatch, NumberOf(arguments, 1) != 0});
            return;
        case ObjectEvent::OnQueryIsA:
            row.Fire(id, {objectDispatch, TextOf(arguments), row.Value(false), row.Cancel()});
            return;
        case ObjectEvent::OnQueryTypeName:
            row.Fire(id, {objectDispatch, row.EmptyValue()});
            return;
        case ObjectEvent::OnEditPoints:
            row.Fire(id, {objectDispatch, row.Value(reply.proceed)});
            reply.proceed = row.GetValue().GetBool();
            return;
        case ObjectEvent::OnLineAttach:
        case ObjectEvent::OnLineDeattach: {
            const LineEndArguments* end = Get<LineEndArguments>(arguments);
            IDispatch* line = wrappers.Object(end ? reinterpret_cast<CDiagramObject*>(end->line) : nullptr);
            if (event == ObjectEvent::OnLineAttach)
                row.Fire(id, {objectDispatch, line, end && !end->isSource});
            else
                row.Fire(id, {objectDispatch, line, end && !end->isSource, end && end->isFree});
            return;
        }
        default:
            // An object event without a case above is told with its object alone, so a new event
            // that carries arguments needs its own case here and in FireObjectRow.
            row.Fire(id, {objectDispatch});
            return;
        }
    }

    const auto event = static_cast<ChartEvent>(id);
    switch (event) {
    case ChartEvent::OnQueryClose:
    case ChartEvent::OnQueryDeleteObjects:
    case ChartEvent::OnCustomSave:
    case ChartEvent::OnClick:
    case ChartEvent::OnDoubleClick:
    case ChartEvent::OnRightMouseDown:
    case ChartEvent::OnRightDoubleClick:
    case ChartEvent::OnQueryReplaceShapes:
    case ChartEvent::OnQueryDisconnect:
        row.Fire(id, {row.Cancel()});
        return;
    case ChartEvent::OnMenuSelect:
    case ChartEvent::OnMenuCommand:
    case ChartEvent::OnDocumentMenuSelect:
    case ChartEvent::OnDocumentMenuCommand:
        row.Fire(id, {MenuOf(arguments), row.Cancel()});
        return;
    case ChartEvent::OnMenuPopup:
    case ChartEvent::OnContextMenu:
        row.Fire(id, {MenuOf(arguments), NumberOf(arguments), row.Cancel()});
        return;
    case ChartEvent::OnFieldDefinitionsChange:
    case ChartEvent::OnQueryDefaultFormatChange:
    case ChartEvent::OnQueryDefaultFontChange:
    case ChartEvent::OnPaste:
        // The chart's own events have no object to put in front, so FireBefore gets none.
        row.FireBefore(id, reply);
        return;
    case ChartEvent::OnRunAbort:
        row.Fire(id, {NumberOf(arguments)});
        return;
    case ChartEvent::OnQueryDeleteLayer:
    case ChartEvent::OnQueryAddLayer:
    case ChartEvent::OnQueryLayerVisible:
    case ChartEvent::OnQueryLayerLocked:
    case ChartEvent::OnQueryLayerRename: {
        // Preset to go ahead: a handler stops the change by setting the Value to False.
        row.SetCancel(true);
        const LayerArguments* layer = Get<LayerArguments>(arguments);
        IDispatch* layerDispatch = wrappers.Layer(layer ? layer->layer : nullptr);
        // No layer is told for an addition, only the flag. The other questions name the layer, and
        // renaming and the visible and locked states put the new name or state before it.
        if (event == ChartEvent::OnQueryAddLayer)
            row.Fire(id, {row.Cancel()});
        else if (event == ChartEvent::OnQueryDeleteLayer)
            row.Fire(id, {layerDispatch, row.Cancel()});
        else if (event == ChartEvent::OnQueryLayerRename)
            row.Fire(id, {layer ? layer->name : "", layerDispatch, row.Cancel()});
        else
            row.Fire(id, {layer && layer->state, layerDispatch, row.Cancel()});
        // In these five events a true cancel means consent, the reverse of the other rows, so the
        // answer to read is reply.proceed. An earlier refusal stands: proceed False with the flag
        // still True stays False.
        reply.proceed = reply.proceed && row.GetCancel();
        return;
    }
    case ChartEvent::OnLayerDeleted:
        // A deleted layer is told by its number and not as an object, counted from 1: index 2 is
        // told as 3.
        row.Fire(id, {NumberOf(arguments) + 1});
        return;
    case ChartEvent::OnLayerAdded: {
        // The handlers get no Cancel here, so they cannot answer through one, and the preset is
        // what the caller finds in the row.
        row.SetCancel(true);
        const LayerArguments* layer = Get<LayerArguments>(arguments);
        row.Fire(id, {wrappers.Layer(layer ? layer->layer : nullptr)});
        return;
    }
    case ChartEvent::OnPaletteOpen:
    case ChartEvent::OnPaletteClose:
        row.Fire(id, {TextOf(arguments)});
        return;
    case ChartEvent::OnUserEvent:
        FireUserEvent(row, id, arguments);
        return;
    case ChartEvent::OnQueryEditSnapSheet: {
        const ObjectArgument* target = Get<ObjectArgument>(arguments);
        // The object named in the arguments goes before the one the event came with. Events from
        // CEventPass::OnChartEvent come with no object, so for them the argument is the only
        // source.
        IDispatch* subject = target && target->object ? wrappers.Object(target->object) : wrappers.Object(object);
        row.Fire(id, {subject, row.Value(reply.proceed)});
        reply.proceed = row.GetValue().GetBool();
        return;
    }
    case ChartEvent::OnEditSnapSheetFinished: {
        const ObjectArgument* target = Get<ObjectArgument>(arguments);
        row.Fire(id, {target && target->object ? wrappers.Object(target->object) : wrappers.Object(object)});
        return;
    }
    case ChartEvent::OnQueryPageSetupChange:
        // The page setup question has no Cancel either; the Value carries the answer in and out.
        row.Fire(id, {row.Value(reply.proceed)});
        reply.proceed = row.GetValue().GetBool();
        return;
    case ChartEvent::OnUnitsChanged:
        // The unit that the application measures in now: 0 inches, 1 centimetres.
        row.Fire(id, {static_cast<std::int16_t>(AutoIsMetric() ? 1 : 0)});
        return;
    default:
        // Only ids from 1 to OnPaste are fired without arguments; 1000 and other numbers past that
        // end are dropped silently. An event added after OnPaste is not fired until it has a case
        // of its own or this bound is raised.
        if (id >= 1 && id <= static_cast<std::int32_t>(ChartEvent::OnPaste))
            row.Fire(id);
        static_cast<void>(document);
        return;
    }
}

}  // namespace ledgrove::event_rows
