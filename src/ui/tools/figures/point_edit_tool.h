// Editing the outline of a free text block point by point: moving its vertices, turning it into curves and dragging
// their control points, adding and deleting points. The tool shows the points and keeps which are selected; each
// drag is done by a point-edit tracker, which rewrites the outline as one undo step.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/editing/commands/command_ids.h"
#include "core/model/objects/diagram_object.h"
#include "platform/graphics/geometry/geometry.h"
#include "ui/tools/tool.h"
#include "ui/tools/trackers/band_tracker.h"

namespace ledgrove {

class CToolManager;

class CTextBlock;

namespace point_edit_commands {
using cmd::kEditPoints;
constexpr CommandId kEditCurves = cmd::kEditCurves;
constexpr CommandId kAddPoints = cmd::kAddPoints;
constexpr CommandId kDeletePoints = cmd::kDeletePoints;
constexpr CommandId kEditRectangle = cmd::kEditRectangle;
}  // namespace point_edit_commands

enum class PointEditMode : int { AddPoints = 0, DeletePoints = 1, EditPoints = 2, EditCurves = 3, EditRectangle = 4 };

/// A vertex, or one of its two control points.
enum class PointKind : int { Vertex = 0, FirstControl = 1, SecondControl = 2 };

/// The outline being edited, on the page, and which of its points are selected.
struct CEditGeometry {
    CPolyGeometry geometry;
    std::vector<bool> selected;

    bool IsPointSelected(int index) const {
        return index >= 0 && index < static_cast<int>(selected.size()) && selected[static_cast<std::size_t>(index)];
    }
    int GetSelectedCount() const { return static_cast<int>(std::ranges::count(selected, true)); }
};

/// Puts the outline into the text block as its frame, keeping the block where the outline lies on the page.
void SetOutlineKeepingPlace(CTextBlock& block, const CPolyGeometry& outline);

/// What the tool and its tracker both work out of an outline's paths.
namespace point_edit_geometry {
/// Whether the point lies in the square of that half-side around the centre.
bool Within(Point centre, int half, Point point);
/// The path's points: raw Bezier points for a curve.
CPtsArray PathPoints(const CGeometry& path);
/// The vertex with its two control points, on the page.
std::array<Point, 3> ControlsOf(const CGeometry& path, std::size_t index, Point vertex);
}  // namespace point_edit_geometry

class CPointEditTool final : public CTool {
public:
    static constexpr ToolKind kKind = static_cast<ToolKind>(32812);

    explicit CPointEditTool(CToolManager& tools);

    ToolKind GetKind() const override { return kKind; }
    PointEditMode GetMode() const { return m_mode; }
    int GetSubPath() const { return m_subPath; }
    /// The first selected object of the window's chart when that is a text block.
    CTextBlock* GetTextBlock() const;
    const std::optional<CPolyGeometry>& GetEditGeometry() const { return m_geometry; }

    void SelectPoint(int index, bool select, bool quiet);
    bool IsPointSelected(int index) const;
    int GetSelectedCount() const;
    void ClearPointSelection();
    /// Removes one point in one undo step; false for a path of two points.
    bool DeletePoint(int index);
    bool DeleteSelectedPoints();
    void ConvertToCurves();

    void DrawObjectHandles(CDiagramObject& object, CDrawInfo& info, bool show) override;
    /// The edited text's points may lie anywhere.
    std::optional<Rect> GetHandleBounds(const CDiagramObject& object) const override;
    /// The code is the sub-path, the index the point number (high word) and its kind (low word).
    std::optional<HandleHit> HitTestHandles(CTrackerHost& host, Point logical) override;
    bool OnCmdMsg(const CommandMessage& message) override;
    void Finish() override {}

protected:
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnSetCursor(CTrackerHost& host) override;
    bool OnKeyDown(CTrackerHost& host, UINT virtualKey, UINT keyData) override;

private:
    void LoadEditGeometry();
    void DrawPointHandle(int index, bool selected) const;
    void OnDeletePoints();
    void SetMode(PointEditMode mode);
    CTracker* CreatePointTracker(int index, bool insert, bool curve, PointKind kind);
    /// Its handles on the view that it tracks in, when it has one.
    void RedrawOwnHandles(bool show);

    std::optional<CPolyGeometry> m_geometry;
    int m_subPath = -1;
    std::vector<bool> m_selected;
    PointEditMode m_mode = PointEditMode::EditPoints;
};

class CPointEditTracker final : public CTracker {
public:
    CPointEditTracker(const CPolyGeometry& geometry, int subPath, int index, bool curve, PointKind kind,
                      const std::vector<bool>& selected, CTextBlock& block, bool insert);

    void Finish() override;

    /// Moves point `index` of the path to `target`; a control point may take its partner the other way.
    static void MoveGeometryPoint(CGeometry& path, int index, Point target, bool curve, PointKind kind, bool mirror);
    /// Inserts `point` after the nearest segment of the points, or appends it when none is within an eighth inch; a
    /// curve is split where the point lies nearest.
    static void InsertPoint(CPtsArray& points, Point point, bool curve);
    /// The sub-path whose outline passes within two handle sizes of the point on the side facing it, or -1.
    static int FindHitSubPath(const CPolyGeometry& geometry, Point point, int tolerance);

protected:
    void DrawFeedback() override;
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonUp(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonDblClk(CTrackerHost&, UINT, Point) override { return false; }
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnCancel() override;

private:
    CGeometry EditedPath(Point target) const;

    int m_index;
    int m_subPath;
    bool m_insert;
    Point m_press;
    Point m_current;
    CObjectRef m_block;
    bool m_curve;
    PointKind m_kind;
    bool m_shift = false;
    CEditGeometry m_edit;
};

/// A band dragged out by the point-edit tool: the points inside it become the selected ones, the others are
/// deselected. Escape drops it.
class CPointSelectBandTracker final : public CSelectBandTracker {
public:
    explicit CPointSelectBandTracker(CPointEditTool& tool);

    void Finish() override;

private:
    CPointEditTool& m_tool;
};

}  // namespace ledgrove
