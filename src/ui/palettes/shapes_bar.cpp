// The Shapes item and the Shapes bar, filled with the buttons of a shape library's entries.
#include "ui/palettes/shapes_bar.h"

#include <algorithm>
#include <vector>

#include "core/diagramtypes/class_cmd_target.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/document/grov_doc.h"
#include "core/ports/view_port.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/bar_window.h"
#include "ui/bars/command_bars.h"
#include "ui/palettes/shape_bar_command.h"

namespace ledgrove {
namespace {

/// The commands of the shown entries, or of the others, in library order.
std::vector<CommandId> EntryCommands(CShapeClassList& library, bool shown) {
    std::vector<CommandId> ids;
    for (const Ref<CShapeLibEntry>& entry : library.GetEntries()) {
        if (entry->IsShown() != shown)
            continue;
        if (const CDynamicCommand* command = library.AddBarCommand(*entry))
            ids.push_back(command->GetId());
    }
    return ids;
}

/// Gives the list those items, a separator for 0, unless it has them already; true when it changed.
bool BringItemsTo(CBarItemList& items, const std::vector<CommandId>& ids) {
    const auto idOf = [](const CBarItemRef& item) { return item->IsSeparator() ? 0 : item->GetCommandId(); };
    if (std::ranges::equal(items, ids, {}, idOf))
        return false;
    items.clear();
    for (const CommandId id : ids)
        items.push_back(id == 0 ? CreateBarSeparator() : MakeBarItem(id, 0));
    return true;
}

}  // namespace

void UpdateShapesButtons(CCmdUI& ui, CShapeClassList& library) {
    CBarItem* item = CBarWnd::GetCmdUIItem(ui);
    CBarWnd* bar = CBarWnd::GetCmdUIBar(ui);
    if (!item || !bar || item->GetKind() != BarItemKind::Group)
        return;
    if (BringItemsTo(item->GetGroupItems(), EntryCommands(library, true)))
        bar->ForceRecalc();
    // The entries that are not shown drop down from the item's arrow, above the Shape Library's button.
    CFrameCommandBars* record = CommandBarsOf(Port<ViewPort>::Get().GetMainWindow());
    CBarWnd* others = record ? record->GetManager().FindByID(cmd::kShapes) : nullptr;
    if (!others)
        return;
    std::vector<CommandId> ids = EntryCommands(library, false);
    if (!ids.empty())
        ids.push_back(0);
    ids.push_back(cmd::kShapeLibrary);
    CBarItemList items = others->GetItems();
    if (!BringItemsTo(items, ids))
        return;
    others->RemoveAllItems();
    for (CBarItemRef& each : items)
        others->InsertItem(others->GetItemCount(), std::move(each));
}

void UpdateShapesBarImages(CGrovDoc& document) {
    for (const Ref<CDiagramClass>& diagramClass : document.GetDiagramClassList().GetClasses()) {
        for (const CShapeClassList::BarCommand& each : diagramClass->GetShapeClassList().GetBarCommands()) {
            if (auto* command = dynamic_cast<CShapeBarCommand*>(each.command.Get()))
                command->RenderImage();
        }
    }
}

}  // namespace ledgrove
