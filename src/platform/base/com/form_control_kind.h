// The kinds of form control that a diagram takes, in the order of the commands that insert them. The editor's insert
// commands, the system's form control classes and our own library's classes all follow this one list; a kind's place
// in it is also what our controls' classes are numbered by.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ledgrove {

enum class FormControlKind : std::uint8_t {
    CheckBox,
    TextBox,
    CommandButton,
    OptionButton,
    ListBox,
    ComboBox,
    ToggleButton,
    SpinButton,
    ScrollBar,
    Label,
    Image,
};
inline constexpr std::size_t kFormControlKindCount = static_cast<std::size_t>(FormControlKind::Image) + 1;

/// Every kind, in order.
inline constexpr std::array<FormControlKind, kFormControlKindCount> kFormControlKinds = [] {
    std::array<FormControlKind, kFormControlKindCount> kinds{};
    for (std::size_t place = 0; place < kinds.size(); ++place)
        kinds[place] = static_cast<FormControlKind>(place);
    return kinds;
}();

}  // namespace ledgrove
