// The symbol sample's fitting and effects, and the preview window's frame.
#include "ui/dialogs/format/format_preview.h"

#include <algorithm>
#include <cmath>

#include "platform/controls/painting.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/effects/shadow_effect.h"
#include "platform/graphics/effects/three_d_effect.h"
#include "platform/graphics/symbols/group_symbol.h"

namespace ledgrove {
namespace {

/// The preview's 3-D sides are drawn as for a figure of this many logical units across.
constexpr double k3DSampleWidth = 1300.0;
/// Between the frame and the sample, in pixels.
constexpr int kSampleMargin = 10;

/// Shrinks by (dx, dy) on every side, then moves right by 2 dx and down by a quarter of dy: the shadow or the sides
/// go down and to the right, and the figure, placed in the middle of a preview three times as wide as tall, stays
/// there. In a narrower preview that move would carry the figure past the middle and out of the frame, so the move
/// right is at most what keeps the figure's middle, at x = `middle`, where it was.
Rect MakeRoomForEffect(Rect output, double dx, double dy, int middle) {
    const int shrinkX = static_cast<int>(dx);
    const int shrinkY = static_cast<int>(dy);
    const Rect shrunk{output.left + shrinkX, output.top + shrinkY, output.right - shrinkX, output.bottom - shrinkY};
    double moveX = 2 * dx;
    if (output.Width() > 0) {
        const double keepsMiddle = dx * (2.0 * (middle - output.left) / output.Width() - 1);
        moveX = std::clamp(keepsMiddle, 0.0, moveX);
    }
    return shrunk.Translated({static_cast<int>(moveX), static_cast<int>(0.25 * dy)});
}

void DrawSunkenEdge(HDC dc, Rect& rect, int topLeft, int bottomRight) {
    const Rect r = rect;
    SolidRect(dc, {r.left, r.top, r.right, r.top + 1}, GetSafeSysColor(topLeft));
    SolidRect(dc, {r.left, r.top, r.left + 1, r.bottom}, GetSafeSysColor(topLeft));
    SolidRect(dc, {r.left, r.bottom - 1, r.right, r.bottom}, GetSafeSysColor(bottomRight));
    SolidRect(dc, {r.right - 1, r.top, r.right, r.bottom}, GetSafeSysColor(bottomRight));
    rect = r.Inflated(-1, -1);
}

}  // namespace

int PixelsToLogical(int pixels, int pixelsPerInch) {
    return static_cast<int>(std::lround(static_cast<double>(pixels) * kUnitsPerInch / std::max(1, pixelsPerInch)));
}

Rect PixelsToLogical(const Rect& pixels, int pixelsPerInch) {
    return {PixelsToLogical(pixels.left, pixelsPerInch), PixelsToLogical(pixels.top, pixelsPerInch),
            PixelsToLogical(pixels.right, pixelsPerInch), PixelsToLogical(pixels.bottom, pixelsPerInch)};
}

Rect FitSampleRect(Rect target, Size size) {
    const int side = std::max(0, std::min(target.Width(), target.Height()));
    Rect fitted = Rect::FromSize({target.left, target.top}, {side, side});
    if (size.cx <= 0 || size.cy <= 0)
        return fitted;
    if (size.cx > size.cy)
        fitted.bottom = fitted.top + static_cast<int>(side * (static_cast<double>(size.cy) / size.cx));
    else
        fitted.right = fitted.left + static_cast<int>(side * (static_cast<double>(size.cx) / size.cy));
    return fitted;
}

Rect ShadowOutputRect(Rect output, int offset, int middle) {
    const double factor = (offset + 2) * 0.05;
    return MakeRoomForEffect(output, factor * output.Width(), factor * output.Height(), middle);
}

Rect ThreeDOutputRect(Rect output, int depth, int middle) {
    if (depth == 0)
        return output;
    const double divisor = 1.7 / depth + 2;
    return MakeRoomForEffect(output, output.Width() / divisor, output.Height() / divisor, middle);
}

CPreviewSample::CPreviewSample(CSymbol* symbol, Size size) : m_symbol(symbol), m_size(Rect::FromSize({0, 0}, size)) {}

void CPreviewSample::SetSymbol(CSymbol* symbol) {
    if (symbol != m_symbol.Get())
        m_symbol = Ref<CSymbol>(symbol);
}

void CPreviewSample::ApplyToSymbol(const CAttributeSet& attributes) {
    if (!m_symbol)
        return;
    if (m_memberIndex == kWholeSymbol) {
        m_symbol->SetAttributes(attributes);
        return;
    }
    const auto* group = dynamic_cast<const CSymGroup*>(m_symbol.Get());
    if (group && m_memberIndex < static_cast<int>(group->GetMembers().size()))
        group->GetMembers()[static_cast<std::size_t>(m_memberIndex)]->SetAttributes(attributes);
}

void CPreviewSample::Draw(CDrawInfo& info, Rect target) {
    if (!m_symbol)
        return;
    const int dpi = std::max(1, ::GetDeviceCaps(info.GetDC(), LOGPIXELSX));
    // The sample takes its aspect ratio in a square at the target's top-left corner, which the drawing maps its
    // logical rectangle onto; its position is that rectangle moved to the middle of the whole target.
    const Rect fitted = FitSampleRect(target, m_size.GetSize());
    if (fitted.Width() <= 0 || fitted.Height() <= 0)
        return;
    const Rect whole = PixelsToLogical(target, dpi);
    const Rect placed = PixelsToLogical(fitted, dpi);
    info.SetLogicalRect(placed);
    info.SetOutputRect(fitted);
    const Point centred{(whole.left + whole.right) / 2 - placed.Width() / 2,
                        (whole.top + whole.bottom) / 2 - placed.Height() / 2};
    CPosition2D position{Rect::FromSize(centred, placed.GetSize())};

    if (m_memberIndex != kWholeSymbol) {
        const auto* group = dynamic_cast<const CSymGroup*>(m_symbol.Get());
        if (!group || m_memberIndex < 0 || m_memberIndex >= static_cast<int>(group->GetMembers().size()))
            return;
        const CSymbol& member = *group->GetMembers()[static_cast<std::size_t>(m_memberIndex)];
        const CPosition2D mapped =
            position.CreateMappedPosition(group->GetCoordinateSpace(), member.GetCoordinateSpace());
        member.Draw(info, {.position = mapped, .attributes = &m_attributes});
        return;
    }

    const CSymbolDrawInfo how{.position = position, .attributes = &m_attributes};
    const int shadow = m_attributes.GetAttribute(Attribute::ShadowKind, kNoShadow);
    const int threeD = m_attributes.GetAttribute(Attribute::ThreeDKind, kNo3D);
    const int middle = (target.left + target.right) / 2;
    if (shadow > kNoShadow) {
        const int offset = m_attributes.GetAttribute(Attribute::ShadowOffset, 1);
        info.SetOutputRect(ShadowOutputRect(info.GetOutputRect(), offset, middle));
        CShadowEffect{shadow, offset, m_attributes.GetAttribute(Attribute::ShadowColor, kBlack)}.DrawShadow(*m_symbol,
                                                                                                            info, how);
    } else if (threeD > kNo3D) {
        const int depth = m_attributes.GetAttribute(Attribute::ThreeDDepth, 1);
        if (placed.Width() > 0) {
            const double factor = k3DSampleWidth / placed.Width();
            position.Scale(position.GetCenterPt(), factor, factor);
        }
        info.SetOutputRect(ThreeDOutputRect(info.GetOutputRect(), depth, middle));
        C3DEffect effect;
        effect.SetStockType(threeD);
        effect.depth = depth;
        const CSymbolDrawInfo scaled{.position = position, .attributes = &m_attributes};
        effect.Draw3D(*m_symbol, info, scaled, m_attributes.GetAttribute(Attribute::FillColor, kWhite));
        m_symbol->Draw(info, scaled);
        return;
    }
    m_symbol->Draw(info, how);
}

bool CFormatPreviewCtrl::OnWndMsg(Message& message) {
    return AnswerSelfPaint(m_hWnd, message, [this](HDC dc) { Paint(dc); }) || CWnd::OnWndMsg(message);
}

void DrawPreviewFrame(HDC dc, Rect& rect) {
    SolidRect(dc, rect, GetSafeSysColor(COLOR_WINDOW));
    DrawSunkenEdge(dc, rect, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    DrawSunkenEdge(dc, rect, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
}

void CFormatPreviewCtrl::Paint(HDC target) const {
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    Rect rect{client.left, client.top, client.right, client.bottom};
    PaintCache cache{rect, target};
    HDC dc = cache.GetDC();
    DrawPreviewFrame(dc, rect);
    if (!m_sample || rect.Width() <= 2 * kSampleMargin || rect.Height() <= 2 * kSampleMargin)
        return;
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    CDrawInfo info{dc};
    m_sample->Draw(info, rect.Inflated(-kSampleMargin, -kSampleMargin));
    ::RestoreDC(dc, saved);
}

}  // namespace ledgrove
