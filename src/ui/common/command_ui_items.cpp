// What an update of a command's state reads and sets of the bar item that it is for.
#include "ui/common/command_ui_items.h"

#include "platform/controls/bars/bar_window.h"

namespace ledgrove {

CBarItem* GetCmdUIBarItem(const CCmdUI& ui) {
    return CBarWnd::GetCmdUIItem(ui);
}

HWND GetCmdUIControl(const CCmdUI& ui) {
    const CBarItem* item = GetCmdUIBarItem(ui);
    return item ? item->GetControlWindow() : nullptr;
}

CommandId GetCmdUIId(const CCmdUI& ui) {
    return ui.GetId();
}

namespace {

bool SetItemValue(const CCmdUI& ui, int slot, LONG_PTR value) {
    CBarItem* item = GetCmdUIBarItem(ui);
    if (!item || item->GetValue(slot) == value)
        return false;
    item->SetValue(slot, value);
    return true;
}

}  // namespace

bool SetCmdUIItemValue0(const CCmdUI& ui, LONG_PTR value) {
    return SetItemValue(ui, 0, value);
}

bool SetCmdUIItemValue1(const CCmdUI& ui, LONG_PTR value) {
    return SetItemValue(ui, 1, value);
}

bool SetCmdUIItemValue2(const CCmdUI& ui, LONG_PTR value) {
    return SetItemValue(ui, 2, value);
}

bool SetCmdUIItemImage(const CCmdUI& ui, CommandId image) {
    CBarItem* item = GetCmdUIBarItem(ui);
    if (!item || item->GetFaceImage() == image)
        return false;
    item->SetFaceImage(image);
    return true;
}

}  // namespace ledgrove
