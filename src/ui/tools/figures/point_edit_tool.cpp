// The point-edit tool: its modes and commands, the handles it shows and hits, and the outline changes it makes; and
// the tracker that drags, moves and inserts points.
#include "ui/tools/figures/point_edit_tool.h"

#include <algorithm>
#include <cmath>

#include "core/lines/geometry/segments.h"
#include "core/lines/geometry/sides.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "platform/framework/input_state.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/drawing_ids.h"
#include "resources/editing_ids.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/band_tracker.h"
#include "ui/tools/trackers/xor_draw.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {
namespace {

using point_edit_commands::kAddPoints;
using point_edit_commands::kDeletePoints;
using point_edit_commands::kEditCurves;
using point_edit_commands::kEditPoints;
using point_edit_commands::kEditRectangle;

constexpr int kAddCursor = 294;
constexpr int kCurveCursor = 295;
constexpr int kCurvePointCursor = 296;
constexpr int kDeleteCursor = 297;
constexpr int kEditCursor = 298;
constexpr int kEditPointCursor = 299;

int PackIndex(int point, PointKind kind) {
    return (point << 16) | static_cast<int>(kind);
}

std::int64_t SquaredDistance(Point a, Point b) {
    const std::int64_t dx = a.x - b.x;
    const std::int64_t dy = a.y - b.y;
    return dx * dx + dy * dy;
}

bool Within(Point centre, int half, Point point) {
    return std::abs(point.x - centre.x) <= half && std::abs(point.y - centre.y) <= half;
}

/// The point's path: raw Bezier points for a curve.
CPtsArray PathPoints(const CGeometry& path) {
    return path.IsCurve() ? path.GetRawBezierPoints() : path.GetPoints();
}

void DrawPath(HDC dc, const CDrawInfo& info, const CGeometry& path) {
    CPtsArray points = PathPoints(path);
    if (points.size() < 2)
        return;
    info.MapPoints(points);
    const auto* device = reinterpret_cast<const POINT*>(points.data());
    if (path.IsCurve())
        ::PolyBezier(dc, device, static_cast<DWORD>(points.size() - (points.size() - 1) % 3));
    else if (path.IsClosed())
        ::Polygon(dc, device, static_cast<int>(points.size()));
    else
        ::Polyline(dc, device, static_cast<int>(points.size()));
}

/// The vertex with its two control points, on the page.
std::array<Point, 3> ControlsOf(const CGeometry& path, std::size_t index, Point vertex) {
    return {vertex + path.GetBezierControlPoint1(index), vertex, vertex + path.GetBezierControlPoint2(index)};
}

/// The marks of the outline's vertices and control points are painted afresh. The drag hid them all at its start,
/// and the control points may lie beyond the figure's frame, where the repaint of the changed figure does not reach.
void RepaintOutlineMarks(CTrackerHost& host, const CPolyGeometry& outline) {
    std::optional<Rect> reach;
    const auto take = [&](Point point) {
        const Point client = host.ToClient(point);
        const Rect square = Rect{client.x, client.y, client.x, client.y}.Inflated(2 * kHandleHalfSize);
        reach = reach ? reach->Union(square) : square;
    };
    for (const CGeometry& path : outline) {
        for (std::size_t index = 0; index < path.GetPointCount(); ++index) {
            const Point vertex = path.GetPoint(index);
            take(vertex);
            if (path.IsCurve()) {
                for (const Point control : ControlsOf(path, index, vertex))
                    take(control);
            }
        }
    }
    if (!reach)
        return;
    host.InvalidatePixels(&*reach, true);
}

}  // namespace

