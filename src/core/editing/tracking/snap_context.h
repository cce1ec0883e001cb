// Where a dragged object goes at each step of the drag, and what it is to be attached to when it is let go.
#pragma once

#include <optional>
#include <variant>

#include "core/editing/tracking/sheet_snap.h"
#include "core/editing/tracking/snap_geometry.h"
#include "core/lines/commands/text_attachment.h"
#include "core/lines/line.h"
#include "core/model/objects/object_set.h"

namespace ledgrove {

/// A dragged shape covers a free end of a Cause and Effect line.
struct LineEndAttachment {
    Ref<CLine> line;
    LineEnd end;
    Point connectPoint;  ///< In thousandths of the shape's frame.
};

/// A dragged text block is the label of a line.
struct LabelAttachment {
    Ref<CLine> line;
    TextAttachPlace place;
};

/// A dragged Cause and Effect line, a bone, hangs by its head on the first segment of another.
struct BoneAttachment {
    Ref<CLine> parent;
    Point point;
    CObjectSet siblings;  ///< The bones that already hang there.
};

struct TrackStep {
    Point pointer;
    /// With Shift held only the grid counts, except that bones and labels still find their lines.
    bool gridOnly = false;
    /// A copy is dragged, so the object itself is a neighbour like any other.
    bool copying = false;
};

enum class GridOrigin {
    StartPosition,  ///< A moved object travels in whole steps from where it was.
    Page,           ///< The centre of a new object lands on the grid.
};

/// One for each drag. It changes nothing on the chart.
class CTrackSnapContext {
public:
    /// The object need not be on the chart yet.
    CTrackSnapContext(CChart& chart, CDiagramObject& object, const CPosition2D& start,
                      GridOrigin gridOrigin = GridOrigin::StartPosition);

    /// Draws the position to a parent bone, a snap sheet, a line end, a neighbour, the guidelines or the grid.
    [[nodiscard]] CPosition2D SnapPosition(CPosition2D position, const TrackStep& step);

    /// What the last step found, if it is of that kind.
    template <class Attachment>
    const Attachment* Find() const {
        return std::get_if<Attachment>(&m_attachment);
    }
    const std::optional<CSnapSheetHit>& GetSnapSheetHit() const { return m_sheetHit; }
    /// The shape that the pointer last passed over, with which the dragged shape is lined up.
    CDiagramObject* GetTargetShape() const { return m_target.Get(); }

private:
    /// True when that settles the position.
    bool SnapToHost(CPosition2D& position, const TrackStep& step);
    AxisOffsets SnapToChannels(const Rect& bounds, const TrackStep& step);

    // These answer the offset that brings the object to the place found.
    std::optional<Point> FindParentBone(const Rect& bounds);
    std::optional<Point> FindLineEndForShape(const CPosition2D& position, bool copying);

    void FindTargetShape(const TrackStep& step);

    CChart& m_chart;
    CObjectRef m_object;
    Point m_gridOrigin;
    /// Of a bone: its destination end, from the top-left corner of its bounds.
    Point m_head;
    std::variant<std::monostate, LineEndAttachment, LabelAttachment, BoneAttachment> m_attachment;
    std::optional<CSnapSheetHit> m_sheetHit;
    CObjectRef m_target;
};

/// The object as a Cause and Effect line; null when it is none.
[[nodiscard]] CLine* AsBone(CDiagramObject* object);

}  // namespace ledgrove
