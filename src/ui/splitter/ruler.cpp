// The rulers: fonts shared by all, the scale drawn from the view's mapping, the marks drawn by inversion, the menu,
// the tool tips and the guideline drag.
#include "ui/splitter/ruler.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/model/chart/chart.h"
#include "core/model/guides/guidelines.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/input_state.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/splitters_ids.h"
#include "ui/common/command_table.h"
#include "ui/common/context_menus.h"
#include "ui/common/main_window_messages.h"
#include "ui/tools/trackers/guideline_tracker.h"
#include "ui/view/drawing_view.h"
#include "ui/view/grov_view.h"
#include "ui/view/scroll_view.h"

namespace ledgrove {
namespace {

/// Every live ruler, and the fonts they share while any exists.
std::vector<CRuler*>& Rulers() {
    // Built at the first call, so a ruler made while other globals are still being set up finds
    // the list ready.
    static std::vector<CRuler*> rulers;
    return rulers;
}
/// Null while the system's font stands in for a face of the Swiss family that the system lacks.
GdiFont g_horizontalFont;
// The same face as the horizontal font, turned by 90 degrees.
GdiFont g_verticalFont;
// Set even when no face was found, so the fonts of the system are not enumerated again for each
// new ruler.
bool g_fontsMade = false;
/// Each font's thickness of a ruler, read once: every layout of a frame asks it, and a screen context with a font
/// selected costs the window system several requests.
int g_horizontalThickness = 0;
// Zero in either thickness means not measured yet.
int g_verticalThickness = 0;

// Called by GDI for each face; 1 asks for the next one and 0 ends the enumeration, so the first
// Swiss face wins.
int CALLBACK TakeSwissFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM found) {
    // The high four bits hold the family; the low ones hold the pitch and must not take part in
    // the comparison.
    if ((font->lfPitchAndFamily & 0xF0) != FF_SWISS)
        return 1;
    *reinterpret_cast<std::string*>(found) = font->lfFaceName;
    return 0;
}

/// The face of an installed font of the Swiss family, or empty.
std::string FindSwissFace() {
    std::string face;
    LOGFONTA wanted{};
    // With this character set and an empty face name, GDI lists the faces of every character set.
    wanted.lfCharSet = DEFAULT_CHARSET;
    const WindowDC screen;
    ::EnumFontFamiliesExA(screen, &wanted, &TakeSwissFace, reinterpret_cast<LPARAM>(&face), 0);
    return face;
}

void MakeFonts() {
    // The flag is raised before the work, so the early return below for a missing face also counts
    // as done.
    if (std::exchange(g_fontsMade, true))
        return;
    const std::string face = FindSwissFace();
    if (face.empty())
        return;
    LOGFONTA font{};
    // A negative height sets the characters' height without the internal leading, the same measure
    // from which GetThickness works.
    font.lfHeight = -11;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = FF_SWISS;
    // At most all but the last byte is copied; the structure was zeroed above, so a long name
    // still ends in a null.
    face.copy(font.lfFaceName, sizeof font.lfFaceName - 1);
    g_horizontalFont = GdiFont{font};
    // In tenths of a degree: 900 makes the text run upwards.
    font.lfEscapement = 900;
    g_verticalFont = GdiFont{font};
}

// Puts the shared state back to its beginning. The flag and both thicknesses must go with the
// fonts, or the next ruler would make no fonts and would keep a size measured with the old ones.
void DeleteFonts() {
    g_horizontalFont = GdiFont{};
    g_verticalFont = GdiFont{};
    g_fontsMade = false;
    g_horizontalThickness = g_verticalThickness = 0;
}

HFONT RulerFont(bool horizontal) {
    const HFONT font = horizontal ? g_horizontalFont.Get() : g_verticalFont.Get();
    return font ? font : static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
}

/// A point outside every view, which moves a mark out of sight.
constexpr Point kFarAway{INT_MIN / 2, INT_MIN / 2};

// The brush belongs to the system and must not be deleted. The right and bottom edges of the
// rectangle are not filled.
void FillSolid(HDC dc, const Rect& rect, int colorIndex) {
    const RECT area = ToWin32(rect);
    ::FillRect(dc, &area, ::GetSysColorBrush(colorIndex));
}

// Draws with the pen and the raster operation selected in the context, so DrawCursorMark can
// invert through it. The end point itself is not drawn: from 5 to 8 colours pixels 5, 6 and 7.
void Line(HDC dc, int x0, int y0, int x1, int y1) {
    ::MoveToEx(dc, x0, y0, nullptr);
    ::LineTo(dc, x1, y1);
}

// Units before the origin are labelled without a sign: -3 reads 3.
std::string FormatIndex(int value) {
    return std::to_string(std::abs(value));
}

// The size depends on the font selected in the context, so the font has to be selected first.
Size TextSize(HDC dc, const std::string& text) {
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return {size.cx, size.cy};
}

}  // namespace

