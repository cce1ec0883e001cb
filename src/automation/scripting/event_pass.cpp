// The passes of object and chart events over their receivers, row by row as each event carries its arguments.
#include "automation/scripting/event_pass.h"

#include <set>

#include "automation/dispatch/auto_value.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/entities.h"
#include "automation/dispatch/field_values.h"
#include "automation/dispatch/object.h"
#include "automation/scripting/event_script_host.h"
#include "automation/scripting/script_consent.h"
#include "core/app/grov_app.h"
#include "core/app/messages.h"
#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/scripts/event_script.h"
#include "platform/base/exceptions.h"
#include "platform/framework/application.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove {
namespace {

constexpr std::int32_t kObjectEventBase = 1000;

ScriptErrorReporter& InstalledReporter() {
    static ScriptErrorReporter reporter;
    return reporter;
}

/// The owners whose report waits for the end of the operation.
std::set<IDispatch*>& PendingReports() {
    static std::set<IDispatch*> pending;
    return pending;
}

template <class Argument>
const Argument* Get(const EventArguments& arguments) {
    return std::get_if<Argument>(&arguments);
}

std::string_view TextOf(const EventArguments& arguments) {
    const TextArgument* text = Get<TextArgument>(arguments);
    return text ? text->text : std::string_view{};
}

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

/// The IDispatch that a wrapper gives an argument; the pass holds the references.
class Wrappers {
public:
    IDispatch* Object(CDiagramObject* object) {
        if (!object)
            return nullptr;
        return Keep(CAutoObject::GetObjectDispatch(object));
    }
    IDispatch* Chart(CGrovDoc& document) { return Keep(GetChartDispatch(document)); }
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

/// A user event hands its five values on as they came, preset to cancel: it goes no further than this row.
void FireUserEvent(RowFiring& row, std::int32_t id, const EventArguments& arguments) {
    row.SetCancel(true);
    const UserEventArguments* user = Get<UserEventArguments>(arguments);
    const VARIANT empty{};
    const auto valueAt = [&](std::size_t index) -> const VARIANT& {
        return user && user->values[index] ? *user->values[index] : empty;
    };
    row.Fire(id, {valueAt(0), valueAt(1), valueAt(2), valueAt(3), valueAt(4)});
}

/// The object's centre, size or angle in the user's unit, as its finished events tell them.
std::pair<double, double> CentreOf(const CDiagramObject& object) {
    const Rect bounds = object.GetBounds();
    return {CAutoObject::ToUserUnits((bounds.left + bounds.right) / 2),
            CAutoObject::ToUserUnits((bounds.top + bounds.bottom) / 2)};
}

std::pair<double, double> SizeOf(const CDiagramObject& object) {
    const Rect bounds = object.GetBounds();
    return {CAutoObject::ToUserUnits(bounds.right - bounds.left), CAutoObject::ToUserUnits(bounds.bottom - bounds.top)};
}

/// The row of an object event on the object's wrapper. False when the pass ends here, before the chart level.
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
        row.FireBefore(id, reply);
        return true;
    case ObjectEvent::OnMoveFinished: {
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
        row.Fire(id, {static_cast<double>(object.GetPosition().angle / 10)});
        return true;
    case ObjectEvent::OnShear:
    case ObjectEvent::OnShearFinished:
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
        const bool destination = end && !end->isSource;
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
        row.Fire(id, {row.Cancel()});
        return true;
    case ObjectEvent::OnSelect:
        row.Fire(id, {NumberOf(arguments, 1) != 0});
        return true;
    case ObjectEvent::OnFieldValueChanged: {
        // The field's value object, the text it shows now, and why it changed (always an edit here).
        IDispatch* field = wrappers.FieldValue(object, arguments);
        const auto* value = field ? CDispatchTarget::FromDispatch<CAutoFieldValue>(field) : nullptr;
        row.Fire(id, {field, value ? value->GetFormattedValue() : std::string{}, std::int16_t{0}});
        return true;
    }
    case ObjectEvent::OnFieldValueChanging:
        // It has no entry in the object's table: scripts cannot name it.
        return true;
    case ObjectEvent::OnExecute:
        row.Fire(id, {wrappers.Entity(arguments), row.Cancel()});
        // The run reads the entity's state; the chart hears of it only as its own event 1024.
        reply.cancelled = row.IsCancelled();
        return false;
    case ObjectEvent::OnClockTick:
        row.Fire(id, {wrappers.Entity(arguments), NumberOf(arguments), row.Cancel()});
        return true;
    case ObjectEvent::OnAbort:
        row.Fire(id, {NumberOf(arguments)});
        return true;
    case ObjectEvent::OnInitiateEntity:
        reply.result = 1;
        row.Fire(id, {wrappers.Entity(arguments), row.Cancel()});
        return true;
    case ObjectEvent::OnQueryAcceptEntity:
        row.Fire(id, {wrappers.Entity(arguments), row.Value(reply.proceed), row.Cancel()});
        reply.proceed = row.GetValue().GetBool();
        return true;
    case ObjectEvent::OnLeave:
        row.Fire(id, {wrappers.Entity(arguments), row.Cancel()});
        return true;
    case ObjectEvent::OnChangeLayer: {
        IDispatch* value = row.Value(reply.proceed);
        row.Fire(id, {NumberOf(arguments) + 1, value, row.Cancel()});
        reply.proceed = row.GetValue().GetBool();
        return true;
    }
    case ObjectEvent::OnChangeLayerFinished:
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
        row.Fire(id, {TextOf(arguments), row.EmptyValue(), row.Cancel()});
        reply.proceed = row.GetValue().GetBool();
        return true;
    case ObjectEvent::OnQueryTypeName: {
        IDispatch* value = row.EmptyValue();
        row.GetValue().SetString("");
        row.Fire(id, {value});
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
        row.Fire(id, {row.Value(reply.proceed)});
        reply.proceed = row.GetValue().GetBool();
        return true;
    default:
        // The events without arguments.
        row.Fire(id);
        return true;
    }
}

/// The row of a chart event, or of an object event at chart level (1000 plus its id, with the object first).
void FireChartRow(CGrovDoc& document, std::int32_t id, CDiagramObject* object, IDispatch* objectDispatch,
                  const EventArguments& arguments, RowFiring& row, Wrappers& wrappers, EventReply& reply) {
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
            row.SetCancel(true);
            return;
        case ObjectEvent::OnMoveFinished:
        case ObjectEvent::OnSizeFinished:
            if (object && object->GetChart())
                row.Fire(id, {objectDispatch});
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
        case ObjectEvent::OnExecute:
        case ObjectEvent::OnLeave:
            row.Fire(id, {objectDispatch, wrappers.Entity(arguments), row.Cancel()});
            return;
        case ObjectEvent::OnClockTick:
            row.Fire(id, {objectDispatch, wrappers.Entity(arguments), NumberOf(arguments), row.Cancel()});
            return;
        case ObjectEvent::OnInitiateEntity:
            row.Fire(id, {objectDispatch, wrappers.Entity(arguments), row.Cancel()});
            reply.result = 1;
            return;
        case ObjectEvent::OnQueryAcceptEntity:
            row.Fire(id, {objectDispatch, wrappers.Entity(arguments), row.Value(true), row.Cancel()});
            reply.proceed = row.GetValue().GetBool();
            reply.result = 0;
            return;
        case ObjectEvent::OnChangeLayer: {
            IDispatch* value = row.Value(reply.proceed);
            row.Fire(id, {objectDispatch, NumberOf(arguments) + 1, value, row.Cancel()});
            reply.proceed = row.GetValue().GetBool();
            return;
        }
        case ObjectEvent::OnChangeLayerFinished:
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
            row.Fire(id, {objectDispatch, line, end && !end->isSource});
            return;
        }
        default:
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
        IDispatch* layerDispatch = nullptr;
        if (event == ChartEvent::OnQueryAddLayer)
            row.Fire(id, {row.Cancel()});
        else if (event == ChartEvent::OnQueryDeleteLayer)
            row.Fire(id, {layerDispatch, row.Cancel()});
        else if (event == ChartEvent::OnQueryLayerRename)
            row.Fire(id, {layer ? layer->name : "", layerDispatch, row.Cancel()});
        else
            row.Fire(id, {layer && layer->state, layerDispatch, row.Cancel()});
        reply.proceed = reply.proceed && row.GetCancel();
        return;
    }
    case ChartEvent::OnLayerDeleted:
        row.Fire(id, {NumberOf(arguments) + 1});
        return;
    case ChartEvent::OnLayerAdded:
        row.SetCancel(true);
        row.Fire(id, {static_cast<IDispatch*>(nullptr)});
        return;
    case ChartEvent::OnPaletteOpen:
    case ChartEvent::OnPaletteClose:
        row.Fire(id, {TextOf(arguments)});
        return;
    case ChartEvent::OnUserEvent:
        FireUserEvent(row, id, arguments);
        return;
    case ChartEvent::OnQueryEditSnapSheet: {
        const ObjectArgument* target = Get<ObjectArgument>(arguments);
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
        row.Fire(id, {row.Value(reply.proceed)});
        reply.proceed = row.GetValue().GetBool();
        return;
    case ChartEvent::OnUnitsChanged:
        row.Fire(id, {static_cast<std::int16_t>(NumberOf(arguments))});
        return;
    default:
        if (id >= 1 && id <= static_cast<std::int32_t>(ChartEvent::OnPaste))
            row.Fire(id);
        static_cast<void>(document);
        return;
    }
}

