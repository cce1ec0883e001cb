// The items of a command bar: buttons, buttons with a drop-down, controls made by window class name, groups and
// separators.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/system/win32.h"
#include "platform/framework/command_target.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// What an item is, as the stored bars and the object model number it.
enum class BarItemKind : std::uint8_t {
    Button = 0,
    /// A button whose press drops down a menu or the bar of its command id.
    PopupButton = 1,
    /// A button that runs its command, with an arrow beside it that drops down the bar of its command id.
    ComboButton = 2,
    /// A window control, made by window class name.
    Control = 3,
    Separator = 4,
    /// A set of buttons that the item's owner fills at run time, shown in a row with an arrow after them that drops
    /// down the bar of the item's command id.
    Group = 5,
};

/// Style bits of an item, as the command table hands them on.
namespace bar_item_style {
/// The face shows the command last chosen from the drop-down, and a press runs it.
constexpr DWORD kShowsLastChoice = 0x8;
/// A strip under the image shows the colour in value slot 0.
constexpr DWORD kColorFace = 0x10;
/// A strip under the image shows the hatch pattern in value slot 2.
constexpr DWORD kPatternFace = 0x20;
/// The command has no image: the face shows its text.
constexpr DWORD kTextOnly = 0x80;
/// On a horizontal bar the item sits at the far end, after the room that the others leave.
constexpr DWORD kAtFarEnd = 0x100;
}  // namespace bar_item_style

/// How a control item is made (the command table's control rows).
struct BarControlDef {
    std::string windowClass;
    DWORD windowStyle = 0;
    /// Pixels at 96 dots per inch; 0 lets the control say (a well answers its size).
    int width = 0;
    int height = 0;
    /// Of a combo box's list; -1 for none.
    int dropHeight = -1;
    /// The command that the control's choice runs; 0 for the item's own.
    CommandId associatedCommand = 0;
};

class CBarItem;
using CBarItemRef = std::shared_ptr<CBarItem>;
using CBarItemList = std::vector<CBarItemRef>;

class CBarItem {
public:
    CBarItem(BarItemKind kind, CommandId id, DWORD style) : m_kind(kind), m_id(id), m_style(style) {}
    virtual ~CBarItem() = default;

    BarItemKind GetKind() const { return m_kind; }
    CommandId GetCommandId() const { return m_id; }
    /// The command that a press on the face runs: the item's own, or a combo button's face command.
    CommandId GetFaceCommand() const { return m_faceId ? m_faceId : m_id; }
    void SetFaceCommand(CommandId id) { m_faceId = id; }
    /// The command whose image the face shows: the face command's own, unless an update gave it another's.
    CommandId GetFaceImage() const { return m_faceImageId ? m_faceImageId : GetFaceCommand(); }
    /// 0 gives the face its own command's image back.
    void SetFaceImage(CommandId id) { m_faceImageId = id; }
    DWORD GetStyle() const { return m_style; }
    /// The bar lays itself out again after a change (`CBarWnd::ForceRecalc`).
    void SetStyle(DWORD style) { m_style = style; }
    /// A hidden item takes no room on its bar.
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsSeparator() const { return m_kind == BarItemKind::Separator; }
    bool HasDropDown() const {
        return m_kind == BarItemKind::PopupButton || m_kind == BarItemKind::ComboButton || m_kind == BarItemKind::Group;
    }

    /// Three values that update handlers set: a colour, a line style, a pattern, a choice.
    LONG_PTR GetValue(int slot) const { return m_values.at(slot); }
    void SetValue(int slot, LONG_PTR value) { m_values.at(slot) = value; }

    /// The caption of a text button (a menu bar's titles); empty for an image.
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    /// A menu that the item drops down in place of a bar; the item does not own it.
    HMENU GetMenu() const { return m_menu; }
    void SetMenu(HMENU menu) { m_menu = menu; }

    const BarControlDef& GetControlDef() const { return m_control; }
    void SetControlDef(BarControlDef control) { m_control = std::move(control); }
    /// The control's window while the item is on a bar that has a window.
    HWND GetControlWindow() const { return m_controlWindow; }
    void SetControlWindow(HWND window) { m_controlWindow = window; }

    /// A group's items.
    CBarItemList& GetGroupItems() { return m_groupItems; }
    const CBarItemList& GetGroupItems() const { return m_groupItems; }

    /// As the last update left it.
    bool IsEnabled() const { return m_enabled; }
    CheckState GetCheck() const { return m_check; }
    void SetState(bool enabled, CheckState check) {
        m_enabled = enabled;
        m_check = check;
    }

    /// Where the bar laid the item out, in the bar's client pixels.
    const Rect& GetRect() const { return m_rect; }
    void SetRect(const Rect& rect) { m_rect = rect; }

    /// A copy for another bar: the same command and values, without a window.
    CBarItemRef Clone() const;

private:
    BarItemKind m_kind;
    CommandId m_id;
    CommandId m_faceId = 0;
    CommandId m_faceImageId = 0;
    DWORD m_style;
    std::array<LONG_PTR, 3> m_values{};
    std::string m_text;
    HMENU m_menu = nullptr;
    BarControlDef m_control;
    HWND m_controlWindow = nullptr;
    CBarItemList m_groupItems;
    bool m_enabled = true;
    bool m_visible = true;
    CheckState m_check = CheckState::Unchecked;
    Rect m_rect;
};

CBarItemRef CreateBarBtn(CommandId id, DWORD style);
CBarItemRef CreateBarPopupBtn(CommandId id, DWORD style);
/// `faceId` is the command that the button's face runs, `id` the one whose bar drops down.
CBarItemRef CreateBarComboBtn(CommandId faceId, CommandId id, DWORD style);
CBarItemRef CreateBarControl(CommandId id, BarControlDef control);
CBarItemRef CreateBarGroup(CommandId id, CBarItemList items);
CBarItemRef CreateBarSeparator();

}  // namespace ledgrove
