// The presentation window: its fit to the screen, painting, keys, clicks and marker strokes.
#include "ui/view/full_screen.h"

#include "core/app/grov_app.h"
#include "core/data/links/link.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/selection/selection.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "core/text/editing/text_edit.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/frame.h"
#include "platform/framework/input_state.h"
#include "platform/framework/paint_context.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/view_ids.h"
#include "ui/view/diagram_view_port.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

// Presents one chart at a time in a popup window as large as the primary screen. ShowFullScreen
// creates the window or points the running one at another chart; Fit then sets the mapping that
// painting, hit tests and partial repaints share. Keys step through the charts of the open
// documents, and the mouse fires the chart's events and draws marker strokes straight onto the
// window. The strokes are stored nowhere, so repainting an area wipes them. This pointer names the
// running presentation and is cleared when its window goes; the window object deletes itself.
CFullScreen* g_presentation = nullptr;

// The values start at 1 and are used less one as an index into m_pens, so their order must match
// the order in which the constructor makes the pens.
enum Pen { kRed = 1, kGreen = 2, kYellow = 3 };
constexpr int kPenWidth = 4;
/// A stroke draws nothing until it has gone this far from where it began.
constexpr int kStrokeThreshold = 5;
constexpr int kRepaintMarginUnits = 43;
/// The bytes that the class keeps with each presentation window.
constexpr int kExtraWindowBytes = 32;

std::string RegisterClass() {
    // Runs once per process, and a failure is remembered as well: later calls do not try again.
    // CS_DBLCLKS is needed, since without it Windows sends the window no double-click messages.
    static const bool registered = [] {
        HCURSOR cursor = ::LoadCursorA(GetResourceModule(), MAKEINTRESOURCEA(IDC_PRESENTATION));
        if (!cursor)
            cursor = ::LoadCursor(nullptr, IDC_ARROW);
        return CWnd::RegisterNamedWindowClass(CFullScreen::kClassName, CS_DBLCLKS, cursor,
                                              reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), kExtraWindowBytes);
    }();
    // The empty name tells ShowFullScreen that no window can be made.
    return registered ? CFullScreen::kClassName : std::string{};
}

/// The union of the bounds of every object of the chart, departments included.
Rect ObjectExtent(const CChart& chart) {
    // Starting without a value lets the first object's own bounds open the union; an initial
    // rectangle at 0, 0 could stretch it to the origin. A chart without objects gives an empty
    // rectangle, which Fit ignores.
    std::optional<Rect> extent;
    for (CDiagramObject& object : CObjectIterator{chart, LayerMode::All, true})
        extent = extent ? extent->Union(object.GetBounds()) : object.GetBounds();
    return extent.value_or(Rect{});
}

/// The chart's views take the handles away with the selection: a view that the presentation covers shows them until
/// it is painted again, which a desktop that keeps the windows' pixels does not ask for when the presentation goes.
void ClearSelection(CChart& chart) {
    // With nothing selected the views are spared two rounds of updates.
    if (chart.GetSelection().IsEmpty())
        return;
    chart.UpdateAllViews(ViewHint::BeforeChange);
    chart.GetSelection().DeselectAll();
    chart.UpdateAllViews(ViewHint::AfterChange);
}

}  // namespace

CFullScreen* CFullScreen::Get() {
    return g_presentation;
}

CFullScreen::CFullScreen(HWND owner)
    : m_owner(owner),
      m_screen{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)},
      m_pens{GdiPen{RGB(255, 0, 0), kPenWidth}, GdiPen{RGB(0, 255, 0), kPenWidth},
             GdiPen{RGB(255, 255, 0), kPenWidth}} {
    // Set before the window exists, so whoever reads it may find a presentation without a handle;
    // UpdateFullScreen checks for that.
    g_presentation = this;
}

CFullScreen::~CFullScreen() {
    // Needed when the window could not be created and the object dies without OnDestroy. The
    // comparison leaves the pointer alone if it names another presentation.
    if (g_presentation == this)
        g_presentation = nullptr;
}

void CFullScreen::PostNcDestroy() {
    // The object owns itself once its window exists. After DestroyWindow returns, no member may be
    // touched.
    delete this;
}

// The mapping.

