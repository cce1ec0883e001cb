// The style boxes and their painters.
#include "ui/controls/style_combos.h"

#include "core/app/system_text.h"
#include "core/model/styles/font_style.h"
#include "core/model/styles/shape_or_line_style.h"
#include "core/model/styles/style_list.h"
#include "core/text/fonts/font_desc.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/bar_combos.h"
#include "platform/controls/colors.h"
#include "platform/controls/painting.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/geometry/position.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

/// The sample text of a text style.
constexpr ResourceId kTextSample = 2365;

struct EntryColors {
    COLORREF background;
    COLORREF text;
};

// Selection is tested before the disabled state, so an entry that is both gets the highlight
// colours.
EntryColors ColorsOf(const DRAWITEMSTRUCT& item) {
    if ((item.itemState & ODS_SELECTED) != 0)
        return {GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_HIGHLIGHTTEXT)};
    if ((item.itemState & ODS_DISABLED) != 0)
        return {GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_GRAYTEXT)};
    return {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT)};
}

/// Steps 1 to 6 that every painter shares: the style to paint and the rectangle of its sample, or nothing.
std::optional<Rect> PaintEntryName(const DRAWITEMSTRUCT& item, const CStyleList* list, const CStyle*& style) {
    // The focus frame is drawn by inverting pixels, so drawing it a second time removes it. A
    // change of focus alone therefore needs just this call and no repainting.
    if (item.itemAction == ODA_FOCUS) {
        const RECT focus = item.rcItem;
        DrawFocusRect(item.hDC, &focus);
        return std::nullopt;
    }
    if ((item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0)
        return std::nullopt;
    // An id of -1 is the edit area with no entry selected, and the style passed in is kept for it.
    // For a real entry the list's style replaces it, and since the parameter is a reference the
    // caller sees that style too.
    if (item.itemID != static_cast<UINT>(-1))
        style = list ? list->GetAt(static_cast<int>(item.itemID)) : nullptr;
    if (!style)
        return std::nullopt;
    const Rect rect = FromWin32(item.rcItem);
    const EntryColors colors = ColorsOf(item);
    SolidRect(item.hDC, rect, colors.background);
    SetTextColor(item.hDC, colors.text);
    // The background fill has just wiped out any earlier frame, so a focused entry gets it drawn
    // afresh.
    if ((item.itemState & ODS_FOCUS) != 0) {
        const RECT focus = item.rcItem;
        DrawFocusRect(item.hDC, &focus);
    }
    SetBkMode(item.hDC, TRANSPARENT);
    if (!style->GetName())
        return std::nullopt;
    // The name gets the left two thirds and the sample the rest: an entry 150 pixels wide gives
    // 100 to the name and 50 to the sample.
    const std::string name = FitTextToWidth(item.hDC, *style->GetName(), rect.Width() * 2 / 3);
    RECT area = ToWin32(rect);
    area.top += 1;
    DrawTextA(item.hDC, name.c_str(), static_cast<int>(name.size()), &area,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    return Rect{rect.left + rect.Width() * 2 / 3, rect.top, rect.right, rect.bottom};
}

}  // namespace

// The cast has to come after PaintEntryName, which may put the list's style in place of the one
// passed in. A style of another kind still gets its name painted, but no sample.
void DrawTextStyleItem(const DRAWITEMSTRUCT& item, const CStyleList* list, const CStyle* style) {
    const auto sample = PaintEntryName(item, list, style);
    const auto* text = dynamic_cast<const CFontStyle*>(style);
    if (!sample || !text)
        return;
    const int dpi = GetDeviceCaps(item.hDC, LOGPIXELSY);
    // Turns points into pixels: 12 points at 96 dots per inch give 16. The cap at the entry's
    // height keeps large styles inside the row. The height goes to CreateFontA as a negative
    // number, which asks for character height without the internal leading.
    const int height = std::min(MulDiv(text->size / kSizeUnitsPerPoint, dpi, 72), sample->Height());
    const auto on = [](OnOff value) { return value == OnOff::On; };
    const GdiFont font{CreateFontA(
        -height, 0, 0, 0, on(text->bold) ? FW_BOLD : FW_NORMAL, on(text->italic), on(text->underline),
        on(text->strikeOut), text->charSet == kUnsetValue ? DEFAULT_CHARSET : static_cast<DWORD>(text->charSet),
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH, text->faceName.c_str())};
    const COLORREF color = ResolveColor(text->color == kUnsetColor ? kAutomaticColor : text->color);
    // On a selected entry the colour is inverted, so black text becomes white and red becomes
    // cyan, and the sample still differs from style to style. A disabled entry loses its own
    // colour to the system grey.
    COLORREF ink = color;
    if ((item.itemState & ODS_SELECTED) != 0)
        ink = RGB(255 - GetRValue(color), 255 - GetGValue(color), 255 - GetBValue(color));
    else if ((item.itemState & ODS_DISABLED) != 0)
        ink = GetSysColor(COLOR_GRAYTEXT);
    const ScopedTextColor textColor{item.hDC, ink};
    const ScopedBkMode transparent{item.hDC, TRANSPARENT};
    // Declared after the font, so it is undone first: the font is out of the context again before
    // it is deleted.
    const ScopedSelect selected{item.hDC, font};
    const std::string words = LoadResString(kTextSample);
    RECT area = ToWin32(*sample);
    DrawTextA(item.hDC, words.c_str(), static_cast<int>(words.size()), &area,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

namespace {

/// The sample's logical rectangle: an inch of logical units to the device's inch, or more when `scale` is below 1,
/// so that the sample is drawn smaller into the same pixels.
Rect SampleLogicalRect(HDC dc, const Rect& pixels, double scale) {
    const int dpiX = std::max(1, ::GetDeviceCaps(dc, LOGPIXELSX));
    const int dpiY = std::max(1, ::GetDeviceCaps(dc, LOGPIXELSY));
    // A scale of 0.5 doubles the logical units per inch. The same pixels then stand for twice the
    // extent, and whatever is drawn comes out at half its size.
    const int extent = static_cast<int>(kUnitsPerInch / scale);
    return {0, 0, ::MulDiv(pixels.Width(), extent, dpiX), ::MulDiv(pixels.Height(), extent, dpiY)};
}

// The clip keeps thick outlines and line ends from running into the name or the neighbouring
// entries. It reaches one pixel further right and down because a clip rectangle leaves out those
// two edges. Restoring the saved state lifts the clip for the next entry.
void DrawSymbolSample(HDC dc, const CSymbol& symbol, const Rect& pixels, const Rect& logical,
                      const CSymbolDrawInfo& how) {
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, pixels.left, pixels.top, pixels.right + 1, pixels.bottom + 1);
    CDrawInfo info{dc};
    info.SetLogicalRect(logical);
    info.SetOutputRect(pixels);
    symbol.Draw(info, how);
    ::RestoreDC(dc, saved);
}

}  // namespace

void DrawShapeStyleItem(const DRAWITEMSTRUCT& item, const CStyleList* list, const CStyle* style) {
    const auto sample = PaintEntryName(item, list, style);
    const auto* shape = dynamic_cast<const CShapeOrLineStyle*>(style);
    if (!sample || !shape)
        return;
    Rect place{sample->left, sample->top + 2, sample->right - 4, sample->bottom - 4};
    // A shadow falls outside the rectangle, so three pixels are given up at the right and bottom
    // for it. A style that does not set the attribute counts as having none.
    if (shape->GetAttributes().GetAttribute(Attribute::ShadowKind, kNoShadow) >= 1) {
        place.right -= 3;
        place.bottom -= 3;
    }
    // In a very narrow or low entry the margins can use up the whole area; the name then stands
    // alone.
    if (place.IsEmpty())
        return;
    const Rect logical = SampleLogicalRect(item.hDC, place, 1.0);
    const Ref<CSymbol> symbol = CreateRectangle(logical);
    DrawSymbolSample(item.hDC, *symbol, place, logical,
                     {.position = CPosition2D{logical}, .attributes = &shape->GetAttributes()});
}

// Works in up to two passes. The first, at full scale, either draws the line or answers the scale
// at which it would fit; the second draws at that scale.
void DrawLineStyleItem(const DRAWITEMSTRUCT& item, const CStyleList* list, const CStyle* style) {
    const auto sample = PaintEntryName(item, list, style);
    const auto* line = dynamic_cast<const CShapeOrLineStyle*>(style);
    if (!sample || !line)
        return;
    const Rect place{sample->left, sample->top + 3, sample->right - 4, sample->bottom - 3};
    if (place.IsEmpty())
        return;
    // The sample keeps the window colour even on a selected entry, so the line is seen in its own
    // colours and not against the highlight.
    SolidRect(item.hDC, place, GetSysColor(COLOR_WINDOW));
    const auto drawAt = [&](double scale, int inset) {
        const Rect logical = SampleLogicalRect(item.hDC, place, scale);
        const int y = logical.top + logical.Height() / 2;
        // Two pixels expressed in logical units, used as the margin at the line's ends; it follows
        // the scale, so the margin stays two pixels in both passes.
        const int two = ::MulDiv(2, logical.Width(), std::max(1, place.Width()));
        const Point ends[] = {{logical.left + inset * two, y}, {logical.right - two, y}};
        const Ref<CSymbol> symbol = CreatePolygon(ends, false);
        // In its own coordinates: a level line has no height to map.
        const CSymbolDrawInfo how{.attributes = &line->GetAttributes()};
        const int tall = symbol->CalcVisibleBounds(how).Height();
        // If the line with its ends is 300 units tall and only 150 fit, this answers 0.5 and draws
        // nothing. At that scale the area is 300 units high and the line fits. The test for full
        // scale means the second pass draws in any case, so there is never a third.
        if (scale == 1.0 && tall > logical.Height() && logical.Height() > 0)
            return static_cast<double>(logical.Height()) / tall;
        DrawSymbolSample(item.hDC, *symbol, place, logical, how);
        return 0.0;
    };
    if (const double smaller = drawAt(1.0, 0); smaller > 0.0)
        drawAt(smaller, 1);
}

// The boxes.

int CStyleComboBox::SetStyleList(CStyleList* list, const CStyle* current) {
    // Lists are compared by address, and the box keeps the pointer without owning it, so the list
    // has to outlive its use here. A new list voids the chosen index, which would otherwise point
    // at an unrelated style. Without a current style the entry shown is left as it was.
    if (list != m_list) {
        m_list = list;
        m_selected = -2;
        FillList();
    }
    if (current)
        SelectStyle(*current);
    return 0;
}

// Any negative index means that nothing was chosen. SelectStyle does not set the index, so this
// answers what the user picked and not what the box merely shows.
CStyle* CStyleComboBox::GetSelectedStyle() const {
    if (!m_list || m_selected < 0)
        return nullptr;
    return m_list->GetAt(m_selected);
}

void CStyleComboBox::SelectStyle(const CStyle& current) {
    // The box keeps its own copy, so the edit area can still be painted when the caller's style
    // has changed or gone, or equals none in the list.
    m_shown = current.Clone();
    // A style added since the box was filled can be the one to show.
    FillList();
    const auto index = m_list ? m_list->FindEqual(current) : std::nullopt;
    // While the list is dropped down the selection is left alone, so the entry the user is
    // pointing at does not jump. No equal style gives -1, which clears the selection and lets the
    // copy be painted instead.
    if (m_hWnd && SendMessage(CB_GETDROPPEDSTATE) == 0)
        SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index.value_or(-1)));
    // The repaint is needed even when the index stays the same, since the style to show may look
    // different.
    if (m_hWnd)
        Invalidate();
}

