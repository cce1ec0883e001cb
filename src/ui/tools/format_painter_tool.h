// The format painter: it takes the fill, line and font of the selection when it starts, and gives them to each object
// that is clicked, until a click misses or another tool is chosen.
#pragma once

#include "core/model/styles/font_style.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "ui/tools/tool.h"

namespace ledgrove {

class CToolManager;

class CChart;

class CFormatPainterTool : public CTool {
public:
    /// Takes the format of the chart's selection.
    CFormatPainterTool(CToolManager& tools, const CChart& chart);

    void Finish() override {}

protected:
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnSetCursor(CTrackerHost& host) override;

private:
    CFontStyle m_fontStyle;
    CAttributeSet m_attributes;
};

}  // namespace ledgrove
