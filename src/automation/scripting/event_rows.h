// The rows of an event pass: what each object and chart event hands the sinks of its owner's wrapper, and the
// objects that a row makes for them, whose references the pass holds until it ends.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "automation/dispatch/auto_value.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/entities.h"
#include "automation/dispatch/event_source.h"
#include "automation/dispatch/field_values.h"
#include "automation/dispatch/layer.h"
#include "automation/dispatch/object.h"
#include "automation/scripting/event_script_host.h"
#include "core/ports/event_port.h"

namespace ledgrove::event_rows {

/// At chart level, an object event is this plus its own id, with the object first.
constexpr std::int32_t kObjectEventBase = 1000;

template <class Argument>
const Argument* Get(const EventArguments& arguments) {
    return std::get_if<Argument>(&arguments);
}

/// The IDispatch that a wrapper gives an argument; the pass holds the references.
class Wrappers {
public:
    IDispatch* Object(CDiagramObject* object) {
        if (!object)
            return nullptr;
        return Keep(CAutoObject::GetObjectDispatch(object));
    }
    IDispatch* Chart(CGrovDoc& document) { return Keep(GetChartDispatch(document)); }
    /// The layer's wrapper; null for no layer.
    IDispatch* Layer(CLayer* layer) { return layer ? Keep(GetLayerDispatch(layer)) : nullptr; }
    /// The entity of a simulation event; null when the event names none.
    IDispatch* Entity(const EventArguments& arguments) {
        const EntityArguments* given = Get<EntityArguments>(arguments);
        return given && given->entity ? Keep(CAuto7Entity::GetEntityDispatch(given->entity)) : nullptr;
    }
    /// A new value object of the object's field that the event names.
    IDispatch* FieldValue(CDiagramObject& object, const EventArguments& arguments) {
        const FieldArgument* given = Get<FieldArgument>(arguments);
        return given ? Keep(CreateFieldValueDispatch(&object, static_cast<FieldId>(given->fieldId))) : nullptr;
    }
    IDispatch* Keep(ComPtr<IDispatch> dispatch) {
        m_held.push_back(std::move(dispatch));
        return m_held.back().Get();
    }

private:
    std::vector<ComPtr<IDispatch>> m_held;
};

/// The cancel object of one pass, and the value objects of its row. The cancel object is made only for a row that
/// hands it to the handlers.
class RowFiring {
public:
    explicit RowFiring(CEventSource& wrapper) : m_wrapper(wrapper) {}

    IDispatch* Cancel() {
        if (!m_cancel) {
            m_cancel = MakeRef<CAuto7Value>();
            m_cancel->SetBool(m_presetCancel);
        }
        return m_cancel->GetDispatch();
    }
    void SetCancel(bool cancel) {
        m_presetCancel = cancel;
        if (m_cancel)
            m_cancel->SetBool(cancel);
    }
    bool GetCancel() const { return m_cancel ? m_cancel->GetBool() : m_presetCancel; }
    IDispatch* Value(bool preset) {
        m_value = MakeRef<CAuto7Value>();
        m_value->SetBool(preset);
        return m_value->GetDispatch();
    }
    IDispatch* EmptyValue() {
        m_value = MakeRef<CAuto7Value>();
        return m_value->GetDispatch();
    }
    CAuto7Value& GetValue() const { return *m_value; }

    void Fire(std::int32_t event, std::initializer_list<EventArgument> arguments = {}) {
        m_wrapper.FireEvent(static_cast<DISPID>(event), arguments);
    }
    /// A before-event: the proceed flag goes to the handlers as a value object and comes back from it.
    void FireBefore(std::int32_t event, EventReply& reply, IDispatch* first = nullptr) {
        IDispatch* value = Value(reply.proceed);
        if (first)
            Fire(event, {first, value, Cancel()});
        else
            Fire(event, {value, Cancel()});
        reply.proceed = m_value->GetBool();
    }

    /// The cancel object's answer, or the event was not delivered because the wrapper fires it already.
    bool IsCancelled() const { return GetCancel() || !m_wrapper.WasDelivered(); }

private:
    CEventSource& m_wrapper;
    bool m_presetCancel = false;
    Ref<CAuto7Value> m_cancel;
    Ref<CAuto7Value> m_value;
};

/// The row of an object event on the object's wrapper. False when the pass ends here, before the chart level.
bool FireObjectRow(CDiagramObject& object, ObjectEvent event, const EventArguments& arguments, RowFiring& row,
                   Wrappers& wrappers, EventReply& reply);
/// The row of a chart event, or of an object event at chart level (1000 plus its id, with the object first).
void FireChartRow(CGrovDoc& document, std::int32_t id, CDiagramObject* object, IDispatch* objectDispatch,
                  const EventArguments& arguments, RowFiring& row, Wrappers& wrappers, EventReply& reply);

}  // namespace ledgrove::event_rows
