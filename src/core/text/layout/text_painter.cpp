// Paints the lines of a rich text, one call to GDI for each run of one format.
#include "core/text/fonts/font_cache.h"
#include "core/text/fonts/font_table.h"
#include "core/text/layout/bullet_figures.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi_helpers.h"

#include <array>
#include <memory_resource>

namespace ledgrove {
namespace {

/// Longer runs are drawn in parts: GDI and metafiles limit the length of a string.
constexpr int kLongestRun = 1024;
/// Between two runs of a line, in logical units.
constexpr double kRunGap = 1;
/// The longest run, in bytes, whose spacing is kept on the stack.
constexpr std::size_t kRunOnStack = 64;

/// Where a text goes on the page.
struct Placement {
    Rect rect;
    Point pivot;
    int angle;
};

/// Works in the text's own coordinates: logical units from the top-left corner of its first line.
class TextPainter {
public:
    TextPainter(const CRichText& text, CDrawInfo& info, const Placement& placement, TextDrawFlags flags);

    void DrawLines(int first, int last, COLORREF background);

private:
    /// How the characters of one line are spaced.
    struct LineSpread {
        double left;
        double width;
        bool byDevice;  ///< As the font's own pixels have it, rather than by the layout's advances.
    };

    void DrawLine(const CRTLine& line, std::optional<COLORREF> background);
    TextRange GetVisibleChars(const CRTLine& line) const;
    LineSpread ChooseSpread(const CRTLine& line, TextRange visible);
    TextRange FindRun(TextRange rest) const;
    bool IsRunBoundary(int position) const;
    bool EndsRun(TextRange piece) const;
    /// Answers the width that the run took.
    double DrawRun(TextRange run, PointF baseline, bool byDevice);
    void DrawString(std::string_view bytes, PointF baseline, const int* spacing);
    void DrawVerticalUnderline(const CRTLine& line, double left, double right);
    void DrawBullet(const CRTLine& line, const CRTParagraph& paragraph);
    void FillPolygon(std::span<const PointF> outline, COLORREF color);

    void UseFormat(FormatIndex format);
    void SelectFormat();
    int GetGlyphAngle(const CFontEntry& font) const;
    int GetDeviceWidth(TextRange range);

    const CRichText& m_text;
    const CRTLineTable& m_lines;
    CDrawInfo& m_info;
    HDC m_dc;
    TextDrawFlags m_flags;
    CXForm2D m_toDevice;
    double m_scaleAlong = 0;
    double m_scaleAcross = 0;
    int m_deviceAngle = 0;
    int m_lowestTop = INT_MAX;
    std::optional<RECT> m_clip;

    std::optional<FormatIndex> m_format;
    const CFontEntry* m_entry = nullptr;
    std::shared_ptr<DeviceFont> m_font;

