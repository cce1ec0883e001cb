// The control handle drag with its events and undo, and the end of a two-point shape.
#include "ui/tools/trackers/shape_handle_trackers.h"

#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/symbol_undo.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/drawing_ids.h"
#include "resources/editing_ids.h"
#include "ui/tools/trackers/xor_draw.h"

namespace ledgrove {
namespace {

// Drives two drags that each edit a single shape. In the control handle drag the shape itself
// changes while the pointer moves, so the constructor saves its graphic and handles first; Finish
// hands both saved states to the undo manager, and the destructor puts them back if Finish did not
// take them. The two-point drag leaves the shape alone until Finish, where SetShapePathPoint gives
// it a new graphic and frame. Both reach their shape through ShapeOf, which answers null for an
// empty reference or another kind of object, so the result is tested at each use.
CShape* ShapeOf(const CObjectRef& ref) {
    return ref ? ref->AsShape() : nullptr;
}

/// The control handles of a shape, in thousandths of its frame: each use swaps the saved ones with the present ones.
class CControlHandleUndo final : public CExchangeUndo {
public:
    explicit CControlHandleUndo(CShape& shape) : m_shape(&shape), m_saved(shape.GetControlPoints()) {}

private:
    void Exchange() override {
        CShape* shape = ShapeOf(m_shape);
        if (!shape)
            return;
        // The present points are read before they are replaced; m_saved is refilled after being
        // moved from, so the next use can swap back.
        std::vector<Point> present = shape->GetControlPoints();
        shape->SetControlPoints(std::move(m_saved));
        m_saved = std::move(present);
        shape->Invalidate();
    }