// For each orientation, the one ruler that carries the cursor mark, or null. SetCursorMark moves
// the role and the destructor gives it up.
CRuler* CRuler::s_activeHorizontal = nullptr;
CRuler* CRuler::s_activeVertical = nullptr;

CRuler::CRuler() {
    Rulers().push_back(this);
    MakeFonts();
    SetAutoDelete(true);
}

// The active pointers are cleared because SetCursorMark calls through them. The fonts go with the
// last ruler, which is why the list is updated before it is tested.
CRuler::~CRuler() {
    if (s_activeHorizontal == this)
        s_activeHorizontal = nullptr;
    if (s_activeVertical == this)
        s_activeVertical = nullptr;
    std::erase(Rulers(), this);
    if (Rulers().empty())
        DeleteFonts();
}

bool CRuler::Create(CWnd& parent, CScrollViewEx* view, DWORD style, UINT id) {
    m_view = view;
    m_creationStyle = style;
    // The alignment follows the orientation, which the splitter sets right after.
    if (!CControlBar::Create(parent, style, id))
        return false;
    // The main window decides about the tool tips; without one, the member keeps its value.
    if (const HWND main = Port<ViewPort>::Get().GetMainWindow())
        m_toolTips = ::SendMessageA(main, main_window_messages::kAskToolTips, 0, 0) != 0;
    if (m_toolTips)
        SetBarStyle(GetBarStyle() | kBarToolTips);
    return true;
}

HFONT CRuler::GetFont() const {
    return RulerFont(m_horizontal);
}

// The height of the characters plus 13 pixels for edges and ticks; characters 11 high give 24. The
// reference picks the shared value of this orientation, so one ruler's measurement serves all
// others of its kind.
int CRuler::GetThickness() {
    int& kept = m_horizontal ? g_horizontalThickness : g_verticalThickness;
    if (kept != 0)
        return kept;
    TEXTMETRICA metrics{};
    {
        // The block ends the font's selection first and then gives the context back, since locals
        // are destroyed in reverse order.
        const WindowDC screen;
        const ScopedSelect font{screen, GetFont()};
        ::GetTextMetricsA(screen, &metrics);
    }
    const int thickness = static_cast<int>(metrics.tmHeight - metrics.tmInternalLeading) + 13;
    if (GetFont())
        kept = thickness;
    return thickness;
}

Size CRuler::CalcFixedLayout(bool, bool) {
    if (m_hWnd) {
        // The style is built anew from the side, so the tool tip bit set in Create has to be added
        // again or it would be lost.
        const DWORD side = m_horizontal ? static_cast<DWORD>(BarSide::Top) : static_cast<DWORD>(BarSide::Left);
        SetBarStyle(side | (m_toolTips ? kBarToolTips : 0));
    }
    const int thickness = GetThickness();
    // Only the thickness is measured; the long side is a fixed request.
    return m_horizontal ? Size{32767, thickness} : Size{thickness, 32767};
}

// Mapping.

Point CRuler::LogicalToRuler(Point logical) const {
    // Without a live view there is no mapping, and the point comes back unchanged.
    if (!m_view || !m_view->IsWindow())
        return logical;
    // The two windows have different client origins, so the point travels through screen
    // coordinates. The view's own conversion brings in its mapping.
    return ScreenToClient(m_view->ClientToScreen(m_view->LogicalToClient(logical)));
}

