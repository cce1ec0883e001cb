// The Shape Library's rows: their height, their ticks and the pictures of their shapes.
#include "ui/palettes/shape_entry_list.h"

#include <algorithm>

#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/areas/text_areas.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/painting.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/bars_ids.h"
#include "resources/shapes_ids.h"

namespace ledgrove {
namespace {

// Sizes and paints the rows of an owner-drawn list box whose item data are shape entries.
// SetUpRows measures a sample text, and that one measurement gives the row height, the tick box
// and, through the row, the picture's side, so it has to run before rows are drawn. DrawRow paints
// background, tick, picture, name and focus in that order. The picture goes through
// DrawEntryThumbnail, which fits the box from GetEntryBox into a square, to DrawEntryGraphic,
// which draws shape and text areas; the Shapes bar uses the latter two functions for its buttons
// as well.
constexpr char kSampleText[] = "AXyg";
/// Between the tick column and the name.
constexpr int kNameOffset = 40;

// Two rings of one pixel each around a window-coloured field, so the free inside begins two pixels
// in. The bottom and right strips are drawn last and own the corners they share with the top and
// left ones.
void DrawSunkenBox(HDC dc, const Rect& box) {
    const auto edge = [&](const Rect& r, int topLeft, int bottomRight) {
        SolidRect(dc, {r.left, r.top, r.right, r.top + 1}, GetSafeSysColor(topLeft));
        SolidRect(dc, {r.left, r.top, r.left + 1, r.bottom}, GetSafeSysColor(topLeft));
        SolidRect(dc, {r.left, r.bottom - 1, r.right, r.bottom}, GetSafeSysColor(bottomRight));
        SolidRect(dc, {r.right - 1, r.top, r.right, r.bottom}, GetSafeSysColor(bottomRight));
    };
    SolidRect(dc, box, GetSafeSysColor(COLOR_WINDOW));
    edge(box, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    edge(box.Inflated(-1), COLOR_3DDKSHADOW, COLOR_3DLIGHT);
}

}  // namespace

// The entry's own name goes first, then its class's, then a default text, so a row is not left
// blank for want of a name.
std::string GetEntryRowName(const CShapeLibEntry& entry) {
    std::string name = entry.GetName();
    if (name.empty())
        name = entry.GetShapeClass().GetName();
    return name.empty() ? LoadResString(IDS_DEFAULT_SHAPE_NAME) : name;
}

Rect GetEntryBox(const CShapeLibEntry& entry) {
    const CShapeClass& shapeClass = entry.GetShapeClass();
    const Size size = shapeClass.GetSize();
    // A file may give a class no extent: it is drawn one unit wide or high.
    const CPosition2D frame{0, 0, std::max(1, size.cx), std::max(1, size.cy)};
    const CTextAreaRef owner{const_cast<CShapeClass&>(shapeClass), nullptr, frame};
    // The union takes in text areas that reach beyond the shape: with a frame of 100 by 40 and
    // text bounds from (0, 40) to (100, 60), the box is 100 by 60.
    return frame.GetRect().Union(shapeClass.GetTextAreas().GetBounds(owner, false));
}

void DrawEntryGraphic(HDC dc, const CShapeLibEntry& entry, const Rect& output, const CAttributeSet& attributes) {
    const CShapeClass& shapeClass = entry.GetShapeClass();
    const Size size = shapeClass.GetSize();
    // The same frame as in GetEntryBox; if the two differed, the drawing would no longer match the
    // logical rectangle set from that box.
    const CPosition2D frame{0, 0, std::max(1, size.cx), std::max(1, size.cy)};
    const CTextAreaRef owner{const_cast<CShapeClass&>(shapeClass), nullptr, frame};
    CDrawInfo info{dc};
    info.SetLogicalRect(GetEntryBox(entry));
    info.SetOutputRect(output);
    // A class without a symbol still gets its text areas drawn.
    if (const CSymbol* graphic = shapeClass.GetSymbol())
        graphic->Draw(info, {.position = frame, .attributes = attributes.IsEmpty() ? nullptr : &attributes});
    shapeClass.GetTextAreas().Draw(owner, info);
}

void DrawEntryThumbnail(HDC dc, const CShapeLibEntry& entry, const Rect& square) {
    if (square.Width() <= 0 || square.Height() <= 0)
        return;
    // The box of the shape and its text areas, its larger side across the square; a pixel less, so that the outline
    // at its right and bottom edges falls inside.
    const Rect box = GetEntryBox(entry);
    // A square of 24 and a box of 46 by 23 give min(23/46, 23/23) = 0.5: the picture is 23 by 11,
    // and centring moves it 0 across and 6 down.
    const double scale = std::min(static_cast<double>(square.Width() - 1) / std::max(1, box.Width()),
                                  static_cast<double>(square.Height() - 1) / std::max(1, box.Height()));
    const int w = std::max(1, static_cast<int>(box.Width() * scale));
    const int h = std::max(1, static_cast<int>(box.Height() * scale));
    const Rect output =
        Rect::FromSize({square.left + (square.Width() - w) / 2, square.top + (square.Height() - h) / 2}, {w, h});
    // A hollow shape would show as its outline alone: the picture fills it.
    CAttributeSet attributes = entry.GetAttributes();
    // The change is made in a local copy, so the entry keeps its hollow fill.
    if (attributes.GetAttribute(Attribute::FillKind, 0) == static_cast<std::int32_t>(FillKind::None))
        attributes.SetAttribute(Attribute::FillKind, static_cast<std::int32_t>(FillKind::Solid));
    DrawEntryGraphic(dc, entry, output, attributes);
}

void CShapeEntryListBox::SetUpRows() {
    LOGFONTA iconFont{};
    if (::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof iconFont, &iconFont, 0))
        m_font = GdiFont{iconFont};
    const WindowDC screen;
    // DrawRow picks its font by the same rule; measuring with another one would give rows that do
    // not suit their text.
    const ScopedSelect font{screen, m_font ? static_cast<HGDIOBJ>(m_font.Get()) : ::GetStockObject(DEFAULT_GUI_FONT)};
    SIZE extent{};
    ::GetTextExtentPoint32A(screen, kSampleText, static_cast<int>(sizeof kSampleText - 1), &extent);
    // The minimum of 8 keeps rows usable when measuring fails and the extent stays zero: they are
    // then 18 pixels high.
    m_sample = {std::max<int>(extent.cx, 8), std::max<int>(extent.cy, 8)};
    // Set directly, because a list box with rows of one height asks by WM_MEASUREITEM when it is
    // created, before a dialog can subclass it. A text height of 13 gives rows of 28.
    SendMessage(LB_SETITEMHEIGHT, 0, 2 * m_sample.cy + 2);
}

// A square as high as the text, centred in the tick column and the row: with a row of 28 and a
// side of 13 it starts 7 pixels down.
Rect CShapeEntryListBox::GetTickBox(const Rect& row) const {
    const int side = m_sample.cy;
    const int left = row.left + (GetTickColumn() - side) / 2;
    const int top = row.top + (row.Height() - side) / 2;
    return Rect::FromSize({left, top}, {side, side});
}

void CShapeEntryListBox::ToggleAt(Point client) {
    if (!m_ticksShown)
        return;
    for (int index = 0; index < GetCount(); ++index) {
        const Rect row = GetItemRect(index);
        if (!row.Contains(client))
            continue;
        // The whole tick column reacts, not just the box; a click further right changes no tick.
        if (client.x < row.left + GetTickColumn()) {
            SetCheck(index, GetCheck(index) == 0 ? 1 : 0);
            // No erasing is needed, since DrawRow fills the whole row first.
            InvalidateRect(row, false);
        }
        return;
    }
}

bool CShapeEntryListBox::OnChildNotify(Message& reflected) {
    if (reflected.id == Reflected(WM_MEASUREITEM)) {
        auto& measure = *reinterpret_cast<MEASUREITEMSTRUCT*>(reflected.lParam);
        // Has to stay the same formula as in SetUpRows, or the height would depend on which of the
        // two came last.
        measure.itemHeight = static_cast<UINT>(2 * m_sample.cy + 2);
        reflected.result = TRUE;
        return true;
    }
    if (reflected.id != Reflected(WM_DRAWITEM))
        return CCheckedListBox::OnChildNotify(reflected);
    DrawRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(reflected.lParam));
    reflected.result = TRUE;
    return true;
}

