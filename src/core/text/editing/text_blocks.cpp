// Makes the text blocks that typing asks for.
#include "core/text/editing/text_blocks.h"

#include "core/app/preferences.h"
#include "core/document/doc_defaults.h"
#include "core/lines/connections/connection_list.h"
#include "core/lines/geometry/paths.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/styles/font_style.h"
#include "core/text/fonts/font_table.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Builds text blocks on a chart, either free or tied to a line as its label. For a label,
// ChooseLabelPlace picks the spot on the line, CreateTextBlockAt adds a block there, MakeLabelText
// supplies the text, and the chart's connections join the two. The order matters: the text takes
// its size from the block once it is placed, and the attached position is updated after the
// connection exists.
constexpr int kNewBlockWidth = 150;
constexpr int kDefaultBlockPadding = 4;
constexpr int kLabelOffset = kUnitsPerInch / 16;

struct LabelPlace {
    CAttachPoint onLine;
    Point point;
};

LabelPlace ChooseLabelPlace(const CLine& line) {
    const RoutingStyle style = line.GetRoutingStyle();
    if (style == RoutingStyle::CauseAndEffect) {
        const LineEnd end = line.HasCapability(Capability::Attached) ? LineEnd::Source : LineEnd::Destination;
        return {CAttachPoint::AtLineEnd(end), line.GetEndPoint(end)};
    }
    if (GetPreferences().isDefaultTextOffLine) {
        const PathOffset place{kLabelOffset, kLabelOffset, LineEnd::Source};
        return {CAttachPoint::BesideLine(place), line.GetPointAtDistance(place)};
    }
    const bool curved = IsCurved(style);
    const Path path = line.GetPolyline();
    // A curved line uses the segment that holds the middle of its whole path; any other uses
    // segment 1 and the middle of that.
    const SegmentPlace place{curved ? SegmentFromPosition(path, kMiddlePosition).segment : 1, kMiddlePosition};
    // The overall position is worked out now, as the line would at its next update, or Undo could not give it back.
    return {CAttachPoint::OnSegment(place, curved ? kMiddlePosition : AttachedPositionFromSegment(path, place)),
            PointAtPlace(path, place)};
}

std::unique_ptr<CRichText> MakeLabelText(const CChart& chart, Size size) {
    const CFontStyle& style = chart.GetDefaultFontStyle(DefaultFont::LineLabel);
    const CAttributeSet& attributes = chart.GetDefaultAttributes(DefaultAttributes::LineLabel);
    TextFlags flags = kGrowingTextFlags | TextFlag::Center | TextFlag::Middle;
    // Without a fill of its own, the label hides the line behind its characters.
    flags.Set(TextFlag::Opaque, attributes.GetAttribute(Attribute::FillKind, FillKind::Solid) == FillKind::None);
    return CRichText::Create(flags, chart.GetFontTable(), size, style.GetTextFormat(), style.color);
}

}  // namespace

CTextBlock* CreateTextBlockAt(CChart& chart, Point point, std::optional<Size> size, const CFontStyle* style) {
    const Ref<CTextBlock> block = MakeRef<CTextBlock>();
    if (!size) {
        CFontTable& fonts = chart.GetFontTable();
        const CFontStyle& font = style ? *style : chart.GetDefaultFontStyle(DefaultFont::TextBlock);
        size = Size{kNewBlockWidth, fonts.GetEntry(fonts.FindOrAdd(font.GetTextFormat())).GetTextMetrics().tmHeight};
        // Only y moves, by half the height in whole units: with a height of 17 and y at 100 the
        // block runs from 92 to 109, while its left edge stays at the point.
        point -= {0, size->cy / 2};
        block->SetTextSizing(TextSizing::GrowToFit);
    }
    chart.AddObject(*block);
    block->SetPosition(CPosition2D{Rect::FromSize(point, *size)}, PositionChange::Placement);
    // The local reference ends here, so the pointer is good only as long as the chart keeps the
    // block.
    return block.Get();
}

Size GetDefaultTextBlockSize(const CChart* chart) {
    // Find, unlike the FindOrAdd above, leaves the font table unchanged. A font that is not in the
    // table yet gives the 1 by 1 size, as does a null chart.
    const std::optional<FontNumber> font =
        chart ? chart->GetFontTable().Find(chart->GetDefaultFontStyle(DefaultFont::TextBlock).GetTextFormat())
              : std::nullopt;
    if (!font) {
        return {1, 1};
    }
    const TEXTMETRICA& metrics = chart->GetFontTable().GetEntry(*font).GetTextMetrics();
    // An average width of 7 and a height of 16 give 14 by 20.
    return {2 * metrics.tmAveCharWidth, metrics.tmHeight + kDefaultBlockPadding};
}

CTextBlock& CreateLineLabel(CLine& line) {
    // The line has to be on a chart, since the pointer is followed unchecked.
    CChart& chart = *line.GetChart();
    const LabelPlace place = ChooseLabelPlace(line);
    CTextBlock& label =
        *CreateTextBlockAt(chart, place.point, std::nullopt, &chart.GetDefaultFontStyle(DefaultFont::LineLabel));
    label.SetAttributes(chart.GetDefaultAttributes(DefaultAttributes::LineLabel));
    label.SetTextArea(MakeLabelText(chart, label.GetPosition().GetRect().GetSize()), 0);
    chart.GetConnections().Connect(line, label, {place.onLine, CAttachPoint::AtAnchor(Anchor::Centre)});
    // The block was created with its left edge at the place; the connection holds it by its
    // centre, so it has to be moved now.
    label.UpdateAttached();
    label.Recalc();
    chart.GetSelection().SelectOnly(label);
    return label;
}

}  // namespace ledgrove
