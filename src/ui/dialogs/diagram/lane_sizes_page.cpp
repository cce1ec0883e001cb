// The lane sizes page's measured fields and their arrows.
#include "ui/dialogs/diagram/lane_sizes_page.h"

#include <algorithm>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/number_fields.h"
#include "platform/graphics/drawing/draw_info.h"
#include "resources/properties_ids.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {
namespace {

// The order is that of the pictures in the image strip: the position here is also the image
// number, and m_pictures has one place for each.
constexpr int kPictureIds[] = {IDC_LANE_MARGIN_PICTURE, IDC_LANE_END_MARGIN_PICTURE, IDC_LANE_DEFAULT_SIZE_PICTURE};

bool IsMetric() {
    return GetMeasurementUnit() == MeasurementUnit::Centimeters;
}

}  // namespace

CLaneSizesPage::CLaneSizesPage(CProcessPropSheet& sheet)
    : CPropertyPageGrovEx(kTemplateId), m_sheet(sheet), m_values(sheet.GetValues()) {}

int CLaneSizesPage::Step(int value, const SpinStep& step, int maximum, bool metric) {
    // The multiplication comes first so that little is lost to whole-number division. With 1000
    // units to the inch, for example, a millimetre step would be 100000 / 254 = 393, then 39, and
    // a tenth of an inch 100.
    const int size = metric ? kUnitsPerInch * 100 / 254 / 10 : kUnitsPerInch / 10;
    // The step is added to the value as it is, without rounding to a multiple, and stops at 0 and
    // at the maximum.
    return std::clamp(value + (step.Up() ? size : -size), 0, maximum);
}

bool CLaneSizesPage::OnInitDialog() {
    CPropertyPageGrovEx::OnInitDialog();
    m_images = LoadImageStrip(IDB_LANE_LENGTHS);
    for (std::size_t index = 0; index < m_pictures.size(); ++index) {
        // Each label is given the strip held by m_images, which is declared before m_pictures and
        // so is released after them.
        m_pictures[index] = std::make_unique<CImageLabelCtrl>(m_images.get(), static_cast<int>(index));
        m_pictures[index]->SubclassDlgItem(kPictureIds[index], *this);
    }
    const std::string unit = LoadResString(IsMetric() ? IDS_UNIT_CENTIMETRES : IDS_UNIT_INCHES);
    for (const Field& field : kFields)
        ::SetDlgItemTextA(m_hWnd, field.unit, unit.c_str());
    return false;
}

void CLaneSizesPage::DoDataExchange(CDataExchange& dx) {
    const bool metric = IsMetric();
    // The fields are read into a copy, and a length enters m_values only after its range check. A
    // refused field therefore leaves its last valid length in place.
    LaneSheetValues values = m_values;
    for (const Field& field : kFields) {
        std::int32_t length = values.*field.value;
        DDX_Measurement(dx, field.edit, length, metric);
        DDV_MinMaxMeasurement(dx, field.edit, length, 0, field.maximumInches * kUnitsPerInch, metric);
        if (dx.IsSaving()) {
            values.*field.value = length;
            // Each valid field is kept at once, so that a later one's error keeps the earlier ones.
            m_values = values;
        }
    }
    if (dx.IsSaving()) {
        // Only the three lengths are copied. The sheet's values also hold the placement and page
        // option that the lane header page writes, and m_values has them as they were when this
        // page was made.
        LaneSheetValues& sheet = m_sheet.GetValues();
        sheet.laneMargin = m_values.laneMargin;
        sheet.endMargin = m_values.endMargin;
        sheet.defaultLaneSize = m_values.defaultLaneSize;
    }
}

bool CLaneSizesPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A length is read when its field loses the focus, not at each key, so a half-typed number is
    // not checked.
    if (HIWORD(wParam) == EN_KILLFOCUS && !IsExchangingData()) {
        for (const Field& field : kFields) {
            if (LOWORD(wParam) == field.edit) {
                SetModified(true);
                UpdateData(true);
                return true;
            }
        }
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

bool CLaneSizesPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!IsExchangingData()) {
        for (const Field& field : kFields) {
            if (const auto step = ReadSpinStep(lParam, field.spin)) {
                SetModified(true);
                // The typed text is read first so that the step starts from it; if it is refused,
                // the step starts from the last valid length in m_values. The result is then shown
                // and read back, which carries it into the sheet's values.
                UpdateData(true);
                int& value = m_values.*field.value;
                value = Step(value, *step, field.maximumInches * kUnitsPerInch, IsMetric());
                UpdateData(false);
                UpdateData(true);
                result = 0;
                return true;
            }
        }
    }
    return CPropertyPageGrovEx::OnNotify(wParam, lParam, result);
}

bool CLaneSizesPage::OnApply() {
    // A field that still has the focus has not been read by OnCommand yet, so its text is fetched
    // before the sheet applies its values.
    UpdateData(true);
    m_sheet.Apply();
    return CPropertyPageGrovEx::OnApply();
}

}  // namespace ledgrove
