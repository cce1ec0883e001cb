// Bars and their items as the object model walks and changes them: a reference to a bar (a bar window, a menu or a
// bar definition of the command vocabulary) and to one item of one, whichever of the three it is. Each carries the
// command group in which the commands that a caller adds are registered.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/ports/wrapper_link.h"
#include "platform/base/scope.h"
#include "platform/base/system/win32.h"
#include "platform/controls/bars/bar_item.h"
#include "platform/framework/dynamic_command.h"
#include "platform/framework/ui_modify_context.h"

namespace ledgrove {

class CBarDef;
class CBarWnd;
class CFrameCommandBars;

/// The owner of the command group that added commands join: a document's, a chart's, or none for the application's.
struct CCommandGroupRef {
    /// The document or chart, whose wrapper cache tells the references' wrappers that it has gone; null for none.
    void* owner = nullptr;
    WrapperCache* ownerCache = nullptr;
    CCommandGroup* group = nullptr;

    CCommandGroup& GetGroup() const { return group ? *group : CCommandGroup::GetDefault(); }
};

/// Opens the UI modify context of the command group's owner for the length of one change of a bar or an item, so
/// that what the change records is the owner's; the application's group opens none.
class CUIModifyScope : NonCopyable {
public:
    explicit CUIModifyScope(const CCommandGroupRef& owner)
        : m_context{owner.group ? &owner.group->GetUIModifyContext() : nullptr} {
        if (m_context)
            m_context->Open();
    }
    ~CUIModifyScope() {
        if (m_context)
            m_context->Close();
    }

private:
    CUIModifyContext* m_context;
};

/// Whether a bar window is still one of a frame's bars, and the record of its frame; null when it has gone.
CFrameCommandBars* FindBarRecord(const CBarWnd* bar);
/// Whether a bar definition is still in the command table.
bool IsBarDefListed(const CBarDef* definition);
/// A menu item's text without its first "&": "E&xit" is "Exit", and of "&&" only the first goes.
std::string MenuTextToCaption(std::string text);
/// The main window's menu, or null.
HMENU GetMainMenu();
/// Where the item that opens the pop-up stands in the main menu or one of its pop-ups; nothing for a menu that hangs
/// nowhere, the main menu among them.
struct MenuOpener {
    HMENU parent = nullptr;
    int position = -1;
};
std::optional<MenuOpener> FindMenuOpener(HMENU menu);
/// The text of the item that opens the pop-up, without its "&"; the menu's own name otherwise ("Menu Bar" for the
/// main menu, "Menu" for one that hangs nowhere).
std::string GetMenuName(HMENU menu);
/// A pop-up that hangs nowhere takes a name of its own.
void SetMenuName(HMENU menu, std::string name);

class CBarControlRef;

/// A bar: exactly one of a bar window, a menu (its handle) and a bar definition.
class CBarRef : NonCopyable {
public:
    enum class Kind { Definition = 0, Menu = 1, BarWindow = 2 };

    CBarRef(const CCommandGroupRef& owner, CBarWnd& bar) : m_owner(owner), m_bar(&bar) {}
    CBarRef(const CCommandGroupRef& owner, HMENU menu) : m_owner(owner), m_menu(menu) {}
    CBarRef(const CCommandGroupRef& owner, CBarDef& definition) : m_owner(owner), m_definition(&definition) {}

    Kind GetKind() const { return m_bar ? Kind::BarWindow : m_definition ? Kind::Definition : Kind::Menu; }
    const CCommandGroupRef& GetOwner() const { return m_owner; }
    CBarWnd* GetBarWindow() const { return m_bar; }
    HMENU GetMenu() const { return m_menu; }
    CBarDef* GetDefinition() const { return m_definition; }
    WrapperCache& GetWrapperCache() { return m_wrappers; }

    /// Whether what it names still exists: the bar in its frame, the menu, the definition in the command table.
    bool IsAlive() const;
    int GetCount() const;
    /// A new reference to the item at a position from 0; null past the end.
    std::unique_ptr<CBarControlRef> GetControl(int index) const;
    /// The first item whose caption equals the text exactly: a bar's and a definition's items by their tool tips, a
    /// menu's by their texts without the first "&". Null when none does.
    std::unique_ptr<CBarControlRef> FindControlByCaption(const std::string& text) const;
    /// The item of the command; in a menu its pop-ups are searched too. Null when none has it.
    std::unique_ptr<CBarControlRef> FindControlById(CommandId id) const;

private:
    CCommandGroupRef m_owner;
    CBarWnd* m_bar = nullptr;
    HMENU m_menu = nullptr;
    CBarDef* m_definition = nullptr;
    WrapperCache m_wrappers;
};

/// One item: exactly one of a bar's item, a menu's item and an entry of a bar definition. A menu item is named by its
/// menu and what it runs or opens, and found anew where it stands each time; it may be found gone.
class CBarControlRef : NonCopyable {
public:
    enum class Kind { Definition = 0, MenuItem = 1, BarItem = 2 };

