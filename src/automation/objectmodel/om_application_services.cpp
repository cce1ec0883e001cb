// The Application's settings, commands, help, events and timers: what reads or changes the program rather than the
// main window.
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

#include <windows.h>

#include <winspool.h>
// The printer's functions of the spooler are no names of this file.
#undef GetPrinter
#undef SetPrinter

#include "automation/com/dual_dispatch.h"
#include "automation/objectmodel/om_application_events.h"
#include "automation/objectmodel/om_application_object.h"
#include "automation/objectmodel/om_application_window.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_math.h"
#include "automation/objectmodel/om_polygon_builder.h"
#include "automation/objectmodel/om_timer_handlers.h"
#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/lines/line_types.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "platform/framework/frame.h"
#include "ui/common/help_library.h"
#include "ui/common/main_window_messages.h"
#include "ui/extensions/extension_commands.h"
#include "ui/extensions/extension_manager.h"
#include "ui/tools/drawing_commands.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/tracker.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {
namespace {

/// The routing styles in the model's numbering.
constexpr std::array<RoutingStyle, 6> kModelRoutings{RoutingStyle::Direct,         RoutingStyle::RightAngle,
                                                     RoutingStyle::Curved,         RoutingStyle::OrgChart,
                                                     RoutingStyle::CauseAndEffect, RoutingStyle::LightningBolt};

/// The model's command number of each tool by its number; 0 where no tool has that number.
constexpr std::array<LONG, 20> kToolCommands{
    0xD09B,  // 0 the selector
    0xD09C,  // 1 the rotation tool
    2,       // 2 a number that names no command
    0,       // 3 none
    0,       // 4 none
    0xD0B1,  // 5 the text tool
    0xD09F,  // 6 the line mode
    0xD0A0,  // 7 the connector line tool
    0xD0B2,  // 8 manual renumbering
    0xD0A7,  // 9 the square
    0xD0A9,  // 10 the rectangle
    0xD0AD,  // 11 the polygon
    0xD0AB,  // 12 the circle
    0xD0A8,  // 13 the rounded square
    0xD0AA,  // 14 the rounded rectangle
    0xD0AE,  // 15 the smoothed polygon
    0xD0AC,  // 16 the ellipse
    0xD0AF,  // 17 the jointed line
    0xD0B0,  // 18 the curved line
    0xD024,  // 19 the zoom tool
};

/// The key below the program's own, as the profile lies, that names the registered user.
constexpr char kUserKey[] = "Software\\Varnholt\\User";

std::string ReadRegisteredUser(const char* value) {
    return RegKey::OpenForReading(HKEY_CURRENT_USER, kUserKey).GetStringValue(value);
}

void RefreshCommandStates() {
    if (HWND main = OmMainHandle())
        ::SendMessageA(main, main_window_messages::kRefreshCommandUI, 0, 0);
}

/// A topic's keyword: its text when it is one, or when it is a script's variable that holds one.
std::optional<std::string> TopicKeyword(const VARIANT& topic) {
    const VARIANT value = ArgumentValue(topic);
    if (value.vt == VT_BSTR)
        return Variant{value}.ToText();
    if (value.vt == (VT_BSTR | VT_BYREF) && value.pbstrVal)
        return BstrToAnsi(*value.pbstrVal);
    return std::nullopt;
}

/// A topic's context number; none for an empty topic, one that does not convert, or 0x80000000.
std::optional<LONG> TopicNumber(const VARIANT& topic) {
    if (topic.vt == VT_EMPTY || topic.vt == VT_ERROR || topic.vt == VT_NULL)
        return std::nullopt;
    Variant number;
    if (FAILED(ChangeVariantType(&number, const_cast<VARIANT*>(&topic), 0, VT_I4)) ||
        number.lVal == static_cast<LONG>(0x80000000))
        return std::nullopt;
    return number.lVal;
}

}  // namespace

// Settings.

std::int32_t COmApplication::GetCurrentLineRouting() const {
    const auto found = std::ranges::find(kModelRoutings, GetCurrentRoutingStyle());
    // The styles that the line tools never leave current read as the one they default to.
    return found == kModelRoutings.end() ? 1 : static_cast<std::int32_t>(found - kModelRoutings.begin());
}

void COmApplication::SetCurrentLineRouting(std::int32_t routing) {
    if (routing < 0 || routing >= static_cast<std::int32_t>(kModelRoutings.size()))
        ThrowOmError(IDE_OM_BAD_VALUE);
    SetCurrentRoutingStyle(kModelRoutings[static_cast<std::size_t>(routing)]);
    RefreshCommandStates();
}