/// A handler's failure reported through the site ends the pass as a failure of the script.
void ThrowHandlerFailure(CEventScript* script) {
    if (!script)
        return;
    CEventScriptHost* host = CEventScriptHost::Find(*script);
    CScriptSite* site = host ? host->FindSite() : nullptr;
    if (!site)
        return;
    if (const std::optional<CScriptSite::HandlerFailure> failure = site->TakeHandlerFailure())
        throw COleException{FAILED(failure->result) ? failure->result : E_FAIL};
}

/// A failure of a receiver: the event counts as cancelled, and its script's error is shown later.
template <class Pass>
void Guarded(EventReply& reply, CEventScript* script, Pass&& pass) {
    try {
        pass();
    } catch (const COleException& failure) {
        if (failure.GetResult() == DISP_E_MEMBERNOTFOUND)
            return;
        reply.cancelled = true;
        if (script)
            ReportScriptError(*script);
    } catch (const CException& failure) {
        reply.cancelled = true;
        if (CWinApp* application = CWinApp::Get()) {
            application->PostDeferredCall(
                [text = std::string{failure.what()}] { ShowMessage({.text = text, .icon = MessageIcon::Stop}); });
        }
    } catch (...) {
        reply.cancelled = true;
    }
}

/// Loads the script for the event when its document allows it to run. False when it may not run.
bool PrepareScript(CEventScript& script, CGrovDoc* document, IDispatch* owner, std::int32_t event) {
    if (!document || !MayRunDocumentScripts(*document))
        return false;
    RunEventScript(script, owner, event);
    return true;
}

}  // namespace