void CStyleComboBox::FillList() {
    if (!m_hWnd)
        return;
    const int count = m_list ? m_list->GetCount() : 0;
    // Only the count matters, because the entries hold no text or style and each is painted from
    // the list by its index. Leaving an equal count alone also keeps the selection, which the
    // reset below clears.
    if (SendMessage(CB_GETCOUNT) == count)
        return;
    SendMessage(CB_RESETCONTENT);
    for (int index = 0; index < count; ++index)
        SendMessage(CB_ADDSTRING, 0, 0);
}

bool CStyleComboBox::OnCbnDropDown(HWND, int) {
    // The list may have grown since the box was filled.
    FillList();
    return true;
}

// The index is stored before the owner is told, because the owner reads the choice back through
// GetSelectedStyle. An index beyond the list, or none, changes nothing and tells nobody.
bool CStyleComboBox::OnCbnSelChange(HWND, int) {
    const auto index = static_cast<int>(SendMessage(CB_GETCURSEL));
    if (index < 0 || !m_list || index >= m_list->GetCount())
        return false;
    m_selected = index;
    // The chart's style command reads the chosen style from this box.
    NotifyOwner();
    return false;
}

// Only the edit area without a selection needs the kept copy; other entries pass null and have
// their style looked up by index. Until SelectStyle has run there is no copy, and nothing is
// painted.
void CStyleComboBox::DrawItem(const DRAWITEMSTRUCT& item) {
    DrawStyleItem(item, item.itemID == static_cast<UINT>(-1) ? m_shown.get() : nullptr);
}

