// The commands that work on the objects of a selection.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/model/objects/object_types.h"
#include "platform/framework/command_target.h"

namespace ledgrove {

class CAttributeSet;
class CChart;
class CFontStyle;
class CObjectSet;
class CSelection;
class CUndoTransaction;
class ShapeSource;
struct LayerChoice;
struct RotationChoice;
enum class ShapeTransform : std::int32_t;

// Automation passes the numbers of these three.
enum class Alignment {
    Bottom = 0,
    Center = 1,
    Top = 2,
    PageCenter = 3,
    Left = 4,
    Middle = 5,
    Right = 6,
    PageMiddle = 7
};
enum class Spacing { AcrossEdges = 0, AcrossCenters = 1, DownEdges = 2, DownCenters = 3 };
enum class SameSize { Width = 0, Height = 1, Both = 2, FitToText = 3 };

enum class Stacking { ToFront, ToBack, Forward, Backward };
enum class LayerStep { Back = -1, Forward = 1 };
enum class Combination { ConnectOpen, ConnectClosed, Join, Intersect, Outline };

/// Whether the chart has that layer, and it is visible and not locked.
[[nodiscard]] bool TakesObjects(const CChart& chart, int layer);

/// Each operation is one undo step, and does nothing during Undo and Redo. The members of a selected group are treated
/// one by one. Protection is a matter of routing: a caller that goes past `OnCmdMsg` asks the chart itself.
class CSelectionCmdTarget final : public CCmdTarget {
public:
    explicit CSelectionCmdTarget(CSelection& selection);

    /// Takes no command while the selection is empty or the chart is protected.
    bool OnCmdMsg(const CommandMessage& message) override;

    // Arranging (arrange.cpp). Aligning and spacing leave out what is attached to a host.

    void Align(Alignment alignment);
    /// Without a gap, the first and the last object stay and the others share the room between them.
    void SpaceEvenly(Spacing spacing, std::optional<int> gap = {});
    /// Gives shapes and text blocks the largest width or height among them, about their centres.
    void MakeSameSize(SameSize which);
    void FitToText();
    void SnapObjectsToGrid();

    // Formatting (formatting.cpp).

    void ApplyFontStyle(const CFontStyle& style);
    void ApplyAttributes(const CAttributeSet& attributes, ObjectType kind = ObjectType::Any);
    void SetShapeNumbersShown(bool shown);

    // Stacking order and layers (stacking.cpp). The objects keep their order among themselves.

    void Restack(Stacking stacking);
    /// The current layer follows.
    void MoveOneLayer(LayerStep step);
    /// Refuses a layer that is locked or hidden.
    void MoveSelectionToLayer(const LayerChoice& choice);
    void MoveObjectsToLayer(int layer);
    void MakeLayerCurrent(int layer);

    // Groups and copies (grouping.cpp).

    void Group();
    /// Dissolves the selected groups; without any, splits each graphic into the pieces of its symbol.
    void Ungroup();
    void Duplicate();

    // Turning and replacing (transforms.cpp).

    void RotateOrFlip(ShapeTransform operation);
    void RotateByAngle(const RotationChoice& choice);
    void ReverseEnds();
    void ReplaceShapes(ShapeSource& source);

    // The geometry of graphics, that is of text blocks with a figure (graphics.cpp).

    /// Opens or closes a single graphic, and makes one path of several.
    void ConnectGraphics(bool closed);
    /// Replaces the objects that have an outline by one graphic.
    void CombineGraphics(Combination combination);
    /// Cuts the graphics with the first open one.
    void Slice();
    /// Makes a graphic of each figure of the selected one.
    void SplitGraphic();
    /// Asks the user first.
    void ConvertToGraphic();

private:
    /// A snapshot in the order of selection, without what has left the chart since it was selected.
    CObjectSet GetObjects(const std::function<bool(const CDiagramObject&)>& accepts = {}) const;
    /// Makes the change inside the transaction; false when that refuses to begin.
    bool RunEdit(CUndoTransaction& edit, const std::function<void()>& change);
    bool RunEdit(CUndoTransaction&& edit, const std::function<void()>& change) { return RunEdit(edit, change); }

    void RemoveSelectedGroups();
    void DissolveGroups();
    void UngroupGraphics();

    CSelection& m_selection;
    CChart& m_chart;
};

}  // namespace ledgrove