std::int32_t MapObjectEventToChartEvent(std::int32_t event) {
    if (event < kObjectEventBase)
        return event;
    if (event == kObjectEventBase + static_cast<std::int32_t>(ObjectEvent::OnClick))
        return static_cast<std::int32_t>(ChartEvent::OnClick);
    if (event == kObjectEventBase + static_cast<std::int32_t>(ObjectEvent::OnDoubleClick))
        return static_cast<std::int32_t>(ChartEvent::OnDoubleClick);
    return -1;
}

/// Whether anything could hear an object's event: its script or its wrapper's sinks, the document's script, the
/// chart's wrapper or the macros. Nobody connects to a wrapper that was never made.
bool CEventPass::IsAnybodyListening(CDiagramObject& object) const {
    if (object.GetEventScript() || CAutoObject::Find(object) || (m_macros && m_macros->IsListening()))
        return true;
    CGrovDoc* document = object.GetDocument();
    CChart* chart = object.GetChart();
    if (!chart && document)
        chart = document->GetCurrentChart();
    if (!chart)
        return false;
    return chart->GetDocument().GetSimulationData().GetEventScripts() || FindAutoChart(*chart);
}

void CEventPass::OnObjectEvent(CDiagramObject& object, ObjectEvent event, const EventArguments& arguments,
                               EventReply& reply) {
    if (!IsAnybodyListening(object))
        return;
    // While handlers run, what they make the library do asks and tells the person nothing; passes nest.
    const ScopedValue<bool> inProgress = GetGrovApp().BeginAutomationCall();
    const CObjectRef keepAlive{&object};
    const ComPtr<IDispatch> dispatch = CAutoObject::GetObjectDispatch(&object);
    CAutoObject* wrapper = CDispatchTarget::FromDispatch<CAutoObject>(dispatch.Get());
    const Ref<CEventScript> script{object.GetEventScript()};
    CGrovDoc* document = object.GetDocument();
    bool goOn = true;
    Guarded(reply, script.Get(), [&] {
        if (script)
            PrepareScript(*script, document, dispatch.Get(), static_cast<std::int32_t>(event));
        if (!wrapper)
            return;
        Wrappers wrappers;
        RowFiring row{*wrapper};
        goOn = FireObjectRow(object, event, arguments, row, wrappers, reply);
        ThrowHandlerFailure(script.Get());
        if (goOn) {
            reply.cancelled = row.IsCancelled();
            goOn = !reply.cancelled;
        }
    });
    if (!goOn || reply.cancelled)
        return;
    if (m_macros) {
        // The macro projects' step comes after the object's own receivers and before its chart's.
        Guarded(reply, nullptr, [&] { m_macros->OnObjectEvent(object, event, arguments, reply); });
        if (reply.cancelled || !reply.proceed)
            return;
    }
    CChart* chart = object.GetChart();
    if (!chart && document)
        chart = document->GetCurrentChart();
    if (chart)
        DispatchChartEvent(chart->GetDocument(), *chart, kObjectEventBase + static_cast<std::int32_t>(event), &object,
                           arguments, reply);
}

