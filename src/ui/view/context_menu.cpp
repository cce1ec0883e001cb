// The context menus of the diagram view: which menu, its link entries, and where it opens.
#include "ui/view/context_menu.h"

#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/editing/commands/command_ids.h"
#include "core/lines/connections/connection.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/model/events/macro_events.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/bars/menu_popup.h"
#include "platform/framework/frame.h"
#include "platform/framework/input_state.h"
#include "resources/commands_ids.h"
#include "resources/embedded_ids.h"
#include "ui/common/context_menus.h"
#include "ui/common/main_menu.h"
#include "ui/controls/record_windows.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

/// The first kind that the object is of chooses the menu.
struct MenuOfKind {
    ObjectType kind;
    unsigned menu;
};
constexpr MenuOfKind kMenus[] = {
    {ObjectType::Shape, context_menu::kViewShape},           {ObjectType::Line, context_menu::kViewLine},
    {ObjectType::OleObject, context_menu::kViewOleObject},   {ObjectType::TextBlock, context_menu::kViewTextBlock},
    {ObjectType::SnapSheet, context_menu::kViewSnapSheet},   {ObjectType::Group, context_menu::kViewGroup},
    {ObjectType::Department, context_menu::kViewDepartment}, {ObjectType::Legend, context_menu::kViewLegend},
};

using cmd::kAttachText;
using cmd::kDetachText;
using cmd::kUngroup;
using cmd::kUpdateFields;
/// The handles of a selected object lie this many pixels around its frame, twice over.
constexpr int kHandlePixels = 8;

/// The command's menu text, as the command vocabulary gives it.
std::string MenuTextOf(CommandId id) {
    const auto single = BuildPopupMenu(std::span<const CommandId>{&id, 1});
    char text[256]{};
    ::GetMenuStringA(single.get(), id, text, sizeof text, MF_BYCOMMAND);
    return text;
}

void AppendCommand(HMENU menu, CommandId id, bool separated = true) {
    if (separated)
        ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(menu, MF_STRING, id, MenuTextOf(id).c_str());
}

std::string DisplayNameOf(const CDiagramObject& object) {
    return object.GetName().empty() ? object.GetDisplayTypeName() : object.GetName();
}

/// A text block that is attached offers to be detached from what carries it, by both their names.
void SetAttachMenuText(HMENU menu, const CDiagramObject& text) {
    const CConnection* host = text.GetHostConnection();
    if (!host)
        return;
    const std::string label =
        FormatResString(IDS_DETACH_TEXT_FROM, DisplayNameOf(text), DisplayNameOf(host->GetHost()));
    ::ModifyMenuA(menu, kAttachText, MF_BYCOMMAND | MF_STRING, kDetachText, label.c_str());
}

/// A shape that a snap sheet carries offers the edit of the sheet's table; a sheet whose grid cannot be edited in
/// place does not.
void AddSnapSheetItem(HMENU menu, const CDiagramObject& object) {
    using cmd::kEditSnapSheet;
    if (const CSnapSheet* sheet = object.AsSnapSheet()) {
        if (!sheet->GetEditInterface())
            ::DeleteMenu(menu, kEditSnapSheet, MF_BYCOMMAND);
        return;
    }
    const CDiagramObject* carrier = object.IsKindOf(ObjectType::Shape) ? object.GetCarrier() : nullptr;
    const CSnapSheet* sheet = carrier ? carrier->AsSnapSheet() : nullptr;
    if (sheet && sheet->GetEditInterface())
        AppendCommand(menu, kEditSnapSheet);
}