std::int32_t COmApplication::GetCurrentTool() const {
    auto* frame = dynamic_cast<CFrameWnd*>(OmMainWindow());
    if (!frame)
        return 0;
    for (std::size_t tool = 0; tool < kToolCommands.size(); ++tool) {
        const CommandId command = kToolCommands[tool] == 0 ? 0 : MapExtensionCommandId(nullptr, kToolCommands[tool]);
        if (command != 0 && frame->QueryCommand(command).GetCheck() == CheckState::Checked)
            return static_cast<std::int32_t>(tool);
    }
    return 0;
}

void COmApplication::SetCurrentTool(std::int32_t tool) {
    if (tool < 0 || tool >= static_cast<std::int32_t>(kToolCommands.size()) || kToolCommands[tool] == 0)
        ThrowOmError(IDE_OM_BAD_VALUE);
    HWND main = OmMainHandle();
    const CToolManager* tools = main ? ToolManagerOf(main) : nullptr;
    CTracker* current =
        main ? CTracker::GetCurrent(tools ? &tools->GetTrackerStack() : nullptr) : CTracker::GetCurrent();
    // A gesture in progress is not interrupted.
    if (!current || current->IsTool()) {
        if (current)
            current->Cancel();
        const CommandId command = MapExtensionCommandId(nullptr, kToolCommands[static_cast<std::size_t>(tool)]);
        if (command != 0) {
            if (main)
                ::PostMessageA(main, WM_COMMAND, command, 0);
            else
                ::PostThreadMessageA(::GetCurrentThreadId(), WM_COMMAND, command, 0);
        }
    }
    RefreshCommandStates();
}

std::string COmApplication::GetPrinter() const {
    return FindDefaultPrinter();
}

void COmApplication::SetPrinter(const std::string& name) {
    SelectProgramPrinterByName(name);
}

std::string COmApplication::GetDefaultFilePath() const {
    return GetPreferences().lastChartDir;
}

void COmApplication::SetDefaultFilePath(const std::string& path) {
    CPreferences& preferences = GetPreferences();
    preferences.lastChartDir = path;
    preferences.Save();
    preferences.Load();
}

std::string COmApplication::GetUserCompany() const {
    return ReadRegisteredUser("RegisteredOrganization");
}

std::string COmApplication::GetUserName() const {
    return ReadRegisteredUser("RegisteredOwner");
}

bool COmApplication::GetHintcordMode() const {
    return HelpLibrary::Get().GetMode() != 0;
}

void COmApplication::SetHintcordMode(bool mode) {
    HelpLibrary::Get().SetMode(mode ? 1 : 0);
}

bool COmApplication::GetAllowFinishDialog() const {
    return GetPreferences().showFinishedDialog;
}

void COmApplication::SetAllowFinishDialog(bool allow) {
    GetPreferences().showFinishedDialog = allow;
}

std::int32_t COmApplication::GetUnits() const {
    return GetMeasurementUnit() == MeasurementUnit::Centimeters ? 1 : 0;
}

void COmApplication::SetUnits(std::int32_t units) {
    GetPreferences().metric = (units & 0xFF) != 0;
    GetPreferences().Save();
    InvalidateAllRulers();
}

// Commands and help.

void COmApplication::DoExecuteCommand(std::int32_t number) {
    if (!IsCommandAvailable(number))
        return;
    ::SendMessageA(OmMainHandle(), WM_COMMAND, MapExtensionCommandId(nullptr, number), 0);
    RefreshCommandStates();
}

bool COmApplication::IsCommandAvailable(std::int32_t number) const {
    const CommandId command = MapExtensionCommandId(nullptr, number);
    auto* frame = dynamic_cast<CFrameWnd*>(OmMainWindow());
    return command != 0 && frame && frame->QueryCommand(command).IsEnabled();
}

void COmApplication::Help(const std::string& helpFile, const VARIANT& topic) {
    const std::optional<std::string> keyword = TopicKeyword(topic);
    const std::optional<LONG> number = keyword ? std::nullopt : TopicNumber(topic);
    CWinApp* application = CWinApp::Get();
    HWND main = OmMainHandle();
    if (helpFile.empty() && application && !keyword) {
        if (number)
            application->WinHelp(static_cast<DWORD>(*number), HELP_CONTEXT);
        else
            application->WinHelp(0, HELP_INDEX);
        return;
    }
    // A keyword travels as the address of its text, which the program's help port cannot carry.
    const std::string file =
        helpFile.empty() && application ? GetOwnFolder() + application->GetAppName() + ".hlp" : helpFile;
    if (keyword)
        ::WinHelpA(main, file.c_str(), HELP_KEY, reinterpret_cast<ULONG_PTR>(keyword->c_str()));
    else if (number)
        ::WinHelpA(main, file.c_str(), HELP_CONTEXT, static_cast<ULONG_PTR>(*number));
    else
        ::WinHelpA(main, file.c_str(), HELP_INDEX, 0);
}

