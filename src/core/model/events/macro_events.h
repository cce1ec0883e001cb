// Fires the events of objects, charts and documents at the event procedures of macro projects.
//
// Where a function answers, false means that a handler vetoed the operation.
#pragma once

#include <cstdint>
#include <optional>

#include "core/model/events/event_arguments.h"
#include "core/model/events/event_ids.h"

namespace ledgrove {

class CChart;
class CGrovDoc;

/// Silences these events for as long as it lives, as bulk operations do. Guards nest.
class ScopedEventsOff {
public:
    ScopedEventsOff();
    ScopedEventsOff(const ScopedEventsOff&) = delete;
    ScopedEventsOff& operator=(const ScopedEventsOff&) = delete;
    ~ScopedEventsOff();

private:
    bool m_wasOff;
};

[[nodiscard]] bool AreEventsOff();

/// How many events may be delivered one inside another: a receiver whose change fires an event that it receives again
/// would otherwise go on until the stack runs out.
inline constexpr int kMostNestedEvents = 16;

/// One more event is being delivered while it lives. Past `kMostNestedEvents` the event reaches no receiver and
/// proceeds as if nobody heard it.
class ScopedEventDelivery {
public:
    ScopedEventDelivery();
    ScopedEventDelivery(const ScopedEventDelivery&) = delete;
    ScopedEventDelivery& operator=(const ScopedEventDelivery&) = delete;
    ~ScopedEventDelivery();

    [[nodiscard]] bool IsTooDeep() const { return m_tooDeep; }

private:
    bool m_tooDeep;
};

/// Whether an event is being delivered now: the operation that fired it is still in progress.
[[nodiscard]] bool IsEventBeingDelivered();

/// The object's wrappers hear it first; once one of their sinks cancels, the macros hear nothing.
bool FireMacroEvent(CDiagramObject& object, ObjectMacroEvent event, const EventArguments& arguments = {});
/// The object event that raises a macro event, for those that the object events raise.
[[nodiscard]] std::optional<ObjectEvent> ObjectEventOf(ObjectMacroEvent event);
/// Whether an object event raises its macro event with these arguments: a click, a double click and a right button
/// press do only with the point where they happened.
[[nodiscard]] bool RaisesMacroEvent(ObjectEvent event, const EventArguments& arguments);
/// Tells the object's wrappers of an object event that raises a macro event; false when one of their sinks cancelled.
bool TellObjectWrappers(CDiagramObject& object, ObjectEvent event, const EventArguments& arguments);
bool FireMacroEvent(CChart& chart, DiagramMacroEvent event, const EventArguments& arguments = {});
bool FireMacroEvent(CGrovDoc& document, DocumentMacroEvent event, const EventArguments& arguments = {});
/// The rotation that the macro events tell for an angle in tenths of a degree: its whole degrees, cut towards 0, and
/// 360 more when they are negative.
[[nodiscard]] constexpr std::int32_t GetMacroEventDegrees(std::int32_t tenths) {
    const std::int32_t degrees = tenths / 10 % 360;
    return degrees < 0 ? degrees + 360 : degrees;
}
/// The user acted on a line of the output window: the macro projects hear of it and may set the flag.
void FireOutputLineEvent(std::uint32_t lineId, std::int16_t& flag);

// The events that the model fires itself. The others follow from an object event, where that is delivered.

void FireOnChange(CDiagramObject& object);
void FireOnSave(CDiagramObject& object);
void FireOnClose(CDiagramObject& object);
[[nodiscard]] bool FireOnQuerySelect(CDiagramObject& object);
void FireOnDeselect(CDiagramObject& object);
[[nodiscard]] bool FireOnMove(CDiagramObject& object);
void FireOnMoveFinished(CDiagramObject& object, Point leftTop);
bool FireOnStyleChange(CDiagramObject& object);
void FireOnStyleChangeFinished(CDiagramObject& object);
bool FireOnTextEdit(CDiagramObject& object);
bool FireOnGroup(CDiagramObject& member);
void FireOnGroupFinished(CDiagramObject& member, CDiagramObject& group);
bool FireOnUngroup(CDiagramObject& member, CDiagramObject& group);
void FireOnUngroupFinished(CDiagramObject& member);
[[nodiscard]] bool FireOnFieldValueChanging(CDiagramObject& object, std::int32_t fieldId);
void FireOnFieldValueChanged(CDiagramObject& object, std::int32_t fieldId);
void FireOnPropertyChange(CDiagramObject& object, CPropertyValue& property);

// Handlers may change the place, which is in fractions of the shape's frame. The first control handle is number 1.
void FireShapeOnHandleMoveStart(CDiagramObject& shape, int number, double& x, double& y);
void FireShapeOnHandleMove(CDiagramObject& shape, int number, double& x, double& y);
void FireShapeOnHandleMoveFinished(CDiagramObject& shape, int number, double& x, double& y);

void FireShapeOnLink(CDiagramObject& shape, CLink& link);
[[nodiscard]] bool FireShapeOnQueryLink(CDiagramObject& shape, CLink& link);
[[nodiscard]] bool FireShapeOnReplace(CDiagramObject& shape);
void FireShapeOnDepartmentChange(CDiagramObject& shape);
void FireDepartmentOnRename(CDiagramObject& department, std::string_view name);

void FireDiagramOnLayerAdd(CChart& chart, CLayer& layer);
/// `position` is the layer's former index plus 1.
void FireDiagramOnLayerDelete(CChart& chart, int position);
void FireDiagramOnLayerChange(CChart& chart, std::string_view previousName, CLayer& layer);
void FireDiagramOnRename(CChart& chart, std::string_view previousName);
void FireDiagramOnPropertyChange(CChart& chart, CPropertyValue& property);
void FireDocumentOnPropertyChange(CGrovDoc& document, CPropertyValue& property);

/// A script asks for an object by name; a receiver that supplies one stores it in `object`, with a reference.
void FireDiagramOnQueryObject(CChart& chart, std::string_view name, IDispatch** object);
void FireDocumentOnQueryObject(CGrovDoc& document, std::string_view name, IDispatch** object);
/// A script's own event, with a name (a text) and a value; the receivers get copies.
void FireDiagramOnUserEvent(CChart& chart, const VARIANT& name, const VARIANT& value);
void FireDocumentOnUserEvent(CGrovDoc& document, const VARIANT& name, const VARIANT& value);

}  // namespace ledgrove
