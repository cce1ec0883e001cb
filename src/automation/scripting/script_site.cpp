// The site of one script engine: the engine's making and closing, its named items, and the errors that it reports.
#include "automation/scripting/script_site.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "automation/com/com_error.h"
#include "automation/com/script_deadline.h"
#include "automation/scripting/script_events.h"
#include "automation/scripting/script_procedures.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "resources/scripts_ids.h"
#include "resources/shell_ids.h"
#include "ui/tools/trackers/tracker.h"

namespace ledgrove {
namespace {

// The engines' classes, as the system registers them for "VBScript" and "JScript" ("JavaScript" names JScript's).
constexpr CLSID kVBScriptClass = {0xB54F3741, 0x5B07, 0x11CF, {0xA4, 0xB0, 0x00, 0xAA, 0x00, 0x4A, 0x55, 0xE8}};
constexpr CLSID kJScriptClass = {0xF414C260, 0x6AC0, 0x11CF, {0xB6, 0xD1, 0x00, 0xAA, 0x00, 0xBB, 0xBB, 0x58}};

/// While the engine shows a box of its own, a box without a caption takes the program's name, as the boxes of the
/// application's MsgBox do. The engines' MsgBox gives none when the script names no title.
thread_local HHOOK captionHook = nullptr;
thread_local int boxesShown = 0;

LRESULT CALLBACK CaptionEngineBox(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        const auto box = reinterpret_cast<HWND>(wParam);
        char windowClass[8]{};
        if (::GetClassNameA(box, windowClass, sizeof windowClass) > 0 && std::string_view{windowClass} == "#32770" &&
            ::GetWindowTextLengthA(box) == 0)
            ::SetWindowTextA(box, LoadResString(IDS_APP_TITLE).c_str());
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void StartCaptioningBoxes() {
    if (boxesShown++ == 0)
        captionHook = ::SetWindowsHookExA(WH_CBT, &CaptionEngineBox, nullptr, ::GetCurrentThreadId());
}

void StopCaptioningBoxes() {
    if (boxesShown == 0 || --boxesShown > 0)
        return;
    if (captionHook)
        ::UnhookWindowsHookEx(std::exchange(captionHook, nullptr));
}

/// The text's line, counted from 1; empty past its end.
std::string LineOf(std::string_view text, std::uint32_t line) {
    for (; line > 1; --line) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return {};
        text.remove_prefix(end + 1);
    }
    text = text.substr(0, text.find('\n'));
    if (text.ends_with('\r'))
        text.remove_suffix(1);
    return std::string{text};
}

/// An EXCEPINFO whose texts go with it.
struct OwnedException : EXCEPINFO {
    OwnedException() : EXCEPINFO{} {}
    ~OwnedException() {
        ::SysFreeString(bstrSource);
        ::SysFreeString(bstrDescription);
        ::SysFreeString(bstrHelpFile);
    }
    OwnedException(const OwnedException&) = delete;
    OwnedException& operator=(const OwnedException&) = delete;

