// The references to bars and items that the object model hands around.
#include "ui/bars/command_bar_refs.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/controls/bars/bar_app.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/menu_bar.h"
#include "ui/bars/command_bars.h"
#include "ui/common/command_table.h"

namespace ledgrove {
namespace {

std::string MenuItemText(HMENU menu, int position) {
    char text[256] = {};
    ::GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

std::string TipOf(CommandId id) {
    CTBarApp* host = CTBarApp::GetCurrent();
    return host ? host->GetCommandTip(id) : std::string{};
}

/// The tool tip of a bar item: a text button's own text, else its command's tip.
std::string TipOfItem(const CBarItem& item) {
    if (item.IsSeparator())
        return {};
    if (!item.GetText().empty() && item.GetMenu())
        return item.GetText();
    const std::string tip = TipOf(item.GetCommandId());
    return tip.empty() ? item.GetText() : tip;
}

/// The object model's number of an item's kind.
long TypeOfKind(BarItemKind kind) {
    switch (kind) {
    case BarItemKind::Button:
        return 1;
    case BarItemKind::PopupButton:
        return 0;
    case BarItemKind::ComboButton:
        return 4;
    case BarItemKind::Control:
        return 3;
    case BarItemKind::Separator:
        return 2;
    case BarItemKind::Group:
        return 5;
    }
    return 1;
}

}  // namespace

CFrameCommandBars* FindBarRecord(const CBarWnd* bar) {
    if (!bar)
        return nullptr;
    for (CFrameCommandBars* record : CFrameCommandBars::GetAll()) {
        if (std::ranges::any_of(record->GetBars(), [bar](const auto& listed) { return listed.get() == bar; }))
            return record;
    }
    return nullptr;
}

bool IsBarDefListed(const CBarDef* definition) {
    return definition && std::ranges::any_of(CCommandTable::Get().GetDefaultBars(),
                                             [definition](const auto& listed) { return listed.get() == definition; });
}

std::string MenuTextToCaption(std::string text) {
    if (const std::size_t mark = text.find('&'); mark != std::string::npos)
        text.erase(mark, 1);
    return text;
}

HMENU GetMainMenu() {
    const CFrameCommandBars* record = CFrameCommandBars::OfMainWindow();
    const CTMenu* bar = record ? record->GetMenuBar() : nullptr;
    return bar ? bar->GetHMENU() : nullptr;
}

std::optional<MenuOpener> FindMenuOpener(HMENU menu) {
    const auto search = [menu](const auto& self, HMENU in) -> std::optional<MenuOpener> {
        for (int position = 0; position < ::GetMenuItemCount(in); ++position) {
            HMENU popup = ::GetSubMenu(in, position);
            if (!popup)
                continue;
            if (popup == menu)
                return MenuOpener{in, position};
            if (auto found = self(self, popup))
                return found;
        }
        return std::nullopt;
    };
    HMENU main = GetMainMenu();
    return main && menu ? search(search, main) : std::nullopt;
}

namespace {

std::map<HMENU, std::string>& MenuNames() {
    static std::map<HMENU, std::string> names;
    return names;
}

}  // namespace

std::string GetMenuName(HMENU menu) {
    if (const std::optional<MenuOpener> opener = FindMenuOpener(menu))
        return MenuTextToCaption(MenuItemText(opener->parent, opener->position));
    if (const auto named = MenuNames().find(menu); named != MenuNames().end() && ::IsMenu(menu))
        return named->second;
    return menu && menu == GetMainMenu() ? "Menu Bar" : "Menu";
}

void SetMenuName(HMENU menu, std::string name) {
    if (const std::optional<MenuOpener> opener = FindMenuOpener(menu)) {
        MENUITEMINFOA info{.cbSize = sizeof(MENUITEMINFOA), .fMask = MIIM_STRING};
        info.dwTypeData = name.data();
        ::SetMenuItemInfoA(opener->parent, static_cast<UINT>(opener->position), TRUE, &info);
        return;
    }
    MenuNames()[menu] = std::move(name);
}

CBarWnd* FindBarOfCommand(const CBarWnd& from, CommandId id) {
    if (id == 0)
        return nullptr;
    for (const auto& bar : from.GetManager().GetBars()) {
        if (bar->GetBarId() == id || bar->GetOwnCommand() == id)
            return bar.get();
    }
    return nullptr;
}

// A bar.

bool CBarRef::IsAlive() const {
    switch (GetKind()) {
    case Kind::BarWindow:
        return FindBarRecord(m_bar) != nullptr;
    case Kind::Menu:
        return ::IsMenu(m_menu) != FALSE;
    case Kind::Definition:
        return IsBarDefListed(m_definition);
    }
    return false;
}

int CBarRef::GetCount() const {
    switch (GetKind()) {
    case Kind::BarWindow:
        return m_bar->GetItemCount();
    case Kind::Menu:
        return std::max(::GetMenuItemCount(m_menu), 0);
    case Kind::Definition:
        return m_definition->GetItemCount();
    }
    return 0;
}

std::unique_ptr<CBarControlRef> CBarRef::GetControl(int index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    switch (GetKind()) {
    case Kind::BarWindow:
        return std::make_unique<CBarControlRef>(m_owner, m_bar->GetItems()[static_cast<std::size_t>(index)], *m_bar);
    case Kind::Menu:
        return std::make_unique<CBarControlRef>(m_owner, m_menu, index);
    case Kind::Definition:
        return std::make_unique<CBarControlRef>(m_owner, *m_definition, index);
    }
    return nullptr;
}

std::unique_ptr<CBarControlRef> CBarRef::FindControlByCaption(const std::string& text) const {
    for (int index = 0; index < GetCount(); ++index) {
        std::unique_ptr<CBarControlRef> control = GetControl(index);
        const std::string caption =
            GetKind() == Kind::Menu ? MenuTextToCaption(MenuItemText(m_menu, index)) : control->GetTooltip();
        if (caption == text)
            return control;
    }
    return nullptr;
}

std::unique_ptr<CBarControlRef> CBarRef::FindControlById(CommandId id) const {
    switch (GetKind()) {
    case Kind::BarWindow:
        if (const std::optional<int> found = m_bar->FindByCommandID(id))
            return GetControl(*found);
        return nullptr;
    case Kind::Menu: {
        // Depth first, where the items stand.
        const auto search = [&](const auto& self, HMENU menu) -> std::unique_ptr<CBarControlRef> {
            for (int position = 0; position < ::GetMenuItemCount(menu); ++position) {
                if (HMENU popup = ::GetSubMenu(menu, position)) {
                    if (auto found = self(self, popup))
                        return found;
                } else if (::GetMenuItemID(menu, position) == id) {
                    return std::make_unique<CBarControlRef>(m_owner, menu, position);
                }
            }
            return nullptr;
        };
        return search(search, m_menu);
    }
    case Kind::Definition:
        for (int index = 0; index < m_definition->GetItemCount(); ++index) {
            if (m_definition->GetItemId(index) == id)
                return GetControl(index);
        }
        return nullptr;
    }
    return nullptr;
}

namespace {

// Items hidden from their menus. A menu shows every item that it holds, so a hidden item is taken out and kept here.
// Each menu with hidden items keeps its order: the items it holds and the hidden ones where they stood. Before each
// use the order is brought up to what the menu holds then, so that the items added or removed meanwhile take their
// places and a hidden item still goes back between the items that it stood between.

/// What names a menu's item apart from its place: the command it runs or the pop-up it opens; a separator has none.
struct MenuEntryKey {
    UINT id = 0;
    HMENU popup = nullptr;

