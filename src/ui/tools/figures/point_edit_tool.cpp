// The point-edit tool: its modes and commands, the handles it shows and hits, and the outline changes it makes. Its
// band and its tracker have a file of their own.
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

// The point goes in the upper sixteen bits and the kind in the lower sixteen, so one index can
// name a vertex or either of its control points. Point 3 gives 196608 plus the kind; OnLButtonDown
// takes the two apart with a shift and a mask.
int PackIndex(int point, PointKind kind) {
    return (point << 16) | static_cast<int>(kind);
}

}  // namespace

namespace point_edit_geometry {

// The area is a square with its edges included: with a half of 3 around (10, 10), the point (13,
// 7) is within and (14, 10) is not.
bool Within(Point centre, int half, Point point) {
    return std::abs(point.x - centre.x) <= half && std::abs(point.y - centre.y) <= half;
}

/// The point's path: raw Bezier points for a curve.
CPtsArray PathPoints(const CGeometry& path) {
    return path.IsCurve() ? path.GetRawBezierPoints() : path.GetPoints();
}

/// The vertex with its two control points, on the page.
std::array<Point, 3> ControlsOf(const CGeometry& path, std::size_t index, Point vertex) {
    // The geometry stores control points as offsets from their vertex: an offset of (20, 0) at
    // vertex (100, 100) lies at (120, 100). The vertex stands in the middle, so callers take the
    // controls from places 0 and 2.
    return {vertex + path.GetBezierControlPoint1(index), vertex, vertex + path.GetBezierControlPoint2(index)};
}

}  // namespace point_edit_geometry

using namespace point_edit_geometry;

// Replaces the block's symbol and moves the block by as much as the corner of the outline's
// bounding box moved, so points that were not edited stay where they are. If the left edge goes
// from 100 to 80, x drops by 20 and the width becomes that of the new box. The callers here open a
// transaction first, so that the change can be undone.
void SetOutlineKeepingPlace(CTextBlock& block, const CPolyGeometry& outline) {
    CPosition2D position = block.GetPosition();
    const auto old = block.GetGeometry();
    // Read before the symbol is replaced, as the old outline is gone afterwards. A block without
    // geometry is measured by its position instead.
    const Rect before = old ? old->GetBoundingBox() : position.GetRect();
    const Rect after = outline.GetBoundingBox();
    CAttributeSet attributes;
    block.GetAttributes(attributes);
    Ref<CSymbol> symbol = CreatePolyShape(outline);
    symbol->NormalizeCoordinateSpace();
    block.SetSymbol(std::move(symbol));
    // The attributes saved above are put back on the block, since its symbol is now a new one.
    block.SetAttributes(attributes);
    position.x += after.left - before.left;
    position.y += after.top - before.top;
    position.width = after.Width();
    position.height = after.Height();
    block.SetPosition(position, PositionChange::Placement);
}

// The tool.

CPointEditTool::CPointEditTool(CToolManager& tools) : CTool(tools, kKind) {
    SetOptions({TrackerOption::NoCapture, TrackerOption::OwnKeys, TrackerOption::Tool});
    SetOptionsBar(IDS_POINT_EDIT_BAR, {kEditPoints, kEditCurves, kAddPoints, kDeletePoints, kEditRectangle});
    LoadEditGeometry();
    m_selected.clear();
}

void CPointEditTool::RedrawOwnHandles(bool show) {
    if (CTrackerHost* host = GetHost())
        RedrawHandles(*host, show);
}

// The block being edited is not stored but looked up each time: it is the first selected object,
// if that is a text block. While the tool has no chart, the active one serves.
CTextBlock* CPointEditTool::GetTextBlock() const {
    const CChart* chart = GetChart();
    if (!chart)
        chart = GetActiveChart();
    CDiagramObject* first = chart ? chart->GetSelection().GetFirstObject() : nullptr;
    return first ? first->AsTextBlock() : nullptr;
}

// Reads the outline anew from the block. The methods that change the outline edit a copy and write
// it to the block, so m_geometry is out of date until this is called again.
void CPointEditTool::LoadEditGeometry() {
    const CTextBlock* block = GetTextBlock();
    m_geometry = block ? block->GetGeometry() : std::nullopt;
}

