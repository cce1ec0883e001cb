// The figure tools and their trackers: the drag of one figure, the gathering of a polygon's points, and the text
// block that each figure becomes.
#include "ui/tools/figures/figure_tools.h"

#include <algorithm>
#include <cmath>

#include "core/app/preferences.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/text/model/rich_text.h"
#include "platform/framework/input_state.h"
#include "resources/shapes_ids.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {
namespace {

/// Below this width or height a dragged figure is dropped.
constexpr int kSmallestFigure = 10;

// Without a chart there is no grid, and the point passes unchanged. The figure's first point and
// the pointer's later positions both come through here, so the outline shown and the symbol made
// rest on the same snapped points.
Point SnapOnChart(CTrackerHost& host, Point point) {
    const CChart* chart = host.GetChart();
    return chart ? SnapToGrid(chart->GetGrid(), point) : point;
}

// The kinds whose drag SpanFigure holds to equal sides.
bool IsSquare(FigureKind kind) {
    return kind == FigureKind::Circle || kind == FigureKind::Square || kind == FigureKind::RoundedSquare;
}

// RoundRect takes the width and height of the corner ellipse, so half the shorter side gives
// corners with a radius of a quarter of it: a device rectangle of 200 by 80 passes 40. Kinds
// without a case are drawn as plain rectangles.
void DrawFigure(HDC dc, FigureKind kind, const Rect& device) {
    const int rounding = static_cast<int>(std::min(device.Width(), device.Height()) * 0.5);
    switch (kind) {
    case FigureKind::RoundedRectangle:
    case FigureKind::RoundedSquare:
        ::RoundRect(dc, device.left, device.top, device.right, device.bottom, rounding, rounding);
        return;
    case FigureKind::Circle:
    case FigureKind::Ellipse:
        ::Ellipse(dc, device.left, device.top, device.right, device.bottom);
        return;
    default:
        ::Rectangle(dc, device.left, device.top, device.right, device.bottom);
    }
}

/// The points mapped to the device and drawn as the figure they make.
void DrawGathered(const CDrawInfo& info, CPtsArray points, bool smooth, bool closed) {
    const HDC dc = info.GetDC();
    if (!dc || points.size() < 2)
        return;
    // Two points make no curve, so a smooth figure of two falls through to the straight line
    // below. A closed curve needs its first point repeated at the end, whereas Polygon joins the
    // last point to the first by itself.
    if (points.size() >= 3 && smooth) {
        if (closed)
            points.push_back(points.front());
        CPtsArray bezier = CurveToBezier(points, closed);
        info.MapPoints(bezier);
        ::PolyBezier(dc, reinterpret_cast<const POINT*>(bezier.data()), static_cast<DWORD>(bezier.size()));
        return;
    }
    // Mapping overwrites the array in place. The points come by value for that reason, and the
    // tool's own stay in logical units.
    info.MapPoints(points);
    // The cast relies on each point lying in memory as a POINT does, x before y.
    const auto* device = reinterpret_cast<const POINT*>(points.data());
    if (points.size() >= 3 && closed)
        ::Polygon(dc, device, static_cast<int>(points.size()));
    else
        ::Polyline(dc, device, static_cast<int>(points.size()));
}

/// The rounding is carried in sixteen bits: half a side too long for them takes the largest they hold.
std::uint16_t FigureRounding(int side) {
    // Clamping happens before the narrowing, so a long side cannot wrap round to a small rounding:
    // 15 gives 7, 140000 gives 65535, and a negative side gives 0.
    return static_cast<std::uint16_t>(std::clamp(side * 0.5, 0.0, 65535.0));
}

}  // namespace