void SetOutlineKeepingPlace(CTextBlock& block, const CPolyGeometry& outline) {
    CPosition2D position = block.GetPosition();
    const auto old = block.GetGeometry();
    const Rect before = old ? old->GetBoundingBox() : position.GetRect();
    const Rect after = outline.GetBoundingBox();
    CAttributeSet attributes;
    block.GetAttributes(attributes);
    Ref<CSymbol> symbol = CreatePolyShape(outline);
    symbol->NormalizeCoordinateSpace();
    block.SetSymbol(std::move(symbol));
    block.SetAttributes(attributes);
    position.x += after.left - before.left;
    position.y += after.top - before.top;
    position.width = after.Width();
    position.height = after.Height();
    block.SetPosition(position, PositionChange::Placement);
}

// The tool.

CPointEditTool::CPointEditTool(HWND frame) : CTool(frame, kKind) {
    SetOptions({TrackerOption::NoCapture, TrackerOption::OwnKeys, TrackerOption::Tool});
    SetOptionsBar(IDS_POINT_EDIT_BAR, {kEditPoints, kEditCurves, kAddPoints, kDeletePoints, kEditRectangle});
    LoadEditGeometry();
    m_selected.clear();
}

void CPointEditTool::RedrawOwnHandles(bool show) {
    if (CTrackerHost* host = GetHost())
        RedrawHandles(*host, show);
}

CTextBlock* CPointEditTool::GetTextBlock() const {
    const CChart* chart = GetChart();
    if (!chart)
        chart = GetActiveChart();
    CDiagramObject* first = chart ? chart->GetSelection().GetFirstObject() : nullptr;
    return first ? first->AsTextBlock() : nullptr;
}

void CPointEditTool::LoadEditGeometry() {
    const CTextBlock* block = GetTextBlock();
    m_geometry = block ? block->GetGeometry() : std::nullopt;
}

bool CPointEditTool::IsPointSelected(int index) const {
    return index >= 0 && index < std::ssize(m_selected) && m_selected[static_cast<std::size_t>(index)];
}

int CPointEditTool::GetSelectedCount() const {
    return static_cast<int>(std::ranges::count(m_selected, true));
}

void CPointEditTool::SelectPoint(int index, bool select, bool quiet) {
    if (index < 0 || IsPointSelected(index) == select)
        return;
    if (index >= std::ssize(m_selected))
        m_selected.resize(static_cast<std::size_t>(index) + 1);
    m_selected[static_cast<std::size_t>(index)] = select;
    if (!quiet) {
        DrawPointHandle(index, !select);
        DrawPointHandle(index, select);
    }
}

void CPointEditTool::ClearPointSelection() {
    for (int index = 0; index < std::ssize(m_selected); ++index) {
        if (m_selected[static_cast<std::size_t>(index)]) {
            DrawPointHandle(index, true);
            DrawPointHandle(index, false);
        }
    }
    m_selected.clear();
}

void CPointEditTool::DrawPointHandle(int index, bool selected) const {
    CTrackerHost* const host = GetHost();
    const std::size_t path = static_cast<std::size_t>(std::max(m_subPath, 0));
    if (!host || !m_geometry || path >= m_geometry->size() ||
        index >= static_cast<int>((*m_geometry)[path].GetPointCount()))
        return;
    const CGeometry& figure = (*m_geometry)[path];
    const Point vertex = figure.GetPoint(static_cast<std::size_t>(index));
    const HostDC screen(*host);
    const CXorDrawDC dc(screen);
    DrawXorPointMark(dc, host->ToClient(vertex), selected);
    if (m_mode == PointEditMode::EditCurves && selected && figure.IsCurve()) {
        const auto controls = ControlsOf(figure, static_cast<std::size_t>(index), vertex);
        DrawPointMark(dc, PointMark::OpenCorners, host->ToClient(controls[0]));
        DrawPointMark(dc, PointMark::OpenCorners, host->ToClient(controls[2]));
    }
}

std::optional<Rect> CPointEditTool::GetHandleBounds(const CDiagramObject& object) const {
    return &object == GetTextBlock() ? std::nullopt : CTool::GetHandleBounds(object);
}