    /// `failed` is the call's own result, for an exception that carries no code.
    ScriptError ToError(HRESULT failed) {
        // The engine may leave the details to be filled in later.
        if (pfnDeferredFillIn)
            std::exchange(pfnDeferredFillIn, nullptr)(this);
        return {.code = scode   ? scode
                        : wCode ? static_cast<HRESULT>(wCode)
                                : failed,
                .description = BstrToAnsi(bstrDescription),
                .source = BstrToAnsi(bstrSource),
                .helpFile = BstrToAnsi(bstrHelpFile),
                .helpContext = dwHelpContext};
    }
};

/// A failure of the system's dispatch that this system's VBScript raises as it is, with no text: the number that
/// its scripts see in `Err.Number`, with the words of that error.
struct DispatchFailure {
    HRESULT code;
    int number;
    ResourceId text;
};
constexpr DispatchFailure kDispatchFailures[] = {
    {DISP_E_OVERFLOW, 6, IDS_SCRIPT_ERROR_OVERFLOW},
    {DISP_E_BADINDEX, 9, IDS_SCRIPT_ERROR_SUBSCRIPT},
    {DISP_E_DIVBYZERO, 11, IDS_SCRIPT_ERROR_DIVISION_BY_ZERO},
    {DISP_E_TYPEMISMATCH, 13, IDS_SCRIPT_ERROR_TYPE_MISMATCH},
    {DISP_E_MEMBERNOTFOUND, 438, IDS_SCRIPT_ERROR_NO_MEMBER},
    {DISP_E_UNKNOWNNAME, 438, IDS_SCRIPT_ERROR_NO_MEMBER},
    {DISP_E_PARAMNOTOPTIONAL, 449, IDS_SCRIPT_ERROR_ARGUMENT_NOT_OPTIONAL},
    {DISP_E_BADPARAMCOUNT, 450, IDS_SCRIPT_ERROR_ARGUMENT_COUNT},
};

/// What the person is told of an error that the engine gave no text. The engines give none to an error that they find
/// in a text before it runs; this system's VBScript none to some of a running script, which are told by the text of
/// their result, else by the number that the script's own error handling sees, with its words when they are known.
std::string DescribeUntoldError(HRESULT code) {
    constexpr int kFirstSyntaxError = 1000;
    constexpr int kLastSyntaxError = 1099;
    const bool engines = HRESULT_FACILITY(code) == FACILITY_CONTROL;
    const int number = HRESULT_CODE(code);
    if (!FAILED(code) || code == E_FAIL || (engines && number >= kFirstSyntaxError && number <= kLastSyntaxError))
        return LoadResString(IDS_SCRIPT_SYNTAX_ERROR);
    if (!engines) {
        if (std::optional<std::string> text = FormatResultText(code))
            return *std::move(text);
    }
    for (const DispatchFailure& failure : kDispatchFailures) {
        if (failure.code == code)
            return FormatResString(IDS_SCRIPT_RUN_TIME_ERROR_TEXT, failure.number, LoadResString(failure.text).c_str());
    }
    return FormatResString(IDS_SCRIPT_RUN_TIME_ERROR, number);
}

/// JScript's own code for a name that nothing defines.
constexpr HRESULT kJScriptUndefinedName = static_cast<HRESULT>(0x800A1391);

/// The line of the place in the text, counted from 1.
std::uint32_t LineAt(std::string_view text, std::size_t place) {
    return static_cast<std::uint32_t>(std::count(text.begin(), text.begin() + std::min(place, text.size()), '\n')) + 1;
}

}  // namespace

CLSID GetScriptEngineClass(ScriptLanguage language) {
    return language == ScriptLanguage::VBScript ? kVBScriptClass : kJScriptClass;
}

std::optional<CLSID> FindScriptEngineClass(std::string_view language) {
    if (EqualsNoCase(language, "VBScript"))
        return kVBScriptClass;
    if (EqualsNoCase(language, "JScript") || EqualsNoCase(language, "JavaScript"))
        return kJScriptClass;
    return std::nullopt;
}

bool IsScriptEngineClass(const CLSID& engine) {
    return engine == kVBScriptClass || engine == kJScriptClass;
}

std::string DescribeScriptEngine(const CLSID& engine) {
    return engine == kVBScriptClass ? "VBScript" : engine == kJScriptClass ? "JavaScript" : "";
}

std::string ScriptError::Describe() const {
    char number[16];
    std::snprintf(number, sizeof number, "0x%08lX", static_cast<unsigned long>(code));
    std::string text = std::string{number} + ": " + (description.empty() ? DescribeUntoldError(code) : description);
    // A failure outside any text has no place in one.
    if (line > 0)
        text += " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
    if (!sourceLine.empty())
        text += ": " + sourceLine;
    return text;
}

/// A named item as the engine sees it: its IDispatch forwards to the object's, and through it JScript hands over its
/// `function item::Event` handlers (IBindEventHandler), kept for the item's event binding. Every other interface,
/// IUnknown among them, is the object's own, so that the item keeps its identity.
class CScriptSite::NamedItem final : public ComObject<IDispatch, IBindEventHandler> {
public:
    NamedItem(IUnknown& object, ComPtr<IDispatch> dispatch) : m_object(&object), m_dispatch(std::move(dispatch)) {}