    bool Names() const { return id != 0 || popup != nullptr; }
    bool operator==(const MenuEntryKey&) const = default;
};

MenuEntryKey KeyAt(HMENU menu, int position) {
    if (HMENU popup = ::GetSubMenu(menu, position))
        return {0, popup};
    if (::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR)
        return {};
    return {::GetMenuItemID(menu, position), nullptr};
}

struct HiddenMenuItem {
    int token = 0;
    HMENU menu = nullptr;
    MENUITEMINFOA info{};
    std::string text;
    MenuEntryKey key;
};

/// One place of a menu's order: an item that the menu holds, or the token of a hidden one.
struct MenuSlot {
    MenuEntryKey key;
    int hidden = 0;
};

std::vector<HiddenMenuItem>& HiddenMenuItems() {
    static std::vector<HiddenMenuItem> items;
    return items;
}

std::map<HMENU, std::vector<MenuSlot>>& MenuOrders() {
    static std::map<HMENU, std::vector<MenuSlot>> orders;
    return orders;
}

/// What the menus that have gone kept is dropped.
void DropGoneMenus() {
    std::erase_if(HiddenMenuItems(), [](const HiddenMenuItem& item) { return !::IsMenu(item.menu); });
    std::erase_if(MenuOrders(), [](const auto& order) { return !::IsMenu(order.first); });
}

/// The item hidden from the menu, by the token of the reference that hid it or by its name; null for none.
HiddenMenuItem* FindHidden(HMENU menu, const MenuEntryKey& key, int token) {
    for (HiddenMenuItem& item : HiddenMenuItems()) {
        if (item.menu == menu && ((token != 0 && item.token == token) || (key.Names() && item.key == key)))
            return &item;
    }
    return nullptr;
}

/// The menu's order brought up to the items it holds now, matched against the order kept by their longest common
/// run: the kept items that left are dropped, the new ones stand where they are, and each hidden item stays after the
/// item it followed.
std::vector<MenuSlot>& OrderOf(HMENU menu) {
    std::vector<MenuSlot>& order = MenuOrders()[menu];
    std::vector<MenuEntryKey> now;
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position)
        now.push_back(KeyAt(menu, position));
    std::vector<std::size_t> kept;
    for (std::size_t index = 0; index < order.size(); ++index) {
        if (order[index].hidden == 0)
            kept.push_back(index);
    }
    const std::size_t n = kept.size();
    const std::size_t m = now.size();
    std::vector<std::size_t> common((n + 1) * (m + 1), 0);
    const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return common[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;)
            at(i, j) = order[kept[i]].key == now[j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    }
    std::vector<MenuSlot> merged;
    std::size_t next = 0;
    const auto hiddenUpTo = [&](std::size_t end) {
        for (; next < end; ++next) {
            if (order[next].hidden != 0)
                merged.push_back(order[next]);
        }
    };
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < n && j < m) {
        if (order[kept[i]].key == now[j]) {
            hiddenUpTo(kept[i]);
            next = kept[i] + 1;
            merged.push_back({now[j]});
            ++i;
            ++j;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            merged.push_back({now[j++]});
        }
    }
    hiddenUpTo(order.size());
    for (; j < m; ++j)
        merged.push_back({now[j]});
    order = std::move(merged);
    return order;
}

/// The index in the order of the item that the menu holds at the position, or of the hidden item.
std::optional<std::size_t> SlotOf(const std::vector<MenuSlot>& order, int position, int hidden) {
    int shown = 0;
    for (std::size_t index = 0; index < order.size(); ++index) {
        if (hidden != 0 ? order[index].hidden == hidden : order[index].hidden == 0 && shown++ == position)
            return index;
    }
    return std::nullopt;
}

/// A menu without hidden items keeps no order.
void ForgetOrderWhenNoneHidden(HMENU menu) {
    const std::vector<MenuSlot>& order = MenuOrders()[menu];
    if (std::ranges::none_of(order, [](const MenuSlot& slot) { return slot.hidden != 0; }))
        MenuOrders().erase(menu);
}

}  // namespace

