// What the editor and our own library of form controls agree on: the library's file and the class of each kind.
// Diagrams take these where the system has no form controls.
#pragma once

#include "platform/base/com/form_control_kind.h"
#include "platform/base/system/win32.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace ledgrove {

/// The library that serves them, beside ours.
inline constexpr char kStandInControlsFileName[] = "formcontrols.dll";

/// One family of classes, told apart by the first field; the check box's is the one that earlier diagrams hold.
constexpr CLSID StandInControlClass(FormControlKind kind) {
    return {0x4F2C8A13U + static_cast<std::uint8_t>(kind),
            0x6B3D,
            0x4E59,
            {0xA1, 0xC7, 0x2D, 0x9E, 0x5B, 0x08, 0xF3, 0x11}};
}

/// The kind whose stand-in class it is, or nothing.
constexpr std::optional<FormControlKind> FindStandInControlKind(const CLSID& classId) {
    const CLSID first = StandInControlClass(FormControlKind::CheckBox);
    if (classId.Data1 < first.Data1 || classId.Data1 >= first.Data1 + kFormControlKindCount ||
        classId.Data2 != first.Data2 || classId.Data3 != first.Data3)
        return std::nullopt;
    for (std::size_t i = 0; i < sizeof first.Data4; ++i) {
        if (classId.Data4[i] != first.Data4[i])
            return std::nullopt;
    }
    return static_cast<FormControlKind>(classId.Data1 - first.Data1);
}

}  // namespace ledgrove