bool CStyleComboBox::OnWndMsg(Message& message) {
    const bool handled = CComboCtl::OnWndMsg(message);
    // The font is set after the base class has handled creation, and only when the result says
    // that it succeeded.
    if (message.id == WM_CREATE && message.result == 0)
        SetFont(GetComboFont(), false);
    return handled;
}

void CTextStyleComboBox::DrawStyleItem(const DRAWITEMSTRUCT& item, const CStyle* style) {
    DrawTextStyleItem(item, GetStyleList(), style);
}

void CShapeStyleComboBox::DrawStyleItem(const DRAWITEMSTRUCT& item, const CStyle* style) {
    DrawShapeStyleItem(item, GetStyleList(), style);
}

void CLineStyleComboBox::DrawStyleItem(const DRAWITEMSTRUCT& item, const CStyle* style) {
    DrawLineStyleItem(item, GetStyleList(), style);
}

// Ties each class name to a function that makes the matching box on top of the system's combo box.
// This has to run before a bar asks for one of these names.
void RegisterStyleBoxClasses() {
    RegisterObjectClass(CTextStyleComboBox::kClassName, "ComboBox",
                        [] { return std::make_unique<CTextStyleComboBox>(); });
    RegisterObjectClass(CShapeStyleComboBox::kClassName, "ComboBox",
                        [] { return std::make_unique<CShapeStyleComboBox>(); });
    RegisterObjectClass(CLineStyleComboBox::kClassName, "ComboBox",
                        [] { return std::make_unique<CLineStyleComboBox>(); });
}

}  // namespace ledgrove
