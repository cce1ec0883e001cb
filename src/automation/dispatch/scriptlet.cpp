// Scriptlets, run by the product's script host.
#include "automation/dispatch/scriptlet.h"

#include <fstream>
#include <sstream>

#include "automation/dispatch/application.h"
#include "automation/dispatch/application_access.h"
#include "automation/dispatch/auto_value.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "automation/dispatch/object.h"
#include "automation/scripting/script_site.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

/// The language's program id; nothing for a number other than 0 and 1.
std::optional<std::string> LanguageOf(const VARIANT& language) {
    const std::int32_t number = AutoVariantPeekLong(language);
    // The argument is read as a number first, and as text only when it has no numeric reading. The
    // text is passed on as it stands; whether such a language exists is found out in
    // SetScriptText.
    if (number == kMissingLong) {
        const std::string named = AutoVariantPeekString(language);
        return named.empty() ? std::string{"VBScript"} : named;
    }
    if (number == 0)
        return std::string{"VBScript"};
    if (number == 1)
        return std::string{"JavaScript"};
    return std::nullopt;
}

}  // namespace

const DispatchTable& CAutoScriptletInvoke::ClassDispatchTable() {
    return dispatch_tables::IAutoScriptletInvoke<CAutoScriptletInvoke>();
}

CAutoScriptletInvoke::CAutoScriptletInvoke() {
    SetInterfaceIDs(&__uuidof(IAutoScriptletInvoke), &__uuidof(IAutoScriptletInvokeEvents));
}

ComPtr<IDispatch> CAutoScriptletInvoke::GetApplication() const {
    return GetApplicationDispatch();
}

ComPtr<IDispatch> CAutoScriptletInvoke::GetActiveChart() const {
    return GetAutoApp().GetActiveChart();
}

ComPtr<IDispatch> CAutoScriptletInvoke::GetSelectedObject() const {
    CChart* chart = Port<ViewPort>::Get().GetActiveChart();
    if (!chart)
        return CAutoObject::NewEmpty();
    const CChartSelection& selection = chart->GetSelection();
    if (selection.GetCount() == 1)
        return CAutoObject::GetObjectDispatch(selection.GetFirstObject());
    return CAutoObject::NewEmpty(chart);
}

const DispatchTable& CAutoScriptlet::ClassDispatchTable() {
    return dispatch_tables::IAutoScriptlet<CAutoScriptlet>();
}

CAutoScriptlet::CAutoScriptlet() {
    SetInterfaceIDs(&__uuidof(IAutoScriptlet), &__uuidof(IAutoScriptletEvents));
}

CAutoScriptlet::~CAutoScriptlet() {
    CloseScript();
}

// Closes the engine before the base class does its part of the final release. The destructor's own
// call then finds no site and does nothing.
void CAutoScriptlet::OnFinalRelease() {
    CloseScript();
    CEventSource::OnFinalRelease();
}

// Can be called at any time, also without a script. The engine is closed explicitly because
// dropping this reference alone might not end it while something else still holds the site.
void CAutoScriptlet::CloseScript() {
    if (m_site)
        m_site->CloseEngine();
    m_site = nullptr;
}

std::string CAutoScriptlet::GetScriptText() const {
    return m_text;
}

std::string CAutoScriptlet::GetScriptLanguage() const {
    if (!m_language)
        return {};
    LPOLESTR progId = nullptr;
    // Answers the name registered for the class, which can differ from the name the script gave
    // when several names lead to one class.
    if (FAILED(::ProgIDFromCLSID(*m_language, &progId)))
        return {};
    // The system allocated the text, so it is copied before it is freed.
    const std::string name = ToAnsi(progId);
    ::CoTaskMemFree(progId);
    return name;
}

bool CAutoScriptlet::SetScriptText(const std::string& script, const VARIANT& language) {
    // Made once and kept for later scripts, so each of them is given the same object as
    // Scriptlet1, and Invoke fires its event on that one.
    if (!m_invoke)
        m_invoke = MakeRef<CAutoScriptletInvoke>();
    const std::optional<std::string> progId = LanguageOf(language);
    CLSID engine{};
    // Both tests come before the old script is touched, so a refused language leaves it loaded and
    // ready to be called.
    if (!progId || FAILED(::CLSIDFromProgID(ToWide(*progId).c_str(), &engine)))
        return false;
    // From here on the old script is given up. If the new one fails to load, its text and language
    // are still what the getters answer.
    m_language = engine;
    m_text = script;
    CloseScript();
    m_site = MakeRef<CScriptSite>(engine);
    // The script's procedures for Scriptlet1's events are connected as it runs.
    if (!m_site->ParseScript(CAutoScriptletInvoke::kItemName, m_invoke->Share().Get(), m_text) || !m_site->Run()) {
        // The description is taken before CloseScript, which drops the site that holds the error.
        // With the site gone, a later Invoke answers empty.
        const std::string failure = m_site->GetError() ? m_site->GetError()->Describe() : "The script did not start.";
        CloseScript();
        throw DispatchException{E_FAIL, failure};
    }
    return true;
}

bool CAutoScriptlet::ReadScriptFromFile(const std::string& path, const VARIANT& language) {
    // Binary mode passes the bytes and line ends to the script as the file has them.
    std::ifstream file{path, std::ios::binary};
    if (!file)
        throw DispatchException{CTL_E_FILENOTFOUND, "The file " + path + " cannot be read."};
    std::ostringstream text;
    // An empty file only sets the stream's fail state; the text is then an empty script, not an
    // error.
    text << file.rdbuf();
    return SetScriptText(text.str(), language);
}

Variant CAutoScriptlet::Invoke(const VARIANT& a1, const VARIANT& a2, const VARIANT& a3, const VARIANT& a4,
                               const VARIANT& a5, const VARIANT& a6, const VARIANT& a7, const VARIANT& a8,
                               const VARIANT& a9, const VARIANT& a10) {
    // The first test covers a scriptlet that was never given a script, the second one whose script
    // failed to load and was closed.
    if (!m_invoke || !m_site)
        return {};
    // The script answers by filling this object, which it gets as the event's first argument. The
    // reference held here keeps the object alive until its value is read after the event.
    const Ref<CAuto7Value> holder = MakeRef<CAuto7Value>();
    const ComPtr<IDispatch> result = holder->Share();
    m_invoke->FireEvent(dispatch_tables::EventIds<IAutoScriptletInvokeEvents>::Invoke,
                        {result.Get(), a1, a2, a3, a4, a5, a6, a7, a8, a9, a10});
    return holder->GetValue();
}

ComPtr<IDispatch> MakeScriptlet() {
    return MakeRef<CAutoScriptlet>()->Share();
}

ComPtr<IDispatch> CAutoApp::CreateScriptlet() const {
    return MakeScriptlet();
}

}  // namespace ledgrove
