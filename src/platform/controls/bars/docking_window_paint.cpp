// How a docking window is drawn: its edge, its caption with the title, and the close and fold buttons.
#include "platform/controls/bars/docking_window.h"

#include <algorithm>
#include <vector>

#include "platform/base/exceptions.h"
#include "platform/controls/painting.h"
#include "platform/framework/application.h"
#include "platform/framework/input_state.h"
#include "platform/framework/message.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

using namespace docking_measures;

namespace {

// Paints a docking window from the back forwards: face colour, sizing edge, caption, buttons with
// their glyphs, and last the title. DoPaint takes its rectangles from the same getters that the
// mouse handlers test, so what is drawn is also what reacts. The helpers draw the glyphs from
// plain lines and filled strips, sized from the button box.
void DrawCross(HDC dc, const Rect& box, COLORREF color) {
    const GdiPen pen{color, std::max(1, ScaleToScreen(1))};
    const ScopedSelect selected{dc, pen};
    const int inset = box.Width() / 4;
    // A box 16 wide gives an inset of 4 and a glyph 8 wide. LineTo leaves out its end point, so
    // the second diagonal starts at right - 1 and aims at left - 1 to mirror the first.
    const Rect glyph = box.Inflated(-inset, -inset);
    ::MoveToEx(dc, glyph.left, glyph.top, nullptr);
    ::LineTo(dc, glyph.right, glyph.bottom);
    ::MoveToEx(dc, glyph.right - 1, glyph.top, nullptr);
    ::LineTo(dc, glyph.left - 1, glyph.bottom);
}

/// A chevron that points towards the side that the window folds to, or away from it to unfold.
void DrawChevron(HDC dc, const Rect& box, DockSide towards, COLORREF color) {
    const Point middle = box.Center();
    const int half = std::max(2, box.Width() / 4);
    // Each pass fills one strip, from the tip to the base, two pixels longer each time. Pointing
    // to the bottom with half at 4 and the middle at y 10, the strips lie at y 12, 11, 10 and 9
    // with widths 1, 3, 5 and 7. The shift by half / 2 centres the shape.
    for (int row = 0; row < half; ++row) {
        switch (towards) {
        case DockSide::Bottom: {
            const int y = middle.y + half / 2 - row;
            SolidRect(dc, {middle.x - row, y, middle.x + row + 1, y + 1}, color);
            break;
        }
        case DockSide::Left: {
            const int x = middle.x - half / 2 + row;
            SolidRect(dc, {x, middle.y - row, x + 1, middle.y + row + 1}, color);
            break;
        }
        case DockSide::Right: {
            const int x = middle.x + half / 2 - row;
            SolidRect(dc, {x, middle.y - row, x + 1, middle.y + row + 1}, color);
            break;
        }
        default: {
            const int y = middle.y - half / 2 + row;
            SolidRect(dc, {middle.x - row, y, middle.x + row + 1, y + 1}, color);
            break;
        }
        }
    }
}

DockSide Opposite(DockSide side) {
    switch (side) {
    case DockSide::Left:
        return DockSide::Right;
    case DockSide::Right:
        return DockSide::Left;
    case DockSide::Bottom:
        return DockSide::Top;
    default:
        return DockSide::Bottom;
    }
}

}  // namespace

void CDockingWindow::DoPaint(HDC dc) {
    const Rect client = GetClientRect();
    SolidRect(dc, client, GetSafeSysColor(COLOR_BTNFACE));
    // Floating, the window paints only its background here, with no edge, caption or buttons.
    if (IsFloating())
        return;
    const Rect edge = GetSizingEdgeRect();
    // The edge towards the view is a raised ridge, as a splitter's.
    if (IsHorizontalSide(m_position.side)) {
        SolidRect(dc, {edge.left, edge.top, edge.right, edge.top + 1}, GetSafeSysColor(COLOR_BTNHIGHLIGHT));
        SolidRect(dc, {edge.left, edge.bottom - 1, edge.right, edge.bottom}, GetSafeSysColor(COLOR_BTNSHADOW));
    } else {
        SolidRect(dc, {edge.left, edge.top, edge.left + 1, edge.bottom}, GetSafeSysColor(COLOR_BTNHIGHLIGHT));
        SolidRect(dc, {edge.right - 1, edge.top, edge.right, edge.bottom}, GetSafeSysColor(COLOR_BTNSHADOW));
    }
    const Rect caption = GetCaptionRect();
    // The caption counts as active when the focus is in a descendant of this window; focus on the
    // window itself does not count, nor does any focus without an m_client.
    const bool active = m_client && ::IsChild(m_hWnd, ::GetFocus());
    SolidRect(dc, caption, GetSafeSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    const COLORREF textColor = GetSafeSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
    const Rect close = GetCloseButtonRect();
    const Rect hide = GetHideButtonRect();
    for (const Rect& button : {close, hide}) {
        // An empty rectangle means that the button is not shown, so no face is drawn for it.
        if (button.IsEmpty())
            continue;
        DrawButtonUp(dc, button);
    }
    DrawCross(dc, close, GetSafeSysColor(COLOR_BTNTEXT));
    if (!hide.IsEmpty()) {
        const DockSide foldsTo = m_position.side == DockSide::Floating ? DockSide::Top : m_position.side;
        // Docked at the left, the chevron points left while open and right once folded, showing
        // where the next click takes the window.
        DrawChevron(dc, hide, m_hidden ? Opposite(foldsTo) : foldsTo, GetSafeSysColor(COLOR_BTNTEXT));
    }
    // Folded upright, the caption has no room for the title.
    if (IsFoldedUpright())
        return;
    // Declared before its selection, the font is destroyed after it, since locals are destroyed in
    // reverse order.
    const GdiFont font = GetDefaultGUIFont();
    const ScopedSelect selectedFont{dc, font};
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, textColor);
    RECT text = ToWin32(caption);
    text.left += ScaleToScreen(4);
    // The title ends a margin before the leftmost button: with the fold button at 170 and a margin
    // of 2, at 168. A longer title is cut with an ellipsis, and an ampersand in it is drawn as it
    // is.
    text.right = (hide.IsEmpty() ? close.left : hide.left) - Margin();
    ::DrawTextA(dc, m_title.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

}  // namespace ledgrove