void CPointEditTool::DrawObjectHandles(CDiagramObject& object, CDrawInfo& info, bool show) {
    if (&object != GetTextBlock()) {
        CTool::DrawObjectHandles(object, info, show);
        return;
    }
    LoadEditGeometry();
    if (!m_geometry || m_geometry->empty() || !info.GetDC())
        return;
    const CXorDrawDC dc(info.GetDC());
    for (std::size_t path = 0; path < m_geometry->size(); ++path) {
        const CGeometry& figure = (*m_geometry)[path];
        const bool current = static_cast<int>(path) == std::max(m_subPath, 0);
        for (std::size_t index = 0; index < figure.GetPointCount(); ++index) {
            const bool selected = current && IsPointSelected(static_cast<int>(index));
            const Point vertex = figure.GetPoint(index);
            DrawXorPointMark(dc, info.LPtoDP(vertex), selected);
            if (m_mode == PointEditMode::EditCurves && selected && figure.IsCurve()) {
                const auto controls = ControlsOf(figure, index, vertex);
                DrawPointMark(dc, PointMark::OpenCorners, info.LPtoDP(controls[0]));
                DrawPointMark(dc, PointMark::OpenCorners, info.LPtoDP(controls[2]));
            }
        }
    }
}

std::optional<HandleHit> CPointEditTool::HitTestHandles(CTrackerHost& host, Point logical) {
    CTextBlock* block = GetTextBlock();
    if (!block)
        return std::nullopt;
    LoadEditGeometry();
    if (!m_geometry)
        return std::nullopt;
    const int half = host.HandleUnits();
    for (std::size_t path = 0; path < m_geometry->size(); ++path) {
        const CGeometry& figure = (*m_geometry)[path];
        for (std::size_t index = 0; index < figure.GetPointCount(); ++index) {
            const Point vertex = figure.GetPoint(index);
            std::vector<std::pair<Point, PointKind>> targets{{vertex, PointKind::Vertex}};
            if (m_mode == PointEditMode::EditCurves && figure.IsCurve() && IsPointSelected(static_cast<int>(index))) {
                const auto controls = ControlsOf(figure, index, vertex);
                targets.emplace_back(controls[0], PointKind::FirstControl);
                targets.emplace_back(controls[2], PointKind::SecondControl);
            }
            for (const auto& [at, kind] : targets) {
                if (!Within(at, half, logical))
                    continue;
                return HandleHit{.markerKind = 2,
                                 .rect = Rect{at.x - half, at.y - half, at.x + half, at.y + half},
                                 .point = at,
                                 .object = block,
                                 .code = static_cast<int>(path),
                                 .index = PackIndex(static_cast<int>(index), kind)};
            }
        }
    }
    return std::nullopt;
}

CTracker* CPointEditTool::CreatePointTracker(int index, bool insert, bool curve, PointKind kind) {
    CTextBlock* block = GetTextBlock();
    if (!m_geometry || !block)
        return nullptr;
    return MakeGesture<CPointEditTracker>(*m_geometry, std::max(m_subPath, 0), index, curve, kind, m_selected, *block,
                                          insert);
}

