// A command bar's painting: its gripper, buttons, groups, menu titles, the buttons of a maximised child window and
// the overflow button, in the system's colours.
#include "platform/controls/bars/bar_window.h"

#include <commctrl.h>

#include <algorithm>
#include <array>

#include "platform/controls/bars/bar_app.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/bar_measures.h"
#include "platform/controls/bars/menu_bar.h"
#include "platform/controls/color_well.h"
#include "platform/controls/colors.h"
#include "platform/controls/painting.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

using namespace bar_measures;

// Works from back to front: the face colour over the whole client area, the gripper, the items in
// list order and the overflow button last. Everything goes to the cache's DC rather than to `dc`.
// The painting methods below it only read the bar's state (hot, pressed, open, first hidden item),
// so a change of that state shows only once the bar is painted again.
void CBarWnd::Paint(HDC dc) const {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    PaintCache cache{FromWin32(client), dc};
    const HDC target = cache.GetDC();
    SolidRect(target, FromWin32(client), GetSafeSysColor(COLOR_BTNFACE));
    if (HasGripper()) {
        // Two raised lines along the bar's start, by which it is dragged.
        const Metrics metrics = GetMetrics();
        for (int line = 0; line < 2; ++line) {
            // At 96 dots per inch the border is 2, so the lines start at 3 and 6 pixels, each 3
            // wide, and end at 9, within the 10 pixels of border and gripper together.
            const int at = metrics.border + ScaleToScreen(1) + line * ScaleToScreen(3);
            RECT grip = IsHorizontalSide(m_side)
                            ? RECT{at, metrics.border + 1, at + ScaleToScreen(3), client.bottom - metrics.border - 1}
                            : RECT{metrics.border + 1, at, client.right - metrics.border - 1, at + ScaleToScreen(3)};
            DrawEdge(target, &grip, BDR_RAISEDINNER, BF_RECT);
        }
    }
    // The item painters rely on this font and on the transparent mode instead of setting their
    // own. Both objects are declared after the cache, so they are destroyed before the cache whose
    // DC they use.
    const ScopedSelect font{target, BarFont()};
    const ScopedBkMode transparent{target, TRANSPARENT};
    // A negative index means that no item is hidden. With ten items and a first hidden one of 7,
    // items 0 to 6 are painted and the rest are left to the overflow button.
    const int shown = m_firstHidden >= 0 ? m_firstHidden : GetItemCount();
    for (int i = 0; i < shown; ++i)
        PaintItem(target, *m_items[i], i);
    if (!m_overflow.IsEmpty())
        PaintOverflow(target);
}

namespace {

/// A drop-down's small triangle, pointing down, as large as the screen's scale makes it.
void DrawArrow(HDC dc, Point middle, bool enabled) {
    const GdiPen pen{GetSafeSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT)};
    const ScopedSelect selected{dc, pen};
    // LineTo leaves out its end point, so each row has an odd number of pixels centred on
    // `middle.x`. With three rows, they run from x-2 to x+2, from x-1 to x+1, and over x alone: 5,
    // 3 and 1 pixels.
    const int rows = std::max(3, ScaleToScreen(3));
    const int top = middle.y - rows / 2;
    for (int row = 0; row < rows; ++row) {
        MoveToEx(dc, middle.x - (rows - 1) + row, top + row, nullptr);
        LineTo(dc, middle.x + rows - row, top + row);
    }
}

/// The checked face of a classic toolbar: a halftone of the face and the highlight colours.
void FillChecked(HDC dc, const Rect& rect) {
    // CreateBitmap takes scan lines aligned to words, so a row of 8 pixels still needs a whole
    // WORD.
    static const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    const GdiBitmap bits{CreateBitmap(8, 8, 1, 1, pattern)};
    const GdiBrush brush{CreatePatternBrush(bits)};
    // A monochrome pattern brush has no colours of its own: it takes the DC's text and background
    // colours when it fills, so both must be set before FillRect.
    const ScopedTextColor text{dc, GetSafeSysColor(COLOR_BTNFACE)};
    const ScopedBkColor back{dc, GetSafeSysColor(COLOR_BTNHIGHLIGHT)};
    const RECT area = ToWin32(rect);
    FillRect(dc, &area, brush);
}

