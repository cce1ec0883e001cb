// The tables and rules that turn Qor's format codes into ours.
#include "filters/qor/convert/formats.h"

#include "core/lines/line_types.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/styles/font_style.h"
#include "core/text/fonts/font_desc.h"
#include "platform/graphics/attributes/color.h"

namespace ledgrove::qor {
namespace {

// Translates Qor's format and font records into attributes and font styles. The tables and small
// mapping functions turn single codes into ours, the helpers for shadow, border and pen write
// groups of related attributes, and the public functions combine these for fills, lines and text.
// Those that apply a format change a set or style that the caller already has, while those that
// make one run the same code on an empty set. A code outside a table falls back to 0 or to no
// crossover instead of failing.
constexpr std::array kPatterns{0, 8, 10, 12, 13, 14, 26, 3, 9, 11, 16, 6, 7, 2, 0, 15, 5, 18};
constexpr std::array kArrowheads{0, 3, 12, 50, 2, 33, 49, 4, 1, 8, 15, 35, 55, 37, 14, 28, 51};

// Qor has one list of pens, in which all but these two are solid and grow in width.
constexpr int kDottedPen = 3;
constexpr int kNoPen = 4;
constexpr int kPenWidthStep = 20;

constexpr int kSolidFill = 0;
constexpr int kPlainShadow = 1;

/// 0 for an index that the table lacks.
int LookUp(std::span<const int> table, int index) {
    // The lower bound matters as much as the upper, since the cast would turn a negative index
    // into a huge one. Fill pattern 2 gives 10, and 18, one past the last entry, gives 0.
    return index >= 0 && index < std::ssize(table) ? table[static_cast<std::size_t>(index)] : 0;
}

int GetPenWidth(int pen) {
    // Pen 0 gives 20, pen 2 gives 60 and pen 5 gives 120. The callers sort out the dotted pen and
    // the missing one first, so 3 and 4 do not get here.
    return (pen + 1) * kPenWidthStep;
}

StyleAlign MapPlacement(int placement) {
    // Serves both directions: 0 is the start, 1 the centre, and any other code the end.
    if (placement == 0)
        return StyleAlign::Start;
    return placement == 1 ? StyleAlign::Center : StyleAlign::End;
}

StyleRotation MapRotation(int alignment) {
    // Alignment 1 turns the text by three quarters and 2 by one quarter; any other value leaves it
    // unrotated.
    if (alignment == 1)
        return StyleRotation::ThreeQuarters;
    return alignment == 2 ? StyleRotation::Quarter : StyleRotation::None;
}

/// The codes 5 to 8 repeat 1 to 4.
CrossoverStyle MapCrossover(int code) {
    using enum CrossoverStyle;
    constexpr std::array kStyles{None, Arc, Triangle, Square, Gap, Arc, Triangle, Square, Gap};
    return code >= 0 && code < std::ssize(kStyles) ? kStyles[static_cast<std::size_t>(code)] : None;
}

void ApplyShadow(CAttributeSet& attributes, const QorFormatRecord& format) {
    // Transparency overrides the record's shadow flag. All three attributes are written in either
    // case, so a shadow that the set held before is switched off.
    const bool shown = format.shadow && !format.transparent;
    attributes.SetAttribute(Attribute::ShadowColor, shown ? format.shadowColor : kWindowColor);
    attributes.SetAttribute(Attribute::ShadowKind, shown ? kPlainShadow : kNoShadow);
    attributes.SetAttribute(Attribute::ShadowOffset, shown ? 1 : 0);
}

void ApplyBorder(CAttributeSet& attributes, const QorFormatRecord& format) {
    // Without a pen the border takes the window colour, and its style and width stay as they were.
    // Beyond the colour, a dotted border sets only the style and a solid one only the width.
    attributes.SetAttribute(Attribute::LineColor, format.borderStyle == kNoPen ? kWindowColor : format.borderColor);
    if (format.borderStyle == kDottedPen)
        attributes.SetAttribute(Attribute::LineStyle, LineStyle::Dot);
    else if (format.borderStyle != kNoPen)
        attributes.SetAttribute(Attribute::LineWidth, GetPenWidth(format.borderStyle));
}

void ApplyPen(CAttributeSet& attributes, const QorFormatRecord& format) {
    // The arrowheads share the line's colour, also when that becomes the window colour for want of
    // a pen.
    for (const Attribute color : {Attribute::LineColor, Attribute::SourceArrowColor, Attribute::DestArrowColor})
        attributes.SetAttribute(color, format.lineWidth == kNoPen ? kWindowColor : format.lineColor);
    if (format.lineWidth == kDottedPen) {
        attributes.SetAttribute(Attribute::LineStyle, LineStyle::Dot);
    } else if (format.lineWidth == kNoPen) {
        attributes.SetAttribute(Attribute::LineStyle, LineStyle::Null);
    } else {
        // The style is named even though it is plain, because the set may hold another from
        // before. Width and arrow sizes are written for these pens alone; the dotted and the
        // missing pen leave them unchanged.
        attributes.SetAttribute(Attribute::LineStyle, LineStyle::Solid);
        attributes.SetAttribute(Attribute::LineWidth, GetPenWidth(format.lineWidth));
        attributes.SetAttribute(Attribute::SourceArrowSize, kDefaultArrowSize);
        attributes.SetAttribute(Attribute::DestArrowSize, kDefaultArrowSize);
    }
}

}  // namespace

void QorApplyFontRecord(CFontStyle& style, const QorFontRecord& font, const QorFormatRecord& format,
                        WithOpaque opaque) {
    style.verticalAlign = MapPlacement(format.verticalPlacement);
    style.horizontalAlign = MapPlacement(format.horizontalPlacement);
    style.bold = ToOnOff(font.bold);
    style.italic = ToOnOff(font.italic);
    style.underline = ToOnOff(font.underline);
    style.strikeOut = ToOnOff(font.strikeout);
    style.rotation = MapRotation(font.alignment);
    style.color = font.color;
    // The inverse of the record's transparent flag. Callers that pass No keep the value that the
    // style came with.
    if (opaque == WithOpaque::Yes)
        style.opaque = ToOnOff(!format.transparent);

    // A font that the document lacks has neither, and no text can be set without them.
    if (font.points > 0)
        style.size = PointsToSize(font.points);
    if (!font.faceName.empty())
        style.faceName = font.faceName;
}

void QorApplyFillFormat(CAttributeSet& attributes, const QorFormatRecord& format, WithShadowAndBorder outline) {
    // Transparency is tested first, so the pattern code of a transparent format is not looked at.
    if (format.transparent) {
        attributes.SetAttribute(Attribute::FillKind, FillKind::None);
    } else if (format.fillPattern == kSolidFill) {
        attributes.SetAttribute(Attribute::FillKind, FillKind::Solid);
    } else {
        attributes.SetAttribute(Attribute::FillKind, FillKind::Pattern);
        attributes.SetAttribute(Attribute::Pattern, LookUp(kPatterns, format.fillPattern));
    }
    attributes.SetAttribute(Attribute::FillColor, format.transparent ? kWindowColor : format.fillColor);
    attributes.SetAttribute(Attribute::SecondColor, format.fillBackgroundColor);
    attributes.SetAttribute(Attribute::ThreeDKind, kNo3D);
    // With No, the shadow and the border keep what the set held, or stay unset in an empty one.
    if (outline == WithShadowAndBorder::Yes) {
        ApplyShadow(attributes, format);
        ApplyBorder(attributes, format);
    }
}

void QorApplyLineFormat(CAttributeSet& attributes, const QorFormatRecord& format, const LineFormatOptions& options) {
    ApplyPen(attributes, format);
    if (options.arrowheads) {
        attributes.SetAttribute(Attribute::SegmentArrows, format.arrowheadOption == 0);
        attributes.SetAttribute(Attribute::SourceArrowStyle, LookUp(kArrowheads, format.startArrowhead));
        attributes.SetAttribute(Attribute::DestArrowStyle, LookUp(kArrowheads, format.endArrowhead));
    }
    // Written on each call, so the default options set it to false.
    attributes.SetAttribute(Attribute::OffPage, options.offPage);
    // An absent code leaves the attribute alone, unlike code 0, which sets it to None.
    if (options.crossover)
        attributes.SetAttribute(Attribute::CrossoverStyle, MapCrossover(*options.crossover));
}

CAttributeSet MakeFillAttributes(const QorFormatRecord& format, WithShadowAndBorder outline) {
    CAttributeSet attributes;
    QorApplyFillFormat(attributes, format, outline);
    return attributes;
}

CAttributeSet MakeLineAttributes(const QorFormatRecord& format, const LineFormatOptions& options) {
    CAttributeSet attributes;
    QorApplyLineFormat(attributes, format, options);
    return attributes;
}

void ApplyFontToObject(CDiagramObject& object, const QorFontRecord& font, const QorFormatRecord& format,
                       WithOpaque opaque) {
    // The text has to exist before its format is read. Starting from the present format keeps what
    // the records do not supply, such as the size when the font has no points.
    object.InitDefaultText(0);
    CFontStyle style;
    object.GetCharFormat(style, 0);
    QorApplyFontRecord(style, font, format, opaque);
    object.SetCharFormat(style, 0);
}

}  // namespace ledgrove::qor
