// The rotate tool: octagonal handles on the corners of the selected objects that can turn; dragging one turns the
// selection, dragging an object's body moves it.
#pragma once

#include "ui/tools/tool.h"

namespace ledgrove {

class CToolManager;

class CRotateTool : public CTool {
public:
    explicit CRotateTool(CToolManager& tools);

    /// The handles that turn an object: the four corners of its frame, or the ends of a line.
    static std::vector<Point> GetRotationHandles(const CDiagramObject& object);

    void DrawObjectHandles(CDiagramObject& object, CDrawInfo& info, bool show) override;
    std::optional<HandleHit> HitTestHandles(CTrackerHost& host, Point logical) override;
    void Finish() override {}

protected:
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    /// A double-click ends the tool.
    bool OnLButtonDblClk(CTrackerHost&, UINT, Point) override { return false; }
    bool OnSetCursor(CTrackerHost& host) override;
    bool OnKeyDown(CTrackerHost& host, UINT virtualKey, UINT keyData) override;
};

}  // namespace ledgrove
