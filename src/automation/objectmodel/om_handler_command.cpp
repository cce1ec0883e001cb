// The commands that clients bind to their own handlers, called by interface or by name, with the pictures of their
// buttons.
#include "automation/objectmodel/om_command_bar_item.h"

#include <algorithm>
#include <vector>

#include <commctrl.h>
#include <dispex.h>

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_variants.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/controls/bars/menu_bar.h"
#include "ui/bars/command_bars.h"

namespace ledgrove {
namespace {

/// The commands of clients' buttons and menu items, kept while they are in their groups. The list outlives the
/// process's static objects: a handler that a script engine made must not be released after the engine has gone.
std::vector<Ref<CHandlerCommand>>& HandlerCommands() {
    // A heap vector behind a plain pointer has no destructor that runs at exit, so the references
    // in it are never dropped by shutdown.
    static auto* commands = new std::vector<Ref<CHandlerCommand>>;
    return *commands;
}

}  // namespace

// The handler may be null: the command then still works as a button, and CallHandler returns
// without calling anything.
CHandlerCommand::CHandlerCommand(IUnknown* handler) : m_handler(handler) {}

CHandlerCommand::~CHandlerCommand() {
    // The list is made by GetOrMakeImageList on first need, so a command that never got a picture
    // has none to destroy.
    if (m_images)
        ImageList_Destroy(m_images);
}

// Makes a command that lives in the group and in the list above. The sweep runs only here, so a
// command whose group has gone stays in the list until the next one is created. The new command
// must be in its group before another sweep sees it, or it would be erased as one without a group.
Ref<CHandlerCommand> CHandlerCommand::Create(CCommandGroup& group, const std::string& caption, IUnknown* handler) {
    std::vector<Ref<CHandlerCommand>>& commands = HandlerCommands();
    // Those whose groups have gone are let go now.
    std::erase_if(commands, [](const Ref<CHandlerCommand>& command) { return command->GetGroup() == nullptr; });
    Ref<CHandlerCommand> command = CreateUnregistered(caption, handler);
    group.AddCommand(*command);
    commands.push_back(command);
    return command;
}

// The command made here is in no group and not in the list, so only the references its callers
// hold keep it alive.
Ref<CHandlerCommand> CHandlerCommand::CreateUnregistered(const std::string& caption, IUnknown* handler) {
    Ref<CHandlerCommand> command{new CHandlerCommand(handler)};
    command->SetCaption(caption);
    return command;
}

// Method 0 is OnAction, 1 OnUpdate and 2 OnHelp; the number also indexes kNames, so no other value
// may be passed. The typed interface is tried first, then the name through IDispatchEx, then
// through IDispatch. What the handler answers is dropped. The item is passed on for method 1
// alone.
void CHandlerCommand::CallHandler(int method, IDispatch* item) const {
    // The handler may remove its own item, and with it the last other reference to this command.
    const Ref<CHandlerCommand> keep{const_cast<CHandlerCommand*>(this)};
    // A reference of its own keeps the handler alive through the call, even if the command's
    // member changes meanwhile.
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
    // OnAction and OnHelp go out with no arguments. The item in the variant is only lent: no
    // reference is added for it, so the variant must not be cleared afterwards.
    DISPPARAMS parameters{};
    if (method == 1) {
        argument.vt = VT_DISPATCH;
        argument.pdispVal = item;
        parameters.rgvarg = &argument;
        parameters.cArgs = 1;
    }
    // A handler may return a string or an object, which would leak if the variant were not cleared
    // after the call.
    VARIANT result;
    ::VariantInit(&result);
    // A VBScript object names its members only through IDispatchEx.
    ComPtr<IDispatchEx> named;
    DISPID member = DISPID_UNKNOWN;
    if (SUCCEEDED(handler->QueryInterface(__uuidof(IDispatchEx), reinterpret_cast<void**>(named.Put())))) {
        BSTR name = ::SysAllocString(kNames[method]);
        // When the name cannot be allocated the lookup counts as failed, and GetIDsOfNames below
        // gets its turn.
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
        // The default member of a function object is the function itself. Were it called for
        // methods 1 and 2 too, each update of the button would run the button's action.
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

// Enables the control first, then lets the handler change that through EnableUpdate and
// CheckUpdate. If no control is found or its wrapper cannot be made, the handler is not asked and
// the control stays enabled.
void CHandlerCommand::Update(CCmdUI& ui) {
    ui.Enable();
    std::unique_ptr<CBarControlRef> control;
    const CCommandGroupRef owner{};
    CCommandGroupRef group = owner;
    group.group = GetGroup();
    if (CBarItem* item = CBarWnd::GetCmdUIItem(ui)) {
        CBarWnd* bar = CBarWnd::GetCmdUIBar(ui);
        const CBarItemList& items = bar->GetItems();
        // The control needs the bar's own reference to the item, so the raw pointer is looked up
        // in the bar's list.
        const auto found =
            std::ranges::find_if(items, [item](const CBarItemRef& listed) { return listed.get() == item; });
        if (found != items.end())
            control = std::make_unique<CBarControlRef>(group, *found, *bar);
    } else if (CFrameCommandBars* record = CFrameCommandBars::OfMainWindow(); record && record->GetMenuBar()) {
        // An update that comes from no bar item is matched by command id in the main window's menu
        // bar.
        control = CBarRef{group, record->GetMenuBar()->GetHMENU()}.FindControlById(GetId());
    }
    if (!control)
        return;
    ComPtr<IOmMenuItem> wrapper;
    if (FAILED(GetOmMenuItem(std::move(control), kOmModelVersion, wrapper.Put())))
        return;
    // EnableUpdate and CheckUpdate reach the control through this pointer, so it must be set
    // before the handler runs and hold only for the length of the call.
    const ScopedValue<CCmdUI*> updating{m_update, &ui};
    CallHandler(1, wrapper.Get());
}

void CHandlerCommand::ShowHelp() {
    CallHandler(2, nullptr);
}

std::optional<CommandImage> CHandlerCommand::GetImage() const {
    // A list that has been made but not filled counts as no picture.
    if (!m_images || ImageList_GetImageCount(m_images) == 0)
        return std::nullopt;
    return CommandImage{m_images, 0};
}

_IMAGELIST* CHandlerCommand::GetOrMakeImageList() {
    using namespace command_bar_items;
    // The new list holds no image yet: the 1 is only the room it starts with. If making it fails
    // the answer is null, and the next call tries again.
    if (!m_images)
        m_images = ImageList_Create(kImageWidth, kImageHeight, ILC_MASK | ILC_COLOR4, 1, 0);
    return m_images;
}

// Has an effect only while Update is calling the handler; at other times the call is ignored.
void CHandlerCommand::EnableUpdate(bool enabled) const {
    if (m_update)
        m_update->Enable(enabled);
}

void CHandlerCommand::CheckUpdate(bool checked) const {
    if (m_update)
        m_update->SetCheck(checked);
}

}  // namespace ledgrove
