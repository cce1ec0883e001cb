// The references to bars and items that the object model hands around.
#include "ui/bars/command_bar_refs.h"

#include <algorithm>
#include <map>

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
    if (!position)
        return;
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
        return FindInMenu() ? m_menuId : 0;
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