// m_selected grows only as far as the highest point selected, so an index past its end means not
// selected.
bool CPointEditTool::IsPointSelected(int index) const {
    return index >= 0 && index < std::ssize(m_selected) && m_selected[static_cast<std::size_t>(index)];
}

int CPointEditTool::GetSelectedCount() const {
    return static_cast<int>(std::ranges::count(m_selected, true));
}

// An unchanged state returns early, which matters for drawing too: repeating an XOR mark would
// take it off the screen. Growing the array happens only when selecting, since a point past its
// end already counts as unselected.
void CPointEditTool::SelectPoint(int index, bool select, bool quiet) {
    if (index < 0 || IsPointSelected(index) == select)
        return;
    if (index >= std::ssize(m_selected))
        m_selected.resize(static_cast<std::size_t>(index) + 1);
    m_selected[static_cast<std::size_t>(index)] = select;
    if (!quiet) {
        // XOR drawing is its own inverse, so the first call removes the mark in its old state and
        // the second draws it in the new one.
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

// The index must not be negative. One past the path's points is ignored, as the selection may be
// longer than the path. A negative m_subPath stands for the first path.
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
    // A selected vertex in this mode carries its control marks with it, so they come and go with
    // the same call.
    if (m_mode == PointEditMode::EditCurves && selected && figure.IsCurve()) {
        const auto controls = ControlsOf(figure, static_cast<std::size_t>(index), vertex);
        DrawPointMark(dc, PointMark::OpenCorners, host->ToClient(controls[0]));
        DrawPointMark(dc, PointMark::OpenCorners, host->ToClient(controls[2]));
    }
}

// The edited block gives no handle bounds, since its point marks replace the usual handles; other
// objects keep theirs.
std::optional<Rect> CPointEditTool::GetHandleBounds(const CDiagramObject& object) const {
    return &object == GetTextBlock() ? std::nullopt : CTool::GetHandleBounds(object);
}

// For the edited block, show plays no part: the XOR marks appear on one call and vanish on the
// next. Mode, selection, path and outline must therefore be the same in both calls of a pair, or
// marks stay behind.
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
        // The selection flags belong to one path only, so equal indexes in other paths are drawn
        // unselected.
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

// Paths and points are tried in order and the first match wins, so where handles overlap the lower
// index is taken. A vertex comes before its own control points and hides them where they coincide.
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
                // The path travels in code and the packed point and kind in index. With a half of
                // 4, a handle at (50, 60) reports the rectangle from (46, 56) to (54, 64).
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

// The tracker gets the tool's geometry and point selection, so LoadEditGeometry must have found an
// outline beforehand; otherwise there is no tracker.
CTracker* CPointEditTool::CreatePointTracker(int index, bool insert, bool curve, PointKind kind) {
    CTextBlock* block = GetTextBlock();
    if (!m_geometry || !block)
        return nullptr;
    return MakeGesture<CPointEditTracker>(*m_geometry, std::max(m_subPath, 0), index, curve, kind, m_selected, *block,
                                          insert);
}

// A press on a handle acts by the current mode. A press elsewhere adds a point, drops a pending
// deletion, starts a selection band or moves on to another block. Handles are not tested in a
// protected chart.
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
            // Pressing a point that is already selected keeps the others, so that the tracker
            // receives the whole selection. Pressing an unselected one replaces the selection
            // unless Shift is held.
            if (!IsPointSelected(point) && !(keyFlags & MK_SHIFT))
                ClearPointSelection();
            SelectPoint(point, true, false);
            tracker = CreatePointTracker(point, false, m_mode == PointEditMode::EditCurves, kind);
            break;
        case PointEditMode::DeletePoints:
            if (!DeletePoint(point))
                return false;
            // Deleting by click lasts for one point; after it the tool edits points again. A
            // refused deletion leaves the mode on.
            m_mode = PointEditMode::EditPoints;
            return true;
        default:
            m_mode = PointEditMode::EditPoints;
            break;
        }
    } else if (anything && m_mode == PointEditMode::AddPoints) {
        tracker = CreatePointTracker(0, true, false, PointKind::Vertex);
        // Adding is also for one press only, and the tracker has been told to insert before the
        // mode changes.
        m_mode = PointEditMode::EditPoints;
    } else if (anything && m_mode == PointEditMode::EditRectangle) {
        return true;
    } else if (anything && m_mode == PointEditMode::DeletePoints) {
        m_mode = PointEditMode::EditPoints;
        return true;
    } else {
        CTextBlock* under = nullptr;
        for (CDiagramObject& object : CObjectIterator::ForView(*chart)) {
            // Only a hit on the body counts, and the first such text block in the view's order is
            // taken.
            if (object.AsTextBlock() && object.HitTest(logical).code.Has(Hit::OnBody)) {
                under = object.AsTextBlock();
                break;
            }
        }
        m_subPath = 0;
        if (!under || under == GetTextBlock()) {
            ClearPointSelection();
            // Control holds the band back except when editing curves.
            if ((m_mode == PointEditMode::EditCurves || !(keyFlags & MK_CONTROL)) &&
                (under || m_mode != PointEditMode::EditRectangle))
                tracker = MakeGesture<CPointSelectBandTracker>(*this);
        } else {
            // The handles are taken off while mode and selection still match what is on the
            // screen, and drawn again after both have changed. If the block refuses the event, the
            // old selection stays, but the mode is back to editing points.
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
        SetToolCursor(tool_cursors::kAddPoint);
        break;
    case PointEditMode::DeletePoints:
        SetToolCursor(tool_cursors::kDeletePoint);
        break;
    case PointEditMode::EditCurves:
        SetToolCursor(over ? tool_cursors::kCurvePoint : tool_cursors::kCurve);
        break;
    default:
        SetToolCursor(over ? tool_cursors::kEditPoint : tool_cursors::kEditFigure);
    }
    return true;
}

