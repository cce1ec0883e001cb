// Fills and lines to and from attribute sets and their stored forms.
#include "platform/graphics/attributes/bundles.h"

#include "platform/base/io/archive.h"

#include <algorithm>

namespace ledgrove {
namespace {

// A packed gradient, from its lowest bit on: the angle, the two percentages, the kind.
constexpr int kXShift = 12;
constexpr int kYShift = 19;
constexpr int kKindShift = 26;
// The fields take 12, 7, 7 and 2 bits, enough for 3600, 100, 100 and the three kinds. Together
// they fill 28 bits, so a packed gradient is never negative.
constexpr std::int32_t kAngleMask = 0xFFF;
constexpr std::int32_t kPercentMask = 0x7F;
constexpr std::int32_t kKindMask = 0x3;

constexpr std::int32_t kWholeTurn = 3600;
constexpr std::uint8_t kWhole = 100;

// Caps percentages at 100, turns an unknown kind into Linear and wraps an angle into one turn. The
// second addition of a turn is for negative angles, whose remainder is negative in C++: -450
// becomes 3150. Exactly 3600 counts as in range and stays, so it is not folded to 0.
GRADIENTDATA BringIntoRange(const GRADIENTDATA& data) {
    const bool angleFits = data.angle >= 0 && data.angle <= kWholeTurn;
    return {data.kind <= GradientKind::Square ? data.kind : GradientKind::Linear, std::min(data.xPercent, kWhole),
            std::min(data.yPercent, kWhole),
            angleFits ? data.angle : (data.angle % kWholeTurn + kWholeTurn) % kWholeTurn};
}

// Ties one end of a line to its three attributes. The member pointer lets the same loop body serve
// both ends, in reading as in writing.
struct ArrowAttributes {
    Arrowhead CLineBundle::*arrow;
    Attribute style;
    Attribute size;
    Attribute color;
};

constexpr ArrowAttributes kArrows[] = {
    {&CLineBundle::source, Attribute::SourceArrowStyle, Attribute::SourceArrowSize, Attribute::SourceArrowColor},
    {&CLineBundle::dest, Attribute::DestArrowStyle, Attribute::DestArrowSize, Attribute::DestArrowColor},
};

// The current value is its own fallback, so an absent or ambiguous attribute leaves it untouched.
template <class T>
void Take(const CAttributeSet& attributes, Attribute id, T& value) {
    value = attributes.GetAttribute(id, value);
}

}  // namespace

// A radial gradient centred at 50, 50 with angle 0 packs to (1 << 26) + (50 << 19) + (50 << 12) =
// 93528064.
std::int32_t GRADIENTDATA::ToAttr() const {
    const GRADIENTDATA data = BringIntoRange(*this);
    return data.angle | data.xPercent << kXShift | data.yPercent << kYShift |
           static_cast<std::int32_t>(data.kind) << kKindShift;
}

GRADIENTDATA GRADIENTDATA::FromAttr(std::int32_t packed) {
    // ToAttr gives no negative number, so one here, such as kAbsent, is no packed gradient and
    // yields the default one.
    if (packed < 0)
        return {};
    // The fields can hold more than the ranges allow: a percentage of 127 comes out as 100, an
    // angle of 4095 as 495, and kind 3 as Linear.
    return BringIntoRange({static_cast<GradientKind>(packed >> kKindShift & kKindMask),
                           static_cast<std::uint8_t>(packed >> kXShift & kPercentMask),
                           static_cast<std::uint8_t>(packed >> kYShift & kPercentMask), packed & kAngleMask});
}

// The order of the fields is the stored format. The gradient comes last, which lets Read take the
// older form first and then only the gradient.
void CFillBundle::Write(CArchive& ar) const {
    ar.Write<FillKind>(kind);
    ar.Write<std::int32_t>(pattern);
    ar.Write<std::uint32_t>(color);
    ar.Write<std::uint32_t>(secondColor);
    ar.Write<std::int32_t>(gradient.ToAttr());
}

CFillBundle CFillBundle::Read(CArchive& ar) {
    CFillBundle fill = ReadOld(ar);
    fill.gradient = GRADIENTDATA::FromAttr(ar.Read<std::int32_t>());
    return fill;
}

CFillBundle CFillBundle::ReadOld(CArchive& ar) {
    CFillBundle fill;
    fill.kind = ar.Read<FillKind>();
    fill.pattern = ar.Read<std::int32_t>();
    fill.color = ar.Read<std::uint32_t>();
    fill.secondColor = ar.Read<std::uint32_t>();
    return fill;
}

// None is -2, which GDI does not know, so it goes out as PS_NULL. Numbers outside the enumeration
// draw solid.
std::int32_t CLineBundle::GetGdiStyle() const {
    if (style == LineStyle::None)
        return PS_NULL;
    return style >= LineStyle::Solid && style <= LineStyle::Null ? static_cast<std::int32_t>(style) : PS_SOLID;
}

// Not an exact inverse of GetGdiStyle: both None and Null go out as PS_NULL, and that comes back
// as None. A GDI style above PS_NULL, such as PS_INSIDEFRAME, becomes Solid.
void CLineBundle::SetFromGdiStyle(std::int32_t gdiStyle) {
    if (gdiStyle == PS_NULL) {
        style = LineStyle::None;
    } else {
        style = gdiStyle >= PS_SOLID && gdiStyle < PS_NULL ? static_cast<LineStyle>(gdiStyle) : LineStyle::Solid;
    }
}

void CLineBundle::Write(CArchive& ar, Schema schema) const {
    ar.Write<std::uint32_t>(color);
    ar.Write<LineStyle>(style);
    ar.Write<std::int32_t>(width);
    ar.Write<std::uint8_t>(capStyle);
    ar.Write<std::uint8_t>(joinStyle);
    for (const Arrowhead* arrow : {&source, &dest}) {
        ar.Write<std::int32_t>(arrow->style);
        ar.Write<std::int32_t>(arrow->size);
        // The colour sits between the two arrowheads, so the old form is not a prefix of the
        // current one. Reading needs the same schema as writing, or everything from the second
        // arrowhead on is misread.
        if (schema == Schema::Current)
            ar.Write<std::uint32_t>(arrow->color);
    }
}

CLineBundle CLineBundle::Read(CArchive& ar, Schema schema) {
    CLineBundle line;
    line.color = ar.Read<std::uint32_t>();
    line.style = ar.Read<LineStyle>();
    line.width = ar.Read<std::int32_t>();
    line.capStyle = ar.Read<std::uint8_t>();
    line.joinStyle = ar.Read<std::uint8_t>();
    for (Arrowhead* arrow : {&line.source, &line.dest}) {
        arrow->style = ar.Read<std::int32_t>();
        arrow->size = ar.Read<std::int32_t>();
        // In the old form the arrowheads keep their default colour, kWindowTextColor.
        if (schema == Schema::Current)
            arrow->color = ar.Read<std::uint32_t>();
    }
    return line;
}

CFillBundle FillBundleFromAttrSet(const CAttributeSet& attributes, CFillBundle base) {
    Take(attributes, Attribute::FillColor, base.color);
    Take(attributes, Attribute::SecondColor, base.secondColor);
    Take(attributes, Attribute::Pattern, base.pattern);
    Take(attributes, Attribute::FillKind, base.kind);
    // The attribute holds the packed form, so Take cannot serve here. Unpacking only a found value
    // keeps the base's gradient; unpacking kAbsent would replace it with the default.
    if (const auto packed = attributes.Find(Attribute::Gradient))
        base.gradient = GRADIENTDATA::FromAttr(*packed);
    return base;
}

CLineBundle LineBundleFromAttrSet(const CAttributeSet& attributes, CLineBundle base) {
    Take(attributes, Attribute::LineColor, base.color);
    Take(attributes, Attribute::LineStyle, base.style);
    Take(attributes, Attribute::LineWidth, base.width);
    for (const auto& [arrow, style, size, color] : kArrows) {
        Take(attributes, style, (base.*arrow).style);
        Take(attributes, size, (base.*arrow).size);
        Take(attributes, color, (base.*arrow).color);
    }
    return base;
}

// All five are stored whatever the kind, so a solid fill also overwrites the set's pattern and
// gradient. A gradient out of range enters the set already corrected by ToAttr.
void AttrSetFromFillBundle(CAttributeSet& attributes, const CFillBundle& fill) {
    attributes.SetAttribute(Attribute::FillColor, fill.color);
    attributes.SetAttribute(Attribute::SecondColor, fill.secondColor);
    attributes.SetAttribute(Attribute::Gradient, fill.gradient.ToAttr());
    attributes.SetAttribute(Attribute::Pattern, fill.pattern);
    attributes.SetAttribute(Attribute::FillKind, fill.kind);
}

void AttrSetFromLineBundle(CAttributeSet& attributes, const CLineBundle& line) {
    attributes.SetAttribute(Attribute::LineColor, line.color);
    attributes.SetAttribute(Attribute::LineStyle, line.style);
    attributes.SetAttribute(Attribute::LineWidth, line.width);
    for (const auto& [arrow, style, size, color] : kArrows) {
        attributes.SetAttribute(style, (line.*arrow).style);
        attributes.SetAttribute(size, (line.*arrow).size);
        attributes.SetAttribute(color, (line.*arrow).color);
    }
}

}  // namespace ledgrove
