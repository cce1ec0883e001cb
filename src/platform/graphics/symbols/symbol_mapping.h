// Where the figures of a symbol go on the page.
#pragma once

#include "platform/graphics/geometry/outline.h"
#include "platform/graphics/symbols/form_fit.h"

namespace ledgrove {

struct SymbolMapping {
    CXForm2D toPage;  ///< from native coordinates
    const CFormFit* formFit = nullptr;
    CXForm2D frame{};  ///< from the unit square to the frame, for the form fit

    /// Warps what `toPage` has placed.
    void Fit(Outline& outline) const {
        const std::optional<CXForm2D> toSquare = formFit ? frame.Inverse() : std::nullopt;
        if (toSquare)
            outline.MapPoints([&](PointF point) { return frame.Transform(formFit->Warp(toSquare->Transform(point))); });
    }
};

/// Takes the unit square to a rectangle.
inline CXForm2D UnitSquareTo(const Rect& rect) {
    const PointF size = ToPointF(rect.BottomRight()) - ToPointF(rect.TopLeft());
    return {{size.x, 0}, {0, size.y}, ToPointF(rect.TopLeft())};
}

}  // namespace ledgrove