    STDMETHODIMP QueryInterface(REFIID id, void** result) override {
        const std::optional<GUID> wanted = ReadInterfaceId(id);
        if (result && wanted && (*wanted == IID_IDispatch || *wanted == __uuidof(IBindEventHandler)))
            return ComObject::QueryInterface(id, result);
        return m_object->QueryInterface(id, result);
    }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return m_dispatch->GetTypeInfoCount(count); }
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
        return m_dispatch->GetTypeInfo(index, locale, info);
    }
    STDMETHODIMP GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
        return m_dispatch->GetIDsOfNames(id, names, count, locale, ids);
    }
    STDMETHODIMP Invoke(DISPID member, REFIID id, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override {
        return m_dispatch->Invoke(member, id, locale, flags, parameters, result, exception, argumentError);
    }

    STDMETHODIMP BindHandler(LPCOLESTR event, IDispatch* handler) override {
        if (!event || !handler)
            return E_INVALIDARG;
        return GuardComMethod([&] {
            m_handlers.insert_or_assign(ToAnsi(event), ComPtr<IDispatch>{handler});
            return S_OK;
        });
    }

    /// The handler bound to an event, by the event's name in any case; null when none is.
    ComPtr<IDispatch> FindHandler(std::string_view event) const {
        for (const auto& [name, handler] : m_handlers) {
            if (EqualsNoCase(name, event))
                return handler;
        }
        return {};
    }
    void Clear() { m_handlers.clear(); }

private:
    ComPtr<IUnknown> m_object;
    ComPtr<IDispatch> m_dispatch;
    std::map<std::string, ComPtr<IDispatch>> m_handlers;
};

CScriptSite::CScriptSite(const CLSID& engine) : m_engineClass(engine) {}

CScriptSite::~CScriptSite() {
    CloseEngine();
}

void CScriptSite::CreateEngine() {
    CloseEngine();
    const Ref<CScriptSite> keepAlive{this};
    ComPtr<IActiveScript> engine;
    ThrowIfFailed(::CoCreateInstance(m_engineClass, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IActiveScript),
                                     reinterpret_cast<void**>(engine.Put())));
    ComPtr<IActiveScriptParse> parser;
    ThrowIfFailed(engine->QueryInterface(__uuidof(IActiveScriptParse), reinterpret_cast<void**>(parser.Put())));
    ThrowIfFailed(engine->SetScriptSite(this));
    parser->InitNew();
    m_engine = std::move(engine);
    m_parser = std::move(parser);
}

void CScriptSite::CloseEngine() {
    m_parser.Reset();
    m_texts.clear();
    if (m_running > 0) {
        // Closing an engine from inside its own call crashes it: it is closed once it is back.
        m_retired.push_back({std::move(m_engine), std::move(m_bindings), std::move(m_items)});
        m_bindings.clear();
        m_items.clear();
        if (CWinApp* application = CWinApp::Get())
            application->PostDeferredCall([site = Ref<CScriptSite>{this}] { site->CloseRetired(); });
        return;
    }
    CloseRetired();
    m_bindings.clear();
    if (const ComPtr<IActiveScript> engine = std::move(m_engine))
        engine->Close();
    for (auto& [name, item] : m_items)
        item.proxy->Clear();
    m_items.clear();
}

void CScriptSite::CloseRetired() {
    if (m_running > 0)
        return;
    std::vector<Retired> retired = std::move(m_retired);
    m_retired.clear();
    for (Retired& old : retired) {
        old.bindings.clear();
        if (old.engine)
            old.engine->Close();
        for (auto& [name, item] : old.items)
            item.proxy->Clear();
    }
}

void CScriptSite::OnHandlerFailed(std::string_view event, HRESULT result, bool timedOut) {
    if (timedOut)
        RecordTimeOut(event);
    // The first failure of an event is the one to tell.
    if (!m_handlerFailure || (timedOut && !m_handlerFailure->timedOut))
        m_handlerFailure = HandlerFailure{std::string{event}, result, timedOut};
}

void CScriptSite::RecordTimeOut(std::string_view what) {
    // The person hears which script ran too long, and where: the engine's own report of the failed call has the place.
    std::string script;
    for (const auto& [name, item] : m_items) {
        if (item.flags & SCRIPTITEM_ISSOURCE)
            script = name;
    }
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%g", GetScriptDeadlineMs() / 1000.0);
    const std::string description = FormatResString(IDS_SCRIPT_TIMED_OUT, script.empty() ? "?" : script.c_str(),
                                                    seconds, what.empty() ? "?" : std::string{what}.c_str());
    if (m_error && m_error->code == kScriptTimedOut) {
        m_error->description = description;
        return;
    }
    m_error = ScriptError{.code = kScriptTimedOut, .description = description, .source = std::string{what}};
}

