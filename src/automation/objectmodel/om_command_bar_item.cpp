// One item of a bar or menu, its menu-item and button sides, and what a change of items tells the frames.
#include "automation/objectmodel/om_command_bar_item.h"

#include <commctrl.h>
#include <olectl.h>

#include <unordered_map>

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
#include "ui/extensions/extension_commands.h"
#include "ui/extensions/extension_manager.h"

namespace ledgrove {

namespace command_bar_items {

/// The frame's record of the bar, and its menu bar when it shows the menu.
void MenuChanged(HMENU menu) {
    for (CFrameCommandBars* record : CFrameCommandBars::GetAll()) {
        if (CTMenu* bar = record->GetMenuBar(); bar && bar->GetHMENU() == menu) {
            bar->Refresh();
            record->RecalcBars();
        }
    }
}

// The bar is recalculated before the frame lays out its bars, so that the frame works with the
// bar's new state. A hidden bar skips the first step.
void BarChanged(CBarWnd& bar) {
    if (bar.IsUp())
        bar.ForceRecalc();
    if (CFrameCommandBars* record = FindBarRecord(&bar))
        record->RecalcBars();
}

}  // namespace command_bar_items

// Item

CHandlerCommand* COmCommandBarItem::Handler() const {
    // Null when the item has no command object or one of another class. Callers must expect that:
    // SetDescription then fails, SetPicture does nothing, and SetCaption carries on with the item
    // alone.
    return dynamic_cast<CHandlerCommand*>(Control().GetHandlerCommand());
}

// The item is looked up anew, since its position may have changed after the wrapper was made. An
// item of a definition is not deleted, and neither is one that can no longer be found; both keep
// their reference.
void COmCommandBarItem::DoDelete() {
    CBarControlRef& control = Control();
    switch (control.GetKind()) {
    case CBarControlRef::Kind::BarItem:
        if (const std::optional<int> index = control.FindInBar()) {
            // The bar, and the menu in the case below, are taken out of the reference first:
            // DropRef comes last because `control` must not be used after it.
            CBarWnd& bar = *control.GetBar();
            bar.RemoveItem(*index);
            command_bar_items::BarChanged(bar);
            DropRef();
        }
        break;
    case CBarControlRef::Kind::MenuItem:
        if (const std::optional<int> position = control.FindInMenu()) {
            HMENU menu = control.GetMenu();
            ::RemoveMenu(menu, static_cast<UINT>(*position), MF_BYPOSITION);
            command_bar_items::MenuChanged(menu);
            DropRef();
        } else if (control.ForgetHiddenMenuItem()) {
            // A hidden item is deleted where it is kept.
            DropRef();
        }
        break;
    case CBarControlRef::Kind::Definition:
        break;
    }
}

std::string COmCommandBarItem::GetCaption() const {
    // The model's caption is the reference's tooltip, while the reference's own caption serves as
    // the model's description.
    return Control().GetTooltip();
}

void COmCommandBarItem::SetCaption(const std::string& caption) {
    CBarControlRef& control = Control();
    const CUIModifyScope modifying{control.GetOwner()};
    // The text goes to the command object, where there is one, as well as to the item. The menu or
    // bar that shows it is refreshed afterwards, since a new text can change the space it needs.
    if (CHandlerCommand* command = Handler())
        command->SetCaption(caption);
    control.SetCaption(caption);
    if (control.GetKind() == CBarControlRef::Kind::MenuItem)
        command_bar_items::MenuChanged(control.GetMenu());
    else if (control.GetKind() == CBarControlRef::Kind::BarItem)
        command_bar_items::BarChanged(*control.GetBar());
}

std::string COmCommandBarItem::GetDescription() const {
    return Control().GetCaption();
}

void COmCommandBarItem::SetDescription(const std::string& description) {
    const CUIModifyScope modifying{Control().GetOwner()};
    CHandlerCommand* command = Handler();
    // The description is set on the command object alone, so an item without one fails here, where
    // SetCaption would go on.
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
        // 0x80 alone gives 1, 0x40 alone gives 3, and neither or both gives 2: a style of 0xC0
        // reads as 2.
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
    const CUIModifyScope modifying{control.GetOwner()};
    if (control.GetKind() != CBarControlRef::Kind::BarItem)
        return;
    CBarItem& item = *control.GetBarItem();
    // Both bits are cleared before one is set, and the rest are kept. For style 3, 0xA1 becomes
    // 0x21 and then 0x61, which GetStyle reads back as 3. Any style other than 1 or 3 sets neither
    // bit and reads back as 2.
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
        if (const std::optional<bool> shown = control.IsMenuItemVisible())
            return *shown;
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
        command_bar_items::BarChanged(*control.GetBar());
        return;
    case CBarControlRef::Kind::MenuItem:
        // The state is set first and the menu refreshed after. An item that could not be changed
        // falls through to the error at the end, which definitions get too.
        if (control.SetMenuItemVisible(visible)) {
            command_bar_items::MenuChanged(control.GetMenu());
            return;
        }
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
            ThrowOmResultOnly(E_FAIL);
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
    // Type 4 passes both here and in GetMenuItem, so such an item has both properties; type 0
    // passes just here, and types 1 and 3 just there.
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
        // The item's own menu comes first, and a bar that belongs to its command is looked for
        // when it has none. If neither is found, the error is the same as for a wrong type.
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
    // Counting starts at 1, so the first item gives 1, and 0 means that the item was not found.
    return static_cast<std::int16_t>(index ? *index + 1 : 0);
}

ComPtr<IDispatch> COmCommandBarItem::GetPicture() const {
    using namespace command_bar_items;
    const CUIModifyScope modifying{Control().GetOwner()};
    CHandlerCommand* command = Handler();
    if (!command)
        return nullptr;
    const WindowDC screen{::GetActiveWindow()};
    GdiBitmap bitmap{::CreateCompatibleBitmap(screen, kImageWidth, kImageHeight)};
    {
        const MemoryDC memory{screen};
        const ScopedSelect selected{memory, bitmap};
        // The background is the mask colour that SetPicture treats as transparent, so a picture
        // read here and set again keeps its transparent parts. A command without images gives a
        // plain area of that colour.
        const GdiBrush grey{kImageMask};
        const RECT all{0, 0, kImageWidth, kImageHeight};
        ::FillRect(memory, &all, grey);
        if (_IMAGELIST* images = command->GetImageList(); images && ImageList_GetImageCount(images) > 0) {
            // ImageList_GetIcon makes a new icon that belongs to the caller, hence the
            // DestroyIcon.
            if (HICON icon = ImageList_GetIcon(images, 0, ILD_NORMAL)) {
                ::DrawIconEx(memory, 0, 0, icon, kImageWidth, kImageHeight, 0, nullptr, DI_NORMAL);
                ::DestroyIcon(icon);
            }
        }
    }
    PICTDESC description{.cbSizeofstruct = sizeof(PICTDESC), .picType = PICTYPE_BITMAP};
    description.bmp.hbitmap = bitmap;
    ComPtr<IDispatch> picture;
    // TRUE hands the bitmap to the picture. On failure the GdiBitmap still owns and frees it;
    // after success, both would delete it without the Detach below.
    if (FAILED(
            ::OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(picture.Put()))))
        return nullptr;
    // The picture owns the bitmap now.
    static_cast<void>(bitmap.Detach());
    return picture;
}