// The inverse of LogicalToRuler, through the same windows in the opposite order.
Point CRuler::RulerToLogical(Point ruler) const {
    if (!m_view || !m_view->IsWindow())
        return ruler;
    return m_view->ClientToLogical(m_view->ScreenToClient(ClientToScreen(ruler)));
}

// Painting.

void CRuler::DoPaint(HDC dc) {
    if (!m_view)
        return;
    const Rect client = GetClientRect();
    const int w = client.Width();
    const int h = client.Height();
    // Until this first painting the mark methods do nothing, because inverting pixels that were
    // never painted would leave remains. From here on the view's rectangle is the one that
    // UpdateVisibleRect compares against.
    if (m_notYetPainted) {
        m_visibleRect = m_view->ClientToLogical(m_view->GetClientRect());
        m_notYetPainted = false;
    }
    FillSolid(dc, client, COLOR_BTNFACE);
    Rect scale;
    if (m_horizontal) {
        const int x0 = m_drawCorner ? h - 4 : 0;
        // With a short end the window-coloured strip stops 2 pixels before the ruler's edge,
        // otherwise it reaches it: at a width of 400 it ends at 398 or at 400.
        const int end = m_shortEnd ? w : w + 2;
        if (m_drawCorner) {
            const Rect corner{0, 2, h - 4, h - 2};
            FillSolid(dc, corner, COLOR_BTNFACE);
            m_unitLabel = GetUnitLabel(true);
            {
                // Centred in the square less its edges, but cut only by the square: a face a pixel wider than the
                // room still shows the whole name.
                const ScopedSaveDC saved{dc};
                ::IntersectClipRect(dc, corner.left, corner.top, corner.right, corner.bottom);
                const ScopedSelect font{dc, RulerFont(true)};
                ::SetBkMode(dc, TRANSPARENT);
                ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
                // For a ruler 24 high this is 5 to 19 across and 4 to 19 down.
                RECT box{5, 4, h - 5, h - 5};
                ::DrawTextA(dc, m_unitLabel.c_str(), static_cast<int>(m_unitLabel.size()), &box,
                            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
            }
            const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
            for (const Point pixel : {Point{h - 5, h - 2}, Point{h - 5, h - 1}, Point{h - 6, h - 1},
                                      Point{h - 4, h - 1}, Point{0, h - 1}}) {
                ::SetPixelV(dc, pixel.x, pixel.y, face);
            }
        }
        FillSolid(dc, {x0 + 3, 6, end - 2, h - 5}, COLOR_WINDOW);
        scale = {x0 + 2, 4, end - 3, h - 5};
    } else {
        const int end = m_shortEnd ? h : h + 2;
        FillSolid(dc, {6, 2, w - 5, end - 2}, COLOR_WINDOW);
        scale = {4, 2, w - 5, end - 3};
    }
    // The background has just wiped both marks, so each is inverted in exactly once here. Later
    // moves take a mark out by inverting it again, which works only if the painted state matches
    // the fields.
    InvertBand(dc);
    RECT clip{};
    // When the clip box cannot be read, everything counts as visible and the scale is drawn.
    const Rect visible = ::GetClipBox(dc, &clip) == ERROR ? Rect{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2}
                                                          : Rect{clip.left, clip.top, clip.right, clip.bottom};
    if (visible.Intersects(scale))
        DrawScale(dc, m_horizontal ? scale.Translated({2, 0}) : scale);
    // A ruler that is not the active one has no mark to show.
    if (GetActiveRuler(m_horizontal) == this)
        DrawCursorMark(dc);

    // The edges: a shadow outside, a dark shadow inside, and a line against the view where face and window agree.
    const bool flat = ::GetSysColor(COLOR_BTNFACE) == ::GetSysColor(COLOR_WINDOW);
    // Each rectangle here stands for a line's two end points, not for an area.
    const auto lines = [dc](int colorIndex, std::initializer_list<Rect> segments) {
        const GdiPen pen{::GetSysColor(colorIndex), 1};
        const ScopedSelect selected{dc, pen};
        for (const Rect& segment : segments)
            Line(dc, segment.left, segment.top, segment.right, segment.bottom);
    };
    if (m_horizontal) {
        lines(COLOR_BTNSHADOW, {{0, 0, w, 0}, {0, 0, 0, h}});
        lines(COLOR_3DDKSHADOW, {{1, 1, w, 1}, {1, 1, 1, h}});
        if (flat)
            lines(COLOR_WINDOWTEXT, {{h - 1, h - 1, w, h - 1}});
    } else {
        lines(COLOR_BTNSHADOW, {{0, 0, 0, h}});
        lines(COLOR_3DDKSHADOW, {{1, 1, 1, h}});
        if (flat)
            lines(COLOR_WINDOWTEXT, {{w - 1, 0, w - 1, h}});
    }
}

// Draws ticks and labels for the part of the view's mapping that lies over the rectangle. The
// caller has made sure that there is a view.
void CRuler::DrawScale(HDC dc, const Rect& t) {
    // At least 1, because the unit divides below.
    const int unit = std::max(GetUnitSize(*m_view), 1);
    const GdiPen pen{::GetSysColor(COLOR_WINDOWTEXT), 1};
    const ScopedSelect penSelected{dc, pen};
    const ScopedSelect font{dc, GetFont()};
    const ScopedBkMode transparent{dc, TRANSPARENT};
    const ScopedTextColor textColor{dc, ::GetSysColor(COLOR_WINDOWTEXT)};
    const ScopedBkColor backColor{dc, ::GetSysColor(COLOR_WINDOW)};
    const ScopedTextAlign align{dc, TA_LEFT | TA_BOTTOM};
    const COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);

    const Point topLeft = RulerToLogical(t.TopLeft());
    const Point bottomRight = RulerToLogical(t.BottomRight());
    // With the near edge at 2.5 units and the far edge at 7.2, the loop runs from 2 to 8. The
    // extra unit at the far end keeps a label whose centre lies beyond the edge but whose text
    // reaches into view.
    const int first = (m_horizontal ? topLeft.x : topLeft.y) / unit;
    const int last = (m_horizontal ? bottomRight.x : bottomRight.y) / unit + 1;

    // Labels stand at least their width and 20 pixels apart; half units show where a unit is wide enough.
    const int labelWidth = TextSize(dc, FormatIndex(last)).cx;
    // Measured over 16 units rather than one, so that rounding to whole pixels weighs less.
    int distance = m_view->LogicalToClient(Point{16 * unit, 16 * unit}).x - m_view->LogicalToClient(Point{}).x;
    // Far zoomed out, 16 units can fall on one pixel, and the division below needs a divisor.
    if (distance == 0)
        distance = 1;
    // Units per label, rounded to the nearest. A label 12 wide asks for 32 pixels: units of 8
    // pixels give 32 * 16 / 128 = 4, a label at every fourth unit. Units of 72 pixels give 512 /
    // 1152, which rounds to 0 and turns the half units on; that takes a unit more than twice the
    // room asked for.
    int step = ::MulDiv(labelWidth + 20, 16, distance);
    const bool halfUnits = step < 1;
    if (step < 1)
        step = 1;

    // The value goes in for both axes, and only the ruler's own axis is read from the result.
    const auto along = [this](int logical) {
        const Point point = LogicalToRuler(Point{logical, logical});
        return m_horizontal ? point.x : point.y;
    };
    for (int i = first; i <= last; ++i) {
        const int p = along(i * unit);
        // Tested on the index itself and not on the distance from the first one, so labels stay on
        // the same units while the view scrolls. Zero always has a label.
        if (i % step == 0) {
            const std::string label = FormatIndex(i);
            const Size size = TextSize(dc, label);
            if (m_horizontal) {
                Line(dc, p, t.bottom + 1, p, t.bottom + 4);
                // Labels at the ends are cut at the strip instead of running over the corner or
                // the edge.
                RECT clip = ToWin32(t);
                ::ExtTextOutA(dc, p - size.cx / 2, t.bottom, ETO_CLIPPED, &clip, label.c_str(),
                              static_cast<UINT>(label.size()), nullptr);
            } else {
                // The vertical font is turned, so a label's width lies along the ruler and its
                // height across it. The text starts half its width below the tick and runs
                // upwards, which centres it on the tick.
                Line(dc, t.right + 1, p, t.right + 4, p);
                ::TextOutA(dc, (t.left + t.right) / 2 + size.cy / 2 + 1, p + size.cx / 2, label.c_str(),
                           static_cast<int>(label.size()));
            }
        } else if (m_horizontal) {
            ::SetPixelV(dc, p, t.bottom + 1, ink);
        } else {
            ::SetPixelV(dc, t.right + 1, p, ink);
        }
        if (halfUnits) {
            const int q = along(i * unit + unit / 2);
            if (m_horizontal)
                Line(dc, q, t.top + 6, q, t.bottom - 4);
            else
                Line(dc, t.left + 6, q, t.right - 4, q);
        }
    }
}

