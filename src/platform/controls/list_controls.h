// List boxes of the dialogs: one whose lines carry check boxes, and one that is a grid of cells to pick from.
#pragma once

#include <vector>

#include "platform/base/system/win32.h"
#include "platform/framework/window.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// The check mark of a checked line, in the resource library.
constexpr unsigned kCheckMarkBitmap = 303;

/// An owner-drawn list box (fixed line height, keeping its strings) whose every line has a sunken check box in front
/// of its text. A click into the box, or anywhere on the line when so made, and the Space key toggle it.
class CCheckedListBox : public CWnd {
public:
    explicit CCheckedListBox(bool toggleOnWholeLine = false) : m_toggleOnWholeLine(toggleOnWholeLine) {}

    /// Answers the line's index, which a sorted list box chooses; the state goes with the line.
    int AddString(const std::string& text, int checked);
    void DeleteString(int index);
    void ResetContent();
    void SetCheck(int index, int checked);
    /// 0 for a line that does not exist.
    int GetCheck(int index) const;
    int GetCount() const;
    /// The side of the box column; 0 until the first line is drawn.
    int GetBoxSize() const { return m_boxSize; }

    /// Inverts the box of the line at a client point, when the point is in its box (or on its line).
    virtual void ToggleAt(Point client);

    bool OnWndMsg(Message& message) override;
    bool OnChildNotify(Message& reflected) override;

protected:
    void DrawItem(const DRAWITEMSTRUCT& item);
    /// The line's rectangle, or an empty one for a line that does not exist.
    Rect GetItemRect(int index) const;

private:
    void OnLButtonDown(const MouseEvent& mouse);
    void OnKeyUp(const KeyEvent& key);

    int m_boxSize = 0;
    std::vector<int> m_checks;
    bool m_toggleOnWholeLine;
};

/// An owner-drawn multi-column list box as a grid of equal cells, one of which is chosen (the list box's
/// selection). Each cell is a sunken frame whose inside the dialog paints.
class CCellListBox : public CWnd {
public:
    /// Paints a cell's inside: the dialog, the context, the inside and the cell's index.
    using DrawCellProc = void (*)(HWND dialog, HDC dc, const Rect& interior, int index);

    void SetDrawCellProc(DrawCellProc proc) { m_drawCell = proc; }
    void SetCount(int count);
    void SetColumns(int columns);
    void SetRows(int rows);

    bool OnWndMsg(Message& message) override;
    bool OnChildNotify(Message& reflected) override;

private:
    void DrawItem(const DRAWITEMSTRUCT& item) const;

    DrawCellProc m_drawCell = nullptr;
};

}  // namespace ledgrove