/// An embedded object's entry runs its verbs: one entry for each that its class names, or its primary verb by the
/// usual name where the class names none.
void AddObjectVerbs(HMENU menu, const CDiagramObject& object) {
    const COleObject* ole = object.AsOleObject();
    const CGrovCntrItem* item = ole ? ole->GetItem() : nullptr;
    if (!item)
        return;
    std::vector<COleClientItem::Verb> verbs = item->GetMenuVerbs();
    std::erase_if(
        verbs, [](const COleClientItem::Verb& verb) { return verb.number > cmd::kLastOleVerb - cmd::kFirstOleVerb; });
    if (verbs.empty())
        verbs.push_back({OLEIVERB_PRIMARY, LoadResString(IDS_OLE_PRIMARY_VERB)});
    int position = 0;
    const int count = ::GetMenuItemCount(menu);
    while (position < count && ::GetMenuItemID(menu, position) != cmd::kFirstOleVerb)
        ++position;
    if (position == count)
        return;
    ::DeleteMenu(menu, position, MF_BYPOSITION);
    for (const COleClientItem::Verb& verb : verbs) {
        ::InsertMenuA(menu, static_cast<UINT>(position++), MF_BYPOSITION | MF_STRING,
                      static_cast<UINT_PTR>(cmd::kFirstOleVerb + verb.number), verb.name.c_str());
    }
}

}  // namespace

unsigned ContextMenuIdFor(const CDiagramObject* object) {
    if (object) {
        for (const MenuOfKind& entry : kMenus) {
            if (object->IsKindOf(entry.kind))
                return entry.menu;
        }
    }
    return context_menu::kViewBackground;
}

// Link commands.

CLinkCommand::CLinkCommand(CDiagramObject& object, int linkIndex) : m_object(&object), m_linkIndex(linkIndex) {}

const CLink* CLinkCommand::GetLink() const {
    const CLinkArray* links = m_object->GetLinks();
    return links ? links->GetAt(m_linkIndex) : nullptr;
}

void CLinkCommand::Execute() {
    const CLink* link = GetLink();
    if (!link)
        return;
    CLink followed{*link};
    followed.Follow(true);
}

std::string CLinkCommand::GetCaption() const {
    const CLink* link = GetLink();
    if (!link)
        return {};
    const std::string name = link->GetName();
    return name.empty() ? link->GetTargetText() : name;
}

std::string CLinkCommand::GetDescription() const {
    const CLink* link = GetLink();
    return link ? link->GetDisplayPath() : std::string{};
}

namespace {

ContextMenuAdditions g_contextMenuAdditions = nullptr;

}  // namespace

void SetContextMenuAdditions(ContextMenuAdditions additions) {
    g_contextMenuAdditions = additions;
}

std::vector<Ref<CLinkCommand>>& CurrentLinkCommands() {
    static std::vector<Ref<CLinkCommand>> commands;
    return commands;
}

// The menu.