void COmCommandBarItem::SetPicture(IUnknown* picture) {
    using namespace command_bar_items;
    const CUIModifyScope modifying{Control().GetOwner()};
    {
        ComPtr<IPicture> given;
        // A missing or unsuitable picture fails even for an item without a command object, while a
        // usable one is ignored there without an error.
        if (!picture || FAILED(picture->QueryInterface(IID_IPicture, reinterpret_cast<void**>(given.Put()))))
            ThrowOmError(E_FAIL);
        CHandlerCommand* command = Handler();
        if (!command)
            return;
        OLE_HANDLE handle = 0;
        if (FAILED(given->get_Handle(&handle)) || handle == 0)
            ThrowOmError(E_FAIL);
        // The handle still belongs to the picture, so it is not put in an owning type and must not
        // be deleted here.
        HBITMAP source = reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle));
        _IMAGELIST* images = command->GetOrMakeImageList();
        if (!images)
            ThrowOmError(E_OUTOFMEMORY);
        const WindowDC screen{::GetActiveWindow()};
        const GdiBitmap copy{::CreateCompatibleBitmap(screen, kImageWidth, kImageHeight)};
        {
            // A bitmap can be selected into one device context at a time, so this block ends the
            // selections before the image list reads the copy.
            const MemoryDC from{screen};
            const MemoryDC to{screen};
            const ScopedSelect fromSelected{from, source};
            const ScopedSelect toSelected{to, copy};
            ::BitBlt(to, 0, 0, kImageWidth, kImageHeight, from, 0, 0, SRCCOPY);
        }
        // The old images go first so that the new one becomes image 0, the one that GetPicture
        // draws. Pixels in the mask colour turn transparent.
        ImageList_RemoveAll(images);
        ImageList_AddMasked(images, copy, kImageMask);
        CBarControlRef& control = Control();
        if (control.GetKind() == CBarControlRef::Kind::BarItem)
            command_bar_items::BarChanged(*control.GetBar());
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
    // A command that belongs to no extension is not an error: the caller gets S_OK with GUID_NULL
    // here, and with number 0 from GetExtensionCommand.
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
    // The id is copied first because SendMessage runs the command before it returns, and the
    // command may remove this very item.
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
        // MFS_GRAYED covers both the grayed and the disabled bit, so either one makes the item
        // read as not enabled. An item that is not in its menu at the moment reads as not enabled
        // too.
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
        command_bar_items::BarChanged(*control.GetBar());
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
        // Any check state other than Checked reads as 0.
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
    // The call takes effect while the command is being updated and changes nothing at other times.
    // 1 checks the item, and any other value unchecks it.
    if (CHandlerCommand* command = Handler(); command && command->IsUpdating())
        command->CheckUpdate(checked == 1);
}

