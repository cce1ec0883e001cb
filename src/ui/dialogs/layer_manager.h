// The Layer Manager: every layer of a chart in one list, edited on rows and given to the chart on OK in one undo step.
#pragma once

#include <memory>
#include <vector>

#include "platform/controls/image_controls.h"
#include "platform/framework/common_controls.h"
#include "resources/layers_ids.h"
#include "ui/common/dialog_base.h"
#include "ui/dialogs/layer_dialogs.h"

namespace ledgrove {

class CChart;

/// What the Layer Manager hands the chart: the rows in their new order, the row that becomes current, and whether
/// all layers are edited.
struct LayerEdits {
    std::vector<LayerRow> rows;
    int currentRow = -1;
    bool editAllLayers = false;
};

/// The chart takes the edits in one transaction: added rows become layers at the end, the layers take the rows'
/// order, the layers that no row stands for are deleted, the current layer changes, then each layer takes its row's
/// flags and, when the row was renamed, its name. A handler may cancel an addition, a deletion or a change, which
/// then does not happen. False, with nothing changed, when the current row is missing, hidden or locked. Added rows
/// learn the index of their layer.
bool ApplyLayerEdits(CChart& chart, LayerEdits& edits);

/// The rows of the chart's layers in index order, the current row and the edit-all mode.
LayerEdits ReadLayerEdits(const CChart& chart);

/// The first default name, from the number `rows + 1` upwards, that neither a layer nor a row carries.
std::string ProposeLayerName(const CChart& chart, const std::vector<LayerRow>& rows);

/// The list of the Layer Manager, which draws its rows and turns clicks on the flag columns into edits.
class CLayerListBox : public CWnd {
public:
    LRESULT WindowProc(UINT id, WPARAM wParam, LPARAM lParam) override;
};

class CLayerManagerDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_LAYER_MANAGER;

    /// A null parent is the main window.
    CLayerManagerDlg(CChart* chart, CWnd* parent);

    const LayerEdits& GetEdits() const { return m_edits; }
    bool IsModified() const { return m_modified; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;

private:
    friend class CLayerListBox;
    enum class Column { Current, Name, Visible, Printable, Locked, None };
    struct Span {
        int left = 0;
        int right = 0;
    };

    Column ColumnAt(int x) const;
    int GetSelectedRow() const;
    void SelectRow(int row);
    void RedrawRow(int row);
    void MakeCurrent(int row);
    void UpdateButtons();
    void ShowMode();
    void OnClick(int x);
    void OnDoubleClick();
    void DrawRow(const DRAWITEMSTRUCT& item);
    void OnNewLayer();
    void OnDeleteLayer();
    void OnRename();
    void OnMove(int step);

    CChart* m_chart;
    LayerEdits m_edits;
    bool m_modified = false;
    CLayerListBox m_list;
    Span m_columns[5];
    CImageList m_headingImages;
    CImageList m_marker;
    std::vector<std::unique_ptr<CImageLabelCtrl>> m_headings;
    CPictureCtrl m_picture{IDB_LAYER_PICTURE};
};

}  // namespace ledgrove
