// Renumbering by clicks.
#include "ui/tools/renumber_tool.h"

#include "core/model/chart/chart.h"
#include "core/model/numbering/renumber.h"
#include "core/model/shapes/shape.h"
#include "resources/editing_ids.h"
#include "ui/tools/next_number_ctrl.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {
namespace {

// A count, not a flag: if a new tool is made before the old one is destroyed, it goes 1, 2, 1 and
// the answer stays true throughout.
int g_renumberTools = 0;

}  // namespace

bool IsRenumberToolActive() {
    return g_renumberTools > 0;
}

CRenumberTool::CRenumberTool(CToolManager& tools) : CTool(tools, ToolKind::Renumber) {
    SetOptions({TrackerOption::NoCapture, TrackerOption::Tool});
    SetOptionsBar(IDS_RENUMBER_BAR, {kNextShapeNumber});
    ++g_renumberTools;
}

CRenumberTool::~CRenumberTool() {
    --g_renumberTools;
}

bool CRenumberTool::OnLButtonDown(CTrackerHost& host, UINT, Point logical) {
    CChart* chart = host.GetChart();
    if (!chart)
        return true;
    CDiagramObject* object = nullptr;
    // Handles are tried before the objects themselves, but not on a protected chart.
    if (!chart->IsProtected()) {
        if (const auto hit = HitTestHandles(host, logical))
            object = hit->object;
    }
    if (!object)
        object = chart->HitTest(logical);
    // A line or other object that is not a shape counts as a miss and ends the tool, as empty
    // space does. The tool uses none of its members after sending the command.
    CShape* shape = object ? object->AsShape() : nullptr;
    if (!shape) {
        if (const HWND main = Port<ViewPort>::Get().GetMainWindow())
            ::SendMessageA(main, WM_COMMAND, tool_commands::kFinished, 0);
        return true;
    }
    // The number is given before the notice goes out, so controls that refresh on it read the
    // number that follows.
    GiveNextNumber(*chart, *shape);
    tool_view::SendToolStateChanged();
    return true;
}

bool CRenumberTool::OnSetCursor(CTrackerHost&) {
    SetToolCursor(tool_cursors::kRenumber);
    return true;
}

}  // namespace ledgrove
