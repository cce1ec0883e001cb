// The items collection, the item, its menu-item and button sides, and the commands bound to clients' handlers.
#include "automation/objectmodel/om_command_bar_item.h"

#include <algorithm>
#include <vector>

#include <commctrl.h>
#include <dispex.h>
#include <olectl.h>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_application_window.h"
#include "automation/objectmodel/om_command_bar.h"
#include "automation/objectmodel/om_menu.h"
#include "automation/objectmodel/om_variants.h"
#include "platform/controls/bars/bar_app.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/menu_bar.h"
#include "platform/graphics/drawing/gdi.h"
#include "ui/bars/command_bars.h"
#include "ui/common/command_table.h"
#include "ui/extensions/extension_commands.h"
#include "ui/extensions/extension_manager.h"

namespace ledgrove {
namespace {

constexpr char kInvalidName[] = "CommandBarItems: Invalid name.";
constexpr char kOutOfRange[] = "CommandBarItems: Index is out of range.";
constexpr int kImageWidth = 16;
constexpr int kImageHeight = 15;
constexpr COLORREF kImageMask = RGB(0xC0, 0xC0, 0xC0);

/// The commands of clients' buttons and menu items, kept while they are in their groups. The list outlives the
/// process's static objects: a handler that a script engine made must not be released after the engine has gone.
std::vector<Ref<CHandlerCommand>>& HandlerCommands() {
    static auto* commands = new std::vector<Ref<CHandlerCommand>>;
    return *commands;
}

/// The frame's record of the bar, and its menu bar when it shows the menu.
void MenuChanged(HMENU menu) {
    for (CFrameCommandBars* record : CFrameCommandBars::GetAll()) {
        if (CTMenu* bar = record->GetMenuBar(); bar && bar->GetHMENU() == menu) {
            bar->Refresh();
            record->RecalcBars();
        }
    }
}

void BarChanged(CBarWnd& bar) {
    if (bar.IsUp())
        bar.ForceRecalc();
    if (CFrameCommandBars* record = FindBarRecord(&bar))
        record->RecalcBars();
}

/// The text that a menu item of the command shows.
std::string MenuTextOf(CommandId id) {
    CTBarApp* host = CTBarApp::GetCurrent();
    std::string text = host ? host->GetCommandMenuText(id) : std::string{};
    return text.empty() ? std::to_string(id) : text;
}

/// A menu's item for a command, a pop-up or a separator at the position (-1: at the end); the position it took.
int InsertMenuEntry(HMENU menu, int position, UINT flags, UINT_PTR id, const std::string& text) {
    const int count = ::GetMenuItemCount(menu);
    const int at = position < 0 || position > count ? count : position;
    ::InsertMenuA(menu, static_cast<UINT>(at), MF_BYPOSITION | flags, id,
                  (flags & MF_SEPARATOR) ? nullptr : text.c_str());
    MenuChanged(menu);
    return at;
}

/// An open modify context takes back what a change put in.
void RecordBarInsertion(CBarWnd& bar, const CBarItemRef& item) {
    CBarWnd* target = &bar;
    CUIModifyContext::Record([target, item] {
        if (!FindBarRecord(target))
            return;
        const CBarItemList& items = target->GetItems();
        if (const auto found = std::ranges::find(items, item); found != items.end()) {
            target->RemoveItem(static_cast<int>(found - items.begin()));
            BarChanged(*target);
        }
    });
}

void RecordMenuInsertion(HMENU menu, UINT id, HMENU popup) {
    CUIModifyContext::Record([menu, id, popup] {
        if (!::IsMenu(menu))
            return;
        for (int position = ::GetMenuItemCount(menu) - 1; position >= 0; --position) {
            if (popup ? ::GetSubMenu(menu, position) == popup : ::GetMenuItemID(menu, position) == id) {
                ::RemoveMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
                MenuChanged(menu);
                return;
            }
        }
    });
}

/// The 1-based position of the call as the 0-based index of the library; -1 and below stay at the end.
int IndexBefore(std::int16_t before) {
    return before - 1;
}

}  // namespace

// The handler command.

CHandlerCommand::CHandlerCommand(IUnknown* handler) : m_handler(handler) {}

CHandlerCommand::~CHandlerCommand() {
    if (m_images)
        ImageList_Destroy(m_images);
}

Ref<CHandlerCommand> CHandlerCommand::Create(CCommandGroup& group, const std::string& caption, IUnknown* handler) {
    std::vector<Ref<CHandlerCommand>>& commands = HandlerCommands();
    // Those whose groups have gone are let go now.
    std::erase_if(commands, [](const Ref<CHandlerCommand>& command) { return command->GetGroup() == nullptr; });
    Ref<CHandlerCommand> command = CreateUnregistered(caption, handler);
    group.AddCommand(*command);
    commands.push_back(command);
    return command;
}

Ref<CHandlerCommand> CHandlerCommand::CreateUnregistered(const std::string& caption, IUnknown* handler) {
    Ref<CHandlerCommand> command{new CHandlerCommand(handler)};
    command->SetCaption(caption);
    return command;
}

void CHandlerCommand::CallHandler(int method, IDispatch* item) const {
    // The handler may remove its own item, and with it the last other reference to this command.
    const Ref<CHandlerCommand> keep{const_cast<CHandlerCommand*>(this)};
    const ComPtr<IUnknown> handler = m_handler;
    if (!handler)
        return;
    ComPtr<IOmCommandHandler> typed;
    if (SUCCEEDED(handler->QueryInterface(__uuidof(IOmCommandHandler), reinterpret_cast<void**>(typed.Put())))) {
        (void)(method == 0 ? typed->OnAction() : method == 1 ? typed->OnUpdate(item) : typed->OnHelp());
        return;
    }
    ComPtr<IDispatch> dispatch;
    if (FAILED(handler->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.Put()))))
        return;
    static const wchar_t* const kNames[] = {L"OnAction", L"OnUpdate", L"OnHelp"};
    VARIANT argument;
    ::VariantInit(&argument);
    DISPPARAMS parameters{};
    if (method == 1) {
        argument.vt = VT_DISPATCH;
        argument.pdispVal = item;
        parameters.rgvarg = &argument;
        parameters.cArgs = 1;
    }
    VARIANT result;
    ::VariantInit(&result);
    // A VBScript object names its members only through IDispatchEx.
    ComPtr<IDispatchEx> named;
    DISPID member = DISPID_UNKNOWN;
    if (SUCCEEDED(handler->QueryInterface(__uuidof(IDispatchEx), reinterpret_cast<void**>(named.Put())))) {
        BSTR name = ::SysAllocString(kNames[method]);
        const HRESULT found = name ? named->GetDispID(name, fdexNameCaseInsensitive, &member) : E_OUTOFMEMORY;
        ::SysFreeString(name);
        if (FAILED(found))
            member = DISPID_UNKNOWN;
    }
    if (member == DISPID_UNKNOWN) {
        LPOLESTR name = const_cast<LPOLESTR>(kNames[method]);
        if (FAILED(dispatch->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &member)))
            member = DISPID_UNKNOWN;
    }
    if (member == DISPID_UNKNOWN) {
        // A script's function stands for its OnAction alone.
        if (method != 0)
            return;
        member = DISPID_VALUE;
    }
    if (named)
        (void)named->InvokeEx(member, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result, nullptr, nullptr);
    else
        (void)dispatch->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result, nullptr,
                               nullptr);
    ::VariantClear(&result);
}

