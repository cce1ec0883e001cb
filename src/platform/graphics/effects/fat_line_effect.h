// Turns a line into a band that has a fill and a border.
#pragma once

#include <cstdint>

#include "platform/base/ref.h"

namespace ledgrove {

class CSymbol;

struct CFatLineEffect {
    std::int32_t stemWidth = 0;  ///< Attribute::FilledLineWidth, the pen with which the owner draws the border
    std::int32_t style = 0;      ///< Attribute::FilledLineStyle, kept for the owner

    friend constexpr bool operator==(const CFatLineEffect&, const CFatLineEffect&) = default;

    /// The closed outline of a band along `path`, in the same native coordinates and with the same attributes. The
    /// path's line width sets the band's, and each of its arrowheads becomes a broad point.
    static Ref<CSymbol> Apply(const CSymbol& path);
};

}  // namespace ledgrove