void CGrovView::ShowContextMenu(Point logical, bool fromSelection) {
    CChart* chart = GetChart();
    CDiagramObject* object = nullptr;
    if (chart && fromSelection) {
        if (chart->GetSelection().GetCount() == 1)
            object = chart->GetSelection().GetFirstObject();
    } else if (chart) {
        object = HitTestObject(logical, ObjectType::Any);
        if (!object) {
            // Just outside a selected object, where its handles lie.
            const int margin = 2 * (ClientToLogical(Point{kHandlePixels, 0}).x - ClientToLogical(Point{0, 0}).x);
            for (CDiagramObject& selected : chart->GetSelection().GetObjects()) {
                const Rect frame = selected.GetBounds();
                if (selected.HasCapability(Capability::EditableText) && !frame.Contains(logical) &&
                    frame.Inflated(margin).Contains(logical)) {
                    object = &selected;
                    break;
                }
            }
        }
    }
    const auto definition = GetContextMenuDef(ContextMenuIdFor(object));
    if (!definition)
        return;
    UniqueHandle<HMENU, ::DestroyMenu> menu = BuildPopupMenu(*definition);
    if (!menu)
        return;

    // The previous menu's link commands go now: their ids and objects are free again.
    std::vector<Ref<CLinkCommand>>& links = CurrentLinkCommands();
    links.clear();
    if (object) {
        AddObjectVerbs(menu.get(), *object);
        InsertRecordMenu(menu.get(), *object);
        // The entries of the object's links, then those of what carries it.
        if (const CLinkArray* objectLinks = object->GetLinks(); objectLinks && objectLinks->GetCount() > 0) {
            ::AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
            for (int index = 0; index < objectLinks->GetCount(); ++index) {
                const auto& command = links.emplace_back(MakeRef<CLinkCommand>(*object, index));
                const CommandId id = CCommandGroup::GetDefault().AddCommand(*command);
                ::AppendMenuA(menu.get(), MF_STRING, id, command->GetCaption().c_str());
            }
        }
        AddSnapSheetItem(menu.get(), *object);
        const bool textual = object->IsKindOf(ObjectType::Shape) || object->IsKindOf(ObjectType::TextBlock);
        if (textual && object->HasCapability(Capability::HasTextFields))
            AppendCommand(menu.get(), kUpdateFields);
        // A record's label is the record's, not the user's to attach.
        if (const CTextBlock* text = object->AsTextBlock(); text && !text->IsRecordLabel())
            SetAttachMenuText(menu.get(), *object);
        if (object->GetGroup())
            AppendCommand(menu.get(), kUngroup);
    }

    // Scripts hear of the menu of the page or of the object; a legend's menu is its own.
    const unsigned menuId = ContextMenuIdFor(object);
    // They get the menu itself, as a command bar whose items they may change.
    if (chart && menuId == context_menu::kViewBackground)
        FireMacroEvent(*chart, DiagramMacroEvent::OnContextMenu, PopupArgument{menu.get()});
    else if (object && menuId != context_menu::kViewLegend)
        FireMacroEvent(*object, ObjectMacroEvent::OnContextMenu, PopupArgument{menu.get()});

    if (g_contextMenuAdditions && chart && menuId != context_menu::kViewLegend)
        g_contextMenuAdditions(menu.get(), menuId, object, object ? nullptr : &chart->GetDocument());

    POINT screen = ToWin32(LogicalToClient(logical));
    ::ClientToScreen(m_hWnd, &screen);
    const HWND main = Port<ViewPort>::Get().GetMainWindow();
    const HWND owner = main ? main : m_hWnd;
    m_lastContextMenu = menuId;
    // The items added or renamed since the menu was made get their images too, a clear one where their command has
    // none: a system that measures an item's text from after its image would cut a long one off.
    SetMenuImages(menu.get());
    ::TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON, screen.x, screen.y, 0, owner, nullptr);
}

void CGrovView::ShowTextEditMenu() {
    const auto definition = GetContextMenuDef(context_menu::kTextEditing);
    if (!definition)
        return;
    const UniqueHandle<HMENU, ::DestroyMenu> menu = BuildPopupMenu(*definition);
    // A field under the caret can be worked out again.
    if (const CRichText* text = GetActiveTextEditor();
        menu && text && text->GetFields().HasFieldAt(text->GetCaret().position))
        AppendCommand(menu.get(), kUpdateFields, false);
    const Point at = InputState::Get().GetCursorPos();
    const HWND main = Port<ViewPort>::Get().GetMainWindow();
    const HWND owner = main ? main : m_hWnd;
    m_lastContextMenu = context_menu::kTextEditing;
    SetMenuImages(menu.get());
    ::TrackPopupMenu(menu.get(), TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
}

bool CGrovView::OnContextMenuMessage(Message& message) {
    const Point screen{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
    // Only the menu key, whose point is (-1, -1), opens a menu here; a click's menu comes from its tracker, and the
    // message goes on to the parent.
    if (screen.x >= 0 && screen.y >= 0)
        return false;
    if (CFrameWnd* frame = GetParentFrame())
        frame->ActivateFrame(-1);
    const CChart* chart = GetChart();
    const bool selected = chart && !chart->GetSelection().IsEmpty();
    ShowContextMenu(selected ? GetSelectionCenter() : GetVisibleCenter(), true);
    message.result = 0;
    return true;
}

}  // namespace ledgrove
