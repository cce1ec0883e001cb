// The application object's extension services: add-ons and their menu, registration for events, outside command
// handlers, the shape palettes and the factories of other objects.
#include <cmath>
#include <memory>
#include <vector>

#include "automation/dispatch/application.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/event_clients.h"
#include "automation/dispatch/extension_services.h"
#include "automation/dispatch/palettes.h"
#include "automation/dispatch/points.h"
#include "automation/dispatch/preferences.h"
#include "automation/dispatch/registration.h"
#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/data/links/launching.h"
#include "core/editing/commands/command_ids.h"
#include "platform/base/paths/paths.h"
#include "platform/base/system/command_line.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "platform/framework/dynamic_command.h"
#include "platform/framework/frame.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "resources/commands_ids.h"
#include "ui/common/command_table.h"
#include "ui/palettes/palette_host.h"
#include "ui/palettes/shape_palette.h"
#include "ui/shell/main_frame.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {
namespace {

/// The help id that marks a popup as the Add-Ons menu once its placeholder is gone.
constexpr DWORD kAddOnsMenuHelpId = 0x1810E;

class CAddOn;

/// Centimetres are 0.3937 of an inch.
constexpr double kInchesPerCentimetre = 0.3937007874015748;

double UnitsPerUserUnit() {
    return AutoIsMetric() ? kUnitsPerInch * kInchesPerCentimetre : kUnitsPerInch;
}

double GridSpacingToUser(std::int32_t units) {
    return units / UnitsPerUserUnit();
}

/// Unlike the preferences' spacings, the application's drop the part of a unit.
void SetGridSpacing(double value, int Size::*part) {
    const double units = std::trunc(value * UnitsPerUserUnit());
    if (!(units >= 0) || units > kDrawingBounds.right)
        return;
    CPreferences& preferences = GetPreferences();
    preferences.channelSpacing.*part = static_cast<int>(units);
    preferences.Save();
    if (preferences.snapToGrid)
        UpdateViewsOfAllDocuments(ViewUpdate::Repaint);
}

/// Starts the add-on's program.
class CAddOnCommand final : public CDynamicCommand {
public:
    explicit CAddOnCommand(const CAddOn& addOn) : m_addOn{addOn} {}
    void Execute() override;
    std::string GetCaption() const override;
    std::string GetTip() const override { return GetCaption(); }

private:
    const CAddOn& m_addOn;
};

/// A program that the person starts from the Add-Ons menu.
class CAddOn {
public:
    CAddOn(std::string menuText, std::string name, std::string commandLine, std::string status, std::int16_t position)
        : m_menuText{std::move(menuText)},
          m_name{std::move(name)},
          m_commandLine{std::move(commandLine)},
          m_status{std::move(status)},
          m_position{position},
          m_valid{!m_menuText.empty() && !m_commandLine.empty() && CanLaunchCommandLine(m_commandLine)} {}
    ~CAddOn() {
        if (m_command)
            CCommandGroup::GetDefault().RemoveCommand(*m_command);
    }
    CAddOn(const CAddOn&) = delete;
    CAddOn& operator=(const CAddOn&) = delete;

    bool IsValid() const { return m_valid; }
    void Install() {
        m_command = MakeRef<CAddOnCommand>(*this);
        CCommandGroup::GetDefault().AddCommand(*m_command);
    }
    const std::string& GetMenuText() const { return m_menuText; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetCommandLine() const { return m_commandLine; }
    std::int16_t GetPosition() const { return m_position; }
    CommandId GetCommandId() const { return m_command ? m_command->GetId() : 0; }

private:
    std::string m_menuText;
    std::string m_name;
    std::string m_commandLine;
    std::string m_status;
    std::int16_t m_position;
    bool m_valid;
    Ref<CAddOnCommand> m_command;
};

void CAddOnCommand::Execute() {
    if (m_addOn.IsValid())
        LaunchCommand(m_addOn.GetCommandLine());
}

std::string CAddOnCommand::GetCaption() const {
    return m_addOn.GetName();
}

/// In creation order.
std::vector<std::unique_ptr<CAddOn>>& AddOns() {
    static std::vector<std::unique_ptr<CAddOn>> addOns;
    return addOns;
}

/// An outside object that implements a command through its methods, called by DISPID.
class CExternalCommandHandler final : public CDynamicCommand {
public:
    explicit CExternalCommandHandler(IDispatch* handler) : m_handler{handler} {}

