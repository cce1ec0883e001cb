// Editing one shape by a handle of its own: dragging one of its control handles, which its scripts are told of and
// may constrain, or one end of a shape drawn as a single line of two points.
#pragma once

#include <memory>

#include "core/model/objects/diagram_object.h"
#include "core/model/undo/symbol_undo.h"
#include "core/model/undo/undo_action.h"
#include "platform/base/ref.h"
#include "ui/tools/trackers/tracker.h"

namespace ledgrove {

class CChartTransaction;
class CShape;

class CControlHandleTracker final : public CTracker {
public:
    /// `handle` counts the sizing handles first: 8 is the first control handle.
    CControlHandleTracker(CShape& shape, int handle);
    ~CControlHandleTracker() override;

    Point GetCurrentPoint() const { return m_current; }
    void Finish() override;

protected:
    void DrawFeedback() override;
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonUp(CTrackerHost&, UINT, Point) override { return false; }
    bool OnLButtonDblClk(CTrackerHost&, UINT, Point) override { return true; }
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;

private:
    /// The handle's place as the shape stores it now, on the page.
    Point StoredPoint() const;

    std::unique_ptr<CChartTransaction> m_drag;
    CObjectRef m_shape;
    int m_handle;
    Point m_current;
    /// The graphic whose outline the feedback shows.
    Ref<CSymbol> m_drawn;
    DragPhase m_phase = DragPhase::Begin;
    /// What undoes the drag; each also puts the shape back when the drag is cancelled.
    std::unique_ptr<CUndoAction> m_symbolUndo;
    std::unique_ptr<CUndoAction> m_handleUndo;
};

class CTwoPointShapeTracker final : public CTracker {
public:
    /// `index` is 0 or 1, the end of the shape's one path.
    CTwoPointShapeTracker(CShape& shape, int index);

    void Finish() override;

protected:
    void DrawFeedback() override;
    bool OnLButtonDown(CTrackerHost&, UINT, Point) override { return true; }
    bool OnLButtonUp(CTrackerHost&, UINT, Point) override { return false; }
    bool OnLButtonDblClk(CTrackerHost&, UINT, Point) override { return false; }
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;

private:
    int m_index;
    CObjectRef m_shape;
    Point m_current;
};

/// The undo of a moved end of a two-point shape: the shape's own graphic as it was, or none while it showed its
/// class's. Moving an end gives the graphic a new frame, so putting the point back alone would not give back the
/// graphic.
using CGeometryPointUndo = CSymbolUndo;

/// Moves point `index` of the shape's one path to `point` on the page; the other points stay where they are.
void SetShapePathPoint(CShape& shape, int index, Point point);

}  // namespace ledgrove
