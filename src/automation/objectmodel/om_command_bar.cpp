// A command bar or menu: its name, visibility, side and place, its items, its saved layout, the merge of a menu into
// the main menu, and its display as a pop-up menu for extensions.
#include "automation/objectmodel/om_command_bar.h"

#include <vector>

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_application_window.h"
#include "automation/objectmodel/om_command_bar_item.h"
#include "automation/objectmodel/om_dock_position.h"
#include "core/model/chart/chart.h"
#include "platform/base/system/registry.h"
#include "platform/controls/bars/bar_app.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/menu_bar.h"
#include "platform/controls/bars/menu_popup.h"
#include "ui/bars/command_bars.h"

namespace ledgrove {
namespace {

/// The value under which a bar's saved layout lies below its key.
constexpr char kStateValue[] = "BarState";

/// The standard commands above whose groups `InsertIntoMainMenu` puts a menu's entries, by position code from 1.
constexpr CommandId kMergeAnchors[] = {0xE101, 0xE103, 0x80F3, 0x800F, 0x8225, 0xE800, 0xE160,
                                       0x8017, 0x81FC, 0x8155, 0x140F, 0x804E, 0x81E3};

void Relayout(CBarWnd& bar) {
    if (CFrameCommandBars* record = FindBarRecord(&bar))
        record->RecalcBars();
}

/// The menu and position of the first item of the command in the menu or its pop-ups.
std::optional<MenuOpener> FindCommandItem(HMENU menu, CommandId id) {
    // Depth first: the items of a pop-up are searched before the entries that follow it. An
    // invalid menu handle counts -1 items, so the loop does not run.
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position) {
        if (HMENU popup = ::GetSubMenu(menu, position)) {
            if (auto found = FindCommandItem(popup, id))
                return found;
        } else if (::GetMenuItemID(menu, position) == id) {
            return MenuOpener{menu, position};
        }
    }
    return std::nullopt;
}

// Compares the handle with each frame's own menu bar, so a change in a nested pop-up refreshes
// nothing.
void RefreshMenuBar(HMENU menu) {
    for (CFrameCommandBars* record : CFrameCommandBars::GetAll()) {
        if (CTMenu* bar = record->GetMenuBar(); bar && bar->GetHMENU() == menu) {
            bar->Refresh();
            record->RecalcBars();
        }
    }
}

}  // namespace

// The bar window takes precedence: when it is given, the menu is ignored. The new reference passes
// to the wrapper, which then owns it.
ComPtr<IOmCommandBar> WrapCommandBar(const CCommandGroupRef& owner, CBarWnd* bar, HMENU menu) {
    std::unique_ptr<CBarRef> ref =
        bar ? std::make_unique<CBarRef>(owner, *bar) : std::make_unique<CBarRef>(owner, menu);
    ComPtr<IOmCommandBar> wrapper;
    ThrowIfFailed(GetOmCommandBar(std::move(ref), kOmModelVersion, wrapper.Put()));
    return wrapper;
}

ComPtr<IOmCommandBar> WrapContextMenu(CChart& chart, HMENU menu) {
    if (!menu)
        return nullptr;
    return WrapCommandBar({&chart, &chart.GetWrapperCache(), &chart.GetCommandGroup()}, nullptr, menu);
}

// A built-in bar is left as it is. A successful deletion ends in DropRef, after which `ref` must
// not be used, so everything needed from it is read before.
void COmCommandBar::DoDelete() {
    CBarRef& ref = Bar();
    const CUIModifyScope modifying{ref.GetOwner()};
    if (CBarWnd* bar = ref.GetBarWindow()) {
        if (bar->IsBuiltInBar())
            return;
        // The frame's record is looked up while the bar still exists, and the bars are laid out
        // after it has been deleted. Without a record the reference is dropped all the same.
        if (CFrameCommandBars* record = FindBarRecord(bar)) {
            record->DeleteUserBar(*bar);
            record->RecalcBars();
        }
        DropRef();
        return;
    }
    // A menu for which no opening item is found stays and keeps its reference. RemoveMenu detaches
    // the pop-up without destroying it, so the handle itself stays valid.
    if (const std::optional<MenuOpener> opener = FindMenuOpener(ref.GetMenu())) {
        ::RemoveMenu(opener->parent, static_cast<UINT>(opener->position), MF_BYPOSITION);
        RefreshMenuBar(opener->parent);
        DropRef();
    }
}

void COmCommandBar::DoReset() {
    const CUIModifyScope modifying{Bar().GetOwner()};
    CBarWnd* bar = Bar().GetBarWindow();
    if (!bar || !bar->IsBuiltInBar())
        return;
    bar->Reset();
    Relayout(*bar);
}