// Puts the selection band in or takes it out: the same call does both, provided that the fields
// and the client size have not changed in between.
void CRuler::InvertBand(HDC dc) const {
    // Equal ends mean that there is no band.
    if (m_bandStart == m_bandEnd)
        return;
    const Rect client = GetClientRect();
    const Rect band = m_horizontal ? Rect{m_bandStart, client.bottom - 5, m_bandEnd, client.bottom - 3}
                                   : Rect{client.right - 5, m_bandStart, client.right - 3, m_bandEnd};
    // The ends may come in either order, while the blit needs a positive width and height.
    const Rect normal = band.Normalized();
    // Combined with the pixels by exclusive or: a channel of 240 becomes 48, and the second time
    // 240 again.
    const GdiBrush brush{RGB(192, 192, 192)};
    const ScopedSelect selected{dc, brush};
    ::PatBlt(dc, normal.left, normal.top, normal.Width(), normal.Height(), PATINVERT);
}

// Like InvertBand, drawing twice at the same place restores the pixels.
void CRuler::DrawCursorMark(HDC dc) const {
    const Rect client = GetClientRect();
    const int length = m_horizontal ? client.Width() : client.Height();
    const int m = m_cursorMark;
    // A mark on the edges or outside the ruler is not drawn; this is also what hides one that was
    // sent to the far point.
    if (m < 2 || m > length - 2)
        return;
    // Flips the top bit of each colour channel: 255 becomes 127 and then 255 again.
    const GdiPen pen{RGB(128, 128, 128), 1};
    const ScopedSelect selected{dc, pen};
    const ScopedRop2 exclusiveOr{dc, R2_XORPEN};
    if (m_horizontal)
        Line(dc, m, 5, m, client.bottom - 5);
    else
        Line(dc, 5, m, client.right - 5, m);
}

