// The layer name dialog, which refuses a name that is taken, and the Move To Layer dialog.
#pragma once

#include <span>
#include <string>

#include "resources/layers_ids.h"
#include "ui/common/dialog_base.h"

namespace ledgrove {

class CChart;

/// A row of the Layer Manager: a layer as the dialog edits it, before the chart takes the changes.
struct LayerRow {
    std::string name;
    bool visible = true;
    bool printable = true;
    bool locked = false;
    /// The chart layer that the row stands for; -1 for a row added in the dialog.
    int layerIndex = -1;
    /// The user gave the row its name: only such a row renames its layer.
    bool renamed = false;
};

class CLayerNameDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_LAYER_NAME;
    static constexpr int kMaxLength = 80;

    /// The names of the chart's layers are taken, and so are those of the rows when there are any. A null parent is
    /// the main window.
    CLayerNameDlg(const CChart* chart, std::span<const LayerRow> rows, CWnd* parent, std::string proposal,
                  int maxLength = kMaxLength, bool allowCancel = true);

    /// The entered name after OK.
    const std::string& GetName() const { return m_name; }

    /// Whether a layer of the chart or one of the rows carries exactly this name.
    static bool IsNameTaken(const CChart* chart, std::span<const LayerRow> rows, const std::string& name);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    const CChart* m_chart;
    std::span<const LayerRow> m_rows;
    std::string m_name;
    int m_maxLength;
    bool m_allowCancel;
};

/// Whether the layer can take the moved objects: a layer that is locked or hidden is refused with a message. Nothing
/// is said of an index that names no layer.
bool CanMoveToLayer(const CChart& chart, int layerIndex, bool makeCurrent);

class CMoveToLayerDlg : public CDlgEx {
public:
    static constexpr UINT kTemplateId = IDD_MOVE_TO_LAYER;

    /// A null parent is the main window.
    CMoveToLayerDlg(const CChart* chart, CWnd* parent);

    int GetLayerIndex() const { return m_layerIndex; }
    bool GetMakeCurrent() const { return m_makeCurrent != 0; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    const CChart* m_chart;
    int m_layerIndex = -1;
    int m_makeCurrent = 1;
};

}  // namespace ledgrove
