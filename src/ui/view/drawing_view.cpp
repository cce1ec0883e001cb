// CDrawingView: the unit, rulers, grid and paging commands, the rulers' marks, and the painting of page and grid.
#include "ui/view/drawing_view.h"

#include <algorithm>

#include "core/app/preferences.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/page/page_layout.h"
#include "core/ports/application_event_port.h"
#include "platform/framework/application.h"
#include "platform/framework/frame.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

// Shared by the views of all documents. SetRulersShown is the one place that writes it, so
// observers of RulersSetting hear of each change.
bool g_rulersShown = false;

/// Pixels between grid dots at the least, by unit.
constexpr int kInchGridPixels = 14;
constexpr int kCentimeterGridPixels = 10;
/// Grid arithmetic is in hundredths of a logical unit.
constexpr std::int64_t kGridScale = 100;

// Adds the three components, which together range from 0 to 765. A grey of 40, 40, 40 gives 120
// and is dark; pure blue gives 255 and is not.
bool IsDark(COLORREF color) {
    return GetRValue(color) + GetGValue(color) + GetBValue(color) < 128;
}

/// A band of `logical` mapped to the client, clipped to it, filled.
void FillMapped(HDC dc, const CScrollViewEx& view, const Rect& logical, const Rect& client, HBRUSH brush) {
    const Rect mapped = view.LogicalToClient(logical).Intersection(client);
    if (mapped.IsEmpty())
        return;
    const RECT rect = ToWin32(mapped);
    ::FillRect(dc, &rect, brush);
}

/// The four edges of a mapped rectangle, each drawn only where it lies within the client.
void OutlineClipped(HDC dc, const Rect& r, const Rect& client) {
    // A line outside the client is skipped, and the ends of the others are cut to it: an edge from
    // -5000 to 3000 in a client 800 wide is drawn from 0 to 800.
    const auto horizontal = [&](int y) {
        if (y < client.top || y > client.bottom)
            return;
        ::MoveToEx(dc, std::max(r.left, client.left), y, nullptr);
        ::LineTo(dc, std::min(r.right, client.right), y);
    };
    const auto vertical = [&](int x) {
        if (x < client.left || x > client.right)
            return;
        ::MoveToEx(dc, x, std::max(r.top, client.top), nullptr);
        ::LineTo(dc, x, std::min(r.bottom, client.bottom));
    };
    horizontal(r.top);
    horizontal(r.bottom);
    vertical(r.left);
    vertical(r.right);
}

/// The base spacing of a grid unit index, in hundredths of a logical unit.
std::int64_t GridBaseSpacing(std::int32_t gridUnit) {
    // An inch is 25.4 mm, so a millimetre in hundredths of a unit is the inch times 100 / 25.4,
    // written as 10000 / 2540 to stay in integers. MulDiv rounds to the nearest value.
    const std::int64_t millimetre = ::MulDiv(kUnitsPerInch, 10000, 2540);
    // Indices 1 and 2 give a twelfth and a sixteenth of an inch; 3, 4 and 5 give 5, 2 and 1 mm.
    // Any other index, 0 included, gives an eighth of an inch.
    switch (gridUnit) {
    case 1:
        return kUnitsPerInch * kGridScale / 12;
    case 2:
        return kUnitsPerInch * kGridScale / 16;
    case 3:
        return millimetre * 5;
    case 4:
        return millimetre * 2;
    case 5:
        return millimetre;
    default:
        return kUnitsPerInch * kGridScale / 8;
    }
}

/// Rounds to the nearest multiple of `step` and moves one step outward.
std::int64_t AlignDown(std::int64_t value, std::int64_t step) {
    // With step 10, 27 rounds to 30 and moves out to 20, while 23 rounds to 20 and moves out to
    // 10. The extra step makes up for rounding that went past a value from zero up.
    return ((value + step / 2) / step - 1) * step;
}
std::int64_t AlignUp(std::int64_t value, std::int64_t step) {
    // The mirror of AlignDown: with step 10, 27 gives 40 and 23 gives 30.
    return ((value + step / 2) / step + 1) * step;
}

}  // namespace

MeasurementUnit GetMeasurementUnit() {
    return GetPreferences().metric ? MeasurementUnit::Centimeters : MeasurementUnit::Inches;
}

bool AreRulersShown() {
    return g_rulersShown;
}

Observable& RulersSetting() {
    // Created at the first call, so an observer can register without depending on the order in
    // which static objects are built.
    static Observable setting;
    return setting;
}