void CHandlerCommand::Execute() {
    CallHandler(0, nullptr);
}

void CHandlerCommand::Update(CCmdUI& ui) {
    ui.Enable();
    std::unique_ptr<CBarControlRef> control;
    const CCommandGroupRef owner{};
    CCommandGroupRef group = owner;
    group.group = GetGroup();
    if (CBarItem* item = CBarWnd::GetCmdUIItem(ui)) {
        CBarWnd* bar = CBarWnd::GetCmdUIBar(ui);
        const CBarItemList& items = bar->GetItems();
        const auto found =
            std::ranges::find_if(items, [item](const CBarItemRef& listed) { return listed.get() == item; });
        if (found != items.end())
            control = std::make_unique<CBarControlRef>(group, *found, *bar);
    } else if (CFrameCommandBars* record = CFrameCommandBars::OfMainWindow(); record && record->GetMenuBar()) {
        control = CBarRef{group, record->GetMenuBar()->GetHMENU()}.FindControlById(GetId());
    }
    if (!control)
        return;
    ComPtr<IOmMenuItem> wrapper;
    if (FAILED(GetOmMenuItem(std::move(control), kOmModelVersion, wrapper.Put())))
        return;
    const ScopedValue<CCmdUI*> updating{m_update, &ui};
    CallHandler(1, wrapper.Get());
}

void CHandlerCommand::ShowHelp() {
    CallHandler(2, nullptr);
}

std::optional<CommandImage> CHandlerCommand::GetImage() const {
    if (!m_images || ImageList_GetImageCount(m_images) == 0)
        return std::nullopt;
    return CommandImage{m_images, 0};
}