bool CPointEditTool::OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) {
    CChart* chart = host.GetChart();
    if (!chart)
        return true;
    const bool anything = !chart->GetSelection().IsEmpty();
    CTracker* tracker = nullptr;
    std::optional<HandleHit> hit;
    if (!chart->IsProtected() && anything)
        hit = HitTestHandles(host, logical);
    if (hit) {
        logical = SnapToGrid(chart->GetGrid(), logical);
        m_subPath = hit->code;
        const int point = hit->index >> 16;
        const auto kind = static_cast<PointKind>(hit->index & 0xFFFF);
        switch (m_mode) {
        case PointEditMode::EditPoints:
        case PointEditMode::EditCurves:
            if (!IsPointSelected(point) && !(keyFlags & MK_SHIFT))
                ClearPointSelection();
            SelectPoint(point, true, false);
            tracker = CreatePointTracker(point, false, m_mode == PointEditMode::EditCurves, kind);
            break;
        case PointEditMode::DeletePoints:
            if (!DeletePoint(point))
                return false;
            m_mode = PointEditMode::EditPoints;
            return true;
        default:
            m_mode = PointEditMode::EditPoints;
            break;
        }
    } else if (anything && m_mode == PointEditMode::AddPoints) {
        tracker = CreatePointTracker(0, true, false, PointKind::Vertex);
        m_mode = PointEditMode::EditPoints;
    } else if (anything && m_mode == PointEditMode::EditRectangle) {
        return true;
    } else if (anything && m_mode == PointEditMode::DeletePoints) {
        m_mode = PointEditMode::EditPoints;
        return true;
    } else {
        CTextBlock* under = nullptr;
        for (CDiagramObject& object : CObjectIterator::ForView(*chart)) {
            if (object.AsTextBlock() && object.HitTest(logical).code.Has(Hit::OnBody)) {
                under = object.AsTextBlock();
                break;
            }
        }
        m_subPath = 0;
        if (!under || under == GetTextBlock()) {
            ClearPointSelection();
            if ((m_mode == PointEditMode::EditCurves || !(keyFlags & MK_CONTROL)) &&
                (under || m_mode != PointEditMode::EditRectangle))
                tracker = MakeGesture<CPointSelectBandTracker>(*this);
        } else {
            RedrawHandles(host, false);
            m_mode = PointEditMode::EditPoints;
            if (QueryObjectEvent(*under, ObjectEvent::OnEditPoints)) {
                m_selected.clear();
                chart->GetSelection().SelectOnly(*under);
            }
            RedrawHandles(host, true);
        }
    }
    if (tracker && !tracker->BeginTrack(host, keyFlags, logical))
        host.EndTracking(tracker);
    return true;
}

bool CPointEditTool::OnSetCursor(CTrackerHost& host) {
    const Point logical = host.ToLogical(host.ScreenToView(InputState::Get().GetCursorPos()));
    const CChart* chart = host.GetChart();
    if (!chart || chart->GetSelection().IsEmpty()) {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return true;
    }
    const bool over = HitTestHandles(host, logical).has_value();
    switch (m_mode) {
    case PointEditMode::AddPoints:
        SetToolCursor(kAddCursor);
        break;
    case PointEditMode::DeletePoints:
        SetToolCursor(kDeleteCursor);
        break;
    case PointEditMode::EditCurves:
        SetToolCursor(over ? kCurvePointCursor : kCurveCursor);
        break;
    default:
        SetToolCursor(over ? kEditPointCursor : kEditCursor);
    }
    return true;
}

bool CPointEditTool::OnKeyDown(CTrackerHost& host, UINT virtualKey, UINT keyData) {
    if (virtualKey == VK_DELETE && GetSelectedCount() > 0) {
        OnDeletePoints();
        return true;
    }
    return CTool::OnKeyDown(host, virtualKey, keyData);
}

// Changes of the outline.

bool CPointEditTool::DeletePoint(int index) {
    CTextBlock* block = GetTextBlock();
    CChart* chart = block ? block->GetChart() : nullptr;
    const std::size_t path = static_cast<std::size_t>(std::max(m_subPath, 0));
    if (!chart || !m_geometry || path >= m_geometry->size() || (*m_geometry)[path].GetPointCount() <= 2)
        return false;
    CObjectTransaction edit{*chart, IDS_UNDO_EDIT_POINTS, CObjectSet{*block}, Record::Symbol};
    if (!edit.Begin())
        return false;
    CPolyGeometry outline = *m_geometry;
    outline[path].DeletePoint(static_cast<std::size_t>(index));
    SetOutlineKeepingPlace(*block, outline);
    edit.End();
    LoadEditGeometry();
    return true;
}