void CEventPass::OnDocumentOpened(CGrovDoc& document) {
    // The person is asked as the document opens, not in the middle of the first gesture that one of its scripts hears.
    static_cast<void>(MayRunDocumentScripts(document));
    if (m_macros)
        m_macros->OnDocumentOpened(document);
}

void CEventPass::OnObjectMacroEvent(CDiagramObject& object, ObjectMacroEvent event, const EventArguments& arguments,
                                    EventReply& reply) {
    if (m_macros)
        m_macros->OnObjectMacroEvent(object, event, arguments, reply);
}

void CEventPass::OnDiagramMacroEvent(CChart& chart, DiagramMacroEvent event, const EventArguments& arguments,
                                     EventReply& reply) {
    if (m_macros)
        m_macros->OnDiagramMacroEvent(chart, event, arguments, reply);
}

void CEventPass::OnDocumentMacroEvent(CGrovDoc& document, DocumentMacroEvent event, const EventArguments& arguments,
                                      EventReply& reply) {
    if (m_macros)
        m_macros->OnDocumentMacroEvent(document, event, arguments, reply);
}

void CEventPass::OnChartEvent(CGrovDoc& document, ChartEvent event, const EventArguments& arguments,
                              EventReply& reply) {
    CChart* chart = document.GetCurrentChart();
    if (!chart && document.GetChartCount() > 0)
        chart = &document.GetChart(0);
    if (chart)
        DispatchChartEvent(document, *chart, static_cast<std::int32_t>(event), nullptr, arguments, reply);
}

void CEventPass::DispatchChartEvent(CGrovDoc& document, CChart& chart, std::int32_t event, CDiagramObject* object,
                                    const EventArguments& arguments, EventReply& reply) {
    // While handlers run, what they make the library do asks and tells the person nothing; passes nest.
    const ScopedValue<bool> inProgress = GetGrovApp().BeginAutomationCall();
    const ComPtr<IDispatch> chartDispatch = GetAutoChart(chart);
    CAutoChart* wrapper = AutoChartFromDispatch(chartDispatch.Get());
    const Ref<CEventScript> script{document.GetSimulationData().GetEventScripts()};
    const bool activation = event == static_cast<std::int32_t>(ChartEvent::OnActivate) ||
                            event == static_cast<std::int32_t>(ChartEvent::OnDeactivate);
    Guarded(reply, script.Get(), [&] {
        if (script) {
            const CEventScriptHost* host = CEventScriptHost::Find(*script);
            // Activating views does not retry a script that failed to load.
            if (!(activation && host && host->HasFailed()))
                PrepareScript(*script, &document, GetChartDispatch(document).Get(), event);
        }
        Wrappers wrappers;
        IDispatch* objectDispatch = object ? wrappers.Object(object) : nullptr;
        const std::int32_t id = object ? event : MapObjectEventToChartEvent(event);
        if (id < 0 || !wrapper)
            return;
        RowFiring row{*wrapper};
        FireChartRow(document, id, object, objectDispatch, arguments, row, wrappers, reply);
        ThrowHandlerFailure(script.Get());
        reply.cancelled = row.IsCancelled();
    });
}

void ReportScriptError(CEventScript& script) {
    CWinApp* application = CWinApp::Get();
    if (!application || !InstalledReporter())
        return;
    // The wrappers tell later whether their object and chart are still there.
    ComPtr<IDispatch> owner = GetScriptOwnerDispatch(script);
    if (!owner || !PendingReports().insert(owner.Get()).second)
        return;
    const bool ofObject = script.GetOwnerObject() != nullptr;
    application->PostDeferredCall([owner = std::move(owner), ofObject] {
        PendingReports().erase(owner.Get());
        const ScriptErrorReporter reporter = InstalledReporter();
        if (!reporter)
            return;
        if (ofObject) {
            const CAutoObject* wrapper = CDispatchTarget::FromDispatch<CAutoObject>(owner.Get());
            CDiagramObject* object = wrapper ? wrapper->GetDiagramObject() : nullptr;
            if (object && object->GetChart())
                reporter(object, *object->GetChart());
        } else if (const CAutoChart* wrapper = AutoChartFromDispatch(owner.Get()); wrapper && wrapper->GetChart()) {
            reporter(nullptr, *wrapper->GetChart());
        }
    });
}

void SetScriptErrorReporter(ScriptErrorReporter reporter) {
    InstalledReporter() = std::move(reporter);
}

}  // namespace ledgrove