_IMAGELIST* CHandlerCommand::GetOrMakeImageList() {
    if (!m_images)
        m_images = ImageList_Create(kImageWidth, kImageHeight, ILC_MASK | ILC_COLOR4, 1, 0);
    return m_images;
}

void CHandlerCommand::EnableUpdate(bool enabled) const {
    if (m_update)
        m_update->Enable(enabled);
}

void CHandlerCommand::CheckUpdate(bool checked) const {
    if (m_update)
        m_update->SetCheck(checked);
}

// Items

ComPtr<IOmCommandBarItem> COmCommandBarItems::Wrap(std::unique_ptr<CBarControlRef> control) const {
    if (!control)
        return nullptr;
    ComPtr<IOmCommandBarItem> wrapper;
    ThrowIfFailed(GetOmCommandBarItem(std::move(control), kOmModelVersion, wrapper.Put()));
    return wrapper;
}

std::unique_ptr<CBarControlRef> COmCommandBarItems::Insert(CBarItemRef item, CommandId menuCommand, int index) {
    CBarRef& items = Items();
    switch (items.GetKind()) {
    case CBarRef::Kind::BarWindow: {
        CBarWnd& bar = *items.GetBarWindow();
        bar.InsertItem(index < 0 ? bar.GetItemCount() : index, item);
        BarChanged(bar);
        RecordBarInsertion(bar, item);
        return std::make_unique<CBarControlRef>(items.GetOwner(), std::move(item), bar);
    }
    case CBarRef::Kind::Menu: {
        HMENU menu = items.GetMenu();
        const int at = InsertMenuEntry(menu, index, MF_STRING, menuCommand, MenuTextOf(menuCommand));
        RecordMenuInsertion(menu, menuCommand, nullptr);
        return std::make_unique<CBarControlRef>(items.GetOwner(), menu, at);
    }
    case CBarRef::Kind::Definition:
        break;
    }
    ThrowOmError(E_FAIL);
}

ComPtr<IOmCommandBarItem> COmCommandBarItems::AddCopy(IDispatch* item, std::int16_t before) {
    CBarRef& items = Items();
    // Only the model's own items have a reference to copy.
    void* native = nullptr;
    if (!item || FAILED(GetNativeFromWrapper(item, __uuidof(IOmCommandBarItem), &native)) || !native)
        return nullptr;
    const auto& from = *static_cast<const CBarControlRef*>(native);
    if (!from.IsAlive())
        ThrowOmError(E_UNEXPECTED);
    if (items.GetKind() == CBarRef::Kind::Definition)
        ThrowOmError(E_FAIL);
    if (items.GetKind() == CBarRef::Kind::Menu)
        return Wrap(Insert(nullptr, from.GetId(), IndexBefore(before)));
    CBarItemRef copy = from.CreateBarItem();
    if (!copy)
        ThrowOmError(E_FAIL);
    return Wrap(Insert(std::move(copy), 0, IndexBefore(before)));
}

ComPtr<IOmCommandBarItem> COmCommandBarItems::FindByName(const std::string& name) const {
    if (name.empty())
        ThrowOmErrorText(E_FAIL, kInvalidName);
    std::unique_ptr<CBarControlRef> found = Items().FindControlByCaption(name);
    if (!found)
        ThrowOmError(E_FAIL);
    return Wrap(std::move(found));
}

std::int32_t COmCommandBarItems::GetCount() const {
    return Items().GetCount();
}

ComPtr<IOmCommandBarItem> COmCommandBarItems::GetItem(const VARIANT& index) const {
    CBarRef& items = Items();
    std::string name;
    if (VariantToCString(index, name)) {
        if (name.empty())
            ThrowOmErrorText(E_FAIL, kInvalidName);
        std::unique_ptr<CBarControlRef> found = items.FindControlByCaption(name);
        if (!found)
            ThrowOmError(E_FAIL);
        return Wrap(std::move(found));
    }
    std::int32_t number = 0;
    if (items.GetCount() == 0 || !VariantToLong(index, number) || number < 1 || number > items.GetCount())
        ThrowOmErrorText(E_FAIL, kOutOfRange);
    return Wrap(items.GetControl(number - 1));
}

ComPtr<IUnknown> COmCommandBarItems::GetNewEnum() const {
    CBarRef& items = Items();
    std::vector<Variant> entries;
    for (int index = 0; index < items.GetCount(); ++index) {
        Variant entry;
        entry.vt = VT_DISPATCH;
        entry.pdispVal = Wrap(items.GetControl(index)).Detach();
        entries.push_back(std::move(entry));
    }
    return MakeVariantEnumerator(std::move(entries));
}