void CFullScreen::Fit(const CChart& chart) {
    const Rect extent = ObjectExtent(chart);
    // Nothing to fit, so the previous mapping stays in force.
    if (extent.IsEmpty())
        return;
    const std::int64_t width = extent.Width();
    const std::int64_t height = extent.Height();
    int dpi = 0;
    // Compares the proportions by cross-multiplying, in 64 bits because the products can outgrow
    // 32. An extent of 1000 by 1000 on a screen of 1920 by 1080 gives 1080000 against 1920000, so
    // the height decides. At 96 dpi a margin of 24 pixels stays free at each end, which leaves
    // 1080 - 48 = 1032 pixels for the 1000 units.
    if (width * m_screen.cy <= height * m_screen.cx) {
        dpi = CDrawInfo::ScreenLogPixelsY();
        m_logicalLength = extent.Height();
        m_deviceLength = m_screen.cy - 2 * (dpi / 4);
    } else {
        dpi = CDrawInfo::ScreenLogPixelsX();
        m_logicalLength = extent.Width();
        m_deviceLength = m_screen.cx - 2 * (dpi / 4);
    }
    // Never larger than actual size.
    if (m_logicalLength / kUnitsPerInch < m_deviceLength / dpi)
        m_logicalLength = ::MulDiv(m_deviceLength, kUnitsPerInch, dpi);
    // The middle of the objects is shown at the middle of the screen; both mapping functions
    // measure from this pair of points.
    m_viewportOrigin = {m_screen.cx / 2, m_screen.cy / 2};
    m_windowOrigin = extent.Center();
}

// One ratio serves both axes, so nothing is distorted. With 2000 units on 1000 pixels, a point 100
// pixels right of the centre lies 200 units right of it.
Point CFullScreen::ClientToLogical(Point client) const {
    return {m_windowOrigin.x + ::MulDiv(client.x - m_viewportOrigin.x, m_logicalLength, m_deviceLength),
            m_windowOrigin.y + ::MulDiv(client.y - m_viewportOrigin.y, m_logicalLength, m_deviceLength)};
}

// The same ratio turned round. Each corner is rounded to the nearest pixel, so mapping there and
// back can differ slightly.
Rect CFullScreen::LogicalToClient(const Rect& logical) const {
    const auto map = [&](Point point) {
        return Point{m_viewportOrigin.x + ::MulDiv(point.x - m_windowOrigin.x, m_deviceLength, m_logicalLength),
                     m_viewportOrigin.y + ::MulDiv(point.y - m_windowOrigin.y, m_deviceLength, m_logicalLength)};
    };
    const Point topLeft = map(logical.TopLeft());
    const Point bottomRight = map(logical.BottomRight());
    return Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y}.Normalized();
}

// Pages.

void CFullScreen::ShowChart(CChart* chart) {
    // NextPage answers null when there is nowhere to go, and the present chart then stays.
    if (!chart)
        return;
    if (m_chart && m_chart != chart)
        ClearSelection(*m_chart);
    const std::vector<CGrovView*> views = GetViewsOfChart(*chart);
    CGrovView* first = views.empty() ? nullptr : views.front();
    if (!first) {
        // The chart may have no view of its own; any diagram view of its document will then do to
        // bring that document to the front.
        for (CView* view : chart->GetDocument().GetViews()) {
            if ((first = dynamic_cast<CGrovView*>(view)) != nullptr)
                break;
        }
    }
    if (first) {
        if (auto* child = dynamic_cast<CMDIChildWnd*>(first->GetParentFrame()))
            child->MDIActivate();
    }
    // Comes after MDIActivate, which gives the focus to the activated window; SetChart takes it
    // back so that the keys keep arriving here. It runs even if no view was found.
    SetChart(*chart);
}

void CFullScreen::SetChart(CChart& chart) {
    m_chart = &chart;
    Fit(chart);
    ClearSelection(chart);
    // With a window, the new chart is painted before this returns, and the old chart's strokes go
    // with it.
    if (m_hWnd) {
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        SetFocus();
    }
}

CChart* CFullScreen::NextPage(bool forward) const {
    if (!m_chart)
        return nullptr;
    CGrovDoc& document = m_chart->GetDocument();
    const int index = document.GetChartIndex(*m_chart).value_or(0);
    const int step = forward ? 1 : -1;
    if (index + step >= 0 && index + step < document.GetChartCount())
        return &document.GetChart(index + step);
    // Past either end: the next or previous open document that has pages, the documents taken as a ring.
    const std::vector<CGrovDoc*> documents = GetGrovApp().GetOpenDocuments();
    const auto count = static_cast<int>(documents.size());
    int at = 0;
    for (int i = 0; i < count; ++i) {
        if (documents[static_cast<std::size_t>(i)] == &document)
            at = i;
    }
    // Counts up to and including the full ring, so the last document tried is the one it started
    // from: with a single document open, the last page is followed by the first.
    for (int tried = 1; tried <= count; ++tried) {
        // The remainder of a negative number is negative in C++, hence the second addition. Going
        // back from document 0 of 3: -1 % 3 is -1, plus 3 is 2, and 2 % 3 picks the last one.
        CGrovDoc& other = *documents[static_cast<std::size_t>(((at + step * tried) % count + count) % count)];
        // Documents without pages are passed over. Going forward enters at the first page, going
        // back at the last.
        if (other.GetChartCount() > 0)
            return &other.GetChart(forward ? 0 : other.GetChartCount() - 1);
    }
    return nullptr;
}

