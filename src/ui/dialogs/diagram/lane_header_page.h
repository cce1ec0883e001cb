// The lane header page of the Format Diagram sheet: the fill of the header boxes, where they stand, and whether they
// repeat on every page.
#pragma once

#include <memory>

#include "platform/controls/image_controls.h"
#include "resources/diagram_format_ids.h"
#include "ui/dialogs/diagram/format_diagram_sheet.h"
#include "ui/dialogs/format/fill_controls.h"

namespace ledgrove {

class CLaneHeaderPage final : public CPropertyPageGrovEx {
public:
    static constexpr UINT kTemplateId = IDD_LANE_HEADER;

    /// The fill types in the order of the fill type list.
    static constexpr std::int32_t kFillTypes[] = {kFillNone, kFillSolid, kFillPattern, kFillGradient};

    explicit CLaneHeaderPage(CProcessPropSheet& sheet);
    ~CLaneHeaderPage() override;

    /// The values as the controls show them: the fill, the row of the placement list (0 none, else the placement) and
    /// the page option.
    struct Values {
        FillValues fill;
        int placementRow = 1;
        int pageHeaders = 0;
    };
    Values& GetValues() { return m_values; }
    /// The values into the sheet's header format and fields, as reading the controls back does.
    void WriteValues();

    static int RowOfPlacement(HeaderPlacement placement);
    static HeaderPlacement PlacementOfRow(int row);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnWndMsg(Message& message) override;
    bool OnApply() override;

private:
    void SelectFillType(std::int32_t fillType);
    void Changed();

    CProcessPropSheet& m_sheet;
    Values m_values;
    /// The row of the fill type list; -1 while the header formats differ in their fill type.
    int m_fillRow = -1;
    CLaneSample m_sample;
    std::unique_ptr<CFormatPreviewCtrl> m_preview;
    /// Beside the two colours.
    CPagePictureCtrl m_color1Picture{IDB_FILL_COLOR};
    CPagePictureCtrl m_color2Picture{IDB_FILL_COLOR};
};

}  // namespace ledgrove