void SetRulersShown(bool shown) {
    if (shown == g_rulersShown)
        return;
    // Stored before observers are told, so one that asks AreRulersShown gets the new state.
    g_rulersShown = shown;
    RulersSetting().NotifyObservers();
}

void UpdateViewsOfAllDocuments(ViewUpdate update) {
    for (CDocument* document : CWinApp::GetDocuments()) {
        // A diagram document whose repaint option is off is passed over. Documents of other types
        // fail the cast and are still updated.
        if (const auto* grovDoc = dynamic_cast<CGrovDoc*>(document); grovDoc && !grovDoc->GetOptions().repaint)
            continue;
        document->UpdateAllViews(nullptr, ToHint(update));
    }
}

// Rulers.

ViewRuler* CDrawingView::GetRuler(UINT id) const {
    // The rulers are children of the view's parent and are found there by control id. The result
    // is null without a parent or when the window with that id is not a ruler.
    const CWnd* parent = GetParent();
    if (!parent)
        return nullptr;
    return dynamic_cast<ViewRuler*>(CWnd::FromHandle(parent->GetDlgItem(static_cast<int>(id))));
}

ViewRuler* CDrawingView::GetHorzRuler() const {
    // The pane number holds the row times 16 plus the column, so pane 18 is row 1, column 2, and
    // takes the horizontal ruler of column 2. A control id below kFirstPane wraps to a huge
    // unsigned number, so the one comparison rejects it as well.
    const UINT pane = static_cast<UINT>(GetDlgCtrlID()) - frame_ids::kFirstPane;
    return pane < 0xFF ? GetRuler(kFirstHorzRuler + pane % 16) : nullptr;
}

ViewRuler* CDrawingView::GetVertRuler() const {
    const UINT pane = static_cast<UINT>(GetDlgCtrlID()) - frame_ids::kFirstPane;
    // Panes of one row share a vertical ruler, so the row, pane / 16, picks it: pane 18 takes that
    // of row 1.
    return pane < 0xFF ? GetRuler(kFirstVertRuler + pane / 16) : nullptr;
}

void CDrawingView::SetRulerRangeMarks(const Rect& logical) {
    ViewRuler* horizontal = GetHorzRuler();
    ViewRuler* vertical = GetVertRuler();
    // Marks are set on both rulers or on neither; the freezing methods below keep the same rule.
    if (horizontal && vertical) {
        horizontal->SetRangeMarks(logical);
        vertical->SetRangeMarks(logical);
    }
}

void CDrawingView::SetRulerCursorMark(Point logical) {
    ViewRuler* horizontal = GetHorzRuler();
    ViewRuler* vertical = GetVertRuler();
    if (horizontal && vertical) {
        horizontal->SetCursorMark(logical);
        vertical->SetCursorMark(logical);
    }
}

// Callers pair this with UnfreezeRulerMarks, which passes false to the same two rulers.
void CDrawingView::FreezeRulerMarks() {
    ViewRuler* horizontal = GetHorzRuler();
    ViewRuler* vertical = GetVertRuler();
    if (horizontal && vertical) {
        horizontal->SetRangeMarksFrozen(true);
        vertical->SetRangeMarksFrozen(true);
    }
}

void CDrawingView::UnfreezeRulerMarks() {
    ViewRuler* horizontal = GetHorzRuler();
    ViewRuler* vertical = GetVertRuler();
    if (horizontal && vertical) {
        horizontal->SetRangeMarksFrozen(false);
        vertical->SetRangeMarksFrozen(false);
    }
}

void CDrawingView::UpdateRulers() {
    // Here each ruler is handled by itself, so a missing one does not keep the other from
    // following the view.
    for (ViewRuler* ruler : {GetHorzRuler(), GetVertRuler()}) {
        if (ruler)
            ruler->UpdateVisibleRange();
    }
}

void InvalidateAllRulers() {
    for (CDocument* document : CWinApp::GetDocuments()) {
        for (CView* view : document->GetViews()) {
            if (const auto* drawingView = dynamic_cast<CDrawingView*>(view)) {
                // Views in split panes can share a ruler, which is then invalidated more than
                // once.
                for (ViewRuler* ruler : {drawingView->GetHorzRuler(), drawingView->GetVertRuler()}) {
                    if (ruler)
                        ruler->InvalidateRuler();
                }
            }
        }
    }
}

