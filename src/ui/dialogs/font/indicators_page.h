// The indicators page of the Format Diagram sheet: how shapes that carry a link or a note show it, the nodes where
// lines part, and the font of shape numbers. Applying writes the chart's settings at once, without an undo step, and
// marks the document changed when they changed; the node style, which Show Nodes sets in a step too, changes in a step
// of its own.
#pragma once

#include <string>

#include "core/model/styles/font_style.h"
#include "resources/font_ids.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

class CChart;

/// The node style picker: each row is two lines that part at a node of that style, drawn in the node colour.
class CNodeStyleCombo final : public CWnd {
public:
    static constexpr int kRows = 4;
    static constexpr int kRowHeight = 25;

    void SetColor(COLORREF color) { m_color = color; }
    void DrawItem(const DRAWITEMSTRUCT& item) const;

private:
    COLORREF m_color = 0;
};

class CIndicatorsPage final : public CPropertyPageGrovEx {
public:
    static constexpr UINT kTemplateId = IDD_INDICATORS_PAGE;
    static constexpr int kMaxIndicator = 3;

    /// Loads the members from the chart; without one the page shows empty fields and writes nothing.
    explicit CIndicatorsPage(CChart* chart);

    CChart* GetChart() const { return m_chart; }

    struct Values {
        /// Checked when shapes with a note are drawn without the indicator shadow.
        int noteCheck = 0;
        std::string linkText;
        std::string noteText;
        COLORREF nodeColor = 0;
        int nodeStyle = 0;
    };
    Values& GetValues() { return m_values; }
    const CFontStyle& GetNumberFont() const { return m_numberFont; }

    /// Writes the page into the chart: OK and Apply.
    void OnOK() override;
    bool OnApply() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnKillActive() override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;

private:
    void OnStyleChange();
    void OnFieldChange();
    void OnFont();
    /// The value of the link style's chosen row, or nothing.
    std::optional<int> GetChosenLinkStyle() const;

    CChart* m_chart;
    Values m_values;
    CFontStyle m_numberFont;
    CNodeStyleCombo m_nodeCombo;
    bool m_initialising = true;
};

/// Fills a combo box from a text of name and value pairs separated by "|"; answers the number of rows.
int FillComboFromString(HWND box, UINT stringId);

}  // namespace ledgrove