// Takes the rectangle in logical units. A rounded square can use its width alone because
// SpanFigure has already made its sides equal; a rounded rectangle of 200 by 80 is rounded by 40,
// from its shorter side.
Ref<CSymbol> MakeFigureSymbol(FigureKind kind, const Rect& rect) {
    switch (kind) {
    case FigureKind::RoundedRectangle:
        return CreateRectangle(rect, FigureRounding(std::min(rect.Width(), rect.Height())));
    case FigureKind::RoundedSquare:
        return CreateRectangle(rect, FigureRounding(rect.Width()));
    case FigureKind::Circle:
    case FigureKind::Ellipse:
        return CreateEllipse(rect);
    default:
        return CreateRectangle(rect, 0);
    }
}

// The start stays a corner and the rectangle grows toward the pointer, so left never exceeds
// right, nor top bottom. From (100, 100) to (160, 130) the larger distance is 60: a square spans
// (100, 100) to (160, 160), a free figure ends at (160, 130).
Rect SpanFigure(Point start, Point pointer, bool square) {
    const int side = std::max(std::abs(pointer.x - start.x), std::abs(pointer.y - start.y));
    Rect rect;
    // A pointer level with the start counts as lying to the left, or above in the test further
    // down. A free figure then has no extent that way, while a square still gets its full side,
    // leftward or upward.
    if (pointer.x > start.x) {
        rect.left = start.x;
        rect.right = square ? start.x + side : pointer.x;
    } else {
        rect.right = start.x;
        rect.left = square ? start.x - side : pointer.x;
    }
    if (pointer.y > start.y) {
        rect.top = start.y;
        rect.bottom = square ? start.y + side : pointer.y;
    } else {
        rect.bottom = start.y;
        rect.top = square ? start.y - side : pointer.y;
    }
    return rect;
}

// The rectangle tool.

CRectangleTool::CRectangleTool(CToolManager& tools, bool sticky, FigureFamily family, bool constrained, bool rounded)
    : CTool(tools, ToolKind::Other), m_family(family), m_sticky(sticky) {
    SetOptions({TrackerOption::NoCapture, TrackerOption::OwnKeys, TrackerOption::Tool});
    if (family == FigureFamily::Ellipse)
        m_figure = constrained ? FigureKind::Circle : FigureKind::Ellipse;
    else if (family == FigureFamily::Rectangle)
        m_figure = constrained ? (rounded ? FigureKind::RoundedSquare : FigureKind::Square)
                               : (rounded ? FigureKind::RoundedRectangle : FigureKind::Rectangle);
    else
        m_figure = family == FigureFamily::SmoothedPolygon ? FigureKind::SmoothedPolygon : FigureKind::Polygon;
    // Only a tool that stays after its figure shows a bar, whose Finished button ends it.
    if (sticky)
        SetOptionsBar(static_cast<UINT>(m_figure), {});
}

CRectangleTool::~CRectangleTool() = default;

// The selection is cleared before the placement test, so a press on a refused spot still
// deselects. The test uses a rectangle one unit wide and high, since the figure has no size yet.
// The press counts as handled on every path.
bool CRectangleTool::OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) {
    CChart* chart = host.GetChart();
    if (!chart)
        return true;
    chart->UpdateAllViews(ViewHint::BeforeChange);
    chart->GetSelection().DeselectAll();
    if (!chart->IsPlacementAllowed(Rect{logical.x, logical.y, logical.x + 1, logical.y + 1}))
        return true;
    auto* tracker = MakeGesture<CRectangleTracker>(*this, m_figure);
    // A tracker that declines to start must be ended here.
    if (!tracker->BeginTrack(host, keyFlags, logical))
        host.EndTracking(tracker);
    return true;
}

// The same one-unit placement test as in the press, so the cursor shows beforehand whether a press
// would start a figure.
bool CRectangleTool::OnSetCursor(CTrackerHost& host) {
    const Point logical = host.ToLogical(host.ScreenToView(InputState::Get().GetCursorPos()));
    const CChart* chart = host.GetChart();
    if (chart && !chart->IsPlacementAllowed(Rect{logical.x, logical.y, logical.x + 1, logical.y + 1}))
        SetToolCursor(tool_cursors::kNoDrop);
    else if (m_family == FigureFamily::Polygon || m_family == FigureFamily::SmoothedPolygon)
        SetToolCursor(m_family == FigureFamily::SmoothedPolygon ? tool_cursors::kSmoothedPolygon
                                                                : tool_cursors::kPolygon);
    else
        SetToolCursor(m_family == FigureFamily::Ellipse ? tool_cursors::kEllipse : tool_cursors::kRectangle);
    return true;
}