// Marks.

void CRuler::UpdateVisibleRect(bool updateNow) {
    // Before the first painting or without a visible window there is nothing to bring up to date.
    if (m_notYetPainted || !m_hWnd || !IsWindowVisible() || !m_view || !m_view->IsWindow())
        return;
    const Rect visible = m_view->ClientToLogical(m_view->GetClientRect());
    if (visible != m_visibleRect) {
        m_visibleRect = visible;
        // The whole of it: the ticks reach into the last rows (columns) but one, which would keep the old ones' ends.
        Invalidate(true);
        // Otherwise the repainting waits for the next paint message.
        if (updateNow)
            UpdateWindow();
    }
    // While the marks are frozen, the band stays where the last call to SetRangeMarks put it.
    if (!m_marksFrozen) {
        const Rect selection = GetSelectionRect(*m_view);
        SetRangeMarks(selection.left, selection.top, selection.right, selection.bottom);
    }
}

// Takes logical coordinates and keeps only those along the ruler, converted to its pixels.
void CRuler::SetRangeMarks(int left, int top, int right, int bottom) {
    if (m_notYetPainted || !m_hWnd)
        return;
    const Point a = LogicalToRuler({left, top});
    const Point b = LogicalToRuler({right, bottom});
    const int start = m_horizontal ? a.x : a.y;
    const int end = m_horizontal ? b.x : b.y;
    // Called at every update pass, so an unchanged band must cost no drawing and no flicker.
    if (start == m_bandStart && end == m_bandEnd)
        return;
    const WindowDC dc{m_hWnd};
    // The old band has to be inverted out before the fields change; afterwards its place would be
    // forgotten and its pixels would stay.
    InvertBand(dc);
    m_bandStart = start;
    m_bandEnd = end;
    InvertBand(dc);
}

