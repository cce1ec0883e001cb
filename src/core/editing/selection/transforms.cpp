// Turning and mirroring the selected objects, reversing lines and replacing shapes.
#include "core/editing/selection/selection_cmd_target.h"

#include <cmath>

#include "core/editing/selection/replace_shape.h"
#include "core/lines/connections/connection_list.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/events/connector_events.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/transactions.h"
#include "core/ports/edit_dialog_port.h"
#include "resources/editing_ids.h"

namespace ledgrove {
namespace {

/// Clockwise, in whole tenths of a degree.
std::int32_t ToTurn(const RotationChoice& choice) {
    constexpr double kTenthsPerDegree = 10;
    // A turn to the left is expressed as the rest of a full turn to the right: 90 degrees
    // anticlockwise becomes 270 clockwise, and so 2700 tenths.
    const double degrees = choice.clockwise ? choice.degrees : kFullTurn / kTenthsPerDegree - choice.degrees;
    // The remainder drops whole turns and keeps the sign: 450 degrees clockwise gives 900 tenths,
    // and 400 anticlockwise gives -400.
    const double turn = std::fmod(degrees * kTenthsPerDegree, kFullTurn);
    // An infinite or undefined angle leaves no finite remainder, and converting that to an integer
    // would be undefined behaviour, so it counts as no turn. The conversion cuts off fractions of
    // a tenth.
    return std::isfinite(turn) ? static_cast<std::int32_t>(turn) : 0;
}

// The veto comes before the undo record, so a refused shape leaves nothing behind in the undo
// list. The record must in turn precede the transformation, as it is made from the shape's present
// state.
void TransformShape(CShape& shape, ShapeTransform operation) {
    if (!QueryObjectEvent(shape, ObjectEvent::OnRotate))
        return;
    if (CUndoManager* const undo = shape.GetRecordingUndoManager())
        undo->Record<CRotateFlipUndo>(shape);
    shape.Transform(operation);
    FireObjectEvent(shape, ObjectEvent::OnRotateFinished);
}

}  // namespace

// Shapes turn through TransformShape, with its events and its own undo record. A text block only
// has its position transformed, and fires no rotation events here. Other objects in the set are
// passed over.
void CSelectionCmdTarget::RotateOrFlip(ShapeTransform operation) {
    const CObjectSet objects = GetObjects();
    RunEdit(CObjectTransaction{m_chart, IDS_UNDO_ROTATE, objects, Record::Geometry}, [&] {
        for (CDiagramObject& object : objects) {
            if (CShape* const shape = object.AsShape()) {
                TransformShape(*shape, operation);
            } else if (object.IsKindOf(ObjectType::TextBlock)) {
                object.SetPosition(TransformPosition(object.GetPosition(), operation), PositionChange::Adjust);
            }
        }
    });
}

void CSelectionCmdTarget::RotateByAngle(const RotationChoice& choice) {
    const std::int32_t turn = ToTurn(choice);
    const CObjectSet objects = GetObjects();
    RunEdit(CObjectTransaction{m_chart, IDS_UNDO_ROTATE, objects, Record::Geometry}, [&] {
        for (CDiagramObject& object : objects) {
            // The capability is tested first, so handlers are not asked about objects that could
            // not turn anyway.
            if (!object.HasCapability(Capability::Rotatable) || !QueryObjectEvent(object, ObjectEvent::OnRotate))
                continue;
            CPosition2D position = object.GetPosition();
            // Each object turns about its own centre, so several selected objects stay where they
            // are and do not circle a common point.
            position.Rotate(position.GetCenterPt(), turn);
            object.SetPosition(position, PositionChange::Placement);
            // Connections are brought up to date after the new position is set and before the
            // handlers hear that the turn is finished.
            m_chart.GetConnections().UpdateAttachPoints(object);
            FireObjectEvent(object, ObjectEvent::OnRotateFinished);
        }
    });
}

void CSelectionCmdTarget::ReverseEnds() {
    const CObjectSet lines = GetObjects([](const auto& object) { return object.IsKindOf(ObjectType::Line); });
    RunEdit(CObjectTransaction{m_chart, IDS_UNDO_REVERSE_ENDS, lines, Record::Geometry}, [&] {
        for (CDiagramObject& object : lines) {
            // The filter above lets in lines only, which is why the result can be dereferenced
            // without a test.
            CLine& line = *object.AsLine();
            // A line whose handlers keep its ends keeps its direction too.
            std::ignore = ChangeLineEnds(line, line.GetConnectedObject(LineEnd::Destination),
                                         line.GetConnectedObject(LineEnd::Source), [&] { line.ReverseEnds(); });
        }
    });
}

void CSelectionCmdTarget::ReplaceShapes(ShapeSource& source) {
    // A refusal here ends the command before a transaction is opened or a single shape is asked.
    if (!QueryChartEvent(m_chart, ChartEvent::OnQueryReplaceShapes))
        return;
    RunEdit(CChartTransaction{m_chart, IDS_UNDO_REPLACE_SHAPE}, [&] {
        // The set is built once and lives for the whole loop, so replacing one shape does not
        // change which shapes come next.
        for (CDiagramObject& shape :
             GetObjects([](const auto& object) { return object.IsKindOf(ObjectType::Shape); })) {
            // A handler may also delete the shape.
            if (FireShapeOnReplace(shape) && shape.GetChart()) {
                ReplaceShapeDefinition(*shape.AsShape(), source);
                FireObjectEvent(shape, ObjectEvent::OnReplace);
            }
        }
    });
}

}  // namespace ledgrove