// The whole creation lies in one transaction, so undo takes the figure back in one step. If the
// transaction does not begin, or there is no chart or symbol, no block is made, but a tool that is
// not sticky still gives way when asked to.
void CRectangleTool::MakeTextBlock(Ref<CSymbol> symbol, CTrackerHost* host, bool givesWay) {
    CChart* chart = host ? host->GetChart() : nullptr;
    if (chart && symbol) {
        CObjectTransaction edit{*chart, IDS_UNDO_DRAW_SHAPE};
        if (edit.Begin()) {
            const auto block = MakeRef<CTextBlock>(symbol);
            edit.GetObjects().AddUnique(*block);
            block->SetAttributes(chart->GetDefaultAttributes(DefaultAttributes::Figure));
            symbol->NormalizeCoordinateSpace();
            // The position is read after the symbol's coordinate space is normalized and kept
            // until the block is in the chart, where it can be applied.
            const CPosition2D position{symbol->GetCoordinateSpace()};
            chart->AddObject(*block);
            // A block without a chart was not taken in, so it is neither placed nor selected. The
            // transaction is ended in either case.
            if (block->GetChart()) {
                // The outline gives the size, whatever the text holds.
                block->SetTextSizing(TextSizing::Fixed);
                block->SetPosition(position, PositionChange::Placement);
                block->InitDefaultText(0);
                if (CRichText* text = block->GetTextArea(0)) {
                    // The text sits in the middle of the figure, both ways.
                    TextFlags flags = text->GetFlags();
                    // Old alignment flags are cleared first; setting the new ones alone would
                    // leave two alignments on at once.
                    flags.Set(kHorizontalAlignmentFlags | kVerticalAlignmentFlags, false);
                    flags.Set(TextFlag::Center);
                    flags.Set(TextFlag::Middle);
                    text->SetFlags(flags);
                }
                chart->GetSelection().SelectOnly(*block);
            }
            edit.End();
        }
    }
    if (!m_sticky && givesWay) {
        GetToolManager().ResetTool(SelectorMode::Plain, false);
    }
}

// The polygon tool.

CPolygonTool::CPolygonTool(CToolManager& tools, bool sticky, bool smooth, bool closed)
    : CRectangleTool(tools, sticky, smooth ? FigureFamily::SmoothedPolygon : FigureFamily::Polygon, false, false),
      m_closed(closed),
      m_smooth(smooth) {
    // The base class knows only the closed kinds, so an open line corrects the kind here, before
    // the options bar is chosen by it.
    if (!closed)
        SetFigure(smooth ? FigureKind::CurvedLine : FigureKind::JointedLine);
    // Its Finished button ends the figure being gathered, whether the tool stays or not.
    SetOptionsBar(static_cast<UINT>(GetFigure()), {});
}

CPolygonTool::~CPolygonTool() = default;

void CPolygonTool::DrawPoints(CDrawInfo& info) const {
    if (m_finished || m_points.size() < 2)
        return;
    DrawGathered(info, m_points, m_smooth, m_closed);
}

// The points belong to the view they were pressed in, so nothing is drawn while the tool's host is
// another view.
void CPolygonTool::DrawFeedback() {
    if (m_view && GetHost() != m_view)
        return;
    DrawPoints(GetDrawInfo());
}

// Forgetting the view also keeps Finish from making a figure in it, since that needs m_view.
void CPolygonTool::OnHostGone(const CTrackerHost& host) {
    CRectangleTool::OnHostGone(host);
    if (m_view == &host)
        m_view = nullptr;
}

void CPolygonTool::OnActivate() {
    CRectangleTool::OnActivate();
    if (m_view && !m_points.empty())
        DrawFeedback();
}