// Moves the mark to a logical point and makes this ruler the active one of its orientation.
void CRuler::SetCursorMark(int x, int y) {
    if (m_notYetPainted || !m_hWnd)
        return;
    const Point point = LogicalToRuler({x, y});
    const int m = m_horizontal ? point.x : point.y;
    CRuler*& active = m_horizontal ? s_activeHorizontal : s_activeVertical;
    // The former ruler hides its mark while it is still the active one, so its own call goes
    // straight past this branch. If the role were handed over first, that call would take it back.
    if (active != this) {
        if (active)
            active->SetCursorMark(kFarAway.x, kFarAway.y);
        active = this;
    }
    if (m == m_cursorMark)
        return;
    const WindowDC dc{m_hWnd};
    // Out at the old place, then in at the new one; the field changes between the two.
    DrawCursorMark(dc);
    m_cursorMark = m;
    DrawCursorMark(dc);
}

void CRuler::InvalidateAll() {
    for (CRuler* ruler : Rulers()) {
        // Rulers are listed from their construction, so some may have no window yet.
        if (ruler->IsWindow())
            ruler->Invalidate(true);
    }
}

// Reaches every ruler, not just this one.
void CRuler::InvalidateRuler() {
    InvalidateAll();
}

// The bars' regular update pass doubles as the moment to follow the view's scrolling and
// selection.
void CRuler::OnUpdateCmdUI(CCmdTarget&, bool) {
    UpdateVisibleRect(false);
}

// An empty rectangle maps both ends to the same point, so a ruler without a selection of its own
// shows no band.
Rect CRuler::GetSelectionRect(CScrollViewEx&) {
    return {};
}

void CRuler::OnRulerClick(UINT, int, int) {}

// Tool tips.

int CRuler::OnToolHitTest(Point point, ToolHit& hit) const {
    const Rect client = GetClientRect();
    const int h = client.Height();
    // 1 is the corner square, 2 the rest of a horizontal ruler, and 4 the whole of a vertical one.
    int tool = 4;
    Rect area = client;
    if (m_horizontal && Rect{0, 0, h, h}.Contains(point)) {
        tool = 1;
        area = {0, 0, h, h};
    } else if (m_horizontal) {
        tool = 2;
        area = {h, client.top, client.right, client.bottom};
    }
    hit.window = m_hWnd;
    hit.id = static_cast<UINT_PTR>(tool);
    hit.idIsWindow = false;
    hit.rect = area;
    // The corner explains itself with the long name of the unit that it shows in short.
    hit.text = tool == 1 ? GetUnitLabel(false) : LoadResString(IDS_RULER_TIP);
    return tool;
}

// Messages.

LRESULT CRuler::OnSize(WPARAM, LPARAM) {
    Default();
    // The scale, the edges and the marks are all placed from the client size, so the whole ruler
    // is painted again.
    Invalidate(true);
    return 0;
}

LRESULT CRuler::OnGetFont(WPARAM, LPARAM) {
    // The font is shared by all rulers; whoever asks for it must not delete it.
    return reinterpret_cast<LRESULT>(GetFont());
}

void CRuler::OnLButtonDown(const MouseEvent& mouse) {
    OnRulerClick(mouse.flags, mouse.point.x, mouse.point.y);
    Default();
}