    CBarControlRef(const CCommandGroupRef& owner, CBarItemRef item, CBarWnd& bar)
        : m_owner(owner), m_item(std::move(item)), m_bar(&bar) {}
    /// The menu's item at the position now.
    CBarControlRef(const CCommandGroupRef& owner, HMENU menu, int position);
    CBarControlRef(const CCommandGroupRef& owner, CBarDef& definition, int index)
        : m_owner(owner), m_definition(&definition), m_index(index) {}

    Kind GetKind() const { return m_item ? Kind::BarItem : m_definition ? Kind::Definition : Kind::MenuItem; }
    const CCommandGroupRef& GetOwner() const { return m_owner; }
    WrapperCache& GetWrapperCache() { return m_wrappers; }
    std::unique_ptr<CBarControlRef> Clone() const;
    /// Whether the item still exists: a bar item in its bar in its frame; the menu of a menu item, and the definition
    /// of an entry in the table. A menu item itself may still have gone.
    bool IsAlive() const;

    // A bar item.
    const CBarItemRef& GetBarItem() const { return m_item; }
    CBarWnd* GetBar() const { return m_bar; }
    /// The item's place in its bar, from 0; nothing when the bar no longer lists it or has gone.
    std::optional<int> FindInBar() const;

    // A menu item.
    HMENU GetMenu() const { return m_menu; }
    /// Where the item stands now; nothing when it has gone.
    std::optional<int> FindInMenu() const;
    /// The pop-up that the item opens, or null.
    HMENU GetSubMenu() const;
    /// True while the menu holds the item, false while it is hidden from it; nothing when it has gone.
    std::optional<bool> IsMenuItemVisible() const;
    /// Hiding takes the item out of its menu and keeps it, with its text, id, state, pictures and pop-up; showing
    /// puts it back where it stood among the items that the menu holds then. False when the item has gone.
    bool SetMenuItemVisible(bool visible);
    /// A hidden item is forgotten, never to be shown again; false when none is hidden.
    bool ForgetHiddenMenuItem();

    // A definition's entry.
    CBarDef* GetDefinition() const { return m_definition; }
    int GetDefinitionIndex() const { return m_index; }

    /// 0 pop-up, 1 button, 2 separator, 3 control, 4 button with a bar beside it, 5 group.
    long GetType() const;
    /// A bar item's and an entry's tool tip, a menu item's text; empty when the item has gone.
    std::string GetTooltip() const;
    /// What the command says of itself: a dynamic command's caption, else the first part of its texts.
    std::string GetCaption() const;
    /// A menu item's text; nothing for the other kinds.
    void SetCaption(const std::string& text) const;
    /// 0 when a menu item has gone.
    CommandId GetId() const;
    /// A new bar item that shows the same; null when a menu item has gone.
    CBarItemRef CreateBarItem() const;
    /// The dynamic command of the item's id in the owner's group; null for the others.
    CDynamicCommand* GetHandlerCommand() const;
    /// The position from 0 in the bar, the menu or the definition; nothing when it is no longer there.
    std::optional<int> GetIndex() const;

private:
    explicit CBarControlRef(const CCommandGroupRef& owner) : m_owner(owner) {}

    CCommandGroupRef m_owner;
    CBarItemRef m_item;
    CBarWnd* m_bar = nullptr;
    HMENU m_menu = nullptr;
    /// What the menu item runs, or the pop-up it opens; a separator is known only by its position.
    UINT m_menuId = 0;
    HMENU m_menuPopup = nullptr;
    int m_menuPosition = -1;
    /// The item that this reference hid, which only it can name when it is a separator.
    int m_hiddenToken = 0;
    CBarDef* m_definition = nullptr;
    int m_index = 0;
    WrapperCache m_wrappers;
};

/// The bar of a command bar item that a drop-down opens (its command id), in the frame of the item's bar; null for
/// none.
CBarWnd* FindBarOfCommand(const CBarWnd& from, CommandId id);

}  // namespace ledgrove
