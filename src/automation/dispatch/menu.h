// The menus that scripts and add-ons add to the editor: menus of the menu bar and additions to the views' context
// menus, each a collection of items that own Windows menu entries, and the routing of their items' commands to the
// scripts' handlers.
#pragma once

#include <cstdint>
#include <string>

#include "automation/dispatch/collection.h"
#include "platform/base/scope.h"
#include "platform/framework/command_target.h"

namespace ledgrove {

class CAutoChart;
class CAutoMenuItem;
class CCmdUI;
class CDiagramObject;
class CGrovDoc;

/// Where a menu is shown: the menu bar, or the context menus of one kind of thing.
namespace script_menu_kind {
constexpr std::int16_t kMenuBar = -1;
constexpr std::int16_t kShape = 0;
constexpr std::int16_t kLine = 1;
constexpr std::int16_t kTextBlock = 2;
/// Accepted, but no context menu shows it.
constexpr std::int16_t kUnused = 3;
constexpr std::int16_t kOleObject = 4;
constexpr std::int16_t kMasterItem = 5;
constexpr std::int16_t kAnyObject = 99;
constexpr std::int16_t kChart = 100;
constexpr std::int16_t kEveryContext = 1000;
}  // namespace script_menu_kind

/// The item commands of every script menu count up from here, across all menus, and are never used twice.
constexpr CommandId kFirstScriptMenuCommand = 45000;

/// What an item's command handler is asked: its state for the menu, its command, or its highlighting.
enum class ScriptMenuCode { Update, Command, Select };

/// A menu made with a client (the object that the event registry calls back) stays in the program's list of script
/// menus, which holds it, until it is removed by name or its client unregisters; one made without a client lives
/// while scripts hold it. Its elements are its items in menu order (element p is entry p - 1), found by their text.
class CAutoMenu : public CAutoCollection {
public:
    /// A client with a non-empty method name is registered for the menu command event, with the id as its filter.
    CAutoMenu(const std::string& text, IDispatch* client, const std::string& methodName, const VARIANT& id);
    ~CAutoMenu() override;

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    HMENU GetPopup() const { return m_popup; }
    std::int16_t GetKind() const { return m_kind; }
    void SetKind(std::int16_t kind) { m_kind = kind; }
    IDispatch* GetClient() const { return m_client.Get(); }
    /// The object or document whose context menu the menu is being added to; each is forgotten once it is gone.
    void SetContext(CDiagramObject* object, CGrovDoc* document);
    CDiagramObject* GetContextObject() const;
    CGrovDoc* GetContextDocument() const;

    /// Offers the command to the items in order; true when one took it.
    bool DispatchCommand(CommandId id, ScriptMenuCode code, CCmdUI* ui);
    /// Appends a separator and then a copy of each entry, with its id and state, when the menu has entries.
    void AppendEntriesTo(HMENU menu) const;
    /// The item's entry was renamed.
    void RenameEntry(CommandId id, const std::string& text);

    // The members of the table.
    ComPtr<IDispatch> GetApplication() const;
    std::int32_t GetCount() const { return CAutoCollection::GetCount(); }
    ComPtr<IDispatch> GetParent() const { return GetApplication(); }
    std::string GetText() const { return m_text; }
    /// Renames the menu: it is taken out of the menu bars and put back, so that it shows afterwards in any case.
    void SetText(const std::string& text);
    /// Whether the main window's menu bar has an entry with the title, in any case.
    bool GetVisible() const;
    /// Puts the menu into every registered menu bar before the Window and Help menus, or takes it out.
    void SetVisible(bool visible);
    /// "-" makes a new separator; a text that an entry has already answers that entry's item. Null when the entry
    /// cannot be made.
    ComPtr<IDispatch> AppendItem(const std::string& text);
    void DeleteAll();
    /// Deletes the item's entry, found by its text, and takes the item out.
    void DeleteItem(IDispatch* item);
    /// Before the item that `before` names by position or text; null when it names none.
    ComPtr<IDispatch> InsertItem(const std::string& text, const VARIANT& before);
    ComPtr<IDispatch> Item(const VARIANT& index) const { return CAutoCollection::Item(index); }

protected:
    std::string GetItemName(IDispatch* element) const override;
    void OnFinalRelease() override;

private:
    /// Step 1 of adding an item: the existing element with that text, if there is one.
    ComPtr<IDispatch> FindExisting(const std::string& text) const;