bool CPointEditTool::DeleteSelectedPoints() {
    CTextBlock* block = GetTextBlock();
    CChart* chart = block ? block->GetChart() : nullptr;
    const std::size_t path = static_cast<std::size_t>(std::max(m_subPath, 0));
    if (!chart || !m_geometry || path >= m_geometry->size())
        return false;
    CObjectTransaction edit{*chart, IDS_UNDO_EDIT_POINTS, CObjectSet{*block}, Record::Symbol};
    if (!edit.Begin())
        return false;
    CPolyGeometry outline = *m_geometry;
    bool refused = false;
    for (int index = static_cast<int>(m_selected.size()) - 1; index >= 0; --index) {
        if (!m_selected[static_cast<std::size_t>(index)] || index >= static_cast<int>(outline[path].GetPointCount()))
            continue;
        if (outline[path].GetPointCount() <= 2) {
            refused = true;
            break;
        }
        outline[path].DeletePoint(static_cast<std::size_t>(index));
    }
    SetOutlineKeepingPlace(*block, outline);
    edit.End();
    m_selected.clear();
    LoadEditGeometry();
    return !refused;
}

void CPointEditTool::OnDeletePoints() {
    const int selected = GetSelectedCount();
    LoadEditGeometry();
    const std::size_t path = static_cast<std::size_t>(std::max(m_subPath, 0));
    const int count =
        m_geometry && path < m_geometry->size() ? static_cast<int>((*m_geometry)[path].GetPointCount()) : 0;
    const HWND main = Port<ViewPort>::Get().GetMainWindow();
    if (selected == 0) {
        m_mode = PointEditMode::DeletePoints;
        return;
    }
    if (selected >= count) {
        CTextBlock* block = GetTextBlock();
        if (main)
            ::PostMessageA(main, WM_COMMAND, tool_commands::kFinished, 0);
        if (block && block->GetChart()) {
            CObjectSet gone{*block};
            block->GetChart()->DeleteObjects(gone);
        }
        return;
    }
    RedrawOwnHandles(false);
    if (!DeleteSelectedPoints() && main)
        ::PostMessageA(main, WM_COMMAND, tool_commands::kFinished, 0);
    m_mode = PointEditMode::EditPoints;
    RedrawOwnHandles(true);
}

void CPointEditTool::ConvertToCurves() {
    CTextBlock* block = GetTextBlock();
    CChart* chart = block ? block->GetChart() : nullptr;
    if (!chart || !m_geometry)
        return;
    CObjectTransaction edit{*chart, IDS_UNDO_EDIT_POINTS, CObjectSet{*block}, Record::Symbol};
    if (!edit.Begin())
        return;
    CPolyGeometry outline = *m_geometry;
    outline.ConvertToBezier();
    SetOutlineKeepingPlace(*block, outline);
    edit.End();
    LoadEditGeometry();
}

void CPointEditTool::SetMode(PointEditMode mode) {
    RedrawOwnHandles(false);
    m_mode = mode;
    RedrawOwnHandles(true);
}

bool CPointEditTool::OnCmdMsg(const CommandMessage& message) {
    const CommandId id = message.GetId();
    if (id != kEditPoints && id != kEditCurves && id != kAddPoints && id != kDeletePoints && id != kEditRectangle)
        return CTool::OnCmdMsg(message);
    LoadEditGeometry();
    const CTextBlock* block = GetTextBlock();
    if (CCmdUI* ui = message.GetUpdate()) {
        const PointEditMode shown = id == kEditPoints     ? PointEditMode::EditPoints
                                    : id == kEditCurves   ? PointEditMode::EditCurves
                                    : id == kAddPoints    ? PointEditMode::AddPoints
                                    : id == kDeletePoints ? PointEditMode::DeletePoints
                                                          : PointEditMode::EditRectangle;
        bool enabled = block && m_geometry && !m_geometry->empty() && (*m_geometry)[0].GetPointCount() > 0;
        if (id == kEditRectangle)
            enabled = block && block->GetSymbol() &&
                      (block->GetSymbol()->GetType() == SymbolType::Rectangle || !block->GetSnapPoints().empty());
        ui->Enable(enabled);
        ui->SetCheck(enabled && m_mode == shown);
        return true;
    }
    switch (id) {
    case kEditPoints:
        SetMode(PointEditMode::EditPoints);
        break;
    case kEditCurves:
        if (m_geometry) {
            RedrawOwnHandles(false);
            ConvertToCurves();
            m_mode = PointEditMode::EditCurves;
            RedrawOwnHandles(true);
        }
        break;
    case kAddPoints:
        ClearPointSelection();
        m_mode = PointEditMode::AddPoints;
        break;
    case kDeletePoints:
        OnDeletePoints();
        break;
    default:
        SetMode(PointEditMode::EditRectangle);
    }
    return true;
}