    std::optional<FormatIndex> m_selectedFormat;
    COLORREF m_color = kBlack;
    std::optional<ScopedFontHold> m_ownHold;
    std::optional<ScopedTextColor> m_colorSelection;
};

/// The box of a text that follows its characters can be smaller than the rectangle it is drawn in.
Point FindBoxCorner(const CRichText& text, const Rect& rect) {
    if (!text.GetFlags().HasAny(kGrowFlags)) {
        return rect.TopLeft();
    }
    const Rect box = Rect::FromSize(rect.TopLeft(), {text.GetBoxWidth(), text.GetHeight()});
    const Rect aligned = AlignRectInFrame(text.GetFlags(), rect, box);
    // A text being edited in place lies where its editor window stands, which the alignment places about the frame
    // even where the text has grown past it.
    if (text.IsBeingEdited())
        return aligned.TopLeft();
    return {std::max(aligned.left, rect.left), std::max(aligned.top, rect.top)};
}

TextPainter::TextPainter(const CRichText& text, CDrawInfo& info, const Placement& placement, TextDrawFlags flags)
    : m_text(text), m_lines(text.GetLines()), m_info(info), m_dc(info.GetDC()), m_flags(flags) {
    const int angle = NormalizeAngle(placement.angle);
    CXForm2D pageToDevice = info.GetMapping();
    if (angle != 0) {
        pageToDevice = CXForm2D{}
                           .Rotate(ToPointF(placement.pivot), CPosition2D::TenthsOfDegreesToRadians(angle))
                           .Then(pageToDevice);
        m_deviceAngle = NormalizeAngle(CPosition2D::RadiansToTenthsOfDegrees(pageToDevice.ExtractRotation()));
    }
    const Point corner = FindBoxCorner(text, placement.rect) + Point{0, m_lines.origin - text.GetScrollOffset()};
    m_toDevice = {pageToDevice.XAxis(), pageToDevice.YAxis(), pageToDevice.Transform(ToPointF(corner))};
    m_scaleAlong = Length(m_toDevice.XAxis());
    m_scaleAcross = m_scaleAlong > 0 ? std::abs(Cross(m_toDevice.XAxis(), m_toDevice.YAxis())) / m_scaleAlong : 0;

    if (flags.Has(TextDrawFlag::Clip)) {
        m_clip = ToWin32(pageToDevice.TransformBounds(placement.rect));
        m_lowestTop = SaturatedDifference(placement.rect.bottom, corner.y);
    }
}

void TextPainter::DrawLines(int first, int last, COLORREF background) {
    if (!(m_scaleAcross > 0)) {
        return;
    }
    std::optional<COLORREF> fill;
    if (m_text.GetFlags().Has(TextFlag::Opaque)) {
        fill = m_info.ResolveColor(IsSpecialColor(background) ? kWindowColor : background,
                                   !m_flags.Has(TextDrawFlag::Screen));
    }
    const ScopedTextAlign alignment{m_dc, TA_LEFT | TA_BASELINE};
    const ScopedBkMode mode{m_dc, TRANSPARENT};
    for (int index = first; index <= last && index < m_lines.GetCount() && m_lines[index].top <= m_lowestTop; ++index) {
        DrawLine(m_lines[index], fill);
    }
}

void TextPainter::DrawLine(const CRTLine& line, std::optional<COLORREF> background) {
    TextRange rest = GetVisibleChars(line);
    const LineSpread spread = ChooseSpread(line, rest);
    if (background && !rest.IsEmpty()) {
        const double top = line.top;
        const double bottom = line.Bottom();
        const double right = spread.left + spread.width;
        FillPolygon(std::array<PointF, 4>{{{spread.left, top}, {right, top}, {right, bottom}, {spread.left, bottom}}},
                    *background);
    }
    for (PointF baseline{spread.left, static_cast<double>(line.top + line.ascent)}; !rest.IsEmpty();) {
        const TextRange run = FindRun(rest);
        const double width = DrawRun(run, baseline, spread.byDevice);
        if (m_entry->HasVerticalUnderline()) {
            DrawVerticalUnderline(line, baseline.x, baseline.x + width);
        }
        // Each run after the first begins one unit beyond where the one before it ended.
        baseline.x += width + (EndsRun(run) ? kRunGap : 0);
        rest.first = run.end;
    }
    const CRTParagraph& paragraph = m_text.GetParagraphs()[line.paragraph];
    if (paragraph.DrawsBullet() && line.range.first == paragraph.range.first) {
        DrawBullet(line, paragraph);
    }
}

TextRange TextPainter::GetVisibleChars(const CRTLine& line) const {
    TextRange visible = line.range;
    const auto leavesNoMark = [&](const CRTChar& c) {
        // Underlined blanks at the end of a paragraph make the line of a form.
        return c.code == kParagraphEnd ||
               (IsWordSeparator(c.code) && !m_text.GetFormatFontDesc(c.format).IsUnderlined());
    };
    while (!visible.IsEmpty() && leavesNoMark(m_text.GetChars()[visible.end - 1])) {
        --visible.end;
    }
    return visible;
}

/// A screen font reads best with its own spacing, which at small sizes differs from the design widths by several
/// percent. It is used where the line still fits the box, and where no tab stop or caret depends on the layout's
/// positions.
TextPainter::LineSpread TextPainter::ChooseSpread(const CRTLine& line, TextRange visible) {
    const LineSpread byLayout{static_cast<double>(line.left), static_cast<double>(m_lines.GetWidth(visible)), false};
    if (!m_info.IsScreen() || m_deviceAngle != 0 || m_text.IsBeingEdited() || m_info.GetPixelSize() != 1 ||
        std::ranges::count(m_text.GetChars().GetRange(visible), kTabChar, &CRTChar::code) > 0) {
        return byLayout;
    }
    const double width = GetDeviceWidth(visible) / m_scaleAlong;
    double left = line.left;
    const HorizontalAlignment alignment = m_text.GetAlignment(m_text.GetParagraphs()[line.paragraph]);
    if (alignment == HorizontalAlignment::Center) {
        left += (byLayout.width - width) / 2;
    } else if (alignment == HorizontalAlignment::Right) {
        left += byLayout.width - width;
    }
    const double pixel = 1 / m_scaleAlong;
    const double rightmost = std::max<double>(m_text.GetBoxWidth(), byLayout.left + byLayout.width);
    const bool fits = left >= line.indent - pixel && left + width <= rightmost + pixel;
    return fits ? LineSpread{left, width, true} : byLayout;
}

int TextPainter::GetDeviceWidth(TextRange range) {
    std::int64_t width = 0;
    for (const CRTChar& c : m_text.GetChars().GetRange(range)) {
        UseFormat(c.format);
        width += m_font->GetWidths().GetWidth(c.code);
    }
    return Saturate(width);
}

/// A run holds characters of one format, and a tab is a run of its own.
TextRange TextPainter::FindRun(TextRange rest) const {
    const int limit = std::min(rest.end, rest.first + kLongestRun);
    int end = rest.first + 1;
    while (end < limit && !IsRunBoundary(end)) {
        ++end;
    }
    return {rest.first, end};
}

bool TextPainter::IsRunBoundary(int position) const {
    const CRTCharTable& chars = m_text.GetChars();
    return chars[position].format != chars[position - 1].format || chars[position].code == kTabChar ||
           chars[position - 1].code == kTabChar;
}

/// Only a piece that a long run is drawn in is followed by more of the same run.
bool TextPainter::EndsRun(TextRange piece) const {
    return piece.end >= m_text.GetChars().GetCount() || IsRunBoundary(piece.end);
}

double TextPainter::DrawRun(TextRange run, PointF baseline, bool byDevice) {
    UseFormat(m_text.GetChars()[run.first].format);
    const std::string bytes = m_text.GetChars().GetText(run);
    // One distance for each byte, from positions that are each rounded once; a short run keeps them on the stack.
    std::array<std::byte, kRunOnStack * sizeof(int)> room;
    std::pmr::monotonic_buffer_resource arena{room.data(), room.size()};
    std::pmr::vector<int> spacing{&arena};
    spacing.reserve(bytes.size());
    double deviceWidth = 0;
    int reached = 0;
    for (int position = run.first; position < run.end; ++position) {
        const CharCode code = m_text.GetChars()[position].code;
        deviceWidth += byDevice ? m_font->GetWidths().GetWidth(code)
                                : m_lines.advances[static_cast<std::size_t>(position)] * m_scaleAlong;
        const int next = RoundToCoordinate(deviceWidth);
        spacing.push_back(next - std::exchange(reached, next));
        if (IsDoubleByte(code)) {
            spacing.push_back(0);
        }
    }
    DrawString(bytes, baseline, spacing.data());
    return deviceWidth / m_scaleAlong;
}

void TextPainter::DrawString(std::string_view bytes, PointF baseline, const int* spacing) {
    SelectFormat();
    const Point start = ToPoint(m_toDevice.Transform(baseline));
    ExtTextOutA(m_dc, start.x, start.y, m_clip ? ETO_CLIPPED : 0, m_clip ? &*m_clip : nullptr, bytes.data(),
                static_cast<UINT>(bytes.size()), spacing);
}

void TextPainter::DrawVerticalUnderline(const CRTLine& line, double left, double right) {
    const double y = line.top + 1;
    const POINT ends[] = {ToWin32(ToPoint(m_toDevice.Transform(PointF{left, y}))),
                          ToWin32(ToPoint(m_toDevice.Transform(PointF{right, y})))};
    const ScopedSelect pen{m_dc, m_info.GetPen(m_color)};
    Polyline(m_dc, ends, std::size(ends));
}

void TextPainter::DrawBullet(const CRTLine& line, const CRTParagraph& paragraph) {
    UseFormat(paragraph.bulletFormat);
    const PointF baseline = ToPointF({line.left - line.indent, line.top + line.ascent});
    if (m_entry->HasGlyph(paragraph.bulletChar)) {
        std::string bytes;
        AppendCharBytes(bytes, paragraph.bulletChar);
        DrawString(bytes, baseline, nullptr);
        return;
    }
    std::vector<PointF> figure = GetBulletFigure(paragraph.bulletChar);
    for (PointF& point : figure) {
        point = baseline + point * -m_entry->GetLogFont().lfHeight;
    }
    SelectFormat();
    FillPolygon(figure, m_color);
}

void TextPainter::FillPolygon(std::span<const PointF> outline, COLORREF color) {
    std::vector<POINT> corners;
    for (const PointF point : outline) {
        corners.push_back(ToWin32(ToPoint(m_toDevice.Transform(point))));
    }
    const ScopedSelect pen{m_dc, m_info.GetPen(color)};
    const ScopedSelect brush{m_dc, m_info.GetBrush(color)};
    Polygon(m_dc, corners.data(), static_cast<int>(corners.size()));
}

int TextPainter::GetGlyphAngle(const CFontEntry& font) const {
    if (m_flags.Has(TextDrawFlag::Unturned)) {
        return 0;
    }
    if (m_flags.Has(TextDrawFlag::FontsOwnTurn)) {
        return font.GetDesc().IsVertical() ? kQuarterTurn : 0;
    }
    return m_deviceAngle;
}

/// Makes a format the current one, without yet touching the context.
void TextPainter::UseFormat(FormatIndex format) {
    if (std::exchange(m_format, format) != format) {
        m_entry = &m_text.GetFormatFont(format);
        const FontRequest request{m_scaleAcross, m_scaleAlong / m_scaleAcross, GetGlyphAngle(*m_entry)};
        m_font = m_text.GetFontTable().GetCache().GetDeviceFont(m_entry->GetLogFont(request));
    }
}

void TextPainter::SelectFormat() {
    if (std::exchange(m_selectedFormat, m_format) == m_format) {
        return;
    }
    // A metafile is given each text whole, with the font taken out again behind it.
    FontCache& cache = m_text.GetFontTable().GetCache();
    if (!m_ownHold && (!cache.FindHold(m_dc) || m_info.GetOutputKind() == OutputKind::Metafile)) {
        m_ownHold.emplace(cache, m_dc);
    }
    cache.FindHold(m_dc)->Select(m_font);

    const COLORREF own = m_text.GetFormats().GetAt(*m_format).color;
    m_color = m_info.ResolveColor(m_text.GetColorOverride().value_or(own), !m_flags.Has(TextDrawFlag::Screen));
    if (m_color != kBlack && m_info.GetOutputKind() != OutputKind::Metafile) {
        m_color = GetDistinctNearestColor(m_dc, m_color, kWhite);
    }
    // A recording and a printer are given every setting; a screen needs none for the colour that it already has.
    const bool onPixels = m_info.GetOutputKind() == OutputKind::Screen || m_info.GetOutputKind() == OutputKind::Preview;
    if (!onPixels || GetTextColor(m_dc) != m_color) {
        m_colorSelection.emplace(m_dc, m_color);
    }
}

}  // namespace

void CRichText::Draw(CDrawInfo& info, const Rect& rect, Point pivot, int angle, COLORREF background,
                     TextDrawFlags flags) const {
    if (!IsEmpty() || m_paragraphs[0].DrawsBullet()) {
        TextPainter{*this, info, {rect, pivot, angle}, flags}.DrawLines(GetFirstVisibleLine(), GetLastVisibleLine(),
                                                                        background);
    }
}

void CRichText::DrawLines(CDrawInfo& info, Point origin, int first, int last) const {
    const Rect rect = Rect::FromSize(origin, {GetWidth(), GetTextHeight()});
    TextPainter{*this, info, {rect, origin, 0}, {}}.DrawLines(first, last, kWhite);
}

void CRichText::DrawUnrotated(CDrawInfo& info, const Rect& rect, COLORREF background, TextDrawFlags flags) const {
    Draw(info, rect, rect.TopLeft(), 0, background, flags);
}

}  // namespace ledgrove