// Painting.

void CFullScreen::OnPaint(PaintContext& paint) {
    const HDC dc = paint.GetDC();
    const Rect client = GetClientRect();
    const RECT area = ToWin32(client);
    ::FillRect(dc, &area, ::GetSysColorBrush(COLOR_WINDOW));
    if (!m_chart)
        return;
    // Two rectangles are needed: the whole window fixes the scale and position, while the invalid
    // part only limits what has to be drawn.
    const Point topLeft = ClientToLogical(client.TopLeft());
    const Point bottomRight = ClientToLogical(client.BottomRight());
    const Rect visible{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    const Rect invalid = paint.GetInvalidRect();
    const Point clipTopLeft = ClientToLogical(invalid.TopLeft());
    const Point clipBottomRight = ClientToLogical(invalid.BottomRight());
    CDrawInfo info{dc, Rect{clipTopLeft.x, clipTopLeft.y, clipBottomRight.x, clipBottomRight.y}};
    info.SetOutputRect(client);
    info.SetLogicalRect(visible);
    info.SetOptions(Flags<DrawOption>{DrawOption::Picture} | DrawOption::NoEditingAids);
    m_chart->Draw(info);
    // Drawn after the objects, so it lies over them where they meet.
    m_chart->DrawEntities(info);
}

// Keys.

void CFullScreen::OnKeyDown(const KeyEvent& key) {
    switch (key.key) {
    case VK_SHIFT:
    case VK_CONTROL:
        // The modifiers arrive as keys of their own. Without this, pressing Shift for Shift+Tab
        // would close the presentation.
        return;
    case VK_SPACE:
    case VK_BACK:
    case VK_DELETE:
    case 'E':
        // Repainting the window is all it takes to wipe the marker strokes.
        Invalidate(true);
        return;
    case 'C':
        // Only a plain C wipes the strokes; Ctrl+C goes on to close the window like a key without
        // a meaning here.
        if (!IsControlDown()) {
            Invalidate(true);
            return;
        }
        break;
    case VK_TAB:
        ShowChart(NextPage(!IsShiftDown()));
        return;
    case VK_NEXT:
    case VK_RIGHT:
    case VK_DOWN:
    case 'N':
        ShowChart(NextPage(true));
        return;
    case VK_PRIOR:
    case VK_LEFT:
    case VK_UP:
    case 'P':
        ShowChart(NextPage(false));
        return;
    default:
        break;
    }
    // Reached by keys that have no case above, Escape among them. The object is deleted during
    // this call, so nothing may follow it.
    DestroyWindow();
}

// The mouse.

bool CFullScreen::Click(Point client) {
    // The answer says whether a stroke may begin: false only when an event handler cancelled the
    // click, which also leaves the selection as it was.
    if (!m_chart)
        return true;
    const Point logical = ClientToLogical(client);
    CDiagramObject* object = m_chart->HitTest(logical);
    if (!object) {
        if (FireChartEvent(*m_chart, ChartEvent::OnClick, PointArgument{logical}).cancelled)
            return false;
        ClearSelection(*m_chart);
        return true;
    }
    // The event gets the point in the object's own frame, not in the chart's coordinates.
    const Point inFrame = object->GetPosition().UnMapPoint(kThousandths, logical);
    if (FireObjectEvent(*object, ObjectEvent::OnClick, PointArgument{inFrame}).cancelled)
        return false;
    // The chart is asked for again because the handler that just ran may have taken the object out
    // of it. An object barred from selection leaves the present selection standing.
    if (!object->GetOptions().Has(ObjectOption::NoPresentationSelect) && object->GetChart()) {
        m_chart->UpdateAllViews(ViewHint::BeforeChange);
        m_chart->GetSelection().SelectOnly(*object);
        m_chart->UpdateAllViews(ViewHint::AfterChange);
    }
    return true;
}

void CFullScreen::BeginStroke(Point client, int pen) {
    // Pressing the second button during a stroke only changes the pen; the start point, the
    // capture and the device context carry on.
    if (!m_drawing) {
        m_drawing = true;
        // The capture keeps moves and the release coming even when the pointer is outside the
        // window.
        InputState::Get().SetCapture(m_hWnd);
        m_strokeDC.emplace(m_hWnd);
        m_last = m_strokeStart = client;
        m_moved = false;
    }
    m_pen = pen;
    SetFocus();
    CommitTextEdit();
}

// Can be called at any time, as it does nothing without a stroke. The capture is released only
// while this window still holds it, so another window's capture is not taken away.
void CFullScreen::EndStroke() {
    if (!m_drawing)
        return;
    m_drawing = false;
    m_moved = false;
    if (InputState::Get().GetCapture() == m_hWnd)
        InputState::Get().ReleaseCapture();
    m_strokeDC.reset();
}

void CFullScreen::CommitTextEdit() {
    if (IsTextEditActive())
        EndTextEdit();
}

void CFullScreen::OnLButtonDown(const MouseEvent& mouse) {
    // The click comes first, so a handler that cancels it also prevents the stroke.
    if (!Click(mouse.point))
        return;
    BeginStroke(mouse.point, (mouse.flags & MK_RBUTTON) ? kYellow : kRed);
}

// The right button fires no event and selects nothing; it only draws.
void CFullScreen::OnRButtonDown(const MouseEvent& mouse) {
    BeginStroke(mouse.point, (mouse.flags & MK_LBUTTON) ? kYellow : kGreen);
}

void CFullScreen::OnLButtonUp(const MouseEvent& mouse) {
    if (!m_drawing)
        return;
    // While the other button is still down, the stroke goes on in that button's colour.
    if (mouse.flags & MK_RBUTTON)
        m_pen = kGreen;
    else
        EndStroke();
}

void CFullScreen::OnRButtonUp(const MouseEvent& mouse) {
    if (!m_drawing)
        return;
    if (mouse.flags & MK_LBUTTON)
        m_pen = kRed;
    else
        EndStroke();
}

void CFullScreen::OnMouseMove(const MouseEvent& mouse) {
    if (!m_drawing || !m_strokeDC)
        return;
    if (!m_moved) {
        // The larger of the two distances counts: from 100, 100 to 103, 104 is 4 and draws
        // nothing, while 105, 101 is 5 and starts the line. This keeps a plain click from leaving
        // a mark.
        const int distance =
            std::max(std::abs(mouse.point.x - m_strokeStart.x), std::abs(mouse.point.y - m_strokeStart.y));
        if (distance < kStrokeThreshold)
            return;
        // m_last still holds the starting point, so the first line covers the way gone below the
        // threshold. From here on even the smallest move draws.
        m_moved = true;
    }
    const HDC dc = *m_strokeDC;
    // The DC is kept for the whole stroke, so the pen is selected for this segment only and the
    // previous one put back at the end of the scope.
    const ScopedSelect pen{dc, m_pens[m_pen - 1].Get()};
    ::MoveToEx(dc, m_last.x, m_last.y, nullptr);
    ::LineTo(dc, mouse.point.x, mouse.point.y);
    m_last = mouse.point;
}

// A double-click begins no stroke, so the button release that follows it finds nothing to end.
void CFullScreen::OnLButtonDblClk(const MouseEvent& mouse) {
    if (!m_chart)
        return;
    const Point logical = ClientToLogical(mouse.point);
    CDiagramObject* object = m_chart->HitTest(logical);
    if (!object) {
        (void)FireChartEvent(*m_chart, ChartEvent::OnDoubleClick, PointArgument{logical});
        return;
    }
    const Point inFrame = object->GetPosition().UnMapPoint(kThousandths, logical);
    if (FireObjectEvent(*object, ObjectEvent::OnDoubleClick, PointArgument{inFrame}).cancelled)
        return;
    // Only shapes follow a link here, and only their first one.
    if (object->GetType() != ObjectType::Shape)
        return;
    const CLink* link = object->GetFirstLink();
    if (!link)
        return;
    CGrovDoc& document = m_chart->GetDocument();
    const LinkType type = link->GetType();
    // The target and the document are read, and the link copied, before Execute runs, so that what
    // follows does not depend on the original link or on m_chart.
    const std::uint32_t target = type == LinkType::Page ? link->GetChartId() : 0;
    CLink followed{*link};
    followed.Execute(true);
    // A page link is followed by showing that page here. An id that the document no longer knows
    // changes nothing.
    if (type == LinkType::Page && target != 0) {
        if (CChart* page = document.GetChartById(target))
            ShowChart(page);
    }
}

void CFullScreen::OnRButtonDblClk(const MouseEvent&) {
    CommitTextEdit();
}

void CFullScreen::OnDestroy() {
    // Done while the handle is still valid, which the comparison with the capture and the release
    // of the DC need.
    EndStroke();
    if (m_chart)
        ClearSelection(*m_chart);
    if (g_presentation == this)
        g_presentation = nullptr;
    // Posted, not sent, so the owner handles the command after this message and not in the middle
    // of the destruction.
    if (m_owner)
        ::PostMessageA(m_owner, WM_COMMAND, kCloseCommand, 0);
}

bool CFullScreen::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CFullScreen> kMessages[] = {
        On<WM_PAINT, &CFullScreen::OnPaint>(),
        On<WM_KEYDOWN, &CFullScreen::OnKeyDown>(),
        On<WM_LBUTTONDOWN, &CFullScreen::OnLButtonDown>(),
        On<WM_RBUTTONDOWN, &CFullScreen::OnRButtonDown>(),
        On<WM_LBUTTONUP, &CFullScreen::OnLButtonUp>(),
        On<WM_RBUTTONUP, &CFullScreen::OnRButtonUp>(),
        On<WM_MOUSEMOVE, &CFullScreen::OnMouseMove>(),
        On<WM_LBUTTONDBLCLK, &CFullScreen::OnLButtonDblClk>(),
        On<WM_RBUTTONDBLCLK, &CFullScreen::OnRButtonDblClk>(),
        On<WM_DESTROY, &CFullScreen::OnDestroy>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

// Entry points.

void ShowFullScreen(CChart& chart) {
    if (CFullScreen* running = CFullScreen::Get()) {
        running->ShowChart(&chart);
        return;
    }
    const std::string className = RegisterClass();
    if (className.empty())
        return;
    const HWND owner = Port<ViewPort>::Get().GetMainWindow();
    // Owned here until the window exists; on an early return the object is destroyed and its
    // destructor clears g_presentation.
    std::unique_ptr<CFullScreen> owned{new CFullScreen(owner)};
    const Rect screen{0, 0, owned->m_screen.cx, owned->m_screen.cy};
    // Chart and mapping are set directly, before the window exists, so that its first paint finds
    // them ready.
    owned->m_chart = &chart;
    owned->Fit(chart);
    ClearSelection(chart);
    if (!owned->CreateEx(0, className, "", WS_POPUP, screen, owner, 0))
        return;
    // The window deletes it from now on.
    CFullScreen* const presentation = owned.release();
    presentation->ShowWindow(SW_SHOWNORMAL);
    presentation->UpdateWindow();
    presentation->SetFocus();
}

bool IsShownFullScreen(const CChart& chart) {
    const CFullScreen* running = CFullScreen::Get();
    return running && running->GetChart() == &chart;
}

void CancelFullScreen() {
    if (CFullScreen* running = CFullScreen::Get())
        running->DestroyWindow();
}

void UpdateFullScreen(ViewUpdate update, const std::optional<Rect>& logical) {
    CFullScreen* running = CFullScreen::Get();
    if (!running || !running->GetSafeHwnd())
        return;
    // A partial repaint needs an area; without one, these two hints fall through to the repaint of
    // the whole window.
    if ((update == ViewUpdate::Repaint || update == ViewUpdate::RepaintExact) && logical) {
        // Repaint widens the area by the margin, RepaintExact keeps it: a side from 100 to 200
        // becomes 57 to 243. The result is only marked invalid and painted with the next WM_PAINT.
        const Rect area = update == ViewUpdate::Repaint ? logical->Inflated(kRepaintMarginUnits) : *logical;
        running->InvalidateRect(running->LogicalToClient(area), true);
        return;
    }
    // These hints concern handles and the panes of a split view, neither of which the presentation
    // has. Skipping them also spares the marker strokes, which the full repaint below wipes.
    switch (update) {
    case ViewUpdate::ShowHandles:
    case ViewUpdate::HideHandles:
    case ViewUpdate::AlignPanes:
    case ViewUpdate::RepaintSplitter:
        return;
    default:
        break;
    }
    ::RedrawWindow(running->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

}  // namespace ledgrove