void AnnounceUnitChange() {
    InvalidateAllRulers();
    // DrawGrid takes its least dot distance and its pattern from the unit, so the views are
    // repainted while the grid setting is on. The event below goes to each diagram document, even
    // one whose repaint option is off.
    if (GetPreferences().snapToGrid)
        UpdateViewsOfAllDocuments(ViewUpdate::Repaint);
    for (CDocument* document : CWinApp::GetDocuments()) {
        if (auto* grovDoc = dynamic_cast<CGrovDoc*>(document))
            FireDocumentEvent(*grovDoc, ChartEvent::OnUnitsChanged);
    }
}

// Commands.

void CDrawingView::SetMeasurementUnit(MeasurementUnit unit) {
    if (unit == GetMeasurementUnit())
        return;
    // The unit is the user's choice for every document and the next run.
    GetPreferences().metric = unit == MeasurementUnit::Centimeters;
    // The preference is changed before the announcement because GetMeasurementUnit reads it, and
    // repainting and observers must find the new unit. Choosing the current unit again returns
    // above, without a save or an event.
    GetPreferences().Save();
    AnnounceUnitChange();
    RaiseUnitsChange();
}

void CDrawingView::OnCentimeters() {
    SetMeasurementUnit(MeasurementUnit::Centimeters);
}

void CDrawingView::OnInches() {
    SetMeasurementUnit(MeasurementUnit::Inches);
}

void CDrawingView::OnUpdateCentimeters(CCmdUI& ui) {
    ui.SetRadio(GetMeasurementUnit() == MeasurementUnit::Centimeters);
}

void CDrawingView::OnUpdateInches(CCmdUI& ui) {
    ui.SetRadio(GetMeasurementUnit() == MeasurementUnit::Inches);
}

void CDrawingView::OnRulers() {
    SetRulersShown(!g_rulersShown);
}

void CDrawingView::OnUpdateRulers(CCmdUI& ui) {
    ui.Enable(!IsEmbeddedWithoutItem());
    ui.SetCheck(g_rulersShown);
}

void CDrawingView::OnSnapToGrid() {
    // One preference serves the whole application, so the views of the other documents are
    // repainted too.
    GetPreferences().snapToGrid = !GetPreferences().snapToGrid;
    UpdateViewsOfAllDocuments(ViewUpdate::Repaint);
}

void CDrawingView::OnUpdateSnapToGrid(CCmdUI& ui) {
    ui.SetCheck(GetPreferences().snapToGrid);
}

void CDrawingView::OnPageUp() {
    // The code packs both axes: the high byte is vertical, the low byte horizontal, and 0xFF
    // leaves an axis alone. In the four paging commands 02 goes back a page and 03 goes forward.
    OnScroll(0x02FF, 0, true);
}

void CDrawingView::OnPageDown() {
    OnScroll(0x03FF, 0, true);
}

void CDrawingView::OnPageLeft() {
    OnScroll(0xFF02, 0, true);
}

void CDrawingView::OnPageRight() {
    OnScroll(0xFF03, 0, true);
}

bool CDrawingView::OnCmdMsg(const CommandMessage& message) {
    using namespace view_commands;
    static constexpr CommandEntry<CDrawingView> kCommands[] = {
        {kCentimeters, &CDrawingView::OnCentimeters, &CDrawingView::OnUpdateCentimeters},
        {kInches, &CDrawingView::OnInches, &CDrawingView::OnUpdateInches},
        {kRulers, &CDrawingView::OnRulers, &CDrawingView::OnUpdateRulers},
        {kRulersFromRuler, &CDrawingView::OnRulers},
        {kSnapToGrid, &CDrawingView::OnSnapToGrid, &CDrawingView::OnUpdateSnapToGrid},
        {kPageUp, &CDrawingView::OnPageUp},
        {kPageDown, &CDrawingView::OnPageDown},
        {kPageLeft, &CDrawingView::OnPageLeft},
        {kPageRight, &CDrawingView::OnPageRight},
    };
    // The table is tried first; a command it does not handle goes on to the scroll view.
    return Dispatch(*this, kCommands, message) || CScrollViewEx::OnCmdMsg(message);
}

// Messages.

LRESULT CDrawingView::OnHScrollAndRulers(WPARAM wParam, LPARAM lParam) {
    OnHScroll(wParam, lParam);
    // The rulers must follow the scroll, since they take their range from the view's new position.
    UpdateRulers();
    return 0;
}

LRESULT CDrawingView::OnVScrollAndRulers(WPARAM wParam, LPARAM lParam) {
    OnVScroll(wParam, lParam);
    UpdateRulers();
    return 0;
}