ComPtr<IOmCommandBarItems> COmCommandBar::GetItems() const {
    CBarRef& ref = Bar();
    // The items wrapper takes a reference of its own, so it does not depend on the one that this
    // wrapper may drop.
    std::unique_ptr<CBarRef> items = ref.GetBarWindow() ? std::make_unique<CBarRef>(ref.GetOwner(), *ref.GetBarWindow())
                                                        : std::make_unique<CBarRef>(ref.GetOwner(), ref.GetMenu());
    ComPtr<IOmCommandBarItems> wrapper;
    ThrowIfFailed(GetOmCommandBarItems(std::move(items), kOmModelVersion, wrapper.Put()));
    return wrapper;
}

bool COmCommandBar::GetBuiltIn() const {
    const CBarWnd* bar = Bar().GetBarWindow();
    // A menu has no bar window and counts as built in.
    return !bar || bar->IsBuiltInBar();
}

std::string COmCommandBar::GetName() const {
    CBarRef& ref = Bar();
    return ref.GetBarWindow() ? ref.GetBarWindow()->GetName() : GetMenuName(ref.GetMenu());
}

void COmCommandBar::SetName(const std::string& name) {
    CBarRef& ref = Bar();
    const CUIModifyScope modifying{ref.GetOwner()};
    if (CBarWnd* bar = ref.GetBarWindow()) {
        if (!bar->IsBuiltInBar())
            bar->SetName(name, true);
        return;
    }
    SetMenuName(ref.GetMenu(), name);
    // A pop-up's name shows in the menu that it hangs in, so that menu's bar is the one refreshed.
    // A menu without an opener skips this.
    if (const std::optional<MenuOpener> opener = FindMenuOpener(ref.GetMenu()))
        RefreshMenuBar(opener->parent);
}

bool COmCommandBar::GetVisible() const {
    const CBarWnd* bar = Bar().GetBarWindow();
    // A menu counts as visible, and SetVisible on one does nothing.
    return !bar || bar->IsUp();
}

void COmCommandBar::SetVisible(bool visible) {
    const CUIModifyScope modifying{Bar().GetOwner()};
    CBarWnd* bar = Bar().GetBarWindow();
    if (!bar)
        return;
    bar->Show(visible);
    Relayout(*bar);
}

ComPtr<IOmApplication> COmCommandBar::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IDispatch> COmCommandBar::GetParent() const {
    CBarRef& ref = Bar();
    if (!ref.GetBarWindow()) {
        if (const std::optional<MenuOpener> opener = FindMenuOpener(ref.GetMenu())) {
            ComPtr<IOmCommandBarItem> item;
            ThrowIfFailed(
                GetOmCommandBarItem(std::make_unique<CBarControlRef>(ref.GetOwner(), opener->parent, opener->position),
                                    kOmModelVersion, item.Put()));
            return ComPtr<IDispatch>{item.Get()};
        }
    }
    return ComPtr<IDispatch>{GetOmApplicationInterface().Get()};
}

std::int32_t COmCommandBar::GetPosition() const {
    const CBarWnd* bar = Bar().GetBarWindow();
    if (!bar)
        return 1;
    return DockPositionOfSide(bar->GetDockingSide());
}

void COmCommandBar::SetPosition(std::int32_t position) {
    const CUIModifyScope modifying{Bar().GetOwner()};
    CBarWnd* bar = Bar().GetBarWindow();
    if (!bar)
        return;
    const DockSide side = DockSideOfPosition(position);
    if (!bar->IsUp()) {
        bar->SetDockingSide(side);
        return;
    }
    if (bar->GetDockingSide() == side)
        return;
    // The place is read before the bar is hidden and moved, since its corner is where the floating
    // window will start.
    const Rect place = bar->GetPositionRect();
    bar->Show(false);
    if (side == DockSide::Floating) {
        // A docked place is relative to the frame's client area, while a floating one is on the
        // screen. With the client area at 100,50 on the screen, a bar at 0,20 floats at 100,70.
        POINT corner{place.left, place.top};
        ::ClientToScreen(bar->GetManager().GetFrame(), &corner);
        bar->Float({corner.x, corner.y});
        bar->Show(true);
    } else {
        bar->SetDockingSide(side);
        bar->GetManager().ShowNewBarDocked(*bar, side, 0);
    }
    Relayout(*bar);
}

std::int16_t COmCommandBar::GetLeft() const {
    const CBarWnd* bar = Bar().GetBarWindow();
    return bar ? static_cast<std::int16_t>(bar->GetPositionRect().left) : 0;
}

std::int16_t COmCommandBar::GetTop() const {
    const CBarWnd* bar = Bar().GetBarWindow();
    return bar ? static_cast<std::int16_t>(bar->GetPositionRect().top) : 0;
}

