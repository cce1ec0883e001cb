// Draws pictures that are turned or partly transparent, neither of which GDI does in every context.
#pragma once

#include <functional>
#include <optional>

#include "platform/graphics/drawing/draw_info.h"

namespace ledgrove {

/// Draws a picture upright over a rectangle of a context.
using PictureSource = std::function<void(HDC, const Rect&)>;

/// Resamples the picture into the frame to which `frame` takes the unit square, in logical coordinates. Pixels of the
/// colour `transparent`, which is also the colour of what the source leaves unpainted, are not drawn.
void PaintResampled(CDrawInfo& info, const CXForm2D& frame, std::optional<COLORREF> transparent,
                    const PictureSource& source);

}  // namespace ledgrove
