// The load of an event script into its engine, once per text, and the list of the events that it handles.
#include "automation/scripting/event_script_host.h"

#include <algorithm>

#include "automation/dispatch/chart.h"
#include "automation/dispatch/object.h"
#include "automation/scripting/script_events.h"
#include "automation/scripting/script_procedures.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "platform/base/exceptions.h"
#include "platform/base/scope.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

// Loads an event script into its engine before an event is fired and records what was loaded.
// RunEventScript drives it: it finds or makes the script's host, numbers the item after its owner,
// checks the handler list, then has the host's site parse and run the text. The host's busy,
// connected and failed flags, with the loaded text and engine, carry the state from one event to
// the next.
CChart* FirstChart(CGrovDoc& document) {
    return document.GetChartCount() > 0 ? &document.GetChart(0) : nullptr;
}

}  // namespace

CEventScriptHost::~CEventScriptHost() {
    // The site is reference counted, so dropping m_site might leave it and its engine alive; the
    // engine is therefore closed explicitly.
    if (m_site)
        m_site->CloseEngine();
}

CEventScriptHost& CEventScriptHost::Of(CEventScript& script) {
    if (CEventScriptHost* host = Find(script))
        return *host;
    auto made = std::make_unique<CEventScriptHost>();
    // The reference is taken before the move, which leaves the local pointer null; the host itself
    // stays at its address under its new owner.
    CEventScriptHost& host = *made;
    script.SetRuntime(std::move(made));
    return host;
}

CEventScriptHost* CEventScriptHost::Find(const CEventScript& script) {
    // Null both for a script without a runtime and for a runtime of another class.
    return dynamic_cast<CEventScriptHost*>(script.GetRuntime());
}

CScriptSite& CEventScriptHost::GetSite(const CScriptItem& item) {
    // A stored class id names no other class than a script engine's.
    if (!IsScriptEngineClass(item.GetEngine()))
        throw COleException{REGDB_E_CLASSNOTREG};
    // A site is bound to one engine class. A changed class closes the old engine and clears the
    // connection, since nothing is loaded in the new one.
    if (m_site && m_siteEngine != item.GetEngine()) {
        m_site->CloseEngine();
        m_site.Reset();
        m_connected = false;
    }
    if (!m_site) {
        m_site = MakeRef<CScriptSite>(item.GetEngine());
        m_siteEngine = item.GetEngine();
    }
    return *m_site;
}

bool CEventScriptHost::IsConnected(const CScriptItem& item) const {
    return m_connected && m_loadedEngine == item.GetEngine() && m_loadedText == item.GetScriptText();
}

ComPtr<IDispatch> GetChartDispatch(CGrovDoc& document) {
    CChart* chart = FirstChart(document);
    return chart ? GetAutoChart(*chart) : nullptr;
}

ComPtr<IDispatch> GetScriptOwnerDispatch(const CEventScript& script) {
    // An object owner settles the answer: off a chart it gives null and does not go on to the
    // document.
    if (CDiagramObject* object = script.GetOwnerObject())
        return object->GetChart() ? CAutoObject::GetObjectDispatch(object) : nullptr;
    if (CGrovDoc* document = script.GetOwnerDocument())
        return GetChartDispatch(*document);
    return nullptr;
}

bool IsOwnerFiring(const CEventScript& script) {
    if (CDiagramObject* object = script.GetOwnerObject()) {
        const CAutoObject* wrapper = CAutoObject::Find(*object);
        return wrapper && wrapper->IsFiring();
    }
    if (CGrovDoc* document = script.GetOwnerDocument()) {
        CChart* chart = FirstChart(*document);
        const CAutoChart* wrapper = chart ? FindAutoChart(*chart) : nullptr;
        return wrapper && wrapper->IsFiring();
    }
    return false;
}

void RenumberToOwner(CEventScript& script) {
    CScriptItem& item = script.GetItem();
    if (const CDiagramObject* object = script.GetOwnerObject()) {
        item.SetId(static_cast<std::int32_t>(object->GetId()));
    } else {
        item.SetNamePattern(kChartNamePattern);
        item.SetId(kDocumentScriptId);
    }
}

// Nothing and an empty list differ: nothing means that the events could not be looked up, an empty
// list that no procedure matches one.
CScriptItem::HandlerIds BuildHandlerList(const CScriptItem& item, IDispatch* owner) {
    const std::optional<ScriptLanguage> language = LanguageOfEngine(item.GetEngine());
    const ComPtr<ITypeInfo> events = owner && language ? FindSourceEventInfo(*owner) : nullptr;
    if (!events)
        return std::nullopt;
    std::vector<std::int32_t> ids;
    const std::string itemName = item.GetObjectName();
    for (const ScriptProcedure& procedure : FindScriptProcedures(item.GetScriptText(), *language)) {
        const std::optional<std::string> event = HandledEventName(procedure.name, itemName);
        if (!event)
            continue;
        std::wstring name = ToWide(*event);
        LPOLESTR names[] = {name.data()};
        MEMBERID id = MEMBERID_NIL;
        // Names that the event interface lacks are skipped. Two procedures for the same event give
        // one id, so ids has no duplicates.
        if (SUCCEEDED(events->GetIDsOfNames(names, 1, &id)) && std::ranges::find(ids, id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

bool HasHandler(CScriptItem& item, IDispatch* owner, std::int32_t eventId) {
    if (!item.GetHandlerIds()) {
        // An empty list counts as built and is stored too, so a text without handlers is not
        // scanned at each event.
        if (CScriptItem::HandlerIds built = BuildHandlerList(item, owner))
            item.Set(item.GetEngine(), item.GetScriptText(), std::move(built));
    }
    return item.HasHandler(eventId);
}

bool RunEventScript(CEventScript& script, IDispatch* owner, std::int32_t eventId) {
    CEventScriptHost& host = CEventScriptHost::Of(script);
    // Tested before the connection, so even a loaded script gives false while its owner is firing.
    if (host.m_busy || IsOwnerFiring(script))
        return false;
    CScriptItem& item = script.GetItem();
    if (host.IsConnected(item))
        return true;
    host.m_connected = false;
    // An empty text has nothing to load and counts as success, though the host stays unconnected.
    if (item.GetScriptText().empty())
        return true;
    // The handlers are named after the owner as it is now.
    RenumberToOwner(script);
    if (eventId != 0 && !HasHandler(item, owner, eventId))
        return false;
    // Parsing and running can set off events; one that comes back to this script now stops at the
    // busy test above.
    host.m_busy = true;
    try {
        CScriptSite& site = host.GetSite(item);
        host.m_connected = site.ParseScript(item.GetObjectName(), owner, item.GetScriptText(), item.GetDelimiter());
        // Caught below like any other failure, so the busy flag is cleared before the exception
        // reaches the caller.
        if (!host.m_connected)
            throw COleException{S_OK};
        host.m_connected = site.Run();
        host.m_busy = false;
        host.m_failed = !host.m_connected;
        // Recorded even when Run gives false; IsConnected also needs m_connected, so the next
        // event tries the load again.
        host.m_loadedText = item.GetScriptText();
        host.m_loadedEngine = item.GetEngine();
        return host.m_connected;
    } catch (...) {
        host.m_connected = false;
        host.m_busy = false;
        host.m_failed = true;
        throw;
    }
}

}  // namespace ledgrove
