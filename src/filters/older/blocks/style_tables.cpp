// Encodes and decodes the style entries of versions 3 and 4.
#include "filters/older/blocks/style_tables.h"

#include "core/document/grov_doc.h"
#include "core/lines/line_types.h"
#include "core/model/styles/font_style.h"
#include "core/model/styles/shape_or_line_style.h"
#include "core/model/styles/style_list.h"
#include "core/text/fonts/screen_font_list.h"
#include "filters/older/blocks/chart_layouts.h"
#include "filters/older/blocks/format_parts.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/attributes/color.h"
#include "resources/document_ids.h"

namespace ledgrove::older {
namespace {

// Writes the document's default shape, line and text formats into a chart block, and reads the
// block's style tables back into the document's style lists. Encoding puts the same bytes into the
// first entry of a table and into a separate default field. Decoding gathers a table's entries
// with GetEntries; AddStyles then turns shape and line entries into named styles and applies the
// first to the document's defaults, while text entries go straight into their list. Crossovers are
// stored once for the chart, so DecodeCrossovers feeds them into the line styles.
enum class StoredCrossover : std::uint8_t { Gap = 1, None = 2 };

FixedBlock EncodeShapeStyle(const CAttributeSet& attributes) {
    FixedBlock entry{shape_style::kSize};
    const auto setFill = [&](int code, COLORREF color) {
        entry.Set(shape_style::kFillCode, code);
        entry.Set(shape_style::kFillColor, color);
    };
    const auto plain = [&](Attribute which) { return GetPlainColor(attributes, which, SpecialColors::System); };
    switch (attributes.GetAttribute(Attribute::FillKind, FillKind{})) {
    case FillKind::Solid:
    // A gradient is flattened to its FillColor, and reads back as a solid fill.
    case FillKind::Gradient:
        setFill(kSolidFill, plain(Attribute::FillColor));
        break;
    case FillKind::None:
        setFill(kHollowFill, plain(Attribute::FillColor));
        break;
    case FillKind::Pattern:
        setFill(attributes.GetAttribute(Attribute::Pattern, 0) + kFirstPatternFill, plain(Attribute::SecondColor));
        break;
    default:
        // Unlike the cases above, this stores the colour without resolving special ones, and white
        // when there is none.
        setFill(kHollowFill, attributes.GetAttribute(Attribute::FillColor, kWhite));
        break;
    }
    entry.Set(shape_style::kShadowKind, attributes.GetAttribute(Attribute::ShadowKind, kNoShadow));
    entry.Set(shape_style::kShadowOffset, attributes.GetAttribute(Attribute::ShadowOffset, 1));
    entry.Set(shape_style::kShadowColor, plain(Attribute::ShadowColor));
    entry.Set(shape_style::kPen, EncodePen(attributes, SpecialColors::System));
    return entry;
}

CAttributeSet DecodeShapeStyle(const FixedBlock& entry) {
    CAttributeSet attributes{{Attribute::FillKind, FillKind::None},
                             {Attribute::ShadowKind, entry.Get(shape_style::kShadowKind)},
                             {Attribute::ShadowOffset, entry.Get(shape_style::kShadowOffset)},
                             {Attribute::ShadowColor, entry.Get(shape_style::kShadowColor)}};
    const int code = entry.Get(shape_style::kFillCode);
    // A hollow entry keeps FillKind::None from above, and its stored colour is dropped, so
    // FillColor stays unset.
    if (code != kHollowFill) {
        attributes.SetAttribute(Attribute::FillKind, code == kSolidFill ? FillKind::Solid : FillKind::Pattern);
        attributes.SetAttribute(Attribute::FillColor, entry.Get(shape_style::kFillColor));
        attributes.SetAttribute(Attribute::SecondColor, kWindowTextColor);
    }
    if (code >= kFirstPatternFill)
        attributes.SetAttribute(Attribute::Pattern,
                                code == kFirstPatternFill ? kLastPattern : code - kFirstPatternFill - 1);
    DecodePen(entry.Get(shape_style::kPen), attributes);
    return attributes;
}

FixedBlock EncodeLineStyle(const CAttributeSet& attributes) {
    FixedBlock entry{line_style::kSize};
    entry.Set(line_style::kPen, EncodePen(attributes, SpecialColors::System));
    entry.Set(line_style::kArrows, EncodeArrows(attributes, SpecialColors::System));
    return entry;
}

// The crossovers come in by value and serve as the base: pen and arrow attributes are added to
// that copy, so the caller's set is untouched.
CAttributeSet DecodeLineStyle(const FixedBlock& entry, CAttributeSet crossovers) {
    DecodePen(entry.Get(line_style::kPen), crossovers);
    DecodeArrows(entry.Get(line_style::kArrows), crossovers);
    return crossovers;
}

CFontStyle DecodeTextStyle(const FixedBlock& entry) {
    const auto effects = FontEffects::FromBits(entry.Get(text_style::kEffects));
    CFontStyle style;
    style.faceName = entry.Get(text_style::kFace);
    style.size = entry.Get(text_style::kFontSize);
    style.bold = ToOnOff(effects.Has(FontEffect::Bold));
    style.italic = ToOnOff(effects.Has(FontEffect::Italic));
    style.underline = ToOnOff(effects.Has(FontEffect::Underline));
    style.strikeOut = ToOnOff(effects.Has(FontEffect::StrikeOut));
    style.color = entry.Get(text_style::kColor);
    // The entry gives face, size, effects and colour; EncodeStyleTables puts opacity and alignment
    // elsewhere in the chart block, so these get fixed values here.
    style.horizontalAlign = style.verticalAlign = StyleAlign::Center;
    style.opaque = OnOff::On;
    // Looked up by name, so faceName has to be set first.
    style.charSet = GetScreenFonts().GetCharset(style.faceName);
    style.angle = 0;
    style.rotation = StyleRotation::None;
    return style;
}

std::vector<FixedBlock> GetEntries(const FixedBlock& chartBlock, const StyleTable& table) {
    // The field counts the entries after the first: 0 gives one entry and 3 gives four. The cap at
    // kRoom keeps a damaged count from reading past the table into other fields.
    const std::size_t count = std::min<std::size_t>(chartBlock.Get(table.furtherCount) + 1, StyleTable::kRoom);
    std::vector<FixedBlock> entries;
    for (std::size_t index = 0; index < count; ++index)
        entries.push_back(chartBlock.Get(table.entries[index]));
    return entries;
}

void AddStyles(const std::vector<FixedBlock>& entries, const std::function<CAttributeSet(const FixedBlock&)>& decode,
               ResourceId firstName, CStyleList& list, CAttributeSet& defaults) {
    // front() needs at least one entry. The first style gets its name from the resources and its
    // attributes go into the defaults; with three entries, the other two are numbered 1 and 2.
    const CShapeOrLineStyle first{decode(entries.front())};
    list.SetStyle(first, std::nullopt, LoadResString(firstName));
    first.GetAttributes().ApplyTo(defaults);
    for (std::size_t index = 1; index < entries.size(); ++index) {
        CShapeOrLineStyle style{decode(entries[index])};
        style.SetNumberedName(static_cast<int>(index));
        list.SetStyle(style);
    }
}

}  // namespace

void EncodeStyleTables(FixedBlock& chartBlock, const CGrovDoc& document) {
    // A table's entries field is itself the place of entry 0, so no index is needed. The further
    // count is not touched: where it is 0, the table reads back as this one entry.
    const auto store = [&](PartField asDefault, const StyleTable& table, const FixedBlock& entry) {
        chartBlock.Set(asDefault, entry);
        chartBlock.Set(table.entries, entry);
    };
    const CFontStyle& font = document.GetDefaultFontStyle(DefaultFont::Shape);
    // The font record must be exactly as long as both fields, or Set throws.
    store(chart3::kDefaultText, chart3::kTextStyles, FixedBlock{font.GetOldFontRecord()});
    chartBlock.Set(chart3::kOpaqueText, font.opaque == OnOff::On);
    chartBlock.Set(chart3::kTextAlignment, font.GetOldAlignment());

    const CAttributeSet& attributes = document.GetDefaultAttributes(DefaultAttributes::Shape);
    // Shape and line entries draw on the same attribute set, so their pens come out alike.
    store(chart3::kDefaultShape, chart3::kShapeStyles, EncodeShapeStyle(attributes));
    store(chart3::kDefaultLine, chart3::kLineStyles, EncodeLineStyle(attributes));
}

void DecodeStyleTables(const FixedBlock& chartBlock, CGrovDoc& document) {
    CAttributeSet& defaults = document.GetDefaultAttributes(DefaultAttributes::Shape);
    // The order of the two tables counts: both first entries bring LineColor, LineStyle and
    // LineWidth to the same defaults, and the line's come last.
    AddStyles(GetEntries(chartBlock, chart3::kShapeStyles), DecodeShapeStyle, IDS_FIRST_SHAPE_STYLE,
              document.GetShapeStyles(), defaults);
    const auto decodeLine = [&](const FixedBlock& entry) {
        return DecodeLineStyle(entry, DecodeCrossovers(chartBlock));
    };
    AddStyles(GetEntries(chartBlock, chart3::kLineStyles), decodeLine, IDS_FIRST_LINE_STYLE, document.GetLineStyles(),
              defaults);
    for (const FixedBlock& entry : GetEntries(chartBlock, chart3::kTextStyles))
        document.GetTextStyles().SetStyle(DecodeTextStyle(entry));
}

CAttributeSet DecodeCrossovers(const FixedBlock& chartBlock) {
    // 1 is Gap, 2 is None, and another value, 0 included, becomes Arc rather than an error.
    const auto stored = static_cast<StoredCrossover>(chartBlock.Get(chart3::kCrossoverStyle));
    const CrossoverStyle style = stored == StoredCrossover::Gap    ? CrossoverStyle::Gap
                                 : stored == StoredCrossover::None ? CrossoverStyle::None
                                                                   : CrossoverStyle::Arc;
    return {{Attribute::CrossoverStyle, style}, {Attribute::CrossoverSize, chartBlock.Get(chart3::kCrossoverSize)}};
}

}  // namespace ledgrove::older