void COmCommandBar::MoveBy(int dx, int dy) {
    CBarWnd* bar = Bar().GetBarWindow();
    if (!bar || (dx == 0 && dy == 0))
        return;
    if (bar->IsFloating()) {
        const Rect place = bar->GetPositionRect();
        bar->Float({place.left + dx, place.top + dy});
        return;
    }
    // Docked, a bar moves along its row.
    const int along = IsHorizontalSide(bar->GetDockingSide()) ? dx : dy;
    // The row is kept, and the offset stops at 0. For a bar docked at the top with offset 10 and
    // left 40, SetLeft(15) passes -25, and 10 - 25 is raised to 0. SetTop leaves such a bar where
    // it is, since `along` is then 0.
    bar->SetDockPlace(bar->GetDockRow(), std::max(0, bar->GetDockOffset() + along));
    bar->GetManager().RequestLayout();
}

void COmCommandBar::SetLeft(std::int16_t left) {
    const CUIModifyScope modifying{Bar().GetOwner()};
    if (CBarWnd* bar = Bar().GetBarWindow())
        MoveBy(left - bar->GetPositionRect().left, 0);
}

void COmCommandBar::SetTop(std::int16_t top) {
    const CUIModifyScope modifying{Bar().GetOwner()};
    if (CBarWnd* bar = Bar().GetBarWindow())
        MoveBy(0, top - bar->GetPositionRect().top);
}

