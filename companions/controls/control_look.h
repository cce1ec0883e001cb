// How each kind of form control looks: the container draws it so in its picture, and a control that is only clicked
// draws itself so while it runs.
#pragma once

#include <objbase.h>
#include <ocidl.h>

#include "control_state.h"

#include <optional>

namespace formcontrols {

/// Draws the control over the area, which may run either way, in the context's font.
void PaintControl(HDC dc, const RECT& area, const ControlState& state);

/// Where a button that has the focus shows it, as the system's do: around a check box's or option button's caption,
/// inside a button's face; nothing for a spin button.
std::optional<RECT> FocusPlace(HDC dc, const RECT& area, const ControlState& state);

/// The picture stretched over the area, inside its frame.
void PaintPicture(HDC dc, const RECT& area, IPicture& picture);

/// Where a press in the area goes on a spin button: +1 for the arrow that counts up, -1 for the other.
int SpinStep(const RECT& area, POINT at);

}  // namespace formcontrols
