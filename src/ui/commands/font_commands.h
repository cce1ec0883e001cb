// The chart's commands that open the Format Font sheet and the Edit Styles sheet.
#pragma once

#include "platform/framework/command_target.h"

namespace ledgrove {

class CChart;

/// Comes after the chart's window commands; made afresh for each command, over the chart of the view.
class CFontSheetCmdTarget final : public CCmdTarget {
public:
    explicit CFontSheetCmdTarget(CChart& chart) : m_chart{chart} {}

    bool OnCmdMsg(const CommandMessage& message) override;

private:
    /// Font, Format Font Name and Format Font Size: the sheet at its font page.
    void OnFormatFont();
    /// The sheet at its alignment page, with all three pages.
    void OnFormatFontParagraph();
    void OnEditStyles(CommandId id);
    void OnUpdateFormatFont(CCmdUI& ui);
    void OnUpdateFormatFontParagraph(CCmdUI& ui);
    void OnUpdateNoteParagraph(CCmdUI& ui);
    void OnUpdateEditStyles(CCmdUI& ui);

    CChart& m_chart;
};

}  // namespace ledgrove
