// What the objects over the system's controls share: making a control of a common class, and handing a control the
// address of a structure that it reads or fills.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/window.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove::control_messages {

/// Makes the control as a child of `parent`, once the system has registered the common controls' classes.
bool CreateControl(CWnd& control, const char* className, const std::string& title, DWORD style, const Rect& rect,
                   HWND parent, UINT id, DWORD exStyle);

template <class Pointer>
LPARAM Address(Pointer* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

/// Sends the control an item whose mask names one field, and answers that field as the control filled it, or
/// `none` when the control could not read the item.
template <class Item, class Value>
Value ReadItemField(const CWnd& control, UINT message, WPARAM index, Item item, Value Item::*field, Value none) {
    return control.SendMessage(message, index, Address(&item)) ? item.*field : none;
}

/// Sends the control an item whose mask names one field, set to `value`; true when the control took it.
template <class Item, class Value>
bool WriteItemField(const CWnd& control, UINT message, WPARAM index, Item item, Value Item::*field, Value value) {
    item.*field = value;
    return control.SendMessage(message, index, Address(&item)) != 0;
}

/// A text of an item read through a structure whose text field the control fills, growing the buffer until it fits.
template <class Item, class Read>
std::string ReadItemText(Item& item, Read read) {
    std::vector<char> buffer(256);
    for (;;) {
        item.pszText = buffer.data();
        item.cchTextMax = static_cast<int>(buffer.size());
        buffer[0] = '\0';
        if (!read(item))
            return {};
        const std::string text(item.pszText);
        if (text.size() + 1 < buffer.size() || buffer.size() >= 0x10000)
            return text;
        buffer.resize(buffer.size() * 4);
    }
}

}  // namespace ledgrove::control_messages
