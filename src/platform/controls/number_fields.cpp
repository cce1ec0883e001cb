// The exchanges of numbers, lengths, percentages and colours.
#include "platform/controls/number_fields.h"

#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_button.h"
#include "platform/controls/number_text.h"
#include "platform/graphics/drawing/draw_info.h"

namespace ledgrove {
namespace {

/// The prompts of a field that holds no number and of a number out of range.
constexpr UINT kInvalidNumber = prompt_ids::kParseReal;
constexpr UINT kNumberOutOfRange = prompt_ids::kOutOfRange;
/// A field's text is read into 32 characters.
constexpr int kLongestField = 31;

std::string FieldText(HWND field) {
    char text[kLongestField + 1]{};
    GetWindowTextA(field, text, sizeof(text));
    return text;
}

/// Saving: the field's number, or a failed exchange. Loading: the number into the field.
void ExchangeNumber(CDataExchange& dx, int id, double& value) {
    const HWND field = dx.PrepareEditControl(id);
    if (!dx.IsSaving()) {
        SetWindowTextA(field, DoubleToStrLocale(value).c_str());
        return;
    }
    double read = 0;
    if (!SimpleFloatParseLocale(FieldText(field), read))
        dx.Fail(kInvalidNumber);
    value = read;
}

}  // namespace

void DDX_TextLocale(CDataExchange& dx, int id, double& value) {
    ExchangeNumber(dx, id, value);
}

void DDX_TextLocale(CDataExchange& dx, int id, float& value) {
    double wide = value;
    ExchangeNumber(dx, id, wide);
    value = static_cast<float>(wide);
}

void FailMinMaxRealLocale(CDataExchange& dx, int id, double minimum, double maximum, UINT promptId) {
    if (!dx.IsSaving())
        return;
    const std::string low = DoubleToStrLocale(minimum);
    const std::string high = DoubleToStrLocale(maximum);
    const HWND field = dx.PrepareEditControl(id);
    SetWindowTextA(field, high.c_str());
    dx.Fail(promptId, FormatResString(promptId, low, high));
}

void DDV_MinMaxDoubleLocale(CDataExchange& dx, int id, const double& value, double minimum, double maximum) {
    if (value < minimum || value > maximum)
        FailMinMaxRealLocale(dx, id, minimum, maximum, kNumberOutOfRange);
}

void DDX_Measurement(CDataExchange& dx, int id, std::int32_t& length, bool metric) {
    if (dx.IsSaving()) {
        double typed = 0;
        ExchangeNumber(dx, id, typed);
        length = metric ? CDrawInfo::CentimeterstoLP(typed) : CDrawInfo::InchestoLP(typed);
        return;
    }
    double shown = RoundLengthForDisplay(metric ? CDrawInfo::LPtoCentimeters(length) : CDrawInfo::LPtoInches(length));
    ExchangeNumber(dx, id, shown);
}

void DDV_MinMaxMeasurement(CDataExchange& dx, int id, std::int32_t length, std::int32_t minimum, std::int32_t maximum,
                           bool metric) {
    if (length >= minimum && length <= maximum)
        return;
    const auto inUnit = [metric](std::int32_t value) {
        return metric ? CDrawInfo::LPtoCentimeters(value) : CDrawInfo::LPtoInches(value);
    };
    FailMinMaxRealLocale(dx, id, inUnit(minimum), inUnit(maximum), kNumberOutOfRange);
}

void DDX_Percent(CDataExchange& dx, int id, double& fraction) {
    if (dx.IsSaving()) {
        double percent = 0;
        ExchangeNumber(dx, id, percent);
        fraction = percent * 0.01;
        return;
    }
    const HWND field = dx.PrepareEditControl(id);
    SetWindowTextA(field, (DoubleToStrLocale(fraction * 100) + "%").c_str());
}

void DDX_ComboBtn(CDataExchange& dx, int id, COLORREF& color) {
    const HWND button = dx.PrepareControl(id);
    if (dx.IsSaving())
        color = static_cast<COLORREF>(SendMessageA(button, kColorButtonGetColor, 0, 0));
    else
        SendMessageA(button, kColorButtonSetColor, 0, static_cast<LPARAM>(color));
}

}  // namespace ledgrove