bool CScriptSite::ParseScript(std::string_view name, IUnknown* object, std::string_view text,
                              std::string_view delimiter) {
    SCRIPTSTATE state = SCRIPTSTATE_UNINITIALIZED;
    if (!m_engine || FAILED(m_engine->GetScriptState(&state)) || state != SCRIPTSTATE_INITIALIZED)
        CreateEngine();
    if (object)
        AddNamedItem(name, object);
    return ParseText(text, 0, nullptr, name, delimiter);
}

bool CScriptSite::AddNamedItem(std::string_view name, IUnknown* object, DWORD flags) {
    if (!m_engine || !object)
        return false;
    ComPtr<IDispatch> dispatch = QueryAs<IDispatch>(object);
    if (!dispatch)
        return false;
    const std::string key{name};
    m_items.insert_or_assign(key,
                             Item{ComPtr<IUnknown>{object}, MakeRef<NamedItem>(*object, std::move(dispatch)), flags});
    if (FAILED(m_engine->AddNamedItem(ToWide(name).c_str(), flags))) {
        m_items.erase(key);
        return false;
    }
    return true;
}

bool CScriptSite::Run() {
    if (!m_engine)
        return false;
    if (FAILED(m_engine->SetScriptState(SCRIPTSTATE_CONNECTED)))
        return false;
    m_bindings.clear();
    for (const auto& [name, item] : m_items) {
        if (!(item.flags & SCRIPTITEM_ISSOURCE))
            continue;
        try {
            BindEvents(name);
        } catch (const COleException&) {
            // An item that tells no events has none to handle.
        }
    }
    return true;
}

/// An error that nobody has reported yet stays in the record until a newer one replaces it: a call that fails records
/// its own, one that succeeds leaves the earlier one for its report.
class CScriptSite::KeepUnreportedError {
public:
    explicit KeepUnreportedError(std::optional<ScriptError>& record)
        : m_record{record}, m_earlier{std::exchange(record, std::nullopt)} {}
    ~KeepUnreportedError() {
        if (!m_record)
            m_record = std::move(m_earlier);
    }
    KeepUnreportedError(const KeepUnreportedError&) = delete;
    KeepUnreportedError& operator=(const KeepUnreportedError&) = delete;

private:
    std::optional<ScriptError>& m_record;
    std::optional<ScriptError> m_earlier;
};

std::optional<ScriptError> CScriptSite::FindUnboundHandler(std::string_view text) const {
    if (m_engineClass != kJScriptClass)
        return std::nullopt;
    for (const ScriptProcedure& procedure : FindScriptProcedures(text, ScriptLanguage::JScript)) {
        const std::size_t parts = procedure.name.find("::");
        if (parts == std::string::npos)
            continue;
        const std::string target = procedure.name.substr(0, parts);
        if (FindItem(target))
            continue;
        const std::uint32_t line = LineAt(text, procedure.begin);
        return ScriptError{.code = kJScriptUndefinedName,
                           .description = "'" + target + "' is undefined",
                           .context = static_cast<DWORD>(m_texts.size()),
                           .line = line,
                           .column = 1,
                           .sourceLine = LineOf(text, line)};
    }
    return std::nullopt;
}

