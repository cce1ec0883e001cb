// The Edit menu, and the commands for one selected object or for the drawing as a whole.
#pragma once

#include "platform/framework/command_target.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
class COleObject;
class CShape;
struct SelectionFormat;

/// Each command that changes the chart is one undo step. While a text is edited, the Edit menu acts on that text.
class CChartCmdTarget final : public CCmdTarget {
public:
    explicit CChartCmdTarget(CChart& chart) : m_chart{chart} {}

    bool OnCmdMsg(const CommandMessage& message) override;

    /// False when the clipboard did not take the selected objects.
    bool CopySelection();

private:
    /// Edit Select: the objects of the kinds that the user chooses.
    void OnSelect();
    void OnSelectAll();
    void OnCut();
    void OnCopy();
    void OnPaste();
    void OnClear();

    void OnProperties();
    void OnOleConvert();
    void OnOleVerb(int verb);
    void OnInsertDepartment();
    void OnLayerManager();
    void OnPageSetup();
    void OnAddLayer();
    void OnToggleSecondDepartment();
    void OnArrangeTree();
    void OnCenterDrawing();
    void OnConnectShapes();
    void OnEditTextAreas();
    void OnDragLine();
    void OnResetEditedLines();
    void OnAttachText();
    void OnDetachText();

    void OnUpdateNeedsSelection(CCmdUI& ui);
    void OnUpdatePaste(CCmdUI& ui);
    void OnUpdateProperties(CCmdUI& ui);
    void OnUpdateOleVerbs(CCmdUI& ui);
    void OnUpdateInsertDepartment(CCmdUI& ui);
    void OnUpdateLayerManager(CCmdUI& ui);
    void OnUpdateAddLayer(CCmdUI& ui);
    void OnUpdateSecondDepartment(CCmdUI& ui);
    void OnUpdateArrangeTree(CCmdUI& ui);
    void OnUpdateCenterDrawing(CCmdUI& ui);
    void OnUpdateConnectShapes(CCmdUI& ui);
    void OnUpdateEditTextAreas(CCmdUI& ui);
    void OnUpdateDragLine(CCmdUI& ui);
    void OnUpdateResetEditedLines(CCmdUI& ui);
    void OnUpdateAttachTextToShape(CCmdUI& ui);
    void OnUpdateAttachText(CCmdUI& ui);
    void OnUpdateDetachText(CCmdUI& ui);

    void DeleteSelection(unsigned label);
    const SelectionFormat& GetCounts() const;
    /// Each is null unless the selection is just one such object.
    CDiagramObject* GetOnlyObject() const;
    CShape* GetOnlyShape() const;
    /// The one OLE object among those selected.
    COleObject* GetSelectedOleObject() const;

    CChart& m_chart;
};

}  // namespace ledgrove
