// The menus that scripts and add-ons add to the editor, and the routing of their items' commands.
#include "automation/dispatch/menu.h"

#include <algorithm>
#include <array>
#include <vector>

#include "automation/dispatch/application.h"
#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "automation/dispatch/event_clients.h"
#include "automation/dispatch/object.h"
#include "core/app/grov_app.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/objects/diagram_object.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "platform/framework/frame.h"
#include "resources/dispatch_ids.h"
#include "ui/bars/command_bars.h"
#include "ui/common/context_menus.h"
#include "ui/shell/main_frame.h"
#include "ui/view/context_menu.h"

namespace ledgrove {
namespace {

/// What FindMenuEntry answers when no entry has the text.
constexpr int kNoEntry = 0x7FFFFFFF;
/// The menu-select code that the items' handlers are asked with.
constexpr std::int32_t kMenuCommandEvent = 64025;
// Sent when a script menu is about to open and when a script menu joins a context menu; only the
// second carries a menu handle as its number.
constexpr std::int32_t kMenuPopupEvent = 64026;
// Used for highlighting an item when no document is open; with a document the same news goes out
// as a chart event.
constexpr std::int32_t kMenuSelectEvent = 64027;
/// The master item's context menu, which this editor's views do not show.
constexpr unsigned kMasterItemContext = 192;

// The state shared by all functions here. A menu enters `live` in its constructor and leaves it in
// its destructor, while `listed` keeps menus with a client alive after their script has let go.
// Commands are routed by searching these menus for the item that owns the id.
struct ScriptMenus {
    /// The menus made with a client, in the order they were made; the list holds them.
    std::vector<Ref<CAutoMenu>> listed;
    /// Every menu alive, in the order they were made; none is held here.
    std::vector<CAutoMenu*> live;
    /// Made afresh for each context menu.
    Ref<CAutoMenu> contextAdditions;
    // Set by the first context menu a script adds and not cleared here; until then the walk for
    // menus of kind kEveryContext is skipped.
    bool contextMenusMade = false;
    // The next id to give out. It only grows, so a deleted item's id does not pass to a later one,
    // and it is also the exclusive upper bound of the ids that DispatchScriptMenuCommand accepts.
    CommandId nextCommand = kFirstScriptMenuCommand;
    /// The menu bars that frames registered besides the main window's own.
    std::vector<HMENU> menuBars;
};

ScriptMenus& State() {
    // Never destroyed: the event registry, static too, may let go of menus at the program's end after this file's
    // statics are gone, and each menu leaves the state as it goes.
    static ScriptMenus* const state = new ScriptMenus;  // NOLINT(cppcoreguidelines-owning-memory)
    return *state;
}

/// The menu bars that script menus go into: the main window's and those registered.
std::vector<HMENU> FrameMenus() {
    // A copy, so adding the main window's bar below does not register it. That bar goes first, and
    // only if it is not registered already, so no bar is visited twice.
    std::vector<HMENU> bars = State().menuBars;
    if (const CMainFrame* main = GetMainFrame();
        main && main->GetMainMenu() && std::ranges::find(bars, main->GetMainMenu()) == bars.end())
        bars.insert(bars.begin(), main->GetMainMenu());
    return bars;
}

/// The main window's menu bar: the one that its bar of menus shows, or the window's own.
HMENU MainMenuBar() {
    // A main frame's answer is final even when it is null; the window's own menu is asked for only
    // when there is no such frame.
    if (const CMainFrame* main = GetMainFrame())
        return main->GetMainMenu();
    CWinApp* application = CWinApp::Get();
    CWnd* window = application ? application->GetMainWnd() : nullptr;
    return window ? ::GetMenu(window->GetSafeHwnd()) : nullptr;
}

void RedrawMenuBar() {
    // The menu can be drawn in two places, by the command bar and by the system as the window's
    // native menu, so each one that exists is refreshed.
    if (CFrameCommandBars* bars = CFrameCommandBars::OfMainWindow(); bars && bars->GetMenuBar())
        bars->GetMenuBar()->Refresh();
    CWinApp* application = CWinApp::Get();
    if (CWnd* window = application ? application->GetMainWnd() : nullptr; window && ::GetMenu(window->GetSafeHwnd()))
        ::DrawMenuBar(window->GetSafeHwnd());
}

std::string EntryText(HMENU menu, int position) {
    // Zero-filled, so an entry without text, such as a separator, or a failed call reads as an
    // empty string. The system counts the terminating null in the 512, so at most 511 characters
    // are returned.
    std::array<char, 513> text{};
    ::GetMenuStringA(menu, static_cast<UINT>(position), text.data(), 512, MF_BYPOSITION);
    return text.data();
}

/// The first entry whose text is the text in any case; an entry without text is found by "-".
int FindMenuEntry(HMENU menu, const std::string& text) {
    // A null menu counts as empty, and the -1 that the system gives for a bad handle also makes
    // the loop run zero times.
    const int count = menu ? ::GetMenuItemCount(menu) : 0;
    for (int position = 0; position < count; ++position) {
        const std::string entry = EntryText(menu, position);
        // An entry without text is compared with "-" alone, so searching for an empty text does
        // not find a separator.
        if (entry.empty() ? text == "-" : EqualsNoCase(entry, text))
            return position;
    }
    return kNoEntry;
}

/// The entry of the popup, or -1.
int FindPopupEntry(HMENU menuBar, HMENU popup) {
    const int count = ::GetMenuItemCount(menuBar);
    for (int position = 0; position < count; ++position) {
        // Compares handles rather than texts, so the popup is found whatever its entry is called.
        // Not found is -1 here, not kNoEntry.
        if (::GetSubMenu(menuBar, position) == popup)
            return position;
    }
    return -1;
}

/// Where script menus go in a menu bar: before the Window menu, or else before Help, or else at the end.
UINT PlacementIn(HMENU menuBar) {
    int position = FindMenuEntry(menuBar, LoadResString(IDS_SCRIPT_MENU_PLACE));
    if (position == kNoEntry)
        position = FindMenuEntry(menuBar, "&Help");
    // With MF_BYPOSITION the system takes position -1 as the end of the menu, so kNoEntry must be
    // translated and not passed on.
    return position == kNoEntry ? static_cast<UINT>(-1) : static_cast<UINT>(position);
}

/// A handler may release a menu or change the lists while it runs: the menus are held through the walk.
std::vector<Ref<CAutoMenu>> LiveMenus() {
    std::vector<Ref<CAutoMenu>> menus;
    for (CAutoMenu* menu : State().live)
        menus.emplace_back(menu);
    return menus;
}

CGrovDoc* CurrentScriptMenuDocument() {
    return GetGrovApp().GetCurrentDocument();
}

/// The handle of a menu as the number that scripts pass back to the system.
std::int32_t MenuHandleNumber(HMENU menu) {
    return static_cast<std::int32_t>(reinterpret_cast<INT_PTR>(menu));
}

/// Tells the programs registered for the menu-popup event of a menu, with the context menu that it joins, and adds
/// the menu's entries to the context menu.
void AddMenuToContext(CAutoMenu& menu, HMENU contextMenu) {
    // Handlers run before the entries are copied, so what they add to or remove from the menu
    // shows in this very context menu. The reference keeps the menu alive should a handler release
    // it.
    const Ref<CAutoMenu> held{&menu};
    GetEventRegistry().NotifyClients(kMenuPopupEvent, CurrentScriptMenuDocument(),
                                     {.longValue = MenuHandleNumber(contextMenu), .menu = menu.GetDispatch()});
    menu.AppendEntriesTo(contextMenu);
}

/// The kind of menu whose entries a context menu shows, by the menu's id.
std::optional<std::int16_t> KindOfContext(unsigned contextCode) {
    using namespace script_menu_kind;
    switch (contextCode) {
    case context_menu::kViewShape:
        return kShape;
    case context_menu::kViewLine:
        return kLine;
    case context_menu::kViewTextBlock:
        return kTextBlock;
    case context_menu::kViewOleObject:
        return kOleObject;
    case kMasterItemContext:
        return kMasterItem;
    case context_menu::kViewBackground:
        return kChart;
    default:
        return std::nullopt;
    }
}

void InstalledPopupBuilder(HMENU popup);
void (*g_previousPopupBuilder)(HMENU) = nullptr;

// The builder that was installed before runs first, so the popup is already filled when the script
// handlers hear of it.
void InstalledPopupBuilder(HMENU popup) {
    if (g_previousPopupBuilder)
        g_previousPopupBuilder(popup);
    OnScriptMenuPopup(popup);
}

bool InstalledMenuSelectHook(UINT item, UINT flags, HMENU menu) {
    return OnScriptMenuSelect(item, flags, menu);
}

void InstalledContextMenuAdditions(HMENU menu, unsigned menuId, CDiagramObject* object, CGrovDoc* document) {
    AddScriptContextMenuItems(menu, menuId, object, document);
}

/// The items' commands and their states, as the frames route them to the application.
class CScriptMenuCommands final : public CCmdTarget {
public:
    // The presence of an update object is what tells a state query from a chosen command. Select
    // does not come this way; it arrives through the menu-select hook.
    bool OnCmdMsg(const CommandMessage& message) override {
        CCmdUI* ui = message.GetUpdate();
        return DispatchScriptMenuCommand(message.GetId(), ui ? ScriptMenuCode::Update : ScriptMenuCode::Command, ui);
    }
};

// The application is given this object itself, so it must outlive the route; ~ScopedScriptMenus
// takes it off again.
CScriptMenuCommands& CommandTarget() {
    static CScriptMenuCommands target;
    return target;
}

/// The application that routes the items' commands to the target; the first item made joins it.
CWinApp* g_routingApplication = nullptr;

// Called before each new item is made. It registers once per application, and without an
// application it leaves the route unset so that a later item tries again.
void EnsureCommandRoute() {
    CWinApp* application = CWinApp::Get();
    if (!application || application == g_routingApplication)
        return;
    application->AddCommandTarget(CommandTarget());
    g_routingApplication = application;
}

}  // namespace

// The menu.

const DispatchTable& CAutoMenu::ClassDispatchTable() {
    return dispatch_tables::IAutoMenu<CAutoMenu>();
}

// Without a client the menu lives only as long as somebody holds a reference. With one, the list
// holds it too, and a method name, if given, is registered with the event registry for the
// menu-command event.
CAutoMenu::CAutoMenu(const std::string& text, IDispatch* client, const std::string& methodName, const VARIANT& id)
    : m_popup{::CreatePopupMenu()}, m_text{text} {
    m_bNamed = true;
    State().live.push_back(this);
    if (!client)
        return;
    m_client = client;
    State().listed.emplace_back(this);
    if (!methodName.empty()) {
        // AddClient gets the event as an offset from 64001, here 64025 - 64001 = 24, which fits
        // the 16-bit parameter; NotifyClients is given the full code.
        GetEventRegistry().AddClient(client, methodName, static_cast<std::int16_t>(kMenuCommandEvent - 64001),
                                     AutoVariantToString(id, ""), this);
    }
}

CAutoMenu::~CAutoMenu() {
    // The list holds a bare pointer, so it must be taken out before the object is gone; LiveMenus
    // would otherwise take a reference to a dead menu.
    std::erase(State().live, this);
    for (std::int32_t position = 1; position <= GetCount(); ++position) {
        CDispatchTarget* element = nullptr;
        GetAt(position, &element);
        if (auto* item = dynamic_cast<CAutoMenuItem*>(element))
            item->ForgetMenu();
    }
    // Null when the popup could not be created. OnFinalRelease has taken the popup out of the
    // frames' bars before this point.
    if (m_popup)
        ::DestroyMenu(m_popup);
}

void CAutoMenu::OnFinalRelease() {
    // A menu bar must not keep a popup that goes.
    SetVisible(false);
    // Empties the collection only; the entries in the popup go later, when the destructor destroys
    // it.
    RemoveAll();
    CAutoCollection::OnFinalRelease();
}

// Replaces both parts of the context, so a null argument clears what an earlier call set. Wrappers
// are kept instead of raw pointers, and GetContextObject and GetContextDocument resolve them at
// each call.
void CAutoMenu::SetContext(CDiagramObject* object, CGrovDoc* document) {
    m_object = object ? CAutoObject::GetObjectDispatch(object) : nullptr;
    // The count is checked first because a document without charts has no current chart to wrap.
    CChart* chart = document && document->GetChartCount() > 0 ? document->GetCurrentChart() : nullptr;
    m_chart = chart ? GetAutoChart(*chart) : nullptr;
}

CDiagramObject* CAutoMenu::GetContextObject() const {
    return m_object ? AutoObjectFromDispatch(m_object.Get()) : nullptr;
}

CGrovDoc* CAutoMenu::GetContextDocument() const {
    const CAutoChart* chart = m_chart ? AutoChartFromDispatch(m_chart.Get()) : nullptr;
    return chart ? chart->GetDocument() : nullptr;
}

ComPtr<IDispatch> CAutoMenu::GetApplication() const {
    return GetApplicationDispatch();
}

std::string CAutoMenu::GetItemName(IDispatch* element) const {
    const auto* item = CDispatchTarget::FromDispatch<CAutoMenuItem>(element);
    return item ? item->GetText() : std::string{};
}

void CAutoMenu::SetText(const std::string& text) {
    // A bar entry carries the text it was inserted with, so the popup is taken out and inserted
    // anew under the new text, at the place PlacementIn then finds.
    SetVisible(false);
    m_text = text;
    SetVisible(true);
}

bool CAutoMenu::GetVisible() const {
    const HMENU bar = MainMenuBar();
    // Asks the main window's bar alone and searches by text, whereas SetVisible goes through every
    // frame's bar and searches by popup handle.
    return bar && FindMenuEntry(bar, m_text) != kNoEntry;
}

void CAutoMenu::SetVisible(bool visible) {
    bool changed = false;
    for (HMENU bar : FrameMenus()) {
        // Checked for each bar, which makes repeated calls harmless: with two bars of which one
        // already shows the popup, only the other gets it.
        const int present = FindPopupEntry(bar, m_popup);
        if (visible && present == -1) {
            changed |= ::InsertMenuA(bar, PlacementIn(bar), MF_BYPOSITION | MF_POPUP | MF_STRING,
                                     reinterpret_cast<UINT_PTR>(m_popup), m_text.c_str()) != FALSE;
        } else if (!visible && present != -1) {
            // The popup stays the menu's.
            changed |= ::RemoveMenu(bar, static_cast<UINT>(present), MF_BYPOSITION) != FALSE;
        }
    }
    // One redraw after the walk, and none when every bar was already as wanted.
    if (changed)
        RedrawMenuBar();
}

ComPtr<IDispatch> CAutoMenu::FindExisting(const std::string& text) const {
    // A separator never counts as existing, so a menu can have several of them.
    if (text == "-")
        return nullptr;
    const int position = FindMenuEntry(m_popup, text);
    // Relies on the popup and the collection being in step: entry 0 stands for element 1. Whatever
    // adds or removes one must do the same to the other.
    return position == kNoEntry ? nullptr : GetAt(position + 1);
}

ComPtr<IDispatch> CAutoMenu::AppendItem(const std::string& text) {
    // Texts are unique within a menu apart from separators, without regard to case: appending
    // "copy" after "Copy" gives back the first item.
    if (ComPtr<IDispatch> existing = FindExisting(text))
        return existing;
    EnsureCommandRoute();
    // The id is used up even if the system call below fails; a gap in the numbers does no harm.
    const CommandId id = State().nextCommand++;
    const bool separator = text == "-";
    // The entry is made before the item, so a failure leaves no element in the collection without
    // its entry.
    if (!::AppendMenuA(m_popup, separator ? MF_SEPARATOR : MF_STRING, id, separator ? nullptr : text.c_str()))
        return nullptr;
    const Ref<CAutoMenuItem> item = MakeRef<CAutoMenuItem>(*this, text, id);
    Add(item.Get());
    return item->Share();
}

ComPtr<IDispatch> CAutoMenu::InsertItem(const std::string& text, const VARIANT& before) {
    const ComPtr<IDispatch> next = Item(before);
    // An existing item wins over everything else: it is returned unmoved even when `before` names
    // nothing.
    if (ComPtr<IDispatch> existing = FindExisting(text))
        return existing;
    if (!next || text.empty())
        return nullptr;
    // Elements count from 1 and popup entries from 0. Inserting before element 3 puts the entry at
    // position 2 and the item at 3, which keeps the two in step.
    const std::int32_t position = IndexOf(next.Get());
    EnsureCommandRoute();
    const CommandId id = State().nextCommand++;
    const bool separator = text == "-";
    if (!::InsertMenuA(m_popup, static_cast<UINT>(position - 1), MF_BYPOSITION | (separator ? MF_SEPARATOR : MF_STRING),
                       id, separator ? nullptr : text.c_str()))
        return nullptr;
    const Ref<CAutoMenuItem> item = MakeRef<CAutoMenuItem>(*this, text, id);
    InsertAt(item.Get(), position);
    return item->Share();
}

void CAutoMenu::DeleteAll() {
    // The entries move up after each deletion, so deleting position 0 as many times as there are
    // elements clears them all.
    for (std::int32_t count = GetCount(); count > 0; --count)
        ::DeleteMenu(m_popup, 0, MF_BYPOSITION);
    RemoveAll();
}

void CAutoMenu::DeleteItem(IDispatch* item) {
    // The entry at the item's own place: entry p - 1 stands for element p.
    if (CDispatchTarget::FromDispatch<CAutoMenuItem>(item)) {
        if (const std::int32_t position = IndexOf(item); position != -1)
            ::DeleteMenu(m_popup, static_cast<UINT>(position - 1), MF_BYPOSITION);
    }
    // Must come after the entry is deleted, since the item's place can be looked up only while it
    // is still in the collection.
    Remove(item);
}

void CAutoMenu::RenameEntry(CommandId id, const std::string& text) {
    ::ModifyMenuA(m_popup, id, MF_BYCOMMAND | MF_STRING, id, text.c_str());
    // A popup that hangs in no bar, such as that of a context menu, needs no redraw.
    if (const HMENU bar = MainMenuBar(); bar && FindPopupEntry(bar, m_popup) != -1)
        RedrawMenuBar();
}

bool CAutoMenu::DispatchCommand(CommandId id, ScriptMenuCode code, CCmdUI* ui) {
    for (std::int32_t position = 1; position <= GetCount(); ++position) {
        CDispatchTarget* element = nullptr;
        // Holds the element while its handlers run, as they may delete it from this menu. The loop
        // ends with the item that takes the id, so a change made by its handlers does not upset
        // the walk.
        const ComPtr<IDispatch> held = GetAt(position, &element);
        if (auto* item = dynamic_cast<CAutoMenuItem*>(element); item && item->OnCommand(id, code, ui))
            return true;
    }
    return false;
}

void CAutoMenu::AppendEntriesTo(HMENU menu) const {
    // A menu without entries adds nothing, so no stray separator is left at the end of the context
    // menu.
    const int count = ::GetMenuItemCount(m_popup);
    if (count <= 0)
        return;
    ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    for (int position = 0; position < count; ++position) {
        const UINT state = ::GetMenuState(m_popup, static_cast<UINT>(position), MF_BYPOSITION);
        // The copy keeps the item's own id, so choosing it in the context menu is routed to the
        // same item as in the original popup.
        const UINT id = ::GetMenuItemID(m_popup, position);
        const std::string text = EntryText(m_popup, position);
        // Only the separator, grayed, disabled and checked bits are taken from the state; the
        // others are not carried into the copy.
        const UINT kind = (state & MF_SEPARATOR) ? MF_SEPARATOR : MF_STRING;
        ::AppendMenuA(menu, kind | (state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), id,
                      kind == MF_SEPARATOR ? nullptr : text.c_str());
    }
}

// The item.

const DispatchTable& CAutoMenuItem::ClassDispatchTable() {
    return dispatch_tables::IAutoMenuItem<CAutoMenuItem>();
}

CAutoMenuItem::CAutoMenuItem(CAutoMenu& menu, const std::string& text, CommandId id)
    : m_menu{&menu}, m_text{text}, m_id{id} {}

CAutoMenuItem::~CAutoMenuItem() = default;

ComPtr<IDispatch> CAutoMenuItem::GetApplication() const {
    return GetApplicationDispatch();
}

ComPtr<IDispatch> CAutoMenuItem::GetParent() const {
    return m_menu ? m_menu->Share() : nullptr;
}

void CAutoMenuItem::SetText(const std::string& text) {
    m_text = text;
    // The new text is kept even when there is no menu; with one, the entry is found by the item's
    // id and not by its old text.
    if (m_menu && m_menu->GetPopup())
        m_menu->RenameEntry(m_id, text);
}

// Answers false only for another item's id, so the search goes on. A state query just sets the
// enabled and checked marks; a command or a selection fires events, first at the menu's context
// and then at the current document.
bool CAutoMenuItem::OnCommand(CommandId id, ScriptMenuCode code, CCmdUI* ui) {
    if (id != m_id)
        return false;
    if (code == ScriptMenuCode::Update) {
        if (ui) {
            ui->Enable(m_enabled);
            ui->SetCheck(m_checked);
        }
        return true;
    }
    // Handlers may let go of the item and its menu.
    const Ref<CAutoMenuItem> self{this};
    const Ref<CAutoMenu> menu{m_menu};
    // The arguments are built once and shared by all the events below, so each handler gets the
    // same menu and item.
    const MenuArguments arguments{.menu = menu ? menu->GetDispatch() : nullptr, .item = GetDispatch()};
    const bool command = code == ScriptMenuCode::Command;
    // The object comes before the document, and at most one of them is told. A menu without a
    // context skips this step and is reported only below.
    if (CDiagramObject* object = menu ? menu->GetContextObject() : nullptr) {
        FireObjectEvent(*object, command ? ObjectEvent::OnMenuCommand : ObjectEvent::OnMenuSelect, arguments);
    } else if (CGrovDoc* document = menu ? menu->GetContextDocument() : nullptr) {
        FireDocumentEvent(*document, command ? ChartEvent::OnDocumentMenuCommand : ChartEvent::OnDocumentMenuSelect,
                          arguments);
    }
    // Read after the context's handlers have run, as they may have closed or switched the
    // document. With none open, the registered clients are notified directly.
    if (CGrovDoc* current = CurrentScriptMenuDocument()) {
        FireDocumentEvent(*current, command ? ChartEvent::OnMenuCommand : ChartEvent::OnMenuSelect, arguments);
    } else {
        GetEventRegistry().NotifyClients(command ? kMenuCommandEvent : kMenuSelectEvent, nullptr,
                                         {.menu = arguments.menu, .menuItem = arguments.item});
    }
    return true;
}

// The program's script menus.

bool InsertScriptMenu(CAutoMenu& menu) {
    // With no bar to go into, nothing is changed. A true answer means that there was a bar, not
    // that the system accepted the entry.
    if (FrameMenus().empty())
        return false;
    menu.SetVisible(true);
    return true;
}

bool ScriptMenuExists(const std::string& title) {
    const std::vector<HMENU> bars = FrameMenus();
    // Compares with every entry of the bars, the editor's own menus included, so a script cannot
    // add a second menu under a built-in title.
    return std::ranges::any_of(bars, [&](HMENU bar) { return FindMenuEntry(bar, title) != kNoEntry; });
}

void RemoveScriptMenu(const std::string& title) {
    std::vector<Ref<CAutoMenu>>& listed = State().listed;
    const auto found =
        std::ranges::find_if(listed, [&](const Ref<CAutoMenu>& menu) { return EqualsNoCase(menu->GetText(), title); });
    if (found != listed.end()) {
        // Erasing from the list may drop the last other reference, so this one keeps the menu
        // alive until it has been hidden. If a script still holds the menu it lives on, out of the
        // bars.
        const Ref<CAutoMenu> menu = *found;
        listed.erase(found);
        menu->SetVisible(false);
        return;
    }
    // A menu made without a client is in no list, but shows while its script holds it.
    for (const Ref<CAutoMenu>& menu : LiveMenus()) {
        // The kind is checked because the live menus include context menus, which may bear the
        // same title.
        if (menu->GetKind() == script_menu_kind::kMenuBar && EqualsNoCase(menu->GetText(), title)) {
            menu->SetVisible(false);
            return;
        }
    }
}

void ReleaseMenusOfClient(double clientId) {
    // The menus are gathered first and hidden afterwards. Their references here put off any final
    // release until the list is no longer being changed.
    std::vector<Ref<CAutoMenu>> released;
    std::erase_if(State().listed, [&](const Ref<CAutoMenu>& menu) {
        if (!menu->GetClient() || GetClientUniqueId(menu->GetClient()) != clientId)
            return false;
        released.push_back(menu);
        return true;
    });
    for (const Ref<CAutoMenu>& menu : released)
        menu->SetVisible(false);
}

CAutoMenu* AsScriptMenu(IDispatch* object) {
    return CDispatchTarget::FromDispatch<CAutoMenu>(object);
}

bool IsScriptContextMenuKind(std::int16_t kind) {
    using namespace script_menu_kind;
    // The range test needs the kinds from kShape to kMasterItem to be consecutive numbers; a kind
    // placed outside them must be named here to be accepted.
    return (kind >= kShape && kind <= kMasterItem) || kind == kAnyObject || kind == kChart || kind == kEveryContext;
}

void NoteScriptContextMenuMade() {
    State().contextMenusMade = true;
}

// Adds entries from the most local source to the most specific kind: what handlers put into a
// fresh menu now, then the menus for every context, for any object, and for this kind. On a shape
// that means kEveryContext, kAnyObject and kShape; on the background, kEveryContext and kChart.
void AddScriptContextMenuItems(HMENU contextMenu, unsigned contextCode, CDiagramObject* object, CGrovDoc* document) {
    ScriptMenus& state = State();
    if (object || document) {
        // Stays in the state after this call, because the chosen command arrives later and must
        // still find its item. The next context menu replaces it.
        state.contextAdditions = MakeRef<CAutoMenu>("Context Menu Additions", nullptr, "", Variant{});
        // A handler may cause another context menu and so replace the one in the state; this
        // reference keeps the menu in use here.
        const Ref<CAutoMenu> additions = state.contextAdditions;
        // An object takes precedence: the document is passed on only without one, so later
        // commands are reported to the same target as the event below.
        additions->SetContext(object, object ? nullptr : document);
        const MenuArguments arguments{.menu = additions->GetDispatch(), .number = MenuHandleNumber(contextMenu)};
        if (object)
            FireObjectEvent(*object, ObjectEvent::OnContextMenu, arguments);
        else
            FireDocumentEvent(*document, ChartEvent::OnContextMenu, arguments);
        additions->AppendEntriesTo(contextMenu);
    }
    // Taken after the handlers have run, so a context menu they have just made is included.
    const std::vector<Ref<CAutoMenu>> menus = LiveMenus();
    const auto addKind = [&](std::int16_t kind) {
        for (const Ref<CAutoMenu>& menu : menus) {
            // The additions are among the live menus as well, and their entries are already in the
            // context menu.
            if (menu->GetKind() == kind && menu != state.contextAdditions)
                AddMenuToContext(*menu, contextMenu);
        }
    };
    if (state.contextMenusMade)
        addKind(script_menu_kind::kEveryContext);
    const std::optional<std::int16_t> kind = KindOfContext(contextCode);
    // An unknown context code gets only the menus for every context; the chart's background is
    // known but is not an object.
    if (kind && *kind != script_menu_kind::kChart) {
        addKind(script_menu_kind::kAnyObject);
    }
    if (kind)
        addKind(*kind);
}

void OnScriptMenuPopup(HMENU popup) {
    for (const Ref<CAutoMenu>& menu : LiveMenus()) {
        // Script menus are recognised by their popup handle, so the editor's own popups pass
        // through without an event. The first match ends the walk.
        if (menu->GetPopup() != popup)
            continue;
        if (CGrovDoc* document = CurrentScriptMenuDocument())
            FireDocumentEvent(*document, ChartEvent::OnMenuPopup, MenuArguments{.menu = menu->GetDispatch()});
        else
            GetEventRegistry().NotifyClients(kMenuPopupEvent, nullptr, {.menu = menu->GetDispatch()});
        return;
    }
}

bool OnScriptMenuSelect(CommandId id, UINT flags, HMENU /*menu*/) {
    // An entry that opens a popup is reported with its position instead of a command id, so it
    // must not be looked up as one.
    if (id == 0xFFFF || (flags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU)) != 0)
        return false;
    return DispatchScriptMenuCommand(id, ScriptMenuCode::Select, nullptr);
}