    void Execute() override { Call(kExecute, {}); }
    void Update(CCmdUI& ui) override;
    std::string GetCaption() const override;
    std::string GetDescription() const override { return GetCaption(); }
    void ShowHelp() override;

private:
    static constexpr DISPID kExecute = 1;
    static constexpr DISPID kUpdate = 2;
    static constexpr DISPID kCaption = 3;
    static constexpr DISPID kHelp = 5;

    /// A failing call is the framework's dispatch exception, raised into the command routing.
    void Call(DISPID id, std::span<VARIANT> arguments) const;

    ComPtr<IDispatch> m_handler;
};

void CExternalCommandHandler::Call(DISPID id, std::span<VARIANT> arguments) const {
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    const HRESULT result =
        m_handler->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr, nullptr, nullptr);
    if (FAILED(result))
        throw DispatchException{result, {}};
}

VARIANT ByReference(VARTYPE type, void* value) {
    VARIANT argument{};
    argument.vt = static_cast<VARTYPE>(type | VT_BYREF);
    argument.byref = value;
    return argument;
}

void CExternalCommandHandler::Update(CCmdUI& ui) {
    VARIANT_BOOL enabled = VARIANT_TRUE;
    LONG check = 1;
    VARIANT_BOOL radio = VARIANT_TRUE;
    BSTR text = nullptr;
    VARIANT_BOOL handled = VARIANT_FALSE;
    VARIANT arguments[] = {ByReference(VT_BOOL, &enabled), ByReference(VT_I4, &check), ByReference(VT_BOOL, &radio),
                           ByReference(VT_BSTR, &text), ByReference(VT_BOOL, &handled)};
    Call(kUpdate, arguments);
    const UniqueBstr answered{text};
    if (handled == VARIANT_FALSE) {
        ui.Enable();
        return;
    }
    ui.Enable(enabled != VARIANT_FALSE);
    ui.SetCheck(static_cast<CheckState>(check >= 0 && check <= 2 ? check : 1));
    ui.SetRadio(radio != VARIANT_FALSE);
    if (text)
        ui.SetText(BstrToAnsi(text));
}

std::string CExternalCommandHandler::GetCaption() const {
    BSTR text = nullptr;
    VARIANT_BOOL handled = VARIANT_FALSE;
    VARIANT arguments[] = {ByReference(VT_BSTR, &text), ByReference(VT_BOOL, &handled)};
    try {
        Call(kCaption, arguments);
    } catch (const DispatchException&) {
        return {};
    }
    const UniqueBstr answered{text};
    return handled != VARIANT_FALSE && text ? BstrToAnsi(text) : std::string{};
}

void CExternalCommandHandler::ShowHelp() {
    VARIANT_BOOL answer = VARIANT_FALSE;
    VARIANT arguments[] = {ByReference(VT_BOOL, &answer)};
    Call(kHelp, arguments);
}

std::vector<Ref<CExternalCommandHandler>>& CommandHandlers() {
    static std::vector<Ref<CExternalCommandHandler>> handlers;
    return handlers;
}

CShapePaletteHost* PaletteHost() {
    CWinApp* application = CWinApp::Get();
    auto* frame = application ? dynamic_cast<CMainFrame*>(application->GetMainWnd()) : nullptr;
    return frame ? frame->GetPaletteHost() : nullptr;
}

/// The menu text without its quotation marks.
std::string MenuItemText(const std::string& text) {
    return StripQuotes(text);
}

}  // namespace

void RebuildAddOnsMenu(HMENU popup) {
    if (!popup)
        return;
    if (::GetMenuItemCount(popup) > 0 && ::GetMenuItemID(popup, 0) == cmd::kNoAddOns)
        ::SetMenuContextHelpId(popup, kAddOnsMenuHelpId);
    if (::GetMenuContextHelpId(popup) != kAddOnsMenuHelpId)
        return;
    for (int index = ::GetMenuItemCount(popup) - 1; index >= 0; --index)
        ::RemoveMenu(popup, static_cast<UINT>(index), MF_BYPOSITION);
    const std::vector<std::unique_ptr<CAddOn>>& addOns = AddOns();
    if (addOns.empty()) {
        const std::string text = LoadCommandTexts(cmd::kNoAddOns).menuText;
        ::InsertMenuA(popup, 0, MF_BYPOSITION | MF_STRING | MF_GRAYED | MF_DISABLED, cmd::kNoAddOns, text.c_str());
        return;
    }
    const auto count = static_cast<int>(addOns.size());
    for (const std::unique_ptr<CAddOn>& addOn : addOns) {
        const int position = addOn->GetPosition();
        const UINT at = position >= 0 && position < count ? static_cast<UINT>(position) : static_cast<UINT>(-1);
        ::InsertMenuA(popup, at, MF_BYPOSITION | MF_STRING, addOn->GetCommandId(),
                      MenuItemText(addOn->GetMenuText()).c_str());
    }
}