/// An icon of the size given, drawn from another; null when none can be made. The system draws an icon's disabled and
/// mono forms at the icon's own size only.
HICON ScaledIcon(HICON icon, Size size) {
    // The colour and the mask are drawn in separate blocks because a memory DC holds one bitmap at
    // a time, and because neither may still be selected when CreateIconIndirect reads them. That
    // call copies both bitmaps, so the local ones can go at the return while the caller owns the
    // new icon and must destroy it.
    const WindowDC screen;
    const GdiBitmap color{CreateCompatibleBitmap(screen, size.cx, size.cy)};
    const GdiBitmap mask{CreateBitmap(size.cx, size.cy, 1, 1, nullptr)};
    const MemoryDC memory{screen};
    if (!color || !mask || !memory)
        return nullptr;
    {
        const ScopedSelect selected{memory, color};
        DrawIconEx(memory, 0, 0, icon, size.cx, size.cy, 0, nullptr, DI_IMAGE);
    }
    {
        const ScopedSelect selected{memory, mask};
        DrawIconEx(memory, 0, 0, icon, size.cx, size.cy, 0, nullptr, DI_MASK);
    }
    ICONINFO parts{.fIcon = TRUE, .hbmMask = mask, .hbmColor = color};
    return CreateIconIndirect(&parts);
}

// Takes the cheapest way that gives the right look: straight from the list when the image is
// enabled, coloured and of the list's size, stretched as an icon when only the size differs, and
// through DrawState for the disabled and the mono forms. The image is centred in `place`: a 16
// pixel image in a place 23 wide that starts at 10 is drawn at 13.
void DrawImage(HDC dc, const CommandImage& image, const Rect& place, Size size, bool enabled, bool colored) {
    const Point at{place.left + (place.Width() - size.cx) / 2, place.top + (place.Height() - size.cy) / 2};
    int listWidth = 0;
    int listHeight = 0;
    ImageList_GetIconSize(image.list, &listWidth, &listHeight);
    if (enabled && colored && size == Size{listWidth, listHeight}) {
        ImageList_Draw(image.list, image.index, dc, at.x, at.y, ILD_TRANSPARENT);
        return;
    }
    // This icon is a new one that belongs to this function, so each path from here on must reach
    // the DestroyIcon at the end.
    const HICON icon = ImageList_GetIcon(image.list, image.index, ILD_TRANSPARENT);
    if (!icon)
        return;
    if (enabled && colored) {
        DrawIconEx(dc, at.x, at.y, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
    } else {
        // A face larger than the list's images (a screen of more dots per inch) shows the image as large as the
        // enabled one, not at the list's size.
        const HICON scaled = size == Size{listWidth, listHeight} ? nullptr : ScaledIcon(icon, size);
        // The brush is what DSS_MONO paints the image with; the disabled form needs none. When the
        // scaled icon could not be made, the icon of the list's size is drawn instead.
        DrawStateA(dc, enabled ? GetSysColorBrush(COLOR_BTNSHADOW) : nullptr, nullptr,
                   reinterpret_cast<LPARAM>(scaled ? scaled : icon), 0, at.x, at.y, size.cx, size.cy,
                   DST_ICON | (enabled ? DSS_MONO : DSS_DISABLED));
        if (scaled)
            DestroyIcon(scaled);
    }
    DestroyIcon(icon);
}

/// Whether a colour button's strip shows a fill's colour: the colour well that its drop-down holds chooses a fill's,
/// whose automatic colour is painted as the window's.
bool ChoosesFillColor(const CBarMgr& manager, const CBarItem& item) {
    // A button and the bar that it drops down share one id, so the button's command finds the bar.
    // The first colour well on it decides; without such a bar or well the answer is false.
    const CBarWnd* dropDown = manager.FindByID(item.GetCommandId());
    for (int i = 0; dropDown && i < dropDown->GetItemCount(); ++i) {
        const BarControlDef& control = dropDown->GetItem(i).GetControlDef();
        if (dropDown->GetItem(i).GetKind() == BarItemKind::Control && control.windowClass == kColorWellClass)
            return (control.windowStyle & kColorWellFill) != 0;
    }
    return false;
}

}  // namespace