ComPtr<IOmApplication> COmCommandBarItems::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IDispatch> COmCommandBarItems::GetParent() const {
    CBarRef& items = Items();
    if (items.GetKind() == CBarRef::Kind::Definition) {
        ComPtr<IOmMenu> menu;
        ThrowIfFailed(GetOmMenu(items.GetDefinition(), kOmModelVersion, menu.Put()));
        return ComPtr<IDispatch>{menu.Get()};
    }
    return ComPtr<IDispatch>{WrapCommandBar(items.GetOwner(), items.GetBarWindow(), items.GetMenu()).Get()};
}

void COmCommandBarItems::DoAddSeparator(std::int16_t before) {
    CBarRef& items = Items();
    switch (items.GetKind()) {
    case CBarRef::Kind::BarWindow: {
        CBarWnd& bar = *items.GetBarWindow();
        const int index = before >= 1 && before <= bar.GetItemCount() ? before - 1 : bar.GetItemCount();
        Insert(CreateBarSeparator(), 0, index);
        break;
    }
    case CBarRef::Kind::Menu:
        InsertMenuEntry(items.GetMenu(), IndexBefore(before), MF_SEPARATOR, 0, {});
        break;
    case CBarRef::Kind::Definition:
        break;
    }
}

ComPtr<IOmCommandBarItem> COmCommandBarItems::AddPopup(IDispatch* bar, std::int16_t before) {
    CBarRef& items = Items();
    void* native = nullptr;
    if (!bar || FAILED(GetNativeFromWrapper(bar, __uuidof(IOmCommandBar), &native)) || !native)
        ThrowOmError(E_FAIL);
    const auto& opened = *static_cast<const CBarRef*>(native);
    if (!opened.IsAlive() || opened.GetKind() == CBarRef::Kind::Definition)
        ThrowOmError(E_FAIL);
    switch (items.GetKind()) {
    case CBarRef::Kind::Menu: {
        HMENU menu = items.GetMenu();
        if (opened.GetKind() != CBarRef::Kind::Menu)
            ThrowOmError(E_FAIL);
        const int at = InsertMenuEntry(menu, IndexBefore(before), MF_POPUP,
                                       reinterpret_cast<UINT_PTR>(opened.GetMenu()), GetMenuName(opened.GetMenu()));
        RecordMenuInsertion(menu, 0, opened.GetMenu());
        return Wrap(std::make_unique<CBarControlRef>(items.GetOwner(), menu, at));
    }
    case CBarRef::Kind::BarWindow: {
        CBarItemRef popup;
        if (CBarWnd* target = opened.GetBarWindow()) {
            if (target->GetOwnCommand() == 0)
                target->SetOwnCommand(target->GetBarId());
            popup = CreateBarPopupBtn(target->GetOwnCommand(), item_style::kNoImage);
            popup->SetText(target->GetName());
        } else {
            popup = CreateBarPopupBtn(0, item_style::kNoImage);
            popup->SetMenu(opened.GetMenu());
            popup->SetText(GetMenuName(opened.GetMenu()));
        }
        return Wrap(Insert(std::move(popup), 0, IndexBefore(before)));
    }
    case CBarRef::Kind::Definition:
        break;
    }
    return nullptr;
}

ComPtr<IOmCommandBarItem> COmCommandBarItems::FindByCommand(std::int32_t number) const {
    const CommandId id = MapExtensionCommandId(nullptr, number);
    if (id == 0)
        ThrowOmError(E_FAIL);
    return Wrap(Items().FindControlById(id));
}

ComPtr<IOmCommandBarItem> COmCommandBarItems::AddButton(const std::string& caption, IUnknown* handler,
                                                        std::int16_t before) {
    CBarRef& items = Items();
    if (!handler)
        ThrowOmError(E_INVALIDARG);
    if (items.GetKind() == CBarRef::Kind::Definition) {
        CBarDef& definition = *items.GetDefinition();
        const int index = definition.AddCommand(caption, CHandlerCommand::CreateUnregistered(caption, handler));
        return Wrap(std::make_unique<CBarControlRef>(items.GetOwner(), definition, index));
    }
    const Ref<CHandlerCommand> command = CHandlerCommand::Create(items.GetOwner().GetGroup(), caption, handler);
    CBarItemRef button;
    if (items.GetKind() == CBarRef::Kind::BarWindow)
        button = CreateBarBtn(command->GetId(), item_style::kNoImage);
    return Wrap(Insert(std::move(button), command->GetId(), IndexBefore(before)));
}

