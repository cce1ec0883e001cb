// The exchange of data between a dialog's controls and its members, and the checks of what was read.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/base/exceptions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/dialog.h"

namespace ledgrove {
namespace {

std::string GetText(HWND control) {
    const int length = ::GetWindowTextLengthA(control);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(control, text.data(), length + 1)));
    return text;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// The whole text must be the number; a leading plus sign is allowed.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trimmed(text);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool IsRadioButton(HWND window) {
    if (::SendMessageA(window, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
        return true;
    const auto type = ::GetWindowLongPtrA(window, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

/// The radio buttons of the group that begins at `first`, in their order among the siblings.
std::vector<HWND> RadioGroup(HWND first) {
    std::vector<HWND> group;
    for (HWND window = first; window; window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (window != first && (::GetWindowLongPtrA(window, GWL_STYLE) & WS_GROUP))
            break;
        if (IsRadioButton(window))
            group.push_back(window);
    }
    return group;
}

std::string FormatReal(double value, int precision) {
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%.*g", precision, value);
    return text.data();
}

}  // namespace

HWND CDataExchange::PrepareControl(int id) {
    HWND control = m_dialog.GetDlgItem(id);
    if (!control)
        throw std::logic_error("a dialog's data exchange names a control that it does not have");
    m_lastControl = control;
    m_lastIsEdit = false;
    return control;
}

HWND CDataExchange::PrepareEditControl(int id) {
    HWND control = PrepareControl(id);
    m_lastIsEdit = true;
    return control;
}

void CDataExchange::Fail(UINT promptId, const std::string& text) {
    const std::string prompt = text.empty() && promptId != 0 ? LoadResString(promptId) : text;
    if (!prompt.empty())
        ShowMessageBox(prompt, MB_ICONEXCLAMATION, promptId);
    if (m_lastControl) {
        ::SetFocus(m_lastControl);
        if (m_lastIsEdit)
            ::SendMessageA(m_lastControl, EM_SETSEL, 0, -1);
    }
    throw CUserException();
}

namespace {
/// A text that the control shows already stays as it is, so that the caret and the selection of an edit that is being
/// typed in stay where they are.
void ShowText(HWND control, const std::string& text) {
    if (GetText(control) != text)
        ::SetWindowTextA(control, text.c_str());
}
}  // namespace

void DDX_Text(CDataExchange& dx, int id, std::string& value) {
    HWND control = dx.PrepareEditControl(id);
    if (dx.IsSaving())
        value = GetText(control);
    else
        ShowText(control, value);
}

namespace {
template <class Number>
void ExchangeNumber(CDataExchange& dx, int id, Number& value, UINT prompt) {
    HWND control = dx.PrepareEditControl(id);
    if (!dx.IsSaving()) {
        ShowText(control, std::to_string(value));
        return;
    }
    const auto read = ParseNumber<Number>(GetText(control));
    if (!read)
        dx.Fail(prompt);
    value = *read;
}
}  // namespace

void DDX_Text(CDataExchange& dx, int id, int& value) {
    ExchangeNumber(dx, id, value, prompt_ids::kParseInteger);
}

void DDX_Text(CDataExchange& dx, int id, unsigned& value) {
    ExchangeNumber(dx, id, value, prompt_ids::kParseInteger);
}

void DDX_Text(CDataExchange& dx, int id, double& value, int precision) {
    HWND control = dx.PrepareEditControl(id);
    if (!dx.IsSaving()) {
        ShowText(control, FormatReal(value, precision));
        return;
    }
    const auto read = ParseNumber<double>(GetText(control));
    if (!read || !std::isfinite(*read))
        dx.Fail(prompt_ids::kParseReal);
    value = *read;
}

void DDX_Check(CDataExchange& dx, int id, int& value) {
    HWND control = dx.PrepareControl(id);
    if (dx.IsSaving())
        value = static_cast<int>(::SendMessageA(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void CheckRadioGroup(HWND dialog, std::initializer_list<int> group, int chosen) {
    for (const int id : group)
        ::CheckDlgButton(dialog, id, id == chosen ? BST_CHECKED : BST_UNCHECKED);
}

void DDX_Radio(CDataExchange& dx, int id, int& value) {
    const std::vector<HWND> group = RadioGroup(dx.PrepareControl(id));
    if (dx.IsSaving()) {
        value = -1;
        for (std::size_t index = 0; index < group.size(); ++index) {
            if (::SendMessageA(group[index], BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = static_cast<int>(index);
        }
        return;
    }
    for (std::size_t index = 0; index < group.size(); ++index)
        ::SendMessageA(group[index], BM_SETCHECK, static_cast<int>(index) == value ? BST_CHECKED : BST_UNCHECKED, 0);
}

void DDX_CBIndex(CDataExchange& dx, int id, int& index) {
    HWND control = dx.PrepareControl(id);
    if (dx.IsSaving())
        index = static_cast<int>(::SendMessageA(control, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange& dx, int id, std::string& value) {
    HWND control = dx.PrepareEditControl(id);
    if (dx.IsSaving()) {
        value = GetText(control);
        return;
    }
    // A text that no row has is shown in the edit part; a drop-down list has none and shows no selection.
    if (::SendMessageA(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.c_str())) ==
        CB_ERR) {
        ::SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        ::SetWindowTextA(control, value.c_str());
    }
}

void DDX_LBIndex(CDataExchange& dx, int id, int& index) {
    HWND control = dx.PrepareControl(id);
    if (dx.IsSaving())
        index = static_cast<int>(::SendMessageA(control, LB_GETCURSEL, 0, 0));
    else
        ::SendMessageA(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_Control(CDataExchange& dx, int id, CWnd& control) {
    if (control.GetSafeHwnd())
        return;
    dx.PrepareControl(id);
    control.SubclassDlgItem(static_cast<UINT>(id), dx.GetDialog());
}

void DDV_MaxChars(CDataExchange& dx, const std::string& value, int maxChars) {
    if (!dx.IsSaving()) {
        // The control is the one that the exchange before this check prepared.
        if (HWND control = dx.GetLastControl())
            ::SendMessageA(control, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
        return;
    }
    if (static_cast<int>(value.size()) > maxChars)
        dx.Fail(prompt_ids::kTextTooLong, FormatResString(prompt_ids::kTextTooLong, maxChars));
}

void DDV_MinMaxInt(CDataExchange& dx, int value, int minimum, int maximum) {
    if (dx.IsSaving() && (value < minimum || value > maximum))
        dx.Fail(prompt_ids::kOutOfRange, FormatResString(prompt_ids::kOutOfRange, minimum, maximum));
}

void DDV_MinMaxUInt(CDataExchange& dx, unsigned value, unsigned minimum, unsigned maximum) {
    if (dx.IsSaving() && (value < minimum || value > maximum))
        dx.Fail(prompt_ids::kOutOfRange, FormatResString(prompt_ids::kOutOfRange, minimum, maximum));
}

void DDV_MinMaxDouble(CDataExchange& dx, double value, double minimum, double maximum) {
    if (dx.IsSaving() && !(value >= minimum && value <= maximum))
        dx.Fail(prompt_ids::kOutOfRange,
                FormatResString(prompt_ids::kOutOfRange, FormatReal(minimum, 6), FormatReal(maximum, 6)));
}

}  // namespace ledgrove
