// The chart's commands that open its dialogs, read the bars' controls or reach the windows around the chart: layers and
// their tabs, the view switches, formats and their wells, named styles, numbering, links, spelling, data and scripts.
#pragma once

#include <optional>

#include "platform/base/system/win32.h"
#include "platform/framework/command_target.h"

namespace ledgrove {

class CChart;
struct SelectionFormat;

/// Comes right after the chart's own command target, which holds the commands that need no window. Commands whose
/// dialogs or runs the editor does not have yet stay disabled; their prompts say so.
class CChartWindowCmdTarget final : public CCmdTarget {
public:
    explicit CChartWindowCmdTarget(CChart& chart) : m_chart{chart} {}

    bool OnCmdMsg(const CommandMessage& message) override;

    /// A colour picked in the fill or line colour well of the format toolbar: it becomes the default and is given to
    /// the selection. False for another control.
    bool OnColorChosen(CommandId control, COLORREF color);
    /// A cell picked in a picker well of the format toolbar: its value becomes the default and is given to the
    /// selection. False for another control.
    bool OnWellChosen(CommandId control, int cell);

private:
    bool OnChartCmdMsg(const CommandMessage& message);
    bool OnFormatCmdMsg(const CommandMessage& message);
    bool OnStyleCmdMsg(const CommandMessage& message);

    // Layers (the chart's, and those of the tab's context menu).
    void OnEditAllLayers();
    void OnDeleteLayer();
    void OnRenameLayer();
    void OnToggleLayerVisible();
    void OnToggleLayerPrintable();
    void OnToggleLayerLocked();
    void OnUpdateEditAllLayers(CCmdUI& ui);
    void OnUpdateDeleteLayer(CCmdUI& ui);
    void OnUpdateRenameLayer(CCmdUI& ui);
    void OnUpdateLayerVisible(CCmdUI& ui);
    void OnUpdateLayerPrintable(CCmdUI& ui);
    void OnUpdateLayerLocked(CCmdUI& ui);

    // The view switches, the chart's dialogs, tools and reports.
    void OnShowNodes();
    void OnViewHiddenLines();
    void OnViewPageBreaks();
    void OnNothing() {}
    void OnUpdateShowNodes(CCmdUI& ui);
    void OnUpdateViewHiddenLines(CCmdUI& ui);
    void OnUpdateViewPageBreaks(CCmdUI& ui);
    void OnUpdateExportSelected(CCmdUI& ui);
    void OnUpdateReports(CCmdUI& ui);
    void OnUpdateManyShapes(CCmdUI& ui);
    void OnUpdateUnlessProtected(CCmdUI& ui);
    /// A command whose dialog or run the editor does not have yet.
    void OnUpdateLeftForLater(CCmdUI& ui);
    void OnEditSnapSheet();
    void OnUpdateEditSnapSheet(CCmdUI& ui);

    // Numbering, links, data and scripts.
    void OnShowAllShapeNumbers();
    void OnHideAllShapeNumbers();
    void OnLink();
    void OnSpelling();
    void OnShapeFields();
    void OnUpdateShapeFields(CCmdUI& ui);
    void OnDefaultNumberFormat();
    void OnUpdateLink(CCmdUI& ui);
    void OnUpdateSpelling(CCmdUI& ui);
    void OnUpdateFromLinkedDiagrams();
    void OnUpdateDataFromDatabase();
    void OnUpdateFields();
    void OnToggleSwitch33158();
    void OnUpdateInsertEntity(CCmdUI& ui);
    void OnUpdateShowAllShapeNumbers(CCmdUI& ui);
    void OnUpdateHideAllShapeNumbers(CCmdUI& ui);
    void OnAutoRenumber();
    void OnUpdateNextShapeNumber(CCmdUI& ui);
    void OnUpdateUpdateFromLinkedDiagrams(CCmdUI& ui);
    void OnUpdateUpdateDataFromDatabase(CCmdUI& ui);
    void OnUpdateToggleSwitch33158(CCmdUI& ui);
    void OnObjectScriptEditor();
    void OnUpdateObjectScriptEditor(CCmdUI& ui);
    void OnChartScriptEditor();
    void OnUpdateChartScriptEditor(CCmdUI& ui);

    // Formats (format_commands.cpp).
    void OnFormatDiagram();
    void OnFill();
    void OnFormatLine();
    void OnArrowheads();
    void OnShadow3D();
    void OnTextBlockFormat();
    void OnFillColor();
    void OnFillPattern();
    void OnLineColor();
    void OnLineStyle();
    void OnLineWeight();
    void OnArrowheadsWell();
    void OnCrossoversWell();
    void OnShadowStyle();
    void OnFilledLine();
    void OnUpdateFill(CCmdUI& ui);
    void OnUpdateFormatShape(CCmdUI& ui);
    void OnUpdateFormatLine(CCmdUI& ui);
    void OnUpdateArrowheads(CCmdUI& ui);
    void OnUpdateShadow3D(CCmdUI& ui);
    void OnUpdateTextBlockFormat(CCmdUI& ui);
    void OnUpdateFillColor(CCmdUI& ui);
    void OnUpdateLineColor(CCmdUI& ui);
    void OnUpdateFillPattern(CCmdUI& ui);
    void OnUpdateFilledLine(CCmdUI& ui);
    void OnUpdateWell(CCmdUI& ui);
    /// Shows in the strip of the fill or line colour button the colour that a press gives.
    void OnUpdateColorButton(CCmdUI& ui);
    /// Shows the current attributes' value in the picker well that asks.
    void OnUpdateFormatWell(CCmdUI& ui);

    // Named styles (style_commands.cpp).
    void OnAddShapeStyle();
    void OnAddLineStyle();
    void OnShapeStyle();
    void OnLineStyleBox();
    void OnUpdateAddShapeStyle(CCmdUI& ui);
    void OnUpdateAddLineStyle(CCmdUI& ui);
    void OnUpdateStyleBox(CCmdUI& ui);
    void OnAddTextStyle();
    void OnUpdateAddTextStyle(CCmdUI& ui);
    void OnTextStyleBox();
    void OnUpdateTextStyleBox(CCmdUI& ui);

    const SelectionFormat& GetCounts() const;
    /// The layer whose tab was right-clicked last, or -1.
    int GetContextLayer() const;
    bool IsEditingLayers() const;

    CChart& m_chart;
};

/// The plain colour that the Fill Color or Line Color button shows: the defaults' colour that a press gives the
/// selection, as the screen draws it, and the window's colour for no colour or no fill.
COLORREF ShownButtonColor(CChart& chart, const SelectionFormat& counts, UINT button);

/// Tells the main window that the fills or the named styles changed.
inline constexpr UINT kFormatsChangedMessage = WM_USER + 262;
void PostFormatsChanged();

/// A colour picked in a well of the format toolbar, for the chart of the active view; false when it is not one of
/// the chart's wells.
bool OnFormatColorChosen(CommandId control, COLORREF color);
/// A cell picked in a picker well of the format toolbar, for the chart of the active view.
bool OnFormatWellChosen(CommandId control, int cell);
/// The first or the second colour of the fill that new shapes of the active view's chart take; nothing without one.
std::optional<COLORREF> GetFormatFillColor(bool first);
/// A colour of the fill chosen for a gradient or pattern well: new shapes take it, and the selection takes the well's
/// cell in it (none for -1); false without an active chart.
bool OnFormatFillColorChosen(CommandId control, bool first, COLORREF color, int cell);

}  // namespace ledgrove