bool DispatchScriptMenuCommand(CommandId id, ScriptMenuCode code, CCmdUI* ui) {
    ScriptMenus& state = State();
    // Other commands of the program come through here too, so the range is tested before any list
    // is built. After two items the first id and the one after it pass, and the next is refused.
    if (id < kFirstScriptMenuCommand || id >= state.nextCommand)
        return false;
    // The context menu's own items are tried first. The reference keeps their menu alive if a
    // handler replaces it in the state.
    if (const Ref<CAutoMenu> additions = state.contextAdditions; additions && additions->DispatchCommand(id, code, ui))
        return true;
    for (const Ref<CAutoMenu>& menu : LiveMenus()) {
        if (menu->DispatchCommand(id, code, ui))
            return true;
    }
    return false;
}

void RegisterScriptMenuBar(HMENU menuBar) {
    // Null and repeated handles are ignored, so registering a bar twice still takes only one call
    // to unregister it.
    if (menuBar && std::ranges::find(State().menuBars, menuBar) == State().menuBars.end())
        State().menuBars.push_back(menuBar);
}

// To be called before the bar is destroyed, since its handle is otherwise still used by each walk
// over the bars.
void UnregisterScriptMenuBar(HMENU menuBar) {
    std::erase(State().menuBars, menuBar);
}