    HMENU m_popup;
    std::string m_text;
    ComPtr<IDispatch> m_client;
    /// The wrapper of the object, and that of the document's chart, whose context menu is being built.
    ComPtr<IDispatch> m_object;
    ComPtr<IDispatch> m_chart;
    std::int16_t m_kind = script_menu_kind::kMenuBar;
};

/// An item of a script menu. It knows its menu only while the menu lives.
class CAutoMenuItem : public CDispatchTarget {
public:
    CAutoMenuItem(CAutoMenu& menu, const std::string& text, CommandId id);
    ~CAutoMenuItem() override;

    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    CommandId GetCommandId() const { return m_id; }
    /// The menu has gone.
    void ForgetMenu() { m_menu = nullptr; }
    /// Takes the command when it is the item's: its state, or the events of its choice or its highlighting.
    bool OnCommand(CommandId id, ScriptMenuCode code, CCmdUI* ui);

    ComPtr<IDispatch> GetApplication() const;
    /// Setting it only keeps it: the menu shows it as it updates its entries.
    bool GetChecked() const { return m_checked; }
    void SetChecked(bool value) { m_checked = value; }
    bool GetEnabled() const { return m_enabled; }
    void SetEnabled(bool value) { m_enabled = value; }
    /// The menu; null once it has gone.
    ComPtr<IDispatch> GetParent() const;
    std::string GetText() const { return m_text; }
    void SetText(const std::string& text);

private:
    CAutoMenu* m_menu;
    std::string m_text;
    CommandId m_id;
    bool m_enabled = true;
    bool m_checked = false;
};

// The program's script menus.

/// Puts the menu into the menu bars and the list; false when no menu bar is registered.
bool InsertScriptMenu(CAutoMenu& menu);
/// Whether a registered menu bar has an entry with that title, in any case.
bool ScriptMenuExists(const std::string& title);
/// The first listed menu with that title, in any case, is hidden and leaves the list.
void RemoveScriptMenu(const std::string& title);
/// Every listed menu whose client has that id leaves the list and the menu bars. The event registry calls it when
/// the client unregisters.
void ReleaseMenusOfClient(double clientId);
/// The menu behind an IDispatch of this module, or null.
CAutoMenu* AsScriptMenu(IDispatch* object);
/// The context-menu kinds that the application's members accept.
bool IsScriptContextMenuKind(std::int16_t kind);
/// Set once the first context menu is made; never cleared.
void NoteScriptContextMenuMade();

/// Adds to a view's context menu, about to be shown for the object or the document with the context code (the
/// menu's id), the items that the scripts' handlers add to a fresh context-additions menu, and those of the listed
/// menus of that kind.
void AddScriptContextMenuItems(HMENU contextMenu, unsigned contextCode, CDiagramObject* object, CGrovDoc* document);
/// A popup of a frame is about to be shown: a listed menu's popup tells the handlers.
void OnScriptMenuPopup(HMENU popup);
/// An entry of a frame's menu is highlighted; true when a script item took it.
bool OnScriptMenuSelect(CommandId id, UINT flags, HMENU menu);
/// Offers the command to the items of the context-additions menu, then to those of the listed menus in order.
bool DispatchScriptMenuCommand(CommandId id, ScriptMenuCode code, CCmdUI* ui);

/// A menu bar that script menus go into, besides the main window's own.
void RegisterScriptMenuBar(HMENU menuBar);
void UnregisterScriptMenuBar(HMENU menuBar);

/// While it lives, the frames' menus route the script menus' popups, highlighting and commands, and the views' context
/// menus get their additions; at its end every script menu goes.
class ScopedScriptMenus : NonCopyable {
public:
    ScopedScriptMenus();
    ~ScopedScriptMenus();
};

}  // namespace ledgrove