void COmCommandBar::DoInsertIntoMainMenu(std::int32_t position) {
    CBarRef& ref = Bar();
    // Position codes run from 1 to the table's length, here 13. Any other is ignored without an
    // error, and so is a command that the main menu lacks.
    if (position < 1 || position > static_cast<std::int32_t>(std::size(kMergeAnchors)))
        return;
    HMENU main = GetMainMenu();
    const std::optional<MenuOpener> anchor = main ? FindCommandItem(main, kMergeAnchors[position - 1]) : std::nullopt;
    if (!anchor)
        return;
    HMENU target = anchor->parent;
    // Up from the command to the separator that opens its group, or to the top.
    int insertion = 0;
    for (int above = anchor->position - 1; above >= 0; --above) {
        if (::GetMenuState(target, static_cast<UINT>(above), MF_BYPOSITION) & MF_SEPARATOR) {
            insertion = above;
            break;
        }
    }
    // With the separator at 3 and the command at 5, the new separator goes in at 3 and the entries
    // follow from 4, which pushes the old separator down to close the new group. With an insertion
    // point of 0 the entries go to the top and no separator is added.
    if (insertion > 0) {
        ::InsertMenuA(target, static_cast<UINT>(insertion), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
        ++insertion;
    }
    if (HMENU source = ref.GetMenu(); source && !ref.GetBarWindow()) {
        // The count is taken once, so that a menu merged into itself ends.
        const int count = ::GetMenuItemCount(source);
        // All entries are read before the first is inserted, since inserting into the same menu
        // would shift the positions still to be read.
        std::vector<std::pair<MENUITEMINFOA, std::string>> entries;
        for (int index = 0; index < count; ++index) {
            char text[256] = {};
            MENUITEMINFOA info{.cbSize = sizeof(MENUITEMINFOA),
                               .fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING | MIIM_STATE};
            info.dwTypeData = text;
            info.cch = sizeof text;
            if (::GetMenuItemInfoA(source, static_cast<UINT>(index), TRUE, &info))
                entries.emplace_back(info, text);
        }
        for (auto& [info, text] : entries) {
            // While the entries were read, dwTypeData pointed at the loop's buffer, which has
            // gone; it now has to point at the kept copy of the text.
            info.dwTypeData = text.data();
            ::InsertMenuItemA(target, static_cast<UINT>(insertion++), TRUE, &info);
        }
    }
    RefreshMenuBar(target);
}

void COmCommandBar::SaveState(const std::string& key) {
    // A menu, or a layout that cannot be saved, is told by the code alone.
    CBarWnd* bar = Bar().GetBarWindow();
    if (!bar || key.empty() || bar->GetManager().GetRegistryKey().empty())
        ThrowOmResultOnly(E_FAIL);
    // The layout goes under the current user, below the bars' own key: with a bars' key of A\Bars
    // and the name Mine, into A\Bars\Mine. Saving again under the same name replaces it.
    const RegKey saved = RegKey::OpenForWriting(HKEY_CURRENT_USER, bar->GetManager().GetRegistryKey() + "\\" + key);
    if (!saved || !saved.SetBinaryValue(kStateValue, bar->SaveState()))
        ThrowOmResultOnly(E_FAIL);
}

void COmCommandBar::RestoreState(const std::string& key) {
    CBarWnd* bar = Bar().GetBarWindow();
    if (!bar || key.empty() || bar->GetManager().GetRegistryKey().empty())
        ThrowOmResultOnly(E_FAIL);
    // Whether the bar is on screen is noted before loading, because loading can change the shown
    // mark that it is compared with below.
    const bool shown = bar->IsUp();
    const RegKey saved = RegKey::OpenForReading(HKEY_CURRENT_USER, bar->GetManager().GetRegistryKey() + "\\" + key);
    const std::optional<Bytes> state = saved ? saved.GetBinaryValue(kStateValue) : std::nullopt;
    if (!state || !bar->LoadState(*state))
        ThrowOmResultOnly(E_FAIL);
    // Restoring the layout of a hidden bar onto a shown one hides it; when the mark and the screen
    // agree, Show is not called.
    if (bar->IsMarkedShown() != shown)
        bar->Show(bar->IsMarkedShown());
    bar->ForceRecalc();
    Relayout(*bar);
}

ComPtr<IOmCommandBarItem> COmCommandBar::FindItemByCaption(const std::string& caption) const {
    CBarRef& ref = Bar();
    CBarWnd* bar = ref.GetBarWindow();
    CTBarApp* host = CTBarApp::GetCurrent();
    if (!bar || !host)
        return nullptr;
    // The caption is compared with the text that the program holds for the command, case included.
    // Separators are passed over.
    for (const CBarItemRef& item : bar->GetItems()) {
        if (!item->IsSeparator() && host->GetCommandMenuText(item->GetCommandId()) == caption) {
            ComPtr<IOmCommandBarItem> wrapper;
            ThrowIfFailed(GetOmCommandBarItem(std::make_unique<CBarControlRef>(ref.GetOwner(), item, *bar),
                                              kOmModelVersion, wrapper.Put()));
            return wrapper;
        }
    }
    return nullptr;
}

STDMETHODIMP COmCommandBar::GetCommandBar(IOmCommandBar** bar) {
    return Main().QueryInterface(__uuidof(IOmCommandBar), reinterpret_cast<void**>(bar));
}

STDMETHODIMP COmCommandBar::GetIdentifier(GUID* identifier) {
    if (!identifier)
        return E_POINTER;
    *identifier = GUID_NULL;
    // These extension methods answer with codes instead of throwing, so they test the owner and
    // the reference themselves and do not go through Bar().
    if (IsOwnerGone() || !m_ref || !m_ref->IsAlive())
        return E_UNEXPECTED;
    // The bar's id, or the menu's handle, in a namespace of the program's bars.
    *identifier = GUID{0, 0x6c65, 0x4267, {0x8a, 0x62, 0x61, 0x72, 0x73, 0x00, 0x00, 0x01}};
    // Data1 tells bars, or menus, apart among themselves, and the last byte keeps a bar and a menu
    // with the same number distinct. A menu's identifier means something for as long as its handle
    // exists.
    identifier->Data1 = m_ref->GetBarWindow() ? m_ref->GetBarWindow()->GetBarId()
                                              : static_cast<unsigned long>(HandleToUlong(m_ref->GetMenu()));
    identifier->Data4[7] = m_ref->GetBarWindow() ? 1 : 2;
    return S_OK;
}

STDMETHODIMP COmCommandBar::GetMenuValue(LONG* value) {
    if (!value)
        return E_POINTER;
    if (IsOwnerGone() || !m_ref || !m_ref->IsAlive())
        return E_UNEXPECTED;
    if (!m_ref->GetBarWindow())
        *value = HandleToLong(m_ref->GetMenu());
    return S_OK;
}

STDMETHODIMP COmCommandBar::TrackPopup(ULONG flags, LONG x, LONG y, LONG* result) {
    if (IsOwnerGone() || !m_ref || !m_ref->IsAlive())
        return E_UNEXPECTED;
    UINT chosen = 0;
    if (CBarWnd* bar = m_ref->GetBarWindow()) {
        std::vector<CommandId> commands;
        for (const CBarItemRef& item : bar->GetItems())
            commands.push_back(item->IsSeparator() ? 0 : item->GetCommandId());
        const CTPopupMenu menu = CTPopupMenu::FromCommands(commands);
        chosen = menu.TrackPopupMenu(flags, {x, y}, OmMainHandle());
    } else {
        chosen = static_cast<UINT>(::TrackPopupMenu(m_ref->GetMenu(), flags, x, y, 0, OmMainHandle(), nullptr));
    }
    // With TPM_RETURNCMD in the flags, TrackPopupMenu returns the chosen command, or 0 when
    // nothing was chosen; without it, the value tells success or failure. A caller that does not
    // want the value passes null.
    if (result)
        *result = static_cast<LONG>(chosen);
    return S_OK;
}

HRESULT GetOmCommandBar(std::unique_ptr<CBarRef> bar, int version, IOmCommandBar** result) {
    return MakeOmOverRef<COmCommandBar>(std::move(bar), version, result);
}

}  // namespace ledgrove
