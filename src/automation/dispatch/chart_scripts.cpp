// The chart object's members that read, replace and edit its document's event script and its procedures.
#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "automation/scripting/event_script_host.h"
#include "automation/scripting/script_editing.h"
#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/scripts/event_script.h"
#include "core/model/scripts/script_item.h"
#include "core/model/scripts/script_password.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

CEventScript* DocumentScript(const CGrovDoc* document) {
    return document ? document->GetSimulationData().GetEventScripts() : nullptr;
}

}  // namespace

bool CAutoChart::MayAccessScript(const VARIANT& password) const {
    const CChart* chart = GetChart();
    const CEventScript* script = DocumentScript(GetDocument());
    if (!chart || !script)
        return false;
    const ScriptPassword& own = script->GetPassword();
    if (!own.IsEmpty() && own.Matches(AutoVariantPeekString(password)))
        return true;
    return CheckChartScriptPassword(*chart);
}

std::string CAutoChart::GetScriptText(const VARIANT& password) {
    CEventScript* script = DocumentScript(GetDocument());
    if (!script || !MayAccessScript(password))
        return {};
    return script->GetItem().GetScriptText();
}

std::string CAutoChart::GetScriptLanguage(const VARIANT& password) {
    CEventScript* script = DocumentScript(GetDocument());
    if (!script || !MayAccessScript(password))
        return {};
    wchar_t* progId = nullptr;
    if (FAILED(::ProgIDFromCLSID(script->GetItem().GetEngine(), &progId)) || !progId)
        return {};
    std::string name = ToAnsi(progId);
    ::CoTaskMemFree(progId);
    return name;
}

bool CAutoChart::SetScriptText(const std::string& text, const VARIANT& password, const VARIANT& language) {
    CGrovDoc* document = GetDocument();
    if (!document)
        return false;
    CRunplanData& data = document->GetSimulationData();
    if (!data.GetEventScripts())
        data.SetEventScripts(NewDocumentEventScript(*document));
    if (!MayAccessScript(password))
        return false;
    std::string engineName = "VBScript";
    const VARIANT& given = AutoUnwrapVariant(language);
    if (given.vt != VT_ERROR && given.vt != VT_EMPTY) {
        VARIANT number{};
        if (SUCCEEDED(ChangeVariantType(&number, const_cast<VARIANT*>(&given), 0, VT_I4))) {
            if (number.lVal == 1)
                engineName = "JavaScript";
            else if (number.lVal != 0)
                return false;
        } else if (const std::string named = AutoVariantPeekString(given); !named.empty()) {
            engineName = named;
        }
    }
    CLSID engine{};
    if (FAILED(::CLSIDFromProgID(ToWide(engineName).c_str(), &engine)))
        return false;

    CEventScript& script = *data.GetEventScripts();
    CScriptItem& item = script.GetItem();
    const CLSID previousEngine = item.GetEngine();
    const std::string previousText = item.GetScriptText();
    const CScriptItem::HandlerIds previousHandlers = item.GetHandlerIds();
    item.SetId(1);
    item.Set(engine, text, std::nullopt);
    bool loaded = true;
    try {
        RunEventScript(script, this, 0);
    } catch (...) {
        loaded = false;
    }
    if (!loaded) {
        item.Set(previousEngine, previousText, previousHandlers);
        return false;
    }
    // The text is saved with the document.
    document->SetModifiedFlag();
    return true;
}

void CAutoChart::EditScript(const VARIANT& password) {
    CChart* chart = GetChart();
    if (chart && (!DocumentScript(GetDocument()) || MayAccessScript(password)))
        EditChartScript(*chart, -1, -1, {}, false);
}

bool CAutoChart::AddEventHandler(const std::string& /*event*/, const std::string& code, const VARIANT& password,
                                 const VARIANT& /*options*/) {
    CGrovDoc* document = GetDocument();
    if (!document)
        return false;
    if (DocumentScript(document) && !CheckDocumentScriptPassword(*document, AutoVariantPeekString(password)))
        return false;
    return EditDocumentScript(document, -1, -1, code, true);
}

std::string CAutoChart::GetEventHandler(const std::string& name, const VARIANT& password, const VARIANT& /*options*/) {
    CGrovDoc* document = GetDocument();
    if (!document)
        return {};
    const std::string given = AutoVariantPeekString(password);
    return GetDocumentEventScript(document, name, &given, false);
}

bool CAutoChart::RemoveEventHandler(const std::string& name, const VARIANT& password, const VARIANT& /*options*/) {
    CGrovDoc* document = GetDocument();
    if (!document || !DocumentScript(document) ||
        !CheckDocumentScriptPassword(*document, AutoVariantPeekString(password)))
        return false;
    return RemoveDocumentEventScript(document, name);
}

}  // namespace ledgrove
