// The passes of object and chart events over their receivers: the object's script and wrapper, the macros, then the
// chart level; what a failed script tells the person.
#include "automation/scripting/event_pass.h"

#include <set>

#include "automation/dispatch/chart.h"
#include "automation/dispatch/object.h"
#include "automation/scripting/event_rows.h"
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

namespace ledgrove {
namespace {

ScriptErrorReporter& InstalledReporter() {
    static ScriptErrorReporter reporter;
    return reporter;
}

/// The owners whose report waits for the end of the operation.
std::set<IDispatch*>& PendingReports() {
    static std::set<IDispatch*> pending;
    return pending;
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
    if (event < event_rows::kObjectEventBase)
        return event;
    if (event == event_rows::kObjectEventBase + static_cast<std::int32_t>(ObjectEvent::OnClick))
        return static_cast<std::int32_t>(ChartEvent::OnClick);
    if (event == event_rows::kObjectEventBase + static_cast<std::int32_t>(ObjectEvent::OnDoubleClick))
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
        event_rows::Wrappers wrappers;
        event_rows::RowFiring row{*wrapper};
        goOn = event_rows::FireObjectRow(object, event, arguments, row, wrappers, reply);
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
        DispatchChartEvent(chart->GetDocument(), *chart,
                           event_rows::kObjectEventBase + static_cast<std::int32_t>(event), &object, arguments, reply);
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
        event_rows::Wrappers wrappers;
        IDispatch* objectDispatch = object ? wrappers.Object(object) : nullptr;
        const std::int32_t id = object ? event : MapObjectEventToChartEvent(event);
        if (id < 0 || !wrapper)
            return;
        event_rows::RowFiring row{*wrapper};
        event_rows::FireChartRow(document, id, object, objectDispatch, arguments, row, wrappers, reply);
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