// The first press opens a figure and stores its snapped point; each later press starts a segment
// from the last stored point. The segment tracker holds a reference to m_points and adds the new
// end itself, so the array must outlive the tracker.
bool CPolygonTool::OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) {
    CChart* chart = host.GetChart();
    if (!chart)
        return true;
    m_view = &host;
    chart->UpdateAllViews(ViewHint::BeforeChange);
    chart->GetSelection().DeselectAll();
    chart->GetDocument().SetModifiedFlag(true);
    CTracker* tracker = nullptr;
    if (m_newFigure) {
        if (!chart->IsPlacementAllowed(Rect{logical.x, logical.y, logical.x + 1, logical.y + 1}))
            return true;
        m_newFigure = false;
        m_finished = false;
        const Point first = SnapOnChart(host, logical);
        m_points.push_back(first);
        tracker = MakeGesture<CPolygonSegmentTracker>(m_points, first, m_smooth, m_closed);
        // The tracker begins at the snapped point, so a click without movement ends where it
        // started and adds no second point.
        logical = first;
    } else {
        // The gathered figure is drawn again, one point longer, when the segment ends.
        DrawFeedback();
        tracker = MakeGesture<CPolygonSegmentTracker>(m_points, m_points.back(), m_smooth, m_closed);
    }
    if (!tracker->BeginTrack(host, keyFlags, logical))
        host.EndTracking(tracker);
    return true;
}

// A repeated last point is taken off before counting, so that A, B, B ends as the line A, B, while
// A, A comes down to one point and is dropped.
bool CPolygonTool::OnLButtonDblClk(CTrackerHost&, UINT, Point) {
    if (m_points.size() >= 2 && m_points.back() == m_points[m_points.size() - 2])
        m_points.pop_back();
    if (m_points.size() >= 2)
        EndFigure();
    else
        DropFigure();
    return true;
}

bool CPolygonTool::OnSetCursor(CTrackerHost& host) {
    return CRectangleTool::OnSetCursor(host);
}

// Each key counts as handled while the tool is current, though Escape alone has an effect.
bool CPolygonTool::OnKeyDown(CTrackerHost& host, UINT virtualKey, UINT keyData) {
    if (virtualKey == VK_ESCAPE)
        OnCancel();
    (void)host;
    (void)keyData;
    return true;
}

// Cancelling keeps what can be kept: two or more points become a figure, and only a lone point is
// thrown away.
bool CPolygonTool::OnCancel() {
    if (m_points.size() >= 2) {
        EndFigure();
    } else {
        StopTracking();
        DropFigure();
    }
    return true;
}

void CPolygonTool::DropFigure() {
    m_points.clear();
    m_newFigure = true;
}

void CPolygonTool::EndFigure() {
    if (!IsSticky()) {
        // SendMessage returns only after the command has been handled, by which time the tool may
        // have been replaced. Nothing of the tool may be touched after it.
        if (const HWND main = Port<ViewPort>::Get().GetMainWindow())
            ::SendMessageA(main, WM_COMMAND, tool_commands::kFinished, 0);
        return;
    }
    if (m_view && m_points.size() >= 2) {
        // The feedback must be drawn before FinishFigure sets m_finished, because DrawPoints draws
        // nothing once that is set.
        DrawFeedback();
        FinishFigure();
    }
    m_points.clear();
    m_finished = false;
    m_newFigure = true;
}

void CPolygonTool::Finish() {
    if (m_view && m_points.size() >= 2) {
        DrawFeedback();
        FinishFigure();
    }
    // With the points gone, a second call makes no second figure.
    m_points.clear();
}

