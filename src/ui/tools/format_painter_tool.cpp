// Each click paints the picked-up format onto the object under the pointer, as one step.
#include "ui/tools/format_painter_tool.h"

#include "core/editing/selection/selection_cmd_target.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/model/undo/transactions.h"
#include "resources/editing_ids.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {
namespace {

// The number is passed unchanged to SetToolCursor in OnSetCursor.
constexpr int kPainterCursor = 180;

}  // namespace

// Font style and attributes are copied out of the selection's format here, so the clicks that
// follow paint this copy, whatever is selected by then.
CFormatPainterTool::CFormatPainterTool(CToolManager& tools, const CChart& chart)
    : CTool(tools, ToolKind::FormatPainter),
      m_fontStyle(chart.GetSelection().GetFormat().fontStyle),
      m_attributes(chart.GetSelection().GetFormat().allAttributes) {
    SetOptions({TrackerOption::NoCapture, TrackerOption::Tool});
    SetOptionsBar(IDS_FORMAT_PAINTER_BAR, {});
}

bool CFormatPainterTool::OnLButtonDown(CTrackerHost& host, UINT, Point logical) {
    CChart* const chart = host.GetChart();
    if (!chart)
        return false;
    CDiagramObject* target = nullptr;
    // A handle under the pointer wins over the object hit test below. On a protected chart the
    // handles are left out.
    if (!chart->IsProtected()) {
        if (const std::optional<HandleHit> hit = HitTestHandles(host, logical))
            target = hit->object;
    }
    if (!target)
        target = host.HitTestObject(logical, ObjectType::Any);
    // A click beside every object ends the painting.
    if (!target)
        return false;
    // The commands work through a selection that holds the target alone, not through the chart's
    // own selection.
    CSelection painted{*target};
    CObjectTransaction edit{*chart, IDS_UNDO_FORMAT_OBJECT, painted.GetObjects(), Record::Format};
    // A transaction that can't begin changes nothing but still returns true, because false is the
    // answer for a click that missed.
    if (!edit.Begin())
        return true;
    CSelectionCmdTarget commands = painted.GetCmdTarget();
    commands.ApplyAttributes(m_attributes);
    commands.ApplyFontStyle(m_fontStyle);
    edit.End();
    return true;
}

bool CFormatPainterTool::OnSetCursor(CTrackerHost&) {
    SetToolCursor(kPainterCursor);
    return true;
}

}  // namespace ledgrove