// Button

namespace {

/// The one wrapper of each bar item's button while clients hold it; the item lives as long as its wrapper does. Kept
/// for the process, as the model's heap is, so that a wrapper let go at exit still finds it.
std::unordered_map<const CBarItem*, COmBarButton*>& ButtonWrappers() {
    static auto* wrappers = new std::unordered_map<const CBarItem*, COmBarButton*>;
    return *wrappers;
}

}  // namespace

COmBarButton::~COmBarButton() {
    // m_button is set just for a wrapper listed in the table, so one made without an entry does
    // not remove another's. The entry must go with the wrapper, or a later lookup would return a
    // freed object.
    if (m_button)
        ButtonWrappers().erase(m_button);
}

ComPtr<IOmApplication> COmBarButton::GetApplication() const {
    // Called for its check alone: it throws once the button's item has gone, though the
    // application itself does not depend on the item.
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
    // The pointer is taken before the reference is moved away below. An item that is not on a bar
    // gives null, and its wrapper is made anew for each call.
    const CBarItem* button =
        item && item->GetKind() == CBarControlRef::Kind::BarItem ? item->GetBarItem().get() : nullptr;
    if (const auto found = button ? ButtonWrappers().find(button) : ButtonWrappers().end();
        found != ButtonWrappers().end()) {
        // Reusing a wrapper bypasses MakeOmOverRef, so the result pointer and the version are
        // checked here. QueryInterface then adds the caller's own reference to the shared wrapper.
        if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
            return checked;
        return found->second->QueryInterface(__uuidof(IOmBarButton), reinterpret_cast<void**>(result));
    }
    const HRESULT made = MakeOmOverRef<COmBarButton>(std::move(item), version, result);
    if (SUCCEEDED(made) && button) {
        auto& wrapper = static_cast<COmBarButton&>(**result);
        try {
            // The entry is made before SetButton: should emplace throw, m_button stays null and
            // the destructor leaves the table alone. The table holds a bare pointer without a
            // reference, so it does not keep the wrapper alive.
            ButtonWrappers().emplace(button, &wrapper);
            wrapper.SetButton(button);
        } catch (...) {
            // Without room in the table the wrapper is one of its own.
        }
    }
    return made;
}

}  // namespace ledgrove
