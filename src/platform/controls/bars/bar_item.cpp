// Making and copying bar items.
#include "platform/controls/bars/bar_item.h"

namespace ledgrove {

// State, visibility and rectangle aren't copied: the copy starts enabled, unchecked and visible,
// so `ShowOverflow` calls `SetState` on it afterwards. The menu handle is shared, since no item
// owns it.
CBarItemRef CBarItem::Clone() const {
    auto copy = std::make_shared<CBarItem>(m_kind, m_id, m_style);
    copy->m_faceId = m_faceId;
    copy->m_faceImageId = m_faceImageId;
    copy->m_values = m_values;
    copy->m_text = m_text;
    copy->m_menu = m_menu;
    copy->m_control = m_control;
    // Cloned one by one, because copying the pointers would let a state or value set on one bar's
    // button show on the other's.
    for (const auto& item : m_groupItems)
        copy->m_groupItems.push_back(item->Clone());
    return copy;
}

CBarItemRef CreateBarBtn(CommandId id, DWORD style) {
    return std::make_shared<CBarItem>(BarItemKind::Button, id, style);
}

CBarItemRef CreateBarPopupBtn(CommandId id, DWORD style) {
    return std::make_shared<CBarItem>(BarItemKind::PopupButton, id, style);
}

CBarItemRef CreateBarComboBtn(CommandId faceId, CommandId id, DWORD style) {
    auto item = std::make_shared<CBarItem>(BarItemKind::ComboButton, id, style);
    // With a `faceId` of 0, `GetFaceCommand` falls back to `id`.
    item->SetFaceCommand(faceId);
    return item;
}

CBarItemRef CreateBarControl(CommandId id, BarControlDef control) {
    auto item = std::make_shared<CBarItem>(BarItemKind::Control, id, 0);
    item->SetControlDef(std::move(control));
    return item;
}

CBarItemRef CreateBarGroup(CommandId id, CBarItemList items) {
    auto item = std::make_shared<CBarItem>(BarItemKind::Group, id, 0);
    // Moves the list but not the buttons: a caller that kept a reference still shares them.
    item->GetGroupItems() = std::move(items);
    return item;
}

CBarItemRef CreateBarSeparator() {
    return std::make_shared<CBarItem>(BarItemKind::Separator, 0, 0);
}

}  // namespace ledgrove
