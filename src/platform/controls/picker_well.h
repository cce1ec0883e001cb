// The picker wells: grids of choices such as line weights, patterns or arrowheads, whose cells the program draws. A
// kind of well is a window class of its own, registered with its number of cells, its columns, its cell size and the
// function that draws a cell. Like the colour well, a well tells its parent of a choice by WM_COMMAND with
// `kColorWellChosen`, and of a dismissal with `kColorWellCancelled`.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/base/system/win32.h"
#include "platform/controls/cell_well.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// Messages to a picker well; the size message of every well (`kWellGetSize`) also holds.
constexpr UINT kWellSetChoice = 0x597;  // wParam: the cell shown as chosen, or -1 for none
constexpr UINT kWellGetChoice = 0x598;  // answers the cell chosen, or -1

struct PickerWellKind {
    std::string className;
    int count = 0;
    int columns = 1;
    /// At 96 dots per inch; the well scales it to the screen.
    Size cell{24, 24};
    /// Draws one cell: `itemID` is its index, `itemState` has ODS_SELECTED for the chosen one and ODS_FOCUS for the
    /// one under the pointer or the keyboard.
    std::function<void(const DRAWITEMSTRUCT&)> draw;
    /// What a WM_COMMAND sent to the well does, with the command's id; nothing when empty.
    std::function<void(HWND well, UINT command)> command;
};

/// Registers the kind's window class; a second registration of a name replaces its kind for wells made later.
void RegisterPickerWell(PickerWellKind kind);

class CPickerWell final : public CCellWell {
public:
    int GetChoice() const { return m_choice; }
    void SetChoice(int choice);
    Size GetIdealSize() const override;
    std::optional<int> HitTest(Point client) const override;

    bool OnWndMsg(Message& message) override;

private:
    void PreSubclassWindow() override;
    Rect CellRect(int index) const;
    void Paint(HDC dc) const override;
    void Choose(int index);
    void MoveFocus(int by);

    LRESULT OnSetChoice(WPARAM choice, LPARAM);
    LRESULT OnGetChoice(WPARAM, LPARAM);
    /// A command sent to the well goes to its kind's function; without one it passes on.
    bool OnCommandMessage(Message& message);
    void OnLButtonDown(const MouseEvent& mouse);
    void OnLButtonUp(const MouseEvent& mouse);
    /// The arrows, Enter, Space and Escape; other keys pass on.
    bool OnKeyDown(Message& message);

    const PickerWellKind* m_kind = nullptr;
    int m_choice = -1;
};

}  // namespace ledgrove