LRESULT CDrawingView::OnEraseBkgnd(WPARAM, LPARAM) {
    // DrawBackground paints all of it.
    return TRUE;
}

bool CDrawingView::OnWndMsg(Message& message) {
    // Answering WM_ERASEBKGND here keeps it from the base class, so the window is not filled once
    // before DrawBackground paints it again.
    static constexpr MessageEntry<CDrawingView> kMessages[] = {
        On<WM_HSCROLL, &CDrawingView::OnHScrollAndRulers>(),
        On<WM_VSCROLL, &CDrawingView::OnVScrollAndRulers>(),
        On<WM_ERASEBKGND, &CDrawingView::OnEraseBkgnd>(),
    };
    return ledgrove::Dispatch(*this, kMessages, message) || CScrollViewEx::OnWndMsg(message);
}

// Queries.

CGrovDoc* CDrawingView::GetGrovDocument() const {
    return dynamic_cast<CGrovDoc*>(GetDocument());
}

bool CDrawingView::IsEmbeddedWithoutItem() const {
    const CGrovDoc* document = GetGrovDocument();
    // A container shows an item of an embedded document while one of its server items exists; none does here yet.
    return document && document->IsEmbedded();
}

// An embedded document's view counts as active without a look at the frames. Otherwise the view
// must be the active frame's active view or lie somewhere inside that frame's window, so several
// panes of one split frame can answer true together.
bool CDrawingView::IsActiveView() const {
    if (const CGrovDoc* document = GetGrovDocument(); document && document->IsEmbedded())
        return true;
    const CWinApp* app = CWinApp::Get();
    // Without an application, or with a main window that is not a frame, the answer ends up false.
    auto* mainFrame = app ? dynamic_cast<CFrameWnd*>(app->GetMainWnd()) : nullptr;
    CFrameWnd* activeFrame = mainFrame ? mainFrame->GetActiveFrame() : nullptr;
    if (!activeFrame || !activeFrame->GetSafeHwnd())
        return false;
    if (activeFrame->GetActiveView() == this)
        return true;
    return ::IsChild(activeFrame->GetSafeHwnd(), m_hWnd) != FALSE;
}

// Painting.

void CDrawingView::DrawBackground(HDC dc, const CChart& chart) const {
    const Rect client = GetClientRect();
    if (!IsPageMode()) {
        // The model keeps no background of its own: every chart has a new chart's, which stands for the window.
        const COLORREF fill = ::GetSysColor(COLOR_WINDOW);
        const RECT rect = ToWin32(client);
        ::FillRect(dc, &rect, GdiBrush{fill});
        return;
    }

    const COLORREF paperColor = ::GetSysColor(COLOR_WINDOW);
    COLORREF printableColor = ::GetSysColor(COLOR_3DFACE);
    COLORREF shadowColor = ::GetSysColor(COLOR_3DDKSHADOW);
    // On a dark window colour, dark lines and shadows would vanish, so each one that is dark gives
    // way to the button text colour.
    if (IsDark(paperColor)) {
        if (IsDark(printableColor))
            printableColor = ::GetSysColor(COLOR_BTNTEXT);
        if (IsDark(shadowColor))
            shadowColor = ::GetSysColor(COLOR_BTNTEXT);
    }
    const GdiBrush offPage{::GetSysColor(COLOR_BTNSHADOW)};
    const GdiBrush paperBrush{paperColor};
    const GdiBrush shadowBrush{shadowColor};

    const Rect paper = GetPageExtent();
    const CPageLayout& layout = chart.GetPageLayout();
    const Margins margins = layout.GetSetup().margins;
    const Margins bands = layout.GetPageBands();
    // The printable area is the paper less the margins and less the page bands on each side.
    const Rect printable{paper.left + margins.left + bands.left, paper.top + margins.top + bands.top,
                         paper.right - margins.right - bands.right, paper.bottom - margins.bottom - bands.bottom};
    const Rect visible = ClientToLogical(client);

    // The order of painting matters. The four strips around the paper reach one unit into it, so
    // rounding in the mapping leaves no gap, and the paper painted next covers that overlap. The
    // outlines and the shadow go on top.
    FillMapped(dc, *this, Rect{visible.left, visible.top, paper.left + 1, visible.bottom}.Intersection(visible), client,
               offPage);
    FillMapped(dc, *this, Rect{paper.right - 1, visible.top, visible.right, visible.bottom}.Intersection(visible),
               client, offPage);
    FillMapped(dc, *this, Rect{visible.left, visible.top, visible.right, paper.top + 1}.Intersection(visible), client,
               offPage);
    FillMapped(dc, *this, Rect{visible.left, paper.bottom - 1, visible.right, visible.bottom}.Intersection(visible),
               client, offPage);
    // Cut to the visible part first, then widened by one unit because FillRect leaves out the
    // right and bottom edges.
    const Rect shownPaper = paper.Intersection(visible);
    FillMapped(dc, *this, {shownPaper.left, shownPaper.top, shownPaper.right + 1, shownPaper.bottom + 1}, client,
               paperBrush);

    {
        // The pen is declared before the selection, so the selection is undone first; GDI must not
        // delete a pen that is still selected.
        const GdiPen outline{::GetSysColor(COLOR_BTNTEXT), 1};
        const ScopedSelect selected{dc, outline};
        OutlineClipped(dc, LogicalToClient(paper), client);
    }
    {
        const GdiPen outline{printableColor, 1};
        const ScopedSelect selected{dc, outline};
        OutlineClipped(dc, LogicalToClient(printable), client);
    }
    // The shadow is an eighth of an inch wide and starts a sixteenth in from the paper's corners.
    // It comes last because it lies on the strips filled above.
    constexpr int kShadow = kUnitsPerInch / 8;
    constexpr int kShadowStart = kUnitsPerInch / 16;
    FillMapped(dc, *this, {paper.right, paper.top + kShadowStart, paper.right + kShadow, paper.bottom + kShadow},
               client, shadowBrush);
    FillMapped(dc, *this, {paper.left + kShadowStart, paper.bottom, paper.right + kShadow, paper.bottom + kShadow},
               client, shadowBrush);
}