// The band.

CPointSelectBandTracker::CPointSelectBandTracker(CPointEditTool& tool) : CSelectBandTracker(nullptr), m_tool(tool) {
    SetOptions({TrackerOption::EscapeCancels, TrackerOption::AutoScroll});
}

void CPointSelectBandTracker::Finish() {
    CChart* chart = GetChart();
    const auto& geometry = m_tool.GetEditGeometry();
    if (!chart || !geometry || geometry->empty())
        return;
    // Right and bottom edges are outside.
    const Rect area = GetBand().Normalized();
    chart->UpdateAllViews(ViewHint::BeforeChange);
    const CGeometry& points = (*geometry)[0];
    for (std::size_t index = 0; index < points.GetPointCount(); ++index)
        m_tool.SelectPoint(static_cast<int>(index), area.Contains(points.GetPoint(index)), true);
    // The marks come back as the flags now are: the views hide them before and show them after.
    chart->UpdateAllViews(ViewHint::AfterChange);
}

// The tracker.

CPointEditTracker::CPointEditTracker(const CPolyGeometry& geometry, int subPath, int index, bool curve, PointKind kind,
                                     const std::vector<bool>& selected, CTextBlock& block, bool insert)
    : CTracker({TrackerOption::EscapeCancels, TrackerOption::AutoScroll}, ClickMode::Immediate),
      m_index(index),
      m_subPath(subPath),
      m_insert(insert),
      m_block(&block),
      m_curve(curve),
      m_kind(kind),
      m_edit{geometry, selected} {
    if (CChart* chart = block.GetChart())
        chart->UpdateAllViews(ViewHint::BeforeChange);
}

bool CPointEditTracker::OnLButtonDown(CTrackerHost&, UINT, Point logical) {
    m_press = logical;
    const CChart* chart = GetChart();
    m_current = chart ? SnapToGrid(chart->GetGrid(), logical) : logical;
    return true;
}

bool CPointEditTracker::OnTrack(CTrackerHost&, UINT keyFlags, Point logical) {
    StopTracking();
    m_shift = (keyFlags & MK_SHIFT) != 0;
    const CChart* chart = GetChart();
    m_current = chart ? SnapToGrid(chart->GetGrid(), logical) : logical;
    DrawFeedback();
    ToggleFeedbackShown();
    return true;
}

bool CPointEditTracker::OnLButtonUp(CTrackerHost&, UINT, Point logical) {
    // A click leaves the point where it is rather than putting it on the grid.
    if (!m_insert && logical == m_press)
        m_current = m_press;
    StopTracking();
    return false;
}

bool CPointEditTracker::OnCancel() {
    if (CDiagramObject* block = m_block.Get(); block && block->GetChart())
        block->GetChart()->UpdateAllViews(ViewHint::AfterChange);
    tool_view::SendToolStateChanged();
    return CTracker::OnCancel();
}

