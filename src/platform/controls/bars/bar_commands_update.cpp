// How a command bar asks its commands for their state, and what a command's update reads of the item it is for.
#include "platform/controls/bars/bar_window.h"

#include <algorithm>
#include <array>
#include <ranges>
#include <unordered_map>

#include <commctrl.h>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/bar_combos.h"
#include "platform/controls/bars/bar_app.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/bar_measures.h"
#include "platform/controls/bars/menu_bar.h"
#include "platform/controls/color_well.h"
#include "platform/controls/colors.h"
#include "platform/controls/control_class.h"
#include "platform/controls/painting.h"
#include "platform/framework/frame.h"
#include "platform/framework/input_state.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

CBarItem*& UpdatingItem() {
    static CBarItem* item = nullptr;
    return item;
}

const CCmdUI*& UpdatingUI() {
    static const CCmdUI* ui = nullptr;
    return ui;
}

CBarWnd*& UpdatingBar() {
    static CBarWnd* bar = nullptr;
    return bar;
}

CBarItem* CBarWnd::GetCmdUIItem(const CCmdUI& ui) {
    return UpdatingUI() == &ui ? UpdatingItem() : nullptr;
}

CBarWnd* CBarWnd::GetCmdUIBar(const CCmdUI& ui) {
    return UpdatingUI() == &ui ? UpdatingBar() : nullptr;
}

void CBarWnd::UpdateCommands(CCmdTarget& target) {
    bool changed = false;
    const ScopedValue<CBarWnd*> updatingBar{UpdatingBar(), this};
    // The list may change while a group's update fills the group.
    const CBarItemList items = m_items;
    for (const auto& item : items) {
        // The menu bar's buttons of a document window are its own.
        if (item->IsSeparator() || (m_menuBar && menu_bar_items::IsChildButton(item->GetCommandId())))
            continue;
        if (item->GetKind() == BarItemKind::Group) {
            const std::size_t before = item->GetGroupItems().size();
            UpdateItem(target, *item, changed);
            // The group's update may have given it other buttons; they are asked for their state in turn.
            const CBarItemList buttons = item->GetGroupItems();
            for (const auto& button : buttons)
                UpdateItem(target, *button, changed);
            changed = changed || before != buttons.size();
            continue;
        }
        UpdateItem(target, *item, changed);
    }
    if (changed && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

bool CBarWnd::OffersAnything(CCmdTarget& target, const CBarItem& popup) const {
    const CBarWnd* dropDown = popup.GetMenu() ? nullptr : m_manager.FindByID(popup.GetCommandId());
    // A menu, or a bar whose items are not known yet, is taken to offer something.
    if (!dropDown || dropDown == this || dropDown->GetItemCount() == 0)
        return true;
    for (int index = 0; index < dropDown->GetItemCount(); ++index) {
        const CBarItem& item = dropDown->GetItem(index);
        if (item.IsSeparator())
            continue;
        if (item.HasDropDown())
            return true;
        CCmdUI ui{item.GetFaceCommand()};
        if (target.OnCmdMsg(CommandMessage::Update(ui)) && ui.IsEnabled())
            return true;
    }
    return false;
}

void CBarWnd::UpdateItem(CCmdTarget& target, CBarItem& item, bool& changed) {
    CCmdUI ui{item.GetFaceCommand()};
    const std::array<LONG_PTR, 3> values{item.GetValue(0), item.GetValue(1), item.GetValue(2)};
    const CommandId image = item.GetFaceImage();
    const ScopedValue<CBarItem*> updating{UpdatingItem(), &item};
    const ScopedValue<const CCmdUI*> updatingUi{UpdatingUI(), &ui};
    const bool known = target.OnCmdMsg(CommandMessage::Update(ui));
    // A button that only drops down its bar needs no handler of its own: it can be pressed while its bar offers
    // something that can be done.
    const bool enabled =
        known ? ui.IsEnabled() : item.GetKind() == BarItemKind::PopupButton && OffersAnything(target, item);
    if (enabled != item.IsEnabled() || ui.GetCheck() != item.GetCheck() || values[0] != item.GetValue(0) ||
        values[1] != item.GetValue(1) || values[2] != item.GetValue(2) || image != item.GetFaceImage()) {
        changed = true;
    }
    item.SetState(enabled, ui.GetCheck());
    if (const HWND control = item.GetControlWindow()) {
        if ((::IsWindowEnabled(control) != FALSE) != enabled)
            ::EnableWindow(control, enabled);
        // A text that the update gives is the control's to show: the zoom box's percentage.
        if (auto* zoom = dynamic_cast<CZoomCombo*>(CWnd::FromHandle(control)); zoom && ui.GetText())
            zoom->ShowUpdate(*ui.GetText());
    }
}

}  // namespace ledgrove