std::unique_ptr<CBarControlRef> COmCommandBarItems::InsertCommandAt(CommandId id, int index) {
    CBarRef& items = Items();
    if (items.GetKind() == CBarRef::Kind::Definition)
        ThrowOmError(E_FAIL);
    if (items.GetKind() == CBarRef::Kind::Menu && id == 0) {
        const int at = InsertMenuEntry(items.GetMenu(), index, MF_SEPARATOR, 0, {});
        return std::make_unique<CBarControlRef>(items.GetOwner(), items.GetMenu(), at);
    }
    return Insert(items.GetKind() == CBarRef::Kind::BarWindow ? MakeBarItem(id, 0) : nullptr, id, index);
}

ComPtr<IOmCommandBarItem> COmCommandBarItems::AddCommand(std::int32_t number, std::int16_t before) {
    const CommandId id = number == 0 ? 0 : MapExtensionCommandId(nullptr, number);
    if (number != 0 && id == 0)
        ThrowOmError(E_FAIL);
    return Wrap(InsertCommandAt(id, IndexBefore(before)));
}

STDMETHODIMP COmCommandBarItems::GetItems(IOmCommandBarItems** items) {
    return Main().QueryInterface(__uuidof(IOmCommandBarItems), reinterpret_cast<void**>(items));
}

namespace {

HRESULT ExtensionSideOf(const ComPtr<IOmCommandBarItem>& item, IOmExtensionCommandBarItem** result) {
    if (!item)
        return S_OK;
    return item->QueryInterface(__uuidof(IOmExtensionCommandBarItem), reinterpret_cast<void**>(result));
}

}  // namespace

STDMETHODIMP COmCommandBarItems::FindCommand(GUID* extension, LONG number, IOmExtensionCommandBarItem** item) {
    if (!item)
        return E_POINTER;
    *item = nullptr;
    if (IsOwnerGone())
        return E_UNEXPECTED;
    try {
        const CommandId id = MapExtensionCommandId(extension, number);
        if (id == 0)
            return E_FAIL;
        return ExtensionSideOf(Wrap(Items().FindControlById(id)), item);
    } catch (...) {
        return E_FAIL;
    }
}