bool CPointEditTool::OnKeyDown(CTrackerHost& host, UINT virtualKey, UINT keyData) {
    // Without a selected point the key goes to the base class, because OnDeletePoints would
    // otherwise switch to deleting by click.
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
    // Going from the highest index down keeps the remaining ones valid. With 1 and 3 selected,
    // removing 3 leaves 1 in place; removing 1 first would turn point 3 into point 2.
    for (int index = static_cast<int>(m_selected.size()) - 1; index >= 0; --index) {
        if (!m_selected[static_cast<std::size_t>(index)] || index >= static_cast<int>(outline[path].GetPointCount()))
            continue;
        // Reaching two points stops the loop, but the deletions made so far are kept and written
        // to the block; only the result tells the caller that some were refused.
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

// With no point selected, this arms the mode in which the next click deletes one. With all the
// points selected, the block itself is deleted. Otherwise the selected points go, and the tool is
// finished if some could not: three selected of four leave two points and end the tool.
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
        // The command is posted, not sent, so it is handled only after this method has returned
        // and the block has been deleted.
        if (main)
            ::PostMessageA(main, WM_COMMAND, tool_commands::kFinished, 0);
        if (block && block->GetChart()) {
            CObjectSet gone{*block};
            block->GetChart()->DeleteObjects(gone);
        }
        return;
    }
    // The old marks are removed before the points go, as they can no longer be drawn at their
    // places afterwards.
    RedrawOwnHandles(false);
    if (!DeleteSelectedPoints() && main)
        ::PostMessageA(main, WM_COMMAND, tool_commands::kFinished, 0);
    m_mode = PointEditMode::EditPoints;
    RedrawOwnHandles(true);
}

// Converts a copy of the outline and writes it to the block as one undo step. It does not redraw
// the handles; the caller does that around it.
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

// The marks depend on the mode, since control points show only when curves are edited. They are
// removed under the old mode and drawn under the new one.
void CPointEditTool::SetMode(PointEditMode mode) {
    RedrawOwnHandles(false);
    m_mode = mode;
    RedrawOwnHandles(true);
}

// Serves both the update of a button and the command itself: a message that carries a CCmdUI only
// sets the button's state and changes no mode. Other commands go to the base class.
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
        // The point commands need an outline whose first path has points. The rectangle command
        // instead needs a rectangle symbol or a block with snap points.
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
            // SetMode would not do here, because the outline changes as well as the mode, and both
            // must change between the two redraws.
            RedrawOwnHandles(false);
            ConvertToCurves();
            m_mode = PointEditMode::EditCurves;
            RedrawOwnHandles(true);
        }
        break;
    case kAddPoints:
        // Clearing comes before the mode changes: it removes the marks as they were drawn,
        // including control points if curves were being edited.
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

}  // namespace ledgrove