// Connects the script menus to the frames for the lifetime of this object. Only one may exist at a
// time: a second would save InstalledPopupBuilder as its own predecessor, and the builder would
// then call itself without end.
ScopedScriptMenus::ScopedScriptMenus() {
    g_previousPopupBuilder = CFrameWnd::GetPopupMenuBuilder();
    CFrameWnd::SetPopupMenuBuilder(&InstalledPopupBuilder);
    CFrameWnd::SetMenuSelectHook(&InstalledMenuSelectHook);
    SetContextMenuAdditions(&InstalledContextMenuAdditions);
}

ScopedScriptMenus::~ScopedScriptMenus() {
    // The target is removed only from the application it was added to; if another has taken its
    // place, there is nothing to undo there.
    if (CWinApp* application = CWinApp::Get(); application && application == g_routingApplication)
        application->RemoveCommandTarget(CommandTarget());
    g_routingApplication = nullptr;
    SetContextMenuAdditions(nullptr);
    CFrameWnd::SetMenuSelectHook(nullptr);
    CFrameWnd::SetPopupMenuBuilder(g_previousPopupBuilder);
    ScriptMenus& state = State();
    state.contextAdditions.Reset();
    // Moved out first, so the shared list is already empty while the menus are hidden; they are
    // released when this vector goes.
    const std::vector<Ref<CAutoMenu>> listed = std::move(state.listed);
    state.listed.clear();
    for (const Ref<CAutoMenu>& menu : listed)
        menu->SetVisible(false);
}

