// The page setup, lane formats, off-page options and default styles of an imported chart.
#include "filters/qor/convert/settings/chart_settings.h"

#include "core/diagramtypes/lanes/departments.h"
#include "core/document/doc_defaults.h"
#include "core/lines/offpage/off_page_connectors.h"
#include "core/model/chart/chart.h"
#include "core/model/page/header_footer.h"
#include "core/model/page/page_layout.h"
#include "core/model/styles/font_style.h"
#include "filters/qor/convert/formats.h"
#include "filters/qor/convert/labels.h"

namespace ledgrove::qor {
namespace {

// Copies the chart-wide settings and default styles of a Qor chart into the target chart.
// QorImportChartSettings handles the lane layout, page setup, header and footer, node style and
// off-page connectors. QorImportDefaultStyles handles the number labels and the fonts and
// attributes that new objects start with, mostly by way of the kDefaultRoles table. Both read
// format and font records by index through the import state and write to chart.target. Where a
// page record or style index is absent, the target keeps the values it had.
constexpr int kLandscape = 2;
// Serves both for margins, stored in hundredths of an inch, and for the scale, stored in percent.
constexpr int kHundredths = 100;
constexpr int kLaneMargin = 120;
constexpr int kLaneEndMargin = 400;
constexpr int kNoStyle = -1;

Margins ReadMargins(const QorRecord& page) {
    using namespace page_setup;
    // Multiplying before dividing keeps margins below an inch: 50 gives half of kUnitsPerInch,
    // whereas 50 / 100 in integers would be 0.
    const auto read = [&](Field<std::int16_t> margin) { return page.Get(margin) * kUnitsPerInch / kHundredths; };
    if (page.Get(kHasMargins) == 0)
        return {};
    return {read(kLeftMargin), read(kTopMargin), read(kRightMargin), read(kBottomMargin)};
}

void ImportPageSetup(CPageLayout& layout, const QorRecord& page) {
    using namespace page_setup;
    // Turned only when the orientation differs, since a swap of a page that is already right would
    // undo it. It comes before the setup is copied, so that the copy written back below belongs to
    // the turned page.
    if (layout.IsLandscape() != (page.Get(kOrientation) == kLandscape))
        layout.SwapOrientation();

    PageSetup setup = layout.GetSetup();
    const int percent = page.Get(kScalePercent);
    // A negative percentage means a fixed scale of 1.0, whatever the mode says. With 75, the scale
    // is 0.75, and the mode decides between a fixed scale and a fixed number of pages.
    setup.scaleMode = percent < 0 || page.Get(kScaleMode) != 0 ? PageScaleMode::FixedScale : PageScaleMode::FixedPages;
    setup.scale = percent < 0 ? 1.0 : static_cast<double>(percent) / kHundredths;
    setup.pagesAcross = page.Get(kPagesAcross);
    setup.pagesDown = page.Get(kPagesDown);
    // Pages overlap only when the record has no margins, the same case in which ReadMargins
    // returns default ones. The overlap width is set in both cases.
    setup.overlapPages = page.Get(kHasMargins) == 0;
    setup.overlapWidth = kUnitsPerInch / 2;
    setup.printBorder = page.Get(kLayoutOption);
    setup.pageOrder = page.Get(kPageOrder) != 0 ? PageOrder::DownThenAcross : PageOrder::AcrossThenDown;
    setup.margins = ReadMargins(page);
    layout.SetSetup(setup);
}

void ImportBand(const ChartImport& chart, PageBand band, QorHandle handle) {
    // If the band's record is not found, the loop still runs on a zeroed one, so SetPlainText is
    // called for each part and replaces the text it had.
    const QorRecord parts = chart.heap.Find(handle).value_or(QorRecord::Zeroed(page_text::kSize));
    for (const BandPart part : kBandParts) {
        std::string text;
        for (const QorRecord& entry : chart.heap.Entries(parts, page_text::kParts[static_cast<int>(part)])) {
            // The elements of a part are joined without a separator, so "Page " and "1" become
            // "Page 1". An element that is not found is passed over.
            if (const std::optional<QorRecord> element = chart.heap.Find(entry.Get(kHandleEntry)))
                text += chart.heap.Text(element->Get(page_text::kElementText));
        }
        chart.target.GetPageLayout().GetHeaderFooter().SetPlainText(band, part, text);
    }
}

// Lets the line functions draw a border: they read the line fields, so the border's style and
// colour are put there. It changes its own copy, so the caller can still use the format's real
// line afterwards, as ImportLaneSettings does with the area.
QorFormatRecord WithBorderAsLine(QorFormatRecord format) {
    format.lineWidth = format.borderStyle;
    format.lineColor = format.borderColor;
    return format;
}

Flags<LaneHeader> MapHeaderPlacement(int placement) {
    switch (placement) {
    case 0:
        return LaneHeader::Hidden;
    case 2:
        return LaneHeader::AtEnd;
    case 3:
        return Flags<LaneHeader>{LaneHeader::AtStart} | LaneHeader::AtEnd;
    // Covers 1 as well as any unknown number.
    default:
        return LaneHeader::AtStart;
    }
}

void ImportLaneSettings(const ChartImport& chart) {
    using namespace chart_info;
    CDepartments& lanes = chart.target.GetDepartments();
    const QorFormatRecord area = chart.document.ReadFormat(chart.info.Get(kLaneAreaFormat));
    const QorFormatRecord nameBox = chart.document.ReadFormat(chart.info.Get(kLaneNameFormat));
    CAttributeSet areaAndFrame = MakeFillAttributes(area, WithShadowAndBorder::No);
    // The area format supplies two different lines: its border goes round the header, and its own
    // line divides the lanes. The header divider takes the border of the name box.
    QorApplyLineFormat(areaAndFrame, WithBorderAsLine(area));
    lanes.SetHeaderFormat(areaAndFrame);
    lanes.SetLaneDividerFormat(MakeLineAttributes(area));
    lanes.SetHeaderDividerFormat(MakeLineAttributes(WithBorderAsLine(nameBox)));

    // Changed as a copy and set back whole, so the layout fields not named here keep their values.
    LaneLayout layout = lanes.GetLayout();
    layout.orientation = LaneOrientation::Horizontal;
    layout.headers = MapHeaderPlacement(chart.info.Get(kHeaderPlacement));
    layout.laneMargin = kLaneMargin;
    layout.endMargin = kLaneEndMargin;
    lanes.SetLayout(layout);
    lanes.SetDefaultLaneSize(0);
    // The names stand to the left of the lanes, so the position where the lanes begin is also the
    // width of the header.
    lanes.SetHeaderWidth(chart.info.Get(kLanesLeft), false);
}

void ImportNodeStyle(const ChartImport& chart) {
    constexpr std::array kNodeStyles{NodeStyle::None, NodeStyle::Circle, NodeStyle::LargeSquare};
    ChartSettings& settings = chart.target.GetSettings();
    settings.nodeColor = chart.info.Get(chart_info::kColor);
    // A mode of 0, 1 or 2 picks a style. A negative mode turns into a huge unsigned number and
    // fails the test just like 3 or more, and the present style is kept.
    if (const std::size_t mode = chart.info.Get(chart_info::kMode); mode < kNodeStyles.size())
        settings.nodeStyle = kNodeStyles[mode];
}

void ImportOffPageConnectors(const ChartImport& chart) {
    using namespace chart_info;
    const QorRecord& info = chart.info;
    COffPageConnectors& markers = chart.target.GetOffPageConnectors();
    markers.SetEnabled(info.Get(kOffPageEnabled) != 0);
    markers.SetMarkerShape(info.Get(kOffPageMarkerShape) != 0 ? OffPageMarkerShape::Tag : OffPageMarkerShape::Circle);
    markers.SetShowPageLabels(info.Get(kOffPagePageLabels) != 0);
    markers.SetShareNumbers(info.Get(kOffPageSharedNumbers) != 0);
    markers.SetLabelStyle(info.Get(kOffPageLabelStyle) != 0 ? OffPageLabelStyle::Numbers : OffPageLabelStyle::Letters);

    const QorFormatRecord format = chart.document.ReadFormat(info.Get(kOffPageFormat));
    // Takes the style by value, applies the font to that copy and returns it for the setter, so
    // properties that the font record does not touch survive. Both fonts share one format.
    const auto withFont = [&](CFontStyle style, IndexField font) {
        QorApplyFontRecord(style, chart.document.ReadFont(info.Get(font)), format, WithOpaque::Yes);
        return style;
    };
    markers.SetLabelFontStyle(withFont(markers.GetLabelFontStyle(), kOffPageLabelFont));
    markers.SetMarkerFontStyle(withFont(markers.GetMarkerFontStyle(), kOffPageMarkerFont));
    markers.SetAttributes(MakeFillAttributes(format, WithShadowAndBorder::Yes));
}

// Says which style record feeds which defaults. An empty `fill` or `line` means that those
// attributes are not touched, and `outline` matters only together with `fill`.
struct DefaultRole {
    DefaultStyle source;
    DefaultFont font;
    WithOpaque opaque = WithOpaque::No;
    std::optional<DefaultAttributes> fill = {};
    WithShadowAndBorder outline = WithShadowAndBorder::Yes;
    std::optional<DefaultAttributes> line = {};
};

// The legend takes only a font. The text style feeds two targets: the fill goes to text blocks and
// the line to polygons.
constexpr DefaultRole kDefaultRoles[] = {
    {.source = doc_info::kShapeStyle, .font = DefaultFont::Shape, .fill = DefaultAttributes::Shape},
    {.source = doc_info::kLineTextStyle,
     .font = DefaultFont::LineLabel,
     .opaque = WithOpaque::Yes,
     .fill = DefaultAttributes::LineLabel},
    {.source = doc_info::kBaseStyle,
     .font = DefaultFont::Department,
     .fill = DefaultAttributes::Department,
     .outline = WithShadowAndBorder::No},
    {.source = doc_info::kLabelStyle, .font = DefaultFont::Legend, .opaque = WithOpaque::Yes},
    {.source = doc_info::kTextStyle,
     .font = DefaultFont::TextBlock,
     .fill = DefaultAttributes::TextBlock,
     .line = DefaultAttributes::Polygon},
};

void ImportDefaultRole(const ChartImport& chart, const DefaultRole& role) {
    const QorRecord styles = chart.document.source.GetInfo();
    const int fontIndex = styles.Get(role.source.font);
    const int formatIndex = styles.Get(role.source.format);
    // A role is skipped only when both indexes are missing; with just one of them present it is
    // still applied.
    if (fontIndex == kNoStyle && formatIndex == kNoStyle)
        return;

    const QorFormatRecord format = chart.document.ReadFormat(formatIndex);
    // The default style is changed in place, in contrast to the off-page fonts, which are copied
    // and set back.
    QorApplyFontRecord(chart.target.GetDefaultFontStyle(role.font), chart.document.ReadFont(fontIndex), format,
                       role.opaque);
    if (role.fill)
        QorApplyFillFormat(chart.target.GetDefaultAttributes(*role.fill), format, role.outline);
    if (role.line)
        QorApplyLineFormat(chart.target.GetDefaultAttributes(*role.line), format, {.arrowheads = true});
}

}  // namespace

void QorImportChartSettings(const ChartImport& chart) {
    ImportLaneSettings(chart);
    // Without a page record the page layout, header and footer stay as they are, and so do the two
    // options below that are stored with the page but belong to departments and off-page
    // connectors.
    if (const std::optional<QorRecord> page = chart.heap.Find(chart.info.Get(chart_info::kPageSetup))) {
        ImportPageSetup(chart.target.GetPageLayout(), *page);
        ImportBand(chart, PageBand::Header, page->Get(page_setup::kHeader));
        ImportBand(chart, PageBand::Footer, page->Get(page_setup::kFooter));
        // The record stores the option in the negative, hence the inversion.
        chart.target.GetDepartments().SetPageOption(!page->Get(page_setup::kNoDepartmentPageOption));
        chart.target.GetOffPageConnectors().SetShowPageBreaks(page->Get(page_setup::kMarkerOption) != 0);
    }
    ImportNodeStyle(chart);
    ImportOffPageConnectors(chart);
}

void QorImportDefaultStyles(const ChartImport& chart) {
    // With no number labels in the chart record, the number items of the target are left alone.
    if (chart.info.Get(chart_info::kNumberLabels.count) > 0) {
        QorImportLabelItems(chart.document, chart.target.GetNumberTextItems(),
                            chart.heap.Entries(chart.info, chart_info::kNumberLabels));
    }
    for (const DefaultRole& role : kDefaultRoles)
        ImportDefaultRole(chart, role);

    const QorRecord styles = chart.document.source.GetInfo();
    // Handled outside the table because it also needs the crossover setting, which comes from the
    // chart and not from the style record.
    if (const int index = styles.Get(doc_info::kConnectorFormat); index != kNoStyle) {
        QorApplyLineFormat(chart.target.GetDefaultAttributes(DefaultAttributes::Line), chart.document.ReadFormat(index),
                           {.arrowheads = true, .crossover = chart.info.Get(chart_info::kCrossover)});
    }
    // One format gives figures both their fill and their line, and there is no font, so this does
    // not go through ImportDefaultRole either.
    if (const int index = styles.Get(doc_info::kGraphicFormat); index != kNoStyle) {
        const QorFormatRecord format = chart.document.ReadFormat(index);
        CAttributeSet& figure = chart.target.GetDefaultAttributes(DefaultAttributes::Figure);
        QorApplyFillFormat(figure, format, WithShadowAndBorder::Yes);
        QorApplyLineFormat(figure, format, {.arrowheads = true});
    }
}

}  // namespace ledgrove::qor