void COmApplication::Hint(const std::string& text) {
    if (HWND main = OmMainHandle())
        ::SendMessageA(main, WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

ComPtr<IOmMath> COmApplication::GetMath() const {
    ComPtr<IOmMath> math;
    ThrowIfFailed(GetOmMath(math.Put(), kOmModelVersion));
    return math;
}

ComPtr<IOmPolygonBuilder> COmApplication::GetPolygonBuilder() const {
    ComPtr<IOmPolygonBuilder> builder;
    ThrowIfFailed(GetOmPolygonBuilder(builder.Put(), kOmModelVersion));
    return builder;
}

void COmApplication::DoRefreshUI() {
    RefreshCommandStates();
}

void COmApplication::DoCloseAll() {
    if (CWinApp* application = CWinApp::Get()) {
        application->PostDeferredCall([] {
            // Each modified document is offered to be saved first, and nothing closes when the person cancels.
            CWinApp* running = CWinApp::Get();
            if (running && running->SaveAllModified())
                running->CloseAllDocuments(false);
        });
    }
}

void COmApplication::DoQuit() {
    if (CWinApp* application = CWinApp::Get()) {
        application->PostDeferredCall([] {
            // The main window asks to save and closes the documents as when the person closes it.
            if (HWND main = OmMainHandle())
                ::SendMessageA(main, WM_CLOSE, 0, 0);
        });
    }
}

// Events, timers and the services that this program lacks.

ComPtr<IDispatch> COmApplication::QueryObject(const std::string& name) {
    ComPtr<IDispatch> answer = FireOmQueryObject(name);
    if (!answer)
        ThrowOmError(IDE_OM_NO_OBJECT_FROM_HANDLER);
    return answer;
}

void COmApplication::UserEvent(const std::string& name, const VARIANT& data) {
    Variant shared{data};
    FireOmUserEvent(name, shared);
}

std::int32_t COmApplication::AddTimer(IUnknown* handler, std::int16_t seconds) {
    if (!handler)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    if (seconds < 1)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {2});
    return GetTimerHandlerRegistry().Add(handler, seconds);
}

void COmApplication::DoRemoveTimer(std::int32_t cookie) {
    GetTimerHandlerRegistry().Remove(cookie);
}

void COmApplication::AddExtension(IUnknown* object, std::int32_t context, const std::string& identity) {
    if (!object)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    CLSID classId = GUID_NULL;
    if (!identity.empty()) {
        const std::wstring text = ToWide(identity);
        if (FAILED(::CLSIDFromString(text.c_str(), &classId)) || classId == GUID_NULL) {
            classId = GUID_NULL;
            if (FAILED(::CLSIDFromProgID(text.c_str(), &classId)))
                classId = GUID_NULL;
        }
    }
    GetExtensionManager().AddExtensionObject(ComPtr<IUnknown>{object}, static_cast<ExtensionContext>(context),
                                             &classId);
}

void COmApplication::DoPostCall(IUnknown* object) {
    if (!object)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    CWinApp* application = CWinApp::Get();
    const auto callee = QueryAs<IDispatch>(object);
    if (!application || !callee)
        return;
    application->PostDeferredCall([callee] {
        DISPPARAMS none{};
        callee->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr);
    });
}

Variant COmApplication::GetReserved2() const {
    ThrowOmError(E_NOTIMPL);
}

void COmApplication::SetReserved2(const VARIANT&) {
    ThrowOmError(E_NOTIMPL);
}

Variant COmApplication::GetHostServices() const {
    ThrowOmError(E_NOTIMPL);
}

Variant COmApplication::GetLoopHostObject() const {
    ThrowOmError(E_NOTIMPL);
}

Variant COmApplication::GetLoopHostProperty() const {
    ThrowOmError(E_NOTIMPL);
}

void COmApplication::SetLoopHostProperty(const VARIANT&) {
    ThrowOmError(E_NOTIMPL);
}

}  // namespace ledgrove