void CPolygonTool::FinishFigure() {
    m_finished = true;
    if (m_points.size() < 2)
        return;
    Ref<CSymbol> symbol;
    if (m_smooth) {
        CPtsArray points = m_points;
        // Two points stay as they are and become a straight line below; from three on, the curve's
        // Bezier points replace them.
        CPtsArray bezier = points;
        if (points.size() > 2) {
            if (m_closed)
                points.push_back(points.front());
            bezier = CurveToBezier(points, m_closed);
        }
        symbol = bezier.size() > 2 ? CreatePolyBezier(bezier, m_closed) : CreatePolygon(bezier, m_closed);
    } else {
        // Two points cannot enclose an area, so they stay an open line even for a closed figure.
        symbol = CreatePolygon(m_points, m_closed && m_points.size() > 2);
    }
    // The tool manager is replacing this tool already, or it stays.
    MakeTextBlock(std::move(symbol), m_view, false);
}

// The figure's drag.

CRectangleTracker::CRectangleTracker(CRectangleTool& tool, FigureKind kind)
    : CTracker({TrackerOption::EscapeCancels, TrackerOption::AutoScroll}, ClickMode::Immediate),
      m_kind(kind),
      m_tool(tool) {}

bool CRectangleTracker::OnLButtonDown(CTrackerHost& host, UINT, Point logical) {
    m_start = SnapOnChart(host, logical);
    // The rectangle starts with no extent, so a click without a drag falls below the smallest
    // figure in Finish.
    m_rect = {m_start.x, m_start.y, m_start.x, m_start.y};
    return true;
}

bool CRectangleTracker::OnTrack(CTrackerHost& host, UINT, Point logical) {
    // Tracking feedback is stopped while m_rect still holds the rectangle last drawn; DrawFeedback
    // reads that field, so it may change only afterwards.
    StopTracking();
    m_rect = SpanFigure(m_start, SnapOnChart(host, logical), IsSquare(m_kind));
    DrawFeedback();
    ToggleFeedbackShown();
    return true;
}

void CRectangleTracker::DrawFeedback() {
    CDrawInfo& info = GetDrawInfo();
    if (const HDC dc = info.GetDC())
        DrawFigure(dc, m_kind, info.LPtoDP(m_rect));
}

void CRectangleTracker::Finish() {
    // Either side is enough to drop the figure: 40 by 9 goes, 10 by 10 stays. Since MakeTextBlock
    // is not reached, the tool does not give way and the user can drag again.
    if (m_rect.Width() < kSmallestFigure || m_rect.Height() < kSmallestFigure)
        return;
    m_tool.MakeTextBlock(MakeFigureSymbol(m_kind, m_rect), GetHost());
}

// A polygon's segment.

CPolygonSegmentTracker::CPolygonSegmentTracker(CPtsArray& points, Point start, bool smooth, bool closed)
    : CTracker({TrackerOption::EscapeCancels, TrackerOption::AutoScroll}, ClickMode::Immediate),
      m_start(start),
      m_current(start),
      m_points(points),
      m_smooth(smooth),
      m_closed(closed) {}

bool CPolygonSegmentTracker::OnLButtonDown(CTrackerHost& host, UINT, Point logical) {
    m_current = SnapOnChart(host, logical);
    return true;
}

// The release sets the end point itself, so the segment ends where the button came up even if no
// movement was tracked just before.
bool CPolygonSegmentTracker::OnLButtonUp(CTrackerHost& host, UINT, Point logical) {
    m_current = SnapOnChart(host, logical);
    return false;
}

bool CPolygonSegmentTracker::OnTrack(CTrackerHost& host, UINT, Point logical) {
    StopTracking();
    m_current = SnapOnChart(host, logical);
    DrawFeedback();
    ToggleFeedbackShown();
    return true;
}

void CPolygonSegmentTracker::DrawFeedback() {
    if (m_points.empty())
        return;
    // The moving end is added to a copy; the tool's points gain it only in Finish.
    CPtsArray shown = m_points;
    shown.push_back(m_current);
    DrawGathered(GetDrawInfo(), std::move(shown), m_smooth, m_closed);
}

void CPolygonSegmentTracker::Finish() {
    // A segment without length adds nothing. A click at (100, 100) leaves one point, and a
    // following click at (200, 100) adds the second.
    if (m_current != m_start)
        m_points.push_back(m_current);
}

}  // namespace ledgrove
