// The renumber tool: each shape clicked takes the chart's next number, which then counts up; a click beside every
// shape ends the tool.
#pragma once

#include "ui/tools/tool.h"

namespace ledgrove {

class CToolManager;

class CRenumberTool final : public CTool {
public:
    explicit CRenumberTool(CToolManager& tools);
    ~CRenumberTool() override;

    void Finish() override {}

protected:
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnSetCursor(CTrackerHost& host) override;
};

/// Whether a renumber tool exists: the next-number control then counts the levels of the selection.
bool IsRenumberToolActive();

}  // namespace ledgrove
