// Complete descriptions of a fill and of a line, and their translation to and from attribute sets.
#pragma once

#include <cstdint>

#include "platform/graphics/attributes/attribute_set.h"

namespace ledgrove {

enum class GradientKind : std::uint8_t { Linear = 0, Radial = 1, Square = 2 };

/// Where a gradient has its first colour; it runs from there to the second.
struct GRADIENTDATA {
    GradientKind kind = GradientKind::Linear;
    std::uint8_t xPercent = 0;  ///< of the centre across the figure; unused when linear
    std::uint8_t yPercent = 0;  ///< of the centre, or the linear gradient's ridge, down the figure
    std::int32_t angle = 0;     ///< tenths of a degree counterclockwise, 0 to 3600; unused when radial

    friend constexpr bool operator==(const GRADIENTDATA&, const GRADIENTDATA&) = default;

    /// Values in range are packed without loss; others are brought into range.
    std::int32_t ToAttr() const;
    static GRADIENTDATA FromAttr(std::int32_t packed);
};

/// How an area is covered, colours apart.
struct CSymFill {
    FillKind kind = FillKind::Solid;
    std::int32_t pattern = 0;
    GRADIENTDATA gradient;

    friend constexpr bool operator==(const CSymFill&, const CSymFill&) = default;

    constexpr void SetGradient(const GRADIENTDATA& data) {
        kind = FillKind::Gradient;
        gradient = data;
    }
};

struct CFillBundle : CSymFill {
    COLORREF color = kWhite;
    COLORREF secondColor = kBlack;

    friend constexpr bool operator==(const CFillBundle&, const CFillBundle&) = default;

    /// The current form, and the older one that has no gradient.
    void Write(CArchive& ar) const;
    static CFillBundle Read(CArchive& ar);
    static CFillBundle ReadOld(CArchive& ar);
};

struct Arrowhead {
    std::int32_t style = kNoArrow;
    std::int32_t size = kDefaultArrowSize;
    COLORREF color = kWindowTextColor;

    friend constexpr bool operator==(const Arrowhead&, const Arrowhead&) = default;
};

struct CLineBundle {
    /// The stored forms; the older has no arrowhead colours.
    enum class Schema { Old = 4, Current = 5 };

    COLORREF color = kBlack;
    LineStyle style = LineStyle::Solid;
    std::int32_t width = 0;  ///< logical units
    /// Kept for the files that hold them; no attribute carries them, and every line is drawn with the same ends.
    std::uint8_t capStyle = 1;
    std::uint8_t joinStyle = 2;
    Arrowhead source;
    Arrowhead dest;

    friend constexpr bool operator==(const CLineBundle&, const CLineBundle&) = default;

    constexpr bool IsVisible() const {
        return style != LineStyle::None && style != LineStyle::Null && color != kWindowColor;
    }
    /// PS_SOLID to PS_NULL.
    std::int32_t GetGdiStyle() const;
    void SetFromGdiStyle(std::int32_t gdiStyle);

    void Write(CArchive& ar, Schema schema = Schema::Current) const;
    static CLineBundle Read(CArchive& ar, Schema schema = Schema::Current);
};

/// `base` with the fill attributes that the set holds unambiguously.
CFillBundle FillBundleFromAttrSet(const CAttributeSet& attributes, CFillBundle base = {});
/// `base` with the line and arrowhead attributes that the set holds unambiguously.
CLineBundle LineBundleFromAttrSet(const CAttributeSet& attributes, CLineBundle base = {});
/// Sets every fill attribute.
void AttrSetFromFillBundle(CAttributeSet& attributes, const CFillBundle& fill);
/// Sets every line and arrowhead attribute.
void AttrSetFromLineBundle(CAttributeSet& attributes, const CLineBundle& line);

}  // namespace ledgrove