// An item.

CBarControlRef::CBarControlRef(const CCommandGroupRef& owner, HMENU menu, int position)
    : m_owner(owner), m_menu(menu), m_menuPosition(position) {
    if (HMENU popup = ::GetSubMenu(menu, position))
        m_menuPopup = popup;
    else
        m_menuId = ::GetMenuItemID(menu, position);
}

std::unique_ptr<CBarControlRef> CBarControlRef::Clone() const {
    auto copy = std::unique_ptr<CBarControlRef>(new CBarControlRef(m_owner));
    copy->m_item = m_item;
    copy->m_bar = m_bar;
    copy->m_menu = m_menu;
    copy->m_menuId = m_menuId;
    copy->m_menuPopup = m_menuPopup;
    copy->m_menuPosition = m_menuPosition;
    copy->m_hiddenToken = m_hiddenToken;
    copy->m_definition = m_definition;
    copy->m_index = m_index;
    return copy;
}

bool CBarControlRef::IsAlive() const {
    switch (GetKind()) {
    case Kind::BarItem:
        // Removed from its bar, through any wrapper, the item is gone for every wrapper.
        return FindInBar().has_value();
    case Kind::MenuItem:
        return ::IsMenu(m_menu) != FALSE;
    case Kind::Definition:
        return IsBarDefListed(m_definition);
    }
    return false;
}

std::optional<int> CBarControlRef::FindInBar() const {
    if (!m_item || !FindBarRecord(m_bar))
        return std::nullopt;
    const CBarItemList& items = m_bar->GetItems();
    const auto found = std::ranges::find(items, m_item);
    if (found == items.end())
        return std::nullopt;
    return static_cast<int>(found - items.begin());
}