CGeometry CPointEditTracker::EditedPath(Point target) const {
    const std::size_t path = static_cast<std::size_t>(std::max(m_subPath, 0));
    if (path >= m_edit.geometry.size())
        return {};
    CGeometry edited = m_edit.geometry[path];
    // A control point goes where it is dragged even while other vertices are selected: they stay where they are.
    if (m_edit.GetSelectedCount() == 1 || (m_curve && m_kind != PointKind::Vertex)) {
        MoveGeometryPoint(edited, m_index, target, m_curve, m_kind, !m_shift);
        return edited;
    }
    const Point offset = target - m_press;
    for (std::size_t index = 0; index < edited.GetPointCount(); ++index) {
        if (m_edit.IsPointSelected(static_cast<int>(index)))
            edited.SetPoint(index, edited.GetPoint(index) + offset);
    }
    return edited;
}

void CPointEditTracker::DrawFeedback() {
    CDrawInfo& info = GetDrawInfo();
    const HDC dc = info.GetDC();
    if (!dc)
        return;
    if (m_insert) {
        const CXorDrawDC xor_dc(dc);
        DrawXorPointMark(xor_dc, info.LPtoDP(m_current), true);
        return;
    }
    const CGeometry edited = EditedPath(m_current);
    DrawPath(dc, info, edited);
    if (m_curve && m_index >= 0 && m_index < static_cast<int>(edited.GetPointCount())) {
        const std::size_t index = static_cast<std::size_t>(m_index);
        const auto controls = ControlsOf(edited, index, edited.GetPoint(index));
        std::array<Point, 3> device{info.LPtoDP(controls[0]), info.LPtoDP(controls[1]), info.LPtoDP(controls[2])};
        ::MoveToEx(dc, device[0].x, device[0].y, nullptr);
        ::LineTo(dc, device[1].x, device[1].y);
        ::LineTo(dc, device[2].x, device[2].y);
        const CXorDrawDC xor_dc(dc);
        DrawPointMark(xor_dc, PointMark::OpenCorners, device[0]);
        DrawPointMark(xor_dc, PointMark::OpenCorners, device[2]);
    }
}

void CPointEditTracker::MoveGeometryPoint(CGeometry& path, int index, Point target, bool curve, PointKind kind,
                                          bool mirror) {
    if (index < 0 || index >= static_cast<int>(path.GetPointCount()))
        return;
    const std::size_t at = static_cast<std::size_t>(index);
    if (!curve || kind == PointKind::Vertex) {
        path.SetPoint(at, target);
        return;
    }
    const Point vertex = path.GetPoint(at);
    const bool first = kind == PointKind::FirstControl;
    const Point own = first ? path.GetBezierControlPoint1(at) : path.GetBezierControlPoint2(at);
    const Point partner = first ? path.GetBezierControlPoint2(at) : path.GetBezierControlPoint1(at);
    const Point offset = target - (own + vertex);
    if (first) {
        path.SetBezierControlPoint1(at, own + offset);
        if (mirror)
            path.SetBezierControlPoint2(at, partner - offset);
    } else {
        path.SetBezierControlPoint2(at, own + offset);
        if (mirror)
            path.SetBezierControlPoint1(at, partner - offset);
    }
}