ScopedAddOnsMenu::ScopedAddOnsMenu() {
    CFrameWnd::SetPopupMenuBuilder(&RebuildAddOnsMenu);
}

ScopedAddOnsMenu::~ScopedAddOnsMenu() {
    CFrameWnd::SetPopupMenuBuilder(nullptr);
    AddOns().clear();
    for (const Ref<CExternalCommandHandler>& handler : CommandHandlers())
        CCommandGroup::GetDefault().RemoveCommand(*handler);
    CommandHandlers().clear();
}

ComPtr<IDispatch> CAutoApp::GetPreferences() const {
    return MakeRef<CAutoPreferences>()->Share();
}

bool CAutoApp::GetShapePaletteVisible() const {
    const CShapePaletteHost* host = PaletteHost();
    return host && host->ArePalettesVisible();
}

void CAutoApp::SetShapePaletteVisible(bool visible) {
    CShapePaletteHost* host = PaletteHost();
    if (!host)
        return;
    host->ShowPalettes(visible);
    if (visible && !host->ArePalettesVisible()) {
        host->OpenDefaultPalette();
        host->ShowPalettes(true);
    }
}

std::int32_t CAutoApp::GetShapePaletteWindowHandle() const {
    const CShapePaletteHost* host = PaletteHost();
    return host ? HandleToLong(host->GetFirstPaletteWindow()) : 0;
}

bool CAutoApp::CreateAddOn(std::int16_t position, const std::string& name, const std::string& commandLine,
                           const VARIANT& statusText, const VARIANT& menuText) {
    const std::string fallback = name.empty() ? commandLine : name;
    std::string text = AutoVariantToString(menuText, fallback);
    if (EqualsNoCase(text, fallback))
        text = std::string{GetFileNameFromPath(StripQuotes(fallback))};
    auto addOn = std::make_unique<CAddOn>(text, name, commandLine, AutoVariantPeekString(statusText), position);
    if (!addOn->IsValid())
        return false;
    addOn->Install();
    AddOns().push_back(std::move(addOn));
    return true;
}

bool CAutoApp::RemoveAddOn(const VARIANT& which) {
    const std::int16_t position = AutoVariantPeekShort(which);
    const std::string text = AutoVariantPeekString(which);
    // A text, also one given by reference, is a menu text even where it reads as a number.
    const bool byPosition = position != kMissingShort && text.empty();
    if (!byPosition && text.empty())
        return false;
    std::vector<std::unique_ptr<CAddOn>>& addOns = AddOns();
    const auto found = std::ranges::find_if(addOns, [&](const std::unique_ptr<CAddOn>& addOn) {
        return byPosition ? addOn->GetPosition() == position : EqualsNoCase(addOn->GetMenuText(), text);
    });
    if (found == addOns.end())
        return false;
    const std::unique_ptr<CAddOn> removed = std::move(*found);
    addOns.erase(found);
    if (CWinApp* application = CWinApp::Get()) {
        const std::string key = application->GetProfileSectionKey("Add Ons");
        if (!key.empty() && RegKey::OpenForReading(HKEY_CURRENT_USER, key))
            RegDeleteKeyTree(HKEY_CURRENT_USER, key + "\\" + removed->GetMenuText());
    }
    return true;
}

bool CAutoApp::RegisterEvent(IDispatch* client, const std::string& clientName, const std::string& eventName,
                             const VARIANT& typeFilter) {
    return GetEventRegistry().RegisterEvent(client, clientName, eventName, AutoVariantToString(typeFilter, {}),
                                            nullptr);
}

bool CAutoApp::UnRegisterEvent(IDispatch* client, const VARIANT& eventName, const VARIANT& typeFilter) {
    return GetEventRegistry().UnRegisterEvent(client, AutoVariantToString(eventName, {}),
                                              AutoVariantToString(typeFilter, {}), 0.0);
}

bool CAutoApp::_UnRegAll(IDispatch* client) {  // NOLINT(bugprone-reserved-identifier)
    return client && GetEventRegistry().UnRegisterEvent(client, {}, {}, 0.0);
}

bool CAutoApp::_UnRegAllByID(double id) {  // NOLINT(bugprone-reserved-identifier)
    return GetEventRegistry().UnRegisterEvent(nullptr, {}, {}, id);
}

