// A text block's text, and the fitting of its frame to it.
#include "core/model/objects/text_block.h"

#include <algorithm>
#include <cstdlib>

#include "core/lines/connections/connection.h"
#include "core/lines/geometry/segments.h"
#include "core/model/chart/chart.h"
#include "core/model/styles/font_style.h"
#include "core/text/editing/formatter.h"
#include "core/text/model/rich_text.h"
#include "platform/base/scope.h"

namespace ledgrove {
namespace {

constexpr TextFlags kDefaultTextFlags = kGrowingTextFlags | kHoldSizeFlags | TextFlag::Left | TextFlag::Top;
constexpr TextFlags kCentred = TextFlags{TextFlag::Center} | TextFlag::Middle;

TextFlags WithoutGrowing(TextFlags flags) {
    return WithField(flags, kGrowFlags, 0);
}

Size Magnitude(Size size) {
    return {std::abs(ClampToWorld(size.cx)), std::abs(ClampToWorld(size.cy))};
}

}  // namespace

void CTextBlock::SetTextArea(std::unique_ptr<CRichText> text, int /*index*/) {
    m_text = std::move(text);
    if (m_text)
        m_text->SetOwner(this);
}

void CTextBlock::InitDefaultText(int index) {
    const CChart* const chart = GetChart();
    if (m_text || !chart)
        return;
    const CFontStyle& style = chart->GetDefaultFontStyle(DefaultFont::TextBlock);
    TextFlags flags = kDefaultTextFlags | style.GetAlignmentFlags(true);
    if (HasVisibleFrame()) {
        flags = WithoutGrowing(flags);
        SetTextSizing(TextSizing::Fixed);
    }
    const COLORREF color = style.color == kUnsetColor ? kWindowTextColor : style.color;
    const Size box = Magnitude({m_position.width, m_position.height});
    SetTextArea(CRichText::Create(flags, chart->GetFontTable(), box, style.GetTextFormat(), color), index);
}

std::optional<int> CTextBlock::HitTestTextArea(Point point) const {
    return m_textAreas.HitTest(*this, point);
}

void CTextBlock::SetCharFormat(const CFontStyle& style, int /*area*/) {
    if (!m_text)
        return;
    CRTFormatter{*m_text}.ApplyFontStyle(style);
    Recalc();
}

void CTextBlock::GetCharFormat(CFontStyle& style, int /*area*/) const {
    if (m_text)
        CRTFormatter{*m_text}.GetFontStyle(style);
}

void CTextBlock::Recalc() {
    if (m_isFitting || !m_text)
        return;
    const ScopedValue fitting{m_isFitting, true};
    const Size frame = Magnitude({m_position.width, m_position.height});
    const Size needed = MeasureText(frame);
    // A nominal size without width or depth follows every change of the frame, the fit's too, so it is no least size:
    // as one, it would keep the frame as large as its longest text ever was.
    const Size nominal = Magnitude(GetNominalSize());
    const Size least = nominal.cx == 0 || nominal.cy == 0 ? Size{} : nominal;
    const Size wanted{std::max(needed.cx, least.cx), std::max(needed.cy, least.cy)};

    // A text that was turned swings about the frame's centre; otherwise the edges that it is aligned to stay.
    const TextDirection direction = m_text->GetDirection();
    const bool wasTurned = std::exchange(m_fittedDirection, direction).value_or(direction) != direction;
    if (wanted != frame) {
        // A label keeps the point by which it hangs on its host: the next layout would put that back where it was.
        const CConnection* const hanging = GetHostConnection();
        const std::optional<Point> hangingPoint =
            hanging ? GetAttachPosition(hanging->GetAttachedPoint()) : std::nullopt;
        ResizeFrame(wanted, wasTurned ? kCentred : m_text->GetFlags());
        if (hangingPoint)
            MoveAttachPointTo(hanging->GetAttachedPoint(), *hangingPoint);
    }
    m_textAreas.UpdateTextLayout(*this);
}

/// The frame that the text needs: as long as its lines or, when it is fixed, as it is; and as deep as they then are.
Size CTextBlock::MeasureText(Size frame) {
    const TextFlags flags = m_text->GetFlags();
    const bool isTurned = IsQuarterTurned(m_text->GetDirection());
    const Size box = isTurned ? Size{frame.cy, frame.cx} : frame;
    int length = box.cx;
    if (GetTextSizing() == TextSizing::GrowToFit) {
        m_text->SetLayout(flags | kGrowFlags, box.cx, box.cy);
        if (m_text->GetBoxWidth() > 0)
            length = m_text->GetBoxWidth();
        m_text->SetLayout(flags, length, box.cy);
    } else {
        m_text->SetLayout(WithoutGrowing(flags), length, box.cy);
    }
    // A fixed frame that holds no text yet needs no line's depth: a figure drawn smaller than a line of text keeps the
    // size at which it was drawn, and the place.
    const bool holdsNothing = GetTextSizing() == TextSizing::Fixed && m_text->IsEmpty();
    const int depth = holdsNothing ? box.cy : SaturatedSum(m_text->GetTextHeight(), 1);
    return Magnitude(isTurned ? Size{depth, length} : Size{length, depth});
}

void CTextBlock::ResizeFrame(Size size, TextFlags alignment) {
    CPosition2D position = GetPosition();
    const CPosition2D upright = position.GetNormalized();
    const Rect old = Rect::FromSize({}, {upright.width, upright.height});
    const Point shift = AlignRectInFrame(alignment, old, Rect::FromSize({}, size)).TopLeft();
    const Point corner = upright.MapPoint(old, shift);
    position.SetNormalized({corner.x, corner.y, size.cx, size.cy, upright.angle});
    SetPosition(position, PositionChange::Initial);
}

}  // namespace ledgrove