void CShapeEntryListBox::DrawRow(const DRAWITEMSTRUCT& item) const {
    const Rect row = FromWin32(item.rcItem);
    PaintCache cache{row, item.hDC};
    const HDC dc = cache.GetDC();
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    SolidRect(dc, row, GetSafeSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // Windows sends -1 for an empty list box; there is no item to read, so the background is all
    // that is painted.
    if (item.itemID == static_cast<UINT>(-1))
        return;
    const Rect tick = GetTickBox(row);
    if (m_ticksShown)
        DrawSunkenBox(dc, tick);
    if (m_ticksShown && GetCheck(static_cast<int>(item.itemID)) != 0) {
        const HMODULE resources = GetResourceModule();
        const GdiBitmap mark{resources ? ::LoadBitmapA(resources, MAKEINTRESOURCEA(IDB_CHECK_MARK)) : nullptr};
        if (mark) {
            const ScopedTextColor markColor{dc, GetSafeSysColor(COLOR_WINDOWTEXT)};
            const ScopedBkColor markBack{dc, GetSafeSysColor(COLOR_WINDOW)};
            // Two pixels in, which keeps the mark off the sunken edge.
            DrawBitmapCentered(dc, mark, tick.Inflated(-2));
        }
    }
    const int column = row.left + GetTickColumn();
    const auto* entry = reinterpret_cast<const CShapeLibEntry*>(item.itemData);
    // Two pixels stay free above and below: a row of 28 holds a picture of 24. Item data of null
    // leaves the picture out but not the name.
    const int pictureSide = row.Height() - 4;
    if (entry && pictureSide > 0) {
        // Around the shape the row's own colour shows, as through a mask.
        const Rect square = Rect::FromSize({column, row.top + 2}, {pictureSide, pictureSide});
        // The saved state ends the clipping to the square, which would otherwise cut off the name.
        const int saved = ::SaveDC(dc);
        ::IntersectClipRect(dc, square.left, square.top, square.right, square.bottom);
        DrawEntryThumbnail(dc, *entry, square);
        ::RestoreDC(dc, saved);
    }
    const auto length = SendMessage(LB_GETTEXTLEN, item.itemID);
    // Leaves out empty texts and LB_ERR, which is negative.
    if (length > 0) {
        // LB_GETTEXT writes a terminating null too, so the buffer has one more character, dropped
        // again by the resize.
        std::string name(static_cast<std::size_t>(length) + 1, '\0');
        SendMessage(LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(name.data()));
        name.resize(static_cast<std::size_t>(length));
        const ScopedSelect font{dc, m_font ? static_cast<HGDIOBJ>(m_font.Get()) : ::GetStockObject(DEFAULT_GUI_FONT)};
        const ScopedBkMode transparent{dc, TRANSPARENT};
        const ScopedTextColor color{dc, GetSafeSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)};
        RECT area = ToWin32(Rect{column + kNameOffset, row.top + 1, row.right - 2, row.bottom - 1});
        // One centred line where the name fits, else wrapped over the row and cut with an ellipsis.
        RECT measured = area;
        ::DrawTextA(dc, name.c_str(), static_cast<int>(name.size()), &measured,
                    DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
        // DT_CALCRECT draws nothing and moves the right edge to the end of the text. With an area
        // from 60 to 198, a name up to 138 pixels wide stays on one line.
        const bool fits = measured.right <= area.right;
        ::DrawTextA(dc, name.c_str(), static_cast<int>(name.size()), &area,
                    DT_NOPREFIX | DT_LEFT | DT_END_ELLIPSIS |
                        (fits ? DT_SINGLELINE | DT_VCENTER : DT_WORDBREAK | DT_EDITCONTROL));
    }
    // Comes last, so that neither the picture nor the name covers the focus frame.
    if ((item.itemState & ODS_FOCUS) != 0) {
        const RECT area = item.rcItem;
        ::DrawFocusRect(dc, &area);
    }
}

}  // namespace ledgrove