std::string CAutoApp::GetPrinter() const {
    return FindDefaultPrinter();
}

void CAutoApp::SetPrinter(const std::string& name) {
    SelectProgramPrinterByName(name);
}

std::int16_t CAutoApp::GetNumberOfGradients() const {
    return static_cast<std::int16_t>(GetPredefinedGradients().GetCount());
}

ComPtr<IDispatch> CAutoApp::CreatePoints() const {
    return MakePointsDispatch({});
}

ComPtr<IDispatch> CAutoApp::OpenPalette(const std::string& name) const {
    CShapePaletteHost* host = PaletteHost();
    CShapePalette* palette = host ? host->OpenPaletteByPath(name, true, nullptr) : nullptr;
    return palette ? GetPaletteDispatch(palette) : nullptr;
}

ComPtr<IDispatch> CAutoApp::GetPalettes() const {
    return MakeRef<CAutoPalettes>(PaletteHost())->Share();
}

ComPtr<IDispatch> CAutoApp::CreateObject(const std::string& progId) const {
    CLSID classId{};
    if (progId.empty() || FAILED(::CLSIDFromProgID(ToWide(progId).c_str(), &classId)))
        return nullptr;
    ComPtr<IDispatch> made;
    if (FAILED(::CoCreateInstance(classId, nullptr, CLSCTX_ALL, IID_IDispatch, made.PutVoid())))
        return nullptr;
    return made;
}

bool CAutoApp::GetAllowFinishDialog() const {
    return ::ledgrove::GetPreferences().showFinishedDialog;
}

void CAutoApp::SetAllowFinishDialog(bool allow) {
    CPreferences& preferences = ::ledgrove::GetPreferences();
    preferences.showFinishedDialog = allow;
    preferences.Save();
}

double CAutoApp::GetHorizontalGridSpacing() const {
    return GridSpacingToUser(::ledgrove::GetPreferences().channelSpacing.cx);
}

void CAutoApp::SetHorizontalGridSpacing(double value) {
    SetGridSpacing(value, &Size::cx);
}

double CAutoApp::GetVerticalGridSpacing() const {
    return GridSpacingToUser(::ledgrove::GetPreferences().channelSpacing.cy);
}

void CAutoApp::SetVerticalGridSpacing(double value) {
    SetGridSpacing(value, &Size::cy);
}

bool CAutoApp::Launch(const std::string& commandLine) {
    return LaunchCommand(commandLine);
}

Variant CAutoApp::GetCurrentShape() const {
    Variant name;
    name.vt = VT_BSTR;
    name.bstrVal = nullptr;
    CShapePaletteHost* host = PaletteHost();
    const CShapePalette* palette = host ? host->GetActivePalette() : nullptr;
    const CShapeDataObject* picked = palette ? palette->GetSelectedItem() : nullptr;
    if (picked)
        name = Variant::FromText(picked->GetName());
    return name;
}

void CAutoApp::SetCurrentShape(const VARIANT& value) {
    const std::string name = AutoVariantPeekString(value);
    if (CShapePaletteHost* host = PaletteHost(); host && !name.empty())
        host->SelectShapeByName(name, false);
}

bool CAutoApp::SelectShape(const VARIANT& name) {
    SetCurrentShape(name);
    return !AutoVariantPeekString(name).empty();
}

bool CAutoApp::SelectShapeByID(std::int32_t id) {
    CShapePaletteHost* host = PaletteHost();
    return host && host->SelectShapeByID(static_cast<std::uint32_t>(id));
}

std::int32_t CAutoApp::AddCommandHandler(IDispatch* handler) {
    if (!handler)
        return 0;
    Ref<CExternalCommandHandler> command = MakeRef<CExternalCommandHandler>(handler);
    const CommandId id = CCommandGroup::GetDefault().AddCommand(*command);
    CommandHandlers().push_back(std::move(command));
    return static_cast<std::int32_t>(id);
}

void CAutoApp::RemoveCommandHandler(std::int32_t commandId) {
    std::vector<Ref<CExternalCommandHandler>>& handlers = CommandHandlers();
    const auto found = std::ranges::find_if(handlers, [&](const Ref<CExternalCommandHandler>& handler) {
        return handler->GetId() == static_cast<CommandId>(commandId);
    });
    if (found == handlers.end())
        return;
    CCommandGroup::GetDefault().RemoveCommand(**found);
    handlers.erase(found);
}

}  // namespace ledgrove