STDMETHODIMP COmCommandBarItems::InsertCommand(GUID* extension, LONG number, LONG index,
                                               IOmExtensionCommandBarItem** item) {
    if (item)
        *item = nullptr;
    if (IsOwnerGone())
        return E_UNEXPECTED;
    try {
        const CommandId id = number == 0 ? 0 : MapExtensionCommandId(extension, number);
        if (number != 0 && id == 0)
            return E_FAIL;
        ComPtr<IOmCommandBarItem> made = Wrap(InsertCommandAt(id, index));
        return item ? ExtensionSideOf(made, item) : S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

STDMETHODIMP COmCommandBarItems::AppendCommands(GUID* extension, LONG count, LONG* numbers) {
    if (IsOwnerGone())
        return E_UNEXPECTED;
    if (count > 0 && !numbers)
        return E_POINTER;
    try {
        CBarRef& items = Items();
        if (items.GetKind() == CBarRef::Kind::Definition)
            return E_FAIL;
        for (LONG index = 0; index < count; ++index) {
            const CommandId id = numbers[index] == 0 ? 0 : MapExtensionCommandId(extension, numbers[index]);
            if (numbers[index] != 0 && id == 0)
                continue;
            if (items.GetKind() == CBarRef::Kind::BarWindow)
                Insert(MakeBarItem(id, item_style::kRecordStyle), id, -1);
            else
                InsertCommandAt(id, -1);
        }
        return S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

// Item

CHandlerCommand* COmCommandBarItem::Handler() const {
    return dynamic_cast<CHandlerCommand*>(Control().GetHandlerCommand());
}

void COmCommandBarItem::DoDelete() {
    CBarControlRef& control = Control();
    switch (control.GetKind()) {
    case CBarControlRef::Kind::BarItem:
        if (const std::optional<int> index = control.FindInBar()) {
            CBarWnd& bar = *control.GetBar();
            bar.RemoveItem(*index);
            BarChanged(bar);
            DropRef();
        }
        break;
    case CBarControlRef::Kind::MenuItem:
        if (const std::optional<int> position = control.FindInMenu()) {
            HMENU menu = control.GetMenu();
            ::RemoveMenu(menu, static_cast<UINT>(*position), MF_BYPOSITION);
            MenuChanged(menu);
            DropRef();
        }
        break;
    case CBarControlRef::Kind::Definition:
        break;
    }
}

std::string COmCommandBarItem::GetCaption() const {
    return Control().GetTooltip();
}

void COmCommandBarItem::SetCaption(const std::string& caption) {
    CBarControlRef& control = Control();
    if (CHandlerCommand* command = Handler())
        command->SetCaption(caption);
    control.SetCaption(caption);
    if (control.GetKind() == CBarControlRef::Kind::MenuItem)
        MenuChanged(control.GetMenu());
    else if (control.GetKind() == CBarControlRef::Kind::BarItem)
        BarChanged(*control.GetBar());
}

std::string COmCommandBarItem::GetDescription() const {
    return Control().GetCaption();
}

void COmCommandBarItem::SetDescription(const std::string& description) {
    CHandlerCommand* command = Handler();
    if (!command)
        ThrowOmError(IDE_OM_COMMAND_NOT_IN_TABLE);
    command->SetDescription(description);
}

std::int32_t COmCommandBarItem::GetStyle() const {
    CBarControlRef& control = Control();
    switch (control.GetKind()) {
    case CBarControlRef::Kind::BarItem: {
        const DWORD style = control.GetBarItem()->GetStyle();
        const bool text = (style & 0x80) != 0;
        const bool both = (style & 0x40) != 0;
        return text && !both ? 1 : both && !text ? 3 : 2;
    }
    case CBarControlRef::Kind::MenuItem:
        return 3;
    case CBarControlRef::Kind::Definition:
        return 2;
    }
    return 2;
}

void COmCommandBarItem::SetStyle(std::int32_t style) {
    CBarControlRef& control = Control();
    if (control.GetKind() != CBarControlRef::Kind::BarItem)
        return;
    CBarItem& item = *control.GetBarItem();
    DWORD bits = item.GetStyle() & ~DWORD{0xC0};
    bits |= style == 1 ? 0x80 : style == 3 ? 0x40 : 0;
    item.SetStyle(bits);
    if (control.GetBar() && control.GetBar()->IsUp())
        control.GetBar()->ForceRecalc();
}

bool COmCommandBarItem::GetVisible() const {
    CBarControlRef& control = Control();
    switch (control.GetKind()) {
    case CBarControlRef::Kind::BarItem:
        return control.GetBarItem()->IsVisible();
    case CBarControlRef::Kind::MenuItem:
        // A menu shows every item that it holds.
        if (control.FindInMenu())
            return true;
        break;
    case CBarControlRef::Kind::Definition:
        break;
    }
    ThrowOmError(IDE_OM_ITEM_NO_STATE);
}

void COmCommandBarItem::SetVisible(bool visible) {
    CBarControlRef& control = Control();
    switch (control.GetKind()) {
    case CBarControlRef::Kind::BarItem:
        control.GetBarItem()->SetVisible(visible);
        BarChanged(*control.GetBar());
        return;
    case CBarControlRef::Kind::MenuItem:
        // A menu shows every item that it holds.
        if (control.FindInMenu())
            return;
        break;
    case CBarControlRef::Kind::Definition:
        break;
    }
    ThrowOmError(IDE_OM_ITEM_NO_STATE);
}

ComPtr<IOmApplication> COmCommandBarItem::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IDispatch> COmCommandBarItem::GetParent() const {
    CBarControlRef& control = Control();
    switch (control.GetKind()) {
    case CBarControlRef::Kind::Definition: {
        ComPtr<IOmMenu> menu;
        ThrowIfFailed(GetOmMenu(control.GetDefinition(), kOmModelVersion, menu.Put()));
        return ComPtr<IDispatch>{menu.Get()};
    }
    case CBarControlRef::Kind::MenuItem:
        if (!control.FindInMenu())
            ThrowOmError(E_FAIL);
        return ComPtr<IDispatch>{WrapCommandBar(control.GetOwner(), nullptr, control.GetMenu()).Get()};
    case CBarControlRef::Kind::BarItem:
        return ComPtr<IDispatch>{WrapCommandBar(control.GetOwner(), control.GetBar(), nullptr).Get()};
    }
    return nullptr;
}

ComPtr<IOmBarButton> COmCommandBarItem::GetBarButton() const {
    CBarControlRef& control = Control();
    if (control.GetType() != 3)
        ThrowOmError(IDE_OM_ITEM_NOT_BUTTON);
    ComPtr<IOmBarButton> button;
    ThrowIfFailed(GetOmBarButton(control.Clone(), kOmModelVersion, button.Put()));
    return button;
}

ComPtr<IOmMenuItem> COmCommandBarItem::GetMenuItem() const {
    CBarControlRef& control = Control();
    const long type = control.GetType();
    if (type != 1 && type != 3 && type != 4)
        ThrowOmError(IDE_OM_ITEM_KIND_NO_PROPERTY);
    ComPtr<IOmMenuItem> item;
    ThrowIfFailed(GetOmMenuItem(control.Clone(), kOmModelVersion, item.Put()));
    return item;
}

ComPtr<IOmCommandBar> COmCommandBarItem::GetCommandBar() const {
    CBarControlRef& control = Control();
    const long type = control.GetType();
    if (type != 0 && type != 4)
        ThrowOmError(IDE_OM_ITEM_NO_SUBMENU);
    switch (control.GetKind()) {
    case CBarControlRef::Kind::MenuItem:
        if (HMENU popup = control.GetSubMenu())
            return WrapCommandBar(control.GetOwner(), nullptr, popup);
        break;
    case CBarControlRef::Kind::BarItem: {
        const CBarItem& item = *control.GetBarItem();
        if (item.GetMenu())
            return WrapCommandBar(control.GetOwner(), nullptr, item.GetMenu());
        if (CBarWnd* bar = FindBarOfCommand(*control.GetBar(), item.GetCommandId()))
            return WrapCommandBar(control.GetOwner(), bar, nullptr);
        break;
    }
    case CBarControlRef::Kind::Definition:
        break;
    }
    ThrowOmError(IDE_OM_ITEM_NO_SUBMENU);
}

std::int32_t COmCommandBarItem::GetType() const {
    return Control().GetType();
}

std::int16_t COmCommandBarItem::GetIndex() const {
    const std::optional<int> index = Control().GetIndex();
    return static_cast<std::int16_t>(index ? *index + 1 : 0);
}

ComPtr<IDispatch> COmCommandBarItem::GetPicture() const {
    CHandlerCommand* command = Handler();
    if (!command)
        return nullptr;
    const WindowDC screen{::GetActiveWindow()};
    GdiBitmap bitmap{::CreateCompatibleBitmap(screen, kImageWidth, kImageHeight)};
    {
        const MemoryDC memory{screen};
        const ScopedSelect selected{memory, bitmap};
        const GdiBrush grey{kImageMask};
        const RECT all{0, 0, kImageWidth, kImageHeight};
        ::FillRect(memory, &all, grey);
        if (_IMAGELIST* images = command->GetImageList(); images && ImageList_GetImageCount(images) > 0) {
            if (HICON icon = ImageList_GetIcon(images, 0, ILD_NORMAL)) {
                ::DrawIconEx(memory, 0, 0, icon, kImageWidth, kImageHeight, 0, nullptr, DI_NORMAL);
                ::DestroyIcon(icon);
            }
        }
    }
    PICTDESC description{.cbSizeofstruct = sizeof(PICTDESC), .picType = PICTYPE_BITMAP};
    description.bmp.hbitmap = bitmap;
    ComPtr<IDispatch> picture;
    if (FAILED(
            ::OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(picture.Put()))))
        return nullptr;
    // The picture owns the bitmap now.
    static_cast<void>(bitmap.Detach());
    return picture;
}

void COmCommandBarItem::SetPicture(IUnknown* picture) {
    {
        ComPtr<IPicture> given;
        if (!picture || FAILED(picture->QueryInterface(IID_IPicture, reinterpret_cast<void**>(given.Put()))))
            ThrowOmError(E_FAIL);
        CHandlerCommand* command = Handler();
        if (!command)
            return;
        OLE_HANDLE handle = 0;
        if (FAILED(given->get_Handle(&handle)) || handle == 0)
            ThrowOmError(E_FAIL);
        HBITMAP source = reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle));
        _IMAGELIST* images = command->GetOrMakeImageList();
        if (!images)
            ThrowOmError(E_OUTOFMEMORY);
        const WindowDC screen{::GetActiveWindow()};
        const GdiBitmap copy{::CreateCompatibleBitmap(screen, kImageWidth, kImageHeight)};
        {
            const MemoryDC from{screen};
            const MemoryDC to{screen};
            const ScopedSelect fromSelected{from, source};
            const ScopedSelect toSelected{to, copy};
            ::BitBlt(to, 0, 0, kImageWidth, kImageHeight, from, 0, 0, SRCCOPY);
        }
        ImageList_RemoveAll(images);
        ImageList_AddMasked(images, copy, kImageMask);
        CBarControlRef& control = Control();
        if (control.GetKind() == CBarControlRef::Kind::BarItem)
            BarChanged(*control.GetBar());
    }
}

STDMETHODIMP COmCommandBarItem::GetItem(IOmCommandBarItem** item) {
    return Main().QueryInterface(__uuidof(IOmCommandBarItem), reinterpret_cast<void**>(item));
}

STDMETHODIMP COmCommandBarItem::GetExtensionGuid(GUID* extension) {
    if (!extension)
        return E_POINTER;
    *extension = GUID_NULL;
    if (IsOwnerGone() || !m_ref)
        return E_UNEXPECTED;
    if (const std::optional<ExtensionCommandName> name = MapCommandToExtension(m_ref->GetId()); name && name->extension)
        *extension = *name->extension;
    return S_OK;
}

STDMETHODIMP COmCommandBarItem::GetExtensionCommand(LONG* number) {
    if (!number)
        return E_POINTER;
    *number = 0;
    if (IsOwnerGone() || !m_ref)
        return E_UNEXPECTED;
    if (const std::optional<ExtensionCommandName> name = MapCommandToExtension(m_ref->GetId()); name && name->extension)
        *number = name->number;
    return S_OK;
}

// Menu item

CHandlerCommand* COmMenuItem::Handler() const {
    return dynamic_cast<CHandlerCommand*>(Control().GetHandlerCommand());
}

std::int32_t COmMenuItem::GetCommandId() const {
    return static_cast<std::int32_t>(Control().GetId());
}

void COmMenuItem::DoExecute() {
    const CommandId id = Control().GetId();
    ::SendMessageA(OmMainHandle(), WM_COMMAND, id, 0);
}

ComPtr<IOmApplication> COmMenuItem::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmCommandBarItem> COmMenuItem::GetParent() const {
    ComPtr<IOmCommandBarItem> item;
    ThrowIfFailed(GetOmCommandBarItem(Control().Clone(), kOmModelVersion, item.Put()));
    return item;
}

bool COmMenuItem::GetEnabled() const {
    CBarControlRef& control = Control();
    switch (control.GetKind()) {
    case CBarControlRef::Kind::BarItem:
        return control.GetBarItem()->IsEnabled();
    case CBarControlRef::Kind::MenuItem:
        if (const std::optional<int> position = control.FindInMenu())
            return (::GetMenuState(control.GetMenu(), static_cast<UINT>(*position), MF_BYPOSITION) & MFS_GRAYED) == 0;
        return false;
    case CBarControlRef::Kind::Definition:
        return false;
    }
    return false;
}

void COmMenuItem::SetEnabled(bool enabled) {
    CBarControlRef& control = Control();
    if (CHandlerCommand* command = Handler(); command && command->IsUpdating())
        command->EnableUpdate(enabled);
    switch (control.GetKind()) {
    case CBarControlRef::Kind::BarItem: {
        CBarItem& item = *control.GetBarItem();
        item.SetState(enabled, item.GetCheck());
        BarChanged(*control.GetBar());
        break;
    }
    case CBarControlRef::Kind::MenuItem:
        if (const std::optional<int> position = control.FindInMenu())
            ::EnableMenuItem(control.GetMenu(), static_cast<UINT>(*position),
                             MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
        break;
    case CBarControlRef::Kind::Definition:
        break;
    }
}

std::int32_t COmMenuItem::GetChecked() const {
    CBarControlRef& control = Control();
    switch (control.GetKind()) {
    case CBarControlRef::Kind::BarItem:
        return control.GetBarItem()->GetCheck() == CheckState::Checked ? 1 : 0;
    case CBarControlRef::Kind::MenuItem:
        if (const std::optional<int> position = control.FindInMenu())
            return (::GetMenuState(control.GetMenu(), static_cast<UINT>(*position), MF_BYPOSITION) & MFS_CHECKED) ? 1
                                                                                                                  : 0;
        return 0;
    case CBarControlRef::Kind::Definition:
        return 0;
    }
    return 0;
}

void COmMenuItem::SetChecked(std::int32_t checked) {
    if (CHandlerCommand* command = Handler(); command && command->IsUpdating())
        command->CheckUpdate(checked == 1);
}

// Button

ComPtr<IOmApplication> COmBarButton::GetApplication() const {
    Target(*this);
    return GetOmApplicationInterface();
}

// Accessors

HRESULT GetOmCommandBarItems(std::unique_ptr<CBarRef> items, int version, IOmCommandBarItems** result) {
    return MakeOmOverRef<COmCommandBarItems>(std::move(items), version, result);
}

HRESULT GetOmCommandBarItem(std::unique_ptr<CBarControlRef> item, int version, IOmCommandBarItem** result) {
    return MakeOmOverRef<COmCommandBarItem>(std::move(item), version, result);
}

HRESULT GetOmMenuItem(std::unique_ptr<CBarControlRef> item, int version, IOmMenuItem** result) {
    return MakeOmOverRef<COmMenuItem>(std::move(item), version, result);
}

HRESULT GetOmBarButton(std::unique_ptr<CBarControlRef> item, int version, IOmBarButton** result) {
    return MakeOmOverRef<COmBarButton>(std::move(item), version, result);
}

}  // namespace ledgrove