    CObjectRef m_shape;
    std::vector<Point> m_saved;
};

}  // namespace

// A control handle.

CControlHandleTracker::CControlHandleTracker(CShape& shape, int handle)
    : CTracker({}, ClickMode::Immediate), m_shape(&shape), m_handle(handle) {
    SetOptions(TrackerOption::SkipMoves);
    if (CChart* chart = shape.GetChart()) {
        m_drag = std::make_unique<CChartTransaction>(*chart, IDS_UNDO_EDIT_POINTS);
        // A transaction that did not begin is dropped, so that neither Finish nor the destructor
        // ends it.
        if (!m_drag->Begin())
            m_drag.reset();
    }
    // Both states must be saved here, before OnTrack first lets the shape's OnMouse change
    // anything.
    m_symbolUndo = std::make_unique<CSymbolUndo>(shape);
    m_handleUndo = std::make_unique<CControlHandleUndo>(shape);
}

CControlHandleTracker::~CControlHandleTracker() {
    if (m_drag)
        m_drag->End();
    // A drag that did not finish leaves the shape as it was at the press.
    if (m_handleUndo)
        m_handleUndo->Undo();
    if (m_symbolUndo)
        m_symbolUndo->Undo();
}

Point CControlHandleTracker::StoredPoint() const {
    const CShape* shape = ShapeOf(m_shape);
    // Handle 8 is control point 0, handle 10 is control point 2. A sizing handle, or an index past
    // the shape's points, falls back to m_current.
    const int index = m_handle - kSizingHandleCount;
    if (!shape || index < 0 || index >= std::ssize(shape->GetControlPoints()))
        return m_current;
    return shape->GetPosition().MapPoint(kThousandths, shape->GetControlPoints()[static_cast<std::size_t>(index)]);
}

bool CControlHandleTracker::OnLButtonDown(CTrackerHost&, UINT, Point) {
    // The drag starts from the handle's stored place, not from the press, which may lie a little
    // beside it.
    m_current = StoredPoint();
    return true;
}

bool CControlHandleTracker::OnTrack(CTrackerHost&, UINT, Point logical) {
    CShape* shape = ShapeOf(m_shape);
    // Until Tracked is set, a call only toggles the feedback and the shape hears nothing.
    if (shape && HasState(TrackerState::Tracked)) {
        // m_drawn is filled only around the drawing: first with a copy of the graphic before
        // OnMouse changes it, for StopTracking, then with the changed graphic. While it is empty,
        // DrawFeedback leaves the wireframe out.
        m_drawn = shape->GetSymbol() ? shape->GetSymbol()->Duplicate() : nullptr;
        StopTracking();
        m_current = logical;
        // The first call passes Begin, later ones Move; End is left to Finish.
        shape->OnMouse(logical, m_handle, m_phase);
        m_phase = DragPhase::Move;
        m_drawn = shape->GetSymbol();
        DrawFeedback();
        m_drawn = nullptr;
    }
    ToggleFeedbackShown();
    return true;
}

void CControlHandleTracker::DrawFeedback() {
    CShape* shape = ShapeOf(m_shape);
    CDrawInfo& info = GetDrawInfo();
    if (!shape || !info.GetDC())
        return;
    {
        // The inner scope ends the XOR drawing of the mark before the wireframe is drawn.
        const CXorDrawDC dc(info.GetDC());
        switch (shape->GetHandleType(m_handle)) {
        case HandleType::BezierControl:
            DrawPointMark(dc, PointMark::OpenCorners, info.LPtoDP(m_current));
            break;
        case HandleType::Vertex:
            DrawHandleMark(dc, HandleMark::FramedBox, info.LPtoDP(m_current));
            break;
        case HandleType::ShapeHandle:
            // Where the shape put the handle after its scripts had their say.
            DrawPointMark(dc, PointMark::Diamond, info.LPtoDP(StoredPoint()));
            break;
        case HandleType::TextAttach:
            DrawHandleMark(dc, HandleMark::CyanBox, info.LPtoDP(m_current));
            break;
        case HandleType::None:
            break;
        }
    }
    if (m_drawn)
        m_drawn->DrawWireframe(info, shape->GetPosition());
}

void CControlHandleTracker::Finish() {
    if (m_drag) {
        m_drag->End();
        m_drag.reset();
    }
    CShape* shape = ShapeOf(m_shape);
    CChart* chart = shape ? shape->GetChart() : nullptr;
    if (!chart)
        return;
    // The drag's own transaction has ended above, so the result is recorded in a fresh one. If it
    // cannot begin, the saved states stay here and the destructor restores the shape.
    CObjectTransaction edit{*chart, IDS_UNDO_EDIT_POINTS, CObjectSet{*shape}, Record::Symbol};
    if (!edit.Begin())
        return;
    CUndoManager& undo = chart->GetUndoManager();
    // The shape already carries the drag's changes, so its state at the press can only come from
    // these two actions.
    if (undo.IsRecording()) {
        undo.AddAction(std::move(m_symbolUndo));
        undo.AddAction(std::move(m_handleUndo));
    }
    // When nothing is recorded, this discards the saved states, so the destructor does not take
    // the change back.
    m_symbolUndo.reset();
    m_handleUndo.reset();
    shape->OnMouse(m_current, m_handle, DragPhase::End);
    edit.End();
}

// An end of a two-point shape.

void SetShapePathPoint(CShape& shape, int index, Point point) {
    const CSymbol* present = shape.GetSymbol();
    if (!present)
        return;
    // The edit goes into a copy, because the shape may be showing its class's graphic.
    Ref<CSymbol> symbol = present->Duplicate();
    const CPosition2D position = shape.GetPosition();
    const Rect space = symbol->GetCoordinateSpace();
    // A refused point returns before the shape has been touched.
    if (!symbol->SetGeometryPoint(static_cast<std::size_t>(index), position.UnMapPoint(space, point)))
        return;
    // The frame follows the moved end; the other end stays where it is on the page.
    const Rect extent = symbol->GetNativeGeometricBounds();
    // Frame and coordinate space grow together. Take a space 0 to 1000 wide on a frame at x 100,
    // width 200: an end moved to page x 400 lies at 1500, the extent becomes 0 to 1500 and the
    // frame 300 wide, so the end at 0 stays at 100.
    const CPosition2D moved = position.CreateMappedPosition(space, extent);
    symbol->SetCoordinateSpace(extent);
    RestoreOwnSymbol(shape, std::move(symbol));
    shape.SetPosition(moved, PositionChange::Placement);
}

CTwoPointShapeTracker::CTwoPointShapeTracker(CShape& shape, int index)
    : CTracker({TrackerOption::EscapeCancels, TrackerOption::AutoScroll}, ClickMode::Immediate),
      m_index(index),
      m_shape(&shape) {}

bool CTwoPointShapeTracker::OnTrack(CTrackerHost&, UINT, Point logical) {
    StopTracking();
    const CChart* chart = GetChart();
    m_current = chart ? SnapToGrid(chart->GetGrid(), logical) : logical;
    DrawFeedback();
    ToggleFeedbackShown();
    return true;
}

void CTwoPointShapeTracker::DrawFeedback() {
    const CShape* shape = ShapeOf(m_shape);
    CDrawInfo& info = GetDrawInfo();
    const auto geometry = shape ? shape->GetGeometry() : std::nullopt;
    // Only a first path of exactly two points is drawn, which also keeps m_index, 0 or 1, within
    // the array.
    if (!info.GetDC() || !geometry || geometry->empty() || (*geometry)[0].GetPointCount() != 2)
        return;
    std::vector<Point> points = (*geometry)[0].GetPoints();
    points[static_cast<std::size_t>(m_index)] = m_current;
    info.MapPoints(points);
    ::Polyline(info.GetDC(), reinterpret_cast<const POINT*>(points.data()), 2);
}

void CTwoPointShapeTracker::Finish() {
    CShape* shape = ShapeOf(m_shape);
    CChart* chart = shape ? shape->GetChart() : nullptr;
    if (!chart)
        return;
    CObjectTransaction edit{*chart, IDS_UNDO_RESIZE, CObjectSet{*shape}, Record::Geometry};
    if (!edit.Begin())
        return;
    // Either the shape or the chart's listeners can refuse. The chart is not asked once the shape
    // has refused, and the transaction then ends without a change.
    if (QueryObjectEvent(*shape, ObjectEvent::OnSize) && FireChartNotify(*chart, ClientEvent::Sized)) {
        // Recorded before the move, since it has to hold the graphic as it was.
        chart->GetUndoManager().Record<CGeometryPointUndo>(*shape);
        SetShapePathPoint(*shape, m_index, m_current);
        shape->Recalc();
    }
    edit.End();
}

}  // namespace ledgrove