std::optional<int> CBarControlRef::FindInMenu() const {
    if (!m_menu || !::IsMenu(m_menu))
        return std::nullopt;
    // A separator that this reference hid is not the one that may stand where it stood.
    if (m_hiddenToken != 0 && FindHidden(m_menu, {}, m_hiddenToken))
        return std::nullopt;
    const int count = ::GetMenuItemCount(m_menu);
    const auto matches = [&](int position) {
        if (m_menuPopup)
            return ::GetSubMenu(m_menu, position) == m_menuPopup;
        if (::GetSubMenu(m_menu, position))
            return false;
        const UINT id = ::GetMenuItemID(m_menu, position);
        if (m_menuId != 0)
            return id == m_menuId;
        // A separator: only where it stood.
        return (::GetMenuState(m_menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR) != 0;
    };
    if (m_menuPosition >= 0 && m_menuPosition < count && matches(m_menuPosition))
        return m_menuPosition;
    if (!m_menuPopup && m_menuId == 0)
        return std::nullopt;
    for (int position = 0; position < count; ++position) {
        if (matches(position))
            return position;
    }
    return std::nullopt;
}

HMENU CBarControlRef::GetSubMenu() const {
    return FindInMenu() ? m_menuPopup : nullptr;
}

std::optional<bool> CBarControlRef::IsMenuItemVisible() const {
    if (GetKind() != Kind::MenuItem)
        return std::nullopt;
    if (FindInMenu())
        return true;
    if (FindHidden(m_menu, {m_menuId, m_menuPopup}, m_hiddenToken))
        return false;
    return std::nullopt;
}

bool CBarControlRef::SetMenuItemVisible(bool visible) {
    if (GetKind() != Kind::MenuItem || !::IsMenu(m_menu))
        return false;
    DropGoneMenus();
    const HiddenMenuItem* hidden = FindHidden(m_menu, {m_menuId, m_menuPopup}, m_hiddenToken);
    if (!visible) {
        if (hidden)
            return true;
        const std::optional<int> position = FindInMenu();
        if (!position)
            return false;
        const UINT at = static_cast<UINT>(*position);
        static int lastToken = 0;
        HiddenMenuItem item{.token = ++lastToken, .menu = m_menu, .key = KeyAt(m_menu, *position)};
        item.info = MENUITEMINFOA{.cbSize = sizeof(MENUITEMINFOA),
                                  .fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS |
                                           MIIM_DATA | MIIM_STRING | MIIM_BITMAP};
        if (!::GetMenuItemInfoA(m_menu, at, TRUE, &item.info))
            return false;
        std::vector<char> text(item.info.cch + 1, '\0');
        item.info.dwTypeData = text.data();
        item.info.cch = static_cast<UINT>(text.size());
        ::GetMenuItemInfoA(m_menu, at, TRUE, &item.info);
        item.text = text.data();
        item.info.dwTypeData = nullptr;
        std::vector<MenuSlot>& order = OrderOf(m_menu);
        order[*SlotOf(order, *position, 0)].hidden = item.token;
        ::RemoveMenu(m_menu, at, MF_BYPOSITION);
        m_hiddenToken = item.token;
        HiddenMenuItems().push_back(std::move(item));
        return true;
    }
    if (!hidden)
        return FindInMenu().has_value();
    std::vector<MenuSlot>& order = OrderOf(m_menu);
    const std::size_t slot = *SlotOf(order, 0, hidden->token);
    const int place = static_cast<int>(std::count_if(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(slot),
                                                     [](const MenuSlot& before) { return before.hidden == 0; }));
    MENUITEMINFOA info = hidden->info;
    if (info.fType & MFT_SEPARATOR)
        info.fMask &= ~UINT{MIIM_STRING};
    else
        info.dwTypeData = const_cast<char*>(hidden->text.c_str());
    ::InsertMenuItemA(m_menu, static_cast<UINT>(place), TRUE, &info);
    order[slot] = {hidden->key};
    std::erase_if(HiddenMenuItems(),
                  [token = hidden->token](const HiddenMenuItem& item) { return item.token == token; });
    ForgetOrderWhenNoneHidden(m_menu);
    m_hiddenToken = 0;
    m_menuPosition = place;
    return true;
}

bool CBarControlRef::ForgetHiddenMenuItem() {
    if (GetKind() != Kind::MenuItem || !::IsMenu(m_menu))
        return false;
    DropGoneMenus();
    const HiddenMenuItem* hidden = FindHidden(m_menu, {m_menuId, m_menuPopup}, m_hiddenToken);
    if (!hidden)
        return false;
    const int token = hidden->token;
    std::vector<MenuSlot>& order = OrderOf(m_menu);
    std::erase_if(order, [token](const MenuSlot& slot) { return slot.hidden == token; });
    std::erase_if(HiddenMenuItems(), [token](const HiddenMenuItem& item) { return item.token == token; });
    ForgetOrderWhenNoneHidden(m_menu);
    return true;
}

long CBarControlRef::GetType() const {
    switch (GetKind()) {
    case Kind::BarItem:
        return TypeOfKind(m_item->GetKind());
    case Kind::MenuItem: {
        const std::optional<int> position = FindInMenu();
        if (!position)
            return 1;
        if (::GetSubMenu(m_menu, *position))
            return 0;
        return (::GetMenuState(m_menu, static_cast<UINT>(*position), MF_BYPOSITION) & MF_SEPARATOR) ? 2 : 1;
    }
    case Kind::Definition:
        if (CBarItemRef item = CreateBarItem())
            return TypeOfKind(item->GetKind());
        return 1;
    }
    return 1;
}

std::string CBarControlRef::GetTooltip() const {
    switch (GetKind()) {
    case Kind::BarItem:
        return TipOfItem(*m_item);
    case Kind::MenuItem:
        if (const std::optional<int> position = FindInMenu())
            return MenuItemText(m_menu, *position);
        if (const HiddenMenuItem* hidden = FindHidden(m_menu, {m_menuId, m_menuPopup}, m_hiddenToken))
            return hidden->text;
        return {};
    case Kind::Definition:
        if (CBarItemRef item = CreateBarItem())
            return TipOfItem(*item);
        return {};
    }
    return {};
}

std::string CBarControlRef::GetCaption() const {
    const CommandId id = GetId();
    if (const CDynamicCommand* command = FindDynamicCommand(id))
        return command->GetDescription();
    return LoadCommandTexts(id).prompt;
}

void CBarControlRef::SetCaption(const std::string& text) const {
    if (GetKind() != Kind::MenuItem)
        return;
    const std::optional<int> position = FindInMenu();
    if (!position) {
        if (HiddenMenuItem* hidden = FindHidden(m_menu, {m_menuId, m_menuPopup}, m_hiddenToken))
            hidden->text = text;
        return;
    }
    MENUITEMINFOA info{.cbSize = sizeof(MENUITEMINFOA), .fMask = MIIM_STRING};
    std::string copy = text;
    info.dwTypeData = copy.data();
    ::SetMenuItemInfoA(m_menu, static_cast<UINT>(*position), TRUE, &info);
}

CommandId CBarControlRef::GetId() const {
    switch (GetKind()) {
    case Kind::BarItem:
        return m_item->GetCommandId();
    case Kind::MenuItem:
        return IsMenuItemVisible().has_value() ? m_menuId : 0;
    case Kind::Definition:
        return m_definition->GetItemId(m_index);
    }
    return 0;
}

CBarItemRef CBarControlRef::CreateBarItem() const {
    switch (GetKind()) {
    case Kind::BarItem:
        return m_item->Clone();
    case Kind::MenuItem:
        if (!FindInMenu())
            return nullptr;
        if (m_menuPopup) {
            CBarItemRef popup = CreateBarPopupBtn(0, item_style::kNoImage);
            popup->SetMenu(m_menuPopup);
            popup->SetText(MenuTextToCaption(MenuItemText(m_menu, *FindInMenu())));
            return popup;
        }
        return MakeBarItem(m_menuId, 0);
    case Kind::Definition:
        if (const std::optional<BarItemSpec> spec = m_definition->GetItem(m_index))
            return MakeBarItem(spec->id, spec->style);
        return nullptr;
    }
    return nullptr;
}

CDynamicCommand* CBarControlRef::GetHandlerCommand() const {
    const CommandId id = GetId();
    if (id == 0)
        return nullptr;
    // A definition's added commands are the application's.
    return GetKind() == Kind::Definition ? CCommandGroup::GetDefault().Lookup(id) : m_owner.GetGroup().Lookup(id);
}

std::optional<int> CBarControlRef::GetIndex() const {
    switch (GetKind()) {
    case Kind::BarItem:
        return FindInBar();
    case Kind::MenuItem:
        return FindInMenu();
    case Kind::Definition:
        return m_index;
    }
    return std::nullopt;
}

}  // namespace ledgrove