bool CScriptSite::ParseText(std::string_view text, DWORD flags, VARIANT* result, std::string_view itemName,
                            std::string_view delimiter) {
    const KeepUnreportedError keep{m_error};
    if (!m_parser) {
        m_error = ScriptError{.code = E_UNEXPECTED, .description = "The script engine is not ready."};
        return false;
    }
    // The engine ends the whole process at a handler whose item is none of the site's, even one that the text itself
    // declares: such a text is refused as the engine refuses a name that nothing defines.
    if (std::optional<ScriptError> unbound = FindUnboundHandler(text)) {
        m_texts.emplace_back(text);
        m_error = std::move(unbound);
        return false;
    }
    const DWORD context = static_cast<DWORD>(m_texts.size());
    m_texts.emplace_back(text);
    const std::wstring code = ToWide(text);
    const std::wstring item = ToWide(itemName);
    const std::wstring end = ToWide(delimiter);
    OwnedException exception;
    const Ref<CScriptSite> keepAlive{this};
    const ScopedScriptDeadline deadline;
    const HRESULT parsed =
        m_parser->ParseScriptText(code.c_str(), item.empty() ? nullptr : item.c_str(), nullptr,
                                  end.empty() ? nullptr : end.c_str(), context, 0, flags, result, &exception);
    if (deadline.HasPassed()) {
        RecordTimeOut({});
        return false;
    }
    if (SUCCEEDED(parsed))
        return true;
    // The engine's report through the site, when it made one, tells more.
    if (!m_error)
        m_error = exception.ToError(parsed);
    return false;
}

ComPtr<IDispatch> CScriptSite::GetScriptDispatch(std::string_view itemName) const {
    ComPtr<IDispatch> procedures;
    if (m_engine) {
        const std::wstring item = ToWide(itemName);
        m_engine->GetScriptDispatch(item.empty() ? nullptr : item.c_str(), procedures.Put());
    }
    return procedures;
}

bool CScriptSite::HasProcedure(std::string_view itemName, std::string_view procedure) const {
    const ComPtr<IDispatch> procedures = GetScriptDispatch(itemName);
    if (!procedures)
        return false;
    std::wstring name = ToWide(procedure);
    LPOLESTR names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    return SUCCEEDED(procedures->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
}

std::optional<Variant> CScriptSite::CallProcedure(std::string_view itemName, std::string_view procedure,
                                                  std::span<Variant> arguments) {
    const KeepUnreportedError keep{m_error};
    const ComPtr<IDispatch> procedures = GetScriptDispatch(itemName);
    if (!procedures) {
        m_error = ScriptError{.code = E_UNEXPECTED, .description = "The script engine is not ready."};
        return std::nullopt;
    }
    std::wstring name = ToWide(procedure);
    LPOLESTR names[] = {name.data()};
    DISPID id = DISPID_UNKNOWN;
    if (const HRESULT found = procedures->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id); FAILED(found)) {
        m_error = ScriptError{.code = found, .description = "There is no procedure " + std::string{procedure} + "."};
        return std::nullopt;
    }
    // IDispatch takes the arguments last first.
    std::vector<VARIANT> passed(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        VARIANT& slot = passed[arguments.size() - 1 - i];
        slot.vt = VT_VARIANT | VT_BYREF;
        slot.pvarVal = &arguments[i];
    }
    DISPPARAMS call{passed.data(), nullptr, static_cast<UINT>(passed.size()), 0};
    Variant result;
    OwnedException exception;
    const Ref<CScriptSite> keepAlive{this};
    const ScopedScriptDeadline deadline;
    const HRESULT called = procedures->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &call, result.Put(),
                                              &exception, nullptr);
    if (deadline.HasPassed()) {
        RecordTimeOut(procedure);
        return std::nullopt;
    }
    if (SUCCEEDED(called))
        return result;
    if (!m_error) {
        // The engine reports what fails inside the procedure; a call that it refused, none.
        m_error = exception.ToError(called);
        if (m_error->description.empty())
            m_error->description = FormatResString(IDS_SCRIPT_CALL_FAILED, std::string{procedure}.c_str(),
                                                   static_cast<int>(arguments.size()));
    }
    return std::nullopt;
}

void CScriptSite::BindEvents(std::string_view name) {
    const Item* item = FindItem(name);
    if (!item)
        throw COleException{TYPE_E_ELEMENTNOTFOUND};
    // A source item's procedures are its own code; another item's events go to the global code.
    const ComPtr<IDispatch> procedures =
        GetScriptDispatch((item->flags & SCRIPTITEM_ISSOURCE) ? name : std::string_view{});
    if (!procedures)
        throw COleException{E_UNEXPECTED};
    Ref<NamedItem> proxy = item->proxy;
    m_bindings.push_back(std::make_unique<ScriptEventBinding>(
        *item->object, *procedures, std::string{name},
        [proxy](std::string_view event) { return proxy->FindHandler(event); },
        [this](std::string_view event, HRESULT result, bool timedOut) { OnHandlerFailed(event, result, timedOut); }));
}

