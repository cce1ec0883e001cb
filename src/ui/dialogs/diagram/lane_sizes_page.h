// The lane sizes page of the Format Diagram sheet: the lanes' margin, their end margin and the size of a new lane, in
// the program's unit of measure.
#pragma once

#include <array>

#include "platform/controls/image_controls.h"
#include "resources/diagram_format_ids.h"
#include "ui/dialogs/diagram/format_diagram_sheet.h"
#include "ui/dialogs/font/font_pages.h"
#include "ui/dialogs/format/format_page.h"

namespace ledgrove {

class CLaneSizesPage final : public CPropertyPageGrovEx {
public:
    static constexpr UINT kTemplateId = IDD_LANE_SIZES;

    /// A length of the page: its field, its up-down control and its largest value in inches.
    struct Field {
        int edit;
        int spin;
        int LaneSheetValues::*value;
        int maximumInches;
        int unit;
    };
    static constexpr Field kFields[] = {
        {IDC_LANE_MARGIN, IDC_LANE_MARGIN_SPIN, &LaneSheetValues::laneMargin, 5, IDC_LANE_MARGIN_UNIT},
        {IDC_LANE_END_MARGIN, IDC_LANE_END_MARGIN_SPIN, &LaneSheetValues::endMargin, 5, IDC_LANE_END_MARGIN_UNIT},
        {IDC_LANE_DEFAULT_SIZE, IDC_LANE_DEFAULT_SIZE_SPIN, &LaneSheetValues::defaultLaneSize, 10,
         IDC_LANE_DEFAULT_SIZE_UNIT},
    };

    explicit CLaneSizesPage(CProcessPropSheet& sheet);

    /// One click of an arrow: a tenth of an inch, or a millimetre with centimetres, within the field's range.
    static int Step(int value, const SpinStep& step, int maximum, bool metric);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    bool OnApply() override;

private:
    CProcessPropSheet& m_sheet;
    /// The lengths as last read without an error.
    LaneSheetValues m_values;
    /// A picture of each length beside its field.
    ImageListHolder m_images;
    std::array<std::unique_ptr<CImageLabelCtrl>, 3> m_pictures;
};

}  // namespace ledgrove