// The application's members.

ComPtr<IDispatch> CAutoApp::AddMenu(const std::string& name, IDispatch* handler, const std::string& text,
                                    const VARIANT& extra) {
    // A title already shown in a bar gives null, and the handler is not registered.
    if (ScriptMenuExists(name))
        return nullptr;
    const Ref<CAutoMenu> menu = MakeRef<CAutoMenu>(name, handler, text, extra);
    InsertScriptMenu(*menu);
    // Without a handler this is the only lasting reference, so the menu leaves the bars as soon as
    // the script lets go of it.
    return menu->Share();
}

void CAutoApp::RemoveMenu(const std::string& name) {
    RemoveScriptMenu(name);
}

// The menu goes into no bar; AddScriptContextMenuItems finds it by its kind among the live menus.
// Titles are not checked, so several context menus may share one.
ComPtr<IDispatch> CAutoApp::AddContextMenu(std::int16_t kind, const std::string& name, IDispatch* handler,
                                           const std::string& text, const VARIANT& extra) {
    if (!IsScriptContextMenuKind(kind))
        return nullptr;
    const Ref<CAutoMenu> menu = MakeRef<CAutoMenu>(name, handler, text, extra);
    // Set after construction, which takes no kind; the menu is not matched to this context before.
    menu->SetKind(kind);
    NoteScriptContextMenuMade();
    return menu->Share();
}