const CScriptSite::Item* CScriptSite::FindItem(std::string_view name) const {
    const auto found = m_items.find(name);
    return found == m_items.end() ? nullptr : &found->second;
}

STDMETHODIMP CScriptSite::GetLCID(LCID*) {
    // The engines then take the user's locale.
    return E_NOTIMPL;
}

STDMETHODIMP CScriptSite::GetItemInfo(LPCOLESTR name, DWORD wanted, IUnknown** object, ITypeInfo** info) {
    if (object)
        *object = nullptr;
    if (info)
        *info = nullptr;
    if (!name)
        return TYPE_E_ELEMENTNOTFOUND;
    return GuardComMethod([&] {
        Item* item = const_cast<Item*>(FindItem(ToAnsi(name)));
        if (!item)
            return TYPE_E_ELEMENTNOTFOUND;
        if (wanted & SCRIPTINFO_ITYPEINFO) {
            if (!info)
                return E_INVALIDARG;
            // Asked again and again while the script runs: the class's description is found once.
            if (!item->typeInfo) {
                if (const ComPtr<IProvideClassInfo> classInfo = QueryAs<IProvideClassInfo>(item->object.Get())) {
                    classInfo->GetClassInfo(item->typeInfo.Put());
                } else if (const ComPtr<IDispatch> dispatch = QueryAs<IDispatch>(item->object.Get())) {
                    dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, item->typeInfo.Put());
                }
            }
            item->typeInfo.CopyTo(info);
        }
        if (wanted & SCRIPTINFO_IUNKNOWN) {
            if (!object)
                return E_INVALIDARG;
            *object = static_cast<IDispatch*>(item->proxy.Get());
            (*object)->AddRef();
        }
        return S_OK;
    });
}

STDMETHODIMP CScriptSite::GetDocVersionString(BSTR* version) {
    if (version)
        *version = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CScriptSite::OnScriptError(IActiveScriptError* error) {
    if (!error)
        return S_OK;
    return GuardComMethod([&] {
        OwnedException exception;
        error->GetExceptionInfo(&exception);
        DWORD context = 0;
        ULONG line = 0;
        LONG column = 0;
        error->GetSourcePosition(&context, &line, &column);
        ScriptError reported = exception.ToError(E_FAIL);
        if (reported.description.empty())
            reported.description = DescribeUntoldError(reported.code);
        reported.context = context;
        reported.line = line + 1;
        reported.column = column + 1;
        if (context < m_texts.size())
            reported.sourceLine = LineOf(m_texts[context], reported.line);
        m_error = std::move(reported);
        return S_OK;
    });
}

STDMETHODIMP CScriptSite::OnEnterScript() {
    ++m_running;
    return S_OK;
}

STDMETHODIMP CScriptSite::OnLeaveScript() {
    if (m_running > 0)
        --m_running;
    return S_OK;
}

STDMETHODIMP CScriptSite::GetWindow(HWND* window) {
    if (!window)
        return E_INVALIDARG;
    const CWinApp* application = CWinApp::Get();
    const CWnd* main = application ? application->GetMainWnd() : nullptr;
    *window = main ? main->GetSafeHwnd() : nullptr;
    return S_OK;
}

STDMETHODIMP CScriptSite::EnableModeless(BOOL enable) {
    // The engine brackets each box that it shows the person; the time spent answering is not the script's.
    if (enable) {
        ResumeScriptDeadline();
        StopCaptioningBoxes();
    } else {
        PauseScriptDeadline();
        StartCaptioningBoxes();
    }
    return GuardComMethod([&] {
        // The floating bars and modeless dialogs wait while the script's box is up.
        if (CWinApp* application = CWinApp::Get())
            application->EnableModeless(enable != FALSE);
        // A script that asks the person something in the middle of a gesture ends the gesture.
        if (CTrackerStack* stack = CTrackerStack::FromMainWindow()) {
            if (CTracker* top = stack->GetTop(); top && !top->IsTool())
                top->Cancel();
        }
        return S_OK;
    });
}

}  // namespace ledgrove
