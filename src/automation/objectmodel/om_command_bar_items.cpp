// The items of one bar, menu or menu definition: their list, and the buttons, pop-ups, separators and commands that
// clients add to it, each of which an open modify context can take back.
#include "automation/objectmodel/om_command_bar_item.h"

#include <algorithm>
#include <vector>

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_command_bar.h"
#include "automation/objectmodel/om_menu.h"
#include "automation/objectmodel/om_variants.h"
#include "platform/controls/bars/bar_app.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/menu_bar.h"
#include "ui/bars/command_bars.h"
#include "ui/common/command_table.h"
#include "ui/extensions/extension_commands.h"
#include "ui/extensions/extension_manager.h"

namespace ledgrove {
namespace {

// The two texts go out only through ThrowOmErrorText, for an empty name and for an unusable
// position. A name that no item has fails with the bare code instead.
constexpr char kInvalidName[] = "CommandBarItems: Invalid name.";
constexpr char kOutOfRange[] = "CommandBarItems: Index is out of range.";

/// The text that a menu item of the command shows.
std::string MenuTextOf(CommandId id) {
    // GetCurrent may give null, hence the test before the text is asked for.
    CTBarApp* host = CTBarApp::GetCurrent();
    std::string text = host ? host->GetCommandMenuText(id) : std::string{};
    return text.empty() ? std::to_string(id) : text;
}

/// A menu's item for a command, a pop-up or a separator at the position (-1: at the end); the position it took.
int InsertMenuEntry(HMENU menu, int position, UINT flags, UINT_PTR id, const std::string& text) {
    const int count = ::GetMenuItemCount(menu);
    // With 5 items, positions -1 and 7 both become 5, which appends, while 2 stays 2. The result
    // is a real position rather than the one asked for, because callers build their CBarControlRef
    // from it.
    const int at = position < 0 || position > count ? count : position;
    ::InsertMenuA(menu, static_cast<UINT>(at), MF_BYPOSITION | flags, id,
                  (flags & MF_SEPARATOR) ? nullptr : text.c_str());
    // Win32 does not redraw menu bars for a changed HMENU by itself, so the frames are told after
    // the insertion.
    command_bar_items::MenuChanged(menu);
    return at;
}

/// An open modify context takes back what a change put in.
void RecordBarInsertion(CBarWnd& bar, const CBarItemRef& item) {
    // The lambda outlives this call, so it keeps a plain pointer to the bar and its own copy of
    // the item reference. It asks FindBarRecord about the pointer before using it, as the bar may
    // have gone by then.
    CBarWnd* target = &bar;
    CUIModifyContext::Record([target, item] {
        if (!FindBarRecord(target))
            return;
        const CBarItemList& items = target->GetItems();
        // The item is looked up by its reference rather than by a remembered index, which later
        // insertions or removals would have shifted. An item that is no longer in the bar leaves
        // nothing to do.
        if (const auto found = std::ranges::find(items, item); found != items.end()) {
            target->RemoveItem(static_cast<int>(found - items.begin()));
            command_bar_items::BarChanged(*target);
        }
    });
}

// Takes back a menu insertion. Pass the submenu for a pop-up and null for a command, since popup
// decides which of the two is compared and id is ignored when it is set.
void RecordMenuInsertion(HMENU menu, UINT id, HMENU popup) {
    CUIModifyContext::Record([menu, id, popup] {
        if (!::IsMenu(menu))
            return;
        // The walk starts at the end and stops at the first match, so one item goes per record,
        // the last one if several match.
        for (int position = ::GetMenuItemCount(menu) - 1; position >= 0; --position) {
            // Pop-ups have to be matched by handle, since GetMenuItemID gives -1 for all of them.
            // RemoveMenu then detaches the submenu without destroying it, whereas DeleteMenu would
            // free a menu that still belongs to another bar object.
            if (popup ? ::GetSubMenu(menu, position) == popup : ::GetMenuItemID(menu, position) == id) {
                ::RemoveMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
                command_bar_items::MenuChanged(menu);
                return;
            }
        }
    });
}

/// The 1-based position of the call as the 0-based index of the library; -1 and below stay at the end.
int IndexBefore(std::int16_t before) {
    // So 1 becomes 0, the front, and 0 becomes -1, which also means the end. The subtraction is
    // done in int, so even the smallest 16-bit value does not wrap.
    return before - 1;
}

}  // namespace

// Hands the reference over to a new model object. Null passes through as null without an error, so
// a search that must fail on a miss has to test the reference before it calls this.
ComPtr<IOmCommandBarItem> COmCommandBarItems::Wrap(std::unique_ptr<CBarControlRef> control) const {
    if (!control)
        return nullptr;
    ComPtr<IOmCommandBarItem> wrapper;
    ThrowIfFailed(GetOmCommandBarItem(std::move(control), kOmModelVersion, wrapper.Put()));
    return wrapper;
}

// Only one of item and menuCommand counts: a bar window takes the item and ignores the command, a
// menu takes the command and ignores the item. Callers pass null or 0 for the other. A definition
// fails with E_FAIL.
std::unique_ptr<CBarControlRef> COmCommandBarItems::Insert(CBarItemRef item, CommandId menuCommand, int index) {
    CBarRef& items = Items();
    switch (items.GetKind()) {
    case CBarRef::Kind::BarWindow: {
        CBarWnd& bar = *items.GetBarWindow();
        bar.InsertItem(index < 0 ? bar.GetItemCount() : index, item);
        command_bar_items::BarChanged(bar);
        // The record copies the reference, so this has to come before the return statement moves
        // the item away.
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
    ThrowOmResultOnly(E_FAIL);
}

ComPtr<IOmCommandBarItem> COmCommandBarItems::AddCopy(IDispatch* item, std::int16_t before) {
    CBarRef& items = Items();
    const CUIModifyScope modifying{items.GetOwner()};
    // Only the model's own items have a reference to copy.
    void* native = nullptr;
    // The interface id asked for is what makes the cast below valid: a native pointer of another
    // wrapper type must not reach it.
    if (!item || FAILED(GetNativeFromWrapper(item, __uuidof(IOmCommandBarItem), &native)) || !native)
        return nullptr;
    const auto& from = *static_cast<const CBarControlRef*>(native);
    if (!from.IsAlive())
        ThrowOmError(E_UNEXPECTED);
    if (items.GetKind() == CBarRef::Kind::Definition)
        ThrowOmResultOnly(E_FAIL);
    // A menu receives only the command's id, so the copy shows the text that MenuTextOf finds for
    // it, not a caption set on the source item.
    if (items.GetKind() == CBarRef::Kind::Menu)
        return Wrap(Insert(nullptr, from.GetId(), IndexBefore(before)));
    // A bar gets an item of its own made from the source; a source that yields none fails the
    // call.
    CBarItemRef copy = from.CreateBarItem();
    if (!copy)
        ThrowOmError(E_FAIL);
    return Wrap(Insert(std::move(copy), 0, IndexBefore(before)));
}

ComPtr<IOmCommandBarItem> COmCommandBarItems::FindByName(const std::string& name) const {
    if (name.empty())
        ThrowOmErrorText(E_FAIL, kInvalidName);
    std::unique_ptr<CBarControlRef> found = Items().FindControlByCaption(name);
    // No item of that caption is told by the code alone.
    if (!found)
        ThrowOmResultOnly(E_FAIL);
    return Wrap(std::move(found));
}

std::int32_t COmCommandBarItems::GetCount() const {
    return Items().GetCount();
}

ComPtr<IOmCommandBarItem> COmCommandBarItems::GetItem(const VARIANT& index) const {
    CBarRef& items = Items();
    std::string name;
    // Whatever converts here is treated as a caption only. It either finds an item or throws, and
    // never falls through to be read as a position.
    if (VariantToCString(index, name)) {
        if (name.empty())
            ThrowOmErrorText(E_FAIL, kInvalidName);
        std::unique_ptr<CBarControlRef> found = items.FindControlByCaption(name);
        if (!found)
            ThrowOmResultOnly(E_FAIL);
        return Wrap(std::move(found));
    }
    std::int32_t number = 0;
    // With 4 items, 1 to 4 pass and become indexes 0 to 3; 0, 5 and anything that is no number get
    // the range text.
    if (items.GetCount() == 0 || !VariantToLong(index, number) || number < 1 || number > items.GetCount())
        ThrowOmErrorText(E_FAIL, kOutOfRange);
    return Wrap(items.GetControl(number - 1));
}

ComPtr<IUnknown> COmCommandBarItems::GetNewEnum() const {
    CBarRef& items = Items();
    // The bounds are the first and last index, so an empty collection passes 0 and -1.
    return MakeObjectEnumerator(0, items.GetCount() - 1, [&](int index) { return Wrap(items.GetControl(index)); });
}

ComPtr<IOmApplication> COmCommandBarItems::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IDispatch> COmCommandBarItems::GetParent() const {
    CBarRef& items = Items();
    // A definition has no command bar behind it, so its parent is the menu object. For the other
    // kinds the parent is the command bar over the window or the menu.
    if (items.GetKind() == CBarRef::Kind::Definition) {
        ComPtr<IOmMenu> menu;
        ThrowIfFailed(GetOmMenu(items.GetDefinition(), kOmModelVersion, menu.Put()));
        return ComPtr<IDispatch>{menu.Get()};
    }
    return ComPtr<IDispatch>{WrapCommandBar(items.GetOwner(), items.GetBarWindow(), items.GetMenu()).Get()};
}

void COmCommandBarItems::DoAddSeparator(std::int16_t before) {
    CBarRef& items = Items();
    const CUIModifyScope modifying{items.GetOwner()};
    switch (items.GetKind()) {
    case CBarRef::Kind::BarWindow: {
        CBarWnd& bar = *items.GetBarWindow();
        // With 3 items, 2 becomes index 1, while 0, -1 and 4 all become 3, the end. Insert thus
        // gets an index that is within the bar.
        const int index = before >= 1 && before <= bar.GetItemCount() ? before - 1 : bar.GetItemCount();
        Insert(CreateBarSeparator(), 0, index);
        break;
    }
    case CBarRef::Kind::Menu:
        // Nothing is returned to the client, so the position that the entry took is not needed
        // here.
        InsertMenuEntry(items.GetMenu(), IndexBefore(before), MF_SEPARATOR, 0, {});
        break;
    // A definition is left as it is and the call still succeeds, unlike AddCopy, which fails for
    // one.
    case CBarRef::Kind::Definition:
        break;
    }
}

ComPtr<IOmCommandBarItem> COmCommandBarItems::AddPopup(IDispatch* bar, std::int16_t before) {
    CBarRef& items = Items();
    const CUIModifyScope modifying{items.GetOwner()};
    void* native = nullptr;
    // What is no command bar of the model is told by the code alone.
    if (!bar || FAILED(GetNativeFromWrapper(bar, __uuidof(IOmCommandBar), &native)) || !native)
        ThrowOmResultOnly(E_FAIL);
    const auto& opened = *static_cast<const CBarRef*>(native);
    // With definitions ruled out here, the opened bar is either a window or a menu, which the
    // branches below rely on.
    if (!opened.IsAlive() || opened.GetKind() == CBarRef::Kind::Definition)
        ThrowOmResultOnly(E_FAIL);
    switch (items.GetKind()) {
    case CBarRef::Kind::Menu: {
        HMENU menu = items.GetMenu();
        // A Win32 menu can open only another HMENU, so a bar window cannot become a pop-up of a
        // menu.
        if (opened.GetKind() != CBarRef::Kind::Menu)
            ThrowOmResultOnly(E_FAIL);
        // With MF_POPUP the id argument of InsertMenu carries the submenu's handle, not a command.
        const int at = InsertMenuEntry(menu, IndexBefore(before), MF_POPUP,
                                       reinterpret_cast<UINT_PTR>(opened.GetMenu()), GetMenuName(opened.GetMenu()));
        RecordMenuInsertion(menu, 0, opened.GetMenu());
        return Wrap(std::make_unique<CBarControlRef>(items.GetOwner(), menu, at));
    }
    case CBarRef::Kind::BarWindow: {
        CBarItemRef popup;
        if (CBarWnd* target = opened.GetBarWindow()) {
            // The button refers to the bar through the bar's own command, so a bar without one
            // first gets its bar id as that command. It keeps it afterwards.
            if (target->GetOwnCommand() == 0)
                target->SetOwnCommand(target->GetBarId());
            popup = CreateBarPopupBtn(target->GetOwnCommand(), item_style::kNoImage);
            popup->SetText(target->GetName());
        } else {
            // A menu has no command of its own, so the button is made with 0 and is given the menu
            // directly.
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
    // As the extensions' FindCommand: a number of no command is told by the code alone.
    const CommandId id = MapExtensionCommandId(nullptr, number);
    if (id == 0)
        ThrowOmResultOnly(E_FAIL);
    // A valid command that has no item here gives null and success, unlike FindByName, which fails
    // on a miss.
    return Wrap(Items().FindControlById(id));
}

ComPtr<IOmCommandBarItem> COmCommandBarItems::AddButton(const std::string& caption, IUnknown* handler,
                                                        std::int16_t before) {
    CBarRef& items = Items();
    const CUIModifyScope modifying{items.GetOwner()};
    if (!handler)
        ThrowOmError(E_INVALIDARG);
    if (items.GetKind() == CBarRef::Kind::Definition) {
        CBarDef& definition = *items.GetDefinition();
        // The definition registers the command itself, so it is created unregistered here; the
        // index returned locates the new entry for the reference.
        const int index = definition.AddCommand(caption, CHandlerCommand::CreateUnregistered(caption, handler));
        return Wrap(std::make_unique<CBarControlRef>(items.GetOwner(), definition, index));
    }
    // The command must be in the group before the item is made, because both the bar button and
    // the menu item are built from its id.
    const Ref<CHandlerCommand> command = CHandlerCommand::Create(items.GetOwner().GetGroup(), caption, handler);
    CBarItemRef button;
    if (items.GetKind() == CBarRef::Kind::BarWindow)
        button = CreateBarBtn(command->GetId(), item_style::kNoImage);
    return Wrap(Insert(std::move(button), command->GetId(), IndexBefore(before)));
}

std::unique_ptr<CBarControlRef> COmCommandBarItems::InsertCommandAt(CommandId id, int index) {
    CBarRef& items = Items();
    const CUIModifyScope modifying{items.GetOwner()};
    if (items.GetKind() == CBarRef::Kind::Definition)
        ThrowOmResultOnly(E_FAIL);
    // Id 0 stands for a separator. Insert would instead add a text item with command 0 to the
    // menu, so the case is handled before it.
    if (items.GetKind() == CBarRef::Kind::Menu && id == 0) {
        const int at = InsertMenuEntry(items.GetMenu(), index, MF_SEPARATOR, 0, {});
        return std::make_unique<CBarControlRef>(items.GetOwner(), items.GetMenu(), at);
    }
    return Insert(items.GetKind() == CBarRef::Kind::BarWindow ? MakeBarItem(id, 0) : nullptr, id, index);
}

ComPtr<IOmCommandBarItem> COmCommandBarItems::AddCommand(std::int32_t number, std::int16_t before) {
    // As the extensions' InsertCommand, whose failures are the code alone.
    const CommandId id = number == 0 ? 0 : MapExtensionCommandId(nullptr, number);
    // Only a literal 0 asks for a separator. A number that maps to no command also gives id 0, and
    // without this test it would silently add one.
    if (number != 0 && id == 0)
        ThrowOmResultOnly(E_FAIL);
    return Wrap(InsertCommandAt(id, IndexBefore(before)));
}

STDMETHODIMP COmCommandBarItems::GetItems(IOmCommandBarItems** items) {
    return Main().QueryInterface(__uuidof(IOmCommandBarItems), reinterpret_cast<void**>(items));
}

namespace {

HRESULT ExtensionSideOf(const ComPtr<IOmCommandBarItem>& item, IOmExtensionCommandBarItem** result) {
    // The result is not touched here, so callers set it to null beforehand. A command without an
    // item is then reported as S_OK with a null item.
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
    // Helpers report failures by throwing, and a C++ exception must not cross a COM method, so
    // each one ends as E_FAIL here.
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
        // The index is already 0-based and is used unchanged: 0 is the front here, while
        // AddCommand's 0 means the end.
        ComPtr<IOmCommandBarItem> made = Wrap(InsertCommandAt(id, index));
        // The item is inserted even when the caller passes no pointer for it.
        return item ? ExtensionSideOf(made, item) : S_OK;
    } catch (...) {
        return E_FAIL;
    }
}

STDMETHODIMP COmCommandBarItems::AppendCommands(GUID* extension, LONG count, LONG* numbers) {
    if (IsOwnerGone())
        return E_UNEXPECTED;
    // A count of 0 or less needs no array and adds nothing.
    if (count > 0 && !numbers)
        return E_POINTER;
    try {
        CBarRef& items = Items();
        if (items.GetKind() == CBarRef::Kind::Definition)
            return E_FAIL;
        const CUIModifyScope modifying{items.GetOwner()};
        // Appending one by one at -1 keeps the items in the order of the array.
        for (LONG index = 0; index < count; ++index) {
            // A number that names no command maps to no id, which makes a separator, as 0 does.
            const CommandId id = numbers[index] == 0 ? 0 : MapExtensionCommandId(extension, numbers[index]);
            // Bars call Insert directly to give the items kRecordStyle, where InsertCommandAt
            // would pass style 0. Menus go through it for its handling of separators.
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

}  // namespace ledgrove