// The order of the tests matters. Separators are handled before the menu bar's branch, so they
// look alike on every bar, and a control's item draws nothing here. A group without buttons passes
// its test and is painted as a single face.
void CBarWnd::PaintItem(HDC dc, const CBarItem& item, int index) const {
    const Rect& rect = item.GetRect();
    if (!item.IsVisible())
        return;
    // A separator stands across the direction in which the items run: an upright line on a
    // horizontal or dropped-down bar, a level one on a bar at a vertical side.
    const bool horizontal = IsHorizontalSide(m_side) || m_dropped;
    if (item.IsSeparator()) {
        if (rect.Width() <= 0 || rect.Height() <= 0)
            return;
        RECT line = horizontal ? RECT{rect.left + rect.Width() / 2 - 1, rect.top + 1, rect.left + rect.Width() / 2 + 1,
                                      rect.bottom - 1}
                               : RECT{rect.left + 1, rect.top + rect.Height() / 2 - 1, rect.right - 1,
                                      rect.top + rect.Height() / 2 + 1};
        DrawEdge(dc, &line, EDGE_ETCHED, horizontal ? BF_LEFT : BF_TOP);
        return;
    }
    if (item.GetKind() == BarItemKind::Control)
        return;
    if (m_menuBar) {
        PaintMenuTitle(dc, item, index);
        return;
    }
    if (item.GetKind() == BarItemKind::Group && !item.GetGroupItems().empty()) {
        PaintGroup(dc, item, index);
        return;
    }
    // While customising, disabled items are painted as enabled ones.
    const bool enabled = item.IsEnabled() || m_manager.IsCustomizing();
    // A sub-index of zero or more means that the mouse state belongs to a button within a group;
    // the item itself is then neither pressed nor hot.
    const bool itself = m_hotSub < 0 && m_pressedSub < 0;
    PaintFace(dc, item, rect,
              {.enabled = enabled,
               .checked = item.GetCheck() != CheckState::Unchecked,
               .pressed = itself && index == m_pressed && m_hot == index,
               .open = m_dropOpen && index == m_pressed,
               .hot = m_hotSub < 0 && index == m_hot && enabled});
}

// All the buttons of a group share the group's index in the bar, so `m_hotSub` and `m_pressedSub`
// tell them apart. A negative hot sub-index together with the group's own index stands for the
// arrow.
void CBarWnd::PaintGroup(HDC dc, const CBarItem& group, int index) const {
    const bool customizing = m_manager.IsCustomizing();
    const CBarItemList& buttons = group.GetGroupItems();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const CBarItem& button = *buttons[i];
        const int sub = static_cast<int>(i);
        const bool enabled = button.IsEnabled() || customizing;
        const bool under = index == m_hot && sub == m_hotSub;
        PaintFace(dc, button, button.GetRect(),
                  {.enabled = enabled,
                   .checked = button.GetCheck() != CheckState::Unchecked,
                   .pressed = under && index == m_pressed && sub == m_pressedSub,
                   .open = false,
                   .hot = under && enabled});
    }
    const Rect arrow = GroupArrowRect(group);
    const bool enabled = group.IsEnabled() || customizing;
    const bool open = m_dropOpen && index == m_pressed;
    const bool hot = index == m_hot && m_hotSub < 0 && enabled;
    RECT edge = ToWin32(arrow);
    if (open)
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    else if (hot)
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    DrawArrow(dc, arrow.Center() + Point{open ? 1 : 0, open ? 1 : 0}, enabled);
}