ComPtr<IDispatch> CAutoApp::AddGeneralContextMenu(const std::string& name, IDispatch* handler, const std::string& text,
                                                  const VARIANT& extra) {
    // Shown even in context menus whose code KindOfContext does not know.
    return AddContextMenu(script_menu_kind::kEveryContext, name, handler, text, extra);
}

ComPtr<IDispatch> CAutoApp::AddChartContextMenu(const std::string& name, IDispatch* handler, const std::string& text,
                                                const VARIANT& extra) {
    return AddContextMenu(script_menu_kind::kChart, name, handler, text, extra);
}

ComPtr<IDispatch> CAutoApp::AddObjectContextMenu(const std::string& name, IDispatch* handler, const std::string& text,
                                                 const VARIANT& extra) {
    // Shown for shapes, lines, text blocks, OLE objects and master items, before the menus of the
    // specific kind, but not for the chart's background.
    return AddContextMenu(script_menu_kind::kAnyObject, name, handler, text, extra);
}

ComPtr<IDispatch> CAutoApp::AddShapeContextMenu(const std::string& name, IDispatch* handler, const std::string& text,
                                                const VARIANT& extra) {
    return AddContextMenu(script_menu_kind::kShape, name, handler, text, extra);
}

ComPtr<IDispatch> CAutoApp::AddLineContextMenu(const std::string& name, IDispatch* handler, const std::string& text,
                                               const VARIANT& extra) {
    return AddContextMenu(script_menu_kind::kLine, name, handler, text, extra);
}

ComPtr<IDispatch> CAutoApp::AddTextContextMenu(const std::string& name, IDispatch* handler, const std::string& text,
                                               const VARIANT& extra) {
    return AddContextMenu(script_menu_kind::kTextBlock, name, handler, text, extra);
}

ComPtr<IDispatch> CAutoApp::AddOLEObjectContextMenu(const std::string& name, IDispatch* handler,
                                                    const std::string& text, const VARIANT& extra) {
    return AddContextMenu(script_menu_kind::kOleObject, name, handler, text, extra);
}

ComPtr<IDispatch> CAutoApp::AddMasterItemContextMenu(const std::string& name, IDispatch* handler,
                                                     const std::string& text, const VARIANT& extra) {
    return AddContextMenu(script_menu_kind::kMasterItem, name, handler, text, extra);
}

}  // namespace ledgrove
