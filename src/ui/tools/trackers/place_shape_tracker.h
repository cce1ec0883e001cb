// Placing a new shape of the current shape class: its outline follows the pointer, snapping as a moved shape does;
// a press on a shape that takes connections previews a connector from it; a shape dropped across a connector is put
// into it. The shape joins the chart only at the end, in one undo step. A shape dragged in from a palette is placed
// by the same tracker.
#pragma once

#include <memory>

#include "core/lines/line_types.h"
#include "core/model/objects/diagram_object.h"
#include "platform/graphics/geometry/point_list.h"
#include "ui/tools/trackers/move_tracker.h"

namespace ledgrove {

class CRecordTipWnd;
class CShape;
class ShapeSource;

class CPlaceShapeTracker : public CMoveTracker {
public:
    /// `pressed` is the object under the press, or null; `source` describes the shape and outlives the tracker.
    CPlaceShapeTracker(CTrackerHost& host, CShape& shape, ShapeSource* source, CDiagramObject* pressed);
    ~CPlaceShapeTracker() override;

    CShape& GetShape() const;
    CDiagramObject* GetConnectionSource() const { return m_connectionSource.Get(); }
    const CPtsArray& GetPreview() const { return m_preview; }
    void Finish() override;

protected:
    void DrawFeedback() override;
    void DrawHoldFeedback() override {}
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnSetCursor(CTrackerHost& host) override;
    bool OnKeyDown(CTrackerHost& host, UINT virtualKey, UINT keyData) override;

    /// Places the shape inside the open transaction `edit`; false when nothing was placed.
    bool PlaceShape(CChart& chart);

    /// The chart's lanes keep their headers free: the shape may not go where the outline is.
    bool IsRefused() const;

private:
    void UpdateConnector();
    void RoutePreview();
    /// Shows, at the connector's source end, the named records of a source shape that has some.
    void UpdateRecordTip();
    /// Splits the first connector that crosses the new shape; answers the line that the split made, if any.
    CLine* InsertIntoLine(CChart& chart);

    Ref<CShape> m_shape;
    ShapeSource* m_source;
    CObjectRef m_connectionSource;
    CPtsArray m_preview;
    bool m_overlapsSource = true;
    LineEnds m_ends;
    /// While a connector from a shape with named records is previewed.
    std::unique_ptr<CRecordTipWnd> m_recordTip;
};

/// A shape dragged in from a palette; it owns the description of the shape.
class CDropPlaceTracker final : public CPlaceShapeTracker {
public:
    CDropPlaceTracker(CTrackerHost& host, CShape& shape, std::unique_ptr<ShapeSource> source);
    ~CDropPlaceTracker() override;

    void Finish() override;

private:
    std::unique_ptr<ShapeSource> m_ownedSource;
};

/// A new shape of the chart's current shape class, centred on the point; null when the chart has none.
Ref<CShape> MakeShapeOfCurrentClass(CChart& chart, Point centre);

}  // namespace ledgrove