void CPointEditTracker::InsertPoint(CPtsArray& points, Point point, bool curve) {
    const std::int64_t threshold = kUnitsPerInch / 8;
    const CPtsArray work = curve ? BezierToPolyline(points) : points;
    std::optional<std::size_t> best;
    std::int64_t bestDistance = 0;
    for (std::size_t j = 0; j + 1 < work.size(); ++j) {
        const Point nearest = NearestPointOnSegment(Segment{work[j], work[j + 1]}, point);
        const std::int64_t distance = SquaredDistance(nearest, point);
        if (!best || distance < bestDistance) {
            best = j;
            bestDistance = distance;
        }
    }
    const bool near = best && bestDistance <= threshold * threshold;
    if (!curve) {
        if (near)
            points.insert(points.begin() + static_cast<std::ptrdiff_t>(*best) + 1, point);
        else
            points.push_back(point);
        return;
    }
    const std::size_t spans = points.size() >= 4 ? (points.size() - 1) / 3 : 0;
    if (spans == 0)
        return;
    // Far from the curve, the point goes at the end of the last span.
    std::size_t span = near ? *best / kSegmentsPerSpan : spans - 1;
    double fraction = near ? static_cast<double>(*best % kSegmentsPerSpan) / kSegmentsPerSpan : 0.999;
    span = std::min(span, spans - 1);
    const auto first = points.begin() + static_cast<std::ptrdiff_t>(3 * span);
    const std::array<Point, 7> split = SplitBezier(std::span<const Point, 4>{first, first + 4}, fraction);
    points.erase(first, first + 4);
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(3 * span), split.begin(), split.end());
}

int CPointEditTracker::FindHitSubPath(const CPolyGeometry& geometry, Point point, int tolerance) {
    const Rect bounds = geometry.GetBoundingBox();
    const Side side = ChooseConnectionSides(bounds, Rect{point.x, point.y, point.x + 1, point.y + 1}).leave;
    for (std::size_t path = 0; path < geometry.size(); ++path) {
        const CGeometry& figure = geometry[path];
        std::optional<Point> crossing;
        switch (side) {
        case Side::Top:
            if (const auto y = figure.FindYIntersection(point.x, Extreme::Least))
                crossing = Point{point.x, *y};
            break;
        case Side::Bottom:
            if (const auto y = figure.FindYIntersection(point.x, Extreme::Greatest))
                crossing = Point{point.x, *y};
            break;
        case Side::Right:
            if (const auto x = figure.FindXIntersection(point.y, Extreme::Greatest))
                crossing = Point{*x, point.y};
            break;
        default:
            if (const auto x = figure.FindXIntersection(point.y, Extreme::Least))
                crossing = Point{*x, point.y};
        }
        if (crossing && Within(*crossing, 2 * tolerance, point))
            return static_cast<int>(path);
    }
    return -1;
}

void CPointEditTracker::Finish() {
    CTextBlock* block = m_block ? m_block->AsTextBlock() : nullptr;
    CChart* chart = block ? block->GetChart() : nullptr;
    if (!chart)
        return;
    const Point offset = m_current - m_press;
    std::size_t path = static_cast<std::size_t>(std::max(m_insert ? 0 : m_subPath, 0));
    std::optional<CGeometry> edited;
    if (m_insert) {
        const int hit = FindHitSubPath(m_edit.geometry, m_current, (GetHost() ? GetHost()->HandleUnits() : 1));
        m_subPath = hit;
        if (hit >= 0) {
            path = static_cast<std::size_t>(hit);
            CGeometry figure = m_edit.geometry[path];
            CPtsArray points = PathPoints(figure);
            InsertPoint(points, m_current, figure.IsCurve());
            if (figure.IsCurve())
                figure.SetRawBezierPoints(points, figure.IsClosed());
            else
                figure.SetPoints(points, figure.IsClosed());
            edited = std::move(figure);
        }
    } else if (offset != Point{} && path < m_edit.geometry.size()) {
        edited = EditedPath(m_current);
    }
    bool changed = false;
    if (edited) {
        CObjectTransaction edit{*chart, IDS_UNDO_EDIT_POINTS, CObjectSet{*block}, Record::Symbol};
        if (edit.Begin()) {
            CPolyGeometry outline = m_edit.geometry;
            outline[path] = *edited;
            SetOutlineKeepingPlace(*block, outline);
            edit.End();
            changed = true;
        }
    }
    if (!changed)
        chart->UpdateAllViews(ViewHint::AfterChange);
    else if (const auto outline = block->GetGeometry(); outline && GetHost())
        RepaintOutlineMarks(*GetHost(), *outline);
    tool_view::SendToolStateChanged();
}

}  // namespace ledgrove