void CDrawingView::DrawGrid(HDC dc, const Rect& clip) const {
    const CGrovDoc* document = GetGrovDocument();
    const std::int32_t gridUnit = document ? document->GetOptions().alignToRulers : 0;
    // Only what the window shows: a clip of the whole plane would overflow and never end.
    const Rect shown = clip.Intersection(GetVisibleRect());
    if (shown.IsEmpty())
        return;

    const bool inches = GetMeasurementUnit() == MeasurementUnit::Inches;
    const Point nearest = ClientToLogical(Point{0, 0});
    const Point farther = ClientToLogical(Point{inches ? kInchGridPixels : kCentimeterGridPixels, 0});
    // The difference of two mapped points cancels the scroll position and leaves what 14 or 10
    // pixels measure at the current zoom. If that is less than one logical unit it becomes 0, and
    // no grid is drawn.
    const std::int64_t minimum = (std::int64_t{farther.x} - nearest.x) * kGridScale;
    if (minimum < 1)
        return;
    std::int64_t step = GridBaseSpacing(gridUnit);
    // Doubling keeps the dots on multiples of the base spacing while they grow far enough apart:
    // base 500 and minimum 1800 go through 1000 to 2000.
    while (step < minimum)
        step *= 2;
    // Starting on a multiple of two steps gives column and row 0 the same parity whatever the clip
    // is. Aligned to one step, a partial repaint could leave out other dots than the full one did.
    const std::int64_t alignment = 2 * step;
    const std::int64_t left = AlignDown(shown.left * kGridScale, alignment);
    const std::int64_t top = AlignDown(shown.top * kGridScale, alignment);
    const std::int64_t right = AlignUp(shown.right * kGridScale, alignment);
    const std::int64_t bottom = AlignUp(shown.bottom * kGridScale, alignment);

    const COLORREF color = ::GetSysColor(COLOR_BTNSHADOW);
    std::int64_t column = 0;
    for (std::int64_t x = left; x <= right; x += step, ++column) {
        std::int64_t row = 0;
        for (std::int64_t y = top; y <= bottom; y += step, ++row) {
            // In inches the dots that are odd in both directions are left out, so three of four
            // remain. In centimetres the grid is full.
            if (inches && column % 2 == 1 && row % 2 == 1)
                continue;
            // Adding half the scale before dividing rounds a position from zero up to the nearest
            // unit: 1250 becomes 13 and 1249 becomes 12.
            const Point dot = LogicalToClient(Point{static_cast<int>((x + kGridScale / 2) / kGridScale),
                                                    static_cast<int>((y + kGridScale / 2) / kGridScale)});
            ::SetPixelV(dc, dot.x, dot.y, color);
        }
    }
}

}  // namespace ledgrove
