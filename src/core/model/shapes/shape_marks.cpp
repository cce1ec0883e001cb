// Drawing a shape's indicator text, link marker and caption.
#include "core/model/shapes/shape_marks.h"

#include "core/app/system_text.h"
#include "core/model/chart/chart.h"
#include "core/model/labels/shape_label.h"
#include "core/model/shapes/paint_override.h"
#include "core/model/shapes/shape.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/model/rich_text.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/shapes_ids.h"

namespace ledgrove {
namespace {

// Paints the small extras of a shape over it. DrawIndicators leads the way for a shape that
// belongs to a chart: it draws the text that BuildIndicatorText composes from the chart's
// settings, then the link marker if those settings ask for one. DrawCaption works apart from this,
// with its own font and the caption's colours. Places are worked out in logical units and turned
// into device units before GDI draws.
constexpr LabelPreset kIndicatorPlace = LabelPreset::InsideTopCentre;
constexpr int kMarkerPixels = 16;
// Takes the marker's pixels at 96 to the inch, so 16 of them make a sixth of an inch in logical
// units. Multiplying first keeps the integer division from cutting the result to 0.
constexpr int kMarkerSide = kMarkerPixels * kUnitsPerInch / 96;
constexpr int kMarkerGap = 4;
constexpr int kCaptionPoints = 10;

void DrawIndicatorText(const CShape& shape, const CChart& chart, CDrawInfo& info) {
    const std::string indicator = shape.BuildIndicatorText(info.GetOutputKind() == OutputKind::Print);
    if (indicator.empty())
        return;
    const CShapeLabel* number = shape.GetNumberTextItem();
    // A label that is hidden or stands elsewhere does not hold the indicator text back.
    if (number && !number->IsHidden() && number->GetLabelPosition().FindPresetPosition() == kIndicatorPlace)
        return;

    const CFontStyle& style = chart.GetNumberFontStyle();
    // The text starts at 1 by 1 and may grow, so after Reformat its measured size is that of its
    // content. That size is needed for the label's rect.
    const auto text = CRichText::Create(style.GetAlignmentFlags() | kGrowFlags, chart.GetFontTable(), {1, 1},
                                        style.GetTextFormat(), style.color);
    text->InsertAt(0, indicator);
    text->Reformat();
    const Size size{text->GetMaxLineWidth(), text->GetTextHeight()};
    DrawLabelText(*text, info, ComputeLabelRect(shape.GetPosition(), size, LabelPosition::FromPreset(kIndicatorPlace)));
}

void DrawLinkMarker(const CShape& shape, CDrawInfo& info) {
    const GdiBitmap marker{LoadBitmapA(GetResourceModule(), MAKEINTRESOURCEA(IDB_LINK_MARKER))};
    if (!marker)
        return;
    CAttributeSet attributes;
    shape.GetAttributes(attributes);
    // The gap grows by half the line width, and a negative width counts as 0. A width of 10 gives
    // 4 + 5 = 9.
    const int gap = kMarkerGap + std::max(attributes.GetAttribute(Attribute::LineWidth), 0) / 2;
    const Point corner = shape.GetBounds().BottomRight() - Point{gap, gap};
    const Rect square = info.LPtoDP(Rect::FromCorners(corner - Point{kMarkerSide, kMarkerSide}, corner));
    const COLORREF fill = attributes.GetAttribute(Attribute::FillColor, kWindowColor);

    const MemoryDC source;
    const ScopedSelect selected{source, marker};
    // When GDI copies a monochrome bitmap to a colour target, 0 bits take the target's text colour
    // and 1 bits its background colour. Both must therefore be set before StretchBlt.
    const ScopedTextColor ink{info.GetDC(), info.ResolveColor(kWindowTextColor)};
    const ScopedBkColor paper{info.GetDC(), info.ResolveColor(IsSpecialColor(fill) ? kWindowColor : fill)};
    StretchBlt(info.GetDC(), square.left, square.top, square.Width(), square.Height(), source, 0, 0, kMarkerPixels,
               kMarkerPixels, SRCCOPY);
}

}  // namespace

std::string CShape::BuildIndicatorText(bool useDefaults) const {
    std::string text;
    const auto append = [&](const IndicatorText& own, ResourceId stock) {
        // A blank indicator turns into the stock text only if defaults are wanted, which
        // DrawIndicatorText asks for in print.
        text += own.GetText().empty() && useDefaults ? LoadResString(stock) : std::string{own.GetText()};
    };
    // The link text comes before the note text with nothing between them. Without a chart there
    // are no settings, so the result is empty.
    if (GetChart() && HasLinks() && GetUseLinkIndicator())
        append(GetChart()->GetSettings().linkIndicator, IDS_DEFAULT_LINK_INDICATOR);
    if (GetChart() && m_note)
        append(GetChart()->GetSettings().noteIndicator, IDS_DEFAULT_NOTE_INDICATOR);
    return text;
}

void DrawIndicators(const CShape& shape, CDrawInfo& info) {
    const CChart* chart = shape.GetChart();
    if (!chart)
        return;
    DrawIndicatorText(shape, *chart, info);
    if (chart->GetSettings().linkMarking == LinkMarking::Marker && shape.HasLinks())
        DrawLinkMarker(shape, info);
}

void DrawCaption(const CShape& shape, CDrawInfo& info, const ShapeCaption& caption) {
    LOGFONTA font{};
    // A negative height asks GDI for the height of the characters, not of the whole cell.
    font.lfHeight = -info.Scale(CDrawInfo::PointSizetoLP(kCaptionPoints));
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    // The copy writes no terminator; stopping one short leaves the zero that the initializer put
    // at the end.
    GetFontFaceForFamily(FF_SWISS).copy(font.lfFaceName, LF_FACESIZE - 1);

    const HDC dc = info.GetDC();
    const ScopedSelect selected{dc, info.GetFont(font)};
    const ScopedTextColor ink{dc, info.ResolveColor(caption.textColor)};
    const ScopedBkColor paper{dc, info.ResolveColor(caption.background)};
    const ScopedBkMode opaque{dc, OPAQUE};
    const ScopedTextAlign alignment{dc, TA_LEFT | TA_TOP};
    const RECT box = ToWin32(info.LPtoDP(shape.GetBounds()));
    ExtTextOutA(dc, box.left, box.top, ETO_CLIPPED, &box, caption.text.data(), static_cast<UINT>(caption.text.size()),
                nullptr);
}

}  // namespace ledgrove