void CRuler::OnRButtonDown(const MouseEvent& mouse) {
    const auto items = GetContextMenuDef(context_menu::kRuler);
    if (items) {
        HMENU menu = ::CreatePopupMenu();
        // An id of 0 stands for a separator.
        for (const CommandId id : *items) {
            if (id == 0) {
                ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            } else {
                // The rulers' own toggle has no texts of its own: it reads as Rulers.
                const std::string text =
                    LoadCommandTexts(id == view_commands::kRulersFromRuler ? view_commands::kRulers : id).menuText;
                ::AppendMenuA(menu, MF_STRING, id, text.c_str());
            }
        }
        const HWND owner = Port<ViewPort>::Get().GetMainWindow();
        const Point screen = ClientToScreen(mouse.point);
        // The choice is returned instead of being sent, so the menu can be destroyed before the
        // command runs. It is 0 when the user dismisses the menu.
        const UINT chosen = ::TrackPopupMenuEx(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y,
                                               owner ? owner : m_hWnd, nullptr);
        ::DestroyMenu(menu);
        // Without a main window the menu still opens over the ruler, but a choice has no one to go
        // to.
        if (chosen && owner)
            ::SendMessageA(owner, WM_COMMAND, chosen, 0);
    }
    Default();
}

bool CRuler::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CRuler> kMessages[] = {
        On<WM_SYSCOMMAND, &CRuler::OnIgnored>(),      On<WM_SIZE, &CRuler::OnSize>(),
        On<WM_SETFONT, &CRuler::OnIgnored>(),         On<WM_SETTEXT, &CRuler::OnIgnored>(),
        On<WM_GETTEXT, &CRuler::OnIgnored>(),         On<WM_GETTEXTLENGTH, &CRuler::OnIgnored>(),
        On<WM_GETFONT, &CRuler::OnGetFont>(),         On<WM_SETTINGCHANGE, &CRuler::OnIgnored>(),
        On<WM_ERASEBKGND, &CRuler::OnEraseBkgnd>(),   On<WM_LBUTTONDOWN, &CRuler::OnLButtonDown>(),
        On<WM_RBUTTONDOWN, &CRuler::OnRButtonDown>(),
    };
    // What the table does not handle goes on to the control bar.
    return Dispatch(*this, kMessages, message) || CControlBar::OnWndMsg(message);
}

// The drawing view's ruler.

Rect CDrawingRuler::GetSelectionRect(CScrollViewEx& view) {
    // Another kind of view, or one without a chart, has no selection to mark.
    const auto* grovView = dynamic_cast<CGrovView*>(&view);
    const CChart* chart = grovView ? grovView->GetChart() : nullptr;
    if (!chart)
        return {};
    return chart->GetSelection().GetFormat().bounds;
}

std::string CDrawingRuler::GetUnitLabel(bool shortName) const {
    const bool centimetres = GetMeasurementUnit() == MeasurementUnit::Centimeters;
    if (shortName)
        return LoadResString(centimetres ? IDS_UNIT_CM_SHORT : IDS_UNIT_INCH_SHORT);
    return LoadResString(centimetres ? IDS_UNIT_CM_LONG : IDS_UNIT_INCH_LONG);
}

// The logical length between two ticks. A centimetre is 100/254 of an inch, rounded to a whole
// logical unit; DrawScale multiplies this length by the index, so the rounding grows with the
// distance from the origin.
int CDrawingRuler::GetUnitSize(CScrollViewEx&) {
    if (GetMeasurementUnit() == MeasurementUnit::Centimeters)
        return ::MulDiv(kUnitsPerInch, 100, 254);
    return kUnitsPerInch;
}

void CDrawingRuler::OnRulerClick(UINT, int x, int y) {
    auto* view = dynamic_cast<CGrovView*>(GetView());
    if (!view || !view->IsWindow())
        return;
    // The guideline starts at the chart position under the mouse, so the click is converted before
    // the drag begins.
    const Point logical = RulerToLogical({x, y});
    // A ruler yields guidelines of its own orientation: the horizontal one starts a horizontal
    // guideline.
    const GuidelineKind kind = IsHorizontalRuler() ? GuidelineKind::Horizontal : GuidelineKind::Vertical;
    BeginGuidelineTrack(*view, kind, logical);
}

}  // namespace ledgrove