void CBarWnd::PaintOverflow(HDC dc) const {
    RECT edge = ToWin32(m_overflow);
    DrawEdge(dc, &edge, m_overflowOpen ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    // Two small chevrons that point along the bar, then the arrow of a drop-down.
    const bool horizontal = IsHorizontalSide(m_side);
    const Rect face = m_overflow.Translated(m_overflowOpen ? Point{1, 1} : Point{0, 0});
    // At 96 dots per inch the reach is 2 and the step 3, so the two chevrons start 2 pixels before
    // the centre and 1 pixel after it.
    const int reach = std::max(2, ScaleToScreen(2));
    const int step = reach + std::max(1, ScaleToScreen(1));
    const int inset = ScaleToScreen(4);
    const GdiPen pen{GetSafeSysColor(COLOR_BTNTEXT)};
    const ScopedSelect selected{dc, pen};
    for (int chevron = 0; chevron < 2; ++chevron) {
        const int along = chevron * step;
        std::array<POINT, 3> points{};
        if (horizontal) {
            const int x = face.Center().x - (step + reach) / 2 + along;
            const int y = face.top + inset;
            // Polyline does not draw its last point, so that point lies one pixel further along
            // the stroke. With a reach of 2 the stroke ends visibly at (x, y + 4), level with its
            // start, and the chevron is symmetrical.
            points = {{{x, y}, {x + reach, y + reach}, {x - 1, y + 2 * reach + 1}}};
        } else {
            const int x = face.left + inset;
            const int y = face.Center().y - (step + reach) / 2 + along;
            points = {{{x, y}, {x + reach, y + reach}, {x + 2 * reach + 1, y - 1}}};
        }
        Polyline(dc, points.data(), static_cast<int>(points.size()));
    }
    DrawArrow(
        dc,
        horizontal ? Point{face.Center().x, face.bottom - inset - 1} : Point{face.right - inset - 1, face.Center().y},
        true);
}

// Layers the face from the bottom up: checked halftone, edges, arrow, then either the text or the
// strip and the image. `content` shrinks on the way, so the arrow's room must be taken off before
// the text or image is centred in it.
void CBarWnd::PaintFace(HDC dc, const CBarItem& item, const Rect& rect, const FaceState& state) const {
    const Metrics metrics = GetMetrics();
    const auto [enabled, checked, pressed, open, hot] = state;
    Rect face = rect;
    Rect arrow;
    if (item.GetKind() == BarItemKind::ComboButton) {
        // At 96 dots per inch the arrow part is 12 pixels wide: a button from 0 to 35 has its face
        // from 0 to 23 and its arrow from 23 to 35, each with an edge of its own.
        arrow = {rect.right - metrics.arrow - ScaleToScreen(2), rect.top, rect.right, rect.bottom};
        face.right = arrow.left;
    }
    if (checked && !pressed) {
        FillChecked(dc, face.Inflated(-1));
    }
    RECT edge = ToWin32(face);
    // Tested before `hot`, so a checked button stays sunken under the pointer.
    if (pressed || open || checked) {
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    } else if (hot) {
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    }
    if (!arrow.IsEmpty() && (hot || open)) {
        RECT arrowEdge = ToWin32(arrow);
        DrawEdge(dc, &arrowEdge, open ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
    // The `!` binds before `==`, so the condition holds when there is no separate arrow part. A
    // plain button's content moves by a pixel when it is sunk; a combo button's face stays put,
    // and only its arrow moves, when open.
    const Point shift = (pressed || open || checked) && !arrow.IsEmpty() == false ? Point{1, 1} : Point{0, 0};
    Rect content = face.Translated(shift);
    if (item.HasDropDown() && item.GetKind() != BarItemKind::ComboButton && item.GetText().empty()) {
        DrawArrow(dc, {content.right - metrics.arrow / 2 - ScaleToScreen(2), content.Center().y}, enabled);
        content.right -= metrics.arrow;
    }
    if (!arrow.IsEmpty())
        DrawArrow(dc, arrow.Center() + Point{open ? 1 : 0, open ? 1 : 0}, enabled);
    CTBarApp* app = CTBarApp::GetCurrent();
    if (ShowsText(item)) {
        const std::string text = FaceText(item);
        RECT area = ToWin32(content);
        const ScopedTextColor color{dc, GetSafeSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT)};
        if (!enabled) {
            RECT shadow = area;
            OffsetRect(&shadow, 1, 1);
            // The light copy, one pixel down and right, must come before the grey text that covers
            // most of it. This colour ends with the block, so the text below is drawn in `color`
            // again.
            const ScopedTextColor light{dc, GetSafeSysColor(COLOR_BTNHIGHLIGHT)};
            DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &shadow, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        }
        DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        return;
    }
    const auto image = app ? app->GetCommandImage(item.GetFaceImage()) : std::nullopt;
    // With coloured buttons switched off, an image still gets its colours while its button is hot.
    const bool colored = !app || app->GetOptions().colorButtons || hot;
    Rect imageRect = content;
    if ((item.GetStyle() & (bar_item_style::kColorFace | bar_item_style::kPatternFace)) != 0) {
        // The value that the button applies, in a strip under its image.
        imageRect.bottom -= ScaleToScreen(3);
        const Rect strip{content.left + ScaleToScreen(3), content.bottom - ScaleToScreen(6),
                         content.right - ScaleToScreen(3), content.bottom - ScaleToScreen(3)};
        if ((item.GetStyle() & bar_item_style::kColorFace) != 0) {
            SolidRect(dc, strip,
                      enabled ? ResolveColor(static_cast<COLORREF>(item.GetValue(0)), ChoosesFillColor(m_manager, item))
                              : GetSafeSysColor(COLOR_GRAYTEXT));
        } else {
            // Windows numbers its hatch styles 0 to 5, so the remainder picks one of them: 7 gives
            // style 1. In the transparent mode that Paint sets, the fill draws only the hatch
            // lines and the face shows between them.
            const GdiBrush hatch{
                CreateHatchBrush(static_cast<int>(item.GetValue(2) % 6), GetSafeSysColor(COLOR_BTNTEXT))};
            const RECT area = ToWin32(strip);
            FillRect(dc, &area, hatch);
        }
    }
    if (image && image->list)
        DrawImage(dc, *image, imageRect, metrics.image, enabled, colored);
}

// Called only for a bar with `m_menuBar` set, which it uses without a test. Flat menus mark a hot
// or open title by a filled, framed highlight; classic ones by a raised or sunken edge, with the
// open title's text moved by a pixel.
void CBarWnd::PaintMenuTitle(HDC dc, const CBarItem& item, int index) const {
    const Rect& rect = item.GetRect();
    if (menu_bar_items::IsChildButton(item.GetCommandId())) {
        PaintChildButton(dc, item, index);
        return;
    }
    const bool open = m_dropOpen && index == m_pressed;
    const bool hot = index == m_hot && item.IsEnabled();
    // Stays FALSE if the system does not answer, which gives the classic look.
    BOOL flat = FALSE;
    SystemParametersInfoA(SPI_GETFLATMENU, 0, &flat, 0);
    int textColor = item.IsEnabled() ? COLOR_MENUTEXT : COLOR_GRAYTEXT;
    RECT edge = ToWin32(rect);
    if (flat && (hot || open)) {
        SolidRect(dc, rect, GetSafeSysColor(COLOR_MENUHILIGHT));
        FrameRectangle(dc, rect, GetSysColorBrush(COLOR_HIGHLIGHT));
        textColor = COLOR_HIGHLIGHTTEXT;
    } else if (open) {
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    } else if (hot) {
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    }
    RECT area = ToWin32(open && !flat ? rect.Translated({1, 1}) : rect);
    const ScopedTextColor color{dc, GetSafeSysColor(textColor)};
    // DT_HIDEPREFIX leaves out the underline of the access key but still treats the ampersand as a
    // prefix, so the title has the same width either way.
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_CENTER | (m_menuBar->ShowsAccessKeys() ? 0 : DT_HIDEPREFIX);
    const std::string& text = item.GetText();
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
}

void CBarWnd::PaintChildButton(HDC dc, const CBarItem& item, int index) const {
    using namespace menu_bar_items;
    const Rect& rect = item.GetRect();
    const HWND child = m_menuBar->GetChildWindow();
    if (item.GetCommandId() == kChildMenu) {
        const int size = GetSystemMetrics(SM_CXSMICON);
        // Asks the window for its small icon first, then its class for the small and the large
        // one. These icons belong to the window or its class, so they are drawn but not destroyed.
        // Without a child window nothing is drawn.
        auto icon = reinterpret_cast<HICON>(child ? ::SendMessageA(child, WM_GETICON, ICON_SMALL, 0) : 0);
        if (!icon && child)
            icon = reinterpret_cast<HICON>(GetClassLongPtrA(child, GCLP_HICONSM));
        if (!icon && child)
            icon = reinterpret_cast<HICON>(GetClassLongPtrA(child, GCLP_HICON));
        if (icon) {
            const Point at{rect.Center().x - size / 2, rect.Center().y - size / 2};
            DrawIconEx(dc, at.x, at.y, icon, size, size, 0, nullptr, DI_NORMAL);
        }
        return;
    }
    // A caption button: a face a little smaller than the title row, with its sign drawn in lines.
    const int height = std::min(rect.Height() - ScaleToScreen(4), GetSystemMetrics(SM_CYMENUSIZE));
    // For an item 18 wide and 22 high and a system menu button height of 18, at 96 dots per inch,
    // the face is 16 by 18 and the sign's area within it 8 by 12.
    const int width = std::min(rect.Width() - ScaleToScreen(2), height + ScaleToScreen(2));
    const Rect face = Rect::FromSize({rect.Center().x - width / 2, rect.Center().y - height / 2}, {width, height});
    const bool pressed = index == m_pressed && m_hot == index;
    if (pressed)
        DrawButtonDown(dc, face);
    else
        DrawButtonUp(dc, face);
    const Rect glyph = face.Inflated(-ScaleToScreen(4), -ScaleToScreen(3)).Translated(pressed ? Point{1, 1} : Point{});
    const COLORREF color = GetSafeSysColor(COLOR_BTNTEXT);
    const int thick = std::max(1, ScaleToScreen(2));
    switch (item.GetCommandId()) {
    case kChildMinimize:
        SolidRect(dc, {glyph.left, glyph.bottom - thick, glyph.left + glyph.Width() * 2 / 3, glyph.bottom}, color);
        break;
    case kChildRestore: {
        // Two windows, the front one lower left.
        const int step = std::max(2, glyph.Width() / 4);
        // In a sign area of 8 by 12 the step is 2: the back window spans (2, 0) to (8, 10) and the
        // front one (0, 2) to (6, 12).
        const Rect back{glyph.left + step, glyph.top, glyph.right, glyph.bottom - step};
        const Rect front{glyph.left, glyph.top + step, glyph.right - step, glyph.bottom};
        const GdiBrush brush{CreateSolidBrush(color)};
        const auto drawWindow = [&](const Rect& window) {
            SolidRect(dc, {window.left, window.top, window.right, window.top + thick}, color);
            FrameRectangle(dc, window, brush);
        };
        drawWindow(back);
        // Clears the front window's area, or the lines of the back one would show through it.
        SolidRect(dc, front, GetSafeSysColor(COLOR_BTNFACE));
        drawWindow(front);
        break;
    }
    // Any other child button gets a cross of two diagonals.
    default: {
        const GdiPen pen{color, thick};
        const ScopedSelect selected{dc, pen};
        MoveToEx(dc, glyph.left, glyph.top, nullptr);
        LineTo(dc, glyph.right - 1, glyph.bottom - 1);
        MoveToEx(dc, glyph.right - 1, glyph.top, nullptr);
        LineTo(dc, glyph.left, glyph.bottom - 1);
        break;
    }
    }
}

}  // namespace ledgrove
